// IL copying: one recursive copier of expressions, constants and dynamic
// initializations for every place where one IL tree must appear twice
// (default arguments at each call, template instantiation, bounds and
// initializers moved into the file scope, lowering). A flags word selects
// how deep the copy goes and what it may point at; a copy context
// remembers which dynamic initializations were copied so that nodes that
// reuse a value refer to the copy. Copies are made in the current region.
#pragma once

#include <cstdint>

#include "cfe/il/il_code.h"

enum : unsigned {
  cpf_local_constants = 0x1,         // with 0x200: non-file-scope constants always copied
  cpf_source_keeps_no_cleanup = 0x2,
  cpf_mark_copies = 0x4,
  cpf_move_cleanup = 0x8,
  cpf_note_used = 0x10,
  cpf_intern_constants = 0x20,
  cpf_remake_string_addresses = 0x40,
  cpf_no_statement_expressions = 0x80,
  cpf_not_new = 0x100,
  cpf_local_constants_2 = 0x200,
  cpf_keep_lowered_flag_off = 0x400,
  cpf_deep = 0x800,
  cpf_keep_trailing_word = 0x1000,
};
// A constant made by a deep copy (its fourth flag byte).
constexpr uint8_t cf4_deep_copy = 0x80;

struct copy_context_pair {
  copy_context_pair* next;
  il_dynamic_init* source;
  il_dynamic_init* copy;
};
struct copy_context {
  copy_context_pair* pairs;
};

il_dynamic_init* copy_context_lookup(const copy_context* context, const il_dynamic_init* source);
void copy_context_add(copy_context* context, il_dynamic_init* source, il_dynamic_init* copy);
void copy_context_free(copy_context* context);

il_expr_node* copy_expr_node(const il_expr_node* node);
il_expr_node* copy_expr_tree(const il_expr_node* node, unsigned flags, copy_context* context);
il_expr_node* copy_expr_list(const il_expr_node* first, unsigned flags, copy_context* context);
il_expr_node* copy_expr(const il_expr_node* node, unsigned flags);
il_expr_node* copy_expr_list_fresh(const il_expr_node* first, unsigned flags);
il_constant* copy_constant_ex(il_constant* constant, il_constant* destination, unsigned flags,
                              copy_context* context);
il_dynamic_init* copy_dynamic_init(il_dynamic_init* init, unsigned flags, copy_context* context);
il_dynamic_init* copy_dynamic_init_fresh(unsigned flags, il_dynamic_init* init);

il_expr_node* wrap_in_object_lifetime(il_expr_node* expr, il_object_lifetime* lifetime);
il_expr_node* copy_expr_to_file_scope(il_expr_node* expr);
// The default argument of a parameter for one call; the three options
// choose the copy flags (A, B and C all set: 0x14; B and C: 0x10; C alone:
// 0; C clear: 0x80). A parameter without one gives an error node.
il_expr_node* copy_default_argument(il_param_type* param, bool a, bool b, bool c);
il_expr_node* copy_default_arguments(il_param_type* first_param, bool a, bool b, bool c);
il_lambda_capture* copy_lambda_captures(il_lambda_capture* captures);

// Empties the free list of context pairs (the IL module's reset).
void reset_copy_contexts();
