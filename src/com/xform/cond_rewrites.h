// Rewrites of conditionals in the walk before the IR builder: an if that
// chooses between two assignments of one variable becomes the assignment of
// a select, and a while loop on x != 0 drops the same test at the head of
// its body.
#pragma once

struct ND;

// The if-chains that test one condition A first in each arm test it once
// (-Xxopt=2 and up):
//   if (A && b) x else if (A && c) y [else z]
//     -> if (A) { if (b) x else if (c) y [else goto L] } [else { L: z }]
// and the longer chain whose first arm is (A && B) || (A && c).
// Answers whether the node changed (the caller walks it again).
bool Rewrite_If_Chain(ND *logif);

// if (c) x = a; else x = b;  ->  x = c ? a : b;   and, for a local x,
// if (x < a) x = a;          ->  x = x < a ? a : x;   (-Xxopt=2 and up)
// Answers whether the node changed.
bool If_To_Select(ND *logif);

// In while (x != 0) { if (x != 0 ...) ... }, the inner test is known true.
void Simplify_Leading_Test(ND *loop);
