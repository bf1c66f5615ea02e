// Routines of neighbouring modules that the operand layer calls and whose
// owners have not landed them yet: each declaration is the one agreed in
// the owners' request notes. A declaration moves out of here as soon as
// the owner's header has it. Code that reaches one of these only links once
// the owner's branch is merged.
#pragma once

#include <cstdint>

#include "cfe/diag/line_map.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_entries.h"
#include "cfe/types/target_int.h"

// --- IL queries (il, 4.114) -------------------------------------------------------------
// Whether evaluating the expression may have an effect.
bool expr_has_side_effects(const il_expr_node* node);
// Whether the expression designates an object or routine directly.
bool expr_designates_object(const il_expr_node* node);
// --- IL copying (il, 4.111) -------------------------------------------------------------
il_expr_node* copy_expr(il_expr_node* node, unsigned options);

// --- Conversion tests and promotions (types, 5.106) -----------------------------------
il_type* integral_promotion_type(il_type* t);
il_type* default_argument_promoted_type(il_type* t);

// Equal vector kinds (or with lenient, integer kinds of one element size);
// the dominant type of a mixed operation.
int vector_types_compatible(il_type* a, il_type* b, bool lenient, il_type** out_dominant);

// --- Type comparison (types, 5.101, 5.102) ----------------------------------------------
int types_are_equivalent(const il_type* a, const il_type* b, uint32_t flags);
int same_types_for_operands(const il_type* a, const il_type* b);
int types_are_compatible(const il_type* a, const il_type* b, uint32_t flags);
int types_are_layout_compatible(const il_type* a, const il_type* b);
il_type* array_to_pointer_type(const il_type* t);
il_type* rvalue_type(il_type* t);

// --- Constants (types, 5.112 to 5.114) ----------------------------------------------------
// A diagnostic a conversion or folding yields: number 0 for none.
struct constant_message {
  int number = 0;
  int severity = 0;  // 4 warning, 5 discretionary error, 6 error
  const il_type* type1 = nullptr;
  const il_type* type2 = nullptr;
};
enum : unsigned {
  ccf_report_errors = 0x01,      // errors are issued (or handed back)
  ccf_reporting_allowed = 0x02,  // messages may be issued at all
};
// With out_message the message is handed back instead of issued.
void convert_constant(il_constant* c, il_type* target, int implicit, unsigned report_flags,
                      int keep_expression, int* out_not_constant, constant_message* out_message,
                      const source_position* pos);
void retype_constant(il_constant* c, il_type* type);
int constant_is_compile_time_value(const il_constant* c);
int constant_is_null_pointer_value(const il_constant* c);
int is_null_pointer_constant(const il_constant* c);
int may_be_null_pointer_constant(const il_constant* c);
int fold_binary_operation(expr_operator_kind op, il_constant* left, il_constant* right,
                          il_type* result_type, il_constant* result, unsigned report_flags,
                          const source_position* pos, int* out_not_constant, int* out_dependent,
                          constant_message* out_message);
int fold_unary_operation(expr_operator_kind op, il_constant* operand, il_type* result_type,
                         il_constant* result, unsigned report_flags, const source_position* pos,
                         int* out_not_constant, int* out_dependent,
                         constant_message* out_message);
int fold_lvalue_to_address_constant(il_expr_node* node, il_constant* result, unsigned options);
int fold_expression_to_constant(il_expr_node* node, il_constant* result, unsigned options);

// --- Expression parsing (expr, 0.8) ---------------------------------------------------------
// Scans the deferred part that follows the element into ordinary elements,
// links them in its place and answers the element that now follows it.
struct expr_list_element;
expr_list_element* expand_deferred_init_list_part(expr_list_element* element);

// --- Conversion tests (types, 5.106) -------------------------------------------------------
struct il_base_class;
struct conversion_info {
  il_base_class* base;
  uint8_t member_pointer_direction;
  uint8_t qualification_added;
  uint8_t pointer_to_void_or_null;
  uint8_t not_identity;
  uint8_t promotion;
  uint8_t boolean;
  uint8_t boxing;
  uint8_t exception_spec_dropped;
  uint8_t deprecated_string;
  int message;                  // issued by the caller; 0 for none
  uint8_t message_is_informative;  // the conversion stays well-formed
  uint8_t cli_array_handle;
  uint8_t real_to_complex;
  const il_constant* enumerator_check_constant;
  const il_type* enumerator_check_type;
  uint8_t string_to_handle;
};
void clear_conversion_info(conversion_info* info);
int standard_conversion_possible(il_type* source, const il_expr_node* operand_node,
                                 const il_constant* constant, il_type* target,
                                 int context_message, int strict, conversion_info* out);
int pointer_conversion_possible(conversion_info* out, il_type* source,
                                const il_expr_node* operand_node, const il_constant* constant,
                                il_type* target_pointer, int no_qualifier_check, int strict,
                                int context_message);

// The narrowing test of braced initialization: the message (2520, 2521,
// 2523), 0 when the conversion does not narrow.
int check_narrowing_conversion(const il_constant* constant, il_type* source, il_type* target,
                               int* out_message);

// --- Declarations and initializers (decl, 0.6) --------------------------------------------
// Completes a call's return type and reports an incomplete class return
// type; 0 on failure.
int check_call_return_type(il_type* routine_type, const source_position* pos, unsigned flags);
struct initializer_result;
// Converts a brace-enclosed list for an aggregate, array, vector or complex
// target into the result record, setting its failed flag on failure.
void process_aggregate_initializer(initializer_result* result, expr_list_element* element,
                                   il_type* target, void* conversion, bool temporary);
