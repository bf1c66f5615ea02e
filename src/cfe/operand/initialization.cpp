/*
 * Converts initializers and call arguments to the type they initialize and reports impossible,
 * narrowing or doubtful conversions. convert_initializer is the recursive centre: it sorts one
 * list element by its kind and target, and passes the outcome to the deliver functions, which fill
 * an operand or an initializer_result. Plain operands go through convert_initializing_operand to
 * class conversion or to convert_operand_to_type, which binds a reference or converts by value.
 * Failure travels as an error operand or error constant that later steps test for. The current
 * expression context is shared state that steers diagnostics and constant evaluation.
 */
#include "cfe/operand/initialization.h"

#include "cfe/decl/initializer_walk.h"

#include <cstring>

#include "cfe/diag/diag_catalogue.h"
#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/nesting.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_type_copies.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/operand/operand_modes.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/pending_services.h"
#include "cfe/operand/pending_uses.h"
#include "cfe/operand/pointer_conversions.h"
#include "cfe/operand/reference_binding.h"
#include "cfe/operand/temporaries.h"
#include "cfe/operand/transparent_unions.h"
#include "cfe/operand/variable_values.h"
#include "cfe/types/const_eval.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"
#include "cfe/class/implicit_members.h"
#include "cfe/operand/class_construction.h"
#include "cfe/operand/class_conversions.h"

// While this is set, warnings 1771 and 168 and the error for an impossible argument conversion
// name the argument with this text; while it is null, they take the plain form with two types.
const char* argument_context_text = nullptr;

void init_initializer_result(initializer_result* r) {
  *r = initializer_result{};
  expr_context* ctx = curr_expr_context;
  if (!ctx) {
    // With no expression context open there is nothing to copy, and the initializer counts as
    // evaluated.
    r->context_flags = irc_potentially_evaluated;
    return;
  }
  if (in_constant_expression_context()) {
    r->input_flags |= iri_constant_context;
    // Strictness is carried over only inside a constant-expression context; the two flags below
    // are copied in either case.
    if (ctx->strict_constant) r->context_flags |= irc_strict_constant;
  }
  if (ctx->track_constness) r->context_flags |= irc_track_constness;
  if (ctx->potentially_evaluated) r->context_flags |= irc_potentially_evaluated;
}

// --- Conversion diagnostics and the implicit conversion --------------------------------------

static void issue_conversion_diagnostic(const conversion_info* info, il_type* source,
                                        il_type* target, const source_position* pos) {
  // This is independent of info->message, so it has to come before the return for conversions
  // without a message; one conversion can give both.
  if (info->exception_spec_dropped)
    expr_diag_at(837, op_gnu_cpp() ? ds_warning : ds_error, pos);
  int message = info->message;
  if (!message) return;
  // An integer converted to float: a remark (the value is usually exact,
  // "float r; r = 1;"); from float to an integer the warning stays.
  const bool implicit_conversion = message == 1771 || message == 1773 || message == 1777;
  const int severity = implicit_conversion && info->message_is_informative ? ds_remark : ds_warning;
  if (argument_context_text) {
    // The builtin only asks whether its argument is constant, so a warning about converting the
    // value would be of no use.
    if (std::strcmp(argument_context_text, "(1 of __builtin_constant_p)") == 0) return;
    // An argument's warning names the argument and its routine: 1772 for
    // an implicit arithmetic conversion, 1628 for the incompatible argument
    // (168); warnings of their own (2622, 189, ...) keep their numbers.
    if (message == 1771 || message == 168) {
      const int numbered = message == 1771 ? 1772 : 1628;
      // Permission is asked first, so the inserts are cleared and filled only for a message that
      // may appear. They follow "tst": source type, argument text, target type.
      if (expr_diag_permitted(severity, numbered)) {
        clear_diag_inserts();
        diag_at_inserts(severity, numbered, pos, "tst", source, argument_context_text, target);
      }
      return;
    }
  }
  expr_diag_at_type_type(message, severity, pos, source, target);
}

// In C two compatible structure or union types need no conversion.
static bool compatible_c_classes(il_type* source, il_type* target) {
  return !op_cplusplus() && is_class_type(source) && is_class_type(target) &&
         types_are_compatible(source, target, 0);
}

// Works in stages: class types go to their own routines, an overload set is resolved, then the
// standard conversions are tried. An operand already in error is returned untouched and a failure
// leaves an error operand, so one mistake is not reported again further on. context_message is the
// error given when no conversion exists.
void implicit_convert_operand(operand* o, il_type* target, int context_message, unsigned flags) {
  if (operand_is_error(o)) return;
  if (op_cplusplus() && (is_class_type(o->type) || is_class_type(target))) {
    if (is_error_type(target)) {
      set_error_operand(o);
    } else if (is_class_type(target)) {
      convert_operand_to_class(o, target, false, context_message);
    } else {
      // Direct-initialization ("int i(e)") may use an explicit conversion function.
      convert_class_operand_to_nonclass(o, target, context_message, (flags & icf_direct) != 0);
    }
    return;
  }
  // The target type picks the routine, so this must come before the operand's own type is read as
  // the source.
  if (o->kind == ok_overload_set) resolve_overload_set_to_type(o, target);
  apply_operand_conversions(o, 0);
  if (operand_is_error(o)) return;
  if (o->kind == ok_overload_set)
    subsystem_not_available("overloaded function names converted to a type");
  if (is_error_type(target)) {
    set_error_operand(o);
    return;
  }
  il_type* source = o->type;
  if (compatible_c_classes(source, target)) {
    // Compatible types can still be distinct; the operand then only takes the target type, with no
    // cast built.
    if (!types_are_equivalent(source, target, 0)) retype_operand(o, target);
    return;
  }
  conversion_info info;
  clear_conversion_info(&info);
  il_expr_node* node = o->kind == ok_expression ? o->node : nullptr;
  il_constant* constant = o->kind == ok_constant ? &o->constant : nullptr;
  // The test looks at more than the two types: it gets the node of an expression or the value of a
  // constant, and null for whichever the operand does not have.
  if (standard_conversion_possible(source, node, constant, target, context_message,
                                   op_strict() ? 1 : 0, &info)) {
    // Reported before the cast below changes the operand, while its position and type are those of
    // the source.
    issue_conversion_diagnostic(&info, source, target, &o->position);
    // An identity conversion builds nothing.
    if (info.not_identity || !same_types_for_operands(source, target))
      cast_operand_to_type(target, o, nullptr, true, true, false, false, 0);
    return;
  }
  // Where a constant is required, the missing conversion is reported as error 28 instead of as a
  // mismatch of types.
  if (op_cpp11_constexpr() && must_be_constant()) {
    operand_error(28, o);
    return;
  }
  // The counterpart of the argument warning above, as an error. The operand becomes an error
  // operand even when the message is not permitted.
  if (argument_context_text && context_message == 168) {
    if (expr_errors_permitted()) {
      clear_diag_inserts();
      diag_at_inserts(ds_error, 1628, &o->position, "tst", source, argument_context_text, target);
    }
    set_error_operand(o);
    return;
  }
  operand_error_types(context_message, o, source, target);
}

// A reference target is bound and any other is converted by value; a message of 0 stands for 145
// in both. Folding comes last, when the operand has its final type.
void convert_operand_to_type(operand* o, il_type* target, implicit_conversion* conversion,
                             void*, bool, unsigned conversion_flags, int message) {
  if (operand_is_error(o)) return;
  if (conversion) subsystem_not_available("overload resolution");
  if (is_reference_type(target))
    bind_reference(o, target, false, conversion_flags, message ? message : 145);
  else
    implicit_convert_operand(o, target, message ? message : 145, conversion_flags);
  if (fold_context()) fold_operand_to_constant(o);
}

// Two cases come before the ordinary conversion: a transparent union argument is finished there
// and returns, while a class copied in memory still goes through the conversion afterwards.
void convert_argument_to_parameter(operand* o, il_param_type* parameter, void* sequence,
                                   int message) {
  // GNU C passes an argument of a member's type as the transparent union.
  if (op_gnu_c() && !operand_is_error(o) && is_transparent_union_type(parameter->type) &&
      !compatible_c_classes(rvalue_type(o->type), parameter->type) &&
      convert_transparent_union_argument(o, parameter->type))
    return;
  // A class copied bitwise but passed in memory (it has a destructor): the
  // copy is an object of its own, made here (a copy constructor that is
  // not bitwise makes one in the conversion).
  il_type* target = skip_typerefs(parameter->type);
  if (op_cplusplus() && target && is_class_type(target) && class_copy_is_trivial(target))
    copy_argument_passed_in_memory(o, target);
  convert_operand_to_type(o, parameter->type, nullptr, sequence, true, 0, message);
}

// --- Narrowing -------------------------------------------------------------------------------

int check_narrowing_conversion(operand* o, il_type* target, bool tentative_error, bool warn,
                               bool* out_downgraded) {
  // A nonzero answer means the caller has a narrowing to deal with. With warn set it is at most a
  // warning. With tentative_error set it is reported as an error, unless that message's severity
  // was lowered: then the answer is 0 and out_downgraded tells the caller to warn instead. With
  // neither set, the answer comes without a message.
  il_type* source = skip_typerefs(o->type);
  target = skip_typerefs(target);
  il_constant* value = nullptr;
  // The value matters because a constant that fits does not narrow: "char c{65}" is accepted,
  // while "char c{n}" with an ordinary int n is not. A variable whose constant value is known
  // counts like the constant.
  if (o->kind == ok_constant) {
    value = &o->constant;
  } else if (operand_is_lvalue(o)) {
    il_variable* v = nullptr;
    if (operand_variable(o, &v)) value = get_variable_constant_value(v);
  }
  int message = 0;
  int narrows = check_narrowing_conversion(value, source, target, &message);
  if (!narrows) return 0;
  if (warn) {
    // In a pass that only warns, message 2521 between two integral types is dropped and answered
    // as no narrowing.
    if (message == 2521 && is_integral_type(source) && is_integral_type(target)) return 0;
    expr_diag_at_type_type(message, ds_warning, &o->position, source, target);
    return narrows;
  }
  if (tentative_error) {
    if (!diag_severity_is_error(message, ds_discretionary)) {
      if (out_downgraded) *out_downgraded = true;
      return 0;
    }
    expr_diag_at_type_type(message, ds_discretionary, &o->position, source, target);
  }
  return narrows;
}

// --- List bookkeeping -------------------------------------------------------------------------

void finish_list_element(expr_list_element* e) {
  // The commit flag is cleared for whatever kind the element has. After that a braced list hands
  // over to its nested chain, and other kinds without an operand leave before element_operand
  // would read their holder.
  e->element_flags &= static_cast<uint8_t>(~elf_commit_uses);
  if (e->kind == elk_braced_list) {
    finish_list_elements(e->nested);
    return;
  }
  if (e->kind != elk_operand) return;
  if (e->element_flags & elf_uses_requeued) requeue_operand_uses(element_operand(e));
  // The element recorded that it makes its context nonconstant; that is passed on to the context
  // that is current now.
  if ((e->element_flags & elf_flag_context) && curr_expr_context)
    curr_expr_context->nonconstant_seen = 1;
}

void finish_list_elements(expr_list_element* chain) {
  // This function and finish_list_element call each other once per nested brace, so the depth
  // check stands at the point where the recursion turns.
  check_nesting_depth("braced initializer");
  for (expr_list_element* e = chain; e; e = next_list_element(e)) finish_list_element(e);
}

void mark_list_elements(expr_list_element* chain, bool set) {
  // Marks this chain alone and not the lists nested in it. convert_initializer reads the mark and
  // turns on list_flag, which makes a narrowing conversion count.
  for (expr_list_element* e = chain; e; e = next_list_element(e)) {
    if (set)
      e->element_flags |= elf_list_initialized;
    else
      e->element_flags &= static_cast<uint8_t>(~elf_list_initialized);
  }
}

// --- Value-initialization -------------------------------------------------------------------

bool value_initialize(il_constant** out_constant, il_dynamic_init** out_dynamic_init,
                      il_type* type, const source_position* pos, bool* out_default_ctor_used,
                      bool* out_is_constant, uint8_t*, bool* failure) {
  // Each return leaves one of the two outputs set: a constant for a value known now or for an
  // error, a dynamic init for class objects and arrays. The answer is false on failure, which
  // comes with an error constant and *out_is_constant true.
  if (out_default_ctor_used) *out_default_ctor_used = false;
  *out_is_constant = false;
  *out_constant = nullptr;
  *out_dynamic_init = nullptr;
  // The tests below look at the innermost element, so "int a[2][3]" is judged as int; comparing
  // element with type later tells whether there was an array.
  il_type* element = is_array_type(type) ? array_innermost_element_type(type) : type;
  int message = 0;
  if (is_incomplete_type(element))
    message = 2490;
  else if (is_native_reference_type(element))
    message = 2491;
  else if (is_routine_type(element))
    message = 2528;
  if (message) {
    // A caller that passes failure is only asking, so the flag takes the place of the message.
    if (failure)
      *failure = true;
    else if (expr_errors_permitted())
      error_at_type(message, pos, element);
    *out_constant = make_error_constant();
    *out_is_constant = true;
    return false;
  }
  if (is_class_type(element)) {
    if (op_cplusplus()) {
      if (element != type && class_needs_construction(element))
        subsystem_not_available("value-initialization of arrays of class objects");
      il_dynamic_init* d = value_initialize_class(element, pos, failure != nullptr, failure);
      if (!d) {
        *out_constant = make_error_constant();
        *out_is_constant = true;
        return false;
      }
      if (out_default_ctor_used) *out_default_ctor_used = d->init_kind == dik_constructor;
      *out_dynamic_init = d;
      return true;
    }
    *out_dynamic_init = make_dynamic_init(dik_value_init);
    return true;
  }
  if (is_template_param_type(element)) {
    // In a template's own declaration: a value of the parameter's type;
    // each instance value-initializes its own type when it is read.
    il_constant* c = alloc_constant(ck_error);
    set_integer_constant(c, 0, 0, ik_int);
    c->type = element;
    if (element != type) {
      *out_dynamic_init = make_dynamic_init(dik_value_init);
      return true;
    }
    *out_constant = c;
    *out_is_constant = true;
    return true;
  }
  il_constant* c = alloc_constant(ck_error);
  // The constant starts as ck_error, so a type without a zero value is caught by the answer or by
  // the kind that is left behind.
  if (!set_zero_value_constant(element, c) || c->kind == ck_error) {
    set_error_constant(c);
    *out_constant = c;
    *out_is_constant = true;
    return false;
  }
  if (element != type) {
    // An array: one zero-initialization stands for the whole array.
    *out_dynamic_init = make_dynamic_init(dik_value_init);
    return true;
  }
  *out_constant = c;
  *out_is_constant = true;
  return true;
}

// --- convert_initializer ---------------------------------------------------------------------

static bool aggregate_style(il_type* target, expr_list_element* list) {
  if (is_aggregate_type(target) || is_vector_type(target)) return true;
  // GNU C++ 4.7 on: {real, imaginary} for a complex type.
  if (is_complex_type(target) && op_cplusplus() && op_gnu_version() >= 40700 && list && list->next) return true;
  // The designator flag is read from the first nested element. A dependent target cannot be judged
  // yet, and an error type needs no second message, so both take the aggregate path and avoid
  // error 2516.
  if (list && (list->element_flags & elf_has_designators) &&
      (is_error_type(target) || (skip_typerefs(target)->type_flags & tf_dependent)))
    return true;
  return false;
}

// The result of a conversion: the out operand, or the result record.
// The constructor record of an operand that is a class temporary a
// constructor makes (not one bound to a reference), or null.
static il_dynamic_init* constructed_temporary(const operand* o) {
  if (o->kind != ok_expression || !o->node || o->node->kind != enk_temp_init) return nullptr;
  il_dynamic_init* d = o->node->dynamic_init;
  if (!d || d->init_kind != dik_constructor || (d->init_flags[1] & 0x01) || !is_class_type(o->node->type))
    return nullptr;
  return d;
}

// The record takes precedence: if result is given, out is not written. The record receives a
// constant where there is one and a dynamic init otherwise. An operand in out gets the element's
// position, not that of the converted value.
static void deliver_operand(operand* converted, expr_list_element* element, operand* out,
                            initializer_result* result) {
  if (result) {
    if (in_constant_expression_context()) {
      // In a constant context the record ends up with a constant whatever happens: folding is
      // tried first, then evaluation of the whole expression, and if no value results, an error
      // constant with iro_failed.
      fold_operand_to_constant(converted);
      // A class object made by a constexpr constructor (C(4)) is evaluated
      // whole, and so is a reference bound to what a constexpr call returns.
      const bool bound_reference = converted->kind == ok_expression && converted->node &&
                                   converted->node->kind == enk_operation &&
                                   converted->node->operation.op == eok_reference;
      if (converted->kind == ok_expression && converted->node && (is_class_type(converted->type) || bound_reference)) {
        il_constant value;
        init_constant(&value, ck_error);
        // Forgets what an earlier evaluation may have left, so that the text taken below can only
        // come from this one.
        forget_unbuilt_constexpr_construct();
        if (evaluate_expression_at(converted->node, &converted->position, &value, false)) {
          // Kept so that the constant replacing the expression still has the expression's
          // position.
          source_position position = converted->position;
          make_constant_operand(converted, &value);
          converted->position = position;
        } else if (const char* unbuilt = take_unbuilt_constexpr_construct()) {
          subsystem_not_available(unbuilt);
        }
      }
      il_constant c;
      init_constant(&c, ck_error);
      get_operand_constant(converted, &c);
      // c is a local, so the record needs a copy that outlives this call.
      result->constant = make_il_copy_of_constant(&c);
      if (c.kind == ck_error) result->output_flags |= iro_failed;
      if (c.flags1 & cf1_not_integral_constant) result->output_flags |= iro_not_constant;
      return;
    }
    if (converted->kind == ok_constant) {
      result->constant = make_il_copy_of_constant(&converted->constant);
      if (converted->constant.kind == ck_error) result->output_flags |= iro_failed;
      if (converted->constant.flags1 & cf1_not_integral_constant)
        result->output_flags |= iro_not_constant;
    } else if (converted->kind == ok_error) {
      result->constant = make_error_constant();
      result->output_flags |= iro_failed;
    } else if (il_dynamic_init* own = constructed_temporary(converted)) {
      // Copy-initialization from a class temporary that a constructor
      // makes: the constructor makes the object itself, as in
      // direct-initialization (its destructor is the object's).
      own->routine = nullptr;
      // The record is taken over from the temporary's node and not copied, so the cleared routine
      // is seen through that node as well.
      result->dynamic_init = own;
      result->output_flags |= iro_not_constant;
    } else {
      il_dynamic_init* d = make_dynamic_init(dik_expression);
      set_dynamic_init_expr(d, operand_to_expr_node(converted));
      result->dynamic_init = d;
      result->output_flags |= iro_not_constant;
    }
    return;
  }
  if (out) {
    *out = *converted;
    out->position = expr_list_element_position(element);
  }
}

// Takes a finished constant or a dynamic init. For an operand the constant is tried first;
// element_target_type matters only when a dynamic init must become a temporary, which takes its
// type from it.
static void deliver_constant(il_constant* c, il_dynamic_init* d, expr_list_element* element,
                             operand* out, initializer_result* result,
                             il_type* element_target_type = nullptr) {
  if (result) {
    result->constant = c;
    result->dynamic_init = d;
    if (c && c->kind == ck_error) result->output_flags |= iro_failed;
    if (d) result->output_flags |= iro_not_constant;
    return;
  }
  if (out) {
    if (c) {
      make_constant_operand(out, c);
    } else if (d && op_cplusplus() &&
               (is_class_type(element_target_type) || is_complex_type(element_target_type) ||
                is_array_type(skip_typerefs(element_target_type)))) {
      // An array temporary too: a reference binds it ("Two &&arr = {...}").
      make_expression_operand(out, make_temp_init_node(element_target_type, d, false, false));
    } else {
      subsystem_not_available("temporaries initialized by records");
    }
    out->position = expr_list_element_position(element);
  }
}

// Unlike the other two deliver functions, this fills both destinations if both are given. It
// issues no message, so the caller reports the error first where one is wanted.
static void deliver_error(expr_list_element* element, operand* out, initializer_result* result) {
  if (result) {
    result->constant = make_error_constant();
    result->output_flags |= iro_failed;
  }
  if (out) {
    make_error_operand(out);
    out->position = expr_list_element_position(element);
  }
}

// Answers true only if the narrowing was let through because its error had been lowered; the
// caller then warns instead. Any other narrowing turns the operand into an error operand. When
// diagnostics are suppressed, the failed mark in the context is what tells a tentative caller.
bool reject_list_narrowing(operand* o, il_type* target) {
  bool downgraded = false;
  if (check_narrowing_conversion(o, target, expr_error_permitted(), false, &downgraded)) {
    if (context_suppresses_diagnostics()) mark_expr_context_failed();
    set_error_operand(o);
  }
  return downgraded;
}

void convert_initializing_operand(operand* o, il_type* target, bool direct, bool list_flag,
                                  bool narrowing_warning, unsigned conversion_flags) {
  // Narrowing must be judged before the conversion, which replaces the source type. For "int
  // i{2.5}" the operand is already an error operand here, and the next line returns.
  if (list_flag && reject_list_narrowing(o, target)) narrowing_warning = true;
  if (operand_is_error(o)) return;
  if (op_cplusplus() && is_class_type(target)) {
    convert_operand_to_class(o, target, direct, 145);
    return;
  }
  if (narrowing_warning) check_narrowing_conversion(o, target, false, true, nullptr);
  convert_operand_to_type(o, target, nullptr, nullptr, !direct, conversion_flags, 145);
}

static void convert_expression_element(expr_list_element* element, il_type* target,
                                       bool direct, bool list_flag, bool narrowing_warning,
                                       unsigned conversion_flags, operand* out,
                                       initializer_result* result) {
  operand o;
  // The element is not freed, because deliver_operand still reads its position.
  take_element_operand(element, &o, false);
  convert_initializing_operand(&o, target, direct, list_flag, narrowing_warning, conversion_flags);
  deliver_operand(&o, element, out, result);
}

// A list of one expression of the type a reference refers to (or of a class
// derived from it): the reference binds that expression as if no braces
// were written ("int &r{x};"), with no temporary in between.
static bool single_element_of_referenced_type(expr_list_element* list, il_type* target) {
  if (!list || list->next || list->kind != elk_operand) return false;
  il_type* e = element_operand(list)->type;
  il_type* r = pointed_to_type(skip_typerefs(target));
  if (!e || !r) return false;
  // Qualifiers are ignored, so "const int &r{x}" with a plain int x binds x itself.
  if (types_are_equivalent(e, r, teq_ignore_qualifiers)) return true;
  return is_class_type(e) && is_class_type(r) && find_base_class(skip_typerefs(e), skip_typerefs(r));
}

// Converts one element and returns that same element, linked as before; the value goes to out or
// result. The order of the branches matters: misplaced designators and plain operands come first,
// and then a list is tried as an aggregate, a class object, a reference binding, an empty list, a
// single value and several values. The recursive calls pass a simpler element or target, such as
// the list without its braces or the type a reference refers to.
expr_list_element* convert_initializer(expr_list_element* element, il_type* target, bool direct,
                                       bool list_flag, bool narrowing_warning,
                                       unsigned conversion_flags, bool temp_needs_destruction,
                                       bool bind_to_reference, bool const_reference,
                                       operand* out, initializer_result* result,
                                       implicit_conversion* conversion) {
  check_nesting_depth("initializer");
  if (conversion || (result && (result->input_flags & iri_conversion_only)))
    subsystem_not_available("implicit conversion sequences of initializers");
  expr_list_element* saved_next = element->next;
  // Cut off so that helpers and recursive calls see this element alone and not its siblings. The
  // single return at the end puts the link back, so an early return added here would lose the rest
  // of the chain.
  element->next = nullptr;
  uint8_t saved_suppress = 0, saved_failed = 0;
  bool tentative = result && (result->input_flags & iri_tentative) && curr_expr_context;
  if (tentative) {
    // A tentative conversion runs silently on a clean failed mark; both values are saved so that
    // the outcome of the trial does not leak into the enclosing context.
    saved_suppress = curr_expr_context->suppress_diagnostics;
    saved_failed = curr_expr_context->failed;
    curr_expr_context->suppress_diagnostics = 1;
    curr_expr_context->failed = 0;
  }
  // List-initialization can be announced by the element's own mark or by the record as well as by
  // the argument; any of the three makes narrowing count.
  if ((element->element_flags & elf_list_initialized) ||
      (result && (result->input_flags & iri_list_element)))
    list_flag = true;
  if (result && (result->input_flags & iri_warn_narrowing)) narrowing_warning = true;
  // This lets implicit_convert_operand use an explicit conversion function when a class operand
  // initializes a nonclass target.
  if (direct) conversion_flags |= icf_direct;

  expr_list_element* list = element->kind == elk_braced_list ? element->nested : nullptr;
  // For a nonclass target such as "int i = {.x = 1}" the error points at the first designator, or
  // at the open brace if the chain holds none.
  if (element->kind == elk_braced_list && list && (list->element_flags & elf_has_designators) &&
      !aggregate_style(target, list)) {
    expr_list_element* designator = list;
    while (designator && designator->kind != elk_designator) designator = designator->next;
    source_position where = designator ? designator->designator_position : element->open_brace;
    if (expr_error_permitted()) error_at_type(2516, &where, target);
    deliver_error(element, out, result);
  } else if (element->kind == elk_operand) {
    convert_expression_element(element, target, direct, list_flag, narrowing_warning,
                               conversion_flags, out, result);
  } else if (element->kind == elk_braced_list) {
    bool is_class = is_class_type(target);
    bool dependent = skip_typerefs(target)->type_flags & tf_dependent;
    // A dependent target is left out because it may still turn out to be a class.
    if ((element->element_flags & elf_in_parenthesized) && !is_class && !dependent &&
        !op_gnu_cpp()) {
      int severity = op_strict() ? strict_discretionary_severity : ds_warning;
      expr_diag_at(2524, severity, &element->open_brace);
    }
    // An array of unknown bound is incomplete too but goes on, since the list supplies the bound:
    // "int a[] = {1, 2}".
    if (is_incomplete_type_for_use(target) && !is_unknown_bound_array_type(target)) {
      if (expr_error_permitted()) error_at_type(2529, &element->open_brace, target);
      deliver_error(element, out, result);
    } else if (aggregate_style(target, list) || (list && initializer_list_element_type(target))) {
      // process_aggregate_initializer writes into a record. A caller that wants only an operand
      // gets a local one, which deliver_constant turns into that operand; with the caller's own
      // record nothing is left to deliver.
      initializer_result local;
      initializer_result* r = result;
      if (!r) {
        init_initializer_result(&local);
        r = &local;
      }
      process_aggregate_initializer(r, element, target, nullptr, temp_needs_destruction);
      if (r->context_flags & irc_flag_context && curr_expr_context)
        curr_expr_context->nonconstant_seen = 1;
      if (!result) deliver_constant(r->constant, r->dynamic_init, element, out, nullptr, target);
    } else if (is_class && op_cplusplus()) {
      expr_list arguments{};
      source_position at = element->open_brace;
      // The difference decides whether an explicit constructor is acceptable: "T t{1}" may use
      // one, "T t = {1}" may not.
      unsigned flags = direct ? ccf_direct : ccf_copy_list;
      take_braced_elements(element, &arguments);
      il_dynamic_init* d = list_initialize_class_object(target, &arguments, flags, &at);
      if (!d)
        deliver_error(element, out, result);
      else
        deliver_constant(nullptr, d, element, out, result, target);
    } else if (is_reference_type(target) && list &&
               initializer_list_element_type(skip_typerefs(pointed_to_type(skip_typerefs(target))))) {
      // The list makes a std::initializer_list object the reference binds.
      operand object;
      il_type* referent = skip_typerefs(pointed_to_type(skip_typerefs(target)));
      convert_initializer(element, referent, false, list_flag, narrowing_warning, conversion_flags,
                          temp_needs_destruction, false, false, &object, nullptr, nullptr);
      // The finished object is wrapped in an element of its own, so the second call takes the
      // plain operand path and binds the reference to it. That element belongs to this branch and
      // is freed here.
      expr_list_element* single = make_operand_element(&object);
      convert_initializer(single, target, direct, list_flag, narrowing_warning, conversion_flags,
                          temp_needs_destruction, bind_to_reference, const_reference, out, result, nullptr);
      free_expr_list(single);
    } else if (is_reference_type(target) && !single_element_of_referenced_type(list, target)) {
      // The list initializes a temporary of the referenced type, and the
      // reference binds to it (const and rvalue references only).
      operand temporary;
      // For "const long &r{5}" the int is not of the referenced type, so a long temporary is made
      // from the list. list_flag is forced on here, and the binding below passes false, so
      // narrowing is judged once, against the referenced type.
      convert_initializer(element, pointed_to_type(target), direct, true, narrowing_warning, conversion_flags,
                          temp_needs_destruction, false, false, &temporary, nullptr, nullptr);
      if (operand_is_error(&temporary)) {
        deliver_error(element, out, result);
      } else {
        // An array of constants comes back as a constant; the reference
        // binds an object, so the constant initializes an array temporary.
        il_type* referent = pointed_to_type(target);
        if (temporary.kind == ok_constant && is_array_type(skip_typerefs(referent))) {
          il_dynamic_init* d = make_expression_dynamic_init(operand_to_expr_node(&temporary));
          source_position at = temporary.position;
          make_expression_operand(&temporary, make_temp_init_node(referent, d, false, false));
          temporary.position = at;
        }
        convert_initializing_operand(&temporary, target, direct, false, false, conversion_flags);
        deliver_operand(&temporary, element, out, result);
      }
    } else if (!list) {
      il_constant* c = nullptr;
      il_dynamic_init* d = nullptr;
      bool is_constant = false;
      // For "int i{}" this gives the constant 0. The null failure pointer leaves value_initialize
      // to report its own errors.
      value_initialize(&c, &d, target, &element->open_brace, nullptr, &is_constant, nullptr,
                       nullptr);
      deliver_constant(c, d, element, out, result);
    } else if (!list->next) {
      expr_list_element* single = list;
      if (single->kind == elk_braced_list) {
        expr_diag_at_type(2503, ds_discretionary, &single->open_brace, target);
        // Peels braces that hold exactly one thing: "{{5}}" comes down to 5. With "{{}}" or "{{1,
        // 2}}" a braced element remains, and the call below treats it as an empty list or as one
        // with too many values.
        while (single->kind == elk_braced_list && single->nested && !single->nested->next)
          single = single->nested;
      }
      convert_initializer(single, target, direct, list_flag, narrowing_warning, conversion_flags,
                          temp_needs_destruction, bind_to_reference, const_reference, out,
                          result, nullptr);
    } else {
      if (op_gnu_c()) {
        source_position second = expr_list_element_position(list->next);
        expr_warning_at(1176, &second);
        // In GNU C the surplus values are dropped with a warning, so the uses they recorded are
        // withdrawn before the first value is converted: "int i = {1, 2}" gives 1.
        withdraw_list_uses(list->next);
        convert_initializer(list, target, direct, list_flag, narrowing_warning,
                            conversion_flags, temp_needs_destruction, bind_to_reference,
                            const_reference, out, result, nullptr);
      } else {
        source_position second = expr_list_element_position(list->next);
        expr_error_at(147, &second);
        // Nothing of the list is used after the error, so the first element's uses go as well.
        withdraw_list_uses(list);
        deliver_error(element, out, result);
      }
    }
  } else {
    // A designator or a deferred part is not a value by itself; it gives an error result without a
    // message.
    deliver_error(element, out, result);
  }

  if (tentative) {
    // The failed mark has to be read before the next lines restore the outer context's values;
    // through iro_failed the caller learns how the trial ended.
    if (curr_expr_context->failed && result) result->output_flags |= iro_failed;
    curr_expr_context->suppress_diagnostics = saved_suppress;
    curr_expr_context->failed = saved_failed;
  }
  element->next = saved_next;
  return element;
}

void convert_list_argument_to_parameter(expr_list_element* element, il_param_type* parameter,
                                        operand* out, int message) {
  if (element->kind == elk_braced_list) {
    // In strict mode a narrowing in the braces is an error, because list_flag is on; otherwise the
    // same narrowing only gives a warning.
    convert_initializer(element, parameter->type, false, op_strict(), !op_strict(), 0, false,
                        false, false, out, nullptr, nullptr);
    return;
  }
  take_element_operand(element, out, false);
  // A plain argument takes this route rather than convert_initializer, so that transparent unions
  // and classes passed in memory get their special handling.
  convert_argument_to_parameter(out, parameter, nullptr, message);
}
