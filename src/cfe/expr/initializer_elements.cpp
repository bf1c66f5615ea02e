/*
 * Reads initializers and turns them into converted values or deduced types. Each conversion runs
 * inside an expression context pushed for it: a walk element leaves its constant or dynamic
 * initialization in the walk state, while the other static path scans at the current token and
 * fills a caller's constant. For placeholder types the work comes before conversion: the
 * initializer is scanned or cached, its type replaces the declared type, and the first deduced
 * type is kept in the declaration state so that later declarators can be checked against it. An
 * unbraced initializer is then left in prescanned_initializer, a braced one is put back as tokens.
 */
#include "cfe/expr/initializer_elements.h"

#include "cfe/decl/decl_state.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/expr/braced_init.h"
#include "cfe/expr/expr_modes.h"
#include "cfe/expr/expr_scanner.h"
#include "cfe/expr/pending_services.h"
#include "cfe/expr/type_operators.h"
#include "cfe/expr/vector_expressions.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_decls.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_cache.h"
#include "cfe/stmt/range_for.h"
#include "cfe/template/class_templates.h"
#include "cfe/names/namespace_lookup.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/auto_deduction.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/initialization.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

// The caller owns ctx and must keep it alive until the matching pop, which takes no argument and
// so removes whatever context is innermost. A null state gives an evaluated context with
// diagnostics on.
void push_initializer_context(expr_context* ctx, const init_walk_state* state) {
  bool constant = state && (state->walk_options & iwo_constant_required);
  push_expr_context(ctx, constant ? eck_constant_expression : eck_evaluated);
  ctx->parser.initializer_context = 1;
  if (state && (state->walk_options & iwo_quiet)) ctx->suppress_diagnostics = 1;
}

void pop_initializer_context() { pop_expr_context(); }

void scan_initializer_element(expr_list_element* element, il_type* type, bool named,
                              unsigned conversion_flags, init_walk_state* state) {
  (void)named;
  expr_context ctx;
  push_initializer_context(&ctx, state);
  initializer_result r;
  init_initializer_result(&r);
  bool quiet = state->walk_options & iwo_quiet;
  // A quiet walk is marked tentative for the conversion as well as silenced in the context, so a
  // failure shows only in the flags tested below.
  if (quiet) r.input_flags |= iri_tentative;
  bool list = state->walk_options & (iwo_list_init_lenient | iwo_list_init_strict);
  bool direct = conversion_flags & 0x200;
  operand out;
  convert_initializer(element, type, direct, list, false, conversion_flags, false, false, false,
                      &out, &r, nullptr);
  // Must be read before the pop, since ctx.failed belongs to this context. An error constant
  // counts as failure only when no dynamic initialization came with it.
  bool failed = (r.output_flags & iro_failed) || ctx.failed ||
                (r.constant && r.constant->kind == ck_error && !r.dynamic_init);
  if (failed) {
    state->walk_status |= iws_error_seen;
    // Failure overwrites the results even in a check-only walk; a successful check-only walk
    // leaves them as they were.
    state->result_constant = make_error_constant();
    state->result_dynamic_init = nullptr;
  } else if (!(state->walk_options & iwo_check_only)) {
    state->result_constant = r.constant;
    state->result_dynamic_init = r.dynamic_init;
    if (r.dynamic_init) state->walk_status |= iws_dynamic;
  }
  pop_initializer_context();
}

void check_initializer_value_type(il_type* type, fe_symbol* entity, il_constant* out) {
  (void)entity;
  expr_context ctx;
  push_expr_context(&ctx, eck_constant_expression);
  ctx.parser.initializer_context = 1;
  source_position pos = current_token.position;
  operand o;
  // A brace is taken as a vector literal only when the target is a vector type; otherwise the
  // expression scanner gets it, and stops at a comma, which belongs to the enclosing declaration
  // or list.
  if (is_vector_or_vecreg_type(type) && current_token.kind == tok_lbrace)
    scan_vector_literal(type, &o, &pos);
  else
    scan_expression_token(&o, nullptr, prec_whole, sef_comma_ends);
  if (o.kind != ok_error && is_array_type(type)) {
    subsystem_not_available("GNU array initializers from array constants");
  }
  if (o.kind != ok_error) {
    apply_operand_conversions(&o, 0);
    // The value initializes the object as any initializer's does: one that
    // does not convert is that error (145, "= \"x\"" for an int), not a
    // missing constant; the constant is asked for after.
    // (A class object's conversion function must still give a constant.)
    const auto tracked = ctx.track_constness;
    if (!is_class_type(skip_typerefs(o.type))) ctx.track_constness = 0;
    convert_operand_to_type(&o, type, nullptr, nullptr, false, 0, 145);
    // Put back before the constant is asked for, so that only the conversion ran without the
    // tracking.
    ctx.track_constness = tracked;
  }
  get_operand_constant(&o, out);
  pop_expr_context();
}

namespace {

// "decltype(auto) x = e;": x takes decltype(e). The placeholder must be the
// whole declared type (2701), and a braced list gives no type (2704).
void scan_decltype_auto_initializer(decl_parse_state* state, bool braced, bool static_storage) {
  source_position at = current_token.position;
  // constexpr adds const to the deduced type, not to the placeholder.
  bool constexpr_entity = (state->specifier_flags & dsf_constexpr) != 0;
  il_type* declared = state->declared_type;
  // The test below compares type pointers, so a const-qualified placeholder would differ from the
  // plain one and draw 2701.
  if (constexpr_entity && declared && !is_error_type(declared)) declared = remove_type_qualifiers(declared);
  if (declared != state->placeholder_type) {
    error_at(2701, &state->auto_position);
    state->declared_type = get_error_type();
  }
  if (braced) {
    error_at(2704, &at);
    state->declared_type = get_error_type();
    return;
  }
  // Scanned even after 2701, so the initializer's tokens are consumed; the error type set above
  // then stops the deduction.
  expr_list_element* e = scan_initializer_clause(static_storage, false);
  state->prescanned_initializer = e;
  if (!e || element_is_error_operand(e) || is_error_type(state->declared_type)) {
    state->declared_type = get_error_type();
    return;
  }
  operand o = *element_operand(e);
  il_type* deduced = decltype_of_operand(&o);
  if (is_error_type(deduced)) {
    error_at(2704, &at);
  } else if (state->auto_deduced && !types_are_equivalent(state->auto_deduced, deduced, 0)) {
    error_at_type_type(1609, &at, deduced, state->auto_deduced);
    deduced = get_error_type();
  } else if (!state->auto_deduced) {
    // Recorded before const is added: in "constexpr decltype(auto) a = 1, b = 2;" the entry is
    // int, b also deduces int and matches, and each declared type becomes const int.
    state->auto_deduced = deduced;
  }
  if (constexpr_entity && !is_error_type(deduced) && !is_reference_type(deduced))
    deduced = make_qualified_type(deduced, tq_const);
  state->declared_type = deduced;
}

}  // namespace

void scan_auto_initializer(decl_parse_state* state, bool braced, bool static_storage) {
  il_type* declared = state->declared_type;
  if (state->type_flags & dtf_decltype_auto) {
    scan_decltype_auto_initializer(state, braced, static_storage);
    return;
  }
  if (braced) {
    // The type is std::initializer_list of the elements' type (2511 until
    // <initializer_list> declared the template), also for "auto x{1}" as
    // C++11 first gave it; the list itself is left to initialize the object.
    if (fe_symbol* std_list = std_initializer_list_template()) {
      source_position at = current_token.position;
      token_cache list;
      init_token_cache(&list, true);
      int depth = 0;
      // Caches the whole list, closing brace included. For "{1, {2}}" depth goes 1, 2, 1, 0 and
      // the loop ends after the last brace; the end-of-source test stops an unclosed list.
      do {
        if (current_token.kind == tok_lbrace) ++depth;
        if (current_token.kind == tok_rbrace) --depth;
        cache_current_token(&list);
        next_token();
      } while (depth > 0 && current_token.kind != tok_end_of_source);
      il_type* element = braced_list_element_type(list, at);
      // The element type came from the cached copy; putting the tokens back makes the opening
      // brace current again for the real initialization.
      rescan_token_cache(&list);
      class_instance* inst = nullptr;
      // Without an element type no instance is made, and the declared type falls to the error type
      // below.
      if (element) {
        il_template_arg* arg = make_template_arg(tak_type);
        arg->value = element;
        inst = class_instance_for_args(class_template_of(std_list), arg, &at, true);
        if (inst && !inst->instantiated) instantiate_class_instance(inst, &at);
      }
      il_type* deduced = inst && inst->cls ? inst->cls : get_error_type();
      // "const auto l = {...}", constexpr: the list object is const.
      std::uint8_t qualifiers = declared ? get_type_qualifiers(declared, 0) : 0;
      if (state->specifier_flags & dsf_constexpr) qualifiers |= tq_const;
      if (qualifiers && !is_error_type(deduced)) deduced = make_qualified_type(deduced, qualifiers);
      state->declared_type = deduced;
      return;
    }
    error_at(2511, &current_token.position);
    state->declared_type = get_error_type();
    return;
  }
  expr_list_element* e = scan_initializer_clause(static_storage, false);
  state->prescanned_initializer = e;
  if (!e || element_is_error_operand(e)) {
    state->declared_type = get_error_type();
    return;
  }
  // Here const goes on before deduction, unlike decltype(auto): "constexpr auto x = 1" deduces
  // against const auto.
  if (state->specifier_flags & dsf_constexpr) declared = make_qualified_type(declared, tq_const);
  il_type* value = nullptr;
  il_type* deduced = nullptr;
  source_position at = expr_list_element_position(e);
  if (!deduce_auto_type(element_operand(e), declared, &value, &deduced)) {
    error_at(1602, &at);
    deduced = get_error_type();
  } else if (state->auto_deduced && !types_are_equivalent(state->auto_deduced, value, 0)) {
    // Declarators must agree on what auto stands for, not on their full types. In "auto i = 1, *p
    // = &i;" the value is int both times, though the declared types are int and int*, so no 1609
    // is given.
    error_at_type_type(1609, &at, value, state->auto_deduced);
    deduced = get_error_type();
  } else if (!state->auto_deduced) {
    // Only a successful deduction is recorded; after a failed declarator the next good one sets
    // the type to match.
    state->auto_deduced = value;
  }
  state->declared_type = deduced;
}
