// Pointer arithmetic, subscripts and member selection: addresses of
// objects are expressed as elements of arrays (a real array, or the memory
// at a pointer viewed as an array) wherever the pointee matches, else as
// byte arithmetic on the pointer.
#pragma once

#include <cstdint>

struct ND;
struct TY;
struct il_expr_node;

ND* tran_pointer_arithmetic(il_expr_node* node, int code);
ND* tran_subscript(il_expr_node* node, uint32_t flags);
ND* tran_member_selection(il_expr_node* node, uint32_t flags);
ND* pointer_as_array(ND* pointer, TY* element);
bool is_array_view_of_pointer(const ND* tree);
bool pointer_to_vla(const il_expr_node* node);
int64_t pointee_size(const il_expr_node* node);
ND* pointee_size_node(const il_expr_node* node);
ND* address_of_tree(ND* tree);
