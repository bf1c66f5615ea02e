// Back-end source positions: a position is one global line number over all
// source lines read; the line-range table maps it to a file and a line.
#pragma once

#include <cstdint>

// Decodes a global line: *file_name, *file_number and *file_line of the
// table row that covers it; answers the row index. Without a line-range
// table the file is null (unknown), the number 0 and the line the global
// line plus the current line offset; the answer is then -1.
int Decode_Src_Pos(int32_t line, const char** file_name, int* file_number, int* file_line);
// The system-header mark of the row that covers the line; 0 without a table.
int line_in_system_header(int32_t line);
