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
#include "cfe/lower/lower_code.h"
#include "cfe/lower/lower_helpers.h"
#include "cfe/lower/unit_local.h"
#include "cfe/lower/virtual_tables.h"
#include "cfe/mangle/mangling.h"
#include "cfe/names/scope_stack.h"
#include "cfe/types/class_layout.h"
#include "cfe/types/type_sizes.h"
#include "cfe/types/types.h"

namespace {

// The kinds of class type information, by the run-time library's classes.
enum class_info_kind {
  cik_plain,
  cik_single,
  cik_multiple,
  cik_pointer,
  cik_enum,
  cik_fundamental,
  cik_array,
  cik_function,
  cik_member_pointer
};

// A complex type, also once lowered to its structure.
bool is_complex_like(const il_type* type) {
  const il_type* t = skip_typerefs(type);
  return t && (is_complex_type(t) || (t->type_flags_3 & ctf3_lowered_complex));
}

// __pointer_type_info's flags: the qualifiers of the pointed-to type.
constexpr int64_t kPointeeConst = 0x1;
constexpr int64_t kPointeeVolatile = 0x2;
constexpr int64_t kPointeeRestrict = 0x4;
constexpr int64_t kIncompletePointee = 0x8;
constexpr int64_t kIncompleteClass = 0x10;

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
  if (t && t->kind == tk_ptr_to_member) return cik_member_pointer;
  if (t && t->kind == tk_array) return cik_array;
  if (t && t->kind == tk_routine) return cik_function;
  if (is_complex_like(t)) return cik_fundamental;
  if (t && is_enum_type(t)) return cik_enum;
  if (t && t->kind != tk_class && t->kind != tk_struct && t->kind != tk_union) return cik_fundamental;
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
    case cik_member_pointer: return 5;
    case cik_enum:
    case cik_fundamental:
    case cik_array:
    case cik_function: return 2;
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
    case cik_array: return "_ZTVN10__cxxabiv117__array_type_infoE";
    case cik_function: return "_ZTVN10__cxxabiv120__function_type_infoE";
    case cik_member_pointer: return "_ZTVN10__cxxabiv129__pointer_to_member_type_infoE";
    default: return "_ZTVN10__cxxabiv121__vmi_class_type_infoE";
  }
}

il_variable* library_table(const char* name) {
  il_variable*& v = R.library_tables[name];
  if (!v) v = declare_table_array(name, 2);
  return v;
}

// The name object: the mangled type as a string, "*" first for a type of
// the unit's own (compared by address only).
il_variable* define_name(const std::string& text, bool internal) {
  const std::string shown = internal ? "*" + text : text;
  il_constant* string = alloc_constant_in_file_scope(ck_string);
  set_string_constant(string, shown.c_str(), shown.size() + 1, 0);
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

bool is_class_kind(const il_type* t) {
  return t && (t->kind == tk_class || t->kind == tk_struct || t->kind == tk_union);
}

// A class or array whose object the unit cannot see whole (yet).
bool incomplete_class_or_array(const il_type* type) {
  const il_type* t = skip_typerefs(type);
  return t && (is_class_kind(t) || t->kind == tk_array) && is_incomplete_type(t);
}

// What a pointer points to through every level of pointers.
const il_type* ultimate_pointee(const il_type* pointer) {
  const il_type* t = skip_typerefs(pointer);
  for (int depth = 0; t && t->kind == tk_pointer && depth < 1000000; ++depth)
    t = skip_typerefs(pointed_to_type(const_cast<il_type*>(t)));
  return t;
}

// __pbase_type_info's flags of a pointee or member type.
int64_t qualifier_flags(il_type* pointee) {
  const uint8_t q = get_type_qualifiers(pointee, 0);
  return ((q & tq_const) ? kPointeeConst : 0) | ((q & tq_volatile) ? kPointeeVolatile : 0) |
         ((q & tq_restrict) ? kPointeeRestrict : 0);
}

void define_record(const std::string& text, rtti_record& rec) {
  if (rec.defined || !rec.type) return;
  rec.defined = true;
  const il_type* cls = rec.type;
  const il_type* t = skip_typerefs(cls);
  const class_info_kind kind = kind_of(cls);
  const bool local = involves_unit_local_type(cls);
  // An object that depends on an incomplete class is the unit's own: the
  // class may be completed differently elsewhere.
  const bool incomplete = (is_class_kind(t) && is_incomplete_type(t)) ||
                          (kind == cik_pointer && incomplete_class_or_array(ultimate_pointee(t))) ||
                          (kind == cik_member_pointer && incomplete_class_or_array(t->ptr_to_member.member_class));
  const bool internal = local || incomplete;
  il_variable* v = rec.object;
  // Declared before the class was complete: sized again for its bases.
  const uint64_t entries = entry_count(cls);
  if (skip_typerefs(v->type)->array.element_count != entries) {
    il_type* array = make_type(tk_array);
    copy_type_into(skip_typerefs(v->type), array, true);
    array->array.element_count = entries;
    array->size = 0;
    set_type_size_and_alignment(array);
    v->type = array;
  }
  il_constant* aggregate = alloc_constant_in_file_scope(ck_aggregate);
  aggregate->type = v->type;
  // The address point of the kind's table: past offset to top and its own
  // type information.
  append_aggregate_element(aggregate,
                           table_address_entry(library_table(library_table_name(kind)),
                                               2 * skip_typerefs(table_entry_type())->size));
  append_aggregate_element(aggregate, table_address_entry(define_name(text, local), 0));
  std::vector<il_base_class*> bases = direct_bases(cls);
  if (kind == cik_pointer) {
    // The pointed-to type's qualifiers, then its object.
    il_type* pointee = pointed_to_type(const_cast<il_type*>(t));
    const int64_t flags =
        qualifier_flags(pointee) | (incomplete_class_or_array(ultimate_pointee(t)) ? kIncompletePointee : 0);
    append_aggregate_element(aggregate, table_integer_entry(flags));
    append_aggregate_element(aggregate, table_address_entry(type_info_object(remove_type_qualifiers(pointee)), 0));
  } else if (kind == cik_member_pointer) {
    // The member's qualifiers, its type (a member function's without its
    // class and qualifiers), then the class.
    il_type* member = t->ptr_to_member.member_type;
    il_type* member_class = t->ptr_to_member.member_class;
    const int64_t flags = qualifier_flags(member) | (incomplete_class_or_array(member_class) ? kIncompleteClass : 0);
    il_type* pointee = remove_type_qualifiers(member);
    if (is_routine_type(pointee)) {
      // (without the object's address the lowering put first)
      const bool has_this = routine_type_has_this(pointee);
      pointee = routine_type_without_this_class(pointee);
      il_routine_type_supplement* sup = skip_typerefs(pointee)->routine.routine_supplement;
      if (has_this && sup && sup->first_param) sup->first_param = sup->first_param->next;
    }
    append_aggregate_element(aggregate, table_integer_entry(flags));
    append_aggregate_element(aggregate, table_address_entry(type_info_object(pointee), 0));
    append_aggregate_element(aggregate, table_address_entry(class_type_info_object(member_class), 0));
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
  // An array of const elements is a const array: its qualifiers are
  // top-level ones too.
  if (t && t->kind == tk_array) t = skip_typerefs(remove_type_qualifiers(const_cast<il_type*>(t)));
  if (!t) not_lowered("type information of this type");
  // The run-time library has the objects of the fundamental types and of
  // pointers to them (plain and const), but for the complex and vector
  // types; this unit makes the others (weak: every unit that uses one does).
  auto in_library = [](const il_type* x) {
    return x && x->kind != tk_vector && x->kind != tk_vecreg && !is_complex_like(x) &&
           ((is_arithmetic_type(x) && !is_enum_type(x)) || is_void_type(x) || x->kind == tk_nullptr);
  };
  bool library = in_library(t);
  switch (t->kind) {
    case tk_pointer: {
      il_type* pointee = pointed_to_type(const_cast<il_type*>(t));
      library = in_library(skip_typerefs(pointee)) && !(get_type_qualifiers(pointee, 0) & ~tq_const);
      break;
    }
    case tk_void:
    case tk_integer:
    case tk_float:
    case tk_complex:
    case tk_nullptr:
    case tk_vector:
    case tk_array:
    case tk_routine:
    case tk_ptr_to_member:
    case tk_class:
    case tk_struct:
    case tk_union: break;
    default: not_lowered("type information of this type");
  }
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
