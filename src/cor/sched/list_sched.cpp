// The list scheduler. Each block is numbered and given its dependence
// graph; the critical path gives every instruction its latest start
// (lstart); then, cycle by cycle through the machine model, the ready
// instruction with the lowest priority is issued: its distance from the
// critical path, the issue delay the model predicts, the register pressure
// it would add (before allocation) and the model's bonus.
#include "cor/sched/list_sched.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>

#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/opt_gate.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/tn.h"
#include "cor/cg/cg_text.h"
#include "cor/cg/cgins.h"
#include "cor/ra/global_bindings.h"
#include "cor/sched/dep_graph.h"
#include "pwr/cor/machine_model.h"

namespace {

constexpr int MAX_BLOCK = 65535;
const int AVAILABLE[3] = {26, 29, 29};

int trace_group(int pass) { return pass == 1 ? 19 : 27; }

// The pass's trace flags, asked of the trace options only when the group
// has one of them set: the scheduler asks for several at every block.
uint32_t traced(int group, uint32_t request, const BB *bb = nullptr) {
  return (trace_phase_mask(group) & request) ? Query_Trace_Flag(group, request, bb) : 0;
}

// Register class of a value for the pressure count: 0 integer, 1 floating
// point, 2 vector.
int class_of(const TN *tn) {
  if (tn->flags & TN_VECTOR) return 2;
  if (tn->flags & TN_FLOAT) return 1;
  return 0;
}

bool counts(const TN *tn) { return tn && !(tn->flags & (TN_LIT | TN_DUMMY)); }

// Register pressure before allocation: values of the block still waiting
// for a use. The counts are kept by TN number in arrays that live from
// block to block (the pick loop asks them for every candidate at every
// pick); only the entries a block set are cleared for the next.
struct Pressure {
  std::vector<int32_t> remaining;  // uses not yet scheduled
  std::vector<uint8_t> live_out, defined;
  std::vector<int32_t> touched;    // numbers set in the arrays
  int cur[3] = {0, 0, 0};
  int slope1 = 6, knee = 8, slope2 = 2, base = 10;

  // Makes room for the TN's number and remembers it for the next reset.
  size_t slot(const TN *t) {
    const size_t k = (size_t)t->number;
    if (k >= remaining.size()) {
      const size_t size = std::max(k + 1, remaining.size() * 2);
      remaining.resize(size, 0);
      live_out.resize(size, 0);
      defined.resize(size, 0);
    }
    if (!remaining[k] && !live_out[k] && !defined[k]) touched.push_back((int32_t)k);
    return k;
  }
  int32_t uses_left(const TN *t) const {
    return (size_t)t->number < remaining.size() ? remaining[(size_t)t->number] : 0;
  }
  bool is_live_out(const TN *t) const {
    return (size_t)t->number < live_out.size() && live_out[(size_t)t->number];
  }

  void init(BB *bb, const std::vector<CGINS *> &insns) {
    for (int32_t k : touched) remaining[(size_t)k] = live_out[(size_t)k] = defined[(size_t)k] = 0;
    touched.clear();
    cur[0] = cur[1] = cur[2] = 0;
    for (GRB *g = BB_GRB_List(bb); g; g = g->next)
      if (g->tn && (g->flags & GRB_LIVE_OUT) && counts(g->tn)) live_out[slot(g->tn)] = 1;
    for (CGINS *c : insns) {
      if (!c->ins) continue;
      for (int i = 0; i < c->ins->count; ++i) {
        const TN *t = c->ins->ops[i];
        if (!counts(t)) continue;
        const size_t k = slot(t);
        if (!defined[k] && !remaining[k]) ++cur[class_of(t)];  // live on entry
        ++remaining[k];
      }
      if (counts(c->ins->result)) defined[slot(c->ins->result)] = 1;
    }
  }
  // Change in live values when the instruction issues.
  void delta(const CGINS *c, int d[3]) const {
    d[0] = d[1] = d[2] = 0;
    if (!c->ins) return;
    const TN *r = c->ins->result;
    if (counts(r) && (uses_left(r) > 0 || is_live_out(r))) ++d[class_of(r)];
    for (int i = 0; i < c->ins->count; ++i) {
      const TN *t = c->ins->ops[i];
      if (!counts(t) || is_live_out(t)) continue;
      bool dup = false;
      for (int j = 0; j < i; ++j) dup |= c->ins->ops[j] == t;
      if (dup) continue;
      int uses_here = 0;
      for (int j = 0; j < c->ins->count; ++j) uses_here += c->ins->ops[j] == t;
      if (uses_left(t) == uses_here) --d[class_of(t)];
    }
  }
  // Whether the instruction ends some value's life in the block.
  bool releases(const CGINS *c) const {
    if (!c->ins) return false;
    for (int i = 0; i < c->ins->count; ++i) {
      const TN *t = c->ins->ops[i];
      if (!counts(t) || is_live_out(t)) continue;
      int uses_here = 0;
      for (int j = 0; j < c->ins->count; ++j) uses_here += c->ins->ops[j] == t;
      if (uses_left(t) == uses_here) return true;
    }
    return false;
  }
  int cost(const CGINS *c) const {
    int d[3];
    delta(c, d);
    int h = 0;
    for (int k = 0; k < 3; ++k)
      if (d[k] > 0) h = std::max(h, cur[k] + d[k] - AVAILABLE[k]);
    if (h <= 0) return 0;
    long v = h <= knee + 1 ? (long)(h - 1) * slope1 + base : (long)knee * slope1 + (long)(h - knee) * slope2 + base;
    return (int)std::min(v, 20000L);
  }
  void commit(const CGINS *c) {
    int d[3];
    delta(c, d);
    for (int k = 0; k < 3; ++k) cur[k] += d[k];
    for (int i = 0; i < c->ins->count; ++i)
      if (counts(c->ins->ops[i])) --remaining[(size_t)c->ins->ops[i]->number];
  }
};

int param_or(int n, int dflt) { return compiler_params[n].given ? compiler_params[n].value : dflt; }

// Issues the block in its present order through the model; answers the
// cycle of its last instruction.
int simulate(const std::vector<CGINS *> &insns, int pass) {
  Model_Reset(pass, (int)insns.size());
  for (CGINS *c : insns) {
    Model_Trial_Issue(c);
    Model_Issue(c);
  }
  return insns.empty() ? 0 : Model_Issue_Cycle(insns.back());
}

void print_list(const char *title, BB *bb, int pass, int crit) {
  std::printf("  ----- Instructions %s, pCGSchContext->pass=%d, BB%d, pCGSchContext->crit_path_len=%d\n", title, pass,
              bb->number, crit);
  std::printf(" seq lsrt cc clstr CGINS\n");
  for (CGINS *c = BB_First_CGINS(bb); c; c = c->next)
    std::printf("%4d%5d %2x %3d %s\n", c->seq, Model_Issue_Cycle(c), 0, c->cluster, CGINS_Text(c, TEXT_LISTING));
}

}  // namespace

void CG_Schedule(BB *bb, int pass) {
  const int group = trace_group(pass);
  const bool refused = !Opt_Step_Allowed("schedule");
  const int level = ctrl_num(CTRL_sched);
  // The -Xcheck instrumentation stays where it was put: the first pass
  // leaves the order of every block alone.
  const bool checked = pass == 1 && ctrl_items(CTRL_check) != nullptr;
  const bool wanted = !refused && !checked && level >= (pass == 1 ? 1 : 2);
  const int mode = (int)traced(group, 7, bb);

  const int n = Build_Dep_Graph(bb, pass != 1);
  if (n > MAX_BLOCK) {
    SET_ERROR_SITE("cgsch", __LINE__);
    Fatal_Error("Function too big (>64k instructions)");
  }
  if (n == 0) return;
  // The block's lists live from block to block: most blocks are a few
  // instructions, and each pass visits every block.
  static std::vector<CGINS *> by_seq, ready, order;
  static std::vector<int> height, lstart, pending;
  static std::vector<int32_t> cycles;
  by_seq.clear();
  for (CGINS *c = BB_First_CGINS(bb); c; c = c->next) by_seq.push_back(c);

  const Sched_Weights &w = Machine_Model_Weights();
  const bool timing = traced(group, 8, bb) != 0;
  if (traced(group, 16 | 8, bb)) {
    std::printf("---- Entering CG_Schedule, pCGSchContext->pass %d, BB%d of %s, ", pass, bb->number, Cur_PU_Name());
    if (pass == 1)
      std::printf("Wts=(%d,%d,%d,%d,%d,0)\n", w.w_delay, w.w_cp, w.p_base, w.w_norelease, w.w_release);
    else
      std::printf("Wts=(%d,%d)\n", pass == 2 ? w.w_rdelay : 0, pass == 2 ? w.w_rcp : 0);
  }
  // The model's run over the block as it stands and as it is left only
  // feeds the traces: nothing after the pass reads the model's state.
  const bool model_traced = traced(group, 0xC000) != 0;
  const bool listed = traced(group, 16, bb) != 0;
  const int cycles_before = timing || model_traced ? simulate(by_seq, pass) : 0;

  // Mode 0 and 1 reorder (1 only blocks of at most 1000 instructions);
  // other modes keep the order.
  const bool reorder = wanted && (mode == 0 || (mode == 1 && n <= 1000));
  if (reorder) {
    // Latest start of every instruction on the critical path.
    height.assign((size_t)n, 0);
    for (int i = n - 1; i >= 0; --i) {
      CGINS *c = by_seq[(size_t)i];
      for (const DEPLST *a = CGINS_Succs(c); a; a = a->next_out)
        height[(size_t)i] = std::max(height[(size_t)i], height[(size_t)a->to->seq] + Model_Latency(c, a->to, a->kind));
    }
    const int crit = *std::max_element(height.begin(), height.end());
    lstart.resize((size_t)n);
    pending.assign((size_t)n, 0);
    for (int i = 0; i < n; ++i) lstart[(size_t)i] = crit - height[(size_t)i];
    for (CGINS *c : by_seq)
      for (const DEPLST *a = CGINS_Succs(c); a; a = a->next_out) ++pending[(size_t)a->to->seq];

    // Reused from block to block: its arrays are as long as the TN numbers.
    static Pressure pressure;
    if (pass == 1) {
      pressure.slope1 = param_or(37, 6);
      pressure.knee = param_or(38, 8);
      pressure.slope2 = param_or(39, 2);
      pressure.base = w.p_base;
      pressure.init(bb, by_seq);
    }
    const int w_delay = pass == 1 ? w.w_delay : pass == 2 ? w.w_rdelay : 0;
    const int w_cp = pass == 1 ? w.w_cp : pass == 2 ? w.w_rcp : 0;
    const bool picks_traced = traced(group, 512 | 2048, bb) != 0;
    // Past the cheap terms a candidate's score only grows, unless a weight
    // or a pressure parameter given is negative: one whose critical-path
    // term and bonus already reach the best score cannot win and is not
    // asked about further (the model's trace shows every trial as before).
    const bool pass1_cost_grows = pass != 1 || (w.w_norelease >= 0 && pressure.slope1 >= 0 && pressure.knee >= 0 &&
                                                pressure.slope2 >= 0 && pressure.base >= 0);
    const bool prune = w_delay >= 0 && pass1_cost_grows && !traced(group, 0xC000);

    ready.clear();
    for (CGINS *c : by_seq)
      if (!pending[(size_t)c->seq]) ready.push_back(c);
    order.clear();
    Model_Reset(pass, n);
    while (!ready.empty()) {
      size_t best = 0;
      if (ready.size() > 1) {
        int min_lstart = INT_MAX;
        for (CGINS *c : ready) min_lstart = std::min(min_lstart, lstart[(size_t)c->seq]);
        long best_t = LONG_MAX;
        for (size_t k = 0; k < ready.size(); ++k) {
          CGINS *c = ready[k];
          // The cheap term first: the trial issue and the pressure cost
          // only for a candidate that can still beat the best.
          long t = (long)(lstart[(size_t)c->seq] - min_lstart) * w_cp;
          // The model's bonus (odd-word pairing, nops) steers pass 1 only.
          const int bonus = pass == 1 ? Model_Bonus(c) : 0;
          if (prune && t + bonus >= best_t) continue;
          // Before allocation an instruction that frees no register waits
          // behind one that does.
          if (pass == 1 && !pressure.releases(c)) t += w.w_norelease;
          if (t < best_t) {
            t += (long)Model_Trial_Issue(c) * w_delay;
            if (pass == 1 && t < best_t) t += pressure.cost(c);
          }
          t += bonus;
          // Candidates come in sequence order: a tie keeps the earlier.
          if (t < best_t) {
            best_t = t;
            best = k;
          }
        }
      }
      CGINS *pick = ready[best];
      ready.erase(ready.begin() + (long)best);
      if (picks_traced) std::printf("  picked %d %s\n", pick->seq, CGINS_Text(pick, TEXT_LISTING));
      Model_Issue(pick);
      if (pass == 1) pressure.commit(pick);
      order.push_back(pick);
      for (const DEPLST *a = CGINS_Succs(pick); a; a = a->next_out)
        if (--pending[(size_t)a->to->seq] == 0)
          ready.insert(std::lower_bound(ready.begin(), ready.end(), a->to,
                                        [](const CGINS *x, const CGINS *y) { return x->seq < y->seq; }),
                       a->to);
    }
    if ((int)order.size() != n) {
      // Arcs only go forward in the old order, so every instruction becomes
      // ready; a shortfall is a broken graph and the old order stays.
      SET_ERROR_SITE("cgsch", __LINE__);
      Internal_Error("Scheduling deadlock in BB%d", bb->number);
    }
    bool changed = false;
    for (int i = 0; i < n; ++i) changed |= order[(size_t)i] != by_seq[(size_t)i];
    if (changed) {
      // After allocation the instructions' cycle numbers stay increasing in
      // the new order (the allocator's structures compare them).
      cycles.clear();
      for (CGINS *c : by_seq) cycles.push_back(c->cycle);
      std::sort(cycles.begin(), cycles.end());
      CGINS *prev = nullptr;
      for (int i = 0; i < n; ++i) {
        CGINS *c = order[(size_t)i];
        c->prev = prev;
        c->next = nullptr;
        if (prev) prev->next = c;
        else BB_First_CGINS(bb) = c;
        if (pass != 1) c->cycle = cycles[(size_t)i];
        prev = c;
      }
      BB_Last_CGINS(bb) = prev;
    }
  }

  // The order now in the block, through the model once more.
  std::vector<CGINS *> &final_order = by_seq;
  final_order.clear();
  for (CGINS *c = BB_First_CGINS(bb); c; c = c->next) final_order.push_back(c);
  const int cycles_after = timing || model_traced || listed ? simulate(final_order, pass) : 0;
  if (listed) print_list("upon exiting CG_Schedule", bb, pass, 0);
  if (timing)
    std::printf("sched timing,p%d\t%s\tBB%d\t%d\t%d\t%d\n", pass, Cur_PU_Name(), bb->number, n, cycles_after + 2,
                cycles_before - cycles_after);
  // The arcs go before the positions change: an instruction's lists are
  // found by its position.
  Release_Dep_Graph(bb);
  for (int i = 0; i < n; ++i) final_order[(size_t)i]->seq = i;
  if (traced(group, 16 | 8, bb))
    std::printf("---- Leaving CG_Schedule, pCGSchContext->pass %d, BB%d of %s ----\n", pass, bb->number,
                Cur_PU_Name());
}
