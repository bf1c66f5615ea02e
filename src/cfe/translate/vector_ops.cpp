#include "cfe/translate/vector_ops.h"

#include <vector>

#include "cfe/il/expr_nodes.h"
#include "cfe/translate/tran_assign.h"
#include "cfe/translate/tran_binop.h"
#include "cfe/translate/vector_const.h"
#include "cfe/translate/tran_state.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/irb/irb_entry.h"
#include "pwr/cor/md/md.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/frame.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"

namespace {

// The machine description's all-elements predicates.
enum : int {
  MAC_VEC_ALL_EQ_UB_PRED = 1295, MAC_VEC_ALL_NE_UB_PRED = 1296, MAC_VEC_ALL_EQ_UH_PRED = 1297,
  MAC_VEC_ALL_NE_UH_PRED = 1298, MAC_VEC_ALL_EQ_UW_PRED = 1299, MAC_VEC_ALL_GT_UB_PRED = 1300,
  MAC_VEC_ALL_GT_UH_PRED = 1301, MAC_VEC_ALL_GT_UW_PRED = 1302, MAC_VEC_ALL_GT_SB_PRED = 1303,
  MAC_VEC_ALL_GT_SH_PRED = 1304, MAC_VEC_ALL_GT_SW_PRED = 1305, MAC_VEC_ALL_NE_UW_PRED = 1324,
  MAC_VEC_ALL_LE_UB_PRED = 1325, MAC_VEC_ALL_LE_UH_PRED = 1326, MAC_VEC_ALL_LE_UW_PRED = 1327,
  MAC_VEC_ALL_LE_SB_PRED = 1328, MAC_VEC_ALL_LE_SH_PRED = 1329, MAC_VEC_ALL_LE_SW_PRED = 1330,
  MAC_VEC_ALL_EQ_FP_PRED = 1331, MAC_VEC_ALL_NE_FP_PRED = 1336, MAC_VEC_ALL_GE_FP_PRED = 1338,
  MAC_VEC_ALL_GT_FP_PRED = 1339, MAC_VEC_ALL_LE_FP_PRED = 1340, MAC_VEC_ALL_LT_UB_PRED = 1341,
  MAC_VEC_ALL_LT_UH_PRED = 1342, MAC_VEC_ALL_LT_UW_PRED = 1343, MAC_VEC_ALL_LT_SB_PRED = 1344,
  MAC_VEC_ALL_LT_SH_PRED = 1345, MAC_VEC_ALL_LT_SW_PRED = 1346, MAC_VEC_ALL_LT_FP_PRED = 1347,
  MAC_VEC_ALL_GE_UB_PRED = 1362, MAC_VEC_ALL_GE_UH_PRED = 1363, MAC_VEC_ALL_GE_UW_PRED = 1364,
  MAC_VEC_ALL_GE_SB_PRED = 1365, MAC_VEC_ALL_GE_SH_PRED = 1366, MAC_VEC_ALL_GE_SW_PRED = 1367,
};

ND* i4(int64_t v) { return Make_Int_Const_Node(v, BETYPE_I4); }

// By element size: index 0 bytes, 1 halfwords, 2 words.
int by_size(int size, int b, int h, int w) { return size == 1 ? b : size == 2 ? h : w; }

int ordered_predicate(int code, int size, bool is_signed) {
  if (size == 8) return 0;
  switch (code) {
    case eok_gt:
      return is_signed ? by_size(size, MAC_VEC_ALL_GT_SB_PRED, MAC_VEC_ALL_GT_SH_PRED, MAC_VEC_ALL_GT_SW_PRED)
                       : by_size(size, MAC_VEC_ALL_GT_UB_PRED, MAC_VEC_ALL_GT_UH_PRED, MAC_VEC_ALL_GT_UW_PRED);
    case eok_lt:
      return is_signed ? by_size(size, MAC_VEC_ALL_LT_SB_PRED, MAC_VEC_ALL_LT_SH_PRED, MAC_VEC_ALL_LT_SW_PRED)
                       : by_size(size, MAC_VEC_ALL_LT_UB_PRED, MAC_VEC_ALL_LT_UH_PRED, MAC_VEC_ALL_LT_UW_PRED);
    case eok_ge:
      return is_signed ? by_size(size, MAC_VEC_ALL_GE_SB_PRED, MAC_VEC_ALL_GE_SH_PRED, MAC_VEC_ALL_GE_SW_PRED)
                       : by_size(size, MAC_VEC_ALL_GE_UB_PRED, MAC_VEC_ALL_GE_UH_PRED, MAC_VEC_ALL_GE_UW_PRED);
    case eok_le:
      return is_signed ? by_size(size, MAC_VEC_ALL_LE_SB_PRED, MAC_VEC_ALL_LE_SH_PRED, MAC_VEC_ALL_LE_SW_PRED)
                       : by_size(size, MAC_VEC_ALL_LE_UB_PRED, MAC_VEC_ALL_LE_UH_PRED, MAC_VEC_ALL_LE_UW_PRED);
    default: return 0;
  }
}

ND* elementwise(TY* t, int opcode, ND* a, ND* b) { return Targ_Specific_Make_Btree_Line(t, opcode, a, b); }

bool is_comparison(int code) {
  return code == eok_eq || code == eok_ne || code == eok_gt || code == eok_lt || code == eok_ge || code == eok_le;
}

// The element-wise compare of word and float elements; 0 for other sizes.
int compare_opcode(int code, TY* e) {
  if (e->size != 4) return 0;
  if (Is_Float_TY(e)) {
    switch (code) {
      case eok_eq: return OP_VFEQSS;
      case eok_ne: return OP_VFNESS;
      case eok_gt: return OP_VFGTSS;
      case eok_lt: return OP_VFLTSS;
      case eok_ge: return OP_VFGESS;
      default: return OP_VFLESS;
    }
  }
  const bool s = BETYPE_Is_Signed(TY_BETYPE(e));
  switch (code) {
    case eok_eq: return OP_VIEQ;
    case eok_ne: return OP_VINE;
    case eok_gt: return s ? OP_VIGT : OP_VUGT;
    case eok_lt: return s ? OP_VILT : OP_VULT;
    case eok_ge: return s ? OP_VIGE : OP_VUGE;
    default: return s ? OP_VILE : OP_VULE;
  }
}

// A comparison of vectors is a vector (the front end types it so): each
// element all ones where the elements compare true, else zero. Bytes and
// halfwords, which have no tree operator, are compared lane by lane in a
// temporary.
ND* vector_compare(TY* t, int code, ND* a, ND* b) {
  TY* e = Get_Vector_Elem_Type(t);
  if (!e) Internal_Error("vector compare without an element type");
  if (const int op = compare_opcode(code, e)) {
    ND* r = Fold_Node_2(op, a, b, Cur_Src_Line);
    return Tree_TY(r) == t ? r : Fold_Node_2(TO_TAS, Make_TY_Node(t), r, Cur_Src_Line);
  }
  TY* mask = BETYPE_TY(e->size == 1 ? BETYPE_I1 : BETYPE_I2);
  ND* ta = Gen_Temp_Var(t, t);
  ND* tb = Gen_Temp_Var(t, t);
  std::vector<const ND*> stmts{make_assignment(Copy_Node(ta), a, false), make_assignment(Copy_Node(tb), b, false)};
  for (int32_t off = 0; off < t->size; off += e->size) {
    ND* x = make_binary_operation(code, vector_lane(ta, off, e), vector_lane(tb, off, e));
    ND* m = make_binary_operation(eok_subtract, i4(0), x);
    stmts.push_back(make_assignment(vector_lane(ta, off, mask), Promote_Type(m, mask), false));
  }
  stmts.push_back(ta);
  return Make_Node_N(TO_COMMA, static_cast<uint32_t>(stmts.size()), stmts.data(), Cur_Src_Line);
}

}  // namespace

int vector_infix_opcode(int code, TY* t) {
  TY* e = Get_Vector_Elem_Type(t);
  if (!e) return 0;
  const int size = e->size;
  const bool f = Is_Float_TY(e);
  const bool s = BETYPE_Is_Signed(TY_BETYPE(e));
  if (f && size == 2) return 0;
  switch (code) {
    case eok_add:
      if (f) return OP_VFADDSSS;
      return size == 8 ? OP_VUADD8 : by_size(size, OP_VUADD1, OP_VUADD2, OP_VUADD);
    case eok_subtract:
      if (f) return OP_VFSUBSSS;
      return size == 8 ? OP_VUSUB8 : by_size(size, OP_VUSUB1, OP_VUSUB2, OP_VUSUB);
    case eok_multiply: return f ? OP_VFMPYSSS : 0;
    case eok_shift_left:
      if (size == 8) return OP_VLSHL8;
      return by_size(size, OP_VLSHL1, OP_VLSHL2, s ? OP_VASHL : OP_VLSHL);
    case eok_shift_right:
      if (s) return size == 8 ? OP_VASHR8 : by_size(size, OP_VASHR1, OP_VASHR2, OP_VASHR);
      return size == 8 ? OP_VLSHR8 : by_size(size, OP_VLSHR1, OP_VLSHR2, OP_VLSHR);
    case eok_and: return OP_VBAND;
    case eok_or: return OP_VBOR;
    case eok_xor: return OP_VBXOR;
    case eok_eq:
      if (f) return MAC_VEC_ALL_EQ_FP_PRED;
      return size >= 4 ? MAC_VEC_ALL_EQ_UW_PRED : by_size(size, MAC_VEC_ALL_EQ_UB_PRED, MAC_VEC_ALL_EQ_UH_PRED, 0);
    case eok_ne:
      if (f) return MAC_VEC_ALL_NE_FP_PRED;
      return size >= 4 ? MAC_VEC_ALL_NE_UW_PRED : by_size(size, MAC_VEC_ALL_NE_UB_PRED, MAC_VEC_ALL_NE_UH_PRED, 0);
    case eok_gt: return f ? MAC_VEC_ALL_GT_FP_PRED : ordered_predicate(code, size, s);
    case eok_lt: return f ? MAC_VEC_ALL_LT_FP_PRED : ordered_predicate(code, size, s);
    case eok_ge: return f ? MAC_VEC_ALL_GE_FP_PRED : ordered_predicate(code, size, s);
    case eok_le: return f ? MAC_VEC_ALL_LE_FP_PRED : ordered_predicate(code, size, s);
    default: return 0;
  }
}

TY* common_vector_ty(TY* r, TY* l) {
  TY* sr = Strip_TY(r);
  TY* sl = Strip_TY(l);
  if (sr == sl) return sr;
  const bool rv = FETYPE_Is_Vector(TY_FETYPE(sr)), lv = FETYPE_Is_Vector(TY_FETYPE(sl));
  if (rv != lv) return rv ? sr : sl;
  TY* er = Get_Vector_Elem_Type(sr);
  TY* el = Get_Vector_Elem_Type(sl);
  if (!er || !el) return sr;
  const bool fr = Is_Float_TY(er), fl = Is_Float_TY(el);
  if (fr != fl) return fr ? sr : sl;
  if (er->size != el->size) return er->size > el->size ? sr : sl;
  const bool ur = !BETYPE_Is_Signed(TY_BETYPE(er)), ul = !BETYPE_Is_Signed(TY_BETYPE(el));
  if (ur != ul) return ur ? sr : sl;
  switch (TY_FETYPE(sr)) {
    case FETYPE_V_BC: return FETYPE_TY(FETYPE_V_UC);
    case FETYPE_V_BS:
    case FETYPE_V_P: return FETYPE_TY(FETYPE_V_US);
    case FETYPE_V_BI: return FETYPE_TY(FETYPE_V_UI);
    default: return sr;
  }
}

ND* vector_binary_operation(int code, ND* left, ND* right) {
  TY* lt = Tree_TY(left);
  TY* rt = Tree_TY(right);
  TY* t = lt;
  if (lt != rt) {
    t = common_vector_ty(rt, lt);
    left = Promote_Type(left, t);
    right = Promote_Type(right, t);
  }
  if (is_comparison(code)) return vector_compare(t, code, left, right);
  if (const int op = vector_infix_opcode(code, t)) return Fold_Node_2(op, left, right, Cur_Src_Line);
  return expand_vector_operation(t, code, left, right);
}

ND* expand_vector_operation(TY* t, int code, ND* a, ND* b) {
  TY* e = Get_Vector_Elem_Type(t);
  const int s = e ? e->size : 4;
  const bool f = e && Is_Float_TY(e);
  const bool g = e && BETYPE_Is_Signed(TY_BETYPE(e));
  if (code == eok_multiply && s == 4 && !f) {
    ND* k = Make_Node_1(OP_VLDLIT, i4(-16), Cur_Src_Line);
    ND* z = Make_Node_1(OP_VLDLIT, i4(0), Cur_Src_Line);
    ND* r = Make_Node_2(OP_VROTL, b, k, Cur_Src_Line);
    ND* lo = Make_Node_2(OP_VUMPY2, a, Copy_Tree(b), Cur_Src_Line);
    ND* cross = Make_Node_3(g ? OP_VIDOT2 : OP_VUDOT2, Copy_Tree(a), r, z, Cur_Src_Line);
    return Make_Node_2(OP_VUADD, Make_Node_2(OP_VLSHL, cross, Copy_Tree(k), Cur_Src_Line), lo, Cur_Src_Line);
  }
  if (code == eok_multiply) return elementwise(t, g ? OP_IMPY : OP_UMPY, a, b);
  if (code == eok_divide && f && s == 4 && ctrl_num(CTRL_fastmath)) {
    const int stages = ctrl_value_for_pu(CTRL_divstages, 3, 3, 3, 3, 3, 3);
    ND* tb = Gen_Radical_Var(Tree_TY(b));
    ND* x = Make_Node_1(OP_VRECIPESS, Copy_Node(tb), Cur_Src_Line);
    const bool refine = Op_Desc_Valid(OP_VRECIPSSS) && Op_Desc_Valid(OP_VRECIPESS);
    ND* two = Make_Node_1(OP_VFLOATSS, Make_Node_1(OP_VLDLIT, i4(2), Cur_Src_Line), Cur_Src_Line);
    for (int i = 0; i < stages; ++i) {
      ND* y = Gen_Radical_Var(Tree_TY(x) ? Tree_TY(x) : t);
      ND* step = refine ? Make_Node_2(OP_VRECIPSSS, Copy_Node(y), Copy_Node(tb), Cur_Src_Line)
                        : Make_Node_3(OP_VFNEGMPY_SUBSSS, Copy_Node(y), Copy_Node(tb), Copy_Tree(two), Cur_Src_Line);
      x = Fold_Node_2(TO_COMMA, Fold_Node_2(TO_LET, Copy_Node(y), x, Cur_Src_Line),
                      Make_Node_2(OP_VFMPYSSS, Copy_Node(y), step, Cur_Src_Line), Cur_Src_Line);
    }
    return Fold_Node_2(TO_COMMA, Fold_Node_2(TO_LET, tb, b, Cur_Src_Line),
                       Make_Node_2(OP_VFMPYSSS, x, a, Cur_Src_Line), Cur_Src_Line);
  }
  if (code == eok_divide) return elementwise(t, f ? OP_FDIVSSS : g ? OP_IDIV : OP_UDIV, a, b);
  if (code == eok_remainder) return elementwise(t, g ? OP_IMOD : OP_UMOD, a, b);
  if (s == 8) Error_At_Current_Pos("Operation not supported for 64-bit component types");
  else Error_At_Pos(a ? a->line : Cur_Src_Line, "Unsupported infix vector operator");
  Terminate_Compilation();
}

ND* vector_step(int sign, TY* t) {
  TY* e = Get_Vector_Elem_Type(t);
  ND* v;
  if (e && Is_Float_TY(e)) {
    v = Make_Node_2(e->size == 8 ? OP_SCALARTOVECTOR8 : OP_SCALARTOVECTOR,
                    i4(sign > 0 ? 0x3f800000 : static_cast<int32_t>(0xbf800000u)), i4(4), Cur_Src_Line);
  } else {
    int32_t w = -1;
    if (sign > 0) w = !e || e->size >= 4 ? (e && e->size == 8 ? 0x01010101 : 1) : e->size == 2 ? 0x00010001 : 0x01010101;
    v = Make_Node_1(OP_VLDLIT, i4(w), Cur_Src_Line);
  }
  return Fold_Node_2(TO_TAS, Make_TY_Node(t), v, Cur_Src_Line);
}
