// Addresses, references and lvalues: the address-of operator and the
// implicit address of reference binding (folded to address constants where
// possible), the indirection of a pointer, the ban on addresses of
// bit-fields, the GNU lvalue forms of conditionals, commas and casts, and
// the marking of modified operands.
#pragma once

#include <cstdint>

#include "cfe/operand/operand.h"

struct il_expr_node;

void make_address_operand(operand* o, bool reference, bool rvalue_reference,
                          const source_position* pos, unsigned flags);
void address_of_operand(operand* o, const source_position* pos);
void make_reference_operand(bool rvalue_reference, operand* o);
void make_indirection_operand(operand* o);
void note_operand_modified(operand* o, bool read_too);
bool operand_is_bit_field(const operand* o);
// Error 140 for the address of a bit-field; true when the conversion ends.
bool check_address_of_bit_field(operand* o, const source_position* pos);
// Whether the node is an lvalue under the GNU extensions; unless
// check_only, the node is rewritten so.
il_expr_node* lvalue_form_of_expression(il_expr_node* node, bool* is_lvalue, bool check_only,
                                        bool allow_comma, bool strip_casts, il_type** out_type);
void make_glvalue_operand(operand* o);
// An automatic object: an automatic or register variable or a parameter.
bool expression_designates_local(const il_expr_node* node);
