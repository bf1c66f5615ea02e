// Scopes of a routine: the scope each written instruction belongs to, the
// code labels that open and close a scope's regions, the range lists of
// scopes whose code is not one stretch, the lexical blocks of the scope
// tree, and the closing DIEs of the routine.
#include "cor/dwarf/dwarf_scopes.h"

#include <algorithm>
#include <vector>

#include "com/driver/context.h"
#include "com/driver/errors.h"
#include "com/driver/not_built.h"
#include "com/ir/acir.h"
#include "com/ir/be_types.h"
#include "com/ir/debug/debug_info.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tree.h"
#include "cor/cg/cgins.h"
#include "cor/dwarf/dwarf_hooks.h"
#include "cor/dwarf/dwarf_records.h"
#include "cor/dwarf/dwarf_state.h"
#include "cor/dwarf/dwarf_symbols.h"
#include "cor/output/asm_output.h"
#include "cor/output/code_sections.h"

namespace {

void site(int line) { SET_ERROR_SITE("dwarf_scopes", line); }

struct Region {
  const Scope_Rec *scope;
  int32_t start, end;
};

struct Open_Scope {
  const Scope_Rec *scope;
  int current_region;
};

struct Scope_State {
  std::vector<Region> regions;
  int current_region = -1;
  std::vector<Open_Scope> open;    // the open-scope stack
  const Scope_Rec *current = nullptr;  // null: the routine's outermost scope
  int32_t last_position = 0;
  const Scope_Rec *last_scope = nullptr;
  bool have_last = false;
  bool scope_changed = false;
  // The entry row stands for the prologue; the first instruction that
  // carries a position of its own starts the body with a row of its own,
  // even on the same line: debuggers stop there (the routine's second
  // row), after the formals reached their homes.  A variadic routine
  // stores its register arguments with the body's position: its first
  // row after them serves.
  bool body_row_due = false;
  // The last range query.
  bool list_written = false;
  int32_t low = -1, high = -1;
  ST *previous_routine = nullptr;  // the main unit's routine before, for sequence restarts
  ST *restart_due = nullptr;
  bool linkonce_between = false;  // a linkonce unit came after the previous routine
};
Scope_State S;
int32_t range_label = 1;   // "..Lr.l"/"..Lr.h" numbers (run-wide)
int32_t range_lists;       // "..Lr.i" numbers (run-wide)

bool outermost(const Scope_Rec *s) { return !s || !s->outer; }

bool own_section(const ST *routine) {
  const char *d = routine_text_directive(routine);
  return d && std::string(d) != ".text";
}

void trace(const char *what, int32_t number) {
  if (Dbg_Out.comments) print_asm("%s %s%04d\n", " #", what, (int)number);
}

void end_region(int index) {
  if (index < 0 || index >= (int)S.regions.size()) {
    site(__LINE__);
    Internal_Error("Invalid index (%d) in Region table; maximun value is %d", index, (int)S.regions.size());
  }
  S.regions[(size_t)index].end = range_label;
}

// The scopes from the routine's outermost (left out) down to `s`.
std::vector<const Scope_Rec *> path_to(const Scope_Rec *s) {
  std::vector<const Scope_Rec *> p;
  for (; s && !outermost(s); s = s->outer) p.push_back(s);
  std::reverse(p.begin(), p.end());
  return p;
}

// Leaves the open scopes that do not enclose `to` (all at one "..Lr.h"
// label) and enters the scopes down to `to` (at one "..Lr.l" label).
void change_scope(const Scope_Rec *to) {
  const std::vector<const Scope_Rec *> p = path_to(to);
  size_t k = 0;
  while (k < S.open.size() && k < p.size() && S.open[k].scope == p[k]) ++k;
  if (k < S.open.size()) {
    print_asm("%s%d:\n", "..Lr.h", range_label);
    while (S.open.size() > k) {
      const Open_Scope o = S.open.back();
      S.open.pop_back();
      trace("EndScope:", o.scope->number);
      end_region(o.current_region);
      Loc_Scope_Ended(o.scope->number);
    }
    ++range_label;
  }
  if (k < p.size()) {
    print_asm("%s%d:\n", "..Lr.l", range_label);
    for (size_t i = k; i < p.size(); ++i) {
      trace("StartScope:", p[i]->number);
      S.regions.push_back({p[i], range_label, -1});
      S.open.push_back({p[i], (int)S.regions.size() - 1});
      Loc_Scope_Started(p[i]->number);
    }
    ++range_label;
  }
  S.current = to;
  S.current_region = S.open.empty() ? -1 : S.open.back().current_region;
}

// The regions of a scope: none, one pair of labels, or a written list.
void scope_ranges(const Scope_Rec *scope) {
  S.list_written = false;
  S.low = S.high = -1;
  std::vector<const Region *> mine;
  for (const Region &r : S.regions)
    if (r.scope == scope && r.end >= 0) mine.push_back(&r);
  if (mine.empty()) return;
  if (mine.size() == 1) {
    S.low = mine[0]->start;
    S.high = mine[0]->end;
    return;
  }
  const int32_t k = ++range_lists;
  const int32_t st = Dr.current ? Dr.current->serial : 0;
  const bool own = Dr.current && own_section(Dr.current);
  DebugSectionSwitch(".debug_ranges", "");
  DbgLabel(k, "..Lr.i", 0);
  if (!Dw.no_base_entries) {
    DbgData(-1, ".uaword", "base address entry");
    DbgWordLabelNum(st, "..Ly.b");
  }
  for (const Region *r : mine) {
    if (!Dw.no_base_entries) {
      DbgOffsetFrom(r->start, ("..Ly.b" + std::to_string(st)).c_str(), "..Lr.l");
      DbgOffsetFrom(r->end, ("..Ly.b" + std::to_string(st)).c_str(), "..Lr.h");
    } else if (own) {
      DbgWordLabelNum(r->start, "..Lr.l");
      DbgWordLabelNum(r->end, "..Lr.h");
    } else {
      DbgOffsetFrom(r->start, "..text.b", "..Lr.l");
      DbgOffsetFrom(r->end, "..text.b", "..Lr.h");
    }
  }
  DbgData(0, ".uaword", nullptr);
  DbgData(0, ".uaword", nullptr);
  FlushDebugOutput();
  S.list_written = true;
  S.low = k;
}

bool has_range() { return S.list_written || S.low >= 0; }

std::vector<const Scope_Rec *> children_of(const Scope_Rec *parent) {
  std::vector<const Scope_Rec *> out;
  for (Scope_Rec *s = PU().debug_scopes; s; s = s->next_in_routine)
    if (s->outer == parent && parent) out.push_back(s);
  std::sort(out.begin(), out.end(), [](const Scope_Rec *a, const Scope_Rec *b) { return a->number < b->number; });
  return out;
}

const Scope_Rec *routine_scope() {
  for (Scope_Rec *s = PU().debug_scopes; s; s = s->next_in_routine)
    if (!s->outer) return s;
  return nullptr;
}

// The classes, enumerations and typedefs the scope declares, in the DIE
// being written (one that an earlier DIE referred to is written already,
// at file level, and stays there), and its namespace aliases and
// using-directives.
void scope_type_dies(const Scope_Rec *s) {
  for (const Scope_Type *t = s ? s->types : nullptr; t; t = t->next) EmitTypeDIE(t->ty);
  for (const Scope_Import *i = s ? s->imports : nullptr; i; i = i->next) Dw_Scope_Import_DIE(*i);
}

// A lexical block without code that declares types or imports: a block
// without an address range, as debuggers take such blocks.
void codeless_block_die(const Scope_Rec *s) {
  static const Dw_Variant v{DW_TAG_lexical_block, true, {{DW_AT_sibling, DW_FORM_ref4}}};
  DebugSectionSwitch(".debug_info", "");
  Begin_DIE(v, nullptr);
  FlushDebugOutput();
  Dn.first_child = true;
  scope_type_dies(s);
}

// The body of an inlined call that got code: the routine's inlined
// instance, where the call is, the code's range, and the caller's copies
// of the routine's formals and locals (the scope's own).
void inlined_subroutine_die(const Scope_Rec *s) {
  Dw_Variant v{DW_TAG_inlined_subroutine,
               true,
               {{DW_AT_sibling, DW_FORM_ref4},
                {DW_AT_call_file, DW_FORM_udata},
                {DW_AT_call_line, DW_FORM_udata},
                {DW_AT_abstract_origin, FORM_TYPE_REF}}};
  if (S.list_written) v.attrs.push_back({DW_AT_ranges, DW_FORM_data4});
  else {
    v.attrs.push_back({DW_AT_low_pc, DW_FORM_addr});
    v.attrs.push_back({DW_AT_high_pc, DW_FORM_addr});
  }
  DebugSectionSwitch(".debug_info", "");
  Begin_DIE(v, nullptr);
  DbgDeclPosition(s->call_line);
  Dw_Abstract_Origin_Ref(s->inlined);
  if (S.list_written) {
    DbgWordLabelNum(S.low, "..Lr.i");
  } else {
    DbgWordLabelNum(S.low, "..Lr.l");
    DbgWordLabelNum(S.high, "..Lr.h");
  }
  FlushDebugOutput();
  Dn.first_child = true;
  Dw_Inlined_Formal_DIEs(s->inlined, s->number);
  Emit_Local_Vars_Debug(s->number);
}

// The scope tree below `parent`, in tree order: a lexical block for each
// scope that got code, holding its locals and its nested scopes, and for
// each scope without code that declares types or imports; an inlined
// instance for the body of an inlined call.
void walk_scopes(const Scope_Rec *parent) {
  for (const Scope_Rec *s : children_of(parent)) {
    scope_ranges(s);
    if (s->inlined && has_range()) {
      inlined_subroutine_die(s);
      walk_scopes(s);
      EndChildren();
      continue;
    }
    if (!has_range()) {
      if (s->types || s->imports) {
        codeless_block_die(s);
        walk_scopes(s);
        EndChildren();
        continue;
      }
      // Nothing of its own: its nested scopes go to the enclosing block.
      walk_scopes(s);
      continue;
    }
    EmitLexicalBlockDIE(const_cast<Scope_Rec *>(s), s->number);
    walk_scopes(s);
    EndChildrenChain();
  }
}

void routine_end_dies() {
  ST *routine = Dr.current;
  Dw_Formal_DIEs(routine);
  const Scope_Rec *top = routine_scope();
  const int32_t number = top ? top->number : 1;
  scope_type_dies(top);
  Emit_Scope_Types(nullptr, number);
  Emit_Local_Vars_Debug(number);
  walk_scopes(top);
  EndChildren();
  Dw_Close_Namespaces(Dr.namespaces_open);
  Dr.namespaces_open = 0;
  Dw_Abstract_Instance_DIEs();
}

}  // namespace

void Dw_Entry_Position(ST *routine, int32_t position) {
  if (position <= 0) return;
  S.last_position = position;
  S.last_scope = nullptr;
  S.have_last = true;
  bool variadic = false;
  for (PARAM *p = routine && ST_fty(routine) ? TY_params(ST_fty(routine)) : nullptr; p; p = p->next)
    if (p->flags & PARAMF_ELLIPSIS) variadic = true;
  S.body_row_due = !variadic;
}

ST *Dw_Take_Restart() {
  ST *r = S.restart_due;
  S.restart_due = nullptr;
  return r;
}

void BeginPUDebug(ST *entry) {
  Dr.entry_st = entry;
  if (!Dwarf_Active()) return;
  Debug_Routine_Start();
  S.regions.clear();
  S.current_region = -1;
  S.open.clear();
  S.current = nullptr;
  S.have_last = false;
  S.scope_changed = false;
  S.list_written = false;
  S.low = S.high = -1;
  Dr.loclists = false;
  if (!Dw_Described(entry)) {
    Loc_Begin_Routine();
    return;
  }
  // Optimised code keeps variables in registers: they get location lists.
  Dr.loclists = !Dw.no_loclists && Cur_PU && Cur_PU->ra_level != 0;
  Loc_Begin_Routine();
  if (Dw.linkonce_units && own_section(entry)) {
    // A unit of its own, whose line program starts afresh.
    Dw_Open_Linkonce_Unit(entry);
    return;
  }
  if (own_section(entry)) Dw_Note_Scattered_Code();
  // The main unit's rows continue from its previous routine: a new
  // sequence where the code does not follow on (another section between).
  if (!Dw.no_seq_restarts && S.previous_routine &&
      (own_section(S.previous_routine) || own_section(entry) || S.linkonce_between))
    S.restart_due = S.previous_routine;
  S.linkonce_between = false;
}

void ScopeChangeDebug(const CGINS *cg) {
  if (!Dwarf_Active() || !Dr.current || !cg || !cg->ins) return;
  Loc_Instruction(cg);
  // Whatever the scope change places, the instruction follows it.
  struct Placed {
    const CGINS *cg;
    ~Placed() { Loc_Instruction_Placed(cg); }
  } placed{cg};
  const int op = cg->ins->opcode;
  if (op == OP_NOOP_START || op == OP_NOOP_INITCALL || op == OP_NOOP_COPY || op == OP_ADDR_UPDATE) return;
  if (op == OP_NOOP_STOP) {
    if (cg->line > 0) EmitSourceLineEntry(cg->line, 4);
    return;
  }
  int32_t position = cg->line;
  const Scope_Rec *scope = static_cast<const Scope_Rec *>(cg->position);
  if (position <= 0) {
    if (Dw.no_position_scope) return;
    if (!S.have_last) return;
    position = S.last_position;
    if (!scope) scope = S.last_scope;
  }
  if (!scope) scope = S.have_last ? S.last_scope : nullptr;
  if (outermost(scope)) scope = nullptr;
  if (scope != S.current) {
    change_scope(scope);
    S.scope_changed = true;
  }
  const bool body_row = S.body_row_due && cg->line > 0;
  if (cg->line > 0) S.body_row_due = false;
  if (!S.have_last || position != S.last_position || S.scope_changed || body_row) {
    EmitSourceLineEntry(position, 4);
    S.scope_changed = false;
  }
  S.last_position = position;
  S.last_scope = scope;
  S.have_last = true;
}

void CloseScope() {
  if (!Dwarf_Active()) return;
  change_scope(nullptr);
  S.have_last = false;
  ST *routine = Dr.current;
  Loc_End_Routine();
  if (routine && Dw_Described(routine)) {
    if (Dwarf_Unit_Level()) {
      routine_end_dies();
      WriteLocationLists();
    }
    print_asm("%s%d:\n", "..Ly.e", routine->serial);
    if (Dw_In_Linkonce_Unit()) S.linkonce_between = true;
    else if (!Dw.no_seq_restarts) S.previous_routine = routine;
  }
  Dw_Close_Linkonce_Unit();
  Dr.current = nullptr;
  S.regions.clear();
  S.current_region = -1;
  S.open.clear();
}

void EmitLexicalBlockDIE(Scope_Rec *scope, int32_t number) {
  (void)number;
  Dw_Variant v{DW_TAG_lexical_block, true, {{DW_AT_sibling, DW_FORM_ref4}}};
  if (S.list_written) v.attrs.push_back({DW_AT_ranges, DW_FORM_data4});
  else {
    v.attrs.push_back({DW_AT_low_pc, DW_FORM_addr});
    v.attrs.push_back({DW_AT_high_pc, DW_FORM_addr});
  }
  const int32_t k = S.low, lo = S.low, hi = S.high;
  const bool list = S.list_written;
  DebugSectionSwitch(".debug_info", "");
  const int32_t die = Begin_DIE(v, nullptr);
  if (list) {
    DbgWordLabelNum(k, "..Lr.i");
  } else if (lo < 0) {
    DbgWordLabelNum(Dr.current->serial, "..Ly.b");
    DbgWordLabelNum(Dr.current->serial, "..Ly.e");
  } else {
    DbgWordLabelNum(lo, "..Lr.l");
    DbgWordLabelNum(hi, "..Lr.h");
  }
  FlushDebugOutput();
  print_asm("%s%d:\n", "..Lp.l", die);
  Dn.code_labels.push_back(die);
  Dn.first_child = true;
  scope_type_dies(scope);
  if (scope && (lo >= 0 || list)) {
    Emit_Scope_Types(nullptr, scope->number);
    Emit_Local_Vars_Debug(scope->number);
  }
}

void EndChildrenChain() {
  int32_t n = -1;
  if (!Dn.code_labels.empty()) {
    n = Dn.code_labels.back();
    Dn.code_labels.pop_back();
  }
  EndChildren();
  if (n != -1) print_asm("%s%d:\n", "..Lp.h", n);
}

bool Dw_Scope_Active(int32_t scope) {
  if (S.current && S.current->number == scope) return true;
  for (const Open_Scope &o : S.open)
    if (o.scope->number == scope) return true;
  // The routine's outermost scope, or one the routine does not know.
  for (const Scope_Rec *s = PU().debug_scopes; s; s = s->next_in_routine)
    if (s->number == scope) return outermost(s);
  return true;
}

void Reset_Scope_State() {
  S = Scope_State{};
}
