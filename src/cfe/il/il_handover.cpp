/*
 * Hands a unit's IL to the translator, after an optional debug dump. One call numbers the
 * file-scope types, prepares the routines and links template prototypes, so the dump and tran_file
 * both see that work done. Two flags make the hand-over and the option reading happen once, until
 * reset_il_handover clears them.
 */
#include "cfe/il/il_handover.h"

#include <cstdio>
#include <cstdlib>

#include "cfe/il/il_dump.h"
#include "cfe/il/il_roots.h"
#include "cfe/il/il_types.h"
#include "cfe/names/scope_stack.h"
#include "cfe/translate/translate.h"
#include "com/driver/trace.h"

namespace {

bool handed_over;
bool options_read;

}  // namespace

int il_dump_enabled() { return Query_Trace_Flag(TRACE_BB_DUMP, 1) != 0; }

int lowering_trace_switch() { return Query_Trace_Flag(TRACE_DEBUG, 180) != 0; }

void init_il_dump_options() {
  if (!options_read) {
    options_read = true;
    uint32_t word = Query_Trace_Flag(1, 0xFFFFFFFFu);
    il_dump_opts.verbose = word & 0x10;
    il_dump_opts.expression_trees = word & 0x40;
    // The two bits tested here switch a form off, unlike the two above: a word of 0x110 gives
    // verbose output with long statements.
    il_dump_opts.short_statements = !(word & 0x100);
    il_dump_opts.compact_expressions = !(word & 0x200);
  }
  fill_il_enum_names();
}

void dump_and_translate_tu() {
  if (handed_over) return;
  handed_over = true;
  il_dump_naming_active = true;
  init_il_dump_options();
  il_scope* file = file_scope_il_scope;
  if (file)
    for (il_type* t = file->types; t; t = t->next) type_dump_number(t);
  prepare_routines_for_translation(file);
  link_template_prototypes();
  std::FILE* out = il_dump_stream();
  if (il_dump_enabled()) {
    dump_source_files(out);
    clear_dump_seen_set();
    write_recorded_pragmas(out);
    if (file) dump_scope(out, file, 1);
    dump_templates(out, file);
  }
  if (Query_Trace_Flag(TRACE_SYM_DUMP, 1)) dump_class_layouts(out, file);
  if (Query_Trace_Flag(TRACE_DEBUG, 37) || std::getenv("DO_TC37")) dump_pseudo_c_classes(out, file);
  // Flushed before translation starts, so the dump is already written out if tran_file does not
  // return.
  std::fflush(out);
  tran_file(file, 0);
}

void reset_il_handover() {
  handed_over = false;
  options_read = false;
  il_dump_naming_active = false;
}
