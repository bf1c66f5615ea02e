#include "cfe/lower/ctor_dtor_calls.h"

#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "cfe/decl/entity_flags.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_copy.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_entries.h"
#include "cfe/il/il_roots.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/class/base_classes.h"
#include "cfe/class/implicit_members.h"
#include "cfe/class/member_functions.h"
#include "cfe/il/il_type_copies.h"
#include "cfe/lower/lower_helpers.h"
#include "cfe/lower/lower_statements.h"
#include "cfe/lower/virtual_tables.h"
#include "cfe/template/function_templates.h"
#include "cfe/mangle/mangling.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbols.h"
#include "cfe/operand/class_construction.h"
#include "cfe/types/types.h"

namespace {

struct variant_info {
  int kind = cdv_unsettled;
  // A constructor or destructor of a class with virtual bases (its body
  // serves every variant): the type as written (with "this"), and its
  // parameters VTT and in-charge.
  il_type* original_type = nullptr;
  il_variable* vtt = nullptr;
  il_variable* in_charge = nullptr;
  il_routine* source = nullptr;
  il_routine* variants[5] = {};
  // The external names, made from the routine type as written.
  const char* names[5] = {};
};

struct calls_state {
  std::unordered_map<const il_routine*, variant_info> variants;
  std::unordered_set<const il_routine*> generated;
  std::map<std::string, il_routine*> runtime;
  il_variable* dso_handle = nullptr;
  // Element routines of array constructions with arguments: one per
  // initialization.
  std::unordered_map<const il_dynamic_init*, il_routine*> element_routines;
};

calls_state C;

il_scope* file_scope() { return file_scope_il_scope; }

void append_routine(il_routine* r, il_routine* after) {
  il_scope* file = file_scope();
  if (after) {
    r->next = after->next;
    after->next = r;
    return;
  }
  il_routine** tail = &file->routines;
  while (*tail) tail = &(*tail)->next;
  *tail = r;
}

il_routine* new_routine(const char* name, il_type* type, storage_class sc) {
  il_routine* r = make_routine();
  r->type = type;
  r->sclass = sc;
  r->header.name = name ? copy_string_to_il(name, true) : nullptr;
  r->header.external_name = r->header.name;
  r->header.parent_scope = file_scope();
  r->routine_flags[2] |= rf2_compiler_generated;
  r->header.flags4 |= ehf4_declared_not_referenced_suppressed;
  return r;
}

const char* variant_code(const il_routine* r, int kind) {
  const bool ctor = r->special_kind == sfk_constructor;
  switch (kind) {
    case cdv_complete: return ctor ? "C1" : "D1";
    case cdv_base: return ctor ? "C2" : "D2";
    case cdv_unified: return ctor ? "C4" : "D4";
    default: return ctor ? "C3" : "D0";
  }
}

il_variable* copy_parameter(il_variable* p) {
  il_variable* v = make_variable(sc_auto);
  v->type = p->type;
  v->param_type = p->param_type;
  v->header.name = p->header.name;
  v->header.flags2 |= ehf2_is_local;
  v->header.position = p->header.position;
  v->header.flags4 |= ehf4_set_but_not_used_suppressed | ehf4_declared_not_referenced_suppressed;
  return v;
}

il_variable* copy_scope_parameter(il_variable* p, il_scope* scope, il_routine* r) {
  il_variable* v = copy_parameter(p);
  v->header.parent_scope = scope;
  v->header.enclosing_routine = r;
  return v;
}

// A variant's body that only calls another routine with the arguments
// made and returns; the variant is defined and the region left.
void finish_forwarding_body(il_routine* variant, il_scope* scope, il_scope* source_scope, il_routine* called,
                            il_expr_node* arguments, int saved_region) {
  il_statement* call = make_call_statement(called, arguments);
  il_statement* ret = make_statement(stmk_return);
  call->next = ret;
  il_statement* body = make_block(call);
  body->block_part.block->scope = scope;
  body->position = source_scope && source_scope->body ? source_scope->body->position : 0;
  call->position = ret->position = body->position;
  scope->body = body;
  variant->routine_flags[2] |= rf2_defined;
  // The body is whole: the rest of the region's first block goes back for
  // the next region (a class chain's constructors each have variants, and
  // a whole block kept per variant added up to most of the unit's memory).
  trim_region(current_region);
  set_current_region(saved_region);
}

// The body of a variant: the source routine called with the variant's own
// parameters.
void build_variant_body(il_routine* source, il_routine* variant) {
  il_scope* source_scope = scope_of_region(source->region);
  il_scope* scope = nullptr;
  const int saved = current_region;
  scope = new_region_with_scope(sck_function, new_entity_number(), variant);
  variant->region = current_region;
  scope->parent = file_scope();
  il_variable** tail = &scope->parameters;
  il_expr_node* arguments = nullptr;
  il_expr_node** arg_tail = &arguments;
  for (il_variable* p = source_scope ? source_scope->parameters : nullptr; p; p = p->next) {
    il_variable* v = copy_scope_parameter(p, scope, variant);
    *tail = v;
    tail = &v->next;
    *arg_tail = make_variable_rvalue_node(v);
    arg_tail = &(*arg_tail)->next;
  }
  finish_forwarding_body(variant, scope, source_scope, source, arguments, saved);
}

// The type with a parameter of the type inserted after "this".
il_type* with_parameter_after_this(il_type* type, il_type* parameter) {
  il_type* copy = copy_routine_type(skip_typerefs(type), true);
  il_routine_type_supplement* sup = copy->routine.routine_supplement;
  if (!sup || !sup->first_param) not_lowered("constructors of classes with virtual bases of this form");
  il_param_type* p = make_param_type(parameter);
  p->next = sup->first_param->next;
  sup->first_param->next = p;
  return copy;
}


// The body of a variant of a constructor or destructor of a class with
// virtual bases: the complete-object variant calls the body with the
// class's VTT and in charge of the virtual bases, the base-object variant
// with the VTT it is given and not in charge; the deleting destructor
// runs the complete-object one.
void build_unified_variant_body(il_routine* source, il_routine* variant, int kind) {
  variant_info& info = C.variants[source];
  il_scope* source_scope = scope_of_region(source->region);
  const int saved = current_region;
  il_scope* scope = new_region_with_scope(sck_function, new_entity_number(), variant);
  variant->region = current_region;
  scope->parent = file_scope();
  il_variable** tail = &scope->parameters;
  il_expr_node* arguments = nullptr;
  il_expr_node** arg_tail = &arguments;
  auto pass = [&](il_expr_node* e) {
    *arg_tail = e;
    arg_tail = &e->next;
  };
  il_routine* called = source;
  for (il_variable* p = source_scope ? source_scope->parameters : nullptr; p; p = p->next) {
    if (p == info.in_charge) {
      if (kind != cdv_deleting) pass(make_int_constant_node(kind == cdv_complete ? 1 : 0, ik_int));
      continue;
    }
    if (p == info.vtt) {
      if (kind == cdv_base) {
        il_variable* v = copy_scope_parameter(p, scope, variant);
        *tail = v;
        tail = &v->next;
        pass(make_variable_rvalue_node(v));
      } else if (kind == cdv_complete) {
        pass(complete_vtt_address(pointed_to_type(source_scope->this_parameter->type)));
      }
      continue;
    }
    il_variable* v = copy_scope_parameter(p, scope, variant);
    *tail = v;
    tail = &v->next;
    pass(make_variable_rvalue_node(v));
  }
  if (kind == cdv_deleting) {
    called = get_ctor_dtor_variant(source, cdv_complete);
    if (arguments) arguments->next = nullptr;
  }
  finish_forwarding_body(variant, scope, source_scope, called, arguments, saved);
}

}  // namespace

void add_construction_parameters(il_routine* r) {
  if (r->special_kind != sfk_constructor && r->special_kind != sfk_destructor) return;
  if (is_generated_routine(r)) return;
  il_type* cls = member_function_class(r);
  if (!cls || !class_has_virtual_bases(skip_typerefs(cls))) return;
  // An implicit one that is deleted (or trivial) has no body and no call:
  // left unnamed (without debug information), it needs no variants.
  if (implicit_member_never_called(r)) {
    auto found = C.variants.find(r);
    if (found == C.variants.end() || !found->second.names[cdv_unified]) return;
  }
  variant_info& info = C.variants[r];
  if (info.original_type) return;
  info.kind = cdv_unified;
  info.source = r;
  info.original_type = r->type;
  // Every variant calls it, under a name of its own.
  if (!info.names[cdv_unified]) not_lowered("constructors and destructors named after their parameters changed");
  r->header.external_name = const_cast<char*>(info.names[cdv_unified]);
  il_type* with_vtt = with_parameter_after_this(r->type, vtt_parameter_type());
  r->type = with_parameter_after_this(with_vtt, lowered_int_type());
  r->header.flags4 |= ehf4_declared_not_referenced_suppressed;
  r->header.flags1 |= ehf1_referenced;
  il_scope* scope = r->region ? scope_of_region(r->region) : nullptr;
  il_variable* self = scope ? scope->this_parameter : nullptr;
  if (!self) return;
  info.vtt = make_variable(sc_auto);
  info.vtt->type = vtt_parameter_type();
  info.in_charge = make_variable(sc_auto);
  info.in_charge->type = lowered_int_type();
  for (il_variable* v : {info.vtt, info.in_charge}) {
    v->header.flags2 |= ehf2_is_local;
    v->header.parent_scope = scope;
    v->header.enclosing_routine = r;
    v->header.position = self->header.position;
    v->header.flags4 |= ehf4_set_but_not_used_suppressed | ehf4_declared_not_referenced_suppressed;
  }
  info.in_charge->next = self->next;
  info.vtt->next = info.in_charge;
  self->next = info.vtt;
}

il_variable* construction_vtt_parameter(const il_routine* r) {
  auto found = C.variants.find(r);
  return found == C.variants.end() ? nullptr : found->second.vtt;
}

il_variable* construction_in_charge_parameter(const il_routine* r) {
  auto found = C.variants.find(r);
  return found == C.variants.end() ? nullptr : found->second.in_charge;
}

il_type* construction_declared_type(const il_routine* r) {
  auto found = C.variants.find(r);
  return found == C.variants.end() || !found->second.vtt ? nullptr : found->second.original_type;
}

int default_ctor_dtor_variant(il_routine* r) {
  variant_info& info = C.variants[r];
  if (info.kind == cdv_unsettled) {
    info.kind = cdv_complete;
    info.source = r;
  }
  return info.kind;
}

il_routine* get_ctor_dtor_variant(il_routine* r, int kind) {
  if (is_generated_routine(r)) {
    // A variant: its source's variant.
    variant_info& own = C.variants[r];
    if (own.source && own.source != r) r = own.source;
  }
  if (default_ctor_dtor_variant(r) == kind) return r;
  variant_info& info = C.variants[r];
  if (info.variants[kind]) return info.variants[kind];
  il_type* type = r->type;
  if (info.original_type) {
    type = kind == cdv_base ? with_parameter_after_this(info.original_type, vtt_parameter_type()) : info.original_type;
  }
  const storage_class sclass = info.original_type ? (r->region ? sc_unspecified : sc_extern) : r->sclass;
  il_routine* v = new_routine(nullptr, type, sclass == sc_unspecified ? sc_extern : sclass);
  // It behaves as the source routine does.
  v->routine_flags[2] &= ~rf2_compiler_generated;
  v->special_kind = r->special_kind;
  v->header.name = r->header.name;
  v->header.position = r->header.position;
  v->header.flags2 |= r->header.flags2 & ehf2_is_class_member;
  v->header.parent_scope = r->header.parent_scope;
  v->routine_flags[1] |= r->routine_flags[1] & rf1_inline;
  v->routine_flags[6] = r->routine_flags[6];
  v->routine_flags[13] |= r->routine_flags[13] & rf13_weak;
  // The body of a class with virtual bases is local: its variants carry
  // the vague linkage of an inline function or template instance.
  if (info.original_type && r->region &&
      ((r->routine_flags[1] & rf1_inline) || (r->routine_flags[6] & rf6_template_instance)))
    v->routine_flags[13] |= rf13_weak;
  if (!info.names[kind]) not_lowered("constructors and destructors named after their parameters changed");
  v->header.external_name = const_cast<char*>(info.names[kind]);
  info.variants[kind] = v;
  variant_info& vinfo = C.variants[v];
  vinfo.kind = kind;
  vinfo.source = r;
  C.generated.insert(v);
  append_routine(v, r);
  if (r->region) {
    // The source's body is here: so is the variant's.
    v->sclass = sclass == sc_extern ? sc_unspecified : sclass;
    if (info.original_type)
      build_unified_variant_body(r, v, kind);
    else
      build_variant_body(r, v);
  }
  return v;
}

int ctor_dtor_variant_group(const il_routine* r, il_routine* group[4]) {
  auto found = C.variants.find(const_cast<il_routine*>(r));
  if (found == C.variants.end()) return 0;
  il_routine* source = found->second.source ? found->second.source : const_cast<il_routine*>(r);
  auto own = C.variants.find(source);
  if (own == C.variants.end()) return 0;
  int count = 0;
  group[count++] = source;
  for (int kind : {cdv_complete, cdv_base, cdv_unified})
    if (il_routine* v = own->second.variants[kind]; v && v != source) group[count++] = v;
  return count;
}

il_routine* same_body_variant_source(const il_routine* r) {
  auto found = C.variants.find(r);
  if (found == C.variants.end() || found->second.kind != cdv_base || !C.generated.count(r) || !r->region) return nullptr;
  il_routine* source = found->second.source;
  auto own = source ? C.variants.find(source) : C.variants.end();
  if (own == C.variants.end() || own->second.original_type || own->second.kind != cdv_complete) return nullptr;
  return source;
}

void name_ctor_dtor_variants(il_routine* r) {
  if (r->special_kind != sfk_constructor && r->special_kind != sfk_destructor) return;
  variant_info& info = C.variants[r];
  for (int kind : {cdv_complete, cdv_base, cdv_deleting, cdv_unified})
    if (!info.names[kind])
      info.names[kind] = copy_string_to_il(mangled_name_of_routine(r, variant_code(r, kind)).c_str(), true);
}

void make_ctor_dtor_variants(il_routine* r) {
  if (r->special_kind != sfk_constructor && r->special_kind != sfk_destructor) return;
  if (is_generated_routine(r)) return;
  if (default_ctor_dtor_variant(r) == cdv_unified) {
    // An inline one is defined where it is used: its variants are made
    // when called (a complete-object variant needs the class's VTT and
    // tables).
    if (((r->routine_flags[1] & rf1_inline) || (r->routine_flags[6] & rf6_template_instance)) &&
        !(r->routine_flags[6] & rf6_explicitly_instantiated))
      return;
    get_ctor_dtor_variant(r, cdv_complete);
  }
  get_ctor_dtor_variant(r, cdv_base);
}

bool is_generated_routine(const il_routine* r) { return C.generated.count(r) != 0; }

il_routine* get_runtime_routine(const char* name, il_type* result, bool prototyped, il_type* p1, il_type* p2,
                                il_type* p3) {
  auto found = C.runtime.find(name);
  if (found != C.runtime.end()) return found->second;
  il_type* type = make_routine_type(result, p1, p2, p3, nullptr, nullptr, prototyped);
  il_routine* r = new_routine(name, type, sc_extern);
  r->routine_flags[10] |= rf10_extern_c;
  if (il_routine_type_supplement* s = type->routine.routine_supplement) set_routine_type_linkage(s, 3);
  append_routine(r, nullptr);
  C.runtime[name] = r;
  return r;
}

il_variable* dso_handle_variable() {
  if (C.dso_handle) return C.dso_handle;
  il_variable* v = make_variable(sc_extern);
  v->type = lowered_void_pointer_type();
  v->header.name = copy_string_to_il("__dso_handle", true);
  v->header.external_name = v->header.name;
  v->header.parent_scope = file_scope();
  il_variable** tail = &file_scope()->variables;
  while (*tail) tail = &(*tail)->next;
  *tail = v;
  C.dso_handle = v;
  return v;
}

namespace {

// A parameter of a routine the lowering makes: local, never reported as
// unused.
il_variable* make_generated_parameter(il_routine* r, il_scope* scope, il_type* type) {
  il_variable* p = make_variable(sc_auto);
  p->type = type;
  p->header.flags2 |= ehf2_is_local;
  p->header.parent_scope = scope;
  p->header.enclosing_routine = r;
  p->header.flags4 |= ehf4_set_but_not_used_suppressed | ehf4_declared_not_referenced_suppressed;
  return p;
}

// The body of a made routine starts as a lone return; callers put their
// statements before it. Leaves the region the routine was made from.
il_routine* finish_generated_routine(il_routine* r, il_scope* scope, int saved_region, il_scope** out_scope) {
  il_statement* ret = make_statement(stmk_return);
  il_statement* body = make_block(ret);
  body->block_part.block->scope = scope;
  scope->body = body;
  r->routine_flags[2] |= rf2_defined;
  set_current_region(saved_region);
  *out_scope = scope;
  return r;
}

// The routine's scope, parameters (up to two) and body.
il_routine* start_generated_routine(il_routine* r, il_type* parameter_type, il_type* second_parameter_type,
                                    il_scope** out_scope) {
  C.generated.insert(r);
  append_routine(r, nullptr);
  const int saved = current_region;
  il_scope* scope = new_region_with_scope(sck_function, new_entity_number(), r);
  r->region = current_region;
  scope->parent = file_scope();
  if (parameter_type) scope->parameters = make_generated_parameter(r, scope, parameter_type);
  if (second_parameter_type) scope->parameters->next = make_generated_parameter(r, scope, second_parameter_type);
  return finish_generated_routine(r, scope, saved, out_scope);
}

}  // namespace

il_routine* make_generated_routine(const char* name, il_type* parameter_type, il_scope** out_scope,
                                   il_type* second_parameter_type) {
  il_type* type =
      make_routine_type(get_void_type(), parameter_type, second_parameter_type, nullptr, nullptr, nullptr, true);
  il_routine* r = new_routine(name, type, sc_static);
  r->routine_flags[10] |= rf10_extern_c;
  return start_generated_routine(r, parameter_type, second_parameter_type, out_scope);
}

il_routine* make_forwarding_routine(const char* name, il_routine* target, il_scope** out_scope) {
  il_routine* r = new_routine(name, target->type, sc_unspecified);
  // Inline and weak, as a generated member function every unit defines.
  r->routine_flags[1] |= rf1_inline;
  r->routine_flags[13] |= rf13_weak;
  r->header.position = target->header.position;
  append_routine(r, target);
  return give_generated_body(r, out_scope);
}

il_routine* give_generated_body(il_routine* r, il_scope** out_scope) {
  C.generated.insert(r);
  const int saved = current_region;
  il_scope* scope = new_region_with_scope(sck_function, new_entity_number(), r);
  r->region = current_region;
  scope->parent = file_scope();
  const il_type* type = skip_typerefs(r->type);
  il_routine_type_supplement* sup = type && type->kind == tk_routine ? type->routine.routine_supplement : nullptr;
  il_variable** tail = &scope->parameters;
  for (il_param_type* pt = sup ? sup->first_param : nullptr; pt; pt = pt->next) {
    il_variable* p = make_generated_parameter(r, scope, pt->type);
    p->header.position = r->header.position;
    *tail = p;
    tail = &p->next;
  }
  return finish_generated_routine(r, scope, saved, out_scope);
}

il_routine* make_generated_routine_returning(const char* name, il_type* result, int sclass,
                                             il_scope** out_scope) {
  il_type* type = make_routine_type(result ? result : get_void_type(), nullptr, nullptr, nullptr, nullptr, nullptr, true);
  return start_generated_routine(new_routine(name, type, static_cast<storage_class>(sclass)), nullptr, nullptr,
                                 out_scope);
}

il_expr_node* routine_pointer_argument(il_routine* r) {
  if (!r) return make_int_constant_node(0, ik_int);
  r->header.flags1 |= ehf1_referenced;
  r->routine_flags[0] |= rf0_address_taken;
  return make_routine_address_node(r);
}

namespace {

bool is_constant_argument(const il_expr_node* argument) {
  const il_expr_node* value = argument;
  while (value->kind == enk_operation && value->operation.op == eok_cast && first_operand(value))
    value = first_operand(value);
  return value->kind == enk_constant && !is_reference_type(argument->type) && !is_class_type(argument->type);
}

// The body of an element routine: the constructor call, then the return.
// Arguments other than constants (default arguments: temporaries, calls)
// are evaluated for each element: the call is lowered as a statement of
// the routine, whose temporaries they make and destroy.
void finish_element_routine(il_routine* r, il_scope* scope, il_statement* call, const il_expr_node* arguments) {
  call->next = scope->body->block_part.first;
  scope->body->block_part.first = call;
  bool constant = true;
  for (const il_expr_node* a = arguments; a; a = a->next) constant = constant && is_constant_argument(a);
  if (constant) return;
  il_scope* saved = lowered_function_scope;
  lowered_function_scope = scope;
  lower_routine_statements(r, scope);
  lowered_function_scope = saved;
}

// A constructor with arguments for each element of an array: a routine of
// one parameter (the element) that calls it with copies of them.
il_routine* element_constructor(il_dynamic_init* init, il_routine* ctor) {
  auto found = C.element_routines.find(init);
  if (found != C.element_routines.end()) return found->second;
  il_type* this_type = this_pointer_type(ctor->type);
  il_scope* scope = nullptr;
  il_routine* r = make_generated_routine(nullptr, lowered_void_pointer_type(), &scope);
  C.element_routines[init] = r;
  il_expr_node* self = cast_to(make_variable_rvalue_node(scope->parameters), this_type);
  il_expr_node* arguments = copy_expr_list(init->ctor_args, 0, nullptr);
  il_statement* call = make_call_statement(get_ctor_dtor_variant(ctor, cdv_complete), chain_arguments(self, arguments));
  finish_element_routine(r, scope, call, arguments);
  return r;
}

}  // namespace

il_type* element_routine_pointer_type() {
  return make_pointer_type(make_routine_type(get_void_type(), lowered_void_pointer_type(), nullptr, nullptr,
                                             nullptr, nullptr, true));
}

namespace {

il_type* copy_routine_pointer_type() {
  return make_pointer_type(make_routine_type(get_void_type(), lowered_void_pointer_type(), lowered_void_pointer_type(),
                                             nullptr, nullptr, nullptr, true));
}

}  // namespace

il_routine* array_element_constructor(il_dynamic_init* init) {
  auto* ctor = static_cast<il_routine*>(init->value);
  return init->ctor_args ? element_constructor(init, ctor) : get_ctor_dtor_variant(ctor, cdv_complete);
}

namespace {

// The base-object variant of a class with virtual bases takes its VTT
// after "this".
il_expr_node* with_vtt(il_routine* routine, int variant, il_expr_node* self, il_expr_node* vtt) {
  il_type* cls = member_function_class(routine);
  if (variant == cdv_base && cls && class_has_virtual_bases(skip_typerefs(cls))) {
    if (!vtt) not_lowered("base-object constructors of classes with virtual bases called this way");
    // A copy: the target's VTT argument also serves the call that destroys
    // the base when a later initialization throws, and linking one node
    // into two argument lists cut the first one short.
    vtt = copy_expr_tree(vtt, 0, nullptr);
    vtt->next = self->next;
    self->next = vtt;
  }
  return self;
}

// The arguments of __cxa_vec_ctor and __cxa_vec_cctor after the
// addresses: the count, the element size, the element routine and the
// destructor (with it the elements already made are destroyed when a
// constructor throws; 0 without one).
il_expr_node* element_arguments(il_dynamic_init* init, il_type* element, uint64_t count, il_expr_node* routine) {
  il_expr_node* args = make_size_constant(count);
  il_expr_node* p = args;
  p = p->next = make_size_constant(skip_typerefs(element)->size);
  p = p->next = routine;
  il_expr_node* destructor = init->routine
                                 ? routine_pointer_argument(get_ctor_dtor_variant(init->routine, cdv_complete))
                                 : make_int_constant_node(0, ik_int);
  p->next = cast_to(destructor, element_routine_pointer_type());
  return args;
}

// A routine of two parameters (the element, its source) that calls the
// copy (or move) constructor: the element routine of __cxa_vec_cctor.
il_routine* element_copier(il_dynamic_init* init, il_type* element) {
  auto found = C.element_routines.find(init);
  if (found != C.element_routines.end()) return found->second;
  auto* ctor = static_cast<il_routine*>(init->value);
  il_scope* scope = nullptr;
  il_routine* r = make_generated_routine(nullptr, lowered_void_pointer_type(), &scope, lowered_void_pointer_type());
  C.element_routines[init] = r;
  il_variable* to = scope->parameters;
  il_variable* from = to->next;
  il_expr_node* self = cast_to(make_variable_rvalue_node(to), this_pointer_type(ctor->type));
  // The argument: the source element, bound by address as the lowering
  // binds references; the default arguments after it, for each element.
  il_expr_node* argument = cast_to(make_variable_rvalue_node(from), make_pointer_type(element));
  il_expr_node* defaults = copy_expr_list(init->ctor_args->next, 0, nullptr);
  argument->next = defaults;
  il_statement* call =
      make_call_statement(get_ctor_dtor_variant(ctor, cdv_complete), chain_arguments(self, argument));
  finish_element_routine(r, scope, call, defaults);
  return r;
}

// The address of the first source element: the argument with its
// reference binding and conversions taken off.
il_expr_node* first_source_element(il_expr_node* argument) {
  il_expr_node* e = argument;
  while (e->kind == enk_operation && !(e->expr_flags & (ef_is_lvalue | ef_is_xvalue)) && first_operand(e))
    e = first_operand(e);
  if (!(e->expr_flags & (ef_is_lvalue | ef_is_xvalue))) not_lowered("copies of arrays of class objects of this form");
  e->next = nullptr;
  return make_address_of_node(e);
}

il_statement* copy_array_elements(il_dynamic_init* init, il_expr_node* address, il_type* element, uint64_t count) {
  if (!init->ctor_args) not_lowered("copies of arrays of class objects of this form");
  il_routine* copier = element_copier(init, element);
  il_routine* vec_cctor = get_runtime_routine("__cxa_vec_cctor", get_void_type(), false);
  il_expr_node* args = cast_to(address, lowered_void_pointer_type());
  args->next = cast_to(first_source_element(init->ctor_args), lowered_void_pointer_type());
  args->next->next = element_arguments(init, element, count,
                                       cast_to(routine_pointer_argument(copier), copy_routine_pointer_type()));
  return make_call_statement(vec_cctor, args);
}

}  // namespace

il_statement* construct_designated_object(il_dynamic_init* init, il_expr_node* address, int variant,
                                          uint64_t count, il_expr_node* vtt) {
  auto* ctor = static_cast<il_routine*>(init->value);
  if (count == 0) {
    il_routine* called = get_ctor_dtor_variant(ctor, variant);
    il_expr_node* self = cast_to(address, this_pointer_type(ctor->type));
    self = with_vtt(ctor, variant, chain_arguments(self, init->ctor_args), vtt);
    return make_call_statement(called, self);
  }
  il_type* element = array_innermost_element_type(pointed_to_type(address->type));
  if (init->ctor_flags & ctf_element_copy) return copy_array_elements(init, address, element, count);
  il_routine* constructor = array_element_constructor(init);
  il_routine* vec_ctor =
      get_runtime_routine("__cxa_vec_ctor", get_void_type(), false);
  il_expr_node* args = cast_to(address, lowered_void_pointer_type());
  args->next = element_arguments(init, element, count,
                                 cast_to(routine_pointer_argument(constructor), element_routine_pointer_type()));
  return make_call_statement(vec_ctor, args);
}

il_statement* destroy_designated_object(il_routine* dtor, il_expr_node* address, int variant, uint64_t count,
                                        il_expr_node* vtt) {
  if (count == 0) {
    il_routine* called = get_ctor_dtor_variant(dtor, variant);
    return make_call_statement(called, with_vtt(dtor, variant, cast_to(address, this_pointer_type(dtor->type)), vtt));
  }
  il_type* element = array_innermost_element_type(pointed_to_type(address->type));
  il_routine* vec_dtor = get_runtime_routine("__cxa_vec_dtor", get_void_type(), false);
  il_expr_node* args = cast_to(address, lowered_void_pointer_type());
  il_expr_node* p = args;
  p = p->next = make_size_constant(count);
  p = p->next = make_size_constant(skip_typerefs(element)->size);
  p->next = cast_to(routine_pointer_argument(get_ctor_dtor_variant(dtor, cdv_complete)),
                    element_routine_pointer_type());
  return make_call_statement(vec_dtor, args);
}

void reset_ctor_dtor_calls() { C = calls_state{}; }
