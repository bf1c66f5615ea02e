// Source files and the include stack: the primary file at the bottom and
// each active include file above its includer. Files for include
// directives are searched in the include directories, files known to be
// included once are skipped, and at most nine operating-system streams are
// open at once (outer files are closed and reopened at their offsets).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "cfe/driver/host_files.h"

struct il_source_file;

// Flag bits of file_info_record::flags.
enum : std::uint8_t {
  fi_guarded = 0x01,       // guarded by a macro
  fi_once = 0x02,          // never included again (#pragma once, #import)
  fi_ifdef_guard = 0x04,   // the guard is an #ifdef
  fi_ifndef_guard = 0x08,  // the guard is an #ifndef
  fi_exact_identity = 0x10,
};

// What is known of a file for once-only and guard skipping.
struct file_info_record {
  const char* name;
  std::uint8_t flags;
  const char* guard_macro;
};

// One directory of an include search list.
struct include_directory {
  include_directory* next;
  const char* directory;  // "" for the current directory
  bool system;
  bool quote_only;
};

// Flag bits of source_stack_entry::flags.
enum : std::uint8_t {
  sse_implicit = 0x01,         // a template definition file entered implicitly
  sse_included = 0x02,         // came from an include directive
  sse_system_header = 0x04,
  sse_recursive = 0x08,        // the same file is open lower in the stack
  sse_includer_had_token = 0x10,
  sse_forced = 0x20,           // forced include of the command line
  sse_stop_at_end = 0x40,      // its end is the end of the input
  sse_pending_cr = 0x80,       // a CR ended the last line: a following LF belongs to it
};

constexpr std::size_t source_read_buffer_size = 65536;

struct source_stack_entry {
  std::FILE* stream;  // null while closed to save streams
  const char* display_name;
  const char* full_name;
  const char* directory;
  include_directory* found_in;
  std::uint32_t lines_read;
  long saved_offset;
  il_source_file* file_record;  // replaced by a #line directive
  il_source_file* map_record;   // the file's own record
  // Logical line minus physical line, set by a line directive: the line
  // number a returning include resumes the file's line map at.
  std::int32_t line_delta;
  int if_depth_at_entry;
  std::uint32_t line_count_for_offsets;
  std::uint32_t next_offset_line;
  std::uint8_t flags;
  std::uint8_t guard_state;  // 0, 1, 4 at the end: guarded; 2 not guarded
  file_info_record* file_info;
  int encoding;  // host_files ENC_*: 2 and above are decoded from UTF-16

  // Reading state: bytes read from the stream (decoded for UTF-16) and
  // not yet consumed. Kept while the stream is closed.
  utf16_reader decoder;
  unsigned char* read_buffer;
  std::size_t read_pos;
  std::size_t read_end;
  bool end_of_file;  // the stream is exhausted (or a Ctrl-Z was read)
};

// The stack: index of the top entry (-1 when empty) and the entry itself.
extern int source_stack_top;
extern source_stack_entry* top_source_entry;
source_stack_entry* source_stack_entry_at(int index);

// Include search lists and suffixes. The quote list starts with the
// including file's directory when relative includes are on.
extern include_directory* quote_include_list;
extern include_directory* angle_include_list;
// "incl_suffixes" split at ':' ("" tries the name as written).
extern const char** include_suffixes;
extern int include_suffix_count;

// The primary file has produced a token (include-guard detection).
extern bool file_token_seen;

bool push_source_file(const char* full_name, std::FILE* stream, const char* written_name,
                      const char* display_name, bool is_include, bool angle_form, bool forced,
                      bool stop_at_end, bool implicit, int encoding, include_directory* found_in,
                      file_info_record* file_info);
void pop_source_file();

// Finds and opens a file and pushes it on the include stack; false when
// nothing was opened. out_skipped (when given) is set to 1 when the file
// was found but not entered (once-only or guarded).
bool open_include_file(bool angle_form, bool is_include, const char* name, bool search_directories,
                       bool forced, bool stop_at_end, bool include_next, bool optional, int* out_skipped);

struct include_request {
  const char* name;
  bool search_directories;
  bool is_include;
  bool angle_form;
  bool include_next;
  bool implicit_inclusion;
  bool forced;
  bool optional;
  // Results.
  const char* full_name;
  const char* display_name;
  std::FILE* stream;
  bool skipped;
  int encoding;
  include_directory* directory;
  file_info_record* file_info;
};
// Implicit inclusion: pushes the template definition file of an included
// header ("t.h": "t.C", "t.CPP", "t.cpp", ... beside it) as an include
// whose end ends the input (the caller pops it). Each header is tried
// once; false when nothing was entered.
bool enter_template_definition_file(const il_source_file* header);

// The search alone; true when found (also when found but skipped).
bool find_include_file(include_request* request);

file_info_record* find_file_info(const char* name, bool create, bool identity);
// Every record made so far (table order).
std::vector<file_info_record*> all_file_info_records();
// Whether an include of the name can be skipped now.
bool check_file_info_skip(bool create, const char* name, file_info_record** out, bool identity);

int get_guard_state();
void set_guard_state(int state);
bool at_primary_file();

// Opens the forced includes of the command line after the primary file.
void process_forced_includes();
void open_next_forced_include();

// An 8-byte zeroed record from the tracked heap.
void* alloc_pair_record();

// Reads one byte of the top file; -1 at its end.
int read_source_byte(source_stack_entry* entry);
// The byte k places ahead (0: the next one) without consuming it; -1
// beyond the end.
int peek_source_byte(source_stack_entry* entry, std::size_t k);

// Set-up: once per run and per unit.
void init_source_files_module();
void init_source_files_for_tu();
// Empties the stack (closing every stream).
void reset_source_stack();
