// Constant leaves and address constants: an IL constant in an expression
// becomes a leaf whose payload is a shared constant ST holding the value,
// converted once per constant; an address constant becomes the address of
// its base entity plus an offset, as array elements where it can.
#pragma once

#include <cstdint>

struct ND;
struct ST;
struct TY;
struct il_constant;
struct il_expr_node;

ST* tran_constant_st(il_constant* c);
// The tree of an enk_constant node.
ND* tran_constant_node(il_expr_node* node);
ND* tran_template_param_constant(il_constant* c);
// The address that a ck_address constant of the node denotes.
ND* tran_address_constant(il_expr_node* node);
// The address of an element of the array variable, `offset` bytes in, as
// nested TO_ARRAYELTs; null when the element type does not match the
// target pointer's pointee exactly there.
ND* array_element_address(ST* st, int64_t offset, TY* target);
