// Name lookup at the current token: the parsers' entry to lookup. The name
// at the current token is scanned when it has not been (a qualified name
// becomes one identifier token), looked up in the right scope with the
// option bits of a lookup context, the standard "has no member" messages
// are reported, and a template name followed by an argument list is
// resolved.
#pragma once

#include <cstdint>

struct fe_symbol;
struct il_type;

// Lookup contexts: which kinds of symbol the parser can use here.
enum lookup_context : int {
  lkc_ordinary = 0,
  lkc_tag = 1,               // after "struct", "class", "union" or "enum"
  lkc_silent = 2,            // failures are never reported
  lkc_qualifier = 3,         // followed by "::"
  lkc_class = 4,             // a class name
  lkc_namespace = 5,         // a namespace name
  lkc_type = 6,              // a type name preferred
  lkc_base_class = 7,        // a class name in a base specifier
  lkc_declaration = 8,       // the declarator of a declaration
  lkc_redeclaration = 9,     // an existing declaration of the name
  lkc_elaborated_type = 10,  // a type after "typename"
  lkc_member = 11,           // a member declarator
  lkc_using = 12,            // a using-declaration
  lkc_expression = 13,       // an identifier operand
  lkc_template_name = 14,    // a template name
  lkc_tag_declaration = 15,  // "struct S;" and friends
  lkc_count
};
// The lookup option word of a context.
uint32_t lookup_context_options(int context);

// Scan options of these entry points beside the qualified-name scan bits
// (qnf_): the context's word gets the types-only bit.
constexpr uint32_t tlo_types_only = 0x2000000;

// C++: scans the name at the current token if needed; answers whether it is
// qualified. A qualified name is looked up in its qualifier (its symbol, if
// found, stands in the current token's locator); *error is set when an error
// has been reported for the name. C: false.
bool scan_qualified_member_name(uint32_t options, int context, bool* error);
// The symbol the name at the current token denotes, or null; *error as
// above. Failures of unqualified names are left to the caller.
fe_symbol* lookup_token_name(uint32_t options, int context, bool* error);
// The current token's identifier names a direct base class of the class.
bool names_direct_base_class(il_type* cls);
