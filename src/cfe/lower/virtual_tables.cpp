#include "cfe/lower/virtual_tables.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "cfe/class/base_classes.h"
#include "cfe/class/member_functions.h"
#include "cfe/class/virtual_functions.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/decl/predeclared.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/nesting.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_roots.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_type_copies.h"
#include "cfe/il/il_types.h"
#include "cfe/il/scope_lists.h"
#include "cfe/lower/ctor_dtor_calls.h"
#include "cfe/lower/exception_markers.h"
#include "cfe/lower/lower_helpers.h"
#include "cfe/lower/rtti_objects.h"
#include "cfe/lower/thunks.h"
#include "cfe/lower/unit_local.h"
#include "cfe/mangle/mangling.h"
#include "cfe/operand/base_class_casts.h"
#include "cfe/names/namespace_lookup.h"
#include "cfe/names/scope_stack.h"
#include "cfe/operand/overload_candidates.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/types/class_layout.h"
#include "cfe/types/target_desc.h"
#include "cfe/types/type_sizes.h"
#include "cfe/types/types.h"

namespace {

// What the lowering keeps of a class with virtual functions: the members
// of classes join the file scope before code is lowered, so the slots and
// the key function are taken while the classes still list them.
// One step from the complete class down to a base subobject.
struct subobject_step {
  const il_type* cls;
  uint64_t offset;  // in the complete class
  int parent;       // the step of the class it is a base of; -1 for the complete class
  bool is_virtual = false;  // a virtual base (of the complete class)
  int vbase = -1;           // the step of the virtual base it lies in (itself for one)
  bool own_part = false;    // it has a virtual pointer of its own
  int sharer = -1;          // without one: the step whose pointer it shares
};

// What a class's own primary table holds: the same in every class that
// has it as a base, so taken once.
struct class_slots {
  std::vector<il_routine*> slots;        // its own final overriders
  std::vector<il_routine*> introducers;  // the functions whose results callers expect
};

// A run of the class's table for one subobject with a virtual pointer of
// its own: the class itself, then each base that does not share its
// derived class's pointer, depth first, left to right.
struct table_part {
  int step = 0;                       // the subobject, in the class's steps
  size_t start = 0;                   // its first entry in the table
  size_t prefix = 2;                  // entries before its address point
  const class_slots* slots = nullptr;
};

struct class_record {
  // The table is that of root (steps[0]) laid out inside complete: the
  // class's own (root and complete the same), or a construction table
  // (root a base with virtual bases, at its offset in complete).
  const il_type* complete = nullptr;
  std::vector<il_routine*> slots;  // final overriders; a destructor fills two
  std::vector<subobject_step> steps;  // the subobjects with tables, as a tree
  std::vector<table_part> parts;
  size_t entry_count = 0;
  bool virtual_bases = false;  // its table would need virtual base entries
  il_routine* key = nullptr;       // its first out-of-line virtual function
  il_variable* table = nullptr;
  bool used = false;  // a constructor or destructor points objects at it
  bool defined = false;
  il_variable* vtt = nullptr;  // the table of its tables, when it has virtual bases
};

// The structure of a class's table of tables (VTT), the same wherever the
// class is a base: the pointer of its primary table, the sub-tables of its
// direct non-virtual bases that have virtual bases, then the pointers of
// the subobjects whose tables depend on the complete class (those with
// virtual bases, or in a virtual base); a complete class's own adds the
// sub-tables of its virtual bases that have virtual bases.
struct vtt_shape {
  size_t size = 0;
  std::vector<std::pair<const il_base_class*, size_t>> subs;
  std::vector<std::pair<int, size_t>> secondaries;  // (step, index)
};

// An entry below the offset to top: the offset of a virtual base, or the
// vcall offset of a function (the one that introduced its slot).
struct prefix_entry {
  const il_type* vbase = nullptr;
  il_routine* introducer = nullptr;
};

struct tables_state {
  std::unordered_map<const il_type*, class_record> classes;
  std::unordered_map<const il_type*, class_slots> slots;
  // Per class: the functions of its bases that it overrides itself.
  std::unordered_map<const il_type*, std::unordered_map<const il_routine*, il_routine*>> own_overriders;
  std::vector<const il_type*> order;
  std::unordered_set<const il_routine*> deleting_done;
  // Per class (and whether it is a virtual base there): the entries before
  // the offset to top of its table part, from slot -3 down.
  std::map<std::pair<const il_type*, bool>, std::vector<prefix_entry>> prefixes;
  // Construction tables: (complete class, base, its offset) -> the base's
  // table laid out inside the complete class.
  std::map<std::tuple<const il_type*, const il_type*, uint64_t>, class_record> construction;
  std::vector<class_record*> construction_order;
  std::unordered_map<const il_type*, struct vtt_shape> shapes;
  std::unordered_map<const il_type*, std::vector<const il_type*>> virtual_base_orders;
  std::unordered_map<const il_type*, bool> plain_chains;
};

tables_state V;

// The table's array is the common ABI's: the address point (what the
// virtual pointer holds) follows the offset to top and the type
// information.
constexpr int kPrefixEntries = 2;

il_class_type_supplement* supp(const il_type* t) {
  const il_type* s = t ? skip_typerefs(t) : nullptr;
  return s && is_class_type(s) ? s->class_part.class_supplement : nullptr;
}

const il_type* class_key(const il_type* t) { return skip_typerefs(t); }

il_type* entry_type() { return table_entry_type(); }
il_type* entry_pointer_type() { return make_pointer_type(make_qualified_type(entry_type(), tq_const)); }
uint64_t entry_size() { return skip_typerefs(entry_type())->size; }

bool is_virtual_routine(const il_routine* r) { return r && (r->routine_flags[0] & rf0_virtual); }
bool is_pure_routine(const il_routine* r) { return r && (r->routine_flags[0] & rf0_pure_virtual); }

bool is_template_instance(const il_type* cls) {
  il_class_type_supplement* s = supp(cls);
  return s && (s->template_ref || s->template_args);
}

// The key function: the first virtual function of the class that is
// neither inline nor pure. The unit that defines it defines the table;
// template instances and classes without one get a copy in every unit
// that uses the table.
il_routine* find_key_function(const il_type* cls, il_routine* members) {
  if (is_template_instance(cls)) return nullptr;
  for (il_routine* r = members; r; r = r->next) {
    if (!is_virtual_routine(r) || is_pure_routine(r)) continue;
    if (r->routine_flags[1] & rf1_inline) continue;
    if (r->routine_flags[2] & rf2_compiler_generated) continue;
    if (r->routine_flags[12] & rf12_deleted) continue;
    return r;
  }
  return nullptr;
}

il_type* returned_class(const il_routine* r) {
  const il_type* type = skip_typerefs(r->type);
  il_type* result = type && type->kind == tk_routine ? skip_typerefs(type->routine.return_type) : nullptr;
  if (!result || (!is_pointer_type(result) && !is_reference_type(result))) return nullptr;
  il_type* cls = skip_typerefs(pointed_to_type(result));
  return cls && is_class_type(cls) ? cls : nullptr;
}

const std::unordered_map<const il_routine*, il_routine*>& own_overriders_of(const il_type* cls) {
  auto found = V.own_overriders.find(cls);
  if (found != V.own_overriders.end()) return found->second;
  std::unordered_map<const il_routine*, il_routine*>& own = V.own_overriders[cls];
  il_class_type_supplement* s = supp(cls);
  for (il_base_class* b = s ? s->base_classes : nullptr; b; b = b->next)
    for (il_overriding_virtual_function* o = base_overridings(b); o; o = o->next) own.emplace(o->overridden, o->overriding);
  return own;
}

// The first n entries of slots, each replaced by the function of the class
// that overrides it (the first such record wins, as in
// own_overriders_of). Read from the records themselves: a class deep in a
// chain overrides a function of each of its bases, and a map of them per
// class would cost the square of the chain's length.
void replace_by_own_overriders(const il_type* cls, std::vector<il_routine*>* slots, size_t n) {
  std::unordered_map<const il_routine*, std::vector<size_t>> at;
  for (size_t i = 0; i < n; ++i)
    if ((*slots)[i]) at[(*slots)[i]].push_back(i);
  il_class_type_supplement* s = supp(cls);
  for (il_base_class* b = s && !at.empty() ? s->base_classes : nullptr; b; b = b->next)
    for (il_overriding_virtual_function* o = base_overridings(b); o; o = o->next) {
      auto found = at.find(o->overridden);
      if (found == at.end()) continue;
      for (size_t i : found->second) (*slots)[i] = o->overriding;
      at.erase(found);
    }
}

// Built from the primary base's (whose subobject the class's overriders
// of those slots lie above): its entries overridden by the class's own
// functions, then the class's new slots.
const class_slots* slots_of(const il_type* cls) {
  auto found = V.slots.find(cls);
  if (found != V.slots.end()) return &found->second;
  check_nesting_depth("base class list");
  class_slots c;
  il_class_type_supplement* s = supp(cls);
  il_base_class* primary = s ? primary_base_of(s) : nullptr;
  if (primary) {
    const class_slots* base = slots_of(skip_typerefs(primary->base));
    c = *base;
  }
  const size_t count = static_cast<size_t>(virtual_slot_count(cls));
  const size_t inherited = std::min(c.slots.size(), count);
  c.slots.resize(count, nullptr);
  c.introducers.resize(count, nullptr);
  replace_by_own_overriders(cls, &c.slots, inherited);
  for (il_routine* r = s && s->member_scope ? s->member_scope->routines : nullptr; r; r = r->next) {
    if (!is_virtual_routine(r) || r->virtual_index < 0) continue;
    const size_t i = static_cast<size_t>(r->virtual_index);
    if (i < inherited) continue;
    for (size_t k = 0; k < (r->special_kind == sfk_destructor ? 2u : 1u) && i + k < count; ++k)
      c.slots[i + k] = c.introducers[i + k] = r;
  }
  return &(V.slots[cls] = std::move(c));
}

// A class with virtual functions or virtual bases has a virtual pointer.
bool needs_table(const il_type* cls) {
  return class_has_virtual_function_table(cls) || class_has_virtual_bases(skip_typerefs(cls));
}

bool is_virtual_base_of(const il_type* derived, const il_type* base) {
  il_class_type_supplement* s = supp(derived);
  for (il_base_class* b = s ? s->base_classes : nullptr; b; b = b->next)
    if ((b->base_flags & bcf_virtual) && classes_are_same(b->base, base)) return true;
  return false;
}

// The offset of the virtual base in the complete class.
uint64_t virtual_base_offset_in(const il_type* complete, const il_type* base) {
  il_class_type_supplement* s = supp(complete);
  for (il_base_class* b = s ? s->base_classes : nullptr; b; b = b->next)
    if ((b->base_flags & bcf_virtual) && classes_are_same(b->base, base)) return b->base_offset;
  not_lowered("virtual bases of classes laid out elsewhere");
}

const std::vector<const il_type*>& virtual_bases_in_order(const il_type* cls);
const std::vector<prefix_entry>& prefix_of(const il_type* cls, bool as_virtual);

int64_t vbase_slot(const il_type* cls, const il_type* base) {
  const std::vector<prefix_entry>& list = prefix_of(skip_typerefs(cls), false);
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].vbase && classes_are_same(list[i].vbase, base)) return -3 - static_cast<int64_t>(i);
  not_lowered("virtual bases the table does not number");
}

// The virtual bases in inheritance graph order: depth first, left to
// right, each where it is first met. Kept per class and composed from the
// direct bases' (a walk of the whole hierarchy for each class costs the
// cube of a chain's depth): a virtual base met again brings no new ones.
const std::vector<const il_type*>& virtual_bases_in_order(const il_type* cls) {
  cls = skip_typerefs(cls);
  auto found = V.virtual_base_orders.find(cls);
  if (found != V.virtual_base_orders.end()) return found->second;
  check_nesting_depth("base class list");
  std::vector<const il_type*> out;
  std::unordered_set<const void*> met;
  auto add = [&](const il_type* t) {
    if (met.insert(class_identity(t)).second) out.push_back(t);
  };
  for (il_base_class* b : direct_base_classes(cls)) {
    const il_type* base = skip_typerefs(b->base);
    if (b->base_flags & bcf_virtual) add(base);
    if (class_has_virtual_bases(base))
      for (const il_type* t : virtual_bases_in_order(base)) add(t);
  }
  return V.virtual_base_orders[cls] = std::move(out);
}

// Two virtual functions one vcall offset serves: the same function, one
// overriding the other, or two destructors.
bool same_signature(const il_routine* a, const il_routine* b) {
  if (a == b) return true;
  if (!a || !b) return false;
  if (a->special_kind == sfk_destructor || b->special_kind == sfk_destructor)
    return a->special_kind == b->special_kind;
  auto overrides = [](const il_routine* f, const il_routine* g) {
    const il_type* cls = member_function_class(const_cast<il_routine*>(f));
    if (!cls) return false;
    const auto& own = own_overriders_of(skip_typerefs(cls));
    auto found = own.find(g);
    return found != own.end() && found->second == f;
  };
  return overrides(a, b) || overrides(b, a);
}

// The functions a virtual base has vcall offsets for, after those already
// listed: its primary base's (unless that is virtual: its own come with
// it), the virtual functions it declares in declaration order, then those
// of its other non-virtual bases; one per signature.
void add_vcall_functions(const il_type* cls, std::vector<prefix_entry>* list) {
  check_nesting_depth("base class list");
  il_class_type_supplement* s = supp(cls);
  if (!s) return;
  il_base_class* primary = primary_base_of(s);
  if (primary && !(primary->base_flags & bcf_virtual)) add_vcall_functions(primary->base, list);
  for (il_routine* r = s->member_scope ? s->member_scope->routines : nullptr; r; r = r->next) {
    if (!is_virtual_routine(r) || r->virtual_index < 0) continue;
    if (std::none_of(list->begin(), list->end(), [&](const prefix_entry& e) { return same_signature(e.introducer, r); }))
      list->push_back({nullptr, r});
  }
  for (il_base_class* b = s->base_classes; b; b = b->next)
    if ((b->base_flags & bcf_direct) && !(b->base_flags & bcf_virtual) && b != primary && needs_table(b->base))
      add_vcall_functions(b->base, list);
}

// The entries below the offset to top, nearest first: those of the
// primary base (its table is the start of the class's), then the offsets
// of the virtual bases not yet listed, in inheritance graph order, then,
// for a virtual base, a vcall offset for each function of its table not
// yet listed. A virtual primary base is a virtual base wherever it is, so
// its vcall offsets come with it.
const std::vector<prefix_entry>& prefix_of(const il_type* cls, bool as_virtual) {
  cls = skip_typerefs(cls);
  auto found = V.prefixes.find({cls, as_virtual});
  if (found != V.prefixes.end()) return found->second;
  check_nesting_depth("base class list");
  std::vector<prefix_entry> list;
  il_class_type_supplement* s = supp(cls);
  if (il_base_class* primary = s ? primary_base_of(s) : nullptr)
    list = prefix_of(primary->base, (primary->base_flags & bcf_virtual) != 0);
  for (const il_type* vb : virtual_bases_in_order(cls))
    if (std::none_of(list.begin(), list.end(), [&](const prefix_entry& e) { return e.vbase && classes_are_same(e.vbase, vb); }))
      list.push_back({vb, nullptr});
  if (as_virtual) add_vcall_functions(cls, &list);
  return V.prefixes[{cls, as_virtual}] = std::move(list);
}

// The byte offset (from the address point) of the vcall offset of the
// function that introduced the slot, 0 when the part has none.
int64_t vcall_offset_in(const il_type* cls, bool as_virtual, const il_routine* introducer) {
  const std::vector<prefix_entry>& list = prefix_of(cls, as_virtual);
  for (size_t i = 0; i < list.size(); ++i)
    if (introducer && same_signature(list[i].introducer, introducer))
      return (-3 - static_cast<int64_t>(i)) * static_cast<int64_t>(entry_size());
  return 0;
}

size_t prefix_entries(const subobject_step& step) { return kPrefixEntries + prefix_of(step.cls, step.is_virtual).size(); }

// Whether the class's table is its primary bases' tables extended, all
// the way down: no virtual bases and no other base with a table. Such a
// primary base subobject brings no part, pointer or virtual base of its
// own, so a record leaves its steps out (a chain of N such classes would
// otherwise keep N^2 / 2 steps).
bool is_plain_primary_chain(const il_type* cls) {
  cls = skip_typerefs(cls);
  auto found = V.plain_chains.find(cls);
  if (found != V.plain_chains.end()) return found->second;
  check_nesting_depth("base class list");
  bool plain = !class_has_virtual_bases(cls);
  il_class_type_supplement* s = supp(cls);
  il_base_class* primary = s ? primary_base_of(s) : nullptr;
  for (il_base_class* b : direct_base_classes(cls))
    if (plain && b != primary && needs_table(b->base)) plain = false;
  if (plain && primary) plain = is_plain_primary_chain(primary->base);
  return V.plain_chains[cls] = plain;
}

// The subobjects with virtual pointers below the step: its non-virtual
// bases, depth first, left to right; a primary base shares its derived
// class's pointer.
void collect_steps(class_record& rec, int step) {
  check_nesting_depth("base class list");
  const il_type* cls = rec.steps[static_cast<size_t>(step)].cls;
  const uint64_t offset = rec.steps[static_cast<size_t>(step)].offset;
  const int vbase = rec.steps[static_cast<size_t>(step)].vbase;
  il_class_type_supplement* s = supp(cls);
  il_base_class* primary = s ? primary_base_of(s) : nullptr;
  for (il_base_class* b : direct_base_classes(cls)) {
    if (b->base_flags & bcf_virtual) {
      rec.virtual_bases = true;
      continue;
    }
    if (!needs_table(b->base) || (b == primary && is_plain_primary_chain(b->base))) continue;
    subobject_step child{skip_typerefs(b->base), offset + b->base_offset, step};
    child.vbase = vbase;
    child.own_part = b != primary;
    if (!child.own_part) child.sharer = step;
    rec.steps.push_back(child);
    collect_steps(rec, static_cast<int>(rec.steps.size() - 1));
  }
}

// The step whose part holds the pointer of the given one.
int part_step(const class_record& rec, int step) {
  for (size_t n = 0; n <= rec.steps.size() && !rec.steps[static_cast<size_t>(step)].own_part; ++n)
    step = rec.steps[static_cast<size_t>(step)].sharer;
  return step;
}

// The subobjects of root (at offset root_offset in complete) with table
// parts: root and its non-virtual bases, then its virtual bases, each
// with its own non-virtual bases. A virtual base that is the primary base
// of a subobject at its address shares that subobject's pointer and part.
void lay_out_parts(class_record& rec, const il_type* root, const il_type* complete, uint64_t root_offset) {
  rec.complete = complete;
  rec.steps.push_back({root, root_offset, -1});
  rec.steps.front().own_part = true;
  collect_steps(rec, 0);
  if (rec.virtual_bases) {
    for (const il_type* vb : virtual_bases_in_order(root)) {
      if (!needs_table(vb)) continue;
      subobject_step step{vb, virtual_base_offset_in(complete, vb), 0};
      step.is_virtual = true;
      step.own_part = true;
      step.vbase = static_cast<int>(rec.steps.size());
      rec.steps.push_back(step);
      collect_steps(rec, step.vbase);
    }
    for (subobject_step& v : rec.steps) {
      if (!v.is_virtual) continue;
      for (size_t j = 0; j < rec.steps.size(); ++j) {
        const subobject_step& claimer = rec.steps[j];
        il_class_type_supplement* s = supp(claimer.cls);
        il_base_class* primary = s ? primary_base_of(s) : nullptr;
        if (&claimer == &v || !primary || !(primary->base_flags & bcf_virtual) || claimer.offset != v.offset ||
            !classes_are_same(primary->base, v.cls))
          continue;
        v.own_part = false;
        v.sharer = static_cast<int>(j);
        break;
      }
    }
  }
  // Parts in the order of the steps: each subobject before its bases.
  for (size_t i = 0; i < rec.steps.size(); ++i) {
    if (!rec.steps[i].own_part) continue;
    table_part part;
    part.step = static_cast<int>(i);
    part.start = rec.entry_count;
    part.slots = slots_of(rec.steps[i].cls);
    part.prefix = prefix_entries(rec.steps[i]);
    rec.parts.push_back(part);
    rec.entry_count += part.prefix + static_cast<size_t>(virtual_slot_count(rec.steps[i].cls));
  }
}

void record_class(il_type* t) {
  if (!needs_table(t)) return;
  const il_type* key = class_key(t);
  if (V.classes.count(key)) return;
  il_class_type_supplement* s = supp(t);
  class_record& rec = V.classes[key];
  // The parts are taken now: the classes still list their members.
  lay_out_parts(rec, key, key, 0);
  rec.slots = rec.parts.front().slots->slots;
  rec.key = find_key_function(t, s && s->member_scope ? s->member_scope->routines : nullptr);
  V.order.push_back(key);
}

void record_types(il_type* types);

void record_block(il_scope* scope) {
  check_nesting_depth("block");
  record_types(scope->types);
  for (il_scope* n = scope->nested_scopes; n; n = n->next) record_block(n);
}

void record_routine(il_routine* r) {
  if (il_scope* body = r->region ? scope_of_region(r->region) : nullptr) record_block(body);
}

void record_types(il_type* types) {
  for (il_type* t = types; t; t = t->next) {
    if (t->kind != tk_class && t->kind != tk_struct) continue;
    check_nesting_depth("class");
    record_class(t);
    il_class_type_supplement* s = t->class_part.class_supplement;
    if (!s || !s->member_scope) continue;
    record_types(s->member_scope->types);
    for (il_routine* r = s->member_scope->routines; r; r = r->next) record_routine(r);
  }
}

void record_namespaces(il_scope* scope) {
  check_nesting_depth("namespace");
  record_types(scope->types);
  for (il_routine* r = scope->routines; r; r = r->next) record_routine(r);
  for (il_namespace* ns = scope->namespaces; ns; ns = ns->next)
    if (!ns->is_alias && ns->namespace_scope) record_namespaces(ns->namespace_scope);
}

class_record& record_of(const il_type* cls) {
  auto found = V.classes.find(class_key(cls));
  if (found == V.classes.end()) not_lowered("virtual functions of classes the unit does not list");
  return found->second;
}

const std::vector<table_part>& parts_of(class_record& rec) { return rec.parts; }

// The offset of the virtual pointer: the one of the innermost primary
// base, which the class shares.
uint64_t vptr_offset_of(const il_type* cls) {
  uint64_t offset = 0;
  for (int depth = 0; depth < 100000; ++depth) {
    il_class_type_supplement* s = supp(cls);
    if (!s) return offset;
    il_base_class* primary = primary_base_of(s);
    if (!primary) return offset + s->vptr_offset;
    offset += primary->base_offset;
    cls = primary->base;
  }
  return offset;
}

std::string table_name(const il_type* cls) { return "_ZTV" + mangled_type_text(cls); }

il_variable* table_variable(const il_type* cls) {
  class_record& rec = record_of(cls);
  if (rec.table) return rec.table;
  rec.table = declare_table_array(table_name(cls).c_str(), rec.entry_count);
  return rec.table;
}

// &table[start + prefix] as the virtual pointer's type: the address point
// of the part.
il_expr_node* address_point(il_variable* table, const table_part& part) {
  il_expr_node* bytes = cast_to(make_variable_address_node(table), lowered_char_pointer_type());
  bytes->next = make_int_constant_node(static_cast<int32_t>((part.start + part.prefix) * entry_size()), ik_int);
  il_expr_node* moved = make_operation_node(eok_pointer_add, lowered_char_pointer_type(), bytes);
  return cast_to(moved, entry_pointer_type());
}

// The function of slot `slot` of the table the object at the pointer's
// address points to, as a pointer to the routine type.
il_expr_node* table_function(il_expr_node* object_pointer, const il_type* cls, int slot, il_type* routine_type) {
  il_expr_node* vptr = object_at_offset(object_pointer, vptr_offset_of(cls), entry_pointer_type());
  il_expr_node* entry = object_at_offset(vptr, static_cast<uint64_t>(slot) * entry_size(), entry_type());
  return cast_to(entry, make_pointer_type(routine_type));
}

il_constant* offset_entry(int64_t value) { return table_integer_entry(value); }

il_constant* routine_entry(il_routine* r) {
  il_constant* c = alloc_constant_in_file_scope(ck_address);
  set_routine_address_constant(r, c, true);
  c->type = entry_type();
  r->header.flags1 |= ehf1_referenced;
  return c;
}

il_routine* pure_virtual_handler() {
  return get_runtime_routine("__cxa_pure_virtual", get_void_type(), false);
}

// The class's deallocation function for its deleting destructor: its own
// operator delete (in it or a base), else the global one.
il_routine* class_operator_delete(il_type* cls) {
  constexpr int kDelete = 2;
  if (fe_symbol* found = lookup_operator_in_scope(kDelete, cls)) {
    // Of several, the usual one: operator delete(void *), else
    // operator delete(void *, size_t) (placement forms are not usual).
    il_routine* pointer_only = nullptr;
    il_routine* sized = nullptr;
    overload_set_iterator it;
    for (fe_symbol* sym = overload_set_iter_begin(found, &it); sym; sym = overload_set_iter_next(&it)) {
      il_routine* r = symbol_routine(sym);
      il_type* rt = r ? skip_typerefs(r->type) : nullptr;
      il_routine_type_supplement* sup = rt && rt->kind == tk_routine ? rt->routine.routine_supplement : nullptr;
      il_param_type* first = sup ? sup->first_param : nullptr;
      if (!first || !is_pointer_type(first->type) || !is_void_type(pointed_to_type(first->type)) ||
          (sup->routine_type_flags & 0x01))
        continue;
      il_param_type* second = first->next;
      if (!second) {
        pointer_only = r;
      } else if (!second->next && is_integer_type(second->type) &&
                 skip_typerefs(second->type)->integer.int_kind == static_cast<integer_kind>(TARG_SIZE_T_INT_KIND)) {
        sized = r;
      }
    }
    if (il_routine* r = pointer_only ? pointer_only : sized) return r;
    not_lowered("deleting destructors of classes with this operator delete");
  }
  il_routine* r = global_allocation_routine(kDelete);
  if (!r) not_lowered("deleting destructors without the predeclared operator delete");
  return r;
}

// The function that overrides r for the part's subobject in the complete
// class, and the offset of the subobject of the overrider's class: the
// classes on the path from the subobject up may each override it again.
il_routine* overrider_in_virtual_base(const class_record& rec, int step, il_routine* r, uint64_t* at);

il_routine* overrider_for_part(const class_record& rec, const table_part& part, il_routine* r, uint64_t* at) {
  if (rec.steps[static_cast<size_t>(part.step)].vbase >= 0) return overrider_in_virtual_base(rec, part.step, r, at);
  *at = rec.steps[static_cast<size_t>(part.step)].offset;
  for (int j = rec.steps[static_cast<size_t>(part.step)].parent; j >= 0; j = rec.steps[static_cast<size_t>(j)].parent) {
    const subobject_step& up = rec.steps[static_cast<size_t>(j)];
    const auto& own = own_overriders_of(up.cls);
    if (auto found = own.find(r); found != own.end()) {
      r = found->second;
      *at = up.offset;
    }
  }
  return r;
}

// Inside a virtual base, the classes that override r are those on the
// path up from the subobject and every class that has that virtual base
// (and the classes above them): each override moves r on to a class
// further down, until none overrides it.
il_routine* overrider_in_virtual_base(const class_record& rec, int step, il_routine* r, uint64_t* at) {
  const subobject_step& here = rec.steps[static_cast<size_t>(step)];
  const subobject_step& vb = rec.steps[static_cast<size_t>(here.vbase)];
  std::vector<char> container(rec.steps.size(), 0);
  auto mark_up = [&](int j) {
    for (; j >= 0 && !container[static_cast<size_t>(j)]; j = rec.steps[static_cast<size_t>(j)].parent)
      container[static_cast<size_t>(j)] = 1;
  };
  mark_up(here.parent);
  for (size_t j = 0; j < rec.steps.size(); ++j)
    if (j != static_cast<size_t>(here.vbase) && is_virtual_base_of(rec.steps[j].cls, vb.cls)) mark_up(static_cast<int>(j));
  *at = here.offset;
  for (size_t round = 0; round <= rec.steps.size(); ++round) {
    bool moved = false;
    for (size_t j = 0; j < rec.steps.size() && !moved; ++j) {
      if (!container[j]) continue;
      const auto& own = own_overriders_of(rec.steps[j].cls);
      if (auto found = own.find(r); found != own.end() && found->second != r) {
        r = found->second;
        *at = rec.steps[j].offset;
        moved = true;
      }
    }
    if (!moved) break;
  }
  return r;
}

// Whether the table of cls begins with that of part (part is cls or on its
// chain of primary bases).
bool shares_table(const il_type* cls, const il_type* part) {
  for (int depth = 0; cls && depth < 100000; ++depth) {
    if (classes_are_same(cls, part)) return true;
    il_class_type_supplement* s = supp(cls);
    il_base_class* p = s ? primary_base_of(s) : nullptr;
    cls = p ? skip_typerefs(p->base) : nullptr;
  }
  return false;
}

// How far the overrider's result is from the result the slot's callers
// expect (the overridden function's class inside the overrider's).
const il_type* enclosing_virtual_base(const il_type* from, const il_type* to);

// A result that is a virtual base of the overrider's: where the result's
// own table holds that base's offset (*in_table, bytes).
bool result_adjustment(il_routine* overrider, il_routine* introducer, int64_t* adjustment, int64_t* in_table) {
  *adjustment = 0;
  *in_table = 0;
  il_type* mine = overrider ? returned_class(overrider) : nullptr;
  il_type* theirs = introducer ? returned_class(introducer) : nullptr;
  if (!mine || !theirs || classes_are_same(mine, theirs)) return false;
  il_base_class* b = find_base_class(mine, theirs);
  if (!b) return false;
  if (const il_type* vb = enclosing_virtual_base(mine, theirs)) {
    // First to the virtual base by the offset its table holds, then on to
    // the expected class inside it.
    *in_table = vbase_slot(mine, vb) * static_cast<int64_t>(entry_size());
    if (!classes_are_same(vb, theirs)) {
      il_base_class* inner = find_base_class(const_cast<il_type*>(vb), theirs);
      if (!inner || base_reached_through_virtual(inner)) not_lowered("covariant return types through bases of virtual bases");
      *adjustment = static_cast<int64_t>(inner->base_offset);
    }
    return true;
  }
  *adjustment = static_cast<int64_t>(b->base_offset);
  return *adjustment != 0;
}

// The entry for a function of the subobject's part: the function itself
// when its class starts at the subobject and its result is the one
// callers expect, else a thunk that moves "this" (and the result).
il_constant* function_entry(il_routine* r, int64_t adjustment, il_routine* introducer, const il_type* part_class,
                            int64_t vcall = 0, int64_t fixed = 0) {
  int64_t result = 0;
  int64_t result_vbase = 0;
  if (result_adjustment(r, introducer, &result, &result_vbase)) {
    // Callers of the overrider's own slot expect its own result: it may
    // not be this one.
    if (r->virtual_index == introducer->virtual_index && shares_table(member_function_class(r), part_class))
      not_lowered("covariant return types of classes returned while being defined");
    return routine_entry(general_thunk(r, vcall != 0 ? fixed : adjustment, vcall, result, result_vbase));
  }
  if (vcall != 0) return routine_entry(general_thunk(r, fixed, vcall, 0, 0));
  return routine_entry(adjustment == 0 ? r : this_adjusting_thunk(r, adjustment));
}

// What slot i of a part holds: the final overrider, where its subobject
// lies, and how the entry moves "this" (a fixed adjustment or, through a
// virtual base, the vcall offset the part holds for the function).
struct slot_entry {
  il_routine* r = nullptr;
  uint64_t at = 0;
  int64_t adjustment = 0;
  int64_t vcall = 0;
  int64_t fixed = 0;    // with a vcall offset: the move to its virtual base first
  bool unused = false;  // only a lost primary declares it: zero
};

// The chain of primary bases from the part's class, with the step of each
// that is a virtual base (-1 for the others). The same for every slot of
// the part: made once per table part, not once per slot.
using primary_chain = std::vector<std::pair<const il_type*, int>>;

primary_chain primary_chain_of(const class_record& rec, const table_part& part) {
  const subobject_step& here = rec.steps[static_cast<size_t>(part.step)];
  primary_chain chain{{here.cls, here.is_virtual ? part.step : -1}};
  for (int depth = 0; depth < 100000; ++depth) {
    il_class_type_supplement* s = supp(chain.back().first);
    il_base_class* p = s ? primary_base_of(s) : nullptr;
    if (!p) break;
    int step = -1;
    if (p->base_flags & bcf_virtual)
      for (size_t j = 0; j < rec.steps.size() && step < 0; ++j)
        if (rec.steps[j].is_virtual && classes_are_same(rec.steps[j].cls, p->base)) step = static_cast<int>(j);
    chain.push_back({skip_typerefs(p->base), step});
  }
  return chain;
}

slot_entry entry_for_slot(const class_record& rec, const table_part& part, const primary_chain& chain, size_t i) {
  const subobject_step& here = rec.steps[static_cast<size_t>(part.step)];
  slot_entry e;
  e.at = here.offset;
  il_routine* slot = part.slots->slots[i];
  if (!slot) return e;
  auto has_slot = [&](size_t k) { return i < static_cast<size_t>(virtual_slot_count(chain[k].first)); };
  // A slot of a virtual primary base: its final overrider is that of the
  // virtual base in the complete class, wherever it lies.
  size_t deepest = 0;
  for (size_t k = 1; k < chain.size(); ++k)
    if (chain[k].second >= 0 && has_slot(k)) deepest = k;
  if (deepest > 0)
    e.r = overrider_in_virtual_base(rec, chain[deepest].second, slots_of(chain[deepest].first)->slots[i], &e.at);
  else
    e.r = overrider_for_part(rec, part, slot, &e.at);
  // The nearest class of the chain that declares the function, then the
  // way back up to the part: the first virtual base met (unless the
  // overrider's class comes first) gives the vcall offset; a declaration
  // in a primary base placed elsewhere (a lost primary) is never called
  // through this part's pointer: the class's own table holds zero there,
  // a construction table the base's own entry, unadjusted.
  size_t first = chain.size() - 1;
  while (first > 0 && !has_slot(first)) --first;
  for (size_t k = 0; k < chain.size() && has_slot(k); ++k) {
    il_routine* own = slots_of(chain[k].first)->slots[i];
    if (own && classes_are_same(member_function_class(own), chain[k].first)) {
      first = k;
      break;
    }
  }
  const il_type* overrider_class = member_function_class(e.r);
  bool through_virtual = false;
  bool reached_overrider = false;
  for (size_t m = first + 1; m-- > 0;) {
    if (overrider_class && classes_are_same(chain[m].first, overrider_class)) {
      reached_overrider = true;
      break;
    }
    if (chain[m].second >= 0) {
      through_virtual = true;
      break;
    }
  }
  // Past the part's own class: the virtual base it lies in, unless the
  // overrider's class comes first; the thunk moves "this" there, then by
  // that base's vcall offset for the function.
  int enclosing = -1;
  if (!through_virtual && !reached_overrider)
    for (int j = here.parent; j >= 0; j = rec.steps[static_cast<size_t>(j)].parent) {
      const subobject_step& up = rec.steps[static_cast<size_t>(j)];
      if (overrider_class && classes_are_same(up.cls, overrider_class)) break;
      if (up.is_virtual) {
        enclosing = j;
        break;
      }
    }
  bool lost = false;
  for (size_t k = 1; k <= first; ++k)
    if (chain[k].second >= 0 && rec.steps[static_cast<size_t>(chain[k].second)].offset != here.offset) lost = true;
  if (through_virtual) e.vcall = vcall_offset_in(here.cls, here.is_virtual, part.slots->introducers[i]);
  if (enclosing >= 0) {
    const subobject_step& vb = rec.steps[static_cast<size_t>(enclosing)];
    e.vcall = vcall_offset_in(vb.cls, true, part.slots->introducers[i]);
    if (e.vcall) e.fixed = static_cast<int64_t>(vb.offset) - static_cast<int64_t>(here.offset);
  }
  e.adjustment = lost && !e.vcall ? 0 : static_cast<int64_t>(e.at - here.offset);
  e.unused = lost && classes_are_same(rec.complete, rec.steps.front().cls);
  return e;
}

// The vcall offset of a function for the part: how far its final
// overrider lies from the part's subobject. The function is in the part's
// own table, or in that of one of its non-virtual bases.
int64_t vcall_value(const class_record& rec, const table_part& part, const il_routine* function) {
  const uint64_t offset = rec.steps[static_cast<size_t>(part.step)].offset;
  auto below = [&](int step) {
    for (int j = step; j >= 0; j = rec.steps[static_cast<size_t>(j)].parent) {
      if (j == part.step) return true;
      if (rec.steps[static_cast<size_t>(j)].is_virtual) return false;
    }
    return false;
  };
  for (const table_part& p : rec.parts) {
    if (&p != &part && !below(p.step)) continue;
    const std::vector<il_routine*>& introducers = p.slots->introducers;
    for (size_t i = 0; i < introducers.size(); ++i)
      if (same_signature(introducers[i], function) && p.slots->slots[i])
        return static_cast<int64_t>(entry_for_slot(rec, p, primary_chain_of(rec, p), i).at - offset);
  }
  return 0;
}

void append_part(il_constant* aggregate, const class_record& rec, const table_part& part) {
  const subobject_step& here = rec.steps[static_cast<size_t>(part.step)];
  const uint64_t offset = here.offset;
  const std::vector<il_routine*>& slots = part.slots->slots;
  // Lowest slot first: the entries below the offset to top, farthest
  // first: vcall offsets (how far the overrider of each function is from
  // the part) and offsets of virtual bases.
  const std::vector<prefix_entry>& prefix = prefix_of(here.cls, here.is_virtual);
  for (size_t k = prefix.size(); k-- > 0;) {
    int64_t value = 0;
    if (prefix[k].vbase) {
      value = static_cast<int64_t>(virtual_base_offset_in(rec.complete, prefix[k].vbase) - offset);
    } else {
      value = vcall_value(rec, part, prefix[k].introducer);
    }
    append_aggregate_element(aggregate, offset_entry(value));
  }
  append_aggregate_element(aggregate, offset_entry(static_cast<int64_t>(rec.steps.front().offset - offset)));
  // Without run-time type information the slot holds zero.
  append_aggregate_element(aggregate, fe_settings.rtti_enabled
                                          ? table_address_entry(class_type_info_object(rec.steps.front().cls), 0)
                                          : offset_entry(0));
  const primary_chain chain = primary_chain_of(rec, part);
  for (size_t i = 0; i < slots.size(); ++i) {
    const slot_entry e = entry_for_slot(rec, part, chain, i);
    il_routine* r = e.r;
    const int64_t adjustment = e.adjustment;
    if (!r || e.unused) {
      append_aggregate_element(aggregate, offset_entry(0));
      continue;
    }
    if (is_pure_routine(r)) {
      append_aggregate_element(aggregate, routine_entry(pure_virtual_handler()));
      continue;
    }
    if (r->routine_flags[12] & rf12_deleted) {
      append_aggregate_element(aggregate,
                               routine_entry(get_runtime_routine("__cxa_deleted_virtual", get_void_type(), false)));
      continue;
    }
    const int64_t vcall = e.vcall;
    const int64_t fixed = e.fixed;
    // Nothing destroys an object through the table of one of its bases
    // under construction: a construction table holds zeros there.
    if (r->special_kind == sfk_destructor && !classes_are_same(rec.complete, rec.steps.front().cls)) {
      append_aggregate_element(aggregate, offset_entry(0));
      if (i + 1 < slots.size()) {
        append_aggregate_element(aggregate, offset_entry(0));
        ++i;
      }
      continue;
    }
    if (r->special_kind == sfk_destructor) {
      // Complete object, then deleting.
      append_aggregate_element(aggregate, function_entry(get_ctor_dtor_variant(r, cdv_complete), adjustment, nullptr,
                                                         nullptr, vcall, fixed));
      make_deleting_destructor(r);
      if (i + 1 < slots.size()) {
        append_aggregate_element(
            aggregate, function_entry(get_ctor_dtor_variant(r, cdv_deleting), adjustment, nullptr, nullptr, vcall, fixed));
        ++i;
      }
      continue;
    }
    append_aggregate_element(aggregate,
                             function_entry(r, adjustment, part.slots->introducers[i], here.cls, vcall, fixed));
  }
}

il_constant* build_table_initializer(const il_type* cls, il_type* array) {
  class_record& rec = record_of(cls);
  il_constant* aggregate = alloc_constant_in_file_scope(ck_aggregate);
  aggregate->type = array;
  for (const table_part& part : parts_of(rec)) append_part(aggregate, rec, part);
  return aggregate;
}

// The subobjects with VTT entries of their own, in inheritance graph
// order (a virtual base where it is first met).
void secondary_steps(const class_record& rec, int step, bool virtual_path, std::vector<const il_type*>* seen,
                     std::vector<int>* out) {
  check_nesting_depth("base class list");
  const subobject_step here = rec.steps[static_cast<size_t>(step)];
  il_class_type_supplement* s = supp(here.cls);
  for (il_base_class* b = s ? s->base_classes : nullptr; b; b = b->next) {
    if (!(b->base_flags & bcf_direct) || !needs_table(b->base)) continue;
    const il_type* base = skip_typerefs(b->base);
    int child = -1;
    bool through_virtual = virtual_path;
    if (b->base_flags & bcf_virtual) {
      if (std::any_of(seen->begin(), seen->end(), [&](const il_type* t) { return classes_are_same(t, base); }))
        continue;
      seen->push_back(base);
      through_virtual = true;
      for (size_t j = 0; j < rec.steps.size() && child < 0; ++j)
        if (rec.steps[j].is_virtual && classes_are_same(rec.steps[j].cls, base)) child = static_cast<int>(j);
    } else {
      for (size_t j = 0; j < rec.steps.size() && child < 0; ++j)
        if (rec.steps[j].parent == step && !rec.steps[j].is_virtual && classes_are_same(rec.steps[j].cls, base) &&
            rec.steps[j].offset == here.offset + b->base_offset)
          child = static_cast<int>(j);
    }
    // A primary base that only extends its primary bases' tables has no
    // step and nothing below it with an entry.
    if (child < 0 && !(b->base_flags & bcf_virtual) && b == primary_base_of(s) && is_plain_primary_chain(base))
      continue;
    if (child < 0) not_lowered("virtual base classes laid out this way");
    // A non-virtual primary base has no entry; a virtual one has, though
    // it may share its pointer.
    const subobject_step& c = rec.steps[static_cast<size_t>(child)];
    if ((c.own_part || c.is_virtual) && (class_has_virtual_bases(base) || through_virtual))
      out->push_back(child);
    secondary_steps(rec, child, through_virtual, seen, out);
  }
}

const vtt_shape& vtt_shape_of(const il_type* cls) {
  cls = skip_typerefs(cls);
  auto found = V.shapes.find(cls);
  if (found != V.shapes.end()) return found->second;
  check_nesting_depth("base class list");
  vtt_shape shape;
  shape.size = 1;
  il_class_type_supplement* s = supp(cls);
  for (il_base_class* b = s ? s->base_classes : nullptr; b; b = b->next) {
    if (!(b->base_flags & bcf_direct) || (b->base_flags & bcf_virtual) || !class_has_virtual_bases(b->base)) continue;
    shape.subs.push_back({b, shape.size});
    shape.size += vtt_shape_of(b->base).size;
  }
  std::vector<int> steps;
  std::vector<const il_type*> seen;
  secondary_steps(record_of(cls), 0, false, &seen, &steps);
  for (int step : steps) shape.secondaries.push_back({step, shape.size++});
  return V.shapes[cls] = std::move(shape);
}

// The index of the sub-table of a virtual base in a complete class's VTT.
size_t virtual_sub_vtt_index(const il_type* cls, const il_type* base) {
  size_t index = vtt_shape_of(cls).size;
  for (const il_type* vb : virtual_bases_in_order(cls)) {
    if (!class_has_virtual_bases(vb)) continue;
    if (classes_are_same(vb, base)) return index;
    index += vtt_shape_of(vb).size;
  }
  not_lowered("virtual bases without a table of tables");
}

size_t complete_vtt_size(const il_type* cls) {
  size_t size = vtt_shape_of(cls).size;
  for (const il_type* vb : virtual_bases_in_order(cls))
    if (class_has_virtual_bases(vb)) size += vtt_shape_of(vb).size;
  return size;
}

// The table of base laid out at offset in complete, used while complete's
// constructors and destructors run those of base.
class_record& construction_record(const il_type* complete, const il_type* base, uint64_t offset) {
  auto key = std::make_tuple(skip_typerefs(complete), skip_typerefs(base), offset);
  auto found = V.construction.find(key);
  if (found != V.construction.end()) return found->second;
  class_record& rec = V.construction[key];
  lay_out_parts(rec, skip_typerefs(base), skip_typerefs(complete), offset);
  const std::string name =
      "_ZTC" + mangled_type_text(complete) + std::to_string(offset) + "_" + mangled_type_text(base);
  rec.table = declare_table_array(name.c_str(), rec.entry_count);
  V.construction_order.push_back(&rec);
  return rec;
}

il_constant* address_point_entry(il_variable* table, const table_part& part) {
  return table_address_entry(table, (part.start + part.prefix) * entry_size());
}

const table_part& part_of_step(const class_record& rec, int step) {
  step = part_step(rec, step);
  for (const table_part& part : rec.parts)
    if (part.step == step) return part;
  not_lowered("virtual tables laid out this way");
}

// The entries of the (sub-)VTT of the class laid out as the record lays
// it out in complete.
void append_vtt_entries(const il_type* complete, class_record& layout, il_variable* table, il_constant* aggregate) {
  const il_type* cls = layout.steps.front().cls;
  const vtt_shape& shape = vtt_shape_of(cls);
  append_aggregate_element(aggregate, address_point_entry(table, layout.parts.front()));
  for (const auto& [base, index] : shape.subs) {
    (void)index;
    class_record& sub = construction_record(complete, base->base, layout.steps.front().offset + base->base_offset);
    append_vtt_entries(complete, sub, sub.table, aggregate);
  }
  for (const auto& [step, index] : shape.secondaries) {
    (void)index;
    append_aggregate_element(aggregate, address_point_entry(table, part_of_step(layout, step)));
  }
}

il_variable* vtt_variable_of(const il_type* cls) {
  class_record& rec = record_of(cls);
  if (!rec.vtt) rec.vtt = declare_table_array(("_ZTT" + mangled_type_text(cls)).c_str(), complete_vtt_size(cls));
  return rec.vtt;
}

// A table the unit of the key function defines is global; a copy of it in
// every unit that needs it (no key function) is weak; a table of a class
// of the unit's own is local.
enum table_linkage { tl_global, tl_weak, tl_local };

void give_table_linkage(il_variable* v, table_linkage linkage) {
  v->sclass = linkage == tl_local ? sc_static : sc_unspecified;
  if (linkage == tl_weak) v->variable_flags[7] |= vf7_weak;
  v->variable_flags[6] |= vf6_defined;
}

void define_vtt(const il_type* cls, il_variable* table, table_linkage linkage) {
  il_variable* vtt = vtt_variable_of(cls);
  il_constant* aggregate = alloc_constant_in_file_scope(ck_aggregate);
  aggregate->type = vtt->type;
  class_record& rec = record_of(cls);
  append_vtt_entries(cls, rec, table, aggregate);
  for (const il_type* vb : virtual_bases_in_order(cls)) {
    if (!class_has_virtual_bases(vb)) continue;
    class_record& sub = construction_record(cls, vb, virtual_base_offset_in(cls, vb));
    append_vtt_entries(cls, sub, sub.table, aggregate);
  }
  give_table_linkage(vtt, linkage);
  vtt->init_kind = 1;
  vtt->init_value = aggregate;
  // The construction tables the VTT points into: defined with it.
  for (size_t i = 0; i < V.construction_order.size(); ++i) {
    class_record& sub = *V.construction_order[i];
    if (sub.defined || !classes_are_same(sub.complete, cls)) continue;
    sub.defined = true;
    il_constant* entries = alloc_constant_in_file_scope(ck_aggregate);
    entries->type = sub.table->type;
    for (const table_part& part : sub.parts) append_part(entries, sub, part);
    give_table_linkage(sub.table, linkage);
    sub.table->init_kind = 1;
    sub.table->init_value = entries;
    if (fe_settings.rtti_enabled) define_class_type_info(sub.steps.front().cls);
  }
}

void define_table(const il_type* cls, table_linkage linkage) {
  class_record& rec = record_of(cls);
  if (rec.defined) return;
  rec.defined = true;
  il_variable* v = table_variable(cls);
  give_table_linkage(v, linkage);
  v->init_kind = 1;
  v->init_value = build_table_initializer(cls, v->type);
  if (rec.virtual_bases) define_vtt(cls, v, linkage);
  if (fe_settings.rtti_enabled) define_class_type_info(cls);
}

// The address of the virtual base of the object p points to (a cls): the
// object's address plus the offset its table holds for the base.
il_expr_node* virtual_base_bytes(il_expr_node* (*again)(void*), void* p, const il_type* cls, const il_type* base) {
  il_expr_node* vptr = object_at_offset(again(p), vptr_offset_of(cls), lowered_char_pointer_type());
  il_expr_node* offset = object_at_offset(vptr, static_cast<uint64_t>(vbase_slot(cls, base) * static_cast<int64_t>(entry_size())), entry_type());
  il_expr_node* bytes = cast_to(again(p), lowered_char_pointer_type());
  bytes->next = offset;
  return make_operation_node(eok_pointer_add, lowered_char_pointer_type(), bytes);
}

il_expr_node* variable_again(void* v) { return make_variable_rvalue_node(static_cast<il_variable*>(v)); }

}  // namespace

il_type* table_entry_type() { return get_integer_type(static_cast<integer_kind>(TARG_PTRDIFF_T_INT_KIND)); }

il_constant* table_integer_entry(int64_t value) {
  il_constant* c = alloc_constant_in_file_scope(ck_integer);
  set_integer_constant(c, static_cast<uint32_t>(value), static_cast<uint32_t>(static_cast<uint64_t>(value) >> 32),
                       static_cast<integer_kind>(TARG_PTRDIFF_T_INT_KIND));
  c->type = table_entry_type();
  return c;
}

il_constant* table_address_entry(il_variable* v, uint64_t offset) {
  il_constant* c = alloc_constant_in_file_scope(ck_address);
  set_variable_address_constant(v, c, true);
  c->address.offset = offset;
  c->type = table_entry_type();
  v->header.flags1 |= ehf1_referenced;
  return c;
}

il_variable* declare_table_array(const char* name, uint64_t count) {
  il_type* array = make_type(tk_array);
  array->array.element_type = make_qualified_type(table_entry_type(), tq_const);
  array->array.element_count = count;
  array->type_flags &= ~tf_incomplete;
  set_type_size_and_alignment(array);
  il_variable* v = make_variable(sc_extern);
  v->type = array;
  v->variable_flags[3] |= vf3_made_by_compiler;
  v->header.flags4 |= ehf4_declared_not_referenced_suppressed;
  v->header.name = copy_string_to_il(name, true);
  v->header.external_name = v->header.name;
  il_scope* file = file_scope_il_scope;
  v->header.parent_scope = file;
  il_variable** tail = &file->variables;
  while (*tail) tail = &(*tail)->next;
  *tail = v;
  return v;
}

bool class_table_is_elsewhere(const il_type* cls) {
  auto found = V.classes.find(class_key(cls));
  if (found == V.classes.end()) return true;
  const class_record& rec = found->second;
  return !rec.defined && !class_is_unit_local(cls) && rec.key && !rec.key->region;
}

il_expr_node* object_table_entry(il_expr_node* object_pointer, const il_type* cls, int64_t index) {
  il_expr_node* vptr = object_at_offset(object_pointer, vptr_offset_of(cls), entry_pointer_type());
  return object_at_offset(vptr, static_cast<uint64_t>(index) * entry_size(), entry_type());
}

void record_virtual_tables(il_scope* file) { record_namespaces(file); }

void name_virtual_table_entries() {
  for (const il_type* cls : V.order)
    for (il_routine* r : V.classes[cls].slots)
      if (r) {
        mangle_routine_name(r);
        name_ctor_dtor_variants(r);
      }
}

void check_virtual_table_layout(const il_type* cls) {
  if (!class_has_virtual_function_table(cls)) return;
  class_record& rec = record_of(cls);
  parts_of(rec);
}

il_statement* store_virtual_pointer(il_variable* self, il_type* cls) {
  if (!self || !class_has_virtual_function_table(cls)) return nullptr;
  check_virtual_table_layout(cls);
  il_variable* table = table_variable(cls);
  class_record& rec = record_of(cls);
  if (rec.virtual_bases) not_lowered("virtual pointers of classes with virtual bases without their VTT");
  rec.used = true;
  // Every subobject with a pointer of its own points at its part.
  il_expr_node* stores = nullptr;
  for (const table_part& part : parts_of(rec)) {
    const subobject_step& at = rec.steps[static_cast<size_t>(part.step)];
    il_expr_node* slot = object_at_offset(make_variable_rvalue_node(self), at.offset + vptr_offset_of(at.cls),
                                          entry_pointer_type());
    il_expr_node* store = make_assignment_statement(slot, address_point(table, part))->expression;
    stores = stores ? make_comma_node(stores, store) : store;
  }
  return make_expr_statement(stores);
}

bool virtual_pointer_values(il_type* cls, std::vector<std::pair<uint64_t, il_constant*>>* out) {
  if (!class_has_virtual_function_table(cls)) return true;
  check_virtual_table_layout(cls);
  class_record& rec = record_of(cls);
  if (rec.virtual_bases) return false;
  il_variable* table = table_variable(cls);
  rec.used = true;
  for (const table_part& part : parts_of(rec)) {
    const subobject_step& at = rec.steps[static_cast<size_t>(part.step)];
    il_constant* point = table_address_entry(table, (part.start + part.prefix) * entry_size());
    point->type = entry_pointer_type();
    out->push_back({at.offset + vptr_offset_of(at.cls), point});
  }
  return true;
}

il_type* vtt_parameter_type() { return entry_pointer_type(); }

int64_t virtual_base_table_offset(const il_type* cls, const il_type* base) {
  return vbase_slot(skip_typerefs(cls), skip_typerefs(base)) * static_cast<int64_t>(entry_size());
}

il_expr_node* complete_vtt_address(const il_type* cls) {
  class_record& rec = record_of(cls);
  rec.used = true;
  return cast_to(make_variable_address_node(vtt_variable_of(cls)), vtt_parameter_type());
}

il_expr_node* sub_vtt_argument(il_variable* vtt, const il_type* cls, const il_base_class* base) {
  if (!vtt || !class_has_virtual_bases(base->base)) return nullptr;
  size_t index = 0;
  if (base->base_flags & bcf_virtual) {
    index = virtual_sub_vtt_index(cls, base->base);
  } else {
    const vtt_shape& shape = vtt_shape_of(cls);
    bool found = false;
    for (const auto& [b, i] : shape.subs)
      if (b == base || (classes_are_same(b->base, base->base) && b->base_offset == base->base_offset)) {
        index = i;
        found = true;
      }
    if (!found) not_lowered("bases with virtual bases of their own reached this way");
  }
  il_expr_node* p = make_variable_rvalue_node(vtt);
  if (index == 0) return p;
  il_expr_node* bytes = cast_to(p, lowered_char_pointer_type());
  bytes->next = make_int_constant_node(static_cast<int32_t>(index * entry_size()), ik_int);
  return cast_to(make_operation_node(eok_pointer_add, lowered_char_pointer_type(), bytes), vtt_parameter_type());
}

il_statement* store_virtual_pointers_from_vtt(il_variable* self, il_type* cls, il_variable* vtt) {
  class_record& rec = record_of(cls);
  const vtt_shape& shape = vtt_shape_of(cls);
  il_variable* table = table_variable(cls);
  il_expr_node* stores = nullptr;
  // The primary pointer first: the others find the virtual bases through
  // it. A virtual primary base sharing a pointer here gets its own store
  // all the same: in a larger class it may lie elsewhere, and the VTT
  // then has a table of its own for it.
  std::vector<int> steps;
  for (const table_part& part : parts_of(rec)) steps.push_back(part.step);
  for (const auto& [step, i] : shape.secondaries)
    if (!rec.steps[static_cast<size_t>(step)].own_part) steps.push_back(step);
  for (int step : steps) {
    const table_part& part = part_of_step(rec, step);
    const subobject_step& at = rec.steps[static_cast<size_t>(step)];
    int64_t index = step == 0 ? 0 : -1;
    for (const auto& [s, i] : shape.secondaries)
      if (s == step) index = static_cast<int64_t>(i);
    // Subobjects whose tables do not depend on the complete class point
    // at this class's own.
    // (The class's own table is needed only for those.)
    if (index < 0) rec.used = true;
    il_expr_node* value =
        index < 0 ? address_point(table, part)
                  : cast_to(object_at_offset(make_variable_rvalue_node(vtt), static_cast<uint64_t>(index) * entry_size(),
                                             entry_type()),
                            entry_pointer_type());
    il_expr_node* slot = nullptr;
    if (at.vbase >= 0) {
      const subobject_step& vb = rec.steps[static_cast<size_t>(at.vbase)];
      il_expr_node* base = virtual_base_bytes(variable_again, self, cls, vb.cls);
      slot = object_at_offset(base, at.offset - vb.offset + vptr_offset_of(at.cls), entry_pointer_type());
    } else {
      slot = object_at_offset(make_variable_rvalue_node(self), at.offset + vptr_offset_of(at.cls), entry_pointer_type());
    }
    il_expr_node* store = make_assignment_statement(slot, value)->expression;
    stores = stores ? make_comma_node(stores, store) : store;
  }
  return make_expr_statement(stores);
}

namespace {

// The virtual base of from that holds to (to itself, or one of whose
// non-virtual bases it is), if any: the most derived such base.
const il_type* enclosing_virtual_base(const il_type* from, const il_type* to) {
  const il_type* best = nullptr;
  il_class_type_supplement* s = supp(from);
  for (il_base_class* b = s ? s->base_classes : nullptr; b; b = b->next) {
    if (!(b->base_flags & bcf_virtual)) continue;
    const il_type* vb = skip_typerefs(b->base);
    if (!classes_are_same(vb, to) && !find_base_class(vb, to)) continue;
    if (!best || find_base_class(best, vb)) best = vb;
  }
  return best;
}

}  // namespace

il_expr_node* base_subobject_pointer(il_variable* p, const il_type* from, const il_type* to) {
  from = skip_typerefs(from);
  il_type* target = make_pointer_type(skip_typerefs(to));
  if (classes_are_same(from, to)) return cast_to(make_variable_rvalue_node(p), target);
  il_base_class* b = find_base_class(from, to);
  if (!b) not_lowered("conversions between classes that are not bases");
  const il_type* vb = enclosing_virtual_base(from, to);
  if (!vb) return make_address_of_node(object_at_offset(make_variable_rvalue_node(p), b->base_offset, skip_typerefs(to)));
  // The non-virtual part of the path keeps its offset in every layout.
  const uint64_t inside = classes_are_same(vb, to) ? 0 : b->base_offset - virtual_base_offset_in(from, vb);
  return make_address_of_node(object_at_offset(virtual_base_bytes(variable_again, p, from, vb), inside, skip_typerefs(to)));
}

bool class_has_virtual_base_through(const il_type* from, const il_type* to) {
  return !classes_are_same(from, to) && enclosing_virtual_base(skip_typerefs(from), to) != nullptr;
}

void lower_virtual_call(il_expr_node* call, il_routine* f) {
  il_expr_node* callee = first_operand(call);
  il_expr_node* object = callee ? callee->next : nullptr;
  if (!object) not_lowered("virtual function calls without an object");
  il_expr_node* rest = object->next;
  object->next = nullptr;
  il_type* cls = member_function_class(f);
  if (!cls || f->virtual_index < 0) not_lowered("virtual function calls of this form");
  check_virtual_table_layout(cls);
  // The object as the class that declares the function.
  il_type* object_class = pointed_to_type(object->type);
  il_type* this_type = make_pointer_type(cls);
  il_expr_node* adjusted = nullptr;
  il_expr_node* first = nullptr;
  if (skip_typerefs(object_class) == skip_typerefs(cls)) {
    adjusted = cast_to(object, this_type);
  } else {
    il_base_class* b = find_base_class(skip_typerefs(object_class), skip_typerefs(cls));
    if (!b) not_lowered("virtual function calls through objects of other classes");
    if (class_has_virtual_base_through(object_class, cls)) {
      // The object is read twice: once for its table.
      il_variable* whole = make_temporary(make_pointer_type(object_class));
      first = make_assignment_statement(make_variable_lvalue_node(whole), object)->expression;
      adjusted = base_subobject_pointer(whole, object_class, cls);
    } else {
      adjusted = make_address_of_node(object_at_offset(object, b->base_offset, skip_typerefs(cls)));
    }
  }
  il_variable* self = make_temporary(this_type);
  il_expr_node* save = make_assignment_statement(make_variable_lvalue_node(self), adjusted)->expression;
  if (first) save = make_comma_node(first, save);
  il_expr_node* function = table_function(make_variable_rvalue_node(self), cls, f->virtual_index, f->type);
  il_expr_node* self_argument = make_variable_rvalue_node(self);
  self_argument->next = rest;
  function->next = self_argument;
  // The same call (result type and marks), through the table.
  il_expr_node* through_table = make_int_constant_node(0, ik_int);
  replace_expr_node(through_table, call);
  through_table->operation.operands = function;
  replace_expr_node(call, make_comma_node(save, through_table));
}

il_expr_node* virtual_deleting_destructor_call(il_variable* pointer, il_routine* destructor, bool deleting) {
  il_type* cls = member_function_class(destructor);
  if (!cls || destructor->virtual_index < 0) not_lowered("deleting destructors of this form");
  check_virtual_table_layout(cls);
  il_type* this_type = make_pointer_type(cls);
  il_expr_node* function = table_function(cast_to(make_variable_rvalue_node(pointer), this_type), cls,
                                          destructor->virtual_index + (deleting ? 1 : 0), destructor->type);
  function->next = cast_to(make_variable_rvalue_node(pointer), this_type);
  return make_operation_node(eok_call, get_void_type(), function);
}

void make_deleting_destructor(il_routine* destructor) {
  if (destructor->special_kind != sfk_destructor || !is_virtual_routine(destructor) || !destructor->region) return;
  if (!V.deleting_done.insert(destructor).second) return;
  il_routine* deleting = get_ctor_dtor_variant(destructor, cdv_deleting);
  il_scope* scope = deleting && deleting->region ? scope_of_region(deleting->region) : nullptr;
  il_statement* call = scope && scope->body ? scope->body->block_part.first : nullptr;
  il_variable* self = scope ? scope->parameters : nullptr;
  if (!call || !self) not_lowered("deleting destructors of this form");
  // The complete-object destructor, then the class's operator delete.
  il_type* cls = member_function_class(destructor);
  il_routine* free_routine = class_operator_delete(cls);
  il_type* rt = skip_typerefs(free_routine->type);
  il_routine_type_supplement* sup = rt && rt->kind == tk_routine ? rt->routine.routine_supplement : nullptr;
  auto make_free_call = [&] {
    il_expr_node* args = cast_to(make_variable_rvalue_node(self), lowered_void_pointer_type());
    if (sup && sup->first_param && sup->first_param->next) args->next = make_size_constant(skip_typerefs(cls)->size);
    il_statement* free_call = make_call_statement(free_routine, args);
    free_call->position = call->position;
    return free_call;
  };
  il_statement* free_call = make_free_call();
  free_call->next = call->next;
  call->next = free_call;
  if (!destructor_may_throw(destructor)) return;
  // A destructor that throws still gives the storage back.
  il_statement* unwinding = make_cleanup_marker(make_eh_cleanup(nullptr, make_free_call()));
  unwinding->next = call;
  scope->body->block_part.first = unwinding;
  il_statement* done = make_cleanup_marker(nullptr);
  done->next = free_call;
  call->next = done;
}

void define_virtual_tables(il_scope*) {
  for (size_t i = 0; i < V.order.size(); ++i) {
    const il_type* cls = V.order[i];
    class_record& rec = V.classes[cls];
    const bool local = class_is_unit_local(cls);
    if (rec.key && rec.key->region && !local) {
      define_table(cls, tl_global);
    } else if (rec.used || (rec.key && rec.key->region)) {
      // The table of a class without key function is copied into every
      // unit that makes its objects (weak: the linker keeps one); a class
      // of this unit alone has its table here.
      if (rec.key && !rec.key->region && !local) continue;
      define_table(cls, local ? tl_local : tl_weak);
    }
  }
}

void reset_virtual_tables() {
  V = tables_state{};
  reset_thunks();
  reset_rtti_objects();
}
