// Lvalues, assignments and increments: every store the translator makes
// (TO_LET of an object tree and a value), the IL's assignment operators,
// increments and decrements, and the reading of a variable through a cast
// pointer as a reinterpretation of the variable itself.
#pragma once

#include <cstdint>

struct ND;
struct il_expr_node;
struct il_type;

ND* tran_lvalue(il_expr_node* node, il_type* type);
ND* make_assignment(ND* dest, ND* value, bool want_value);
ND* make_compound_assignment(ND* dest, int code, ND* value, bool want_value, bool was_cast);
ND* make_pre_increment(int sign, il_type* node_type, il_expr_node* operand, il_expr_node* node);
ND* make_post_increment(int sign, il_type* node_type, il_expr_node* operand, il_expr_node* node, bool want_value);
ND* fold_reinterpreting_deref(ND* tree, uint32_t flags);
bool is_unaliased_local(const ND* tree);
// A TO_TAS* reinterpretation used as an lvalue, and its object.
bool is_cast_lvalue(const ND* tree);
ND* cast_lvalue_object(ND* tree);

// The IL assignment operators.
ND* tran_assignment(il_expr_node* node, bool want_value);
ND* tran_compound_assignment(il_expr_node* node, bool want_value);
ND* tran_pointer_compound_assignment(il_expr_node* node, bool want_value);
ND* tran_block_assignment(il_expr_node* node, bool want_value);
