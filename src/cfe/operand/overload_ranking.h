// Ranking and selection of overload candidates: which of two conversions of
// one argument is better, which of two candidates is, and the reduction of
// a candidate list to the one called (or to the set that makes the call
// ambiguous); the supplementary lines that list candidates and argument
// types under a caller's message. Each comparison answers 1 when the first
// is better, -1 when the second is, 0 when neither is.
#pragma once

struct expr_list_element;
struct implicit_conversion;
struct overload_candidate;
struct fe_symbol;

int compare_conversions(const implicit_conversion* a, const implicit_conversion* b);
int compare_candidates(const overload_candidate* a, const overload_candidate* b);

struct selection_outcome {
  bool ambiguous;
  bool error_operands;  // ambiguity among error operands: reported by nobody
};
// Reduces the list (in/out) to the winner, or to the ambiguity set, or to
// nothing; the candidates taken off are released.
void select_best_candidate(overload_candidate** list, selection_outcome* outcome);

// One line per candidate (message 423), then the argument types (741).
void report_candidates(const overload_candidate* list, expr_list_element* arguments);
void report_argument_types(expr_list_element* arguments);
// No candidate of the callee fits the arguments: 1922 ("... cannot be
// called with the given argument list") for a single function, 305 ("no
// instance of ... matches the argument list") for a function template or
// an overload set.
int single_function_message(const fe_symbol* callee);
