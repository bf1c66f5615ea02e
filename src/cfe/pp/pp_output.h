// The side outputs that the lexer writes line by line as it reads: the
// preprocessed output (each line as the scanner saw it after macro
// expansion, with line markers), the raw listing (each line as written,
// with its expanded form), the include listing and make-style dependency
// lines. Nothing needs a second pass: the preprocess-only loop only pulls
// tokens.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

struct source_stack_entry;

// The current line produces no preprocessed output (a directive line, a
// line of a skipped group).
void pp_mark_line_written();
// A directive line that is copied to the output after all (pragmas).
void pp_pass_line_through();
// Tokens of the current line are written without separators (include
// directives).
void pp_set_no_separators_for_line();

// What the lexer tells the writers as it reads: a line is about to be
// replaced (its outputs are written), a new line was read, a file was
// entered (primary: the unit's first), reading returned to an includer,
// an include was found but not entered (once-only or guarded).
void flush_output_lines();
void note_line_read();
void note_file_entered(const source_stack_entry* entry, bool primary);
void note_file_resumed(const source_stack_entry* entry);
void note_include_skipped(const char* display_name, int depth);

// Writes the current line if it has not been written.
void flush_pp_output_line();
// Writes a line marker for the current file: entering (or returning to)
// it, or catching up inside it.
void write_line_marker(bool entering);
// A whole line of text written on its own (a pragma written back).
void write_pp_output_text_line(const char* text);

// A macro invocation whose name is at `start` may continue on later lines:
// the current line is written only up to `start`, the lines it spans
// produce nothing, and the line where it ends carries the expansion.
void hold_pp_output_from(const char* start);
// invocation_made: the expansion replaces the invocation.
void release_pp_output_hold(bool invocation_made);
// Whether a line was read since the hold began.
bool pp_output_hold_crossed_line();
// The held name after all (the invocation did not happen); it is written
// where the output stands.
void write_held_pp_output(const char* text, std::size_t length);

// Raw listing ("list").
void flush_raw_listing_line();
void write_listing_file_line(const char* suffix);

// Include listing ("trace_includes") and dependency lines ("dependencies").
void write_include_listing_line(int depth, const char* name);
void write_dependency_entry(const char* name, bool system_header);
// Flushes and closes the dependency output (end of a unit); a write error
// is catastrophe 190.
void close_dependency_output();

// The include-listing lines and dependency entries that the files read
// gave, kept while recording is on (a unit that may make a precompiled
// header file): a restored header prefix writes them again as reading it
// would have, whether or not the run that made the file listed them.
struct file_listing_event {
  int depth;  // an include-listing line at this depth; -1: a dependency entry
  std::string name;
  bool system_header;
};
// Starting clears what was kept.
void record_file_listing(bool on);
const std::vector<file_listing_event>& recorded_file_listing();
void replay_file_listing(const file_listing_event& event);

// The file name in the quoted, escaped form of line markers.
void write_escaped_file_name(std::FILE* stream, const char* name);

// Set-up: the per-unit state.
void init_pp_output_for_tu();
