/*
 * Tests an operand against what an operator needs and answers with one bool, so a caller can stop
 * at the first false. The type tests all end in require, while the caller works out both the test
 * result and the message number for the current language mode beforehand. The modifiable-lvalue
 * test works differently: it first lets the GNU or Microsoft rules reshape the operand, then looks
 * at its category and qualifiers.
 */
#include "cfe/operand/operand_checks.h"

#include "cfe/diag/diag_issue.h"
#include "cfe/il/il_code.h"
#include "cfe/operand/addresses.h"
#include "cfe/operand/arith_conversions.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/operand_modes.h"
#include "cfe/operand/pending_services.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

static bool enums_integral() { return type_modes.enums_count_as_integral; }
static bool cpp11() { return op_cplusplus() && fe_settings.std_version >= 201103; }

int integral_message() { return enums_integral() ? 31 : 849; }
// With enums counted as integral the answer is 31. Otherwise C++11 gets 2299 and older modes share
// 849 with integral_message.
int integral_or_unscoped_enum_message() {
  if (enums_integral()) return 31;
  return cpp11() ? 2299 : 849;
}
int arithmetic_message() {
  if (enums_integral()) return 32;
  return cpp11() ? 2297 : 850;
}
int scalar_message() {
  if (enums_integral()) return 41;
  return cpp11() ? 2298 : 851;
}

// The common shape: error operands fail silently, others are tested.
static bool require(operand* o, bool ok, int message) {
  // Tested before ok, because an operand already in error may still carry a type that passes.
  if (operand_is_error(o)) return false;
  if (ok) return true;
  operand_error(message, o);
  return false;
}

bool require_integral_operand(operand* o) {
  // The type test runs before require is entered, so it has to guard against a null type itself.
  return require(o, o->type && is_integral_or_unscoped_enum_type(o->type),
                 integral_or_unscoped_enum_message());
}

bool require_integral_or_fixed_point_operand(operand* o) {
  // Fixed-point types are not enabled on this target.
  return require_integral_operand(o);
}

bool require_arithmetic_operand(operand* o) {
  return require(o, o->type && is_arithmetic_type(o->type) && !is_scoped_enum_type(o->type),
                 arithmetic_message());
}

bool require_scalar_operand(operand* o) {
  return require(o, o->type && is_scalar_type(o->type), scalar_message());
}

bool require_pointer_operand(operand* o, int message) {
  check_nonlvalue_array_argument(o);
  return require(o, o->type && is_plain_pointer_type(o->type), message);
}

bool require_object_pointer_operand(operand* o, int message) {
  // Pointer-ness comes first, so pointed_to_type is given a pointer. The caller's message covers
  // only that part; an unsuitable pointee gets 854.
  if (!require_pointer_operand(o, message)) return false;
  // Arithmetic on the pointer needs the pointed-to class complete.
  il_type* pointee = pointed_to_type(o->type);
  return require(o, is_object_type(pointee) && !is_incomplete_type_for_use(pointee), 854);
}

bool require_function_pointer_operand(operand* o) {
  return require(o,
                 o->type && is_plain_pointer_type(o->type) &&
                     is_routine_type(pointed_to_type(o->type)),
                 110);
}

int microsoft_class_prvalue_as_lvalue(operand* o) {
  if (!op_cplusplus() || o->category != vc_prvalue || o->kind != ok_expression ||
      !is_class_type(o->type))
    return 2;
  subsystem_not_available("class prvalues used as lvalues");
}

bool gnu_lvalue_operand(operand* o) {
  if (o->category != vc_prvalue || o->kind != ok_expression || is_void_type(o->type))
    return false;
  il_expr_node* node = o->node;
  bool early = op_gnu_version() < 40000;
  bool candidate = node->kind == enk_operation &&
                   ((early && node->operation.op == eok_cast) ||
                    (op_gnu_c() && (node->operation.op == eok_question ||
                                    node->operation.op == eok_comma)));
  if (!candidate) {
    if (op_cplusplus()) {
      microsoft_class_prvalue_as_lvalue(o);
      return false;
    }
    if (!(op_gnu_c() && early && node->kind == enk_variable)) return false;
  } else {
    bool is_lvalue = false;
    // This first call only decides whether to go on. The second call, with false as its third
    // argument, runs once the operand is saved, and its answer is not read.
    lvalue_form_of_expression(node, &is_lvalue, true, op_gnu_c(), false, nullptr);
    if (!is_lvalue) return false;
  }
  // make_lvalue_operand builds the operand anew, so position, flags and pending uses are put back
  // from this copy.
  operand saved = *o;
  bool is_lvalue = false;
  lvalue_form_of_expression(node, &is_lvalue, false, op_gnu_c(), false, nullptr);
  make_lvalue_operand(o, node);
  copy_operand_attributes_and_uses(o, &saved);
  return true;
}

bool require_modifiable_lvalue(operand* o) {
  // The results are ignored: a reshaped operand shows up as a glvalue in the tests below, and any
  // other fails there.
  if (op_gnu_mode())
    gnu_lvalue_operand(o);
  else if (op_microsoft() && op_cplusplus())
    microsoft_class_prvalue_as_lvalue(o);
  if (operand_is_error(o)) return false;
  bool is_lvalue = o->category == vc_glvalue && !operand_is_xvalue(o);
  bool const_lvalue = false;
  if (is_lvalue && !is_incomplete_type(o->type)) {
    uint8_t q = get_type_qualifiers_for_language(o->type);
    if (!(q & tq_const)) {
      if (op_svr4() && o->kind == ok_expression && o->node->kind == enk_operation &&
          o->node->operation.op == eok_lvalue_cast)
        expr_warning_at(138, &o->position);
      return true;
    }
    const_lvalue = true;
  }
  // In GNU C, assigning to "const int k" gets a discretionary 138 and goes on with the operand
  // intact. An incomplete type leaves const_lvalue false and so takes the hard error.
  if (const_lvalue && op_gnu_c()) {
    expr_diag_at(138, ds_discretionary, &o->position);
    return true;
  }
  operand_error(138, o);
  return false;
}
