// The front end's host environment.
#include "cfe/driver/host_envir.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <deque>
#include <locale.h>
#include <unistd.h>

#include "cfe/driver/ctrl_to_fe.h"
#include "cfe/driver/fe_option_proc.h"
#include "cfe/diag/diag_catalogue.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/host_files.h"
#include "cfe/driver/trans_unit.h"
#include "com/driver/errors.h"
#include "com/driver/host_layer.h"
#include "com/driver/version.h"
#include "cor/output/asm_output.h"

// Gives the front end its view of the host: locales and character conversion, printable text,
// unique-name prefixes, timing, and the ways a run can end. init_host_envir_early runs first and
// creates the locales; source_locale then selects the rules for reading multibyte source text, and
// set_locale_by_name or the start of a unit can change it. Conversions either return a static
// buffer that the next call overwrites or a text kept for the whole run. The normal exit, the
// signal handler and the out-of-memory path compete for run_end_owner, so that only one of them
// settles the exit status and the fate of the output files.
int sjis_mode = 0;
// Taken from WENDO_BASE at start-up, empty when that variable is unset.
std::string base_directory;
// Must be set before init_host_envir_module, which builds the library path list only when this is
// true.
bool libpath_in_use = false;
bool diag_suppressed_by_limit = false;

// These handles live for the run. sjis_locale may be the same handle as system_locale, so neither
// may be freed on its own.
static locale_t system_locale = nullptr;
static locale_t sjis_locale = nullptr;
static locale_t source_locale = nullptr;
// The locale the last "#pragma setlocale" made: the one such locale alive,
// freed when another pragma replaces it.
static locale_t pragma_locale = nullptr;
// Null until a prefix is set or made; make_unique_name_prefix then returns this same text until it
// is cleared.
static const char* unique_name_prefix = nullptr;

// The front end's error stream (standard error until an option names one).
static FILE* diag_out() { return diag_stream ? diag_stream : stderr; }

// Copies of host texts that live for the run.
static std::deque<std::string> permanent_texts;

// A deque does not move its existing elements when it grows at the end, so pointers returned
// earlier stay valid. Callers must not free them.
static const char* permanent_copy(const std::string& text) {
  permanent_texts.push_back(text);
  return permanent_texts.back().c_str();
}

// ---------------------------------------------------------------------------
// Locales.

static locale_t make_ctype_locale(const char* name) {
  return newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(0));
}

// Names of the Japanese code page's locale on this host.
static const char* const sjis_locale_names[] = {"ja_JP.SJIS", "ja_JP.sjis", "ja_JP.Shift_JIS"};

// The spelling of the locale name differs between hosts, so the first one that can be created
// wins; null means the host has none of them.
static locale_t make_sjis_locale() {
  for (const char* name : sjis_locale_names)
    if (locale_t l = make_ctype_locale(name)) return l;
  return nullptr;
}

std::string default_system_locale_name() {
  // This override wins even when it is set to an empty text, unlike the variables below, where
  // empty counts as unset.
  if (const char* forced = std::getenv("WENDO_DEFAULT_SYSTEM_LOCALE")) return forced;
  // The order is the POSIX precedence for character types: with LC_ALL empty and LC_CTYPE set,
  // LC_CTYPE decides and LANG is not read.
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return "C";
}

static void make_system_locales() {
  std::string name = default_system_locale_name();
  system_locale = make_ctype_locale(name.c_str());
  // The environment may name a locale that is not installed, so UTF-8 and then the plain C locale
  // stand in for it.
  if (!system_locale) system_locale = make_ctype_locale("C.UTF-8");
  if (!system_locale) system_locale = make_ctype_locale("C");
  sjis_locale = make_sjis_locale();
  // Sharing the handle keeps Japanese mode working on a host without that locale, with the system
  // locale's rules.
  if (!sjis_locale) sjis_locale = system_locale;
  source_locale = sjis_mode ? sjis_locale : system_locale;
}

// Returns true on failure, and then the locale in force is left untouched.
bool set_locale_by_name(const char* name) {
  locale_t l = make_ctype_locale(name);
  if (!l) return true;
  if (pragma_locale) freelocale(pragma_locale);
  source_locale = pragma_locale = l;
  return false;
}

// Sets the process-wide character locale, while source_locale is a separate handle used through
// uselocale. Failing to get even C.UTF-8 is reported as catastrophic error 871.
void set_multibyte_locale() {
  const char* tried = "C.UTF-8";
  const char* made = nullptr;
  if (sjis_mode) {
    for (const char* name : sjis_locale_names)
      if ((made = std::setlocale(LC_CTYPE, name))) break;
  }
  // A code-page locale the host does not have maps to UTF-8, as the host's
  // own code pages do.
  if (!made) made = std::setlocale(LC_CTYPE, tried);
  if (!made) catastrophe_here_str(tried, 871);
  source_locale = sjis_mode ? sjis_locale : system_locale;
}

// ---------------------------------------------------------------------------
// Set-up.

void build_libpath_list() {
  // The current directory goes in before the entries of LIBPATH and is present even when that
  // variable is unset.
  dir_list_push(&libpath_list, cwd_name);
  const char* path = std::getenv("LIBPATH");
  if (!path) return;
  const char* p = path;
  while (*p) {
    const char* end = std::strchr(p, ';');
    std::string entry = end ? std::string(p, end) : std::string(p);
    // The entry string dies at the end of this pass, so the list is given a copy that lives for
    // the run. "a;b;" gives "a" and "b": the final semicolon adds no empty entry, but a leading or
    // doubled one does.
    dir_list_append(&libpath_list, permanent_copy(entry), 0, 0);
    if (!end) break;
    p = end + 1;
  }
}

void init_host_envir_early() {
  install_signal_handlers();
  // Exit handlers run in reverse order of registration, so this call must come before the atexit
  // below: the temporary files are then removed before the exit claims the end of the run.
  install_terminating_handlers();
  std::atexit(remove_temp_files);
  init_host_files_early();
  unique_name_prefix = nullptr;
  make_system_locales();
  const char* base = std::getenv("WENDO_BASE");
  base_directory = base ? base : "";
}

void init_host_envir_module() {
  // Each unit has its own include directory stack and unique-name prefix.
  register_tu_variable(sizeof include_dir_stack, &include_dir_stack, TU_SLOT_NONE);
  register_tu_variable(sizeof unique_name_prefix, &unique_name_prefix, TU_SLOT_NAME_PREFIX);
  if (libpath_in_use) build_libpath_list();
}

void init_host_envir_for_tu() {
  unique_name_prefix = nullptr;
  source_locale = sjis_mode ? sjis_locale : system_locale;
}

void reset_host_envir() { reset_interned_directories(); }

// ---------------------------------------------------------------------------
// Multibyte characters.

static bool locale_rules(bool use_locale) { return (use_locale || sjis_mode) && source_locale; }

// UTF-8 length of the character at s, 0 when it is not a valid form.
static int utf8_form_length(const unsigned char* s) {
  int length;
  if (s[0] < 0x80) return 1;
  if ((s[0] & 0xE0) == 0xC0) length = 2;
  else if ((s[0] & 0xF0) == 0xE0) length = 3;
  else if ((s[0] & 0xF8) == 0xF0) length = 4;
  else return 0;
  // The check stops at the first byte that is not a continuation byte. The terminating null is
  // such a byte, so a character cut off at the end of the text is not read past.
  for (int i = 1; i < length; ++i)
    if ((s[i] & 0xC0) != 0x80) return 0;
  return length;
}

// Counts the first byte and the continuation bytes after it, so that one broken character is
// skipped as a unit: E2 82 41 gives 2, and the 41 is read as a character of its own. The result is
// at least 1, which keeps scanning loops moving.
static int invalid_utf8_length(const unsigned char* s) {
  int length = 1;
  while (s[length] >= 0x80 && s[length] <= 0xBF) ++length;
  return length;
}

// UTF-8 rules: no check for over-long forms or surrogates.
static int decode_utf8(const unsigned char* s, bool* invalid, uint32_t* code) {
  *invalid = false;
  *code = 0;
  int length = utf8_form_length(s);
  if (!length) {
    *invalid = true;
    return invalid_utf8_length(s);
  }
  // Indexed by the length; each mask removes the length marker from the lead byte. For E2 82 AC
  // the value goes from 0x02 to 0x82 to 0x20AC.
  static const unsigned char lead_mask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  uint32_t value = s[0] & lead_mask[length];
  for (int i = 1; i < length; ++i) value = value << 6 | (s[i] & 0x3F);
  *code = value;
  return length;
}

// Returns the number of bytes to step over, at least 1 even for invalid or empty text. Only the
// first character is looked at.
int mbchar_length(const char* text, bool* invalid, bool use_locale) {
  *invalid = false;
  const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
  if (locale_rules(use_locale)) {
    // uselocale switches the calling thread only, and the old locale is put back at once so that
    // other library calls are not affected.
    locale_t old = uselocale(source_locale);
    std::mbstate_t state{};
    // strnlen keeps the scan inside the text when fewer than five bytes are left before the
    // terminating null.
    size_t n = std::mbrlen(text, strnlen(text, 5), &state);
    uselocale(old);
    if (n == 0 || n == static_cast<size_t>(-1) || n == static_cast<size_t>(-2)) {
      // An empty text also lands here but is not marked invalid; its length is still given as 1.
      if (*text) *invalid = true;
      return 1;
    }
    return static_cast<int>(n);
  }
  int length = utf8_form_length(s);
  if (length) return length;
  *invalid = true;
  return invalid_utf8_length(s);
}

// Returns the bytes consumed and stores the character in code, which stays 0 when the sequence is
// invalid. Under locale rules an invalid sequence consumes one byte; under UTF-8 rules it takes
// the continuation bytes along.
int decode_mbchar(bool* invalid, const char* text, bool use_locale, uint32_t* code) {
  *invalid = false;
  *code = 0;
  const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
  if (locale_rules(use_locale)) {
    locale_t old = uselocale(source_locale);
    std::mbstate_t state{};
    wchar_t wide = 0;
    size_t n = std::mbrtowc(&wide, text, strnlen(text, 5), &state);
    uselocale(old);
    if (n == static_cast<size_t>(-1) || n == static_cast<size_t>(-2)) {
      *invalid = true;
      return 1;
    }
    *code = static_cast<uint32_t>(wide);
    return n == 0 ? 1 : static_cast<int>(n);
  }
  return decode_utf8(s, invalid, code);
}

// Writes up to four bytes without a terminating null and returns their number. For example, 0xE9
// becomes C3 A9.
int utf8_encode(uint32_t code, char* out) {
  if (code < 0x80) {
    out[0] = static_cast<char>(code);
    return 1;
  }
  if (code < 0x800) {
    out[0] = static_cast<char>(0xC0 | code >> 6);
    out[1] = static_cast<char>(0x80 | (code & 0x3F));
    return 2;
  }
  if (code < 0x10000) {
    out[0] = static_cast<char>(0xE0 | code >> 12);
    out[1] = static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out[2] = static_cast<char>(0x80 | (code & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (code >> 18 & 0x07));
  out[1] = static_cast<char>(0x80 | (code >> 12 & 0x3F));
  out[2] = static_cast<char>(0x80 | (code >> 6 & 0x3F));
  out[3] = static_cast<char>(0x80 | (code & 0x3F));
  return 4;
}

// Returns the number of units written, or 0 with out untouched when the code lies beyond 0x10FFFF.
// 0x1F600 less 0x10000 is 0xF600, whose upper part 0x3D and lower ten bits 0x200 give D83D DE00.
int utf32_to_utf16(uint32_t code, char16_t* out) {
  if (code < 0x10000) {
    out[0] = static_cast<char16_t>(code);
    return 1;
  }
  if (code > 0x10FFFF) return 0;
  code -= 0x10000;
  out[0] = static_cast<char16_t>(0xD800 + (code >> 10));
  out[1] = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
  return 2;
}

// out needs room for MB_LEN_MAX bytes and gets no added terminator. A character the locale cannot
// express becomes one question mark with invalid set.
int wide_to_mb(uint32_t code, char* out, bool* invalid) {
  *invalid = false;
  locale_t old = uselocale(source_locale ? source_locale : LC_GLOBAL_LOCALE);
  std::mbstate_t state{};
  size_t n = std::wcrtomb(out, static_cast<wchar_t>(code), &state);
  uselocale(old);
  if (n == static_cast<size_t>(-1)) {
    out[0] = '?';
    *invalid = true;
    return 1;
  }
  return static_cast<int>(n);
}

// length is the byte count of the input on entry and of the result on return. The result is valid
// until the next call, and one invalid sequence is enough to set the flag for the whole text.
const char* mb_text_to_utf8(const char* text, size_t* length, bool* invalid) {
  static std::string buffer;
  buffer.clear();
  buffer.reserve(*length * 2 > 1024 ? *length * 2 : 1024);
  *invalid = false;
  size_t i = 0;
  while (i < *length) {
    bool bad;
    uint32_t code;
    int n = decode_mbchar(&bad, text + i, true, &code);
    if (bad) *invalid = true;
    char bytes[4];
    // An invalid sequence becomes a single question mark, and i then moves on by the bytes it took
    // up.
    buffer.append(bytes, static_cast<size_t>(utf8_encode(bad ? '?' : code, bytes)));
    i += static_cast<size_t>(n);
  }
  *length = buffer.size();
  return buffer.c_str();
}

const char* utf8_to_mb_text(const char* text) {
  static std::string buffer;
  buffer.clear();
  for (const char* p = text; *p;) {
    bool bad;
    uint32_t code;
    p += decode_utf8(reinterpret_cast<const unsigned char*>(p), &bad, &code);
    char bytes[MB_LEN_MAX];
    // Starts as the decoding result, since wide_to_mb, which sets it otherwise, is called only for
    // valid input.
    bool missing = bad;
    int n = bad ? 0 : wide_to_mb(code, bytes, &missing);
    if (missing)
      buffer += '?';
    else
      buffer.append(bytes, static_cast<size_t>(n));
  }
  return buffer.c_str();
}

// Decodes host text with the system locale; false when nothing changes.
template <class Emit>
static bool convert_host_text(const char* text, Emit emit) {
  bool all_ascii = true;
  for (const char* p = text; *p; ++p)
    if (static_cast<unsigned char>(*p) >= 0x80) all_ascii = false;
  // ASCII text is returned as it is, without touching the locale or calling emit.
  if (all_ascii) return false;
  locale_t old = uselocale(system_locale ? system_locale : LC_GLOBAL_LOCALE);
  // One state serves the whole text, because a stateful encoding carries its shift state from one
  // character to the next.
  std::mbstate_t state{};
  size_t remaining = std::strlen(text);
  const char* p = text;
  while (remaining > 0) {
    wchar_t wide;
    size_t n = std::mbrtowc(&wide, p, remaining, &state);
    if (n == static_cast<size_t>(-1) || n == static_cast<size_t>(-2) || n == 0) {
      // All ones stands for an undecodable byte. The conversion state is unspecified after an
      // error, so it is reset, and one byte is skipped before decoding resumes.
      emit(static_cast<uint32_t>(-1));
      state = std::mbstate_t{};
      n = 1;
    } else {
      emit(static_cast<uint32_t>(wide));
    }
    p += n;
    remaining -= n;
  }
  uselocale(old);
  return true;
}

const char* host_text_to_utf8(const char* text) {
  std::string out;
  bool changed = convert_host_text(text, [&](uint32_t code) {
    char bytes[4];
    out.append(bytes, static_cast<size_t>(utf8_encode(code == static_cast<uint32_t>(-1) ? '?' : code, bytes)));
  });
  // The caller gets back its own pointer when nothing changed, otherwise a copy kept for the run;
  // the result therefore may live only as long as the argument.
  if (!changed || out == text) return text;
  return permanent_copy(out);
}

const char* host_text_to_latin1(const char* text) {
  std::string out;
  // The all-ones mark for undecodable bytes is also above 255, so it turns into a question mark
  // without a separate test.
  bool changed = convert_host_text(text, [&](uint32_t code) { out += code > 255 ? '?' : static_cast<char>(code); });
  if (!changed || out == text) return text;
  return permanent_copy(out);
}

// The first byte ends up most significant: "ab" gives 0x6162. Beyond eight bytes the earliest ones
// are shifted out, and a length of 0 gives 0.
uint64_t multichar_value(int length, const unsigned char* bytes) {
  uint64_t value = 0;
  for (int i = 0; i < length; ++i) value = value << 8 | bytes[i];
  return value;
}

const char16_t* utf8_to_wide_name(const char* name, bool* has_non_ascii) {
  static std::u16string buffer;
  buffer.clear();
  *has_non_ascii = false;
  for (const char* p = name; *p;) {
    if (static_cast<unsigned char>(*p) >= 0x80) *has_non_ascii = true;
    bool bad;
    uint32_t code;
    int n = decode_utf8(reinterpret_cast<const unsigned char*>(p), &bad, &code);
    // The lead byte was tested above; this covers the other bytes of the sequence.
    for (int i = 1; i < n; ++i)
      if (static_cast<unsigned char>(p[i]) >= 0x80) *has_non_ascii = true;
    char16_t units[2];
    int count = utf32_to_utf16(code, units);
    // A four-byte form can carry values up to 0x1FFFFF, and those above 0x10FFFF have no UTF-16
    // form.
    if (count == 0) assertion_failed("host_util", __LINE__);
    buffer.append(units, static_cast<size_t>(count));
    p += n;
  }
  return buffer.c_str();
}

// ---------------------------------------------------------------------------
// Printable strings.

size_t printable_text(const char* text, std::string& out, bool escape_quotes, bool escape_controls) {
  // The console takes UTF-8, so the text is not converted first.
  size_t before = out.size();
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  // Appends to out, which the caller need not clear, and the return value counts only the bytes
  // added here.
  while (*p) {
    if (*p >= 0x80) {
      bool bad;
      uint32_t code;
      int n = decode_utf8(p, &bad, &code);
      // A valid multibyte character is copied whole, even with escape_controls set. An invalid one
      // falls through and is handled byte by byte, so a stray FF comes out as \377 when controls
      // are escaped.
      if (!bad) {
        out.append(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
        p += n;
        continue;
      }
    }
    unsigned char c = *p++;
    if (escape_quotes && (c == '"' || c == '\\')) {
      out += '\\';
      out += static_cast<char>(c);
    } else if (escape_controls && (c < 0x20 || c >= 0x7F)) {
      if (c == '\n') {
        out += "\\n";
      } else {
        char octal[8];
        // Three digits are written in each case, so that a digit following in the text cannot be
        // taken as part of the escape: a tab before "1" gives \0111.
        std::snprintf(octal, sizeof octal, "\\%03o", c & 0xFF);
        out += octal;
      }
    } else {
      out += static_cast<char>(c);
    }
  }
  return out.size() - before;
}

const char* printable_host_string(const char* text) {
  static std::string buffer;
  buffer.clear();
  printable_text(text, buffer, false, false);
  return buffer.c_str();
}

void write_escaped_text(FILE* stream, bool escape_quotes, const char* text) {
  std::string out;
  printable_text(text, out, escape_quotes, true);
  std::fputs(out.c_str(), stream);
}

// ---------------------------------------------------------------------------
// Unique names.

void set_unique_name_prefix(const char* text) { unique_name_prefix = text ? permanent_copy(text) : nullptr; }

const char* get_unique_name_prefix() { return unique_name_prefix; }

void make_identifier_chars(char* text) {
  for (char* p = text; *p; ++p) {
    char c = *p;
    // Explicit ranges keep the result independent of the locale; each byte of a multibyte
    // character becomes its own underscore.
    bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alnum) *p = '_';
  }
}

// Part A of the prefix when the primary source file has no status.
static const char no_file_time_text[] = "no_time";

// Builds the prefix once and returns the stored one afterwards. The parts are the length of the
// base name, the base name, and either the given text or the file time with the current directory.
// For base name "a.c" and text "xy" the result is _3_a_c_xy.
const char* make_unique_name_prefix(const char* text) {
  if (unique_name_prefix) return unique_name_prefix;
  const char* file = primary_input_name ? primary_input_name : "";
  std::string a, b;
  bool has_b = false;
  if (text) {
    a = text;
  } else {
    if (!file_time_text(file, false, a)) a = no_file_time_text;
    b = cwd_name ? cwd_name : "";
    has_b = true;
  }
  // The extra 1 is the underscore between the two parts. Anything longer than eight characters is
  // replaced by eight hex digits.
  if (a.size() + b.size() + (has_b ? 1 : 0) > 8) {
    uint32_t crc = crc32_string(0, a.c_str());
    // The checksum continues from the first part, so the file time and the directory both
    // influence the digits.
    if (has_b) crc = crc32_string(crc, b.c_str());
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08lx", static_cast<unsigned long>(crc));
    a = hex;
    has_b = false;
  }
  const char* base = base_name_of(file);
  std::string prefix = "_" + std::to_string(std::strlen(base)) + "_" + base + "_" + a;
  if (has_b) prefix += "_" + b;
  make_identifier_chars(prefix.data());
  unique_name_prefix = permanent_copy(prefix);
  return unique_name_prefix;
}

// ---------------------------------------------------------------------------
// Host errors and timing.

void host_error_fatal(int number, const char* name) {
  // Read first, because later library calls may change errno.
  int error = errno;
  catastrophe_at_str_str(number, name, error ? std::strerror(error) : "(cannot determine reason)", &error_position);
}

void take_time_stamp(run_time_stamp* stamp) {
  // Processor time of the whole process: with a million clock ticks per second, 2500000 ticks give
  // 2500 milliseconds.
  stamp->cpu_ms = static_cast<long>(static_cast<double>(std::clock()) * 1000.0 / CLOCKS_PER_SEC);
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  stamp->wall_seconds = static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

void print_total_time(const run_time_stamp* end, const run_time_stamp* start) {
  double cpu_ms = static_cast<double>(end->cpu_ms) - static_cast<double>(start->cpu_ms);
  // Makes up for one wrap of a 32-bit millisecond count: a start of 2147483000 and an end of
  // -2147483296 give 1000 milliseconds.
  if (end->cpu_ms < 0) cpu_ms += 4294967296.0;
  std::fprintf(diag_out(), "%-30s %10.2f (CPU) %10.2f (elapsed)\n", "Total compilation time", cpu_ms / 1000.0,
               end->wall_seconds - start->wall_seconds);
}

int compare_bytes(size_t length, const void* a, const void* b) {
  const unsigned char* x = static_cast<const unsigned char*>(a);
  const unsigned char* y = static_cast<const unsigned char*>(b);
  for (size_t i = 0; i < length; ++i)
    if (x[i] != y[i]) return x[i] - y[i];
  return 0;
}

// ---------------------------------------------------------------------------
// The end of the compilation.

void exit_with_code(int code) {
  // The failure is noted before the output's exit handler and the registered exit handlers run.
  if (code != 0) note_failed_run();
  asm_output_exit_handler();
  std::exit(code);
}

void exit_compilation(int final_severity) {
  if (final_severity == 7 || final_severity == 8) std::fputs("Compilation terminated.\n", diag_out());
  if (final_severity == 9) std::fputs("Compilation aborted.\n", diag_out());
  switch (final_severity) {
    case 2:
      // Severity 2 ends with status 0 only while the back end has recorded no error level;
      // otherwise it takes the same path as 3 and 4.
      if (be_error_level == 0) exit_with_code(0);
      [[fallthrough]];
    case 3:
    case 4:
      exit_on_warnings();
    case 6:
      exit_with_code(2);
    case 7:
    case 8:
      exit_with_code(4);
    default:
      // abort runs no exit handlers, so the streams are flushed and the error output is written
      // here first. Severity 9 comes this way, as does any value without a case.
      std::fflush(diag_out());
      write_error_output();
      std::fflush(stdout);
      std::abort();
  }
}

void flush_and_exit_compilation(int final_severity) {
  if (diag_suppressed_by_limit)
    std::fputs("Warning: Some diagnostics were suppressed due to use of Xdiaglimit\n", diag_out());
  exit_compilation(final_severity);
}

// Interrupt and termination: only async-signal-safe calls from here on.
static void write_text(int fd, const char* text) {
  size_t length = std::strlen(text);
  while (length > 0) {
    // write may accept only part of the text, so the rest is sent in further calls. An error or a
    // zero count ends the loop, so that the handler cannot spin here.
    ssize_t n = write(fd, text, length);
    if (n <= 0) return;
    text += n;
    length -= static_cast<size_t>(n);
  }
}

// Who ends the run: an interruption's handler (outputs removed, status 4)
// or the run's own exit. The run's threads exit on their own, so without
// this claim a thread ending with status 0 could beat a handler that had
// just removed the outputs: status 0 and no object.
namespace {
// The value leaves 0 once and does not change again, so the first claim decides how the run ends.
std::atomic<int> run_end_owner{0};  // 0 nobody yet, 1 a handler, 2 the exit
// A lock inside the atomic could be held by the very thread the signal interrupted, and the
// handler would then wait forever.
static_assert(std::atomic<int>::is_always_lock_free, "used from a signal handler");

// The last of the exit handlers: the exit goes on only when no handler has
// begun ending the run; otherwise that handler ends it.
void claim_run_end_for_exit() {
  if (!claim_run_end_for_exit_now())
    for (;;) pause();
}
}  // namespace

bool claim_run_end_for_exit_now() {
  int nobody = 0;
  // A failed exchange loads the current owner into nobody. Finding 2 there means the exit has
  // already claimed the end, so repeated calls also return true; only a claim by a handler gives
  // false.
  return run_end_owner.compare_exchange_strong(nobody, 2) || nobody == 2;
}

// The end of a run that a handler ends: the error output gets the
// diagnostics kept for it and `text` (in one piece), the run's files go,
// status 4.
[[noreturn]] static void end_run_from_handler(const char* text) {
  if (!write_interrupted_output_from_signal(text)) {
    int fd = diag_stream ? fileno(diag_stream) : STDERR_FILENO;
    if (fd < 0) fd = STDERR_FILENO;
    write_text(fd, text);
  }
  // _exit skips the exit handlers, so the files must be removed here by hand, before the process
  // ends.
  remove_run_files_from_signal();
  _exit(4);
}

static void terminating_handler(int signal_number) {
  // The exit has begun with its outputs in place: it ends the run.
  int nobody = 0;
  if (!run_end_owner.compare_exchange_strong(nobody, 1)) return;
  recorded_signal = signal_number;
  end_run_from_handler(diag_suppressed_by_limit
                           ? "\nWarning: Some diagnostics were suppressed due to use of Xdiaglimit\nCompilation terminated.\n"
                           : "\nCompilation terminated.\n");
}

void end_run_out_of_memory(bool end_claimed) {
  int nobody = 0;
  // A caller that already holds the exit's claim passes end_claimed, and may go on although the
  // owner is 2. With owner 1, or 2 without that argument, the thread waits below.
  if (!run_end_owner.compare_exchange_strong(nobody, 1) && !(end_claimed && nobody == 2)) {
    // Another thread is ending the run (or reporting its own failure):
    // this one writes nothing and waits for the process to end.
    for (;;) pause();
  }
  // Message 4 as the printer gives it without a position, put together
  // without allocating.
  static char text[256];
  std::size_t n = 0;
  auto add = [&n](const char* s) {
    // One byte is kept for the terminating null, so at most 255 characters are stored and longer
    // text is cut off.
    for (; *s && n + 1 < sizeof text; ++s) text[n++] = *s;
  };
  add(severity_label(ds_catastrophe, false));
  if (display_error_number) add(" 4");
  add(": ");
  add(message_text(4));
  add("\n\n");
  if (diag_suppressed_by_limit) add("Warning: Some diagnostics were suppressed due to use of Xdiaglimit\n");
  add("Compilation terminated.\n");
  text[n] = 0;
  end_run_from_handler(text);
}

void install_terminating_handlers() {
  // Registered first, so it runs after every other exit handler.
  std::atexit(claim_run_end_for_exit);
  struct sigaction action {};
  action.sa_handler = terminating_handler;
  sigemptyset(&action.sa_mask);
  // One interruption at a time: a second one waits for the first to end.
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&action.sa_mask, sig);
  // Hang-up and quit end the run like an interrupt: with no partial output
  // left. A signal that the caller set to be ignored (nohup) stays so.
  for (int sig : {SIGINT, SIGHUP, SIGQUIT}) {
    struct sigaction previous {};
    // A null new action only queries the present one, so an ignored signal can be recognised
    // before anything is changed.
    sigaction(sig, nullptr, &previous);
    if (previous.sa_handler != SIG_IGN) sigaction(sig, &action, nullptr);
  }
  // Installed without that query, so termination is handled even when the caller had set it to be
  // ignored.
  sigaction(SIGTERM, &action, nullptr);
}
