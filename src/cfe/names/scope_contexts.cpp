#include "cfe/names/scope_contexts.h"

#include <vector>

#include "cfe/class/base_lookup.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_scope_lists.h"
#include "cfe/il/il_types.h"
#include "cfe/names/class_lookup.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbols.h"
#include "cfe/names/using_directives.h"
#include "cfe/types/types.h"

namespace {

// Bits 9.1, 9.3 and 9.4: what a reactivation pushed with the class.
constexpr scope_flag_bit sfl_reactivation{9, 0x02};
constexpr scope_flag_bit sfl_pushed_namespaces{9, 0x08};
constexpr scope_flag_bit sfl_pushed_context{9, 0x10};

void record_push(int depth_before, int class_depth_before, scope_flag_bit mark) {
  scope_stack_entry& top = scope_stack[scope_stack_depth];
  top.depth_before_push = depth_before;
  top.saved_class_depth_for_reactivation = class_depth_before;
  set_scope_flag(top, mark);
}

// The namespaces around a namespace, outermost first.
std::vector<il_namespace*> namespace_chain(il_namespace* ns) {
  std::vector<il_namespace*> chain;
  for (int i = 0; ns && i < 100000; ++i, ns = enclosing_namespace_of(ns)) chain.push_back(ns);
  return {chain.rbegin(), chain.rend()};
}

// Open and seen from the top of the stack: an entry below an
// instantiation context (an instance made inside the namespace's own
// functions) is passed over by lookup.
bool namespace_is_open(const il_namespace* ns) {
  if (!ns->namespace_scope) return true;
  for (int d = scope_stack_depth; d >= 0; d = scope_stack[d].lookup_parent)
    if (scope_stack[d].number == ns->namespace_scope->number) return true;
  return false;
}

void push_namespace_reactivation(il_namespace* ns) {
  scope_push_request r;
  r.kind = sck_namespace_reactivation;
  r.number = ns->namespace_scope ? ns->namespace_scope->number : -1;
  r.namespace_entity = ns;
  push_scope_request(r);
  // Names nominated in the namespace are seen here too.
  apply_namespace_using_directives(scope_stack_depth, ns);
  // Lookup passes over template declaration scopes pushed in between.
  scope_stack_entry& e = scope_stack[scope_stack_depth];
  while (e.lookup_parent >= 0 && scope_stack[e.lookup_parent].kind == sck_template_declaration)
    e.lookup_parent = scope_stack[e.lookup_parent].lookup_parent;
}

}  // namespace

namespace {

bool reactivate_classes(il_type* cls, bool with_namespaces, bool enclosing) {
  il_type* c = skip_typerefs(cls);
  if (!c || !is_class_type(c)) return false;
  int depth_before = scope_stack_depth;
  int class_depth_before = class_or_function_scope_depth;
  // The classes from the outermost enclosing one in.
  std::vector<il_type*> classes;
  for (int i = 0; c && i < 100000; ++i) {
    classes.push_back(c);
    if (!enclosing) break;
    const fe_symbol* s = c->header.symbol;
    if (!s || !symbol_is_member(s)) break;
    c = skip_typerefs(static_cast<il_type*>(s->parent));
  }
  bool namespaces = false;
  if (with_namespaces) {
    const fe_symbol* outer = classes.back()->header.symbol;
    il_namespace* home = outer ? enclosing_namespace_of_symbol(outer) : nullptr;
    // A class symbol need not record its namespace: its scope does.
    if (!home) home = enclosing_namespace_of_class(classes.back());
    for (il_namespace* ns : namespace_chain(home)) {
      // A namespace open around the definition is seen already.
      if (namespace_is_open(ns)) continue;
      push_namespace_reactivation(ns);
      namespaces = true;
    }
  }
  for (auto it = classes.rbegin(); it != classes.rend(); ++it) {
    symbol_class_supplement* cs = class_symbol_supplement(*it);
    scope_push_request r;
    r.kind = sck_class_reactivation;
    r.number = cs && cs->scope_number >= 0 ? cs->scope_number : -1;
    r.assoc_entity = *it;
    push_scope_request(r);
    if (is_incomplete_type(*it)) set_scope_flag(scope_stack[scope_stack_depth], sfl_class_incomplete);
  }
  record_push(depth_before, class_depth_before, sfl_reactivation);
  if (namespaces) set_scope_flag(scope_stack[scope_stack_depth], sfl_pushed_namespaces);
  return true;
}

}  // namespace

bool reactivate_class_scopes_ext(il_type* cls, bool with_namespaces) {
  return reactivate_classes(cls, with_namespaces, true);
}

bool reactivate_own_class_scope(il_type* cls) { return reactivate_classes(cls, false, false); }

bool reactivate_class_scopes(il_type* cls) { return reactivate_class_scopes_ext(cls, true); }

bool reactivate_class_scopes_keeping_template_params(il_type* cls) {
  int below = scope_stack_depth;
  if (!reactivate_class_scopes_ext(cls, true)) return false;
  // A reopened namespace normally passes over the template header below it;
  // a name read in that header's declaration ("template<class T>
  // N::Y::operator T()") must still find the header's parameters.
  if (below >= 0 && below < scope_stack_depth && scope_stack[below].kind == sck_template_declaration &&
      scope_stack[below + 1].kind == sck_namespace_reactivation)
    scope_stack[below + 1].lookup_parent = below;
  return true;
}

void end_class_scope_reactivation() { pop_to_saved_scope_depth(); }

void push_namespace_reactivation_scopes(il_namespace* ns) {
  int depth_before = scope_stack_depth;
  int class_depth_before = class_or_function_scope_depth;
  for (il_namespace* n : namespace_chain(skip_namespace_aliases(ns))) push_namespace_reactivation(n);
  if (scope_stack_depth > depth_before) record_push(depth_before, class_depth_before, sfl_pushed_namespaces);
}

void pop_namespace_reactivation_scopes() { pop_to_saved_scope_depth(); }

void push_template_declaration_scope(void* params, fe_symbol* template_symbol, bool decl_context) {
  int depth_before = scope_stack_depth;
  int class_depth_before = class_or_function_scope_depth;
  scope_push_request r;
  r.kind = sck_template_declaration;
  r.template_params = params;
  r.template_symbol = template_symbol;
  r.flags = decl_context ? uint32_t{psf_template_decl_context} : 0u;
  push_scope_request(r);
  if (params) set_scope_flag(scope_stack[scope_stack_depth], sfl_template_params);
  record_push(depth_before, class_depth_before, sfl_pushed_context);
}

void push_empty_template_scope() { push_template_declaration_scope(nullptr, nullptr, true); }

void push_template_instantiation_scope(void* record, fe_symbol* template_symbol, uint32_t flags) {
  int depth_before = scope_stack_depth;
  int class_depth_before = class_or_function_scope_depth;
  scope_push_request r;
  r.kind = sck_template_instantiation;
  r.instantiation_record = record;
  r.template_symbol = template_symbol;
  r.flags = flags;
  push_scope_request(r);
  scope_stack_entry& e = scope_stack[scope_stack_depth];
  // The instantiation context runs from here out to the boundary, the
  // definition context from the boundary out.
  e.context_enclosing = e.lookup_parent;
  e.context_boundary = 0;
  e.context_second = -1;
  record_push(depth_before, class_depth_before, sfl_pushed_context);
}

void push_instantiation_context(bool reset_template_indices) {
  int depth_before = scope_stack_depth;
  int class_depth_before = class_or_function_scope_depth;
  scope_push_request r;
  r.kind = sck_instantiation_context;
  r.flags = reset_template_indices ? uint32_t{psf_reset_template_indices} : 0u;
  // Behind it lookup sees only the file scope (its lookup link is 0).
  push_scope_request(r);
  record_push(depth_before, class_depth_before, sfl_pushed_context);
}

void pop_to_saved_scope_depth() {
  if (scope_stack_depth < 0) return;
  scope_stack_entry& top = scope_stack[scope_stack_depth];
  int target = top.depth_before_push;
  int class_depth = top.saved_class_depth_for_reactivation;
  if (target < -1) return;
  while (scope_stack_depth > target) pop_scope();
  class_or_function_scope_depth = class_depth;
}

int innermost_instantiation_of(const fe_symbol* template_symbol) {
  for (int d = scope_stack_depth; d >= 0; --d)
    if (scope_stack[d].kind == sck_template_instantiation && scope_stack[d].template_symbol == template_symbol)
      return d;
  return -1;
}
