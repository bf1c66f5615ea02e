// Host file and path services of the front end and the driver: paths are
// split and composed here, files are opened with a status record instead of
// a message, source encodings are detected from their byte-order marks,
// UTF-16 sources are read as UTF-8, temporary files are made and removed,
// and file names are compared by a canonical form.
//
// Paths are POSIX: '/' separates components and file identity is
// case-sensitive. Every scan steps over whole multibyte characters.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// ---------------------------------------------------------------------------
// Path parsing (results point into the given string).

// The last '/'; null for "-" (standard input) and for a path without one.
const char* find_last_separator(const char* path);
// The part after the last separator, or the whole path.
const char* base_name_of(const char* path);
// The end of the base name without its last '.' suffix (the end of the
// string when the base name has no '.').
const char* stem_end_of(const char* path);
// First / last occurrence of the byte c outside multibyte characters.
const char* find_char_mb(const char* text, int c);
const char* find_last_char_mb(const char* text, int c);
// First '/' within the first `length` bytes.
const char* find_first_slash(const char* text, size_t length);

// ---------------------------------------------------------------------------
// Names and suffixes.

// The path's directory part with its final '/' ("" when none), stored once:
// permanently, or until the current translation unit is reset.
const char* intern_directory_of_path(const char* path, bool permanent);
// Empties the per-unit interned directory names.
void reset_interned_directories();
// The base name's stem followed by the suffix (".obj", ".pch" ...); the
// stem is shortened on a character boundary so that the result stays below
// 256 bytes.
std::string base_name_with_suffix(const char* path, const char* suffix);
// Cuts the path at its stem end and appends "." and the suffix (unless
// the suffix is empty).
void replace_suffix_in_buffer(std::string& path, const char* suffix);
// directory + '/' + name; no '/' is added when the directory is empty or
// already ends in one.
std::string compose_file_path(const char* directory, const char* name);
// The next line of the stream without its newline and trailing blanks;
// false at end of file when nothing was read.
bool read_line(FILE* stream, std::string& line);

// ---------------------------------------------------------------------------
// Opening files. Opening operations never report: they return null and say
// why in the status.

enum : uint32_t {
  FS_NOT_FOUND = 0x1,    // the file does not exist
  FS_OPEN_FAILED = 0x2,  // could not be opened for another reason (error_number)
  FS_NOT_REGULAR = 0x4,  // the name is not a regular file
  FS_DIRECTORY = 0x8,    // the name is a directory
  FS_NO_NAME = 0x10,     // no usable name (empty, or refused as an output)
};

struct file_status {
  uint32_t flags = 0;
  int error_number = 0;
};

// Source encodings.
enum : int {
  ENC_PLAIN = 0,  // bytes in the host code page
  ENC_UTF8 = 1,
  ENC_UTF16LE = 2,
  ENC_UTF16BE = 3,
};

// The front end's name of the primary source file (outputs may not
// overwrite it).
extern const char* primary_input_name;
// Encoding assumed when a source has no byte-order mark (a front-end
// option), and whether marks are looked for.
extern int default_source_encoding;
extern bool encoding_detection;

FILE* fopen_host(const char* name, const char* mode);
FILE* open_file_status(const char* name, file_status* status, const char* mode);
// Opens "rb" and, when detection is on, reads the byte-order mark.
FILE* open_source_file(int* encoding, file_status* status, const char* name);
FILE* open_source_plain(const char* name, int* encoding);
// Files read by this run, recorded by identity when opened for reading;
// is_input_file answers whether a name leads to one of them or to the
// primary input (an output must never be written over an input).
void record_input_file(FILE* stream);
bool is_input_file(const char* name);
// A file name with its directory resolved, for comparing the names of
// files that may not exist yet (the name itself when the directory is not
// there).
std::string resolved_file_name(const std::string& name);
void forget_input_files();
// Opens an output file: a regular file (created or emptied), or a device or
// pipe such as /dev/null; refuses an input of the run (FS_NO_NAME), by name
// or by identity, and directories. A regular file is recorded as an output
// of the run (below).
FILE* open_output_file(file_status* status, const char* name, bool binary);
// An output that must not be written before every input is read (the
// preprocessed text, the dependencies: an include read later may have the
// output's name): kept in memory and written when finished. A device or
// pipe is opened at once (open_output_file). Refusals as open_output_file.
FILE* open_deferred_output(file_status* status, const char* name, bool binary);
// A listing written while the unit is read (the raw listing, the
// cross-reference files): deferred as above, the name being tried for
// writing at once, without emptying the file, so that a name that cannot
// be written still fails before the unit is read.
FILE* open_deferred_listing(file_status* status, const char* name);
bool is_deferred_output(FILE* stream);
// The deferred output (the error output) that an interruption writes out:
// what was kept so far, then the handler's last lines, unless the name now
// leads to an input of the run; then all of it goes to standard error after
// the refusal given here. One at a time: finishing or taking it withdraws
// it. The stream becomes unbuffered, so that no printed text is missed.
void write_deferred_output_on_interruption(FILE* stream, const char* refusal);
// Inside a signal handler: does that with the tail, and answers whether
// there was such an output.
bool write_interrupted_output_from_signal(const char* tail);
const char* deferred_output_name(FILE* stream);
// Ends a deferred output (or closes a plain stream as close_file_status):
// 0 written; 1 a write or close failed (status->error_number); 2 the file
// could not be opened, status says why (FS_NO_NAME: it is an input), and
// *unwritten, when given, receives what was kept for it.
int finish_deferred_output(FILE* stream, file_status* status, std::string* unwritten = nullptr);
// Ends a deferred output without writing it: what was kept for it.
std::string take_deferred_output(FILE* stream);
// Output files of a failed run are removed at exit, so that no partial
// output is taken for a whole one: regular files this run opened for
// writing, and only while the name still leads to the file written.
void record_output_file(const char* name, FILE* stream);
// The run is failing whatever the counts of diagnostics say (a non-zero
// exit status).
void note_failed_run();
bool run_has_failed();
// Removes the recorded outputs (also called at exit when the run failed);
// the second form is safe inside a signal handler.
void remove_output_files();
void unlink_output_files_from_signal();
// Inside a signal handler of a run that ends abnormally: removes every file
// the run made that must not outlive it (temporary files, the recorded
// outputs, the object the integrated assembler is writing).
void remove_run_files_from_signal();
FILE* open_input_file(const char* name, file_status* status);
// Flushes and closes (never the standard output): 0 success, 1 a flush or
// stream error, 2 the close failed; the error number goes to *error_number.
int close_file_status(FILE* stream, int* error_number);
// Deletes the file; a failure is a catastrophe.
void remove_file(const char* name);
bool is_regular_file(const char* name);
bool is_directory(const char* name);
// Modification time as 24-character calendar text ("Thu Jan  1 00:00:00
// 1970"), with its newline unless cut; empty when the file has no status.
bool file_time_text(const char* name, bool cut_newline, std::string& text);
bool is_absolute_path(const char* path);
// A failure is the catastrophe "%sq is not a valid directory".
void change_directory(const char* name);
std::string current_directory();

// Reads the byte-order mark of a stream opened in binary mode: answers the
// encoding; a stream without a mark is put back at its start.
int detect_source_encoding(FILE* stream, const char* name);

// UTF-16 sources: one UTF-8 byte at a time.
struct utf16_reader {
  unsigned char pending[3];
  int pending_count = 0;
  int byte_order = ENC_UTF16LE;  // ENC_UTF16LE or ENC_UTF16BE
  int pending_next = 0;
};
// The next byte of the UTF-8 form, or -1 at end of file.
int read_utf16_char(utf16_reader* reader, FILE* stream);

// ---------------------------------------------------------------------------
// Directory lists.

struct dir_list_node {
  const char* name;
  int32_t value;
  int32_t extra;
  dir_list_node* next;
};

struct dir_list {
  dir_list_node* head = nullptr;
  dir_list_node* tail = nullptr;
};

// The current directory, recorded at start-up.
extern const char* cwd_name;
extern bool relative_includes_allowed;
extern bool include_dir_stacking;
// Directories relative to which includes are searched (the head is the
// including file's directory), the library path, and the directories given
// by front-end options.
extern dir_list include_dir_stack;
extern dir_list libpath_list;
extern dir_list option_dir_list;

void dir_list_append(dir_list* list, const char* name, int32_t value, int32_t extra);
void dir_list_push(dir_list* list, const char* name);
void add_option_directory(const char* name, int32_t value, int32_t extra);
// A source file is pushed / popped: its directory heads the include stack.
void enter_include_directory(const char* directory, int32_t value);
void leave_include_directory(const char* directory, int32_t value);
void add_current_directory();

// ---------------------------------------------------------------------------
// Temporary files: created exclusively, mode 0600, with unpredictable names
// in $TMP, else $TMPDIR, else /tmp; deleted when closed or at exit.

FILE* make_temp_file_name(bool binary);
void close_temp_file(FILE* stream);
void remove_temp_files();
// Unlinks every recorded temporary file; safe inside a signal handler.
void unlink_temp_files_from_signal();
// A private scratch file opened for writing and reading back ("w+"): made
// exclusively, mode 0600, at `name` when one is given (an existing file is
// refused, never emptied) or under an unpredictable name in the temporary
// directory, and unlinked at once, so that no way out of the run, not even
// a killed process, leaves it behind or lets another process reach it. The
// name made goes to *made. Null when it cannot be made (errno kept).
FILE* open_scratch_file(const char* name, std::string* made);
// The directory used (with its final '/'), found at the first call.
const char* temp_directory();
// Forgets the directory found (for tests that change TMP).
void reset_temp_directory();

// ---------------------------------------------------------------------------
// Canonical names.

// '/'-separated absolute form (relative paths are made absolute unless
// keep_relative), with "." dropped and ".." resolved textually.
std::string canonical_path(const char* path, bool keep_relative);
// 0 when the canonical forms are equal, else non-zero.
int canonical_names_equal(bool keep_relative, const char* name1, const char* name2);
bool is_within_directory(const char* directory, const char* path);
std::string canonical_absolute_path(const char* path);
// Byte comparison of two names over at most `limit` bytes (-1: no limit):
// 0 when equal, else the difference of the first unequal pair.
int compare_file_names(const char* a, const char* b, int limit);
// 0 when both include names denote the same file, 1 otherwise. With
// `bracketed`, the first and last characters (quotes or angle brackets)
// are not compared.
int include_names_match(const char* name1, const char* name2, bool bracketed, bool flag);

// Early set-up: every list, cache and flag emptied, the current directory
// recorded, relative includes and encoding detection on.
void init_host_files_early();
