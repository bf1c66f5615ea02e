// Small helpers that build expression and statement IL by hand for tests.
#pragma once

#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"

namespace test_il {

// These helpers assemble IL trees without the scanner. A variable becomes a leaf through var
// (lvalue) or rvar (value), binary and unary wrap leaves into operations, and the statement
// helpers wrap expressions. Operands are linked in place through next, so a node should belong to
// one list at a time.
inline il_variable* variable(const char* name, il_type* type, storage_class sc = sc_static) {
  il_variable* v = make_variable(sc);
  v->type = type;
  v->header.name = copy_string_to_il(name, true);
  return v;
}

inline il_expr_node* var(il_variable* v) { return make_variable_lvalue_node(v); }

inline il_expr_node* rvar(il_variable* v) { return convert_to_rvalue(var(v)); }

inline il_expr_node* int_const(int32_t value) { return make_int_constant_node(value, ik_int); }

// A user-written binary operation (not compiler-generated).
inline il_expr_node* binary(operator_kind op, il_type* type, il_expr_node* left,
                            il_expr_node* right) {
  // The operation receives only the head of its operand list, so left must lead to right, and
  // right must end the list, before the node is filled.
  left->next = right;
  right->next = nullptr;
  il_expr_node* n = make_expr_node(enk_operation);
  fill_operation_node(op, false, type, left, n);
  return n;
}

inline il_expr_node* unary(operator_kind op, il_type* type, il_expr_node* operand,
                           bool lvalue = false) {
  // A link left from earlier use would look like a second operand.
  operand->next = nullptr;
  il_expr_node* n = make_expr_node(enk_operation);
  fill_operation_node(op, lvalue, type, operand, n);
  return n;
}

inline il_statement* expr_statement(il_expr_node* e) {
  il_statement* s = make_statement(stmk_expr);
  s->expression = e;
  return s;
}

inline il_statement* block(il_statement* first) {
  il_statement* s = make_statement(stmk_block);
  s->block_part.first = first;
  return s;
}

// Statements linked in order through next.
inline il_statement* chain(std::initializer_list<il_statement*> statements) {
  // For {a, b}, a becomes the head and its next is b; an empty list returns null.
  il_statement* first = nullptr;
  il_statement* last = nullptr;
  for (il_statement* s : statements) {
    if (last)
      last->next = s;
    else
      first = s;
    last = s;
  }
  return first;
}

}  // namespace test_il
