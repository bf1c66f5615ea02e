/*
 * Translates IL constants into trees and constant symbols. tran_constant_node chooses by kind:
 * numbers become leaves holding their value, strings and aggregates become references to data
 * symbols, and addresses go to tran_address_constant. That function prefers the form `&a[i][j]`
 * from array_element_address and otherwise uses generic_address, a symbol plus a byte offset.
 * Symbols are remembered in each constant's constant_info, so repeated uses share them. A null
 * result means that the constant has no tree here.
 */
#include "cfe/translate/tran_const.h"

#include <vector>

#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/translate/static_data.h"
#include "cfe/translate/tran_call.h"
#include "cfe/translate/tran_expr.h"
#include "cfe/translate/tran_links.h"
#include "cfe/translate/tran_routine_st.h"
#include "cfe/translate/tran_state.h"
#include "cfe/translate/tran_stmt.h"
#include "cfe/translate/tran_types.h"
#include "cfe/translate/vector_const.h"
#include "cfe/types/types.h"
#include "com/driver/errors.h"
#include "com/driver/not_built.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/print/tree_print.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"

namespace {

void site(int line) { SET_ERROR_SITE("tran_const", line); }

// The TCON of an integer or floating constant; false for other kinds.
bool constant_tcon(const il_constant* c, TCON* out) {
  const il_type* t = skip_typerefs(c->type);
  if (!t) return false;
  if (c->kind == ck_integer) {
    // The constant's own type selects the representation; any conversion to the type of the using
    // expression is left to the caller.
    convert_integer_value_to_tcon(t, c->integer_value.bits, out);
    return true;
  }
  if (c->kind == ck_float) {
    switch (t->size) {
      case 4: *out = Host_To_Targ_Float(BETYPE_R4, c->float_value.value); return true;
      case 8: *out = Host_To_Targ_Float(BETYPE_R8, c->float_value.value); return true;
      case 16: {
        const TCON d = Host_To_Targ_Float(BETYPE_R8, c->float_value.value);
        // The 16-byte form is assembled from the 8-byte conversion: its two words come first and
        // the other two are zero.
        const uint32_t words[4] = {d.value[0], d.value[1], 0, 0};
        *out = Make_TCON_R16(words);
        return true;
      }
      default: return false;
    }
  }
  return false;
}

// Adds the offset as an unsigned 32-bit number, so -4 becomes 4294967292 and the sum wraps to four
// bytes before the symbol. A zero offset adds no node, and the result is converted to the target
// type either way.
ND* generic_address(ST* st, int64_t offset, TY* target) {
  ND* a = Make_Node_1(TO_ADDR, Make_ID_Node(st), Cur_Src_Line);
  if (offset != 0)
    a = Fold_Node_2(OP_UADD, Make_Int_Const_Node(static_cast<uint32_t>(offset), BETYPE_U4),
                    Fold_Node_1(TO_TAS_LOG, a, Cur_Src_Line), Cur_Src_Line);
  return Promote_Type(a, target);
}

// `&&l`, plus the constant's offset: the label's address in its routine's
// code. The label becomes a target of the routine's assigned gotos.
ND* label_address_tree(const il_constant* c) {
  ND* leaf = label_leaf_of(static_cast<il_label*>(c->address.base));
  leaf->st->flags_c |= C_ADDR_TAKEN;
  leaf->st->flags_a |= A_MARK;
  ND* a = Make_Node_1(TO_ADDR, leaf, Cur_Src_Line);
  const int64_t offset = static_cast<int64_t>(c->address.offset);
  if (!offset) return a;
  return Fold_Node_2(OP_UADD, Make_Int_Const_Node(static_cast<uint32_t>(offset), BETYPE_U4),
                     Fold_Node_1(TO_TAS_LOG, a, Cur_Src_Line), Cur_Src_Line);
}

}  // namespace

ST* tran_constant_st(il_constant* c) {
  // The reference is written after other calls, one of which can come back here for a nested
  // constant, so constant_info must keep existing entries in place. A kind that yields no symbol
  // leaves null and is tried again on the next request.
  tran_constant_info& info = constant_info(c);
  if (info.const_st) return info.const_st;
  TCON t{};
  if (constant_tcon(c, &t)) {
    info.const_st = Enter_Const_ST(&t, static_cast<int32_t>(sizeof t), BETYPE_TY(t.betype));
  } else if (c->kind == ck_template_param) {
    ND* leaf = tran_template_param_constant(c);
    info.const_st = leaf ? leaf->st : nullptr;
  }
  return info.const_st;
}

// Form 0 carries its value in the constant itself. Forms 4 and 5 wrap another constant and use its
// symbol, which leads through tran_constant_st and back here if that one is a template parameter
// too. The forms listed together yield a zero of type BETYPE_U1, and the rest yield null.
ND* tran_template_param_constant(il_constant* c) {
  switch (c->template_param.form) {
    case 0:
      return Make_Const_Node(Host_To_Targ(static_cast<int64_t>(c->template_param.word), BETYPE_U1));
    case 4:
    case 5: {
      il_constant* k = static_cast<il_constant*>(c->template_param.operand);
      ST* st = k ? tran_constant_st(k) : nullptr;
      return st ? Make_ID_Node(st) : nullptr;
    }
    case 1: case 2: case 3: case 6: case 7: case 8: case 11: case 13:
      return Make_Zero_Const_Node(BETYPE_U1);
    default:
      return nullptr;
  }
}

ND* tran_constant_node(il_expr_node* node) {
  il_constant* c = node->constant;
  if (!c) return nullptr;
  // A constant cast to void ((void)(int *)0, folded by the front end) has
  // no value and nothing to do.
  if (node->type && is_void_type(node->type)) return noop_node();
  switch (c->kind) {
    case ck_integer:
    case ck_float: {
      // The leaf holds the value itself: a constant symbol made here would
      // outlive the routine for nothing (one per distinct constant).
      TCON t{};
      if (!constant_tcon(c, &t)) return nullptr;
      ND* leaf = Make_Const_Node(t);
      return leaf ? Promote_Type(leaf, node_ty(node)) : nullptr;
    }
    case ck_string:
      return Make_ID_Node(Alloc_String_Constant(c));
    case ck_address: {
      ND* r = tran_address_constant(node);
      if (r && (tran.trace_mask & 0x2)) XPRINT(r, "result of tran_ck_address");
      return r;
    }
    case ck_aggregate: {
      // A vector list may hold run-time elements: the image alone would drop them.
      if (il_type* vt = skip_typerefs(c->type); vt && (vt->kind == tk_vector || vt->kind == tk_vecreg))
        return Tran_Vector_Constant(c);
      tran_constant_info& info = constant_info(c);
      // Storage is laid out on first use only; later uses of the same constant name the same
      // object.
      if (!info.object_st) Alloc_Aggregate_Constant(c, 1);
      return info.object_st ? Make_ID_Node(info.object_st) : nullptr;
    }
    case ck_vector: return Tran_Vector_Constant(c);
    case ck_template_param: return tran_template_param_constant(c);
    case ck_address_difference: {
      // `&&b - &&a` (GNU C): computed from the two label addresses.
      const il_constant* a = c->address_difference.minuend;
      const il_constant* b = c->address_difference.subtrahend;
      if (!a || !b || a->kind != ck_address || b->kind != ck_address || a->address.base_kind != abk_label ||
          b->address.base_kind != abk_label) {
        site(__LINE__);
        Internal_Error("address difference of other than two labels");
      }
      TY* word = BETYPE_TY(BETYPE_I4);
      // Both addresses are converted to 32-bit integers before subtracting, so the result is a
      // plain byte distance: labels at 40 and 16 give 24. Only then is it converted to the node's
      // type.
      ND* d = Fold_Node_2(OP_ISUB, Promote_Type(label_address_tree(a), word), Promote_Type(label_address_tree(b), word),
                          Cur_Src_Line);
      return Promote_Type(d, node_ty(node));
    }
    default: return nullptr;
  }
}

ND* tran_address_constant(il_expr_node* node) {
  il_constant* c = node->constant;
  TY* t = node_ty(node);
  const int64_t offset = static_cast<int64_t>(c->address.offset);
  switch (c->address.base_kind) {
    case abk_routine: {
      ST* st = tran_routine_entity(static_cast<il_routine*>(c->address.base), 0);
      // For an imported routine the address is the value held in its import pointer, so that
      // variable is read and no address is taken.
      if (st->flags_a & A_DLLIMPORT) return Promote_Type(Make_ID_Node(import_pointer_st(st)), t);
      return generic_address(st, offset, t);
    }
    case abk_variable: {
      ND* ref = Var_Ref_Tree(static_cast<il_variable*>(c->address.base));
      if (ref->opcode == TK_ID) {
        if (ND* r = array_element_address(ref->st, offset, t)) return r;
        return generic_address(ref->st, offset, t);
      }
      // Here the variable is itself reached through a pointer p, so its address is p and the
      // constant becomes p plus the offset, added as a signed 32-bit number. With offset 8,
      // `&(*p)` turns into p + 8.
      if (ref->opcode == TO_DEREF) {
        ND* p = Kid(ref, 0);
        return Promote_Type(Fold_Node_2(OP_IADD, Promote_Type(p, BETYPE_TY(BETYPE_I4)),
                                        Make_Int_Const_Node(static_cast<int32_t>(offset), BETYPE_I4), Cur_Src_Line),
                            t);
      }
      site(__LINE__);
      Internal_Error("Unexpected node in tran_address_constant");
    }
    case abk_constant:
    case abk_nonstring_constant: {
      il_constant* k = static_cast<il_constant*>(c->address.base);
      tran_constant_info& info = constant_info(k);
      if (!info.object_st) {
        // Aggregates are allocated directly. For other kinds the address constant c is handed
        // over, not its base k, and the symbol is then looked up in the entry of k; if it is still
        // missing, the result is null.
        if (k->kind == ck_aggregate) Alloc_Aggregate_Constant(k, 1);
        else Prepare_Constant_Data(c);
      }
      if (!info.object_st) return nullptr;
      if (ND* r = array_element_address(info.object_st, offset, t)) return r;
      return generic_address(info.object_st, offset, t);
    }
    case abk_label: return Promote_Type(label_address_tree(c), t);
    default:
      // typeid and __uuidof objects: the C++ lowering turns the ones it
      // knows into variables; one that reaches here would otherwise leave
      // its statement without a tree.
      subsystem_not_available("addresses of type information objects in the translator");
  }
  return nullptr;
}

// Tries to express symbol plus offset as an array element, one dimension per step. For `int
// a[3][4]`, offset 24 and an `int*` target, stride 16 gives index 1 with 8 left, then stride 4
// gives index 2 with 0 left: `&a[1][2]`. Offset 6 leaves 2 at the end and returns null, as does a
// non-pointer target; callers then use generic_address.
ND* array_element_address(ST* st, int64_t offset, TY* target) {
  if (!st || !target || target->kind != KIND_POINTER) return nullptr;
  TY* e = TY_pointee(target);
  TY* a = st->ty;
  std::vector<int64_t> indexes;
  while (a && a->kind == KIND_ARRAY) {
    Array_Rec* r = TY_array(a);
    TCON s{};
    // A stride not known at translation time, as in a variable-length array, rules out computing
    // an index.
    if (!r || !Is_Const_Node(r->dims[0].stride, &s)) return nullptr;
    const int64_t stride = Targ_To_Host(s);
    // Elements of size zero would otherwise cause a division by zero just below.
    if (stride == 0) return nullptr;
    // Indexes are not compared with the array's extent, so the address just past the end keeps its
    // element form: offset 48 in `int a[3][4]` gives `&a[3][0]`.
    indexes.push_back(offset / stride);
    offset %= stride;
    if (indexes.size() > 20) return nullptr;
    // The element must start exactly at the address: a remainder would be
    // lost in the element form.
    if (offset == 0 && Similar_Types(r->elem, e, 22)) {
      ND* tree = Make_ID_Node(st);
      for (int64_t i : indexes)
        tree = Make_Node_2(TO_ARRAYELT, tree, Make_Int_Const_Node(static_cast<int32_t>(i), BETYPE_I4), Cur_Src_Line);
      return Fold_Node_1(TO_ADDR, tree, Cur_Src_Line);
    }
    // Goes one dimension deeper with the remaining offset. This happens even at remainder 0 if the
    // element type does not match: offset 16 with an `int*` target passes the row type first and
    // ends as `&a[1][0]`.
    a = r->elem;
  }
  return nullptr;
}
