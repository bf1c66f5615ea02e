// Operands: what every analysed sub-expression is while the expression
// parser and the conversions work on it. An operand says what the
// expression is (a node, a constant held in place, an overload set, a member
// named without an object, a property or event, a braced list, an error, a
// name lookup did not find), its type and value category, where it came
// from, and the flags later rules read. Operands are caller-owned records,
// copied whole; they become IL nodes only when a construct consumes them.
#pragma once

#include <cstdint>

#include "cfe/diag/line_map.h"
#include "cfe/il/il_constants.h"

struct fe_symbol;
struct il_expr_node;
struct il_type;
struct name_locator;
struct pending_use;
struct expr_list_element;

enum operand_kind : uint8_t {
  ok_error = 0,
  ok_expression = 1,
  ok_constant = 2,
  ok_overload_set = 3,
  ok_member_ref = 4,
  ok_property = 5,
  ok_event = 6,
  ok_braced_list = 7,
  ok_unresolved_name = 8,
};

enum value_category : uint8_t {
  vc_none = 0,      // error operands
  vc_glvalue = 1,   // an lvalue, or an xvalue when the node says so
  vc_prvalue = 2,
  vc_function = 3,  // function designators, overload sets, member functions
};

// operand::flags
enum : uint8_t {
  of_member_through_object = 0x01,
  of_parser_02 = 0x02,
  of_parser_04 = 0x04,
  of_identifier = 0x08,
  of_qualified = 0x10,
  of_parser_20 = 0x20,
  of_address_of_overload_set = 0x40,
  of_address_of_bare_name = 0x80,
};
// operand::flags2
enum : uint8_t {
  of2_explicit_template_args = 0x01,
  of2_literal = 0x02,
  of2_gnu_literal_zero = 0x04,
  // The value of an enclosing const variable a lambda did not capture, or
  // a comma or conditional whose result would be that object: the object
  // itself (its address, a reference bound to it) would need a capture.
  of2_uncaptured_value = 0x08,
  of2_identifier_companion = 0x10,
  of2_type_placeholder = 0x20,
  of2_parenthesized = 0x40,
  of2_lookup_record_valid = 0x80,
};
// operand::flags3 (bit 0 travels with the attributes, bit 1 is the
// identifier handler's)
enum : uint8_t {
  // A class member access naming a static data member ("s.k", "p->k"):
  // decltype gives the member's declared type, as for "S::k".
  of3_static_member_access = 0x04,
};
// operand::nonconstant
enum : uint8_t {
  onc_not_constant = 0x01,
  onc_fetch_or_side_effect = 0x02,  // always with 0x01
};

// The saved lookup of a name (link, scope, data word, qualification depth,
// flag byte), copied whole.
struct operand_lookup_record {
  uintptr_t words[5];
};

struct operand {
  il_type* type;
  uint32_t carried_word;
  operand_kind kind;
  value_category category;
  uint8_t flags;
  uint8_t flags2;
  uint8_t flags3;  // bit 0 travels with the attributes; bit 1 set by the identifier handler
  operand_lookup_record lookup_record;  // valid with of2_lookup_record_valid
  uint8_t nonconstant;
  source_position position;
  pending_use* pending_uses;
  uint32_t pending_uses_word;
  void* template_args;  // ok_overload_set: the explicit template arguments
  source_position name_position;
  source_position address_position;  // valid with of_address_of_overload_set
  void* pack_expansion;
  fe_symbol* symbol;  // ok_overload_set, ok_member_ref, ok_unresolved_name
  // The value by kind: ok_expression and ok_event the node; ok_property the
  // object node and the index arguments; ok_braced_list the first element;
  // ok_constant the constant held in place.
  il_expr_node* node;
  expr_list_element* list;
  il_constant constant;
};

// --- Making and changing operands ---------------------------------------------------
void init_operand(operand* o, operand_kind kind);
void set_operand_kind(operand* o, operand_kind kind);
void set_operand_position_here(operand* o);
void make_error_operand(operand* o);
void set_error_operand(operand* o);
void set_error_operand_if_not_error(operand* o);
// Error at the operand's position (unless suppressed), then an error operand.
void operand_error(int message, operand* o);
void operand_error_types(int message, operand* o, const il_type* t1, const il_type* t2);
void operand_error_unresolved(operand* o, fe_symbol* s);
void operand_error_type(int message, operand* o, const il_type* t);
void operand_error_here(int message, operand* o);

void make_constant_operand(operand* o, const il_constant* c);
void make_literal_constant_operand(operand* o, const il_constant* c);
void make_int_constant_operand(operand* o, int64_t value);
void make_expression_operand(operand* o, il_expr_node* node);
void make_lvalue_operand(operand* o, il_expr_node* node);
void make_operand_from_node(operand* o, il_expr_node* node);
void set_operand_category_from_type(operand* o);
void make_overload_set_operand(const name_locator* locator, operand* o, fe_symbol* s);
void take_locator_attributes(operand* o, const name_locator* locator);
void make_unresolved_name_operand(operand* o, const source_position* name_position,
                                  fe_symbol* s, pending_use* uses);
void make_member_ref_operand(operand* o, fe_symbol* s, bool qualified, pending_use* uses);

// Attribute copies: position, carried word and the flags that travel.
void copy_operand_attributes(operand* target, const operand* source);
void copy_operand_attributes_and_uses(operand* target, const operand* source);
void merge_operand_attributes(operand* target, const operand* source, bool keep_expansion,
                              bool with_uses);
// The operand an expression operand becomes when a conversion keeps its
// node: make_expression_operand(o, o->node) with o's own attributes merged
// back (merge_operand_attributes, uses kept), done in place.
void remake_expression_operand(operand* o);
void copy_identifier_flags(operand* target, const operand* source);
void copy_lookup_record(const operand* source, operand* target);
void merge_nonconstant_flags(operand* target, const operand* source);
bool operand_is_overload_designator(const operand* o);

// Under the C++11 constant-expression rules nothing; otherwise flag 0x02
// notes a non-constant construct in the context and implies 0x01.
void add_operand_flags(uint8_t flags, operand* o);

// Small questions.
// An error operand, or one of the error type.
bool operand_is_error(const operand* o);
bool operand_is_xvalue(const operand* o);
bool operand_is_lvalue(const operand* o);  // glvalue not xvalue, or a designator
bool operand_is_prvalue_or_xvalue(const operand* o);
