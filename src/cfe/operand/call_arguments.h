// Function calls and arguments: the semantic analysis of a call once the
// callee is known. Every argument is checked and converted against the
// parameter list (too many, too few, default argument promotions for
// unprototyped routines and the ellipsis), and the call node is built.
#pragma once

#include <cstdint>

#include "cfe/diag/line_map.h"
#include "cfe/operand/operand.h"

struct expr_list;
struct expr_list_element;
struct il_param_type;
struct il_routine;

struct call_argument_state {
  fe_symbol* routine;          // for names in messages, when known
  il_routine* routine_entity;
  int error_seen;              // the callee is erroneous
  int check_against_count;     // unprototyped, with a known parameter count
  int prototyped;
  il_param_type* parameter;    // the next parameter, null when exhausted
  int has_ellipsis;
  int old_style;
  il_param_type* old_style_parameter;  // the old-style definition's parameters
  int in_pack;
  il_type* pack_type;
  uint8_t format_kind;         // 0 none, 1 printf-like, 2 scanf-like
  int expected_count;          // -1 when unknown
  int argument_number;
  il_expr_node* first_result;
  il_expr_node* last_result;
  int format_index;
  int sentinel_position;
  expr_list_element* format_arguments;
  const char* format_text;
  source_position call_position;
  il_type* routine_type;  // for the format and sentinel checks
};

void init_call_argument_state(call_argument_state* state, il_type* routine_type,
                              fe_symbol* routine, const source_position* call_position);
// Converts every argument, appending default arguments; answers the first
// converted argument node (linked through their next fields).
il_expr_node* check_call_arguments(call_argument_state* state, expr_list* arguments);

// The call of a callee operand (a function designator or a pointer to
// function) with an argument list, built into result. The argument list is
// consumed. Answers false when the call is in error (result is then an
// error operand; the arguments were still converted for their own sake).
bool check_call(operand* callee, operand* object, expr_list* arguments,
                const source_position* pos, operand* result);

// Overload resolution of a call of the functions a symbol names (with the
// functions argument-dependent lookup adds when adl is set). Answers the
// function to call, or null after reporting no match (305, 1922) or an
// ambiguity (309) with the candidates and argument types; *direct is set
// when no resolution was needed (one function, whose arguments the direct
// call then checks with all its messages).
// Whether what ordinary lookup found keeps argument-dependent lookup out:
// a class member, or a function declared in a block (not one a
// using-declaration brought there).
bool lookup_suppresses_adl(const fe_symbol* found);
fe_symbol* resolve_call_overload(fe_symbol* callee, bool adl, expr_list_element* arguments,
                                 const source_position* pos, bool* direct);
// The best of the candidates (the list is consumed), or null after
// reporting an ambiguity (309) or, when the message is not 0, no match
// with that message against the callee.
struct overload_candidate;
fe_symbol* choose_overload_candidate(overload_candidate* candidates, fe_symbol* callee, expr_list_element* arguments,
                                     const source_position* pos, int no_match_message);
// The call of an overload-set operand: resolution, then the call of the
// chosen function as by check_call.
bool check_overloaded_call(operand* callee, bool adl, expr_list* arguments, const source_position* pos,
                           operand* result);
