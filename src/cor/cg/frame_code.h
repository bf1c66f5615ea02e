// Prologue and epilogue: the register saves and restores of a routine,
// the size of its save area and frame, and the stack allocation and
// release around them.
#pragma once

#include <cstdint>
#include <vector>

#include "pwr/cor/md/md.h"

struct BB;
struct CGINS;

// What the routine's frame code is built from: set by the pipeline (frame
// layout and register allocation) before Gen_Save_Restore_Code.
struct CG_Frame_Info {
  int32_t frame_size;       // the routine's frame-size word
  int32_t base_frame_size;  // the size at which the routine has no locals
  bool leaf;                // PU_Is_Leaf
  bool uses_fp;             // PU_Uses_FP: r31 is the frame pointer
  bool lr_needed;           // SX_LR_Needed: the routine makes calls
  bool save_cr;             // CG_Save_CR
  bool has_alloca;          // the frame varies: r31 keeps its base
  int32_t realign_amount;
};
extern CG_Frame_Info CG_Frame;

// The pseudo-blocks of the prologue saves and the epilogue restores.
extern BB *CG_Prologue_BB;
extern BB *CG_Epilogue_BB;
extern CGINS *Last_Prologue_Save;
extern int32_t LR_Save_Offset;
extern int32_t Gpr_Save_Offset[32], Fpr_Save_Offset[32], Vr_Save_Offset[32];

// Saves and restores through the out-of-line routines (cold routines,
// -Xsaverestorefuncs): the calls that emission places around the stack
// allocation and release, none when unused.  With Mc_Epilogue_Branches
// the last restore routine returns to the routine's caller.
extern CGINS *Mc_Save_Gpr_Call, *Mc_Save_Gpr_Ptr, *Mc_Save_Fpr_Call;
extern CGINS *Mc_Rest_Gpr_Call, *Mc_Rest_Gpr_Ptr, *Mc_Rest_Fpr_Call;
extern CGINS *Mc_Mflr;
extern bool Mc_Used, Mc_Epilogue_Branches;
void CG_Reset_Millicode_Slots();

// Registers the routine must preserve (rows of the register table) and,
// for vector registers, those local allocation used.
struct Save_Needed {
  Reg_Set regs;
};

// Builds the saves and restores into the two pseudo-blocks and answers
// the new frame size (also stored in CG_Frame.frame_size).
int32_t Gen_Save_Restore_Code(const Save_Needed &save_needed, BB *call_bb);
void Reset_Frame_Description();
// Whether a signed 16-bit displacement reaches the frame's top and slots.
bool Frame_Fits(int32_t frame_size, bool leaf, bool lr_in_use);

// The frame-pointer set-up appended to the frame list after the saves: r31
// is sp, or sp rounded up to the locals' alignment inside the frame's
// realignment pad.
void Append_Frame_Pointer_Setup(std::vector<CGINS *> &frame_list);

// The TNs bound to fixed registers, made per routine on first use.
struct TN *CG_Reg_TN(const char *name, int size);
