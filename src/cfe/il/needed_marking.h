// Needed-entity marking: from the entities the front end reports as used,
// everything they need in turn. Two marks: the entity header's `needed`
// (walker B, the entity must be emitted) and the prefix flag `needed_mark`
// (walker C, the entry must stay in the IL when unneeded entities are
// removed). Both walks are lazy: reaching a variable, routine or class
// marks it without opening its body or members; those are opened by the
// body and class-member marks where the code really depends on them.
#pragma once

#include "cfe/il/il_entries.h"

struct il_routine;
struct il_type;
struct il_scope;
struct il_class_list_entry;
struct il_property;

// Both filters descend into everything they mark (the final pass of a unit).
extern int marking_descends_all;
// Whether unneeded entities are removed at the end of a unit (so that a
// needed-marking is followed by a kept-marking).
extern int remove_unneeded_entities_switch;
// Whether a class is marked as a whole: a member that is reached keeps its
// class with all its members and their bodies. So when the IL is not
// lowered, and in C++ when unneeded entities are removed: the removal runs
// before the lowering, which needs a class's whole definition for its
// names, layout, tables and generated members.
bool classes_marked_whole();

void mark_entity_needed(void* entry, il_entry_kind kind);
void walk_entry_marking_needed(void* entry, il_entry_kind kind);
void remark_needed_entity(void* entry, il_entry_kind kind, il_entity_header* witness,
                          int is_class);
void remark_needed_entity_of_kind(il_entry_kind kind, void* entry);
void mark_routine_body_needed(il_routine* routine);
void mark_routine_body_kept(il_routine* routine);
void remark_routine_body(il_routine* routine);
void mark_class_type_needed(il_type* type);
void mark_class_needed(il_type* type);
void mark_used_from_entry(void* entry, il_entry_kind kind);
void remark_kept_entry(void* entry, il_entry_kind kind);
void clear_needed_mark(void* entry, il_entry_kind kind);
void mark_scope_members_needed(il_scope* scope);
void mark_scope_classes_kept(il_scope* scope);
void mark_scope_classes_kept_if_needed(il_scope* scope);
void mark_listed_classes_kept(il_class_list_entry* list);
void mark_property_class_kept(il_property* property);

int needed_marking_filter(void* entry, il_entry_kind kind);
int kept_marking_filter(void* entry, il_entry_kind kind);

// The class marks of a class type (bits of its class part).
bool class_members_needed(const il_type* type);
bool class_members_kept(const il_type* type);
// The body marks of a routine.
bool routine_body_needed(const il_routine* routine);
bool routine_body_kept(const il_routine* routine);

// The class step of the marking walks: the class a type is, or is an
// array of, when it is complete, marked needed (B) or kept (C).
void class_of_type_step(const il_type* type, bool kept);
