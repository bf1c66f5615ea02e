// The allocation pass of the local register allocator: one forward walk
// over the block's CGINS list, freeing the registers of ranges that end at
// an instruction and choosing one for the range it defines, spilling the
// range whose next use lies farthest away when none is free; then the
// registers are written into the instructions' register slots.
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "com/driver/errors.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/pu_ir.h"
#include "com/ir/tn.h"
#include "cor/cg/cg_services.h"
#include "cor/cg/cgins.h"
#include "cor/cg/target_rules.h"
#include "cor/lra/lra.h"
#include "cor/lra/lra_lr.h"
#include "cor/ra/peephole.h"
#include "cor/ra/ra.h"
#include "pwr/cor/md/md.h"
#include "pwr/cor/mop_codes.h"

namespace {

BB *bb;
Reg_Set busy;
LRA_LR *owner[MD_REG_COUNT + 1];
Reg_Set owned;  // the registers owner names a range for
std::unordered_map<const CGINS *, LRA_LR *> def_ranges;
std::vector<LRA_LR *> forced;

bool trace_select() { return Query_Trace_Flag(20, 4); }
bool trace_spill() { return Query_Trace_Flag(20, 8); }

Reg_Set minus(Reg_Set a, const Reg_Set &b) {
  for (int k = 0; k < 4; ++k) a.w[k] &= ~b.w[k];
  return a;
}
bool empty(const Reg_Set &s) { return !(s.w[0] | s.w[1] | s.w[2] | s.w[3]); }
int first_reg(const Reg_Set &s) {
  for (int r = 1; r <= MD_REG_COUNT; ++r)
    if (s.has(r)) return r;
  return 0;
}

void reserve(LRA_LR *lr, int reg) {
  lr->reg = reg;
  lr->flags |= LRF_HAS_REG;
  if (!LRA_Reg_Allocatable(reg)) return;
  busy.add(reg);
  owner[reg] = lr;
  owned.add(reg);
  lr->flags |= LRF_RESERVED;
  reg_used[reg] = 1;
  if (trace_select())
    std::fprintf(trace_file, "\tReserve register \"%s\" (CRDT[%d], TN%d)\n", Reg_Name(reg), reg, lr->tn->number);
}

void release(LRA_LR *lr) {
  if (!(lr->flags & LRF_RESERVED)) return;
  lr->flags &= ~LRF_RESERVED;
  const int reg = lr->reg;
  if (owner[reg] == lr) {
    owner[reg] = nullptr;
    owned.remove(reg);
    busy.remove(reg);
  }
  if (trace_select())
    std::fprintf(trace_file, "\tFree register \"%s\" (CRDT[%d], TN%d)\n", Reg_Name(reg), reg, lr->tn->number);
}

// Registers the range may not hold: those destroyed by a call inside it
// or by a machine macro it reaches.
Reg_Set clobbered_within(const LRA_LR *lr) {
  Reg_Set out{}, regs;
  for (int i = First_Clobber_Point_From(LR_Start(lr)); i < Clobber_Point_Count(); ++i) {
    const CGINS *p = Clobber_Point(i);
    if (p->cycle > LR_End(lr)) break;
    const bool inside = Is_Counted_Call(p) ? p->cycle > LR_Start(lr) && p->cycle < LR_End(lr)
                                           : p->cycle >= LR_Start(lr) && p->cycle <= LR_End(lr);
    if (inside && CGINS_Clobbers(p, &regs))
      for (int k = 0; k < 4; ++k) out.w[k] |= regs.w[k];
  }
  return out;
}

// Registers of fixed-register ranges that begin inside the range.
Reg_Set forced_conflicts(const LRA_LR *lr) {
  Reg_Set out{};
  for (const LRA_LR *f : forced)
    if (f != lr && f->reg > 0 && LR_Start(f) > LR_Start(lr) && LR_Start(f) < LR_End(lr)) out.add(f->reg);
  return out;
}

// Of `regs`, the register whose fixed-register range inside `lr` begins
// last (0 when `regs` is empty).
int register_wanted_last(const LRA_LR *lr, const Reg_Set &regs) {
  int best = 0;
  int32_t best_start = -1;
  for (int r = 1; r <= MD_REG_COUNT; ++r) {
    if (!regs.has(r)) continue;
    int32_t first = LR_End(lr);
    for (const LRA_LR *f : forced)
      if (f != lr && f->reg == r && LR_Start(f) > LR_Start(lr) && LR_Start(f) < first) first = LR_Start(f);
    if (first > best_start) {
      best_start = first;
      best = r;
    }
  }
  return best;
}

bool is_register_copy(const CGINS *c) { return c->ins && Is_Copy_INS(c->ins); }

// Registers a two-address result should not take: those of its other
// operands that end at it (the copy of the tied operand into the result's
// register would overwrite them first). Set while its range is chosen.
Reg_Set tied_excluded;

int hw_number(int reg) { return reg > 0 ? Reg_Row(reg).number : -1; }

// A row among the choices with the same hardware register as `reg`.
int same_register_in(int reg, const Reg_Set &choices) {
  if (reg <= 0) return 0;
  if (choices.has(reg)) return reg;
  for (int r = 1; r <= MD_REG_COUNT; ++r)
    if (choices.has(r) && Reg_Rclass(r) == Reg_Rclass(reg) && hw_number(r) == hw_number(reg)) return r;
  for (int r = 1; r <= MD_REG_COUNT; ++r)
    if (choices.has(r) && hw_number(r) == hw_number(reg) && (Reg_Row(r).usage & RU_GPR) && (Reg_Row(reg).usage & RU_GPR))
      return r;
  return 0;
}

// The ranges of `c`'s operands (other than the tied one) that end at it.
Reg_Set operands_ending_at(const CGINS *c, int tied) {
  Reg_Set out{};
  for (int i = 0; i < c->ins->count; ++i) {
    if (i == tied || !c->ins->ops[i] || c->ins->ops[i] == c->ins->ops[tied]) continue;
    for (const LRA_LR *s = TN_LR_Chain(c->ins->ops[i]); s; s = s->tn_next)
      if (s->last_use == c && s->reg > 0)
        for (int r = 1; r <= MD_REG_COUNT; ++r)
          if (hw_number(r) == hw_number(s->reg) && (Reg_Row(r).usage & RU_GPR)) out.add(r);
  }
  return out;
}

// The register the range would like: that of the value a copy defining it
// reads when that value ends here; that of a fixed-register range its last
// use copies it into.
int preferred_reg(const LRA_LR *lr, const Reg_Set &choices) {
  // A two-address result takes its tied operand's register when that
  // value ends there: no copy is needed.
  if (lr->def && lr->def->ins->result == lr->tn) {
    const int tied = Tied_Operand(lr->def->ins->opcode);
    if (tied >= 0 && tied < lr->def->ins->count && lr->def->ins->ops[tied])
      for (const LRA_LR *s = TN_LR_Chain(lr->def->ins->ops[tied]); s; s = s->tn_next)
        if (s->last_use == lr->def && s->reg > 0)
          if (int r = same_register_in(s->reg, choices)) return r;
  }
  if (lr->def && is_register_copy(lr->def)) {
    const TN *src = lr->def->ins->ops[0];
    for (const LRA_LR *s = TN_LR_Chain(src); s; s = s->tn_next)
      if (s->last_use == lr->def && s->reg > 0 && choices.has(s->reg)) return s->reg;
  }
  if (lr->last_use && is_register_copy(lr->last_use)) {
    auto it = def_ranges.find(lr->last_use);
    if (it != def_ranges.end() && (it->second->flags & LRF_FORCED) && it->second->reg > 0 &&
        choices.has(it->second->reg))
      return it->second->reg;
  }
  return 0;
}

// The first instruction after `from` (up to the range's end) that reads
// the range's TN.
CGINS *next_use_after(const LRA_LR *lr, CGINS *from) {
  if (!lr->last_use || LR_End(lr) <= from->cycle) return nullptr;
  for (CGINS *x = from->next; x; x = x->next) {
    // The last use may read the TN implicitly (a call its arguments).
    if (x == lr->last_use || CGINS_Reads_TN(x, lr->tn)) return x;
  }
  return nullptr;
}

// Where a value leaving the block is reloaded when nothing reads it again:
// before the instructions the block's exit expanded into.
CGINS *exit_reload_point() {
  CGINS *first = nullptr;
  for (CGINS *c = BB_Last_CGINS(bb); c; c = c->prev) {
    if (c->origin || (c->part_flags & CGP_BY_ALLOCATOR)) break;
    first = c;
    if (c == BB_First_CGINS(bb)) break;
  }
  return first;
}

// A range whose rest after a spill must come back into the same register:
// a register-parameter TN, or a value leaving the block in a register.
bool rest_is_fixed(const LRA_LR *lr) { return (lr->tn->flags & TN_PARM) || (lr->flags & LRF_LIVE_OUT); }

// The cycle from which the spilled rest of `lr` needs its register again.
int32_t reload_cycle(const LRA_LR *lr, CGINS *at) {
  if (CGINS *n = next_use_after(lr, at)) return n->cycle;
  if (lr->flags & LRF_LIVE_OUT) {
    CGINS *e = exit_reload_point();
    return e ? e->cycle : Liveout_Cycle;
  }
  return Liveout_Cycle + 1;
}

void insert_spill(CGINS *c, CGINS *anchor, bool before) {
  c->part_flags |= CGP_BY_ALLOCATOR;
  Insert_CGINS(c, bb, anchor, before);
}

// Moves the value of range s to memory from instruction `at` on: s keeps
// its register up to `at` (stored after its definition when its home does
// not hold it yet) and the rest of it becomes a new range starting at a
// reload before the next instruction that needs it.  Frees s's register.
LRA_LR *spill_range(LRA_LR *s, CGINS *at) {
  TN *tn = s->tn;
  ND *home = LRA_Spill_Home(tn);
  TN *base, *offset;
  CGINS *next = next_use_after(s, at);
  const bool live_out = s->flags & LRF_LIVE_OUT;
  const bool fixed_rest = rest_is_fixed(s);
  if (trace_spill()) {
    std::fprintf(trace_file, "<lra> spill TN%d at cycle %d: ", tn->number, at->cycle);
    print_lr_range(s);
  }
  // An access that updates the value in its register (lwzu ...) leaves
  // memory behind: the value is stored after the last such update.
  CGINS *last_update = nullptr;
  for (CGINS *x = s->def ? s->def->next : BB_First_CGINS(bb); x && x->cycle <= at->cycle; x = x->next)
    if (Updated_Base_TN(x->ins) == tn) last_update = x;
  if (!(s->flags & LRF_MEM_IMAGE) || last_update) {
    Spill_Addr_Operands(home, true, &base, &offset);
    CGINS *store = Gen_Spill_Store_Machine(home, tn, base, offset);
    if (last_update) insert_spill(store, last_update, false);
    else if (s->def) insert_spill(store, s->def, false);
    else insert_spill(store, BB_First_CGINS(bb), true);
    Number_Inserted_CGINS(bb, store);
    ++LRA_PU_Stats().stores;
    LRA_PU_Stats().stores_weighted += bb->nest + 1;
    if (trace_spill()) std::fprintf(trace_file, "<lra> insert STORE of TN%d\n", tn->number);
  }
  // The part kept: up to the last read at or before `at`.
  const int32_t old_uses = s->uses;
  CGINS *old_last = s->last_use;
  const int32_t *old_end = s->end;
  CGINS *kept_last = nullptr;
  int32_t kept_uses = 0;
  for (CGINS *x = s->def ? s->def->next : BB_First_CGINS(bb); x; x = x->next) {
    if (x->cycle > at->cycle) break;
    if (CGINS_Reads_TN(x, tn)) {
      kept_last = x;
      for (int i = 0; i < x->ins->count; ++i) kept_uses += x->ins->ops[i] == tn;
    }
  }
  s->last_use = kept_last;
  s->end = kept_last ? &kept_last->cycle : s->start;
  s->uses = kept_uses;
  s->flags &= ~(LRF_LIVE_OUT | LRF_CALL);
  if (!kept_last) s->flags |= LRF_MOMENTARY;
  const int reg = s->reg;
  release(s);
  if (!next && !live_out) return nullptr;
  Spill_Addr_Operands(home, false, &base, &offset);
  CGINS *load = Gen_Spill_Load_Machine(home, tn, base, offset);
  if (load->next) {
    SET_ERROR_SITE("lra", __LINE__);
    Internal_Error("spill reload of TN%d takes more than one instruction", tn->number);
  }
  CGINS *point = next ? next : exit_reload_point();
  if (point) insert_spill(load, point, true);
  else insert_spill(load, nullptr, false);
  ++LRA_PU_Stats().loads;
  LRA_PU_Stats().loads_weighted += bb->nest + 1;
  if (trace_spill()) std::fprintf(trace_file, "<lra> insert LOAD of TN%d\n", tn->number);
  Number_Inserted_CGINS(bb, load);
  LRA_LR *rest = New_LRA_LR(tn);
  rest->def = load;
  rest->start = &load->cycle;
  rest->last_use = next ? old_last : nullptr;
  rest->end = next ? old_end : &Liveout_Cycle;
  if (live_out) rest->end = &Liveout_Cycle;
  rest->uses = old_uses - kept_uses;
  rest->flags = LRF_COMPLETE | LRF_MEM_IMAGE | (live_out ? (uint32_t)LRF_LIVE_OUT : 0u);
  if (fixed_rest) {
    rest->flags |= LRF_FORCED | LRF_OUTSIDE_REG;
    rest->reg = (tn->flags & TN_PARM) ? tn->reg : reg;
    forced.push_back(rest);
  }
  if (!rest->last_use && !live_out) rest->flags |= LRF_MOMENTARY;
  def_ranges[load] = rest;
  return rest;
}

// Frees a register for `lr`, defined at `at`, by spilling the value in it
// whose next use lies farthest ahead.  `allowed` are the registers `lr`
// may take.  Returns the register, or 0 when no holder can be moved.
int spill_for(LRA_LR *lr, CGINS *at, const Reg_Set &allowed) {
  LRA_LR *best = nullptr;
  int64_t best_distance = -1;
  for (int r = 1; r <= MD_REG_COUNT; ++r) {
    if (!allowed.has(r)) continue;
    LRA_LR *s = owner[r];
    if (!s || s == lr || s->def == at) continue;
    // The base an access updates stays in its register through it.
    if (Updated_Base_TN(at->ins) == s->tn) continue;
    const int32_t back = reload_cycle(s, at);
    // A rest that must return to this register may do so only once `lr`
    // no longer holds it.
    if (rest_is_fixed(s) && back <= LR_End(lr)) continue;
    const int64_t distance = 2 * ((int64_t)back - at->cycle) + ((s->flags & LRF_MEM_IMAGE) ? 1 : 0);
    if (distance > best_distance) {
      best_distance = distance;
      best = s;
    }
  }
  if (!best) return 0;
  const int reg = best->reg;
  if (trace_spill()) std::fprintf(trace_file, "\nselected LR for TN%d as sp_lr\n", best->tn->number);
  spill_range(best, at);
  return reg;
}

void select_reg(LRA_LR *lr, CGINS *at);

// A copy of a TN into itself or another TN of its kind.
CGINS *new_copy(TN *to, TN *from) {
  CGINS *copy;
  if (from->size == 16) copy = New_CGINS(MOP_vor, nullptr, to, 16, false, 2, from, from);
  else if (from->flags & TN_FLOAT) copy = New_CGINS(MOP_fmr, nullptr, to, from->size, false, 1, from);
  else copy = New_CGINS(MOP_or, nullptr, to, 8, false, 2, from, from);
  copy->part_flags |= CGP_BY_ALLOCATOR | CGP_PLAIN_COPY;
  return copy;
}

// The value of s moves, just before `at`, into a new TN that takes any
// free register: s's register comes free there while its value lives on.
// For a value fixed to its register (a parameter register) that is needed
// again while `at`'s range holds the register.
void move_to_new_tn(LRA_LR *s, CGINS *at) {
  TN *old_tn = s->tn;
  TN *tn = New_TN(old_tn->size, old_tn->flags & TN_FLOAT, old_tn->flags & TN_VECTOR);
  CGINS *copy = new_copy(tn, old_tn);
  Insert_CGINS(copy, bb, at, true);
  Number_Inserted_CGINS(bb, copy);
  int32_t moved = 0;
  for (CGINS *x = at; x; x = x->next) {
    for (int i = 0; i < x->ins->count; ++i)
      if (x->ins->ops[i] == old_tn) {
        x->ins->ops[i] = tn;
        ++moved;
      }
    if (x == s->last_use) break;
  }
  LRA_LR *rest = New_LRA_LR(tn);
  rest->def = copy;
  rest->start = &copy->cycle;
  rest->last_use = s->last_use;
  rest->end = s->end;
  rest->uses = moved;
  rest->flags = LRF_COMPLETE;
  def_ranges[copy] = rest;
  s->last_use = copy;
  s->end = &copy->cycle;
  s->uses = s->uses - moved + copy->ins->count;
  if (trace_spill()) std::fprintf(trace_file, "<lra special> moved TN%d to TN%d\n", old_tn->number, tn->number);
  release(s);
  // The copy comes before `at`: the registers `at` still reads (their
  // ranges ended there and came free already) are not the copy's to take.
  Reg_Set held{};
  for (LRA_LR *lr = LRA_LR_List(); lr; lr = lr->next)
    if (lr->last_use == at && lr->reg > 0 && LRA_Reg_Allocatable(lr->reg) && !busy.has(lr->reg)) held.add(lr->reg);
  for (int k = 0; k < 4; ++k) busy.w[k] |= held.w[k];
  select_reg(rest, copy);
  for (int r = 1; r <= MD_REG_COUNT; ++r)
    if (held.has(r) && !owner[r]) busy.remove(r);
}

// Makes the fixed register of `lr` free at `at`, spilling what holds it.
void make_reg_available(int reg, LRA_LR *lr, CGINS *at) {
  LRA_LR *s = owner[reg];
  if (!s || s == lr) return;
  if (trace_spill())
    std::fprintf(trace_file, "<lra special> force freeing of register %d => \"%s\"\n", reg, Reg_Name(reg));
  if (rest_is_fixed(s) && reload_cycle(s, at) <= LR_End(lr)) {
    if ((s->flags & LRF_LIVE_OUT) || (s->last_use && !CGINS_Reads_TN(s->last_use, s->tn))) {
      SET_ERROR_SITE("lra", __LINE__);
      Internal_Error("BB:%d: TN%d and TN%d both need register %s at cycle %d", bb->number, s->tn->number,
                     lr->tn->number, Reg_Name(reg), at->cycle);
    }
    move_to_new_tn(s, at);
    return;
  }
  spill_range(s, at);
}

void select_reg(LRA_LR *lr, CGINS *at) {
  if (lr->flags & LRF_FORCED) {
    if (LRA_Reg_Allocatable(lr->reg) && owner[lr->reg] && owner[lr->reg] != lr) make_reg_available(lr->reg, lr, at);
    reserve(lr, lr->reg);
    return;
  }
  const Reg_Set cls = LR_Class_Regs(lr);
  const Reg_Set conflicts = forced_conflicts(lr);
  const Reg_Set allowed = minus(minus(cls, conflicts), clobbered_within(lr));
  Reg_Set choices = minus(allowed, busy);
  if (!empty(minus(choices, tied_excluded))) choices = minus(choices, tied_excluded);
  if (trace_select())
    std::fprintf(trace_file, "* * * * selecting register for LR of %d-byte TN%d, cycles %d..%d\n", lr->tn->size,
                 lr->tn->number, LR_Start(lr), LR_End(lr));
  int reg = 0;
  if (!empty(choices)) {
    reg = preferred_reg(lr, choices);
    if (!reg) reg = first_reg(choices);
  } else {
    reg = spill_for(lr, at, allowed);
  }
  if (!reg) {
    // Nothing movable holds a register the whole range may keep (a value
    // through calls when every preserved register is in use): the range
    // takes any register and goes to memory at the first instruction that
    // destroys it (protect_clobbered), to come back after it.  Spilling it
    // at its definition instead sent a reload range straight back to
    // memory, each time with a new reload before the same use: without end.
    Reg_Set any = minus(minus(cls, conflicts), busy);
    reg = first_reg(any);
    if (!reg) reg = spill_for(lr, at, minus(cls, conflicts));
    // Every register left is one a fixed-register range wants before this
    // range ends (values given registers across the block, a long run of
    // stores between): take the one wanted last; that range's start moves
    // this one to memory (make_reg_available).
    if (!reg) reg = register_wanted_last(lr, minus(minus(cls, busy), clobbered_within(lr)));
    if (!reg) reg = register_wanted_last(lr, minus(cls, busy));
    if (!reg) {
      SET_ERROR_SITE("lra", __LINE__);
      Internal_Error("no register left for TN%d in BB:%d", lr->tn->number, bb->number);
    }
    reserve(lr, reg);
    return;
  }
  reserve(lr, reg);
  if (trace_select())
    std::fprintf(trace_file, "<lra> alloc for TN%d, reg %d => \"%s\", cycles %d..%d\n", lr->tn->number, reg,
                 Reg_Name(reg), LR_Start(lr), LR_End(lr));
}

// At an instruction that destroys registers, the values that live on
// through it in such a register go to memory around it.
void protect_clobbered(CGINS *at) {
  Reg_Set regs;
  if (!CGINS_Clobbers(at, &regs)) return;
  for (int r = 1; r <= MD_REG_COUNT; ++r) {
    LRA_LR *s = owner[r];
    if (!s || !regs.has(r) || s->def == at) continue;
    if (Is_Counted_Call(at) && LR_End(s) <= at->cycle) continue;
    spill_range(s, at);
  }
}

void bind_range(LRA_LR *lr) {
  const int reg = lr->reg;
  if (reg <= 0 || (lr->tn->flags & TN_PARM)) return;
  if (lr->def && lr->def->ins->result == lr->tn) lr->def->regs[5] = (uint8_t)reg;
  if (!lr->last_use) return;
  for (CGINS *x = lr->def ? lr->def->next : BB_First_CGINS(bb); x; x = x->next) {
    for (int i = 0; i < x->ins->count && i < 5; ++i)
      if (x->ins->ops[i] == lr->tn) x->regs[i] = (uint8_t)reg;
    if (x == lr->last_use) break;
  }
}

}  // namespace

void Allocate_LRA_Registers(BB *block) {
  bb = block;
  if (Query_Trace_Flag(20, 1)) std::fprintf(trace_file, "\t<lra BB:%d> begin allocating registers\n", bb->number);
  for (int k = 0; k < 4; ++k) busy.w[k] = ~LRA_Allocatable_Regs.w[k];
  for (LRA_LR *&o : owner) o = nullptr;
  owned = Reg_Set{};
  def_ranges.clear();
  forced.clear();
  std::vector<LRA_LR *> live_in;
  for (LRA_LR *lr = LRA_LR_List(); lr; lr = lr->next) {
    if (lr->def) def_ranges[lr->def] = lr;
    if (lr->flags & LRF_FORCED) forced.push_back(lr);
    if (!lr->def && (lr->flags & LRF_LIVE_IN)) live_in.push_back(lr);
  }
  for (auto it = live_in.rbegin(); it != live_in.rend(); ++it) {
    LRA_LR *lr = *it;
    if (LRA_Reg_Allocatable(lr->reg) && owner[lr->reg]) make_reg_available(lr->reg, lr, BB_First_CGINS(bb));
    reserve(lr, lr->reg);
    if (lr->flags & LRF_MOMENTARY) release(lr);
  }
  for (CGINS *c = BB_First_CGINS(bb); c; c = c->next) {
    // Registers of the ranges that end here come free first: an
    // instruction reads its operands before it writes its result.
    // A load that updates its base may not load into the base's register:
    // the base's range, ending here, frees its register after the result's
    // is chosen.
    const TN *updated = Op_Is_Load(c->ins->opcode) ? Updated_Base_TN(c->ins) : nullptr;
    LRA_LR *held_base = nullptr;
    // The held registers in increasing order (a walk over every register
    // for every instruction was most of the pass): a release only frees.
    const Reg_Set held = owned;
    for (int k = 0; k < 4; ++k)
      for (uint32_t x = held.w[k]; x;) {
        const int lead = __builtin_clz(x);
        x &= ~(0x80000000u >> lead);
        const int r = k * 32 + lead;
        if (r < 1 || r > MD_REG_COUNT) continue;
        LRA_LR *s = owner[r];
        if (!s || s->last_use != c || (s->flags & LRF_LIVE_OUT)) continue;
        if (updated && s->tn == updated) held_base = s;
        else release(s);
      }
    protect_clobbered(c);
    auto it = def_ranges.find(c);
    if (it != def_ranges.end()) {
      LRA_LR *lr = it->second;
      const int tied = c->ins->result == lr->tn ? Tied_Operand(c->ins->opcode) : -1;
      if (tied >= 0) tied_excluded = operands_ending_at(c, tied);
      select_reg(lr, c);
      tied_excluded = Reg_Set{};
      if (lr->flags & LRF_MOMENTARY) release(lr);
    }
    if (held_base) release(held_base);
    if (c == BB_Last_CGINS(bb)) break;
  }
  if (Query_Trace_Flag(20, 1)) std::fprintf(trace_file, "\t<lra BB:%d> begin binding registers\n", bb->number);
  for (LRA_LR *lr = LRA_LR_List(); lr; lr = lr->next) {
    release(lr);
    bind_range(lr);
  }
}
