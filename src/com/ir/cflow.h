// Clean-up of a routine's control-flow graph (known branches, chains of
// empty blocks, unreachable blocks, merges), splitting of huge blocks,
// landing blocks on branch edges, block numbering, and the successor,
// predecessor and reachability lists.
#pragma once

#include <cstdint>
#include <vector>

#include "com/ir/be_list.h"

struct BB;
struct TN;

int Compress_BBs();
void delete_empty_branches();
void delete_unreachable_branches();
void delete_merge_branches();
int Split_Huge_Blocks();
void Split_Branch_Edges();
// A new empty block linked after `after`, numbered after the others.
BB *New_BB_After(BB *after);
int32_t Renumber_BBs(bool also_order);
int32_t Count_BBs();
void Index_BBs();
// The views Index_BBs fills, valid until Compress_BBs releases them: the
// bound of block numbers, a block by its number and the block before it
// in the list (null for the first).
int32_t CFG_Bound();
BB *BB_Of_Number(int32_t number);
BB *List_Pred_Of(const BB *bb);
void Set_List_Pred(const BB *bb, BB *pred);
// Releases the phase pool that holds those views and forgets them.
void Release_CFG_Index();
void Build_CFG_Edges(bool keep);
// The successors of a VARGOTO block: its listed targets or, with an open
// list (an assigned goto), every block whose label's address is taken.
std::vector<BB *> Vargoto_Successors(const BB *bb);
void Find_Reachable_BBs();
int TN_Const_Value(const TN *tn, int32_t *value);

// The edge lists (indexed by block number) and the reachability lists.
extern ARY_LIST CFG_Succs, CFG_Preds;
extern LIST Reach_Forward, Reach_Backward;

// Per-routine contexts, made and dropped by the reset hooks of a routine.
void CFlow_Reset_Hook(bool create);

// What the clean-up reads of other parts of the back end.
struct CFG_Services {
  bool zero_tn_is_zero;       // the machine description lets its zero TN count as 0
  bool def_tracking_off;      // the phase driver turned definition tracking off
  TN *own_selector;           // the routine's own switch selector (no landing blocks)
  int (*range_analysis)();    // the range pass of the global optimiser
  void (*merge_register_homes)(BB *bb, BB *successor);
  void (*dump_graph)(const char *title, int number);
};
extern CFG_Services CFG_Env;

// Statistics.
int64_t Compress_BBs_Calls();
