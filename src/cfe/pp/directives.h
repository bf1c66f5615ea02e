// Directive dispatch and conditional inclusion: the scanner hands every
// '#' that begins a line to process_directive, which reads the directive
// name, runs its handler, checks that nothing is left on the line and
// returns with the newline current. Groups of #if, #ifdef and #ifndef that
// are not taken are skipped line by line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "cfe/diag/line_map.h"

struct identifier_entry;

enum directive_code : int {
#define DIRECTIVE(code, name, spelling) name = code,
#include "cfe/pp/directive_codes.def"
#undef DIRECTIVE
};

// One open #if group.
struct conditional_entry {
  std::uint32_t sequence;  // line of the opening directive
  std::uint32_t column;    // column of its name
  bool else_seen;
};

// Position of the name of the directive being processed.
extern source_position directive_position;
// A handler has reported an error for the line: the end check stays quiet.
extern bool directive_error_reported;
// Code of the directive being processed (-1 outside directives).
extern int current_directive_code;

void process_directive();
int read_directive_keyword();

// The conditional stack.
void push_conditional();
void enter_conditional_group(bool value);
void skip_group(bool stop_at_alternative);
int conditional_depth();
const conditional_entry* conditional_at(int index);
// Reports (error 37) and drops the groups above `base` (the end of a file).
void close_file_conditionals(int base);

// End checks of a directive line.
void finish_conditional_directive();
void finish_directive();
// Passes the line through to the preprocessed output and reads to its end.
void skip_to_end_of_directive();
// Reads and drops the tokens up to the newline (or the end of source).
void skip_rest_of_directive();
// The rest of the directive's line as written, leading blanks skipped.
std::string rest_of_raw_line();

// The identifier of the current token, interned (its canonical spelling);
// usable in raw mode, where the scanner does not look names up.
identifier_entry* identifier_of_current_token();
// Whether the current token's text is exactly the word.
bool current_token_is(const char* word);

// Whether the current source file's name ends with the letter S (an
// assembler source, where "#" in a macro body is kept).
bool source_is_assembler();

// Set-up.
void init_directive_module();
void init_directive_module_for_tu();
void reset_directive_module();
