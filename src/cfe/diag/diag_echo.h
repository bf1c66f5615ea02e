// Source-line echo under diagnostics, the per-file line checkpoints that
// make re-reading a line cheap, and the raw-listing line of a message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

struct fe_text_buffer;
struct il_source_file;
struct source_position;

// Per-file table of line checkpoints (line, file offset).
struct line_checkpoint_table {
  const il_source_file* file;
  line_checkpoint_table* newer;
  line_checkpoint_table* older;
  std::uint16_t count;
  std::uint32_t lines[10];
  long offsets[10];
  std::uint32_t interval;
};
extern line_checkpoint_table* checkpoint_list_head;
extern line_checkpoint_table* checkpoint_list_tail;

void reset_line_offset_tables();
// Makes the file's table; the result is the first line to checkpoint.
std::uint32_t new_line_offset_table(const il_source_file* file);
// Records a checkpoint; the result is the next line to checkpoint.
std::uint32_t record_line_offset(const il_source_file* file, std::uint32_t line, long offset);
void find_line_checkpoint(const il_source_file* file, std::uint32_t line, long* offset,
                          std::uint32_t* checkpoint_line);

// The re-read line: its characters, a newline and a NUL.
extern char* echo_line_buffer;
bool reread_source_line(std::uint32_t seq);
void close_echo_line_buffer();
// Appends the two echo lines (source line and caret) for a position.
bool echo_reread_line(fe_text_buffer* out, const source_position* pos);
// The same from a line held in memory (the line being read by the lexer).
// Characters of a source line shown at most: a longer line is shown as a
// window of this many around the column.
constexpr std::size_t echo_window = 160;
void echo_line_text(fe_text_buffer* out, const char* line, std::size_t length, unsigned column);

// The raw listing, when one is written (set by the listing writer).
extern std::FILE* raw_listing_file;
void write_raw_listing_message(int severity, int kind, const source_position* pos);
// Hook of the lexer: writes out its pending raw-listing line before the
// compilation ends (null while there is no lexer).
extern void (*flush_pending_raw_listing_line)();
