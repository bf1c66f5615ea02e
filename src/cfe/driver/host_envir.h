// The front end's host environment: base directory, locales and library
// path at start-up; measuring, decoding and re-encoding multibyte
// characters; printable strings for diagnostics; the prefix of a unit's
// generated unique names; and the end of the compilation (exit status by
// final severity, interrupt and termination signals, exit handlers).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// 1 when control `sjis` is set (the sources are in the Japanese code page).
extern int sjis_mode;
// WENDO_BASE, or "" when it is not set.
extern std::string base_directory;
// Whether the LIBPATH list is built at one-time set-up.
extern bool libpath_in_use;
// Set when diagnostics were dropped by the diagnostic limit.
extern bool diag_suppressed_by_limit;

// ---------------------------------------------------------------------------
// Set-up.

// First module of the early list: signals and exit handler, every list and
// cache emptied, the locales, the current directory and the base directory.
void init_host_envir_early();
// One-time set-up: per-unit state registration; the LIBPATH list when in use.
void init_host_envir_module();
// Per unit: no unique-name prefix yet; the source locale for the mode.
void init_host_envir_for_tu();
// Front-end reset: empties the per-unit interned directory names.
void reset_host_envir();
// Once per run: the run-time library's character-type locale for the
// sources (Japanese code page in sjis mode, else UTF-8); failure is
// catastrophe 871.
void set_multibyte_locale();
// Makes the named locale the source locale; true when it could not be made.
bool set_locale_by_name(const char* name);
// WENDO_DEFAULT_SYSTEM_LOCALE, else the user's locale name (LC_ALL,
// LC_CTYPE, LANG), else "C".
std::string default_system_locale_name();
// Pushes the current directory, then appends each ';'-separated entry of
// LIBPATH (an empty entry in the middle is kept; a trailing ';' ends it).
void build_libpath_list();

// ---------------------------------------------------------------------------
// Multibyte characters. The locale rules apply in sjis mode or when the
// caller asks; otherwise UTF-8 rules.

// Length in bytes of the character at `text`; *invalid set when it is not a
// valid character (its length is then 1 plus the continuation bytes after
// it).
int mbchar_length(const char* text, bool* invalid, bool use_locale);
// Length and code point of the character at `text` (code 0 when invalid).
int decode_mbchar(bool* invalid, const char* text, bool use_locale, uint32_t* code);
// 1 to 4 bytes of UTF-8.
int utf8_encode(uint32_t code, char* out);
// 1 unit, a surrogate pair for 0x10000-0x10FFFF, 0 units above.
int utf32_to_utf16(uint32_t code, char16_t* out);
// The locale's multibyte form of a wide character ('?' and *invalid when it
// has none); answers the length.
int wide_to_mb(uint32_t code, char* out, bool* invalid);
// The text decoded with the locale and re-encoded in UTF-8 (a shared
// buffer); *length in/out is the byte count.
const char* mb_text_to_utf8(const char* text, size_t* length, bool* invalid);
// A UTF-8 text in the locale's multibyte form ('?' for characters it
// lacks), in a shared buffer.
const char* utf8_to_mb_text(const char* text);
// The system-locale text in UTF-8 / in single bytes ('?' above 255 and for
// invalid sequences): the text itself when nothing changes, else a copy
// that lives for the run.
const char* host_text_to_utf8(const char* text);
const char* host_text_to_latin1(const char* text);
// Value of a multi-character constant: the bytes joined most significant
// first (the target is big-endian, 8-bit char).
uint64_t multichar_value(int length, const unsigned char* bytes);
// A UTF-16 copy of a UTF-8 name in a shared buffer; *has_non_ascii tells
// whether any byte was 0x80 or above.
const char16_t* utf8_to_wide_name(const char* name, bool* has_non_ascii);

// ---------------------------------------------------------------------------
// Printable strings.

// Appends the text to `out`: with escape_quotes a '"' or '\' gets a '\'
// before it; with escape_controls a newline becomes "\n" and any other
// non-printable byte "\ooo"; multibyte characters are copied whole.
// Answers the number of characters appended.
size_t printable_text(const char* text, std::string& out, bool escape_quotes, bool escape_controls);
// printable_text without escapes, in a shared buffer.
const char* printable_host_string(const char* text);
// Writes the text with both escapes to `stream` (the preprocessed output).
void write_escaped_text(FILE* stream, bool escape_quotes, const char* text);

// ---------------------------------------------------------------------------
// Unique names.

void set_unique_name_prefix(const char* text);
const char* get_unique_name_prefix();
// The current unit's prefix, made once per unit: "_<n>_<base name>_<A>[_<B>]"
// with every character that is not a letter or digit turned into '_'.
const char* make_unique_name_prefix(const char* text);
// Replaces every character that is not a letter or digit by '_'.
void make_identifier_chars(char* text);

// ---------------------------------------------------------------------------
// Host errors, timing and the end of the compilation.

// The catastrophe `number` naming `name` and the system's reason for the
// last error ("(cannot determine reason)" when there is none).
[[noreturn]] void host_error_fatal(int number, const char* name);

struct run_time_stamp {
  long cpu_ms = 0;        // processor time
  double wall_seconds = 0;
};
void take_time_stamp(run_time_stamp* stamp);
// "Total compilation time" with processor and wall-clock seconds.
void print_total_time(const run_time_stamp* end, const run_time_stamp* start);

// Shuts the assembly output down, then exits with the code.
[[noreturn]] void exit_with_code(int code);
// Ends the compilation by its final severity: 2 exits with 0 (or as 3 when
// the back end reported), 3 and 4 by the warning rules, 6 with 2, 7 and 8
// with 4 ("Compilation terminated."), anything else aborts ("Compilation
// aborted." for 9).
[[noreturn]] void exit_compilation(int final_severity);
// Notes dropped diagnostics first, then exit_compilation.
[[noreturn]] void flush_and_exit_compilation(int final_severity);
// Difference of the first unequal unsigned bytes, 0 when equal.
int compare_bytes(size_t length, const void* a, const void* b);

// Installs the interrupt (unless ignored) and termination handler: only
// async-signal-safe work (the error output's kept diagnostics written out,
// with its last lines), then status 4.
void install_terminating_handlers();
// The run's exit claims its end ahead of its last exit handler (before it
// writes an output an interruption would also write): false when a
// signal's handler has begun ending the run, which then ends it.
bool claim_run_end_for_exit_now();
// A failed allocation that the printer cannot report (another thread's, or
// one while a message is printed): message 4 without a position, written
// whole with async-signal-safe calls, the run's files removed, status 4.
// Only the first thread to end the run reports; any other waits for it.
// end_claimed: this thread claimed the run's end for its exit already.
[[noreturn]] void end_run_out_of_memory(bool end_claimed);
