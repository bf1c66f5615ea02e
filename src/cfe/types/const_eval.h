// Builtin folding and constant-expression evaluation: calls of a fixed set
// of builtin functions with constant arguments, and in C++ the evaluation
// of constexpr calls and of the expressions that contain them, with limits
// on call nesting and on the number of calls.
#pragma once

#include <cstdint>
#include <vector>

#include "cfe/diag/line_map.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"

struct parameter_binding {
  parameter_binding* next;
  const il_variable* parameter;  // or a local variable
  il_expr_node* argument;
  bool evaluated;
  il_constant value;
  il_constant* interned;  // the value as an addressable constant, made on first use
  int frame;              // the number of the call frame that made the binding
  // The value's aggregates are the binding's own, every element written
  // out: a write through an address changes them in place.
  bool dense;
};

struct call_frame {
  call_frame* previous;
  int number;
};

// One per top-level evaluation.
struct constant_evaluation_context {
  parameter_binding* bindings = nullptr;
  source_position position{};
  bool busy = false;
  int depth = 0;
  int count = 0;
  int message = 0;  // the message that stopped the evaluation
  call_frame* frames = nullptr;
  int steps = 0;    // statements run by constexpr bodies
  int bodies = 0;   // constexpr bodies (and constructors' initializers) running
};

// The flag of a routine declared constexpr (set by the declaration code).
constexpr int routine_constexpr_byte = 12;
constexpr uint8_t routine_constexpr_flag = 0x01;
inline bool routine_is_constexpr(const il_routine* r) {
  return r && (r->routine_flags[routine_constexpr_byte] & routine_constexpr_flag);
}
// What the evaluations since the last call needed and the evaluator does
// not build (null when nothing), forgotten by the call: the caller that
// requires a constant stops by that name.
const char* take_unbuilt_constexpr_construct();
// The classes whose constructors evaluated expressions called themselves
// since the last call (outside the constexpr bodies they ran), in order;
// the list starts again empty.
std::vector<il_type*> take_constexpr_constructed_classes();
// For a saved front-end state: the list so far, and a class put back on it.
const std::vector<il_type*>& constexpr_constructed_classes();
void add_restored_constexpr_constructed_class(il_type* cls);
// Forgets what earlier evaluations needed, before an evaluation whose
// own needs are asked for.
inline void forget_unbuilt_constexpr_construct() { take_unbuilt_constexpr_construct(); }
// Who makes the definition of a constexpr routine that has none yet (a
// template instance's, made at the end of the unit otherwise) when a call
// of it is evaluated; answers whether it made one.
void set_constexpr_definition_maker(bool (*maker)(il_routine*));
// Marks of evaluation results (flag byte 4 of a constant).
enum : uint8_t { cf4_constexpr_call_result = 0x04, cf4_base_class_part = 0x40 };

// Builtins: true for the folded or checked builtin identifiers;
// *special_parsing for those the parser treats specially (choose_expr,
// classify_type, constant_p, the va_ builtins).
bool builtin_is_foldable(il_routine* routine, bool* special_parsing);
// A call (an operation whose first operand is the callee, followed by the
// arguments): true when folded into *result. *out_message receives an
// argument-check message for the caller to issue (0 for none).
bool fold_builtin_call(il_expr_node* call, il_routine* routine, il_constant* result, int* out_message);

// The evaluator. Each answers 1 with the result filled, 0 when the
// expression is not a constant (ctx->message may say why).
int evaluate_constant_expression(il_expr_node* e, constant_evaluation_context* ctx, il_constant* result);
int evaluate_lvalue_address(il_expr_node* e, constant_evaluation_context* ctx, il_constant* result);
int evaluate_operand(il_constant* result, constant_evaluation_context* ctx, il_expr_node* e, bool as_address);
int evaluate_variable(const il_variable* v, constant_evaluation_context* ctx, il_constant* result);
int evaluate_initializer(il_dynamic_init* init, il_type* type, constant_evaluation_context* ctx,
                         il_constant* result);
int evaluate_constexpr_call(bool gnu_builtins, il_constant* result, il_expr_node* call,
                            constant_evaluation_context* ctx, bool want_reference);
int evaluate_constructor_call(il_dynamic_init* init, il_type* type, constant_evaluation_context* ctx,
                              il_constant* result);
int load_through_address_constant(const il_constant* address, constant_evaluation_context* ctx,
                                  il_constant* result);
int member_of_constant_value(bool through_address, const il_constant* object, const il_field* field,
                             il_constant* result, constant_evaluation_context* ctx);
int fold_member_access_constant(il_expr_node* e, il_constant* result, const source_position* position);
int value_of_lvalue_expression(const source_position* position, il_expr_node* e, il_constant* result);
bool enter_constexpr_call(constant_evaluation_context* ctx, call_frame* frame);
void leave_constexpr_call(constant_evaluation_context* ctx, call_frame* frame);

// Entry points: each starts a fresh context at a position and reports the
// message that stopped the evaluation (2582, 2590, 2603) there, once, as a
// warning.
int evaluate_expression_at(il_expr_node* e, const source_position* position, il_constant* result,
                           bool as_address);
int evaluate_initializer_at(const source_position* position, il_dynamic_init* init, il_type* type,
                            il_constant* result);
// The message is handed back instead when out_message is given.
int evaluate_constexpr_call_at(const source_position* position, int* out_message, il_constant* result,
                               il_expr_node* call, bool keep_origin, bool want_reference);
int evaluate_constructor_call_at(il_constant* result, const source_position* position, il_dynamic_init* init,
                                 il_type* type, bool keep_origin);

// The parts of a class value the evaluator made: the element of a direct
// non-virtual base's subobject; the element of a member (null: the member
// is zero), *active false for a union member the value does not hold.
const il_constant* class_value_base_part(const il_constant* value, const il_type* cls, const il_base_class* base);
const il_constant* class_value_member(const il_constant* value, const il_type* cls, const il_field* field,
                                      bool* active);

int constant_value_is_literal(const il_constant* c);

void init_constant_folding();
void reset_constant_folding();
