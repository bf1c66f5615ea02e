/*
 * Builds the routines that virtual table entries need when "this" arrives at a base instead of the
 * overrider's class, or when the overrider's result has to be moved to a base. The public makers
 * all lead to make_thunk, which forms the mangled name, gets a forwarding routine and fills its
 * body with the pointer moves and the call. One map hands back the same thunk for the same target
 * and offsets; the other keeps what thunk_of reports. Both hold pointers to routines of one unit,
 * so they are cleared together.
 */
#include "cfe/lower/thunks.h"

#include <map>
#include <tuple>
#include <string>
#include <utility>

#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/lower/ctor_dtor_calls.h"
#include "cfe/lower/lower_helpers.h"
#include "cfe/types/types.h"

namespace {

std::map<std::tuple<const il_routine*, int64_t, int64_t, int64_t, int64_t>, il_routine*> thunks;
std::map<const il_routine*, thunk_adjustments> adjustments;

std::string number(int64_t n) {
  // The sign becomes "n": -12 gives "n12". Negating as unsigned keeps the lowest int64_t defined,
  // since its magnitude has no signed form.
  return n < 0 ? "n" + std::to_string(-static_cast<uint64_t>(n)) : std::to_string(n);
}

// A call offset: "h" and a fixed one, or "v", a fixed one and where the
// table holds the rest ("v0_n12_").
std::string call_offset(int64_t fixed, int64_t in_table) {
  if (in_table != 0) return "v" + number(fixed) + "_" + number(in_table) + "_";
  return "h" + number(fixed) + "_";
}

// "T" and the call offset of "this", or "Tc" and the call offsets of
// "this" and of the result.
std::string thunk_name(const il_routine* target, int64_t adjustment, int64_t vcall, int64_t result,
                       int64_t result_vbase) {
  const char* name = target->header.external_name ? target->header.external_name : target->header.name;
  std::string encoding = name ? name : "";
  if (encoding.compare(0, 2, "_Z") != 0) not_lowered("thunks of functions without a mangled name");
  // substr(2) drops the target's own "_Z": with adjustment -8 and no other offset, "_ZN1C1gEv"
  // becomes "_ZThn8_N1C1gEv".
  if (result == 0 && result_vbase == 0) return "_ZT" + call_offset(adjustment, vcall) + encoding.substr(2);
  return "_ZTc" + call_offset(adjustment, vcall) + call_offset(result, result_vbase) + encoding.substr(2);
}

// The entry bytes before the address point of the table the object p
// points to holds: *(ptrdiff *)(*(char **)p + bytes).
il_expr_node* table_offset(il_variable* p, int64_t bytes) {
  il_type* entry = get_integer_type(static_cast<integer_kind>(TARG_PTRDIFF_T_INT_KIND));
  // The table's address is read at offset 0 of the object, so p must point at a subobject that
  // starts with its virtual pointer.
  il_expr_node* table = object_at_offset(make_variable_rvalue_node(p), 0, lowered_char_pointer_type());
  return object_at_offset(table, static_cast<uint64_t>(bytes), entry);
}

il_expr_node* add_bytes(il_expr_node* pointer, int64_t bytes, il_type* type) {
  il_expr_node* chars = cast_to(pointer, lowered_char_pointer_type());
  // The constant is passed as two 32-bit halves: -8 becomes 0xFFFFFFF8 and 0xFFFFFFFF, which is -8
  // again in a 64-bit ptrdiff_t.
  chars->next = make_integer_constant_node(static_cast<uint32_t>(bytes),
                                           static_cast<uint32_t>(static_cast<uint64_t>(bytes) >> 32),
                                           static_cast<integer_kind>(TARG_PTRDIFF_T_INT_KIND));
  return cast_to(make_operation_node(eok_pointer_add, lowered_char_pointer_type(), chars), type);
}

// A zero offset means that move is absent; the zeros decide both the name and the shape of the
// body. The target's first parameter must be its "this".
il_routine* make_thunk(il_routine* target, int64_t adjustment, int64_t vcall, int64_t result, int64_t result_vbase) {
  auto key = std::make_tuple(static_cast<const il_routine*>(target), adjustment, vcall, result, result_vbase);
  if (auto found = thunks.find(key); found != thunks.end()) return found->second;
  il_type* type = skip_typerefs(target->type);
  il_routine_type_supplement* sup = type && type->kind == tk_routine ? type->routine.routine_supplement : nullptr;
  if (!sup || !sup->first_param) not_lowered("thunks of this kind of function");
  const bool variable_arguments = (sup->routine_type_flags & rtf_has_ellipsis) != 0;
  // Moving the result takes code after the call, while variable arguments are passed on only by a
  // branch, which does not come back.
  if (variable_arguments && (result != 0 || result_vbase != 0))
    not_lowered("covariant thunks of functions with variable arguments");
  // The thunk branches to it.
  target->routine_flags[0] |= rf0_address_taken;
  il_scope* scope = nullptr;
  il_routine* thunk = make_forwarding_routine(thunk_name(target, adjustment, vcall, result, result_vbase).c_str(),
                                              target, &scope);
  // "this" arrives pointing at the base: it moves to the overrider's class,
  // by a fixed offset or by the vcall offset the base's table holds.
  il_variable* self = scope->parameters;
  il_expr_node* arguments = add_bytes(make_variable_rvalue_node(self), adjustment, self->type);
  // Both: first the fixed move (to the virtual base whose table holds the
  // vcall offset), then the vcall offset.
  il_statement* move_first = nullptr;
  // The vcall form reads self twice, for the address and for the table, so the fixed move must be
  // stored in self first. With adjustment -16 and vcall -24: self = self - 16, then the argument
  // is self + *(ptrdiff_t *)(*(char **)self - 24).
  if (vcall != 0 && adjustment != 0)
    move_first = make_assignment_statement(make_variable_lvalue_node(self),
                                           add_bytes(make_variable_rvalue_node(self), adjustment, self->type));
  if (vcall != 0) {
    il_expr_node* chars = cast_to(make_variable_rvalue_node(self), lowered_char_pointer_type());
    chars->next = table_offset(self, vcall);
    arguments = cast_to(make_operation_node(eok_pointer_add, lowered_char_pointer_type(), chars), self->type);
  }
  il_expr_node** tail = &arguments->next;
  for (il_variable* p = self->next; p; p = p->next) {
    *tail = make_variable_rvalue_node(p);
    tail = &(*tail)->next;
  }
  il_expr_node* call = make_routine_call(target, arguments);
  // The forwarding body starts with its return statement, which is kept: the call becomes its
  // expression or, for void, a statement before it.
  il_statement* ret = scope->body->block_part.first;
  if (is_void_type(call->type)) {
    il_statement* run = make_expr_statement(call);
    run->next = ret;
    scope->body->block_part.first = run;
  } else if (result == 0 && result_vbase == 0) {
    ret->expression = call;
  } else {
    // r = call, r ? r + result : 0; through a virtual base first the offset
    // the result's table holds, then the fixed rest
    il_scope* saved = lowered_function_scope;
    // The temporary has to belong to the thunk, so the current function scope is switched just
    // while r is made.
    lowered_function_scope = scope;
    il_variable* r = make_temporary(call->type);
    lowered_function_scope = saved;
    il_expr_node* save = make_assignment_statement(make_variable_lvalue_node(r), call)->expression;
    il_expr_node* test = make_variable_rvalue_node(r);
    test->next = cast_to(make_int_constant_node(0, ik_int), r->type);
    il_expr_node* condition = make_operation_node(eok_ne, lowered_int_type(), test);
    if (result_vbase != 0) {
      // The table can be read only through a real object, so this stays in the arm for a non-null
      // r. With result_vbase -24 and result 8 it yields r + *(ptrdiff_t *)(*(char **)r - 24) + 8.
      il_expr_node* chars = cast_to(make_variable_rvalue_node(r), lowered_char_pointer_type());
      chars->next = table_offset(r, result_vbase);
      il_expr_node* moved = make_operation_node(eok_pointer_add, lowered_char_pointer_type(), chars);
      condition->next = result != 0 ? add_bytes(moved, result, r->type) : cast_to(moved, r->type);
    } else {
      condition->next = add_bytes(make_variable_rvalue_node(r), result, r->type);
    }
    condition->next->next = cast_to(make_int_constant_node(0, ik_int), r->type);
    ret->expression = make_comma_node(save, make_operation_node(eok_question, r->type, condition));
  }
  // Added last, so the move runs ahead of the call in the void and value forms alike.
  if (move_first) {
    move_first->next = scope->body->block_part.first;
    scope->body->block_part.first = move_first;
  }
  thunks[key] = thunk;
  adjustments[thunk] = {target, adjustment, vcall, result != 0 || result_vbase != 0, variable_arguments};
  return thunk;
}

}  // namespace

il_routine* this_adjusting_thunk(il_routine* target, int64_t adjustment) {
  return make_thunk(target, adjustment, 0, 0, 0);
}

il_routine* covariant_thunk(il_routine* target, int64_t adjustment, int64_t result) {
  return make_thunk(target, adjustment, 0, result, 0);
}

il_routine* virtual_adjusting_thunk(il_routine* target, int64_t vcall) { return make_thunk(target, 0, vcall, 0, 0); }

il_routine* general_thunk(il_routine* target, int64_t adjustment, int64_t vcall, int64_t result, int64_t result_vbase) {
  return make_thunk(target, adjustment, vcall, result, result_vbase);
}

const thunk_adjustments* thunk_of(const il_routine* thunk) {
  auto found = adjustments.find(thunk);
  return found == adjustments.end() ? nullptr : &found->second;
}

void reset_thunks() {
  thunks.clear();
  adjustments.clear();
}
