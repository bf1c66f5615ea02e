// Expression translation: one IL expression of a routine's lowered IL into
// a back-end tree, built at the current source line through the folding
// builders; the dispatch on IL kinds and operators, casts, address-of and
// indirection, the comma and conditional operators, and the substitution
// of known values for reads of static variables.
#pragma once

#include <cstdint>

struct ND;
struct TY;
struct il_expr_node;
struct il_type;

// Translation flags.
enum : uint32_t {
  TE_VALUE = 0x1,   // the result's value is used
  TE_OBJECT = 0x4,  // the result is used as an object (address, member)
};

// Null when the node produces nothing.
ND* tran_expr(il_expr_node* e, uint32_t flags);
ND* tran_expr_or_noop(il_expr_node* e);
// Forgets the values saved for reuse (`a ?: b`): called before each routine.
void reset_saved_values();
ND* statement_of_tree(ND* tree);
bool struct_has_unaligned_member(TY* t);
// The result class of an operation of this IL type: 'i', 'f', 'p', 's',
// 'v' or '-'.
char result_class(const il_type* t);
// Operands of an operation node.
il_expr_node* operand_a(const il_expr_node* e);
il_expr_node* operand_b(const il_expr_node* e);
// The TY of an IL node's type.
TY* node_ty(const il_expr_node* e);
// The reinterpreting conversion (TO_TAS_*) to a scalar BETYPE, 0 when there
// is none.
int reinterpret_opcode(int betype);
// A shared copy of the static TO_NOOP node.
ND* noop_node();
// Whether the need-marking pass has recorded the writes of variables
// (constant substitution relies on it).
extern bool variable_writes_known;
