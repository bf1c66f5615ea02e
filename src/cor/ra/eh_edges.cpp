#include "cor/ra/eh_edges.h"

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

// Moves one instruction after the call to the successors its result is
// live into, deletes it when dead, or leaves it where its operands would
// not reach.
void sink_into_successors(BB *bb, INSCH *link, BB *s0, BB *s1) {
  INS *ins = link->ins;
  TN *r = ins->result;
  if (!r) return;  // stores and the like are the normal path's; nothing reads them on the other
  if (!live_out_of(bb, r)) {
    Delete_INS(bb, link);
    return;
  }
  const bool l0 = live_into(s0, r);
  const bool l1 = live_into(s1, r);
  if (l0 && !l1 && !same_regs_across(ins, bb, s0)) return;
  if ((l0 && !operands_reach(ins, s0)) || (l1 && !operands_reach(ins, s1))) return;
  Delete_INS(bb, link);
  Remove_Binding(bb, r, GRB_LIVE_OUT);
  if (l0) {
    place(ins, s0, false);
    Remove_Binding(s0, r, GRB_LIVE_IN);
  }
  if (l1) {
    place(l0 ? Dup_INS(ins) : ins, s1, true);
    Remove_Binding(s1, r, GRB_LIVE_IN);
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

bool in_sequence(const std::vector<const INS *> &sequence, const INS *ins) {
  for (const INS *s : sequence)
    if (s == ins || reads(s, ins->result)) return true;
  return false;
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

void repair_block(BB *bb) {
  std::vector<const INS *> sequence;
  INSCH *call = call_sequence(bb, &sequence);
  if (!call) return;
  auto collected = [&](const INS *ins) { return in_sequence(sequence, ins); };
  for (INSCH *c = bb->last; c && c != call;) {
    INSCH *prev = c->prev;
    if (!collected(c->ins)) sink_into_successors(bb, c, bb->targets[0], bb->targets[1]);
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
    for (BB *bb = PU().first_bb; bb; bb = bb->next)
      if (Is_EH_Branch_BB(bb) && has_code_after_call_sequence(bb))
        subsystem_not_available("moving code after calls in exception regions before allocation (-Xmopt=2)");
    return;
  }
  for (BB *bb = PU().first_bb; bb; bb = bb->next)
    if (Is_EH_Branch_BB(bb)) repair_block(bb);
}
