// The scope stack: the scopes open while a unit is parsed, from the file
// scope at the bottom up to the innermost block, with the index globals
// that mirror it. Pushing prepares the entry, its IL scope and its memory
// region; popping unbinds the scope's names so that outer declarations are
// found again, hands the scope's IL on and restores what the push saved.
#pragma once

#include <cstdint>

#include "cfe/il/il_code.h"
#include "cfe/names/symbols.h"

struct using_directive_record;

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
  // Blocks, conditions and function scopes whose lookup parents are the
  // entries right below them form runs that lookup may pass over in one
  // step: the entry below the run, -2 when this entry is not in one.
  int block_run_base;
  int reuse_count;
  int local_entity_counter;
  int local_class_counter;
  il_constant** local_constant_table;
  il_scope* child_scopes_head;
  il_scope* child_scopes_tail;
  int pushed_with;  // enclosing namespace scopes pushed together with this one
  // Template argument lists being scanned while this entry is innermost.
  int open_template_arg_lists;
  // Using-directives made in this scope, and those treated as declared in
  // it (lookup in the scope follows the second list).
  using_directive_record* using_directives;
  using_directive_record* using_targets;
  // Template words: the parameter list, the template symbol, the
  // instantiation record.
  void* template_params;
  fe_symbol* template_symbol;
  void* instantiation_record;
  // Template instantiations: the range of the record's template arguments
  // (the "a" insert modifier shows them).
  il_template_arg* instantiation_args;
  // Template instantiations: where the instantiation context ends and the
  // definition context starts (stack indexes, -1 none).
  int context_boundary;
  int context_enclosing;
  int context_second;
  // Sequence number limit of the template's point of declaration (0 none).
  uint32_t point_of_declaration;
  // The reactivation and template-scope families: the depth before the
  // push and class_or_function_scope_depth at that time.
  int depth_before_push;  // -2: not pushed by a family
  int saved_class_depth_for_reactivation;
  // The depth of the nearest class definition entry below this one (-1:
  // none), so that closing a reopened class finds whether its definition
  // is still being read without a walk of the whole stack.
  int class_definition_below;
  // The object type of a member access the expression parser leaves for
  // qualified-name scanning (taken and cleared there).
  il_type* pending_object_type;
  // Pack references of the scope never expanded, and the pack-expansion
  // stack saved by template scopes.
  struct pack_reference* pack_references;
  struct pack_expansion* saved_pack_expansions;
  // The local-name hash block of a function scope (16 buckets).
  void** local_name_buckets;
  // The object lifetime current before the push, and the one the scope
  // pushed or was given.
  il_object_lifetime* saved_lifetime;
  il_object_lifetime* lifetime;
  // The STDC pragma states at the push (FP_CONTRACT, FENV_ACCESS,
  // CX_LIMITED_RANGE): a pragma inside a block holds until the block ends.
  uint8_t saved_stdc_states[3];
  // The linkage in force outside an instantiation: a template's instance
  // has C++ linkage even when an extern "C" region's code needs it.
  uint8_t saved_linkage_is_c;
};

// Flag bytes 5 to 13, by role.
struct scope_flag_bit {
  uint8_t byte;
  uint8_t mask;
};
constexpr scope_flag_bit sfl_full_walk{5, 0x40};        // 5.6
constexpr scope_flag_bit sfl_local_class{5, 0x80};      // 5.7
constexpr scope_flag_bit sfl_template_params{6, 0x01};  // 6.0
constexpr scope_flag_bit sfl_template_context{6, 0x08};  // 6.3
constexpr scope_flag_bit sfl_template_pattern{6, 0x20};  // 6.5
constexpr scope_flag_bit sfl_template_scope_2{6, 0x40};  // 6.6
constexpr scope_flag_bit sfl_record_poi{7, 0x02};        // 7.1
constexpr scope_flag_bit sfl_template_decl_context{7, 0x20};  // 7.5
constexpr scope_flag_bit sfl_packs{7, 0x40};             // 7.6
constexpr scope_flag_bit sfl_single_context{8, 0x04};    // 8.2
constexpr scope_flag_bit sfl_class_incomplete{8, 0x80};  // 8.7
constexpr scope_flag_bit sfl_for_init{9, 0x01};          // 9.0
constexpr scope_flag_bit sfl_own_table{10, 0x20};        // 10.5
constexpr scope_flag_bit sfl_not_visible{12, 0x01};      // 12.0
constexpr scope_flag_bit sfl_template_args_open{12, 0x10};  // 12.4
constexpr scope_flag_bit sfl_gnu_template_context{12, 0x20};  // 12.5
constexpr scope_flag_bit sfl_no_use_marking{12, 0x40};   // 12.6
constexpr scope_flag_bit sfl_no_predeclared{13, 0x01};   // 13.0
constexpr scope_flag_bit sfl_point_of_declaration{13, 0x04};  // 13.2

inline bool scope_flag(const scope_stack_entry& e, scope_flag_bit f) {
  return e.flags[f.byte - 5] & f.mask;
}
inline void set_scope_flag(scope_stack_entry& e, scope_flag_bit f, bool on = true) {
  if (on)
    e.flags[f.byte - 5] |= f.mask;
  else
    e.flags[f.byte - 5] &= static_cast<uint8_t>(~f.mask);
}
// Flags 6.5 and 6.6 together: a template scope.
inline bool scope_is_template_scope(const scope_stack_entry& e) {
  return scope_flag(e, sfl_template_pattern) || scope_flag(e, sfl_template_scope_2);
}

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
// Open scopes whose kind needs lookup's per-scope rules (anything but file,
// first-opened namespace, function, prototype, block and condition scopes).
extern int open_walk_scope_count;
extern bool in_local_class;
// The unit's file scope and its names.
extern il_scope* file_scope_il_scope;
extern name_list_header file_scope_names;

// Push flag bits.
enum : uint32_t {
  psf_flag_0 = 0x1,               // entry bit 10.2
  psf_template_pattern = 0x2,     // instantiations: bit 6.5
  psf_template_scope_2 = 0x4,     // instantiations: bit 6.6
  psf_own_table = 0x8,            // file scope of a unit with its own table (bit 10.5)
  psf_no_template_il_scope = 0x200,
  psf_flag_10 = 0x400,            // bit 12.1
  psf_template_decl_context = 0x800,  // bit 7.5
  psf_flag_12 = 0x1000,           // bit 12.7
  psf_flag_13 = 0x2000,           // instantiations: bit 6.7
  psf_flag_16 = 0x10000,          // bit 13.1
  psf_record_poi = 0x20000,       // instantiations: bit 7.1
  psf_reset_template_indices = 0x80000,  // instantiation contexts
  psf_flag_20 = 0x100000,         // bit 7.0
};

// Everything a push can be given.
struct scope_push_request {
  int32_t number = -1;
  scope_kind kind = sck_block;
  void* assoc_entity = nullptr;
  il_routine* routine = nullptr;
  il_namespace* namespace_entity = nullptr;
  void* template_params = nullptr;
  fe_symbol* template_symbol = nullptr;
  void* template_record = nullptr;
  void* instantiation_record = nullptr;
  il_object_lifetime* lifetime = nullptr;
  il_scope* block_scope = nullptr;
  name_list_header* header = nullptr;
  uint32_t flags = 0;
};
il_scope* push_scope_request(const scope_push_request& request);

il_scope* push_scope(int32_t number, scope_kind kind, void* assoc_entity, il_routine* routine,
                     il_namespace* namespace_entity, il_scope* block_scope,
                     name_list_header* header, uint32_t flags);
il_scope* push_scope_simple(scope_kind kind, void* entity, il_routine* routine, int32_t number);
il_scope* push_file_scope(bool own_table);
// The unit's file scope, pushed by the per-unit list before the first
// declaration; the unit record keeps its IL scope.
void push_unit_file_scope();
il_scope* push_block_scope();
il_scope* push_block_scope_with_lifetime(il_object_lifetime* lifetime);
// The outermost block of a function body: the routine scope's number,
// lifetime and IL scope, the parameter list as its names; each parameter
// symbol (chained through next_in_scope) is entered.
il_scope* push_function_body_scope(fe_symbol* parameters, il_scope* routine_scope);
// A block whose names live in the given header (cleared first).
il_scope* push_block_scope_with_state(name_list_header* header);
// A for-statement's initialization scope (bit 9.0, an IL scope of its own).
il_scope* push_block_scope_marked(name_list_header* header);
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
