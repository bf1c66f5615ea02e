// Template-argument substitution in expressions and constants: the values
// that depend on template parameters (non-type arguments, bounds, sizeof
// and alignof values) are rebuilt with the actual arguments, folding every
// operation whose operands became constants, so that the result is an
// ordinary constant wherever possible. Failure sets the context's error
// flag; the caller reports.
#pragma once

#include <cstdint>

#include "cfe/diag/line_map.h"

struct il_constant;
struct il_expr_node;
struct il_type;
struct il_template;
struct il_template_arg;

enum : unsigned {
  tso_check_only = 0x04,  // without insisting on conversions
};

struct template_subst_context {
  il_template_arg* args;
  il_template* tmpl;
  source_position position;
  unsigned options;
  int* error;  // set to 1 on failure
};

// The entry point: an interned constant, or an existing constant entry.
il_constant* substitute_template_arg_constant(il_constant* constant, il_template_arg* args,
                                              il_template* tmpl, il_type* target_type,
                                              const source_position* position, unsigned options,
                                              int* error);
il_constant* substitute_in_constant(il_constant* constant, template_subst_context* context);
// An expression node, or null with the result in *out_constant.
il_expr_node* rebuild_expr_with_template_args(il_expr_node* expr, template_subst_context* context,
                                              il_constant** out_constant);

bool operator_foldable_in_rebuild(int op, int operand_class);
// Not an integer, nullptr, template-parameter or error type (floating types
// are allowed in GNU C++ and Microsoft modes).
bool type_not_integral_constant_kind(const il_type* type);
bool cast_conversion_allowed(il_type* source, il_type* target);

// The alignment alignof answers; *dependent or *error set instead when so.
uint64_t alignment_for_alignof(il_type* type, il_expr_node* expr, const source_position* position,
                               bool in_template, int* dependent, int* error);
