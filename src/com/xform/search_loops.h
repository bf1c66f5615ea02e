// Search loops before unrolling: a body that computes some values, leaves
// the loop when a test on them holds and advances its indices is rewritten
// to test the substituted expressions directly, guarded by a compare of the
// one part in which the two sides differ, and computes the values only on
// the way out. A compare of byte or halfword elements then gets a word loop
// in front of the loop while both arrays are word-aligned.
#pragma once

#include <cstdint>

struct ND;
struct ST;

// The routine's tree, for the checks that values computed in the loop are
// read nowhere else.
void Search_Loops_Set_Routine(const ND *root);

// Whether the rewrite below applies to `loop`'s body (nothing is built).
bool Search_Loop_Fits(const ND *loop, const ND *body);

// The rewritten body of `loop`'s body, or null when it does not fit;
// `extracted` gets the code run on the way out (a block that starts with
// its label) or null.
ND *Rewrite_Search_Loop(const ND *loop, const ND *body, ND **extracted);

// A word loop over the elements the exit condition compares, entered when
// both element addresses are word-aligned (and `guard`, when given,
// holds), or null. `main_cond` keeps at least `factor` elements ahead of
// the index; `increments` are the body's advances.
ND *Try_Combining(const ND *main_cond, int level, int64_t factor, const ND *exit_cond, const ND *increments,
                  const ND *guard);

// if (c) s; with no else part (the front end writes an empty else as a
// no-op): its condition and statement.
bool One_Armed_If(const ND *s, const ND **cond, const ND **then);
// How many times the variable appears in the tree.
int Count_Mentions(const ND *tree, const ST *v);

// The exit test of a rewritten body: its condition.
const ND *Search_Loop_Exit_Condition(const ND *body);
