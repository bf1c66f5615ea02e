// Initialisation of local objects: assignments, element-by-element builds,
// copies from read-only images (aggregates with 11 or more scalar leaves),
// string copies with memcpy, and clears of the parts an initializer leaves
// out (at most 8 stores, else memset); the run-time size of variable-length
// arrays and the routines memset, memcpy and alloca.
#pragma once

#include <cstdint>

struct ND;
struct ST;
struct il_constant;
struct il_dynamic_init;
struct il_type;

ND* stmk_init_tree(il_type* type, il_dynamic_init* init, ND* lvalue);
ND* aggregate_init(il_type* type, il_constant* c, ND* lvalue, bool may_use_image);
ND* clear_object_part(int64_t bytes, int64_t offset, ND* object);
ND* string_init(il_constant* s, ND* array);
int64_t count_scalar_leaves(const il_constant* c, bool* needs_runtime);
// Null when every dimension is constant.
ND* vla_size_tree(il_type* array_type);
ST* memset_st();
ST* memcpy_st();
ST* alloca_st();

void reset_tran_init();
