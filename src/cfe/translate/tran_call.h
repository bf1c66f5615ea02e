// Calls and arguments: one TO_CALL per IL call, the callee first, each
// argument by value (or, for a local that only a call sees, by
// reference), with the result coming back as the callee's return
// convention demands: in registers, through a hidden result address, in
// the common return area, or as an address.
#pragma once

#include <cstdint>

struct ND;
struct ST;
struct TY;
struct il_expr_node;
struct il_param_type;

// `target`: an object into which a struct result is stored, or null.
ND* tran_call(il_expr_node* node, bool want_value, ND* target);
ND* tran_call_target(il_expr_node* node, ND** pre_effects, il_param_type** params, uint32_t* flags);
ND* tran_argument(il_expr_node* arg);
ST* import_pointer_st(ST* entity);
ND* st_ret_member(const char* name, TY* struct_ty);
bool struct_has_bitfield(TY* struct_ty);
bool is_routine_behind_commas(const il_expr_node* node);
// A call that yields an object of a class whose copy is not bitwise (in
// C++ any class, when the object is being initialized, not assigned): the
// object it initializes must be the callee's result object (a class that
// points into itself would point into a copied-from temporary). The call,
// also behind a temporary it initializes, or null.
il_expr_node* call_result_made_in_place(il_expr_node* value, bool initialization);
// Such a call, also behind the comma that a virtual call's object address
// is saved by, translated with target as its result object: false when the
// value is no such call, else *tree is the call (null on an error).
bool tran_call_in_place(il_expr_node* value, bool initialization, ND* target, ND** tree);

void reset_tran_calls();
