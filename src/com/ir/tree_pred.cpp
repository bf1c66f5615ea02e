/*
 * Answers questions about expression trees: which nodes are statements, how large a tree is,
 * whether it can be evaluated twice, what it touches, and whether its value is boolean, nonzero or
 * narrow. Most answers come from recursive walks over the kid arrays. Has_Side_Effects builds on
 * Safe_To_Reevaluate, and Is_Pure_Tree joins it with Reads_Memory. A smaller group maintains
 * variable lists, kept as left-nested TO_COMMA chains, and Save_Subtree_In_Temp splits a tree into
 * a saving statement and a repeatable remainder. Strict_Volatile is the switch shared by the
 * volatile checks on memory accesses.
 */
#include "com/ir/tree_pred.h"

#include <cstring>
#include <vector>

#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/ir/fold.h"
#include "com/ir/frame.h"
#include "com/driver/opt_gate.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/driver/trace.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"

// When off, a volatile type on a memory access node is ignored by Safe_To_Reevaluate and
// Same_No_Side_Effect_Trees; a volatile TK_ID, TO_FLD or TO_TY leaf is still refused.
bool Strict_Volatile = true;
// When set, Is_Simple_Operand turns down compares even if both operands are plain leaves.
bool CG_Compare_Not_Simple;
bool CG_64_Switch;

namespace {

// Both ends are included. The range tests below depend on the numeric order of the opcodes, so
// inserting or moving an opcode can silently change which nodes they accept.
bool in(int op, int lo, int hi) { return op >= lo && op <= hi; }

// A missing type counts as not volatile, so callers can pass the result of Tree_TY unchecked.
bool volatile_ty(const TY *ty) { return ty && TY_is_volatile(ty); }

bool is_const(const ND *nd) { return Is_Const_Node(nd) != 0; }

// Compares by value, whatever the constant's type; a constant that Targ_Is_Full_Number_64 cannot
// deliver as a 64-bit number matches no v.
bool const_is(const ND *nd, int64_t v) {
  TCON t;
  if (!Is_Const_Node(nd, &t)) return false;
  int64_t x;
  return Targ_Is_Full_Number_64(t, &x) && x == v;
}

}  // namespace

bool Is_Stmt_Or_Call_Opcode(const ND *nd) {
  switch (nd->opcode) {
    case TK_PRAGMA: case TK_LABEL: case TO_CALL: case TO_BLOCK: case TO_NOOP: case TO_HANDLERS:
    case TO_CLEANUP: case TO_RETHROW: case TO_TABLE_JUMP: case TO_FUNC_HEADER: case TO_EXEC_STMT:
    case TO_REPEAT: case TO_C_DO_LOOP: case TO_ENDLOOP: case TO_WHILE: case TO_BLOCKIF: case TO_ELSE:
    case TO_ENDIF: case TO_LET: case TO_INLINE_CALL: case OP_SCOPE: case TO_CG_WHILE: case OP_MACHINE:
    case OP_VMACHINE: case TO_VIRTCALL:
      return true;
    default:
      return in(nd->opcode, TO_COMPGOTO, TO_COMMA);
  }
}

// Constants and labels count as storage here, next to variables, members, elements and
// dereferences.
bool Is_Storage_Ref_Tree(const ND *nd) {
  switch (nd->opcode) {
    case TK_ID: case TK_LABEL: case TO_ARRAYELT: case TO_DEREF: case TO_MOS: case TO_SUBSTR:
    case TO_RAD_STRUCT: case TO_JAVA_ARRAYELT:
      return true;
    default:
      return in(nd->opcode, TK_INT_CONST, TK_QUAD_CONST) || in(nd->opcode, TK_I2_CONST, TK_U8_CONST);
  }
}

// count_leaves gives up on a tree as soon as it reaches an opcode for which this is false.
bool Is_Line_Opcode(int op) {
  if (op == TO_BLOCK || in(op, 74, 88) || op == TO_COMPGOTO || op == TO_COND_STRUCT_RETURN ||
      op == TO_LOGIF || in(op, FN_DO_LOOP, FN_DO_UNROLLED4) || op == TO_CG_WHILE)
    return false;
  return true;
}

// A pointer is reported as BETYPE_U4 whatever it points at. The result 0 covers both a tree
// without a type and one of another kind, such as an aggregate, so a caller cannot tell these
// apart.
int Tree_Element_Type(const ND *nd) {
  TY *ty = Tree_TY(nd);
  if (!ty) return 0;
  if (ty->kind == KIND_SCALAR) return TY_BETYPE(ty);
  if (ty->kind == KIND_POINTER) return BETYPE_U4;
  return 0;
}

namespace {
// Carries a running sum and stops once it passes 14, so a huge tree costs little. The result is
// thus capped at 15, meaning "more than 14", and -1 means a rejected opcode was met. Nodes after
// the cutoff are not examined, so 15 does not prove that the rest is free of such opcodes.
int count_leaves(const ND *nd, int sum) {
  if (sum > 14) return sum;
  if (!Is_Line_Opcode(nd->opcode)) return -1;
  if (nd->nkids == 0) return sum + 1;
  for (uint32_t i = 0; i < nd->nkids && sum <= 14; ++i) {
    sum = count_leaves(&nd->kids[i], sum);
    // The -1 has to leave at once: passed on as a sum, it would be increased by the next leaf and
    // look like a valid count.
    if (sum < 0) return -1;
  }
  return sum;
}
}  // namespace

int Count_Expr_Leaves(const ND *nd) { return count_leaves(nd, 0); }

// Both failures are excluded here: -1 for a rejected opcode and 15 for too many leaves.
bool Is_Small_Expr(const ND *nd) {
  int n = Count_Expr_Leaves(nd);
  return n >= 0 && n <= 14;
}

// Sums a weight per node: 1 normally, 0 for opcodes marked in the skip table, 2 for TO_SELECT. An
// explicit stack replaces recursion, so a deep tree cannot exhaust the native one.
int Count_Tree_Nodes(const ND *t) {
  // The weight byte of each opcode is taken as the controls stand at the
  // first call.
  static bool filled;
  // Holds what is subtracted from a node's weight of 1, hence signed: TO_SELECT stores -1 and so
  // counts 1 - (-1) = 2.
  static int8_t skip[OP_LAST + 1];
  if (!filled) {
    filled = true;
    for (int op : {TK_ID, TO_CALL, TO_VAL, TO_REF, TO_NIL, TO_MOS, TO_FLD, TO_BLOCK, TO_TY, TO_TAS,
                   TO_FUNC_HEADER, TO_EXEC_STMT, TO_FUNCTION, TO_TREETOP, TO_RETURN, TO_COMMA, TO_LET})
      skip[op] = 1;
    // With this trace flag set, integer constants, conversions and extensions keep their weight of
    // 1, and so does TO_SELECT.
    if (!Query_Trace_Flag(-6, 162)) {
      for (int op : {TK_INT_CONST, TO_TAS_I1, OP_SEXT12, OP_SEXT14, OP_SEXT24, OP_SEXT48, OP_ZEXT12,
                     OP_ZEXT14, OP_ZEXT24, OP_ZEXT48, OP_COPY4S, OP_COPY4Z})
        skip[op] = 1;
      for (int op = TO_TAS_INT; op <= TO_TAS_R8; ++op) skip[op] = 1;
      skip[TO_SELECT] = -1;
    }
    // Must come after the first loop, which marked TO_CALL as free; here it gets its weight of 1
    // back.
    if (ctrl_num(CTRL_inlinemethod) != 0 && !Query_Trace_Flag(-6, 253)) skip[TO_CALL] = 0;
  }
  constexpr size_t LIMIT = 16383;
  std::vector<const ND *> stack;
  stack.push_back(t);
  int count = 0;
  while (!stack.empty()) {
    const ND *nd = stack.back();
    stack.pop_back();
    int op = nd->opcode;
    count += 1 - (op >= 0 && op <= OP_LAST ? skip[op] : 0);
    // Kids that would push the stack past LIMIT are dropped together with everything below them,
    // so for such trees the count is too low rather than exact.
    if (stack.size() + nd->nkids <= LIMIT)
      for (uint32_t i = 0; i < nd->nkids; ++i) stack.push_back(&nd->kids[i]);
  }
  return count;
}

bool Tree_Has_Call(const ND *nd) {
  if (nd->opcode == TO_CALL || nd->opcode == TO_INLINE_CALL || nd->opcode == TO_VIRTCALL) return true;
  for (uint32_t i = 0; i < nd->nkids; ++i)
    if (Tree_Has_Call(&nd->kids[i])) return true;
  return false;
}

// A label that is merely the target of a TO_GOTO does not count, so the walk does not descend into
// one.
bool Tree_Has_Label(const ND *nd) {
  if (nd->opcode == TK_LABEL) return true;
  if (nd->opcode == TO_GOTO) return false;
  for (uint32_t i = 0; i < nd->nkids; ++i)
    if (Tree_Has_Label(&nd->kids[i])) return true;
  return false;
}

// The one-kid forms hold the value in kid 0, while TO_TAS holds its type there and the value in
// kid 1. The result points into the given tree; nothing is copied.
const ND *Strip_Type_Asserts(const ND *nd) {
  for (;;) {
    if ((nd->opcode == TO_TAS_INT || nd->opcode == TO_TAS_LOG) && nd->nkids >= 1) nd = &nd->kids[0];
    else if (nd->opcode == TO_TAS && nd->nkids >= 2) nd = &nd->kids[1];
    else return nd;
  }
}

// The value of a TO_COMMA is its last kid, which may itself be wrapped in type asserts, so both
// kinds are peeled in turn until neither is left. The side effects of the earlier comma kids are
// not part of the result.
const ND *Strip_To_Value(const ND *nd) {
  for (;;) {
    const ND *s = Strip_Type_Asserts(nd);
    if (s->opcode == TO_COMMA && s->nkids > 0) nd = &s->kids[s->nkids - 1];
    else return s;
  }
}

// The symbol itself must not be null; Collect_ID_Leaves tests that first.
bool Is_Internal_ST(const ST *st) {
  return (st->flags_a & 0x80000000u) || !st->name || st->name[0] == '.';
}

// ---- variable lists --------------------------------------------------------------

ND *Find_ID_In_List(const ST *st, ND *list) {
  // The list (a, b, c) is stored as ((a, b), c): kid 1 is the latest entry and kid 0 the rest,
  // down to a lone TK_ID. The result is the entry inside the list, not a copy, and any other shape
  // ends the search with null.
  while (list) {
    if (list->opcode == TK_ID) return list->st == st ? list : nullptr;
    if (list->opcode != TO_COMMA || list->nkids != 2) return nullptr;
    if (list->kids[1].opcode == TK_ID && list->kids[1].st == st) return &list->kids[1];
    list = &list->kids[0];
  }
  return nullptr;
}

ND *Find_ID_Leaf(ND *list, const ND *id) { return Find_ID_In_List(id->st, list); }

// Adds each named variable of the tree once, in order of first appearance: starting from null, a +
// b * a gives (a, b). The caller must go on with the returned list, since adding an entry makes a
// new head.
ND *Collect_ID_Leaves(ND *list, const ND *tree) {
  if (tree->opcode == TK_ID) {
    if (!tree->st || Is_Internal_ST(tree->st) || Find_ID_In_List(tree->st, list)) return list;
    // The first entry is copied because Remove_Tree_From_List overwrites list nodes in place;
    // using the tree's own leaf would let a list edit change the expression.
    if (!list) return Copy_Node(tree);
    return Make_Node_2(TO_COMMA, list, tree, tree->line);
  }
  for (uint32_t i = 0; i < tree->nkids; ++i) list = Collect_ID_Leaves(list, &tree->kids[i]);
  return list;
}

// Removes the first match, searching from the latest entry back. Kids are stored by value, so
// there is no link to redirect: the comma node is overwritten with its surviving kid. Removing b
// from ((a, b), c) turns the inner comma into a, leaving (a, c), and the caller's head pointer
// stays valid. Null comes back when the whole list equals the item.
ND *Remove_Tree_From_List(ND *list, const ND *item) {
  if (!list) return nullptr;
  if (Trees_Equal(list, item)) return nullptr;
  ND *cur = list;
  while (cur->opcode == TO_COMMA && cur->nkids == 2) {
    if (Trees_Equal(&cur->kids[1], item)) {
      *cur = cur->kids[0];
      return list;
    }
    if (Trees_Equal(&cur->kids[0], item)) {
      *cur = cur->kids[1];
      return list;
    }
    cur = &cur->kids[0];
  }
  return list;
}

ND *Remove_ID_From_List(ND *list, const ND *id) {
  ND *leaf = Find_ID_In_List(id->st, list);
  return leaf ? Remove_Tree_From_List(list, leaf) : list;
}

// Builds a new list of the entries that also occur in the other list and leaves both inputs
// untouched; with no common entry the result is null.
ND *Keep_IDs_In_List(ND *list, ND *other) {
  ND *result = nullptr;
  std::vector<ND *> leaves;
  for (ND *cur = list; cur;) {
    if (cur->opcode == TK_ID) {
      leaves.push_back(cur);
      break;
    }
    if (cur->opcode != TO_COMMA || cur->nkids != 2) break;
    leaves.push_back(&cur->kids[1]);
    cur = &cur->kids[0];
  }
  // The walk gathered the entries latest first, so going through them backwards restores the
  // original order.
  for (size_t i = leaves.size(); i-- > 0;) {
    ND *leaf = leaves[i];
    if (!Find_ID_In_List(leaf->st, other)) continue;
    result = result ? Make_Node_2(TO_COMMA, result, leaf, leaf->line) : Copy_Node(leaf);
  }
  return result;
}

// ---- effects and equality ------------------------------------------------------------

bool Tree_Keeps_Fenv_Op(const ND *t) {
  // Without floating-point environment access in the current routine the answer is false and the
  // tree is not walked.
  if (!Cur_PU_Fenv_Access()) return false;
  std::vector<const ND *> work{t};
  while (!work.empty()) {
    const ND *n = work.back();
    work.pop_back();
    if (Is_Fenv_Opcode(n->opcode)) return true;
    for (uint32_t i = 0; i < n->nkids; ++i) work.push_back(Kid(n, i));
  }
  return false;
}

// True when a second evaluation gives the same effect as one, judged by node kind alone. Calls,
// assignments, machine operations and range or null checks fail, as do function symbols and
// volatile data.
bool Safe_To_Reevaluate(const ND *t) {
  switch (t->opcode) {
    case TK_ID:
      if (!t->st) return true;
      if (ST_class(t->st) == CLASS_FUNC) return false;
      return !volatile_ty(t->st->ty);
    case TO_CALL: case TO_GOTO: case TO_LET: case TO_INLINE_CALL: case OP_MACHINE: case OP_VMACHINE:
    case OP_RANGECHK: case OP_NULLCHK: case TO_VIRTCALL: case TO_CLEANUP:
      return false;
    case TO_ARRAYELT: case TO_DEREF: case TO_MOS: case TO_SUBSTR: case TO_BYTE1: case TO_BYTE2:
    case TO_BYTE4: case TO_BYTE4F: case TO_JAVA_ARRAYELT:
      if (Strict_Volatile && volatile_ty(Tree_TY(t))) return false;
      break;
    case TO_FLD:
      return !(t->fld && volatile_ty(t->fld->ty));
    case TO_TY:
      return !volatile_ty(t->ty);
    default:
      break;
  }
  for (uint32_t i = 0; i < t->nkids; ++i)
    if (!Safe_To_Reevaluate(&t->kids[i])) return false;
  return true;
}

// Errs towards true, so false is the answer to rely on. Whatever Safe_To_Reevaluate refuses counts
// as a side effect, and so do statements and several operators that could be harmless.
bool Has_Side_Effects(const ND *t) {
  const int op = t->opcode;
  // A type assert can bring in volatility through its type in kid 0 alone, which the test of the
  // value's own type would miss.
  if (op == TO_TAS && t->nkids >= 2 &&
      (volatile_ty(t->kids[0].ty) || volatile_ty(Tree_TY(&t->kids[1]))))
    return true;
  switch (op) {
    case TK_PRAGMA: case TK_LABEL: case TO_CALL: case TO_BLOCK: case TO_NOOP: case TO_LET:
    case TO_INLINE_CALL: case OP_SCOPE: case TO_TRY: case TO_CG_WHILE: case OP_MACHINE:
    case OP_VMACHINE: case TO_CLINIT: case TO_VIRTCALL: case TO_MARKER: case TO_NULLCHK:
    case 74: case 75:
      return true;
    default:
      break;
  }
  if (in(op, 69, 71) || in(op, 77, 79) || in(op, 83, 85) || in(op, 87, 97)) return true;
  if (!Safe_To_Reevaluate(t)) return true;
  // These operators are reported without a look at their kids, so even a && b over plain variables
  // counts as having side effects.
  switch (op) {
    case TO_CFAND: case TO_CFOR: case TO_CFNOT: case TO_COMMA: case TO_SELECT:
      return true;
    case TK_ID:
      return t->st && volatile_ty(t->st->ty);
    default:
      break;
  }
  for (uint32_t i = 0; i < t->nkids; ++i)
    if (Has_Side_Effects(&t->kids[i])) return true;
  return false;
}

bool Reads_Memory(const ND *t) {
  switch (t->opcode) {
    case TK_ID:
      return t->st && ST_class(t->st) == CLASS_VAR;
    case TO_DEREF: case TO_ARRAYELT: case TO_MOS: case TO_SUBSTR: case TO_JAVA_ARRAYELT:
      return true;
    // For &s.arr[i] the walk goes from the element through the member to s and tests the other
    // kids on the way, so a variable index i makes the answer true while &s alone gives false. A
    // base that is not a plain symbol, such as a dereference, is tested as an ordinary tree.
    case TO_ADDR:
      // An address names memory without reading it; only its index
      // expressions can read.
      t = &t->kids[0];
      while ((t->opcode == TO_MOS || t->opcode == TO_ARRAYELT) && t->nkids > 0) {
        for (uint32_t i = 1; i < t->nkids; ++i)
          if (Reads_Memory(&t->kids[i])) return true;
        t = &t->kids[0];
      }
      return t->opcode != TK_ID && Reads_Memory(t);
    default:
      break;
  }
  for (uint32_t i = 0; i < t->nkids; ++i)
    if (Reads_Memory(&t->kids[i])) return true;
  return false;
}

bool Is_Pure_Tree(const ND *nd) { return !Has_Side_Effects(nd) && !Reads_Memory(nd); }

namespace {

bool same_kids_in_order(const ND *a, const ND *b) {
  return Same_No_Side_Effect_Trees(&a->kids[0], &b->kids[0]) &&
         Same_No_Side_Effect_Trees(&a->kids[1], &b->kids[1]);
}

bool same_kids_crossed(const ND *a, const ND *b) {
  return Same_No_Side_Effect_Trees(&a->kids[0], &b->kids[1]) &&
         Same_No_Side_Effect_Trees(&a->kids[1], &b->kids[0]);
}

// Checks the access node itself; volatile leaves are caught separately when the comparison reaches
// them.
bool volatile_access(const ND *t) {
  switch (t->opcode) {
    case TO_ARRAYELT: case TO_DEREF: case TO_MOS: case TO_SUBSTR: case TO_BYTE1: case TO_BYTE2:
    case TO_BYTE4: case TO_BYTE4F: case TO_JAVA_ARRAYELT:
      return Strict_Volatile && volatile_ty(Tree_TY(t));
    default:
      return false;
  }
}

}  // namespace

// True only if both trees compute the same value and one may stand in for the other, so calls,
// assignments and volatile accesses never match, not even themselves. Two null trees are equal;
// one null tree is not equal to anything else.
bool Same_No_Side_Effect_Trees(const ND *a, const ND *b) {
  if (!a || !b) return a == b;
  // Commute_Op gives the opcode that keeps the value when the operands are swapped, or 0. Both
  // nodes need exactly two kids because the helpers index kids 0 and 1 unchecked.
  int c = a->nkids == 2 && b->nkids == 2 ? Commute_Op(a->opcode) : 0;
  if (c && ctrl_num(CTRL_xopt) > 1 && Opt_Step_Allowed("xopt\t( Same_No_Side_Effect_Trees:560 )")) {
    if (c == a->opcode) {
      // Commutative: the same opcode with the kids in order or crossed.
      if (b->opcode != a->opcode) return false;
      return same_kids_in_order(a, b) || same_kids_crossed(a, b);
    }
    // Here swapping changes the opcode, as for compares: x < y matches another x < y in order, and
    // y > x with the kids crossed.
    if (b->opcode == a->opcode) return same_kids_in_order(a, b);
    if (b->opcode == c) return same_kids_crossed(a, b);
    return false;
  }
  if (a->opcode != b->opcode) return false;
  switch (a->opcode) {
    case TO_CALL: case TO_COMMA: case TO_LET: case TO_INLINE_CALL: case OP_MACHINE: case OP_VMACHINE:
    case TO_VIRTCALL:
      return false;
    default:
      break;
  }
  if (a->nkids != b->nkids) return false;
  if (a->nkids > 0) {
    if (volatile_access(a) || volatile_access(b)) return false;
    for (uint32_t i = 0; i < a->nkids; ++i)
      if (!Same_No_Side_Effect_Trees(&a->kids[i], &b->kids[i])) return false;
    return true;
  }
  // From here on both nodes are leaves of the same opcode, so just the operand they carry is left
  // to compare.
  switch (a->opcode) {
    case TO_FLD:
      return a->fld == b->fld && !(a->fld && volatile_ty(a->fld->ty));
    case TO_TY:
      return !volatile_ty(a->ty) && Similar_Types(a->ty, b->ty, 7);
    case TO_INSCH:
      return false;
    case TK_ID:
      if (a->st && volatile_ty(a->st->ty)) return false;
      return a->st == b->st;
    case TO_TN:
      return a->tn == b->tn;
    default:
      if (in(a->opcode, 9, 26)) return a->payload == b->payload;
      // Leaves that carry a value compare it, so that two different
      // arguments or constants are never taken as the same.
      return Trees_Equal(a, b);
  }
}

// Accepts a variable, a constant, or one listed operation directly over such leaves: x + 1 passes,
// (x + y) + 1 does not. Listed type asserts and TO_MOS are looked through by way of kid 0. A
// volatile type fails at the outset.
bool Is_Simple_Operand(const ND *t) {
  TY *ty = Tree_TY(t);
  if (volatile_ty(ty)) return false;
  if (is_const(t) || t->opcode == TK_ID) return true;
  auto simple_leaf = [](const ND *k) {
    return k->nkids == 0 && (is_const(k) || k->opcode == TK_ID) && !volatile_ty(Tree_TY(k));
  };
  switch (t->opcode) {
    case TO_TAS_INT: case TO_TAS_I2: case TO_TAS_LOG: case TO_TAS_L1: case TO_TAS_L2: case TO_MOS:
    case TO_TAS_CHAR1: case TO_TAS_I1:
      return t->nkids >= 1 && Is_Simple_Operand(&t->kids[0]);
    case OP_IADD: case OP_ISUB: case OP_INEGATE: case OP_UADD: case OP_USUB: case OP_BNOR:
    case OP_BNAND: case OP_SEXT14: case OP_SEXT24: case OP_ZEXT14: case OP_ZEXT24: case OP_CLR:
    case OP_SET: case OP_MAK: case OP_LSHL: case OP_ASHL: case OP_LSHR: case OP_ASHR: {
      for (uint32_t i = 0; i < t->nkids; ++i)
        if (!simple_leaf(&t->kids[i])) return false;
      return true;
    }
    default:
      break;
  }
  if (in(t->opcode, OP_BNOT, OP_BXORN)) {
    for (uint32_t i = 0; i < t->nkids; ++i)
      if (!simple_leaf(&t->kids[i])) return false;
    return true;
  }
  if (in(t->opcode, OP_ILT, OP_UGE) && !CG_Compare_Not_Simple)
    return t->nkids == 2 && simple_leaf(&t->kids[0]) && simple_leaf(&t->kids[1]);
  return false;
}

// True means the value is proven to be 0 or 1; false means only that no proof was found.
bool Is_Bool_Valued(const ND *t) {
  if (Negate_Compare(t->opcode, false)) return true;
  switch (t->opcode) {
    case TK_INT_CONST: case TK_LOG_CONST: case TK_UINT_CONST: case TK_I8_CONST: case TK_U8_CONST:
      return const_is(t, 0) || const_is(t, 1);
    case TO_CALL:
      return t->nkids > 0 && t->kids[0].opcode == TK_ID && t->kids[0].st &&
             (t->kids[0].st->flags_b & B_BOOL_RESULT);
    case TO_CFAND: case TO_CFOR: case TO_CFNOT:
      return true;
    // 1 - b turns 0 into 1 and 1 into 0, so it stays boolean if b is.
    case OP_ISUB: case OP_USUB:
      return t->nkids == 2 && const_is(&t->kids[0], 1) && Is_Bool_Valued(&t->kids[1]);
    // One boolean side is enough, since the other can only clear the bit: 6 & 1 is 0. For OR and
    // XOR both sides must qualify, as 6 | 1 is 7.
    case OP_BAND:
      return t->nkids == 2 && (Is_Bool_Valued(&t->kids[0]) || Is_Bool_Valued(&t->kids[1]));
    case OP_BOR: case OP_BXOR:
      return t->nkids == 2 && Is_Bool_Valued(&t->kids[0]) && Is_Bool_Valued(&t->kids[1]);
    default:
      return false;
  }
}

// Stricter than Is_Bool_Valued for OP_BAND: both sides must be boolean, so x & 1 fails here when x
// is an arbitrary integer.
bool Is_Bool_Valued_Deep(const ND *t) {
  switch (t->opcode) {
    case TO_CFAND: case TO_CFOR: case OP_BAND: case OP_BOR: case OP_BXOR:
      return t->nkids == 2 && Is_Bool_Valued_Deep(&t->kids[0]) && Is_Bool_Valued_Deep(&t->kids[1]);
    default:
      return Is_Bool_Valued(t);
  }
}

// Narrower than Is_Bool_Valued: it admits compares, the constants 0 and 1, and AND or OR of these,
// but no flagged calls and no XOR.
bool Is_Bool_Or_Compare(const ND *t) {
  if (Negate_Compare(t->opcode, false)) return true;
  if (is_const(t)) return const_is(t, 0) || const_is(t, 1);
  switch (t->opcode) {
    case TO_CFAND: case TO_CFOR: case OP_BAND: case OP_BOR:
      return t->nkids == 2 && Is_Bool_Or_Compare(&t->kids[0]) && Is_Bool_Or_Compare(&t->kids[1]);
    default:
      return false;
  }
}

// True is a proof and false means unknown. An address qualifies if it leads through members and
// elements to a named symbol that is not weak, since a weak one may resolve to null.
bool Is_Nonzero_Address(const ND *t) {
  t = Strip_Type_Asserts(t);
  if (t->opcode == TO_ADDR && t->nkids == 1) {
    const ND *o = &t->kids[0];
    while ((o->opcode == TO_MOS || o->opcode == TO_ARRAYELT) && o->nkids > 0) o = &o->kids[0];
    return o->opcode == TK_ID && o->st && !ST_is_weak(o->st);
  }
  TCON c;
  if (Is_Const_Node(t, &c)) {
    // An 8-byte value is spread over both words, so testing the first alone could take a nonzero
    // value for zero.
    if (c.betype == BETYPE_I8 || c.betype == BETYPE_U8) return (c.value[0] | c.value[1]) != 0;
    if (Tcon_Type_Size_Quiet(c.betype) <= 4) return c.value[0] != 0;
  }
  return false;
}

// True when the value of a scalar tree is proven to fit in n bits, read as unsigned or signed;
// false also covers cases it cannot decide.
bool Fits_Width(const ND *t, int n, bool is_unsigned) {
  TY *ty = Tree_TY(t);
  if (!ty || ty->kind != KIND_SCALAR) return false;
  // A signed 1-bit field holds just 0 and -1, so a boolean 1 needs at least two bits there.
  if (n > 1 && Is_Bool_Valued(t)) return true;
  int width = BETYPE_Info(TY_BETYPE(ty)).size_bits;
  TCON c;
  if ((t->opcode == OP_LSHR || (!is_unsigned && t->opcode == OP_ASHR)) && t->nkids == 2 &&
      Is_Const_Node(&t->kids[1], &c)) {
    int k = (int)c.value[0];
    int need = n + k - ((is_unsigned && t->opcode == OP_LSHR) ? 1 : 0);
    if (need >= width) return false;
    return Fits_Width(&t->kids[0], need, is_unsigned);
  }
  // A constant mask bounds the result whatever the other side is: 0xFF fits 8 bits because 0xFF >>
  // 8 is 0, but not 7, where 1 remains. Testing n >= 64 first avoids an undefined shift.
  if (is_unsigned && t->opcode == OP_BAND && t->nkids == 2) {
    for (int i = 0; i < 2; ++i)
      if (Is_Const_Node(&t->kids[i], &c)) {
        uint64_t m = (uint64_t)Targ_To_Host_64(Targ_Conv(BETYPE_U8, c));
        return n >= 64 || (m >> n) == 0;
      }
  }
  return false;
}

// Splits t so that its value can be used repeatedly: *save receives the statement to run first,
// and the result is the tree to use afterwards. The result or *save may be the caller's own node
// rather than a copy, so neither should be edited in place without care for t.
ND *Save_Subtree_In_Temp(const ND *t, TY *ty, bool scalar_ok, ND **save) {
  if (t->nkids == 0) {
    *save = Static_Noop();
    return const_cast<ND *>(t);
  }
  // An assignment to a plain variable serves as its own saving statement, and the variable is then
  // read back. With any other target, the assigned value goes to a temporary instead.
  if (t->opcode == TO_LET && t->nkids >= 1) {
    const ND *target = &t->kids[0];
    if (target->opcode == TK_ID && !Has_Side_Effects(target) && Safe_To_Reevaluate(target)) {
      *save = const_cast<ND *>(t);
      return Copy_Node(target);
    }
    ND *d = Gen_Radical_Var(Tree_TY(target));
    *save = Make_Node_2(TO_LET, d, t, t->line);
    return d;
  }
  // Saving just the index keeps the result an array element, still usable as storage: a[i + 1]
  // becomes temp = i + 1 and a[temp].
  if (t->opcode == TO_ARRAYELT && t->nkids == 2 && !Has_Side_Effects(&t->kids[0]) &&
      Safe_To_Reevaluate(&t->kids[0])) {
    ND *temp = Gen_Radical_Var(Tree_TY(&t->kids[1]));
    *save = Make_Node_2(TO_LET, temp, Copy_Tree(&t->kids[1]), t->line);
    return Make_Node_2(TO_ARRAYELT, &t->kids[0], temp, t->line);
  }
  TY *vty = ty ? ty : Tree_TY(t);
  if (scalar_ok && vty && (vty->kind == KIND_SCALAR || vty->kind == KIND_POINTER)) {
    // The address of a named symbol can simply be repeated, so no temporary is spent on it.
    if (t->opcode == TO_ADDR && t->nkids == 1 && t->kids[0].opcode == TK_ID) {
      *save = Static_Noop();
      return const_cast<ND *>(t);
    }
    ND *temp = Gen_Radical_Var(vty);
    *save = Make_Node_2(TO_LET, temp, t, t->line);
    return temp;
  }
  // Aggregates, and scalars when scalar_ok is false, are reached through a saved address: p = &t
  // runs first and *p is the result, so it still denotes the original storage rather than a copy
  // of its value.
  TY *pty = Make_Ptr_TY(Tree_TY(t));
  ND *p = Gen_Radical_Var(pty);
  *save = Make_Node_2(TO_LET, p, Make_Node_1(TO_ADDR, Copy_Tree(t), t->line), t->line);
  return Make_Node_1(TO_DEREF, p, t->line);
}

// Position of the highest set bit, or -1 for 0: 10 is shifted to 5, 2 and 1, which gives 3.
int Log2_Floor(uint32_t v) {
  if (v == 0) return -1;
  int r = 0;
  while (v >>= 1) ++r;
  return r;
}

// Same rule over two halves: lo = 0 with hi = 1 gives 32.
int Log2_64(uint32_t lo, uint32_t hi) {
  uint64_t v = (uint64_t)hi << 32 | lo;
  if (v == 0) return -1;
  int r = 0;
  while (v >>= 1) ++r;
  return r;
}

// For a power of two v & (v - 1) is 0, so 8 gives 3. Other values, such as 12, and also 0 give 33,
// which no 32-bit shift count can equal.
int Log2_Exact(uint32_t v) {
  if (v == 0 || (v & (v - 1))) return 33;
  return Log2_Floor(v);
}

int Mask_Width(uint32_t lo, uint32_t hi) {
  int k = Log2_64(lo, hi);
  return k < 0 ? 0 : k;
}

// Opcodes outside the range are allowed at any folding level; those inside need a level above 0.
bool Float_Fold_Allowed(int opcode) { return !in(opcode, 133, 333) || Float_Fold_Level() > 0; }
