// Removal of sign and zero extensions that cannot change the value.
#pragma once

#include <cstdint>

struct CNode;

// The first value of a chain of same-size copies (at most 100 steps).
CNode *copy_chain_root(const CNode *x);
// The literal rotate, mask begin and mask end of an OP_RLINM.
bool rlinm_fields(const CNode *n, int32_t &sh, int32_t &mb, int32_t &me);

// Rewrites as copies the extensions whose operand already holds the
// extended value (copy removal then reads past them).
void remove_extends();
