// Dominators, frontiers, phi placement and loops of the SSA optimiser's
// block graph, against reference computations from the definitions on
// hand-built and random graphs.
#include "cor/ssa/bb_graph.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <random>
#include <set>
#include <vector>

namespace {

// Blocks 1..n-1, entry 1; `ret` blocks flow to the exit pseudo-block 0.
Flow_Graph make(int n, const std::vector<std::pair<int, int>> &edges, const std::vector<int> &ret) {
  Flow_Graph g;
  g.resize(n);
  for (auto [a, b] : edges) g.add_edge(a, b);
  for (int r : ret) g.add_edge(r, 0);
  return g;
}

// Reference dominator sets: Dom(root) = {root}, Dom(b) = {b} + the
// intersection over reached predecessors, iterated to a fixed point.
std::vector<std::set<int>> reference_dominators(const Flow_Graph &g, int root, bool reverse) {
  const int n = g.size();
  std::vector<char> reached((size_t)n, 0);
  std::vector<int> work{root};
  reached[(size_t)root] = 1;
  while (!work.empty()) {
    int b = work.back();
    work.pop_back();
    for (int s : reverse ? g.preds[(size_t)b] : g.succs[(size_t)b])
      if (!reached[(size_t)s]) reached[(size_t)s] = 1, work.push_back(s);
  }
  std::set<int> all;
  for (int b = 0; b < n; ++b)
    if (reached[(size_t)b]) all.insert(b);
  std::vector<std::set<int>> dom((size_t)n);
  for (int b = 0; b < n; ++b) dom[(size_t)b] = reached[(size_t)b] ? all : std::set<int>{};
  dom[(size_t)root] = {root};
  for (bool changed = true; changed;) {
    changed = false;
    for (int b = 0; b < n; ++b) {
      if (b == root || !reached[(size_t)b]) continue;
      std::set<int> d = all;
      for (int p : reverse ? g.succs[(size_t)b] : g.preds[(size_t)b]) {
        if (!reached[(size_t)p]) continue;
        std::set<int> keep;
        for (int x : d)
          if (dom[(size_t)p].count(x)) keep.insert(x);
        d = keep;
      }
      d.insert(b);
      if (d != dom[(size_t)b]) dom[(size_t)b] = d, changed = true;
    }
  }
  return dom;
}

// DF(x) = { y : x dominates a predecessor of y and x does not strictly
// dominate y }.
std::vector<std::set<int>> reference_frontiers(const Flow_Graph &g, const std::vector<std::set<int>> &dom) {
  const int n = g.size();
  std::vector<std::set<int>> df((size_t)n);
  for (int y = 0; y < n; ++y) {
    if (dom[(size_t)y].empty() || g.preds[(size_t)y].size() < 2) continue;
    for (int p : g.preds[(size_t)y]) {
      if (dom[(size_t)p].empty()) continue;
      for (int x : dom[(size_t)p])
        if (x == y || !dom[(size_t)y].count(x)) df[(size_t)x].insert(y);
    }
  }
  return df;
}

// Phi blocks of a variable defined in `defs`: the closure of DF over the
// joins (at least two predecessors), the exit pseudo-block left out.
std::set<int> reference_phis(const Flow_Graph &g, const std::vector<std::set<int>> &df, std::set<int> defs) {
  std::set<int> phis;
  for (bool changed = true; changed;) {
    changed = false;
    for (int d : std::set<int>(defs))
      for (int y : df[(size_t)d])
        if (y != 0 && g.preds[(size_t)y].size() >= 2 && phis.insert(y).second) defs.insert(y), changed = true;
  }
  return phis;
}

void expect_agrees(const Flow_Graph &g, const char *what) {
  SCOPED_TRACE(what);
  for (bool reverse : {false, true}) {
    const int root = reverse ? 0 : 1;
    Dom_Tree t = compute_dominators(g, root, reverse);
    auto ref = reference_dominators(g, root, reverse);
    for (int a = 0; a < g.size(); ++a)
      for (int b = 0; b < g.size(); ++b)
        ASSERT_EQ(t.dominates(a, b), ref[(size_t)b].count(a) > 0) << a << " dom " << b << " reverse " << reverse;
    if (reverse) continue;
    auto df = dominance_frontiers(g, t, false);
    auto rdf = reference_frontiers(g, ref);
    for (int b = 0; b < g.size(); ++b)
      EXPECT_EQ(std::set<int>(df[(size_t)b].begin(), df[(size_t)b].end()), rdf[(size_t)b]) << "DF of " << b;
    for (int a = 1; a < g.size(); ++a)
      for (int b = a; b < g.size(); ++b) {
        std::vector<int> defs{a, b};
        auto got = iterated_frontier(g, df, defs);
        EXPECT_EQ(std::set<int>(got.begin(), got.end()), reference_phis(g, rdf, {a, b})) << a << "," << b;
      }
  }
}

TEST(BlockGraph, HandBuiltShapesAgreeWithDefinitions) {
  // if-then-else, a while loop with a break, nested loops, an irreducible
  // pair, an unreachable block, a block that never returns.
  expect_agrees(make(5, {{1, 2}, {1, 3}, {2, 4}, {3, 4}}, {4}), "diamond");
  expect_agrees(make(6, {{1, 2}, {2, 3}, {3, 2}, {3, 4}, {2, 5}, {4, 5}}, {5}), "loop with break");
  expect_agrees(make(7, {{1, 2}, {2, 3}, {3, 4}, {4, 3}, {4, 5}, {5, 2}, {5, 6}}, {6}), "nested loops");
  expect_agrees(make(5, {{1, 2}, {1, 3}, {2, 3}, {3, 2}, {3, 4}}, {4}), "irreducible");
  expect_agrees(make(5, {{1, 2}, {3, 2}, {2, 4}}, {4}), "unreachable predecessor");
  expect_agrees(make(5, {{1, 2}, {1, 3}, {3, 3}, {2, 4}}, {4}), "endless loop");
}

TEST(BlockGraph, RandomGraphsAgreeWithDefinitions) {
  std::mt19937 rng(49);
  for (int round = 0; round < 200; ++round) {
    const int n = 3 + (int)(rng() % 12);
    std::vector<std::pair<int, int>> edges;
    std::vector<int> ret;
    for (int b = 1; b < n; ++b) {
      int outs = (int)(rng() % 3);
      if (b + 1 < n && rng() % 2) edges.push_back({b, b + 1});
      for (int k = 0; k < outs; ++k) edges.push_back({b, 1 + (int)(rng() % (n - 1))});
      if (rng() % 4 == 0 || b == n - 1) ret.push_back(b);
    }
    expect_agrees(make(n, edges, ret), ("random " + std::to_string(round)).c_str());
  }
}

// Immediate dominators from several roots against the reference on the
// graph with one more block above the roots: a root, and a block that
// block alone dominates, have none.
TEST(BlockGraph, SeveralRootsAgreeWithDefinitions) {
  std::mt19937 rng(7);
  for (int round = 0; round < 300; ++round) {
    const int n = 3 + (int)(rng() % 12);
    Flow_Graph g;
    g.resize(n + 1);
    for (int b = 0; b < n; ++b)
      for (int k = 0, outs = (int)(rng() % 3); k < outs; ++k) g.add_edge(b, (int)(rng() % n));
    std::vector<int> roots{(int)(rng() % n)};
    if (rng() % 3) roots.push_back((int)(rng() % n));
    if (rng() % 3 == 0) roots.push_back((int)(rng() % n));
    for (int r : roots) g.add_edge(n, r);
    auto ref = reference_dominators(g, n, false);
    std::vector<std::vector<int>> out(g.succs.begin(), g.succs.end() - 1), in(g.preds.begin(), g.preds.end() - 1);
    for (auto &p : in) p.erase(std::remove(p.begin(), p.end(), n), p.end());
    std::vector<int> got = immediate_dominators(out, in, roots);
    for (int b = 0; b < n; ++b) {
      // The immediate dominator is the strict dominator the most blocks dominate.
      int want = -1;
      for (int d : ref[(size_t)b])
        if (d != b && (want < 0 || ref[(size_t)d].size() > ref[(size_t)want].size())) want = d;
      if (want == n) want = -1;
      ASSERT_EQ(got[(size_t)b], want) << "round " << round << " block " << b;
    }
  }
}

TEST(BlockGraph, LoopsNestAndCountDepth) {
  // 2..5 outer loop (back edge 5->2), 3..4 inner loop (4->3), 6 exit.
  Flow_Graph g = make(7, {{1, 2}, {2, 3}, {3, 4}, {4, 3}, {4, 5}, {5, 2}, {5, 6}}, {6});
  Dom_Tree t = compute_dominators(g, 1, false);
  Loop_Forest f = find_loops(g, t);
  ASSERT_EQ(f.loops.size(), 2u);
  EXPECT_EQ(f.depth_of(1), 0);
  EXPECT_EQ(f.depth_of(2), 1);
  EXPECT_EQ(f.depth_of(3), 2);
  EXPECT_EQ(f.depth_of(4), 2);
  EXPECT_EQ(f.depth_of(5), 1);
  EXPECT_EQ(f.depth_of(6), 0);
  const Loop_Info &inner = f.loops[(size_t)f.innermost[3]];
  EXPECT_TRUE(inner.innermost);
  EXPECT_FALSE(f.loops[(size_t)inner.parent].innermost);
  EXPECT_EQ(t.common(4, 6), 4);
  Flow_Graph d = make(5, {{1, 2}, {1, 3}, {2, 4}, {3, 4}}, {4});
  EXPECT_EQ(compute_dominators(d, 1, false).common(2, 3), 1);
}

TEST(BlockGraph, LongChainsNeedNoDeepRecursion) {
  // 200000 blocks in a row: the walks must not use the call stack.
  const int n = 200000;
  std::vector<std::pair<int, int>> edges;
  for (int b = 1; b + 1 < n; ++b) edges.push_back({b, b + 1});
  Flow_Graph g = make(n, edges, {n - 1});
  Dom_Tree t = compute_dominators(g, 1, false);
  EXPECT_EQ(t.idom[(size_t)n - 1], n - 2);
  EXPECT_TRUE(t.dominates(1, n - 1));
  Dom_Tree p = compute_dominators(g, 0, true);
  EXPECT_TRUE(p.dominates(n - 1, 1));
}

}  // namespace
