#include "cfe/lower/rtti_objects.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "cfe/class/base_classes.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/driver/nesting.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_entries.h"
#include "cfe/il/il_roots.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_type_copies.h"
#include "cfe/il/il_types.h"
#include "cfe/lower/lower_helpers.h"
#include "cfe/lower/virtual_tables.h"
#include "cfe/mangle/mangling.h"
#include "cfe/names/scope_stack.h"
#include "cfe/types/class_layout.h"
#include "cfe/types/types.h"

namespace {

// The kinds of class type information, by the run-time library's classes.
enum class_info_kind { cik_plain, cik_single, cik_multiple, cik_pointer, cik_enum, cik_fundamental };

// A complex type, also once lowered to its structure.
bool is_complex_like(const il_type* type) {
  const il_type* t = skip_typerefs(type);
  return t && (is_complex_type(t) || (t->type_flags_3 & ctf3_lowered_complex));
}

// __pointer_type_info's flags: the qualifiers of the pointed-to type.
constexpr int64_t kPointeeConst = 0x1;
constexpr int64_t kPointeeVolatile = 0x2;

// __vmi_class_type_info's flags and its bases' offset flags.
constexpr int64_t kNonDiamondRepeat = 0x1;
constexpr int64_t kDiamondShaped = 0x2;
constexpr int64_t kBaseVirtual = 0x1;
constexpr int64_t kBasePublic = 0x2;
constexpr int kOffsetShift = 8;

struct rtti_record {
  const il_type* type = nullptr;  // a class, or null for a type the library defines
  il_variable* object = nullptr;
  bool defined = false;
};

struct rtti_state {
  std::unordered_map<std::string, rtti_record> objects;
  std::vector<std::string> order;
  std::unordered_map<std::string, il_variable*> library_tables;
};

rtti_state R;

std::vector<il_base_class*> direct_bases(const il_type* cls) {
  std::vector<il_base_class*> bases;
  const il_type* t = skip_typerefs(cls);
  il_class_type_supplement* s = t && is_class_type(t) ? t->class_part.class_supplement : nullptr;
  for (il_base_class* b = s ? s->base_classes : nullptr; b; b = b->next)
    if (b->base_flags & bcf_direct) bases.push_back(b);
  // In the order written: the class's list has a virtual base that other
  // bases lead to before them, also when it is named directly after them.
  std::stable_sort(bases.begin(), bases.end(), [](const il_base_class* x, const il_base_class* y) {
    return x->position.seq != y->position.seq ? x->position.seq < y->position.seq
                                              : x->position.column < y->position.column;
  });
  return bases;
}

class_info_kind kind_of(const il_type* cls) {
  const il_type* t = skip_typerefs(cls);
  if (t && t->kind == tk_pointer) return cik_pointer;
  if (is_complex_like(t)) return cik_fundamental;
  if (t && is_enum_type(t)) return cik_enum;
  std::vector<il_base_class*> bases = direct_bases(cls);
  if (bases.empty()) return cik_plain;
  il_base_class* b = bases.front();
  if (bases.size() == 1 && !(b->base_flags & bcf_virtual) && b->base_offset == 0 &&
      direct_base_access(b) == as_public)
    return cik_single;
  return cik_multiple;
}

uint64_t entry_count(const il_type* cls) {
  switch (kind_of(cls)) {
    case cik_plain: return 2;
    case cik_single: return 3;
    case cik_pointer: return 4;
    case cik_enum: return 2;
    case cik_fundamental: return 2;
    default: return 4 + 2 * direct_bases(cls).size();
  }
}

const char* library_table_name(class_info_kind kind) {
  switch (kind) {
    case cik_plain: return "_ZTVN10__cxxabiv117__class_type_infoE";
    case cik_single: return "_ZTVN10__cxxabiv120__si_class_type_infoE";
    case cik_pointer: return "_ZTVN10__cxxabiv119__pointer_type_infoE";
    case cik_enum: return "_ZTVN10__cxxabiv116__enum_type_infoE";
    case cik_fundamental: return "_ZTVN10__cxxabiv123__fundamental_type_infoE";
    default: return "_ZTVN10__cxxabiv121__vmi_class_type_infoE";
  }
}

il_variable* library_table(const char* name) {
  il_variable*& v = R.library_tables[name];
  if (!v) v = declare_table_array(name, 2);
  return v;
}

// The name object: the mangled type as a string.
il_variable* define_name(const std::string& text, bool internal) {
  il_constant* string = alloc_constant_in_file_scope(ck_string);
  set_string_constant(string, text.c_str(), text.size() + 1, 0);
  il_variable* v = make_variable(internal ? sc_static : sc_unspecified);
  v->type = make_qualified_type(string->type, tq_const);
  v->variable_flags[3] |= vf3_made_by_compiler;
  v->variable_flags[6] |= vf6_defined;
  if (!internal) v->variable_flags[7] |= vf7_weak;
  v->header.flags4 |= ehf4_declared_not_referenced_suppressed;
  v->header.flags1 |= ehf1_referenced;
  const std::string name = "_ZTS" + text;
  v->header.name = copy_string_to_il(name.c_str(), true);
  v->header.external_name = v->header.name;
  v->header.parent_scope = file_scope_il_scope;
  v->init_kind = 1;
  v->init_value = string;
  il_variable** tail = &file_scope_il_scope->variables;
  while (*tail) tail = &(*tail)->next;
  *tail = v;
  return v;
}

void define_record(const std::string& text, rtti_record& rec) {
  if (rec.defined || !rec.type) return;
  rec.defined = true;
  const il_type* cls = rec.type;
  // A pointer's object is the unit's own when what it points to is.
  const il_type* innermost = skip_typerefs(cls);
  for (int depth = 0; innermost && innermost->kind == tk_pointer && depth < 100000; ++depth)
    innermost = skip_typerefs(pointed_to_type(const_cast<il_type*>(innermost)));
  const bool internal = innermost && (is_class_type(innermost) || is_enum_type(innermost)) &&
                        class_is_unit_local(innermost);
  il_variable* v = rec.object;
  const class_info_kind kind = kind_of(cls);
  il_constant* aggregate = alloc_constant_in_file_scope(ck_aggregate);
  aggregate->type = v->type;
  // The address point of the kind's table: past offset to top and its own
  // type information.
  append_aggregate_element(aggregate,
                           table_address_entry(library_table(library_table_name(kind)),
                                               2 * skip_typerefs(table_entry_type())->size));
  append_aggregate_element(aggregate, table_address_entry(define_name(text, internal), 0));
  std::vector<il_base_class*> bases = direct_bases(cls);
  if (kind == cik_pointer) {
    // The pointed-to type's qualifiers, then its object.
    il_type* pointee = pointed_to_type(const_cast<il_type*>(skip_typerefs(cls)));
    const uint8_t q = get_type_qualifiers(pointee, 1);
    append_aggregate_element(aggregate, table_integer_entry(((q & tq_const) ? kPointeeConst : 0) |
                                                            ((q & tq_volatile) ? kPointeeVolatile : 0)));
    append_aggregate_element(aggregate, table_address_entry(type_info_object(remove_type_qualifiers(pointee)), 0));
  } else if (kind == cik_single) {
    append_aggregate_element(aggregate, table_address_entry(class_type_info_object(bases.front()->base), 0));
  } else if (kind == cik_multiple) {
    int64_t flags = 0;
    const il_type* t = skip_typerefs(cls);
    for (il_base_class* b = t->class_part.class_supplement->base_classes; b; b = b->next) {
      if (b->base_flags & bcf_ambiguous) flags |= kNonDiamondRepeat;
      // A virtual base that more than one direct base leads to.
      if (!(b->base_flags & bcf_virtual)) continue;
      int paths = 0;
      for (il_base_class* d : bases)
        if (classes_are_same(d->base, b->base) || find_base_class(d->base, b->base)) ++paths;
      if (paths > 1) flags |= kDiamondShaped;
    }
    append_aggregate_element(aggregate, table_integer_entry(flags));
    append_aggregate_element(aggregate, table_integer_entry(static_cast<int64_t>(bases.size())));
    for (il_base_class* b : bases) {
      // A virtual base's offset is in the object's table: the flags hold
      // where (a negative byte offset from the address point).
      int64_t offset_flags = (b->base_flags & bcf_virtual)
                                 ? (virtual_base_table_offset(cls, b->base) * 256) | kBaseVirtual
                                 : static_cast<int64_t>(b->base_offset) << kOffsetShift;
      if (direct_base_access(b) == as_public) offset_flags |= kBasePublic;
      append_aggregate_element(aggregate, table_address_entry(class_type_info_object(b->base), 0));
      append_aggregate_element(aggregate, table_integer_entry(offset_flags));
    }
  }
  v->sclass = internal ? sc_static : sc_unspecified;
  if (!internal) v->variable_flags[7] |= vf7_weak;
  v->variable_flags[6] |= vf6_defined;
  v->init_kind = 1;
  v->init_value = aggregate;
}

}  // namespace

il_variable* type_info_object(const il_type* type) {
  const il_type* t = skip_typerefs(type);
  if (t && is_reference_type(t)) t = skip_typerefs(pointed_to_type(t));
  if (!t) not_lowered("type information of this type");
  // A complex type lowered to its structure is still a fundamental type.
  auto fundamental = [](const il_type* x) {
    return x && ((is_arithmetic_type(x) && !is_enum_type(x)) || is_complex_like(x));
  };
  const bool is_class = (t->kind == tk_class || t->kind == tk_struct || t->kind == tk_union) && !fundamental(t);
  const bool is_enum = is_enum_type(t) != 0;
  // The run-time library has the objects of the fundamental types and of
  // pointers to them, but for the complex types; this unit makes the
  // others (weak: every unit that uses one does).
  bool library = !is_class && !is_enum && !is_complex_like(t);
  if (t->kind == tk_pointer) {
    il_type* pointee = skip_typerefs(pointed_to_type(const_cast<il_type*>(t)));
    // (plain and const only: a volatile one is made here too)
    library = pointee && ((fundamental(pointee) && !is_complex_like(pointee)) || is_void_type(pointee)) &&
              !(get_type_qualifiers(pointed_to_type(const_cast<il_type*>(t)), 1) & tq_volatile);
    if (!pointee || (!library && !is_class_type(pointee) && !is_enum_type(pointee) && pointee->kind != tk_pointer &&
                     !is_arithmetic_type(pointee) && !is_void_type(pointee)))
      not_lowered("type information of pointers to this kind of type");
    if (get_type_qualifiers(pointed_to_type(const_cast<il_type*>(t)), 1) & ~(tq_const | tq_volatile))
      not_lowered("type information of pointers to restrict-qualified types");
  } else if (!is_class && !is_enum && !fundamental(t) && !is_void_type(t)) {
    not_lowered("type information of arrays, functions and member pointers");
  }
  if (is_class && is_incomplete_type(t)) not_lowered("type information of incomplete classes");
  const std::string text = mangled_type_text(t);
  rtti_record& rec = R.objects[text];
  if (rec.object) return rec.object;
  rec.type = library ? nullptr : t;
  rec.object = declare_table_array(("_ZTI" + text).c_str(), library ? 2 : entry_count(t));
  R.order.push_back(text);
  return rec.object;
}

il_variable* class_type_info_object(const il_type* cls) { return type_info_object(cls); }

void define_class_type_info(const il_type* cls) {
  class_type_info_object(cls);
  const std::string text = mangled_type_text(skip_typerefs(cls));
  define_record(text, R.objects[text]);
}

void define_type_info_objects() {
  // Defining one object may ask for those of its bases: the list grows.
  for (size_t i = 0; i < R.order.size(); ++i) {
    check_nesting_depth("base class list");
    rtti_record& rec = R.objects[R.order[i]];
    if (rec.defined || !rec.type) continue;
    if (is_class_type(rec.type) && class_has_virtual_function_table(rec.type) && class_table_is_elsewhere(rec.type))
      continue;
    define_record(R.order[i], rec);
  }
}

void reset_rtti_objects() { R = rtti_state{}; }
