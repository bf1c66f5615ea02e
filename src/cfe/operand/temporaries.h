// Temporaries and full expressions: dynamic-initialization records made in
// the current expression context, temporary-initialization nodes that own
// them, and the end of a full expression, which hands the expression's C++
// temporaries to an object-lifetime node.
#pragma once

#include <cstdint>

#include "cfe/il/il_code.h"
#include "cfe/operand/operand.h"

il_dynamic_init* make_dynamic_init_in_context(dynamic_init_kind kind);
// A dik_expression record of the node (hidden variables, statements).
il_dynamic_init* make_expression_dynamic_init(il_expr_node* node);
il_expr_node* make_temp_init_node(il_type* type, il_dynamic_init* record, bool lvalue,
                                  bool bound_to_reference);
void register_temporary(il_expr_node* node);
// True when the operand is an expression whose node is a temporary
// initialization; its node then goes to out.
bool operand_temp_init_node(const operand* o, il_expr_node** out);

// To be called when an outermost full expression is complete: answers the
// node that carries the expression's temporaries.
il_expr_node* full_expression_done(il_expr_node* node);
void full_initializer_done(il_dynamic_init* init);
void clear_context_temporaries();
void discard_context_temporaries();
