// Library calls rewritten in a routine's tree before the IR builder: fabs,
// fabsf, sqrt and sqrtf become operators, strlen of a literal its length,
// and floating multiply-adds are fused.
#pragma once

struct ND;

// Rewrites a call node in place when it is one of the routines above;
// true when it did.
bool Rewrite_Library_Call(ND *call);
// strlen of a string literal (or of its element 0) becomes the length up to
// the first NUL byte; true when the call was replaced.
bool Fold_Strlen_Of_Literal(ND *call);
// A floating add or subtract of a product becomes the fused operation,
// and a negation of one the negated form (controls maf, fusedmadd 2,
// fastmath); the node is rewritten in place.
void Form_Fused_Multiply_Add(ND *node);
// A call of alloca or __builtin_alloca with one argument.
bool Is_Alloca_Call(const ND *node);
