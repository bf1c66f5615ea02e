// Conversion of constants: a constant takes another type (a cast, an
// implicit conversion, an initializer, a case label), yielding a constant
// of the target type or telling the caller that the result is not a
// constant, with at most one diagnostic. Also the services the folders
// share: storing an integer result with its range check, retyping, the
// offsets of address constants and the null-pointer tests.
#pragma once

#include <cstdint>

#include "cfe/il/il_constants.h"
#include "cfe/il/il_types.h"

struct il_expr_node;
struct source_position;

// A diagnostic a conversion or folding yields: number 0 for none.
struct constant_message {
  int number = 0;
  int severity = 0;  // 4 warning, 5 discretionary error, 6 error
  const il_type* type1 = nullptr;  // the %t inserts, when the message has them
  const il_type* type2 = nullptr;
};

// Report flags of convert_constant.
enum : unsigned {
  ccf_report_errors = 0x01,      // errors are issued (or handed back) and give the error constant
  ccf_reporting_allowed = 0x02,  // messages may be issued at all
  ccf_null_values_only = 0x04,   // pointer conversions of non-null values are not constant
  ccf_allow_class_pointers = 0x08,  // derived-to-base and base-to-derived conversions
  ccf_attribute_context = 0x10,  // a C++/CLI attribute argument
  ccf_reinterpret = 0x20,        // a reinterpreting conversion of member pointers
  ccf_cast_flag = 0x40,          // bit 2 of the cast node made for the origin
  ccf_all = 0x0B,                // what convert_constant_simple passes
};

// Converts the constant in place. implicit: a conversion the compiler
// makes (1) or a cast written in the source (0). With out_message the
// message is handed back instead of issued. *not_constant tells the
// caller to keep the expression unfolded.
void convert_constant(il_constant* c, il_type* target, int implicit, unsigned report_flags,
                      int keep_expression, int* not_constant, constant_message* out_message,
                      const source_position* position);
void convert_constant_simple(il_constant* c, il_type* target, int implicit, int keep_expression,
                             int* not_constant, const source_position* position);

// Makes the constant ck_integer with the value and checks it against the
// limits of its type's kind: message 61 when asked, then saturation or the
// value cut to the kind's width (sign-extended for signed kinds).
void set_checked_integer_value(il_constant* c, target_integer_value v, bool report_overflow,
                               bool saturate, constant_message* message);

struct integer_type_facts {
  integer_kind kind;
  bool is_signed;
  unsigned bits;
};
integer_type_facts integer_type_info(const il_constant* c);

void retype_constant(il_constant* c, il_type* type);

// A complex value written in braces ("{re, im}") is an aggregate of its
// two parts. When c is one: *out becomes the ck_complex of the same value
// and type, and the answer is out; otherwise c.
const il_constant* complex_value_of(const il_constant* c, il_constant* out);
void retype_constant_ex(il_constant* c, il_type* type, bool implicit);
int constant_is_compile_time_value(const il_constant* c);

// Dependent constants: form 1 over an expression, form 4 a pending conversion.
void make_template_param_constant(il_constant* c, il_expr_node* expression);
void make_dependent_constant(const il_constant* source, il_constant* result, il_type* type,
                             bool explicit_conversion);

// Address constants as integers.
void address_offset_as_integer_constant(il_constant* result, const il_constant* c);
void set_address_offset_from_integer(il_constant* address, const il_constant* integer);
const void* address_constant_base(const il_constant* c, const void* default_base);

// Null pointers.
int pointer_constant_is_zero(const il_constant* c);
int constant_is_null_pointer_value(const il_constant* c);
int is_null_pointer_constant(const il_constant* c);
int may_be_null_pointer_constant(const il_constant* c);

// Issues or hands back a conversion's message; answers whether the result
// still counts as a constant.
bool report_conversion_diagnostic(const constant_message& m, unsigned report_flags,
                                  constant_message* out_message, const source_position* position,
                                  il_constant* result);

// Member pointers through virtual bases (settings that permit them).
extern bool member_pointer_virtual_base_conversions;
// A base whose place in the derived class differs per object: a virtual
// base, or one inside a virtual base. A member pointer has no fixed offset
// to convert by through it.
struct il_base_class;
bool base_is_virtual_or_inside_one(const il_base_class* b);
// A written cast to a variably modified type is not a constant.
extern bool vla_casts_not_constant;
