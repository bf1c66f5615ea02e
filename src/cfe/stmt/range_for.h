// The range-based for statement's head: the hidden range, begin and end
// variables, the loop condition and increment, and the loop variable.
#pragma once

struct il_statement;
struct il_type;
struct source_position;
struct token_cache;

// After "for (" of a range-based for (the loop statement made, its level
// pushed): reads through ")", fills the loop's init part, condition and
// increment, and opens the block around the body in which the loop
// variable is declared and initialized from the current element. The
// caller parses the body and closes the block returned.
il_statement* scan_range_based_for_head(il_statement* loop);

// The element type of the std::initializer_list a braced list makes (the
// cached tokens, braces included): every element deduces the same type
// (1602 otherwise, and for an empty list). The input is left as it was;
// null after an error.
il_type* braced_list_element_type(const token_cache& list, const source_position& at);
