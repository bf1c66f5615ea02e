// The compiler proper's command line: its own flags (output files,
// controls, trace flags, version) are taken here; every front-end option
// and the source file name go to the front end's argument vector.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Values the command line leaves for the rest of the run.
extern const char* output_name;          // assembly or object file, or the pipe
extern bool output_is_pipe;
extern bool use_integrated_assembler;    // "-s" named an object file
extern bool compile_to_object;           // "-c": the default output is <source>.o
extern const char* data_stream_name;     // static-data text during translation
extern const char* xref_name;
extern FILE* xref_stream;                // open when control xref is on
extern const char* dependency_file_name; // "-M2".."-M5", "-M9"
extern const char* dependency_target;    // "-MO"
extern const char* preprocessed_output_name;  // "-pp"
// Texts the translator writes at the end of the output ("-S").
extern std::vector<const char*> driver_S_strings;
extern int extra_source_count;
extern bool cc_mode;
extern bool rtti_explicitly_removed;
extern bool asm_comments;                // explanatory comments in the assembly
extern int saved_argc;
extern char** saved_argv;
extern const char* program_name;
// The exception-handling options; compiler parameter 30 overrides them.
extern int eh_options;

// Walks the arguments, then finish_command_line. Fatal command-line errors
// end the process with status 1.
void process_command_line(int argc, char** argv);
void finish_command_line(const char* source);
// The two halves of the walk: the arguments into controls, trace flags and
// the front end's vector (answers the source file, or null), and the
// default names of the output, data and cross-reference files.
const char* walk_command_line(int argc, char** argv);
void set_default_output_names(const char* source);

// Lowers reg, callmod and alias to their supported maxima.
void clamp_driver_controls();

// A copy of the text, in double quotes when it contains a blank.
const char* quote_if_spaces(const char* text);

// Back to the start-up state (tests).
void reset_command_line_state();
