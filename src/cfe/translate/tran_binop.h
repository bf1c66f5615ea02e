// Binary operations and conditions: the back-end opcode of an arithmetic,
// bitwise, shift or comparison operation from the IL operator and the
// machine types of its operand trees; logical not, negation of condition
// trees, inversion of IL comparisons and pointer comparisons (unsigned).
#pragma once

struct ND;
struct TY;
struct il_expr_node;

// IL operator codes: 38-42 arithmetic, 52 and 53 shifts, 54-56 bitwise,
// 57-62 comparisons.
ND* make_binary_operation(int code, ND* left, ND* right);
// The same for operands whose TYs the caller holds in kept hints, the two
// newest (Tree_TY_Hint): a null TY for an operand whose TY is asked.
ND* make_binary_operation_hinted(int code, ND* left, TY* left_ty, ND* right, TY* right_ty);
// The TY of the tree make_binary_operation last returned, when it is that
// tree and the TY was found in a few steps (the operation's operands known,
// see Tree_TY_Hint); forget_binary_result() drops it, as translating an
// expression starts.
bool binary_result_ty(const ND* tree, TY** ty);
void forget_binary_result();
ND* negate_condition(ND* tree);
// Copies the IL comparison into the scratch node with the inverted
// operator; answers whether it could.
bool invert_relational_operator(const il_expr_node* node, il_expr_node* scratch);
int cfe_basic_type(const ND* tree);
ND* tran_logical_not(il_expr_node* node);
ND* tran_pointer_compare(il_expr_node* node, int code);
