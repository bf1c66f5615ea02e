// Read-only questions about trees (side effects, whether a subtree may be
// evaluated twice or dropped, sameness, 0/1 values, node counts) and small
// utilities over lists of variables, plus the rewriter that saves a
// subtree in a temporary.
#pragma once

#include <cstdint>

struct ND;
struct ST;
struct TY;

bool Is_Stmt_Or_Call_Opcode(const ND *nd);
bool Is_Storage_Ref_Tree(const ND *nd);
bool Is_Line_Opcode(int opcode);
int Tree_Element_Type(const ND *nd);

int Count_Expr_Leaves(const ND *nd);
bool Is_Small_Expr(const ND *nd);
int Count_Tree_Nodes(const ND *nd);
bool Tree_Has_Call(const ND *nd);
bool Tree_Has_Label(const ND *nd);
const ND *Strip_To_Value(const ND *nd);
const ND *Strip_Type_Asserts(const ND *nd);
bool Is_Internal_ST(const ST *st);

// Variable lists: null, one TK_ID leaf, or TO_COMMA(list, TK_ID) chains.
ND *Find_ID_In_List(const ST *st, ND *list);
ND *Find_ID_Leaf(ND *list, const ND *id);
ND *Collect_ID_Leaves(ND *list, const ND *tree);
ND *Remove_Tree_From_List(ND *list, const ND *item);
ND *Remove_ID_From_List(ND *list, const ND *id);
ND *Keep_IDs_In_List(ND *list, ND *other);

bool Has_Side_Effects(const ND *nd);
bool Safe_To_Reevaluate(const ND *nd);
// Whether the routine runs under FENV_ACCESS and the tree holds a
// floating-point operation: its flags may be read even if its value is not.
bool Tree_Keeps_Fenv_Op(const ND *nd);
bool Reads_Memory(const ND *nd);
bool Is_Pure_Tree(const ND *nd);
bool Same_No_Side_Effect_Trees(const ND *a, const ND *b);
bool Is_Simple_Operand(const ND *nd);
bool Is_Bool_Valued(const ND *nd);
bool Is_Bool_Valued_Deep(const ND *nd);
bool Is_Bool_Or_Compare(const ND *nd);
bool Is_Nonzero_Address(const ND *nd);
bool Fits_Width(const ND *nd, int bits, bool is_unsigned);
ND *Save_Subtree_In_Temp(const ND *nd, TY *ty, bool scalar_ok, ND **save);

int Log2_Floor(uint32_t v);
int Log2_64(uint32_t lo, uint32_t hi);
int Log2_Exact(uint32_t v);
int Mask_Width(uint32_t lo, uint32_t hi);
bool Float_Fold_Allowed(int opcode);

// Switches owned by other parts of the back end: strict treatment of
// volatile accesses (on by default) and the code generator's switch that
// makes comparisons not simple operands.
extern bool Strict_Volatile;
extern bool CG_Compare_Not_Simple;
// The code generator's 64-bit switch: 32-bit values live in 64-bit
// registers, so extensions to eight bytes may be folded.
extern bool CG_64_Switch;
