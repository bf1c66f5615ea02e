// Library calls rewritten in a routine's tree before the IR builder: fabs,
// fabsf, sqrt and sqrtf become operators, strlen of a literal its length,
// and floating multiply-adds are fused.
#pragma once

#include <cstdint>

struct ND;
struct TY;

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
// The tree that replaces one alloca call whose value is used: sp moves
// down by the size and `extra` rounded to 16 bytes, the back chain is then
// written at the new top (never below sp), and the block starts `extra` bytes above the new sp (the linkage
// and outgoing argument areas stay below it).
ND *Expand_Alloca(ND *sp, ND *size, int32_t extra, TY *result_ty, int32_t line);
// Replaces every alloca call under root (one whose value is unused by a
// no-op); answers how many were replaced.
int Expand_Alloca_Calls(ND *root, int32_t extra);
