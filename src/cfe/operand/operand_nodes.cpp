#include "cfe/operand/operand_nodes.h"

#include <cfenv>
#include <limits>

#include "com/driver/not_built.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/driver/trans_unit.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/scope_lists.h"
#include "cfe/operand/constant_checks.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/operand_modes.h"
#include "cfe/operand/pending_services.h"
#include "cfe/operand/pending_uses.h"
#include "cfe/operand/variable_values.h"
#include "cfe/names/symbols.h"
#include "cfe/types/const_eval.h"
#include "cfe/types/types.h"

// The shared special constants, made on first use in file-scope memory.
static il_constant* float_nan_constant = nullptr;
static il_constant* float_infinity_constant = nullptr;
static il_constant* imaginary_unit_constant = nullptr;

void register_special_constant_state() {
  register_tu_variable(sizeof float_nan_constant, &float_nan_constant, TU_SLOT_NONE);
  register_tu_variable(sizeof float_infinity_constant, &float_infinity_constant, TU_SLOT_NONE);
  register_tu_variable(sizeof imaginary_unit_constant, &imaginary_unit_constant, TU_SLOT_NONE);
}

void clear_special_constants() {
  float_nan_constant = float_infinity_constant = imaginary_unit_constant = nullptr;
}

void make_constant_symbol_operand(fe_symbol* s, operand* o) {
  const il_constant* sc = static_cast<const il_constant*>(s->data);
  if (!sc) {
    make_error_operand(o);
    return;
  }
  il_constant c;
  copy_constant(&c, sc);
  c.origin_expression = nullptr;
  if (c.type && is_native_reference_type(c.type)) {
    il_expr_node* node = make_ref_indirection_node(make_interned_constant_node(&c));
    make_lvalue_operand(o, node);
  } else {
    make_constant_operand(o, &c);
  }
}

void make_type_placeholder_operand(operand* o, il_type* t) {
  make_lvalue_operand(o, make_null_object_lvalue(t));
  o->flags2 |= of2_type_placeholder;
}

il_expr_node* make_operand_xvalue(operand* o) {
  if (o->category == vc_glvalue && o->kind == ok_expression && o->node &&
      !(o->node->expr_flags & ef_is_xvalue)) {
    o->node->expr_flags &= static_cast<uint8_t>(~ef_is_lvalue);
    o->node->expr_flags |= ef_is_xvalue;
  }
  return o->kind == ok_expression ? o->node : nullptr;
}

il_expr_node* constant_operand_to_node(operand* o) {
  il_expr_node* node = make_interned_constant_node(&o->constant);
  if (operand_is_lvalue(o))
    node->expr_flags |= ef_is_lvalue;
  else
    node->expr_flags &= static_cast<uint8_t>(~ef_is_lvalue);
  return node;
}

il_expr_node* operand_node_raw(operand* o) {
  switch (o->kind) {
    case ok_expression:
      return o->node;
    case ok_constant:
      return constant_operand_to_node(o);
    case ok_braced_list:
      return braced_list_to_node(o->list);
    default:
      return make_error_node();
  }
}

// Lookup and source-operand records serve the re-analysis of templates,
// which is not built: the node is the operand's own.
il_expr_node* operand_to_expr_node(operand* o) { return operand_node_raw(o); }

il_expr_node* operand_to_expr_node_marked(operand* o) { return operand_to_expr_node(o); }

void mark_operand_node(operand*) {}

il_expr_node* skip_ref_indirection(il_expr_node* node) {
  if (node->kind == enk_operation && node->operation.op == eok_ref_indirect)
    return node->operation.operands;
  return node;
}

void get_operand_constant(operand* o, il_constant* out) {
  if (o->kind == ok_constant) {
    copy_constant(out, &o->constant);
    return;
  }
  if (o->kind != ok_error) operand_error(28, o);
  // The whole record: callers copy it into the IL, origin and flags included.
  init_constant(out, ck_error);
  set_error_constant(out);
}

// C++11: where a constant is required, an element or member of a constexpr
// object (arr[1] + arr[0], s.x < 2) is read by the constant evaluator; a
// read it cannot make is left for the caller's "must have a constant value".
static void fold_constexpr_object_read(operand* o) {
  if (!op_cpp11_constexpr() || !must_be_constant() || !o->node) return;
  if (!is_arithmetic_type(o->type) && !is_enum_type(o->type)) return;
  constant_evaluation_context ctx;
  ctx.position = o->position;
  il_constant c;
  init_constant(&c, ck_error);
  if (!evaluate_constant_expression(o->node, &ctx, &c) || c.kind == ck_error) return;
  if (expression_form_needed()) c.origin_expression = o->node;
  operand saved = *o;
  make_constant_operand(o, &c);
  copy_operand_attributes_and_uses(o, &saved);
}

void fold_operand_to_constant(operand* o) {
  if (o->kind != ok_expression || o->category != vc_prvalue) return;
  // Under the C++11 rules, constant evaluation of calls belongs to the
  // constexpr evaluator, which folds only what is foldable anyway below.
  if (!is_plain_pointer_type(o->type)) {
    fold_constexpr_object_read(o);
    return;
  }
  il_constant c;
  init_constant(&c, ck_error);
  // &((T*)0)->m folds to an integer of pointer type (the member's offset).
  if (!fold_expression_to_constant(o->node, &c, 0) || (c.kind != ck_address && c.kind != ck_integer))
    return;
  if (expression_form_needed()) c.origin_expression = o->node;
  operand saved = *o;
  make_constant_operand(o, &c);
  copy_operand_attributes_and_uses(o, &saved);
}

void fold_operand_via_template_constant(operand*) {
  subsystem_not_available("value-dependent expressions in templates");
}

// The report flags of the types module's folding and conversion in the
// current context.
// An operand that is never evaluated (the arm of &&, || or ?: that the
// known left operand or condition skips) folds without errors: 0 && 1/0
// is valid.
static unsigned context_report_flags() {
  if (!context_potentially_evaluated()) return ccf_reporting_allowed;
  return ccf_report_errors | ccf_reporting_allowed;
}

// In a suppressing context a message comes back instead of being issued:
// the wrapper decides whether it fails the context.
static constant_message* handed_back(constant_message* slot) {
  return context_suppresses_diagnostics() ? slot : nullptr;
}
static void note_handed_back(const constant_message& m) {
  if (m.number) expr_diag_permitted(m.severity, m.number);
}

namespace {

// Under "#pragma STDC FENV_ACCESS ON" an operation done at run time meets
// the rounding mode of the moment and sets the exception flags the program
// reads: a floating result that is inexact or raises an exception is left
// to run time.  The host's own flags tell: they are cleared before the fold
// and read after it.  Constant expressions (static initializers among them)
// are evaluated at translation time whatever the pragma says.
struct fenv_fold_watch {
  bool on;
  explicit fenv_fold_watch(const il_type* result_type)
      : on(stdc_fenv_access_state == stdc_on && in_evaluated_context() && result_type &&
           is_floating_point_type(result_type)) {
    if (on) std::feclearexcept(FE_ALL_EXCEPT);
  }
  bool raised() const { return on && std::fetestexcept(FE_ALL_EXCEPT) != 0; }
};

}  // namespace

int fold_binary_in_context(uint8_t op, il_constant* left, il_constant* right,
                           il_type* result_type, const source_position* pos, il_constant* out,
                           int* out_not_constant) {
  constant_message message;
  int dependent = 0, not_constant = 0;
  fenv_fold_watch watch(result_type);
  int ok = fold_binary_operation(static_cast<expr_operator_kind>(op), left, right, result_type,
                                 out, context_report_flags(), pos, &not_constant, &dependent,
                                 handed_back(&message));
  note_handed_back(message);
  if (out_not_constant) *out_not_constant = not_constant;
  if (ok && watch.raised()) return 0;
  return ok;
}

int fold_unary_in_context(uint8_t op, il_constant* operand_constant, il_type* result_type,
                          const source_position* pos, il_constant* out, int* out_not_constant) {
  constant_message message;
  int dependent = 0, not_constant = 0;
  fenv_fold_watch watch(result_type);
  int ok = fold_unary_operation(static_cast<expr_operator_kind>(op), operand_constant,
                                result_type, out, context_report_flags(), pos, &not_constant,
                                &dependent, handed_back(&message));
  note_handed_back(message);
  if (out_not_constant) *out_not_constant = not_constant;
  if (ok && watch.raised()) return 0;
  return ok;
}

int convert_constant_in_context(const il_constant* c, il_type* target, bool implicit,
                                const source_position* pos, il_constant* out) {
  copy_constant(out, c);
  constant_message message;
  int not_constant = 0;
  fenv_fold_watch watch(target);
  // A derived class's address converts to its base's by the base's offset
  // (the caller checks the path's access).
  convert_constant(out, target, implicit ? 1 : 0, context_report_flags() | ccf_allow_class_pointers,
                   expression_form_needed() ? 1 : 0, &not_constant, handed_back(&message), pos);
  note_handed_back(message);
  if (out->kind != ck_error && watch.raised()) return 0;
  // A conversion that gives no constant (a derived class's address made a
  // base's, which the caller builds as a node) leaves the value unconverted.
  if (not_constant) return 0;
  return out->kind != ck_error;
}

void dereference_reference_operand(operand* o) {
  operand saved = *o;
  if (strict_constant_context()) {
    expr_error_at(28, &o->position);
    add_operand_flags(onc_fetch_or_side_effect, o);
  }
  il_variable* v = nullptr;
  if (o->kind == ok_constant && constant_is_variable_address(&o->constant, &v, 0)) {
    make_lvalue_operand(o, make_variable_lvalue_node(v));
    copy_operand_attributes(o, &saved);
    o->pending_uses = nullptr;
    add_operand_flags(onc_fetch_or_side_effect, o);
    return;
  }
  if (operand_is_error(o)) return;
  il_expr_node* node = operand_to_expr_node(o);
  if (o->category == vc_glvalue && !operand_is_xvalue(o)) {
    int is_constant = 0;
    il_constant c;
    init_constant(&c, ck_error);
    il_expr_node* rv = rvalue_of_lvalue_node(node, &is_constant, &c, &o->position);
    if (is_constant && constant_is_variable_address(&c, &v, 0)) {
      make_lvalue_operand(o, make_variable_lvalue_node(v));
      copy_operand_attributes(o, &saved);
      o->pending_uses = nullptr;
      add_operand_flags(onc_fetch_or_side_effect, o);
      return;
    }
    if (!is_constant && !in_constexpr_routine_body() &&
        report_nonconstant_operation(&o->position, 28)) {
      set_error_operand(o);
      return;
    }
    node = rv ? rv : make_interned_constant_node(&c);
  }
  replace_pending_use_flags(o->pending_uses, puf_value, puf_reference);
  make_lvalue_operand(o, make_ref_indirection_node(node));
  copy_operand_attributes(o, &saved);
  o->pending_uses = nullptr;
  add_operand_flags(onc_fetch_or_side_effect, o);
}

// A shared constant of the file scope, made once per unit.
static il_constant* file_scope_constant(constant_kind ck) {
  int saved = current_region;
  current_region = file_scope_region;
  il_constant* c = alloc_constant(ck);
  current_region = saved;
  return c;
}

// A float constant of the file scope kept in the slot.
static void make_shared_float_operand(il_constant** slot, float value, operand* o) {
  if (!*slot) {
    *slot = file_scope_constant(ck_float);
    (*slot)->type = get_float_type(fk_float);
    (*slot)->float_value.value = value;
  }
  make_constant_operand(o, *slot);
}

void make_float_nan_operand(operand* o) {
  make_shared_float_operand(&float_nan_constant, std::numeric_limits<float>::quiet_NaN(), o);
}

void make_float_infinity_operand(operand* o) {
  make_shared_float_operand(&float_infinity_constant, std::numeric_limits<float>::infinity(), o);
}

void make_imaginary_unit_operand(operand* o) {
  if (!imaginary_unit_constant) {
    bool complex_form = op_cplusplus() || !op_c99() || op_gnu_c();
    if (complex_form) {
      int saved = current_region;
      current_region = file_scope_region;
      imaginary_unit_constant = alloc_constant(ck_complex);
      current_region = saved;
      imaginary_unit_constant->type = get_complex_type(fk_float);
      imaginary_unit_constant->complex_value->real.value = 0.0;
      imaginary_unit_constant->complex_value->imaginary.value = 1.0;
    } else {
      imaginary_unit_constant = file_scope_constant(ck_imaginary);
      imaginary_unit_constant->type = get_imaginary_type(fk_float);
      imaginary_unit_constant->float_value.value = 1.0;
    }
  }
  make_constant_operand(o, imaginary_unit_constant);
}

static const il_constant* operand_constant_or_node_constant(const operand* o) {
  if (o->kind == ok_constant) return &o->constant;
  if (o->kind == ok_expression && o->node && o->node->kind == enk_constant)
    return o->node->constant;
  return nullptr;
}

bool operand_is_zero_constant(const operand* o) {
  const il_constant* c = operand_constant_or_node_constant(o);
  return c && constant_is_zero(c);
}

bool operand_is_null_value(const operand* o) {
  const il_constant* c = operand_constant_or_node_constant(o);
  return c && constant_is_null_pointer_value(c);
}

bool operand_is_null_pointer_constant_value(const operand* o) {
  return o->kind == ok_constant && o->category == vc_prvalue &&
         o->constant.kind == ck_integer && is_plain_pointer_type(o->constant.type) &&
         o->constant.integer_value.bits == 0;
}

bool operand_is_null_pointer_constant(const operand* o) {
  return o->kind == ok_constant && !(o->flags2 & of2_type_placeholder) &&
         is_null_pointer_constant(&o->constant);
}

bool operand_is_null_pointer_argument(const operand* o) {
  if (o->kind == ok_error) return false;
  il_type* t = o->type ? skip_typerefs(o->type) : nullptr;
  bool pointer_zero = o->kind == ok_constant && t && is_pointer_type(t) && operand_is_null_pointer_constant_value(o);
  return operand_is_null_pointer_constant(o) || pointer_zero || (t && is_nullptr_type(t));
}

bool operand_is_known_nonnull_pointer(const operand* o) {
  if (o->category != vc_prvalue || !is_plain_pointer_type(o->type)) return false;
  if (o->kind == ok_constant)
    return constant_is_compile_time_value(&o->constant) &&
           !constant_is_null_pointer_value(&o->constant) && o->constant.kind == ck_address;
  if (o->kind == ok_expression && o->node->kind == enk_operation)
    return o->node->operation.op == eok_address_of ||
           o->node->operation.op == eok_array_to_pointer;
  return false;
}

bool operand_is_label_address(const operand* o) {
  return o->kind == ok_constant && o->constant.kind == ck_address &&
         o->constant.address.base_kind == abk_label;
}

void record_constant_positions(const source_position*, il_constant*) {}

bool is_special_address_constant(const operand*) { return false; }

il_expr_node* constant_variable_rvalue_node(il_variable* v) {
  if (!expression_form_needed()) return nullptr;
  return make_variable_rvalue_node(v);
}

bool variable_address_is_constant(const il_variable* v) {
  if (v->sclass != sc_extern && v->sclass != sc_static && v->sclass != sc_unspecified)
    return false;
  return !(v->sclass == sc_register && !op_cplusplus());
}
