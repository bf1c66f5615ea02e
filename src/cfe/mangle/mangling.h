// External names of C++ entities: the mangled names of routines and
// variables (the common C++ ABI's scheme), and the naming pass that gives
// every entity of a unit its name before the IL is lowered.
#pragma once

#include <cstddef>
#include <string>

struct il_routine;
struct il_variable;
struct il_type;

// Whether the entity's external name is its mangled name (not for main,
// extern "C" routines and variables of the global namespace).
bool routine_needs_mangled_name(const il_routine* routine);
bool variable_needs_mangled_name(const il_variable* variable);

// The mangled text without storing it.
std::string mangled_name_of_routine(const il_routine* routine);
// A constructor or destructor variant: "C1", "C2", "D0", "D1", "D2".
std::string mangled_name_of_routine(const il_routine* routine, const char* variant_code);
std::string mangled_name_of_variable(const il_variable* variable);
// The name of a static local of the routine of that external name: the
// index counts the earlier statics of the same name in the routine.
std::string mangled_name_of_local_static(const il_variable* variable, const char* routine_name, int index);
// The mangled form of a type alone (no "_Z"), for tests and reports.
std::string mangled_type_text(const il_type* type);
// Whether the type is an unnamed class or enumeration of a namespace
// without a typedef name for linkage: its name ("__C<n>", "__E<n>") is made
// up for this unit alone.
bool type_name_is_generated(const il_type* type);
// The ABI's <seq-id> for n: base 36, digits then capitals.
std::string sequence_id_text(size_t n);

// Give the entity its external name when it needs one and has none yet;
// answers the external name (or the source name).
const char* mangle_routine_name(il_routine* routine);
// A function template instance named only in unevaluated operands and never
// defined here: nothing in the object refers to it, and it is not named
// (its signature may hold expressions that no external name spells).
bool routine_named_only(const il_routine* routine);
const char* mangle_variable_name(il_variable* variable);

// While one lives, the names made share their spellings of the template
// argument lists they meet: a unit's names are made one after another from
// the same IL, which must not change meanwhile.
struct naming_batch {
  naming_batch();
  ~naming_batch();
  naming_batch(const naming_batch&) = delete;
  naming_batch& operator=(const naming_batch&) = delete;
};

// Names every routine and namespace-scope variable of the current unit.
void assign_external_names(int unit_independent);
