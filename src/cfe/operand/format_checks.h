// Calls of printf- and scanf-like routines (the "format" attribute, the
// "__printf_args"/"__scanf_args" pragmas): the arguments compared with the
// conversions of a literal format string. Calls of routines with the
// "sentinel" attribute: the sentinel argument must be a null pointer.
// Findings are warnings or remarks; the call itself is not changed.
#pragma once

#include <vector>

#include "cfe/diag/line_map.h"

struct expr_list_element;
struct il_type;

// One argument as the call wrote it (before its conversion).
struct format_argument_record {
  il_type* type = nullptr;  // null: a brace-enclosed list
  source_position position{};
  bool error = false;
  bool null_pointer = false;      // a null pointer constant or of nullptr type
  bool null_cast_of_zero = false;  // a cast of 0 to a pointer type
  bool named = false;             // matched a named parameter (not the ellipsis)
};

struct format_check_state {
  int kind = 0;             // 0 none, 1 printf-like, 2 scanf-like
  int format_index = 0;     // the format argument's number, from 1
  bool check_arguments = true;  // false for a "va_list" routine (first argument 0)
  int sentinel_position = 0;   // one more than the attribute's argument; 0: none
  const char* text = nullptr;  // the literal format's text
  std::size_t text_length = 0;
  std::vector<format_argument_record> arguments;  // every argument, from the first
};

// The checks a call of a routine of this type needs; false when none.
bool start_format_checks(format_check_state* state, il_type* routine_type);
// Records the argument (its number from 1) before it is converted; the
// format argument's literal text is taken here (remark 1803 otherwise).
void note_format_argument(format_check_state* state, int number, expr_list_element* e, bool named);
// After the last argument: the format and sentinel warnings.
void finish_format_checks(format_check_state* state, const source_position* call_position);
