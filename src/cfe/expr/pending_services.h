// Routines of neighbouring modules that the expression handlers call and
// whose owners have not landed them yet, each declared as agreed in the
// owners' request notes. A declaration moves out of here as soon as the
// owner's header has it.
#pragma once

#include <cstdint>

#include "cfe/names/token_lookup.h"
#include "cfe/names/use_marking.h"
#include "cfe/operand/pending_services.h"
#include "cfe/types/type_walk.h"

struct il_constant;
struct il_expr_node;
struct il_dynamic_init;
struct il_type;
struct operand;
struct source_position;

// operand (9.105, 9.107, 9.124).
il_dynamic_init* make_expression_dynamic_init(il_expr_node* node);
void record_constant_positions(const source_position* pos, il_constant* c);
void duplicate_operand(operand* o, operand* copy);
bool is_special_address_constant(const operand* o);

// types (5.113): proposes warning 62 or 63 for a constant shift count.
void check_shift_count(il_type* left_type, int* out_message, const il_constant* count);

struct fe_symbol;

// decl (0.6): type names, implicit declarations, labels, the va_list type.
struct il_label;
il_type* scan_type_name(bool* type_defined);
void declare_implicit_function(fe_symbol* s);
il_label* lookup_or_declare_label(int mode);
il_type* builtin_va_list_type();

// types (5.116).
struct il_routine;
bool builtin_is_foldable(il_routine* routine, bool* special_parsing);
bool fold_builtin_call(il_expr_node* call, il_routine* routine, il_constant* result, int* out_message);

// operand (0.9).
struct expr_list_element;
void reduce_expr_list_by_comma(expr_list_element* chain, operand* result);

// decl (type_names.h): type names in expressions and the first-token test.
il_type* scan_parenthesized_type_name(bool lparen_consumed, bool* type_defined,
                                      bool* top_level_qualifiers);
il_type* scan_sizeof_type_name();
bool token_starts_declaration(unsigned options);


// statements (6.241): a compound statement at "{", as its stmk_block.
struct il_statement;
il_statement* scan_compound_statement(bool function_body, bool mark_level, bool handler_block,
                                      bool statement_expression);


// decl (6.110): the braced initializer of a compound literal at "{", read
// like an object's initializer of the type (an array of unknown bound takes
// its bound): a constant or a dynamic initialisation; nothing after an
// error.
void scan_compound_literal_initializer(il_type** type, bool static_storage,
                                       const source_position* pos, il_constant** constant,
                                       il_dynamic_init** dynamic_init);

// operand (0.9, 9.124).
void make_static_compound_literal_lvalue(il_constant* c, operand* o);
il_expr_node* make_temp_init_node(il_type* type, il_dynamic_init* init, unsigned flags);
il_dynamic_init* make_constant_dynamic_init(il_constant* c);

// types (5.115): evaluates a builtin operation (offsetof, type traits) to
// a constant; false when it stays an expression.
bool evaluate_builtin_operation(il_constant* result, bool keep_expression, il_expr_node* node,
                                const source_position* pos);
// il (0.4): the alignment of a type, or of the entity an expression designates.
uint32_t alignment_of_operand(il_type* type, bool type_operand, il_expr_node* node);

// types (4.107): a variable of a storage class and type entered in the
// scope level at the depth.
struct il_variable;
enum storage_class : uint8_t;
il_variable* make_variable_of_type(storage_class sc, il_type* type, int depth);

// types (conversions.h, not included while the operand layer's own
// declarations of its records are in the way).
int cast_conversion_possible(il_type* source, const il_expr_node* operand, il_type* target,
                             int context_message, int* message, int* informative);
