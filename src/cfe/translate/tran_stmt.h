// Statement translation: one IL statement and everything below it into a
// back-end tree (control structure, labels, blocks with their declarations,
// conditions, loops and returns); expressions go to the expression
// translator.
#pragma once

struct ND;
struct ST;
struct il_label;
struct il_statement;

// `value_wanted`: the statement is the last one of a statement expression
// (its block becomes TO_COMMA and an expression statement yields its value).
ND* tran_stmt(il_statement* s, bool value_wanted);
// A tree as a condition: comparisons and logical operators as they are,
// anything else compared with a zero of its type.
ND* Promote_To_Condition(ND* tree);
// The TK_LABEL leaf of an IL label (made on first use, copied at each use).
ND* label_leaf_of(il_label* l);
