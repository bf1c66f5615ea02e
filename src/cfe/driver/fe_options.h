// Front-end options: the option table, the front-end argument vector that
// the compiler-proper command line and the controls bridge fill, and the
// reading of the next option (long, abbreviated, letter and cluster forms).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Option numbers, one per option (a switch and its "no_" form share one).
enum fe_option_number : int {
  opt_none = 0,
#define FE_OPTION_ID(num, ident) ident = num,
#include "cfe/driver/fe_options.def"
  // Stands for all controls mirrored into the precompiled-header check.
  opt_mirrored_controls = 182,
  fe_option_number_limit = 183
};

// One row of the option table.
struct fe_option_row {
  int id;                     // option number
  const char* name;           // the long name
  char letter;                // one-letter form, 0 for none
  std::uint8_t value;         // 1 positive form, 0 negative form
  std::uint8_t takes_argument;
  std::uint8_t enabled;       // 0: the row refuses itself as invalid
  int name_length;
  int pch_recorded;           // recorded for the PCH compatibility check
};

extern const fe_option_row fe_option_table[];
extern const int fe_option_table_size;

// Set when an option of that number was found: tells explicit settings
// from defaults.
extern std::uint8_t fe_option_seen[fe_option_number_limit];

// The argument of the option just read; null when it has none.
extern const char* fe_option_argument;

// Dependency-mode flags set by -M followed by a digit.
extern int dep_skip_system_headers;
extern int dep_and_compile;
extern int dep_phony_targets;

// A front-end command-line error found while reading or applying options:
// the message number, the text appended to the message, and supplementary
// lines. Reading routines record it and answer failure; the caller reports
// it (report_fe_cmd_error), which ends the compilation.
struct fe_cmd_error {
  int number = 0;  // 0: no error pending
  std::string text;
  std::vector<std::string> supplements;
  // For a file that may not be used: the message naming the file's kind
  // (text is the file name).
  int file_kind_message = 0;
};

// Records an error (the first one wins) and answers false.
bool fe_cmd_fail(int number, std::string_view text = {},
                 std::vector<std::string> supplements = {});
// A file name that may not be used for a file of that kind.
bool fe_cmd_file_fail(int file_kind_message, std::string_view name);
const fe_cmd_error& pending_fe_cmd_error();
bool fe_cmd_error_pending();
void clear_fe_cmd_error();
// Prints the pending error as a front-end command-line error; never returns.
[[noreturn]] void report_fe_cmd_error();

// The argument vector.
// An option or control that has nothing to act on in this compiler, with
// what it would choose: once the options are read (after their own checks)
// the first one noted stops the run as not available, rather than the unit
// being compiled as if it were not given. Empty when none was.
void note_option_without_effect(const std::string& what);
const std::string& option_without_effect();

void add_fe_argument(const char* text);
void prepend_fe_argument(const char* text);
int fe_argument_count();
const char* fe_argument(int slot);  // slots 1..count

// Reading. next_fe_option answers the row of the next option, or null when
// the next element is not an option or on an error (fe_cmd_error_pending).
const fe_option_row* next_fe_option();
// The next element that the option reader left unconsumed (a file name),
// consuming it; null at the end of the vector.
const char* next_fe_file_argument();
// Lookup by letter (long_form false, name[0] is the letter) or by exact
// name or unique abbreviation of name[0..length). Null when nothing fits
// or on an ambiguity (error 925 pending).
const fe_option_row* find_fe_option(bool long_form, const char* name, int length);

// Number arguments. Both record error 576 on a bad text and answer false.
bool parse_fe_number(const char* text, long* value);
bool parse_fe_unsigned(const char* text, std::uint32_t* value);

// Enters every -A assertion, in command-line order, through enter(predicate,
// answer); each answer carries one blank appended. Answers false with
// error 1620 pending on a malformed -A option.
bool process_assert_options(void (*enter)(const char* predicate, const char* answer));

// Whether the option that governs the conditional warning was given.
bool option_given_for_message(int message_number);

// Whether the arguments ask for the version or the configuration dump,
// which end the run normally when no source is given.
bool fe_arguments_need_no_source();
// Back to the start state: empty vector, nothing seen, no error pending.
void reset_fe_argument_reading();
