// The graph checks.
#include "cor/ssa/ssa_check.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <unordered_map>
#include <vector>

#include "com/driver/errors.h"
#include "com/ir/acir.h"
#include "com/ir/tn.h"
#include "cor/ssa/ssa_build.h"
#include "cor/ssa/ssa_graph.h"

namespace {

// The check's finding goes to the trace output (the checks are a trace
// option); the internal error names the check by its line.
[[noreturn]] void fail_at(int line, const char *after, const char *what, const CNode *n) {
  std::printf("SSA graph of %s after %s: %s at %s\n", ctxt.routine, after, what, node_label(n).c_str());
  std::fflush(stdout);
  SET_ERROR_SITE("ssa_check", line);
  Internal_Error("SSA graph of %s after %s: %s at %s", ctxt.routine, after, what, node_label(n).c_str());
}
#define fail(after, what, n) fail_at(__LINE__, after, what, n)

// Definition ids of the data flow: 0 stands for "no definition" (an entry
// value that is not a parameter), 1.. for instruction nodes and live-in
// values.
struct Def_Flow {
  std::unordered_map<const CNode *, int> id;
  std::vector<const CNode *> by_id{nullptr};
  std::unordered_map<int32_t, std::vector<int>> defs_of;  // TN number -> ids
  std::vector<std::vector<uint64_t>> in, out;
  size_t words = 0;
};

void set_bit(std::vector<uint64_t> &v, int i) { v[(size_t)i / 64] |= 1ull << (i % 64); }
bool get_bit(const std::vector<uint64_t> &v, int i) { return v[(size_t)i / 64] >> (i % 64) & 1; }

int def_id(Def_Flow &f, const CNode *n) {
  auto it = f.id.find(n);
  if (it != f.id.end()) return it->second;
  int i = (int)f.by_id.size();
  f.id[n] = i;
  f.by_id.push_back(n);
  f.defs_of[n->tn->number].push_back(i);
  return i;
}

// The definitions (ids) a kid stands for: phis expand to the kids of
// their reached predecessors (a work list: phi chains may be long).
void leaves(const CNode *kid, Def_Flow &f, std::set<int> &out) {
  std::set<const CNode *> seen;
  std::vector<const CNode *> work{kid};
  while (!work.empty()) {
    const CNode *k = work.back();
    work.pop_back();
    if (!k || !seen.insert(k).second) continue;
    if (k->kind == NODE_PHI) {
      const auto &preds = ctxt.graph.preds[(size_t)k->bb->index];
      for (size_t i = 0; i < k->kids.size() && i < preds.size(); ++i)
        if (ctxt.dom.reached(preds[i])) work.push_back(k->kids[i]);
      continue;
    }
    if (k->kind == NODE_EXPOSED) {
      out.insert(0);
      continue;
    }
    auto it = f.id.find(k);
    out.insert(it == f.id.end() ? -1 : it->second);
  }
}

void structure(const char *after) {
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    const BB_Info &b = ctxt.blocks[i];
    // The node list is the ACIR chain, which is the block's own.
    INSCH *l = b.acir_bb->first;
    if ((l && l->prev) || (b.acir_bb->last && b.acir_bb->last->next))
      fail(after, "instruction chain runs into another block", b.end);
    for (size_t k = 0; k < b.nodes.size(); ++k) {
      const CNode *n = b.nodes[k];
      while (l && !l->ins && l != b.acir_bb->last) l = l->next;
      if (n->kind != NODE_INS || n->insch != l) fail(after, "node list and instruction chain differ", n);
      if (n->bb != &b || n->order != (int32_t)k) fail(after, "node out of place", n);
      if (n->tn != l->ins->result) fail(after, "result differs from the instruction's", n);
      l = l == b.acir_bb->last ? nullptr : l->next;
    }
    while (l && !l->ins && l != b.acir_bb->last) l = l->next;
    if (l && l->ins) fail(after, "instruction without a node", b.end);
    // The block's table of last definitions names, for each TN it defines,
    // the last node defining it, and nothing else.
    size_t defined = 0;
    for (size_t k = b.nodes.size(); k-- > 0;) {
      const CNode *n = b.nodes[k];
      if (!tn_followed(n->tn)) continue;
      const CNode *last = b.last_def.find(n->tn->number);
      if (!last || last->tn != n->tn || last->order < n->order)
        fail(after, "last definition in the block is wrong", n);
      else if (last == n)
        ++defined;
    }
    if (defined != b.last_def.size()) fail(after, "last definition of a TN the block does not define", b.end);
    auto check_kids = [&](const CNode *n) {
      for (size_t k = 0; k < n->kids.size(); ++k) {
        const CNode *kid = n->kids[k];
        TN *t = n->kind == NODE_PHI ? n->tn : kid_tn_in_acir(n, (int)k);
        if (!kid) {
          if (t) fail(after, "operand without a kid", n);
          continue;
        }
        if (kid->kind == NODE_FREE) fail(after, "kid is a deleted node", n);
        if (kid->tn != t) fail(after, "kid's TN differs from the operand", n);
        if (std::count(kid->users.begin(), kid->users.end(), n) !=
            std::count(n->kids.begin(), n->kids.end(), kid))
          fail(after, "user and kid lists disagree", n);
      }
    };
    for (const CNode *n : b.nodes) check_kids(n);
    check_kids(b.end);
    for (const CNode *p : b.phis) {
      if (p->kind != NODE_PHI) fail(after, "deleted phi in a phi list", p);
      if ((p->flags & NF_POPULATED) && p->kids.size() != ctxt.graph.preds[i].size())
        fail(after, "phi kids differ from the predecessors", p);
      check_kids(p);
    }
  }
}

void data_flow(const char *after) {
  Def_Flow f;
  const size_t nb = ctxt.blocks.size();
  for (size_t i = 1; i < nb; ++i)
    for (const CNode *n : ctxt.blocks[i].nodes)
      if (tn_followed(n->tn)) def_id(f, n);
  for (auto &[t, n] : ctxt.live_in) def_id(f, n);
  const size_t ndefs = f.by_id.size();
  if ((ndefs / 64 + 1) * nb > 4000000) return;  // too large: structure only
  f.words = ndefs / 64 + 1;
  f.in.assign(nb, std::vector<uint64_t>(f.words, 0));
  f.out = f.in;
  // Entry: the live-in values. Paths without a definition are not
  // compared: a kid may add "no definition" (an exposed use) freely.
  std::vector<uint64_t> entry(f.words, 0);
  for (auto &[t, n] : ctxt.live_in) set_bit(entry, f.id[n]);
  auto transfer = [&](size_t b, std::vector<uint64_t> v) {
    for (const CNode *n : ctxt.blocks[b].nodes) {
      if (!tn_followed(n->tn)) continue;
      for (int d : f.defs_of[n->tn->number]) v[(size_t)d / 64] &= ~(1ull << (d % 64));
      if (auto it = f.id.find(n); it != f.id.end()) set_bit(v, it->second);
    }
    return v;
  };
  for (bool changed = true; changed;) {
    changed = false;
    for (int b : ctxt.rpo) {
      if (b == 0) continue;
      std::vector<uint64_t> v = b == 1 ? entry : std::vector<uint64_t>(f.words, 0);
      for (int p : ctxt.graph.preds[(size_t)b])
        for (size_t w = 0; w < f.words; ++w) v[w] |= f.out[(size_t)p][w];
      f.in[(size_t)b] = v;
      std::vector<uint64_t> o = transfer((size_t)b, v);
      if (o != f.out[(size_t)b]) {
        f.out[(size_t)b] = std::move(o);
        changed = true;
      }
    }
  }
  // Every use in a reached block.
  for (int b : ctxt.rpo) {
    if (b == 0) continue;
    std::vector<uint64_t> v = f.in[(size_t)b];
    auto check_use = [&](const CNode *n, size_t slot, const TN *t) {
      if (!tn_followed(t)) return;
      std::set<int> want;
      for (int d : f.defs_of[t->number])
        if (get_bit(v, d)) want.insert(d);
      std::set<int> got;
      leaves(n->kids[slot], f, got);
      got.erase(0);
      if (got.count(-1)) fail(after, "kid is not a definition", n);
      if (got != want) fail(after, "kid does not stand for the reaching definitions", n);
    };
    for (const CNode *n : ctxt.blocks[(size_t)b].nodes) {
      for (size_t k = 0; k < n->kids.size(); ++k) check_use(n, k, kid_tn_in_acir(n, (int)k));
      if (tn_followed(n->tn)) {
        for (int d : f.defs_of[n->tn->number]) v[(size_t)d / 64] &= ~(1ull << (d % 64));
        set_bit(v, f.id[n]);
      }
    }
    const CNode *e = ctxt.blocks[(size_t)b].end;
    for (size_t k = 0; k < e->kids.size(); ++k) check_use(e, k, kid_tn_in_acir(e, (int)k));
  }
}

}  // namespace

void verify_ssa(const char *after) {
  structure(after);
  data_flow(after);
}
