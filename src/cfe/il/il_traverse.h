// Traversal of expressions, statements, constants and dynamic
// initializations: one walk over what belongs to the evaluation of code
// (operands, sub-statements, initializers, the types nodes name), calling
// the hooks of a caller-owned control block at each node. Unlike the IL
// walkers it never enters declarations or scopes, visits a shared node each
// time it is reached, and lets a hook end the whole traversal (stop) or
// prune one subtree (skip).
#pragma once

#include <cstdint>

struct il_expr_node;
struct il_statement;
struct il_constant;
struct il_dynamic_init;
struct il_variable;
struct il_type;
struct il_scope;

struct traversal_control {
  void (*expr_pre_hook)(il_expr_node* expr, traversal_control* block);
  void (*expr_post_hook)(il_expr_node* expr, traversal_control* block);
  void (*constant_pre_hook)(il_constant* constant, traversal_control* block);
  void (*constant_post_hook)(il_constant* constant, traversal_control* block);
  void (*dynamic_init_pre_hook)(il_dynamic_init* init, traversal_control* block);
  void (*dynamic_init_post_hook)(il_dynamic_init* init, traversal_control* block);
  void (*statement_pre_hook)(il_statement* statement, traversal_control* block);
  void (*statement_post_hook)(il_statement* statement, traversal_control* block);
  void (*type_hook)(il_type* type, traversal_control* block);
  // Set by a hook: the traversal ends, and no further hook is called.
  int stop;
  // Set by a pre-hook: the node's children are not visited; cleared again
  // before the node's post-hook.
  int skip;
  // The hooks' answer; the traversal never touches it.
  intptr_t result;
  // Options.
  bool visit_constants;
  bool visit_constant_origins;
  bool visit_template_param_constants;
  bool designated_object_only;
  bool class_results_are_glvalues;
  // The hooks do nothing with an integer or real floating constant: the
  // elements of an aggregate's packed runs are not visited.
  bool plain_number_runs_skipped;
  // For the hooks' own inputs and outputs.
  uintptr_t hook_data[18];
};

traversal_control* clear_traversal_control(traversal_control* block);

void traverse_expr(il_expr_node* expr, traversal_control* block);
void traverse_statement(il_statement* statement, traversal_control* block);
void traverse_constant(il_constant* constant, traversal_control* block);
void traverse_dynamic_init(traversal_control* block, il_dynamic_init* init);
void traverse_expr_list(il_expr_node* first, traversal_control* block);
void traverse_statement_list(il_statement* first, traversal_control* block);
void traverse_aggregate_elements(il_constant* first, traversal_control* block);
void traverse_variable_init(il_variable* variable, traversal_control* block);
// The expressions of the scope-entity records of current_scope_context.
void traverse_scope_entity_exprs(traversal_control* block);
// The children of a node on the path to the object a glvalue designates.
void traverse_designated_object(traversal_control* block, il_expr_node* expr);

// Calls visit(type list head) for the type lists of the scopes below scope,
// routine bodies in their own regions included.
void visit_scope_type_lists(il_scope* scope, void (*visit)(il_type* types));

// Whether several units have been merged into the primary unit (the type
// lists of the primary unit's file scope then hold the merged classes).
extern bool multiple_tus_merged;
