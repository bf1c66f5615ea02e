// Entering, hiding and removing symbols. A declaration's symbol joins the
// name list of its scope (and the scope's member table where the kind has
// one) and the binding chain of its identifier, whose order decides which
// declaration lookup finds first. Redeclarations in one scope are
// diagnosed here.
#pragma once

#include <cstdint>

#include "cfe/names/symbols.h"

struct identifier_entry;
struct name_locator;
struct il_type;

// Makes a symbol of the kind for the name and enters it at the depth.
fe_symbol* declare_symbol(identifier_entry* id, source_position position, symbol_kind kind,
                          int depth, bool silent);
// The same from a locator: make_symbol_from_locator, then enter_symbol.
fe_symbol* declare_symbol_for_locator(name_locator* locator, symbol_kind kind, int depth, bool silent);
// A new symbol with the locator's identifier and position; the locator's
// symbol becomes it and its qualified bit is cleared. For an error locator
// the symbol is not bound and takes the qualifier as its parent.
fe_symbol* make_symbol_from_locator(symbol_kind kind, name_locator* locator);
// Makers of particular symbols.
fe_symbol* make_kind18_symbol_from_locator(name_locator* locator);
fe_symbol* make_type_symbol_like(symbol_kind kind, const fe_symbol* like);
fe_symbol* make_routine_symbol_like(symbol_kind kind, const fe_symbol* like);
fe_symbol* make_unnamed_namespace_symbol();
// Inside the class's scope: the type symbol (extra 1) standing for the
// class under its own name.
fe_symbol* declare_injected_class_name(fe_symbol* class_symbol);
// A type name in the current declaration scope; in a function prototype
// scope warning 232 (unless the type is an error type).
fe_symbol* declare_prototype_scope_name(name_locator* locator, il_type* type);
// A class tag for an existing IL class (named from it, not entered).
fe_symbol* declare_builtin_class_tag(const char* name, il_type* cls);
void enter_symbol(int depth, fe_symbol* s, bool silent);
void enter_symbol_at_depth(int depth, fe_symbol* s);
void enter_symbol_unscoped(fe_symbol* s);
void enter_symbol_in_decl_scope(fe_symbol* s);

// The name list the symbol joins (null: the unscoped list or none).
name_list_header* set_symbol_scope(int depth, fe_symbol* s);
// Links the symbol into its identifier's chain with the redeclaration
// checks; answers false when a conflict was found.
bool enter_symbol_in_scope(fe_symbol* s, int depth, bool silent);
// The hiding rules: may the existing symbol and the new one of the same
// scope and name space both stand? *insert_after may be moved so that the
// new symbol goes behind the existing one; *replace is set when the new
// symbol takes the existing one's place (a using-declaration).
bool symbols_may_coexist(fe_symbol* existing, fe_symbol* s, fe_symbol** insert_after, int depth,
                         bool silent, bool* replace = nullptr);

void remove_symbol(fe_symbol* s);
void unbind_symbol(fe_symbol* s);
void remove_from_scope_list(fe_symbol* s);
// Is the symbol linked on its identifier's namespace-member chain?
bool symbol_on_member_chain(const fe_symbol* s);
void push_second_chain_binding(fe_symbol* s);
void unbind_second_chain_symbol(fe_symbol* s);

fe_symbol* find_symbol_in_scope_table(name_list_header* header, const identifier_entry* id);
void enter_in_scope_table(name_list_header* header, fe_symbol* s, int scope_kind_of_header);
void find_overload_in_scope_table(name_list_header* header, fe_symbol* s);

fe_symbol* make_unnamed_symbol(symbol_kind kind, source_position position);
fe_symbol* make_unnamed_symbol_in_scope(symbol_kind kind, source_position position,
                                        int32_t scope_number);
fe_symbol* make_symbol_in_decl_scope(source_position position, symbol_kind kind);
fe_symbol* error_symbol_for_identifier(identifier_entry* id, source_position position);
fe_symbol* copy_symbol_into_scope(const fe_symbol* s, int depth);
// Keywords: a kind-0 symbol with no scope holding the token kind.
fe_symbol* enter_keyword(const char* text, uint16_t token_kind);
// A namespace symbol with scope number 0 and a new IL namespace, entered
// in the file scope; its scope is opened once and closed again.
fe_symbol* declare_builtin_namespace(const char* name);
fe_symbol* declare_std_namespace();
fe_symbol* declare_cxxabiv1_namespace();
fe_symbol* declare_symbol_by_name(const char* text, size_t length, symbol_kind kind, int depth);

// Whether the scope kind keeps a member table, and its first size.
int member_table_initial_size(int kind);
// Names of namespaces reached through using-directives are kept on the
// namespace-member chain while this is on.
extern bool second_chain_switch;
// Set when a redeclaration error was reported for the last entry.
extern bool last_entry_diagnosed;
