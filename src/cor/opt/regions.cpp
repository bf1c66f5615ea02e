/*
 * Finds the loops of the flowgraph in OFG and arranges them as a tree of regions, where a loop is
 * entered through an added PH block and left through added PE blocks. Build_Regions works on the
 * copy C in old block numbers: a depth-first walk finds the latches, then headers are taken inner
 * first, and their blocks are collected backwards and closed off, so an outer loop meets an inner
 * one through its PH and PEs. Add_PHs_And_PEs then renumbers the blocks and fills RG from C. It
 * must therefore run after a Build_Regions that returned 0 and before Free_Regions, which empties
 * both.
 */
#include "cor/opt/regions.h"

#include <algorithm>

#include "com/driver/errors.h"
#include "com/ir/acir.h"
#include "com/ir/cflow.h"
#include "cor/opt/opt_flowgraph.h"

Region_Graph RG;

namespace {

// Construction state, in old block numbers (0 .. n + 1, then PHs and PEs).
struct CFA {
  int mode = 0;
  // cur_phe is the last block number handed out. It starts at exit_bb, so the first PH or PE gets
  // n + 2.
  int32_t n = 0, exit_bb = 0, cur_phe = 0;
  // latches[h] holds the sources of back edges into h; list 0 holds the blocks that leave the
  // flowgraph instead.
  std::vector<std::vector<int32_t>> preds, succs, latches;
  std::vector<uint32_t> marks;
  std::vector<int32_t> dfs_num, ph_rgn, pe_exit;
  // visited and placed are cleared for each header, while in_rgn and merged last for the whole
  // construction.
  std::vector<char> visited, placed, in_rgn, merged;
  // The block lists of all regions lie here back to back, each starting with its header; span
  // gives the bounds, both inclusive.
  std::vector<int32_t> rgn_bbs;
  // Per region index during construction.
  std::vector<RGN> rgns;
  std::vector<std::pair<int32_t, int32_t>> span;   // first, last index in rgn_bbs
  std::vector<std::vector<int32_t>> kids;
  bool exitless = false;
};
CFA C;

// Every block-indexed table grows together; new entries read empty.
void size_tables(size_t size) {
  C.preds.resize(size);
  C.succs.resize(size);
  C.latches.resize(size);
  C.marks.resize(size, 0);
  C.dfs_num.resize(size, -1);
  C.ph_rgn.resize(size, -1);
  C.pe_exit.resize(size, -1);
  C.visited.resize(size, 0);
  C.placed.resize(size, 0);
  C.in_rgn.resize(size, 0);
  C.merged.resize(size, 0);
}

int32_t new_block(uint32_t mark) {
  // May resize every table, so a reference into one of them must not be held across this call.
  const int32_t b = ++C.cur_phe;
  if (C.preds.size() < (size_t)b + 1) size_tables((size_t)b + 1 + 256);
  C.marks[(size_t)b] = mark;
  return b;
}

void replace(std::vector<int32_t> &l, int32_t from, int32_t to) {
  for (int32_t &v : l)
    if (v == from) v = to;
}
void erase(std::vector<int32_t> &l, int32_t v) { l.erase(std::remove(l.begin(), l.end(), v), l.end()); }
bool has(const std::vector<int32_t> &l, int32_t v) { return std::find(l.begin(), l.end(), v) != l.end(); }

// Depth-first preorder from block 0; back edges give the headers their
// latches, flowgraph exit blocks go to list 0.
void dfs_find_headers() {
  std::vector<char> on_stack(C.preds.size(), 0), seen(C.preds.size(), 0);
  int32_t counter = 0;
  std::vector<std::pair<int32_t, size_t>> stack{{0, 0}};
  seen[0] = on_stack[0] = 1;
  C.dfs_num[0] = counter++;
  while (!stack.empty()) {
    auto &[b, next] = stack.back();
    const auto &ss = C.succs[(size_t)b];
    if (next >= ss.size()) {
      on_stack[(size_t)b] = 0;
      stack.pop_back();
      continue;
    }
    const int32_t s = ss[next++];
    if (s == C.exit_bb) {
      // Block 0 is left out because list 0 belongs to it and it is placed by hand as the outermost
      // header.
      if (b != 0 && !has(C.latches[0], b)) {
        C.latches[0].push_back(b);
        C.marks[(size_t)b] |= RBB_FG_EXIT;
      }
      // The exit block is never entered by the walk, so its dfs_num stays -1 and it can't become a
      // header.
      continue;
    }
    if (on_stack[(size_t)s]) {
      // A back edge to an entry block gives no latch, so by itself it forms no region.
      if (C.marks[(size_t)s] & RBB_ENTRY) continue;
      // The first latch makes s a proper header; merge_into_improper_hdr may take that mark away
      // later.
      if (C.latches[(size_t)s].empty()) C.marks[(size_t)s] |= RBB_PROPER_HDR;
      if (!has(C.latches[(size_t)s], b)) C.latches[(size_t)s].push_back(b);
      continue;
    }
    if (seen[(size_t)s]) continue;
    seen[(size_t)s] = on_stack[(size_t)s] = 1;
    C.dfs_num[(size_t)s] = counter++;
    stack.push_back({s, 0});
  }
}

void place(int32_t b, int32_t h) {
  // Putting the header in ahead of the first block keeps it at the start of the region's list,
  // which make_PH_PEs checks.
  if (!C.placed[(size_t)h]) {
    C.placed[(size_t)h] = 1;
    C.rgn_bbs.push_back(h);
  }
  if (!C.placed[(size_t)b]) {
    C.placed[(size_t)b] = 1;
    C.rgn_bbs.push_back(b);
  }
}

// h's loop has a second entry through e: e becomes the header of an
// improper region that takes h's latches.
void merge_into_improper_hdr(int32_t h, int32_t e) {
  auto &hl = C.latches[(size_t)h];
  auto &hp = C.preds[(size_t)h];
  // Moves the latches behind the entering predecessors, with the order inside both groups kept.
  std::stable_partition(hp.begin(), hp.end(), [&](int32_t p) { return !has(hl, p); });
  auto &el = C.latches[(size_t)e];
  for (int32_t l : hl)
    if (!has(el, l)) el.push_back(l);
  // With no latches left, h no longer heads a region. Its former loop is collected when e is
  // reached, which comes later because headers are taken by falling preorder number.
  hl.clear();
  C.marks[(size_t)e] |= RBB_IMPROPER_HDR;
  C.marks[(size_t)h] &= ~(RBB_PROPER_HDR | RBB_IMPROPER_HDR);
  C.merged[(size_t)h] = 1;
}

// Backward walk from a towards header h, placing every block after its
// predecessors inside the loop. Answers false on a second entry (after
// merging h into it) and sets *improper when a merged header is met.
bool collect_rgn_BBs(int32_t a, int32_t h, bool *improper) {
  std::vector<std::pair<int32_t, size_t>> stack{{a, 0}};
  C.visited[(size_t)a] = 1;
  while (!stack.empty()) {
    auto &[b, next] = stack.back();
    if (next == 0 && C.merged[(size_t)b]) *improper = true;
    const auto &ps = C.preds[(size_t)b];
    if (next >= ps.size()) {
      // Reached once all predecessors of b are done, so apart from cycles a block is listed after
      // the blocks that lead to it. mark_safe_BBs relies on this order after renumbering.
      place(b, h);
      stack.pop_back();
      continue;
    }
    const int32_t e = ps[next++];
    // Blocks inside a finished inner region are skipped. The walk still gets past that region,
    // because a PE has the region's PH as a predecessor too.
    if (C.visited[(size_t)e] || C.in_rgn[(size_t)e]) continue;
    C.visited[(size_t)e] = 1;
    // The header is placed but not pushed, which stops the walk from leaving the loop through the
    // entry.
    if (e == h) {
      place(h, h);
      continue;
    }
    // A block numbered no higher than the header lies outside what the header's subtree can hold,
    // so it is another way in. PHs and PEs have no preorder number and would fail this test
    // wrongly, hence the exemption.
    if (!(C.marks[(size_t)e] & (RBB_PH | RBB_PE)) && C.dfs_num[(size_t)e] <= C.dfs_num[(size_t)h]) {
      merge_into_improper_hdr(h, e);
      return false;
    }
    stack.push_back({e, 0});
  }
  return true;
}

// Completes region r headed by h: its PH, its own blocks, its PEs.
bool make_PH_PEs(int32_t r, int32_t h, size_t start, bool improper) {
  if (C.rgn_bbs[start] != h)
    Internal_Error("make_PH_PEs: BB%d in Rgn_BBs[%d] not the header BB%d of cur rgn", (int)C.rgn_bbs[start],
                   (int)start, (int)h);
  const int32_t ph = new_block(RBB_PH);
  C.ph_rgn[(size_t)ph] = r;
  std::vector<int32_t> outside;
  // Predecessors in the region are the latches, already placed; the rest enter the loop and are
  // moved to the PH.
  for (int32_t o : C.preds[(size_t)h])
    if (!C.placed[(size_t)o]) outside.push_back(o);
  // Entered from a DO head: the loop is 'DO loop based'.
  bool do_loop = false;
  // The first DO head or VARGOTO block in the list decides: a VARGOTO met before a DO head leaves
  // do_loop false.
  for (int32_t o : outside) {
    const BB *ob = o >= 1 && o <= C.n ? OFG.bbs[(size_t)o] : nullptr;
    if (!ob) continue;
    if (ob->kind == BB_DOHEAD) do_loop = true;
    if (ob->kind == BB_DOHEAD || ob->kind == BB_VARGOTO) break;
  }
  for (int32_t o : outside) {
    erase(C.preds[(size_t)h], o);
    replace(C.succs[(size_t)o], h, ph);  // in place: branch order stays
    C.preds[(size_t)ph].push_back(o);
  }
  // The PH becomes a predecessor of h, but h is not entered among the PH's successors. That list
  // holds only the PEs, and both the loop below and Add_PHs_And_PEs read it as such.
  C.preds[(size_t)h].push_back(ph);
  bool inner = false, many_inside = false;
  int32_t exits = 0, sum = 0;
  // The list grows during this loop, so the size must be read afresh each time: PEs of inner
  // regions are appended and then examined for exits of their own.
  for (size_t i = start; i < C.rgn_bbs.size(); ++i) {
    const int32_t b = C.rgn_bbs[i];
    if (C.marks[(size_t)b] & RBB_PH) {
      const int32_t q = C.ph_rgn[(size_t)b];
      C.kids[(size_t)r].push_back(q);
      sum += C.rgns[(size_t)q].allbbcnt;
      if (C.rgns[(size_t)q].flags & RGN_IMPROPER) improper = true;
      inner = true;
      // The backward walk misses an inner PE that does not lead to a latch of this loop. It still
      // belongs to this region, so it is added here.
      for (int32_t pe : C.succs[(size_t)b])
        if (!C.placed[(size_t)pe]) {
          C.placed[(size_t)pe] = 1;
          C.rgn_bbs.push_back(pe);
        }
      continue;
    }
    int inside = 0;
    // A copy is needed, since new_block may move the tables and replace rewrites this very list.
    const std::vector<int32_t> ss = C.succs[(size_t)b];
    for (int32_t v : ss) {
      if (C.placed[(size_t)v]) {
        ++inside;
        continue;
      }
      C.marks[(size_t)b] |= RBB_EXIT;
      ++exits;
      const int32_t pe = new_block(RBB_PE);
      C.pe_exit[(size_t)pe] = b;
      // The edge from PH to PE bypasses the loop body, which lets a surrounding region treat the
      // whole loop as two kinds of block.
      C.succs[(size_t)ph].push_back(pe);
      C.preds[(size_t)pe].push_back(ph);
      replace(C.succs[(size_t)b], v, pe);
      replace(C.preds[(size_t)v], b, pe);
      C.preds[(size_t)pe].push_back(b);
      C.succs[(size_t)pe].push_back(v);
      // If the exit edge was also a back edge of an outer loop, the PE now takes over as that
      // loop's latch.
      replace(C.latches[(size_t)v], b, pe);
    }
    if (inside > 1) many_inside = true;
  }
  // A loop that can't be left gets no PE, and Build_Regions gives up with 1 before RG is touched.
  if (exits == 0) {
    C.exitless = true;
    return false;
  }
  RGN &g = C.rgns[(size_t)r];
  g.rgnnum = r;
  // bbcnt includes the PHs and PEs of directly nested regions but not this region's own, which are
  // counted in its parent.
  g.bbcnt = (int32_t)(C.rgn_bbs.size() - start);
  g.allbbcnt = g.bbcnt + sum;
  g.hdrbbnum = h;
  g.lastbbnum = C.rgn_bbs.back();
  g.phbbnum = ph;
  g.flags = (!improper && (C.marks[(size_t)h] & RBB_PROPER_HDR)) ? RGN_PROPER : RGN_IMPROPER;
  if (sum == 0) g.flags |= RGN_INNERMOST;
  if (many_inside || inner || exits > 1) g.flags |= RGN_COND_FLOW;
  if (exits > 1) g.flags |= RGN_MULTI_EXIT;
  if (do_loop) g.flags |= RGN_DO_LOOP;
  C.span[(size_t)r] = {(int32_t)start, (int32_t)C.rgn_bbs.size() - 1};
  // From here on the walks of outer headers treat these blocks as closed.
  for (size_t i = start; i < C.rgn_bbs.size(); ++i) C.in_rgn[(size_t)C.rgn_bbs[i]] = 1;
  return true;
}

// Articulation blocks of the undirected graph over blocks first..last plus
// one node (index last - first + 1) for the region's last PE; depth first
// with low points from the header.
std::vector<char> find_articulation_BBs(int32_t first, int32_t last, int32_t last_pe) {
  const int32_t n = last - first + 2;
  std::vector<std::vector<int32_t>> adj((size_t)n);
  auto join = [&](int32_t a, int32_t b) {
    if (a == b) return;
    adj[(size_t)a].push_back(b);
    adj[(size_t)b].push_back(a);
  };
  // For a header 10 branching to 11 and 12, which meet in 13, with 13 going back to 10 and out to
  // the PE, the edges are 0-1, 0-2, 1-3, 2-3 and 3-4. Only node 3 cuts the graph, so block 13
  // alone is reported.
  for (int32_t b = first; b <= last; ++b)
    for (int32_t s : RG.succs[(size_t)b]) {
      // Back edges to the header are dropped; joined in, they would form cycles that hide blocks
      // every pass must cross.
      if (s == first) continue;
      if (s > first && s <= last) join(b - first, s - first);
      else if (last_pe >= 0) join(b - first, n - 1);
    }
  std::vector<int32_t> disc((size_t)n, -1), low((size_t)n, 0);
  std::vector<char> art((size_t)n, 0);
  std::vector<std::pair<int32_t, size_t>> stack{{0, 0}};
  std::vector<int32_t> parent((size_t)n, -1);
  int32_t counter = 0, root_kids = 0;
  disc[0] = low[0] = counter++;
  while (!stack.empty()) {
    auto &[v, next] = stack.back();
    if (next < adj[(size_t)v].size()) {
      const int32_t w = adj[(size_t)v][next++];
      if (disc[(size_t)w] < 0) {
        parent[(size_t)w] = v;
        disc[(size_t)w] = low[(size_t)w] = counter++;
        if (v == 0) ++root_kids;
        stack.push_back({w, 0});
      } else if (w != parent[(size_t)v]) {
        low[(size_t)v] = std::min(low[(size_t)v], disc[(size_t)w]);
      }
      continue;
    }
    // v refers to the stack's top entry, so its value is saved before the pop.
    const int32_t w = v;
    stack.pop_back();
    const int32_t p = parent[(size_t)w];
    if (p < 0) continue;
    low[(size_t)p] = std::min(low[(size_t)p], low[(size_t)w]);
    // The subtree of w reaches nothing above p, so removing p cuts it off. The root needs the
    // separate test on its child count.
    if (p != 0 && low[(size_t)w] >= disc[(size_t)p]) art[(size_t)p] = 1;
  }
  if (root_kids > 1) art[0] = 1;
  // Drops the extra node, leaving one entry per block, indexed by block number minus first.
  art.pop_back();
  return art;
}

// Safe blocks of region j: those every pass through the region runs
// before it can leave or loop back.
void mark_safe_BBs(RGN &g, size_t j) {
  const uint32_t hdr = (uint32_t)g.hdrbbnum;
  // In an improper or one-block region only the header is marked.
  if ((g.flags & RGN_IMPROPER) || g.hdrbbnum == g.lastbbnum) {
    RG.marks[hdr] |= RBB_SAFE;
    return;
  }
  const auto &pes = RG.rgn_pes[j];
  if (pes.empty()) Internal_Error("could not find PE");
  const std::vector<char> art = find_articulation_BBs(g.hdrbbnum, g.lastbbnum, pes.back());
  RG.marks[hdr] |= RBB_SAFE;
  // Once a latch or exit has been seen, a pass may already have ended, so no later block counts as
  // safe even if it is an articulation block.
  bool passed = (RG.marks[hdr] & (RBB_BACK_LATCH | RBB_EXIT)) != 0;
  for (int32_t b = g.hdrbbnum + 1; b <= g.lastbbnum; ++b) {
    if (art[(size_t)(b - g.hdrbbnum)] && !passed) RG.marks[(size_t)b] |= RBB_SAFE;
    else g.flags |= RGN_COND_FLOW;
    if (RG.marks[(size_t)b] & (RBB_BACK_LATCH | RBB_EXIT)) passed = true;
  }
  if (passed) g.flags |= RGN_COND_FLOW;
}

void clear_walk() {
  std::fill(C.visited.begin(), C.visited.end(), 0);
  std::fill(C.placed.begin(), C.placed.end(), 0);
}

}  // namespace

int Build_Regions(int mode) {
  C = CFA{};
  C.mode = mode;
  C.n = OFG.n;
  C.exit_bb = OFG.n + 1;
  C.cur_phe = C.exit_bb;
  // Leaves room for PHs and PEs up front: 30 blocks give (30 + 2 + 100) * 5 / 4 = 165 entries.
  // new_block enlarges the tables if that is not enough.
  const size_t size = (size_t)((OFG.n + 2 + 100) * 5 / 4);
  size_tables(size);
  for (int32_t b = 0; b <= C.exit_bb; ++b) {
    C.preds[(size_t)b] = OFG.preds[(size_t)b];
    C.succs[(size_t)b] = OFG.succs[(size_t)b];
  }
  C.marks[0] = RBB_DUMMY_ENTRY;
  C.marks[(size_t)C.exit_bb] = RBB_DUMMY_EXIT;
  for (int32_t b = 1; b <= C.n; ++b)
    if (OFG.bbs[(size_t)b] && (OFG.bbs[(size_t)b]->flags & BBF_ENTRY)) C.marks[(size_t)b] |= RBB_ENTRY;
  for (int32_t e : OFG.succs[0]) C.marks[(size_t)e] |= RBB_ENTRY;
  dfs_find_headers();

  // Headers by decreasing preorder number, inner loops first.
  std::vector<int32_t> by_dfs((size_t)C.n + 1, -1);
  // Block 0 has number 0 and unreached blocks have -1, so neither is taken as a loop header here.
  for (int32_t b = 1; b <= C.n; ++b)
    if (C.dfs_num[(size_t)b] > 0) by_dfs[(size_t)C.dfs_num[(size_t)b]] = b;
  C.rgns.assign(1, RGN{});
  C.span.assign(1, {0, 0});
  C.kids.assign(1, {});
  for (int32_t d = C.n; d >= 1; --d) {
    const int32_t h = by_dfs[(size_t)d];
    if (h < 0 || C.latches[(size_t)h].empty()) continue;
    clear_walk();
    const size_t start = C.rgn_bbs.size();
    bool improper = (C.marks[(size_t)h] & RBB_IMPROPER_HDR) != 0, ok = true;
    // Iterates over a copy because a merge inside collect_rgn_BBs clears the header's own latch
    // list.
    for (int32_t l : std::vector<int32_t>(C.latches[(size_t)h])) {
      if (C.in_rgn[(size_t)l]) continue;
      C.marks[(size_t)l] |= RBB_BACK_LATCH;
      if (l == h) {
        place(h, h);
        continue;
      }
      if (C.placed[(size_t)l]) continue;
      if (!collect_rgn_BBs(l, h, &improper)) {
        ok = false;
        break;
      }
    }
    if (!ok) {
      // The header was merged into another one, so its partial list is undone. No region number
      // has been used yet, which keeps the numbers dense.
      for (size_t i = start; i < C.rgn_bbs.size(); ++i) C.placed[(size_t)C.rgn_bbs[i]] = 0;
      C.rgn_bbs.resize(start);
      continue;
    }
    if (C.rgn_bbs.size() == start) place(h, h);
    const int32_t r = (int32_t)C.rgns.size();
    C.rgns.push_back(RGN{});
    C.span.push_back({0, 0});
    C.kids.push_back({});
    if (!make_PH_PEs(r, h, start, improper)) return 1;
  }

  // The outermost region: everything left, walked back from the exits.
  clear_walk();
  const size_t start = C.rgn_bbs.size();
  bool improper = (C.marks[0] & RBB_IMPROPER_HDR) != 0;
  place(0, 0);
  for (int32_t x : std::vector<int32_t>(C.latches[0]))
    if (!C.placed[(size_t)x] && !C.in_rgn[(size_t)x]) collect_rgn_BBs(x, 0, &improper);
  int32_t sum = 0;
  for (size_t i = start; i < C.rgn_bbs.size(); ++i) {
    const int32_t b = C.rgn_bbs[i];
    if (!(C.marks[(size_t)b] & RBB_PH)) continue;
    const int32_t q = C.ph_rgn[(size_t)b];
    C.kids[0].push_back(q);
    sum += C.rgns[(size_t)q].allbbcnt;
    if (C.rgns[(size_t)q].flags & RGN_IMPROPER) improper = true;
  }
  RGN &oar = C.rgns[0];
  oar.flags = RGN_OAR | (improper ? RGN_IMPROPER : RGN_PROPER);
  oar.outerrgnnum = -1;
  oar.phbbnum = -1;
  oar.bbcnt = (int32_t)(C.rgn_bbs.size() - start);
  oar.allbbcnt = oar.bbcnt + sum;
  oar.hdrbbnum = 0;
  oar.lastbbnum = C.rgn_bbs.back();
  C.span[0] = {(int32_t)start, (int32_t)C.rgn_bbs.size() - 1};
  // The exit block is in no region's list, hence the 1. The check holds only if the number of
  // blocks listed matches the numbers handed out, 0 to cur_phe.
  const int32_t bbcnt = oar.allbbcnt + 1;
  if (bbcnt != C.cur_phe + 1)
    Internal_Error("find_regions: final Cur_BBcnt == %d .NE. last Cur_PHEnum+1 == %d", (int)bbcnt,
                   (int)C.cur_phe + 1);
  RG = Region_Graph{};
  RG.cur_bbcnt = bbcnt;
  // With three blocks and one loop that has one exit, the count is 7 against the 5 original
  // numbers, so 2 were added: one PH and one PE.
  RG.added = bbcnt - (C.n + 2);
  return 0;
}

void Add_PHs_And_PEs(int flag) {
  const int32_t total = RG.cur_bbcnt;
  RG.new_bbnum.assign(C.preds.size(), -1);
  RG.old_bbnum.assign((size_t)total, -1);
  RG.bb_rgn.assign((size_t)total, 0);
  RG.nest.assign((size_t)total, 0);
  RG.marks.assign((size_t)total, 0);
  RG.pe_exit_bb.assign((size_t)total, -1);
  // Preorder of the region tree; each region's own blocks get
  // consecutive numbers, header first.
  std::vector<int32_t> order;
  std::vector<int32_t> level(C.rgns.size(), 0);
  std::vector<int32_t> stack{0};
  int32_t next = 0;
  while (!stack.empty()) {
    const int32_t r = stack.back();
    stack.pop_back();
    order.push_back(r);
    // Take 1 -> 2 -> 3 with 2 looping on itself, PH 5 and PE 6. The outermost list 0, 1, 5, 6, 3
    // gets 0 to 4, the loop block 2 gets 5 and the exit block 6.
    for (int32_t i = C.span[(size_t)r].first; i <= C.span[(size_t)r].second; ++i)
      RG.new_bbnum[(size_t)C.rgn_bbs[(size_t)i]] = next++;
    const auto &k = C.kids[(size_t)r];
    // Pushed in reverse so that the regions are popped in the order of the kids list.
    for (auto it = k.rbegin(); it != k.rend(); ++it) {
      level[(size_t)*it] = level[(size_t)r] + 1;
      stack.push_back(*it);
    }
  }
  RG.new_bbnum[(size_t)C.exit_bb] = next;
  for (size_t b = 0; b < C.preds.size() && (int32_t)b <= C.cur_phe; ++b) {
    const int32_t nb = RG.new_bbnum[b];
    if (nb >= 0) RG.old_bbnum[(size_t)nb] = (int32_t)b;
  }
  RG.preds.assign((size_t)total, {});
  RG.succs.assign((size_t)total, {});
  for (int32_t nb = 0; nb < total; ++nb) {
    const int32_t b = RG.old_bbnum[(size_t)nb];
    if (b < 0) continue;
    for (int32_t p : C.preds[(size_t)b]) RG.preds[(size_t)nb].push_back(RG.new_bbnum[(size_t)p]);
    for (int32_t s : C.succs[(size_t)b]) RG.succs[(size_t)nb].push_back(RG.new_bbnum[(size_t)s]);
    RG.marks[(size_t)nb] = C.marks[(size_t)b];
    if (C.pe_exit[(size_t)b] >= 0) RG.pe_exit_bb[(size_t)nb] = RG.new_bbnum[(size_t)C.pe_exit[(size_t)b]];
  }
  // Link the regions in preorder.
  std::vector<int32_t> final_of(C.rgns.size(), 0);
  for (size_t j = 0; j < order.size(); ++j) final_of[(size_t)order[j]] = (int32_t)j;
  RG.rgns.assign(order.size(), RGN{});
  RG.rgn_pes.assign(order.size(), {});
  int32_t last_ocr = 0;
  // Holds the latest region seen at each level. In preorder the entry one level up is the current
  // region's parent.
  std::vector<int32_t> parent_at(order.size() + 1, 0);
  for (size_t j = 0; j < order.size(); ++j) {
    const int32_t r = order[j];
    RGN g = C.rgns[(size_t)r];
    g.rgnnum = (int32_t)j;
    g.rgnlev = level[(size_t)r];
    g.hdrbbnum = RG.new_bbnum[(size_t)g.hdrbbnum];
    g.lastbbnum = RG.new_bbnum[(size_t)g.lastbbnum];
    if (j == 0) {
      g.parntrgnnum = -1;
      g.outerrgnnum = -1;
      RG.rgn_pes[0].push_back(total - 1);
    } else {
      g.phbbnum = RG.new_bbnum[(size_t)g.phbbnum];
      if (g.rgnlev == 1) {
        g.flags |= RGN_OCR;
        g.outerrgnnum = 0;
        last_ocr = (int32_t)j;
      } else {
        g.outerrgnnum = last_ocr;
      }
      g.parntrgnnum = parent_at[(size_t)g.rgnlev - 1];
      // Must be set before mark_safe_BBs below, which takes the last PE from this list.
      RG.rgn_pes[j] = RG.succs[(size_t)g.phbbnum];
      // A PH and its PEs are numbered among the parent's blocks but are assigned to the region
      // they serve. Their nest value stays 0.
      RG.bb_rgn[(size_t)g.phbbnum] = (int32_t)j;
      for (int32_t pe : RG.rgn_pes[j]) RG.bb_rgn[(size_t)pe] = (int32_t)j;
    }
    parent_at[(size_t)g.rgnlev] = (int32_t)j;
    for (int32_t i = C.span[(size_t)r].first; i <= C.span[(size_t)r].second; ++i) {
      const int32_t nb = RG.new_bbnum[(size_t)C.rgn_bbs[(size_t)i]];
      if (RG.marks[(size_t)nb] & RBB_PH) continue;   // the PH stands for its own region
      if (RG.marks[(size_t)nb] & RBB_PE) continue;   // and so do its PEs
      RG.bb_rgn[(size_t)nb] = (int32_t)j;
      // With a nonzero flag the nesting depths all stay 0.
      if (flag == 0) RG.nest[(size_t)nb] = g.rgnlev;
      if (j > 0 && (g.flags & RGN_PROPER)) RG.marks[(size_t)nb] |= RBB_PROPER;
      if (j > 0 && (g.flags & RGN_INNERMOST)) RG.marks[(size_t)nb] |= RBB_INNERMOST;
    }
    // Runs on the local copy after this region's marks are in place, and may add RGN_COND_FLOW, so
    // the copy is stored only afterwards.
    if (j > 0) mark_safe_BBs(g, j);
    RG.rgns[j] = g;
  }
}

void Free_Regions() {
  RG = Region_Graph{};
  C = CFA{};
}
