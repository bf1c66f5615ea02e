// The vector intrinsics the IR builder writes as several instructions:
// reading and replacing one element at a run-time index, spreading a
// scalar, and splatting an element chosen at run time.
#pragma once

struct ND;
struct TN;

// The instructions of an OP_MACHINE tree whose operation (`mop`) is one
// of these intrinsics: the result TN, or null when the operation is built
// as one ordinary instruction (any other operation, or a splat whose
// element is a constant).
TN *Irb_Vector_Intrinsic(ND *node, int mop);
