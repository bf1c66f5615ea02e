#include "cfe/translate/vector_const.h"

#include <vector>

#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_types.h"
#include "cfe/il/packed_elements.h"
#include "cfe/translate/static_data.h"
#include "cfe/translate/static_init.h"
#include "cfe/translate/tran_assign.h"
#include "cfe/translate/tran_const.h"
#include "cfe/translate/tran_expr.h"
#include "cfe/translate/tran_links.h"
#include "cfe/translate/tran_types.h"
#include "cfe/types/types.h"
#include "com/driver/errors.h"
#include "com/driver/trace.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/frame.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"

namespace {

ND* i4(int64_t v) { return Make_Int_Const_Node(v, BETYPE_I4); }

il_expr_node* dynamic_expression(const il_constant* e) {
  il_dynamic_init* d = e->dynamic_init;
  if (!d) return nullptr;
  if (d->init_kind == dik_expression || d->init_kind == dik_expression_4) return static_cast<il_expr_node*>(d->value);
  return nullptr;
}

ND* image_of(il_constant* c) {
  tran_constant_info& info = constant_info(c);
  if (!info.object_st) Alloc_Aggregate_Constant(c, 1);
  return info.object_st ? Make_ID_Node(info.object_st) : nullptr;
}

TY* lane_ty(int vk) {
  switch (vk) {
    case vk_signed_char: return BETYPE_TY(BETYPE_I1);
    case vk_unsigned_char:
    case vk_boolean_char: return BETYPE_TY(BETYPE_U1);
    case vk_signed_short: return BETYPE_TY(BETYPE_I2);
    case vk_signed_long: return BETYPE_TY(BETYPE_I4);
    case vk_unsigned_long:
    case vk_boolean_long: return BETYPE_TY(BETYPE_U4);
    case vk_float: return BETYPE_TY(BETYPE_R4);
    default: return BETYPE_TY(BETYPE_U2);
  }
}

ND* lane_store(ND* temp, int32_t offset, TY* lane, ND* value) {
  return make_assignment(vector_lane(temp, offset, lane), value, false);
}

}  // namespace

ND* vector_lane(ND* temp, int32_t offset, TY* lane) {
  ND* addr = Promote_Type(Fold_Node_2(OP_UADD, Promote_Type(Make_Node_1(TO_ADDR, Copy_Node(temp), Cur_Src_Line), BETYPE_TY(BETYPE_U4)),
                                      Make_Int_Const_Node(offset, BETYPE_U4), Cur_Src_Line),
                          Make_Ptr_TY(lane));
  return Make_Node_1(TO_DEREF, addr, Cur_Src_Line);
}

ND* Tran_Vector_Constant(il_constant* c) {
  il_type* t = skip_typerefs(c->type);
  if (t && t->kind == tk_vecreg) t = vecreg_to_vector_type(t);
  if (!t) return nullptr;
  TY* vt = tran_type(c->type);
  if (c->kind == ck_vector) {
    uint32_t words[4];
    int size = 0;
    if (!Vector_Constant_Words(c, words, &size)) return image_of(c);
    std::vector<const ND*> kids;
    for (int i = 0; i < size / 4; ++i)
      kids.push_back(t->vector.vkind == vk_float ? Make_Const_Node(Make_TCON(BETYPE_R4, words[i]))
                                                 : i4(static_cast<int32_t>(words[i])));
    kids.push_back(i4(4));
    ND* r = Make_Node_N(size == 8 ? OP_SCALARTOVECTOR8 : OP_SCALARTOVECTOR, static_cast<uint32_t>(kids.size()),
                        kids.data(), Cur_Src_Line);
    return Promote_Type(r, vt);
  }
  if (c->kind != ck_aggregate) return image_of(c);
  std::vector<il_constant*> elements;
  int dynamic = 0;
  for (il_constant* e = aggregate_first_element(c); e; e = e->next) {
    if (e->kind == ck_designator) continue;
    elements.push_back(e);
    if (e->kind == ck_dynamic_init) ++dynamic;
  }
  if (dynamic == 0) return image_of(c);
  TY* et = Get_Vector_Elem_Type(vt);
  const int esize = et ? et->size : 4;
  const int lanes = esize ? vt->size / esize : 0;
  const int given = static_cast<int>(elements.size());
  // The parenthesized form repeats its last element into the lanes it
  // leaves out; that is built in memory, the last value computed once.
  const bool splat = !(c->flags2 & cf2_braced) && given < lanes;
  if (given <= 4 && !splat && !Query_Trace_Flag(TRACE_DEBUG, 143) && esize == 4) {
    std::vector<const ND*> kids;
    for (il_constant* e : elements) {
      ND* k = nullptr;
      if (e->kind == ck_dynamic_init) {
        k = tran_expr(dynamic_expression(e), TE_VALUE);
      } else if (e->kind == ck_integer || e->kind == ck_float) {
        TCON v{};
        Const_ST_Value(tran_constant_st(e), &v);
        k = Make_Const_Node(v);
      } else {
        Error_At_Current_Pos("bad constant type for vector initializer");
      }
      if (!k) k = i4(0);
      kids.push_back(Promote_Type(k, et));
    }
    // Every lane the list leaves out is zero.
    for (int n = static_cast<int>(elements.size()); n < lanes; ++n) kids.push_back(Promote_Type(i4(0), et));
    kids.push_back(i4(esize));
    return Make_Node_N(vt->size == 8 ? OP_SCALARTOVECTOR8 : OP_SCALARTOVECTOR, static_cast<uint32_t>(kids.size()),
                       kids.data(), Cur_Src_Line);
  }
  TY* lane = lane_ty(t->vector.vkind);
  ND* temp = Gen_Temp_Var(vt, vt);
  std::vector<const ND*> stmts;
  if (dynamic < given || (dynamic < lanes && !splat)) {
    ND* image = image_of(c);
    if (image) stmts.push_back(make_assignment(Copy_Node(temp), image, false));
  }
  ND* last = nullptr;
  for (int i = 0; i < given; ++i) {
    il_constant* e = elements[i];
    ND* x = nullptr;
    if (e->kind == ck_dynamic_init) {
      x = tran_expr(dynamic_expression(e), TE_VALUE);
    } else if (splat && i == given - 1 && (e->kind == ck_integer || e->kind == ck_float)) {
      TCON v{};
      Const_ST_Value(tran_constant_st(e), &v);
      last = Make_Const_Node(v);
      continue;
    }
    if (!x) continue;
    if (splat && i == given - 1) {
      ND* r = Gen_Radical_Var(Tree_TY(x));
      stmts.push_back(make_assignment(Copy_Node(r), x, false));
      x = r;
      last = r;
    }
    stmts.push_back(lane_store(temp, static_cast<int32_t>(i * esize), lane, x == last ? Copy_Node(x) : x));
  }
  if (splat && last)
    for (int i = given; i < lanes; ++i) stmts.push_back(lane_store(temp, i * esize, lane, Copy_Tree(last)));
  stmts.push_back(temp);
  return Make_Node_N(TO_COMMA, static_cast<uint32_t>(stmts.size()), stmts.data(), Cur_Src_Line);
}
