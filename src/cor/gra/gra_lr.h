// Live ranges of the global register allocator (LR): the part of a global
// TN's life that is to live in one register, as a set of blocks, with what
// colouring needs to know about it.
#pragma once

#include <cstdint>
#include <vector>

#include "cor/gra/gra.h"

enum : uint32_t {
  LR_COLORED = 0x0001,
  LR_MEM_CONSTANT = 0x0002,
  LR_HAS_EDEF = 0x0004,
  LR_HAS_EUSE = 0x0008,
  LR_UNCONSTRAINED = 0x0020,
  LR_SPILL_LISTED = 0x0040,
  LR_COUNT_ALL_COLORS = 0x0080,
  LR_RECOMPUTABLE = 0x0100,
  LR_MEM_IMAGE = 0x0200,
  LR_HAS_CALL = 0x0400,
  LR_PARTIAL = 0x0800,
  LR_HAS_EDGES = 0x1000,
  LR_PREF_PENDING = 0x2000,
  LR_HAS_DEFND = 0x4000,
};

// Counts are 32 bits wide: a huge routine has more than 65535 blocks and
// live ranges, and a weighted neighbour count may exceed 16 bits.
struct LR {
  std::vector<LR *> neighbors;
  Reg_Set feasible_colors, unpreferred_colors;
  GSet bbs;
  GSet reloaded;  // blocks that load the value at their top (it enters from another piece)
  // Blocks the piece holds only at their exit: it loads the value at their
  // end, where a register other values hold inside the block is free.
  GSet end_loads;
  std::vector<int32_t> bb_list;
  BB *first_def_bb = nullptr;
  double priority = 0;
  int32_t wght_ct = 0, n_bbs = 0, min_bb = 0x7fffffff, max_bb = 0, n_avail_clrs = 0;
  int32_t color = -1, pref_reg = -1;
  int32_t number = 0, global = -1;
  TN *tn = nullptr;
  uint8_t n_regs = 1, log2_regs = 0;
  uint32_t flags = 0;
  bool active = true;
};

// The live ranges of the routine, by number.
std::vector<LR *> &All_LRs();
LR *New_LR(TN *tn, int32_t global);
void Add_BB_To_LR(LR *lr, int32_t bb_number);
void Free_LRs();
void Build_LRs();
bool LRs_Interfere(const LR *a, const LR *b);
void Build_Interference_Graph();
void Compute_Feasible_Colors(LR *lr);
// The registers the global may take in one block of the live range.
Reg_Set Block_Colors(const LR *lr, int32_t bb_number);
void Remove_LR_From_Graph(LR *lr);
void Insert_LR_In_Graph(LR *lr);
// The value of the global lives across a counted call of the block.
bool Live_Across_Call(int32_t global, int32_t bb_number);
// Registers the block's calls preserve.
Reg_Set BB_Call_Preserved(int32_t bb_number);
int Reg_Count(const Reg_Set &s);
void print_LR(const LR *lr);
void Print_LR_Line(const char *label, const LR *lr);

// Colouring (priority-based, with the unconstrained stack).
void Color_LRs();
int32_t Find_Preferred_Reg(LR *lr);
// Gives the live range register `reg`: no other range has it in its blocks.
void Assign_LR_Color(LR *lr, int reg);

// Live-range splitting: the disconnected pieces of each global's range
// become ranges of their own, and a range left without a colour is cut
// into regions around its most deeply nested uses that can still get one.
void Simple_To_Actual_LRs();
void Reset_LR_Splitting();
void Spill_LRs_In_Spill_List(std::vector<LR *> &spill_list);

// Spilling of whole live ranges.
struct GRA_Spill_Stats {
  long loads = 0, recomps = 0, stores = 0, defs_deleted = 0, uses_deleted = 0;
  long loads_w = 0, recomps_w = 0, stores_w = 0, defs_deleted_w = 0, uses_deleted_w = 0;
};
GRA_Spill_Stats &GRA_Stats();
void Find_Recomputable_Globals();
bool Global_Is_Recomputable(int32_t global);
void Full_Spill_LR(LR *lr);
void Spill_LR_In_BB(BB *bb, LR *lr);
// The boundary of a coloured piece of a split range: the value comes from
// its home at the top of a block it enters from another piece, and goes to
// its home at the end of a block it leaves for another piece.
void Reload_LR_At_Top(LR *lr, BB *bb);
void Reload_LR_At_End(LR *lr, BB *bb);
void Store_LR_At_End(LR *lr, BB *bb);
bool GRA_Spills_Happened();
// A global given a register the calls of a block destroy, in a block whose
// calls do not count (rare calls only): inside the block the value lives in
// a TN of its own, copied from the global at the top when it enters and
// back at the end when it leaves, stored after its definition before a call
// it lives across and loaded (or recomputed) before its next read after it.
// Answers whether the value lived across a call there.
bool Isolate_Value_Around_Calls(LR *lr, BB *bb, bool enters, bool leaves);
void Reset_GRA_Spills();
