#include "cfe/types/address_fold.h"

#include <vector>

#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/nesting.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lower/lowering.h"
#include "cfe/names/scope_stack.h"
#include "cfe/types/const_convert.h"
#include "cfe/types/const_eval.h"
#include "cfe/types/const_fold.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/type_walk.h"
#include "cfe/types/types.h"

namespace {

struct binding {
  il_constant* value;
  const il_variable* parameter;
};
std::vector<binding> bindings;

bool cplusplus() { return type_modes.cplusplus; }
bool cpp11() { return cplusplus() && fe_settings.std_version >= 201103; }

bool static_storage(const il_variable* v, unsigned options) {
  if (v->sclass == sc_static || v->sclass == sc_extern) return true;
  if ((options & afo_automatic_as_static) && v->sclass == sc_auto) return true;
  return !v->header.enclosing_routine && v->sclass != sc_auto && v->sclass != sc_register &&
         !(v->header.flags2 & ehf2_is_local);
}

bool class_member_of_dependent_class(const il_entity_header* h) {
  if (!entity_is_class_member(h) || !h->parent_scope) return false;
  const auto* cls = static_cast<const il_type*>(h->parent_scope->associated_entity);
  return cls && is_class_type(cls) && !is_nondependent_class_type(cls);
}

bool dependence_test_applies() {
  if (lowering_in_progress) return false;
  if (!type_modes.multi_unit) return true;
  return template_scope_depth >= 0 ||
         (scope_stack && scope_stack_depth >= 0 && (scope_stack[scope_stack_depth].flags[0] & 0x60));
}

// The evaluator handles a marked node when a context is free.
bool hand_to_evaluator(il_expr_node* e, constant_evaluation_context* ctx, il_constant* result,
                       bool as_address, int* success) {
  if (!ctx || ctx->busy || !expr_marked_for_evaluator(e)) return false;
  ctx->busy = true;
  *success = evaluate_operand(result, ctx, e, as_address);
  ctx->busy = false;
  return true;
}

int finish(int ok, il_constant* result, int* dependent, bool caller_dependent_output) {
  if (ok && !caller_dependent_output && *dependent && result->kind != ck_template_param) {
    il_constant copy;
    init_constant(&copy, ck_error);
    copy_constant(&copy, result);
    make_dependent_constant(&copy, result, copy.type, false);
  }
  return ok;
}

int fold_member_access(il_expr_node* e, il_constant* result, unsigned options, constant_evaluation_context* ctx,
                       int* dependent) {
  il_expr_node* object = first_operand(e);
  il_expr_node* member = second_operand(e);
  if (!object || !member) return 0;
  const int op = e->operation.op;
  il_constant base;
  init_constant(&base, ck_error);
  int ok = 0;
  if (op == eok_dot_field || op == eok_dot_pm) {
    ok = fold_lvalue_to_address_constant_full(object, &base, options, ctx, dependent);
  } else {
    unsigned o = options | afo_pointer_operand;
    if (expr_marked_for_evaluator(e)) o |= afo_marked;
    ok = fold_expression_to_constant_full(object, &base, o, ctx, dependent);
  }
  if (!ok || *dependent) return ok;
  const il_field* field = nullptr;
  if (op == eok_dot_field || op == eok_points_to_field) {
    if (member->kind != enk_field) return 0;
    field = member->field;
  } else {
    il_constant pm;
    init_constant(&pm, ck_error);
    int pm_ok = 0;
    if (!hand_to_evaluator(member, ctx, &pm, false, &pm_ok)) {
      if (member->kind != enk_constant || !member->constant) return 0;
      copy_constant(&pm, member->constant);
      pm_ok = 1;
    }
    field = pm_ok ? data_member_of_pointer(&pm) : nullptr;
    if (!field) return 0;
  }
  return add_member_offset_to_address(result, &base, field, e->type);
}

}  // namespace

// --- Members promoted out of unnamed members ---

il_type* class_of_field(const il_field* f) {
  const il_scope* s = f->header.parent_scope;
  return s && s->kind == sck_class_struct_union ? static_cast<il_type*>(s->associated_entity) : nullptr;
}

// The unnamed member of the class that encloses an unnamed class.
const il_field* holder_of_unnamed_class(const il_type* unnamed) {
  const il_scope* s = unnamed->header.parent_scope;
  const il_type* outer = s && s->kind == sck_class_struct_union ? static_cast<const il_type*>(s->associated_entity)
                                                              : nullptr;
  for (const il_field* f = outer ? outer->class_part.first_field : nullptr; f; f = f->next)
    if (!f->header.name && skip_typerefs(f->type) == unnamed) return f;
  return nullptr;
}

const il_field* data_member_of_pointer(const il_constant* pm) {
  if (pm->kind != ck_ptr_to_member || (pm->ptr_to_member_flags & 0x02) || !pm->ptr_to_member.member ||
      pointer_constant_is_zero(pm))
    return nullptr;
  return static_cast<const il_field*>(pm->ptr_to_member.member);
}

// --- Bindings -----------------------------------------------------------------------------------

void push_parameter_binding(il_constant* value, const il_variable* parameter) {
  bindings.push_back({value, parameter});
}

void pop_parameter_binding() {
  if (!bindings.empty()) bindings.pop_back();
}

int bound_parameter_value(const il_expr_node* param_ref, il_constant* result) {
  const auto* parameter = reinterpret_cast<const il_variable*>(param_ref->param_ref[0]);
  for (auto it = bindings.rbegin(); it != bindings.rend(); ++it) {
    if (it->parameter != parameter) continue;
    copy_constant(result, it->value);
    return 1;
  }
  return 0;
}

// --- Helpers -----------------------------------------------------------------------------------

void fold_routine_address(unsigned options, il_routine* routine, int* dependent, il_constant* result) {
  set_routine_address_constant(routine, result, (options & afo_mark_address_taken) != 0);
  const il_routine_type_supplement* s =
      is_routine_type(routine->type) ? skip_typerefs(routine->type)->routine.routine_supplement : nullptr;
  if (s && !s->this_class && class_member_of_dependent_class(&routine->header)) {
    *dependent = 1;
  } else if (cplusplus() && dependence_test_applies() && is_dependent_type(routine->type)) {
    *dependent = 1;
  }
}

int add_member_offset_to_address(il_constant* result, const il_constant* address, const il_field* member,
                                 il_type* access_type) {
  if (address->kind == ck_template_param) return 0;
  copy_constant(result, address);
  il_constant offset;
  init_constant(&offset, ck_error);
  address_offset_as_integer_constant(&offset, address);
  const int offset_signed = constant_is_signed(&offset);
  int overflow = 0;
  add_target_integers_mixed(&offset.integer_value, offset_signed, target_integer_value{member->byte_offset}, 0,
                            &overflow);
  // A member promoted out of unnamed members that the access does not
  // name: their offsets count too.
  const il_type* object_class = skip_typerefs(pointed_to_type(address->type));
  const il_type* cls = class_of_field(member);
  for (int guard = 0; cls && !cls->header.name && cls != object_class && guard < 10000; ++guard) {
    const il_field* holder = holder_of_unnamed_class(cls);
    if (!holder) break;
    add_target_integers_mixed(&offset.integer_value, offset_signed, target_integer_value{holder->byte_offset}, 0,
                              &overflow);
    cls = class_of_field(holder);
  }
  if (result->kind == ck_integer)
    result->integer_value = offset.integer_value;
  else
    set_address_offset_from_integer(result, &offset);
  if (access_type) retype_constant(result, make_pointer_type(access_type));
  return overflow ? 0 : 1;
}

int is_string_literal_address_constant(const il_constant* c, il_constant** string) {
  if (c->kind != ck_address || c->address.base_kind != abk_constant || c->address.offset != 0 ||
      !(c->flags1 & cf1_type_converted))
    return 0;
  auto* s = static_cast<il_constant*>(c->address.base);
  if (!s || s->kind != ck_string) return 0;
  il_type* pointee = pointed_to_type(c->type);
  il_type* element = array_element_type(s->type);
  if (!pointee || !element || !types_are_equivalent(pointee, element, teq_ignore_qualifiers)) return 0;
  if (string) *string = s;
  return 1;
}

int expr_is_string_literal_address(const il_expr_node* e, il_constant** string) {
  if (!e) return 0;
  if (e->kind == enk_constant && e->constant) return is_string_literal_address_constant(e->constant, string);
  const il_type* cast_pointee = nullptr;
  if (is_operation(e, eok_cast)) {
    cast_pointee = pointed_to_type(e->type);
    e = first_operand(e);
  }
  if (!is_operation(e, eok_array_to_pointer)) return 0;
  const il_expr_node* inner = first_operand(e);
  if (!inner || inner->kind != enk_constant || !inner->constant || inner->constant->kind != ck_string) return 0;
  if (cast_pointee) {
    il_type* element = array_element_type(inner->constant->type);
    if (!element || !types_are_equivalent(cast_pointee, element, teq_ignore_qualifiers)) return 0;
  }
  if (string) *string = inner->constant;
  return 1;
}

// --- The folders -----------------------------------------------------------------------------------

int fold_subscript_address(constant_evaluation_context* ctx, il_expr_node* e, il_constant* result,
                           unsigned options, int* dependent) {
  il_expr_node* pointer = first_operand(e);
  il_expr_node* index = second_operand(e);
  if (!pointer || !index) return 0;
  if (e->operation.byte & opf2_pointer_second) std::swap(pointer, index);
  il_constant index_value;
  init_constant(&index_value, ck_error);
  int ok = 0;
  if (!hand_to_evaluator(index, ctx, &index_value, false, &ok)) {
    if (index->kind != enk_constant || !index->constant) return 0;
    copy_constant(&index_value, index->constant);
    ok = 1;
  }
  if (!ok) return 0;
  il_constant base;
  init_constant(&base, ck_error);
  int pointer_dependent = 0;
  if (!fold_expression_to_constant_full(pointer, &base, options, ctx, &pointer_dependent)) return 0;
  if (pointer_dependent || index_value.kind == ck_template_param) {
    *dependent = 1;
    return 0;
  }
  if (base.kind == ck_error || index_value.kind == ck_error) {
    set_error_constant(result);
    return 1;
  }
  constant_message message;
  result->type = e->type;
  operator_kind op = static_cast<operator_kind>(e->operation.op);
  if (op != eok_pointer_add && op != eok_pointer_subtract && op != eok_subscript) op = eok_subscript;
  if (!fold_pointer_arithmetic(&base, op, &index_value, result, &message)) return 0;
  if (message.number && message.severity > ds_warning) return 0;
  if (op == eok_subscript) retype_constant(result, make_pointer_type(e->type));
  return 1;
}

int fold_lvalue_to_address_constant(il_expr_node* e, il_constant* result, unsigned options) {
  return fold_lvalue_to_address_constant_full(e, result, options, nullptr, nullptr);
}

int fold_expression_to_constant(il_expr_node* e, il_constant* result, unsigned options) {
  return fold_expression_to_constant_full(e, result, options, nullptr, nullptr);
}

namespace {

// The cases of the two folders; each answers ok.
int fold_lvalue_cases(il_expr_node* e, il_constant* result, unsigned options, constant_evaluation_context* ctx,
                      int* dependent) {
  int ok = 0;
  switch (e->kind) {
    case enk_error:
      set_error_constant(result);
      ok = 1;
      break;
    case enk_constant:
      if (e->constant && e->constant->kind == ck_string) {
        set_string_address_constant(e->constant, result);
        ok = 1;
      }
      break;
    case enk_variable: {
      il_variable* v = e->variable;
      if (v && static_storage(v, options)) {
        set_variable_address_constant(v, result, false);
        if (class_member_of_dependent_class(&v->header) ||
            (cplusplus() && dependence_test_applies() && is_dependent_type(v->type)))
          *dependent = 1;
        ok = 1;
      }
      break;
    }
    case enk_typeid:
      if (!e->typeid_part.expression && e->typeid_part.type) {
        set_typeid_constant(e->typeid_part.type, false, result);
        ok = 1;
      }
      break;
    case enk_routine:
      fold_routine_address(options, e->routine, dependent, result);
      ok = 1;
      break;
    case enk_operation: {
      il_expr_node* operand = first_operand(e);
      switch (e->operation.op) {
        case eok_indirect:
          if (operand && is_pointer_type(operand->type))
            ok = fold_expression_to_constant_full(operand, result, options, ctx, dependent);
          break;
        case eok_ref_indirect:
          if (operand && is_native_reference_type(operand->type) &&
              fold_expression_to_constant_full(operand, result, options, ctx, dependent)) {
            result->type = make_pointer_type(pointed_to_type(operand->type));
            result->origin_expression = nullptr;
            ok = 1;
          }
          break;
        case eok_refcast:
        case eok_lvadj: {
          const bool reinterpreting = (e->operation.operation_flags & 0x04) != 0;
          if (reinterpreting && cpp11() && !type_modes.microsoft_mode &&
              !(type_modes.gnu_cpp_mode && fe_settings.gnu_version >= 40600))
            break;
          if (!fold_lvalue_to_address_constant_full(operand, result, options, ctx, dependent)) break;
          il_type* to = make_pointer_type(e->type);
          const bool implicit = operation_is_compiler_generated(e);
          if (*dependent) {
            il_constant copy;
            init_constant(&copy, ck_error);
            copy_constant(&copy, result);
            make_dependent_constant(&copy, result, to, !implicit);
          } else {
            retype_constant_ex(result, to, implicit);
          }
          if (reinterpreting) result->flags1 |= cf1_reinterpreted;
          ok = 1;
          break;
        }
        case eok_base_class_cast: {
          if (!fold_lvalue_to_address_constant_full(operand, result, options, ctx, dependent)) break;
          if (*dependent) {
            ok = 1;
            break;
          }
          int not_constant = 0;
          constant_message m;
          convert_constant(result, make_pointer_type(e->type), operation_is_compiler_generated(e),
                           ccf_all, 0, &not_constant, &m, nullptr);
          ok = !not_constant && !m.number;
          break;
        }
        case eok_subscript:
          ok = fold_subscript_address(ctx, e, result, options, dependent);
          break;
        case eok_dot_field:
        case eok_dot_pm:
        case eok_points_to_field:
        case eok_points_to_pm:
          ok = fold_member_access(e, result, options, ctx, dependent);
          break;
        case eok_lvalue:
          if (operand && operand->kind == enk_constant && operand->constant &&
              operand->constant->kind == ck_template_param) {
            const il_constant* c = operand->constant;
            if (c->template_param.form == 2) {
              set_constant_kind(ck_template_param, result);
              result->template_param.form = 5;
              result->template_param.operand = const_cast<il_constant*>(c);
              result->type = e->type;
              *dependent = 1;
              ok = 1;
            } else if (c->template_param.form == 3 || c->template_param.form == 11) {
              copy_constant(result, c);
              *dependent = 1;
              ok = 1;
            }
          }
          break;
        default:
          break;
      }
      break;
    }
    default:
      break;
  }
  return ok;
}

int fold_value_cases(il_expr_node* e, il_constant* result, unsigned options, constant_evaluation_context* ctx,
                     int* dependent) {
  int ok = 0;
  switch (e->kind) {
    case enk_error:
      set_error_constant(result);
      ok = 1;
      break;
    case enk_constant:
      if (e->constant) {
        copy_constant(result, e->constant);
        ok = 1;
      }
      break;
    case enk_variable: {
      // C++ constant-expression variables: a const variable initialized by a constant.
      il_variable* v = e->variable;
      if (cpp11() && v && v->init_kind == 1 && v->init_value && (get_type_qualifiers(v->type, 0) & tq_const)) {
        copy_constant(result, static_cast<il_constant*>(v->init_value));
        ok = 1;
      }
      break;
    }
    case enk_routine:
      fold_routine_address(options, e->routine, dependent, result);
      ok = 1;
      break;
    case enk_param_ref:
      if (cpp11() && !(options & afo_marked)) ok = bound_parameter_value(e, result);
      break;
    case enk_operation: {
      il_expr_node* operand = first_operand(e);
      switch (e->operation.op) {
        case eok_address_of:
          ok = fold_lvalue_to_address_constant_full(operand, result, options, ctx, dependent);
          break;
        case eok_cast:
        case eok_base_class_cast: {
          if (!operand) break;
          if (e->operation.op == eok_cast && is_pointer_type(e->type) && is_pointer_type(operand->type)) {
            il_type* to = pointed_to_type(e->type);
            il_type* from = pointed_to_type(operand->type);
            if (skip_typerefs(to) != skip_typerefs(from) && !types_are_equivalent(to, from, teq_ignore_qualifiers) &&
                !is_narrow_char_type(to))
              break;
          }
          if (!fold_expression_to_constant_full(operand, result, options, ctx, dependent)) break;
          if (*dependent) {
            ok = 1;
            break;
          }
          int not_constant = 0;
          constant_message m;
          unsigned flags = ccf_all;
          if (e->operation.operation_flags & 0x04) flags |= ccf_reinterpret;
          convert_constant(result, e->type, operation_is_compiler_generated(e), flags, 0, &not_constant, &m, nullptr);
          ok = !not_constant && !m.number;
          break;
        }
        case eok_array_to_pointer: {
          unsigned o = options | afo_marked;
          il_constant address;
          init_constant(&address, ck_error);
          if (!fold_lvalue_to_address_constant_full(operand, &address, o, ctx, dependent)) break;
          if (address.kind != ck_error && !is_array_type(pointed_to_type(address.type)) &&
              !(operand && is_array_type(operand->type)))
            break;
          copy_constant(result, &address);
          if (result->kind != ck_error) retype_constant(result, array_to_pointer_type(operand->type));
          ok = 1;
          break;
        }
        case eok_pointer_add:
        case eok_pointer_subtract:
          ok = fold_subscript_address(ctx, e, result, options, dependent);
          break;
        default:
          break;
      }
      break;
    }
    default:
      break;
  }
  return ok;
}

int run_folder(bool as_address, il_expr_node* e, il_constant* result, unsigned options,
               constant_evaluation_context* ctx, int* dependent_out) {
  check_nesting_depth("expression");
  int local_dependent = 0;
  int* dependent = dependent_out ? dependent_out : &local_dependent;
  *dependent = 0;
  if (!e) return 0;
  int ok = 0;
  if (hand_to_evaluator(e, ctx, result, as_address, &ok)) return finish(ok, result, dependent, dependent_out);
  ok = as_address ? fold_lvalue_cases(e, result, options, ctx, dependent)
                  : fold_value_cases(e, result, options, ctx, dependent);
  if (ok && type_modes.cli_mode && lvalue_in_managed_object(e)) ok = 0;
  return finish(ok, result, dependent, dependent_out);
}

}  // namespace

int fold_lvalue_to_address_constant_full(il_expr_node* e, il_constant* result, unsigned options,
                                         constant_evaluation_context* ctx, int* dependent_out) {
  return run_folder(true, e, result, options, ctx, dependent_out);
}

int fold_expression_to_constant_full(il_expr_node* e, il_constant* result, unsigned options,
                                     constant_evaluation_context* ctx, int* dependent_out) {
  return run_folder(false, e, result, options, ctx, dependent_out);
}
