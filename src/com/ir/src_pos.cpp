// Back-end source positions. The line-range table is made by the
// translator, which is not part of this build yet: until it is, there is
// no table and positions decode as plain line numbers.
#include "com/ir/src_pos.h"

static int32_t line_offset = 0;

int Decode_Src_Pos(int32_t line, const char** file_name, int* file_number, int* file_line) {
  *file_name = nullptr;
  *file_number = 0;
  *file_line = line_offset + line;
  return -1;
}

int line_in_system_header(int32_t line) {
  (void)line;
  return 0;
}
