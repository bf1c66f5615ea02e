// Type names and the tests on the current token that tell a declaration
// or a type specifier from an expression.
#include "cfe/decl/type_names.h"

#include "cfe/decl/attributes.h"
#include "cfe/decl/decl_loop.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/decl_specifiers.h"
#include "cfe/decl/declarators.h"
#include "cfe/decl/function_decls.h"
#include "cfe/decl/ms_attributes.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lex/keywords.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_cache.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/symbols.h"
#include "cfe/types/target_desc.h"
#include "cfe/types/types.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/lookup.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/qualified_names.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/token_lookup.h"

namespace {

// Kept apart from the keywords below because these can also begin an expression such as "int{0}",
// which token_starts_type_specifier has to tell from a declaration. The sized names count as types
// in Microsoft mode alone.
bool is_basic_type_keyword(token_kind k) {
  switch (k) {
    case tok_char: case tok_double: case tok_float: case tok_int: case tok_long: case tok_short:
    case tok_signed: case tok_unsigned: case tok_void: case tok_c_bool: case tok_complex: case tok_imaginary:
    case tok_char16_t: case tok_char32_t: case tok_wchar_t: case tok_bool: case tok_vector: case tok_pixel:
    case tok_vecreg:
      return true;
    case tok_int8: case tok_int16: case tok_int32: case tok_int64:
      return microsoft_mode();
    default:
      return false;
  }
}

bool is_specifier_keyword(token_kind k) {
  switch (k) {
    case tok_struct: case tok_union: case tok_ms_interface: case tok_class: case tok_enum: case tok_enum_class:
    case tok_enum_struct: case tok_typename: case tok_decltype: case tok_typeof: case tok_underlying_type:
    case tok_ref_class: case tok_ref_struct: case tok_value_class: case tok_value_struct: case tok_interface_class:
    case tok_interface_struct: case tok_partial_ref_class: case tok_partial_ref_struct:
      return true;
    default:
      return false;
  }
}

// Decides from the current token whether scan_type_name_core calls the declarator parser. It is
// not a pure test: in C++ it may scan a qualified name and so change the current token.
bool can_start_abstract_declarator() {
  token_kind k = current_token.kind;
  if (k == tok_lparen || k == tok_star || k == tok_lbracket || k == tok_based || k == tok_near || k == tok_far)
    return true;
  if (k == tok_cdecl || k == tok_fastcall || k == tok_stdcall || k == tok_thiscall || k == tok_vectorcall ||
      k == tok_clrcall)
    return true;
  if (!cpp_mode()) return false;
  // "C::*" of a member pointer.
  if (k == tok_colon_colon || (k == tok_identifier && !(current_token.locator.state_flags & nls_scanned) &&
                               next_token_kind() == tok_colon_colon)) {
    // The kind is read again because the scan may have replaced the token. The nls_scanned test
    // above keeps a name that was already scanned from being scanned twice.
    scan_qualified_name(0, nullptr);
    k = current_token.kind;
  }
  // "^" and "%" begin a declarator only in C++/CLI; elsewhere they are operators and end the type
  // name.
  return k == tok_amp || k == tok_amp_amp || k == tok_ptr_to_member || k == tok_operator ||
         (cli_mode() && (k == tok_caret || k == tok_percent));
}

// The shared core of the type-name parses. An "auto" placeholder is
// deduced only where placeholder_allowed says so (a new-expression's type,
// a trailing return type); elsewhere ("sizeof(auto)", "(auto)x", a
// template argument) it is refused.
il_type* scan_type_name_core(decl_parse_state* st, std::uint32_t specifier_options, std::uint32_t declarator_options,
                             bool* type_defined, bool placeholder_allowed) {
  // error_position is shared by the whole front end. It is set to the start here and set back
  // there after the declarator has moved it, before the deferred actions run.
  error_position = current_token.position;
  st->start_position = current_token.position;
  st->parse_flags |= dpf_type_name_only;
  if (cpp11_attributes_enabled) specifier_options |= dso_std_attributes;
  if (gnu_mode()) specifier_options |= dso_gnu_attributes;
  scan_decl_specifiers(specifier_options, st, nullptr);
  // An error type means that the specifiers have already been reported, so the missing type is not
  // reported on top of that.
  if (!(st->specifier_flags & dsf_type_specifier) && !is_error_type(st->specifier_type))
    check_missing_type_specifier(st->specifier_type, false, &st->specifier_position, false, false,
                                 !(st->specifier_flags & dsf_no_specifiers));
  if (can_start_abstract_declarator()) {
    std::uint32_t dco = declarator_options;
    // Variable-length arrays are allowed in C inside a function and when the option is on. The
    // bits go into a local copy, leaving the caller's options as they were.
    if (c_mode() && fe_settings.sw[opt_vla] && function_scope_depth >= 0) dco |= dco_vla_allowed | dco_vla_star_allowed;
    scan_declarator(dco, st, nullptr, nullptr, nullptr, nullptr);
  } else {
    st->declared_type = st->specifier_type;
  }
  // A type that is still unknown after the declarator cannot be completed later in a type name, so
  // it becomes the error type.
  if (st->declared_type && st->declared_type->kind == tk_unknown) st->declared_type = get_error_type();
  if (st->type_flags & dtf_meaningless_qualifiers) warn_meaningless_qualifiers(st);
  if (st->trailing_attributes) {
    st->declared_type = apply_type_attributes(st->declared_type, st->trailing_attributes);
    // Emptying the list keeps these attributes from being applied a second time by code that reads
    // the same state.
    st->trailing_attributes = nullptr;
  }
  error_position = st->start_position;
  // Runs after the declarator, since the actions take the finished state.
  run_deferred_decl_actions(false, st);
  bool defined = (st->specifier_flags & dsf_definition) != 0;
  if (type_defined) *type_defined = defined;
  // The placeholder is refused after the whole name has been read, so the tokens are consumed
  // either way. An error type is not reported again.
  if (!placeholder_allowed && (st->type_flags & dtf_placeholder_declared) && st->declared_type &&
      !is_error_type(st->declared_type)) {
    error_at(placeholder_not_allowed_message(st), &st->auto_position);
    st->declared_type = get_error_type();
  }
  return st->declared_type ? st->declared_type : get_error_type();
}

}  // namespace

// C lets a type be defined inside a type name; C++ does not, except in older GNU C++. On that
// error the caller gets the error type, yet *type_defined is still true, because the definition
// was in fact read.
il_type* scan_type_name(bool* type_defined) {
  decl_parse_state st;
  start_decl_parse_state(&st);
  bool defined = false;
  il_type* t = scan_type_name_core(&st, dso_type | dso_tag_declaration, dco_name_optional | 0x4, &defined, false);
  if (type_defined) *type_defined = defined;
  if (defined && cpp_mode() && !(gnu_cpp_mode() && gnu_version() < 30400)) {
    error_at(256, &st.specifier_position);
    return get_error_type();
  }
  return t;
}

// Unlike the functions around it, this one does not start the state: the caller does so and reads
// the result from it, including a deduced placeholder. A definition is not reported here and shows
// just as dsf_definition in the specifier flags.
void scan_type_id(decl_parse_state* state) {
  scan_type_name_core(state, dso_type | dso_tag_declaration, dco_name_optional | 0x4, nullptr, true);
}

// With lparen_consumed the caller has already taken the "("; the ")" is taken here in both cases.
// A type definition is an error throughout C++, without the exception that scan_type_name makes
// for older GNU C++.
il_type* scan_parenthesized_type_name(bool lparen_consumed, bool* type_defined, bool* top_level_qualifiers,
                                      bool placeholder_allowed) {
  if (!lparen_consumed) require_token(tok_lparen, 126);
  decl_parse_state st;
  start_decl_parse_state(&st);
  raise_stop_token(tok_rparen);
  bool defined = false;
  il_type* t = scan_type_name_core(&st, 0x80042, 70, &defined, placeholder_allowed);
  // Balances the raise above as soon as the scan is over, so the error handling below runs with
  // the earlier count.
  lower_stop_token(tok_rparen);
  if (defined && cpp_mode()) {
    error_at(256, &st.specifier_position);
    t = get_error_type();
  }
  if (type_defined) *type_defined = defined;
  if (top_level_qualifiers) *top_level_qualifiers = get_type_qualifiers(t, 1) != 0;
  require_token(tok_rparen, 18);
  return t;
}

il_type* scan_sizeof_type_name() { return scan_parenthesized_type_name(true, nullptr, nullptr); }

// Reads no declarator: for "int *" it returns int and leaves the "*" as the current token.
// error_position is left at the specifiers for the caller's messages.
il_type* scan_specifier_type_only(std::uint32_t options) {
  decl_parse_state st;
  start_decl_parse_state(&st);
  st.parse_flags |= dpf_type_name_only;
  il_type* t = scan_decl_specifiers(options, &st, nullptr);
  error_position = st.specifier_position;
  return t;
}

bool token_starts_type_specifier(bool expression_context) {
  token_kind k = current_token.kind;
  if (is_basic_type_keyword(k) || is_specifier_keyword(k)) {
    // In C++11 a basic type followed by "{" is an expression: for "int{3}" the token is tok_int,
    // the next is "{", and the answer is false. The specifier keywords are not treated so, because
    // "struct {" does start a type.
    if (expression_context && cpp11_mode() && is_basic_type_keyword(k) &&
        next_token_kind() == tok_lbrace)
      return false;
    return true;
  }
  // Without the option "auto" is a storage class and no type. token_starts_declaration accepts it
  // under either meaning.
  if (k == tok_auto) return fe_settings.sw[opt_auto_type] != 0;
  if ((k == tok_public || k == tok_private) && cli_mode()) return true;
  switch (k) {
    case tok_const: case tok_volatile: case tok_restrict: case tok_underscore_restrict: case tok_unaligned:
    case tok_friend: case tok_inline: case tok_virtual: case tok_explicit: case tok_constexpr: case tok_Noreturn:
    case tok_w64: case tok_decltype_construct:
      return true;
    case tok_identifier:
      // The lookup may join a qualified name into one token and fill in its locator, so asking
      // this question can change the current token.
      return lookup_type_name_token(0, true) != nullptr;
    default:
      return false;
  }
}

bool token_starts_declaration(unsigned options) {
  // C++: a name beginning with "::" is scanned into one token first.
  if (cpp_mode() && current_token.kind == tok_colon_colon) scan_qualified_name(0, nullptr);
  token_kind k = current_token.kind;
  switch (k) {
    case tok_extern: case tok_register: case tok_static: case tok_typedef: case tok_mutable: case tok_declspec:
    case tok_u_inline: case tok_forceinline: case tok_template: case tok_export: case tok_gnu_thread:
    case tok_thread_local: case tok_c_thread_local: case tok_constexpr: case tok_attribute: case tok_alignas:
      return true;
    case tok_auto:
      return true;
    case tok_lbracket:
      // One "[" is not enough to decide, since a lambda starts with it too. "[[" settles it when
      // standard attributes are enabled; otherwise the Microsoft attribute test decides.
      if (cpp11_attributes_enabled && next_token_kind() == tok_lbracket) return true;
      // A Microsoft attribute block starts the declaration it precedes.
      return at_ms_attribute_block_not_lambda();
    case tok_extension: {
      // The answer for the token after "__extension__".
      identifier_entry* id = nullptr;
      // Looks ahead without consuming, so "__extension__" is still the current token for the
      // caller. The identifier comes back separately because the locator of the current token does
      // not describe it.
      token_kind next = next_token_kind(&id);
      if (is_basic_type_keyword(next) || is_specifier_keyword(next)) return true;
      switch (next) {
        case tok_extern: case tok_register: case tok_static: case tok_typedef: case tok_auto: case tok_const:
        case tok_volatile: case tok_inline: case tok_attribute: case tok_u_inline: case tok_gnu_thread:
        case tok_c_thread_local: case tok_restrict: case tok_underscore_restrict:
          return true;
        case tok_identifier: {
          if (!id) return false;
          // A fresh locator is built for the lookup, so nothing from the current token's locator
          // takes part in it.
          name_locator locator = empty_name_locator;
          locator.identifier = id;
          fe_symbol* s = lookup_identifier(&locator, 0);
          return s && s->kind == sk_type;
        }
        default:
          return false;
      }
    }
    default:
      break;
  }
  // At statement level an expression is possible as well, so that bit is passed on as the
  // expression context and "int{0}" is left to the expression parser.
  if (token_starts_type_specifier((options & tsd_statement_level) != 0)) return true;
  // (An identifier made after an error may have no name.)
  if (k == tok_identifier && (options & tsd_namespace_level) && current_token.locator.identifier &&
      !current_token.locator.identifier->binding) {
    // An undeclared name followed by another name, as in "foo bar;", cannot be an expression.
    // Calling it a declaration lets it be handled as one with an unknown type.
    token_kind next = next_token_kind();
    if (next == tok_identifier || next == tok_operator) return true;
    // "foo * p" could be a multiplication at statement level, so the pointer and reference forms
    // count only where no statement can stand.
    if (!(options & tsd_statement_level) &&
        (next == tok_star || (cpp_mode() && (next == tok_amp || next == tok_amp_amp))))
      return true;
  }
  return false;
}

// Returns the type's symbol, or null when the token does not name a type. On success the locator
// keeps what the lookup stored in it; on failure it is put back as it was before the unqualified
// lookup.
fe_symbol* lookup_type_name_token(std::uint32_t options, bool tolerant) {
  (void)tolerant;
  if (current_token.kind != tok_identifier || !current_token.locator.identifier) return nullptr;
  fe_symbol* s = nullptr;
  bool error = false;
  // C++: a qualified name becomes one token, looked up in its qualifier
  // (the symbol stays in the locator).
  bool qualified = cpp_mode() && scan_qualified_member_name(options, lkc_silent, &error);
  // Saved after the qualified scan, not before. The tokens of the qualified name are already
  // joined, and restoring an earlier locator would lose the name.
  name_locator saved = current_token.locator;
  if (qualified) {
    s = error ? nullptr : current_token.locator.symbol;
    // Goes from the symbol found to the one it stands for, so that the kind tests below see the
    // type itself.
    if (s) s = symbol_target(s);
  } else {
    s = lookup_identifier(&current_token.locator, options);
  }
  if (s && s->kind == sk_type) return s;
  // In C++ a class or enumeration name is a type name by itself. In C it needs its tag keyword, so
  // there such symbols do not count.
  if (s && cpp_mode() && (s->kind == sk_class_or_struct || s->kind == sk_union || s->kind == sk_enum)) return s;
  current_token.locator = saved;
  return nullptr;
}

// Judges a single keyword and does not look further: "unsigned" gives unsigned int even when
// "long" follows. Keywords with no type of their own, such as "_Complex", give null, as does any
// other token.
il_type* builtin_type_of_keyword_token() {
  switch (current_token.kind) {
    case tok_char: return get_integer_type(ik_char);
    case tok_double: return get_float_type(fk_double);
    case tok_float: return get_float_type(fk_float);
    case tok_int:
    case tok_signed: return get_integer_type(ik_int);
    case tok_long: return get_integer_type(ik_long);
    case tok_short: return get_integer_type(ik_short);
    case tok_unsigned: return get_integer_type(ik_unsigned_int);
    case tok_void: return get_void_type();
    case tok_char16_t: return get_char16_t_type();
    case tok_char32_t: return get_char32_t_type();
    case tok_wchar_t: return get_distinct_wchar_t_type();
    case tok_bool:
    case tok_c_bool: return get_bool_type();
    // Row 0 is the signed row, with the columns in the order of 8, 16, 32 and 64 bits, the same
    // layout that int_kind indexes.
    case tok_int8: return get_integer_type(sized_integer_kinds[0][0]);
    case tok_int16: return get_integer_type(sized_integer_kinds[0][1]);
    case tok_int32: return get_integer_type(sized_integer_kinds[0][2]);
    case tok_int64: return get_integer_type(sized_integer_kinds[0][3]);
    default: return nullptr;
  }
}
