// Declarator parsing: the recursive descent over nested parenthesized
// declarators and the order in which the declared type is composed.
#include <algorithm>
#include "cfe/names/qualified_names.h"
#include "cfe/decl/declarators.h"
#include "cfe/expr/disambiguation.h"

#include "cfe/class/decl_records.h"
#include "cfe/decl/attributes.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/member_definitions.h"
#include "cfe/decl/prior_decls.h"
#include "cfe/decl/declarator_ids.h"
#include "cfe/decl/derived_declarators.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/decl/function_declarators.h"
#include "cfe/decl/type_names.h"
#include "cfe/decl/decl_loop.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/driver/nesting.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lex/token_routines.h"
#include "cfe/lex/scanner.h"
#include "cfe/names/class_lookup.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/scope_contexts.h"
#include "cfe/names/scope_stack.h"
#include "cfe/template/function_templates.h"
#include "cfe/types/types.h"

namespace {

struct declarator_walk {
  std::uint32_t options;
  decl_parse_state* state;
  il_type* member_class;
  name_locator* name;
  decl_info* info;
  declarator_positions* positions;
  bool constructor = false;
  bool destructor = false;
  bool name_seen = false;
  bool vla_after_pointer = false;
  // The nested declarator of the current level built derived types: a
  // function declarator after it declares no function.
  bool inner_derived = false;
  // The class of a member pointer the nested declarator makes of the
  // function type ("int (C::*p)() const"): cv- and ref-qualifiers allowed.
  il_type* inner_member_class = nullptr;
  il_attribute* first_level_attributes = nullptr;
};

struct level_result {
  std::uint32_t flags = 0;
  source_position name_position{};
  pointer_pending pending{};
};

bool is_parameter_start_after_paren() {
  // "(C::*": a nested member-pointer declarator.
  if (at_unscanned_qualifier()) {
    scan_qualified_name(0, nullptr);
    if (current_token.kind == tok_ptr_to_member) return false;
  }
  token_kind k = current_token.kind;
  if (k == tok_rparen) return true;
  if (k == tok_ellipsis) return next_token_kind() == tok_rparen || cpp_mode();
  if (!token_starts_declaration(tsd_parameter | tsd_name_optional)) return false;
  // "S a(S(1));", "B b(S(\"x\"), 0);": a type's functional cast starts an
  // initializer, as the look-ahead over a block's statement judged it.
  return !cpp_mode() || is_declaration_ahead(dac_named_declarator | dac_single_parameter | dac_parameter_list);
}

bool starts_declarator_id() {
  token_kind k = current_token.kind;
  if (k == tok_identifier) return true;
  if (!cpp_mode()) return false;
  return k == tok_operator || k == tok_tilde || k == tok_colon_colon || (cli_mode() && k == tok_exclaim);
}

// Appends the level's operations to *out last first: each level adds its
// own after its nested one's, so a deep nest is not copied level by level.
void scan_level(declarator_walk& w, bool nested, declarator_ops* out, level_result* result);

// The suffix loop of one level: parameter lists and array bounds, in
// source order.
// Moves the GNU-style attributes of *from to the end of *to, keeping the rest.
void move_gnu_attributes(il_attribute** from, il_attribute** to) {
  il_attribute* keep = nullptr;
  for (il_attribute* a = *from; a;) {
    il_attribute* next = a->next;
    a->next = nullptr;
    append_attributes(a->byte == as_gnu ? to : &keep, a);
    a = next;
  }
  *from = keep;
}

// A member declared outside its class ("int V::put(iterator p)"): the
// class's scopes reopened, so that its parameter list and what follows it
// see the class's names. False when nothing was reopened.
bool reopen_qualifying_class(const declarator_walk& w) {
  il_type* cls = w.name_seen && !w.member_class ? class_of_qualified_name(w.name) : nullptr;
  return cls && skip_typerefs(cls) != innermost_class_scope_type() && reactivate_class_scopes_keeping_template_params(cls);
}

void scan_suffixes(declarator_walk& w, bool nested, declarator_ops* suffixes, level_result* result,
                   bool lparen_consumed) {
  decl_parse_state* st = w.state;
  bool first_function = true;
  // A parameter list among the suffixes so far, kept rather than looked for
  // at each bound.
  bool has_function = false;
  for (const declarator_op& o : *suffixes)
    if (o.kind == dok_routine) has_function = true;
  for (;;) {
    bool open_paren = lparen_consumed || current_token.kind == tok_lparen;
    if (!open_paren && current_token.kind != tok_lbracket) break;
    if (open_paren) {
      if (!lparen_consumed) {
        if (w.name_seen && (w.options & dco_paren_init_possible)) {
          token_kind next = next_token_kind();
          if (next != tok_rparen && next != tok_ellipsis) {
            // A parenthesized initializer or a parameter list: look past the
            // "(". A member's parameter types are names of its class too
            // ("int V::put(iterator p)").
            next_token();
            bool reopened = reopen_qualifying_class(w);
            bool parameters = is_parameter_start_after_paren();
            if (reopened) end_class_scope_reactivation();
            if (!parameters) {
              st->declarator_flags |= drf_paren_initializer;
              result->flags |= drf_paren_initializer;
              break;
            }
            lparen_consumed = true;
          }
        }
      }
      source_position position = current_token.position;
      if (!lparen_consumed) next_token();
      lparen_consumed = false;
      function_declarator_context fc{};
      fc.options = w.options;
      fc.declares_function = !w.inner_derived && suffixes->empty();
      // Only the list of the declared function itself holds its parameters:
      // in "int (*f(int k))(int x)" the "(int x)" belongs to the returned type.
      fc.in_declaration = !(w.options & dco_typedef) && (w.options & dco_name_allowed) && w.info;
      fc.info = fc.in_declaration && fc.declares_function ? w.info : nullptr;
      fc.name = w.name_seen ? w.name : nullptr;
      il_type* qualified_class = w.name_seen ? class_of_qualified_name(w.name) : nullptr;
      fc.member_class = suffixes->empty() && first_function
                            ? (w.member_class ? w.member_class : qualified_class ? qualified_class : w.inner_member_class)
                            : nullptr;
      fc.is_constructor = w.constructor;
      fc.is_destructor = w.destructor;
      // An explicit specialization takes its defaults from its template
      // ("template<> void f(int = 1)" has none of its own).
      // So does a member template of an instance specialized ("template<>
      // template<class U> void X<int>::f(U, int = 1)"), not the members of
      // a class it defines nor the declarations of its body.
      const scope_kind here = scope_stack[scope_stack_depth].kind;
      fc.default_arguments_forbidden =
          c_mode() || (w.options & dco_template_parameter) ||
          (fc.info && fc.declares_function &&
           (explicit_specialization_pending() ||
            (enclosing_explicit_specialization() && !in_function_body() && here != sck_class_struct_union &&
             here != sck_class_reactivation)));
      fc.nested = nested || !suffixes->empty();
      declarator_op op{};
      op.kind = dok_routine;
      op.position = position;
      bool reopened = first_function && suffixes->empty() && reopen_qualifying_class(w);
      op.fresh = scan_function_declarator(st, &fc);
      if (reopened) end_class_scope_reactivation();
      first_function = false;
      has_function = true;
      suffixes->push_back(op);
    } else {
      bool first_bound = suffixes->empty() && (w.options & dco_new_type_id);
      bool vla = (w.options & dco_vla_allowed) || w.vla_after_pointer;
      declarator_op op = scan_array_declarator(first_bound, vla, (w.options & dco_vla_star_allowed) != 0,
                                               (w.options & dco_parameter) && !has_function);
      // GNU attributes after the last bound of a named declarator belong to
      // the declared entity (as after any other declarator), not to the
      // array's element type.
      if (!nested && op.attributes && (w.options & dco_name_allowed) && !(w.options & dco_parameter) &&
          current_token.kind != tok_lbracket && current_token.kind != tok_lparen)
        move_gnu_attributes(&op.attributes, &st->trailing_attributes);
      suffixes->push_back(op);
    }
    declarator_op& added = suffixes->back();
    if (result->pending.calling_convention && added.kind == dok_routine) {
      added.calling_convention = result->pending.calling_convention;
      added.convention_position = result->pending.convention_position;
      result->pending.calling_convention = 0;
    }
  }
}

void scan_level(declarator_walk& w, bool nested, declarator_ops* out, level_result* result) {
  check_nesting_depth("declarator");
  decl_parse_state* st = w.state;
  error_position = current_token.position;
  declarator_ops pointers;
  scan_ptr_operators(st, &pointers, &result->pending, nested);
  if (!pointers.empty()) {
    result->flags |= drf_pointer;
    if (result->pending.saw_member_pointer) result->flags |= drf_ptr_to_member;
  }
  const std::size_t inner_start = out->size();
  declarator_ops suffixes;
  bool paren_list_consumed = false;
  if (current_token.kind == tok_lparen) {
    next_token();
    if (token_starts_attribute()) hand_over_attributes(scan_attributes(1));
    bool parameter_list = (w.options & dco_name_optional) && is_parameter_start_after_paren();
    if (parameter_list) {
      paren_list_consumed = true;
    } else {
      bool saved_nested = st->in_nested_declarator;
      std::uint32_t saved_qualifiers = st->specifier_qualifiers;
      st->in_nested_declarator = true;
      if (token_starts_attribute()) {
        il_attribute* list = scan_attributes(1);
        if (list && !gnu_mode()) {
          error_at(1112, &list->position);
        } else if (list) {
          for (il_attribute* a = list; a; a = a->next)
            if (a->byte != as_gnu) {
              error_at(2567, &a->position);
              break;
            }
          if (!nested && pointers.empty()) append_attributes(&w.first_level_attributes, list);
        }
      }
      if (result->pending.calling_convention) {
        error_at(653, &result->pending.convention_position);
        result->pending.calling_convention = 0;
      }
      if (result->pending.memory_attribute) {
        error_at(748, &result->pending.memory_position);
        result->pending.memory_attribute = 0;
      }
      raise_stop_token(tok_rparen);
      level_result inner_result;
      std::uint32_t saved_options = w.options;
      w.options &= ~dco_paren_init_possible;
      scan_level(w, true, out, &inner_result);
      w.options = saved_options;
      st->in_nested_declarator = saved_nested;
      st->specifier_qualifiers = saved_qualifiers;
      if (inner_result.flags & drf_pointer) {
        st->pointer_in_parentheses = true;
        result->flags |= drf_pointer | (inner_result.flags & drf_ptr_to_member);
        if (w.options & dco_vla_after_pointer) w.vla_after_pointer = true;
      }
      if (inner_result.flags & drf_has_name) {
        result->flags |= drf_has_name;
        result->name_position = inner_result.name_position;
      }
      result->flags |= inner_result.flags & (drf_cfront_typedef_qualifier | drf_scopes_reactivated);
      require_token(tok_rparen, 18);
      lower_stop_token(tok_rparen);
      if (!nested && current_token.kind == tok_attribute)
        append_attributes(&st->trailing_attributes, scan_gnu_attribute_list(10));
    }
  } else if (w.options & dco_name_allowed) {
    if (cpp_mode() && current_token.kind == tok_ellipsis && st->pack_declarator_allowed) {
      // "T... name": the declaration declares a parameter pack.
      st->declares_pack = true;
      next_token();
    }
    bool has_id = starts_declarator_id();
    if (has_id) {
      result->flags |= drf_has_name;
      result->name_position = current_token.position;
      declarator_id_result id{};
      scan_declarator_id(st, w.options, w.name, &id);
      w.name_seen = true;
      w.constructor = w.constructor || id.constructor;
      w.destructor = w.destructor || id.destructor;
      result->flags |= id.result_flags;
      if (w.positions) w.positions->name_position = result->name_position;
      st->name_position = result->name_position;
    } else if (!(w.options & dco_name_optional)) {
      error_at(40, &current_token.position);
      if (w.name) {
        *w.name = empty_name_locator;
        w.name->position = current_token.position;
        w.name->state_flags |= nls_in_error;
      }
    }
  }
  // The nested declarator's first operation is the last one it added.
  const bool has_inner = out->size() > inner_start;
  w.inner_derived = has_inner;
  w.inner_member_class = has_inner && out->back().kind == dok_ptr_to_member ? out->back().member_class : nullptr;
  scan_suffixes(w, nested, &suffixes, result, paren_list_consumed);
  // A pending calling convention goes to the next routine outward, or is
  // applied to the declared type at the outermost level.
  if (!nested && result->pending.calling_convention && !pointers.empty()) {
    pointers.back().calling_convention = result->pending.calling_convention;
    pointers.back().convention_position = result->pending.convention_position;
    result->pending.calling_convention = 0;
  }
  // This level's order: the pointer operators first, then the suffixes from
  // the right, then the nested declarator; added here backwards, after the
  // nested one's.
  for (declarator_op& op : suffixes) out->push_back(op);
  for (auto it = pointers.rbegin(); it != pointers.rend(); ++it) out->push_back(*it);
}

// The return type a trailing return type gives the declarator: it must
// follow the outermost function declarator of a declaration whose only
// type specifier is a plain "auto"; otherwise its message and the error
// type. *taken tells that the "auto" stood for it.
il_type* trailing_return_base(decl_parse_state* state, const declarator_ops& ops, il_type* base, bool* taken) {
  *taken = false;
  il_type* type = state->trailing_return_type;
  const source_position* position = &state->trailing_return_position;
  state->trailing_return_type = nullptr;
  bool plain_auto = state->auto_seen && (state->type_flags & dtf_placeholder_declared) &&
                    !(state->type_flags & dtf_decltype_auto) && base == state->placeholder_type;
  if (ops.empty() || ops.front().kind != dok_routine || ops.front().fresh != state->trailing_return_routine) {
    error_at(1979, position);
    return get_error_type();
  }
  if (!state->auto_seen || !(state->type_flags & dtf_placeholder_declared)) {
    error_at(1978, position);
    return get_error_type();
  }
  *taken = true;
  if (!plain_auto) {
    error_at(1980, position);
    return get_error_type();
  }
  state->trailing_return_taken = true;  // no placeholder to deduce
  return type;
}

}  // namespace

void check_auto_placeholder_declarator(decl_parse_state* state, bool is_array, bool is_function) {
  int message = 0;
  if (is_array) {
    message = 1604;
  } else if (is_function) {
    // C++14: the body's return statements give the type.
    if (cpp14_mode()) {
      il_type* routine = skip_typerefs(state->declared_type);
      bool whole = routine && routine->kind == tk_routine && routine->routine.return_type == state->placeholder_type;
      if (!(state->type_flags & dtf_decltype_auto) || whole) {
        state->auto_placeholder_return = true;
        return;
      }
      // "decltype(auto) *f()": the function stays, its result is in error.
      error_at(2701, &state->auto_position);
      if (routine && routine->kind == tk_routine) routine->routine.return_type = get_error_type();
      state->type_flags &= static_cast<std::uint8_t>(~dtf_placeholder_declared);
      return;
    } else {
      message = cpp11_mode() ? 1981 : 1605;
    }
  }
  if (!message) return;
  error_at(message, &state->auto_position);
  state->declared_type = state->specifier_type = get_error_type();
  state->type_flags &= static_cast<std::uint8_t>(~dtf_placeholder_declared);
}

void scan_declarator(std::uint32_t options, decl_parse_state* state, il_type* member_class, name_locator* name,
                     decl_info* info, declarator_positions* positions) {
  declarator_walk w;
  w.state = state;
  w.member_class = member_class;
  w.name = (options & dco_name_allowed) ? name : nullptr;
  w.info = info;
  w.positions = positions;
  w.constructor = (options & dco_constructor) != 0;
  state->declarator_flags = 0;
  state->declarator_start = current_token.position;
  if (state->storage_class_written == sc_typedef) {
    options |= dco_typedef;
  } else if (member_class) {
    if (state->specifier_flags & dsf_friend) {
      w.member_class = nullptr;
      options |= dco_friend;
    } else if (cpp_mode() && state->storage_class_written != sc_static) {
      options |= dco_nonstatic_member;
    }
  }
  w.options = options;
  if (w.name) {
    *w.name = empty_name_locator;
    w.name->position = current_token.position;
  }
  declarator_ops ops;
  level_result result;
  scan_level(w, false, &ops, &result);
  std::reverse(ops.begin(), ops.end());
  state->declarator_flags |= result.flags;
  if (w.constructor) state->declarator_flags |= drf_constructor;
  if (w.destructor) state->declarator_flags |= drf_destructor;

  // Special members and missing specifiers.
  il_type* base = state->specifier_type ? state->specifier_type : get_error_type();
  // A conversion function written without a type returns its conversion
  // type (a written type is reported where the member is declared).
  if (w.name && (w.name->qual_flags & lqf_conversion) && !(w.name->state_flags & nls_in_error) &&
      !(state->specifier_flags & dsf_type_specifier))
    base = locator_special_type(w.name);
  if (base->kind == tk_unknown && !w.constructor && !w.destructor) {
    error_at(78, &state->specifier_position);
    base = get_error_type();
  }
  bool trailing_return = false;
  if (state->trailing_return_type) base = trailing_return_base(state, ops, base, &trailing_return);
  // Compose the declared type.
  il_type* type = base;
  bool is_array = false, is_function = false;
  bool is_parameter = (options & dco_parameter) != 0;
  for (declarator_op& op : ops) {
    if (op.kind == dok_array && &op == &ops.back()) is_array = true;
    if (op.kind == dok_routine && &op == &ops.back()) is_function = true;
    type = apply_declarator_op(op, type, state, is_parameter);
    if (is_error_type(type)) break;  // later steps stay quiet on the error type
  }
  if (w.first_level_attributes && type && !is_error_type(type)) type = apply_type_attributes(type, w.first_level_attributes);
  if (state->id_type_attributes && type && !is_error_type(type)) {
    type = apply_type_attributes(type, state->id_type_attributes);
    state->id_type_attributes = nullptr;
  }
  if (result.pending.calling_convention && type)
    type = apply_calling_convention(type, result.pending.calling_convention, &result.pending.convention_position);
  // An operator or conversion name must be declared as a function.
  if (w.name && (w.name->qual_flags & 0x18) && !is_routine_type(type)) {
    error_at(503, &result.name_position);
    *w.name = empty_name_locator;
    type = get_error_type();
  }
  state->declared_type = type;
  state->declared_type_innermost = nullptr;
  // A parenthesized initializer in C++ ("T x(a, b);").
  if (current_token.kind == tok_lparen && (options & dco_paren_init_possible) &&
      !(state->declarator_flags & drf_paren_initializer)) {
    state->declarator_flags |= drf_paren_initializer;
    if (positions) positions->paren_init_position = current_token.position;
    next_token();
  }
  if (state->type_flags & dtf_meaningless_qualifiers) warn_meaningless_qualifiers(state);
  if (state->auto_seen && (state->type_flags & dtf_placeholder_declared) && !trailing_return)
    check_auto_placeholder_declarator(state, is_array, is_function);
  state->declarator_end = current_token.position;
  if (!state->declared_type) state->declared_type = get_error_type();
  state->declarator_type = state->declared_type;
}
