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

std::vector<int> immediate_dominators(const std::vector<std::vector<int>> &out,
                                      const std::vector<std::vector<int>> &in, const std::vector<int> &roots) {
  const int n = (int)out.size();
  std::vector<int> result((size_t)n, -1);
  // Depth-first numbers from 1; 0 is a root above the given roots, so that
  // several of them make one tree.
  std::vector<int> dfn((size_t)n, -1), vertex{-1}, parent{-1};
  std::vector<char> is_root((size_t)n, 0);
  std::vector<std::pair<int, size_t>> stack;
  for (int r : roots)
    if (r >= 0 && r < n) is_root[(size_t)r] = 1;
  for (int r : roots) {
    if (r < 0 || r >= n || dfn[(size_t)r] >= 0) continue;
    dfn[(size_t)r] = (int)vertex.size();
    vertex.push_back(r);
    parent.push_back(0);
    stack.push_back({r, 0});
    while (!stack.empty()) {
      auto &[b, i] = stack.back();
      const auto &s = out[(size_t)b];
      if (i < s.size()) {
        int x = s[i++];
        if (dfn[(size_t)x] < 0) {
          dfn[(size_t)x] = (int)vertex.size();
          vertex.push_back(x);
          parent.push_back(dfn[(size_t)b]);
          stack.push_back({x, 0});
        }
        continue;
      }
      stack.pop_back();
    }
  }
  const int count = (int)vertex.size();
  // From here on blocks are named by their depth-first numbers.
  std::vector<int> semi((size_t)count), label((size_t)count), ancestor((size_t)count, -1), idom((size_t)count, 0);
  // The buckets as lists linked through the vertices (each vertex is in
  // one bucket once): a list a block was a heap block each. The order in a
  // bucket does not matter: each vertex's answer is its own.
  std::vector<int> bucket_head((size_t)count, -1), bucket_next((size_t)count, -1);
  for (int i = 0; i < count; ++i) semi[(size_t)i] = label[(size_t)i] = i;
  std::vector<int> path;
  // The forest's path from v is compressed without recursion: a long chain
  // of blocks is a deep path.
  auto eval = [&](int v) {
    if (ancestor[(size_t)v] < 0) return v;
    for (int x = v; ancestor[(size_t)ancestor[(size_t)x]] >= 0; x = ancestor[(size_t)x]) path.push_back(x);
    while (!path.empty()) {
      int x = path.back();
      path.pop_back();
      int a = ancestor[(size_t)x];
      if (semi[(size_t)label[(size_t)a]] < semi[(size_t)label[(size_t)x]]) label[(size_t)x] = label[(size_t)a];
      ancestor[(size_t)x] = ancestor[(size_t)a];
    }
    return label[(size_t)v];
  };
  for (int w = count - 1; w >= 1; --w) {
    const int b = vertex[(size_t)w];
    for (int p : in[(size_t)b]) {
      if (p < 0 || p >= n || dfn[(size_t)p] < 0) continue;
      int u = eval(dfn[(size_t)p]);
      if (semi[(size_t)u] < semi[(size_t)w]) semi[(size_t)w] = semi[(size_t)u];
    }
    if (is_root[(size_t)b]) semi[(size_t)w] = 0;
    bucket_next[(size_t)w] = bucket_head[(size_t)semi[(size_t)w]];
    bucket_head[(size_t)semi[(size_t)w]] = w;
    const int pw = parent[(size_t)w];
    ancestor[(size_t)w] = pw;
    for (int v = bucket_head[(size_t)pw]; v >= 0; v = bucket_next[(size_t)v]) {
      int u = eval(v);
      idom[(size_t)v] = semi[(size_t)u] < semi[(size_t)v] ? u : pw;
    }
    bucket_head[(size_t)pw] = -1;
  }
  for (int w = 1; w < count; ++w) {
    if (idom[(size_t)w] != semi[(size_t)w]) idom[(size_t)w] = idom[(size_t)idom[(size_t)w]];
    if (idom[(size_t)w] > 0) result[(size_t)vertex[(size_t)w]] = vertex[(size_t)idom[(size_t)w]];
  }
  return result;
}

Dom_Tree compute_dominators(const Flow_Graph &g, int root, bool reverse) {
  const int n = g.size();
  Dom_Tree t;
  t.root = root;
  t.idom.assign((size_t)n, -1);
  t.depth.assign((size_t)n, 0);
  t.pre.assign((size_t)n, -1);
  t.post.assign((size_t)n, -1);
  if (root < 0 || root >= n) return t;
  std::vector<int> dom = reverse ? immediate_dominators(g.preds, g.succs, {root})
                                 : immediate_dominators(g.succs, g.preds, {root});
  // The tree's children in one list, by parent and in increasing order
  // within a parent (a list a block was a heap block for most of them).
  std::vector<int> first((size_t)n + 1, 0), kids;
  for (int b = 0; b < n; ++b)
    if (b != root && dom[(size_t)b] >= 0) {
      t.idom[(size_t)b] = dom[(size_t)b];
      ++first[(size_t)dom[(size_t)b] + 1];
    }
  for (int b = 0; b < n; ++b) first[(size_t)b + 1] += first[(size_t)b];
  kids.resize((size_t)first[(size_t)n]);
  {
    std::vector<int> fill(first.begin(), first.end() - 1);
    for (int b = 0; b < n; ++b)
      if (t.idom[(size_t)b] >= 0) kids[(size_t)fill[(size_t)t.idom[(size_t)b]]++] = b;
  }
  // Pre and post numbers of the tree, without recursion.
  int clock = 0;
  std::vector<std::pair<int, int>> stack{{root, first[(size_t)root]}};
  t.pre[(size_t)root] = clock++;
  while (!stack.empty()) {
    auto &[b, i] = stack.back();
    if (i < first[(size_t)b + 1]) {
      int c = kids[(size_t)i++];
      t.depth[(size_t)c] = t.depth[(size_t)b] + 1;
      t.pre[(size_t)c] = clock++;
      stack.push_back({c, first[(size_t)c]});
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
      // The runner stops at a block that has b already: an earlier runner
      // went on from there to b's dominator.
      for (int r = p; r >= 0 && r != dom.idom[(size_t)b]; r = dom.idom[(size_t)r]) {
        auto &f = df[(size_t)r];
        if (!f.empty() && f.back() == b) break;
        f.push_back(b);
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
