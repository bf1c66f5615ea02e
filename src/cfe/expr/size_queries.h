// sizeof, alignof and __builtin_offsetof: operands that are not evaluated,
// scanned in an unevaluated context, answered by a size_t constant or by a
// node that keeps the question open (variable-length arrays).
#pragma once

struct il_expr_node;
struct il_type;
struct operand;
struct source_position;

// An enk_runtime_sizeof (or, with alignof, enk_alignof) node of a type or
// of an operand's expression; made the result when one is given.
il_expr_node* make_size_query_node(bool type_operand, operand* o, bool alignof_query,
                                   il_type* type, operand* result);

// Registers a type-operand node in contexts that collect them.
void note_type_operand(il_expr_node* node, const source_position* pos);

// A type name read as the operand of a type trait: an enk_type_operand
// node of void type holding it (an enk_error node for the error type).
il_expr_node* scan_trait_type_operand();
