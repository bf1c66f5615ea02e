/*
 * Collects wanted templates in a shared list, then drains it in one pass, parsing the definition
 * files it can enter and requeueing waiting instances if there were any.
 */
#include "cfe/template/implicit_inclusion.h"

#include <vector>

#include "cfe/decl/decl_loop.h"
#include "cfe/diag/line_map.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/lex/source_files.h"
#include "cfe/names/symbols.h"
#include "cfe/template/class_templates.h"
#include "cfe/template/function_templates.h"

namespace {

std::vector<const fe_symbol*> wanted;

bool implicit_inclusion_on() { return fe_settings.sw[opt_implicit_include] != 0; }

}  // namespace

bool want_template_definition(const fe_symbol* tmpl) {
  if (!implicit_inclusion_on() || !tmpl) return false;
  // Duplicates are kept, so one header may be looked up several times in a pass.
  wanted.push_back(tmpl);
  return true;
}

bool read_template_definition_files() {
  if (!implicit_inclusion_on()) return false;
  want_definitions_of_undefined_members();
  std::vector<const fe_symbol*> now;
  // Parsing below may add to wanted again; the swap keeps the loop's iterators valid and leaves
  // those additions for the next call.
  now.swap(wanted);
  bool any = false;
  for (const fe_symbol* s : now) {
    std::uint32_t line = 0;
    int at_end = 0;
    // The real file that declares the template (not a #line record).
    const il_source_file* header = line_map_lookup_physical(s->position.seq, &line, &at_end);
    if (!enter_template_definition_file(header)) continue;
    parse_declarations_to_end();
    pop_source_file();
    any = true;
  }
  if (any) requeue_instances_awaiting_definition();
  return any;
}
