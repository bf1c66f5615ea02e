// The record that carries a name from the lexer to lookup and to the
// declaration code: the identifier as written, where it was written, how it
// was qualified and, once looked up, the symbol it denotes.
#pragma once

#include <cstdint>

#include "cfe/diag/line_map.h"

struct identifier_entry;
struct fe_symbol;
struct il_type;

struct name_locator {
  identifier_entry* identifier;  // null for an unnamed locator
  source_position position;
  std::uint8_t qual_flags;   // lqf_ bits: how the name was written
  std::uint8_t state_flags;  // nls_ bits
  std::uint8_t name_flags;   // lnf_ bits
  fe_symbol* symbol;  // result of the last lookup
  // The class or enum type, or the namespace, that qualifies the name;
  // null when unqualified or qualified by the global namespace alone.
  void* qualifier;
  fe_symbol* accessor_owner;
  void* template_args;
  void* qualifier_record;
  // The operator kind, the conversion's target type, the destructor's type
  // or a decltype construct's type.
  std::uintptr_t special_type;
};

enum : std::uint8_t {
  lqf_qualified = 0x01,
  lqf_global = 0x02,         // begins with "::"
  lqf_global_only = 0x04,    // qualified by the global namespace alone
  lqf_operator = 0x08,
  lqf_conversion = 0x10,
  lqf_destructor = 0x20,
  lqf_finalizer = 0x40,
  lqf_literal_operator = 0x80,
};
enum : std::uint8_t {
  nls_anachronism = 0x01,       // found through the nested-class anachronism
  nls_scanned = 0x04,           // through qualified-name scanning
  nls_destructor_context = 0x08,
  nls_destructor_type_scanned = 0x10,
  nls_constructor_name = 0x20,  // names the qualifying class's constructor
  nls_in_error = 0x40,          // every lookup of it finds nothing
  nls_symbol_fixed = 0x80,      // `symbol` must not be cleared
};
enum : std::uint8_t {
  lnf_template_id = 0x01,
  lnf_class_qualified = 0x02,
  lnf_placeholder_args = 0x04,
  lnf_super_qualifier = 0x08,
  lnf_super_seen = 0x10,
  lnf_accessor = 0x20,
  lnf_access_reported = 0x40,  // an access violation of the name was reported
};

// The unnamed, error-free template every new locator is copied from.
extern const name_locator empty_name_locator;

inline il_type* locator_special_type(const name_locator* l) {
  return reinterpret_cast<il_type*>(l->special_type);
}
inline il_type* locator_class_qualifier(const name_locator* l) {
  return (l->name_flags & lnf_class_qualified) ? static_cast<il_type*>(l->qualifier) : nullptr;
}

// The locator becomes an error locator: the empty template at the current
// error position, flagged in error.
void make_error_locator(name_locator* l);
// The locator names the symbol: its identifier, position, parent and two
// flags (member of a class, not bound).
void init_locator_from_symbol(name_locator* l, fe_symbol* s);
// An error locator with a new error symbol (kind 13) entered with no scope.
void make_error_symbol_for_locator(name_locator* l);
// The unnamed locator: the shared "<unnamed>" identifier at the null
// position.
void init_unnamed_locator(name_locator* l);
// Clears the qualification (qualified, global, global-only, the qualifier
// and the class-qualified bit).
void clear_locator_qualifier(name_locator* l);
// Qualified and named like the qualifying class, or a "~" (or "!") name.
bool locator_names_ctor_or_dtor(const name_locator* l);
// Clears the cached symbol and the anachronism bit unless the symbol is
// fixed.
void clear_locator_cache(name_locator* l);
