// The vector intrinsics the IR builder writes as several instructions:
// reading and replacing one element at a run-time index, and spreading a
// scalar. (A splat's element is always a constant: the front end refuses
// any other, so vspltb/vsplth/vspltw stay one instruction.)
#pragma once

struct ND;
struct TN;

// The instructions of an OP_MACHINE tree whose operation (`mop`) is one
// of these intrinsics: the result TN, or null when the operation is built
// as one ordinary instruction.
TN *Irb_Vector_Intrinsic(ND *node, int mop);
