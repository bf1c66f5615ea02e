/*
 * Sets up and resets the record that carries a name through lookup. The initialisers first copy
 * the empty template and then fill in fields, so nothing of an earlier name survives. The symbol
 * field doubles as a cache that lookups return unasked, and two state flags steer it: one makes
 * lookups find nothing, the other protects the symbol from being cleared.
 */
#include "cfe/names/name_locator.h"

#include <cstring>

#include "cfe/diag/diag_entry.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/il/il_types.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/symbols.h"
#include "cfe/types/types.h"

void make_error_locator(name_locator* l) {
  *l = empty_name_locator;
  l->position = error_position;
  l->state_flags |= nls_in_error;
}

void init_locator_from_symbol(name_locator* l, fe_symbol* s) {
  *l = empty_name_locator;
  l->identifier = s->identifier;
  l->position = s->position;
  l->symbol = s;
  if (symbol_is_member(s)) {
    l->qualifier = s->parent;
    // The qualifier is an untyped pointer; this bit is what lets locator_class_qualifier read it
    // as a class type.
    l->name_flags |= lnf_class_qualified;
  } else {
    l->qualifier = s->parent;
  }
  if (symbol_not_bound(s)) l->state_flags |= nls_in_error;
}

void make_error_symbol_for_locator(name_locator* l) {
  // The identifier must be read before the template overwrites the locator.
  identifier_entry* id = l->identifier ? l->identifier : error_identifier();
  *l = empty_name_locator;
  l->position = error_position;
  // The fixed bit makes clear_locator_cache leave the error symbol in place.
  l->state_flags |= nls_in_error | nls_symbol_fixed;
  l->identifier = id;
  fe_symbol* s = alloc_symbol(sk_undefined, id, error_position);
  enter_symbol_unscoped(s);
  l->symbol = s;
}

void init_unnamed_locator(name_locator* l) {
  *l = empty_name_locator;
  l->position = null_source_position;
  l->identifier = unnamed_identifier(unnamed_locator);
}

void clear_locator_qualifier(name_locator* l) {
  l->qual_flags &= static_cast<std::uint8_t>(~(lqf_qualified | lqf_global | lqf_global_only));
  l->qualifier = nullptr;
  l->name_flags &= static_cast<std::uint8_t>(~lnf_class_qualified);
}

// A leading "~" decides at once, qualified or not. Otherwise the name must be qualified and share
// its identifier entry with the class: C::C qualifies, a plain C does not.
bool locator_names_ctor_or_dtor(const name_locator* l) {
  if (!l->identifier) return false;
  const char* name = l->identifier->name;
  if (name[0] == '~') return true;
  if (name[0] == '!' && (fe_settings.cppcli_enabled || fe_settings.cppcx_enabled)) return true;
  if (!(l->qual_flags & lqf_qualified)) return false;
  il_type* cls = skip_typerefs(locator_class_qualifier(l));
  if (!cls || !cls->header.symbol) return false;
  return cls->header.symbol->identifier == l->identifier;
}

void clear_locator_cache(name_locator* l) {
  if (l->state_flags & nls_symbol_fixed) return;
  l->symbol = nullptr;
  l->state_flags &= static_cast<std::uint8_t>(~nls_anachronism);
}
