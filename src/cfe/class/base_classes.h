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
  bdf_made = 0x40,  // an entry's first derivation is there
};

// Reads the base clause at ":" (C++), leaving the token at what follows it.
void scan_base_clause(class_def_state* cs);

// Forgets the previous unit's classes.
void init_base_classes_for_tu();

// Registers a direct base of the class with all its indirect bases; answers
// the direct base's entry. Used by the base clause and by generated classes.
il_base_class* add_base_class(il_type* derived, il_type* base, bool is_virtual, uint8_t access,
                              const struct source_position* position);

// One derivation of a base entry: its first (kept in the entry) or one of
// a virtual base's further ones. `entry` null: none.
struct base_derivation {
  il_base_class* entry = nullptr;
  il_base_class_derivation* further = nullptr;
  explicit operator bool() const { return entry != nullptr; }
  bool operator==(const base_derivation& o) const { return entry == o.entry && further == o.further; }
  bool operator!=(const base_derivation& o) const { return !(*this == o); }
};
uint8_t derivation_flags(base_derivation d);
uint8_t derivation_access(base_derivation d);
// Every derivation of the entry, the first first.
std::vector<base_derivation> derivations_of(const il_base_class* b);
// The entries a derivation passes, from the direct base of the derived
// class down to the base entry itself (empty for a direct derivation).
std::vector<il_base_class*> derivation_path(base_derivation d);
// The same from the base entry up (the order the links run in).
std::vector<il_base_class*> derivation_steps(base_derivation d);
// The access with which a direct base entry is inherited.
uint8_t direct_base_access(const il_base_class* direct);
// The derivation kept for the subobject (the only one of a non-virtual base).
base_derivation main_derivation(const il_base_class* b);
// The subobject is a virtual base or lies inside one along its main
// derivation ("struct D : virtual C", C : A: A inside D is where C is).
bool base_reached_through_virtual(const il_base_class* b);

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
// Whether class c is on the class's chain of primary bases (its primary
// base, that one's primary base and so on): the classes whose virtual
// tables the class's primary table extends.
bool on_primary_chain(const il_type* cls, const il_type* c);
