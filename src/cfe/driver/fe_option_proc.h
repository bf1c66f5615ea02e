// Front-end option processing: every option read from the front-end
// argument vector sets its switch or value; then the language modes are
// settled and the source file and the output and listing files are taken.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Processes the whole vector. Ends the compilation through a command-line
// error on a bad option, and normally (after "--version" or
// "--dump_configuration" without a source file) when there is nothing to
// compile.
void process_fe_options();
// Writes the diagnostics kept for the error output to its file (at exit, or
// before an abnormal end, which runs no exit handlers).
void write_error_output();
// What a kept output (the error output, a listing) that could not be
// written at exit leaves on standard error, where no diagnostic can be
// issued any more: kind is the message naming the file's kind, result and
// status as finish_deferred_output gave them.
struct file_status;
std::string unwritten_output_text(int kind, const std::string& name, int result, const file_status& status);
// The refusal of such an output whose name leads to an input of the run.
std::string refused_output_text(int kind, const std::string& name);

// The same without reporting: answers false with the error pending
// (fe_options.h), and true with end_run set when the run has nothing left
// to do. The options and settings are as the walk left them.
bool run_fe_options(bool* end_run);

// The current option argument for use as a file name.
std::string fe_path_argument();

// Options recorded for the precompiled-header compatibility check, in the
// order they were read: option number, value and argument ("" for none).
struct pch_option_record {
  int option;
  int value;
  std::string argument;
};
extern std::vector<pch_option_record> fe_pch_option_records;

// The raw listing and cross-reference files named by options, open for
// writing (null when not named).
extern std::FILE* raw_listing_stream;
extern std::FILE* xref_listing_stream;

// Names of the calling conventions, by the index that
// "default_calling_convention" stores ("<default>" is index 0).
extern const char* const calling_convention_names[7];
