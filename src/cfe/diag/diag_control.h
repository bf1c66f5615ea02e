// Diagnostic control: per-message severity settings, thresholds, the
// warnings-as-errors switches, the diagnostic options and pragmas, their
// replay by source position, and the table of repeated messages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cfe/diag/line_map.h"

// Per-message tables, indexed by message number.
extern int message_severity_setting[];  // 0: none; else replaces a default <= 5
extern int message_default_setting[];   // what a back-to-default setting restores
extern std::uint8_t message_once[];     // report only once (severity 4 and below)
extern std::uint8_t message_issued[];
extern int message_issue_count[];

// Thresholds and switches.
extern int reporting_threshold;        // default 4: remarks are not reported
extern int warnings_as_errors_level;   // 0 none, 1 warnings, 2 warnings and remarks
extern int wrap_diagnostics_setting;   // accepted, never read by a printer
extern int strict_discretionary_severity;
extern int strict_error_severity;
extern int anachronism_severity;
extern int message_pragma_output_enabled;  // "#pragma message" writes its text

// The source line sequence number at which settings made now take effect:
// the pragma's position while a diagnostic pragma is processed, 0 for
// settings from the command line. Changes at a non-zero position are
// recorded for the position replay of the back end.
extern std::uint32_t diag_setting_seq;

// How often one message may be reported (control "diaglimit"; 0: no
// limit). Read when a message is issued, so that a control pragma that
// changes it takes effect at once.
int per_message_limit();
// True when message n has been reported as often as the limit allows.
bool message_limit_reached(int n);

// Settings. A setting is 0 (back to default), 1 (once), 2 (suppress),
// 3 (remark), 4 (warning), 5 (discretionary error) or 6 and above (error).
void effective_message_severity(int n, int* severity);
int set_message_severity(int setting, int n, int as_default);  // 1: bad number
int set_severity_by_tag(const char* tag, int setting, int as_default);  // 1: unknown tag
bool diag_enabled_at(const source_position* pos, int* severity, int n);
bool diag_severity_is_error(int n, int default_severity);
bool warning_is_enabled(int n);
bool message_is_suppressed(int n);
int replace_message_severity(int n, int setting);
// Two flag bits for a new entity: bit 0 when message 552 ("set but never
// used") is suppressed here, bit 1 when message 178 ("declared but never
// referenced") is.
int unused_warnings_state();
// A warning (level 1 or 2) or remark (level 2) that would be reported
// becomes an error, and stays one as the message's default.
int upgrade_severity(int severity, int n);
// True when message n was turned into an error by upgrade_severity.
bool message_upgraded_to_error(int n);
// Warnings count as errors (control "quit" 1) / warnings and remarks too
// (control "quit" 2).
void set_warnings_as_errors();
void set_warnings_and_remarks_as_errors();

// The reporting threshold of a message at a position: the reporting
// threshold, 6 in a system header under control "nosyswarn", 5 while a
// command-line macro definition is processed.
int reporting_threshold_at(const source_position* pos);
// Set while a macro definition from the command line is processed (its
// text); any message then becomes command-line error 1006.
extern const char* cmd_line_macro_definition;

// Options "diag_suppress", "diag_remark", "diag_warning", "diag_error" and
// "diag_once": a comma-separated list of numbers or tags, applied as
// default with setting 2, 3, 4, 5 or 1.
void process_diag_option(int setting, const char* list);

// Replay of pragma settings by position (the back end calls it for every
// routine it translates, and with 0 at the start of a file).
void sync_diag_state_to_position(std::uint32_t seq);
void diag_push();
void diag_pop(const source_position* pos);

// Diagnostic pragmas, fed with the tokens of the pragma (ended by a token
// of kind dtk_end). The pragma handler of the preprocessor turns the
// pragma's tokens into this form.
enum diag_token_kind : int {
  dtk_end,         // end of the pragma
  dtk_integer,     // integer constant (value, overflow)
  dtk_pp_number,   // preprocessing number that is not an integer constant
  dtk_identifier,  // text
  dtk_string,      // string literal (text without quotes, length)
  dtk_punct,       // punctuator (text)
};
struct diag_pragma_token {
  int kind;
  const char* text;
  std::int64_t value;
  bool overflow;
  std::uint32_t length;
  source_position position;
};
// Pragma ids of the "diag_" pragmas.
enum : int {
  dpk_pop = 19,
  dpk_push = 20,
  dpk_suppress = 21,
  dpk_remark = 22,
  dpk_warning = 23,
  dpk_error = 24,
  dpk_once = 25,
  dpk_default = 26,
};
// Returns true when the pragma was bad.
bool diag_pragma(int pragma_id, const diag_pragma_token* tokens);
void ms_warning_pragma(const diag_pragma_token* tokens);
void message_pragma(const diag_pragma_token* tokens);
void set_severity_by_option_kind(int action, int n);
// The first report of a message marked by the "once" action of the
// "warning" pragma makes it a remark, also as its default; true then.
bool take_once_then_remark(int n);

// Repeated messages inside instantiations, and while diag_repeat_reads is
// raised (a generic lambda's body read again for each call operator).
extern int diag_repeat_reads;
bool suppress_repeat_in_instantiation(int kind, int severity, const source_position* pos, int n);
std::uint32_t position_message_hash(const source_position* pos, int severity, int n);
void note_message_at_position(int severity, const source_position* pos, int n);
bool message_seen_at_position(int n, const source_position* pos, int severity);
// The repeat records of the unit, in the order made (a precompiled
// header file saves those its prefix made): how many, their values from
// the first-th on, and one added as made.
struct repeat_record_values {
  int n;
  int severity;
  std::uint32_t seq;
  std::uint16_t column;
  int key;
  int count;
};
std::size_t repeat_record_count();
std::vector<repeat_record_values> repeat_records_from(std::size_t first);
void add_repeat_record(const repeat_record_values& v);

// The settings that decide which messages are reported and how they are
// printed (per-message settings, thresholds, limits, the printer's
// options and controls), as bytes: two runs with equal images print the
// same messages for the same source.
std::string message_settings_image();

// Module set-up (front-end init lists).
void init_diagnostics_early();
void init_diagnostics_module();
void reset_diagnostics();
void init_diagnostics_for_tu();
