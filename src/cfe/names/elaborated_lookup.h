// The tag a name after "struct", "class", "union" or "enum" refers to: a
// tag lookup with rules of its own (a typedef may not be used there, a
// template type parameter only when its argument has the right tag kind,
// older dialects ignore a tag of another kind in an outer scope).
#pragma once

struct fe_symbol;
struct name_locator;

// tag_kind: the symbol kind the keyword asks for (4 class/struct, 5 union,
// 6 enum). member_context: the specifier is in a class member declaration;
// declaring: the specifier declares the tag ("struct S;", a friend). Null
// means no usable tag (a new one is declared); after an error the locator is
// an error locator.
fe_symbol* lookup_elaborated_type_name(name_locator* locator, int tag_kind, bool member_context,
                                       bool declaring);
