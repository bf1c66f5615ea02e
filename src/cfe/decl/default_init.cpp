// Default initialization and its checks.
#include "cfe/decl/default_init.h"

#include <unordered_set>
#include <utility>
#include <vector>

#include "cfe/class/access_control.h"
#include "cfe/class/class_completion.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_control.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/packed_elements.h"
#include "cfe/names/symbols.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"
#include "cfe/class/implicit_members.h"
#include "cfe/decl/implicit_member_defs.h"
#include "cfe/decl/initializers.h"
#include "cfe/decl/prior_decls.h"
#include "cfe/il/object_lifetimes.h"
#include "cfe/operand/class_construction.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/names/use_marking.h"
#include "cfe/class/base_classes.h"
#include "cfe/il/il_constants.h"
#include "cfe/types/const_eval.h"
#include "cfe/decl/initializer_walk.h"
#include "cfe/lower/lower_init.h"
#include "cfe/lower/static_images.h"

namespace {

// The classes a walk of a type's bases and members has been through: the
// bases of a lattice of diamonds are reached along exponentially many paths,
// and a class walked once answers the same again.
using walked_classes = std::unordered_set<const il_type*>;

// A value the object takes member by member at run time (virtual pointers,
// bases: store_class_value) has no form for arrays of such classes; an
// object of static storage is written as an image instead, arrays too.
bool value_stores_member_by_member(const il_type* type, bool static_storage, int depth, walked_classes& seen) {
  const il_type* t = skip_typerefs(const_cast<il_type*>(type));
  if (!t || depth > 100) return false;
  if (is_reference_type(const_cast<il_type*>(t))) return false;
  if (t->kind == tk_array) {
    const il_type* e = array_innermost_element_type(const_cast<il_type*>(t));
    const il_type* c = skip_typerefs(const_cast<il_type*>(e));
    if (!c || !is_class_type(const_cast<il_type*>(c))) return true;
    const il_class_type_supplement* s = c->class_part.class_supplement;
    if ((s && s->base_classes) || class_has_virtual_function_table(c))
      return static_storage && object_image_possible(c);
    return value_stores_member_by_member(c, static_storage, depth + 1, seen);
  }
  if (!is_class_type(const_cast<il_type*>(t))) return true;
  // A class walked before answered true (a false ends the walk).
  if (!seen.insert(t).second) return true;
  const il_class_type_supplement* s = t->class_part.class_supplement;
  for (const il_base_class* b = s ? s->base_classes : nullptr; b; b = b->next)
    if ((b->base_flags & bcf_direct) && !value_stores_member_by_member(b->base, static_storage, depth + 1, seen))
      return false;
  for (const il_field* f = t->class_part.first_field; f; f = f->next)
    if (!value_stores_member_by_member(f->type, static_storage, depth + 1, seen)) return false;
  return true;
}

// Each element of the array (of arrays) the value: one repeated element
// per dimension.
il_constant* repeated_value(il_type* type, const il_constant* element) {
  il_type* t = skip_typerefs(type);
  if (!t || t->kind != tk_array) {
    il_constant* c = alloc_constant_in_file_scope(ck_error);
    copy_constant(c, element);
    c->type = type;
    return c;
  }
  il_constant* a = make_aggregate_constant(type, nullptr, false);
  il_constant* each = repeated_value(t->array.element_type, element);
  append_aggregate_element(a, t->array.element_count == 1 ? each : make_repeat_constant(each, t->array.element_count));
  return a;
}

// The elements of an aggregate initializer made at run time (at any
// depth) that are constructions evaluating to a constant, each with its
// value; `left` counts the others (expressions of the block, an address
// of a local, constructors that do not evaluate), which stay.
void evaluate_run_time_elements(il_constant* c, constant_evaluation_context* ctx,
                                std::vector<std::pair<il_constant*, il_constant*>>* values, int* left, int depth) {
  if (!c || depth > 1000) {
    ++*left;
    return;
  }
  switch (c->kind) {
    case ck_dynamic_init: {
      const il_dynamic_init* d = c->dynamic_init;
      il_constant* v = alloc_constant_in_file_scope(ck_error);
      if (d && (d->init_kind == dik_constructor || d->init_kind == dik_value_init || d->init_kind == dik_constant) &&
          evaluate_initializer(c->dynamic_init, c->type, ctx, v) && v->kind != ck_dynamic_init)
        values->push_back({c, v});
      else
        ++*left;
      forget_unbuilt_constexpr_construct();
      return;
    }
    case ck_aggregate:
      for (il_constant* e = aggregate_first_element(c); e; e = e->next)
        evaluate_run_time_elements(e, ctx, values, left, depth + 1);
      return;
    case ck_init_repeat:
      evaluate_run_time_elements(c->init_repeat.repeated, ctx, values, left, depth + 1);
      return;
    default:
      return;
  }
}

// A list's elements for an array of arrays are one run over the innermost
// elements, which the lowering reads; a constant needs each dimension's.
bool holds_arrays_of_arrays(const il_type* type, int depth, walked_classes& seen) {
  const il_type* t = skip_typerefs(const_cast<il_type*>(type));
  if (!t || depth > 100) return true;
  if (t->kind == tk_array) {
    const il_type* e = skip_typerefs(const_cast<il_type*>(t->array.element_type));
    return !e || e->kind == tk_array || holds_arrays_of_arrays(e, depth + 1, seen);
  }
  if (!is_class_type(const_cast<il_type*>(t))) return false;
  // A class walked before answered false (a true ends the walk).
  if (!seen.insert(t).second) return false;
  const il_class_type_supplement* s = t->class_part.class_supplement;
  for (const il_base_class* b = s ? s->base_classes : nullptr; b; b = b->next)
    if ((b->base_flags & bcf_direct) && holds_arrays_of_arrays(b->base, depth + 1, seen)) return true;
  for (const il_field* f = t->class_part.first_field; f; f = f->next)
    if (holds_arrays_of_arrays(f->type, depth + 1, seen)) return true;
  return false;
}

// An automatic array folded to a constant is copied from its image: the
// larger ones keep the constructor loop.
constexpr uint64_t max_folded_automatic_elements = 1024;

}  // namespace

il_dynamic_init* fold_constant_construction(il_dynamic_init* d, il_variable* v) {
  if (!cpp11_mode() || !d || !v || !v->type) return d;
  const bool automatic = !(v->sclass == sc_extern || v->sclass == sc_static || v->sclass == sc_unspecified);
  walked_classes seen;
  if (!value_stores_member_by_member(v->type, !automatic, 0, seen)) return d;
  il_type* element = is_array_type(v->type) ? array_innermost_element_type(v->type) : v->type;
  il_type* cls = skip_typerefs(element);
  if (!cls || !is_class_type(cls) || class_has_virtual_bases(cls)) return d;
  if (is_array_type(v->type) && automatic) {
    int overflow = 0;
    const uint64_t count = array_total_element_count(v->type, &overflow);
    if (overflow || count == 0 || count > max_folded_automatic_elements) return d;
  }
  constant_evaluation_context ctx;
  ctx.position = v->header.position;
  il_constant value;
  init_constant(&value, ck_error);
  int ok = 0;
  il_dynamic_init* each = d;
  il_type* t = skip_typerefs(v->type);
  if (d->init_kind == dik_nonconstant_aggregate && d->value && t->kind == tk_array && is_array_type(t->array.element_type)) {
    // A list for an array of arrays is one run over the innermost
    // elements: folded when it is every element's construction, else left
    // to the lowering.
    const il_constant* list = static_cast<il_constant*>(d->value);
    const il_constant* run = list->kind == ck_aggregate ? aggregate_first_element(list) : nullptr;
    int overflow = 0;
    if (!run || run->next || run->kind != ck_init_repeat || !run->init_repeat.repeated ||
        run->init_repeat.repeated->kind != ck_dynamic_init ||
        run->init_repeat.count != array_total_element_count(v->type, &overflow) || overflow)
      return d;
    each = run->init_repeat.repeated->dynamic_init;
  }
  if (each && each->init_kind == dik_constructor && (!each->ctor_args || !automatic)) {
    // Default construction, or value-initialization (the constructor
    // evaluates only when it sets every member, so zeroing first changes
    // nothing); an object of static storage whose construction is a
    // constant expression, arguments and all, is constant-initialized.
    ok = evaluate_constructor_call(each, element, &ctx, &value);
  } else if (d->init_kind == dik_nonconstant_aggregate && d->value) {
    // Elements the list leaves out are default-constructed where the block
    // runs (or by the unit's initialization): the list stays as it is.
    walked_classes array_seen;
    if (holds_arrays_of_arrays(v->type, 0, array_seen)) return d;
    il_dynamic_init whole = *d;
    whole.init_kind = dik_constant;
    if (aggregate_leaves_out_constructed_parts(&whole, v->type)) return d;
    std::vector<std::pair<il_constant*, il_constant*>> values;
    int left = 0;
    evaluate_run_time_elements(static_cast<il_constant*>(d->value), &ctx, &values, &left, 0);
    // The aggregate, only this initialization's, takes the values in place;
    // it is a constant when nothing is left to do at run time.
    for (auto& [element, folded] : values) {
      il_constant* next = element->next;
      il_type* type = element->type;
      copy_constant(element, folded);
      element->next = next;
      element->type = type;
    }
    if (left == 0) d->init_kind = dik_constant;
    return d;
  }
  // A quiet attempt: what it could not evaluate is not asked for.
  forget_unbuilt_constexpr_construct();
  if (!ok || value.kind != ck_aggregate) return d;
  il_constant* c = repeated_value(v->type, &value);
  il_dynamic_init* folded = make_dynamic_init(dik_constant);
  folded->value = c;
  return folded;
}

// Whether a const object of the class may be default-initialized without an
// initializer: its default constructor is user-provided, or its bases are
// such classes and each of its members has a default member initializer
// or is of such a class ("struct S {}; const S s;" is valid, "struct T
// { int i; }; const T t;" is not). An anonymous union member is taken as
// g++ takes it.
static bool const_default_constructible(il_type* k, int depth) {
  k = skip_typerefs(k);
  if (!k || !is_class_type(k) || depth > 64) return false;
  const class_special_info* info = class_special_members(k);
  if (info && info->user_default_ctor) return true;
  if (k->kind == tk_union) return false;
  il_class_type_supplement* cs = k->class_part.class_supplement;
  for (il_base_class* b = cs ? cs->base_classes : nullptr; b; b = b->next)
    if ((b->base_flags & (bcf_direct | bcf_virtual)) && !const_default_constructible(b->base, depth + 1)) return false;
  for (il_field* f = k->class_part.first_field; f; f = f->next) {
    if (f->field_flags[1] & ff1_has_initializer) continue;
    if (!f->header.name && (f->field_flags[1] & ff1_bit_field)) continue;  // "int : 3;"
    il_type* t = skip_typerefs(f->type);
    if (t && is_array_type(t)) t = skip_typerefs(array_innermost_element_type(t));
    if (t && is_class_type(t) && (t->type_flags_3 & ctf3_anonymous) && t->kind == tk_union) continue;
    if (!t || !is_class_type(t) || !const_default_constructible(t, depth + 1)) return false;
  }
  return true;
}

bool default_initialize_declaration(fe_symbol* symbol, const source_position* position,
                                    il_statement** out_statement) {
  if (c_mode() || !symbol || (symbol->kind != sk_variable && symbol->kind != sk_static_data_member)) return false;
  auto* v = static_cast<il_variable*>(symbol->data);
  if (!v || !v->type || is_error_type(v->type)) return false;
  il_type* element = is_array_type(v->type) ? array_innermost_element_type(v->type) : v->type;
  il_type* k = skip_typerefs(element);
  if (!k || !is_class_type(k)) return false;
  if (k->type_flags & tf_dependent) return true;
  bool constructs = class_has_constructors(k) || class_needs_construction(k);
  bool destroys = class_needs_destruction(k);
  if (!constructs && !destroys) return false;
  // A static data member keeps its in-class storage class at its
  // definition ("C C::c;"): constructed there all the same, unless it was
  // initialized in its class ("constexpr P S::p;").
  const bool member_definition = symbol->kind == sk_static_data_member && v->init_kind == 0 &&
                                 !(v->variable_flags[7] & vf7_initialized);
  if ((v->sclass == sc_extern && !member_definition) || is_incomplete_type(v->type)) return false;
  // An array of class objects: each element is constructed by the
  // element class's default constructor (the lowering calls it for the
  // whole array).
  il_dynamic_init* d = nullptr;
  if (constructs) {
    bool failed = false;
    expr_context ctx;
    push_expr_context(&ctx, eck_evaluated);
    d = default_construct_class(k, position, false, &failed);
    pop_expr_context();
    if (failed) return true;
    d = fold_constant_construction(d, v);
    const class_special_info* info = class_special_members(k);
    if ((get_type_qualifiers(v->type, 0) & tq_const) && info && !info->user_default_ctor && !microsoft_mode() &&
        !const_default_constructible(k, 0))
      diag_at_entity_type(strict_mode() ? strict_severity() : ds_warning, 813, position, symbol, k);
  }
  if (!d) d = make_dynamic_init(dik_none);
  il_statement* statement = attach_variable_dynamic_init(v, d, position);
  note_object_destructor(v, d);
  if (out_statement) *out_statement = statement;
  return true;
}

void check_default_initialization(il_type* type, fe_symbol* symbol, bool lenient, int* out_flag) {
  (void)lenient;
  if (!type || is_error_type(type)) return;
  il_variable* v = symbol && (symbol->kind == sk_variable || symbol->kind == sk_static_data_member)
                       ? static_cast<il_variable*>(symbol->data)
                       : nullptr;
  const source_position* position = symbol ? &symbol->position : nullptr;
  if (is_reference_type(type)) {
    if (v && v->sclass != sc_extern) error_at_entity(253, position, symbol);
    return;
  }
  std::uint8_t qualifiers = get_type_qualifiers(type, c_mode());
  il_type* element = type;
  if (is_array_type(type)) element = array_innermost_element_type(type);
  if (qualifiers & tq_const) {
    if (v) {
      if (v->sclass == sc_extern) return;
      if (c_mode()) {
        warning_at_entity(symbol, 258, position);
        return;
      }
      if (is_class_type(skip_typerefs(element)) && const_default_constructible(element, 0)) return;
      error_at_entity(258, position, symbol);
      return;
    }
    if (out_flag) {
      *out_flag = diag_severity_is_error(518, ds_discretionary) ? 1 : 0;
      return;
    }
    discretionary_error_at(&error_position, 518);
    return;
  }
  il_type* s = skip_typerefs(element);
  if (!s || (s->kind != tk_class && s->kind != tk_struct && s->kind != tk_union)) return;
  if (c_mode() && s->kind == tk_union) return;
  if (v && v->sclass == sc_extern) return;
  const class_special_info* info = cpp_mode() ? class_special_members(s) : nullptr;
  bool member_needs_init = info && info->default_ctor_deleted;
  if (!(s->type_flags_3 & ctf3_has_const_member) && !member_needs_init) return;
  if (v) {
    if (c_mode())
      warning_at_entity(symbol, 371, position);
    else
      diag_at_entity(ds_discretionary, 370, position, symbol);
    return;
  }
  if (out_flag)
    *out_flag = diag_severity_is_error(519, ds_discretionary) ? 1 : 0;
  else
    discretionary_error_at(&error_position, 519);
}

void note_object_destructor(il_variable* variable, il_dynamic_init* init) {
  if (!variable || !init || init->routine) return;
  il_type* element = is_array_type(variable->type) ? array_innermost_element_type(variable->type) : variable->type;
  if (!class_needs_destruction(element)) return;
  fe_symbol* dtor = class_destructor(element);
  if (!dtor) subsystem_not_available("implicitly declared destructors");
  init->routine = symbol_routine(dtor);
  // The destructor runs where the object's lifetime ends: it must be
  // callable there.
  report_deleted_function_use(dtor, &variable->header.position);
  check_member_access(skip_typerefs(element), skip_typerefs(element), dtor, &variable->header.position);
  mark_symbol_use(true, dtor, &variable->header.position, 0x04);
  define_implicit_member(init->routine);
  bool static_lifetime = variable->sclass == sc_static || !in_function_body();
  find_enclosing_object_lifetime(init, static_lifetime, false);
}
