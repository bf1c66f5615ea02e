// Entry points of the tree-level transformations that the translator calls
// for every routine (the IR builder's own are in com/irb/irb.h).
#pragma once

struct ND;
struct ST;
struct TY;

// Tree transformations that precede the IR builder.
void Pre_Irb_Transformations(ND* tree, ST* routine, bool addr_taken_ran);
// Keeps the routine's tree for later inlining; answers the saved context.
void* Save_For_Later_Inlining(ST* routine, ND* tree, bool wbi);
// Hangs a new saved-inlining record on the routine.
void New_SFI_Context(ST* routine);
// The element-wise tree of a vector operation the vector unit lacks.
ND* Targ_Specific_Make_Btree_Line(TY* vector_ty, int opcode, ND* a, ND* b);
