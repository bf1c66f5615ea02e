// The global optimiser's flowgraph over a routine's blocks: block numbers
// 1..n in list order with a dummy entry (0) and a dummy exit (n + 1), the
// predecessor and successor lists, the checks that the optimiser's global
// passes need (block kinds, an exit, connectivity), the depth-first block
// list, and the small queries the passes share.
#pragma once

#include <cstdint>
#include <vector>

struct BB;
struct INS;
struct ND;
struct TN;

struct Opt_Flowgraph {
  int32_t n = 0;                              // the routine's blocks, 1..n
  std::vector<BB *> bbs;                      // by number; 0 and n + 1 (the dummies) are null
  std::vector<std::vector<int32_t>> preds, succs;
  std::vector<int32_t> dfs;                   // DFS_BB_List
  std::vector<char> deleted;                  // blocks a resolved branch left without predecessors
  bool exitless = false;                      // no RETURN block was met
  bool built = false;
};
extern Opt_Flowgraph OFG;

// Sets up the tables for the routine's blocks as they stand (numbering
// them 1..n in list order) and answers n.
int32_t Opt_Alloc_Flowgraph();
void Opt_Free_Flowgraph();

// The first block 1..n of a kind the optimiser cannot handle, or -1;
// fills the edge lists. Clears `exitless` when a RETURN block is met.
int32_t Check_Flowgraph(int32_t n);
bool Flowgraph_Is_Connected();
void Build_DFS_List();
void Opt_Remove_Edge(int32_t from, int32_t to);
// By block number 0..n + 1: reached from the dummy entry, deleted blocks
// left out.
std::vector<bool> Opt_Reachable_Blocks();

// Calls f(link) for every link of the block that holds an instruction; f
// may unlink the link it is given.
template <class B, class F>
void Each_Link(B *bb, F f) {
  for (auto *l = bb->first; l;) {
    auto *next = l == bb->last ? nullptr : l->next;
    if (l->ins) f(l);
    l = next;
  }
}

// Whether moving the instruction where it did not run before may trap.
int Is_Unsafe_INS(int opcode, const INS *ins, const INS *tree_ins);
// The constant tree of a literal TN with a value, the source tree of
// another TN's definition, or null.
ND *TN_To_Node(const TN *tn);

// Work space of the passes, in bytes.
int64_t OPT_Work_Space(int32_t memlimit);
int64_t MGO_Work_Space(int32_t blocks, int32_t tns);
