// The range-based for statement's head: the hidden range, begin and end
// variables, the loop condition and increment, and the loop variable.
#pragma once

struct il_statement;

// After "for (" of a range-based for (the loop statement made, its level
// pushed): reads through ")", fills the loop's init part, condition and
// increment, and opens the block around the body in which the loop
// variable is declared and initialized from the current element. The
// caller parses the body and closes the block returned.
il_statement* scan_range_based_for_head(il_statement* loop);
