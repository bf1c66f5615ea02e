// Region analysis for the global optimiser: loops found from the back
// edges of a depth-first walk become regions (proper, or improper when a
// loop has a second entry), the whole flowgraph is the outermost region
// R0. Inside its parent each region is stood for by one PH block and every
// edge that leaves it passes through a PE block; the blocks are then
// renumbered so that each region's own blocks are consecutive, header
// first, and the regions are numbered in preorder of the region tree.
// Works on the optimiser's flowgraph (OFG) and leaves the routine's block
// chain untouched.
#pragma once

#include <cstdint>
#include <vector>

enum : uint32_t {
  RGN_PROPER = 1,
  RGN_IMPROPER = 2,
  RGN_OAR = 4,
  RGN_OCR = 0x10,
  RGN_INNERMOST = 0x20,
  RGN_DO_LOOP = 0x40,
  RGN_CALLS = 0x80,
  RGN_COND_FLOW = 0x100,
  RGN_MULTI_EXIT = 0x200,
};

// Block marks of the region-based flowgraph.
enum : uint32_t {
  RBB_ENTRY = 1,
  RBB_SAFE = 0x4000,
  RBB_INNERMOST = 0x80000,
  RBB_PROPER = 0x100000,
  RBB_PROPER_HDR = 0x200000,
  RBB_IMPROPER_HDR = 0x400000,
  RBB_BACK_LATCH = 0x800000,
  RBB_EXIT = 0x1000000,
  RBB_FG_EXIT = 0x2000000,
  RBB_PH = 0x4000000,
  RBB_PE = 0x8000000,
  RBB_DUMMY_ENTRY = 0x10000000,
  RBB_DUMMY_EXIT = 0x20000000,
};

struct RGN {
  int32_t rgnnum = 0, parntrgnnum = -1, outerrgnnum = -1, rgnlev = 0;
  uint32_t flags = 0;
  int32_t tncnt = 0, bbcnt = 0, allbbcnt = 0;
  int32_t hdrbbnum = 0, lastbbnum = 0, phbbnum = -1;
};

struct Region_Graph {
  // Final numbering (after Add_PHs_And_PEs): 0 the dummy entry,
  // Cur_BBcnt - 1 the dummy exit.
  std::vector<std::vector<int32_t>> preds, succs;
  std::vector<uint32_t> marks;
  std::vector<int32_t> bb_rgn, pe_exit_bb, new_bbnum, old_bbnum, nest;
  std::vector<RGN> rgns;                       // in region order, R0 first
  std::vector<std::vector<int32_t>> rgn_pes;   // per region
  int32_t cur_bbcnt = 0;
  int32_t added = 0;                           // PH and PE blocks
};
extern Region_Graph RG;

// Builds the regions over OFG (which must hold a checked flowgraph).
// Mode 0 is for optimisation, 1 for analysis only. Answers 0, or 1 when a
// region has no exit edge (nothing may then use the regions).
int Build_Regions(int mode);
// Renumbers the blocks and links the regions; flag 0 also writes the
// nest levels.
void Add_PHs_And_PEs(int flag);
void Free_Regions();
