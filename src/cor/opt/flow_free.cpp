/*
 * Finds, for each region of the routine, which TNs its code may change and which keep one value
 * throughout it, then runs the loop passes that rely on this. One walk over the instructions of
 * the regions fills the define and modify sets and the use lists; changes are then spread along
 * those lists, and what remains is invariant. The working state S lives for one run, while the
 * results in FFA stay until they are freed or the next run starts. The motion of invariants stays
 * open from Do_MRI to End_MRI, and strength reduction and the load passes run inside that span.
 */
#include "cor/opt/flow_free.h"

#include <cstdio>
#include <unordered_map>

#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/bitvec.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/tn.h"
#include "cor/opt/alias.h"
#include "cor/opt/cross_iteration_loads.h"
#include "cor/opt/induction.h"
#include "cor/opt/local_opt.h"
#include "cor/opt/mri.h"
#include "cor/opt/opt_flowgraph.h"
#include "cor/opt/regions.h"

FFA_Sets FFA;

namespace {

struct Summary_State {
  Bits all_memory;   // what a store or call without an alias record may change
  Bits call_clobbered;  // registers a call may change
  // What a call with that MOD vector may change, by vector.
  std::unordered_map<const BV *, Bits> call_changes;
  Bits multi_def;    // TNs that differing instructions define
  Bits copy_targets; // TNs a register copy assigns
  // By TN number, the first instruction met with that result; later ones are compared with it.
  std::unordered_map<int32_t, const INS *> first_def;
};
Summary_State S;

// Repeats of the same computation leave a TN single-valued; one differing instruction is enough to
// put it in multi_def for good.
void note_def(const INS *I, const TN *c) {
  auto [it, fresh] = S.first_def.emplace(c->number, I);
  if (!fresh && !Same_Computation(it->second, I)) S.multi_def.set((size_t)c->number);
}

void add_set(Bits &to, const BV *set) {
  for (int32_t i = BV_Next_Set_From(set, 0); i >= 0; i = BV_Next_Set_From(set, i + 1)) to.set((size_t)i);
}
void add_bits(Bits &to, const Bits &from) { from.each([&](size_t i) { to.set(i); }); }

// Null means that nothing is known about the places touched, so callers must fall back on
// all_memory.
const BV *alias_set(const TN *t) { return t && (t->flags & TN_XTN) && t->xtn ? t->xtn->aliases : nullptr; }

void gather_routine_sets() {
  const int32_t n = Next_TN_Number();
  for (int32_t i = 2; i < n; ++i) {
    const TN *t = TN_By_Number(i);
    if (!t) continue;
    if ((t->flags & (TN_LOAD | TN_VOLATILE_MEM)) || ((t->flags & TN_RADICAL) && (t->flags & TN_ARG)))
      S.all_memory.set((size_t)i);
    if (Call_Changes_Register(t)) S.call_clobbered.set((size_t)i);
  }
}

// The memory a call with that MOD vector may change: all but the places
// it spares that a load may also read before it (invariant loads leave
// the loop).
const Bits &call_changes(const BV *call_mod) {
  // The scan over all_memory runs once per distinct vector. The key is the pointer, so equal
  // vectors at different addresses get separate entries.
  auto [it, fresh] = S.call_changes.try_emplace(call_mod);
  if (fresh)
    S.all_memory.each([&](size_t i) {
      if (!Call_Spares_Place(call_mod, TN_By_Number((int32_t)i))) it->second.set(i);
    });
  return it->second;
}

// One instruction of a block of region j.
void summarize_ins(const INS *I, size_t j, bool safe_block) {
  Bits &def = FFA.rgn_def[j], &mod = FFA.rgn_mod[j];
  TN *c = I->result;
  const int op = I->opcode;
  if (c) {
    FFA.def_tns.set((size_t)c->number);
    def.set((size_t)c->number);
    if (c->flags & TN_VOLATILE) FFA.volatile_tns.set((size_t)c->number);
    if (safe_block) FFA.every_iter[j].set((size_t)c->number);
    note_def(I, c);
    // These TNs can change by other ways than the instruction seen here, so a definition inside
    // the region already rules out invariance.
    if (c->flags & (TN_RADICAL | TN_FIXED_REG | TN_PARM | TN_PARTIAL_WRITE | TN_VOLATILE)) mod.set((size_t)c->number);
  }
  auto memory_changes = [&](const TN *r) {
    if (const BV *set = alias_set(r)) add_set(mod, set);
    else add_bits(mod, S.all_memory);
  };
  if (op == OP_REGCOPY && I->count >= 2) {
    TN *h = I->ops[0], *g = I->ops[1];
    // A register copy writes its second operand, not its result, so the target has to be entered
    // in the sets by hand.
    def.set((size_t)g->number);
    S.copy_targets.set((size_t)g->number);
    FFA.def_tns.set((size_t)g->number);
    mod.set((size_t)g->number);
    if (!(h->flags & TN_LIT)) FFA.users[(size_t)h->number].push_back(g->number);
  } else if (op == OP_COPY && c) {
    // A plain copy assigns its result like a register copy.
    mod.set((size_t)c->number);
  } else if (c && (c->flags & TN_STORE)) {
    mod.set((size_t)c->number);
    // A store with a known object also gives that variable's own TN a new value, besides whatever
    // its alias set names.
    if ((c->flags & TN_XTN) && c->xtn && c->xtn->object) {
      const TN *m = static_cast<const TN *>(c->xtn->object);
      def.set((size_t)m->number);
      mod.set((size_t)m->number);
    }
    memory_changes(c);
  } else {
    switch (op) {
      case OP_CALL: case OP_CALL2: case OP_VCALL: case OP_INITCALL:
      case OP_MACHINE: case OP_VMACHINE:
        if (c) mod.set((size_t)c->number);
        if (op != OP_MACHINE && op != OP_VMACHINE) {
          // What the call's vector leaves out stays; everything else may change.
          add_bits(mod, call_changes(Call_MOD_Vec(c)));
        } else {
          // Here c may be null; alias_set then answers null and the whole of all_memory counts as
          // changed.
          memory_changes(c);
        }
        add_bits(mod, S.call_clobbered);
        // A second result, or an asm statement's output, comes back through an operand.
        for (int i = 0; i < I->count; ++i)
          if (I->ops[i] && !(I->ops[i]->flags & TN_LIT)) mod.set((size_t)I->ops[i]->number);
        break;
      case OP_RETURN: case OP_NOOP_START: case OP_NOOP_STOP: case OP_ABSTRACT_USE: case OP_PUSHARG:
        if (c) mod.set((size_t)c->number);
        break;
      default:
        // An instruction that may fault, in a block not marked safe, counts as modified so that it
        // is not taken for an invariant and run where it did not run before.
        if (c && !safe_block && Is_Unsafe_INS(op, I, nullptr)) mod.set((size_t)c->number);
        break;
    }
  }
  for (int i = 0; i < I->count; ++i) {
    const TN *t = I->ops[i];
    if (!t || (t->flags & TN_LIT) || t->number <= 1) continue;
    if (c) FFA.users[(size_t)t->number].push_back(c->number);
    if (t->flags & TN_VOLATILE) FFA.volatile_tns.set((size_t)t->number);
  }
}

// Inner regions first, folded in through their PH blocks.
void summarize_rgns() {
  // Counting down relies on inner regions having higher numbers than the region around them: their
  // sets must be complete before they are folded in.
  for (size_t j = RG.rgns.size(); j-- > 0;) {
    const RGN &g = RG.rgns[j];
    for (int32_t nb = g.hdrbbnum; nb <= g.lastbbnum; ++nb) {
      const uint32_t marks = RG.marks[(size_t)nb];
      if (marks & RBB_PE) continue;
      if (marks & RBB_PH) {
        const size_t inner = (size_t)RG.bb_rgn[(size_t)nb];
        add_bits(FFA.rgn_def[j], FFA.rgn_def[inner]);
        add_bits(FFA.rgn_mod[j], FFA.rgn_mod[inner]);
        if (RG.rgns[inner].flags & RGN_CALLS) RG.rgns[j].flags |= RGN_CALLS;
        continue;
      }
      const int32_t old = RG.old_bbnum[(size_t)nb];
      if (old < 1 || old > OFG.n) continue;
      BB *bb = OFG.bbs[(size_t)old];
      for (INSCH *l = bb->first; l; l = l->next) {
        if (const INS *I = l->ins) {
          summarize_ins(I, j, (marks & RBB_SAFE) != 0);
          if (I->opcode == OP_CALL || I->opcode == OP_CALL2 || I->opcode == OP_VCALL) RG.rgns[j].flags |= RGN_CALLS;
        }
        // The chain may run on past the block's last entry, so the end is found by bb->last and
        // not only by null.
        if (l == bb->last) break;
      }
      // The block's own ending: a DO tail steps its variable.
      if (bb->kind == BB_DOTAIL && bb->doivar) FFA.rgn_mod[j].set((size_t)bb->doivar->number);
    }
  }
}

// A change reaches every TN computed from a changed one within the region.
void rgn_invariants(size_t j, size_t width) {
  // Starts from the TNs changed directly and works outwards through the use lists until no new TN
  // is reached. For t5 = t3 + t4 defined in the region, a change of t3 marks t5, and t5 then marks
  // its own users.
  Bits &mod = FFA.rgn_mod[j];
  const Bits &def = FFA.rgn_def[j];
  // A TN with differing definitions anywhere in the routine is invariant in no region.
  add_bits(mod, S.multi_def);
  std::vector<int32_t> work;
  mod.each([&](size_t t) { work.push_back((int32_t)t); });
  while (!work.empty()) {
    const int32_t m = work.back();
    work.pop_back();
    if ((size_t)m >= FFA.users.size()) continue;
    for (int32_t c : FFA.users[(size_t)m]) {
      // A TN already marked is not queued again, which ends the loop on cyclic uses; one not
      // defined in this region is not recomputed here and keeps its value.
      if (mod.test((size_t)c) || !def.test((size_t)c)) continue;
      const TN *t = TN_By_Number(c);
      // A use list entry may stem from an instruction other than the definer, so the definer's
      // operands are checked below. Loads and TNs without a definer skip that check and count as
      // changed.
      bool changed = !t || !t->definer || ((t->flags & TN_LOAD) && !(t->flags & TN_PARM));
      if (!changed)
        for (int i = 0; i < t->definer->count && !changed; ++i)
          if (const TN *o = t->definer->ops[i]; o && !(o->flags & TN_LIT) && mod.test((size_t)o->number)) changed = true;
      if (!changed) continue;
      mod.set((size_t)c);
      work.push_back(c);
    }
  }
  Bits &inv = FFA.rgn_inv[j];
  inv.assign(width, true);
  for (size_t k = 0; k < inv.w.size(); ++k) {
    const uint64_t m = k < mod.w.size() ? mod.w[k] : 0;
    const uint64_t d = k < def.w.size() ? def.w[k] : 0;
    const uint64_t v = k < FFA.volatile_tns.w.size() ? FFA.volatile_tns.w[k] : 0;
    // A volatile TN loses invariance only where the region defines it. With m = 0010, v = 1100 and
    // d = 0110, the bits cleared are 0110, and 1001 stays invariant.
    inv.w[k] &= ~(m | (v & d));
  }
}

// Unlike the spread of changes in a region, this follows every use without conditions: whatever is
// computed from a volatile TN, at any depth, becomes volatile too.
void close_volatile() {
  std::vector<int32_t> work;
  FFA.volatile_tns.each([&](size_t t) { work.push_back((int32_t)t); });
  while (!work.empty()) {
    const int32_t m = work.back();
    work.pop_back();
    if ((size_t)m >= FFA.users.size()) continue;
    for (int32_t c : FFA.users[(size_t)m])
      if (!FFA.volatile_tns.test((size_t)c)) {
        FFA.volatile_tns.set((size_t)c);
        work.push_back(c);
      }
  }
}

}  // namespace

// Operands are compared by pointer and position, so a + b and b + a differ. The results are not
// compared.
bool Same_Computation(const INS *a, const INS *b) {
  if (a == b) return true;
  if (a->opcode != b->opcode || a->count != b->count) return false;
  for (int i = 0; i < a->count; ++i)
    if (a->ops[i] != b->ops[i]) return false;
  return true;
}

bool Block_In_Region(int32_t b, int32_t r) {
  if (b < 0 || (size_t)b >= RG.new_bbnum.size()) return false;
  const int32_t nb = RG.new_bbnum[(size_t)b];
  if (nb < 0) return false;
  // Climbs from the block's innermost region through its parents, which is why blocks of nested
  // regions also match.
  for (int32_t g = RG.bb_rgn[(size_t)nb]; g >= 0; g = RG.rgns[(size_t)g].parntrgnnum)
    if (g == r) return true;
  return false;
}

int Do_Flow_Free_Analysis(bool move_invariants, bool reduce_strength, bool replace_ivs, int *hoisted, int pipeline) {
  FFA = FFA_Sets{};
  S = Summary_State{};
  const size_t nr = RG.rgns.size();
  const size_t width = (size_t)Next_TN_Number() + 1;
  FFA.rgn_def.assign(nr, {});
  FFA.rgn_mod.assign(nr, {});
  FFA.rgn_inv.assign(nr, {});
  FFA.every_iter.assign(nr, {});
  FFA.users.assign(width, {});
  gather_routine_sets();
  summarize_rgns();
  // Constant propagation leaves copies of constants into computed TNs:
  // such a TN has a second definition its definer does not show.
  S.copy_targets.each([](size_t t) {
    // This must come after the summaries, which fill first_def and copy_targets, and before
    // rgn_invariants, which reads multi_def.
    const auto it = S.first_def.find((int32_t)t);
    if (it != S.first_def.end() && it->second->opcode != OP_COPY) S.multi_def.set(t);
  });
  close_volatile();
  for (size_t j = 0; j < nr; ++j) rgn_invariants(j, width);
  // Region 0 must exist, even in a routine without loops.
  FFA.inv_tns = FFA.rgn_inv[0];
  // The strength reduction runs with the second motion.
  Do_MRI(!reduce_strength, move_invariants);
  if (reduce_strength) Reduce_Induction_Strength(replace_ivs);
  if (hoisted) *hoisted = Hoist_Loads_Across_Iterations();
  if (pipeline) Pipeline_Loop_Loads(pipeline == 2, pipeline == 3);
  // End_MRI is called once, before the first block is optimised, and closes the motion whichever
  // passes were asked for.
  for (BB *b : End_MRI()) Local_Optimize_BB(b, true);
  S = Summary_State{};
  return (int)nr;
}

void Free_Flow_Free_Sets() { FFA = FFA_Sets{}; }
