// Initialization: one initializer (an expression, a brace-enclosed list or a
// designated element) turned into the initialization of an entity of a
// target type, with value-initialization, the narrowing check of
// list-initialization, the per-element bookkeeping of lists, the
// copy-initialization of a type from an operand, and the conversion of a
// call argument to its parameter.
#pragma once

#include <cstdint>

#include "cfe/operand/operand.h"

struct expr_list_element;
struct il_dynamic_init;
struct il_param_type;
struct implicit_conversion;

// How the declaration code receives a converted initializer.
struct initializer_result {
  il_constant* constant;          // the result when it is a constant
  il_dynamic_init* dynamic_init;  // the result when it is not
  uint8_t input_flags;
  uint8_t output_flags;
  uint8_t context_flags;
};
enum : uint8_t {
  iri_constant_context = 0x04,
  iri_list_flag = 0x08,
  iri_tentative = 0x10,
  iri_conversion_only = 0x20,
  iri_list_element = 0x40,
  iri_warn_narrowing = 0x80,
  iro_failed = 0x01,
  iro_not_constant = 0x08,
  irc_track_constness = 0x08,
  irc_potentially_evaluated = 0x10,
  irc_strict_constant = 0x20,
  irc_flag_context = 0x40,
};
void init_initializer_result(initializer_result* r);

// Conversion flags shared with reference binding and overload resolution.
enum : unsigned {
  icf_extend_lifetime = 0x01,
  icf_return_value = 0x02,
  icf_bind_by_operand = 0x08,
  icf_implicit_assignment = 0x20,
  icf_may_move = 0x80,
  icf_nested_extension = 0x200,
  icf_direct = 0x400,
  icf_no_user_conversions = 0x2000,
  icf_new_expression = 0x4000,
  icf_keep_reference_lvalue = 0x8000,
};

expr_list_element* convert_initializer(expr_list_element* element, il_type* target, bool direct,
                                       bool list_flag, bool narrowing_warning,
                                       unsigned conversion_flags, bool temp_needs_destruction,
                                       bool bind_to_reference, bool const_reference,
                                       operand* out, initializer_result* result,
                                       implicit_conversion* conversion);

// Answers true on success; the value is a constant (*out_constant) or a
// record (*out_dynamic_init), as *out_is_constant says.
bool value_initialize(il_constant** out_constant, il_dynamic_init** out_dynamic_init,
                      il_type* type, const source_position* pos, bool* out_default_ctor_used,
                      bool* out_is_constant, uint8_t* out_flags, bool* failure);

// The initialization of a (non-reference, non-class) object from one
// operand: with list_flag a narrowing conversion is an error (a warning
// where the message was downgraded, or with narrowing_warning), then the
// implicit conversion to the target.
void convert_initializing_operand(operand* o, il_type* target, bool direct, bool list_flag,
                                  bool narrowing_warning, unsigned conversion_flags);

// Nonzero when converting the operand to the target narrows.
int check_narrowing_conversion(operand* o, il_type* target, bool tentative_error, bool warn,
                               bool* out_downgraded);

// An element of a list being list-initialized converting to the target:
// a narrowing conversion is an error and makes the operand an error
// operand. True when the user's options downgraded the error (the caller
// then warns).
bool reject_list_narrowing(operand* o, il_type* target);

void finish_list_element(expr_list_element* e);
void finish_list_elements(expr_list_element* chain);
void mark_list_elements(expr_list_element* chain, bool set);

// Copy-initialization of a (non-reference) type from an operand; failures
// are reported with the message (145 by default).
void convert_operand_to_type(operand* o, il_type* target, implicit_conversion* conversion,
                             void* sequence, bool check_destructor, unsigned conversion_flags,
                             int message);
void convert_argument_to_parameter(operand* o, il_param_type* parameter, void* sequence,
                                   int message);
void convert_list_argument_to_parameter(expr_list_element* element, il_param_type* parameter,
                                        operand* out, int message);

// The standard-conversion branch of the implicit conversion of an operand
// to a non-reference type: the context message (168 arguments, 515
// assignments, 145 initializers) is the error when no conversion exists, or
// the warning a permitted but doubtful conversion carries.
void implicit_convert_operand(operand* o, il_type* target, int context_message, unsigned flags);

// The text diagnostics of a converted argument insert through "%s": "(n of f)".
extern const char* argument_context_text;
