// The texts that head the compiler's outputs: the options text of the
// assembly header and the preprocessed-output header.
#pragma once

#include <cstdio>
#include <string>

// The options text shown in the headers ("none" until built, or when the
// command line holds no option).
extern std::string asm_options_text;

// Builds the options text from the command line: every argument that
// starts with '-' except those whose second character is one of "bdsjlI"
// (names of files and directories), joined by blanks.
void asm_options_string(int argc, char** argv);
// Writes the "QUARN Preprocessed Output" comment block to the stream.
void emit_preprocessed_header(FILE* stream);
