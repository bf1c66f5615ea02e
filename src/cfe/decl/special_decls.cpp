// Declarations in special forms: linkage specifications, static
// assertions, asm declarations, specifiers without declarator, anonymous
// unions and old-style parameter declarations.
#include "cfe/decl/special_decls.h"

#include <cstring>
#include <string>

#include "cfe/class/anonymous_unions.h"
#include "cfe/class/decl_records.h"
#include "cfe/decl/attribute_handlers.h"
#include "cfe/decl/attributes.h"
#include "cfe/il/scope_lists.h"
#include "cfe/decl/decl_loop.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/decl_specifiers.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/decl/declarators.h"
#include "cfe/decl/function_declarators.h"
#include "cfe/decl/object_decls.h"
#include "cfe/decl/pending_pragmas.h"
#include "cfe/decl/typedefs.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_cache.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbols.h"
#include "cfe/types/types.h"
#include "cfe/stmt/function_definitions.h"
#include "com/driver/not_built.h"
#include "cfe/expr/expr_entry.h"

namespace {

// Inside extern "C++" { ... } (or before the one declaration after it).
bool explicit_cpp_linkage = false;

// The text of a static assertion's message: characters outside the basic
// source set become "?".
std::string static_assert_message_text(const il_constant* literal) {
  // A missing constant, or one that is no string, gives an empty text.
  std::string text;
  if (!literal || literal->kind != ck_string || !literal->string.text) return text;
  // Bytes per character: 1 for kind 0, 2 for kind 1 and 4 for the others.
  int element = string_char_kind(literal) == 0 ? 1 : (string_char_kind(literal) == 1 ? 2 : 4);
  const unsigned char* p = reinterpret_cast<const unsigned char*>(literal->string.text);
  // The length counts bytes. A two-byte literal of length 6 has three characters, and a zero one
  // ends the text early.
  std::uint64_t count = literal->string.length / static_cast<std::uint64_t>(element);
  for (std::uint64_t i = 0; i < count; ++i) {
    std::uint32_t c = 0;
    // The bytes are joined with the most significant first: 0x00 0x41 gives 0x41, "A".
    for (int b = 0; b < element; ++b) c = (c << 8) | p[i * element + b];
    if (c == 0) break;
    bool basic = c >= 0x20 && c < 0x7f;
    text.push_back(basic ? static_cast<char>(c) : '?');
  }
  return text;
}

}  // namespace

void parse_linkage_specification(decl_parse_state* state) {
  // Kept for the form without braces, which hands the keyword's position to its declaration.
  source_position linkage_position = current_token.position;
  next_token();
  scope_kind k = scope_stack[declaration_scope_depth].kind;
  bool allowed = k == sck_file || k == sck_namespace || k == sck_namespace_extension;
  // In another scope the specification is still parsed after the error, but the linkage in force
  // does not change.
  if (!allowed) error_at(336, &current_token.position);
  // Only the two names the language knows; anything else keeps the
  // linkage of the enclosing scope.
  const il_constant& literal = current_token.constant;
  // The numbers are those of name_linkage: 2 for "C++", 3 for "C". Zero marks an unknown name.
  int linkage = 0;
  if (literal.kind == ck_string && string_char_kind(&literal) == 0 && literal.string.text) {
    // The length includes the terminator, so "C" has length 2 and yields one character. The test
    // for zero keeps the subtraction from wrapping.
    std::string text(literal.string.text, literal.string.length ? literal.string.length - 1 : 0);
    if (text == "C++") linkage = 2;
    if (text == "C") linkage = 3;
  }
  if (!linkage) error_at(337, &current_token.position);
  // Specifications nest through parse_declaration, so each call holds the outer values in locals
  // and puts them back on each way out.
  int saved_linkage_is_c = current_linkage_is_c;
  const bool saved_explicit_cpp = explicit_cpp_linkage;
  if (allowed && linkage) {
    current_linkage_is_c = linkage == 3;
    explicit_cpp_linkage = linkage == 2;
  }
  // The literal refers to the current token's constant, so its name had to be read before this
  // step.
  next_token();
  unsigned flags = 0;
  if (state->decl_context & dcx_definitions_allowed) flags |= pd_definitions_allowed;
  if (state->decl_context & dcx_old_style_parameter_decl) flags |= pd_old_style_parameter_decl;
  if (current_token.kind == tok_lbrace) {
    reject_pending_pragmas();
    next_token();
    // Error recovery inside the block then stops at the closing brace instead of skipping past it.
    // The matching lower_stop_token must follow the loop.
    raise_stop_token(tok_rbrace);
    // The end of the source also ends the loop, or a missing brace would keep it running; message
    // 67 reports that case.
    while (current_token.kind != tok_rbrace && current_token.kind != tok_end_of_source)
      parse_declaration(flags, state->context_record, nullptr);
    lower_stop_token(tok_rbrace);
    // The outer linkage is back before the token after the brace is read.
    current_linkage_is_c = saved_linkage_is_c;
    explicit_cpp_linkage = saved_explicit_cpp;
    if (current_token.kind == tok_rbrace) {
      // The flag is up only while the scanner steps over the closing brace, and only for a
      // top-level specification.
      at_declaration_boundary = (state->decl_context & dcx_top_level) ? 1 : 0;
      next_token();
      at_declaration_boundary = 0;
    } else {
      error_at(67, &current_token.position);
    }
  } else if (current_token.kind == tok_end_of_source) {
    error_at(170, &current_token.position);
    current_linkage_is_c = saved_linkage_is_c;
    explicit_cpp_linkage = saved_explicit_cpp;
  } else {
    // Only the form without braces passes the top-level mark on to its declaration.
    if (state->decl_context & dcx_top_level) flags |= pd_top_level;
    parse_declaration(flags, state->context_record, &linkage_position);
    current_linkage_is_c = saved_linkage_is_c;
    explicit_cpp_linkage = saved_explicit_cpp;
  }
}

// This is false inside extern "C" and also where no specification applies, so it tells written C++
// linkage from the default.
bool in_explicit_cpp_linkage() { return explicit_cpp_linkage; }

void parse_static_assert(bool leave_semicolon) {
  reject_pending_pragmas();
  // The assertion's result is known only after later tokens are read, so the position for message
  // 1589 is saved now.
  source_position position = current_token.position;
  next_token();
  // An error inside the parentheses can then recover at the next comma, parenthesis or semicolon.
  // The three are lowered again on the common path below, whatever went wrong.
  raise_stop_token(tok_semicolon);
  raise_stop_token(tok_rparen);
  raise_stop_token(tok_comma);
  if (require_token(tok_lparen, 126)) {
    il_constant value{};
    bool ok = scan_integral_constant_expression_simple(&value);
    if (require_token(tok_comma, 254)) {
      if (current_token.kind != tok_string_literal) {
        error_here_and_skip(1052);
      } else {
        // Copied because next_token replaces the current token, while the text is needed
        // afterwards.
        il_constant literal = current_token.constant;
        next_token();
        // Only a good integer constant of value 0 fails the assertion. A condition that could not
        // be evaluated gets no second message here.
        if (ok && value.kind == ck_integer && value.integer_value.bits == 0) {
          std::string text = static_assert_message_text(&literal);
          error_at_str(1589, &position, text.c_str());
        }
      }
    }
    require_token(tok_rparen, 18);
  }
  lower_stop_token(tok_comma);
  lower_stop_token(tok_rparen);
  lower_stop_token(tok_semicolon);
  // With leave_semicolon set, the ";" stays the current token for the caller.
  if (!leave_semicolon) require_token(tok_semicolon, 65);
}

il_asm_entry* parse_asm_declaration(bool register_entry, il_attribute* attributes, bool allowed, bool local) {
  (void)register_entry;
  source_position position = current_token.position;
  if (allowed) {
    reject_pending_pragmas();
    if (attributes) error_at(2002, &attributes->position);
  } else {
    // A misplaced asm is still read to its end so that parsing can continue, but it makes no entry
    // and the result is null.
    error_at(414, &position);
    discard_pending_pragmas();
  }
  if (current_token.kind == tok_ms_asm) {
    // The lexer gathered the block's text; it needs no ";".
    const char* body = current_token.asm_text ? current_token.asm_text : "";
    il_constant c;
    init_constant(&c, ck_string);
    // The terminator is counted in the constant's length.
    set_string_constant(&c, body, std::strlen(body) + 1, 0);
    next_token();
    if (!allowed) return nullptr;
    il_asm_entry* entry = make_asm_entry();
    entry->text = make_il_copy_of_constant(&c);
    entry->header.position = position;
    // A local entry is put in no scope list here; the caller gets it back and has to place it.
    if (!local) add_asm_entry_to_scope(entry);
    return entry;
  }
  next_token();
  // Any number of qualifiers is skipped. volatile and goto are accepted, volatile with a warning
  // when GNU extensions are reported; const draws a warning and the rest an error.
  while (gnu_mode() && (current_token.kind == tok_const || current_token.kind == tok_volatile ||
                        current_token.kind == tok_restrict || current_token.kind == tok_underscore_restrict ||
                        current_token.kind == tok_unaligned || current_token.kind == tok_goto)) {
    token_kind k = current_token.kind;
    if (k == tok_const)
      warning_at(1301, &current_token.position);
    else if (k == tok_volatile && report_gnu_extensions())
      warning_at(1711, &current_token.position);
    else if (k != tok_volatile && k != tok_goto)
      error_at(1303, &current_token.position);
    next_token();
  }
  il_asm_entry* entry = nullptr;
  if (require_token(tok_lparen, 126)) {
    il_constant* text = nullptr;
    if (current_token.kind != tok_string_literal) {
      error_here_and_skip(195);
      // An error constant stands in, so that an allowed asm still gets an entry with a text.
      text = make_error_constant();
    } else {
      if (gnu_mode() && string_char_kind(&current_token.constant) != 0) error_at(2638, &current_token.position);
      // The text is copied before the token holding it is passed.
      text = make_il_copy_of_constant(&current_token.constant);
      next_token();
    }
    require_token(tok_rparen, 18);
    if (allowed) {
      entry = make_asm_entry();
      entry->text = text;
      entry->header.position = position;
      if (!local) add_asm_entry_to_scope(entry);
    }
  }
  require_token(tok_semicolon, 65);
  // Null means the asm was not allowed here or its "(" was missing.
  return entry;
}

// True means the declaration is finished and the caller must not look for a declarator; false
// means one is still to be parsed.
bool check_declaration_without_declarator(decl_parse_state* state) {
  bool tag_declared = (state->specifier_flags & dsf_tag_only) != 0;
  bool tag_defined = (state->specifier_flags & dsf_definition) != 0;
  if (current_token.kind == tok_semicolon) {
    if (state->decl_context & dcx_old_style_parameter_decl) {
      if (tag_declared || tag_defined) diag_at(strict_or(ds_warning), 100, &state->specifier_position);
      if (state->specifier_flags & dsf_inline) error_at(326, &state->inline_position);
      return true;
    }
    il_type* t = skip_typerefs(state->specifier_type);
    // A union normally has to be named directly. In Microsoft and GNU modes a typedef of a union
    // counts as well.
    bool union_written = state->specifier_type && (state->specifier_type->kind == tk_union ||
                                                   ((microsoft_mode() || gnu_mode()) && t && t->kind == tk_union));
    if (cpp_mode() && union_written && state->storage_class_written != sc_typedef &&
        detect_anonymous_member(state)) {
      declare_anonymous_union(state);
      return true;
    }
    if (state->storage_class_written == sc_typedef) {
      // A typedef without a name gets a plain warning if it declares a tag, if it defines one in
      // C, or outside strict mode; otherwise the strict severity applies.
      bool warn = tag_declared || (c_mode() && tag_defined) || !strict_mode();
      diag_at(warn ? ds_warning : strict_severity(), 376, &current_token.position);
    } else if (state->storage_class_written == sc_asm) {
      error_at(668, &state->storage_class_position);
    } else {
      // Something like "int;" declares nothing at all, whereas "struct S;" at least declares a
      // tag.
      if (!tag_declared && !tag_defined) diag_at(strict_or(ds_warning), 64, &current_token.position);
      // In "static struct S { int a; };" there is no object the storage class could apply to.
      if (state->storage_class_written != sc_unspecified && (tag_declared || tag_defined))
        warning_at(1014, &state->storage_class_position);
      if (state->specifier_qualifiers && !state->entity)
        diag_at(cpp_mode() ? strict_severity() : ds_warning, 21, &state->qualifier_position);
    }
    if (state->specifier_flags & dsf_inline) error_at(326, &state->inline_position);
    if (state->declaration_attributes) report_unattached_attributes(state->declaration_attributes);
    reject_pending_pragmas();
    return true;
  }
  // After "struct S { }" a token that cannot start a declarator means a forgotten ";". That token
  // is not consumed, so it can begin the next declaration, while "struct S { } x;" falls through
  // to false.
  if (tag_defined && !token_can_start_declarator()) {
    if (state->specifier_flags & dsf_type_after_definition) {
      // The next specifier belongs to a declaration that a ";" should have
      // ended: reported as a missing ";".
    }
    error_at(65, &current_token.position);
    discard_pending_pragmas();
    return true;
  }
  return false;
}

void declare_anonymous_union(decl_parse_state* state) {
  if (state->specifier_qualifiers) warning_at(1580, &state->qualifier_position);
  bool namespace_scope = scope_stack[declaration_scope_depth].kind == sck_file ||
                         scope_stack[declaration_scope_depth].kind == sck_namespace;
  // At file or namespace scope the union has to be written static. Other forms are reported and
  // then treated as static all the same.
  if (namespace_scope) {
    if (state->storage_class_written == sc_unspecified || state->storage_class_written == sc_extern)
      error_at(366, &state->specifier_position);
    else if (state->storage_class_written != sc_static)
      error_at(150, &state->storage_class_position);
    state->sclass = sc_static;
  } else {
    if (state->storage_class_written == sc_extern) error_at(366, &state->storage_class_position);
    // A static one in a block keeps its value from call to call.
    state->sclass = state->storage_class_written == sc_static ? sc_static : sc_auto;
  }
  promote_anonymous_object(state);
}

void declare_old_style_parameter(decl_parse_state* state, name_locator* name) {
  // Attributes may stand before the declaration, among its specifiers or after the declarator, so
  // all three lists are gone through before the parameter is declared.
  for (il_attribute* list : {state->declaration_attributes, state->specifier_attributes, state->trailing_attributes})
    ignore_cleanup_on_parameter(list);
  declare_old_style_parameter_declarator(state, name);
}

il_variable* parse_condition_declaration() {
  decl_parse_state s;
  start_decl_parse_state(&s);
  s.start_position = current_token.position;
  if (fe_settings.sw[opt_auto_type]) s.type_flags |= dtf_auto_is_type_specifier;
  s.declaration_attributes = token_starts_attribute() ? scan_attributes(1) : nullptr;
  std::uint32_t options = dso_for_init | dso_type | dso_storage_class;
  if (cpp11_attributes_enabled) options |= dso_std_attributes;
  if (gnu_mode()) options |= dso_gnu_attributes;
  scan_decl_specifiers(options, &s, nullptr);
  // A condition may use a type but not define one.
  if (s.specifier_flags & dsf_definition) error_at(256, &s.specifier_position);
  reset_declarator_state(&s);
  name_locator name = empty_name_locator;
  declarator_positions positions{};
  decl_info info;
  init_decl_info(&info);
  if (token_can_start_declarator()) {
    scan_declarator(dco_name_allowed, &s, nullptr, &name, &info, &positions);
  } else {
    error_at(705, &current_token.position);
    name.position = current_token.position;
    // The error mark stops the missing initializer from being reported too, and the error type
    // lets the remaining steps run.
    name.state_flags |= nls_in_error;
    s.declared_type = get_error_type();
  }
  // A function declarator may have left a parameter list in info, which nothing below uses.
  release_decl_list(info.params);
  if (s.type_flags & dtf_meaningless_qualifiers) warn_meaningless_qualifiers(&s);
  il_type* type = s.declared_type ? s.declared_type : get_error_type();
  // Without a name the messages point at the start of the declaration.
  source_position at = name.identifier ? name.position : s.start_position;
  if (is_routine_type(type)) {
    error_at(169, &at);
    s.declared_type = get_error_type();
  } else if (is_array_type(type)) {
    // Microsoft mode only warns about an array and keeps its type; elsewhere it is an error and
    // the type becomes the error type.
    diag_at(microsoft_mode() ? ds_warning : ds_error, microsoft_mode() ? 1588 : 703, &at);
    if (!microsoft_mode()) s.declared_type = get_error_type();
  }
  // Only "=" or "{" counts as an initializer. Even without one the variable is declared, so that
  // uses of its name find something.
  bool initialized = current_token.kind == tok_equal || current_token.kind == tok_lbrace;
  if (!initialized && !(name.state_flags & nls_in_error)) error_at(704, &current_token.position);
  // No parenthesized initializer here: "(" after the name began a
  // function declarator.
  s.declarator_flags &= ~static_cast<std::uint32_t>(drf_paren_initializer);
  declare_object_declarator(&s, &name, &positions);
  run_deferred_decl_actions(false, &s);
  fe_symbol* symbol = s.entity;
  // The caller gets null when the declaration produced no variable.
  if (!symbol || symbol->kind != sk_variable) return nullptr;
  // The condition reads it.
  symbol->flags1 |= sf1_referenced;
  return static_cast<il_variable*>(symbol->data);
}
