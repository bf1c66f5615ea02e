// Dominators, frontiers and loops on a graph of block indices.
#include "cor/ssa/bb_graph.h"

#include <algorithm>

void Flow_Graph::add_edge(int from, int to) {
  auto &s = succs[(size_t)from];
  if (std::find(s.begin(), s.end(), to) != s.end()) return;
  s.push_back(to);
  auto &p = preds[(size_t)to];
  p.insert(std::upper_bound(p.begin(), p.end(), from), from);
}

namespace {

const std::vector<int> &out_edges(const Flow_Graph &g, int b, bool reverse) {
  return reverse ? g.preds[(size_t)b] : g.succs[(size_t)b];
}
const std::vector<int> &in_edges(const Flow_Graph &g, int b, bool reverse) {
  return reverse ? g.succs[(size_t)b] : g.preds[(size_t)b];
}

}  // namespace

std::vector<int> reverse_post_order(const Flow_Graph &g, int root, bool reverse) {
  const int n = g.size();
  std::vector<int> post;
  if (root < 0 || root >= n) return post;
  std::vector<char> seen((size_t)n, 0);
  // Iterative depth-first walk: deep graphs must not exhaust the stack.
  std::vector<std::pair<int, size_t>> stack;
  stack.push_back({root, 0});
  seen[(size_t)root] = 1;
  while (!stack.empty()) {
    auto &[b, i] = stack.back();
    const auto &out = out_edges(g, b, reverse);
    if (i < out.size()) {
      int s = out[i++];
      if (!seen[(size_t)s]) {
        seen[(size_t)s] = 1;
        stack.push_back({s, 0});
      }
      continue;
    }
    post.push_back(b);
    stack.pop_back();
  }
  std::reverse(post.begin(), post.end());
  return post;
}

bool Dom_Tree::dominates(int a, int b) const {
  if (!reached(a) || !reached(b)) return false;
  return pre[(size_t)a] <= pre[(size_t)b] && post[(size_t)b] <= post[(size_t)a];
}

int Dom_Tree::common(int a, int b) const {
  if (!reached(a) || !reached(b)) return -1;
  // Most queries ask for a block and one it dominates: answered without a
  // walk, which is long in a deep tree.
  if (dominates(a, b)) return a;
  if (dominates(b, a)) return b;
  while (a != b) {
    if (depth[(size_t)a] > depth[(size_t)b]) a = idom[(size_t)a];
    else b = idom[(size_t)b];
  }
  return a;
}

Dom_Tree compute_dominators(const Flow_Graph &g, int root, bool reverse) {
  const int n = g.size();
  Dom_Tree t;
  t.root = root;
  t.idom.assign((size_t)n, -1);
  t.depth.assign((size_t)n, 0);
  t.pre.assign((size_t)n, -1);
  t.post.assign((size_t)n, -1);
  t.children.assign((size_t)n, {});
  std::vector<int> rpo = reverse_post_order(g, root, reverse);
  if (rpo.empty()) return t;
  std::vector<int> order((size_t)n, -1);
  for (size_t i = 0; i < rpo.size(); ++i) order[(size_t)rpo[i]] = (int)i;
  // The root is its own dominator while the solver runs.
  std::vector<int> dom((size_t)n, -1);
  dom[(size_t)root] = root;
  auto intersect = [&](int a, int b) {
    while (a != b) {
      while (order[(size_t)a] > order[(size_t)b]) a = dom[(size_t)a];
      while (order[(size_t)b] > order[(size_t)a]) b = dom[(size_t)b];
    }
    return a;
  };
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t i = 1; i < rpo.size(); ++i) {
      int b = rpo[i];
      int d = -1;
      for (int p : in_edges(g, b, reverse)) {
        if (order[(size_t)p] < 0 || dom[(size_t)p] < 0) continue;
        d = d < 0 ? p : intersect(p, d);
      }
      if (d >= 0 && dom[(size_t)b] != d) {
        dom[(size_t)b] = d;
        changed = true;
      }
    }
  }
  for (int b : rpo)
    if (b != root) {
      t.idom[(size_t)b] = dom[(size_t)b];
      t.children[(size_t)dom[(size_t)b]].push_back(b);
    }
  for (auto &c : t.children) std::sort(c.begin(), c.end());
  // Pre and post numbers of the tree, without recursion.
  int clock = 0;
  std::vector<std::pair<int, size_t>> stack{{root, 0}};
  t.pre[(size_t)root] = clock++;
  while (!stack.empty()) {
    auto &[b, i] = stack.back();
    const auto &kids = t.children[(size_t)b];
    if (i < kids.size()) {
      int c = kids[i++];
      t.depth[(size_t)c] = t.depth[(size_t)b] + 1;
      t.pre[(size_t)c] = clock++;
      stack.push_back({c, 0});
      continue;
    }
    t.post[(size_t)b] = clock++;
    stack.pop_back();
  }
  return t;
}

std::vector<std::vector<int>> dominance_frontiers(const Flow_Graph &g, const Dom_Tree &dom, bool reverse) {
  const int n = g.size();
  std::vector<std::vector<int>> df((size_t)n);
  for (int b = 0; b < n; ++b) {
    if (!dom.reached(b)) continue;
    const auto &in = in_edges(g, b, reverse);
    if (in.size() < 2) continue;
    for (int p : in) {
      if (!dom.reached(p)) continue;
      for (int r = p; r >= 0 && r != dom.idom[(size_t)b]; r = dom.idom[(size_t)r]) {
        auto &f = df[(size_t)r];
        if (f.empty() || f.back() != b) f.push_back(b);
        if (r == dom.root) break;
      }
    }
  }
  for (auto &f : df) {
    std::sort(f.begin(), f.end());
    f.erase(std::unique(f.begin(), f.end()), f.end());
  }
  return df;
}

std::vector<int> iterated_frontier(const Flow_Graph &g, const std::vector<std::vector<int>> &df,
                                   const std::vector<int> &blocks) {
  const int n = g.size();
  // Marks of the blocks taken, kept from call to call and cleared through
  // the answer: a routine of many blocks asks for one TN after another.
  thread_local std::vector<char> in;
  if (in.size() < (size_t)n) in.resize((size_t)n, 0);
  std::vector<int> work(blocks.begin(), blocks.end()), out;
  while (!work.empty()) {
    int b = work.back();
    work.pop_back();
    if (b <= 0 || b >= n) continue;
    for (int f : df[(size_t)b]) {
      if (f == 0 || in[(size_t)f] || g.preds[(size_t)f].size() < 2) continue;
      in[(size_t)f] = 1;
      out.push_back(f);
      work.push_back(f);
    }
  }
  for (int f : out) in[(size_t)f] = 0;
  std::sort(out.begin(), out.end());
  return out;
}

Loop_Forest find_loops(const Flow_Graph &g, const Dom_Tree &dom) {
  const int n = g.size();
  Loop_Forest f;
  f.innermost.assign((size_t)n, -1);
  // Headers in dominator pre-order, so that an outer loop comes first.
  std::vector<int> headers;
  for (int h = 0; h < n; ++h) {
    if (!dom.reached(h)) continue;
    for (int p : g.preds[(size_t)h])
      if (dom.dominates(h, p)) {
        headers.push_back(h);
        break;
      }
  }
  std::sort(headers.begin(), headers.end(), [&](int a, int b) { return dom.pre[(size_t)a] < dom.pre[(size_t)b]; });
  std::vector<char> mark((size_t)n, 0);
  for (int h : headers) {
    Loop_Info l;
    l.header = h;
    std::fill(mark.begin(), mark.end(), 0);
    mark[(size_t)h] = 1;
    std::vector<int> work;
    for (int p : g.preds[(size_t)h])
      if (dom.dominates(h, p) && !mark[(size_t)p]) {
        mark[(size_t)p] = 1;
        work.push_back(p);
      }
    while (!work.empty()) {
      int b = work.back();
      work.pop_back();
      for (int p : g.preds[(size_t)b])
        if (dom.reached(p) && !mark[(size_t)p]) {
          mark[(size_t)p] = 1;
          work.push_back(p);
        }
    }
    for (int b = 0; b < n; ++b)
      if (mark[(size_t)b]) l.blocks.push_back(b);
    // The enclosing loop is the innermost loop the header already belongs to.
    l.parent = f.innermost[(size_t)h];
    if (l.parent >= 0) {
      l.depth = f.loops[(size_t)l.parent].depth + 1;
      f.loops[(size_t)l.parent].innermost = false;
    }
    int id = (int)f.loops.size();
    for (int b : l.blocks) f.innermost[(size_t)b] = id;
    f.loops.push_back(std::move(l));
  }
  return f;
}
