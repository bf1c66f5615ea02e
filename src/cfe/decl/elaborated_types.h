// Elaborated type names: the tag named after a class key or "enum", found
// or to be declared (and where); typename specifiers; the __unresolved_type
// form.
#pragma once

#include <cstdint>

#include "cfe/names/name_locator.h"

struct fe_symbol;
struct il_type;

struct elaborated_lookup {
  name_locator locator;
  bool definition;        // a definition follows
  bool tag_declaration;   // in: may declare the tag; out: this declaration declares it
  int scope_index;        // the scope to declare a new tag in
  bool member_of_class;
  bool predeclared_use;
  bool erroneous;
  il_type* qualifying_class;  // C++ "A::B": the class A (the tag is its member)
  // C++ "N::B" defined here: the namespace N (its scopes open around the body).
  struct il_namespace* qualifying_namespace;
  bool final_class;           // C++11 "final" between the name and the body
};

// The symbol the name denotes, or null when the name declares a new tag
// (symbol kind 4 class or struct, 5 union, 6 enumeration).
fe_symbol* scan_elaborated_type_name(elaborated_lookup* result, int symbol_kind, bool tolerant,
                                     bool name_required);

// "typename" at the head of a using-declaration: consumed (outside
// templates below C++11, 763); answers whether it was written.
bool accept_using_typename();
// "typename" and the qualified name after it, at "typename": the type the
// name denotes (the error type after 939, 759 or 20).
il_type* scan_typename_specifier();
// Whether the symbol names a type: a typedef or a class, struct, union or
// enumeration tag.
bool symbol_names_type(const fe_symbol* s);

// The scope the tag of a declaration goes into.
int tag_declaration_scope_index();

il_type* scan_unresolved_type();
il_type* get_unresolved_type(std::uint32_t first, std::uint32_t second);
