// Spilling of global live ranges: a global left without a register lives
// in its memory home across block boundaries, stored after its last
// definition in every block it leaves and reloaded before its first use in
// every block it enters; a value that is cheap to compute again is
// recomputed instead of reloaded, and never stored.
#include <cstdio>
#include <vector>

#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/tn.h"
#include "com/irb/irb.h"
#include "cor/cg/cg_services.h"
#include "cor/gra/gra_lr.h"
#include "cor/ra/bb_tn_use.h"
#include "cor/ra/ra_util.h"

namespace {

GRA_Spill_Stats stats;
// Indexed by global rather than by range, so all pieces split from one global store to and load
// from the same slot. An entry stays null until home_of first needs it.
std::vector<ND *> homes;          // by global index
std::vector<char> recomputable;   // by global index
// Set on entry to the spill, reload and store routines, so it can be true even when no instruction
// was inserted, as for a recomputable definition.
bool spills_happened;

bool trace_spill() { return Query_Trace_Flag(14, 4) != 0; }

ND *home_of(int32_t g, TN *tn) {
  if ((size_t)g >= homes.size()) homes.resize((size_t)g + 1, nullptr);
  if (!homes[(size_t)g]) homes[(size_t)g] = New_CG_Temp_ST(Spill_TY_Of_TN(tn));
  return homes[(size_t)g];
}

// Operands are compared by pointer. A literal load counts as a copy, so OP_ILDLIT and OP_COPY of
// the same literal into the same TN are equal.
bool same_ins(const INS *a, const INS *b) {
  auto op = [](int o) { return o == OP_ILDLIT ? OP_COPY : o; };
  if (op(a->opcode) != op(b->opcode) || a->count != b->count || a->result != b->result) return false;
  for (int i = 0; i < a->count; ++i)
    if (a->ops[i] != b->ops[i]) return false;
  return true;
}

// The test against bb->first follows the look at its instruction, so the first link is examined
// too and the walk never leaves the block.
INSCH *last_def_in(BB *bb, const TN *tn) {
  for (INSCH *l = bb->last; l; l = l->prev) {
    if (l->ins && l->ins->result == tn) return l;
    if (l == bb->first) break;
  }
  return nullptr;
}

// Null means that no instruction reads tn, as when only the block's exit needs it; the spill code
// then goes to the block's end.
INSCH *first_read_in(BB *bb, const TN *tn) {
  for (INSCH *l = bb->first; l; l = l->next) {
    const INS *ins = l->ins;
    if (ins)
      for (int i = 0; i < ins->count; ++i)
        if (ins->ops[i] == tn) return l;
    if (l == bb->last) break;
  }
  return nullptr;
}

void count(long &total, long &weighted, const BB *bb) {
  ++total;
  // The weight is linear in the nest: a store at nest 0 adds 1, one at nest 2 adds 3.
  weighted += bb->nest + 1;
}

}  // namespace

GRA_Spill_Stats &GRA_Stats() { return stats; }
bool GRA_Spills_Happened() { return spills_happened; }

void Reset_GRA_Spills() {
  stats = GRA_Spill_Stats{};
  homes.clear();
  recomputable.clear();
  spills_happened = false;
}

// An index past the table, or a call before the table is filled, answers false.
bool Global_Is_Recomputable(int32_t g) { return (size_t)g < recomputable.size() && recomputable[(size_t)g]; }

void Find_Recomputable_Globals() {
  GRA_Tables &t = Gra_Tables();
  recomputable.assign((size_t)t.gtn_count, 0);
  const std::vector<std::vector<int32_t>> defining = Blocks_Per_Global(t.EDEF);
  for (int32_t g = 0; g < t.gtn_count; ++g) {
    TN *tn = t.gtn_tn_list[(size_t)g];
    const INS *d = tn->definer;
    if (!d || (tn->flags & (TN_VOLATILE | TN_RADICAL | TN_PARM)) || d->opcode == OP_EXPOSED_USE) continue;
    if (d->opcode != OP_ILDLIT && d->opcode != OP_LOADHI) continue;
    bool ok = true;
    // With literal operands only, the instruction gives the same value wherever it is issued
    // again; a register operand might have changed by then.
    for (int i = 0; i < d->count && ok; ++i) ok = d->ops[i] && (d->ops[i]->flags & TN_LIT);
    for (size_t k = 0; k < defining[(size_t)g].size() && ok; ++k) {
      const int32_t b = defining[(size_t)g][k];
      // Only the last definition in a block reaches its end, so that is the one compared. A single
      // block ending with a different value rules the global out.
      INSCH *l = last_def_in(t.bb_by_number[(size_t)b], tn);
      ok = l && same_ins(l->ins, d);
    }
    recomputable[(size_t)g] = ok;
  }
}

// For a block that reads tn and then redefines it, the load goes before the first read and the
// store after the last definition: load, read, define, store.
void Spill_LR_In_BB(BB *bb, LR *lr) {
  GRA_Tables &t = Gra_Tables();
  const size_t b = (size_t)bb->number;
  const int32_t g = lr->global;
  TN *tn = lr->tn;
  const bool recompute = lr->flags & LR_RECOMPUTABLE;
  spills_happened = true;
  if (t.EDEF[b].test((size_t)g)) {
    if (recompute) {
      // Nothing is stored: each later use issues the defining instruction again, so the home is
      // never read.
      if (trace_spill()) std::fprintf(trace_file, "SPILL: Constant TN%d in BB:%d 'spilled'\n", tn->number, bb->number);
    } else if (INSCH *def = last_def_in(bb, tn)) {
      if (trace_spill())
        std::fprintf(trace_file, "SPILL: Insert store of (%d bytes) TN%d in BB:%d (nest %d)\n", tn->size, tn->number,
                     bb->number, bb->nest);
      Insert_Spill_Save(home_of(g, tn), tn, def, bb, def->ins->source);
      count(stats.stores, stats.stores_w, bb);
    }
  }
  if (t.EUSE[b].test((size_t)g)) {
    INSCH *use = first_read_in(bb, tn);
    if (recompute) {
      if (trace_spill())
        std::fprintf(trace_file, "SPILL: Insert  \"recompute\" of (%d bytes) TN%d in BB:%d (nest %d)\n", tn->size,
                     tn->number, bb->number, bb->nest);
      // Each place gets its own duplicate, and the definer itself stays as the pattern for later
      // ones.
      Insert_INS(Dup_INS(tn->definer), use, bb, use != nullptr, nullptr);
      count(stats.recomps, stats.recomps_w, bb);
    } else {
      if (trace_spill())
        std::fprintf(trace_file, "SPILL: Insert  load of (%d bytes) TN%d in BB:%d (nest %d)\n", tn->size, tn->number,
                     bb->number, bb->nest);
      Insert_Spill_Reload(tn, bb, use, home_of(g, tn));
      count(stats.loads, stats.loads_w, bb);
    }
  }
}

namespace {

// The value into its register before `before` (null: at the block's end).
void reload_lr(LR *lr, BB *bb, INSCH *before, const char *where) {
  TN *tn = lr->tn;
  spills_happened = true;
  if (lr->flags & LR_RECOMPUTABLE) {
    if (trace_spill())
      std::fprintf(trace_file, "SPILL: Insert  \"recompute\" of (%d bytes) TN%d at %s of BB:%d (nest %d)\n", tn->size,
                   tn->number, where, bb->number, bb->nest);
    Insert_INS(Dup_INS(tn->definer), before, bb, before != nullptr, nullptr);
    count(stats.recomps, stats.recomps_w, bb);
    return;
  }
  if (trace_spill())
    std::fprintf(trace_file, "SPILL: Insert  load of (%d bytes) TN%d at %s of BB:%d (nest %d)\n", tn->size,
                 tn->number, where, bb->number, bb->nest);
  Insert_Spill_Reload(tn, bb, before, home_of(lr->global, tn));
  count(stats.loads, stats.loads_w, bb);
}

}  // namespace

// In a block without instructions bb->first is null, which places the reload at the end, the same
// spot.
void Reload_LR_At_Top(LR *lr, BB *bb) { reload_lr(lr, bb, bb->first, "top"); }
void Reload_LR_At_End(LR *lr, BB *bb) { reload_lr(lr, bb, nullptr, "end"); }

// Recomputable ranges are not filtered here; boundary_of lists no stores for them, so color_piece
// does not ask for any.
void Store_LR_At_End(LR *lr, BB *bb) {
  TN *tn = lr->tn;
  spills_happened = true;
  if (trace_spill())
    std::fprintf(trace_file, "SPILL: Insert store of (%d bytes) TN%d at end of BB:%d (nest %d)\n", tn->size,
                 tn->number, bb->number, bb->nest);
  Insert_Spill_Save(home_of(lr->global, tn), tn, bb->last, bb, nullptr);
  count(stats.stores, stats.stores_w, bb);
}

void Full_Spill_LR(LR *lr) {
  if (trace_spill()) Print_LR_Line("* * Full-Spill of ", lr);
  GRA_Tables &t = Gra_Tables();
  // Blocks that neither define nor use the global get no code, which lets spill_out drop
  // pass-through blocks at no cost.
  for (int32_t b : lr->bb_list) Spill_LR_In_BB(t.bb_by_number[(size_t)b], lr);
  lr->active = false;
  lr->flags &= ~LR_COLORED;
  lr->color = -1;
}

namespace {

bool reads_tn(const INS *ins, const TN *tn) {
  for (int i = 0; i < ins->count; ++i)
    if (ins->ops[i] == tn) return true;
  return false;
}

// The block's instructions, and for each whether tn is still needed after
// it (by a later read before a definition, or by the block's exit).
void liveness_after(BB *bb, const TN *tn, bool live_out, std::vector<INSCH *> &links, std::vector<char> &live_after) {
  links.clear();
  for (INSCH *l = bb->first; l; l = l == bb->last ? nullptr : l->next) links.push_back(l);
  live_after.assign(links.size(), 0);
  bool live = live_out || BB_Exit_Uses_TN(bb, tn);
  for (size_t i = links.size(); i-- > 0;) {
    live_after[i] = live;
    const INS *ins = links[i]->ins;
    if (!ins) continue;
    // Going backwards, the definition must end the life before the reads restart it: for tn = tn +
    // 1 the value is needed before the instruction as well.
    if (ins->result == tn) live = false;
    if (reads_tn(ins, tn)) live = true;
  }
}

bool crosses_call(const std::vector<INSCH *> &links, const std::vector<char> &live_after, const TN *tn) {
  for (size_t i = 0; i < links.size(); ++i) {
    const INS *ins = links[i]->ins;
    // A call that defines tn itself does not count, since the value live after it is the new one.
    if (ins && live_after[i] && ins->result != tn && Is_Call_INS(ins)) return true;
  }
  return false;
}

}  // namespace

// Answers false with the block untouched when the value crosses no call.
bool Isolate_Value_Around_Calls(LR *lr, BB *bb, bool enters, bool leaves) {
  TN *tn = lr->tn;
  std::vector<INSCH *> links;
  std::vector<char> live_after;
  liveness_after(bb, tn, leaves, links, live_after);
  if (!crosses_call(links, live_after, tn)) return false;
  // The copies below must not become the global's generating instruction:
  // a recompute re-issues that one.
  INS *const definer = tn->definer;
  TN *n = Rename_TN_In_BB(nullptr, bb, tn, nullptr, nullptr);
  if (!n) n = New_TN(tn->size, tn->flags & TN_FLOAT, tn->flags & TN_VECTOR);
  if (enters) n->definer = Add_INS_To_BB(true, bb, Gen_Op_INS(nullptr, OP_COPY, n, tn->size, true, false, 1, tn))->ins;
  if (leaves) Add_INS_To_BB(false, bb, Gen_Op_INS(nullptr, OP_COPY, tn, tn->size, true, false, 1, n));
  tn->definer = definer;
  if (trace_spill())
    std::fprintf(trace_file, "<gra> isolating TN%d (\"%s\") around the calls of BB:%d in TN%d\n", tn->number,
                 Reg_Name(lr->color), bb->number, n->number);
  // The new TN is saved after its definition before each call it lives
  // across, and loaded again before its next read after the call.
  const bool recompute = (lr->flags & LR_RECOMPUTABLE) && definer;
  // The walk is redone because the copies changed the block. n is not live out: the leaving copy
  // is an ordinary read of it.
  liveness_after(bb, n, false, links, live_after);
  INSCH *def = nullptr;
  // saved means the home, or a recompute, can supply the current value; pending means a call has
  // passed since n was last in its register.
  bool saved = false, pending = false;
  auto reload = [&](INSCH *before) {
    if (recompute) {
      INS *again = Dup_INS(definer);
      // The duplicate still names the definer's result, so it is redirected to n.
      again->result = n;
      Insert_INS(again, before, bb, before != nullptr, nullptr);
      count(stats.recomps, stats.recomps_w, bb);
    } else {
      Insert_Spill_Reload(n, bb, before, home_of(lr->global, tn));
      count(stats.loads, stats.loads_w, bb);
    }
  };
  // links was taken before any spill code went in, so the inserted saves and reloads are not
  // visited.
  for (size_t i = 0; i < links.size(); ++i) {
    INSCH *l = links[i];
    const INS *ins = l->ins;
    if (!ins) continue;
    // Tested before the definition below, so an instruction that both reads and redefines n gets
    // the old value reloaded first.
    if (pending && reads_tn(ins, n)) {
      reload(l);
      pending = false;
    }
    if (ins->result == n) {
      def = l;
      // A new value makes the home stale and the old value's reload pointless.
      saved = pending = false;
    } else if (live_after[i] && Is_Call_INS(ins)) {
      // The save sits at the definition, so one serves every later call. Define, call, read, call,
      // read gives one store and two reloads; two calls with no read between them share one
      // reload.
      if (!saved && !recompute && def) {
        Insert_Spill_Save(home_of(lr->global, tn), n, def, bb, nullptr);
        count(stats.stores, stats.stores_w, bb);
      }
      saved = pending = true;
    }
  }
  // Still pending here means no instruction read n after the last call, so only the exit can need
  // it.
  if (pending && BB_Exit_Uses_TN(bb, n)) reload(nullptr);
  return true;
}
