// Expression nodes: the operator codes of operation nodes, the one routine
// that fills an operation node (with its cached operand class and the
// propagation of discarded values), and the makers of casts, addresses,
// indirections, member accesses, comma expressions, leaves and the
// statements made from expressions. Every maker allocates in the current IL
// region, returns the new node and reports nothing; every operation a maker
// makes is marked compiler-generated.
#pragma once

#include <cstdint>
#include <vector>

#include "cfe/il/il_code.h"
#include "cfe/il/il_types.h"
#include "cfe/types/target_int.h"

enum operator_kind : uint8_t {
#define X(name, text) name,
#include "cfe/il/operator_kinds.def"
#undef X
};
using expr_operator_kind = operator_kind;
constexpr int expr_operator_kind_count = eok_last + 1;  // 109
// The dump's text of each operator ("_" stands for an operand).
extern const char* const operator_kind_texts[expr_operator_kind_count];

// Operation flag bits (the operation_flags byte of an operation node).
enum : uint8_t {
  opf_cpp_lvalue_result = 0x01,
  opf_compiler_generated = 0x02,
};
// Bit 6 of the second operation flag byte: the pointer of a subscript or
// pointer addition is the second operand.
constexpr uint8_t opf2_pointer_second = 0x40;

inline bool is_operation(const il_expr_node* e, operator_kind op) {
  return e && e->kind == enk_operation && e->operation.op == op;
}
inline bool expr_is_glvalue(const il_expr_node* e) {
  return (e->expr_flags & (ef_is_lvalue | ef_is_xvalue)) != 0;
}
inline bool operation_is_compiler_generated(const il_expr_node* e) {
  return e->kind == enk_operation && (e->operation.operation_flags & opf_compiler_generated);
}
// The operands of an operation, in order.
inline il_expr_node* first_operand(const il_expr_node* e) { return e->operation.operands; }
inline il_expr_node* second_operand(const il_expr_node* e) {
  return e->operation.operands ? e->operation.operands->next : nullptr;
}
// e with the parentheses around it passed over.
inline il_expr_node* without_parens(il_expr_node* e) {
  while (is_operation(e, eok_parens)) e = first_operand(e);
  return e;
}
inline const il_expr_node* without_parens(const il_expr_node* e) {
  while (is_operation(e, eok_parens)) e = first_operand(e);
  return e;
}

// --- Operator groups ----------------------------------------------------------------
bool is_cast_node(const il_expr_node* e);
bool operator_yields_bool(int op);
bool is_compound_assignment_operator(int op);
bool operator_needs_lvalue_operand(int op);

// --- Filling operation nodes ----------------------------------------------------------
il_expr_node* make_operation_node(operator_kind op, il_type* type, il_expr_node* operands);
il_expr_node* make_lvalue_operation_node(operator_kind op, il_type* type,
                                         il_expr_node* operands);
void fill_operation_node(operator_kind op, bool lvalue, il_type* type, il_expr_node* operands,
                         il_expr_node* node);
// The cached operand class of a filled operation (a tk_ kind).
type_kind operation_class_of(const il_expr_node* node);
// The class of a binary operation over operands of these types; also used
// by constant folding. Defined for every pair of kinds and every operator.
type_kind binary_operation_class(const il_type* left, const il_type* right, int op);
// The type a compound assignment computes in.
il_type* compound_assignment_class_type(int op, const il_expr_node* left,
                                        const il_expr_node* right);

void copy_value_category(il_expr_node* to, const il_expr_node* from);
void mark_expr_value_unused(il_expr_node* expr);
void mark_expr_xvalue(il_expr_node* expr);
void replace_expr_node(il_expr_node* to, const il_expr_node* from);

// --- Casts and adjustments --------------------------------------------------------------
il_expr_node* make_cast_node(il_expr_node* expr, il_type* type);
il_expr_node* cast_expr_if_needed(il_expr_node* expr, il_type* type);
il_expr_node* make_lvadj_node(il_expr_node* expr, il_type* type);
il_expr_node* make_lvadj_node_if_needed(il_expr_node* expr, il_type* type);
il_expr_node* make_crvadj_node(il_expr_node* expr, il_type* type);
// One base-class cast per step of a derivation's path (its entries from
// the base entry up), on a pointer.
il_expr_node* make_base_class_cast_chain(const std::vector<il_base_class*>& steps, il_expr_node* expr);

// --- Addresses and indirections ----------------------------------------------------------
il_type* address_type_for_lvalue(const il_expr_node* lvalue);
bool lvalue_in_managed_object(il_expr_node* expr);
il_expr_node* make_address_of_node(il_expr_node* lvalue);
il_expr_node* make_indirection_node(il_expr_node* pointer);
il_expr_node* make_ref_indirection_node(il_expr_node* reference);
il_expr_node* make_reference_node(il_expr_node* expr);
il_expr_node* make_null_object_lvalue(il_type* type);
il_expr_node* make_null_object_expr(il_type* type, bool keep_lvalue);

// --- Member access --------------------------------------------------------------------------
il_expr_node* make_field_access_node(il_expr_node* object, il_field* field);
il_expr_node* make_field_access_rvalue_node(il_expr_node* object, il_field* field);
// The access of a member promoted out of anonymous unions and structures:
// one access level per unnamed member on the way.
// The enclosing unnamed member recorded by a member promoted out of an
// anonymous union or structure (the class layer sets it), or null.
il_field* enclosing_unnamed_member(const il_field* f);
il_expr_node* make_member_access_with_path(il_expr_node* object, il_field* member,
                                           bool keep_all);
void insert_member_access_level(il_expr_node* node, il_field* member);
void insert_anonymous_member_path(il_expr_node* node, il_field* member, bool keep_all);

// --- Others ----------------------------------------------------------------------------------
il_expr_node* make_comma_node(il_expr_node* first, il_expr_node* second);
il_expr_node* make_comma_or_single(il_expr_node* first, il_expr_node* second);
il_expr_node* make_error_node();
il_expr_node* make_error_node_in_file_scope();
il_expr_node* make_constant_node(il_constant* constant);
il_expr_node* make_interned_constant_node(il_constant* constant);
il_expr_node* make_int_constant_node(int32_t value, integer_kind ik);
il_expr_node* make_integer_constant_node(uint32_t low, uint32_t high, integer_kind ik);
il_expr_node* make_variable_lvalue_node(il_variable* variable);
il_expr_node* make_variable_rvalue_node(il_variable* variable);
il_expr_node* make_variable_address_node(il_variable* variable);
il_expr_node* make_routine_lvalue_node(il_routine* routine);
il_expr_node* make_routine_address_node(il_routine* routine);
il_expr_node* make_routine_address_node_marked(il_routine* routine);
il_expr_node* make_this_rvalue_node();
il_expr_node* convert_to_rvalue(il_expr_node* expr);
void make_enumerator_successor_expr(il_constant* enumerator, il_constant* predecessor);

// --- Statements made from expressions --------------------------------------------------------
il_statement* make_expr_statement(il_expr_node* expr);
il_statement* make_assignment_statement(il_expr_node* left, il_expr_node* right);
il_statement* make_block_copy_statement(il_expr_node* target, il_expr_node* source);
