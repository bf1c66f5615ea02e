// Value ranges and the bits of each value that its users need.
#pragma once

struct CNode;

// Forward: each phi and instruction node's signed 32-bit bounds, the mask
// of the bits that may be one, and whether its 64-bit register holds the
// sign or zero extension of the low word (node flags). At most 10 passes.
void calc_min_max();
// One node; 1 when all its inputs were computed (its range is final).
int compute_range(CNode *x);

// The innermost loop of the node's block (-1: none), and whether loop
// `inner` lies strictly inside loop `outer` (every loop inside -1).
int loop_of(const CNode *n);
bool strictly_inside(int inner, int outer);
// A call's result, or a read of it, that the value ranges know comes back
// extended to the whole register (an integer of at most a word).
bool is_call_result(const CNode *x);
// A request for the node's value in a VMX register (transformation 23).
void request_vector(CNode *x);

// Backward: how many low-order bits of each node's value some user needs
// (node `bits_used`). At most 11 rounds.
void calc_num_bits_used();
// Raises the demand of the node's kids from its own; whether one changed.
bool propagate_bits_used(CNode *x);
// The bits of `kid` that `user` reads, by the rules of the bits-used
// analysis from the user's own bits used.
int bits_demanded(CNode *user, CNode *kid);
