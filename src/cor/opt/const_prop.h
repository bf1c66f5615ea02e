// Constant propagation and folding on a routine's TNs (the optimiser's
// "GCNP"): register TNs that hold a known constant are found, within a
// block (local) or across the flowgraph (global: the constant reaches the
// block on every path), copies of them become copies of the constant,
// instructions whose operands are all known fold to a constant or to a
// copy of their other operand, and conditional branches on known values
// become jumps.
#pragma once

#include <cstdint>

// Bytes the pass needs for the given counts.
int64_t Const_Prop_Work_Space(int32_t blocks, int32_t tns);
// first: the run before the main global optimisations; local_only: the
// local pass. Answers whether a conditional branch became a jump.
int Glob_Const_Prop(int first, int rebuild, int local_only);
