// Back-end source positions: a position is one global line number over all
// source lines read; the line-range table maps it to a file and a line.
// Source lines for listings come only from the files the preprocessor
// opened, read again through its own records, never by a name that a
// #line directive can set.
#pragma once

#include <cstdint>

// One row of the line-range table.
struct Line_Range {
  const char *file_name;
  int32_t file_number;   // 0 until Number_Source_Files
  int32_t first_line;    // the line in the file of first_global
  int32_t first_global;
  int32_t last_global;
  uint32_t entry_word;   // the system-header mark
};

// The table, made once per unit by the front-end interface (rows sorted
// by global line; copied).  Clearing forgets it and the file numbers.
void Set_Line_Range_Table(const Line_Range *rows, int count);
void Clear_Line_Range_Table();
int Line_Range_Count();
const Line_Range *Line_Range_Row(int index);

// Added to every decoded line (while lines of inline text are written).
extern int32_t Src_Line_Offset;

// Decodes a global line: the file name, number and line of the row that
// covers it; answers the row index.  Without a row the file is "?", the
// number 0, the line the global line plus the offset, and the answer -1.
int Decode_Src_Pos(int32_t line, const char **file_name, int *file_number, int *file_line);
// The same without the line offset.
int Decode_Src_Pos_Raw(int32_t line, const char **file_name, int *file_number, int *file_line);
int Src_Pos_Line(int32_t line);
const char *Src_Pos_File(int32_t line);
uint32_t Src_Pos_Entry_Word(int32_t line);
// The system-header mark of the row that covers the line; 0 without one.
int line_in_system_header(int32_t line);

// Numbers the rows' files (equal names share a number, from 1 in table
// order); answers the count.
int Number_Source_Files();
const char *File_Name_Of(int number);
const char *const *File_Name_Array(int *count);

// Source listings: on only when asked for.
extern bool Source_Listing_On;
// The text of a line after its leading blanks; "(null)" for a line beyond
// its file, a file that cannot be read, or while listings are off.
const char *Source_Line_Text(int file_number, int line);
const char *Source_Line_Text_At(int32_t global_line);
// Drops the files read for listings (end of the unit).
void Release_Source_Listing();

// The first non-blank character of a line; null at its end.
const char *Skip_Blanks(const char *text);

// Writes text to the assembly output with a final newline; with the DWARF
// writer's line hook installed and debug output on, a text of several
// lines hands each following line (from its first non-blank character)
// to the hook.
void Print_Source_With_Lines(const char *text, int length);
