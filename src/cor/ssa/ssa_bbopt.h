// The control-flow step of every round: count-down loops, goto chains
// merged, decided branches made gotos, compares with the constant on the
// right, and loops that compute nothing anyone needs removed.
#pragma once

void basic_block_optimisations();
// Loops whose values nothing outside them needs run no more (the driver
// calls it for routines below 200 blocks).
void remove_unreferenced_bbs();
