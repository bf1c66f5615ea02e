// The scope stack: the scopes open while a unit is parsed, from the file
// scope at the bottom up to the innermost block, with the index globals
// that mirror it. Pushing prepares the entry, its IL scope and its memory
// region; popping unbinds the scope's names so that outer declarations are
// found again, hands the scope's IL on and restores what the push saved.
#pragma once

#include <cstdint>

#include "cfe/il/il_code.h"
#include "cfe/names/symbols.h"

struct scope_stack_entry {
  int32_t number;
  scope_kind kind;
  uint8_t flags[9];  // flag bytes 5 to 13 of the entry
  name_list_header* name_table;  // null: own_name_table
  name_list_header own_name_table;
  il_scope* scope;
  int region;
  int saved_region;
  void* assoc_entity;
  il_routine* routine;
  il_namespace* namespace_entity;
  uintptr_t parser_words[13];
  // Index globals as they were at the push.
  int saved_declaration_scope_depth;
  int saved_template_scope_depth;
  int saved_instantiation_scope_depth;
  int saved_function_scope_depth;
  int saved_class_or_function_scope_depth;
  int saved_access_check_scope_depth;
  int saved_namespace_scope_depth;
  int saved_lookup_start_depth;
  il_scope* saved_function_scope;
  source_position start_position;
  int lookup_parent;  // the next entry name lookup searches, -1 none
  int reuse_count;
  int local_entity_counter;
  int local_class_counter;
  il_constant** local_constant_table;
  il_scope* child_scopes_head;
  il_scope* child_scopes_tail;
  int pushed_with;  // enclosing namespace scopes pushed together with this one
};

inline name_list_header* entry_names(scope_stack_entry* e) {
  return e->name_table ? e->name_table : &e->own_name_table;
}

extern scope_stack_entry* scope_stack;
extern int scope_stack_depth;  // top index, -1 when empty
extern int lookup_start_depth;
extern int declaration_scope_depth;
extern int function_scope_depth;
extern int namespace_scope_depth;
extern int template_scope_depth;
extern int instantiation_scope_depth;
extern int class_or_function_scope_depth;
extern int access_check_scope_depth;
extern il_scope* current_function_scope;
extern bool in_local_class;
// The unit's file scope and its names.
extern il_scope* file_scope_il_scope;
extern name_list_header file_scope_names;

// Push flag bits used here.
enum : uint32_t {
  psf_own_table = 0x8,  // file scope of a unit with its own table
};

il_scope* push_scope(int32_t number, scope_kind kind, void* assoc_entity, il_routine* routine,
                     il_namespace* namespace_entity, il_scope* block_scope,
                     name_list_header* header, uint32_t flags);
il_scope* push_scope_simple(scope_kind kind, void* entity, il_routine* routine, int32_t number);
il_scope* push_file_scope(bool own_table);
il_scope* push_block_scope();
il_scope* push_function_scope(il_routine* routine);
// A namespace's scope, reopened (or opened the first time).
il_scope* push_namespace_scope(il_namespace* ns);
// The enclosing namespaces first, then the namespace; re-entering the
// namespace already on top only raises that entry's reuse count.
void push_namespace_extension_scopes(il_namespace* ns, bool force);
void pop_namespace_scopes();
void pop_scope_with_options(uint32_t flags);
void pop_scope();
void pop_block_scope(bool keep_statement_list);

name_list_header* name_table_for_scope(const il_scope* scope);
int scope_depth_of_symbol(const fe_symbol* s, bool* inside_function);
il_scope* innermost_function_scope();

// The 32-word hash block of a function level's local constants.
il_constant** alloc_scope_hash_block();
void free_scope_hash_block(il_constant** block);

// Per-unit reset: an empty stack.
void reset_scope_stack();
// Registers the stack and its index globals as per-unit state.
void register_scope_stack_state();
