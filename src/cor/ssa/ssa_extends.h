// Removal of sign and zero extensions that cannot change the value.
#pragma once

struct CNode;

// The first value of a chain of same-size copies (at most 100 steps).
CNode *copy_chain_root(const CNode *x);

// Rewrites as copies the extensions whose operand already holds the
// extended value (copy removal then reads past them).
void remove_extends();
