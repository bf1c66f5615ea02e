// The late steps of the SSA optimiser.
#include "cor/ssa/ssa_late.h"

#include <cstdio>
#include <vector>

#include "com/driver/controls.h"
#include "com/ir/acir.h"
#include "com/ir/cflow.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "com/irb/irb.h"
#include "cor/ssa/ssa_blocks.h"
#include "cor/ssa/ssa_build.h"
#include "cor/ssa/ssa_dump.h"
#include "cor/ssa/ssa_extends.h"
#include "cor/ssa/ssa_gate.h"
#include "cor/ssa/ssa_graph.h"
#include "cor/ssa/ssa_loops.h"

namespace {

constexpr int T_CONSTANT_LOGIF = 65;
constexpr int T_REORDER = 221;
constexpr int T_BRANCH_SWAPPED = 285;
constexpr int T_LATE_BDNZ = 379;

BB_Info *block(int i) { return &ctxt.blocks[(size_t)i]; }
const std::vector<int> &succs(const BB_Info *b) { return ctxt.graph.succs[(size_t)b->index]; }

bool label_taken(const BB *bb) { return bb->label && (bb->label->flags_c & C_ADDR_TAKEN); }

INS *new_ins(int opcode, TN *result, TN *op) {
  INS *ins = Gen_INS(1);
  ins->opcode = opcode;
  ins->result = result;
  ins->ops[0] = op;
  return ins;
}

}  // namespace

void late_bdnz_generation() {
  TN *ctr = Irb_TNs().count;
  if (!ctr) return;
  if (trace_on()) std::printf("late_bdnz_generation\n");
  bool changed = false;
  for (const Loop_Shape &l : loop_shapes()) {
    if (!l.innermost || !l.simple || l.uses_count_register) continue;
    CNode *count = counted_loop_initial(l);
    if (!count || !is_integer_value(count) || !optimisation_allowed(T_LATE_BDNZ)) continue;
    optimisation_done(l.header->end, T_LATE_BDNZ, __LINE__);
    const int32_t line = l.entry_pred->acir_bb->last ? l.entry_pred->acir_bb->last->line : 0;
    // The count register is 8 bytes: the 4-byte count is widened.
    TN *wide = New_TN(ctr->size, false, false);
    INS *widen = new_ins(OP_COPY4Z, wide, count->tn);
    wide->definer = widen;
    append_instruction(l.entry_pred, widen, line);
    INS *set = new_ins(OP_COPY, ctr, wide);
    ctr->definer = set;
    append_instruction(l.entry_pred, set, line);
    end_as_if(l.latch, CC_DEC_BNE0, ctr, PU().zero_tn ? PU().zero_tn : Gen_Lit_TN(0, 4), l.header, l.exit);
    changed = true;
  }
  if (changed) {
    resync_graph();
    remove_extends();
  }
}

void constant_logifs_to_gotos() {
  bool changed = false;
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    BB_Info *b = block((int)i);
    BB *bb = b->acir_bb;
    if (!block_reached(b) || bb->kind != BB_LOGIF || !b->end || b->end->kids.size() < 2 || label_taken(bb)) continue;
    int32_t x, y;
    if (!known_const32(b->end->kids[0], x) || !known_const32(b->end->kids[1], y)) continue;
    const int answer = evaluate_cond(bb->cond, x, y);
    if (answer < 0 || succs(b).empty()) continue;
    // Reported without asking the gate: the code generator needs a real
    // compare for a branch.
    optimisation_done(b->end, T_CONSTANT_LOGIF, __LINE__);
    const auto &s = succs(b);
    BB *to = answer ? bb->target : bb->false_target;
    end_as_goto(b, block(s[0])->acir_bb == to ? block(s[0]) : block(s.back()));
    changed = true;
  }
  if (changed) resync_graph();
}

void swap_branch_targets() {
  bool changed = false;
  for (size_t i = 1; i + 1 < ctxt.blocks.size(); ++i) {
    BB_Info *b = block((int)i);
    BB *bb = b->acir_bb;
    if (bb->kind != BB_LOGIF || bb->false_target != block((int)i + 1)->acir_bb || bb->target == bb->false_target ||
        label_taken(bb))
      continue;
    const int inv = inverse_cond(bb->cond);
    if (!inv || !optimisation_allowed(T_BRANCH_SWAPPED)) continue;
    optimisation_done(b->end, T_BRANCH_SWAPPED, __LINE__);
    end_as_if(b, inv, bb->left, bb->right, block((int)i + 1), &ctxt.blocks[(size_t)succs(b)[0]]);
    changed = true;
  }
  if (changed) resync_graph();
}

namespace {

// The layout that places each branch's predicted successor right after
// it; empty when no branch predicts a successor other than its next.
std::vector<int> simple_block_order() {
  const int n = (int)ctxt.blocks.size();
  std::vector<int> predicted(n, 0);
  bool any = false;
  for (int i = 1; i < n; ++i) {
    BB *bb = block(i)->acir_bb;
    if (bb->kind != BB_LOGIF) continue;
    const bool t = bb->branch_flags & BB_PREDICT_TRUE, f = bb->branch_flags & BB_PREDICT_FALSE;
    BB *p = t && !f ? bb->target : f && !t ? bb->false_target : nullptr;
    if (!p || p == bb->next) continue;
    for (int s : succs(block(i)))
      if (block(s)->acir_bb == p) predicted[i] = s;
    any |= predicted[i] != 0;
  }
  if (!any) return {};
  std::vector<int> order;
  std::vector<bool> placed(n, false);
  std::vector<int> stack{1};
  bool moved = false;
  while (!stack.empty()) {
    int m = stack.back();
    stack.pop_back();
    if (placed[m]) continue;
    for (;;) {
      placed[m] = true;
      order.push_back(m);
      const int t = predicted[m];
      if (t > 0 && !placed[t]) {
        if (m + 1 < n) stack.push_back(m + 1);
        m = t;
        moved = true;
        continue;
      }
      if (m + 1 >= n || placed[m + 1]) break;
      ++m;
    }
  }
  // Blocks no walk reached keep their order at the end.
  for (int i = 1; i < n; ++i)
    if (!placed[i]) order.push_back(i);
  if (!moved) return {};
  return order;
}

}  // namespace

void reorder_blocks() {
  const int reorder = ctrl_num(CTRL_reorder);
  if (reorder == 0 || !optimisation_allowed(T_REORDER)) return;
  optimisation_done(entry_block()->end, T_REORDER, __LINE__);
  std::vector<int> order = simple_block_order();
  if (order.empty()) return;
  BB *prev = nullptr;
  for (int i : order) {
    BB *bb = block(i)->acir_bb;
    if (prev) prev->next = bb;
    else PU().first_bb = bb;
    prev = bb;
  }
  prev->next = nullptr;
  PU().last_bb = prev;
  PU().bb_count = Renumber_BBs(true);
  resync_graph();
}
