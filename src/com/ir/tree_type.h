// Types of trees: the TY of any tree computed from its opcode, leaves and
// symbols; the fixed result and operand types of opcodes; the structural
// comparison of TYs; conversion of a tree to another TY by the promotion
// table; and the volatility of memory accesses.
#pragma once

#include <cstdint>

struct ND;
struct TY;

TY *Tree_TY(const ND *tree);
int Tree_BETYPE(const ND *tree);
// Whether a node of the opcode has the TY of its first kid (every level
// of a left-leaning chain of such nodes is a step of Tree_TY's walk).
bool Tree_TY_Is_Kid1_TY(int opcode);
// Tree_TY, and whether asking it again gives the same TY while the tree
// stays as it is (false when the walk made a TY: a function's address
// gets a fresh one each time).
bool Tree_TY_Stable(const ND *tree, TY **ty);
// Tree_TY when a few steps through hints, opcodes of fixed or first-kid
// TY, symbols and type leaves find it (no TY is made on the way); false
// otherwise, *ty then unset.
bool Tree_TY_Cheap(const ND *tree, TY **ty);

// Types asked of every level of a long left-leaning expression (x*0 +
// x*1 + ... of thousands of terms) each walk the whole left spine. A
// caller that knows the TY of a tree (from Tree_TY_Stable) and keeps the
// tree unchanged for a while can say so: while the hint lives, a walk that
// reaches the tree, or any node with its opcode and operands (a kid is a
// copy of the tree it was made from), answers the known TY. Hints nest;
// the newest few are the ones asked.
class Tree_TY_Hint {
 public:
  Tree_TY_Hint(const ND *tree, TY *ty);
  ~Tree_TY_Hint();
  Tree_TY_Hint(const Tree_TY_Hint &) = delete;
  Tree_TY_Hint &operator=(const Tree_TY_Hint &) = delete;
  // Whether the hint is kept (a few dozen nest; the deeper are not): a
  // kept hint among the newest answers for its tree.
  bool kept() const { return kept_; }

 private:
  bool kept_;
};
// Types asked of every level of a deep chain of element accesses
// (p[0][0]...[0], thousands of levels) each walk the chain below. While a
// memo lives, the TY found for each element access is kept by node and
// answered again while the node and its first kid keep their opcode and
// operands; the caller promises that nothing under them changes its type
// in place meanwhile. Memos nest; the outermost forgets at its end.
class Tree_TY_Memo {
 public:
  Tree_TY_Memo();
  ~Tree_TY_Memo();
  Tree_TY_Memo(const Tree_TY_Memo &) = delete;
  Tree_TY_Memo &operator=(const Tree_TY_Memo &) = delete;
};
TY *Return_Type(const ND *callee);
TY *Fixed_Result_TY(int opcode);
// Answers 1 when the opcode fixes its types, 0 when they follow the
// operands (the BETYPEs given are then the defaults); result -1 for
// opcodes without known types.
int Opcode_BETYPEs(int opcode, int *result, int *op2, int *op1);

bool Is_Float_TY(const TY *ty);
bool Is_Float_Tree(const ND *tree);
bool Is_Signed_Int_TY(const TY *ty);
bool Is_Vector_TY(const TY *ty);
bool Is_Vector_Tree(const ND *tree);
const char *Scalar_Name(const TY *ty);

// Mask bits: 0-2 compare const, volatile, unaligned; 3 (0x8) FETYPE; 4
// (0x10) enumerations; 11 (0x800) nesting; 12 (0x1000) typedefs.
int Similar_Types(const TY *a, const TY *b, int mask);
int Quals_Match(const TY *a, const TY *b, int mask);

ND *Promote_Type(ND *tree, TY *to);
ND *Array_Size_Tree(const TY *array_ty);
bool Is_Volatile_Access(const ND *tree);

// Bits of the volatility option: 1 COMMON, EXTERN and DEFINED globals,
// 2 SAVED and STATIC variables, 4 every dereference; set by the driver.
extern uint32_t Volatility_Options;

// Vector element and vector types (the machine description may install
// its own answers; the defaults follow the vector type codes).
TY *Get_Vector_Elem_Type(const TY *vector_ty);
TY *Scalar_To_Vector_TY(const TY *scalar_ty);
struct Vector_Type_Hooks {
  TY *(*elem_type)(const TY *vector_ty);
  TY *(*scalar_to_vector)(const TY *scalar_ty);
  TY *(*machine_result)(const ND *machine_node);  // OP_MACHINE, OP_VMACHINE
};
void Install_Vector_Type_Hooks(const Vector_Type_Hooks &hooks);
