// Where a global value lives when control enters or leaves a block: in a
// register (GRB) or in a stack slot (GSB).  Two lists per block, newest
// first; the records of a routine die with the routine's memory.
#pragma once

#include <cstdint>

struct BB;
struct ND;
struct TN;

enum : uint16_t {
  GRB_LIVE_IN = 1,
  GRB_LIVE_OUT = 2,
  GRB_MEM_VALID = 4,  // the value also has a valid image in its memory home
};

struct GRB {
  GRB *next;
  TN *tn;
  ND *debug_values;  // TO_COMMA list of the user variables the register holds
  int16_t reg;
  uint16_t flags;
};

struct GSB {
  GSB *next;
  TN *tn;
  ND *debug_values;
  int32_t offset;  // from the routine's frame base
  uint16_t flags;
};

GRB *BB_GRB_List(const BB *bb);
GSB *BB_GSB_List(const BB *bb);

GRB *Build_GRB(TN *tn, int reg, BB *bb, bool on_entry, bool on_exit);
GSB *Build_GSB(TN *tn, bool on_entry, int32_t offset, BB *bb, bool on_exit);

GRB *GRB_Find(const BB *bb, const TN *tn);
GSB *GSB_Find(const BB *bb, const TN *tn);
GRB *GRB_Entry_Record(const BB *bb, const TN *tn);
GRB *GRB_Exit_Record(const BB *bb, const TN *tn);
int GRB_Reg_Of_TN(const BB *bb, const TN *tn);
int GRB_Reg_On_Entry(const BB *bb, const TN *tn);
int GRB_Reg_On_Exit(const BB *bb, const TN *tn);
inline bool TN_Live_In_Reg_On_Entry(const BB *bb, const TN *tn) { return GRB_Reg_On_Entry(bb, tn) != 0; }
inline bool TN_Live_In_Reg_On_Exit(const BB *bb, const TN *tn) { return GRB_Reg_On_Exit(bb, tn) != 0; }
GRB *GRB_Entry_Record_Overlapping(const BB *bb, int reg);
GRB *GRB_Exit_Record_Overlapping(const BB *bb, int reg);
TN *GRB_TN_In_Reg_On_Exit(const BB *bb, int reg);

// Clears the entry or exit flag (GRB_LIVE_IN / GRB_LIVE_OUT) of tn's record
// in bb; a record left with neither goes.
void Remove_Binding(BB *bb, const TN *tn, uint16_t flag);
// dst takes over src's exit bindings (its own exit-only records go).
void Copy_Exit_Bindings(BB *dst, const BB *src);

// Trace printers of the block dump.
void Print_Global_TNs(const BB *bb);
void Print_Global_Spilled_TNs(const BB *bb);
