// Copy removal, common subexpressions and the deletion of what nothing
// needs, on the SSA graph (each rewrite a numbered transformation).
#pragma once

#include <cstdint>

struct CNode;

// Self copies, copies of single-use computations, copies bypassed by
// their users, unary phis.
void remove_copies();
// Later equal computations replaced by an earlier one that precedes them.
void remove_common_subexpressions();
// Phis nothing useful reads are emptied; nodes and phis without users
// that have no other effect are deleted.
void delete_redundant_instructions();

// Whether two nodes compute the same value, and a hash that agrees.
bool nodes_equal(const CNode *a, const CNode *b);
uint32_t node_value_hash(const CNode *n);
// A copy whose result may stand for its source: same size and kind of
// register, a TN the graph follows.
bool is_simple_copy(const CNode *n);
// The first value behind a chain of simple copies.
const CNode *simple_copy_root(const CNode *n);
