#include "cor/ra/eh_edges.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "com/driver/controls.h"
#include "com/driver/not_built.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/cflow.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/tn.h"
#include "com/irb/irb.h"
#include "cor/ra/bb_tn_use.h"
#include "cor/ra/global_bindings.h"

namespace {

bool exceptions_on() { return ctrl_list_contains(CTRL_c, "exceptions"); }

bool is_call(const INS *ins) { return ins->opcode == OP_CALL || ins->opcode == OP_VCALL; }

bool reads(const INS *ins, const TN *tn) {
  if (!tn) return false;
  for (int k = 0; k < ins->count; ++k)
    if (ins->ops[k] == tn) return true;
  return false;
}

bool is_dummy(const TN *tn) { return tn && (tn->flags & TN_DUMMY); }

// After allocation the block's register bindings say what is live.
bool live_out_of(const BB *bb, const TN *tn) { return is_dummy(tn) || TN_Live_In_Reg_On_Exit(bb, tn); }
bool live_into(const BB *bb, const TN *tn) { return is_dummy(tn) || TN_Live_In_Reg_On_Entry(bb, tn); }

// Every register operand of the instruction leaves `from` and enters `to`
// in the same register.
bool same_regs_across(const INS *ins, const BB *from, const BB *to) {
  for (int k = 0; k < ins->count; ++k) {
    const TN *op = ins->ops[k];
    if (!op || (op->flags & TN_LIT)) continue;
    const int out = GRB_Reg_On_Exit(from, op);
    if (!out || out != GRB_Reg_On_Entry(to, op)) return false;
  }
  return true;
}

bool operands_reach(const INS *ins, const BB *to) {
  for (int k = 0; k < ins->count; ++k) {
    const TN *op = ins->ops[k];
    if (op && !(op->flags & TN_LIT) && !TN_Live_In_Reg_On_Entry(to, op)) return false;
  }
  return true;
}

// Where a moved instruction goes in a landing pad: after the abstract uses
// that take over the exception registers.
INSCH *landing_insertion_point(BB *pad) {
  INSCH *after = nullptr;
  for (INSCH *c = pad->first; c; c = c->next) {
    const int op = c->ins->opcode;
    if (op == OP_ABSTRACT_USE || (op == OP_COPY && c->next && c->next->ins->opcode == OP_ABSTRACT_USE)) after = c;
    else break;
  }
  return after;
}

void place(INS *ins, BB *to, bool landing) {
  INSCH *after = landing ? landing_insertion_point(to) : nullptr;
  if (after) Insert_INS(ins, after, to, false, nullptr);
  else Add_INS_To_BB(true, to, ins);
}

// The blocks control may go to from the block.
std::vector<BB *> successors(BB *bb) {
  switch (bb->kind) {
    case BB_LOGIF: return {bb->target, bb->false_target};
    case BB_VARGOTO: return Vargoto_Successors(bb);
    case BB_RETURN: return {};
    case BB_XX: return {bb->next};
    default: return {bb->target};
  }
}

// The block's last call and its call sequence: the call, its second half
// and abstract uses, and whatever reads their results.
INSCH *call_sequence(BB *bb, std::vector<const INS *> *sequence) {
  if (!bb->last || is_call(bb->last->ins)) return nullptr;
  INSCH *call = bb->last;
  while (call && !is_call(call->ins)) call = call->prev;
  if (!call) return nullptr;
  sequence->push_back(call->ins);
  for (INSCH *c = call->next; c; c = c->next) {
    bool in = c->ins->opcode == OP_CALL2 || c->ins->opcode == OP_ABSTRACT_USE;
    for (const INS *s : *sequence)
      if (!in && reads(c->ins, s->result)) in = true;
    if (in) sequence->push_back(c->ins);
  }
  return call;
}

// An instruction that stays after the call: one of `kept`, or one whose
// result a kept instruction reads.
bool in_sequence(const std::vector<const INS *> &kept, const INS *ins) {
  for (const INS *s : kept)
    if (s == ins || reads(s, ins->result)) return true;
  return false;
}

// Before allocation: whether each value defined after the call of an
// exception-region branch block (outside the call sequence) is live into
// the block's continuation and into its landing pad.  Only those TNs are
// followed; any other TN, and a fixed-register or special one, counts as
// live.
struct After_Call_Liveness {
  std::unordered_map<const TN *, size_t> index;
  std::vector<const BB *> home;  // per followed TN: its exception-region branch block
  std::vector<uint8_t> live;     // per followed TN: bit 0 continuation, bit 1 landing pad
  std::vector<int32_t> preds;    // by block number

  bool live_into(const TN *tn, int side) const {
    if (is_dummy(tn)) return true;
    const auto it = index.find(tn);
    return it == index.end() || ((live[it->second] >> side) & 1);
  }
  // A moved instruction reads its operands at the top of the successor;
  // the values the same block defined after its call are live there now
  // (the successor has no other predecessor, so nothing else changes).
  void note_reads(const BB *bb, const INS *ins, int side) {
    for (int k = 0; k < ins->count; ++k) {
      const auto it = ins->ops[k] ? index.find(ins->ops[k]) : index.end();
      if (it != index.end() && home[it->second] == bb) live[it->second] |= (uint8_t)(1 << side);
    }
  }
};

bool followed(const TN *tn) {
  return tn && !(tn->flags & (TN_LIT | TN_DUMMY | TN_STORE | TN_PARM | TN_FIXED_REG | TN_VOLATILE)) &&
         tn->number >= Irb_TNs().first_user_tn;
}

// Backward data flow over the blocks, a slice of the followed TNs at a
// time so that the sets stay small however many there are.
void compute_after_call_liveness(After_Call_Liveness &L) {
  std::vector<const TN *> tns;
  for (BB *bb = PU().first_bb; bb; bb = bb->next) {
    if (!Is_EH_Branch_BB(bb)) continue;
    std::vector<const INS *> sequence;
    INSCH *call = call_sequence(bb, &sequence);
    for (INSCH *c = call ? call->next : nullptr; c; c = c->next)
      if (!in_sequence(sequence, c->ins) && followed(c->ins->result) && L.index.emplace(c->ins->result, tns.size()).second) {
        tns.push_back(c->ins->result);
        L.home.push_back(bb);
      }
  }
  L.live.assign(tns.size(), 0);
  int32_t last = 0;
  std::vector<BB *> order;
  for (BB *bb = PU().first_bb; bb; bb = bb->next) {
    last = std::max(last, bb->number);
    order.push_back(bb);
  }
  L.preds.assign((size_t)last + 1, 0);
  for (BB *bb : order)
    for (BB *s : successors(bb))
      if (s) ++L.preds[(size_t)s->number];
  constexpr size_t SLICE = 1024;
  for (size_t first = 0; first < tns.size(); first += SLICE) {
    const size_t n = std::min(SLICE, tns.size() - first), words = (n + 63) / 64;
    std::unordered_map<const TN *, size_t> at;
    for (size_t k = 0; k < n; ++k) at.emplace(tns[first + k], k);
    std::vector<std::vector<uint64_t>> use((size_t)last + 1, std::vector<uint64_t>(words)), def = use, in = use;
    for (BB *bb : order) {
      auto &u = use[(size_t)bb->number], &d = def[(size_t)bb->number];
      auto note = [&](std::vector<uint64_t> &set, const TN *tn) {
        const auto it = tn ? at.find(tn) : at.end();
        if (it == at.end() || ((d[it->second / 64] >> (it->second % 64)) & 1)) return;
        set[it->second / 64] |= 1ull << (it->second % 64);
      };
      for (INSCH *c = bb->first; c; c = c->next) {
        if (!c->ins) continue;
        for (int k = 0; k < c->ins->count; ++k) note(u, c->ins->ops[k]);
        note(d, c->ins->result);
      }
      for (const TN *tn : {bb->left, bb->right, bb->selector, bb->ret[0], bb->ret[1], bb->ret[2], bb->doivar})
        if (BB_Exit_Uses_TN(bb, tn)) note(u, tn);
    }
    // Until nothing changes: in = use + (out - def).
    std::vector<uint64_t> out(words);
    for (bool changed = true; changed;) {
      changed = false;
      for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const size_t b = (size_t)(*it)->number;
        std::fill(out.begin(), out.end(), 0);
        for (BB *s : successors(*it))
          if (s)
            for (size_t k = 0; k < words; ++k) out[k] |= in[(size_t)s->number][k];
        for (size_t k = 0; k < words; ++k) {
          const uint64_t now = use[b][k] | (out[k] & ~def[b][k]);
          if (now != in[b][k]) {
            in[b][k] = now;
            changed = true;
          }
        }
      }
    }
    for (size_t k = 0; k < n; ++k) {
      const BB *bb = L.home[first + k];
      for (int side = 0; side < 2; ++side)
        if ((in[(size_t)bb->targets[side]->number][k / 64] >> (k % 64)) & 1) L.live[first + k] |= (uint8_t)(1 << side);
    }
  }
}

// Moves one instruction after the call to the successors its result is
// live into, deletes it when dead, or leaves it where its operands would
// not reach (after allocation; `before` is null then).  An instruction
// without a value of its own (a store) belongs to the normal path alone:
// control leaves for the landing pad at the call.  Answers whether the
// instruction left the block.
bool sink_into_successors(BB *bb, INSCH *link, BB *s0, BB *s1, After_Call_Liveness *before) {
  INS *ins = link->ins;
  TN *r = ins->result;
  if (!r) return false;
  if (!before && !live_out_of(bb, r)) {
    Delete_INS(bb, link);
    return true;
  }
  const bool l0 = before ? before->live_into(r, 0) : live_into(s0, r);
  const bool l1 = !is_dummy(r) && (before ? before->live_into(r, 1) : live_into(s1, r));
  // A successor reached from elsewhere too would run the instruction on
  // those ways as well (a landing pad of other calls, a continuation left
  // shared).
  if (before && ((l0 && before->preds[(size_t)s0->number] > 1) || (l1 && before->preds[(size_t)s1->number] > 1)))
    return false;
  if (!l0 && !l1) {
    Delete_INS(bb, link);
    if (!before) Remove_Binding(bb, r, GRB_LIVE_OUT);
    return true;
  }
  if (!before) {
    if (l0 && !l1 && !same_regs_across(ins, bb, s0)) return false;
    if ((l0 && !operands_reach(ins, s0)) || (l1 && !operands_reach(ins, s1))) return false;
  }
  Delete_INS(bb, link);
  if (!before) Remove_Binding(bb, r, GRB_LIVE_OUT);
  if (l0) {
    place(ins, s0, false);
    if (before) before->note_reads(bb, ins, 0);
    else Remove_Binding(s0, r, GRB_LIVE_IN);
  }
  if (l1) {
    INS *copy = l0 ? Dup_INS(ins) : ins;
    place(copy, s1, true);
    if (before) before->note_reads(bb, copy, 1);
    else Remove_Binding(s1, r, GRB_LIVE_IN);
  }
  return true;
}

// Code after the call sequence that optimisation put there before
// allocation.
bool has_code_after_call_sequence(BB *bb) {
  std::vector<const INS *> sequence;
  INSCH *call = call_sequence(bb, &sequence);
  for (INSCH *c = call ? call->next : nullptr; c; c = c->next)
    if (!in_sequence(sequence, c->ins)) return true;
  return false;
}

// Whether an instruction that stays after `from` writes an operand of it,
// or may write the memory it loads.
bool rewritten_after(const INSCH *from, const std::vector<const INS *> &kept) {
  const TN *r = from->ins->result;
  const bool load = r && (r->flags & TN_LOAD);
  for (const INSCH *c = from->next; c; c = c->next) {
    const TN *w = c->ins->result;
    const bool hits = (w && reads(from->ins, w)) || (load && (is_call(c->ins) || (w && (w->flags & TN_STORE))));
    if (hits && std::find(kept.begin(), kept.end(), c->ins) != kept.end()) return true;
  }
  return false;
}

// Sinks what follows the call sequence, from the last instruction up so
// that each successor receives them in their order.  An instruction that
// stays is kept with the sequence: what it reads stays too.
void repair_block(BB *bb, After_Call_Liveness *before) {
  std::vector<const INS *> kept;
  INSCH *call = call_sequence(bb, &kept);
  if (!call) return;
  for (INSCH *c = bb->last; c && c != call;) {
    INSCH *prev = c->prev;
    // Before allocation an instruction moves only to where its operands
    // and the memory it loads still hold what they held here.
    const bool stays = in_sequence(kept, c->ins) || (before && rewritten_after(c, kept)) ||
                       !sink_into_successors(bb, c, bb->targets[0], bb->targets[1], before);
    if (stays) kept.push_back(c->ins);
    c = prev;
  }
}

}  // namespace

bool Is_EH_Branch_BB(const BB *bb) {
  TN *sp = Irb_TNs().stack;
  return sp && bb->kind == BB_VARGOTO && bb->selector == sp && bb->ntargets >= 2 && bb->targets;
}

int Split_EH_Edges() {
  if (!exceptions_on() || Query_Trace_Flag(TRACE_DEBUG, 115)) return 0;
  std::unordered_map<const BB *, int> predecessors;
  std::unordered_set<const BB *> continuations;
  for (BB *bb = PU().first_bb; bb; bb = bb->next) {
    if (Is_EH_Branch_BB(bb)) continuations.insert(bb->targets[0]);
    switch (bb->kind) {
      case BB_LOGIF:
        ++predecessors[bb->target];
        ++predecessors[bb->false_target];
        break;
      case BB_VARGOTO:
        for (BB *t : Vargoto_Successors(bb)) ++predecessors[t];
        break;
      case BB_RETURN:
        break;
      case BB_XX:
        if (bb->next) ++predecessors[bb->next];  // falls through
        break;
      default:
        ++predecessors[bb->target];
        break;
    }
  }
  int inserted = 0;
  for (BB *bb = PU().first_bb; bb; bb = bb->next) {
    if (!Is_EH_Branch_BB(bb)) continue;
    BB *s = bb->targets[0];
    if (!continuations.count(s) || predecessors[s] < 2) continue;
    BB *n = New_BB_After(bb);
    n->nest = bb->nest;
    n->loop = bb->loop;
    n->freq[0] = bb->freq[0];
    n->freq[1] = bb->freq[1];
    n->first_line = n->last_line = bb->last_line;
    n->kind = BB_GOTO;
    n->target = s;
    bb->targets[0] = n;
    bb = n;
    ++inserted;
  }
  if (inserted) Count_BBs();
  return inserted ? 1 : 0;
}

void Repair_EH_Live_In(bool after_allocation) {
  if (!exceptions_on()) return;
  const bool use_liveness = ctrl_num(CTRL_mopt) > 1 || ctrl_num(CTRL_postopt) > 0;
  if (!after_allocation) {
    if (!use_liveness) return;
    bool any = false;
    for (BB *bb = PU().first_bb; bb && !any; bb = bb->next) any = Is_EH_Branch_BB(bb) && has_code_after_call_sequence(bb);
    if (!any) return;
    After_Call_Liveness liveness;
    compute_after_call_liveness(liveness);
    for (BB *bb = PU().first_bb; bb; bb = bb->next)
      if (Is_EH_Branch_BB(bb)) repair_block(bb, &liveness);
    // What must stay (an operand a later instruction of the sequence
    // rewrites) is beyond this step.
    for (BB *bb = PU().first_bb; bb; bb = bb->next)
      if (Is_EH_Branch_BB(bb) && has_code_after_call_sequence(bb))
        subsystem_not_available("moving code after calls in exception regions whose operands the call sequence rewrites");
    return;
  }
  for (BB *bb = PU().first_bb; bb; bb = bb->next)
    if (Is_EH_Branch_BB(bb)) repair_block(bb, nullptr);
}
