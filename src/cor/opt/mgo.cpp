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

// Partial availability at the blocks' entries: the candidate is computed on
// some way into the block and not changed since.
std::vector<Bits> partially_available() {
  std::vector<Bits> in((size_t)FSA.nb), out((size_t)FSA.nb);
  for (int32_t b = 0; b < FSA.nb; ++b) {
    const size_t width = FSA.transp[(size_t)b].w.size() * 64;
    in[(size_t)b].assign(width, false);
    out[(size_t)b].assign(width, false);
  }
  for (bool changed = true; changed;) {
    changed = false;
    for (int32_t b : OFG.dfs) {
      if (b < 1 || b >= FSA.nb - 1) continue;
      Bits n = in[(size_t)b];
      for (int32_t p : OFG.preds[(size_t)b])
        if (p >= 0 && p < FSA.nb)
          for (size_t k = 0; k < n.w.size() && k < out[(size_t)p].w.size(); ++k) n.w[k] |= out[(size_t)p].w[k];
      Bits o = n;
      for (size_t k = 0; k < o.w.size(); ++k)
        o.w[k] = (o.w[k] & FSA.transp[(size_t)b].w[k]) | FSA.av_loc[(size_t)b].w[k];
      if (n != in[(size_t)b] || o != out[(size_t)b]) changed = true;
      in[(size_t)b] = std::move(n);
      out[(size_t)b] = std::move(o);
    }
  }
  return in;
}

// A motion none of whose deletions removes a computation that some way into
// its block has made already saves nothing on any way: each way through a
// deleting block gets the computation back from an insertion on that way,
// and one insertion never serves two deletions of one way (the first would
// have made the second partially available). It only makes the value live
// longer, as a loop's increment computed an iteration ahead for the way out
// of the loop does. Such motions are dropped whole, a value's after the
// motions of what is computed from it.
void elim_unsaving_motions(Motions &M, const std::vector<char> *keep_in) {
  const std::vector<Bits> pav = partially_available();
  Bits deleted, saving, inserted;
  for (int32_t b = 1; b < FSA.nb - 1; ++b) {
    const bool keep = keep_in && (size_t)b < keep_in->size() && (*keep_in)[(size_t)b];
    M.qdelete[(size_t)b].each([&](size_t e) {
      deleted.set(e);
      if (keep || pav[(size_t)b].test(e)) saving.set(e);
    });
    M.qinsert[(size_t)b].each([&](size_t e) { inserted.set(e); });
  }
  std::vector<size_t> order;
  deleted.each([&](size_t e) {
    if (!saving.test(e)) order.push_back(e);
  });
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const size_t e = *it;
    bool leans = false;
    for (int32_t u : FSA_Users((int32_t)e)) leans = leans || inserted.test((size_t)u);
    if (leans) continue;
    for (int32_t b = 1; b < FSA.nb - 1; ++b) {
      M.qinsert[(size_t)b].clear(e);
      M.qdelete[(size_t)b].clear(e);
    }
    inserted.clear(e);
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
    if (!keep_useless) {
      elim_unsaving_motions(M, keep_in);
      elim_useless_motions(M, keep_in);
    }
    Bits stale;
    if (FSA_Reads_Available(rewritten(M), stale)) return apply(M);
    stale.each([&](size_t t) { left_out.set(t); });
  }
  return false;
}
