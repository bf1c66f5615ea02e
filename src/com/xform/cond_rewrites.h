// Rewrites of conditionals in the walk before the IR builder: an if that
// chooses between two assignments of one variable becomes the assignment of
// a select, and a while loop on x != 0 drops the same test at the head of
// its body.
#pragma once

struct ND;

// if (c) x = a; else x = b;  ->  x = c ? a : b;   and, for a local x,
// if (x < a) x = a;          ->  x = x < a ? a : x;   (-Xxopt=2 and up)
// Answers whether the node changed.
bool If_To_Select(ND *logif);

// In while (x != 0) { if (x != 0 ...) ... }, the inner test is known true.
void Simplify_Leading_Test(ND *loop);
