// One vocabulary for registers and TNs shared by the register allocators
// and the peephole pass: the cached register class of each TN, overlap and
// component tests on machine registers, spill-home types and temporaries,
// questions about the TNs a block uses, and the allocators' own word per TN.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "com/ir/tn.h"

struct BB;
struct INSCH;
struct ND;
struct TY;

// Register classes.
void Init_TN_Rclass_Map();
void Grow_TN_Rclass_Map();
int TN_Rclass(const TN *tn);
int Compute_TN_Rclass(const TN *tn);
int32_t TN_Rclass_Map_Capacity();
// The standard classes found in the machine description.
enum Std_Rclass : int { STD_INT = 0, STD_INT64, STD_SINGLE, STD_DOUBLE, STD_VECTOR, STD_MERGE, STD_COUNT };
int Std_Rclass_Of(Std_Rclass which);

// Registers (machine-description row numbers; 0 is no register).
bool Regs_Overlap(int a, int b);
int Component_Reg(int reg, int half);
// The component of a register named by a pair instruction's half flags:
// operand < 0 is the result.
int Select_Component_Reg(int operand, int reg, uint32_t part_flags, int tn_size);
int Find_Wider_Reg(int factor, int reg);
bool Reg_Narrower_Than_TY(int reg, const TY *ty);
int Wide_Reg_For_TY(int reg, const TY *ty);
int Find_Reg_Named_r30();
void Reserve_Frame_Pointer_Reg();
void Print_Reg_Set(const struct Reg_Set &set);

// The routine's frame base: the frame-pointer TN when the routine uses a
// frame pointer, else the stack-pointer TN.
TN *Frame_Base_TN();

// Spill homes.
TY *Spill_TY_Of_TN(const TN *tn);
// A word of this type comes back from memory zero-extended: pointers are
// 32 bits, and one at or above 2 GB must stay positive; unsigned words too.
bool Is_Zero_Extended_Word_TY(const TY *ty);
ND *New_CG_Temp_ST(TY *ty);

// The allocators' word per TN: the memory home during global detection,
// then the current register during per-block binding.  Cleared per phase.
void Clear_TN_Spare_Words();
ND *TN_Home(const TN *tn);
void Set_TN_Home(const TN *tn, ND *home);
// The words by TN number, for the two below: the binder asks for and sets
// the register of every operand of every instruction, and a call per
// question was a fifth of its time.
extern std::vector<int32_t> TN_Spare_Words;
inline int TN_Cur_Reg(const TN *tn) {
  const std::size_t n = tn->number > 0 ? (std::size_t)tn->number : 0;
  return n && n < TN_Spare_Words.size() ? TN_Spare_Words[n] : 0;
}
void Set_TN_Spare_Word_Grown(const TN *tn, int32_t word);  // grows the words first
inline void Set_TN_Cur_Reg(const TN *tn, int reg) {
  const std::size_t n = tn->number > 0 ? (std::size_t)tn->number : 0;
  if (!n) return;
  if (n < TN_Spare_Words.size()) TN_Spare_Words[n] = reg;
  else Set_TN_Spare_Word_Grown(tn, reg);
}

// Blocks.
void BB_Replace_Exit_TN(BB *bb, const TN *old_tn, TN *new_tn);
// Renames old_tn to new_tn (made like old_tn when null) in bb's
// instructions from `from` (the block head when null) to `to` (the block
// end, exit included, when null); each changed instruction is duplicated
// first, since identical instructions are shared.  Returns new_tn, or null
// when the block does not name old_tn and new_tn was not given.
TN *Rename_TN_In_BB(TN *new_tn, BB *bb, TN *old_tn, INSCH *from, INSCH *to);
// The routine's dedicated pointer TNs (stack, frame, TOC, r13, ...).
bool Is_Special_PU_TN(const TN *tn);
INSCH *BB_Find_Next_TN_Entry(const INSCH *from, const TN *tn);
TN *Value_Source_TN(const INSCH *link, TN *tn);

// Memory-alias tests between memory TNs.
bool TN_May_Modify(const TN *st, const TN *ld);
bool TNs_May_Overlap(const TN *a, const TN *b);
bool TN_Mem_Conflict(const TN *a, const TN *b);

// Small queries.
ND *TN_Value_Tree(const TN *tn);
bool Is_Internal_Name(const ND *leaf);
bool Is_Addr_Of_Name(const ND *leaf);
