// Folding of floating-point and VMX vector operations, part of the folding
// step: constants and identities only under -Xfastmath (the compiler's own
// arithmetic and the identities are not IEEE-exact in every case), fused
// multiply-adds where the multiply disappears, and the rules that are
// exact at any setting (negated fused forms, round trips of conversions,
// vectors packed from constants and elements read back).
#pragma once

struct CNode;

// Whether the routine runs under fast math (-Xfastmath, or -Xvectorize,
// which turns it on) and not under FENV_ACCESS: the rules that assume no
// rounding mode, no flags anyone reads and subnormals that may flush.
bool ssa_fast_math();

// Folds one node when a rule applies; answers whether it was rebuilt.
bool fold_fp_vector_instruction(CNode *c);
