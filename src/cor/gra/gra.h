// The full global register allocator: what global-TN discovery leaves for
// the colouring steps (the numbering of the globals and the blocks, the
// per-block sets over globals, the registers each block leaves to global
// allocation, the priority table) and the entry points of its steps.
#pragma once

#include <cstdint>
#include <vector>

#include "pwr/cor/md/md.h"

struct BB;
struct INS;
struct INSCH;
struct ND;
struct TN;

// A set over global indices (or block numbers).
struct GSet {
  std::vector<uint64_t> w;
  void init(size_t bits) { w.assign((bits + 63) / 64, 0); }
  bool test(size_t i) const { return i / 64 < w.size() && ((w[i / 64] >> (i % 64)) & 1); }
  void set(size_t i) { w[i / 64] |= uint64_t(1) << (i % 64); }
  void reset(size_t i) {
    if (i / 64 < w.size()) w[i / 64] &= ~(uint64_t(1) << (i % 64));
  }
  bool any() const {
    for (uint64_t x : w)
      if (x) return true;
    return false;
  }
  // this |= o; answers whether anything was added.
  bool unite(const GSet &o) {
    bool changed = false;
    for (size_t k = 0; k < w.size() && k < o.w.size(); ++k) {
      const uint64_t n = w[k] | o.w[k];
      changed |= n != w[k];
      w[k] = n;
    }
    return changed;
  }
  void intersect(const GSet &o) {
    for (size_t k = 0; k < w.size(); ++k) w[k] &= k < o.w.size() ? o.w[k] : 0;
  }
  void subtract(const GSet &o) {
    for (size_t k = 0; k < w.size() && k < o.w.size(); ++k) w[k] &= ~o.w[k];
  }
  bool intersects(const GSet &o) const {
    for (size_t k = 0; k < w.size() && k < o.w.size(); ++k)
      if (w[k] & o.w[k]) return true;
    return false;
  }
  bool operator==(const GSet &o) const { return w == o.w; }
  // The members in increasing order.
  template <class F>
  void each(F f) const {
    for (size_t k = 0; k < w.size(); ++k)
      for (uint64_t x = w[k]; x; x &= x - 1) f(k * 64 + (size_t)__builtin_ctzll(x));
  }
};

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
  std::vector<double> bb_weight;       // 10 ** nest level
  std::vector<bool> has_call;          // the block holds a counted call
  // The priority table: the weighted references of each global per block.
  bool dense = true;
  std::vector<double> dense_table;                          // block * gtn_count + global
  std::vector<std::vector<std::pair<int32_t, double>>> sparse_table;  // per block, by global
  Reg_Set all_potential;               // every register global allocation may give
};
GRA_Tables &Gra_Tables();

int32_t Global_Index(const TN *tn);
// Per global, in block order, the blocks whose set in `sets` (or in
// `also`) holds it: one walk over the sets, where a walk over every block
// for each global grows with blocks x globals (a switch of many cases).
std::vector<std::vector<int32_t>> Blocks_Per_Global(const std::vector<GSet> &sets,
                                                    const std::vector<GSet> *also = nullptr);
bool Is_Call_INS(const INS *ins);
// Registers of the file a TN lives in (general, floating or vector).
Reg_Set TN_File_Regs(const TN *tn);
int TN_File(const TN *tn);  // 0 general, 1 floating, 2 vector

// Steps of the global allocator.
void Find_Globals();
// Byte and halfword stores of an extended value store the value before
// the extension; answers the number changed.
int Narrow_Store_Values();
// Blocks end after calls of routines that never return; answers how many.
int Split_After_No_Return_Calls();
void Reserve_LRA_Registers();
// Deletes instructions whose results nothing needs; answers whether any went.
bool Dead_Code_Elimination();  // GLOBAL_COLORS and the priority table
bool GRA_Always_Needed(const INS *ins);  // acts beyond its result, or must stay
// Moves the single definition of a global down into the one block that
// reads it; answers whether anything moved.
bool Move_Edefs_To_Uses();
// Reads of a global that a copy p := q at the end of a block feeds read q
// instead; answers whether any changed.
bool Coalesce_Global_Copies();
// A literal a block has already loaded into a TN is not loaded again
// while the TN still holds it; answers the number of loads deleted.
int Delete_Redundant_Literal_Loads();
double Priority_Entry(int32_t global, int32_t bb_number);
void Full_GRA();
void Print_Reaching_Summary(const TN *tn);
