// Routines of neighbouring modules that the expression handlers call and
// whose owners have not landed them yet, each declared as agreed in the
// owners' request notes. A declaration moves out of here as soon as the
// owner's header has it.
#pragma once

#include <cstdint>

#include "cfe/decl/function_decls.h"
#include "cfe/decl/initializers.h"
#include "cfe/decl/type_names.h"
#include "cfe/names/token_lookup.h"
#include "cfe/names/use_marking.h"
#include "cfe/operand/pending_services.h"
#include "cfe/operand/duplicate_operand.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/temporaries.h"
#include "cfe/types/const_fold.h"
#include "cfe/types/conversions.h"
#include "cfe/types/type_walk.h"

struct il_constant;
struct il_expr_node;
struct il_dynamic_init;
struct il_type;
struct operand;
struct source_position;



struct fe_symbol;

// decl (0.6): type names, implicit declarations, labels, the va_list type.
struct il_label;
il_label* lookup_or_declare_label(int mode);
il_type* builtin_va_list_type();

// types (5.116).
struct il_routine;
bool builtin_is_foldable(il_routine* routine, bool* special_parsing);
bool fold_builtin_call(il_expr_node* call, il_routine* routine, il_constant* result, int* out_message);

// operand (0.9).
struct expr_list_element;
void reduce_expr_list_by_comma(expr_list_element* chain, operand* result);



// statements (6.241): a compound statement at "{", as its stmk_block.
struct il_statement;
il_statement* scan_compound_statement(bool function_body, bool mark_level, bool handler_block,
                                      bool statement_expression);



// operand (0.9, 9.124).
void make_static_compound_literal_lvalue(il_constant* c, operand* o);
il_dynamic_init* make_constant_dynamic_init(il_constant* c);

// types (5.115): evaluates a builtin operation (offsetof, type traits) to
// a constant; false when it stays an expression.
bool evaluate_builtin_operation(il_constant* result, bool keep_expression, il_expr_node* node,
                                const source_position* pos);
// il (0.4): the alignment of a type, or of the entity an expression designates.
uint32_t alignment_of_operand(il_type* type, bool type_operand, il_expr_node* node);
