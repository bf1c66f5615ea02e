// Issuing and printing numbered front-end diagnostics: the filters, the
// printed form, the counters, the error limit and the internal-error and
// command-line error reports.
#pragma once

#include <cstdint>
#include <cstdio>

struct fe_symbol;
struct fe_text_buffer;
struct source_position;

// Severities of diagnostics (a plain integer in every interface).
enum : int {
  ds_supplement = 2,     // supplementary line; as a setting: suppressed
  ds_remark = 3,
  ds_warning = 4,
  ds_discretionary = 5,  // an error that options and pragmas may lower
  ds_error = 6,
  ds_catastrophe = 7,    // ends the compilation
  ds_command_line = 8,   // ends the compilation
  ds_internal = 9,       // aborts the compilation
};

// Group kinds: how a line belongs to a block of lines.
enum : int {
  dgk_single = 0,       // a complete message
  dgk_group_head = 1,   // head of a group; supplementary lines follow
  dgk_supplement = 2,   // supplementary line of a group or context block
  dgk_group_end = 3,    // end of a group (message 0)
  dgk_context = 4,      // "detected during:" or the sole context line
  dgk_context_end = 5,  // end of a context block (message 0)
};

// Counters of printed messages (a message counts when its header is
// written). upgraded_error_count is the part of error_count made of
// warnings and remarks that control "quit" turned into errors. The printer
// also sets warning_printed and remark_printed (cfe/ctrl_to_fe.h).
extern int remark_count;
extern int warning_count;
extern int error_count;
extern int catastrophe_count;
extern int upgraded_error_count;

// The severity the driver ends a run with: 6 for errors, 4 for warnings
// (also for warnings shown as errors under control "quit", so that such a
// run exits with 1), 3 for remarks, else 2.
int settled_diag_severity();

// Options of the printer.
extern int error_limit;     // "error_limit", default 50
extern int context_limit;   // "context_limit", default 10; 0 = no limit
extern int display_error_number;
extern int brief_diagnostics;
extern std::FILE* diag_stream;  // standard error unless "error_output" names a file

// Guards.
extern int in_catastrophe;
extern int in_internal_error;
extern int show_context_for_catastrophe;

// The buffer that collects one printed line or block, and the nesting count
// of the printer.
extern fe_text_buffer* diag_output_buffer;
extern int diag_print_depth;
void reset_diag_printer();
// Called with every block the printer writes out and the line sequence
// number of the position of the message that began it (0: none), while
// set: a precompiled header file keeps the messages its prefix printed, so
// that a unit restoring the prefix prints them again.
extern void (*diag_output_copy_hook)(const char* text, std::size_t length, std::uint32_t seq);

// Renders the string, type, entity and position inserts of the parsed
// text into their segments (the message's own position is the reference
// of position inserts).
void render_message_inserts(const source_position* message_position);

// A trial read (a template's declaration read again for one candidate's
// arguments): while one is open, its errors are counted in
// diag_trial_errors and not printed, and warnings and remarks are dropped;
// a catastrophe still ends the run. A class instantiated meanwhile
// suspends it: errors there are the program's own.
extern int diag_trial_depth;
extern int diag_trial_errors;

void issue_diagnostic(int n, const source_position* pos, int severity, int kind);
void format_and_print_diagnostic(int n, const source_position* pos, int severity, int kind);
[[noreturn]] void fe_internal_error(const char* text);
[[noreturn]] void assertion_failed(const char* file_name, int line);
[[noreturn]] void command_line_error_str(int n, const char* text);
[[noreturn]] void command_line_error(int n);
// Severity 5 unless a setting changes it; 5 and above is a command-line
// error, anything lower is printed in the same form and the run goes on.
void command_line_diag_str(int n, const char* text);

// Position prefix of a message: "file(line,column-1)" or "file(line)".
void write_position_prefix(fe_text_buffer* out, unsigned line, const char* file_name,
                           unsigned column);

// What the diagnostics ask of the scope stack.
bool scope_stack_in_use();
int innermost_scope_number();
bool in_template_or_instantiation_scope();

// While a template instance's definition is read: messages get the context
// line "detected during instantiation of ..." (null: none).
void set_instantiation_context(const fe_symbol* instance, const source_position* requested_at);
// The context set now, to be put back after a nested one.
const fe_symbol* instantiation_context_entity();
source_position instantiation_context_position();
