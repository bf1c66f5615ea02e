// The full global register allocator: what global-TN discovery leaves for
// the colouring steps (the numbering of the globals and the blocks, the
// per-block sets over globals, the registers each block leaves to global
// allocation, the priority table) and the entry points of its steps.
#pragma once

#include <cstdint>
#include <vector>

#include "cor/gra/gra_set.h"
#include "pwr/cor/md/md.h"

struct BB;
struct INS;
struct INSCH;
struct ND;
struct TN;

// Tables of the current routine, made by Find_Globals.
struct GRA_Tables {
  std::vector<int32_t> tn_gtn_map;  // TN number -> global index, -1 local
  std::vector<TN *> gtn_tn_list;    // global index -> TN
  int32_t gtn_count = 0;
  std::vector<BB *> bb_by_number;   // 1 .. bb_last
  int32_t bb_last = 0;
  std::vector<std::vector<int32_t>> succs, preds;  // by block number
  std::vector<int32_t> dfs_entries, dfs_exits;     // preorder, postorder of the reachable blocks
  // Per block, over global indices.
  std::vector<GSet> EDEF, EUSE, ALLUSE, LIVE_REACH_IN, LIVE_REACH_OUT;
  std::vector<Reg_Set> GLOBAL_COLORS;  // registers left to global allocation
  // Registers that hold a global (or a fixed-register value the exit
  // reads) at the end of the block: what a value loaded at the very end of
  // the block may not take.
  std::vector<Reg_Set> EXIT_HELD;
  std::vector<double> bb_weight;       // 10 ** nest level
  std::vector<bool> has_call;          // the block holds a counted call
  std::vector<bool> any_call;          // the block holds a call, counted or not
  // The priority table: the weighted references of each global per block.
  bool dense = true;
  std::vector<double> dense_table;                          // block * gtn_count + global
  std::vector<std::vector<std::pair<int32_t, double>>> sparse_table;  // per block, by global
  Reg_Set all_potential;               // every register global allocation may give
};
GRA_Tables &Gra_Tables();
// Gives the tables' memory back once Full_GRA is done: nothing after the
// allocation reads them (a routine of many blocks held a dozen per-block
// lists through code generation and output), and the next routine's
// Find_Globals makes them anew.
void Release_Gra_Tables();

int32_t Global_Index(const TN *tn);
// Per global, in block order, the blocks whose set in `sets` (or in
// `also`) holds it: one walk over the sets, where a walk over every block
// for each global grows with blocks x globals (a switch of many cases).
std::vector<std::vector<int32_t>> Blocks_Per_Global(const std::vector<GSet> &sets,
                                                    const std::vector<GSet> *also = nullptr);
bool Is_Call_INS(const INS *ins);
// A call of a routine the profile says takes a negligible part of the run:
// one marked cold, or one entered in under 3 % of the counted entries.
bool Is_Rare_Call(const INS *ins);
// Registers of the fixed-register TNs the block's exit reads.
Reg_Set BB_Exit_Fixed_Regs(const BB *bb);
// A register given to the global holds it at the end of the block when the
// global lives on past the block or its exit reads it.
void Note_Exit_Held(int32_t global, const TN *tn, int reg, int32_t bb_number);
// Registers of the file a TN lives in (general, floating or vector).
Reg_Set TN_File_Regs(const TN *tn);
int TN_File(const TN *tn);  // 0 general, 1 floating, 2 vector

// Steps of the global allocator.
void Find_Globals();
// Byte and halfword stores of an extended value store the value before
// the extension; answers the number changed.
int Narrow_Store_Values();
// Stores into frame slots that no load of the routine reads, when nothing
// else can read the frame, are deleted; answers how many.
int Delete_Dead_Frame_Stores();
// Blocks end after calls of routines that never return; answers how many.
int Split_After_No_Return_Calls();
void Reserve_LRA_Registers();
// Whether the reservation will take registers from the globals crossing
// the block for its local values (in some register file).
bool LRA_Reservation_Needed(const BB *bb);
// Deletes instructions whose results nothing needs; answers whether any went.
bool Dead_Code_Elimination();  // GLOBAL_COLORS and the priority table
bool GRA_Always_Needed(const INS *ins);  // acts beyond its result, or must stay
// Moves the single definition of a global down into the one block that
// reads it; answers whether anything moved.
bool Move_Edefs_To_Uses();
// Reads of a global that a copy p := q at the end of a block feeds read q
// instead (or, when p leaves the block anyway, the reads of q past the
// copy read p); answers whether any changed.
bool Coalesce_Global_Copies();
// A block's value made from a global whose own value dies there, and read
// only before the global is set again, takes the global's TN; answers
// whether any did.
bool Rename_Locals_Into_Dead_Globals();
// Branch compares whose operands are ready in an earlier block are made
// there into a condition field the branch tests; answers whether any moved.
bool Hoist_Compares_To_CR_Fields();
// A literal a block has already loaded into a TN is not loaded again
// while the TN still holds it; answers the number of loads deleted.
int Delete_Redundant_Literal_Loads();
double Priority_Entry(int32_t global, int32_t bb_number);
void Full_GRA();
void Print_Reaching_Summary(const TN *tn);
