/*
 * Turns global line numbers into a file and a line, and fetches the text of source lines for
 * listings. Set_Line_Range_Table copies the rows that the decoding functions search through
 * find_row, and Number_Source_Files must have numbered those rows before File_Name_Of or
 * File_Name_Array has names to give. Listing text takes another path: the line map finds the
 * physical file, listed_file loads it once, and the line is cut from the kept bytes.
 */
#include "com/ir/src_pos.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "cfe/diag/line_map.h"
#include "com/driver/errors.h"
#include "com/ir/be_types.h"
#include "cor/dwarf/dwarf_hooks.h"
#include "cor/output/asm_output.h"

int32_t Src_Line_Offset;
bool Source_Listing_On;

namespace {

std::vector<Line_Range> rows;
std::vector<std::string> row_names;
// Row of the last successful decode, or -1. At -1 the try of the next row lands on row 0, so a
// fresh table needs no special case.
int remembered = -1;
std::vector<std::string> file_names;  // by number - 1, slashes forward
std::vector<const char *> file_name_ptrs;

// A source file read for listings: its bytes and where each line starts.
struct Listed_File {
  bool readable = false;
  std::string bytes;
  std::vector<size_t> starts;
};
std::map<const void *, Listed_File> listed;
std::string line_text;

bool covers(int i, int32_t line) {
  return i >= 0 && i < (int)rows.size() && rows[(size_t)i].first_global <= line && line <= rows[(size_t)i].last_global;
}

// Tries the remembered row and its successor before a binary search, which suits lines asked for
// in rising order. The rows must be sorted and must not overlap; a line in a gap gives -1.
int find_row(int32_t line) {
  if (covers(remembered, line)) return remembered;
  if (covers(remembered + 1, line)) return remembered + 1;
  int lo = 0, hi = (int)rows.size() - 1;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    if (line < rows[(size_t)mid].first_global) hi = mid - 1;
    else if (line > rows[(size_t)mid].last_global) lo = mid + 1;
    else return mid;
  }
  return -1;
}

int decode(int32_t line, const char **file_name, int *file_number, int *file_line, int32_t offset) {
  int i = find_row(line);
  if (i < 0) {
    *file_name = "?";
    *file_number = 0;
    *file_line = line + offset;
    return -1;
  }
  remembered = i;
  const Line_Range &r = rows[(size_t)i];
  *file_name = r.file_name;
  *file_number = r.file_number;
  *file_line = r.first_line + (line - r.first_global) + offset;
  return i;
}

// Reads a file the preprocessor opened, once.  Lines end at LF; a CR
// before it belongs to a CRLF ending and is dropped, nothing else is.
Listed_File &listed_file(const void *record, const char *path) {
  auto it = listed.find(record);
  if (it != listed.end()) return it->second;
  // The entry is made before the open, so a file that cannot be opened is remembered as unreadable
  // and not tried again.
  Listed_File &f = listed[record];
  std::FILE *in = path && *path ? std::fopen(path, "rb") : nullptr;
  if (!in) return f;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) f.bytes.append(buf, n);
  std::fclose(in);
  f.readable = true;
  f.starts.push_back(0);
  // A line feed at the very end starts no further line: "a\nb\n" gives the starts 0 and 2, hence
  // two lines.
  for (size_t i = 0; i < f.bytes.size(); ++i)
    if (f.bytes[i] == '\n' && i + 1 < f.bytes.size()) f.starts.push_back(i + 1);
  return f;
}

}  // namespace

void Set_Line_Range_Table(const Line_Range *r, int count) {
  rows.assign(r, r + (count > 0 ? count : 0));
  row_names.clear();
  for (Line_Range &row : rows) {
    row_names.emplace_back(row.file_name ? row.file_name : "?");
  }
  // The pointers are set in a second pass because row_names may move its strings while it grows.
  for (size_t i = 0; i < rows.size(); ++i) rows[i].file_name = row_names[i].c_str();
  remembered = -1;
}

void Clear_Line_Range_Table() {
  rows.clear();
  row_names.clear();
  file_names.clear();
  file_name_ptrs.clear();
  remembered = -1;
  Src_Line_Offset = 0;
}

int Line_Range_Count() { return (int)rows.size(); }

const Line_Range *Line_Range_Row(int i) { return i >= 0 && i < (int)rows.size() ? &rows[(size_t)i] : nullptr; }

int Decode_Src_Pos(int32_t line, const char **file_name, int *file_number, int *file_line) {
  return decode(line, file_name, file_number, file_line, Src_Line_Offset);
}

int Decode_Src_Pos_Raw(int32_t line, const char **file_name, int *file_number, int *file_line) {
  return decode(line, file_name, file_number, file_line, 0);
}

int Src_Pos_Line(int32_t line) {
  const char *f;
  int n, l;
  Decode_Src_Pos(line, &f, &n, &l);
  return l;
}

const char *Src_Pos_File(int32_t line) {
  const char *f;
  int n, l;
  Decode_Src_Pos(line, &f, &n, &l);
  return f;
}

uint32_t Src_Pos_Entry_Word(int32_t line) {
  int i = find_row(line);
  return i < 0 ? 0 : rows[(size_t)i].entry_word;
}

int line_in_system_header(int32_t line) { return Src_Pos_Entry_Word(line) != 0; }

// Rows naming x.c, y.h and x.c get the numbers 1, 2 and 1, and the result is 2. Names are compared
// with backslashes turned forward, but the rows keep their own spelling.
int Number_Source_Files() {
  file_names.clear();
  for (Line_Range &r : rows) {
    std::string name = r.file_name;
    for (char &c : name)
      if (c == '\\') c = '/';
    int number = 0;
    for (size_t i = 0; i < file_names.size(); ++i)
      if (file_names[i] == name) number = (int)i + 1;
    if (!number) {
      file_names.push_back(name);
      number = (int)file_names.size();
    }
    r.file_number = number;
  }
  file_name_ptrs.clear();
  for (const std::string &s : file_names) file_name_ptrs.push_back(s.c_str());
  return (int)file_names.size();
}

const char *File_Name_Of(int number) {
  return number >= 1 && number <= (int)file_names.size() ? file_names[(size_t)number - 1].c_str() : nullptr;
}

const char *const *File_Name_Array(int *count) {
  *count = (int)file_name_ptrs.size();
  return file_name_ptrs.data();
}

const char *Source_Line_Text_At(int32_t global_line) {
  if (!Source_Listing_On || global_line <= 0) return "(null)";
  // The file the preprocessor really read at that line, and the line of
  // it, whatever a #line directive said.
  std::uint32_t line = 0;
  int at_end = 0;
  il_source_file *file = line_map_lookup_physical((std::uint32_t)global_line, &line, &at_end);
  if (!file || line == 0) return "(null)";
  Listed_File &f = listed_file(file, source_file_record_full_name(file));
  if (!f.readable || line > f.starts.size()) return "(null)";
  size_t begin = f.starts[line - 1];
  size_t end = f.bytes.find('\n', begin);
  if (end == std::string::npos) end = f.bytes.size();
  if (end > begin && f.bytes[end - 1] == '\r') --end;
  line_text.assign(f.bytes, begin, end - begin);
  const char *t = Skip_Blanks(line_text.c_str());
  // A blank line gives an empty string, which tells it apart from the "(null)" of a failed
  // look-up. The text lies in line_text and holds until the next call.
  return t ? t : "";
}

const char *Source_Line_Text(int file_number, int line) {
  for (const Line_Range &r : rows) {
    if (r.file_number != file_number) continue;
    int32_t g = r.first_global + (line - r.first_line);
    if (g >= r.first_global && g <= r.last_global) return Source_Line_Text_At(g);
  }
  return "(null)";
}

void Release_Source_Listing() {
  listed.clear();
  line_text.clear();
}

const char *Skip_Blanks(const char *text) {
  if (!text) return nullptr;
  while (*text == ' ' || *text == '\t') ++text;
  return *text && *text != '\n' ? text : nullptr;
}

void Print_Source_With_Lines(const char *text, int length) {
  std::string s(text ? text : "", text ? (size_t)length : 0);
  const bool lines = DwarfHooks.EmitSourceLineEntry && Debug_Output_On && s.find('\n') != std::string::npos;
  if (!lines) {
    print_asm("%s\n", s.c_str());
    return;
  }
  // Each following line of the text gets a line row of its own: the line
  // offset makes the current position decode to that line.
  std::string line;
  for (size_t i = 0; i < s.size(); ++i) {
    line += s[i];
    if (s[i] != '\n') continue;
    print_asm("%s", line.c_str());
    line.clear();
    // The offset grows before the hook runs: for "a\nb\nc" the hook is called after "a" with
    // offset 1 and after "b" with offset 2, then "c" is written and the offset goes back to 0.
    ++Src_Line_Offset;
    DwarfHooks.EmitSourceLineEntry(current_src_pos, 4);
  }
  print_asm("%s\n", line.c_str());
  Src_Line_Offset = 0;
}
