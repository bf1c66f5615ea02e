// Deferred member parts: cached in-class member function bodies, parsed
// with the class scopes reopened once the outermost class is complete, and
// the cached default member initializers, read by each constructor.
#include "cfe/class/deferred_members.h"
#include "cfe/expr/member_access.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "cfe/class/class_specifier.h"
#include "cfe/class/decl_records.h"
#include "cfe/class/implicit_exception_specs.h"
#include "cfe/class/implicit_members.h"
#include "cfe/class/lambda_closures.h"
#include "cfe/class/member_functions.h"
#include "cfe/class/special_members.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/implicit_member_defs.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/decl/initializers.h"
#include "cfe/decl/initializer_walk.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/names/symbols.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/identifiers.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/expr_queries.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/overload_candidates.h"
#include "cfe/operand/routine_operands.h"
#include "com/driver/not_built.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/expr/expr_entry.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/il/il_types.h"
#include "cfe/il/il_decls.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_cache.h"
#include "cfe/names/scope_contexts.h"
#include "cfe/names/scope_stack.h"
#include "cfe/stmt/function_definitions.h"
#include "cfe/template/class_templates.h"
#include "cfe/types/types.h"

namespace {

struct deferred_body {
  il_routine* routine;
  il_type* cls;
  decl_info info;
  token_cache* cache;
  source_position position;
};

std::vector<deferred_body> pending_bodies;
// Bodies of members of class template instances, read only once the
// member is used (kept_bodies[i].routine null once read). Those never used
// keep their tokens until the next unit; the list is never destroyed, so
// that the leak checker (after static destructors) still reaches them.
std::vector<deferred_body>& kept_bodies = *new std::vector<deferred_body>;

bool is_template_instance_class(const il_type* cls) {
  const il_class_type_supplement* s = cls ? cls->class_part.class_supplement : nullptr;
  return s && s->template_ref && s->template_args;
}

// A class template instance's member bodies, and those of the classes
// nested in it, are read on use: one may be explicitly specialized first
// ("template<> int X<int>::In::g() {...}").
bool bodies_read_on_use(const il_type* cls) {
  return is_template_instance_class(cls) || (cls && enclosing_class_instance(cls));
}

struct deferred_default {
  il_param_type* parameter;
  il_type* cls;
  token_cache* cache;
};
std::vector<deferred_default> pending_defaults;

// A member's noexcept condition, with the names of the parameters it uses.
struct deferred_noexcept {
  il_exception_specification* spec;
  il_routine_type_supplement* routine;
  il_type* cls;
  token_cache* cache;
};
std::vector<deferred_noexcept> pending_noexcepts;
// The parameters a condition reads, declared while it is read; never
// destroyed before the run ends (the symbols point at them).
std::vector<std::unique_ptr<param_record>>& noexcept_param_records = *new std::vector<std::unique_ptr<param_record>>;

// The scopes of one class stay reopened for its consecutive members (closing
// a scope walks all of its names).
struct reopened_class {
  il_type* cls = nullptr;
  bool open = false;
  void enter(il_type* c) {
    if (c == cls) return;
    leave();
    cls = c;
    open = reactivate_class_scopes_ext(c, false);
  }
  void leave() {
    if (open) end_class_scope_reactivation();
    open = false;
    cls = nullptr;
  }
};

// A default member initializer: its tokens from "=" or "{" on, read again
// by every constructor that does not name the member (each with its own
// "this"). Messages come from the first reading only.
struct member_initializer {
  token_cache* cache = nullptr;
  il_type* cls = nullptr;
  bool read = false;
  bool failed = false;
  bool reading = false;
  bool may_throw = false;
};
// Constructors defined anywhere later in the unit read them, so they live
// as long as the run, like the front end's regions: never destroyed (a
// destroyed map at exit would leave its caches unreachable to the leak
// checker, which runs after static destructors).
std::unordered_map<il_field*, member_initializer>& member_initializers =
    *new std::unordered_map<il_field*, member_initializer>;
// Classes given default member initializers since the outermost class
// began.
std::vector<il_type*> classes_with_initializers;

// The default constructors of class template instances that a failed
// quiet reading of their initializers left unusable.
std::unordered_set<const il_routine*>& deleted_for_initializers = *new std::unordered_set<const il_routine*>;

// The initializers of cls that failed in a quiet reading: read again, with
// their messages, by the next constructor that needs them.
void forget_failed_initializers(const il_type* cls) {
  for (il_field* f = cls->class_part.first_field; f; f = f->next) {
    auto found = member_initializers.find(f);
    if (found == member_initializers.end() || !found->second.failed) continue;
    found->second.failed = found->second.read = false;
  }
}

// Whether every base and every member without initializer of cls has a
// default constructor that cls's own constructor may call: judged inside
// the class (a base's protected constructor is callable there), though the
// class's parts are settled after its scopes were left.
bool subobjects_default_constructible(il_type* cls) {
  reopened_class scopes;
  scopes.enter(cls);
  auto usable = [](il_type* t) { return probe_default_constructor(t).kind == ssk_ok; };
  bool result = true;
  il_class_type_supplement* supplement = cls->class_part.class_supplement;
  for (il_base_class* b = supplement ? supplement->base_classes : nullptr; b && result; b = b->next)
    if ((b->base_flags & (bcf_direct | bcf_virtual)) && !usable(b->base)) result = false;
  for (il_field* f = cls->class_part.first_field; f && result; f = f->next) {
    if (f->field_flags[1] & ff1_has_initializer) continue;
    il_type* t = f->type ? skip_typerefs(f->type) : nullptr;
    if (t && is_array_type(t)) t = skip_typerefs(array_innermost_element_type(t));
    if (t && is_class_type(t) && !usable(t)) result = false;
  }
  scopes.leave();
  return result;
}

// A class whose default constructor is generated reads its initializers
// through that constructor, so that their messages come also when no
// constructor is used.
void define_default_constructor_for_initializers(il_type* cls) {
  // Not when the implicit default constructor could not be defined (a base
  // or a member without initializer has no usable default constructor):
  // only a use of it is an error.
  if (!subobjects_default_constructible(cls)) return;
  // The constructor's exception specification follows from what the
  // initializers call: it is defined now to read them.
  const bool settle_spec = cpp11_mode();
  // A class template instance's initializers are the program's only where a
  // constructor that reads them is used ("T t{};" of a T without a default
  // constructor, in a class built only through another constructor): read
  // here quietly, a failure leaves the default constructor unusable and the
  // initializers unread, so that a use reports them.
  const bool quiet = bodies_read_on_use(cls);
  overload_set_iterator it;
  for (fe_symbol* f = overload_set_iter_begin(class_constructors(cls), &it); f; f = overload_set_iter_next(&it)) {
    il_routine* r = symbol_routine(f);
    if (!r || !is_default_constructor_routine(r) || (r->routine_flags[12] & rf12_deleted)) continue;
    const int errors_before = diag_trial_errors;
    if (quiet) ++diag_trial_depth;
    if (r->routine_flags[12] & rf12_implicitly_declared) define_implicit_member(r);
    if (settle_spec && (r->routine_flags[12] & (rf12_implicitly_declared | rf12_defaulted)) &&
        define_implicit_member_now(r))
      compute_implicit_exception_spec(r, cls);
    if (!quiet) continue;
    --diag_trial_depth;
    if (diag_trial_errors == errors_before) continue;
    diag_trial_errors = errors_before;
    r->routine_flags[12] |= rf12_deleted;
    deleted_for_initializers.insert(r);
    forget_failed_initializers(cls);
  }
}

il_type* instance_to_bind(il_type* cls);

// Reopens the scopes of cls for reading one of its deferred parts, with the
// parameters of the class template instance it is or is nested in bound
// first when they are not bound already (an instance completed inside
// another class's definition has its parts read at the end of that
// definition). Answers the instance to close after the part, or null.
il_type* enter_class_part_scopes(reopened_class& scopes, il_type* cls) {
  il_type* instance = instance_to_bind(cls);
  if (instance) {
    scopes.leave();
    if (!open_class_instance_scopes(instance)) instance = nullptr;
  }
  scopes.enter(cls);
  return instance;
}

void leave_class_part_scopes(reopened_class& scopes, il_type* instance) {
  if (!instance) return;
  scopes.leave();
  close_class_instance_scopes(instance);
}

// A class template instance's member default, read when a call first
// uses it: a default such as "const T& = T()" need not be valid for every
// T the class is made for. The parameter holds a node of its own that
// stands for it (copies of the parameter share it) until then.
struct kept_default {
  il_type* cls = nullptr;
  token_cache* cache = nullptr;
  il_expr_node* value = nullptr;
  bool reading = false;
};
// Calls anywhere later in the unit read them: never destroyed (see
// member_initializers below).
std::unordered_map<const il_expr_node*, kept_default>& kept_defaults =
    *new std::unordered_map<const il_expr_node*, kept_default>;

// Those of a class nested in an instance too ("O<int>::I::f(int x =
// T::value)"): the instance's arguments need not suit them.
void keep_member_default(const deferred_default& d) {
  il_expr_node* standin = make_error_node_in_file_scope();
  d.parameter->default_arg = standin;
  kept_defaults[standin] = kept_default{d.cls, d.cache};
}

// The member function of the class whose parameter it is (null: none
// found), whose closures its default's lambdas make.
const il_routine* routine_of_parameter(const il_type* cls, const il_param_type* parameter) {
  const il_class_type_supplement* sup = cls && is_class_type(cls) ? cls->class_part.class_supplement : nullptr;
  for (const il_routine* r = sup && sup->member_scope ? sup->member_scope->routines : nullptr; r; r = r->next) {
    const il_type* t = skip_typerefs(r->type);
    if (!t || t->kind != tk_routine || !t->routine.routine_supplement) continue;
    for (const il_param_type* p = t->routine.routine_supplement->first_param; p; p = p->next)
      if (p == parameter) return r;
  }
  return nullptr;
}

// Reads a member's default from its tokens (current), its lambdas'
// closures the member function's.
void read_member_default(il_param_type* parameter, const il_type* cls, const il_routine* routine) {
  begin_default_argument_closures(routine ? routine : routine_of_parameter(cls, parameter), parameter);
  scan_default_argument(parameter);
  end_default_argument_closures();
}

void parse_deferred_defaults(std::vector<deferred_default>& defaults) {
  reopened_class scopes;
  for (deferred_default& d : defaults) {
    if (bodies_read_on_use(d.cls)) {
      keep_member_default(d);
      continue;
    }
    il_type* instance = enter_class_part_scopes(scopes, d.cls);
    rescan_token_cache(d.cache);
    read_member_default(d.parameter, d.cls, nullptr);
    if (current_token.kind != tok_end_of_source) error_at(18, &current_token.position);
    while (current_token.kind != tok_end_of_source) next_token();
    next_token();
    free_token_cache_record(d.cache);
    leave_class_part_scopes(scopes, instance);
  }
  scopes.leave();
}

// Reads one condition into its noexcept record, the class's scopes open,
// with the parameters it names declared in a prototype scope of its own.
void read_noexcept_condition(const deferred_noexcept& d) {
  push_scope_simple(sck_func_prototype, nullptr, nullptr, -1);
  int prototype_depth = scope_stack_depth;
  for (il_param_type* p = d.routine->first_param; p; p = p->next) {
    if (!p->name) continue;
    for (const cached_token* t = d.cache->first; t; t = t->next) {
      if (t->kind != tok_identifier || t->payload_kind != cp_locator ||
          std::strcmp(p->name, t->payload.locator.identifier->name) != 0)
        continue;
      il_type* type = p->type;
      // A reference parameter names the object it refers to.
      if (il_type* base = skip_typerefs(type); base && is_reference_type(base)) type = pointed_to_type(base);
      noexcept_param_records.push_back(std::make_unique<param_record>());
      param_record* record = noexcept_param_records.back().get();
      record->declared_type = type;
      record->position = t->position;
      fe_symbol* sym = declare_symbol(t->payload.locator.identifier, t->position, sk_parameter, scope_stack_depth, true);
      sym->data = record;
      record->symbol = sym;
      break;
    }
  }
  rescan_token_cache(d.cache);
  // A non-static member's condition may name "this" (C++11).
  const il_routine_type_supplement* outside = swap_declarator_member(d.routine);
  il_constant value;
  bool known = scan_static_assert_or_noexcept_condition(&value);
  swap_declarator_member(outside);
  d.spec->flags = known && value.kind == ck_integer && constant_is_zero(&value) ? 0x10 : 0x01;
  if (current_token.kind != tok_end_of_source) error_at(18, &current_token.position);
  while (current_token.kind != tok_end_of_source) next_token();
  next_token();
  if (scope_stack_depth == prototype_depth) pop_scope();
  free_token_cache_record(d.cache);
}

// A class template instance's member condition that names anything (the
// template's parameters, the class's members, the function's parameters)
// is read when the function is first needed (called, named, defined, or
// asked about by the noexcept operator or a trait), not when the class is
// made: "void f() noexcept(T::value)" is valid in X<T> for a T without
// value while f is not used. One made only of keywords and literals
// cannot depend on the instance and is read now, as is a virtual
// function's (its class's table uses every one).
std::unordered_map<const il_exception_specification*, deferred_noexcept>& kept_noexcepts =
    *new std::unordered_map<const il_exception_specification*, deferred_noexcept>;
std::vector<const il_exception_specification*> noexcepts_being_read;

bool condition_names_anything(const token_cache* cache) {
  for (const cached_token* t = cache->first; t; t = t->next)
    if (t->kind == tok_identifier || t->kind == tok_this) return true;
  return false;
}

bool declares_virtual_routine(const il_type* cls, const il_routine_type_supplement* rs) {
  const il_class_type_supplement* s = cls ? cls->class_part.class_supplement : nullptr;
  for (const il_routine* r = s && s->member_scope ? s->member_scope->routines : nullptr; r; r = r->next) {
    const il_type* t = skip_typerefs(r->type);
    if (t && t->kind == tk_routine && t->routine.routine_supplement == rs) return (r->routine_flags[0] & rf0_virtual) != 0;
  }
  return false;
}

bool read_on_need(const deferred_noexcept& d) {
  return bodies_read_on_use(d.cls) && condition_names_anything(d.cache) && !declares_virtual_routine(d.cls, d.routine);
}

void parse_deferred_noexcepts(std::vector<deferred_noexcept>& conditions) {
  reopened_class scopes;
  for (deferred_noexcept& d : conditions) {
    if (read_on_need(d)) {
      // May throw until it is read.
      d.spec->flags = 0x10;
      kept_noexcepts[d.spec] = d;
      continue;
    }
    // A class template instance's parameters are bound for its members'.
    il_type* instance = enter_class_part_scopes(scopes, d.cls);
    read_noexcept_condition(d);
    leave_class_part_scopes(scopes, instance);
  }
  scopes.leave();
}

// A complete class template instance's condition (one made while another
// class is being defined) is read when first asked for.
bool read_pending_instance_noexcept(const il_exception_specification* spec) {
  for (std::size_t i = 0; i < pending_noexcepts.size(); ++i) {
    deferred_noexcept& d = pending_noexcepts[i];
    if (d.spec != spec) continue;
    if (!bodies_read_on_use(d.cls) || is_incomplete_type(d.cls)) return false;
    std::vector<deferred_noexcept> one{d};
    pending_noexcepts.erase(pending_noexcepts.begin() + static_cast<std::ptrdiff_t>(i));
    parse_deferred_noexcepts(one);
    return true;
  }
  return false;
}

}  // namespace

void defer_member_noexcept_tokens(il_routine_type_supplement* rs, il_exception_specification* spec, il_type* cls,
                                  token_cache* cache) {
  spec->flags = 0x02;
  rs->exception_specification = spec;
  pending_noexcepts.push_back(deferred_noexcept{spec, rs, cls, cache});
}

void defer_member_noexcept_condition(il_routine_type_supplement* rs) {
  token_cache* cache = alloc_token_cache();
  init_token_cache(cache, true);
  int depth = 0;
  while (current_token.kind != tok_end_of_source && !(depth == 0 && current_token.kind == tok_rparen)) {
    if (current_token.kind == tok_lparen) ++depth;
    if (current_token.kind == tok_rparen) --depth;
    cache_current_token(cache);
    next_token();
  }
  append_end_token_to_cache(cache);
  defer_member_noexcept_tokens(rs, make_exception_specification(), current_class_def_state()->cls, cache);
}

void defer_member_function_body(class_def_state* cs, il_routine* routine, decl_info* info) {
  deferred_body b{};
  b.routine = routine;
  b.cls = cs->cls;
  b.info = *info;
  info->params = nullptr;
  b.position = current_token.position;
  b.cache = alloc_token_cache();
  init_token_cache(b.cache, true);
  if (!cache_function_body(b.cache, nullptr, nullptr)) {
    // The source ended inside the body: the class's "}" is missing too.
    release_decl_list(b.info.params);
    discard_token_cache(b.cache);
    free_token_cache_record(b.cache);
    return;
  }
  pending_bodies.push_back(b);
}

void defer_member_default_argument(il_param_type* parameter) {
  deferred_default d{};
  d.parameter = parameter;
  d.cls = current_class_def_state()->cls;
  d.cache = alloc_token_cache();
  init_token_cache(d.cache, true);
  int depth = 0;
  for (;;) {
    token_kind k = current_token.kind;
    if (k == tok_end_of_source) break;
    if (depth == 0 && (k == tok_comma || k == tok_rparen)) break;
    if (k == tok_lparen || k == tok_lbracket || k == tok_lbrace) ++depth;
    if (k == tok_rparen || k == tok_rbracket || k == tok_rbrace) {
      if (depth == 0) break;
      --depth;
    }
    cache_current_token(d.cache);
    next_token();
  }
  append_end_token_to_cache(d.cache);
  parameter->param_flags[0] |= static_cast<std::uint8_t>(ptf_has_default_arg) | ptf0_default_arg_deferred;
  // An instance's default is read on use, and is kept so at once: the
  // instance may be made while another class is being defined (a base
  // clause's or a static_assert's expression needs it complete), and a
  // call there uses the default before that class's end would keep it.
  if (bodies_read_on_use(d.cls)) {
    keep_member_default(d);
    return;
  }
  pending_defaults.push_back(d);
}

void cache_member_initializer(class_def_state* cs, il_field* field) {
  member_initializer m;
  m.cls = cs->cls;
  m.cache = alloc_token_cache();
  init_token_cache(m.cache, true);
  // "= expression" ends at "," or ";" outside brackets; a braced list at
  // its "}".
  bool braced = current_token.kind == tok_lbrace;
  int depth = 0;
  for (;;) {
    token_kind k = current_token.kind;
    if (k == tok_end_of_source) break;
    if (depth == 0 && !braced && (k == tok_comma || k == tok_semicolon)) break;
    if (k == tok_lparen || k == tok_lbracket || k == tok_lbrace) ++depth;
    if (k == tok_rparen || k == tok_rbracket || k == tok_rbrace) {
      if (depth == 0) break;
      --depth;
    }
    if (k == tok_equal && depth == 0) braced = false;
    cache_current_token(m.cache);
    next_token();
    if (braced && depth == 0) break;
    if (k == tok_equal && depth == 0 && current_token.kind == tok_lbrace) braced = true;
  }
  append_end_token_to_cache(m.cache);
  if (cs->cls->kind == tk_union) {
    for (il_field* f = cs->cls->class_part.first_field; f && f != field; f = f->next)
      if ((f->field_flags[1] & ff1_has_initializer) && f->header.symbol) {
        error_at_entity(2584, &field->header.position, f->header.symbol);
        m.failed = m.read = true;
        break;
      }
  }
  field->field_flags[1] |= ff1_has_initializer;
  auto old = member_initializers.find(field);
  if (old != member_initializers.end()) release_token_cache(old->second.cache);
  member_initializers[field] = m;
  if (classes_with_initializers.empty() || classes_with_initializers.back() != cs->cls)
    classes_with_initializers.push_back(cs->cls);
}

namespace {

// The class template instance the class is or is nested in (null for
// none): its parameters are bound while its members are read.
il_type* innermost_instance_around(il_type* cls) {
  il_type* c = skip_typerefs(cls);
  for (int i = 0; c && is_class_type(c) && i < 100000; ++i) {
    if (class_instance_of(c)) return c;
    const fe_symbol* s = c->header.symbol;
    if (!s || !symbol_is_member(s)) break;
    c = skip_typerefs(static_cast<il_type*>(s->parent));
  }
  return nullptr;
}

// The instance whose parameters must be bound to read a part of the
// class: null when there is none or they are bound already (inside the
// instance's own member, below its reopened class: the nearest template
// scope under the class binds that instance's template). Another
// template's scope there is the class that made the instance complete (a
// trait over "Outer<char>::In"): its parameters are not the instance's.
il_type* instance_to_bind(il_type* cls) {
  il_type* instance = innermost_instance_around(cls);
  const class_instance* inst = instance ? class_instance_of(instance) : nullptr;
  const fe_symbol* own_template = inst && inst->tmpl ? inst->tmpl->symbol : nullptr;
  for (int d = scope_stack_depth; instance && d >= 0; --d) {
    if (scope_stack[d].assoc_entity != instance) continue;
    for (int below = d - 1; below >= 0; --below) {
      if (scope_stack[below].kind != sck_template_declaration && scope_stack[below].kind != sck_template_instantiation)
        continue;
      if (scope_stack[below].template_symbol == own_template) return nullptr;
      break;
    }
  }
  return instance;
}

}  // namespace

il_dynamic_init* read_member_initializer(il_field* field, bool* failed) {
  *failed = true;
  auto found = member_initializers.find(field);
  if (found == member_initializers.end()) {
    // Only a class template instance's field has no tokens of its own.
    subsystem_not_available("default member initializers of class template members");
    return nullptr;
  }
  member_initializer& m = found->second;
  if (m.failed) return nullptr;
  if (m.reading) {
    // The initializer needs the constructor that is reading it.
    error_at_type(2579, &field->header.position, m.cls);
    m.failed = m.read = true;
    return nullptr;
  }
  m.reading = true;
  int errors_before = error_count;
  // The initializer sees a template instance's parameters wherever the
  // constructor that reads it is.
  il_type* instance = instance_to_bind(m.cls);
  bool instance_scopes = instance && open_class_instance_scopes(instance);
  replay_token_cache(m.cache);
  expr_context ctx;
  push_expr_context(&ctx, eck_evaluated);
  source_position position = field->header.position;
  begin_member_initializer_closures(field, m.cls);
  il_dynamic_init* d = scan_member_default_initializer(field->type, &position, failed);
  end_member_initializer_closures();
  pop_expr_context();
  if (current_token.kind != tok_end_of_source) {
    if (!*failed) error_at(65, &current_token.position);
    *failed = true;
    while (current_token.kind != tok_end_of_source) next_token();
  }
  next_token();
  if (instance_scopes) close_class_instance_scopes(instance);
  m.reading = false;
  if (*failed || error_count > errors_before) m.failed = true;
  m.read = true;
  if (!*failed) m.may_throw = dynamic_init_can_throw(d) != 0;
  return *failed ? nullptr : d;
}

bool member_initializer_known_nothrow(il_field* field) {
  auto found = member_initializers.find(field);
  return found != member_initializers.end() && found->second.read && !found->second.failed && !found->second.may_throw;
}

il_dynamic_init* read_aggregate_member_initializer(il_field* field, il_variable* standin, bool* used,
                                                   bool* failed) {
  auto found = member_initializers.find(field);
  reopened_class scopes;
  if (found != member_initializers.end()) scopes.enter(found->second.cls);
  il_dynamic_init* d = nullptr;
  *used = read_with_aggregate_object(standin, [&] { d = read_member_initializer(field, failed); });
  scopes.leave();
  return d;
}

void report_failed_member_initializers(const il_routine* r, il_type* cls) {
  if (!deleted_for_initializers.count(r)) return;
  cls = skip_typerefs(cls);
  il_variable* standin = make_object_standin(cls);
  for (il_field* f = cls->class_part.first_field; f; f = f->next) {
    auto found = member_initializers.find(f);
    if (found == member_initializers.end() || found->second.read) continue;
    bool used = false;
    bool failed = false;
    read_aggregate_member_initializer(f, standin, &used, &failed);
  }
}

void settle_instance_initializers(il_type* cls) {
  auto found = std::find(classes_with_initializers.begin(), classes_with_initializers.end(), cls);
  if (found == classes_with_initializers.end()) return;
  classes_with_initializers.erase(found);
  define_default_constructor_for_initializers(cls);
}

void process_deferred_class_members() {
  // Classes defined inside these bodies queue and process their own; so do
  // class template instances a condition or a default makes complete, so
  // all four lists are taken first (an instance completed inside a
  // condition must not define this class's constructor from there: its
  // initializers would be read in the condition's scopes and lost).
  std::vector<il_type*> classes = std::move(classes_with_initializers);
  classes_with_initializers.clear();
  std::vector<deferred_noexcept> conditions = std::move(pending_noexcepts);
  pending_noexcepts.clear();
  std::vector<deferred_default> defaults = std::move(pending_defaults);
  pending_defaults.clear();
  // A class template instance's member bodies are read on use; a condition
  // may already use one ("noexcept(traits::equal())" evaluates it).
  std::vector<deferred_body> bodies;
  for (deferred_body& b : pending_bodies)
    (b.routine && bodies_read_on_use(b.cls) ? kept_bodies : bodies).push_back(std::move(b));
  pending_bodies.clear();
  parse_deferred_noexcepts(conditions);
  parse_deferred_defaults(defaults);
  reopened_class scopes;
  for (deferred_body& b : bodies) {
    if (!b.routine) {
      release_decl_list(b.info.params);
      discard_token_cache(b.cache);
      free_token_cache_record(b.cache);
      continue;
    }
    scopes.enter(b.cls);
    rescan_token_cache(b.cache);
    scan_member_function_body(b.routine, &b.info, &b.position);
    // Back to the token that followed the class: past the cache's end.
    while (current_token.kind != tok_end_of_source) next_token();
    next_token();
    release_decl_list(b.info.params);
    free_token_cache_record(b.cache);
  }
  scopes.leave();
  for (il_type* cls : classes) define_default_constructor_for_initializers(cls);
}

void keep_complete_instance_bodies(const il_routine* needed) {
  auto waits = [needed](const deferred_body& b) {
    return !b.routine || !bodies_read_on_use(b.cls) || (is_incomplete_type(b.cls) && b.routine != needed);
  };
  auto moved = std::stable_partition(pending_bodies.begin(), pending_bodies.end(), waits);
  for (auto it = moved; it != pending_bodies.end(); ++it) kept_bodies.push_back(std::move(*it));
  pending_bodies.erase(moved, pending_bodies.end());
}

int kept_member_body_count() { return static_cast<int>(kept_bodies.size()); }

il_routine* kept_member_body_routine(int i) { return kept_bodies[static_cast<std::size_t>(i)].routine; }

il_type* kept_member_body_class(int i) { return kept_bodies[static_cast<std::size_t>(i)].cls; }

void parse_kept_member_body(int i) {
  deferred_body b = std::move(kept_bodies[static_cast<std::size_t>(i)]);
  kept_bodies[static_cast<std::size_t>(i)].routine = nullptr;
  if (!b.routine) return;
  // The definition needs its exception specification.
  read_kept_member_noexcept(b.routine);
  reopened_class scopes;
  scopes.enter(b.cls);
  rescan_token_cache(b.cache);
  scan_member_function_body(b.routine, &b.info, &b.position);
  while (current_token.kind != tok_end_of_source) next_token();
  next_token();
  scopes.leave();
  release_decl_list(b.info.params);
  free_token_cache_record(b.cache);
}

void read_kept_member_default(il_param_type* parameter, const fe_symbol* routine, const source_position* call) {
  if (!parameter || !parameter->default_arg) return;
  auto found = kept_defaults.find(parameter->default_arg);
  if (found == kept_defaults.end()) return;
  kept_default& k = found->second;
  if (!k.value) {
    if (k.reading) {
      // The default's own call uses it.
      error_at(1021, &current_token.position);
      return;
    }
    k.reading = true;
    // Its messages name the call that needed it.
    const fe_symbol* outer_context = instantiation_context_entity();
    const source_position outer_position = instantiation_context_position();
    if (routine && call) set_instantiation_context(routine, call);
    // Read where the class's members and its template's parameters are
    // seen, not where the call is.
    il_type* instance = instance_to_bind(k.cls);
    const bool instance_scopes = instance && open_class_instance_scopes(instance);
    const bool class_scopes = reactivate_class_scopes_ext(k.cls, true);
    replay_token_cache(k.cache);
    read_member_default(parameter, k.cls, routine ? member_function_routine(routine) : nullptr);
    if (current_token.kind != tok_end_of_source) error_at(18, &current_token.position);
    while (current_token.kind != tok_end_of_source) next_token();
    next_token();
    if (class_scopes) end_class_scope_reactivation();
    if (instance_scopes) close_class_instance_scopes(instance);
    if (routine && call) set_instantiation_context(outer_context, &outer_position);
    k.reading = false;
    k.value = parameter->default_arg;
  }
  parameter->default_arg = k.value;
}

void read_kept_member_noexcept(const il_exception_specification* spec, const fe_symbol* routine,
                               const source_position* use) {
  if (!spec) return;
  // One made while another class is being defined waits for that class's
  // end; a use before it takes it from there (and it may then be kept
  // below, to be read now).
  if (spec->flags & 0x02) read_pending_instance_noexcept(spec);
  // Needed while it is read ("noexcept(noexcept(this->f()))" of f): until
  // then the routine is taken as it is declared so far (it may throw).
  if (std::find(noexcepts_being_read.begin(), noexcepts_being_read.end(), spec) != noexcepts_being_read.end())
    return;
  auto found = kept_noexcepts.find(spec);
  if (found == kept_noexcepts.end()) return;
  const deferred_noexcept d = found->second;
  kept_noexcepts.erase(found);
  noexcepts_being_read.push_back(spec);
  // Its messages name the use that needed it.
  const fe_symbol* outer_context = instantiation_context_entity();
  const source_position outer_position = instantiation_context_position();
  if (routine && use) set_instantiation_context(routine, use);
  // Read where the class's members and its template's parameters are
  // seen, not where the use is.
  il_type* instance = instance_to_bind(d.cls);
  const bool instance_scopes = instance && open_class_instance_scopes(instance);
  const bool class_scopes = reactivate_class_scopes_ext(d.cls, true);
  read_noexcept_condition(d);
  if (class_scopes) end_class_scope_reactivation();
  if (instance_scopes) close_class_instance_scopes(instance);
  if (routine && use) set_instantiation_context(outer_context, &outer_position);
  noexcepts_being_read.pop_back();
}

void read_kept_member_noexcept(const il_routine* routine, const source_position* use) {
  if (!routine || (kept_noexcepts.empty() && noexcepts_being_read.empty())) return;
  const il_type* t = skip_typerefs(routine->type);
  if (t && t->kind == tk_routine && t->routine.routine_supplement)
    read_kept_member_noexcept(t->routine.routine_supplement->exception_specification, routine->header.symbol, use);
}

void release_kept_member_noexcepts() {
  for (auto& [spec, d] : kept_noexcepts) {
    discard_token_cache(d.cache);
    free_token_cache_record(d.cache);
  }
  kept_noexcepts.clear();
}

void reset_kept_member_bodies() {
  release_kept_member_noexcepts();
  for (auto& [standin, k] : kept_defaults) {
    discard_token_cache(k.cache);
    free_token_cache_record(k.cache);
  }
  kept_defaults.clear();
  for (deferred_body& b : kept_bodies) {
    if (!b.routine) continue;
    release_decl_list(b.info.params);
    discard_token_cache(b.cache);
    free_token_cache_record(b.cache);
  }
  kept_bodies.clear();
}

std::size_t member_initializer_count() { return member_initializers.size(); }

std::vector<kept_member_initializer> kept_member_initializers() {
  std::vector<kept_member_initializer> out;
  for (const auto& [field, m] : member_initializers)
    out.push_back({field, m.cls, m.cache, m.read, m.failed, m.reading, m.may_throw});
  return out;
}

void add_restored_member_initializer(const kept_member_initializer& k) {
  member_initializer m;
  m.cache = k.cache;
  m.cls = k.cls;
  m.read = k.read;
  m.failed = k.failed;
  m.may_throw = k.may_throw;
  member_initializers[k.field] = m;
}

std::size_t unread_kept_member_parts() {
  std::size_t reading = 0;
  for (const auto& [standin, k] : kept_defaults) reading += k.reading ? 1 : 0;
  return pending_bodies.size() + pending_defaults.size() + pending_noexcepts.size() + noexcepts_being_read.size() +
         reading;
}

std::vector<kept_member_body> kept_member_bodies() {
  std::vector<kept_member_body> out;
  for (const deferred_body& b : kept_bodies)
    if (b.routine) out.push_back({b.routine, b.cls, &b.info, b.cache, b.position});
  return out;
}

void add_restored_member_body(il_routine* routine, il_type* cls, const decl_info& info, token_cache* cache,
                              const source_position& position) {
  kept_bodies.push_back({routine, cls, info, cache, position});
}

std::vector<kept_member_default> kept_member_defaults() {
  std::vector<kept_member_default> out;
  for (const auto& [standin, k] : kept_defaults)
    out.push_back({const_cast<il_expr_node*>(standin), k.cls, k.cache, k.value});
  return out;
}

std::vector<kept_member_noexcept> kept_member_noexcepts() {
  std::vector<kept_member_noexcept> out;
  for (const auto& [spec, d] : kept_noexcepts) out.push_back({d.spec, d.routine, d.cls, d.cache});
  return out;
}

void add_restored_member_default(const kept_member_default& d, token_cache* cache) {
  kept_defaults[d.standin] = kept_default{d.cls, cache, d.value};
}

void add_restored_member_noexcept(const kept_member_noexcept& n, token_cache* cache) {
  kept_noexcepts[n.spec] = deferred_noexcept{n.spec, n.routine, n.cls, cache};
}
