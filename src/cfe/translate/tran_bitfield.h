// Bit-field access: the back end has no bit-field operations, so a field is
// read by loading its container and extracting the bits, written by
// clearing and or-ing the bits into the container, and updated by both; a
// field across two 8-byte units uses a pair of containers. Volatile fields
// go through container members that the struct's TY carries.
#pragma once

#include <cstdint>

struct FLD;
struct ND;
struct TY;

ND* bitfield_fetch(ND* tree);
ND* bitfield_store(ND* object, ND* value, bool want_value);
// `code` is the IL binary operator (38 for increments, with a signed step).
ND* bitfield_update(int code, ND* value, ND* object, bool result_is_new, bool want_value);
ND* extract_bitfield_value(const FLD* f, ND* container);
int bitfield_container_opcode(const FLD* f);
FLD* bitfield_container_field(const FLD* f, TY* struct_ty, bool create);
void make_volatile_container_fields(TY* struct_ty);
ND* shift_by(ND* tree, int amount, bool is_signed);
// A TO_MOS of a bit-field member that is not naturally aligned.
bool is_bitfield_object(const ND* tree);
