// Declaration or expression. C decides on the first token. C++ reads the
// tokens ahead with token capture on, classifies them by a light grammar
// that builds nothing (no symbols, scopes or IL), and pushes them back so
// that the real parse sees them again from the same token.
#include "cfe/expr/disambiguation.h"

#include <cstdint>

#include "cfe/decl/ms_attributes.h"
#include "cfe/decl/type_names.h"
#include "cfe/driver/nesting.h"
#include "cfe/expr/assignment_operators.h"
#include "cfe/expr/expr_modes.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_cache.h"
#include "cfe/lex/token_routines.h"
#include "cfe/lex/tokens.h"
#include "cfe/names/lookup.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/qualified_names.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbols.h"

namespace {

struct tentative_scan_state {
  bool is_declaration = true;
  // Settled by a rule that needs no end test (a class body, the GNU
  // __typeof__ rule).
  bool decided = false;
  // A declarator name was read ("B();" in a block names nothing: an
  // expression).
  bool named = false;
  // An initializer ("= v" or a braced list) followed the declarator.
  bool initialized = false;
  // A pack expansion's "..." was read: in an instance the tokens after it
  // are the next element's, made by the expansion.
  bool expanded = false;
  // An abstract declarator's parameter list was read ("L()", "F(int)"): the
  // form a functional cast has too.
  bool function_declarator = false;
  std::uint32_t start_serial = 0;
  // The first token as the scan found it: a name scanned before the scan
  // (one token standing for "N::t<int>") comes back as that one token.
  token_cache start;
};

// Every token read from here on is captured, so that the scan can put
// them back.
void begin_tentative_scan(tentative_scan_state* s) {
  *s = tentative_scan_state{};
  s->start_serial = current_token.serial;
  init_token_cache(&s->start, false);
  pending_pragma* pragmas = pending_pragmas;
  pending_pragmas = nullptr;
  cache_current_token(&s->start);
  pending_pragmas = pragmas;
  enter_capture_level();
}

// Puts every token read since the scan began back in front of the input:
// the next token read is the one the scan began at. Names the scan made
// into one token go back as their source tokens, for the real parse to
// scan again.
void end_tentative_scan(tentative_scan_state* s) {
  leave_capture_level();
  bool at_end = current_token.kind == tok_end_of_source;
  if (current_token.serial == s->start_serial && !at_end) {
    discard_token_cache(&s->start);
    return;
  }
  token_cache fresh;
  init_token_cache(&fresh, false);
  bool current_rewritten = false;
  if (innermost_capture) {
    const token_cache& captured = innermost_capture->cache;
    // The scan ended on a name it scanned: its last token goes back too.
    current_rewritten = !at_end && captured.last && captured.last->serial == current_token.serial &&
                        is_rewritten_name_token(captured.last);
    copy_cached_token_range(&captured, s->start_serial, current_token.serial, current_rewritten, &fresh);
    undo_name_rewrites(&fresh);
  }
  if (fresh.first && fresh.first->serial == s->start_serial && s->start.first) {
    cached_token* first = fresh.first;
    s->start.last->next = first->next;
    if (fresh.last == first) fresh.last = s->start.last;
    fresh.first = s->start.first;
    first->next = nullptr;
    free_cached_tokens(first);
    s->start.first = s->start.last = nullptr;
  }
  discard_token_cache(&s->start);
  rescan_token_cache_ext(at_end || current_rewritten, &fresh);
}

// Makes a (qualified) name at the current token one token.
void scan_leading_name(unsigned context) {
  if (current_token.kind != tok_identifier && current_token.kind != tok_colon_colon) return;
  if (current_token.kind == tok_identifier && (current_token.locator.state_flags & nls_scanned)) return;
  scan_qualified_name((context & dac_template_form_names) ? 17409u : 16385u, nullptr);
}

// Reads the next token, a (qualified) name as one token.
void tentative_advance(unsigned context) {
  next_token();
  scan_leading_name(context);
}

// Skips a parenthesized, bracketed or braced group starting at the current
// opener; the token after the closer is current afterwards.
void skip_group() {
  skip_balanced_tokens_ext(false);
  if (current_token.kind != tok_end_of_source) next_token();
}

// Advances to the ")" that closes the current parenthesis level (or to "{",
// ";" or the end of source).
void skip_to_matching_paren() {
  int depth = 0;
  while (current_token.kind != tok_end_of_source && current_token.kind != tok_lbrace &&
         current_token.kind != tok_semicolon) {
    if (current_token.kind == tok_lparen) {
      ++depth;
    } else if (current_token.kind == tok_rparen) {
      if (depth == 0) return;
      --depth;
    }
    next_token();
  }
}

void skip_ms_declaration_modifiers() {
  for (;;) {
    token_kind k = current_token.kind;
    if (k == tok_declspec) {
      next_token();
      if (current_token.kind == tok_lparen) skip_group();
    } else if (k == tok_near || k == tok_far) {
      next_token();
    } else if (token_is_identifier("__single_inheritance") || token_is_identifier("_single_inheritance") ||
               token_is_identifier("__multiple_inheritance") || token_is_identifier("_multiple_inheritance") ||
               token_is_identifier("__virtual_inheritance") || token_is_identifier("_virtual_inheritance")) {
      next_token();
    } else {
      return;
    }
  }
}

bool is_pass_specifier(token_kind k) {
  switch (k) {
    case tok_ellipsis: case tok_const: case tok_volatile: case tok_restrict: case tok_underscore_restrict:
    case tok_extern: case tok_register: case tok_typedef: case tok_inline: case tok_u_inline:
    case tok_forceinline: case tok_virtual: case tok_explicit: case tok_mutable: case tok_gnu_thread:
    case tok_thread_local: case tok_unaligned: case tok_w64: case tok_near: case tok_far: case tok_constexpr:
    case tok_static: case tok_friend:
      return true;
    default:
      return false;
  }
}

bool is_type_keyword(token_kind k) {
  switch (k) {
    case tok_char: case tok_short: case tok_int: case tok_long: case tok_signed: case tok_unsigned:
    case tok_float: case tok_double: case tok_void: case tok_bool: case tok_wchar_t: case tok_char16_t:
    case tok_char32_t: case tok_int8: case tok_int16: case tok_int32: case tok_int64:
    case tok_decltype_construct: case tok_vector: case tok_vecreg: case tok_c_bool: case tok_complex:
    case tok_imaginary: case tok_pixel:
      return true;
    default:
      return false;
  }
}

bool is_class_key(token_kind k) {
  switch (k) {
    case tok_struct: case tok_union: case tok_class: case tok_ms_interface: case tok_enum: case tok_typename:
    case tok_ref_class: case tok_ref_struct: case tok_value_class: case tok_value_struct: case tok_enum_class:
    case tok_enum_struct: case tok_interface_class: case tok_interface_struct: case tok_partial_ref_class:
    case tok_partial_ref_struct:
      return true;
    default:
      return false;
  }
}

bool is_calling_convention(token_kind k) {
  switch (k) {
    case tok_cdecl: case tok_fastcall: case tok_stdcall: case tok_thiscall: case tok_vectorcall:
    case tok_clrcall:
      return true;
    default:
      return false;
  }
}

// Steps over "<" ... ">" (nested brackets and template arguments too).
void skip_template_argument_group() {
  int angles = 0;
  int parens = 0;
  do {
    token_kind k = current_token.kind;
    if (k == tok_lparen || k == tok_lbracket) ++parens;
    else if (k == tok_rparen || k == tok_rbracket) --parens;
    else if (parens == 0 && k == tok_less) ++angles;
    else if (parens == 0 && k == tok_greater) --angles;
    else if (parens == 0 && k == tok_shift_right) angles -= 2;
    next_token();
  } while (angles > 0 && current_token.kind != tok_end_of_source && current_token.kind != tok_semicolon &&
           current_token.kind != tok_lbrace);
}

// An identifier that names a type; a class template's name counts too.
bool identifier_names_type() {
  if (lookup_type_name_token(0, true)) return true;
  fe_symbol* s = current_token.locator.symbol;
  if (!s && current_token.locator.identifier) {
    name_locator probe = current_token.locator;
    s = lookup_identifier(&probe, 0);
  }
  return s && s->kind == sk_class_template;
}

bool tentative_declaration_test(unsigned context);

// The specifiers ahead; returns whether a type was among them.
bool scan_tentative_specifiers(tentative_scan_state* s, unsigned context) {
  bool type_seen = false;
  for (;;) {
    token_kind k = current_token.kind;
    if (is_pass_specifier(k) || k == tok_extension) {
      next_token();
      continue;
    }
    if (is_type_keyword(k) || (k == tok_auto && ex_cpp11())) {
      type_seen = true;
      tentative_advance(context);
      continue;
    }
    if (k == tok_auto) {
      next_token();
      continue;
    }
    if (k == tok_identifier) {
      // After a type, or when it names no type: the declarator starts here.
      if (type_seen || !identifier_names_type()) return type_seen;
      type_seen = true;
      tentative_advance(context);
      continue;
    }
    if (k == tok_typename) {
      // "typename" and the qualified name after it: a type. The name is
      // stepped over, not scanned: the declaration's own parse reads it.
      next_token();
      if (current_token.kind == tok_colon_colon) {
        next_token();
      } else if (current_token.kind == tok_decltype) {
        next_token();
        if (current_token.kind == tok_lparen) skip_group();
        if (current_token.kind == tok_colon_colon) next_token();
      }
      for (;;) {
        if (current_token.kind == tok_template) next_token();
        if (current_token.kind != tok_identifier) break;
        next_token();
        if (current_token.kind == tok_less) skip_template_argument_group();
        if (current_token.kind != tok_colon_colon) break;
        next_token();
      }
      type_seen = true;
      continue;
    }
    if (is_class_key(k)) {
      next_token();
      skip_ms_declaration_modifiers();
      while (current_token.kind == tok_attribute || current_token.kind == tok_alignas) {
        next_token();
        if (current_token.kind == tok_lparen) skip_group();
      }
      scan_leading_name(context);
      if (current_token.kind == tok_identifier) tentative_advance(context);
      if (current_token.kind == tok_lbrace) {
        s->decided = true;
        return true;
      }
      type_seen = true;
      continue;
    }
    if (k == tok_decltype && !type_seen) {
      // "decltype(e)::name" is one name, a type or not; "decltype(e)" alone
      // a type.
      scan_qualified_name(0, nullptr);
      if (current_token.kind == tok_identifier) {
        if (!identifier_names_type()) return false;
        type_seen = true;
        tentative_advance(context);
        continue;
      }
      if (current_token.kind == tok_decltype_construct) {
        type_seen = true;
        tentative_advance(context);
        continue;
      }
      if (current_token.kind != tok_decltype) return type_seen;
    }
    if (k == tok_decltype || k == tok_typeof || k == tok_underlying_type) {
      next_token();
      bool operand_is_type = false;
      if (current_token.kind == tok_lparen) {
        if (k == tok_typeof) {
          next_token();
          operand_is_type = is_declaration_ahead(dac_named_declarator | dac_single_parameter);
          skip_to_matching_paren();
          if (current_token.kind == tok_rparen) next_token();
        } else {
          skip_group();
        }
      }
      type_seen = true;
      if (k == tok_typeof && ex_gnu_cpp() && ex_gnu_version() >= 30400 && !operand_is_type) {
        token_kind n = current_token.kind;
        if (n == tok_lbracket || n == tok_lparen || n == tok_dot || n == tok_arrow || n == tok_plus_plus ||
            n == tok_minus_minus) {
          // A postfix operator after __typeof__(expression): an expression.
          s->is_declaration = false;
          s->decided = true;
          return true;
        }
      }
      scan_leading_name(context);
      continue;
    }
    if (k == tok_declspec || k == tok_attribute || k == tok_alignas) {
      next_token();
      if (current_token.kind == tok_lparen) skip_group();
      continue;
    }
    if (k == tok_lbracket && cpp11_attributes_enabled) {
      std::uint32_t serial = 0;
      if (peek_token_kind(&serial, nullptr) == tok_lbracket) {
        skip_group();
        continue;
      }
    }
    return type_seen;
  }
}

// A parameter list's trailers: cv and ref qualifiers, exception
// specifications and a trailing return type.
void skip_function_trailers() {
  for (;;) {
    token_kind k = current_token.kind;
    if (k == tok_const || k == tok_volatile || k == tok_restrict || k == tok_underscore_restrict ||
        k == tok_unaligned || k == tok_near || k == tok_far || k == tok_amp || k == tok_amp_amp) {
      next_token();
    } else if (k == tok_throw || k == tok_noexcept) {
      next_token();
      if (current_token.kind == tok_lparen) skip_group();
    } else if (k == tok_arrow && ex_cpp11()) {
      next_token();
      tentative_scan_state inner;
      scan_tentative_specifiers(&inner, 0);
    } else {
      return;
    }
  }
}

// The suffixes of a declarator: parameter lists and array bounds. False
// when a declarator in parentheses is followed by a "(" group no
// parameter list has: "S(B(5))" is a cast of "B(5)", not "S (B)(5)", the
// parameter list of which would start with "5".
bool skip_declarator_suffixes(bool nested) {
  for (;;) {
    if (current_token.kind == tok_lbracket) {
      skip_group();
    } else if (current_token.kind == tok_lparen) {
      std::uint32_t serial = 0;
      token_kind after = peek_token_kind(&serial, nullptr);
      if (!nested || after == tok_rparen || after == tok_ellipsis) {
        skip_group();
      } else {
        next_token();
        const bool parameters = is_declaration_ahead(dac_parameter_list);
        if (!parameters) return false;
        skip_to_matching_paren();
        if (current_token.kind == tok_rparen) next_token();
      }
      skip_function_trailers();
    } else {
      return true;
    }
  }
}

// A name is read as one token, so that the "," of a template argument list
// ("= h<int, 9>") does not end the initializer.
void skip_initializer(unsigned context) {
  int depth = 0;
  scan_leading_name(context);
  while (current_token.kind != tok_end_of_source) {
    token_kind k = current_token.kind;
    if (depth == 0 && (k == tok_comma || k == tok_semicolon || k == tok_rparen)) return;
    if (k == tok_lparen || k == tok_lbracket || k == tok_lbrace) ++depth;
    if (k == tok_rparen || k == tok_rbracket || k == tok_rbrace) {
      if (depth == 0) return;
      --depth;
    }
    tentative_advance(context);
  }
}

void scan_tentative_declarator(tentative_scan_state* s, unsigned context, bool first, int depth);

// After "(" in a declarator: a nested declarator or an abstract
// declarator's parameter list.
void scan_parenthesized_declarator(tentative_scan_state* s, unsigned context, bool first, int depth) {
  token_kind after = tok_error;
  std::uint32_t serial = 0;
  after = peek_token_kind(&serial, nullptr);
  if (after == tok_rparen || after == tok_ellipsis) {
    s->function_declarator = true;
    skip_group();
    skip_function_trailers();
    return;
  }
  next_token();
  // "(C::*": a nested member-pointer declarator.
  scan_leading_name(context);
  if (current_token.kind != tok_ptr_to_member && !(current_token.kind == tok_identifier && !identifier_names_type()) &&
      is_declaration_ahead(dac_named_declarator | dac_single_parameter)) {
    // A parameter declaration: an abstract declarator's parameter list.
    s->function_declarator = true;
    skip_to_matching_paren();
    if (current_token.kind == tok_rparen) next_token();
    skip_function_trailers();
    return;
  }
  scan_tentative_declarator(s, context, first, depth + 1);
  if (!s->is_declaration) return;
  if (current_token.kind != tok_rparen) {
    s->is_declaration = false;
    return;
  }
  next_token();
}

void scan_tentative_declarator(tentative_scan_state* s, unsigned context, bool first, int depth) {
  check_nesting_depth("declarator");
  for (;;) {
    token_kind k = current_token.kind;
    if (k == tok_star || k == tok_amp || (k == tok_amp_amp && ex_cpp11()) || k == tok_ptr_to_member ||
        k == tok_const || k == tok_volatile || k == tok_restrict || k == tok_underscore_restrict ||
        is_calling_convention(k) || k == tok_unaligned || k == tok_ptr32 || k == tok_ptr64 || k == tok_sptr ||
        k == tok_uptr || k == tok_w64 || k == tok_near || k == tok_far ||
        ((k == tok_caret || k == tok_percent) && ex_cli())) {
      tentative_advance(context);
      continue;
    }
    if (k == tok_based || k == tok_attribute) {
      next_token();
      if (current_token.kind == tok_lparen) skip_group();
      continue;
    }
    break;
  }
  bool named = false;
  if (current_token.kind == tok_lparen) {
    scan_parenthesized_declarator(s, context, first, depth);
    if (!s->is_declaration) return;
  } else if (current_token.kind == tok_identifier || current_token.kind == tok_operator ||
             current_token.kind == tok_tilde) {
    // "sizeof(S(f<T>()))": a type-id has no declarator name, so a name
    // here makes the parentheses an expression.
    if (current_token.kind != tok_identifier) next_token();
    // In a block, "T(N::v);" and "T(f<U>());" are expressions: a block's
    // declaration never declares a qualified name or a template-id.
    bool foreign_name = current_token.kind == tok_identifier &&
                        ((current_token.locator.qual_flags & lqf_qualified) ||
                         (current_token.locator.name_flags & lnf_template_id));
    tentative_advance(context);
    if ((context & dac_type_id) || (foreign_name && (context & dac_block_scope))) {
      s->is_declaration = false;
      return;
    }
    named = true;
    s->named = true;
  }
  if (named && first && depth == 0 && current_token.kind == tok_lparen) {
    std::uint32_t serial = 0;
    token_kind after = peek_token_kind(&serial, nullptr);
    if (after != tok_rparen && after != tok_ellipsis) {
      next_token();
      bool parameters = is_declaration_ahead(dac_named_declarator | dac_single_parameter);
      if (!parameters) {
        // A parenthesized initializer ends the declarator.
        skip_to_matching_paren();
        if (current_token.kind == tok_rparen) next_token();
        return;
      }
      skip_to_matching_paren();
      if (current_token.kind == tok_rparen) next_token();
      skip_function_trailers();
    }
  }
  if (!skip_declarator_suffixes(depth > 0)) {
    s->is_declaration = false;
    return;
  }
  if (depth > 0) return;
  if (current_token.kind == tok_equal) {
    next_token();
    skip_initializer(context);
    s->initialized = true;
  } else if (current_token.kind == tok_lbrace && (context & dac_single_parameter) &&
             ex_cxx_generalized_initializers()) {
    skip_group();
    s->initialized = true;
  }
}

void scan_tentative_declaration(tentative_scan_state* s, unsigned context) {
  while (current_token.kind == tok_extension) next_token();
  if (at_ms_attribute_block_not_lambda()) skip_ms_attribute_blocks();
  scan_leading_name(context);
  if (!scan_tentative_specifiers(s, context)) {
    s->is_declaration = false;
    return;
  }
  if (s->decided || !s->is_declaration) return;
  bool one = (context & (dac_named_declarator | dac_first_declarator | dac_condition)) != 0;
  for (bool first = true;; first = false) {
    s->named = false;
    scan_tentative_declarator(s, context, first, 0);
    if (!s->is_declaration) return;
    if ((context & dac_block_scope) && !s->named) {
      s->is_declaration = false;
      return;
    }
    if (current_token.kind == tok_ellipsis) {
      s->expanded = true;
      next_token();
      continue;
    }
    if (one || current_token.kind != tok_comma) return;
    next_token();
  }
}

// The context's end test after a declaration-like scan.
bool end_test_passes(unsigned context, bool template_param_name) {
  token_kind k = current_token.kind;
  if (context & dac_parameter_list) return k == tok_comma || k == tok_rparen;
  if (context & dac_single_parameter) {
    bool paren_ends = (context & dac_named_declarator) ||
                      ((context & dac_condition) && !(context & dac_condition_semicolon));
    return (paren_ends && k == tok_rparen) || k == tok_semicolon;
  }
  if (context & dac_template_argument) return k == tok_comma || k == tok_greater;
  if (k != tok_rparen) return false;
  if (!(context & dac_cast)) return true;
  std::uint32_t serial = 0;
  token_kind after = peek_token_kind(&serial, nullptr);
  if (template_param_name &&
      (after == tok_amp || after == tok_star || after == tok_plus || after == tok_minus))
    return false;
  if (after == tok_lbrace) return ex_cxx_generalized_initializers();
  return token_starts_expression(after);
}

// After the first parameter of a list ended at ",": every later one must
// be a parameter declaration too, or the list is an initializer whose
// first element merely looked like one ("Q q(L(), seed);").
bool later_parameters_are_declarations(unsigned context) {
  while (current_token.kind == tok_comma) {
    next_token();
    if (current_token.kind == tok_ellipsis) {
      next_token();
      return current_token.kind == tok_rparen;
    }
    if (!token_starts_declaration(tsd_parameter | tsd_name_optional)) return false;
    if (current_token.kind == tok_identifier) clear_locator_cache(&current_token.locator);
    tentative_scan_state state;
    scan_tentative_declaration(&state, context);
    if (!state.is_declaration) return false;
    if (!state.decided && !end_test_passes(context, false)) return false;
    if (state.expanded) return true;
  }
  return true;
}

bool is_simple_ms_type_token(token_kind k) {
  return k == tok_char || k == tok_short || k == tok_int || k == tok_long || k == tok_signed ||
         k == tok_unsigned || k == tok_float || k == tok_double || k == tok_void || k == tok_bool ||
         k == tok_wchar_t || k == tok_c_bool || k == tok_complex || k == tok_imaginary || k == tok_char16_t ||
         k == tok_char32_t || k == tok_decltype_construct || k == tok_vector || k == tok_pixel ||
         k == tok_vecreg || k == tok_int8 || k == tok_int16 || k == tok_int32 || k == tok_int64 ||
         k == tok_const || k == tok_volatile || k == tok_restrict || k == tok_underscore_restrict ||
         k == tok_unaligned;
}

bool tentative_declaration_test(unsigned context) {
  if (current_token.kind == tok_extension) {
    token_cache held;
    init_token_cache(&held, false);
    cache_current_token(&held);
    next_token();
    bool answer = tentative_declaration_test(context);
    rescan_token_cache_ext(false, &held);
    return answer;
  }
  std::uint32_t serial = 0;
  // Microsoft: simple type keywords and qualifiers before a "(" that may
  // start a functional-notation cast are looked past.
  if (ex_microsoft() && token_starts_type_specifier(true) && current_token.kind != tok_identifier) {
    token_kind next = peek_token_kind(&serial, nullptr);
    if (next != tok_lparen && next != tok_declspec && is_simple_ms_type_token(current_token.kind)) {
      token_cache held;
      init_token_cache(&held, false);
      bool moved = false;
      while (is_simple_ms_type_token(current_token.kind) && peek_token_kind(&serial, nullptr) != tok_lparen) {
        cache_current_token(&held);
        next_token();
        moved = true;
      }
      if (moved) {
        bool answer = tentative_declaration_test(context);
        rescan_token_cache_ext(false, &held);
        return answer;
      }
    }
  }
  if (current_token.kind == tok_auto) return true;
  if (current_token.kind != tok_typename) {
    token_kind next = peek_token_kind(&serial, nullptr);
    // "T{...}" ("S{1}.f();", "IR{x} = 7;"): no declaration has a braced
    // list right after a simple type.
    if (next == tok_lbrace && ex_cxx_generalized_initializers() &&
        (current_token.kind == tok_identifier || is_type_keyword(current_token.kind)))
      return false;
    if (next != tok_lparen) return true;
    if (!token_starts_type_specifier(true)) return true;
  }
  // A lookup made before the scan may be stale by the time the real parse
  // reads the name again.
  if (current_token.kind == tok_identifier) clear_locator_cache(&current_token.locator);
  tentative_scan_state state;
  begin_tentative_scan(&state);
  scan_tentative_declaration(&state, context);
  bool answer = state.is_declaration;
  if (answer && !state.decided) answer = end_test_passes(context, false);
  // Past a pack expansion the look-ahead would read the tokens of its next
  // element, and in a template or an instance a pack's elements may
  // already be there, read before their own element is bound (a lookup
  // made now is the wrong one): there the first parameter alone decides,
  // unless it has a functional cast's form ("Q q(L(), seed);").
  if (answer && (context & dac_parameter_list) && !state.expanded &&
      ((instantiation_scope_depth < 0 && template_scope_depth < 0) || state.function_declarator))
    answer = later_parameters_are_declarations(context);
  // A condition declares only with an initializer: "switch (Op(code[i]))"
  // and "if (int(v[0]))" are functional casts.
  if (answer && !state.decided && (context & dac_condition) && !state.initialized) answer = false;
  end_tentative_scan(&state);
  return answer;
}

}  // namespace

bool is_declaration_ahead(unsigned context) {
  check_nesting_depth("declaration look-ahead");
  unsigned options = 0;
  if (!(context & dac_statement_level_only)) options |= tsd_statement_level;
  if (context & dac_single_parameter) options |= tsd_parameter;
  bool starts = token_starts_declaration(options);
  if (!ex_cplusplus()) return starts;
  if (!starts) return current_token.kind == tok_overload;
  return tentative_declaration_test(context);
}

bool is_range_based_for_ahead() {
  check_nesting_depth("declaration look-ahead");
  if (!token_starts_declaration(tsd_statement_level)) return false;
  if (current_token.kind == tok_identifier) clear_locator_cache(&current_token.locator);
  tentative_scan_state state;
  begin_tentative_scan(&state);
  scan_tentative_declaration(&state, dac_condition | dac_single_parameter);
  bool answer = state.is_declaration && !state.decided && current_token.kind == tok_colon;
  end_tentative_scan(&state);
  return answer;
}
