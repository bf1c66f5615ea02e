// Clean-up of the SSA graph's phi nodes: a phi equal to another phi of its
// block becomes a copy of it, and a web of phis whose only real source is
// one value becomes a copy of that value; and the renaming that gives the
// further definitions of a TN TNs of their own.
#pragma once

// Two phis of one block whose kids are pairwise the same values (cycles
// through the two phis themselves included): the later one's users read a
// copy of the earlier one.
void remove_common_phi_nodes();
// Phis joined only by each other and one value: their users read a copy
// of the value. From round 3 on.
void collapse_single_sourced_phi_nodes();
// A phi fed through a copy by a phi of another block that nothing else
// reads: when their values provably do not overlap, the second stands for
// the first one's TN and the copy goes.
void unify_phi_nodes();
// Below 5000 nodes: every definition of a TN with several definitions,
// except the last in block order, gets a TN of its own (unless a phi reads
// it); its users read that TN.
void make_true_ssa();
