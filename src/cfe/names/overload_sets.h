// Symbols that stand for other symbols: overload sets (a second function
// of a name in a scope turns the first into a set), member projections
// (a using-declaration of a base-class member), the friend functions of a
// class, the file-level traces of block-scope extern declarations, and the
// routines that enter such symbols.
#pragma once

#include <cstdint>

#include "cfe/diag/line_map.h"

struct fe_symbol;
struct il_type;
struct il_namespace;
struct il_base_class;
struct il_scope;
struct name_locator;
struct name_list_header;

// S joins the overload set of E (E becomes a set first, taking E's place in
// its identifier chain, its scope list and its member table). The namespace
// flag says E's list is that namespace's.
fe_symbol* add_to_overload_set(fe_symbol* existing, fe_symbol* s, bool namespace_flag,
                               il_namespace* ns);
// The first step of that: the set o, a symbol of kind
// sk_overloaded_function in no list, takes E's place with E its only
// member (a precompiled header's restored set over a routine made before
// its prefix, the predeclared operator new, takes it so too).
void fold_into_overload_set(fe_symbol* existing, fe_symbol* o, bool namespace_flag, il_namespace* ns);
// A new symbol of the kind for the locator beside an existing one, joined
// to it in an overload set (error 407 when the existing one is the
// constructor and the new one is not).
fe_symbol* declare_member_symbol(fe_symbol* existing, int kind, name_locator* locator,
                                 bool constructor, fe_symbol** set_out);
// A projection of the member into the class, reached through the base
// record (or found from the path).
fe_symbol* make_member_projection(fe_symbol* member, il_type* cls, il_base_class* base,
                                  il_base_class* path, bool self);
il_base_class* find_base_class_record(il_type* cls, il_type* base, il_base_class* path);
void record_friend_function(il_type* cls, fe_symbol* f);
void set_projection_target(fe_symbol* source, int depth, fe_symbol* projection);
// The trace symbol of a block-scope extern declaration (kind 14 or 15).
fe_symbol* declare_extern_symbol(int kind, name_locator* locator);
void enter_symbol_in_current_scope(fe_symbol* s);
void enter_symbol_with_locator_name(name_locator* locator, fe_symbol* s);
// The list that holds an overload set's members (through next_binding),
// and the removal of one member.
void unlink_symbol_from_list(fe_symbol* owner, fe_symbol* s);
bool using_directive_names_namespace(const fe_symbol* s, const il_scope* scope);
bool namespace_used_in_enclosing_scope(const fe_symbol* s);
bool has_unmarked_routine(const fe_symbol* s);
