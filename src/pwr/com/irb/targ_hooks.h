// The PowerPC answers to the IR builder's target questions: immediates,
// vector splats, known extensions, index widening, radical TNs and the
// target's own expression forms.
#pragma once

#include <cstdint>

struct ND;
struct ST;
struct TN;
struct TY;

constexpr bool Targ_Has_Select_Insn() { return false; }
bool Targ_Imm_Fits_Op(int opcode, int32_t value);
bool Targ_Imm_Fits_Compare(int cond, int32_t value);
bool Vec_Splat_Imm_Fits(int32_t value, int *mop, int32_t *imm);
TN *Targ_Int64_Immediate(ND *node, int64_t value, TN *target);
TN *Make_Radical_TN_For_ST(ST *st);
bool Targ_Is_Sign_Extended(const TN *tn, const TY *ty);
bool Targ_Is_Zero_Extended(const TN *tn, const TY *ty);
TN *Targ_Widen_Index(TN *tn, bool zero_extend);
// The target builds the node itself (abstract uses, c - x as a reversed
// subtraction) or answers null.
TN *Targ_Irb_Expr_Hook(ND *node, int opcode);
bool Targ_Is_Vector_Predicate(const ND *node);
