// Routines that run before main or at exit: the routines with the
// constructor and destructor attributes and the unit's static
// initialisation and termination routines are written as code addresses
// into the ".ctors" and ".dtors" sections, a priority in the section name.
#pragma once

struct il_routine;
struct il_scope;

// Collects the unit's routines that carry the constructor or destructor
// attribute (they are needed whether referenced or not).
void collect_attribute_routines(il_scope* file);
// The unit's static initialisation and termination routines.
void add_static_init_routine(il_routine* routine);
void add_static_term_routine(il_routine* routine);
// The routines of the lists are reached through their addresses (after
// their symbols are made).
void mark_list_routines_address_taken();
// Whether the routine is on any of the lists.
bool is_ctor_dtor_list_routine(const il_routine* routine);
// Writes the lists (after the routines have their symbols).
void emit_ctor_dtor_lists();
void reset_ctor_sections();
