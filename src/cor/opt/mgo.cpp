#include "cor/opt/mgo.h"

#include <cstdio>

#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/tn.h"
#include "cor/opt/flow_sensitive.h"
#include "cor/opt/opt_flowgraph.h"

namespace {

struct Motions {
  std::vector<Bits> qinsert, qdelete;
};

void decide(Motions &M, const std::vector<char> *domain) {
  M.qinsert.assign((size_t)FSA.nb, {});
  M.qdelete.assign((size_t)FSA.nb, {});
  for (int32_t b = 1; b < FSA.nb - 1; ++b) {
    const size_t i = (size_t)b;
    if (domain && (i >= domain->size() || !(*domain)[i])) continue;
    Bits &ins = M.qinsert[i], &del = M.qdelete[i];
    ins = FSA.xpp_out[i];
    del = FSA.xpp_in[i];
    for (size_t w = 0; w < ins.w.size(); ++w) {
      const uint64_t c = w < FSA.cands.w.size() ? FSA.cands.w[w] : 0;
      ins.w[w] &= ~FSA.av_out[i].w[w] & (~FSA.transp[i].w[w] | ~FSA.xpp_in[i].w[w]) & c;
      del.w[w] &= FSA.ant_loc[i].w[w] & c;
    }
  }
  if (Query_Trace_Flag(10, 1))
    std::fprintf(trace_file ? trace_file : stdout, "OPT: Computation of Qinsert, Qdelete and Oinsert Vectors Completed\n");
}

// Whether the motion of e out of block j is useless: every way back from
// j meets an insertion of e before a deletion of e, the routine's entry
// or j again (a way around a loop), and every way on from the insertions
// and the blocks between (`path`) leads to j without passing an insertion
// again.
// The computation then runs exactly as often as before, only earlier.
bool motion_is_useless(const Motions &M, int32_t j, size_t e,
                       std::vector<int32_t> &inserts, std::vector<int32_t> &path) {
  std::vector<char> state((size_t)FSA.nb, 0);  // 1 j or between, 2 insertion
  state[(size_t)j] = 1;
  std::vector<int32_t> work{j};
  while (!work.empty()) {
    const int32_t p = work.back();
    work.pop_back();
    const auto &preds = OFG.preds[(size_t)p];
    if (preds.empty()) return false;
    for (int32_t q : preds) {
      if (q < 1 || q == j || M.qdelete[(size_t)q].test(e)) return false;
      if (M.qinsert[(size_t)q].test(e)) {
        if (!state[(size_t)q]) inserts.push_back(q);
        state[(size_t)q] = 2;
        continue;
      }
      if (state[(size_t)q]) continue;
      state[(size_t)q] = 1;
      path.push_back(q);
      work.push_back(q);
    }
  }
  for (const auto *blocks : {&inserts, &path})
    for (int32_t b : *blocks)
      for (int32_t s : OFG.succs[(size_t)b])
        if (s < 1 || s >= FSA.nb || state[(size_t)s] != 1) return false;
  return true;
}

// A motion is useless when the deleted computation comes back at the end
// of blocks from which every way leads to the deleting block: the code
// runs as often as before and only lives longer. A loop header's
// computation moved to the pre-header and onto the back edges is such a
// motion (and costs a block on the back edges when the loop has several),
// and so is a computation of a loop's last block moved up into the block
// that starts each iteration.
void elim_useless_motions(Motions &M, const std::vector<char> *keep_in) {
  for (int32_t j = FSA.nb - 2; j >= 1; --j) {
    if (keep_in && (size_t)j < keep_in->size() && (*keep_in)[(size_t)j]) continue;
    Bits &del = M.qdelete[(size_t)j];
    std::vector<size_t> order;
    del.each([&](size_t e) { order.push_back(e); });
    // From the highest number down: a value's users come after it, and
    // a user's dropped motion frees the value's.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
      const size_t e = *it;
      std::vector<int32_t> path, inserts;
      if (!motion_is_useless(M, j, e, inserts, path)) continue;
      // What is computed from e must not lean on the motion.
      bool leans = false;
      for (int32_t u : FSA_Users((int32_t)e)) {
        leans = leans || del.test((size_t)u) || M.qinsert[(size_t)j].test((size_t)u);
        for (int32_t k : path) leans = leans || M.qinsert[(size_t)k].test((size_t)u);
        for (int32_t k : inserts) leans = leans || M.qinsert[(size_t)k].test((size_t)u);
      }
      if (leans) continue;
      for (int32_t c : inserts) M.qinsert[(size_t)c].clear(e);
      del.clear(e);
    }
  }
}

// The insertions of one block, each after the candidates it reads.
void insertion_order(const Bits &set, std::vector<INS *> &out) {
  Bits done;
  auto emit = [&](auto &&self, size_t h) -> void {
    done.set(h);
    const INS *I = FSA.def[h];
    for (int i = 0; i < I->count; ++i)
      if (const TN *o = I->ops[i]; o && !(o->flags & TN_LIT) && set.test((size_t)o->number) && !done.test((size_t)o->number))
        self(self, (size_t)o->number);
    out.push_back(FSA.def[h]);
  };
  set.each([&](size_t h) {
    if (!done.test(h)) emit(emit, h);
  });
}

// The blocks as the motions leave them.
std::vector<std::vector<INS *>> rewritten(const Motions &M) {
  std::vector<std::vector<INS *>> seq = FSA.seq;
  for (int32_t b = 1; b < FSA.nb - 1; ++b) {
    std::vector<INS *> &s = seq[(size_t)b];
    Bits gone;
    std::vector<INS *> kept;
    for (INS *I : s) {
      const TN *c = I->result;
      if (c && M.qdelete[(size_t)b].test((size_t)c->number) && !gone.test((size_t)c->number)) {
        gone.set((size_t)c->number);
        continue;
      }
      kept.push_back(I);
    }
    insertion_order(M.qinsert[(size_t)b], kept);
    s = std::move(kept);
  }
  return seq;
}

bool apply(const Motions &M) {
  bool changed = false;
  for (int32_t b = 1; b < FSA.nb - 1; ++b) {
    BB *bb = OFG.bbs[(size_t)b];
    const Bits &del = M.qdelete[(size_t)b];
    int32_t line = bb->last_line;
    Scope_Rec *scope = nullptr;
    if (!del.empty()) {
      Bits gone;
      for (INSCH *l = bb->first; l;) {
        INSCH *next = l == bb->last ? nullptr : l->next;
        const TN *c = l->ins ? l->ins->result : nullptr;
        if (c && del.test((size_t)c->number) && !gone.test((size_t)c->number)) {
          gone.set((size_t)c->number);
          Delete_INS(bb, l);
          changed = true;
        }
        l = next;
      }
    }
    if (M.qinsert[(size_t)b].empty()) continue;
    if (bb->last) {
      line = bb->last->line;
      scope = bb->last->scope;
    }
    std::vector<INS *> order;
    insertion_order(M.qinsert[(size_t)b], order);
    for (INS *I : order) {
      INSCH *made = Insert_INS(I, nullptr, bb, false, nullptr);
      const size_t h = (size_t)I->result->number;
      made->line = scope ? line : FSA.def_line[h];
      made->scope = scope ? scope : FSA.def_scope[h];
      changed = true;
    }
  }
  return changed;
}

}  // namespace

bool Main_Global_Opt(bool keep_useless, const std::vector<char> *domain, const std::vector<char> *keep_in) {
  Bits left_out;
  for (int round = 0; round < 4; ++round) {
    if (round > 0 && !Flow_Sensitive_Analysis(left_out)) return false;
    Motions M;
    decide(M, domain);
    if (!keep_useless) elim_useless_motions(M, keep_in);
    Bits stale;
    if (FSA_Reads_Available(rewritten(M), stale)) return apply(M);
    stale.each([&](size_t t) { left_out.set(t); });
  }
  return false;
}
