// Clean-up of the SSA graph's phi nodes: a phi equal to another phi of its
// block becomes a copy of it, and a web of phis whose only real source is
// one value becomes a copy of that value.
#pragma once

// Two phis of one block whose kids are pairwise the same values (cycles
// through the two phis themselves included): the later one's users read a
// copy of the earlier one.
void remove_common_phi_nodes();
// Phis joined only by each other and one value: their users read a copy
// of the value. From round 3 on.
void collapse_single_sourced_phi_nodes();
