// Dead-code elimination of global-TN discovery: an instruction whose
// result nothing needs (no later read in its block, not live out of it
// into a block that reads it) is deleted, with calls and anything else that
// acts beyond its result kept.  Liveness counts only the reads of needed
// instructions ("useful" liveness), so that a value only dead code reads,
// such as a counter a loop keeps up for nothing, goes in one elimination.
// A literal a block loads twice into one TN is loaded once.
#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "com/driver/opt_gate.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/tn.h"
#include "com/irb/irb.h"
#include "cor/gra/gra.h"
#include "cor/ra/global_bindings.h"
#include "cor/ra/ra_util.h"

// The instruction acts beyond its result, or its result is one nothing
// may drop (a store, a volatile value, a fixed register).
bool GRA_Always_Needed(const INS *ins) {
  switch (ins->opcode) {
    case OP_CALL: case OP_CALL2: case OP_VCALL: case OP_INITCALL: case OP_PUSHARG: case OP_MACHINE: case OP_VMACHINE:
    case OP_ABSTRACT_USE: case OP_EXPOSED_USE: case OP_PLACEHOLDER: case OP_PRAGMA: case OP_LINENO: case OP_SCOPE:
    case OP_NOOP_START: case OP_NOOP_STOP: case OP_NOOP_INITCALL: case OP_REGCOPY: case OP_RANGECHK: case OP_TOUCH:
    // An address-updating access and the marker after it change the base
    // register together: neither goes, nor moves, alone.
    case OP_ADDR_UPDATE: case OP_LOAD_UPDATE: case OP_LOADDOUBLE_UPDATE: case OP_LOADUBYTE_UPDATE:
    case OP_LOADBYTE_UPDATE: case OP_LOADHALF_UPDATE: case OP_LOADUHALF_UPDATE: case OP_STORE_UPDATE:
    case OP_STOREDOUBLE_UPDATE: case OP_STOREBYTE_UPDATE: case OP_STOREHALF_UPDATE:
      return true;
    default:
      break;
  }
  const TN *r = ins->result;
  if (!r) return true;
  if (INS_Keeps_Fenv_Order(ins)) return true;
  if (r->flags & (TN_DUMMY | TN_STORE | TN_VOLATILE | TN_VOLATILE_MEM | TN_PARM | TN_FIXED_REG)) return true;
  if (r == Irb_TNs().stack) return true;
  return false;
}

namespace {

// A set of TNs, cleared for every block: marks by TN number, so that a
// routine of many blocks does not make and free a hash set per block and
// sweep. A TN that is not the one its number names (the literals share
// number 1) is marked in a table beside, whose entries stay from block to
// block (a literal a block reads was a hash node made and freed).
struct Live_TNs {
  std::vector<uint32_t> stamp;
  uint32_t epoch = 0;
  std::vector<const TN *> marked;  // each TN marked since the clear, perhaps twice
  struct Other_Mark {
    uint32_t listed = 0;  // the epoch it was put in `other`
    bool in = false;
  };
  std::unordered_map<const TN *, Other_Mark> other_marks;
  std::vector<const TN *> other;  // the others marked since the clear, each once

  static bool numbered(const TN *tn) { return tn && tn->number > 1 && TN_By_Number(tn->number) == tn; }
  void clear() {
    if (++epoch == 0) {
      std::fill(stamp.begin(), stamp.end(), 0);
      for (auto &o : other_marks) o.second.listed = 0;
      epoch = 1;
    }
    marked.clear();
    other.clear();
  }
  void insert(const TN *tn) {
    if (!numbered(tn)) {
      Other_Mark &m = other_marks[tn];
      if (m.listed != epoch) {
        m.listed = epoch;
        other.push_back(tn);
      }
      m.in = true;
      return;
    }
    const size_t n = (size_t)tn->number;
    if (n >= stamp.size()) stamp.resize(n + n / 2 + 64, 0);
    if (stamp[n] != epoch) {
      stamp[n] = epoch;
      marked.push_back(tn);
    }
  }
  bool count(const TN *tn) const {
    if (!numbered(tn)) {
      auto it = other_marks.find(tn);
      return it != other_marks.end() && it->second.listed == epoch && it->second.in;
    }
    return (size_t)tn->number < stamp.size() && stamp[(size_t)tn->number] == epoch;
  }
  void erase(const TN *tn) {
    if (!numbered(tn)) {
      auto it = other_marks.find(tn);
      if (it != other_marks.end()) it->second.in = false;
    } else if ((size_t)tn->number < stamp.size()) {
      stamp[(size_t)tn->number] = 0;
    }
  }
  template <class F>
  void each(F f) const {
    for (const TN *tn : marked)
      if (count(tn)) f(tn);
    for (const TN *tn : other)
      if (count(tn)) f(tn);
  }
};

// The TNs live at the block's exit: the globals of live_out, those bound
// live out in a register, and what the exit itself reads.
void exit_live(BB *bb, const GSet &live_out, Live_TNs &live) {
  GRA_Tables &t = Gra_Tables();
  live.clear();
  live_out.each([&](size_t g) { live.insert(t.gtn_tn_list[g]); });
  for (GRB *g = BB_GRB_List(bb); g; g = g->next)
    if (g->flags & GRB_LIVE_OUT) live.insert(g->tn);
  switch (bb->kind) {
    case BB_LOGIF: live.insert(bb->left); live.insert(bb->right); break;
    case BB_VARGOTO: live.insert(bb->selector); break;
    case BB_RETURN: for (TN *x : bb->ret) live.insert(x); break;
    case BB_DOTAIL: live.insert(bb->doivar); break;
    default: break;
  }
}

// The globals live on entry to the block when live_out is live at its
// exit, counting only the reads of the instructions that are needed.
GSet useful_live_in(BB *bb, const GSet &live_out, Live_TNs &live) {
  GRA_Tables &t = Gra_Tables();
  exit_live(bb, live_out, live);
  for (INSCH *l = bb->last; l; l = l == bb->first ? nullptr : l->prev) {
    const INS *ins = l->ins;
    if (!ins || !(GRA_Always_Needed(ins) || live.count(ins->result))) continue;
    if (ins->result) live.erase(ins->result);
    for (int i = 0; i < ins->count; ++i) live.insert(ins->ops[i]);
  }
  GSet in;
  in.init((size_t)t.gtn_count);
  live.each([&](const TN *tn) {
    if (int32_t g = Global_Index(tn); g >= 0) in.set((size_t)g);
  });
  return in;
}

// Useful liveness over the reachable blocks: the globals live at each
// block's exit, by block number.
std::vector<GSet> useful_live_out(Live_TNs &live) {
  GRA_Tables &t = Gra_Tables();
  const size_t nb = (size_t)t.bb_last + 1;
  std::vector<GSet> in(nb), out(nb);
  for (size_t b = 0; b < nb; ++b) {
    in[b].init((size_t)t.gtn_count);
    out[b].init((size_t)t.gtn_count);
  }
  // Dedicated pointer TNs are live everywhere.
  GSet dedicated;
  dedicated.init((size_t)t.gtn_count);
  for (int32_t g = 0; g < t.gtn_count; ++g)
    if (Is_Special_PU_TN(t.gtn_tn_list[(size_t)g])) dedicated.set((size_t)g);
  for (int32_t b : t.dfs_exits) {
    out[(size_t)b] = dedicated;
    in[(size_t)b] = useful_live_in(t.bb_by_number[(size_t)b], out[(size_t)b], live);
    in[(size_t)b].unite(dedicated);
  }
  for (bool changed = true; changed;) {
    changed = false;
    for (int32_t b : t.dfs_exits) {
      bool grew = false;
      for (int32_t s : t.succs[(size_t)b]) grew |= out[(size_t)b].unite(in[(size_t)s]);
      if (!grew) continue;
      GSet x = useful_live_in(t.bb_by_number[(size_t)b], out[(size_t)b], live);
      x.unite(dedicated);
      if (in[(size_t)b].unite(x)) changed = true;
    }
  }
  return out;
}

// One block, from its end: answers the number of deletions.
int dead_code_in_bb(BB *bb, const GSet &live_out, Live_TNs &live) {
  exit_live(bb, live_out, live);
  const bool trace = Query_Trace_Flag(13, 0x2) != 0;
  int deleted = 0;
  for (INSCH *l = bb->last, *prev; l; l = prev) {
    prev = l == bb->first ? nullptr : l->prev;
    INS *ins = l->ins;
    if (!ins) continue;
    if (GRA_Always_Needed(ins) || live.count(ins->result) || !Opt_Step_Allowed("Dead Code")) {
      if (ins->result) live.erase(ins->result);
      for (int i = 0; i < ins->count; ++i) live.insert(ins->ops[i]);
      continue;
    }
    if (trace)
      std::fprintf(trace_file, "Dead Code: Delete inst defining TN%d from BB:%d\n", ins->result->number, bb->number);
    Delete_INS(bb, l);
    ++deleted;
  }
  return deleted;
}

}  // namespace

bool Dead_Code_Elimination() {
  const bool progress = Query_Trace_Flag(13, 0x1) || Query_Trace_Flag(-4, 0x1);
  if (progress) std::fprintf(trace_file, "    Begin Dead Code Elimination\n");
  GRA_Tables &t = Gra_Tables();
  int total = 0;
  Live_TNs live;
  for (BB *bb = PU().first_bb; bb; bb = bb->next) total += dead_code_in_bb(bb, t.LIVE_REACH_OUT[(size_t)bb->number], live);
  // Again with the liveness that only needed reads give: values that only
  // feed dead code, around loops too.  Blocks no entry reaches keep the
  // first sweep's answer.
  const std::vector<GSet> useful = useful_live_out(live);
  for (int32_t b : t.dfs_exits) total += dead_code_in_bb(t.bb_by_number[(size_t)b], useful[(size_t)b], live);
  if (progress) std::fprintf(trace_file, "    Dead Code Elimination Complete\n");
  return total > 0;
}

int Delete_Redundant_Literal_Loads() {
  if (Query_Trace_Flag(26, 0x20)) return 0;
  int deleted = 0;
  // Per block, in order: the literal each TN holds since its last load.
  // A TN bound to a register of its own is left alone (a call between the
  // loads may change the register), and so is any value the program
  // may change behind the code's back.
  std::unordered_map<const TN *, const TN *> holds;
  for (BB *bb = PU().first_bb; bb; bb = bb->next) {
    holds.clear();
    for (INSCH *l = bb->first, *next; l; l = next) {
      next = l == bb->last ? nullptr : l->next;
      INS *ins = l->ins;
      if (!ins || !ins->result) continue;
      TN *r = ins->result;
      const bool trackable = ins->opcode == OP_ILDLIT && ins->count == 1 && ins->ops[0] &&
                             (ins->ops[0]->flags & TN_LIT) &&
                             !(r->flags & (TN_DUMMY | TN_VOLATILE | TN_VOLATILE_MEM | TN_PARM | TN_FIXED_REG)) &&
                             r->reg <= 0;
      if (!trackable) {
        holds.erase(r);
        continue;
      }
      auto it = holds.find(r);
      if (it != holds.end() && it->second == ins->ops[0] && Opt_Step_Allowed("delete redundant ILDLIT")) {
        Delete_INS(bb, l);
        ++deleted;
        continue;
      }
      holds[r] = ins->ops[0];
    }
  }
  return deleted;
}
