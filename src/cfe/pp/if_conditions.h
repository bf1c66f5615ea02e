// #if conditions and System V assertions. The condition of #if and #elif
// is read with the scanner in #if mode, in which identifiers that are no
// macros become 0, "defined" and the assertion tests become integer
// constants and integer constants take the kinds of #if arithmetic; the
// expression is then folded here.
#pragma once

#include "cfe/lex/tokens.h"

// Reads the rest of the directive as a condition; *value is 1 or 0.
// Answers false after an error (the value is then 0).
bool evaluate_if_condition(bool* value);

void do_assert_directive();
void do_unassert_directive();
// An answer from a -A option ("pred" and "answer ").
void assert_from_strings(const char* predicate, const char* answer);
// Called by the scanner in #if mode at a '#': replaces "#pred(answer)" by
// the digit 0 or 1 and has the scanner read again.
token_kind evaluate_assertion_test();

// Whether the predicate has an answer whose text (tokens each followed by
// one blank) equals the given one; null answer: whether it exists.
bool predicate_has_answer(const char* predicate, const char* answer);

void init_if_conditions_for_tu();
