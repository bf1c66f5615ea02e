/*
 * Redirects uses of routines flagged rf14_ifunc to a pointer variable, and builds the forwarding
 * body that fills it. References and stubs both get the variable from ifv_variable, which makes it
 * on first demand and remembers it in a shared map, so either may come first. The flag drives both
 * steps, and building a stub clears it, so references have to be rewritten before the stubs are
 * made. A C unit does both in one call; other lowering code uses lower_ifunc_reference and
 * make_ifunc_stubs separately.
 */
#include "cfe/lower/indirect_routines.h"

#include <string>
#include <unordered_map>

#include "cfe/decl/entity_flags.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_roots.h"
#include "cfe/il/il_traverse.h"
#include "cfe/il/il_types.h"
#include "cfe/lower/ctor_dtor_calls.h"
#include "cfe/lower/lower_helpers.h"
#include "cfe/names/scope_stack.h"
#include "cfe/types/types.h"

namespace {

// Keyed by node address, so an entry means something only while its routine and variable nodes
// exist.
std::unordered_map<const il_routine*, il_variable*> pointers;

il_variable* ifv_variable(il_routine* r) {
  auto found = pointers.find(r);
  if (found != pointers.end()) return found->second;
  // A static routine gets a static variable.
  il_variable* v = make_variable(r->sclass == sc_static ? sc_static : sc_unspecified);
  v->type = make_pointer_type(r->type);
  const char* name = r->header.external_name ? r->header.external_name : r->header.name;
  std::string text = name ? name : "";
  // Drops the mangling prefix: _Z3foov gives __IFV__3foov, while a plain foo gives __IFV__foo.
  if (text.compare(0, 2, "_Z") == 0) text = text.substr(2);
  v->header.name = copy_string_to_il(("__IFV__" + text).c_str(), true);
  v->header.external_name = v->header.name;
  v->variable_flags[3] |= vf3_made_by_compiler;
  v->header.flags4 |= ehf4_set_but_not_used_suppressed | ehf4_declared_not_referenced_suppressed;
  v->header.flags1 |= ehf1_referenced;
  // At first the routine itself: its first call asks the resolver.
  il_constant* c = alloc_constant_in_file_scope(ck_address);
  set_routine_address_constant(r, c, true);
  c->type = v->type;
  // Kind 1 goes with a constant in init_value, so the variable needs no code run at startup.
  v->init_kind = 1;
  v->init_value = c;
  v->variable_flags[6] |= vf6_defined;
  il_scope* file = file_scope_il_scope;
  v->header.parent_scope = file;
  il_variable** tail = &file->variables;
  while (*tail) tail = &(*tail)->next;
  *tail = v;
  return pointers[r] = v;
}

void make_ifunc_stub(il_routine* r) {
  il_routine* resolver = r->routine_refs[0];
  if (!resolver) not_lowered("routines with the ifunc attribute without their resolver");
  // The stub forwards its parameters: the arguments of "..." (or of a
  // routine declared without its parameters) it could not pass on.
  const il_type* rt = skip_typerefs(r->type);
  const il_routine_type_supplement* sup = rt && rt->kind == tk_routine ? rt->routine.routine_supplement : nullptr;
  // A type without a supplement is refused too, since its parameters can't be known.
  if (!sup || (sup->routine_type_flags & rtf_has_ellipsis) || !(sup->routine_type_flags & rtf_prototyped))
    not_lowered("routines with the ifunc attribute with variable arguments or without a prototype");
  il_variable* v = ifv_variable(r);
  il_scope* scope = nullptr;
  give_generated_body(r, &scope);
  // if (V == &R) V = (T *)resolver();
  il_expr_node* test = make_variable_rvalue_node(v);
  // Operands are chained through next: the variable's value, then the routine's own address, which
  // it equals until the resolver's answer is stored.
  test->next = cast_to(routine_pointer_argument(r), v->type);
  il_statement* ask = make_assignment_statement(make_variable_lvalue_node(v),
                                                cast_to(make_routine_call(resolver, nullptr), v->type));
  il_statement* once = make_if_statement(make_operation_node(eok_eq, lowered_int_type(), test), make_block(ask));
  // The call forwarded through V with the parameters.
  il_expr_node* function = make_variable_rvalue_node(v);
  // Arguments follow the function in the same operand list, so for parameters a and b the chain is
  // V, a, b.
  il_expr_node** tail = &function->next;
  for (il_variable* p = scope->parameters; p; p = p->next) {
    *tail = make_variable_rvalue_node(p);
    tail = &(*tail)->next;
  }
  const il_type* type = skip_typerefs(r->type);
  il_type* result = type && type->kind == tk_routine ? type->routine.return_type : get_void_type();
  il_expr_node* call = make_operation_node(eok_call, result, function);
  // The generated body's first statement is reused as the return, so it must be picked up before
  // the block is relinked below.
  il_statement* ret = scope->body->block_part.first;
  // A void routine runs the test, the call, then that statement; otherwise the statement itself
  // carries the call as its value.
  if (is_void_type(result)) {
    il_statement* run = make_expr_statement(call);
    run->next = ret;
    once->next = run;
  } else {
    ret->expression = call;
    once->next = ret;
  }
  scope->body->block_part.first = once;
  // From here the routine counts as an ordinary one: a later pass neither redirects references to
  // it nor builds a second stub.
  r->routine_flags[14] &= static_cast<uint8_t>(~rf14_ifunc);
}

}  // namespace

il_expr_node* lower_ifunc_reference(il_routine* routine) {
  return make_indirection_node(make_variable_rvalue_node(ifv_variable(routine)));
}

void make_ifunc_stubs(il_scope* file) {
  for (il_routine* r = file->routines; r; r = r->next)
    if (r->routine_flags[14] & rf14_ifunc) make_ifunc_stub(r);
}

// Without this, a routine node later allocated at an old address would be handed a stale variable.
void reset_indirect_routines() { pointers.clear(); }

namespace {

// C gives the routine's address as the routine node typed a pointer: the
// variable's value then.
void reference_through_variable(il_expr_node* e, traversal_control*) {
  if (e->kind != enk_routine || !e->routine || !(e->routine->routine_flags[14] & rf14_ifunc)) return;
  il_type* type = skip_typerefs(e->type);
  if (type && type->kind == tk_pointer)
    replace_expr_node(e, cast_to(make_variable_rvalue_node(ifv_variable(e->routine)), e->type));
  else
    replace_expr_node(e, lower_ifunc_reference(e->routine));
}

}  // namespace

void lower_ifunc_routines_of_c_unit(il_scope* file) {
  bool any = false;
  // Stops at the first flagged routine; a unit with none skips the traversal.
  for (il_routine* r = file->routines; r && !any; r = r->next) any = (r->routine_flags[14] & rf14_ifunc) != 0;
  if (!any) return;
  traversal_control block;
  clear_traversal_control(&block);
  block.expr_pre_hook = reference_through_variable;
  for (il_routine* r = file->routines; r; r = r->next)
    if (il_scope* body = r->region ? scope_of_region(r->region) : nullptr)
      if (body->body) traverse_statement(body->body, &block);
  // Last, because the hook above recognizes references by the flag that this call clears.
  make_ifunc_stubs(file);
}
