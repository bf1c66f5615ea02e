// Entry points of the IR builder and of the tree-level transformations that
// the translator calls for every routine.
#pragma once

#include <memory>

struct ND;
struct ST;
struct TY;

// Per-routine set-up of the IR builder, before the routine's tree is made:
// the dedicated TNs and the machine description's per-routine state.
// bind_toc is true from the per-routine driver, false from file-level set-up.
void Irb_Init_PU(bool bind_toc);
// The IR builder's per-routine set-up (dedicated TNs, parameter and result
// TNs, registers bound to them) of a routine whose instructions are built
// later: kept when the routine is deferred, made current again before its
// Irb_Routine, since the routines translated meanwhile set up their own.
struct Irb_PU_State;
std::shared_ptr<Irb_PU_State> Irb_Keep_PU_State();
void Irb_Resume_PU_State(const Irb_PU_State &state);
// `Irb` of the routine (the IR core's builder state has that name): builds
// the routine's instructions from its tree (its kids are the statements;
// entry is an optional node built after them) and hands the routine to the
// back-end pipeline.
void Irb_Routine(ND *tree, ND *entry);
// Tree transformations that precede the IR builder.
void Pre_Irb_Transformations(ND *tree, ST *routine, bool addr_taken_ran);
// Whether routines with the inline qualifier have bodies in the file being
// translated (inlinesize then asks for inlining).
extern bool Inline_Routines_In_File;
// Keeps the routine's tree for later inlining; answers the saved context.
void *Save_For_Later_Inlining(ST *routine, ND *tree, bool wbi);
// Hangs a new saved-inlining record on the routine.
void New_SFI_Context(ST *routine);
// The element-wise tree of a vector operation the vector unit lacks.
ND *Targ_Specific_Make_Btree_Line(TY *vector_ty, int opcode, ND *a, ND *b);
