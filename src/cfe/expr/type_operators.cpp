// __builtin_complex; the type operators decltype, typeof and
// __underlying_type read types for the declaration parser.
#include "cfe/class/lambda_closures.h"
#include "cfe/decl/enum_specifier.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/expr/builtin_operations.h"
#include "cfe/expr/disambiguation.h"
#include "cfe/expr/type_operators.h"
#include "cfe/expr/expr_handlers.h"
#include "cfe/expr/expr_modes.h"
#include "cfe/expr/expr_scanner.h"
#include "cfe/expr/expr_support.h"
#include "cfe/expr/il_services.h"
#include "cfe/expr/pending_services.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/expr_queries.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/types/type_sizes.h"
#include "cfe/types/types.h"
#include "cfe/template/deferred_expressions.h"
#include "cfe/template/function_templates.h"

// Both parts are converted to values and must be of the same floating type. Two constants fold
// into one complex constant; otherwise a builtin-operation node keeps the parts for later
// evaluation.
void scan_builtin_complex(operand* result) {
  source_position pos = current_token.position;
  next_token();
  operand parts[2];
  bool failed = !require_token(tok_lparen, 126);
  if (!failed) {
    // The comma has to separate the two parts, so it is made a stop token and sef_comma_ends is
    // passed; otherwise prec_whole would take it as the comma operator.
    raise_stop_token(tok_comma);
    raise_context_paren_depth();
    scan_expression_token(&parts[0], nullptr, prec_whole, sef_comma_ends);
    if (require_token(tok_comma, 254)) {
      scan_expression_token(&parts[1], nullptr, prec_whole, sef_comma_ends);
    } else {
      make_error_operand(&parts[1]);
      failed = true;
    }
    lower_context_paren_depth();
    lower_stop_token(tok_comma);
    require_token(tok_rparen, 18);
  }
  // The loop ends at the first bad part, so one call does not collect a message for each part.
  for (operand& part : parts) {
    if (failed) break;
    apply_operand_conversions(&part, 0);
    if (part.kind == ok_error) {
      failed = true;
    } else if (!is_float_type(part.type)) {
      if (expr_errors_permitted()) error_at_type(2690, &part.position, part.type);
      failed = true;
    }
  }
  // Without this test the result kind, which is taken from the first part alone, could misdescribe
  // the second. "__builtin_complex(1.0, 2.0f)" pairs double with float and gets 2691.
  if (!failed && !types_are_equivalent(rvalue_type(parts[0].type), rvalue_type(parts[1].type), 0)) {
    expr_diag_at_type_type(2691, ds_error, &pos, parts[0].type, parts[1].type);
    failed = true;
  }
  if (failed) {
    make_error_operand(result);
    result->position = pos;
    return;
  }
  float_kind fk = skip_typerefs(parts[0].type)->floating.fkind;
  il_type* complex = get_complex_type(fk);
  if (parts[0].kind == ok_constant && parts[1].kind == ok_constant) {
    il_constant c;
    init_constant(&c, ck_complex);
    c.type = complex;
    // The constant refers to its complex value through a pointer, so the value gets an IL entry of
    // its own that outlives the local c.
    c.complex_value = static_cast<il_complex_value*>(alloc_il_entry(sizeof(il_complex_value)));
    c.complex_value->real = parts[0].constant.float_value;
    c.complex_value->imaginary = parts[1].constant.float_value;
    make_constant_operand(result, &c);
  } else {
    il_expr_node* first = operand_to_expr_node(&parts[0]);
    // The order of the chain carries the meaning: the real part comes first and the imaginary part
    // is its next.
    first->next = operand_to_expr_node(&parts[1]);
    il_expr_node* node = make_expr_node(enk_builtin_operation);
    node->type = complex;
    node->builtin.code = bok_complex;
    node->builtin.operands = first;
    make_expression_operand(result, node);
  }
  result->position = pos;
}

// The operand is only inspected for its type, never evaluated. A null type is turned into the
// error type at the end, so callers need no null test.
il_type* scan_typeof() {
  source_position pos = current_token.position;
  if (ex_option(opt_report_gnu_extensions)) expr_warning_at(1714, &pos);
  next_token();
  // The enclosing context is set aside so that its restrictions, such as those of a constant
  // expression, do not apply to the operand. The steps nest: detach, push, pop, reattach, and no
  // path may return between them.
  detached_context saved;
  detach_expr_context(&saved);
  expr_context ctx;
  push_expr_context(&ctx, eck_unevaluated);
  ctx.type_of_operand = 1;
  il_type* type = nullptr;
  operand o;
  if (current_token.kind == tok_lparen) {
    next_token();
    // "typeof(int)" and "typeof(x + 1)" both begin with "(", so only lookahead can tell a type
    // name from an expression.
    if (is_declaration_ahead(dac_type_id)) {
      bool defined = false, qualified = false;
      type = scan_parenthesized_type_name(true, &defined, &qualified);
    } else {
      raise_context_paren_depth();
      scan_expression_token(&o, nullptr, prec_whole, 0);
      lower_context_paren_depth();
      require_token(tok_rparen, 18);
    }
  } else {
    // An operand without parentheses is an error outside the GNU C++ modes tested here, yet it is
    // scanned in either case so that its tokens are consumed.
    if (!(ex_gnu_cpp() && ex_gnu_version() >= 30400)) expr_error_at(126, &current_token.position);
    scan_expression_token(&o, nullptr, prec_unary, 0);
  }
  if (!type) {
    // The keep flags stop the usual decay: with "int a[3]", "typeof(a)" is int[3] and not int*.
    apply_operand_conversions(&o, aoc_keep_function | aoc_keep_array | aoc_keep_lvalue);
    type = o.kind == ok_error ? get_error_type() : o.type;
  }
  pop_expr_context();
  reattach_expr_context(&saved);
  return type ? type : get_error_type();
}

il_type* scan_underlying_type() {
  source_position pos = current_token.position;
  // With the option off the operand is still parsed after the error, and the result is then the
  // error type.
  bool allowed = ex_option(opt_type_traits_helpers);
  if (!allowed) expr_error_str_at(1558, &pos, "__underlying_type");
  next_token();
  if (!require_token(tok_lparen, 126)) return get_error_type();
  bool defined = false, qualified = false;
  il_type* operand = scan_parenthesized_type_name(true, &defined, &qualified);
  if (!allowed || !operand || is_error_type(operand)) return get_error_type();
  il_type* underlying;
  il_type* bare = skip_typerefs(operand);
  // A template parameter has no enumeration to look into yet, so the parameter itself stands as
  // the referenced type.
  if (is_template_param_type(bare)) {
    underlying = operand;
  } else if (is_enum_type(bare)) {
    // For "enum E : unsigned char" the referenced type is unsigned char.
    underlying = get_integer_type(static_cast<integer_kind>(enum_underlying_kind(bare)));
  } else {
    expr_error_at(2376, &pos);
    return get_error_type();
  }
  // The typeref behaves as the underlying type but remembers the operator and its operand, so the
  // written form is not lost. Size and alignment are copied since the typeref is a new type entry.
  il_type* t = make_type(tk_typeref);
  t->typeref.referenced_type = underlying;
  t->typeref.typeref_supplement->word_minus1 = trs_underlying_type;
  t->typeref.typeref_supplement->types[0] = operand;
  t->size = underlying->size;
  t->alignment = underlying->alignment;
  set_type_size_and_alignment(t);
  return t;
}

namespace {

// The declared type of the entity an unparenthesized id-expression or
// member access names; null for any other operand.
il_type* declared_type_of_operand(const operand& o) {
  // Parentheses turn a name into an ordinary expression. With "int x", "decltype(x)" is int, while
  // "decltype((x))" gets null here and becomes int& by its value category.
  if (o.flags2 & of2_parenthesized) return nullptr;
  // A constant has a declared type only when an identifier named it; a literal such as 3 falls
  // through to the value category rules.
  if (o.kind == ok_constant) return (o.flags & of_identifier) ? o.constant.type : nullptr;
  if (o.kind != ok_expression || !o.node) return nullptr;
  const il_expr_node* n = o.node;
  // "s.k" of a static data member k ("f().k": the comma that evaluates
  // the object first).
  if (o.flags3 & of3_static_member_access) {
    if (is_operation(n, eok_comma)) n = second_operand(n);
    return n && n->kind == enk_variable && n->variable ? n->variable->type : nullptr;
  }
  switch (n->kind) {
    case enk_variable:
      return (o.flags & of_identifier) && n->variable ? n->variable->type : nullptr;
    case enk_param_ref:  // a parameter named in its own declarator
      return (o.flags & of_identifier) ? n->type : nullptr;
    case enk_routine:
      return (o.flags & of_identifier) && n->routine ? n->routine->type : nullptr;
    case enk_operation:
      // Using a reference is represented as an indirection over it, so the declared type is found
      // one level down, on the reference itself.
      if (is_operation(n, eok_ref_indirect) && first_operand(n)) {
        const il_expr_node* ref = first_operand(n);
        // A reference parameter named in its own declarator.
        if (ref->kind == enk_param_ref) return (o.flags & of_identifier) ? ref->type : nullptr;
        // A reference variable or parameter ("int&& r": decltype(r) is
        // int&&, not the lvalue's int&), a reference member.
        if (ref->kind == enk_variable)
          return (o.flags & of_identifier) && ref->variable ? ref->variable->type : nullptr;
        if (is_operation(ref, eok_dot_field) || is_operation(ref, eok_points_to_field)) {
          il_expr_node* member = second_operand(ref);
          return member && member->kind == enk_field && member->field ? member->field->type : nullptr;
        }
        return nullptr;
      }
      if (is_operation(n, eok_dot_field) || is_operation(n, eok_points_to_field)) {
        // The field's own type is returned, without qualifiers that come from the object: for
        // "const S s" with a member "int k", "decltype(s.k)" is int and not const int.
        il_expr_node* member = second_operand(n);
        return member && member->kind == enk_field && member->field ? member->field->type : nullptr;
      }
      return nullptr;
    default:
      return nullptr;
  }
}

}  // namespace

// The declared type is looked up before any conversion, because the conversions may change the
// operand and its node. The operand passed in may therefore be altered on return.
il_type* decltype_of_operand(operand* o) {
  if (o->kind == ok_error) return get_error_type();
  if (il_type* declared = declared_type_of_operand(*o)) return declared;
  // Overloaded names and members without an object are reported here.
  apply_operand_conversions(o, aoc_keep_function | aoc_keep_array | aoc_keep_lvalue);
  il_type* type = o->kind == ok_error ? nullptr : o->type;
  if (!type || is_error_type(type)) return get_error_type();
  // The xvalue test has to come first so that such an operand gets "&&" instead of "&". With "int
  // x", "static_cast<int&&>(x)" gives int&&, "(x)" gives int& and "x + 1" gives plain int.
  if (operand_is_xvalue(o)) return make_rvalue_reference_type(type);
  if (o->category == vc_glvalue || o->category == vc_function)
    return is_reference_type(type) ? type : make_reference_type(type);
  return type;
}

il_type* scan_decltype_operand() {
  detached_context saved;
  detach_expr_context(&saved);
  expr_context ctx;
  push_expr_context(&ctx, eck_unevaluated);
  ctx.type_of_operand = 1;
  operand o;
  raise_context_paren_depth();
  scan_expression_token(&o, nullptr, prec_whole, 0);
  lower_context_paren_depth();
  // The type is worked out before the context is popped, so conversions made on the way still
  // count as unevaluated.
  il_type* type = decltype_of_operand(&o);
  pop_expr_context();
  reattach_expr_context(&saved);
  // The error type is returned bare, without a typeref around it, so that no decltype form is
  // recorded for a failed operand.
  if (is_error_type(type)) return type;
  il_type* t = make_type(tk_typeref);
  t->typeref.referenced_type = type;
  t->typeref.typeref_supplement->word_minus1 = trs_decltype;
  t->size = type->size;
  t->alignment = type->alignment;
  set_type_size_and_alignment(t);
  return t;
}

// No conversions are applied to the scanned operand; the function is found by peeling wrapper
// nodes off the expression until a call appears.
il_routine* scan_called_routine_of_operand() {
  detached_context saved;
  detach_expr_context(&saved);
  expr_context ctx;
  push_expr_context(&ctx, eck_unevaluated);
  operand o;
  raise_context_paren_depth();
  scan_expression_token(&o, nullptr, prec_whole, 0);
  lower_context_paren_depth();
  const il_expr_node* e = o.kind == ok_expression ? o.node : nullptr;
  // (A call returning a reference is read through it, one returning a
  // class initializes its temporary; an operator function that is a member
  // is called with its object.)
  for (int guard = 0; e && guard < 100; ++guard) {
    // Each turn removes one wrapper. A call of a function returning "T&" is an indirection over
    // the call, so one turn reaches it. The guard ends the walk after 100 turns, and whatever node
    // has been reached is then tested.
    if (e->kind == enk_temp_init && e->dynamic_init &&
        (e->dynamic_init->init_kind == dik_expression || e->dynamic_init->init_kind == dik_expression_4)) {
      e = static_cast<const il_expr_node*>(e->dynamic_init->value);
    } else if (e->kind == enk_operation && (e->operation.op == eok_parens || e->operation.op == eok_cast ||
                                            e->operation.op == eok_ref_indirect)) {
      e = e->operation.operands;
    } else {
      break;
    }
  }
  const bool call = e && e->kind == enk_operation &&
                    (e->operation.op == eok_call || e->operation.op == eok_dot_member_call ||
                     e->operation.op == eok_points_to_member_call);
  il_routine* r = call ? called_routine(e->operation.operands) : nullptr;
  pop_expr_context();
  reattach_expr_context(&saved);
  return r;
}

// The operand is read in one of three ways, and each must leave ")" as the current token, because
// it is required once for all of them below.
il_type* scan_decltype() {
  next_token();
  if (!require_token(tok_lparen, 126)) return get_error_type();
  // In a function template's declaration the operand may name the
  // template's parameters: then each candidate reads it for its arguments.
  il_type* type = nullptr;
  if (template_header_pending()) {
    type = scan_decltype_operand_of_template();
  } else if (reading_generic_lambda_signature()) {
    // Over "auto" parameters of no type yet: the expression, for the name.
    type = scan_decltype_operand_of_generic_signature();
    if (!type) {
      // The signature as a whole is flagged as unreadable, and the error type lets parsing go on
      // to the ")".
      generic_lambda_signature_unreadable();
      type = get_error_type();
    }
  } else {
    type = scan_decltype_operand();
  }
  require_token(tok_rparen, 18);
  return type;
}
