// Base-class clauses and derivation records: the base specifiers of a
// class head, the base-class entries of every direct and indirect base
// (each with the derivations by which it is reached), the list of virtual
// bases and the primary base.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct class_def_state;
struct il_type;
struct il_base_class;
struct il_base_class_derivation;

#include "cfe/il/il_entries.h"  // access values (as_): smaller is more accessible

// Derivation flags (il_base_class_derivation::flags); bits 4-5 hold the
// access of the derivation.
enum : uint8_t {
  bdf_direct = 0x01,
  bdf_main = 0x02,
};

// Reads the base clause at ":" (C++), leaving the token at what follows it.
void scan_base_clause(class_def_state* cs);

// Forgets the previous unit's classes.
void init_base_classes_for_tu();

// Registers a direct base of the class with all its indirect bases; answers
// the direct base's entry. Used by the base clause and by generated classes.
il_base_class* add_base_class(il_type* derived, il_type* base, bool is_virtual, uint8_t access,
                              const struct source_position* position);

uint8_t derivation_access(const il_base_class_derivation* d);
// The entries a derivation passes, from the direct base of the derived
// class down to the base entry itself (empty for a direct derivation).
std::vector<il_base_class*> derivation_path(const il_base_class_derivation* d);
// The access with which a direct base entry is inherited.
uint8_t direct_base_access(const il_base_class* direct);
// The derivation kept for the subobject (the only one of a non-virtual base).
il_base_class_derivation* main_derivation(const il_base_class* b);

// A class has virtual functions (own or inherited); the layout then gives it
// a virtual-table pointer unless it shares its primary base's.
bool class_is_polymorphic(const il_type* cls);
void mark_class_polymorphic(il_type* cls);
bool class_has_virtual_bases(const il_type* cls);
// The direct base entries of a complete class in list order, kept per
// class: its list of base subobjects also holds every indirect one.
const std::vector<il_base_class*>& direct_base_classes(const il_type* cls);
// The entries of the class's list of base subobjects, counted once.
size_t base_subobject_count(const il_type* cls);
