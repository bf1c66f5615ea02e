// Back-end messages: the numbered back-end catalogue, fatal and internal
// error reports, positioned messages that carry a front-end message number,
// free-form error lines, and the exit decision of the back end.
//
// Every report goes to the standard error stream (after the standard output
// has been flushed) and is flushed at once.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>

#define KORVO_PRINTF(f, a) __attribute__((format(printf, f, a)))

// ---------------------------------------------------------------------------
// Error state shared with the translator, the driver and the phase pipeline.

// Code site of the next fatal or internal report. Every reporting site sets
// both just before it calls Fatal_Error, Internal_Error or Blow_Up; an
// internal error names the site as "<file>.<line>" (file without directory
// and suffix), e.g. "memmgt.943".
extern const char* error_site_file;
extern int error_site_line;
#define SET_ERROR_SITE(file, line) (error_site_file = (file), error_site_line = (line))

// Catalogue messages below this severity are not printed: 3 at start, 4 when
// the control `diag` is 0 (set by the controls module).
extern int min_print_severity;
// Catalogue messages of severity 4 or more that were issued.
extern int catalogue_error_count;
// Highest level reached by reports: 0 none, 1 remark, 2 warning, 3 error.
extern int be_error_level;
// Errors counted by reports (also raised by the translator and the driver).
extern int be_error_count;
extern bool blow_up_active;
extern bool std_violation_seen;

// Name of the source file being compiled ("?" until the command line sets
// it; the translator changes it while it walks included files), and the
// primary source file's name (the fallback when source_file_name is null).
extern const char* source_file_name;
extern const char* primary_source_name;
// The back end's current source position: a global line number, 0 for none.
extern int32_t current_src_pos;
// Name of the running back-end phase ("Just beginning" at start).
extern const char* current_phase_name;
// 1 at start; the translator clears it when it starts, which switches
// Error_At_Current_Line and the *_N_At_Current_Line wrappers off.
extern int positioned_errors_on;
// Kept by the translator: the current source file is a system header.
extern int in_system_header;

// ---------------------------------------------------------------------------
// Exit statuses. A process status carries 8 bits, so the statuses that are
// message numbers (1019, 1020, 1030, 1048, 1049, ...) all become one status;
// this is the only place that decides it.
int exit_status_for_message(int message_number);
// Status of a run ended by a fault (illegal instruction, floating-point
// error, segmentation violation, bus error).
constexpr int crash_exit_status = 255;

// ---------------------------------------------------------------------------
// The back-end catalogue. Message N belongs to category N / 1000.

// Argument kinds of a catalogue message.
enum msg_arg_kind : uint8_t {
  MSG_ARG_INT0 = 0, MSG_ARG_INT1 = 1, MSG_ARG_INT2 = 2,  // int
  MSG_ARG_DOUBLE = 3, MSG_ARG_DOUBLE14 = 4,               // double
  MSG_ARG_STRING = 5, MSG_ARG_STRING6 = 6,                // const char*
  MSG_ARG_SYMBOL = 7,                                     // a symbol (ST), shown by name
  MSG_ARG_TN = 8,                                         // a TN, shown as "tn%d"
};

enum : uint16_t {
  MSG_SEVERITY_MASK = 0x000f,
  MSG_ARG_IS_NUMBER = 0x2000,  // the one argument is the message's own number
  MSG_NOT_COUNTED = 0x4000,    // not counted toward the error limit
};

struct msg_entry {
  int16_t number;          // category * 1000 + n
  uint16_t severity_flags; // bits 0-3 severity, plus the MSG_ flags
  const char* text;        // printf format
  uint8_t arg_count;       // at most 7
  uint8_t arg_kinds[7];
};

// The row of message `number`; an unknown number yields message 1000.
const msg_entry* find_msg_entry(int number);
// The entry's text formatted with arguments taken by their kinds (empty
// when they would fill more than 12 words).
std::string format_msg(va_list args, const msg_entry* entry);
// Issues catalogue message `number`. Severity 6 and 7 messages end the run;
// severity 4 and 5 ("Error") messages count as back-end errors.
void Report_Msg(int number, ...);

// ---------------------------------------------------------------------------
// Fatal reports; none of them returns.

// "\"<file>\", line <n>, Fatal Error: <text>" (message 1048).
[[noreturn]] void Fatal_Error(const char* format, ...) KORVO_PRINTF(1, 2);
// "\"<file>\", line <n>, Internal Error: <site>.<line>" and the bug-report
// request (message 1049). Under trace flag (-4, 4) the text goes to Blow_Up.
[[noreturn]] void Internal_Error(const char* format, ...) KORVO_PRINTF(1, 2);
// Assertion report naming routine, line, phase and step count (message 1020).
[[noreturn]] void Blow_Up(const char* format, ...) KORVO_PRINTF(1, 2);

// The current routine's name for reports, "??" when there is none.
const char* current_routine_name();

// The request appended to internal-error reports and crash reports.
extern const char bug_report_request[];

// ---------------------------------------------------------------------------
// Positioned messages that carry a front-end message number. Their text,
// effective severity and suppression come from the front end's diagnostics.
// `kind` is 'e' (an error, default severity 6) or 'w' (a warning, default
// severity 4). Each answers 1 when it printed, 0 when suppressed.

int Cmd_Line_Msg_N(int kind, int number, va_list args);
int Cmd_Line_Error_N(int number, ...);
int Cmd_Line_Warning_N(int number, ...);
int Msg_N_At_Current_Line(int kind, int number, va_list args);
int Error_N_At_Current_Line(int number, ...);
int Warning_N_At_Current_Line(int number, ...);
int Error_N_At_Pos(int32_t pos, int number, ...);
int Msg_N_At_Current_Pos(int number, ...);
int Msg_At_Pos(int number, int32_t pos, va_list args);
int Msg_At_Pos_Va(int32_t pos, int number, ...);
int Msg_At_Current_Line(int number, ...);

// ---------------------------------------------------------------------------
// Free-form reports (printf format); each answers 1 when it printed.

int Cmd_Line_Error(const char* format, ...) KORVO_PRINTF(1, 2);
int Cmd_Line_Warning(const char* format, ...) KORVO_PRINTF(1, 2);
int Error_At_Pos(int32_t pos, const char* format, ...) KORVO_PRINTF(2, 3);
int Error_At_Current_Pos(const char* format, ...) KORVO_PRINTF(1, 2);
int Error_At_Current_Line(const char* format, ...) KORVO_PRINTF(1, 2);
int Std_Violation(const char* format, ...) KORVO_PRINTF(1, 2);

// Line of current_src_pos (0 when there is none).
int Current_Source_Line();
// Column of current_src_pos minus 1 (back-end positions carry no column,
// so this is -1 whenever a position exists), 0 when there is none.
int Current_Source_Column();

// While the front end reads a pragma, before the line-range table exists:
// the current-line reports name this file, line and column (0: none)
// instead of current_src_pos. Cleared by release_report_position.
void hold_report_position(const char* file, int line, int column);
void release_report_position();

// Ends the process: 0 when the back-end error state allows it, else stops
// the integrated assembler and exits with 1.
[[noreturn]] void Terminate_Compilation();
