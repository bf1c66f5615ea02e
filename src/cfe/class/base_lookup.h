// Member lookup through the base classes of a class, and the checks of a
// lookup result that belong to classes. Name lookup calls these when a
// class's own members do not declare a name.
#pragma once

#include <cstdint>

struct fe_symbol;
struct il_type;
struct il_namespace;
struct name_locator;

// Looks the locator's name up in the bases of the class (recursively,
// merging what different paths reach). Answers whether something was
// found; *result is the symbol (an ambiguous result is a carrier marked
// ambiguous), or null for a member of a dependent base that cannot be
// known yet. With skip_dependent_bases the class's direct bases that were
// dependent in its template are passed over (an unqualified name in an
// instance's members).
bool lookup_in_base_classes(uint32_t option_word, il_type* cls, name_locator* locator,
                            bool bases_searchable, bool class_property, bool prefer_type,
                            bool template_args, bool base_flag, bool open_flag,
                            fe_symbol* chain_position, fe_symbol** result,
                            bool skip_dependent_bases = false);
// The class property lookup hands on to the base lookup (C++/CLI managed
// classes keep the bases' functions of a name visible).
bool class_lookup_property(const il_type* cls);
// Reports an ambiguous result of the locator (267, or 1765 in Microsoft
// mode); the locator keeps its symbol.
void check_lookup_result(name_locator* locator);
void report_ambiguous_lookup(const name_locator* locator);
// A member of the class by name for member selection: its own (the first
// symbol of the name) or one found through its bases; an ambiguous result
// is reported (267) and answers null with *failed set.
struct identifier_entry;
struct source_position;
fe_symbol* find_member_through_bases(il_type* cls, identifier_entry* id, const source_position* pos,
                                     bool* failed);
// For a symbol that is not a class member its parent namespace; for a
// member, the namespace that holds the outermost enclosing class.
il_namespace* enclosing_namespace_of_symbol(const fe_symbol* s);
