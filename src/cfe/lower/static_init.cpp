#include "cfe/lower/static_init.h"

#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "cfe/decl/entity_flags.h"
#include "cfe/driver/host_envir.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_scope_lists.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_traverse.h"
#include "cfe/il/il_types.h"
#include "cfe/lower/ctor_dtor_calls.h"
#include "cfe/lower/lower_code.h"
#include "cfe/lower/lower_helpers.h"
#include "cfe/lower/lower_init.h"
#include "cfe/lower/lower_statements.h"
#include "cfe/lower/static_images.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbols.h"
#include "cfe/template/class_templates.h"
#include "cfe/types/address_fold.h"
#include "cfe/types/types.h"

namespace {

struct static_init_state {
  std::vector<il_routine*> init_routines;
  // Thread-local variables of the file initialized at run time, their
  // wrappers, and the unit's thread-local initialization routine (its
  // body is made with the unit's other initializations).
  bool tls_collected = false;
  std::unordered_set<const il_variable*> tls_dynamic;
  std::unordered_map<const il_variable*, il_routine*> tls_wrappers;
  std::unordered_map<const il_variable*, il_routine*> tls_inits;
  il_routine* tls_init = nullptr;
  il_scope* tls_init_scope = nullptr;
};

static_init_state S;

il_routine* tls_init_routine();
il_routine* thread_local_init_routine(il_variable* v);

il_type* guard_type() { return get_integer_type(ik_unsigned_long_long); }

// The guard's first byte: set once the object is initialized.
il_expr_node* guard_byte(il_variable* guard) {
  return make_indirection_node(cast_to(make_variable_address_node(guard), lowered_char_pointer_type()));
}

il_type* atexit_routine_pointer_type() {
  return make_pointer_type(make_routine_type(get_void_type(), lowered_void_pointer_type(), nullptr, nullptr,
                                             nullptr, nullptr, true));
}

// A routine that destroys the elements of a static array at exit.
il_routine* array_destruction_thunk(il_dynamic_init* init, const init_target& target) {
  il_scope* scope = nullptr;
  il_routine* thunk = make_generated_routine(nullptr, lowered_void_pointer_type(), &scope);
  il_statement* destroy = destroy_target(init, target, cdv_complete);
  destroy->next = scope->body->block_part.first;
  scope->body->block_part.first = destroy;
  return thunk;
}

}  // namespace

il_statement* register_destructor_at_exit(il_dynamic_init* init, const init_target& target) {
  if (!init->routine) return nullptr;
  il_routine* routine = nullptr;
  il_expr_node* object = nullptr;
  if (designated_element_count(target) != 0) {
    routine = array_destruction_thunk(init, target);
    object = cast_to(make_int_constant_node(0, ik_int), lowered_void_pointer_type());
  } else {
    routine = get_ctor_dtor_variant(init->routine, cdv_complete);
    object = cast_to(designated_address(target), lowered_void_pointer_type());
  }
  const bool thread = target.variable && (target.variable->variable_flags[6] & vf6_thread_local);
  return make_expr_statement(destruction_at_exit(routine, object, thread));
}

namespace {

// A reference of static storage keeps its temporary to the end of the
// program, and so does an object the temporaries bound to its reference
// members and the element arrays of its std::initializer_lists (and those
// of the temporaries these keep).
void check_kept_temporary(il_dynamic_init* d, il_variable* v) {
  auto bind = [v](il_expr_node* kept) { bind_temporary_to_static_reference(kept, v); };
  for_each_temporary_kept_by(d, bind);
  if (d->init_kind != dik_expression || !d->value) return;
  if (!is_reference_type(v->type)) {
    // A class temporary the object is made from is the object.
    il_expr_node* object = static_cast<il_expr_node*>(d->value);
    object = without_parens(object);
    if (object->kind == enk_temp_init && is_class_type(object->type)) for_each_temporary_kept_by(object->dynamic_init, bind);
    return;
  }
  // Any temporary (of a class without a destructor, a scalar) is static:
  // on the initializing routine's stack it would be gone when it returns.
  il_expr_node* bound = temporary_referred_to(static_cast<il_expr_node*>(d->value));
  if (!bound) return;
  bind(bound);
  for_each_temporary_kept_by(bound->dynamic_init, bind);
}

void note_call_or_temporary(il_expr_node* e, traversal_control* block) {
  if (e->kind == enk_temp_init || (e->kind == enk_operation && e->operation.op == eok_call)) {
    block->result = 1;
    block->stop = 1;
  }
}

// A dynamic initialization that folds to a constant is static data. An
// object with a destructor folds only where the caller still registers
// its destruction (keeps_destructor).
bool fold_to_static_data(il_dynamic_init* d, il_variable* v, bool keeps_destructor = false) {
  if (d->routine && !keeps_destructor) return false;
  if (d->init_kind == dik_constant && d->value) {
    il_constant* value = static_cast<il_constant*>(d->value);
    // Virtual pointers and bases' members take their places in an image.
    if (class_value_needs_stores(v->type) && !(value = static_object_image(value, v->type))) return false;
    v->init_kind = 1;
    v->init_value = value;
    return true;
  }
  if (d->init_kind != dik_expression || !d->value) return false;
  if (static_class_value_made_in_object(d, v)) return false;
  auto* e = static_cast<il_expr_node*>(d->value);
  lower_full_expression(e);
  il_constant* c = alloc_constant_in_file_scope(ck_error);
  if (!fold_expression_to_constant(e, c, 0) || c->kind == ck_error) return false;
  v->init_kind = 1;
  v->init_value = c;
  return true;
}

void drop_local_static_record(il_variable* v) {
  for (il_scope* scope = v->header.parent_scope; scope; scope = scope->parent) {
    for (il_local_static_variable_init** r = &scope->local_static_inits; *r; r = &(*r)->next)
      if ((*r)->variable == v) {
        *r = (*r)->next;
        return;
      }
    if (scope->kind == sck_function) return;
  }
}

// A static data member of a class template's instance: every unit that
// uses it defines it, so its definition is weak and its initialization
// runs once, behind a guard of the same kind.
bool template_instance_member(const il_variable* v) {
  const fe_symbol* s = v->header.symbol;
  if (!s || !symbol_is_member(s) || !s->parent) return false;
  // An explicit specialization ("template<> int A<char>::c = 9;") is the
  // one definition: it stays strong.
  if (v->variable_flags[2] & vf2_specialized) return false;
  return class_made_from_template(static_cast<const il_type*>(s->parent));
}

// "if (!guard) { guard = 1; list }", the guard "_ZGV" + the variable's
// name, weak.
il_statement* guarded_once(il_variable* v, il_statement* list) {
  il_variable* guard = make_file_scope_temporary(guard_type());
  if (const char* name = v->header.external_name; name && std::strncmp(name, "_Z", 2) == 0) {
    const std::string guard_name = std::string("_ZGV") + (name + 2);
    guard->header.name = copy_string_to_il(guard_name.c_str(), true);
    guard->header.external_name = guard->header.name;
    guard->sclass = sc_unspecified;
    guard->variable_flags[7] |= vf7_weak;
  }
  il_statement* once =
      append_statements(make_assignment_statement(guard_byte(guard), make_int_constant_node(1, ik_char)), list);
  il_expr_node* test = guard_byte(guard);
  test->next = make_int_constant_node(0, ik_int);
  return make_if_statement(make_operation_node(eok_eq, lowered_int_type(), test), make_block(once));
}

void collect_dynamic_inits(il_scope* scope, std::vector<il_dynamic_init*>* out) {
  for (il_dynamic_init* d = scope->dynamic_inits; d; d = d->next) out->push_back(d);
  for (il_namespace* ns = scope->namespaces; ns; ns = ns->next)
    if (!ns->is_alias && ns->namespace_scope) collect_dynamic_inits(ns->namespace_scope, out);
}

}  // namespace

bool static_class_value_made_in_object(const il_dynamic_init* d, const il_variable* v) {
  if (d->init_kind != dik_expression || !d->value || !is_class_type(skip_typerefs(v->type))) return false;
  // Such a value never folds to a constant.
  traversal_control scan;
  clear_traversal_control(&scan);
  scan.expr_pre_hook = note_call_or_temporary;
  traverse_expr(static_cast<il_expr_node*>(d->value), &scan);
  return scan.result != 0;
}

il_statement* lower_local_static_initialization(il_dynamic_init* d, il_variable* v) {
  if (!v->header.enclosing_routine) return nullptr;
  check_kept_temporary(d, v);
  if (fold_to_static_data(d, v)) {
    drop_local_static_record(v);
    return make_statement(stmk_empty);
  }
  drop_local_static_record(v);
  const bool thread = (v->variable_flags[6] & vf6_thread_local) != 0;
  v->init_kind = 0;
  v->init_value = nullptr;
  const init_target target = target_for_variable(v);
  // A thread-local object is made once per thread: its guard is
  // thread-local too.
  il_variable* guard = make_file_scope_temporary(thread ? get_integer_type(ik_char) : guard_type());
  if (thread) guard->variable_flags[6] |= vf6_thread_local;
  if (const char* name = v->header.external_name; name && std::strncmp(name, "_Z", 2) == 0) {
    const std::string guard_name = std::string("_ZGV") + (name + 2);
    guard->header.name = copy_string_to_il(guard_name.c_str(), true);
    guard->header.external_name = guard->header.name;
    // The object shared by the units: so is its guard.
    if (v->variable_flags[7] & vf7_weak) {
      guard->sclass = sc_unspecified;
      guard->variable_flags[7] |= vf7_weak;
    }
  }
  // Its statements are lowered in the routine's, which follow the
  // cleanups of an aggregate's elements.
  il_statement* body = aggregate_as_full_expression(d, target, cdv_complete);
  if (!body) {
    const bool allowed = allow_aggregate_element_cleanups(true);
    body = lower_initialization(d, target, cdv_complete);
    allow_aggregate_element_cleanups(allowed);
  }
  body = append_statements(body, register_destructor_at_exit(d, target));
  body = append_statements(
      body, make_assignment_statement(guard_byte(guard), make_int_constant_node(1, ik_char)));
  il_expr_node* test = guard_byte(guard);
  test->next = make_int_constant_node(0, ik_int);
  il_expr_node* condition = make_operation_node(eok_eq, lowered_int_type(), test);
  return make_if_statement(condition, make_block(body));
}

void make_unit_init_routines(il_scope* file) {
  // In the order they were declared (the file scope lists them all).
  std::vector<il_dynamic_init*> inits;
  collect_dynamic_inits(file, &inits);
  // One initialization routine per priority ("init_priority"), 65535 the
  // default one.
  std::map<unsigned, il_statement*> bodies;
  il_statement* tls_body = nullptr;
  for (il_variable* v = file->variables; v; v = v->next)
    if ((v->variable_flags[6] & vf6_defined) && v->sclass != sc_static && template_instance_member(v))
      v->variable_flags[7] |= vf7_weak;
  for (il_dynamic_init* d : inits) {
    il_variable* v = d->variable;
    if (!v || v->init_kind != 2) continue;
    const bool thread = (v->variable_flags[6] & vf6_thread_local) != 0;
    // The temporaries of a thread-local one's initializer are the thread's
    // (those its folding tries make too).
    make_temporaries_thread_local(thread);
    check_kept_temporary(d, v);
    // A constant-initialized object is ready before any constructor runs
    // (another object's may use it); one with a destructor still has it
    // registered here, in its turn.
    const bool folded = fold_to_static_data(d, v, !thread);
    if (folded && !d->routine) continue;
    il_statement* list = nullptr;
    const init_target target = target_for_variable(v);
    if (!folded) {
      // Zeros until the initialization routine runs.
      v->init_kind = v->sclass == sc_unspecified ? 3 : 0;
      v->init_value = nullptr;
      // Lowered as the statements of the unit's initialization routine.
      list = aggregate_as_full_expression(d, target, cdv_complete);
      if (!list) {
        const bool allowed = allow_aggregate_element_cleanups(true);
        list = lower_initialization(d, target, cdv_complete);
        allow_aggregate_element_cleanups(allowed);
      }
    }
    list = append_statements(list, register_destructor_at_exit(d, target));
    if (!thread && v->sclass != sc_static && template_instance_member(v)) {
      v->variable_flags[7] |= vf7_weak;
      list = guarded_once(v, list);
    }
    // A thread-local variable is initialized in each thread that uses it,
    // by "__tls_init" through its wrapper (never used: never made).
    if (thread) {
      tls_body = append_statements(tls_body, list);
      // Other units' uses reach it through this routine.
      if (v->sclass != sc_static) thread_local_init_routine(v);
    } else {
      il_statement*& body = bodies[variable_init_priority(v)];
      body = append_statements(body, list);
    }
  }
  make_temporaries_thread_local(false);
  if (tls_body || S.tls_init) {
    tls_init_routine();
    // Once per thread: "if (!guard) { guard = 1; the initializations }".
    il_variable* guard = make_file_scope_temporary(get_integer_type(ik_char));
    guard->variable_flags[6] |= vf6_thread_local;
    il_statement* once = append_statements(
        make_assignment_statement(make_variable_lvalue_node(guard), make_int_constant_node(1, ik_char)), tls_body);
    il_expr_node* test = make_variable_rvalue_node(guard);
    test->next = make_int_constant_node(0, ik_int);
    il_statement* guarded =
        make_if_statement(make_operation_node(eok_eq, lowered_int_type(), test), make_block(once));
    guarded->next = S.tls_init_scope->body->block_part.first;
    S.tls_init_scope->body->block_part.first = guarded;
    // The class initializations left to it make their temporaries then.
    make_temporaries_thread_local(true);
    lower_routine_statements(S.tls_init, S.tls_init_scope);
    make_temporaries_thread_local(false);
  }
  for (il_scope* s = file; s; s = nullptr) s->dynamic_inits = nullptr;
  for (auto& [priority, body] : bodies) {
    std::string name = "__sti__";
    if (priority != 0xffff) name += "p" + std::to_string(priority) + "_";
    name += make_unique_name_prefix(nullptr);
    il_scope* scope = nullptr;
    il_routine* routine = make_generated_routine(name.c_str(), nullptr, &scope);
    scope->body->block_part.first = append_statements(body, scope->body->block_part.first);
    lower_routine_statements(routine, scope);
    // Its entry goes to the constructor list of its priority.
    if (priority != 0xffff) routine->words10[0] = priority;
    S.init_routines.push_back(routine);
  }
}

il_routine* const* unit_init_routines(int* count) {
  *count = static_cast<int>(S.init_routines.size());
  return S.init_routines.data();
}

void reset_static_init_lowering() { S = static_init_state{}; }

namespace {

il_routine* tls_init_routine() {
  if (!S.tls_init) S.tls_init = make_generated_routine_returning("__tls_init", nullptr, sc_static, &S.tls_init_scope);
  return S.tls_init;
}

// "_ZTH" or "_ZTW" and the variable's name without its "_Z".
std::string thread_local_routine_name(const char* prefix, const il_variable* v) {
  const char* name = v->header.external_name ? v->header.external_name : v->header.name;
  std::string text = name ? name : "";
  text = text.compare(0, 2, "_Z") == 0 ? text.substr(2) : std::to_string(text.size()) + text;
  return prefix + text;
}

// "_ZTH" + the variable's name: runs the unit's thread-local
// initialization (every unit that uses the variable calls it through its
// wrapper, the defining one too).
il_routine* thread_local_init_routine(il_variable* v) {
  auto found = S.tls_inits.find(v);
  if (found != S.tls_inits.end()) return found->second;
  il_scope* scope = nullptr;
  il_routine* init = make_generated_routine_returning(thread_local_routine_name("_ZTH", v).c_str(), nullptr,
                                                     v->sclass == sc_static ? sc_static : sc_unspecified, &scope);
  il_statement* call = make_call_statement(tls_init_routine(), nullptr);
  call->next = scope->body->block_part.first;
  scope->body->block_part.first = call;
  init->header.flags1 |= ehf1_referenced;
  return S.tls_inits[v] = init;
}

// The routines of the variable: "_ZTH" runs the unit's thread-local
// initialization; "_ZTW" runs it and answers the variable's address, weak
// (as every unit that uses the variable may make it) unless the variable
// is the unit's own.
il_routine* thread_local_wrapper(il_variable* v, bool elsewhere) {
  auto found = S.tls_wrappers.find(v);
  if (found != S.tls_wrappers.end()) return found->second;
  const bool own = v->sclass == sc_static;
  il_scope* scope = nullptr;
  il_routine* init = nullptr;
  if (elsewhere) {
    // Defined by the unit that defines the variable, when its
    // initialization runs at run time: a weak reference, null otherwise.
    init = get_runtime_routine(thread_local_routine_name("_ZTH", v).c_str(), get_void_type(), false);
    init->routine_flags[13] |= rf13_weak;
    init->routine_flags[2] &= static_cast<uint8_t>(~rf2_compiler_generated);  // a user's symbol: made weak
  } else {
    init = thread_local_init_routine(v);
  }
  // A reference is the address of its object: the wrapper of one answers
  // the address of that address.
  il_type* held = is_reference_type(v->type) ? make_pointer_type(pointed_to_type(v->type)) : v->type;
  il_type* result = make_pointer_type(held);
  il_routine* wrapper = make_generated_routine_returning(thread_local_routine_name("_ZTW", v).c_str(), result,
                                                        own ? sc_static : sc_unspecified, &scope);
  init->header.flags1 |= ehf1_referenced;
  wrapper->header.flags1 |= ehf1_referenced;
  if (!own) {
    wrapper->routine_flags[1] |= rf1_inline;
    wrapper->routine_flags[13] |= rf13_weak;
  }
  il_statement* run = make_call_statement(init, nullptr);
  if (elsewhere) {
    il_expr_node* test = routine_pointer_argument(init);
    test->next = cast_to(make_int_constant_node(0, ik_int), test->type);
    run = make_if_statement(make_operation_node(eok_ne, lowered_int_type(), test), make_block(run));
  }
  il_statement* ret = scope->body->block_part.first;
  run->next = ret;
  scope->body->block_part.first = run;
  ret->expression = cast_to(make_variable_address_node(v), result);
  return S.tls_wrappers[v] = wrapper;
}

}  // namespace

il_expr_node* thread_local_use(il_variable* v) {
  if (!v || !(v->variable_flags[6] & vf6_thread_local) || v->header.enclosing_routine) return nullptr;
  if (!S.tls_collected) {
    S.tls_collected = true;
    std::vector<il_dynamic_init*> inits;
    collect_dynamic_inits(file_scope_il_scope, &inits);
    for (il_dynamic_init* d : inits)
      if (d->variable && d->variable->init_kind == 2 && (d->variable->variable_flags[6] & vf6_thread_local))
        S.tls_dynamic.insert(d->variable);
  }
  // One of another unit may be initialized at run time there.
  const bool elsewhere = v->sclass == sc_extern && !(v->variable_flags[6] & vf6_defined);
  if (!elsewhere && !S.tls_dynamic.count(v)) return nullptr;
  il_expr_node* address = make_routine_call(thread_local_wrapper(v, elsewhere), nullptr);
  return make_indirection_node(address);
}

il_expr_node* destruction_at_exit(il_routine* routine, il_expr_node* object, bool thread) {
  il_routine* atexit = get_runtime_routine(thread ? "__cxa_thread_atexit" : "__cxa_atexit", lowered_int_type(), false);
  il_expr_node* args = cast_to(routine_pointer_argument(routine), atexit_routine_pointer_type());
  args->next = object;
  object->next = make_variable_address_node(dso_handle_variable());
  return make_routine_call(atexit, args);
}
