#include "cfe/lower/thunks.h"

#include <map>
#include <string>
#include <utility>

#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/lower/ctor_dtor_calls.h"
#include "cfe/lower/lower_helpers.h"
#include "cfe/types/types.h"

namespace {

std::map<std::pair<const il_routine*, int64_t>, il_routine*> thunks;

// "h" and the offset, "n" before a negative one: the call offset of a
// thunk that only adds a fixed amount.
std::string thunk_name(const il_routine* target, int64_t adjustment) {
  const char* name = target->header.external_name ? target->header.external_name : target->header.name;
  std::string encoding = name ? name : "";
  if (encoding.compare(0, 2, "_Z") != 0) not_lowered("thunks of functions without a mangled name");
  std::string offset = adjustment < 0 ? "n" + std::to_string(-static_cast<uint64_t>(adjustment))
                                      : std::to_string(adjustment);
  return "_ZTh" + offset + "_" + encoding.substr(2);
}

}  // namespace

il_routine* this_adjusting_thunk(il_routine* target, int64_t adjustment) {
  auto key = std::make_pair(static_cast<const il_routine*>(target), adjustment);
  if (auto found = thunks.find(key); found != thunks.end()) return found->second;
  il_type* type = skip_typerefs(target->type);
  il_routine_type_supplement* sup = type && type->kind == tk_routine ? type->routine.routine_supplement : nullptr;
  if (!sup || !sup->first_param) not_lowered("thunks of this kind of function");
  if (sup->routine_type_flags & rtf_has_ellipsis) not_lowered("thunks of functions with variable arguments");
  il_scope* scope = nullptr;
  il_routine* thunk = make_forwarding_routine(thunk_name(target, adjustment).c_str(), target, &scope);
  // "this" arrives pointing at the base: it moves to the overrider's class.
  il_variable* self = scope->parameters;
  il_expr_node* bytes = cast_to(make_variable_rvalue_node(self), lowered_char_pointer_type());
  bytes->next = make_integer_constant_node(static_cast<uint32_t>(adjustment),
                                           static_cast<uint32_t>(static_cast<uint64_t>(adjustment) >> 32),
                                           static_cast<integer_kind>(TARG_PTRDIFF_T_INT_KIND));
  il_expr_node* moved = make_operation_node(eok_pointer_add, lowered_char_pointer_type(), bytes);
  il_expr_node* arguments = cast_to(moved, self->type);
  il_expr_node** tail = &arguments->next;
  for (il_variable* p = self->next; p; p = p->next) {
    *tail = make_variable_rvalue_node(p);
    tail = &(*tail)->next;
  }
  il_expr_node* call = make_routine_call(target, arguments);
  il_statement* ret = scope->body->block_part.first;
  if (is_void_type(call->type)) {
    il_statement* run = make_expr_statement(call);
    run->next = ret;
    scope->body->block_part.first = run;
  } else {
    ret->expression = call;
  }
  thunks[key] = thunk;
  return thunk;
}

void reset_thunks() { thunks.clear(); }
