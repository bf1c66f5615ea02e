// The block graph analyses of the SSA optimiser on a plain graph of block
// indices: dominators and post-dominators, their trees and frontiers, the
// iterated frontier that places phi nodes, natural loops and the block
// orders. Index 0 is the exit pseudo-block that every returning block
// flows to; the entry block is given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Flow_Graph {
  int entry = 1;
  std::vector<std::vector<int>> succs, preds;  // preds kept sorted by index
  int size() const { return (int)succs.size(); }
  void resize(int n) {
    succs.assign((size_t)n, {});
    preds.assign((size_t)n, {});
  }
  // Adds the edge once; the predecessor list stays in index order.
  void add_edge(int from, int to);
};

// A dominator tree: idom[b] is -1 for the root and for blocks the root
// does not reach. Depth and the pre/post numbers of the tree answer
// "a dominates b" in constant time.
struct Dom_Tree {
  int root = -1;
  std::vector<int> idom, depth, pre, post;
  bool reached(int b) const { return b == root || (b >= 0 && b < (int)idom.size() && idom[(size_t)b] >= 0); }
  bool dominates(int a, int b) const;
  // The nearest common dominator, -1 when either block is not reached.
  int common(int a, int b) const;
};

// Dominators of the graph from `root`. With `reverse` the edges are taken
// backwards, which gives the post-dominators from the exit pseudo-block.
Dom_Tree compute_dominators(const Flow_Graph &g, int root, bool reverse);

// Immediate dominators over the edges `out` (and `in`, the same edges
// backwards) from the blocks `roots` (Lengauer and Tarjan, near-linear
// however deep the tree). -1 for a root, for a block no root reaches and
// for a block reached from two roots that no block dominates.
std::vector<int> immediate_dominators(const std::vector<std::vector<int>> &out,
                                      const std::vector<std::vector<int>> &in, const std::vector<int> &roots);

// Reverse post-order of the blocks reached from `root` (edges backwards
// with `reverse`).
std::vector<int> reverse_post_order(const Flow_Graph &g, int root, bool reverse);

// Dominance frontiers of every block, each in increasing index order.
std::vector<std::vector<int>> dominance_frontiers(const Flow_Graph &g, const Dom_Tree &dom, bool reverse);

// The iterated dominance frontier of a set of blocks, restricted to joins
// (two or more predecessors) other than the exit pseudo-block, in
// increasing index order.
std::vector<int> iterated_frontier(const Flow_Graph &g, const std::vector<std::vector<int>> &df,
                                   const std::vector<int> &blocks);

// Natural loops: one per header, holding the blocks of all its back edges.
struct Loop_Info {
  int header = -1;
  int parent = -1;        // index into the loop array, -1 for outermost
  int depth = 1;
  bool innermost = true;
  std::vector<int> blocks;  // increasing index order, the header included
};
struct Loop_Forest {
  std::vector<Loop_Info> loops;
  std::vector<int> innermost;  // per block: its innermost loop, or -1
  int depth_of(int b) const {
    int l = innermost[(size_t)b];
    return l < 0 ? 0 : loops[(size_t)l].depth;
  }
};
Loop_Forest find_loops(const Flow_Graph &g, const Dom_Tree &dom);
