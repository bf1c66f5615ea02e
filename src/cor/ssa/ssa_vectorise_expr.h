// Scalar 4-byte computations of the SSA graph rewritten as VMX
// computations whose element 0 holds the scalar's value: the question
// whether a whole expression can be, and the vector form of one node.
#pragma once

#include <initializer_list>

struct BB_Info;
struct CNode;
struct TN;

// Whether every node of the expression under `n` has a vector form (or is
// a value computed outside the loop that uses it).
bool can_vectorise_node(CNode *n);
// A node usable at `anchor` (an instruction or a block end) holding n's
// value in element 0 of a 16-byte vector; null when none can be made.
CNode *vectorise_operand(CNode *anchor, CNode *n);
// The vector form last made for an instruction or phi node, or null.
CNode *vector_equivalent(const CNode *n);
// Forgets the vector forms of instruction nodes (phis keep theirs).
void clear_vector_equivalents();
// 1 for a literal, a live-in value or a node whose TN is not 4 bytes.
bool not_vector_candidate(const CNode *n);

// A new instruction opcode(kids) into `result`: before `anchor`, or at the
// end of its block when the anchor is a block end.
CNode *new_vector_node(CNode *anchor, int opcode, std::initializer_list<CNode *> kids, TN *result,
                       const CNode *source = nullptr);
// The alignment a load or store's memory TN records (1 when unaligned).
int access_alignment(const CNode *n);
// A new 16-byte vector TN.
TN *new_vector_tn();
// The splat of element `element` (of `size` bytes) of v over the vector.
CNode *vector_splat_of(CNode *anchor, CNode *v, int element, int size);
// The machine operation's literal leaf of OP_MACHINE.
CNode *machine_op_leaf(int mop);
// The 4-byte scalar of element 0 of v, the value of `like` (its float
// flag and source tree).
CNode *element_zero(CNode *anchor, CNode *v, const CNode *like);
