// Object lifetimes and routine moves.
//
// An object lifetime records, for a region of code in which objects are
// constructed (the unit's statics, a block, a block entered after a label,
// a function's local statics, a full expression's temporaries, a try
// block), which dynamic initializations make objects that must be
// destroyed when the region ends. Lifetimes form a tree under the file
// scope's root; the current lifetime is pushed and popped as code is built.
//
// Routine moves keep a scope's routine list in definition order: a routine
// already listed that is defined later moves to the end of the list, in
// batches.
#pragma once

#include "cfe/il/il_code.h"

// Lifetime flag bits.
enum : uint8_t {
  olf_has_label_child = 0x01,   // a child of kind OLK_BLOCK_AFTER_LABEL
  olf_body_kept = 0x02,         // a function body's block lifetime below was kept
  olf_keep_under_temporary = 0x04,
};
// Dynamic-initialization marks kept by the lifetimes (init_flags bytes).
enum : uint8_t {
  dif0_static_temporary = 0x01,
  dif0_copied = 0x04,
  dif0_destroy_in_place = 0x10,
  dif1_owns_lifetime = 0x01,
  dif1_destructible = 0x02,
  dif1_reused = 0x04,  // value-reuse nodes refer to it
};

extern il_object_lifetime* current_object_lifetime;

il_object_lifetime* push_object_lifetime(il_object_lifetime* existing, void* owner,
                                         il_entry_kind owner_kind, object_lifetime_kind kind);
il_object_lifetime* push_new_object_lifetime(object_lifetime_kind kind, void* owner,
                                             il_entry_kind owner_kind);
// Closes the current lifetime; answers whether it was kept.
bool pop_object_lifetime();
void attach_object_lifetime(void* owner, il_object_lifetime* lifetime, il_entry_kind owner_kind);
void detach_object_lifetime(il_object_lifetime* lifetime);
bool object_lifetime_is_empty(const il_object_lifetime* lifetime);

// Registers an initialization in the lifetime where its object must be
// destroyed.
void find_enclosing_object_lifetime(il_dynamic_init* init, bool static_lifetime,
                                    bool block_only);
void mark_dynamic_init_destructible(il_dynamic_init* init, bool register_it);
void register_init_in_lifetime(il_object_lifetime* lifetime, il_dynamic_init* init);
void append_init_to_lifetime(il_object_lifetime* lifetime, il_dynamic_init* init);
void insert_init_after(il_dynamic_init* added, il_dynamic_init* existing);
void reregister_init_chain(il_dynamic_init* init);
void reregister_lifetime_inits(il_object_lifetime* lifetime);
void reparent_lifetime(il_object_lifetime* lifetime);
void unlink_init_from_object_lifetime(il_dynamic_init* init);
void remove_lifetime_from_parent(il_object_lifetime* lifetime);
void clear_object_lifetime_tree(il_object_lifetime* lifetime);
void remove_expr_lifetimes(il_expr_node* expr);
il_object_lifetime* nearest_block_lifetime(il_object_lifetime* lifetime);
il_object_lifetime* lifetime_of_init(il_dynamic_init* init);

// The lifetime of the file scope (made on first need).
il_object_lifetime* file_scope_root_lifetime();

// --- Routine moves ---------------------------------------------------------------------
void add_routine_move(il_routine* routine);
void flush_routine_moves();
extern const char routine_move_placeholder_name[];

// Per-unit state: registered once, cleared when a unit starts.
void register_object_lifetime_state();
void reset_object_lifetime_state();
