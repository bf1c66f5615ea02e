// Scope member lists: the IL scope of an open scope-stack level made on
// first use, an entity's scope and enclosing routine, appending to and
// removing from a scope's lists of constants, types, variables,
// namespaces, using-declarations, dynamic initializations, local static
// initializations and variable-length-array bounds, and the orphaned
// lists that keep file-scope entities declared inside functions reachable.
#pragma once

#include <cstdint>

#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"

// Depth -1 in the routines below: derive the scope from the entity, or
// take the current level.

il_scope* get_il_scope_of_scope_entry(int depth);
void add_child_scope(il_scope* scope, int depth);
il_scope* make_class_scope(il_type* cls);
// The number the next class scope takes, and setting it (a precompiled
// header's restored prefix continues the numbering where the saved run stood).
int class_scope_number_state();
void set_class_scope_number_state(int n);

void set_entity_scope(il_scope* scope, il_entity_header* entity, il_entry_kind kind);
void add_orphaned_entity(il_scope* function_scope, il_entity_header* entity, il_entry_kind kind,
                         il_scope* scope);
void remove_from_orphaned_list(il_entity_header* entity);
void detach_entity_from_scope(il_entity_header* entity);
il_scope* orphan_scope_of(il_scope* function_scope, const il_entity_header* entity);
il_scope* parent_scope_of_entity(const il_entity_header* entity);
il_routine* enclosing_routine_of(const il_entity_header* entity);

// The scope whose lists an entity belongs in (depth -1: from the entity).
il_scope* find_scope_for_entity(int depth, const il_entity_header* entity);

il_scope* add_constant_to_scope(bool file_level, il_constant* constant);
void add_type_to_scope(il_type* type, int depth);
void add_type_to_scope_level(int depth, il_type* type);
void move_type_to_end_of_scope(il_type* type, int depth);
void set_type_scope_if_unset(il_type* type, int depth);
int type_belongs_in_scope_list(int depth, const il_type* type);
void add_namespace_to_scope(il_namespace* ns);
void add_using_declaration_to_scope(int depth, il_using_declaration* entry);

void add_entity_to_scope_level(int depth, il_variable* variable);
void remove_variable_from_scope(il_variable* variable, int depth);
void add_parameter_variable(il_variable* variable);
void insert_variable_in_scope(il_variable* variable, il_scope* scope);
il_variable* make_variable_of_type(storage_class sc, il_type* type, int depth);
il_variable* make_local_variable(il_type* type);
il_variable* make_temporary_variable(il_type* type, bool persistent);

void add_dynamic_init_to_file_scope(il_dynamic_init* init);

// kind 1: the constant is the value; 2: the dynamic initialization.
il_local_static_variable_init* make_local_static_variable_init(il_scope* scope, uint8_t kind,
                                                              il_variable* variable,
                                                              il_constant* constant,
                                                              il_dynamic_init* init);
il_local_static_variable_init* find_local_static_init(il_scope* scope, const il_variable* variable);
// The variable's initialization kind and its value slot (through its local
// static init record for kind 4).
uint8_t get_variable_init_info(il_scope* scope, il_variable* variable, void*** slot);
il_constant* local_static_init_value(il_variable* variable);

il_vla_dimension* make_vla_dimension(source_position position, il_type* array_type,
                                     il_expr_node* bound, uint8_t flags);
il_vla_dimension* find_vla_dimension(const il_type* array_type);

void add_scope_entity_expr(uint8_t kind, il_type* type, il_expr_node* expression, il_scope* scope);
il_expr_node* find_scope_entity_expr(uint8_t kind, const void* key);

// Scope list headers of a scope and its nested scopes, for the unit.
void save_scope_lists(il_scope* scope, void* owner);
void save_scope_lists_of(il_scope* scope);
extern il_scope_orphaned_list_header* scope_list_headers;

il_scope* scope_containing_entity(const il_entity_header* entity, il_scope* scope);
il_scope* scope_listing_type(const il_type* type, il_scope* scope);
int is_local_of_enclosing_function(const il_entity_header* entity);
il_namespace* enclosing_namespace_of_class(const il_type* cls);

// Set-up: per unit the cached list tails and headers start empty.
void init_scope_lists_module();
void init_scope_lists_for_tu();
