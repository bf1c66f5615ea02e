// Operand nodes and constants: the two exits through which an operand
// becomes part of the IL (its expression node, its constant), the folding
// of expression operands into constants where the rules allow it, the
// constant-folding and conversion services of the types module run inside
// the current expression context, and small predicates on constants.
#pragma once

#include <cstdint>

#include "cfe/operand/operand.h"

struct il_variable;

// An operand for a symbol that stands for a constant (an enumerator, a
// constant template parameter).
void make_constant_symbol_operand(fe_symbol* s, operand* o);
// An lvalue standing for some value of the type in unevaluated uses.
void make_type_placeholder_operand(operand* o, il_type* t);

il_expr_node* make_operand_xvalue(operand* o);
il_expr_node* operand_node_raw(operand* o);
il_expr_node* constant_operand_to_node(operand* o);
il_expr_node* operand_to_expr_node(operand* o);
il_expr_node* operand_to_expr_node_marked(operand* o);
void mark_operand_node(operand* o);
il_expr_node* skip_ref_indirection(il_expr_node* node);

void get_operand_constant(operand* o, il_constant* out);
void fold_operand_to_constant(operand* o);
void fold_operand_via_template_constant(operand* o);

// The types module's folding and conversion inside the current context:
// a message it hands back in a suppressing context marks the context failed.
// Each answers 1 when the result is a constant.
int fold_binary_in_context(uint8_t op, il_constant* left, il_constant* right,
                           il_type* result_type, const source_position* pos, il_constant* out,
                           int* out_not_constant);
int fold_unary_in_context(uint8_t op, il_constant* operand_constant, il_type* result_type,
                          const source_position* pos, il_constant* out, int* out_not_constant);
// Converts a copy of the constant into out; answers 0 when the conversion
// failed (out is then an error constant).
int convert_constant_in_context(const il_constant* c, il_type* target, bool implicit,
                                const source_position* pos, il_constant* out);

void dereference_reference_operand(operand* o);

void make_float_nan_operand(operand* o);
void make_float_infinity_operand(operand* o);
void make_imaginary_unit_operand(operand* o);

bool operand_is_zero_constant(const operand* o);
bool operand_is_null_value(const operand* o);
bool operand_is_null_pointer_constant_value(const operand* o);
bool operand_is_known_nonnull_pointer(const operand* o);
bool operand_is_label_address(const operand* o);
// A null pointer constant in the sense of C and C++: an integral constant
// of value zero (or such a constant cast to a pointer type in C).
bool operand_is_null_pointer_constant(const operand* o);
// An argument that passes a null pointer as written: a null pointer
// constant, a constant null pointer ("(char *)0") or of nullptr type.
bool operand_is_null_pointer_argument(const operand* o);

// The source positions of a constant operand serve only the re-analysis of
// template expressions; nothing keeps them in C.
void record_constant_positions(const source_position* pos, il_constant* c);
// An address constant of the kind that lets GNU C subtract void pointers
// without a warning; no constant this layer makes has that kind.
bool is_special_address_constant(const operand* o);

il_expr_node* constant_variable_rvalue_node(il_variable* v);
bool variable_address_is_constant(const il_variable* v);

// Per unit: the shared NaN, infinity and imaginary-unit constants.
void clear_special_constants();
// One-time: the three as per-unit state.
void register_special_constant_state();
