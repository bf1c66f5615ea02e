#include "cfe/expr/expr_entry.h"
#include "cfe/types/const_eval.h"

#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/expr/braced_init.h"
#include "cfe/expr/complex_parts.h"
#include "cfe/expr/conditional_operator.h"
#include "cfe/expr/expr_modes.h"
#include "cfe/expr/expr_scanner.h"
#include "cfe/expr/expr_support.h"
#include "cfe/expr/il_services.h"
#include "cfe/expr/pending_services.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_decls.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/symbols.h"
#include "cfe/operand/arith_conversions.h"
#include "cfe/operand/build_operations.h"
#include "cfe/operand/class_conversions.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operand_checks.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/initialization.h"
#include "cfe/operand/pointer_conversions.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/operand/variable_values.h"
#include "cfe/template/template_types.h"
#include "cfe/types/address_fold.h"
#include "cfe/types/conversions.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

// The common shape: the enclosing chain is set aside and a context of the
// kind pushed; end() pops it and puts the chain back.
struct entry_context {
  detached_context saved{};
  expr_context ctx;
  entry_context(expr_context_kind kind, bool inherit) {
    detach_expr_context(&saved);
    push_expr_context(&ctx, kind);
    if (inherit) inherit_context_settings(&saved);
  }
  void end() {
    pop_expr_context();
    reattach_expr_context(&saved);
  }
};

// The file-scope region for the time of a scan.
struct in_file_scope_region {
  int saved = 0;
  in_file_scope_region() { switch_to_file_scope_region(&saved); }
  ~in_file_scope_region() { restore_region(saved); }
};

il_dynamic_init* expression_init_of(operand* o) {
  if (o->kind == ok_error) return make_expression_dynamic_init(make_error_node());
  return make_expression_dynamic_init(operand_to_expr_node(o));
}

// GNU C, old GNU C++ and Microsoft mode read integral constants with the
// lenient scanner.
bool lenient_constants() {
  if (ex_cxx_constexpr()) return false;
  return ex_gnu_c() || (ex_gnu_cpp() && ex_gnu_version() < 40000) || ex_microsoft();
}

// Converts a constant to the target type; the error constant on failure.
void convert_constant_to_target(il_constant* c, il_type* target, const source_position* pos) {
  if (!target || c->kind == ck_error) return;
  il_constant converted;
  if (convert_constant_in_context(c, target, true, pos, &converted))
    *c = converted;
  else
    set_error_constant(c);
}

}  // namespace

// --- Statement expressions ------------------------------------------------------------

void check_condition_operand(operand* o, bool is_switch) {
  // A class selector converts through its one conversion function to an
  // integral or enumeration type (a filter: integral or unscoped enum).
  if (ex_cplusplus() && is_class_type(o->type) && !convert_class_operand_to_category(o, is_switch ? 'Z' : 'I'))
    return;
  apply_operand_conversions(o, 0);
  if (o->kind == ok_error) return;
  if (is_switch) {
    if (!is_integer_type(o->type) && !is_error_type(o->type)) {
      operand_error(integral_message(), o);
      return;
    }
  } else if (!require_integral_operand(o)) {
    return;
  }
  if (ex_old_c())
    convert_operand_to_type_implicit(get_integer_type(ik_int), o, false);
  else
    promote_operand(o);
}

il_dynamic_init* scan_switch_selector(bool is_switch) {
  entry_context entry(eck_evaluated, true);
  operand o;
  scan_expression_token(&o, nullptr, prec_whole, 0);
  check_condition_operand(&o, is_switch);
  il_dynamic_init* init = expression_init_of(&o);
  entry.end();
  return init;
}

il_dynamic_init* scan_condition_operand() {
  entry_context entry(eck_evaluated, true);
  operand o;
  scan_expression_token(&o, nullptr, prec_whole, 0);
  prepare_condition_operand(&o);
  il_dynamic_init* init = expression_init_of(&o);
  entry.end();
  return init;
}

il_dynamic_init* scan_condition_declaration_value(il_variable* variable, bool is_switch) {
  entry_context entry(eck_evaluated, true);
  operand o;
  make_variable_operand(variable, &variable->header.position, &o, nullptr);
  if (is_switch)
    check_condition_operand(&o, true);
  else
    prepare_condition_operand(&o);
  il_dynamic_init* init = expression_init_of(&o);
  entry.end();
  return init;
}

il_dynamic_init* scan_expression_statement_value(bool extension_consumed, bool last_statement) {
  entry_context entry(eck_evaluated, true);
  operand o;
  scan_expression_token(&o, nullptr, prec_whole, extension_consumed ? sef_extension_consumed : 0u);
  // The last statement of a GNU statement expression gives its value.
  bool gives_value = false;
  if (last_statement) {
    token_kind next = current_token.kind;
    if (next == tok_rbrace) {
      gives_value = true;
    } else if (next == tok_semicolon) {
      std::uint32_t serial;
      gives_value = peek_token_kind(&serial, nullptr) == tok_rbrace;
    }
  }
  if (gives_value) {
    discarded_value_conversion(&o, false);
  } else {
    check_discarded_value(&o);
  }
  il_dynamic_init* init = expression_init_of(&o);
  if (!gives_value && init->value) mark_expr_value_unused(static_cast<il_expr_node*>(init->value));
  entry.end();
  return init;
}

il_dynamic_init* scan_goto_target(il_type* target_type) {
  entry_context entry(eck_evaluated, true);
  operand o;
  scan_expression_token(&o, nullptr, prec_whole, 0);
  apply_operand_conversions(&o, 0);
  if (o.kind != ok_error) {
    il_type* target = make_pointer_type(get_void_type());
    if (target_type && types_are_equivalent(o.type, target_type, 0)) target = target_type;
    implicit_convert_operand(&o, target, 1115, 0);
  }
  il_dynamic_init* init = expression_init_of(&o);
  entry.end();
  return init;
}

// --- Constant expressions ---------------------------------------------------------------

// Error 158 and the error constant unless the value is an integral constant.
static void require_integral_constant_value(const operand* o, il_constant* out) {
  if (is_integral_constant_value(false, out)) return;
  if (out->kind != ck_error) expr_error_at(158, &o->position);
  set_error_constant(out);
}

void convert_constant_expression_value(operand* o, il_type* target_type, bool array_bound,
                                       bool* converted, il_constant* out) {
  (void)converted;
  // A class object converts through its (constexpr) conversion function to
  // an integral or enumeration type.
  if (ex_cplusplus() && o->kind != ok_error && is_class_type(skip_typerefs(o->type)) &&
      convert_class_operand_to_category(o, array_bound ? 'i' : 'Z') && is_class_type(skip_typerefs(o->type))) {
    expr_error_at(array_bound ? 2299 : 158, &o->position);
    set_error_operand(o);
  }
  apply_operand_conversions(o, 0);
  // C++11: an expression over constexpr objects and calls (a subscript, a
  // member, a member function call) is evaluated whole.
  if (o->kind == ok_expression && o->node) {
    il_constant value;
    init_constant(&value, ck_error);
    forget_unbuilt_constexpr_construct();
    if (evaluate_expression_at(o->node, &o->position, &value, false)) {
      source_position position = o->position;
      make_constant_operand(o, &value);
      o->position = position;
    } else if (const char* unbuilt = take_unbuilt_constexpr_construct()) {
      subsystem_not_available(unbuilt);
    }
  }
  // A bound must be integral or of an unscoped enumeration; other constant
  // operands (case labels of a scoped enumeration's switch) may be scoped.
  // The declarator reports a negative bound.
  if (array_bound && o->kind != ok_error && !require_integral_operand(o)) {
    set_error_constant(out);
    return;
  }
  get_operand_constant(o, out);
  require_integral_constant_value(o, out);
  // A value converted to the required type must not narrow, and a scoped
  // enumeration converts to nothing else.
  if (target_type && out->kind == ck_integer) {
    il_type* source = out->type ? out->type : o->type;
    bool scoped_mismatch = (is_scoped_enum_type(source) || is_scoped_enum_type(target_type)) &&
                           !types_are_equivalent(source, target_type, 0);
    int message = 0;
    if (scoped_mismatch || check_narrowing_conversion(out, source, target_type, &message)) {
      expr_diag_at_type_type(2532, ds_error, &o->position, source, target_type);
      set_error_constant(out);
    }
  }
}

// Whether a template argument's entity may not be named by an instance:
// before C++11 every entity without external linkage; from C++11 on only
// one without linkage (a local entity, a member of a local class), so an
// internal function or object is taken and its instances stay in the unit.
static bool template_argument_entity_refused(const il_constant* value) {
  const il_entity_header* h = value->address.base_kind == abk_routine
                                  ? &static_cast<const il_routine*>(value->address.base)->header
                                  : &static_cast<const il_variable*>(value->address.base)->header;
  // A member of a local class (at any depth) has no linkage.
  for (const il_scope* s = h->parent_scope; s; s = s->parent) {
    if (s->kind == sck_function || s->kind == sck_block) return true;
    if (s->kind == sck_class_struct_union && s->associated_entity &&
        static_cast<const il_type*>(s->associated_entity)->header.enclosing_routine)
      return true;
  }
  if (!address_constant_has_base(value)) return false;
  return !ex_cpp11() || entity_is_class_member(h) || entity_decl_state(h) == 0;
}

// The address constant of a template argument that designates a whole
// named object or function (entity: the argument's form allows one) into
// out; else 545 (an element, a member, a value) or 477 (an entity the
// instance may not name) and the error constant. Answers whether it was
// taken.
static bool take_entity_address(bool entity, const il_constant* value, const source_position* pos, il_constant* out) {
  entity = entity && value->kind == ck_address && value->address.offset == 0 &&
           (value->address.base_kind == abk_routine || value->address.base_kind == abk_variable);
  int message = !entity ? 545 : template_argument_entity_refused(value) ? 477 : 0;
  if (message) {
    error_at(message, pos);
    set_error_constant(out);
    return false;
  }
  copy_constant(out, value);
  return true;
}

// A template argument for a reference parameter: an lvalue that designates
// a whole named object or function. Its constant is the entity's address,
// of the parameter's type (so that a use of the parameter designates the
// entity again).
static void scan_reference_template_argument(operand* o, il_constant* out, il_type* param_type) {
  // An overloaded function's name: the member of the referred function type.
  // A reference to an object ("int& R") matches no member; one whose type
  // is still over a template's parameters is chosen in each instance.
  if (il_type* f = skip_typerefs(pointed_to_type(param_type));
      o->kind == ok_overload_set &&
      (f->kind == tk_routine ? !resolve_overload_set_to_type(o, f) : !type_uses_template_params(f)))
    expr_error_at_entity(387, &o->name_position, o->symbol);
  if (o->kind == ok_error || o->kind == ok_overload_set) {
    set_error_constant(out);
    return;
  }
  il_expr_node* node = o->kind == ok_expression ? o->node : nullptr;
  // The enclosing template's reference parameter passed on (in an
  // instance: the entity it is bound to).
  if (il_expr_node* inner = node ? skip_ref_indirection(node) : nullptr;
      inner && inner != node && inner->kind == enk_constant &&
      (inner->constant->kind == ck_template_param || inner->constant->kind == ck_address)) {
    copy_constant(out, inner->constant);
    return;
  }
  // The name of the entity itself: no element, member or object a
  // reference refers to.
  il_constant value;
  init_constant(&value, ck_error);
  bool named = node && (node->kind == enk_variable || node->kind == enk_routine) &&
               fold_lvalue_to_address_constant(node, &value, afo_mark_address_taken);
  if (take_entity_address(named, &value, &o->position, out)) out->type = make_reference_type(o->type);
}

// The value of a pointer variable read where a constant expression is
// needed: only a constexpr variable's address value is a constant; a const
// one with a constant initializer ("int* const cp = &g;") is an ordinary
// object all the same, in GNU C++ too.
static bool reads_unusable_pointer_variable(const il_expr_node* node) {
  node = without_parens(node);
  while (node && node->kind == enk_operation && node->operation.op == eok_cast) node = without_parens(first_operand(node));
  if (!node || node->kind != enk_variable || !node->variable) return false;
  const il_variable* v = node->variable;
  const il_type* t = skip_typerefs(v->type);
  return t && is_pointer_type(t) && !is_reference_type(t) && !(v->variable_flags[6] & vf6_constexpr);
}

// A template argument that designates an entity by address: a function or
// array (decayed), a pointer to an object or function, a pointer to member;
// a reference parameter's entity. An overloaded function's name takes the
// member of the parameter's type (param_type; null when not known).
// Answers whether it was one; its constant (or an error constant after a
// message) is in out then.
static bool scan_address_template_argument(operand* o, il_constant* out, il_type* param_type) {
  if (param_type && is_lvalue_reference_type(param_type)) {
    scan_reference_template_argument(o, out, param_type);
    return true;
  }
  // Read with no parameter in view ("S<F>::g" defined outside its class):
  // the enclosing template's reference parameter is itself (in an
  // instance: the entity it is bound to).
  if (il_expr_node* node = !param_type && o->kind == ok_expression ? o->node : nullptr) {
    if (il_expr_node* inner = skip_ref_indirection(node);
        inner != node && inner->kind == enk_constant &&
        (inner->constant->kind == ck_template_param || inner->constant->kind == ck_address)) {
      copy_constant(out, inner->constant);
      return true;
    }
  }
  const il_type* t = skip_typerefs(o->type);
  bool pointer_like = t->kind == tk_array || t->kind == tk_routine || o->category == vc_function ||
                      o->kind == ok_overload_set || is_pointer_type(t) || is_ptr_to_member_type(t) ||
                      t->kind == tk_nullptr;
  if (!pointer_like || (o->kind == ok_constant && o->constant.kind == ck_integer)) return false;
  // The enclosing template's parameter of pointer (or null pointer) type.
  if (o->kind == ok_constant && o->constant.kind == ck_template_param) {
    copy_constant(out, &o->constant);
    return true;
  }
  if (o->kind == ok_overload_set && o->symbol &&
      (o->symbol->kind == sk_overloaded_function || o->symbol->kind == sk_function_template)) {
    if (!param_type) subsystem_not_available("overloaded function names as template arguments");
    // No function pointer parameter: no member can match.
    if (!resolve_overload_set_to_type(o, param_type)) expr_error_at_entity(387, &o->name_position, o->symbol);
    if (o->kind != ok_expression && o->kind != ok_constant) {
      set_error_constant(out);
      return true;
    }
  }
  apply_operand_conversions(o, 0);
  il_constant value;
  init_constant(&value, ck_error);
  // A folded operand keeps the variable read as its constant's expression
  // form.
  const il_expr_node* read = o->kind == ok_expression ? o->node
                             : o->kind == ok_constant ? o->constant.origin_expression
                                                      : nullptr;
  if (read && reads_unusable_pointer_variable(read)) {
    // "int* const cp = &g; V<cp>": cp's value is no constant expression.
    expr_error_at(28, &o->position);
    set_error_constant(out);
    return true;
  }
  if (o->kind == ok_constant) {
    copy_constant(&value, &o->constant);
  } else if (o->kind != ok_expression || !o->node ||
             !fold_expression_to_constant(o->node, &value, afo_mark_address_taken)) {
    // Not a constant: the ordinary check says so.
    return false;
  }
  if (value.kind == ck_ptr_to_member || (value.kind == ck_integer && o->kind == ok_constant)) {
    copy_constant(out, &value);
    return true;
  }
  // The address of a whole named object or function; &a[1], &s.m and the
  // like are no template arguments.
  if (take_entity_address(true, &value, &o->position, out) && !out->type) out->type = o->type;
  return true;
}

// Before C++11 an address argument is "&name", a function's or an
// array's name alone, an object's name for a reference, or "&C::m": no
// parentheses, no operator other than "&", no pointer variable's value.
static bool cpp03_address_form(const operand* o, const il_type* param, bool operator_applied) {
  if (operator_applied || (o->flags2 & of2_parenthesized)) return false;
  if (is_lvalue_reference_type(param)) return true;
  const il_expr_node* n = o->kind == ok_expression ? o->node : nullptr;
  return !n || n->kind != enk_variable || is_array_type(o->type);
}

// An integral constant expression in its own context; in a template
// argument a ">" at the outer level ends it.
static void scan_constant_expression_operand(operand* o, il_constant* out, il_type* target_type, bool array_bound,
                                      bool* converted, bool template_argument, il_type* address_type = nullptr) {
  // Before C++11 an argument for a pointer, reference or member pointer
  // parameter is no integral constant expression: "&g", "f", "&S::m" are
  // read as a template argument's expression (the address checks below).
  const il_type* param = template_argument ? skip_typerefs(target_type ? target_type : address_type) : nullptr;
  const bool address_param = param && !ex_cxx_constexpr() &&
                             (param->kind == tk_pointer || param->kind == tk_ptr_to_member);
  entry_context entry(address_param ? eck_template_argument : eck_integral_constant, false);
  if (template_argument) entry.ctx.parser.in_template_argument_list = 1;
  scan_expression_token(o, nullptr, prec_whole, sef_comma_ends);
  if (address_param && o->kind != ok_error && !cpp03_address_form(o, param, entry.ctx.operator_applied != 0)) {
    error_at(545, &o->position);
    set_error_constant(out);
    record_constant_positions(&o->position, out);
    entry.end();
    return;
  }
  // An address argument ("f<&g>", "f<g>", "who<name>", "m<&C::x>"): the
  // address constant of the entity.
  if (template_argument && o->kind != ok_error && o->type && scan_address_template_argument(o, out, target_type ? target_type : address_type)) {
    record_constant_positions(&o->position, out);
    entry.end();
    return;
  }
  if (ex_cxx_constexpr()) {
    convert_constant_expression_value(o, target_type, array_bound, converted, out);
    // With no type to convert to, the value itself must be integral: a
    // scoped enumerator is only an operand (static_assert(F::x) is wrong).
    if (!target_type && !template_argument && o->kind != ok_error && out->kind != ck_error &&
        is_scoped_enum_type(o->type)) {
      require_integral_operand(o);
      set_error_constant(out);
    }
  } else {
    apply_operand_conversions(o, 0);
    get_operand_constant(o, out);
    require_integral_constant_value(o, out);
  }
  record_constant_positions(&o->position, out);
  entry.end();
}

bool scan_integral_constant_expression(il_constant* out, il_type* target_type, bool array_bound,
                                       bool* converted) {
  if (converted) *converted = false;
  operand o;
  if (lenient_constants()) {
    scan_integral_constant_operand(out, &o, prec_comma, sef_comma_ends, true, false);
  } else {
    scan_constant_expression_operand(&o, out, target_type, array_bound, converted, false);
  }
  if (target_type && out->kind != ck_error) {
    convert_constant_to_target(out, target_type, &o.position);
    if (converted) *converted = out->kind != ck_error;
  }
  return out->kind != ck_error;
}

bool scan_case_converted_constant(il_constant* out, il_type* target_type) {
  // A constant-expression context: a scoped enumerator is a valid operand
  // (the selector may be of its type).
  entry_context entry(eck_constant_expression, false);
  operand o;
  scan_expression_token(&o, nullptr, prec_whole, sef_comma_ends);
  convert_constant_expression_value(&o, target_type, false, nullptr, out);
  record_constant_positions(&o.position, out);
  entry.end();
  if (target_type && out->kind != ck_error) convert_constant_to_target(out, target_type, &o.position);
  return out->kind != ck_error;
}

namespace {
bool node_mentions_param(const il_expr_node* e, int depth) {
  if (!e || depth > 200) return false;
  if (e->kind == enk_constant) {
    const il_constant* c = e->constant;
    while (c && c->kind == ck_template_param && c->template_param.form == 4)
      c = static_cast<const il_constant*>(c->template_param.operand);
    return c && c->kind == ck_template_param;
  }
  if (e->kind == enk_operation)
    for (const il_expr_node* o = e->operation.operands; o; o = o->next)
      if (node_mentions_param(o, depth + 1)) return true;
  return false;
}
}  // namespace

bool scan_possibly_dependent_integral_constant(il_constant* out, bool* dependent) {
  *dependent = false;
  entry_context entry(eck_integral_constant, false);
  // Operations on the parameters' stand-ins stay expressions.
  entry.ctx.track_constness = 0;
  operand o;
  scan_expression_token(&o, nullptr, prec_whole, sef_comma_ends);
  if (o.kind == ok_expression && node_mentions_param(o.node, 0)) {
    *dependent = true;
    entry.end();
    return true;
  }
  entry.ctx.track_constness = 1;
  if (ex_cxx_constexpr()) {
    convert_constant_expression_value(&o, nullptr, false, nullptr, out);
  } else {
    apply_operand_conversions(&o, 0);
    get_operand_constant(&o, out);
    require_integral_constant_value(&o, out);
  }
  record_constant_positions(&o.position, out);
  entry.end();
  return out->kind != ck_error;
}

bool scan_integral_constant_expression_simple(il_constant* out) {
  return scan_integral_constant_expression(out, nullptr, false, nullptr);
}

bool scan_file_scope_constant(il_constant* out, il_type* target_type, bool* converted) {
  in_file_scope_region region;
  return scan_integral_constant_expression(out, target_type, false, converted);
}

bool scan_initializer_constant(il_constant* out, il_type* type) {
  if (!type || is_enum_type(type)) return scan_file_scope_constant(out, type, nullptr);
  in_file_scope_region region;
  const source_position at = current_token.position;
  if (!scan_integral_constant_expression(out, nullptr, false, nullptr)) return false;
  convert_constant_to_target(out, type, &at);
  return out->kind != ck_error;
}

bool scan_template_argument_constant(il_constant* out, il_type* target_type, il_type* address_type) {
  in_file_scope_region region;
  bool converted = false;
  operand o;
  scan_constant_expression_operand(&o, out, target_type, false, &converted, true, address_type);
  if (target_type && out->kind != ck_error && !converted) convert_constant_to_target(out, target_type, &o.position);
  return out->kind != ck_error;
}

bool scan_array_size_constant(il_constant* out) {
  in_file_scope_region region;
  return scan_integral_constant_expression(out, nullptr, true, nullptr);
}

bool convert_array_bound_operand(operand* o) {
  const bool class_bound = ex_cplusplus() && o->kind != ok_error && is_class_type(skip_typerefs(o->type));
  if (class_bound && convert_class_operand_to_category(o, 'i') && is_class_type(skip_typerefs(o->type))) {
    expr_error_at(2299, &o->position);
    set_error_operand(o);
  }
  apply_operand_conversions(o, 0);
  if ((class_bound || ex_cxx_constexpr()) && o->kind == ok_expression && o->node) {
    // A bound that calls constexpr functions (a conversion function of a
    // class operand too) is a constant when they give one: the array has
    // that bound, not a run-time one.
    il_constant value;
    init_constant(&value, ck_error);
    if (evaluate_expression_at(o->node, &o->position, &value, false)) {
      source_position position = o->position;
      make_constant_operand(o, &value);
      o->position = position;
    }
  }
  return class_bound;
}

il_expr_node* scan_array_bound_expression(bool for_new, il_constant* constant,
                                          bool* is_constant) {
  *is_constant = true;
  expr_context* enclosing = curr_expr_context;
  bool in_constant = enclosing && enclosing->kind <= eck_constant_expression;
  entry_context entry(in_constant ? eck_integral_constant : eck_evaluated, false);
  operand o;
  scan_expression_token(&o, nullptr, prec_whole, ex_c99() ? sef_comma_ends : 0u);
  convert_array_bound_operand(&o);
  il_expr_node* bound = nullptr;
  if (o.kind == ok_error || !require_integral_operand(&o)) {
    set_error_constant(constant);
  } else if (o.kind == ok_constant) {
    get_operand_constant(&o, constant);
    if (constant->kind == ck_integer && compare_constant_with_signed(constant, 0) < 0) {
      expr_error_at(for_new ? 431 : 95, &o.position);
      set_error_constant(constant);
    } else if (for_new && constant->kind == ck_integer &&
               compare_constant_with_signed(constant, 0) == 0) {
      bound = operand_to_expr_node(&o);
      *is_constant = false;
    }
  } else if (must_be_constant()) {
    expr_error_at(28, &o.position);
    set_error_constant(constant);
  } else {
    bound = operand_to_expr_node(&o);
    *is_constant = false;
  }
  entry.end();
  return bound;
}

bool scan_static_assert_or_noexcept_condition(il_constant* out) {
  entry_context entry(eck_integral_constant, false);
  operand o;
  scan_expression_token(&o, nullptr, prec_whole, sef_comma_ends);
  prepare_condition_operand(&o);
  get_operand_constant(&o, out);
  if (out->kind != ck_error && out->kind != ck_integer && out->kind != ck_template_param) {
    expr_error_at(28, &o.position);
    set_error_constant(out);
  }
  entry.end();
  return out->kind != ck_error;
}

bool scan_preprocessing_expression(il_constant* out) {
  entry_context entry(eck_pp_expression, false);
  operand o;
  scan_expression_token(&o, nullptr, prec_whole, sef_comma_ends);
  apply_operand_conversions(&o, 0);
  get_operand_constant(&o, out);
  entry.end();
  return out->kind != ck_error;
}

// --- Default arguments ----------------------------------------------------------------------

void check_default_argument() {
  in_file_scope_region region;
  entry_context entry(eck_unevaluated, false);
  curr_expr_context->parser.in_default_argument = 1;
  operand o;
  if (ex_cxx_generalized_initializers() && current_token.kind == tok_lbrace)
    scan_braced_init_list_plain(false);
  else
    scan_expression_token(&o, nullptr, prec_whole, sef_comma_ends);
  entry.end();
}

void scan_default_argument(il_param_type* parameter) {
  // The default outlives the declaration that wrote it: each call copies it.
  in_file_scope_region region;
  entry_context entry(eck_evaluated, false);
  curr_expr_context->parser.in_default_argument = 1;
  operand o;
  if (ex_cxx_generalized_initializers() && current_token.kind == tok_lbrace) {
    expr_list_element* list = scan_braced_init_list_plain(false);
    if (parameter) {
      convert_list_argument_to_parameter(list, parameter, &o, 311);
    } else {
      make_error_operand(&o);
    }
  } else {
    scan_expression_token(&o, nullptr, prec_whole, sef_comma_ends);
    if (parameter) convert_argument_to_parameter(&o, parameter, nullptr, 311);
  }
  if (parameter) {
    parameter->default_arg = o.kind == ok_error ? make_error_node() : operand_to_expr_node(&o);
    parameter->param_flags[0] |= ptf_has_default_arg;
  }
  entry.end();
}
