// Folding of single instructions in the SSA rounds: operations on known
// constants become literals, identities become copies, constant operands
// move to the right-hand side where the machine has an immediate form.
#pragma once

#include <cstdint>
#include <initializer_list>

struct CNode;

// One step of a round: at most `level` passes over every block, stopping
// after a pass that rebuilt no instruction.
void constant_fold();

// The 32-bit value a node is known to hold: a literal leaf, a literal
// load of one, or a same-size copy of such.
bool const32(const CNode *x, int32_t &v);
// Whether the node is the leaf of an integer literal.
bool is_literal_leaf(const CNode *x);
// The leaf of the 4-byte integer literal v.
CNode *literal_leaf(int32_t v);
// Rebuilds c in place with a new opcode and kids (same result TN), counted
// as transformation n.
void fold_rebuild(CNode *c, int n, int opcode, std::initializer_list<CNode *> kids);
