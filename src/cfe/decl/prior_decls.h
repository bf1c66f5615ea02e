// Prior declarations and linkage: the scope a declaration goes into, the
// earlier declaration it redeclares, its linkage (internal or external,
// and the language linkage), and the external-declaration records that
// connect block-scope extern declarations.
#pragma once

#include <cstdint>

#include "cfe/decl/decl_state.h"
#include "cfe/names/name_locator.h"

struct decl_info;
struct il_type;
struct identifier_entry;

// The using-declaration of functions or function templates (or the
// overload set holding one) that binds the identifier in the scope of the
// number; null for none.
fe_symbol* using_function_binding(identifier_entry* id, int scope_number);
// The function (or overload set) a friend declaration of a class template
// instance named first in the namespace of the number: hidden from
// ordinary lookup, bound on the namespace's member chain; null for none.
fe_symbol* hidden_friend_binding(identifier_entry* id, int scope_number);

struct decl_linkage_info {
  name_locator* name;
  fe_symbol* previous;
  fe_symbol* previous_same_scope;
  fe_symbol* previous_other_scope;
  fe_symbol* previous_projection;
  fe_symbol* overloads;  // C++: the routine or set of the scope a new function overloads
  bool overloads_outer;  // C++: a new function beside routines of the name in an enclosing scope
  fe_symbol* using_conflict;  // C++: a using-declaration of the scope naming a function of the same parameters
  int scope_index;
  storage_class sclass;
  decl_info* routine_info;  // functions only
  il_type* type;
  bool in_class_scope;
  bool is_template;
  bool guiding_match;
  bool is_definition;
  bool block_scope_extern;
  bool local_class_friend;
  bool c_linkage_context;
  bool has_dll_interface;
  bool namespaces_pushed;
  bool found_by_using_directive;
  bool is_function;
  bool is_inline;
  int linkage_kind;  // 0 none, 1 internal, 2 external
  std::uint8_t name_linkage;  // 0 none, 1 internal, 2 "C++", 3 "C"
  bool linkage_from_specification;
};

void init_decl_linkage_info(decl_linkage_info* info);
void choose_declaration_scope(int declaration_scope, decl_linkage_info* info);
void lookup_previous_declaration(decl_linkage_info* info);
void determine_linkage(decl_linkage_info* info, decl_parse_state* state);
void set_name_linkage(decl_linkage_info* info);
// True (after message 173 unless quiet) when the previous storage class
// and the new linkage disagree; both are then merged.
bool check_linkage_conflict(storage_class* previous, decl_linkage_info* info, const source_position* position,
                            bool quiet);
void record_entity_linkage(decl_linkage_info* info, fe_symbol* previous, fe_symbol* symbol,
                           il_entity_header* entity, const source_position* position);
// Whether the declaration goes through the name's external-declaration
// record: one with linkage, except in C++ inside a named namespace (the
// record is the name's, whatever its namespace) and for a function whose
// parameters differ from the routines the name already has.
bool uses_external_declaration_record(const decl_linkage_info* info);
// The external-declaration record of a declaration with linkage outside
// the file scope: answers the entity of an earlier declaration (or null).
void* enter_external_declaration(decl_linkage_info* info, name_locator* name, decl_parse_state* state,
                                 il_type* type, bool is_function);
void set_entity_parent_namespace(fe_symbol* s, il_entity_header* entity);
// Gives the name's external-declaration record its entity (the first one).
void tie_external_declaration(name_locator* name, void* entity);

// Whether the innermost declaration scope lies inside a function body.
bool in_function_body();
