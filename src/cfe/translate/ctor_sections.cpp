#include "cfe/translate/ctor_sections.h"

#include <cstdio>
#include <vector>

#include "cfe/decl/entity_flags.h"
#include "cfe/driver/ctrl_fe_bridge.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/translate/static_data.h"
#include "cfe/translate/tran_links.h"
#include "com/driver/controls.h"
#include "com/ir/symtab.h"

namespace {

struct list_entry {
  il_routine* routine;
  unsigned priority;
};

// The linker runs a ".ctors" section's entries from its last to its first
// and a ".dtors" section's from its first to its last. Constructors run in
// the order they are defined and destructors in the opposite order; the
// unit's static objects are constructed after its constructor routines
// have run and destroyed before its destructor routines run.
struct ctor_lists {
  std::vector<list_entry> attribute_ctors, attribute_dtors, init, term;
};

ctor_lists L;

// A priority of 65535 is the default one: such a routine runs with those
// that have none.
unsigned priority_of(uintptr_t word) {
  const unsigned p = static_cast<unsigned>(word & 0xffff);
  return p == 0xffff ? 0 : p;
}

void write_entry(const char* base, const list_entry& e) {
  const ST* st = routine_info(e.routine).st;
  if (!st || !st->name) return;
  std::FILE* f = Asm_Data_Stream();
  char section[64];
  if (e.priority != 0)
    std::snprintf(section, sizeof section, "%s.%05u", base, 65535u - e.priority);
  else
    std::snprintf(section, sizeof section, "%s", base);
  std::fprintf(f, "\t.section\t%s,\"aw\",@progbits\n", section);
  // The 64-bit linker takes these sections only in address-sized words:
  // each entry is the 32-bit address in a doubleword.
  std::fprintf(f, "\t.4byte\t0\n");
  std::fprintf(f, "\t.4byte\t%s%s\n", ctrl_num(CTRL_stdcall) <= 0 ? "." : "", st->name);
  std::fprintf(f, "\t.previous\n");
}

// Writes a list newest entry first.
void write_reversed(const char* base, const std::vector<list_entry>& list) {
  for (auto it = list.rbegin(); it != list.rend(); ++it) write_entry(base, *it);
}

bool on_list(const std::vector<list_entry>& list, const il_routine* r) {
  for (const list_entry& e : list)
    if (e.routine == r) return true;
  return false;
}

}  // namespace

void collect_attribute_routines(il_scope* file) {
  for (il_routine* r = file->routines; r; r = r->next) {
    if (!r->region) continue;
    if (r->routine_flags[13] & rf13_static_constructor)
      L.attribute_ctors.push_back({r, priority_of(r->words10[0])});
    if (r->routine_flags[13] & rf13_static_destructor)
      L.attribute_dtors.push_back({r, priority_of(r->words10[1])});
  }
}

void add_static_init_routine(il_routine* r) { L.init.push_back({r, priority_of(r->words10[0])}); }
void add_static_term_routine(il_routine* r) { L.term.push_back({r, priority_of(r->words10[0])}); }

void mark_list_routines_address_taken() {
  for (const std::vector<list_entry>* list : {&L.attribute_ctors, &L.attribute_dtors, &L.init, &L.term})
    for (const list_entry& e : *list)
      if (ST* st = routine_info(e.routine).st) st->flags_c |= C_ADDR_TAKEN;
}

bool is_ctor_dtor_list_routine(const il_routine* r) {
  return on_list(L.attribute_ctors, r) || on_list(L.attribute_dtors, r) || on_list(L.init, r) ||
         on_list(L.term, r);
}

void emit_ctor_dtor_lists() {
  // Lists are kept in the order of definition (initialisation routines in
  // the order made); written newest first, the ".ctors" entries run in
  // that order and the ".dtors" entries in the opposite one.
  write_reversed(".ctors", L.init);
  write_reversed(".ctors", L.attribute_ctors);
  // With at-exit registration the destructors are registered at run time.
  if (ctrl_num(CTRL_useatexit)) return;
  write_reversed(".dtors", L.term);
  write_reversed(".dtors", L.attribute_dtors);
}

void reset_ctor_sections() { L = ctor_lists{}; }
