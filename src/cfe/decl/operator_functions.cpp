// The checks of operator function and constexpr function declarations.
#include "cfe/decl/operator_functions.h"
#include "cfe/class/member_functions.h"
#include "cfe/lex/keywords.h"
#include "cfe/decl/prior_decls.h"
#include "cfe/class/friends.h"

#include <cstring>
#include <vector>

#include "cfe/decl/attributes.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/decl_services.h"
#include "cfe/decl/decl_state.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/decl/function_decls.h"
#include "cfe/decl/member_definitions.h"
#include "cfe/decl/declarator_ids.h"
#include "cfe/decl/redeclarations.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/class_lookup.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/lookup.h"
#include "cfe/names/namespace_lookup.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/overload_sets.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/symbols.h"
#include "cfe/operand/overload_candidates.h"
#include "cfe/stmt/function_definitions.h"
#include "cfe/template/class_templates.h"
#include "cfe/template/function_templates.h"
#include "cfe/template/member_templates.h"
#include "cfe/template/template_types.h"
#include "com/driver/not_built.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/scope_stack.h"
#include "cfe/types/target_desc.h"
#include "cfe/types/types.h"

namespace {

// Operator kinds of the allocation functions and of the operators with
// their own parameter rules.
enum : int {
  opk_new = 1,
  opk_delete = 2,
  opk_array_new = 3,
  opk_array_delete = 4,
  opk_plus = 5,
  opk_minus = 6,
  opk_star = 7,
  opk_amp = 11,
  opk_tilde = 13,
  opk_exclaim = 14,
  opk_increment = 36,
  opk_decrement = 37,
  opk_arrow = 40,
  opk_call = 41,
};

bool is_allocation_kind(int op) { return op >= opk_new && op <= opk_array_delete; }
bool is_new_kind(int op) { return op == opk_new || op == opk_array_new; }

il_routine_type_supplement* supplement_of(il_type* routine_type) {
  il_type* s = skip_typerefs(routine_type);
  return s && s->kind == tk_routine ? s->routine.routine_supplement : nullptr;
}

// The type a parameter names, through a reference.
il_type* referenced_or_self(il_type* type) {
  il_type* s = skip_typerefs(type);
  if (s && is_reference_type(s)) s = skip_typerefs(s->pointer.pointee);
  return s;
}

bool is_size_t_kind(il_type* type) {
  il_type* s = skip_typerefs(type);
  return s && s->kind == tk_integer && !is_enum_type(s) && s->integer.int_kind == TARG_SIZE_T_INT_KIND;
}

bool is_int_type(il_type* type) {
  il_type* s = skip_typerefs(type);
  return s && s->kind == tk_integer && !is_enum_type(s) && s->integer.int_kind == ik_int;
}

void make_erroneous(name_locator* name) {
  source_position position = name->position;
  *name = empty_name_locator;
  name->position = position;
  name->state_flags |= nls_in_error;
}

// delete and delete[]: the first parameter must be void*.
bool check_deallocation_first_parameter(il_param_type* p, const source_position* position) {
  il_type* s = skip_typerefs(p->type);
  if (!s || is_error_type(s)) return true;
  if (s->kind == tk_pointer && !is_reference_type(s)) {
    il_type* pointee = s->pointer.pointee;
    if (is_void_type(pointee)) {
      if (!get_type_qualifiers(pointee, 1)) return true;
      if (!fe_settings.cfront_2_1_mode) {
        warning_at(355, position);
        p->type = make_pointer_type(get_void_type());
        return true;
      }
    }
  }
  error_at(355, position);
  p->type = get_error_type();
  return false;
}

}  // namespace

void check_operator_function_params(il_type* routine_type, name_locator* name) {
  if (!name || (name->state_flags & nls_in_error) || !(name->qual_flags & (lqf_operator | lqf_conversion))) return;
  il_routine_type_supplement* rs = supplement_of(routine_type);
  if (!rs) return;
  const source_position* position = &name->position;
  bool has_ellipsis = (rs->routine_type_flags & rtf_has_ellipsis) != 0;
  if (name->qual_flags & lqf_conversion) {
    if (rs->first_param || has_ellipsis) {
      error_at(344, position);
      make_erroneous(name);
    }
    return;
  }
  int op = static_cast<int>(name->special_type);
  // A member operator named by its class ("friend int A::operator+(int);")
  // has its object parameter though the declaration is not a member's.
  bool has_this = rs->this_class != nullptr ||
                  ((name->qual_flags & lqf_qualified) && (name->name_flags & lnf_class_qualified));
  int count = has_this ? 1 : 0;
  bool class_parameter = false, dependent_parameter = false;
  for (il_param_type* p = rs->first_param; p; p = p->next) {
    ++count;
    il_type* t = referenced_or_self(p->type);
    if (!t) continue;
    if (is_class_type(t) || (is_enum_type(t) && fe_settings.sw[opt_enum_overloading])) class_parameter = true;
    if (is_template_param_type(t)) dependent_parameter = true;
  }
  bool failed = false;
  auto fail = [&](int message) {
    error_at(message, position);
    failed = true;
  };
  if ((is_allocation_kind(op) || op == opk_call) && count == 0) {
    fail(has_ellipsis ? 561 : 346);
  } else if (op == opk_delete || op == opk_array_delete) {
    if (rs->first_param && !check_deallocation_first_parameter(rs->first_param, position)) failed = true;
    il_param_type* second = rs->first_param ? rs->first_param->next : nullptr;
    if (second && !fe_settings.sw[opt_exceptions] && !is_size_t_kind(second->type)) remark_at(833, position);
  } else if (is_new_kind(op)) {
    il_param_type* first = rs->first_param;
    if (first && !is_error_type(first->type) && !is_size_t_kind(first->type)) {
      first->type = get_error_type();
      fail(352);
    }
  } else if (has_ellipsis && op != opk_call) {
    fail(561);
  } else if (op == opk_tilde || op == opk_exclaim || op == opk_arrow) {
    if (count != 1) fail(count == 0 ? 346 : 345);
  } else if (op == opk_plus || op == opk_minus || op == opk_star || op == opk_amp || op == opk_increment ||
             op == opk_decrement) {
    if (count == 0) {
      fail(346);
    } else if (count > 2) {
      fail(345);
    } else if (count == 2 && (op == opk_increment || op == opk_decrement)) {
      // The postfix form: its extra parameter is the last one.
      il_param_type* extra = rs->first_param;
      while (extra && extra->next) extra = extra->next;
      il_type* t = extra ? skip_typerefs(extra->type) : nullptr;
      if (t && !is_error_type(t) && !is_template_param_type(t) && !is_int_type(t)) {
        diag_at_str(ds_error, 502, position, op == opk_increment ? "++" : "--");
        extra->type = get_error_type();
        failed = true;
      }
    }
  } else if (op != opk_call) {
    if (count != 2) fail(count < 2 ? 346 : 345);
  }
  if (is_allocation_kind(op)) {
    il_type* written_result = skip_typerefs(routine_type)->routine.return_type;
    il_type* result = skip_typerefs(written_result);
    if (result && !is_error_type(result)) {
      if (is_new_kind(op)) {
        bool void_pointer = result->kind == tk_pointer && !is_reference_type(result) &&
                            is_void_type(result->pointer.pointee) && !get_type_qualifiers(result->pointer.pointee, 1);
        if (!void_pointer) fail(353);
      } else if (!is_void_type(result) || get_type_qualifiers(written_result, 1)) {
        fail(354);
      }
    }
  } else if (!has_this && !class_parameter && !dependent_parameter) {
    fail(fe_settings.sw[opt_enum_overloading] ? 900 : 347);
  }
  if (failed) make_erroneous(name);
}

bool is_replaceable_allocation_form(il_type* routine_type, const name_locator* name, bool second_parameter) {
  if (!name || !(name->qual_flags & lqf_operator) || !is_allocation_kind(static_cast<int>(name->special_type)))
    return false;
  il_routine_type_supplement* rs = supplement_of(routine_type);
  if (!rs || !rs->first_param) return false;
  il_param_type* second = rs->first_param->next;
  if (!second) return true;
  if (!second_parameter || second->next) return false;
  il_type* s = skip_typerefs(second->type);
  return s && is_lvalue_reference_type(s) && is_std_nothrow_t_type(s->pointer.pointee) &&
         get_type_qualifiers(s->pointer.pointee, 1) == tq_const;
}

void check_allocation_function_scope(decl_parse_state* state, name_locator* name) {
  if (!name || (name->state_flags & nls_in_error) || !(name->qual_flags & lqf_operator) ||
      !is_allocation_kind(static_cast<int>(name->special_type)))
    return;
  int op = static_cast<int>(name->special_type);
  if ((state->specifier_flags & dsf_inline) && is_replaceable_allocation_form(state->declared_type, name, true))
    diag_at(strict_or(ds_warning), 2780, &state->inline_position);
  const scope_stack_entry& scope = scope_stack[scope_stack_depth];
  if (scope.kind == sck_file || (name->qual_flags & lqf_global)) {
    if (state->storage_class_written == sc_static) diag_at(strict_or(ds_warning), 998, &name->position);
    return;
  }
  if (scope.kind != sck_namespace && scope.kind != sck_namespace_extension) return;
  bool lenient = microsoft_mode() || (gnu_cpp_mode() && gnu_version() < 40000);
  int severity = lenient ? ds_warning : ds_error;
  diag_at(severity, is_new_kind(op) ? 734 : 735, &name->position);
  if (severity == ds_error) make_erroneous(name);
}

bool check_constexpr_function_types(il_type* routine_type, const source_position* position) {
  il_type* s = skip_typerefs(routine_type);
  if (!s || s->kind != tk_routine) return true;
  il_type* result = s->routine.return_type;
  // void is a literal type from C++14 on.
  if (result && !(cpp14_mode() && is_void_type(result)) && !is_literal_or_dependent_type(result)) {
    diag_at_type(ds_error, 2550, position, result);
    return false;
  }
  for (il_param_type* p = s->routine.routine_supplement->first_param; p; p = p->next) {
    if (p->type && !is_literal_or_dependent_type(p->type)) {
      diag_at_type(ds_error, 2551, position, p->type);
      return false;
    }
  }
  return true;
}

namespace {

bool is_literal_character_type(il_type* type) {
  il_type* s = skip_typerefs(type);
  if (!s || s->kind != tk_integer || is_enum_type(s)) return false;
  return is_plain_char_type(s) || (s->integer.char_flags & (icf_wchar_t | icf_char16_t | icf_char32_t));
}

}  // namespace

void check_literal_operator_template(const template_header* h, il_type* routine_type,
                                     const source_position* position) {
  if (current_linkage_is_c) error_at(2648, position);
  il_routine_type_supplement* rs = supplement_of(routine_type);
  if (rs && (rs->first_param || (rs->routine_type_flags & rtf_has_ellipsis))) error_at(2658, position);
  const template_param_info* p = h && h->count == 1 ? &h->params[0] : nullptr;
  if (!p || p->kind != tpk_nontype || !p->pack || !p->type || !is_plain_char_type(skip_typerefs(p->type)))
    error_at(2659, position);
}

void check_literal_operator(il_type* routine_type, const source_position* position) {
  il_routine_type_supplement* rs = supplement_of(routine_type);
  if (!rs) return;
  if (current_linkage_is_c) error_at(2648, position);
  il_param_type* first = rs->first_param;
  if (rs->routine_type_flags & rtf_has_ellipsis) {
    error_at(2657, position);
    return;
  }
  if (!first) {
    error_at(2649, position);
    return;
  }
  il_type* t = skip_typerefs(first->type);
  if (!t || is_error_type(t)) return;
  il_param_type* second = first->next;
  if (t->kind == tk_pointer && !is_reference_type(t)) {
    il_type* pointee = t->pointer.pointee;
    if (get_type_qualifiers(pointee, 1) != tq_const) {
      diag_at_type(ds_error, 2654, position, first->type);
    } else if (second) {
      if (second->next)
        error_at(2650, position);
      else if (!is_size_t_kind(second->type))
        diag_at_type(ds_error, 2655, position, second->type);
      else if (!is_literal_character_type(pointee))
        diag_at_type(ds_error, 2656, position, first->type);
    } else if (!is_plain_char_type(skip_typerefs(pointee))) {
      // The raw form takes const char* only.
      diag_at_type(ds_error, 2651, position, first->type);
    }
    return;
  }
  if (second) {
    error_at(2650, position);
  } else if (is_enum_type(t)) {
    diag_at_type(ds_error, 2651, position, first->type);
  } else if (t->kind == tk_integer) {
    if (!is_literal_character_type(t) && t->integer.int_kind != ik_unsigned_long_long)
      diag_at_type(ds_error, 2652, position, first->type);
  } else if (t->kind == tk_float) {
    if (t->floating.fkind != fk_long_double) diag_at_type(ds_error, 2653, position, first->type);
  } else {
    diag_at_type(ds_error, 2651, position, first->type);
  }
}

int first_parameter_allowing_default(const name_locator* name) {
  if (!name) return 0;
  if (name->qual_flags & (lqf_conversion | lqf_literal_operator)) return 0;
  if (name->name_flags & lnf_template_id) return 0;
  if (!(name->qual_flags & lqf_operator)) return 1;
  int op = static_cast<int>(name->special_type);
  if (op == opk_call) return 1;
  return is_allocation_kind(op) ? 2 : 0;
}

namespace {

// The scope a template declaration declares into: the first one outside
// the template parameter scopes.
int template_declaration_scope() {
  // A friend's definition declares its template outside the class.
  if (friend_template_definition_depth() >= 0) return friend_template_definition_depth();
  int depth = scope_stack_depth;
  while (depth > 0 && scope_stack[depth].kind == sck_template_declaration) --depth;
  return depth;
}

bool has_default_arguments(il_type* routine_type) {
  il_type* t = skip_typerefs(routine_type);
  if (!t || t->kind != tk_routine) return false;
  for (il_param_type* p = t->routine.routine_supplement->first_param; p; p = p->next)
    if (p->param_flags[0] & ptf_has_default_arg) return true;
  return false;
}

// Copies the defaults a redeclaration adds to the template's routine type.
void merge_default_arguments(il_type* into, il_type* from) {
  il_type* a = skip_typerefs(into);
  il_type* b = skip_typerefs(from);
  if (!a || !b || a->kind != tk_routine || b->kind != tk_routine) return;
  il_param_type* p = a->routine.routine_supplement->first_param;
  il_param_type* q = b->routine.routine_supplement->first_param;
  for (; p && q; p = p->next, q = q->next) {
    if ((q->param_flags[0] & ptf_has_default_arg) && !(p->param_flags[0] & ptf_has_default_arg)) {
      p->default_arg = q->default_arg;
      p->param_flags[0] |= ptf_has_default_arg;
    }
  }
}

// Template parameter defaults: one declaration may give each; a later
// declaration's defaults join the template's.
void merge_template_param_defaults(template_header* into, const template_header* from) {
  for (int i = 0; i < into->count && i < from->count; ++i) {
    template_param_info& a = into->params[i];
    const template_param_info& b = from->params[i];
    if (!b.has_default) continue;
    if (a.has_default) {
      error_at(308, &b.default_position);
      continue;
    }
    a.has_default = true;
    a.default_position = b.default_position;
    a.default_type = b.default_type;
    a.default_value = b.default_value;
    a.default_template = b.default_template;
  }
}

// The checks of a new template's parameters against its function type.
void check_function_template_params(const template_header* h, il_type* type, fe_symbol* symbol) {
  il_type* t = skip_typerefs(type);
  for (int i = 0; i < h->count; ++i) {
    const template_param_info& p = h->params[i];
    if (p.has_default && !cpp11_mode()) diag_at(ds_error, 707, &p.default_position);
    bool used = p.has_default;
    if (t && t->kind == tk_routine)
      for (il_param_type* q = t->routine.routine_supplement->first_param; q && !used; q = q->next)
        used = type_uses_template_param(q->type, i);
    // A parameter no call can deduce must be given explicitly.
    if (!used && p.symbol) {
      // C++11 signatures are distinct (return type and parameters together).
      int severity = fe_settings.sw[opt_distinct_template_signatures] || cpp11_mode() ? ds_warning : ds_error;
      diag_at_entity_entity(severity, 447, &p.position, p.symbol, symbol);
    }
  }
}

}  // namespace

namespace {

// What a declarator's name (qualified or not) names where it is declared.
fe_symbol* declared_name_target(name_locator* name) {
  if (il_namespace* ns = namespace_of_qualified_name(name)) {
    name_locator probe = *name;
    probe.symbol = nullptr;
    return lookup_in_namespace_qualified(ns, &probe, lkf_redeclaration);
  }
  if (il_type* cls = class_of_qualified_name(name)) return find_class_member(cls, name);
  return lookup_identifier(name, lkf_redeclaration);
}

}  // namespace

function_instance* instance_named_by_declarator(decl_parse_state* state, name_locator* name,
                                                source_position* position, fe_symbol** previous) {
  *previous = nullptr;
  if (name->identifier && !(name->state_flags & nls_in_error)) {
    *previous = declared_name_target(name);
    // A constructor template's instance returns nothing, as the
    // declaration then does ("template<> S::S(char)").
    if (!namespace_of_qualified_name(name) && class_of_qualified_name(name)) set_constructor_return_type(state);
    name->symbol = nullptr;
  }
  auto* explicit_args =
      (name->name_flags & lnf_template_id) ? static_cast<il_template_arg*>(name->template_args) : nullptr;
  function_instance* found = nullptr;
  // "X::operator int": a conversion function template's name is spelled
  // with its own parameter's type, so the class's conversion templates are
  // tried against the declared type (a non-template conversion function of
  // that name is not what a specialization names).
  if (il_type* cls = (name->qual_flags & lqf_conversion) ? class_of_qualified_name(name) : nullptr) {
    symbol_class_supplement* cs = class_symbol_supplement(skip_typerefs(cls));
    for (symbol_list_node* n = cs ? cs->conversion_templates : nullptr; n && !found; n = n->next) {
      if (!*previous || (*previous)->kind != sk_function_template) *previous = n->symbol;
      found = function_template_instance_for_type(n->symbol, explicit_args, state->declared_type, position);
    }
    return found;
  }
  if (*previous) {
    // Of the templates the declaration matches, the most specialized
    // ("template<> int g(int*)" beside g(T) and g(T*) names g(T*)'s).
    // Two that neither is more specialized than are refused (451); the
    // declaration goes on with one of them.
    std::vector<function_instance*> matches;
    overload_set_iterator it;
    for (fe_symbol* f = overload_set_iter_begin(*previous, &it); f; f = overload_set_iter_next(&it)) {
      if (!function_template_of(f)) continue;
      function_instance* i = function_template_instance_for_type(f, explicit_args, state->declared_type, position);
      if (!i) continue;
      matches.push_back(i);
      if (!found || compare_function_template_instances(i->symbol, found->symbol) > 0) found = i;
    }
    for (function_instance* i : matches)
      if (i != found && compare_function_template_instances(found->symbol, i->symbol) <= 0) {
        error_at_entity(451, position, *previous);
        break;
      }
  }
  return found;
}

namespace {

// At a block's "{": skips it and, with `handlers`, the "catch" clauses
// after it, leaving the last "}" as the current token.
void skip_block_and_handlers(bool handlers) {
  if (current_token.kind == tok_lbrace) skip_balanced_tokens_ext(false);
  std::uint32_t serial = 0;
  while (handlers && current_token.kind == tok_rbrace && peek_token_kind(&serial, nullptr) == tok_catch) {
    next_token();
    next_token();
    if (current_token.kind != tok_lparen) return;
    skip_balanced_tokens_ext(false);
    next_token();
    if (current_token.kind != tok_lbrace) return;
    skip_balanced_tokens_ext(false);
    serial = 0;
  }
}

// The definition of a specialization already refused: its block, a
// constructor's mem-initializers ("v(1), w{2}") and block, or a
// function-try-block with its handlers; the current token is then the
// last "}".
void skip_refused_body() {
  const bool try_block = current_token.kind == tok_try;
  if (try_block) next_token();
  if (current_token.kind == tok_colon) {
    // A "{" right after an initializer's ")" or "}" is the body; after a
    // name it is an initializer.
    token_kind before = tok_colon;
    next_token();
    while (current_token.kind != tok_end_of_source && current_token.kind != tok_semicolon) {
      token_kind k = current_token.kind;
      if (k == tok_lbrace && (before == tok_rparen || before == tok_rbrace)) break;
      if (k == tok_lparen || k == tok_lbrace) {
        skip_balanced_tokens_ext(false);
        before = current_token.kind;
      } else {
        before = k;
      }
      next_token();
    }
  }
  skip_block_and_handlers(try_block);
}

// "= delete" after a specialization already refused.
void skip_deleted_definition() {
  if (current_token.kind != tok_equal || next_token_kind() != tok_delete) return;
  next_token();
  next_token();
}

// "template<>" and a function declarator: the instance of a template
// whose type the declaration gives, with the declaration's definition.
int declare_function_specialization(decl_parse_state* state, decl_info* info, name_locator* name,
                                    const template_header* h) {
  source_position position = name->identifier ? name->position : state->start_position;
  // A namespace-qualified name ("template<> long N::f<long>(long)") is read
  // as the unqualified one is.
  if ((name->qual_flags & lqf_qualified) && !namespace_of_qualified_name(name) && !class_of_qualified_name(name))
    subsystem_not_available("explicit specializations of names qualified by neither a namespace nor a class");
  // A body, a function-try-block or a constructor's mem-initializers.
  bool definition = current_token.kind == tok_lbrace || current_token.kind == tok_try ||
                    (current_token.kind == tok_colon && (state->declarator_flags & drf_constructor));
  // An operator's specialization has the parameters any declaration of it
  // needs ("template<> bool N::operator==<int>(int, int)": 900).
  if (name->qual_flags & lqf_operator) {
    check_operator_function_params(state->declared_type, name);
    if (name->state_flags & nls_in_error) {
      if (definition) {
        skip_refused_body();
        state->completion_flags |= dcf_function_body;
        return 3;
      }
      skip_deleted_definition();
      return 0;
    }
  }
  fe_symbol* previous = nullptr;
  function_instance* found = instance_named_by_declarator(state, name, &position, &previous);
  if (!found) {
    if (previous)
      error_at_entity(previous->kind == sk_function_template || previous->kind == sk_overloaded_function ? 495 : 794,
                      &position, previous);
    else if (name->identifier)
      error_at_str(20, &position, name->identifier->name);
    else
      error_at(789, &position);
    if (definition) {
      skip_refused_body();
      state->completion_flags |= dcf_function_body;
      return 3;
    }
    skip_deleted_definition();
    return 0;
  }
  auto* routine = static_cast<il_routine*>(found->symbol->data);
  // One "template<>" for the instance and one for each class template
  // instance it is a member of ("template<> template<> int X<int>::g<int>(int)").
  const int lists = h->second_empty_list ? 2 : 1;
  const int needed = 1 + unspecialized_enclosing_instances(class_of_qualified_name(name));
  if (needed <= 2 && lists < needed) error_at_entity(797, &position, found->symbol);
  else if (needed <= 2 && lists > needed) error_at(789, &position);
  if (found->queued && !found->specialized) {
    // Too late: the instance was used (or explicitly instantiated).
    diag_at_pos_entity(ds_error, 1464, &position, &found->requested_at, found->symbol);
    if (definition) {
      skip_refused_body();
      state->completion_flags |= dcf_function_body;
      return 3;
    }
    skip_deleted_definition();
    return 0;
  }
  if (definition && found->specialized && (routine->routine_flags[2] & rf2_defined)) {
    diag_at_pos_entity(ds_error, 248, &position, &routine->header.position, found->symbol);
    skip_refused_body();
    state->completion_flags |= dcf_function_body;
    return 3;
  }
  // "template<> int f<int>(int) = delete;": the instance is deleted (a
  // definition: it may not be defined again).
  if (current_token.kind == tok_equal && next_token_kind() == tok_delete && scan_defaulted_or_deleted()) {
    if (found->specialized && (routine->routine_flags[2] & rf2_defined)) {
      diag_at_pos_entity(ds_error, 248, &position, &routine->header.position, found->symbol);
      return 0;
    }
    note_explicit_specialization(found);
    routine->header.position = position;
    routine->routine_flags[12] |= rf12_deleted;
    routine->routine_flags[2] |= rf2_defined;
    state->entity = found->symbol;
    return 0;
  }
  // The specialization is a function of its own: inline when a declaration
  // of it says so, whatever the template is.
  const bool written_inline = (state->specifier_flags & (dsf_inline | dsf_constexpr)) != 0;
  if (!found->specialized) routine->routine_flags[1] &= static_cast<std::uint8_t>(~rf1_inline);
  if (written_inline) routine->routine_flags[1] |= rf1_inline;
  note_explicit_specialization(found);
  state->entity = found->symbol;
  if (definition) {
    routine->header.position = position;
    define_explicit_specialization(found);
    scan_function_definition(state, info, name);
    state->completion_flags |= dcf_function_body;
    return 3;
  }
  return 0;
}

}  // namespace

// "template" or "extern template" and a function declarator: the
// instance of a template whose type the declaration gives.
int declare_function_instantiation(decl_parse_state* state, name_locator* name, std::uint8_t kind) {
  source_position position = name->identifier ? name->position : state->start_position;
  if (class_of_qualified_name(name)) {
    // A member function of a class template instance: "template int A<int>::f();"
    // (a constructor or destructor returns nothing: "template A<int>::~A();").
    set_constructor_return_type(state);
    declare_member_instantiation(name, state, kind);
  } else if (((name->qual_flags & lqf_qualified) && !namespace_of_qualified_name(name)) ||
             (name->qual_flags & (lqf_conversion | lqf_destructor))) {
    subsystem_not_available("explicit instantiations of names qualified by neither a namespace nor a class");
  } else {
    fe_symbol* previous = nullptr;
    function_instance* found = instance_named_by_declarator(state, name, &position, &previous);
    if (!found) {
      if (!previous && name->identifier && !(name->state_flags & nls_in_error))
        error_at_str(803, &position, name->identifier->name);
      else if (previous && previous->kind != sk_function_template && previous->kind != sk_overloaded_function)
        error_at_entity(487, &position, previous);
      else
        error_at(486, &position);
    } else {
      explicitly_instantiate_function(found, kind, &position);
      state->entity = found->symbol;
    }
  }
  if (current_token.kind == tok_lbrace) {
    // An explicit instantiation has no body of its own.
    error_at(65, &current_token.position);
    skip_balanced_tokens_ext(false);
    state->completion_flags |= dcf_function_body;
    return 3;
  }
  return 0;
}

// "template<...> R C::f(...)": the definition of a member function template
// outside its class.
int define_member_function_template(decl_parse_state* state, name_locator* name, template_header* h) {
  source_position position = name->position;
  il_type* cls = (name->name_flags & lnf_class_qualified) ? static_cast<il_type*>(name->qualifier) : nullptr;
  if (!cls) subsystem_not_available("function templates declared with a namespace-qualified name");
  set_constructor_return_type(state);
  function_template_record* r = find_member_template(cls, name, h, state->declared_type);
  // A C++11 constexpr definition of a non-static member template is of a
  // const member ("template<class T> constexpr T A::f(T) {...}").
  il_type* declared = skip_typerefs(state->declared_type);
  if (!r && declared && declared->kind == tk_routine &&
      !(declared->routine.routine_supplement->member_qualifiers & tq_const) &&
      !(state->declarator_flags & (drf_constructor | drf_destructor)) &&
      implicitly_const_constexpr_member(state->specifier_flags & dsf_constexpr, false, sfk_none)) {
    declared->routine.routine_supplement->member_qualifiers |= tq_const;
    r = find_member_template(cls, name, h, state->declared_type);
    if (r && r->is_static) r = nullptr;
    if (!r) declared->routine.routine_supplement->member_qualifiers &= static_cast<uint8_t>(~tq_const);
  }
  const bool body = current_token.kind == tok_lbrace || current_token.kind == tok_colon || current_token.kind == tok_try;
  if (!r) {
    error_at_type(245, &position, cls);
  } else if (enclosing_explicit_specialization() && in_class_instance(cls)) {
    // "template<> template<class U> int X<int>::g(U) {...}".
    specialize_instance_member_template(r, h, &position, body);
  } else if (!body) {
    // Only a definition may name the member outside its class.
    error_at_entity(393, &position, r->symbol);
  } else if (!define_member_template_outside(r, h)) {
    // The template's own definition of a member specialized for the
    // instance is not the instance's.
    if (!r->specialized_for_instance)
      diag_at_pos_entity(ds_error, 248, &position, &r->symbol->position, r->symbol);
  }
  state->entity = r ? r->symbol : nullptr;
  if (current_token.kind == tok_colon || current_token.kind == tok_try || current_token.kind == tok_lbrace) {
    // The body (and a constructor's initializers) are read per instance.
    while (current_token.kind != tok_end_of_source) next_token();
    state->completion_flags |= dcf_function_body;
    return 3;
  }
  return 0;
}

namespace {

// Mem-initializers after a function template that is no constructor: the
// "{" a function body starts with was expected (as for a function); the
// rest of the template's tokens go.
int refuse_member_initializers(decl_parse_state* state) {
  error_at(131, &current_token.position);
  while (current_token.kind != tok_end_of_source) next_token();
  state->completion_flags |= dcf_function_body;
  return 3;
}

// At "try" of a function template's function-try-block: skips the block
// and its handlers (each instance reads them from the template's tokens),
// leaving the last handler's "}" as the body's end.
void skip_function_try_block() {
  next_token();
  skip_block_and_handlers(true);
}

// At a function template's body (a block or a function-try-block): skips
// it, as each instance reads it from the template's tokens.
bool skipped_template_function_body(decl_parse_state* state) {
  if (current_token.kind == tok_try) skip_function_try_block();
  else if (current_token.kind == tok_lbrace) skip_balanced_tokens_ext(false);
  else return false;
  state->completion_flags |= dcf_function_body;
  return true;
}

}  // namespace

// "template<class T> T N::f(T x) {...}": the definition of a function
// template declared in namespace N (from N or a namespace enclosing it).
int define_namespace_function_template(decl_parse_state* state, name_locator* name, template_header* h) {
  source_position position = name->position;
  il_namespace* ns = namespace_of_qualified_name(name);
  name_locator probe = *name;
  probe.symbol = nullptr;
  fe_symbol* previous = (name->state_flags & nls_in_error) ? nullptr : lookup_in_namespace_qualified(ns, &probe, lkf_redeclaration);
  if (!previous && !(name->state_flags & nls_in_error)) {
    // A template of an inline namespace of N ("N::t" for N::M::t).
    probe = *name;
    probe.symbol = nullptr;
    previous = lookup_in_namespace_qualified(ns, &probe, lkf_redeclaration | lkf_past_namespace);
  }
  function_template_record* record = nullptr;
  overload_set_iterator it;
  for (fe_symbol* f = previous ? overload_set_iter_begin(previous, &it) : nullptr; f && !record;
       f = overload_set_iter_next(&it)) {
    function_template_record* r = function_template_of(f);
    if (r && !r->member_class && same_function_template_signature(r, h, state->declared_type)) record = r;
  }
  bool definition = current_token.kind == tok_lbrace || current_token.kind == tok_try;
  if (!(name->state_flags & nls_in_error)) {
    if (!record) {
      if (previous)
        error_at_entity(148, &position, previous);
      else if (name->identifier)
        error_at_str_entity(136, &position, name->identifier->name, ns->header.symbol);
    } else if (!definition) {
      // A redeclaration: nothing more.
    } else if (record->definition) {
      diag_at_pos_entity(ds_error, 248, &position, &record->symbol->position, record->symbol);
    } else {
      record->definition = h;
      h->kept = true;
      // Checked where it stands, as one defined in its namespace.
      note_function_template_definition(record, ns);
    }
  }
  state->entity = record ? record->symbol : nullptr;
  if (current_token.kind == tok_colon) return refuse_member_initializers(state);
  // The body is read per instance.
  if (skipped_template_function_body(state)) return 3;
  return 0;
}

bool refuse_nonmember_operator(name_locator* name, const source_position* position) {
  if (!(name->qual_flags & lqf_operator) || (name->state_flags & nls_in_error)) return false;
  const int k = name->special_type;
  if (k != 15 && k != 40 && k != 41 && k != 42) return false;
  diag_at_str(fe_settings.cfront_2_1_mode && k == 15 ? ds_warning : ds_error, 342, position, operator_name_texts[k]);
  if (fe_settings.cfront_2_1_mode && k == 15) return false;
  name->state_flags |= nls_in_error;
  return true;
}

bool refuse_static_member_operator(name_locator* name, const source_position* position) {
  if (!(name->qual_flags & lqf_operator) || (name->state_flags & nls_in_error)) return false;
  if (name->special_type >= 1 && name->special_type <= 4) return false;
  if (microsoft_bugs()) return false;
  error_at(343, position);
  return true;
}

int declare_function_template(decl_parse_state* state, decl_info* info, name_locator* name) {
  template_header* h = take_template_header();
  if (h->instantiation_kind) return declare_function_instantiation(state, name, h->instantiation_kind);
  if (h->explicit_specialization) return declare_function_specialization(state, info, name, h);
  source_position position = name->identifier ? name->position : state->start_position;
  if (!name->identifier || (name->state_flags & nls_in_error)) {
    error_at(789, &position);
  } else if (name->name_flags & lnf_template_id) {
    // "template <class T> void f<T*>(T*)": a function template is
    // overloaded, never partially specialized.
    name_locator probe = *name;
    fe_symbol* t = declared_name_target(&probe);
    if (t) error_at_entity(793, &position, t);
    else error_at(789, &position);
    name->state_flags |= nls_in_error;  // declares nothing
  } else if (namespace_of_qualified_name(name)) {
    return define_namespace_function_template(state, name, h);
  } else if (name->qual_flags & lqf_qualified) {
    return define_member_function_template(state, name, h);
  } else if (refuse_nonmember_operator(name, &position)) {
  } else if (name->qual_flags & lqf_conversion) {
    // Outside a class: no member, as for a conversion function.
    error_at(438, &position);
    name->state_flags |= nls_in_error;  // declares nothing
  } else if (name->qual_flags & lqf_destructor) {
    error_at(789, &position);
    name->state_flags |= nls_in_error;  // declares nothing
  }
  if (name->qual_flags & lqf_literal_operator) check_literal_operator_template(h, state->declared_type, &position);
  int depth = template_declaration_scope();
  scope_kind where = scope_stack[depth].kind;
  if (where != sck_file && where != sck_namespace && where != sck_namespace_extension &&
      !(where == sck_namespace_reactivation && friend_template_definition_depth() >= 0))
    subsystem_not_available("function templates outside namespaces");
  bool definition = current_token.kind == tok_lbrace || current_token.kind == tok_try;
  bool deleted = false;
  if (current_token.kind == tok_equal && next_token_kind() == tok_delete && scan_defaulted_or_deleted()) {
    definition = deleted = true;
  }
  if (current_token.kind == tok_colon) return refuse_member_initializers(state);
  if (name->identifier && !std::strcmp(name->identifier->name, "main")) error_at(468, &position);
  fe_symbol* symbol = nullptr;
  function_template_record* record = nullptr;
  bool found_before = false;
  if (name->identifier && !(name->state_flags & nls_in_error)) {
    // A friend's template declared from a class template instance: the
    // earlier declarations are those of the template's namespace.
    bool reactivated = where == sck_namespace_reactivation;
    fe_symbol* previous = reactivated ? lookup_in_namespace_qualified(scope_stack[depth].namespace_entity, name,
                                                                      lkf_redeclaration | lkf_any_declaration_order)
                                      : lookup_identifier(name, lkf_redeclaration);
    name->symbol = nullptr;
    if (previous && !reactivated && previous->scope_number != scope_stack[depth].number) previous = nullptr;
    // Functions a using-declaration brought into the scope: the template
    // overloads them ("using ::isspace;" then std's isspace template).
    if (!reactivated && !previous)
      previous = using_function_binding(name->identifier, scope_stack[depth].number);
    // A function a class template instance's friend declaration named
    // first: the template overloads it.
    if (!reactivated && !previous) previous = hidden_friend_binding(name->identifier, scope_stack[depth].number);
    // A template a using-declaration brought in with the same signature
    // and template parameters is no earlier declaration of this one: the
    // two conflict.
    fe_symbol* using_conflict = nullptr;
    if (previous) {
      overload_set_iterator it;
      for (fe_symbol* f = overload_set_iter_begin(previous, &it); f && !record && !using_conflict;
           f = overload_set_iter_next(&it)) {
        function_template_record* r = function_template_of(f);
        if (!r || !same_function_template_signature(r, h, state->declared_type)) continue;
        if (it.binding && it.binding->kind == sk_namespace_projection) using_conflict = it.binding;
        else record = r;
      }
    }
    found_before = record != nullptr;
    // A first declaration's defaults run to the end of its parameters (a
    // pack may follow them).
    if (!record) check_default_arguments_at_end(state->declared_type, &position);
    if (record) {
      symbol = record->symbol;
      // Every declaration of a constexpr function template says so.
      if (record->is_constexpr != ((state->specifier_flags & dsf_constexpr) != 0))
        error_at_entity(record->is_constexpr ? 2542 : 2543, &position, symbol);
      if (definition && record->definition) {
        diag_at_pos_entity(ds_error, 248, &position, &symbol->position, symbol);
        definition = false;
      }
      merge_template_param_defaults(record->header, h);
      if (has_default_arguments(state->declared_type)) {
        check_default_arguments_redeclared(state->declared_type, record->type, &position);
        if (record->referenced) {
          error_at(805, &position);
        } else {
          diag_at(strict_or(ds_warning), 804, &position);
          merge_default_arguments(record->type, state->declared_type);
        }
      }
    } else if (previous && (previous->kind == sk_routine || previous->kind == sk_function_template ||
                            previous->kind == sk_overloaded_function || previous->kind == sk_namespace_projection)) {
      symbol = alloc_symbol(sk_function_template, name->identifier, position);
      symbol->scope_number = previous->scope_number;
      symbol->parent = previous->parent;
      fe_symbol* set = add_to_overload_set(previous, symbol, false, nullptr);
      if (using_conflict) hide_conflicting_using_declaration(set, symbol, using_conflict, &position);
    } else {
      symbol = declare_symbol(name->identifier, position, sk_function_template, depth, false);
      // Seen again by the namespace's later lookups (another instance's
      // redefinition).
      if (reactivated)
        enter_in_scope_table(namespace_name_list(scope_stack[depth].namespace_entity), symbol, sck_namespace);
    }
    if (!record) {
      record = attach_function_template_record(symbol, h, state->declared_type);
      if (friend_template_definition_depth() >= 0) record->home_namespace = scope_stack[depth].namespace_entity;
      record->is_static = state->sclass == sc_static;
      record->is_inline = (state->specifier_flags & (dsf_inline | dsf_constexpr)) != 0;
      record->is_constexpr = (state->specifier_flags & dsf_constexpr) != 0;
      // A literal operator template's parameters come from the literal.
      if (!(name->qual_flags & lqf_literal_operator)) check_function_template_params(h, state->declared_type, symbol);
    }
    // Each declaration's attributes go to every instance's routine (see
    // attach_template_attributes), as a member template's do.
    append_attributes(&record->declaration_attributes, state->trailing_attributes);
    append_attributes(&record->declaration_attributes, state->declaration_attributes);
    state->trailing_attributes = state->declaration_attributes = nullptr;
    if (deleted) {
      // Its instances are deleted functions: a call that chooses one is an error.
      if (record->referenced || record->definition) error_at(1930, &position);
      else record->is_deleted = true;
    } else if (definition) {
      record->definition = h;
      h->kept = true;
      if (where != sck_namespace_reactivation && friend_template_definition_depth() < 0)
        note_function_template_definition(record, scope_stack[depth].namespace_entity);
    }
  }
  state->entity = symbol;
  // A template a friend declaration declares first is found only by
  // argument-dependent lookup, through the class, until a declaration
  // outside a friend declaration names it.
  if (symbol && friend_template_definition_depth() >= 0) {
    if (!found_before && !fe_settings.sw[opt_friend_injection]) symbol->flags4 |= sf4_hidden;
    note_friend_template(symbol);
  } else if (symbol) {
    symbol->flags4 &= static_cast<std::uint8_t>(~sf4_hidden);
  }
  if (skipped_template_function_body(state)) return 3;
  if (current_token.kind == tok_equal) {
    std::uint32_t serial = 0;
    if (peek_token_kind(&serial, nullptr) == tok_default)
      error_at(1929, &current_token.position);
    else if (symbol)
      error_at_entity(146, &current_token.position, symbol);
    else
      error_at(146, &current_token.position);
    next_token();
    skip_to_stop_token();
  }
  return 0;
}
