// Routine operands and call expressions: the operand that designates a
// routine, the call node with the call operation of the callee's form and
// the inline requests of the controls, the conversion of a member call's
// object, and the call's result operand with its value category.
#pragma once

#include <cstdint>

#include "cfe/operand/operand.h"

struct il_routine;
struct expr_list_element;

// Flags of call nodes (the node's operation word).
enum : uint32_t {
  cnw_inline_request = 0x01,
  cnw_noinline_request = 0x02,
  cnw_qualified = 0x04,
  cnw_pointer_to_member = 0x08,
};

// Set once a call is flagged by the "inline" control.
extern bool inline_requests_exist;

il_routine* symbol_routine(fe_symbol* s);
void make_routine_operand(bool qualified, fe_symbol* s, const source_position* pos,
                          pending_use* uses, operand* out);
il_routine* operand_routine(const operand* o);
// The callee node is the first operand of the call; arguments follow it.
il_expr_node* make_call_node(il_expr_node* callee, il_type* routine_type, bool qualified,
                             bool arrow, bool pointer_to_member, uint8_t check_flags,
                             const source_position* pos, il_expr_node** out_call);
void make_call_result_operand(il_expr_node* callee, il_type* routine_type, bool qualified,
                              bool arrow, bool pointer_to_member, uint8_t check_flags,
                              const source_position* pos, operand* out, il_expr_node** out_call);
// The callee (converted to a pointer to function), an object (none in C)
// and the converted argument nodes, linked through their next fields.
void make_call_operand(operand* callee, operand* object, il_expr_node* arguments,
                       uint8_t check_flags, const source_position* pos, operand* out,
                       il_expr_node** out_call);

// An overloaded function's name (or its address) converted to the target
// type (a pointer to function, a pointer to member function, a function
// or a reference to one): the member of the set of exactly that type
// replaces it (387 when none is, 451 when several are). False when the
// operand is no set or the target no such type.
bool resolve_overload_set_to_type(operand* o, il_type* target);
// Whether exactly one member of the set (or one template instance) has the
// target's function type (nothing is reported or changed).
bool overload_set_converts_to(const operand* o, il_type* target);
// A template-id naming one function ("&twice<int>", "decltype(f<int>)"):
// the instance its explicit arguments make, when exactly one function
// template of the set has one (the operand becomes that function).
bool resolve_explicit_template_id(operand* o);
