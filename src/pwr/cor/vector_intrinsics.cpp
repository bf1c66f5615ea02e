// Element access at a run-time index rotates the vector through a permute
// whose control comes from lvsl/lvsr of the byte offset (only its low four
// bits count, so the index is taken modulo the element count). A one-element
// OP_SCALARTOVECTOR spreads its scalar over every element.
#include "pwr/cor/vector_intrinsics.h"

#include <cstdint>

#include "com/ir/acir.h"
#include "com/ir/be_types.h"
#include "com/ir/betype.h"
#include "com/ir/const_tree.h"
#include "com/ir/opcodes.h"
#include "com/ir/tcon.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"
#include "com/irb/irb.h"
#include "pwr/cor/mop_codes.h"

namespace {

ND *arg(ND *node, uint32_t i) {
  ND *n = Kid(node, i);
  return n->opcode == TO_VAL && n->nkids ? Kid(n, 0) : n;
}

bool constant_of(ND *n, int64_t *v) {
  TCON c;
  const int b = Is_Const_Node(n, &c);
  if (!b || BETYPE_Is_Float(b)) return false;
  *v = Targ_To_Host_64(c);
  return true;
}

TN *lit(int64_t v) { return Gen_Lit_TN((int32_t)v, 4); }

TN *append(ND *node, int op, int size, int count, TN *a = nullptr, TN *b = nullptr, TN *c = nullptr,
           TN *d = nullptr) {
  INS *ins = Gen_Op_INS(node, op, nullptr, size, true, false, count, a, b, c, d);
  Append_INS(ins);
  TN *r = ins->result;
  if (size == 16) {
    r->flags |= TN_VECTOR;
    r->flags &= ~TN_FLOAT;
  }
  return r;
}

TN *machine(ND *node, int mop, int count, TN *a = nullptr, TN *b = nullptr, TN *c = nullptr) {
  return append(node, OP_MACHINE, 16, count + 1, lit(mop), a, b, c);
}

// The element type's BETYPE of the vector operand.
int element_betype(ND *vector) { return TY_BETYPE(Get_Vector_Elem_Type(Tree_TY(vector))); }
int size_of(int betype) { return BETYPE_Info(betype).size_bits / 8; }

// The byte offset of element `index` (a TN) of size s.
TN *byte_offset(ND *node, TN *index, int s) {
  if (s == 1) return index;
  return append(node, OP_LSHL, 4, 2, index, lit(s == 2 ? 1 : 2));
}

// v rotated left so that the element at `offset` comes first.
TN *rotate_to_front(ND *node, TN *v, TN *offset) {
  TN *control = machine(node, MOP_lvsl, 2, lit(0), offset);
  return append(node, OP_VPERM, 16, 3, v, v, control);
}

// Element `index` of v, extended as its type asks.
TN *extract(ND *node, ND *vector, ND *index_arg) {
  const int e = element_betype(vector);
  const int s = size_of(e);
  TN *v = Irb_Expr(vector);
  int64_t k;
  TN *at;
  if (constant_of(index_arg, &k)) {
    at = v;
    k &= 16 / s - 1;
  } else {
    at = rotate_to_front(node, v, byte_offset(node, Irb_Expr(index_arg), s));
    k = 0;
  }
  INS *ins = Gen_Op_INS(node, OP_VECTORTOSCALAR, nullptr, 4, true, false, 3, at, lit(s), lit(k));
  Append_INS(ins);
  TN *r = ins->result;
  r->flags &= ~TN_VECTOR;
  if (BETYPE_Is_Float(e)) {
    r->flags |= TN_FLOAT;
    return r;
  }
  r->flags &= ~TN_FLOAT;
  if (!BETYPE_Is_Signed(e)) return r;
  // The element is read zero-extended.
  return append(node, s == 1 ? OP_SEXT14 : s == 2 ? OP_SEXT24 : OP_SEXT48, 4, 1, r);
}

// v with element `index` replaced by x: x spread over a vector, selected
// where a mask of the element's bytes (built at the front, then rotated
// right to the element) is set.
TN *insert(ND *node, ND *scalar, ND *vector, ND *index_arg) {
  const int s = size_of(element_betype(vector));
  TN *x = Irb_Expr(scalar);
  TN *v = Irb_Expr(vector);
  TN *index = Irb_Expr(index_arg);
  TN *spread = append(node, OP_SCALARTOVECTOR, 16, 2, x, lit(s));
  TN *ones = machine(node, MOP_vspltisw, 1, lit(-1));
  TN *zeros = machine(node, MOP_vspltisw, 1, lit(0));
  // The first s bytes set.
  TN *front = machine(node, MOP_vsldoi, 3, ones, zeros, lit(16 - s));
  TN *control = machine(node, MOP_lvsr, 2, lit(0), byte_offset(node, index, s));
  TN *mask = append(node, OP_VPERM, 16, 3, front, front, control);
  return append(node, OP_VSEL, 16, 3, v, spread, mask);
}

}  // namespace

TN *Irb_Vector_Intrinsic(ND *node, int mop) {
  switch (mop) {
    case MOP_vec_extract:
      if (node->nkids != 3) return nullptr;
      return extract(node, arg(node, 1), arg(node, 2));
    case MOP_vec_insert:
      if (node->nkids != 4) return nullptr;
      return insert(node, arg(node, 1), arg(node, 2), arg(node, 3));
    case MOP_vec_splats1: case MOP_vec_splats2: case MOP_vec_splats4: {
      if (node->nkids != 2) return nullptr;
      const int s = mop == MOP_vec_splats1 ? 1 : mop == MOP_vec_splats2 ? 2 : 4;
      return append(node, OP_SCALARTOVECTOR, 16, 2, Irb_Expr(arg(node, 1)), lit(s));
    }
  }
  return nullptr;
}
