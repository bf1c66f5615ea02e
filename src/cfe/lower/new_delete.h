// new and delete expressions in C form: a call of the allocation function
// and the initialization of the new object through the pointer it
// answered; the destructor call before the deallocation function's. An
// array of a class whose elements are destroyed goes through the array
// routines of the run-time library, which keep its element count in a
// cookie in front of the elements.
#pragma once

struct il_expr_node;

// Replaces the enk_new_delete node in place by its C form; the operands
// it holds (count, initializer, pointer) are left for the expression
// lowering to reach inside the new form.
void lower_new_delete_expression(il_expr_node* e);
