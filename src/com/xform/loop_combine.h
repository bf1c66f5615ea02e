// Loop combining before the IR builder: an element-by-element compare of
// two arrays of 16-bit integers, in which 2 counts as 0, runs a word loop
// (sixteen elements a pass) while both arrays are word-aligned.
#pragma once

struct ND;

// Replaces `loop` (a TO_WHILE of the routine `root`) when it has the
// shape; true when it did.
bool Combine_Loop(ND *root, ND *loop);
