// Switch statements as ordinary control flow: the value is evaluated once
// and a tree of comparisons jumps to the label of the matching case.
#pragma once

#include <cstdint>
#include <vector>

struct ND;
struct ST;
struct il_statement;

// A switch statement's tree.
ND* tran_switch(il_statement* s);

// One run of values going to one label (`cases` is the case-label
// statement, or null for a run that goes to the default label).
struct switch_range {
  int64_t low, high;
  ST* label;
  il_statement* cases;
};

// The dispatch over sorted, gap-free ranges that cover the value's type,
// on the temporary `value`; `wide` for 64-bit values, `is_unsigned` for
// unsigned ones; `chain` is the bound of one-by-one tests.
ND* switch_decision_tree(const std::vector<switch_range>& r, ST* default_label, ND* value, bool wide,
                         bool is_unsigned, int chain);
