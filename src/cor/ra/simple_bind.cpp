// The simple allocator's per-block binder: after global detection every
// ordinary TN is local to its block, so each block is bound on its own,
// walking from its end to its start.  A TN takes a register at its last use
// (the first met going up) and gives it back at its definition.  Ordinary
// TNs get callee-saved registers, so a value live across a call needs no
// spill code: the prologue saves what the routine used.  When a file runs
// out, the value whose next reference going up lies farthest away is
// stored after its definition and reloaded before its next use.  Only when
// no value can give up its register (the user reserved most preserved
// registers) does a value take a register calls destroy, one the block
// names nowhere else; it is then stored and reloaded around each call or
// asm statement it lives across.
#include <bitset>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "com/driver/errors.h"
#include "com/driver/not_built.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/frame.h"
#include "com/ir/pu_ir.h"
#include "com/ir/tn.h"
#include "cor/cg/cg_services.h"
#include "cor/cg/cgins.h"
#include "cor/cg/frame_code.h"
#include "cor/ra/global_bindings.h"
#include "cor/ra/lra.h"
#include "cor/ra/peephole.h"
#include "cor/ra/ra.h"
#include "cor/ra/ra_util.h"
#include "pwr/cor/md/md.h"
#include "pwr/cor/mop_codes.h"

namespace {

using Reg_Set = std::bitset<MD_REG_COUNT + 1>;

// The binding candidates of each register file, in choice order: from the
// top down, since the prologue saves every preserved register from the
// lowest one used up to the last.
struct Candidates {
  int gpr[32], fpr[32], vr[32];
  int ngpr = 0, nfpr = 0, nvr = 0;
  // Registers calls destroy, for the last resort; r0, r11 and r12 (the
  // rules after binding and the call sequences use them), f0, v0 and v1
  // stay out.
  int vgpr[32], vfpr[32], vvr[32];
  int nvgpr = 0, nvfpr = 0, nvvr = 0;
};

void add_named(int *set, int &n, char file, int from, int to) {
  char name[8];
  for (int i = from; i >= to; --i) {
    std::snprintf(name, sizeof name, "%c%d", file, i);
    if (int r = Reg_By_Name(name)) set[n++] = r;
  }
}

Candidates make_candidates(bool uses_fp) {
  Candidates c;
  // r31 is the frame pointer of routines that need one.
  add_named(c.gpr, c.ngpr, 'r', uses_fp ? 30 : 31, 14);
  add_named(c.fpr, c.nfpr, 'f', 31, 14);
  add_named(c.vr, c.nvr, 'v', 31, 20);
  add_named(c.vgpr, c.nvgpr, 'r', 10, 3);
  add_named(c.vfpr, c.nvfpr, 'f', 13, 1);
  add_named(c.vvr, c.nvvr, 'v', 19, 2);
  return c;
}

void keep_unreserved(int *set, int &n) {
  int kept = 0;
  for (int i = 0; i < n; ++i)
    if (!(Reg_Row(set[i]).usage & RU_USER_RESERVED)) set[kept++] = set[i];
  n = kept;
}

// The routine's candidate sets with and without the frame pointer, and
// the register rows overlapping each row; emptied by Simple_Bind_Start_PU
// once the routine's reserved registers are known, filled as the blocks
// ask (every block asked again: a routine of many small blocks spent a
// tenth of its binding there).
struct Routine_Tables {
  Candidates candidates[2];
  bool candidates_made[2] = {};
  Reg_Set overlaps[MD_REG_COUNT + 1];
  bool overlaps_made[MD_REG_COUNT + 1] = {};
};
Routine_Tables tables;

// The two candidate sets, made once (register names are looked up by text),
// less the registers the user or a global register variable reserved.
const Candidates &candidates_for_pu() {
  const int fp = PU().uses_fp ? 1 : 0;
  Candidates &c = tables.candidates[fp];
  if (tables.candidates_made[fp]) return c;
  static const Candidates with_fp = make_candidates(true), without_fp = make_candidates(false);
  c = fp ? with_fp : without_fp;
  keep_unreserved(c.gpr, c.ngpr);
  keep_unreserved(c.fpr, c.nfpr);
  keep_unreserved(c.vr, c.nvr);
  keep_unreserved(c.vgpr, c.nvgpr);
  keep_unreserved(c.vfpr, c.nvfpr);
  keep_unreserved(c.vvr, c.nvvr);
  tables.candidates_made[fp] = true;
  return c;
}

// The register rows that overlap row r (r among them): sweeping every row
// for each register a block names was most of the binder's time in a
// routine of many small blocks.
const Reg_Set &overlaps_of(int r) {
  Reg_Set &set = tables.overlaps[r];
  if (tables.overlaps_made[r]) return set;
  set.reset();
  for (int k = 1; k <= MD_REG_COUNT; ++k)
    if (Regs_Overlap(r, k)) set.set(k);
  tables.overlaps_made[r] = true;
  return set;
}

bool needs_binding(const TN *tn) {
  return tn && !(tn->flags & (TN_LIT | TN_DUMMY)) && !((tn->flags & TN_PARM) && tn->reg > 0);
}

bool reads(const CGINS *c, const TN *tn) {
  const INS *ins = c->ins;
  if (!ins) return false;
  for (int i = 0; i < ins->count; ++i)
    if (ins->ops[i] == tn) return true;
  return false;
}

bool defines(const CGINS *c, const TN *tn) { return c->ins && c->ins->result == tn; }

// An instruction after which registers calls destroy hold nothing: a
// call or an asm statement.  The machine macros work in r0, r11 and v0,
// which the binder never gives out.
bool destroys_volatile_regs(const CGINS *c) {
  return (c->part_flags & CGP_CALL_SITE) || (c->ins && c->ins->opcode == MOP_asm);
}

struct Block_Binder {
  BB *bb;
  const Candidates *cand = nullptr;
  long live_count = 0;
  const TN *owner[124] = {};
  bool pinned[124] = {};  // held by an operand of the instruction being bound
  Reg_Set named;          // a register some instruction of the block names
  CGINS *cur = nullptr;
  long spills = 0;

  const int *file_of(const TN *tn, int &n) const {
    if (tn->flags & TN_VECTOR || tn->size == 16) return n = cand->nvr, cand->vr;
    if (tn->flags & TN_FLOAT) return n = cand->nfpr, cand->fpr;
    return n = cand->ngpr, cand->gpr;
  }

  void assign(int r, const TN *tn) {
    owner[r] = tn;
    reg_used[r] = 1;
  }
  void release(int r) { owner[r] = nullptr; }

  // The register of a TN live below the instruction being bound, 0 when it
  // is not live: the TN's current-register word, zero between blocks (no TN
  // is live into one). A hash map here cost an allocation per value.
  static int live(const TN *tn) { return TN_Cur_Reg(tn); }
  void set_live(const TN *tn, int r) {
    Set_TN_Cur_Reg(tn, r);
    ++live_count;
  }
  void clear_live(const TN *tn) {
    Set_TN_Cur_Reg(tn, 0);
    --live_count;
  }

  // The register of tn's file whose owner is next referenced farthest up
  // from the current instruction (the first in choice order among equals).
  int pick_victim(const TN *tn) {
    int n;
    const int *set = file_of(tn, n);
    // Owners in choice order: the walk must not depend on where they live.
    std::vector<std::pair<const TN *, int>> candidates;  // owner, register
    for (int i = 0; i < n; ++i) {
      const TN *o = owner[set[i]];
      if (!o || pinned[set[i]]) continue;
      bool seen = false;
      for (auto &c : candidates) seen = seen || c.first == o;
      if (!seen) candidates.emplace_back(o, set[i]);
    }
    if (candidates.empty()) return 0;
    int victim = 0;
    for (CGINS *c = cur->prev; c && !candidates.empty(); c = c->prev) {
      int found = 0;
      for (auto it = candidates.begin(); it != candidates.end();) {
        if (reads(c, it->first) || defines(c, it->first)) {
          if (!found) found = it->second;
          it = candidates.erase(it);
        } else {
          ++it;
        }
      }
      if (found) victim = found;
      if (c == BB_First_CGINS(bb)) break;
    }
    // An owner with no reference above at all is the best victim.
    if (!candidates.empty()) return candidates.front().second;
    return victim;
  }

  // Moves the owner q of register r to memory from its definition above
  // the current instruction down to its next use below it, which reloads it
  // into r: above here r is free.
  void evict(int r) {
    TN *q = const_cast<TN *>(owner[r]);
    CGINS *use = cur->next;
    while (use && !reads(use, q)) use = use->next;
    CGINS *def = cur->prev;
    while (def && !defines(def, q)) def = def == BB_First_CGINS(bb) ? nullptr : def->prev;
    if (!use || !def) subsystem_not_available("values live into a block in the simple register binder");
    // A store after the definition made by an earlier eviction serves again.
    CGINS *store = def->next;
    ND *home;
    TN *base, *offset;
    if (store && (store->part_flags & CGP_BY_ALLOCATOR) && store->ins && store->ins->count > 0 &&
        store->ins->ops[0] == q && store->ins->source) {
      home = store->ins->source;
    } else {
      home = New_CG_Temp_ST(Spill_TY_Of_TN(q));
      Spill_Addr_Operands(home, true, &base, &offset);
      if (!base) subsystem_not_available("spill code for a home out of direct reach of the frame");
      store = Gen_Spill_Store_Machine(home, q, base, offset);
      store->part_flags |= CGP_BY_ALLOCATOR;
      Insert_CGINS(store, bb, def, false);  // bound when the walk reaches it
    }
    Spill_Addr_Operands(home, false, &base, &offset);
    CGINS *load = Gen_Spill_Load_Machine(home, q, base, offset);
    for (CGINS *c = load, *next; c; c = next) {
      next = c->next;
      c->part_flags |= CGP_BY_ALLOCATOR;
      c->regs[5] = (uint8_t)r;
      for (int i = 0; i < c->ins->count && i < 5; ++i)
        if (needs_binding(c->ins->ops[i])) c->regs[i] = (uint8_t)r;
      Insert_CGINS(c, bb, use, true);
    }
    clear_live(q);
    release(r);
    ++spills;
  }

  const int *volatile_file_of(const TN *tn, int &n) const {
    if (tn->flags & TN_VECTOR || tn->size == 16) return n = cand->nvvr, cand->vvr;
    if (tn->flags & TN_FLOAT) return n = cand->nvfpr, cand->vfpr;
    return n = cand->nvgpr, cand->vgpr;
  }

  // The registers the block's fixed-register values and prebound operands
  // name, with every register overlapping one of them. A block of a long
  // routine names the same few registers (parameters, the frame) in many
  // instructions: each is noted once per block, its overlaps taken from the
  // routine's table.
  void note_named_regs() {
    bool noted[MD_REG_COUNT + 1] = {};
    auto note = [&](int r) {
      if (r <= 0 || r > MD_REG_COUNT || noted[r]) return;
      noted[r] = true;
      named |= overlaps_of(r);
    };
    for (CGINS *c = BB_First_CGINS(bb); c; c = c == BB_Last_CGINS(bb) ? nullptr : c->next) {
      for (int i = 0; i < 6; ++i) note(c->regs[i]);
      const INS *ins = c->ins;
      if (!ins) continue;
      if (ins->result && (ins->result->flags & TN_PARM)) note(ins->result->reg);
      for (int i = 0; i < ins->count; ++i)
        if (ins->ops[i] && (ins->ops[i]->flags & TN_PARM)) note(ins->ops[i]->reg);
    }
  }

  int take_volatile(const TN *tn) {
    int n;
    const int *set = volatile_file_of(tn, n);
    for (int i = 0; i < n; ++i)
      if (!owner[set[i]] && !named[set[i]]) return set[i];
    return 0;
  }

  // Before binding an instruction that destroys the registers calls do not
  // preserve: values below it held in such registers, other than its own
  // result, are stored after their definition and reloaded after it,
  // before their next use.
  void spill_around(const CGINS *c) {
    int n;
    for (int file = 0; file < 3; ++file) {
      const int *set = file == 0 ? (n = cand->nvgpr, cand->vgpr) : file == 1 ? (n = cand->nvfpr, cand->vfpr)
                                                                             : (n = cand->nvvr, cand->vvr);
      for (int i = 0; i < n; ++i)
        if (owner[set[i]] && !defines(c, owner[set[i]])) evict(set[i]);
    }
  }

  int take(const TN *tn) {
    int n;
    const int *set = file_of(tn, n);
    for (int i = 0; i < n; ++i) {
      if (!owner[set[i]]) {
        assign(set[i], tn);
        return set[i];
      }
    }
    int r = pick_victim(tn);
    if (!r && (r = take_volatile(tn))) {
      assign(r, tn);
      return r;
    }
    if (!r) Internal_Error("no register left for TN%d in the simple register binder", tn->number);
    evict(r);
    assign(r, tn);
    return r;
  }

  void bind(CGINS *c) {
    INS *ins = c->ins;
    if (!ins) return;
    cur = c;
    if (destroys_volatile_regs(c)) spill_around(c);
    std::memset(pinned, 0, sizeof pinned);
    for (int i = 0; i < ins->count; ++i) {
      if (!needs_binding(ins->ops[i])) continue;
      if (int r = live(ins->ops[i])) pinned[r] = true;
    }
    TN *res = ins->result;
    if (needs_binding(res)) {
      int r = live(res);
      if (r) {
        clear_live(res);
      } else {
        r = take(res);  // a value nothing reads still needs a register
      }
      release(r);
      c->regs[5] = (uint8_t)r;
    } else if (res && (res->flags & TN_PARM) && res->reg > 0) {
      reg_used[res->reg] = 1;
    }
    for (int i = 0; i < ins->count && i < 5; ++i) {
      TN *op = ins->ops[i];
      if (!needs_binding(op)) continue;
      int r = live(op);
      if (!r) {
        r = take(op);
        set_live(op, r);
      }
      pinned[r] = true;
      c->regs[i] = (uint8_t)r;
    }
  }
};

}  // namespace

void Simple_Bind_Start_PU() {
  std::memset(tables.candidates_made, 0, sizeof tables.candidates_made);
  std::memset(tables.overlaps_made, 0, sizeof tables.overlaps_made);
}

void Simple_Bind_Registers(BB *bb) {
  Block_Binder b;
  b.bb = bb;
  b.cand = &candidates_for_pu();
  b.note_named_regs();
  for (CGINS *c = BB_Last_CGINS(bb); c; c = c->prev) {
    b.bind(c);
    if (c == BB_First_CGINS(bb)) break;
  }
  // Global detection left no ordinary TN live into a block.
  if (b.live_count) subsystem_not_available("values live into a block in the simple register binder");
  Remove_Same_Reg_Copies(bb);
  if (Query_Trace_Flag(-1, 20)) std::fprintf(trace_file, "\n==========BB:%d after binding registers\n", bb->number);
  Peephole_Opt(bb);
}
