// Back-end messages, fatal and internal error reports, and the back-end
// exit decision.
#include "com/driver/errors.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "assembler/cia_ring.h"
#include "cfe/mangle/demangle.h"
#include "cfe/diag/diag_bridge.h"
#include "cfe/driver/host_files.h"
#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/driver/host_layer.h"
#include "com/driver/opt_gate.h"
#include "com/ir/src_pos.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "com/driver/trace.h"

// Formats and prints the back end's messages, tracks how badly the run has gone and decides its
// exit status. Text comes by three routes: Report_Msg looks up a catalogue row, the numbered
// messages get theirs from the front end through diag_bridge_message, and the free-form ones bring
// their own format. Reports raise be_error_level and be_error_count, which Terminate_Compilation
// weighs at the end, while fatal reports end the process through a catalogue message. The site,
// position and file names below are read when a report is made, so they must be set before it.
const char* error_site_file = nullptr;
int error_site_line = 0;
int min_print_severity = 3;
int catalogue_error_count = 0;
// Highest level reached so far: 0 nothing, 1 remarks, 2 warnings, 3 errors. In this file it
// changes only through raise_level, so a later, milder message cannot lower it.
int be_error_level = 0;
int be_error_count = 0;
bool blow_up_active = false;
bool std_violation_seen = false;
// Starts non-null, so current_file_name falls back to primary_source_name only after this has been
// set to null.
const char* source_file_name = "?";
const char* primary_source_name = nullptr;
int32_t current_src_pos = 0;
const char* current_phase_name = "Just beginning";
int positioned_errors_on = 1;
int in_system_header = 0;

const char bug_report_request[] =
    "\n\nPlease submit a full bug report, with preprocessed source and the full command line to "
    "reproduce this error.\nPreprocessed source can be generated using the -Xpreprocess command "
    "line option.\nThis will create a .i file in the current working directory containing full "
    "preprocessed source.\n";

int exit_status_for_message(int message_number) {
  (void)message_number;
  return 4;
}

// ---------------------------------------------------------------------------
// Small text helpers.

static std::string vformat(const char* format, va_list args) {
  if (!format) return std::string();
  va_list copy;
  va_copy(copy, args);
  char small[512];
  // The first pass uses up the copy, which leaves args intact for a second pass when the text is
  // too long. A length of 511 still fits with its terminator; 512 takes the second pass, into a
  // string with one extra byte for the terminator that is then cut off.
  int length = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (length < 0) return std::string();
  if (static_cast<size_t>(length) < sizeof small) return std::string(small, length);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, args);
  text.resize(static_cast<size_t>(length));
  return text;
}

static std::string format(const char* format, ...) KORVO_PRINTF(1, 2);
static std::string format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = vformat(format, args);
  va_end(args);
  return text;
}

static void raise_level(int level) {
  if (be_error_level < level) be_error_level = level;
}

// The name after the last '/' (or, with also_backslash, the last '\').
static const char* after_last_separator(const char* name, bool also_backslash) {
  const char* slash = std::strrchr(name, '/');
  if (slash) return slash + 1;
  // A backslash counts only when the name has no slash at all: "a/b\c.cpp" gives "b\c.cpp" even
  // with also_backslash.
  if (also_backslash) {
    const char* backslash = std::strrchr(name, '\\');
    if (backslash) return backslash + 1;
  }
  return name;
}

static const char* current_file_name() {
  if (source_file_name) return source_file_name;
  if (primary_source_name) return primary_source_name;
  return "<unknown>";
}

// ---------------------------------------------------------------------------
// The catalogue.

namespace {
struct msg_category {
  int number;
  const msg_entry* rows;  // ended by a row of number -1
  const char* name;
};

template <class... Kinds>
constexpr uint8_t count_kinds(Kinds...) {
  return sizeof...(Kinds);
}

// Turns each entry of errors.def into a table row. The argument count is derived from the kinds
// listed, so the two cannot disagree; an entry without kinds gets a count of 0.
#define BE_MSG(number, flags, text, ...) \
  {number, static_cast<uint16_t>(flags), text, count_kinds(__VA_ARGS__), {__VA_ARGS__}},
constexpr msg_entry global_msgs[] = {
#include "com/driver/errors.def"
    {-1, 0, nullptr, 0, {}},
};
#undef BE_MSG
}  // namespace

// Rows of one category: the catalogue keeps all rows in one table sorted by
// number, so the categories are slices of it.
static constexpr const msg_entry* category_rows(int category) {
  // The result points into the shared table and has no end of its own: the rows run on into the
  // next category, so whoever walks them must also check the category. The end row needs its own
  // test because -1 / 1000 is 0, a valid category number.
  for (const msg_entry* row = global_msgs; row->number != -1; ++row)
    if (row->number / 1000 == category) return row;
  return nullptr;
}

static constexpr msg_category categories[] = {
    {0, nullptr, "Unix"},
    {1, category_rows(1), "Global"},
    {2, nullptr, "ACIR Reader"},
    {3, nullptr, "Global Optimizer"},
    {-2, nullptr, nullptr},
    {5, nullptr, "Global Register Allocator"},
    {-2, nullptr, nullptr},
    {7, category_rows(7), "Code Generator"},
    {-2, nullptr, nullptr},
    {9, nullptr, "Target Code"},
    {10, nullptr, "Driver"},
    {11, nullptr, "Scanner/Parser/Semantics"},
    {12, category_rows(12), "ACIR Builder"},
    {-1, nullptr, nullptr},
};

// Takes the category from the thousands, so 1048 is sought among the rows of category 1. Numbers
// in a category without rows, and numbers that have no row, get row 1000 instead, so the result is
// never null.
const msg_entry* find_msg_entry(int number) {
  int category = number / 1000;
  for (const msg_category* c = categories; c->number != -1; ++c) {
    if (c->number != category || !c->rows) continue;
    // Stops at the first row of another category, which is why the table must stay sorted: a row
    // placed outside its own thousand would not be found.
    for (const msg_entry* row = c->rows; row->number != -1 && row->number / 1000 == category; ++row)
      if (row->number == number) return row;
  }
  // Row 1000 must exist in the catalogue, since without it this call would repeat itself without
  // end.
  return find_msg_entry(1000);
}


namespace {
// Holds one argument after it was read from the va_list. Only the member that matches its kind is
// filled; text is a copy, so rendering does not depend on the caller's string.
struct msg_arg {
  long long integer = 0;
  double real = 0;
  std::string text;
};
}  // namespace

// Replaces each conversion of `text` by the next argument, formatted by the
// conversion with the argument's own type.
static std::string render_msg(const char* text, const msg_arg* args, const uint8_t* kinds, int count) {
  std::string out;
  int next = 0;
  for (const char* p = text; *p; ++p) {
    if (*p != '%') {
      out += *p;
      continue;
    }
    if (p[1] == '%') {
      out += '%';
      ++p;
      continue;
    }
    const char* start = p++;
    while (*p && std::strchr("-+ #0123456789.", *p)) ++p;
    while (*p == 'l' || *p == 'h') ++p;
    // A conversion cut off by the end of the text is dropped.
    if (!*p) break;
    std::string conversion_text(start, p + 1);
    if (next >= count) {
      out += conversion_text;  // a conversion without an argument stays as written
      continue;
    }
    const msg_arg& arg = args[next];
    switch (kinds[next++]) {
      case MSG_ARG_DOUBLE:
      case MSG_ARG_DOUBLE14:
        out += format(conversion_text.c_str(), arg.real);
        break;
      case MSG_ARG_STRING:
      case MSG_ARG_STRING6:
      case MSG_ARG_SYMBOL:
      case MSG_ARG_TN:
        // The argument's kind decides, not the letter in the text: these kinds were already turned
        // into strings, so the letter becomes 's' while flags and width stay. "%-8d" is printed as
        // "%-8s".
        conversion_text.back() = 's';
        out += format(conversion_text.c_str(), arg.text.c_str());
        break;
      default: {
        char conversion = conversion_text.back();
        conversion_text.pop_back();
        // The value is held as long long, so the length must be widened to match: "%5d" becomes
        // "%5lld". Unsigned conversions first cut the value to 32 bits, so that -1 under "%x"
        // prints ffffffff and not sixteen digits.
        conversion_text += "ll";
        conversion_text += conversion;
        out += conversion == 'x' || conversion == 'u' || conversion == 'X'
                   ? format(conversion_text.c_str(), static_cast<unsigned long long>(static_cast<uint32_t>(arg.integer)))
                   : format(conversion_text.c_str(), arg.integer);
      }
    }
  }
  return out;
}

// Reads the arguments in the order and with the types given by the row's kinds, so a caller's
// arguments must match its row exactly. A row may have at most seven arguments, the size of
// values. Null strings, symbols and TNs are shown as "(null)".
std::string format_msg(va_list args, const msg_entry* entry) {
  msg_arg values[7];
  int words = 0;
  for (int i = 0; i < entry->arg_count; ++i) {
    switch (entry->arg_kinds[i]) {
      case MSG_ARG_DOUBLE:
      case MSG_ARG_DOUBLE14:
        values[i].real = va_arg(args, double);
        words += 2;
        break;
      case MSG_ARG_STRING:
      case MSG_ARG_STRING6: {
        const char* s = va_arg(args, const char*);
        values[i].text = s ? s : "(null)";
        ++words;
        break;
      }
      case MSG_ARG_SYMBOL: {
        const ST* st = va_arg(args, const ST*);
        const char* name = st ? st->name : nullptr;
        values[i].text = name ? name : "(null)";
        ++words;
        break;
      }
      case MSG_ARG_TN: {
        const TN* tn = va_arg(args, const TN*);
        values[i].text = tn ? "tn" + std::to_string(tn->number) : std::string("(null)");
        ++words;
        break;
      }
      default:
        values[i].integer = va_arg(args, int);
        ++words;
    }
  }
  // A double counts as two words and everything else as one. Six doubles make 12 and pass; a
  // seventh argument of whatever kind goes over the limit and gives an empty text.
  if (words > 12) return std::string();
  return render_msg(entry->text, values, entry->arg_kinds, entry->arg_count);
}

[[noreturn]] static void end_with_message_status(int number) {
  // The outputs of a run ended by a message go (at exit), as after errors.
  note_failed_run();
  std::exit(exit_status_for_message(number));
}

// Counts first, then filters, then prints, so a message kept off the screen by min_print_severity
// can still make the run fail. Severities 4 and 5 return to the caller once printed; 6 and above
// end the process.
static void report_entry(int number, const msg_entry* entry, va_list args) {
  int severity = entry->severity_flags & MSG_SEVERITY_MASK;
  if (severity >= 4 && !(entry->severity_flags & MSG_NOT_COUNTED)) {
    ++catalogue_error_count;
    // Messages labelled "Error" make the run fail, like every other error.
    if (severity < 6) {
      raise_level(3);
      ++be_error_count;
    }
  }
  // Severity 2 is not printed even when min_print_severity is lowered to 2 or less.
  if (severity < min_print_severity || severity == 2) return;
  std::string text;
  // Such a row shows the requested number as its only argument and leaves args unread. This
  // matters for the fallback: entry may be row 1000 while number is still the one the caller asked
  // for.
  if (entry->severity_flags & MSG_ARG_IS_NUMBER) {
    msg_arg own;
    own.integer = number;
    text = render_msg(entry->text, &own, entry->arg_kinds, 1);
  } else {
    text = format_msg(args, entry);
  }
  // Flushing stdout first keeps the message behind the output that led to it when both streams go
  // to the same place.
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
  if (severity >= 6) end_with_message_status(number);
  // From the hundredth counted message on, 1019 follows the message just printed. Its row needs a
  // severity that ends the process, because with 4 or 5 it would arrive here again and report
  // itself over and over.
  if (severity >= 4 && catalogue_error_count >= 100) Report_Msg(1019);
}

void Report_Msg(int number, ...) {
  va_list args;
  va_start(args, number);
  report_entry(number, find_msg_entry(number), args);
  va_end(args);
}

// Report_Msg for messages whose arguments are all strings or ints known here.
[[noreturn]] static void report_strings(int number, ...) {
  va_list args;
  va_start(args, number);
  report_entry(number, find_msg_entry(number), args);
  va_end(args);
  // Severity 6 and 7 messages end the process inside report_entry.
  std::abort();
}

// ---------------------------------------------------------------------------
// Positions.

namespace {
// A position set by hand that takes precedence over current_src_pos. It is in force while file is
// non-null, so holding a null file has the same effect as releasing.
struct held_position {
  const char* file = nullptr;
  int line = 0;
  int column = 0;
};
held_position held;
}  // namespace

// Keeps the pointer and not a copy, so the file name must stay valid until the release.
void hold_report_position(const char* file, int line, int column) { held = {file, line, column}; }
void release_report_position() { held = {}; }

int Current_Source_Line() {
  if (held.file) return held.line;
  if (current_src_pos == 0) return 0;
  const char* file = nullptr;
  int file_number = 0, line = 0;
  Decode_Src_Pos(current_src_pos, &file, &file_number, &line);
  return line;
}

// Answers -1 when the line is known but the column is not, and 0 when there is no position at all.
// current_line_prefix leaves the column out only for -1.
int Current_Source_Column() {
  if (held.file) return held.column > 0 ? held.column : -1;
  return current_src_pos == 0 ? 0 : -1;
}

// File and line of a positioned report: an explicit position is decoded;
// without one (or when it decodes to no file) the current file names it.
static void position_file_line(bool explicit_pos, int32_t pos, const char** file, int* line) {
  // An explicit position passes over the held one. If it cannot be decoded, the raw position
  // number is given as the line, together with the current file.
  if (explicit_pos) {
    const char* decoded = nullptr;
    int file_number = 0, decoded_line = 0;
    // A position no row of the line-range table covers names no file.
    if (Decode_Src_Pos(pos, &decoded, &file_number, &decoded_line) >= 0 && decoded) {
      *file = decoded;
      *line = decoded_line;
    } else {
      *file = current_file_name();
      *line = pos;
    }
  } else {
    *file = held.file ? held.file : current_file_name();
    *line = Current_Source_Line();
  }
  *file = host_path_form(*file);
}

// ---------------------------------------------------------------------------
// Fatal reports.

const char* current_routine_name() {
  const char* name = Cur_PU_Name();
  return name ? name : "??";
}

// The prefix depends on what is known: with the trace flag on, the phase and the reporting site;
// otherwise the source file, with a line only when current_src_pos is set. The message is
// formatted here and handed on as a string argument, so percent signs in the finished text are not
// read as conversions.
void Fatal_Error(const char* fmt, ...) {
  std::string prefix;
  if (Query_Trace_Flag(TRACE_INFO, 4)) {
    const char* site = error_site_file ? after_last_separator(error_site_file, false) : "<unknown file>";
    prefix = format("Fatal Error: (%s phase) %s:%d", current_phase_name, site, error_site_line);
  } else if (current_src_pos != 0) {
    prefix = format("\"%s\", line %d, Fatal Error", current_file_name(), Current_Source_Line());
  } else {
    prefix = format("\"%s\", Fatal Error", current_file_name());
  }
  va_list args;
  va_start(args, fmt);
  std::string text = vformat(fmt, args);
  va_end(args);
  report_strings(1048, prefix.c_str(), text.c_str());
}

void Internal_Error(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string text = vformat(fmt, args);
  va_end(args);
  // Blow_Up does not return, so the rest is the report without the trace flag. That one names only
  // the site and leaves the formatted text out.
  if (Query_Trace_Flag(TRACE_INFO, 4)) Blow_Up("%s", text.c_str());
  std::string site = "<unknown category>";
  if (error_site_file) {
    site = after_last_separator(error_site_file, true);
    size_t dot = site.find_last_of('.');
    if (dot != std::string::npos) site.erase(dot);
  }
  std::string report =
      current_src_pos != 0
          ? format("\"%s\", line %d, Internal Error: %s.%d%s", current_file_name(), Current_Source_Line(),
                   site.c_str(), error_site_line, bug_report_request)
          : format("\"%s\", Internal Error: %s.%d%s", current_file_name(), site.c_str(), error_site_line,
                   bug_report_request);
  report_strings(1049, report.c_str());
}

void Blow_Up(const char* fmt, ...) {
  const char* raw_name = Cur_PU_Name();
  std::string routine = raw_name ? raw_name : "??";
  if (raw_name) {
    // The demangled name is allocated for the caller, hence the copy and the free. Without a
    // readable form the raw name stays.
    if (char* readable = demangle_name(raw_name, 9)) {
      routine = readable;
      std::free(readable);
    }
  }
  std::fflush(stdout);
  std::fflush(stderr);
  const char* site = error_site_file ? after_last_separator(error_site_file, false) : "<unknown file>";
  va_list args;
  va_start(args, fmt);
  std::string text = vformat(fmt, args);
  va_end(args);
  // Reached when building or printing the first report fails and calls back in here. The second
  // report therefore goes straight to stderr without the catalogue and aborts.
  if (blow_up_active) {
    std::fprintf(stderr, "Inf loop in Blow_Up: (%s. %s phase) %s:%d:%s\n", raw_name ? raw_name : "??",
                 current_phase_name, site, error_site_line, text.c_str());
    std::fflush(stderr);
    std::abort();
  }
  // Must be set before the header is built, since the calls that follow may themselves fail and
  // report.
  blow_up_active = true;
  std::string header = format("(%s:%1d. %s phase max_opts=%d)...\n%s", routine.c_str(), Current_Source_Line(),
                              current_phase_name, static_cast<int>(opt_step_counter), site);
  report_strings(1020, header.c_str(), error_site_line, text.c_str());
}

// ---------------------------------------------------------------------------
// Positioned messages with a front-end number.

static int default_severity(int kind) { return kind == 'w' ? 4 : 6; }

// Raises the error state for an effective severity: warnings level 2,
// every severity labelled "error" (5 and up) level 3 and, with `count`, the
// error count.
static void note_severity(int severity, bool count, bool remarks_count) {
  if (severity == 3 && remarks_count) raise_level(1);
  if (severity == 4) raise_level(2);
  if (severity >= 5) {
    raise_level(3);
    if (count) ++be_error_count;
  }
}

// Asks the front end for the labelled text of `number`; prints prefix,
// text with the caller's arguments and a newline. 0 when suppressed.
static int bridged_message(int number, int severity, const std::string& prefix, va_list args, bool count,
                           bool remarks_count) {
  // The bridge gets the severity by address and may change it, so the state below is raised by the
  // severity that comes back and not by the default. A suppressed message returns before it can
  // affect the exit status.
  const char* labelled = diag_bridge_message(number, &severity);
  if (!labelled) return 0;
  note_severity(severity, count, remarks_count);
  std::string text = vformat(labelled, args);
  // Unlike a catalogue message, one of severity 6 does not end the process here: it raises the
  // level to 3 and control returns to the caller.
  std::fflush(stdout);
  std::fprintf(stderr, "%s%s\n", prefix.c_str(), text.c_str());
  std::fflush(stderr);
  return 1;
}

int Cmd_Line_Msg_N(int kind, int number, va_list args) {
  return bridged_message(number, default_severity(kind), "Command line ", args, true, false);
}

int Cmd_Line_Error_N(int number, ...) {
  va_list args;
  va_start(args, number);
  int printed = Cmd_Line_Msg_N('e', number, args);
  va_end(args);
  return printed;
}

int Cmd_Line_Warning_N(int number, ...) {
  va_list args;
  va_start(args, number);
  int printed = Cmd_Line_Msg_N('w', number, args);
  va_end(args);
  return printed;
}

static std::string current_line_prefix() {
  const char* file;
  int line;
  position_file_line(false, 0, &file, &line);
  int column = Current_Source_Column();
  return column >= 0 ? format("%s(%1d, %1d): ", file, line, column) : format("%s(%1d): ", file, line);
}

int Msg_N_At_Current_Line(int kind, int number, va_list args) {
  return bridged_message(number, default_severity(kind), current_line_prefix(), args, true, false);
}

int Error_N_At_Current_Line(int number, ...) {
  // The switch is tested before anything else, so while it is off the error is neither printed nor
  // counted and the run can still succeed.
  if (!positioned_errors_on) return 0;
  va_list args;
  va_start(args, number);
  int printed = Msg_N_At_Current_Line('e', number, args);
  va_end(args);
  return printed;
}

int Warning_N_At_Current_Line(int number, ...) {
  if (!positioned_errors_on) return 0;
  va_list args;
  va_start(args, number);
  int printed = Msg_N_At_Current_Line('w', number, args);
  va_end(args);
  return printed;
}

static std::string position_prefix(int32_t pos) {
  const char* file;
  int line;
  position_file_line(true, pos, &file, &line);
  return format("%s(%1d): ", file, line);
}

int Error_N_At_Pos(int32_t pos, int number, ...) {
  va_list args;
  va_start(args, number);
  int printed = bridged_message(number, 6, position_prefix(pos), args, true, false);
  va_end(args);
  return printed;
}

// Does not look at positioned_errors_on, so it reports even while the current-line forms are
// switched off.
int Msg_N_At_Current_Pos(int number, ...) {
  const char* file;
  int line;
  position_file_line(false, 0, &file, &line);
  va_list args;
  va_start(args, number);
  int printed = bridged_message(number, 6, format("%s(%1d,%1d): ", file, line, Current_Source_Column()), args,
                                true, false);
  va_end(args);
  return printed;
}

// Starts as a warning. If the front end raises it to an error, be_error_count stays as it was, but
// level 3 alone makes the run fail. Remarks count here, unlike in the other numbered messages, and
// raise the level to 1, which matters once control quit is 2 or more.
int Msg_At_Pos(int number, int32_t pos, va_list args) {
  if (ctrl_num(CTRL_nosyswarn) && line_in_system_header(pos)) return 0;
  return bridged_message(number, 4, position_prefix(pos), args, false, true);
}

int Msg_At_Pos_Va(int32_t pos, int number, ...) {
  va_list args;
  va_start(args, number);
  int printed = Msg_At_Pos(number, pos, args);
  va_end(args);
  return printed;
}

int Msg_At_Current_Line(int number, ...) {
  // Tests the current in_system_header state, while Msg_At_Pos tests the position itself; either
  // one is enough to silence the message.
  if (ctrl_num(CTRL_nosyswarn) && in_system_header) return 0;
  va_list args;
  va_start(args, number);
  // The current position itself: decoding an already decoded line again
  // would name the wrong line inside included files.
  int printed = Msg_At_Pos(number, current_src_pos, args);
  va_end(args);
  return printed;
}

// ---------------------------------------------------------------------------
// Free-form reports.

static void print_free_form(const std::string& prefix, const char* fmt, va_list args) {
  std::string text = vformat(fmt, args);
  std::fflush(stdout);
  std::fprintf(stderr, "%s%s\n", prefix.c_str(), text.c_str());
  std::fflush(stderr);
}

int Cmd_Line_Error(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  print_free_form("Command line error: ", fmt, args);
  va_end(args);
  raise_level(3);
  ++be_error_count;
  return 1;
}

int Cmd_Line_Warning(const char* fmt, ...) {
  // With control diag at 0 the warning leaves no trace: the level is not raised, so control quit
  // cannot turn it into a failure.
  if (ctrl_num(CTRL_diag) == 0) return 0;
  va_list args;
  va_start(args, fmt);
  print_free_form("Command line warning: ", fmt, args);
  va_end(args);
  raise_level(2);
  return 1;
}

int Error_At_Pos(int32_t pos, const char* fmt, ...) {
  const char* file;
  int line;
  position_file_line(true, pos, &file, &line);
  va_list args;
  va_start(args, fmt);
  print_free_form(format("%s(%1d): error: ", file, line), fmt, args);
  va_end(args);
  raise_level(3);
  ++be_error_count;
  return 1;
}

int Error_At_Current_Pos(const char* fmt, ...) {
  const char* file;
  int line;
  position_file_line(false, 0, &file, &line);
  va_list args;
  va_start(args, fmt);
  print_free_form(format("%s(%1d,%1d): error: ", file, line, Current_Source_Column()), fmt, args);
  va_end(args);
  raise_level(3);
  ++be_error_count;
  return 1;
}

int Error_At_Current_Line(const char* fmt, ...) {
  if (!positioned_errors_on) return 0;
  const char* file;
  int line;
  position_file_line(false, 0, &file, &line);
  va_list args;
  va_start(args, fmt);
  print_free_form(format("%s(%1d): ", file, line), fmt, args);
  va_end(args);
  raise_level(3);
  ++be_error_count;
  return 1;
}

int Std_Violation(const char* fmt, ...) {
  // Noted before the control is tested, so the exit decision knows of the violation even when
  // nothing is printed. The level is not raised; only stddiag 2 makes it fail the run.
  std_violation_seen = true;
  if (ctrl_num(CTRL_stddiag) == 0) return 0;
  const char* file;
  int line;
  position_file_line(false, 0, &file, &line);
  va_list args;
  va_start(args, fmt);
  print_free_form(format("\"%s\", line %1d: standard-violation: ", file, line), fmt, args);
  va_end(args);
  return 1;
}

// ---------------------------------------------------------------------------
// The exit decision.

static bool back_end_run_succeeded() {
  int quit = ctrl_num(CTRL_quit);
  if (std_violation_seen && ctrl_num(CTRL_stddiag) == 2) return false;
  if (be_error_level >= 3) return false;
  if (be_error_level == 2 && quit >= 1) return false;
  if (be_error_level == 1 && quit >= 2) return false;
  // Each count made in this file comes with level 3, so this test decides only when other code has
  // changed the count or the level directly.
  return be_error_count == 0;
}

void Terminate_Compilation() {
  std::fflush(stdout);
  std::fflush(stderr);
  if (back_end_run_succeeded()) std::exit(0);
  // Only a failed run gets here. The failure must be noted before std::exit, because the outputs
  // are dealt with at exit. Status 1 sets this end apart from the 4 of a run ended by a message.
  CiaAbort();
  note_failed_run();
  std::exit(1);
}
