// Priority-based colouring of the global live ranges: ranges with fewer
// weighted neighbours than colours are set aside and coloured last; the
// others are coloured in order of priority (the weighted references per
// block, saved by keeping the value in a register); a range left without
// a colour goes to the spill list.
#include <algorithm>
#include <cstdio>

#include "com/driver/opt_gate.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/tn.h"
#include "cor/gra/gra_lr.h"
#include "pwr/cor/md/md.h"

namespace {

std::vector<LR *> unconstrained_stack;
std::vector<LR *> spill_list;

bool processed(const LR *lr) { return lr->flags & (LR_COLORED | LR_UNCONSTRAINED | LR_SPILL_LISTED); }
int32_t slack(const LR *lr) { return lr->wght_ct - (lr->n_avail_clrs << lr->log2_regs); }
bool unconstrained(const LR *lr) { return lr->wght_ct < lr->n_avail_clrs; }

double scale_factor(const LR *lr) {
  if (!(lr->flags & (LR_MEM_CONSTANT | LR_RECOMPUTABLE))) return 1.0;
  const INS *d = lr->tn->definer;
  if (d && d->opcode == OP_ILDLIT) return 0.5;
  if (d && d->opcode == OP_LOADHI) return 0.5;
  return 0.85;
}

void compute_priorities() {
  for (LR *lr : All_LRs()) {
    if (!lr->active || processed(lr) || !lr->n_bbs) continue;
    double sum = 0;
    for (int32_t b : lr->bb_list) sum += Priority_Entry(lr->global, b);
    lr->priority = (double)(long long)(scale_factor(lr) * sum) / lr->n_bbs;
  }
}

bool priority_order(const LR *a, const LR *b) {
  if (a->priority != b->priority) return a->priority > b->priority;
  if (a->tn->number != b->tn->number) return a->tn->number > b->tn->number;
  return a->number > b->number;
}

bool slack_order(const LR *a, const LR *b) {
  if (slack(a) != slack(b)) return slack(a) > slack(b);
  if (a->tn->number != b->tn->number) return a->tn->number > b->tn->number;
  return a->number > b->number;
}

int lowest(const Reg_Set &s) {
  for (int r = 1; r <= MD_REG_COUNT; ++r)
    if (s.has(r)) return r;
  return -1;
}

int pick_color(const LR *lr) {
  if (lr->pref_reg > 0 && lr->feasible_colors.has(lr->pref_reg)) return lr->pref_reg;
  Reg_Set open = lr->feasible_colors;
  for (int k = 0; k < 4; ++k) open.w[k] &= lr->unpreferred_colors.w[k];
  // The lowest row first: the volatile registers, then the preserved ones
  // from r31 down, so that the prologue, which saves from the lowest
  // preserved register used up, saves few.
  int r = lowest(open);
  if (r > 0) return r;
  return lowest(lr->feasible_colors);
}

void propagate_preference(LR *lr) {
  lr->flags &= ~LR_PREF_PENDING;
  if (lr->pref_reg <= 0) return;
  for (LR *o : lr->neighbors)
    if (!(o->flags & LR_COLORED)) o->unpreferred_colors.remove(lr->pref_reg);
}

void color_lr(LR *lr) {
  // Each colouring is an optimisation step: refused, the range lives in
  // memory (a faulty colouring can be found by bisection).
  const int reg = Opt_Step_Allowed("GRA color LR") ? pick_color(lr) : -1;
  if (reg <= 0) {
    if (Query_Trace_Flag(-4, 4))
      std::fprintf(trace_file, "No color available for LR:%d (tn%d)\n", lr->number, lr->tn->number);
    spill_list.push_back(lr);
    lr->flags |= LR_SPILL_LISTED;
    return;
  }
  Assign_LR_Color(lr, reg);
}

void color_unconstrained() {
  if (Query_Trace_Flag(14, 1)) std::fprintf(trace_file, "Coloring all the LRs that are unconstrained\n");
  for (LR *lr : unconstrained_stack) Insert_LR_In_Graph(lr);
  for (auto it = unconstrained_stack.rbegin(); it != unconstrained_stack.rend(); ++it) color_lr(*it);
  unconstrained_stack.clear();
}

void main_coloring_loop() {
  compute_priorities();
  for (;;) {
    LR *best = nullptr;
    bool constrained_left = false;
    for (LR *lr : All_LRs()) {
      if (!lr->active || processed(lr)) continue;
      if (!unconstrained(lr)) {
        constrained_left = true;
        continue;
      }
      if (!best || slack(lr) < slack(best)) best = lr;
    }
    if (Query_Trace_Flag(14, 1))
      std::fprintf(trace_file, "\t<gra> top of main_coloring_loop()\t%s\n",
                   best ? "rm unconstrained" : constrained_left ? "attempt priority coloring" : "no more unprocessed");
    if (best) {
      if (Query_Trace_Flag(14, 4)) Print_LR_Line("Unconstrained ", best);
      unconstrained_stack.push_back(best);
      best->flags |= LR_UNCONSTRAINED;
      Remove_LR_From_Graph(best);
      continue;
    }
    if (!constrained_left) {
      color_unconstrained();
      return;
    }
    std::vector<LR *> table;
    for (LR *lr : All_LRs())
      if (lr->active && !processed(lr)) table.push_back(lr);
    std::sort(table.begin(), table.end(), priority_order);
    LR *stopped = nullptr;
    for (LR *lr : table) {
      if (lr->n_avail_clrs <= 0) {
        stopped = lr;
        break;
      }
      color_lr(lr);
    }
    if (!stopped) {
      color_unconstrained();
      return;
    }
    if (Query_Trace_Flag(14, 2) || Query_Trace_Flag(14, 4)) Print_LR_Line("Spill-List-Addition:", stopped);
    spill_list.push_back(stopped);
    stopped->flags |= LR_SPILL_LISTED;
    Remove_LR_From_Graph(stopped);
  }
}

}  // namespace

void Assign_LR_Color(LR *lr, int reg) {
  lr->color = reg;
  lr->flags |= LR_COLORED;
  if (Query_Trace_Flag(14, 2)) Print_LR_Line("Coloring", lr);
  GRA_Tables &t = Gra_Tables();
  for (int32_t b : lr->bb_list) {
    t.GLOBAL_COLORS[(size_t)b].remove(reg);
    Note_Exit_Held(lr->global, lr->tn, reg, b);
  }
  for (LR *o : lr->neighbors) {
    if (o->flags & LR_COLORED) continue;
    if (o->feasible_colors.has(reg)) {
      o->feasible_colors.remove(reg);
      --o->n_avail_clrs;
    }
  }
}

int32_t Find_Preferred_Reg(LR *lr) {
  GRA_Tables &t = Gra_Tables();
  const Reg_Set cls = TN_File_Regs(lr->tn);
  for (int32_t b : lr->bb_list) {
    const BB *bb = t.bb_by_number[(size_t)b];
    if (bb->kind == BB_RETURN && (bb->ret[0] == lr->tn || bb->ret[1] == lr->tn)) {
      TN *formal = Formal_Result_TN_By_Size(lr->tn->flags & TN_FLOAT, lr->tn->size, bb->ret[0] == lr->tn ? 0 : 1);
      if (formal && (formal->flags & TN_PARM) && cls.has(formal->reg)) return formal->reg;
    }
  }
  // A value copied from an incoming parameter register takes its register.
  if (BB *bb = lr->first_def_bb) {
    const TN *want = lr->tn;
    for (INSCH *l = bb->last; l; l = l->prev) {
      const INS *ins = l->ins;
      if (ins && ins->result == want) {
        if (ins->opcode != OP_COPY || ins->count < 1 || !ins->ops[0]) break;
        const TN *src = ins->ops[0];
        if ((src->flags & TN_PARM) && src->reg > 0) return cls.has(src->reg) ? src->reg : -1;
        want = src;
      }
      if (l == bb->first) break;
    }
  }
  return -1;
}

void Color_LRs() {
  unconstrained_stack.clear();
  spill_list.clear();
  bool all_unconstrained = true;
  for (LR *lr : All_LRs())
    if (lr->active && !unconstrained(lr)) all_unconstrained = false;
  // Pieces of a global that the value never passes between need not share
  // a register.
  if (!all_unconstrained) Simple_To_Actual_LRs();
  for (LR *lr : All_LRs())
    if (lr->active && (lr->flags & LR_PREF_PENDING)) propagate_preference(lr);
  if (all_unconstrained) {
    if (Query_Trace_Flag(14, 1)) std::fprintf(trace_file, "All the LRs are unconstrained -- doing greedy coloring\n");
    std::vector<LR *> table;
    for (LR *lr : All_LRs())
      if (lr->active) table.push_back(lr);
    std::sort(table.begin(), table.end(), slack_order);
    for (LR *lr : table) color_lr(lr);
  } else {
    main_coloring_loop();
  }
  // What could not be coloured is cut into pieces that can be, or lives in
  // memory.
  Spill_LRs_In_Spill_List(spill_list);
}
