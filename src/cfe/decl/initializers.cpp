// Initializers of declarations: what may be initialized, the form of the
// initialization, and its result stored on the variable as a constant or
// a dynamic initialization; compound literals.
#include "cfe/decl/initializers.h"

#include "cfe/decl/decl_modes.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/expr/initializer_elements.h"
#include "cfe/decl/initializer_walk.h"
#include "cfe/decl/default_init.h"
#include "cfe/class/implicit_members.h"
#include "cfe/decl/prior_decls.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/expr/braced_init.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_scope_lists.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/lex/tokens.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbols.h"
#include "cfe/operand/class_construction.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/pending_uses.h"
#include "cfe/types/type_sizes.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

// C99, GNU and C++ accept run-time values in the braced initializers of
// automatic aggregates; C90 does not.
bool nonconstant_aggregate_initializers() { return cpp_mode() || c99_rules() || gnu_mode() || microsoft_mode(); }

// sc_unspecified counts as static here, so an automatic variable must already carry a class of its
// own when this is asked. The answer decides twice in scan_declaration_initializer: whether the
// walk runs with iwo_static_storage, and whether a constant is stored on the variable or run as an
// initialization.
bool static_storage_class(storage_class sc) {
  return sc == sc_extern || sc == sc_static || sc == sc_unspecified;
}

// Null both for a missing entity and for one that is neither a variable nor a static data member;
// the caller takes null as "cannot be initialized" and reports 146 only when there is a symbol to
// name.
il_variable* declared_variable(decl_parse_state* state) {
  fe_symbol* s = state->entity;
  if (!s || (s->kind != sk_variable && s->kind != sk_static_data_member)) return nullptr;
  return static_cast<il_variable*>(s->data);
}

// An array of unknown bound after its initializer: the deduced type, or
// 1360 and the error type when nothing gave it a bound.
void finish_unknown_bound_array(il_type* declared, il_variable* variable, const source_position* position) {
  // Without a variable, as for a member's default initializer, there is nowhere to write the type,
  // and 1360 is not reported either.
  if (!variable) return;
  il_type* t = skip_typerefs(declared);
  // Outside GNU mode an array with a count of 0 and af_written_as_zero is treated like one that
  // never got a bound, so it ends in 1360 too.
  bool still_unknown = is_incomplete_type(declared) ||
                       (!gnu_mode() && t->kind == tk_array && t->array.element_count == 0 &&
                        (t->array.array_flags & af_written_as_zero));
  if (!still_unknown) {
    variable->type = declared;
    return;
  }
  // An element type that is already the error type was reported before, so only the message is
  // skipped; the variable still becomes an error object.
  if (!(t->kind == tk_array && is_error_type(t->array.element_type))) error_at(1360, position);
  variable->type = get_error_type();
}

// "=" followed by an expression for an object that is not an aggregate.
void scan_scalar_initializer(init_walk_state* st, il_type* type, bool named) {
  expr_list_element* e = nullptr;
  // An expression that was read ahead has no tokens left to scan. The field is cleared as the
  // element is taken, so that it is used once and freed once, by the free_expr_list at the end.
  if (st->decl_state && st->decl_state->prescanned_initializer) {
    e = st->decl_state->prescanned_initializer;
    st->decl_state->prescanned_initializer = nullptr;
  } else {
    e = scan_initializer_clause((st->walk_options & iwo_static_storage) != 0, false);
  }
  if (!e) {
    st->walk_status |= iws_error_seen;
    return;
  }
  // An operand already in error is not converted, which would only add messages about the same
  // expression; the status bit alone carries the failure to the caller.
  if (element_is_error_operand(e)) {
    st->walk_status |= iws_error_seen;
  } else {
    scan_initializer_element(e, type, named, 1, st);
  }
  // Null when the operand was in error or the value has to be computed at run time. The check must
  // come before the element is freed, since its position is read from it.
  if (st->result_constant) {
    source_position p = expr_list_element_position(e);
    check_address_init_size(st, st->result_constant, nullptr, &p);
  }
  free_expr_list(e);
}

// "=" followed by something other than "{" for an aggregate.
void scan_aggregate_from_expression(init_walk_state* st, il_type** type, il_variable* variable,
                                    const source_position* position) {
  st->walk_status |= iws_brace_elision_ok;
  expr_list_element* e = scan_initializer_clause((st->walk_options & iwo_static_storage) != 0, false);
  if (!e) {
    st->walk_status |= iws_error_seen;
    return;
  }
  il_type* t = skip_typerefs(*type);
  il_constant* string_value = nullptr;
  // The type goes in by pointer because the string may supply the bound: for char s[] = "abc" the
  // array becomes char[4], counting the terminating null.
  if (t->kind == tk_array && initialize_from_string_literal(e, type, st, &string_value)) {
    st->result_constant = string_value;
  } else if (cpp_mode()) {
    source_position p = expr_list_element_position(e);
    error_at(522, &p);
    st->walk_status |= iws_error_seen;
  } else {
    // The severity decides more than the message. Below ds_error the expression is walked as if it
    // stood in braces; from ds_error on, the initialization is given up. Old C mode leaves out the
    // message but still follows the severity.
    int severity = ds_warning;
    if (strict_mode() || gnu_mode() || microsoft_mode()) severity = strict_severity();
    source_position p = expr_list_element_position(e);
    if (!old_c_mode()) diag_at(severity, 522, &p);
    if (severity < ds_error) {
      // Braces elided around the single expression.
      initialize_elided_aggregate(e, type, st, position);
    } else {
      st->walk_status |= iws_error_seen;
    }
  }
  free_expr_list(e);
  // Partial results are replaced by a single error constant, so later code sees one form of
  // failure, and an array still without a bound becomes the error type.
  if (st->walk_status & iws_error_seen) {
    st->result_constant = make_error_constant();
    st->result_dynamic_init = nullptr;
    if (is_unknown_bound_array_type(*type)) *type = get_error_type();
  } else {
    finish_walk_result(st);
  }
  // Tested on the type as it is now, after the string or the walk may have replaced it; this is
  // what writes a deduced bound to the variable.
  if (is_array_type(*type)) finish_unknown_bound_array(*type, variable, position);
}

void scan_list_initialization(init_walk_state* st, il_type** type, il_variable* variable,
                              const source_position* position, bool direct) {
  // Before C++11 a list without "=" gets warning 2223 in GNU C++ and error 704 otherwise, unless
  // the type is already in error. In each case the list is then walked as if "=" had been written,
  // so parsing goes on normally.
  if (direct && !cpp11_mode()) {
    if (gnu_mode() && cpp_mode())
      warning_at(2223, &current_token.position);
    else if (!is_error_type(*type))
      error_at(704, &current_token.position);
    direct = false;
  }
  if (direct)
    st->walk_options |= iwo_direct_init;
  else
    st->walk_status |= iws_brace_elision_ok;
  if (cpp11_mode()) st->walk_options |= strict_mode() ? iwo_list_init_lenient : iwo_list_init_strict;
  // Each braced list in C is marked as an aggregate list, but in C++ only one whose target is an
  // aggregate, since there a list may also initialize a class through a constructor.
  if (c_mode() || is_aggregate_type(skip_typerefs(*type))) st->walk_extras |= iwx_aggregate_list;
  // Must be read before the walk, which replaces *type by the array with its deduced bound;
  // afterwards the question could no longer be answered.
  bool unknown_bound = is_unknown_bound_array_type(*type);
  initialize_from_braced_list(nullptr, type, st, position);
  if (unknown_bound) {
    if (st->walk_status & iws_error_seen) *type = get_error_type();
    finish_unknown_bound_array(*type, variable, position);
  }
}

// The expression list of a parenthesized initializer ("(" consumed; the
// caller requires the ")"): direct-initialization of an object that is not
// a class.
void scan_paren_initialization(init_walk_state* st, il_type** type, il_variable* variable,
                               const source_position* position) {
  st->walk_options |= iwo_direct_init;
  bool static_init = (st->walk_options & iwo_static_storage) != 0;
  expr_list list{};
  // Makes a comma end each clause, so that the loop below sees it as a separator. It is paired
  // with the lower_stop_token after the loop, which each way out of the loop reaches.
  raise_stop_token(tok_comma);
  for (;;) {
    // A braced list here is diagnosed by the conversion (2524).
    expr_list_element* e = scan_initializer_clause(static_init, cpp11_mode() || gnu_mode());
    if (!e) break;
    e->element_flags |= elf_in_parenthesized;
    list_add(&list, e, false);
    if (current_token.kind != tok_comma) break;
    next_token();
  }
  lower_stop_token(tok_comma);
  // An empty list counts as an error here: the first clause gave nothing, and the code below
  // relies on list.first not being null.
  bool error = list.first == nullptr;
  for (expr_list_element* e = list.first; e && !error; e = e->next)
    if (e->kind == elk_operand && element_is_error_operand(e)) error = true;
  il_type* t = skip_typerefs(*type);
  il_constant* string_value = nullptr;
  if (error) {
    st->walk_status |= iws_error_seen;
  } else if (list.first->next) {
    // A scalar or an array takes one expression; the rest is in excess.
    source_position p = expr_list_element_position(list.first->next);
    error_at(147, &p);
    st->walk_status |= iws_error_seen;
  } else if (t->kind == tk_array && initialize_from_string_literal(list.first, type, st, &string_value)) {
    st->result_constant = string_value;
  } else {
    scan_initializer_element(list.first, *type, variable != nullptr, 1 | 0x200, st);
  }
  free_expr_list(list.first);
  if (st->walk_status & iws_error_seen) {
    st->result_constant = make_error_constant();
    st->result_dynamic_init = nullptr;
    if (is_unknown_bound_array_type(*type)) *type = get_error_type();
  } else if (is_aggregate_type(skip_typerefs(*type)) || (st->walk_options & iwo_force_dynamic_record)) {
    finish_walk_result(st);
  }
  if (is_array_type(*type)) finish_unknown_bound_array(*type, variable, position);
}

// "T x(a, b)" of a C++ class ("(" consumed): the constructor call built
// from the expression list.
void scan_paren_class_initialization(init_walk_state* st, il_type* cls, const source_position* position) {
  // The context has to stay pushed until construct_class_object has run, not just while the
  // arguments are scanned, because the constructor call is built from operands made in it.
  expr_context ctx;
  push_initializer_context(&ctx, st);
  expr_list list{};
  bool error = (scan_parenthesized_initializers(&list, cpp11_mode()) & pil_error_operand) != 0;
  il_dynamic_init* d = nullptr;
  // With a bad argument no constructor is looked for, which avoids a second message. d then stays
  // null and takes the same path as a failed construction.
  if (error)
    free_expr_list_and_clear(&list);
  else
    d = construct_class_object(cls, &list, ccf_direct, position);
  pop_initializer_context();
  if (!d) {
    st->walk_status |= iws_error_seen;
    return;
  }
  st->result_dynamic_init = d;
  st->walk_status |= iws_dynamic;
}

// Stores a constant on a variable in its region: a block-scope static
// gets a local-static record when the constant cannot live at file scope.
void store_constant(il_variable* variable, il_constant* c, bool block_static) {
  // Inside a function, static int n = 3; takes the plain path below: init_kind 1 with the constant
  // on the variable. static int a[2] = {1, 2}; is a ck_aggregate, so its constant goes into a
  // record of the function's scope and init_kind becomes 4. Code that reads init_value must look
  // at init_kind first.
  if (block_static && function_scope_depth >= 0) {
    if (c->kind == ck_aggregate || constant_refers_to_local_entity(c)) {
      make_local_static_variable_init(scope_stack[function_scope_depth].scope, 1, variable, c, nullptr);
      variable->init_kind = 4;
      return;
    }
  }
  variable->init_kind = 1;
  variable->init_value = c;
}

}  // namespace

// Works in four steps: decide whether the entity may be initialized, set the walk options from
// storage class and language mode, pick one scanning routine by the form of the initializer and
// the type, and store the result on the variable. A declaration that fails the first step is still
// scanned, so that the parser ends up behind the initializer.
void scan_declaration_initializer(decl_parse_state* state, const source_position* position, int context_code,
                                  bool parenthesized, bool* incomplete_type) {
  // A declaration's initializer is read outside any expression context: the
  // uses it queued (int *p = &k;) are committed when it ends, as a context
  // would commit them, or k counts as never referenced.
  struct commit_uses_at_end {
    ~commit_uses_at_end() {
      if (!curr_expr_context) commit_queue();
    }
  } commit_uses;
  state->has_initializer = true;
  init_walk_state* st = &state->init_state;
  *st = init_walk_state{};
  // Brace elision is allowed unless the GNU C++ version emulated predates it.
  st->walk_status = init_walk_state_template.walk_status;
  // Gives the scanning routines access to the declaration; scan_scalar_initializer looks here for
  // a prescanned expression.
  st->decl_state = state;
  fe_symbol* symbol = state->entity;
  il_variable* variable = declared_variable(state);
  il_type* type = state->declared_type ? state->declared_type : get_error_type();
  bool failed = false;
  il_type* vla_variable_type = nullptr;  // a GNU C++ variable-length array filled at run time
  // What may be initialized.
  if (!variable) {
    if (symbol) error_at_entity(146, position, symbol);
    failed = true;
  } else if (context_code != 0 && function_scope_depth >= 0) {
    error_at_entity(146, position, symbol);
    failed = true;
  } else if (variable->init_kind != 0) {
    // A second initializer is error 149, except for a constexpr variable whose stored value is an
    // error constant: that one was reported already, so it fails without a message. The cast
    // relies on init_kind 1 meaning that init_value holds an il_constant.
    bool quiet_constexpr = (variable->variable_flags[6] & vf6_constexpr) && variable->init_kind == 1 &&
                           static_cast<il_constant*>(variable->init_value)->kind == ck_error;
    if (!quiet_constexpr) error_at_entity(149, position, symbol);
    failed = true;
  } else if (array_type_is_variable_length(type, nullptr)) {
    // C gives a variable-length array no initializer (its size is known
    // only at run time). GNU C++ fills it at run time: the elements given
    // are set and the rest are zero. The list is read against an array of
    // unknown bound of the scalar elements; the variable keeps its type.
    il_type* element = skip_typerefs(skip_typerefs(type)->array.element_type);
    il_type* innermost = element;
    while (innermost && innermost->kind == tk_array) innermost = skip_typerefs(innermost->array.element_type);
    // The innermost element decides, so an array of arrays of int qualifies while arrays of
    // classes do not.
    const bool scalar = innermost && !is_class_type(innermost) && innermost->kind != tk_array &&
                        !is_error_type(innermost);
    std::uint32_t serial = 0;
    const bool empty_list = current_token.kind == tok_lbrace && peek_token_kind(&serial, nullptr) == tok_rbrace;
    // int a[n] = {1, 2} is accepted and read against int[]. With an array as element, as in int
    // a[n][m], only {} is accepted, because the list is read against a flat array of the innermost
    // type and nested braces would not match it.
    if (cpp_mode() && gnu_mode() && current_token.kind == tok_lbrace && scalar &&
        (empty_list || element->kind != tk_array)) {
      vla_variable_type = type;
      type = make_type(tk_array);
      type->array.element_type = innermost;
      set_type_size_and_alignment(type);
    } else {
      if (cpp_mode()) subsystem_not_available("initializers of variable-length arrays");
      error_at_entity(146, position, symbol);
      failed = true;
    }
  } else if (!is_error_type(type) && !is_complete_object_type(type) && !is_reference_type(type) &&
             !(cpp_mode() && declares_auto_object(state))) {
    // An array of unknown bound is allowed as long as its elements are complete, since the
    // initializer supplies the bound. Other incomplete types get 70 or 2175 and are flagged to the
    // caller; a complete type that is no object type gets 146.
    bool unknown_bound = is_unknown_bound_array_type(type) &&
                         is_complete_object_type(skip_typerefs(type)->array.element_type);
    if (!unknown_bound) {
      if (is_incomplete_type(type)) {
        error_at(is_incomplete_nullptr_type(type) ? 2175 : 70, position);
        *incomplete_type = true;
      } else {
        error_at_entity(146, position, symbol);
      }
      failed = true;
    }
  }
  bool static_storage = variable && static_storage_class(variable->sclass);
  if (variable && static_storage && gnu_mode() && state->named_register) error_at(1574, position);
  if (static_storage) st->walk_options |= iwo_static_storage;
  st->walk_extras |= iwx_declaration_init | iwx_deduce_array_bound;
  // The tokens still have to be consumed. Reading them quietly against the error type does that
  // without further messages.
  if (failed) {
    st->walk_options |= iwo_quiet | iwo_check_only;
    type = get_error_type();
  }
  bool brace = current_token.kind == tok_lbrace;
  if (cpp_mode()) {
    if (state->specifier_flags & dsf_constexpr) st->walk_options |= iwo_constant_required;
    // The type must be deduced before a scanning routine is picked, because the choice below
    // depends on it. A failed deduction joins the failed declarations from here on: the rest is
    // scanned quietly and nothing is stored.
    if (declares_auto_object(state) && !failed) {
      if (brace && !cpp11_mode()) {
        error_at(1603, &current_token.position);
        state->declared_type = get_error_type();
      } else {
        scan_auto_initializer(state, brace, static_storage);
      }
      type = state->declared_type;
      if (variable) variable->type = type;
      if (is_error_type(type)) {
        failed = true;
        st->walk_options |= iwo_quiet | iwo_check_only;
      }
    }
  } else {
    il_type* t = skip_typerefs(type);
    bool aggregate = is_class_type(t) || t->kind == tk_array;
    // In C, static storage always needs constants. An automatic aggregate needs them only in plain
    // C90: int a[2] = {f(), 1}; is held to constants there, but accepted under C99 rules or in GNU
    // mode.
    if (static_storage || (aggregate && brace && !nonconstant_aggregate_initializers())) {
      st->walk_options |= iwo_constant_required;
      st->walk_extras |= iwx_c_constant_required;
    }
  }
  state->declared_type = type;
  il_type* t = skip_typerefs(type);
  bool named = variable != nullptr;
  // Tested before the other parenthesized forms: the expression's tokens are already gone, so a
  // routine that scans an expression would start at the ")".
  if (parenthesized && state->prescanned_initializer) {
    // auto x(e): the deduction read the expression.
    scan_scalar_initializer(st, type, named);
    require_token(tok_rparen, 18);
  } else if (parenthesized && cpp_mode() && is_class_type(t)) {
    scan_paren_class_initialization(st, t, position);
  } else if (parenthesized) {
    // The ")" stays a stop token until it has been required, so that recovery from an error inside
    // the parentheses does not run past it.
    raise_stop_token(tok_rparen);
    scan_paren_initialization(st, &type, variable, position);
    require_token(tok_rparen, 18);
    lower_stop_token(tok_rparen);
  } else if (brace) {
    scan_list_initialization(st, &type, variable, position, state->direct_braced_initializer);
  } else if (!is_class_type(t) && t->kind != tk_array) {
    scan_scalar_initializer(st, type, named);
  } else if (is_class_type(t) && (cpp_mode() || !static_storage)) {
    scan_scalar_initializer(st, type, named);
  } else if (gnu_mode() && static_storage && !(t->kind == tk_array && current_token.kind == tok_string_literal)) {
    // GNU modes take a whole array or structure value for a static object here. A string literal
    // for an array is left to the last branch, which knows how to take its characters.
    il_constant value{};
    check_initializer_value_type(type, symbol, &value);
    // The value was built in a local variable, so the result must be a copy that outlives this
    // function.
    st->result_constant = make_il_copy_of_constant(&value);
    if (value.kind == ck_error) st->walk_status |= iws_error_seen;
    // The bound comes from the value's own type: an array value of type int[3] makes int a[] an
    // int[3]. A value that is not an array gives a bound of 1.
    if (is_unknown_bound_array_type(type) && value.kind != ck_error) {
      il_type* vt = skip_typerefs(value.type);
      type = make_array_with_bound(type, vt && vt->kind == tk_array ? vt->array.element_count : 1);
      if (variable) variable->type = type;
    }
  } else {
    scan_aggregate_from_expression(st, &type, variable, position);
  }
  if (vla_variable_type) {
    state->declared_type = vla_variable_type;
    if (variable) variable->type = vla_variable_type;
  }
  if (failed || !variable) return;
  // The result on the variable.
  if (st->walk_status & iws_error_seen) {
    if (!st->result_dynamic_init && !st->result_constant) st->result_constant = make_error_constant();
  }
  if (variable->type && is_unknown_bound_array_type(variable->type) && !is_unknown_bound_array_type(type))
    variable->type = type;
  if (parenthesized) variable->variable_flags[6] |= vf6_paren_initializer;
  bool automatic = !static_storage_class(variable->sclass);
  bool block_static = in_function_body() && variable->sclass == sc_static;
  // Must come before the choice between dynamic and constant below: wrapping the constant is what
  // brings the object to note_object_destructor.
  if (cpp_mode() && !st->result_dynamic_init && st->result_constant && st->result_constant->kind != ck_error &&
      class_needs_destruction(variable->type)) {
    // An object to destroy is initialized at run time.
    il_dynamic_init* d = make_dynamic_init(dik_constant);
    d->value = st->result_constant;
    st->result_dynamic_init = d;
  }
  if (st->result_dynamic_init) {
    st->result_dynamic_init = fold_constant_construction(st->result_dynamic_init, variable);
    state->init_statement = attach_variable_dynamic_init(variable, st->result_dynamic_init, position);
    if (cpp_mode()) note_object_destructor(variable, st->result_dynamic_init);
  } else if (st->result_constant) {
    il_constant* c = st->result_constant;
    // int i = 5; in a function becomes a dik_constant initialization holding 5, attached with
    // init_kind 2 and returned as a statement, since the value has to be set each time the
    // declaration is reached. An error constant is stored on the variable instead, so no statement
    // is made for it.
    if (automatic && c->kind != ck_error) {
      il_dynamic_init* d = make_dynamic_init(dik_constant);
      d->value = c;
      if (brace) d->init_flags[0] |= dif0_from_braces;
      if (st->walk_status & iws_uninit_const_member) d->init_flags[0] |= dif0_value_unused;
      state->init_statement = attach_variable_dynamic_init(variable, d, position);
    } else {
      store_constant(variable, c, block_static);
    }
  }
  variable->variable_flags[7] |= vf7_initialized;
}

// Returns the initialization in dynamic form even when its value is constant, so callers handle
// one kind of result. Null with *failed false is possible: the walk ended without an error and
// without a result.
il_dynamic_init* scan_member_default_initializer(il_type* type, const source_position* position, bool* failed) {
  *failed = false;
  init_walk_state st{};
  st.walk_status = init_walk_state_template.walk_status;
  st.walk_extras |= iwx_member_default_init;
  if (is_error_type(type)) st.walk_options |= iwo_quiet | iwo_check_only;
  il_type* t = skip_typerefs(type);
  // Remembered because the token is consumed: it separates direct from copy list-initialization
  // below, and decides the brace flag at the end.
  bool equal = current_token.kind == tok_equal;
  if (equal) next_token();
  if (current_token.kind == tok_lbrace) {
    scan_list_initialization(&st, &type, nullptr, position, !equal);
  } else if (!equal) {
    error_at(65, &current_token.position);
    *failed = true;
    return nullptr;
  } else if (t->kind != tk_array || is_class_type(t)) {
    // Classes come here as well as scalars; only arrays need the aggregate form, with its string
    // literals and elided braces.
    scan_scalar_initializer(&st, type, false);
  } else {
    scan_aggregate_from_expression(&st, &type, nullptr, position);
  }
  if (st.walk_status & iws_error_seen) {
    *failed = true;
    return nullptr;
  }
  if (st.result_dynamic_init) return st.result_dynamic_init;
  // An error constant means failure, while no constant at all means that there is nothing to
  // initialize.
  if (!st.result_constant || st.result_constant->kind == ck_error) {
    *failed = st.result_constant != nullptr;
    return nullptr;
  }
  il_dynamic_init* d = make_dynamic_init(dik_constant);
  d->value = st.result_constant;
  // Without "=" only a braced list gets this far, so the absence of "=" is enough to know that
  // braces were written directly.
  if (!equal) d->init_flags[0] |= dif0_from_braces;
  return d;
}

// Links variable and initialization in both directions, or through a record for a block-scope
// static. The returned statement must be placed by the caller; null means that there is none to
// place, because the initialization belongs to a condition or to file scope.
il_statement* attach_variable_dynamic_init(il_variable* variable, il_dynamic_init* init,
                                           const source_position* position) {
  init->variable = variable;
  bool in_body = in_function_body();
  il_statement* statement = nullptr;
  if (in_body) {
    // A block-scope static does not hold its initialization itself: it goes into a record of the
    // function's scope, and init_kind 4 says so, as in store_constant.
    if (variable->sclass == sc_static) {
      make_local_static_variable_init(scope_stack[function_scope_depth].scope, 2, variable, nullptr, init);
      variable->init_kind = 4;
    } else {
      variable->init_kind = 2;
      variable->init_value = init;
    }
    // A variable declared in a condition, as in if (int x = f()), gets no statement of its own;
    // the flag marks its initialization as part of the condition.
    if (scope_stack[scope_stack_depth].kind != sck_condition) {
      statement = make_statement(stmk_init);
      statement->init = init;
      statement->position = position->seq;
    } else {
      init->init_flags[0] |= dif0_conditional;
    }
  } else {
    variable->init_kind = 2;
    variable->init_value = init;
    // Outside a function no statement could run the initialization, so it is queued on the file
    // scope.
    add_dynamic_init_to_file_scope(init);
  }
  variable->variable_flags[7] |= vf7_initialized;
  return statement;
}

void scan_compound_literal_initializer(il_type** type, bool static_storage, const source_position* position,
                                       il_constant** constant, il_dynamic_init** dynamic_init) {
  init_walk_state st{};
  // Asks for a dynamic record even when the value is constant, because the code below takes its
  // result from result_dynamic_init alone.
  st.walk_options = iwo_force_dynamic_record;
  st.walk_status = iws_brace_elision_ok;
  st.walk_extras = iwx_deduce_array_bound;
  // The list is still read for an error type, but the preset status makes the function return with
  // both results null.
  if (is_error_type(*type)) st.walk_status |= iws_error_seen;
  if (static_storage) st.walk_options |= iwo_static_storage;
  // In C, a literal with static storage needs constant elements, and so does each literal in plain
  // C90; C++ sets no such requirement here.
  if (c_mode() && (static_storage || !nonconstant_aggregate_initializers())) {
    st.walk_options |= iwo_constant_required;
    st.walk_extras |= iwx_c_constant_required;
  }
  initialize_from_braced_list(nullptr, type, &st, position);
  *constant = nullptr;
  *dynamic_init = nullptr;
  if (st.walk_status & iws_error_seen) return;
  il_dynamic_init* d = st.result_dynamic_init;
  if (!d) return;
  d->init_flags[0] |= dif0_compound_literal;
  // In both of these kinds value holds an il_constant, which makes the cast valid; other kinds are
  // passed on with only the flag set.
  if (d->init_kind == dik_constant || d->init_kind == dik_nonconstant_aggregate) {
    auto* c = static_cast<il_constant*>(d->value);
    c->flags4 |= cf4_compound_literal;
    // By now *type carries the deduced bound, so the constant of (int[]){1, 2, 3} is given type
    // int[3].
    if (!is_unknown_bound_array_type(*type)) c->type = *type;
    // A constant literal is returned in both forms, and *constant is the same object that the
    // dynamic initialization points to, so a change to one shows in the other. A nonconstant
    // aggregate is returned in the dynamic form only.
    if (d->init_kind == dik_constant) *constant = c;
  }
  *dynamic_init = d;
}
