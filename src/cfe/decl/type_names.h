// Type names (type-ids) for casts, sizeof, compound literals, template
// arguments and new-expressions, and the tests that tell from the current
// token whether a declaration or a type specifier starts. The expression
// scanner calls these.
#pragma once

#include <cstdint>

struct il_type;
struct fe_symbol;
struct decl_parse_state;

// Parses a type-id at the current token (specifiers and an abstract
// declarator); reports its own errors and answers the error type after
// them. *type_defined tells whether a class or enum was defined in it.
il_type* scan_type_name(bool* type_defined);
// The same into a caller's state (declared type left there); an "auto"
// placeholder in it is left to the caller (a trailing return type).
void scan_type_id(decl_parse_state* state);
// The type-id of a cast or compound literal after "(" (consumed when
// lparen_consumed, else the current token); reads the closing ")".
// *top_level_qualifiers tells whether the written type had them. An
// "auto" placeholder is refused unless placeholder_allowed ("new (auto)(x)").
il_type* scan_parenthesized_type_name(bool lparen_consumed, bool* type_defined, bool* top_level_qualifiers,
                                      bool placeholder_allowed = false);
// The parenthesized operand of sizeof/alignof when it is a type.
il_type* scan_sizeof_type_name();
// Declaration specifiers alone (no declarator).
il_type* scan_specifier_type_only(std::uint32_t options);

// token_starts_declaration contexts.
enum : unsigned {
  // Where an expression statement could start as well: tokens that start
  // only a statement-level declaration count, and in C++ "T{" is an
  // expression.
  tsd_statement_level = 0x01,
  // A parameter declaration.
  tsd_parameter = 0x02,
  // A declarator whose name may be missing.
  tsd_name_optional = 0x04,
  // The declaration loop: an undeclared identifier followed by a
  // declarator is taken as a declaration (of an unknown type) to recover.
  tsd_namespace_level = 0x08,
};
bool token_starts_declaration(unsigned options);
bool token_starts_type_specifier(bool expression_context);

// Looks the current identifier up as a type name: a typedef (or, in C++,
// a class, struct or enum name); null for anything else, with the
// locator restored.
fe_symbol* lookup_type_name_token(std::uint32_t options, bool tolerant);
// The type named by the current type keyword (the caller consumes it);
// null for other tokens.
il_type* builtin_type_of_keyword_token();
