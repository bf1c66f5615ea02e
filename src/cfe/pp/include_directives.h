// Include, line and using directives: #include, #include_next and #import
// push a header file on the source stack, #line and line markers renumber
// the following lines and may rename their file, #using is refused. Header
// names are read here, in both forms and assembled from macro expansions,
// and converted to file names.
#pragma once

#include <cstddef>

#include "cfe/diag/line_map.h"

// Reads the next token as a header name; true when the current token is
// then one (kind 10).
bool read_header_name();
// The current header-name (or string) token as a file name, in a buffer
// valid until the next conversion; *length counts the NUL.
const char* header_name_to_file_name(bool process_escapes, std::size_t* length);
// The same in permanent memory.
const char* copy_header_file_name(bool process_escapes);
// Whether the current header-name token uses angle brackets.
bool header_name_is_angle_form();

void do_include_directive(bool include_next);
void do_import_directive();
void do_using_directive(source_position hash_position);
void do_line_directive(bool line_marker);

// Whether the header can be found (without opening it): the search of
// #include with the same directories in the same order.
bool header_exists(const char* name, bool angle_form, bool include_next);

void reset_include_directives();
