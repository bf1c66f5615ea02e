// Priority-based colouring of the global live ranges: ranges with fewer
// weighted neighbours than colours are set aside and coloured last; the
// others are coloured in order of priority (the weighted references per
// block, saved by keeping the value in a register); a range left without
// a colour goes to the spill list, unless it can share a register with
// ranges it meets only inside a block where one of the two ends and the
// other begins (edge colouring).
#include <algorithm>
#include <cstdio>
#include <set>
#include <unordered_map>

#include "com/driver/opt_gate.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/tn.h"
#include "cor/gra/gra_lr.h"
#include "cor/ra/eh_edges.h"
#include "cor/ra/ra_util.h"
#include "pwr/cor/md/md.h"

namespace {

std::vector<LR *> unconstrained_stack;
std::vector<LR *> spill_list;
// The registers each block left to global allocation before any range
// was coloured.
std::vector<Reg_Set> initial_colors;
// Per range (by number): the ranges a register copy in one of its blocks
// joins it to, as source or result.
std::vector<std::vector<LR *>> copy_partners;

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

// The ranges joined by register copies: a copy between two ranges that
// end up in one register disappears.  Pieces of one global are told apart
// by the block of the copy.
void find_copy_partners() {
  std::vector<LR *> &all = All_LRs();
  copy_partners.assign(all.size(), {});
  std::unordered_map<const TN *, std::vector<LR *>> by_tn;
  for (LR *lr : all)
    if (lr->active) by_tn[lr->tn].push_back(lr);
  auto piece = [&](const TN *tn, int32_t b) -> LR * {
    auto it = by_tn.find(tn);
    if (it == by_tn.end()) return nullptr;
    for (LR *lr : it->second)
      if (lr->bbs.test((size_t)b)) return lr;
    return nullptr;
  };
  for (BB *bb = PU().first_bb; bb; bb = bb->next)
    for (INSCH *l = bb->first; l; l = l == bb->last ? nullptr : l->next) {
      const INS *ins = l->ins;
      if (!ins || ins->opcode != OP_COPY || ins->count != 1 || !ins->result || !ins->ops[0]) continue;
      LR *p = piece(ins->result, bb->number), *q = piece(ins->ops[0], bb->number);
      if (!p || !q || p == q || TN_File(p->tn) != TN_File(q->tn)) continue;
      copy_partners[(size_t)p->number].push_back(q);
      copy_partners[(size_t)q->number].push_back(p);
    }
}

int pick_color(const LR *lr) {
  if (lr->pref_reg > 0 && lr->feasible_colors.has(lr->pref_reg)) return lr->pref_reg;
  // The register of a coloured range a copy joins it to.
  if ((size_t)lr->number < copy_partners.size()) {
    for (const LR *o : copy_partners[(size_t)lr->number])
      if ((o->flags & LR_COLORED) && o->color > 0 && lr->feasible_colors.has(o->color)) return o->color;
  }
  Reg_Set open = lr->feasible_colors;
  for (int k = 0; k < 4; ++k) open.w[k] &= lr->unpreferred_colors.w[k];
  // The lowest row first: the volatile registers, then the preserved ones
  // from r31 down, so that the prologue, which saves from the lowest
  // preserved register used up, saves few.
  int r = lowest(open);
  if (r > 0) return r;
  return lowest(lr->feasible_colors);
}

// Edge colouring.  A range that only enters a block E (its value dies in
// E) and a range that only leaves it (its value is made in E) meet only
// inside E and may share a register: at the top of E the entering value
// moves into a new TN of its own, which the local allocator places
// around the leaving value's definition.  Only whole ranges of one
// register take part, and not at entries, landing pads or the exception
// branch block, whose tops belong to other code.
bool edge_capable(const LR *lr) {
  return !(lr->flags & LR_PARTIAL) && lr->n_regs == 1 && !(lr->tn->flags & (TN_PARM | TN_FIXED_REG)) &&
         !lr->reloaded.any() && !lr->end_loads.any();
}

bool edge_block(const BB *bb) { return !(bb->flags & (BBF_ENTRY | BBF_LANDING)) && !Is_EH_Branch_BB(bb); }

// How a range's value crosses block b: 1 enters only, 2 leaves only, 3 both.
int crossing(const LR *lr, int32_t b) {
  const GRA_Tables &t = Gra_Tables();
  return (t.LIVE_REACH_IN[(size_t)b].test((size_t)lr->global) ? 1 : 0) |
         (t.LIVE_REACH_OUT[(size_t)b].test((size_t)lr->global) ? 2 : 0);
}

struct Edge_Share {
  int32_t bb;
  LR *other;
};

// The colour of a range no register is free for throughout, when sharing
// registers at its edge blocks gives one; -1 otherwise.  `shares` gets
// the coloured ranges met at edges, by block.
int edge_color(const LR *lr, std::vector<Edge_Share> &shares, int want = -1) {
  if (!edge_capable(lr) || initial_colors.empty()) return -1;
  GRA_Tables &t = Gra_Tables();
  Reg_Set f = TN_File_Regs(lr->tn);
  std::vector<Edge_Share> met;
  for (int32_t b : lr->bb_list) {
    const int side = crossing(lr, b);
    if (side == 3 || side == 0 || !edge_block(t.bb_by_number[(size_t)b])) {
      const Reg_Set c = Block_Colors(lr, b);
      for (int k = 0; k < 4; ++k) f.w[k] &= c.w[k];
      continue;
    }
    Reg_Set usable = initial_colors[(size_t)b];
    if (Live_Across_Call(lr->global, b)) {
      const Reg_Set p = BB_Call_Preserved(b);
      for (int k = 0; k < 4; ++k) usable.w[k] &= p.w[k];
    }
    for (LR *o : lr->neighbors) {
      if (!(o->flags & LR_COLORED) || !o->bbs.test((size_t)b)) continue;
      if (!edge_capable(o)) return -1;
      if ((crossing(o, b) | side) == 3 && crossing(o, b) != 3) met.push_back({b, o});
      else usable.remove(o->color);
    }
    for (int k = 0; k < 4; ++k) f.w[k] &= usable.w[k];
  }
  const int reg = want > 0 ? (f.has(want) ? want : -1) : lowest(f);
  if (reg <= 0) return -1;
  for (const Edge_Share &m : met)
    if (m.other->color == reg) shares.push_back(m);
  return reg;
}

// The value that enters an edge block where another value leaves in the
// same register moves at the block's top into a TN of its own.
void move_entering_values(const LR *lr, const std::vector<Edge_Share> &shares) {
  GRA_Tables &t = Gra_Tables();
  for (const Edge_Share &m : shares) {
    BB *bb = t.bb_by_number[(size_t)m.bb];
    TN *entering = crossing(lr, m.bb) == 1 ? lr->tn : m.other->tn;
    TN *moved = Rename_TN_In_BB(nullptr, bb, entering, nullptr, nullptr);
    if (!moved) continue;
    INS *copy = Gen_Op_INS(nullptr, OP_COPY, moved, entering->size, true, false, 1, entering);
    moved->definer = copy;
    Add_INS_To_BB(true, bb, copy);
    if (Query_Trace_Flag(14, 2))
      std::fprintf(trace_file, "Edge coloring LR%d (TN%d) shares \"%s\" with LR%d (TN%d) in BB:%d: TN%d moves to TN%d\n",
                   lr->number, lr->tn->number, Reg_Name(lr->color), m.other->number, m.other->tn->number, m.bb,
                   entering->number, moved->number);
  }
}

// Colours a range without a free register by sharing at its edges;
// answers whether it got a colour.
bool edge_color_lr(LR *lr) {
  std::vector<Edge_Share> shares;
  const int reg = edge_color(lr, shares);
  if (reg <= 0 || !Opt_Step_Allowed("GRA edge color LR")) return false;
  Assign_LR_Color(lr, reg);
  move_entering_values(lr, shares);
  return true;
}

void propagate_preference(LR *lr) {
  lr->flags &= ~LR_PREF_PENDING;
  if (lr->pref_reg <= 0) return;
  for (LR *o : lr->neighbors)
    if (!(o->flags & LR_COLORED)) o->unpreferred_colors.remove(lr->pref_reg);
}

// A range joined by a copy to a coloured range it meets only where one
// value dies and the other is made (a value chosen in the arms of a
// branch, the last read of one being the copy into the other) takes that
// range's register by sharing at those blocks: the copy goes.
bool partner_edge_color(LR *lr, int free_reg) {
  if ((size_t)lr->number >= copy_partners.size() || initial_colors.empty()) return false;
  if (free_reg > 0 && free_reg == lr->pref_reg) return false;
  for (const LR *o : copy_partners[(size_t)lr->number]) {
    if (!(o->flags & LR_COLORED) || o->color <= 0) continue;
    if (o->color == free_reg) return false;
    if (lr->feasible_colors.has(o->color)) continue;
    std::vector<Edge_Share> shares;
    if (edge_color(lr, shares, o->color) != o->color) continue;
    if (!Opt_Step_Allowed("GRA edge color LR")) return false;
    Assign_LR_Color(lr, o->color);
    move_entering_values(lr, shares);
    return true;
  }
  return false;
}

void color_lr(LR *lr) {
  // Each colouring is an optimisation step: refused, the range lives in
  // memory (a faulty colouring can be found by bisection).
  const bool allowed = Opt_Step_Allowed("GRA color LR");
  const int reg = allowed ? pick_color(lr) : -1;
  if (allowed && partner_edge_color(lr, reg)) return;
  if (reg <= 0 && allowed && edge_color_lr(lr)) return;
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

// The unprocessed ranges with fewer weighted neighbours than colours, by
// slack and then number: the first is the next set aside.  Only removing a
// range from the graph makes a range unconstrained (its neighbours' counts
// fall), so the set is brought up to date for the neighbours of each range
// removed, in place of a search of every range per step.
struct Unconstrained_Set {
  std::set<std::pair<int32_t, int32_t>> ready;
  std::vector<int32_t> key;  // by range number: its slack in `ready`
  std::vector<char> in;

  explicit Unconstrained_Set(size_t n) : key(n, 0), in(n, 0) {}
  void update(const LR *lr) {
    const size_t i = (size_t)lr->number;
    if (in[i]) ready.erase({key[i], lr->number});
    in[i] = lr->active && !processed(lr) && unconstrained(lr);
    if (!in[i]) return;
    key[i] = slack(lr);
    ready.insert({key[i], lr->number});
  }
};

void main_coloring_loop() {
  compute_priorities();
  std::vector<LR *> &all = All_LRs();
  Unconstrained_Set ready(all.size());
  // Priorities stay as they are through the loop and no range is made in
  // it: one order serves every round, each starting at the first range
  // still unprocessed (the rounds before left every range ahead of it
  // coloured or on the spill list).
  std::vector<LR *> order;
  for (LR *lr : all) {
    ready.update(lr);
    if (lr->active && !processed(lr)) order.push_back(lr);
  }
  std::sort(order.begin(), order.end(), priority_order);
  size_t next = 0;
  for (;;) {
    LR *best = ready.ready.empty() ? nullptr : all[(size_t)ready.ready.begin()->second];
    // With no unconstrained range left, every unprocessed one is constrained.
    while (!best && next < order.size() && processed(order[next])) ++next;
    const bool constrained_left = !best && next < order.size();
    if (Query_Trace_Flag(14, 1))
      std::fprintf(trace_file, "\t<gra> top of main_coloring_loop()\t%s\n",
                   best ? "rm unconstrained" : constrained_left ? "attempt priority coloring" : "no more unprocessed");
    if (best) {
      if (Query_Trace_Flag(14, 4)) Print_LR_Line("Unconstrained ", best);
      unconstrained_stack.push_back(best);
      best->flags |= LR_UNCONSTRAINED;
      Remove_LR_From_Graph(best);
      ready.update(best);
      for (const LR *o : best->neighbors) ready.update(o);
      continue;
    }
    if (!constrained_left) {
      color_unconstrained();
      return;
    }
    // Colouring only takes colours from neighbours: no range becomes
    // unconstrained in this round.
    LR *stopped = nullptr;
    for (; next < order.size(); ++next) {
      LR *lr = order[next];
      if (processed(lr)) continue;
      if (lr->n_avail_clrs <= 0) {
        if (edge_color_lr(lr)) continue;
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
    for (const LR *o : stopped->neighbors) ready.update(o);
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
  // A value a call returns takes the result register: made in a block
  // that has a call and that it leaves (it does not enter it), by the
  // call itself or by copies of its result, with no call after that.
  for (int32_t b : lr->bb_list) {
    if (!t.has_call[(size_t)b] || t.LIVE_REACH_IN[(size_t)b].test((size_t)lr->global) ||
        !t.LIVE_REACH_OUT[(size_t)b].test((size_t)lr->global))
      continue;
    const BB *bb = t.bb_by_number[(size_t)b];
    const TN *want = lr->tn;
    bool after_def = false;
    for (INSCH *l = bb->last; l; l = l == bb->first ? nullptr : l->prev) {
      const INS *ins = l->ins;
      if (!ins) continue;
      const bool call = ins->opcode == OP_CALL || ins->opcode == OP_CALL2 || ins->opcode == OP_VCALL;
      if (ins->result != want) {
        // A call after the definition ends the search in this block.
        if (call && !after_def) break;
        continue;
      }
      if (call) {
        const TN *res = Actual_Result_TN(want, want->flags & TN_FLOAT, 0);
        const int reg = (want->flags & TN_PARM) && want->reg > 0 ? want->reg : res ? res->reg : -1;
        if (reg > 0 && cls.has(reg)) return reg;
        break;
      }
      if (ins->opcode != OP_COPY || ins->count < 1 || !ins->ops[0]) break;
      after_def = true;
      want = ins->ops[0];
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
  // A value passed to a call in an argument register takes that register:
  // computed there, it needs no copy before the call, and the values passed
  // beside it are not shuffled through memory to free their registers.
  for (int32_t b : lr->bb_list) {
    const BB *bb = t.bb_by_number[(size_t)b];
    for (INSCH *l = bb->first; l; l = l == bb->last ? nullptr : l->next) {
      const INS *ins = l->ins;
      if (!ins || ins->opcode != OP_PUSHARG || ins->count < 2 || ins->ops[0] != lr->tn || !ins->ops[1]) continue;
      const TN *param = ins->ops[1]->value != 0 ? TN_By_Number(ins->ops[1]->value) : nullptr;
      if (param && (param->flags & TN_PARM) && param->reg > 0 && cls.has(param->reg)) return param->reg;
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
  find_copy_partners();
  for (LR *lr : All_LRs())
    if (lr->active && (lr->flags & LR_PREF_PENDING)) propagate_preference(lr);
  if (all_unconstrained) {
    if (Query_Trace_Flag(14, 1)) std::fprintf(trace_file, "All the LRs are unconstrained -- doing greedy coloring\n");
    std::vector<LR *> table;
    for (LR *lr : All_LRs())
      if (lr->active) table.push_back(lr);
    std::sort(table.begin(), table.end(), slack_order);
    initial_colors = Gra_Tables().GLOBAL_COLORS;
    for (LR *lr : table) color_lr(lr);
    initial_colors.clear();
  } else {
    initial_colors = Gra_Tables().GLOBAL_COLORS;
    main_coloring_loop();
    initial_colors.clear();
  }
  // What could not be coloured is cut into pieces that can be, or lives in
  // memory.
  Spill_LRs_In_Spill_List(spill_list);
  copy_partners.clear();
}
