// Entry points of the IR builder and the tree-level transformations that
// the translator calls for every routine.
#pragma once

struct ND;
struct ST;
struct TY;

// Per-routine set-up of the IR builder, before the routine's tree is made.
void Irb_Init_PU(ST* routine);
// Builds the routine's instructions from its tree and hands the routine to
// the back-end pipeline.
void Irb_Build(ND* tree, ND* entry);
// Tree transformations that precede the IR builder.
void Pre_Irb_Transformations(ND* tree, ST* routine, bool addr_taken_ran);
// Keeps the routine's tree for later inlining; answers the saved context.
void* Save_For_Later_Inlining(ST* routine, ND* tree, bool wbi);
// Hangs a new saved-inlining record on the routine.
void New_SFI_Context(ST* routine);
// The element-wise tree of a vector operation the vector unit lacks.
ND* Targ_Specific_Make_Btree_Line(TY* vector_ty, int opcode, ND* a, ND* b);
