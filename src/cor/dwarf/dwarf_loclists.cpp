// Location lists of optimised code.  While the emitter writes a routine,
// the tracker follows which user variables the allocated registers hold
// (the TN that carries a variable, the global allocator's bindings at
// block entry, spill stores into the frame, calls that clobber registers)
// and places a code label wherever a variable's location begins or ends.
// At the routine's end each variable with entries gets its list in
// .debug_loc; its DIE refers to the list.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/be_types.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/debug/debug_info.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "cor/cg/cg_text.h"
#include "cor/cg/exception_tables.h"
#include "cor/cg/cgins.h"
#include "cor/cg/machine_macro.h"
#include "cor/dwarf/dwarf_records.h"
#include "cor/dwarf/dwarf_state.h"
#include "cor/output/asm_output.h"
#include "cor/output/code_sections.h"
#include "cor/ra/global_bindings.h"
#include "cor/ra/ra_util.h"
#include "pwr/cor/md/md.h"
#include "pwr/cor/mop_codes.h"

extern FILE *trace_file;

namespace {

// Entry flags.  A waiting entry belongs to a variable whose scope is not
// active where its location begins: its start label is placed when the
// scope starts.
enum : uint32_t {
  LE_OPEN = 1, LE_FROM_START = 2, LE_VOID = 8, LE_WAITING = 0x20,
};
enum { KIND_REG = 0, KIND_SPILL = 1 };
constexpr int NREGS = 124;

struct Loc_Entry {
  int next = -1;
  int32_t number = 0;
  int var = 0;
  uint32_t flags = 0;
  int kind = KIND_REG;
  int32_t value = 0;  // register row, or the offset from the base register
  int base = 0;       // spill entries: the DWARF number of the base register
};

struct Loc_Var {
  ST *st = nullptr;
  int32_t list = 0;
  int first = -1, last = -1;
  int open = -1;  // the entry open (or waiting) now
  bool used = false;  // a DIE refers to the list
  bool object_at_address = false;  // the list describes the object the value points to
  // Lists of members of the object the value points to: label, offset.
  std::vector<std::pair<int32_t, int32_t>> members;
};

struct Tracker {
  bool on = false;
  std::vector<Loc_Var> vars;
  std::vector<Loc_Entry> entries;
  std::unordered_map<const ST *, int> var_of_st;
  std::unordered_map<const TN *, std::vector<int>> vars_of_tn;
  std::vector<int> contents[NREGS];
  std::unordered_map<const CGINS *, BB *> block_of;
  std::unordered_set<const BB *> branch_targets;
  // Definitions whose result TN is not a variable's but whose register is
  // next read as one (the peephole pass renamed a copy's source).
  std::unordered_map<const CGINS *, std::vector<int>> defines;
  std::vector<int> fresh;  // entries opened since the last instruction (void)
  BB *block = nullptr;
  const CGINS *pending = nullptr;
  bool started = false;
  int sp_reg = 0;
};
Tracker T;
int32_t list_counter;   // "..Lo.i" numbers (run-wide)
// The units whose lists began ("..dloc.b" written).
std::unordered_set<int32_t> units_with_lists;
int32_t entry_counter;  // "..Lo.l"/"..Lo.h" numbers (run-wide)

bool diagnostics() { return Dw.loc_diagnostics; }

const char *routine_name() {
  const ST *r = Dr.current ? Dr.current : Dr.entry_st;
  return r && r->name ? r->name : "UNKNOWN";
}

void loc_fail(const ST *st, const char *what) {
  if (!diagnostics() || ST_class(st) == CLASS_FUNC) return;
  FILE *f = trace_file ? trace_file : stdout;
  std::fprintf(f, "LocFail: PU %s ST %s %s\n", routine_name(), st->name ? st->name : "UNKNOWN", what);
}

bool writes_code(const CGINS *cg) {
  const int op = cg->ins->opcode;
  return !(op == OP_NOOP_START || op == OP_NOOP_STOP || op == OP_NOOP_INITCALL || op == OP_NOOP_COPY ||
           op == OP_ADDR_UPDATE || op == OP_PLACEHOLDER || op == MOP_anchored_use);
}

// A variable the tracker follows: a user variable or formal of the routine
// that lives in registers (its memory home, if any, is described plainly).
bool trackable(const ST *st) {
  if (!st || ST_class(st) != CLASS_VAR || !st->name || (st->flags_a & A_NO_DEBUG)) return false;
  const uint32_t sc = ST_sclass(st);
  if (sc != SCLASS_LOCAL && sc != SCLASS_FORMAL && sc != SCLASS_SAVED) return false;
  // Names the compiler makes; "name.N" is a user variable of an inner block.
  if (st->name[0] == '.' || std::strchr(st->name, '%')) return false;
  const char *dot = std::strchr(st->name, '.');
  if (dot && !(dot[1] >= '0' && dot[1] <= '9')) return false;
  if (sc == SCLASS_FORMAL) return ST_formal_kind(st) == FORMAL_REG;
  return st->base == BOUR_ST();
}

int add_var(ST *st) {
  auto it = T.var_of_st.find(st);
  if (it != T.var_of_st.end()) return it->second;
  Loc_Var v;
  v.st = st;
  T.vars.push_back(v);
  const int k = (int)T.vars.size() - 1;
  T.var_of_st[st] = k;
  return k;
}

void map_tn(const TN *tn, int var) {
  if (!tn || (tn->flags & TN_LIT)) return;
  std::vector<int> &v = T.vars_of_tn[tn];
  if (std::find(v.begin(), v.end(), var) == v.end()) v.push_back(var);
}

const ST *id_of(const ND *t) {
  if (t && t->opcode == TO_LET && t->nkids > 0) t = Kid(t, 0);
  return t && t->opcode == TK_ID ? t->st : nullptr;
}

// Opens a location of the variable (keeps the current one when it is the
// same place); with `wait`, or while the variable's scope is not active,
// the entry waits for the scope to start.
void open_location(int var, int kind, int32_t value, int base, uint32_t flags = 0, bool wait = false);

// The variables whose value an instruction's result is.
std::vector<int> result_vars(const CGINS *cg) {
  std::vector<int> out;
  const INS *ins = cg->ins;
  if (ins->result) {
    auto it = T.vars_of_tn.find(ins->result);
    if (it != T.vars_of_tn.end()) out = it->second;
  }
  if (const ST *s = id_of(ins->source)) {
    auto it = T.var_of_st.find(s);
    if (it != T.var_of_st.end() && std::find(out.begin(), out.end(), it->second) == out.end()) {
      out.push_back(it->second);
      // The copy of a formal's arrival register into the TN that stands
      // for the formal in the body: that TN carries the formal from now on.
      if (ST_sclass(s) == SCLASS_FORMAL && ST_reg_tn(s) && ins->result)
        for (int i = 0; i < ins->count; ++i)
          if (ins->ops[i] == ST_reg_tn(s)) map_tn(ins->result, it->second);
    }
  }
  // A copy removed by renaming this definition: the copy's destination.
  if (TN *old = CGINS_Old_Result(cg)) {
    auto it = T.vars_of_tn.find(old);
    if (it != T.vars_of_tn.end())
      for (int var : it->second)
        if (std::find(out.begin(), out.end(), var) == out.end()) out.push_back(var);
  }
  auto d = T.defines.find(cg);
  if (d != T.defines.end())
    for (int var : d->second)
      if (std::find(out.begin(), out.end(), var) == out.end()) out.push_back(var);
  return out;
}

const std::vector<int> *vars_of(const TN *tn) {
  if (!tn) return nullptr;
  auto it = T.vars_of_tn.find(tn);
  return it == T.vars_of_tn.end() ? nullptr : &it->second;
}

bool overlaps(int a, int b) { return a == b || !Reg_Row(a).disjoint.has(b); }

// Before the routine is written: each definition of a register whose next
// access in the block reads the register as a variable's TN (or that is
// the block's last write of a register bound to a variable on exit)
// defines that variable.
void find_renamed_definitions(BB *bb) {
  for (CGINS *c = bb->cg_first; c; c = c->next) {
    const int reg = CGINS_Operand_Reg(c, 5);
    if (reg <= 0 || reg >= NREGS || !c->ins->result || vars_of(c->ins->result)) continue;
    const std::vector<int> *found = nullptr;
    bool decided = false;
    // A bounded look ahead: beyond it the definition stays unnamed.
    int budget = 256;
    for (CGINS *n = c->next; n && !decided; n = n->next) {
      if (--budget == 0) {
        decided = true;
        break;
      }
      for (int i = 0; i < n->ins->count && i < 5; ++i) {
        const int r = CGINS_Operand_Reg(n, i);
        if (r > 0 && overlaps(r, reg)) {
          decided = true;
          if (r == reg) found = vars_of(n->ins->ops[i]);
          break;
        }
      }
      if (decided) break;
      const int w = CGINS_Operand_Reg(n, 5);
      if (w > 0 && overlaps(w, reg)) decided = true;
      if ((n->part_flags & CGP_CALL_SITE) && !Regs_Surviving_Calls().has(reg)) decided = true;
    }
    if (!decided)
      for (GRB *g = BB_GRB_List(bb); g; g = g->next)
        if ((g->flags & GRB_LIVE_OUT) && g->reg == reg) found = vars_of(g->tn);
    if (found) T.defines[c] = *found;
  }
}

// An instruction reads a variable's TN from a register: the variable is
// there now (the allocator put it there), whatever the tracker knew.
void track_reads(const CGINS *cg) {
  for (int i = 0; i < cg->ins->count && i < 5; ++i) {
    const int reg = CGINS_Operand_Reg(cg, i);
    if (reg <= 0 || reg >= NREGS) continue;
    const std::vector<int> *vars = vars_of(cg->ins->ops[i]);
    if (!vars) continue;
    for (int var : *vars) {
      const int k = T.vars[(size_t)var].open;
      if (k >= 0 && T.entries[(size_t)k].kind == KIND_REG && T.entries[(size_t)k].value == reg) continue;
      std::vector<int> &c = T.contents[reg];
      if (std::find(c.begin(), c.end(), var) == c.end()) c.push_back(var);
      open_location(var, KIND_REG, reg, 0);
    }
  }
}

void trace_entry(const Loc_Entry &e, bool begin) {
  if (!Dbg_Out.comments) return;
  const char *name = T.vars[(size_t)e.var].st->name;
  if (begin) {
    if (e.kind == KIND_REG) print_asm("%s LLE entry begin,var=%s, reg=%%%s\n", " #", name, Reg_Name(e.value));
    else print_asm("%s LLE entry begin,var=%s (spill), ofst=%d\n", " #", name, (int)e.value);
    return;
  }
  if (e.kind == KIND_REG)
    print_asm("%s LLE entry end,var=%s reg = %%%s %s\n", " #", name, Reg_Name(e.value), (e.flags & LE_VOID) ? " (void)" : "");
  else
    print_asm("%s LLE entry end,var=%s (spill) ofst = %d%s\n", " #", name, (int)e.value, (e.flags & LE_VOID) ? " (void)" : "");
}

void close_entry(int k) {
  Loc_Entry &e = T.entries[(size_t)k];
  if (!(e.flags & (LE_OPEN | LE_WAITING))) return;
  // A waiting entry never began: it has no labels and stays void.
  if (e.flags & LE_OPEN) {
    print_asm("%s%d:\n", "..Lo.h", (int)e.number);
    trace_entry(e, false);
  }
  e.flags &= ~(LE_OPEN | LE_WAITING);
  Loc_Var &v = T.vars[(size_t)e.var];
  if (v.open == k) v.open = -1;
}

void begin_entry(int k) {
  Loc_Entry &e = T.entries[(size_t)k];
  e.flags = (e.flags & ~LE_WAITING) | LE_OPEN;
  T.fresh.push_back(k);
  print_asm("%s%d:\n", "..Lo.l", (int)e.number);
  trace_entry(e, true);
}

bool same_place(const Loc_Entry &e, int kind, int32_t value, int base) {
  return e.kind == kind && e.value == value && (kind == KIND_REG || e.base == base);
}

void open_location(int var, int kind, int32_t value, int base, uint32_t flags, bool wait) {
  Loc_Var &v = T.vars[(size_t)var];
  if (v.open >= 0) {
    if (!wait && same_place(T.entries[(size_t)v.open], kind, value, base)) return;
    close_entry(v.open);
  }
  if (v.list == 0) v.list = ++list_counter;
  Loc_Entry e;
  e.number = ++entry_counter;
  e.var = var;
  e.flags = LE_WAITING | LE_VOID | flags;
  e.kind = kind;
  e.value = value;
  e.base = base;
  T.entries.push_back(e);
  const int k = (int)T.entries.size() - 1;
  T.fresh.push_back(k);
  if (v.last >= 0) T.entries[(size_t)v.last].next = k;
  else v.first = k;
  v.last = k;
  v.open = k;
  if (!wait && Dw_Scope_Active(v.st->scope)) begin_entry(k);
}

// The register no longer holds its variables.
void clear_register(int reg, const std::vector<int> &keep) {
  for (int var : T.contents[reg]) {
    if (std::find(keep.begin(), keep.end(), var) != keep.end()) continue;
    const int k = T.vars[(size_t)var].open;
    if (k >= 0 && T.entries[(size_t)k].kind == KIND_REG && T.entries[(size_t)k].value == reg) close_entry(k);
  }
  T.contents[reg].clear();
}

void clear_overlapping(int reg, const std::vector<int> &keep) {
  for (int r = 1; r < NREGS; ++r)
    if (r != reg && !T.contents[r].empty() && !Reg_Row(reg).disjoint.has(r)) clear_register(r, keep);
}

void set_register(int reg, const std::vector<int> &vars) {
  clear_register(reg, vars);
  clear_overlapping(reg, vars);
  T.contents[reg] = vars;
  for (int var : vars) open_location(var, KIND_REG, reg, 0);
}

// The width of the allocator's spill stores, or 0 for another operation.
int spill_store_width(int op) {
  switch (op) {
    case MOP_stb: return 1;
    case MOP_sth: return 2;
    case MOP_st: case MOP_stfs: return 4;
    case MOP_std: case MOP_stfd: return 8;
    default: return 0;
  }
}

// The place of a variable of `size` bytes in a slot of `width` bytes: on
// this big-endian target a narrower value sits at the slot's high end.
int32_t value_offset(int32_t slot, int width, const ST *st) {
  const int size = st->ty ? (int)st->ty->size : width;
  return slot + (size > 0 && size < width ? width - size : 0);
}

// A spill store of a register that holds variables: they now live in that
// slot of the frame (the allocator's stores take the value, the base and
// the offset).
void track_spill_store(const CGINS *cg) {
  const INS *ins = cg->ins;
  if (!(cg->part_flags & CGP_BY_ALLOCATOR) || ins->count < 3) return;
  const int width = spill_store_width(ins->opcode);
  const int value_reg = CGINS_Operand_Reg(cg, 0), base_reg = CGINS_Operand_Reg(cg, 1);
  const TN *offset = ins->ops[2];
  if (!width || value_reg <= 0 || value_reg >= NREGS || base_reg <= 0 || !offset || !(offset->flags & TN_LIT)) return;
  if (Reg_Rclass(base_reg) == RC_FPR || Reg_Rclass(base_reg) == RC_VREG) return;
  const int base = Reg_Row(base_reg).number;
  if (base != 1 && base != 31) return;
  const std::vector<int> vars = T.contents[value_reg];
  for (int var : vars) open_location(var, KIND_SPILL, value_offset(offset->value, width, T.vars[(size_t)var].st), base);
}

void track_clobbers(const CGINS *cg) {
  Reg_Set killed{};
  if (cg->part_flags & CGP_CALL_SITE) {
    const Reg_Set &keep = Regs_Surviving_Calls();
    for (int i = 0; i < 4; ++i) killed.w[i] = ~keep.w[i];
  } else if (Is_Machine_Macro(cg->ins->opcode)) {
    // The machine macros work in r11 (with r0) and the vector predicates in v0.
    for (const char *name : {"r0", "r11", "v0"})
      if (int r = Reg_By_Name(name)) killed.add(r);
  } else {
    return;
  }
  for (int r = 1; r < NREGS; ++r)
    if (killed.has(r) && !T.contents[r].empty()) clear_register(r, {});
}

// The effects of an instruction once it is written.
void track_effects(const CGINS *cg) {
  track_clobbers(cg);
  track_spill_store(cg);
  const TN *result = cg->ins->result;
  const int reg = CGINS_Operand_Reg(cg, 5);
  if (reg <= 0 || reg >= NREGS || !result) return;
  if (Op_Is_Store(cg->ins->opcode)) return;
  set_register(reg, result_vars(cg));
}

// Entering a block that some branch reaches: the registers hold what the
// global allocator bound on entry.
void track_block_entry(BB *bb) {
  if (!T.branch_targets.count(bb)) return;
  std::vector<int> now[NREGS];
  for (GRB *g = BB_GRB_List(bb); g; g = g->next) {
    if (!(g->flags & GRB_LIVE_IN) || g->reg <= 0 || g->reg >= NREGS) continue;
    auto it = T.vars_of_tn.find(g->tn);
    if (it == T.vars_of_tn.end()) continue;
    for (int var : it->second) now[g->reg].push_back(var);
  }
  for (int r = 1; r < NREGS; ++r) clear_register(r, now[r]);
  for (int r = 1; r < NREGS; ++r) {
    T.contents[r] = now[r];
    for (int var : now[r]) open_location(var, KIND_REG, r, 0);
  }
  // Values the global allocator keeps in their stack homes.
  for (GSB *s = BB_GSB_List(bb); s; s = s->next) {
    if (!(s->flags & GRB_LIVE_IN)) continue;
    auto it = T.vars_of_tn.find(s->tn);
    if (it == T.vars_of_tn.end()) continue;
    const TY *home = Spill_TY_Of_TN(s->tn);
    const int width = home ? (int)home->size : 8;
    for (int var : it->second) {
      const Loc_Var &v = T.vars[(size_t)var];
      if (v.open >= 0 && T.entries[(size_t)v.open].kind == KIND_REG) continue;
      open_location(var, KIND_SPILL, value_offset(s->offset, width, v.st), Frame_Register_Dwarf());
    }
  }
  // A variable not bound on entry has no location until it is defined.
  for (size_t i = 0; i < T.vars.size(); ++i) {
    const int k = T.vars[i].open;
    if (k < 0 || T.entries[(size_t)k].kind != KIND_REG) continue;
    const std::vector<int> &c = T.contents[T.entries[(size_t)k].value];
    if (std::find(c.begin(), c.end(), (int)i) == c.end()) close_entry(k);
  }
}

void start_routine() {
  T.started = true;
  for (BB *b = PU().first_bb; b; b = b->next) {
    for (CGINS *c = b->cg_first; c; c = c->next) T.block_of[c] = b;
    if (b->target) T.branch_targets.insert(b->target);
    if (b->false_target) T.branch_targets.insert(b->false_target);
    if (b->second) T.branch_targets.insert(b->second);
    for (int i = 0; i < b->ntargets && b->targets; ++i)
      if (b->targets[i]) T.branch_targets.insert(b->targets[i]);
    if (b->label && (b->label->flags_c & C_ADDR_TAKEN)) T.branch_targets.insert(b);
    find_renamed_definitions(b);
  }
  // Formals that arrive in registers.
  for (auto &[tn, vars] : T.vars_of_tn) {
    (void)tn;
    for (int var : vars) {
      ST *st = T.vars[(size_t)var].st;
      if (ST_sclass(st) != SCLASS_FORMAL || !ST_reg_tn(st) || ST_reg_tn(st) != tn) continue;
      const int reg = ST_reg_tn(st)->reg;
      if (reg <= 0 || reg >= NREGS) continue;
      T.contents[reg].push_back(var);
      open_location(var, KIND_REG, reg, 0, LE_FROM_START);
    }
  }
}

void collect(ST *st) {
  if (!trackable(st)) return;
  const int var = add_var(st);
  map_tn(st->tn, var);
  if (ST_sclass(st) == SCLASS_FORMAL) map_tn(ST_reg_tn(st), var);
}

}  // namespace

void Loc_Begin_Routine() {
  T = Tracker{};
  T.on = Dr.loclists;
  if (!T.on) return;
  PU_IR &p = PU();
  for (ST *st = p.local_head; st; st = st->next) collect(st);
  for (ST_Chain *c = p.debug_formals; c; c = c->next) collect(c->st);
  if (Dr.entry_st)
    for (PARAM *q = ST_params(Dr.entry_st); q; q = q->next)
      if (q->entity) collect(static_cast<ST *>(q->entity));
  // Before allocation each parameter register is copied at the entry into
  // an ordinary TN that stands for the formal in the body (the copy itself
  // may be gone once both got the same register).
  std::unordered_map<const TN *, int> formal_of_reg;
  for (const Loc_Var &v : T.vars)
    if (ST_sclass(v.st) == SCLASS_FORMAL && ST_reg_tn(v.st)) formal_of_reg[ST_reg_tn(v.st)] = T.var_of_st[v.st];
  if (formal_of_reg.empty()) return;
  for (int32_t n = 2; n < Next_TN_Number(); ++n) {
    const TN *tn = TN_By_Number(n);
    const INS *d = tn ? tn->definer : nullptr;
    if (!d || d->opcode != OP_COPY || d->count != 1 || d->result != tn) continue;
    auto it = formal_of_reg.find(d->ops[0]);
    if (it != formal_of_reg.end()) map_tn(tn, it->second);
  }
}

void Loc_Instruction(const CGINS *cg) {
  if (!T.on || !cg || !cg->ins || !writes_code(cg)) return;
  if (!T.started) start_routine();
  if (T.pending) track_effects(T.pending);
  auto b = T.block_of.find(cg);
  if (b != T.block_of.end() && b->second != T.block) {
    T.block = b->second;
    track_block_entry(T.block);
  }
  track_reads(cg);
  T.pending = cg;
}

void Loc_Instruction_Placed(const CGINS *cg) {
  if (!T.on || !cg || !cg->ins || !writes_code(cg)) return;
  // The instruction about to be written lies inside every open entry.
  for (int k : T.fresh)
    if (T.entries[(size_t)k].flags & LE_OPEN) T.entries[(size_t)k].flags &= ~LE_VOID;
  T.fresh.clear();
}

void Loc_End_Routine() {
  if (!T.on) return;
  if (T.pending) track_effects(T.pending);
  T.pending = nullptr;
  for (size_t i = 0; i < T.entries.size(); ++i) {
    Loc_Entry &e = T.entries[i];
    if (!(e.flags & (LE_OPEN | LE_WAITING))) continue;
    Loc_Var &v = T.vars[(size_t)e.var];
    // A formal that stayed in its arrival register throughout: the plain
    // register expression serves.
    if ((e.flags & LE_FROM_START) && v.first == (int)i && e.next < 0) {
      e.flags &= ~LE_OPEN;
      v.open = -1;
      v.first = v.last = -1;
      if (Dbg_Out.comments) print_asm("%s LLE entry issued for var=%s, reg=%%%s\n", " #", v.st->name, Reg_Name(e.value));
      loc_fail(v.st, "no LLE issued");
      continue;
    }
    close_entry((int)i);
  }
}

void Loc_Scope_Started(int32_t scope) {
  if (!T.on) return;
  for (Loc_Var &v : T.vars)
    if (v.st->scope == scope && v.open >= 0 && (T.entries[(size_t)v.open].flags & LE_WAITING)) begin_entry(v.open);
}

void Loc_Scope_Ended(int32_t scope) {
  if (!T.on) return;
  for (size_t i = 0; i < T.vars.size(); ++i) {
    Loc_Var &v = T.vars[i];
    if (v.st->scope != scope || v.open < 0 || !(T.entries[(size_t)v.open].flags & LE_OPEN)) continue;
    // The variable stays where it is: the place waits for the scope to
    // start again.
    const Loc_Entry e = T.entries[(size_t)v.open];
    open_location((int)i, e.kind, e.value, e.base, 0, true);
  }
}

int HasLocationList(const ST *st) {
  if (!T.on) return -1;
  auto it = T.var_of_st.find(st);
  if (it != T.var_of_st.end())
    for (int k = T.vars[(size_t)it->second].first; k >= 0; k = T.entries[(size_t)k].next)
      if (!(T.entries[(size_t)k].flags & LE_VOID)) return it->second;
  loc_fail(st, "does not have location list");
  return -1;
}

bool Loc_Tracked(const ST *st) { return T.on && T.var_of_st.count(st); }

bool Loc_Lists_On() { return T.on; }

// A formal that kept its arrival register (its list was dropped).
int Loc_Arrival_Register(const ST *st) {
  if (!T.on || !st || ST_sclass(st) != SCLASS_FORMAL || !ST_reg_tn(st)) return 0;
  auto it = T.var_of_st.find(st);
  if (it == T.var_of_st.end() || T.vars[(size_t)it->second].first >= 0) return 0;
  for (const Loc_Entry &e : T.entries)
    if (e.var == it->second && (e.flags & LE_FROM_START)) return e.value;
  return 0;
}

void LocListRef(int var, bool object_at_address) {
  Loc_Var &v = T.vars[(size_t)var];
  v.used = true;
  v.object_at_address = object_at_address;
  DbgWordLabelNum(v.list, "..Lo.i");
}

namespace {

// One list of the variable's entries under the label "..Lo.i" `label`: its
// places, or with `deref` the object its value points to, `offset` bytes
// in.
void write_list(const Loc_Var &v, int32_t label, bool deref, int32_t offset, const char *from,
                int32_t st_number) {
  if (Dbg_Out.comments) print_asm("%s LL for %s\n", " #", v.st->name);
  DebugSectionSwitch(".debug_loc", "");
  if (units_with_lists.insert(Dw_Unit).second) DbgLabel(Dw_Unit, "..dloc.b", 0);
  DbgLabel(label, "..Lo.i", 0);
  if (!Dw.no_base_entries) {
    DbgData(-1, ".uaword", "base address entry");
    DbgWordLabelNum(st_number, "..Ly.b");
  }
  // The member's offset added to an address read from a slot.
  const int plus = deref && offset ? 1 + ULEB_Size((uint64_t)offset) : 0;
  int written = 0;
  for (int k = v.first; k >= 0; k = T.entries[(size_t)k].next) {
    const Loc_Entry &e = T.entries[(size_t)k];
    if (e.flags & LE_VOID) continue;
    DbgOffsetFrom(e.number, from, "..Lo.l");
    DbgOffsetFrom(e.number, from, "..Lo.h");
    if (e.kind == KIND_REG && deref) {
      // The register holds the object's address.
      const int n = Register_To_Dwarf(e.value);
      const int sleb = SLEB_Size(offset);
      DbgData(n < 32 ? 1 + sleb : 1 + ULEB_Size((uint64_t)n) + sleb, ".uahalf", nullptr);
      if (n < 32) {
        DbgData(0x70 + n, ".byte", "DW_OP_breg");
      } else {
        DbgData(0x92, ".byte", "DW_OP_bregx");
        DbgULEB((uint32_t)n, "(reg_id)");
      }
      DbgSLEB(offset, nullptr);
    } else if (e.kind == KIND_REG) {
      const int n = Register_To_Dwarf(e.value);
      if (n < 32) {
        DbgData(1, ".uahalf", nullptr);
        DbgData(0x50 + n, ".byte", "DW_OP_reg");
      } else {
        DbgData(n < 128 ? 2 : 3, ".uahalf", nullptr);
        DbgData(0x90, ".byte", "DW_OP_regx");
        DbgULEB((uint32_t)n, "(reg_id)");
      }
    } else {
      // The slot is addressed from the frame base, or from the register
      // the store used when that is another one (a general register).
      DbgData(SLEB_Size(e.value) + 1 + (deref ? 1 : 0) + plus, ".uahalf", nullptr);
      if (e.base == Frame_Register_Dwarf()) DbgData(0x91, ".byte", "DW_OP_fbreg");
      else DbgData(0x70 + e.base, ".byte", "DW_OP_breg");
      DbgSLEB(e.value, nullptr);
      // The slot holds the object's address.
      if (deref) DbgData(0x06, ".byte", "DW_OP_deref");
      if (plus) {
        DbgData(0x23, ".byte", "DW_OP_plus_uconst");
        DbgULEB((uint32_t)offset, nullptr);
      }
    }
    if (++written % 5 == 0) {
      FlushDebugOutput();
      DebugSectionSwitch(".debug_loc", "");
    }
  }
  DbgData(0, ".uaword", nullptr);
  DbgData(0, ".uaword", nullptr);
  FlushDebugOutput();
}

}  // namespace

void LocListMemberRef(int var, int32_t offset) {
  Loc_Var &v = T.vars[(size_t)var];
  const int32_t label = ++list_counter;
  v.members.push_back({label, offset});
  DbgWordLabelNum(label, "..Lo.i");
}

void WriteLocationLists() {
  if (!T.on || !Dr.current) return;
  const int32_t st_number = Dr.current->serial;
  const std::string base = "..Ly.b" + std::to_string(st_number);
  const char *code_dir = routine_text_directive(Dr.current);
  const bool own = code_dir && std::strcmp(code_dir, ".text") != 0;
  const char *from = !Dw.no_base_entries || own ? base.c_str() : "..text.b";
  for (Loc_Var &v : T.vars) {
    // Only the lists that DIEs refer to: .debug_loc has no unreferenced bytes.
    if (v.first < 0 || v.list == 0 || (!v.used && v.members.empty())) continue;
    bool any = false;
    for (int k = v.first; k >= 0; k = T.entries[(size_t)k].next) any |= !(T.entries[(size_t)k].flags & LE_VOID);
    if (!any) continue;
    if (v.used) write_list(v, v.list, v.object_at_address, 0, from, st_number);
    for (const auto &[label, offset] : v.members) write_list(v, label, true, offset, from, st_number);
  }
  T = Tracker{};
}

void Loc_End_Unit_Lists(int32_t unit, int32_t label_number) {
  if (!units_with_lists.erase(unit)) return;
  DebugSectionSwitch(".debug_loc", "");
  DbgLabel(label_number, "..dloc.e", 0);
  FlushDebugOutput();
}

void Reset_Location_Lists(bool counters) {
  T = Tracker{};
  units_with_lists.clear();
  // The labels' numbers run on over the units of one output.
  if (counters) list_counter = entry_counter = 0;
}
