// Overriding, slots and abstract classes. An override of base function B
// by F is recorded on the base entry through which B was found; the slot
// of F is B's when B lies on the chain of primary bases (whose virtual
// table F's class extends), else a new one after the primary base's.
#include "cfe/class/virtual_functions.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cfe/class/access_control.h"
#include "cfe/class/base_classes.h"
#include "cfe/class/class_specifier.h"
#include "cfe/class/member_functions.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/diag/line_map.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/nesting.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_entries.h"
#include "cfe/il/il_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/class_lookup.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/symbols.h"
#include "cfe/stmt/return_deduction.h"
#include "cfe/types/class_layout.h"
#include "cfe/types/conversions.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/types.h"

namespace {

il_class_type_supplement* supp(const il_type* cls) {
  cls = cls ? skip_typerefs(cls) : nullptr;
  return cls && is_class_type(cls) ? cls->class_part.class_supplement : nullptr;
}

// The class's member routines, in declaration order.
il_routine* first_member_routine(const il_class_type_supplement* s) {
  return s && s->member_scope ? s->member_scope->routines : nullptr;
}

bool is_virtual(const il_routine* r) { return r->routine_flags[0] & rf0_virtual; }
bool is_pure(const il_routine* r) { return r->routine_flags[0] & rf0_pure_virtual; }
bool is_destructor(const il_routine* r) { return r->special_kind == sfk_destructor; }

il_type* class_of_routine(const il_routine* r) {
  const fe_symbol* s = r->header.symbol;
  return s && symbol_is_member(s) ? skip_typerefs(static_cast<il_type*>(s->parent)) : nullptr;
}

uint8_t this_qualifiers(const il_routine* r) {
  const il_type* t = skip_typerefs(r->type);
  return t && t->kind == tk_routine && t->routine.routine_supplement ? t->routine.routine_supplement->member_qualifiers
                                                                        : 0;
}

il_type* return_type(const il_routine* r) {
  const il_type* t = skip_typerefs(r->type);
  return t && t->kind == tk_routine ? t->routine.return_type : nullptr;
}

// Calls fn for each member function the class itself declares with the
// name; false when a data member of the name hides the base's functions.
template <typename Fn>
bool each_own_function(const il_type* cls, const identifier_entry* id, Fn fn) {
  name_list_header* h = class_member_names(cls);
  if (!h || !id) return true;
  for (fe_symbol* s = find_symbol_in_scope_table(h, id); s; s = s->next_same_name) {
    if (!symbol_is_member(s) || skip_typerefs(static_cast<il_type*>(s->parent)) != skip_typerefs(cls)) continue;
    if (s->kind == sk_field || s->kind == sk_static_data_member) return false;
    if (s->kind == sk_member_function && s->data) {
      fn(static_cast<il_routine*>(s->data));
    } else if (s->kind == sk_overloaded_function) {
      for (fe_symbol* m = static_cast<fe_symbol*>(s->data); m; m = m->next_binding)
        if (m->kind == sk_member_function && m->data) fn(static_cast<il_routine*>(m->data));
    }
  }
  return true;
}

il_routine* own_destructor(const il_type* cls) {
  il_class_type_supplement* s = supp(cls);
  for (il_routine* r = first_member_routine(s); r; r = r->next)
    if (is_destructor(r)) return r;
  return nullptr;
}

// Whether the overrider's return type may differ from the overridden one's
// as it does; *covariant when it is a pointer or reference to a derived class.
bool covariant_return_ok(il_type* r1, il_type* r2, bool* covariant) {
  *covariant = false;
  if (!r1 || !r2 || is_error_type(r1) || is_error_type(r2)) return true;
  if (types_are_equivalent(r1, r2, 0)) return true;
  const il_type* a = skip_typerefs(r1);
  const il_type* b = skip_typerefs(r2);
  bool pointers = is_pointer_type(a) && is_pointer_type(b);
  bool references = is_lvalue_reference_type(a) && is_lvalue_reference_type(b);
  bool rvalue_refs = is_rvalue_reference_type(a) && is_rvalue_reference_type(b);
  if (!pointers && !references && !rvalue_refs) return false;
  if (get_type_qualifiers(a, 1) != get_type_qualifiers(b, 1)) return false;
  il_type* p1 = pointed_to_type(a);
  il_type* p2 = pointed_to_type(b);
  il_type* c1 = skip_typerefs(p1);
  il_type* c2 = skip_typerefs(p2);
  if (!is_class_type(c1) || !is_class_type(c2)) return false;
  uint8_t q1 = get_type_qualifiers(p1, 1), q2 = get_type_qualifiers(p2, 1);
  if (q1 & ~q2) return false;
  if (classes_are_same(c1, c2)) return true;
  if (is_incomplete_type(c1) && !class_is_being_defined(c1)) return false;
  il_base_class* base = find_base_class(c1, c2);
  if (!base || (base->base_flags & bcf_ambiguous) || !base_class_accessible(c1, base)) return false;
  *covariant = true;
  return true;
}

namespace {

// Overrides whose exception specifications are compared at the completion
// of the overrider's class.
struct deferred_override_check {
  il_routine* overrider;
  il_routine* overridden;
  source_position position;
};
std::vector<deferred_override_check> deferred_override_checks;

bool specification_settled_at_completion(const il_routine* f) {
  if (!is_destructor(f) || !fe_settings.sw[opt_implicit_noexcept] || !fe_settings.sw[opt_exceptions]) return false;
  const il_type* t = skip_typerefs(f->type);
  return t && t->kind == tk_routine && t->routine.routine_supplement &&
         !t->routine.routine_supplement->exception_specification;
}

void perform_exception_spec_override_checks(const il_type* cls) {
  // A template pattern's destructor gets its specification in each
  // instance, which is checked then.
  const bool pattern = is_dependent_class_or_template_param(cls) != 0;
  std::vector<deferred_override_check> later;
  for (const deferred_override_check& c : deferred_override_checks) {
    if (class_of_routine(c.overrider) != cls) {
      later.push_back(c);
      continue;
    }
    if (!pattern && !exception_specs_allow(c.overridden->type, c.overrider->type))
      diag_at_inserts(ds_discretionary, 768, &c.position, "nn", c.overrider->header.symbol,
                      c.overridden->header.symbol);
  }
  deferred_override_checks.swap(later);
}

}  // namespace

void record_override(il_routine* f, il_routine* b, il_base_class* entry, const source_position* pos) {
  if (b->routine_flags[17] & rf17_final) {
    diag_at_entity(ds_error, 2005, pos, b->header.symbol);
    return;
  }
  bool f_deleted = (f->routine_flags[12] & rf12_deleted) != 0;
  if (f_deleted != ((b->routine_flags[12] & rf12_deleted) != 0))
    diag_at_entity(ds_error, f_deleted ? 1943 : 1944, pos, b->header.symbol);
  bool covariant = false;
  if (!covariant_return_ok(return_type(f), return_type(b), &covariant)) {
    diag_at_inserts(ds_error, 318, pos, "tn", return_type(b), b->header.symbol);
    return;
  }
  // An overrider may not allow more exceptions than the function it
  // overrides (an implicitly declared one's specification is computed). A
  // destructor written without one takes the implicit one when the class
  // is complete: it is compared then.
  if (!(f->routine_flags[12] & rf12_implicitly_declared)) {
    if (specification_settled_at_completion(f)) deferred_override_checks.push_back({f, b, *pos});
    else if (!exception_specs_allow(b->type, f->type))
      diag_at_inserts(ds_discretionary, 768, pos, "nn", f->header.symbol, b->header.symbol);
  }
  auto* o = static_cast<il_overriding_virtual_function*>(alloc_il_entry(sizeof(il_overriding_virtual_function)));
  o->overriding = f;
  o->overridden = b;
  il_overriding_virtual_function*& list = base_overridings_head(entry);
  o->next = list;
  list = o;
  f->routine_flags[17] |= rf17_overrides;
}

// The function that overrides f in cls itself, if any.
il_routine* own_overrider(const il_type* cls, const il_routine* f) {
  il_class_type_supplement* s = supp(cls);
  for (il_base_class* b = s ? s->base_classes : nullptr; b; b = b->next)
    for (il_overriding_virtual_function* o = base_overridings(b); o; o = o->next)
      if (o->overridden == f) return o->overriding;
  return nullptr;
}

il_routine* final_overrider_in(const il_type* cls, il_routine* f) {
  check_nesting_depth("base class list");
  if (il_routine* o = own_overrider(cls, f)) return o;
  const il_type* fc = class_of_routine(f);
  il_class_type_supplement* s = supp(cls);
  il_routine* found = f;
  for (il_base_class* b = s ? s->base_classes : nullptr; b; b = b->next) {
    if (!(b->base_flags & bcf_direct) || classes_are_same(b->base, fc) || !find_base_class(b->base, fc)) continue;
    il_routine* r = final_overrider_in(b->base, f);
    if (r != f) found = r;
  }
  return found;
}

bool compute_abstract(const il_type* cls) {
  il_class_type_supplement* s = supp(cls);
  if (!s) return false;
  for (il_routine* r = first_member_routine(s); r; r = r->next)
    if (is_pure(r)) return true;
  // Without virtual bases each subobject's final overrider here is the
  // class's own one or that of the direct base holding the subobject: when
  // no direct base is abstract, no pure function is left, and the bases of
  // a deep hierarchy need no walk at every level.
  if (!class_has_virtual_bases(cls) && !is_template_dependent_class(cls)) {
    bool abstract_base = false;
    for (const il_base_class* b : direct_base_classes(cls)) abstract_base = abstract_base || class_is_abstract(b->base);
    if (!abstract_base) return false;
  }
  for (il_base_class* b = s->base_classes; b; b = b->next) {
    // A pure function is virtual and makes its class polymorphic: the
    // members of the other bases need no walk at every level of a deep
    // hierarchy.
    if (!class_is_polymorphic(b->base)) continue;
    il_class_type_supplement* bs = supp(b->base);
    for (il_routine* r = first_member_routine(bs); r; r = r->next)
      if (is_pure(r) && is_pure(final_overrider_in(cls, r))) return true;
  }
  return false;
}

// An overrider whose result must be converted to the overridden
// function's (a class reached through a virtual base or at a non-zero
// offset) cannot share its slot: it gets a slot of its own.
bool result_needs_adjusting(const il_routine* f, const il_routine* b) {
  il_type* mine = return_type(f);
  il_type* theirs = return_type(b);
  if (!mine || !theirs) return false;
  const il_type* a = skip_typerefs(mine);
  const il_type* c = skip_typerefs(theirs);
  if (!(is_pointer_type(a) || is_reference_type(a)) || !(is_pointer_type(c) || is_reference_type(c))) return false;
  il_type* derived = skip_typerefs(pointed_to_type(a));
  il_type* base = skip_typerefs(pointed_to_type(c));
  if (!is_class_type(derived) || !is_class_type(base) || classes_are_same(derived, base)) return false;
  il_base_class* entry = find_base_class(derived, base);
  return entry && ((entry->base_flags & bcf_virtual) || entry->base_offset != 0);
}

// The final overriders in cls of f, a function of class fc whose subobject
// in cls is unique: cls's own overrider, else those its direct bases holding
// fc give, less any that a class derived from its class overrides again.
// Per class once (memo): the paths to a shared base meet again and again.
const std::vector<il_routine*>& final_overriders_in(const il_type* cls, il_routine* f, const il_type* fc,
                                                   std::unordered_map<const il_type*, std::vector<il_routine*>>& memo) {
  check_nesting_depth("base class list");
  auto found = memo.find(cls);
  if (found != memo.end()) return found->second;
  std::vector<il_routine*> out;
  if (il_routine* o = own_overrider(cls, f)) {
    out.push_back(o);
  } else {
    il_class_type_supplement* s = supp(cls);
    for (il_base_class* b = s ? s->base_classes : nullptr; b; b = b->next) {
      if (!(b->base_flags & bcf_direct)) continue;
      if (classes_are_same(b->base, fc)) {
        out.push_back(f);
        continue;
      }
      if (!find_base_class(b->base, fc)) continue;
      for (il_routine* r : final_overriders_in(b->base, f, fc, memo))
        if (std::find(out.begin(), out.end(), r) == out.end()) out.push_back(r);
    }
    std::vector<il_routine*> kept;
    for (il_routine* r : out) {
      bool dominated = false;
      for (il_routine* other : out)
        if (other != r && find_base_class(class_of_routine(other), class_of_routine(r))) dominated = true;
      if (!dominated) kept.push_back(r);
    }
    out.swap(kept);
  }
  return memo[cls] = std::move(out);
}

// A virtual function of a base reached along several paths (through a
// virtual base) whose overriders there dominate none of the others has no
// unique final overrider: a call through the base could reach either.
void report_ambiguous_overriders(const il_type* cls, il_class_type_supplement* s) {
  if (!class_has_virtual_bases(cls) || is_template_dependent_class(cls)) return;
  for (il_base_class* e = s->base_classes; e; e = e->next) {
    if (e->base_flags & bcf_ambiguous) continue;
    for (il_routine* f = first_member_routine(supp(e->base)); f; f = f->next) {
      if (!is_virtual(f)) continue;
      std::unordered_map<const il_type*, std::vector<il_routine*>> memo;
      if (final_overriders_in(cls, f, skip_typerefs(e->base), memo).size() > 1)
        diag_at_entity(ds_discretionary, 319, &cls->header.position, f->header.symbol);
    }
  }
}

void assign_virtual_slots(il_type* cls, il_class_type_supplement* s) {
  int count = 0;
  if (il_base_class* p = primary_base_of(s)) count = virtual_slot_count(p->base);
  for (il_routine* r = first_member_routine(s); r; r = r->next) {
    if (!is_virtual(r) || r->virtual_index >= 0) continue;
    for (il_base_class* b = s->base_classes; b && r->virtual_index < 0; b = b->next)
      for (il_overriding_virtual_function* o = base_overridings(b); o; o = o->next)
        if (o->overriding == r && o->overridden->virtual_index >= 0 && on_primary_chain(cls, class_of_routine(o->overridden)) &&
            !result_needs_adjusting(r, o->overridden)) {
          r->virtual_index = o->overridden->virtual_index;
          break;
        }
    if (r->virtual_index >= 0) continue;
    if (count >= 0x7ffe) {
      error_at(317, &r->header.position);
      count = 0;
    }
    r->virtual_index = static_cast<int16_t>(count);
    count += is_destructor(r) ? 2 : 1;
  }
  s->virtual_slot_count = static_cast<uint32_t>(count);
}

}  // namespace

uint8_t scan_virt_specifiers() {
  uint8_t v = 0;
  for (;;) {
    if (current_token.kind != tok_identifier || !current_token.locator.identifier) return v;
    const char* text = current_token.locator.identifier->name;
    uint8_t bit = 0;
    if (text && std::string_view(text) == "override") bit = vs_override;
    else if (text && std::string_view(text) == "final") bit = vs_final;
    if (!bit) return v;
    if (v & bit) error_at(241, &current_token.position);
    v |= bit;
    next_token();
  }
}

bool scan_pure_specifier() {
  if (current_token.kind != tok_equal) return false;
  std::uint32_t serial;
  if (peek_token_kind(&serial, nullptr) != tok_int_constant) return false;
  next_token();
  source_position at = current_token.position;
  bool zero = constant_is_zero(&current_token.constant) != 0;
  if (!zero) error_at(321, &at);
  next_token();
  return zero;
}

void check_virtual_override(il_routine* f, il_type* cls, bool virtual_written, uint8_t virt, bool pure,
                            const source_position* pos) {
  if (!f || !cls) return;
  if (is_static_member_function(f)) {
    if (virtual_written) error_at(315, pos);
    // A static member function overrides nothing and cannot be final.
    if (virt & vs_override) error_at(1470, pos);
    else if (virt & vs_final) error_at(1469, pos);
    f->routine_flags[0] &= static_cast<uint8_t>(~rf0_virtual);
    return;
  }
  bool is_virt = virtual_written;
  bool overrides = false;
  const identifier_entry* id = f->header.symbol ? f->header.symbol->identifier : nullptr;
  il_class_type_supplement* s = supp(cls);
  for (il_base_class* e = s ? s->base_classes : nullptr; e; e = e->next) {
    if (is_destructor(f)) {
      il_routine* d = own_destructor(e->base);
      if (d && is_virtual(d)) {
        record_override(f, d, e, pos);
        overrides = is_virt = true;
      }
      continue;
    }
    if (f->special_kind == sfk_constructor) break;
    each_own_function(e->base, id, [&](il_routine* b) {
      if (!is_virtual(b) || this_qualifiers(b) != this_qualifiers(f)) return;
      if (!routine_parameters_equivalent(f->type, b->type, 0, nullptr)) return;
      record_override(f, b, e, pos);
      overrides = is_virt = true;
    });
  }
  if (virt & vs_override) f->routine_flags[17] |= rf17_override_written;
  if ((virt & vs_override) && !overrides) error_at(1470, pos);
  if (virt & vs_final) {
    if (!is_virt) {
      error_at(1469, pos);
      virt = static_cast<uint8_t>(virt & ~vs_final);
    } else {
      f->routine_flags[17] |= rf17_final;
    }
  }
  if (pure) {
    if (!is_virt) error_at(320, pos);
    else f->routine_flags[0] |= rf0_pure_virtual;
  }
  if (is_virt) {
    f->routine_flags[0] |= rf0_virtual;
    mark_class_polymorphic(cls);
    // Its type must be known where the class's table is laid out.
    if (return_type_undeduced(f)) {
      error_at(2708, pos);
      drop_return_type_deduction(f);
    }
  }
}

void finish_class_virtuals(il_type* cls) {
  il_class_type_supplement* s = supp(cls);
  if (!s) return;
  assign_virtual_slots(cls, s);
  report_ambiguous_overriders(cls, s);
  perform_exception_spec_override_checks(skip_typerefs(cls));
  if (compute_abstract(cls)) skip_typerefs(cls)->class_part.class_flags[ccf_class] |= 0x01;
}

bool class_is_abstract(const il_type* cls) {
  const il_type* c = cls ? skip_typerefs(cls) : nullptr;
  return c && is_class_type(c) && (c->class_part.class_flags[ccf_class] & 0x01);
}

bool check_abstract_class_type(const il_type* type, int message, const source_position* pos) {
  const il_type* t = type ? skip_typerefs(type) : nullptr;
  while (t && t->kind == tk_array) t = skip_typerefs(t->array.element_type);
  if (!class_is_abstract(t)) return false;
  error_at_type(message, pos, type);
  return true;
}

int virtual_slot_count(const il_type* cls) {
  il_class_type_supplement* s = supp(cls);
  return s ? static_cast<int>(s->virtual_slot_count) : 0;
}

std::vector<il_routine*> primary_virtual_table(const il_type* cls) {
  std::vector<il_routine*> table(static_cast<size_t>(virtual_slot_count(cls)), nullptr);
  std::vector<const il_type*> chain;
  for (const il_type* c = skip_typerefs(cls); c && chain.size() < 10000;) {
    chain.push_back(c);
    il_class_type_supplement* s = supp(c);
    c = s && primary_base_of(s) ? skip_typerefs(primary_base_of(s)->base) : nullptr;
  }
  // From the innermost primary base out: later classes replace entries.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    il_class_type_supplement* s = supp(*it);
    for (il_routine* r = first_member_routine(s); r; r = r->next) {
      if (!is_virtual(r) || r->virtual_index < 0) continue;
      size_t i = static_cast<size_t>(r->virtual_index);
      for (size_t k = 0; k < (is_destructor(r) ? 2u : 1u) && i + k < table.size(); ++k) table[i + k] = r;
    }
  }
  for (il_routine*& r : table)
    if (r) r = final_overrider_in(cls, r);
  return table;
}

il_routine* final_overrider(const il_type* cls, il_routine* f) { return final_overrider_in(cls, f); }
