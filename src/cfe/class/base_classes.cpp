// The base clause of a class head and the base-class entries it makes.
// A class's list holds one entry per base subobject (a virtual base once),
// in post-order of the base specifiers: a base's own bases come before it.
#include "cfe/class/base_classes.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "cfe/class/class_specifier.h"
#include "cfe/decl/attributes.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/ms_attributes.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/line_map.h"
#include "cfe/driver/nesting.h"
#include "cfe/driver/pointer_map.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_entries.h"
#include "cfe/il/il_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/lookup.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/lookup_results.h"
#include "cfe/names/qualified_names.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbols.h"
#include "cfe/names/token_lookup.h"
#include "cfe/template/class_templates.h"
#include "cfe/template/template_args.h"
#include "cfe/types/class_layout.h"
#include "cfe/types/class_properties.h"
#include "cfe/types/types.h"

namespace {

il_class_type_supplement* supp(const il_type* cls) {
  cls = skip_typerefs(cls);
  return cls && is_class_type(cls) ? cls->class_part.class_supplement : nullptr;
}

// A derivation's path runs from the base entry up to the direct base of
// the derived class, so the path of an entry reached through a base ends
// in the path that reaches that base: each entry keeps one link (`via`)
// and its only derivation, and a virtual base reached again gets a further
// derivation record. A direct derivation has no path.
uint8_t derivation_flag_bits(bool direct, uint8_t access) {
  return static_cast<uint8_t>(((access & 3) << 4) | (direct ? bdf_direct : 0));
}

void set_first_derivation(il_base_class* entry, il_base_class* via, uint8_t access) {
  entry->via = via;
  entry->derivation_flags = static_cast<uint8_t>(derivation_flag_bits(!via, access) | bdf_made | bdf_main);
}

void append_derivation(il_base_class* entry, il_base_class* via, uint8_t access) {
  if (!entry->derivation_flags) {
    set_first_derivation(entry, via, access);
    return;
  }
  auto* d = static_cast<il_base_class_derivation*>(alloc_il_entry(sizeof(il_base_class_derivation)));
  d->via = via;
  d->flags = derivation_flag_bits(!via, access);
  il_base_class_derivation** tail = &base_class_extra(entry).derivations;
  while (*tail) tail = &(*tail)->next;
  *tail = d;
}

uint8_t combine_access(uint8_t member, uint8_t derivation) {
  if (derivation == as_inaccessible || member >= as_private) return as_inaccessible;
  if (derivation == as_private) return as_private;
  return member == derivation ? member : static_cast<uint8_t>(as_protected);
}

// Every base entry records the derivations that lead to it, so the records
// of a hierarchy grow with the number of its base subobjects: of the order
// of N^2 / 2 over the classes of a chain of N, doubling per level where
// each level repeats the bases of the one below. Beyond either limit the
// compilation stops with "program too large or complicated to compile"
// instead of exhausting memory: the subobjects of one class (a chain of N
// classes has N; repeated bases reach the limit in 16 levels, before the
// run has made many), and the whole run's entries (some 80 bytes of
// records each, about 1.3 GB in all; a chain of 5800 classes).
constexpr uint64_t derivation_step_budget = uint64_t(1) << 24;
constexpr size_t class_subobject_limit = size_t(1) << 16;
uint64_t derivation_steps_made;

void too_complicated(const source_position* position) {
  if (position && position->seq != 0) error_position = *position;
  catastrophe_here(144);
}

void count_derivation_step(const source_position* position) {
  if (++derivation_steps_made > derivation_step_budget) too_complicated(position);
}

// The direct base entries of a complete class, kept per class: every
// class derived from it walks them again, and scanning its whole list of
// base subobjects at each level of a deep hierarchy costs the cube of its
// depth. An entry is good while the list still starts and ends where it
// did when it was made. The list of a class grows only while its base
// clause is read: an entry made after that (settled) is good while the
// list starts where it did, and asking reads no entry of the list (a deep
// hierarchy asks once per base subobject, each a cache miss).
// A settled entry also keeps what a derived class's walk reads of each
// direct base, which then touches none of the base's own entries.
struct direct_bases_entry;
struct direct_base_fact {
  il_type* base;
  const direct_bases_entry* bases;  // the base's own entry (settled), or null for none
  uint8_t access;
  bool is_virtual;
};
struct direct_bases_entry {
  const il_base_class* head;
  const il_base_class* last;
  std::vector<il_base_class*> direct;
  std::vector<direct_base_fact> facts;  // of a settled entry, as `direct`
  size_t count;        // entries of the whole list
  bool virtual_bases;  // some entry of the whole list is a virtual base
  bool settled;
};

const direct_bases_entry* bases_entry_of(const il_type* cls);

void settle(direct_bases_entry& e) {
  e.settled = true;
  e.facts.clear();
  for (il_base_class* b : e.direct)
    e.facts.push_back({b->base, bases_entry_of(b->base), direct_base_access(b), (b->base_flags & bcf_virtual) != 0});
}
// The entries stay where they are made (a caller walks one while the walk
// makes others); the map holds their places.
std::deque<direct_bases_entry> direct_bases_entries;
pointer_map<direct_bases_entry*> direct_bases_cache;

const direct_bases_entry* bases_entry_of(const il_type* cls) {
  const il_class_type_supplement* bs = supp(cls);
  if (!bs || !bs->base_classes) return nullptr;
  // Settling asks for the bases' entries, which may grow the map.
  direct_bases_entry* entry = direct_bases_cache[bs];
  if (entry && entry->head == bs->base_classes) {
    if (entry->settled) return entry;
    if (!entry->last->next) {
      if (!class_is_being_defined(skip_typerefs(cls))) settle(*entry);
      return entry;
    }
  }
  if (!entry) entry = direct_bases_cache[bs] = &direct_bases_entries.emplace_back();
  direct_bases_entry& e = *entry;
  e.head = bs->base_classes;
  e.direct.clear();
  e.facts.clear();
  e.virtual_bases = false;
  e.settled = false;
  e.count = 0;
  for (il_base_class* b = bs->base_classes; b; b = b->next, ++e.count) {
    if (b->base_flags & bcf_direct) e.direct.push_back(b);
    if (b->base_flags & bcf_virtual) e.virtual_bases = true;
    e.last = b;
  }
  if (!class_is_being_defined(skip_typerefs(cls))) settle(e);
  return &e;
}

const std::vector<il_base_class*>& direct_bases_of(const il_type* cls) {
  static const std::vector<il_base_class*> none;
  const direct_bases_entry* e = bases_entry_of(cls);
  return e ? e->direct : none;
}

// The list of the class is about to grow: its entry is made again when
// next asked.
void forget_bases_entry(const il_class_type_supplement* bs) {
  if (direct_bases_entry** place = bs ? direct_bases_cache.find(bs) : nullptr; place && *place) {
    (*place)->head = nullptr;
    (*place)->settled = false;
  }
}

struct builder {
  il_type* derived;
  il_class_type_supplement* s;
  il_base_class** tail;
  // The class's entries by class, in list order: a deep hierarchy has many
  // entries, and every new one is matched against them. Most classes have
  // one entry, kept in `first_of_class` (two words a slot: the index is
  // made again for every derived class); the others of a class go in
  // `more_of_class`.
  pointer_map<il_base_class*> first_of_class;
  pointer_map<std::vector<il_base_class*>> more_of_class;
  size_t entries = 0;

  void index(il_base_class* e) {
    if (++entries > class_subobject_limit) too_complicated(&e->position);
    const void* key = class_identity(e->base);
    il_base_class*& first = first_of_class[key];
    if (!first)
      first = e;
    else
      more_of_class[key].push_back(e);
  }
  void append(il_base_class* e) {
    *tail = e;
    tail = &e->next;
    index(e);
  }
  // Indexes the entries appended since the last call: the whole list on the
  // first.
  void catch_up() {
    for (; *tail; tail = &(*tail)->next) index(*tail);
  }
  // Calls f for each entry of the class, in list order.
  template <typename F>
  void each(const void* key, F f) const {
    il_base_class* const* first = first_of_class.find(key);
    if (!first || !*first) return;
    f(*first);
    if (const std::vector<il_base_class*>* more = more_of_class.empty() ? nullptr : more_of_class.find(key))
      for (il_base_class* b : *more) f(b);
  }
  // The entry a base named again in the clause meets: the direct one of its
  // class, else the last of its class.
  il_base_class* named_again(const il_type* cls) const {
    il_base_class* found = nullptr;
    each(class_identity(cls), [&](il_base_class* b) {
      if (!found || !(found->base_flags & bcf_direct)) found = b;
    });
    return found;
  }
  il_base_class* find_entry(const il_type* cls, bool want_virtual) const {
    il_base_class* found = nullptr;
    each(class_identity(cls), [&](il_base_class* b) {
      if (!found && ((b->base_flags & bcf_virtual) != 0) == want_virtual) found = b;
    });
    return found;
  }
  // Two subobjects of one class make every one of them ambiguous. The
  // earlier entries were marked when the second came, so only the first
  // pair needs both marks: a class repeated through many paths would
  // otherwise rescan all its entries for each new one.
  void mark_ambiguous_with(il_base_class* entry) {
    if (more_of_class.empty()) return;
    const void* key = class_identity(entry->base);
    const std::vector<il_base_class*>* more = more_of_class.find(key);
    if (!more || more->empty()) return;
    if (more->size() == 1) {
      (*first_of_class.find(key))->base_flags |= bcf_ambiguous;
      more->front()->base_flags |= bcf_ambiguous;
    }
    entry->base_flags |= bcf_ambiguous;
  }

  // One subobject of class `cls` reached through the entries `via` leads
  // along (null for a direct base), then its own bases; the entry is
  // appended after them.
  // `known`: the entry of cls's direct bases when the caller has it (a
  // settled entry's fact), else it is looked up.
  // Room in the index for a direct base and all its own bases at once.
  void expect(const il_type* base) {
    const direct_bases_entry* bases = bases_entry_of(base);
    first_of_class.reserve(entries + 1 + (bases ? bases->count : 0));
  }
  il_base_class* add(il_type* cls, bool is_virtual, uint8_t access, il_base_class* via,
                     const source_position* position, const direct_bases_entry* const* known = nullptr) {
    check_nesting_depth("base class list");
    count_derivation_step(position);
    if (is_virtual) {
      if (il_base_class* v = find_entry(cls, true)) {
        append_derivation(v, via, access);
        if (!via) v->base_flags |= bcf_direct;
        return v;
      }
    }
    il_base_class* e = make_base_class();
    e->base = skip_typerefs(cls);
    e->base_type = cls;
    e->position = *position;
    e->base_flags = static_cast<uint8_t>((via ? 0 : bcf_direct) | (is_virtual ? bcf_virtual : 0));
    // The bases of a complete class: the walk below leaves its cache entry
    // as it is.
    const direct_bases_entry* bases = known && (!*known || (*known)->settled) ? *known : bases_entry_of(cls);
    set_first_derivation(e, via, access);
    if (bases && bases->settled) {
      for (const direct_base_fact& b : bases->facts)
        add(b.base, b.is_virtual, combine_access(b.access, access), e, position, &b.bases);
    } else if (bases) {
      for (il_base_class* b : bases->direct)
        add(b->base, (b->base_flags & bcf_virtual) != 0, combine_access(direct_base_access(b), access), e,
            position);
    }
    append(e);
    mark_ambiguous_with(e);
    return e;
  }
};

// Takes over what a derived class inherits of a direct base's facts.
void inherit_class_facts(il_type* derived, const il_type* base) {
  const il_type* b = skip_typerefs(base);
  if (class_is_polymorphic(b)) mark_class_polymorphic(derived);
  if (b->class_part.class_flags[ccf_dependent] & 0x80) derived->class_part.class_flags[ccf_dependent] |= 0x80;
}

// A class that needs a virtual-table pointer of its own or a base's.
bool is_dynamic(const il_type* cls) { return class_is_polymorphic(cls) || class_has_virtual_bases(cls); }

bool is_primary_of_some_base(const il_class_type_supplement* s, const il_type* cls) {
  for (il_base_class* b = s->base_classes; b; b = b->next) {
    il_class_type_supplement* bs = supp(b->base);
    if (bs && primary_base_of(bs) && classes_are_same(primary_base_of(bs)->base, cls)) return true;
  }
  return false;
}

// Nearly empty: a virtual-table pointer and nothing else.
bool nearly_empty(const il_type* cls) {
  const il_type* c = skip_typerefs(cls);
  if (!is_dynamic(c) || c->class_part.first_field) return false;
  const il_class_type_supplement* s = supp(c);
  int nonempty = 0;
  for (il_base_class* b = s ? s->base_classes : nullptr; b; b = b->next) {
    if (!(b->base_flags & bcf_direct) || (b->base_flags & bcf_virtual)) continue;
    if (class_is_empty(b->base)) continue;
    if (++nonempty > 1 || !nearly_empty(b->base)) return false;
  }
  return true;
}

// The primary base: the first non-virtual dynamic direct base, else the
// first nearly empty virtual base that is no other base's primary base
// (else the first nearly empty one).
void choose_primary_base(il_type* cls, il_class_type_supplement* s) {
  primary_base_of(s) = nullptr;
  for (il_base_class* b = s->base_classes; b; b = b->next)
    if ((b->base_flags & bcf_direct) && !(b->base_flags & bcf_virtual) && is_dynamic(b->base)) {
      primary_base_of(s) = b;
      return;
    }
  if (!class_has_virtual_bases(cls)) return;
  il_base_class* fallback = nullptr;
  for (il_base_class* b = s->base_classes; b; b = b->next) {
    if (!(b->base_flags & bcf_virtual) || !nearly_empty(b->base)) continue;
    if (!is_primary_of_some_base(s, b->base)) {
      primary_base_of(s) = b;
      return;
    }
    if (!fallback) fallback = b;
  }
  primary_base_of(s) = fallback;
}

void finish_base_classes(il_type* cls) {
  il_class_type_supplement* s = supp(cls);
  if (!s || !s->base_classes) return;
  // The main derivation of a virtual base: the one with the best access,
  // a direct one preferred on equal access.
  for (il_base_class* b = s->base_classes; b; b = b->next) {
    if (!(b->base_flags & bcf_virtual) || !further_derivations(b)) continue;
    const std::vector<base_derivation> all = derivations_of(b);
    base_derivation best = all.front();
    for (const base_derivation& d : all) {
      uint8_t a = derivation_access(d), ba = derivation_access(best);
      if (a < ba || (a == ba && (derivation_flags(d) & bdf_direct) && !(derivation_flags(best) & bdf_direct))) best = d;
    }
    for (const base_derivation& d : all) {
      uint8_t& flags = d.further ? d.further->flags : b->derivation_flags;
      flags = static_cast<uint8_t>(d == best ? flags | bdf_main : flags & ~bdf_main);
    }
  }
  choose_primary_base(cls, s);
}

struct specifier {
  uint8_t access;
  bool access_written = false;
  bool is_virtual = false;
};

void scan_access_and_virtual(specifier& sp) {
  for (;;) {
    token_kind k = current_token.kind;
    if (k == tok_public || k == tok_protected || k == tok_private) {
      if (sp.access_written) {
        error_at(243, &current_token.position);
      } else {
        sp.access = k == tok_public ? as_public : k == tok_protected ? as_protected : as_private;
        sp.access_written = true;
      }
    } else if (k == tok_virtual) {
      if (sp.is_virtual) error_at(241, &current_token.position);
      sp.is_virtual = true;
    } else {
      return;
    }
    next_token();
  }
}

// The class the base name denotes, or null after its message.
il_type* scan_base_name(il_type* derived) {
  source_position at = current_token.position;
  if (current_token.kind == tok_colon_colon || current_token.kind == tok_decltype) scan_qualified_name(0, nullptr);
  fe_symbol* t = nullptr;
  il_type* type = nullptr;
  if (current_token.kind == tok_decltype_construct) {
    // "decltype(e)" alone names the base.
    type = locator_special_type(&current_token.locator);
    next_token();
  } else {
    if (current_token.kind != tok_identifier) {
      error_at(40, &current_token.position);
      skip_to_stop_token();
      return nullptr;
    }
    bool error = false;
    fe_symbol* s = lookup_token_name(tlo_types_only, lkc_type, &error);
    next_token();
    if (error) return nullptr;
    if (!s) {
      error_at(263, &at);
      return nullptr;
    }
    if (lookup_result_is_ambiguous(s)) {
      error_at_entity(267, &at, s);
      return nullptr;
    }
    t = symbol_target(s);
    type = t ? type_of_type_symbol(t) : nullptr;
  }
  il_type* cls = type ? skip_typerefs(type) : nullptr;
  if (!type) {
    error_at(263, &at);
    return nullptr;
  }
  if (is_error_type(cls)) return nullptr;
  if (!is_class_type(cls)) {
    error_at(!t || t->kind == sk_type ? 265 : 263, &at);
    return nullptr;
  }
  if (cls->kind == tk_union) {
    error_at(265, &at);
    return nullptr;
  }
  // A class template instance named first here (through an alias
  // template's argument) is made now: a base must be complete.
  if (!classes_are_same(cls, derived) && !class_is_being_defined(cls)) complete_class_for_use(cls);
  if (classes_are_same(cls, derived) || class_is_being_defined(cls) || is_incomplete_type(cls)) {
    error_at_type(70, &at, type);
    return nullptr;
  }
  if (class_is_final(cls)) {
    error_at(2059, &at);
    return nullptr;
  }
  return type;
}

}  // namespace

uint8_t derivation_flags(base_derivation d) {
  if (!d) return 0;
  return d.further ? d.further->flags : d.entry->derivation_flags;
}

uint8_t derivation_access(base_derivation d) { return (derivation_flags(d) >> 4) & 3; }

std::vector<base_derivation> derivations_of(const il_base_class* b) {
  std::vector<base_derivation> all;
  auto* entry = const_cast<il_base_class*>(b);
  if (b->derivation_flags) all.push_back({entry, nullptr});
  for (il_base_class_derivation* d = further_derivations(b); d; d = d->next) all.push_back({entry, d});
  return all;
}

std::vector<il_base_class*> derivation_steps(base_derivation d) {
  std::vector<il_base_class*> steps;
  if (!d || (derivation_flags(d) & bdf_direct)) return steps;
  steps.push_back(d.entry);
  for (il_base_class* s = d.further ? d.further->via : d.entry->via; s; s = s->via) steps.push_back(s);
  return steps;
}

std::vector<il_base_class*> derivation_path(base_derivation d) {
  std::vector<il_base_class*> path = derivation_steps(d);
  std::reverse(path.begin(), path.end());
  return path;
}

base_derivation main_derivation(const il_base_class* b) {
  auto* entry = const_cast<il_base_class*>(b);
  if (b->derivation_flags & bdf_main) return {entry, nullptr};
  for (il_base_class_derivation* d = further_derivations(b); d; d = d->next)
    if (d->flags & bdf_main) return {entry, d};
  if (b->derivation_flags) return {entry, nullptr};
  return {};
}

uint8_t direct_base_access(const il_base_class* direct) {
  auto* entry = const_cast<il_base_class*>(direct);
  if (direct->derivation_flags & bdf_direct) return derivation_access({entry, nullptr});
  for (il_base_class_derivation* d = further_derivations(direct); d; d = d->next)
    if (d->flags & bdf_direct) return derivation_access({entry, d});
  return as_public;
}

bool base_reached_through_virtual(const il_base_class* b) {
  if (b->base_flags & bcf_virtual) return true;
  for (const il_base_class* s : derivation_steps(main_derivation(b)))
    if (s->base_flags & bcf_virtual) return true;
  return false;
}

bool class_is_polymorphic(const il_type* cls) {
  const il_type* c = skip_typerefs(cls);
  return c && is_class_type(c) && (c->class_part.class_flags[ccf_class] & 0x08);
}

void mark_class_polymorphic(il_type* cls) { skip_typerefs(cls)->class_part.class_flags[ccf_class] |= 0x08; }

bool class_has_virtual_bases(const il_type* cls) {
  const direct_bases_entry* e = bases_entry_of(cls);
  return e && e->virtual_bases;
}

const std::vector<il_base_class*>& direct_base_classes(const il_type* cls) { return direct_bases_of(cls); }

size_t base_subobject_count(const il_type* cls) {
  const direct_bases_entry* e = bases_entry_of(cls);
  return e ? e->count : 0;
}

namespace {

// A class's chain of primary bases (the classes whose virtual tables its
// primary table extends): its length, and the class 2^k steps down it for
// each k, so that a deep chain is asked whether it holds a class in a few
// steps instead of a walk along it at every level. Kept per class; made
// again when the class's primary base is not the one it was made from.
struct primary_chain_entry {
  const il_base_class* primary = nullptr;
  size_t depth = 0;
  std::vector<const il_type*> down;  // down[k]: 2^k steps
};
std::deque<primary_chain_entry> primary_chain_entries;
pointer_map<primary_chain_entry*> primary_chain_cache;

il_base_class* primary_of(const il_type* cls) {
  il_class_type_supplement* s = supp(cls);
  return s ? primary_base_of(s) : nullptr;
}

primary_chain_entry* cached_chain(const il_class_type_supplement* s) {
  primary_chain_entry** place = primary_chain_cache.find(s);
  return place && *place && (*place)->primary == primary_base_of(const_cast<il_class_type_supplement*>(s)) ? *place
                                                                                                       : nullptr;
}

// The entry of a class with a supplement; the classes down the chain whose
// entries are missing get theirs first, without recursion.
const primary_chain_entry& primary_chain_of(const il_type* cls) {
  std::vector<const il_type*> missing;
  for (const il_type* c = cls; c;) {
    const il_class_type_supplement* s = supp(c);
    if (!s || cached_chain(s)) break;
    missing.push_back(c);
    const il_base_class* p = primary_of(c);
    c = p ? p->base : nullptr;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    const il_class_type_supplement* s = supp(*it);
    primary_chain_entry*& place = primary_chain_cache[s];
    if (!place) place = &primary_chain_entries.emplace_back();
    primary_chain_entry& e = *place;
    e.primary = primary_of(*it);
    e.depth = 0;
    e.down.clear();
    const il_type* step = e.primary ? e.primary->base : nullptr;
    const il_class_type_supplement* ss = step ? supp(step) : nullptr;
    if (!ss) continue;
    const primary_chain_entry* below = cached_chain(ss);
    e.depth = below->depth + 1;
    e.down.push_back(step);
    // 2^(k+1) steps: 2^k steps, then 2^k more from there.
    for (size_t k = 0; k < below->down.size(); ++k) {
      const il_type* mid = e.down[k];
      const primary_chain_entry* m = cached_chain(supp(mid));
      if (!m || k >= m->down.size()) break;
      e.down.push_back(m->down[k]);
    }
  }
  return *cached_chain(supp(cls));
}

}  // namespace

bool on_primary_chain(const il_type* cls, const il_type* c) {
  // Asked only about classes at most this far down (a longer chain is too
  // deep to extend a table along).
  constexpr size_t farthest = 10000;
  if (!c || !supp(cls)) return false;
  const il_type* target = skip_typerefs(c);
  if (!supp(target) || class_identity(target) != static_cast<const void*>(target)) {
    // A class of another unit's correspondence: walked as written.
    for (size_t i = 0; i < farthest; ++i) {
      il_base_class* p = primary_of(cls);
      if (!p) return false;
      if (classes_are_same(p->base, c)) return true;
      cls = p->base;
    }
    return false;
  }
  const size_t from = primary_chain_of(cls).depth, to = primary_chain_of(target).depth;
  if (to >= from || from - to > farthest) return false;
  size_t steps = from - to;
  const il_type* at = cls;
  for (size_t k = 0; steps && at; ++k, steps >>= 1) {
    if (!(steps & 1)) continue;
    const il_class_type_supplement* s = supp(at);
    const primary_chain_entry* e = s ? cached_chain(s) : nullptr;
    if (!e || k >= e->down.size()) return false;
    at = e->down[k];
  }
  return at && classes_are_same(at, c);
}

void init_base_classes_for_tu() {
  direct_bases_cache.clear();
  direct_bases_entries.clear();
  primary_chain_cache.clear();
  primary_chain_entries.clear();
  derivation_steps_made = 0;
}

il_base_class* add_base_class(il_type* derived, il_type* base, bool is_virtual, uint8_t access,
                              const source_position* position) {
  il_class_type_supplement* s = supp(derived);
  forget_bases_entry(s);
  builder bld{derived, s, &s->base_classes, {}, {}};
  bld.catch_up();
  bld.expect(base);
  il_base_class* e = bld.add(base, is_virtual, access, nullptr, position);
  inherit_class_facts(derived, base);
  return e;
}

void scan_base_clause(class_def_state* cs) {
  il_type* cls = cs->cls;
  bool is_union = cls->kind == tk_union;
  if (is_union) error_at(242, &current_token.position);
  next_token();  // ":"
  push_stop_token_set();
  raise_stop_token(tok_comma);
  raise_stop_token(tok_lbrace);
  // One index of the class's entries for the whole clause: many direct
  // bases would otherwise have the list indexed again for each.
  il_class_type_supplement* supplement = cls->class_part.class_supplement;
  forget_bases_entry(supplement);
  builder bld{cls, supplement, supplement ? &supplement->base_classes : nullptr, {}, {}};
  for (;;) {
    il_attribute* attributes = token_starts_attribute() ? scan_attributes(4) : nullptr;
    il_ms_attribute* blocks = nullptr;
    append_ms_attribute_blocks(&blocks);
    specifier sp;
    sp.access = cls->kind == tk_class ? as_private : as_public;
    scan_access_and_virtual(sp);
    source_position at = current_token.position;
    // Whether the specifier names what the template binds: such a base
    // stays out of unqualified lookup in the members, as it was unknown
    // where the template was defined.
    template_binding_probe probe;
    install_template_binding_probe(&probe);
    il_type* base = scan_base_name(cls);
    if (current_token.kind == tok_ellipsis) {
      ++probe.params;  // a pack expansion: the pack is the template's
      next_token();
    }
    remove_template_binding_probe(&probe);
    const bool dependent = probe.params > 0 || (probe.injected_names > 0 && class_made_from_template(cls));
    if (base && !is_union) {
      if (!sp.access_written)
        remark_at_str(262, &at, cls->kind == tk_class ? "private" : "public");
      bld.catch_up();
      il_base_class* existing = bld.named_again(base);
      if (existing && (existing->base_flags & bcf_direct)) {
        error_at(264, &at);
      } else if (existing && sp.is_virtual && (existing->base_flags & bcf_virtual)) {
        // An indirect virtual base named again as a direct virtual base.
        append_derivation(existing, nullptr, sp.access);
        existing->base_flags |= bcf_direct;
        existing->position = at;
      } else {
        bld.expect(base);
        existing = bld.add(base, sp.is_virtual, sp.access, nullptr, &at);
        inherit_class_facts(cls, base);
      }
      if (dependent && existing && (existing->base_flags & bcf_direct)) existing->base_flags |= bcf_dependent;
      // A base class offers the interface-implementation target only (a
      // base refused above has had its message).
      if (blocks && existing && (existing->base_flags & bcf_direct) && !base_ms_attributes(existing))
        base_class_extra(existing).ms_attributes =
            apply_ms_attributes_to_entity(blocks, mat_interface_implementation, iek_base_class, existing);
      // Standard and GNU attributes are checked against the base specifier
      // (none applies to one: each gets its message).
      if (attributes && existing && (existing->base_flags & bcf_direct) && !base_attributes(existing))
        attach_attributes(existing, attributes, atk_base_class);
    }
    if (current_token.kind != tok_comma) break;
    next_token();
  }
  lower_stop_token(tok_lbrace);
  lower_stop_token(tok_comma);
  pop_stop_token_set();
  finish_base_classes(cls);
}
