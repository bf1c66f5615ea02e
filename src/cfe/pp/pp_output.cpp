// Preprocessed output, raw listing, include listing and dependency output.
#include "cfe/pp/pp_output.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_init.h"
#include "cfe/driver/fe_option_proc.h"
#include "cfe/driver/fe_options.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/host_files.h"
#include "cfe/diag/line_map.h"
#include "cfe/lex/line_reader.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/source_files.h"
#include "cfe/lex/tokens.h"
#include "com/driver/command_line.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/host_layer.h"
#include "com/driver/trace.h"
#include "com/driver/version.h"

namespace {

constexpr int kind_preprocessing_output = 1528;
constexpr int kind_raw_listing = 1529;
constexpr int msg_cant_open_file = 1032;
constexpr int debug_indent_line_markers = 71;

// --- Preprocessed output state --------------------------------------------------------------

bool line_written = true;       // the current line needs no (more) output
std::uint32_t next_output_seq = 0;  // sequence number of the next output line
bool at_line_start = true;
bool line_no_separators = false;
bool walker_in_comment = false;  // a written line ended inside a block comment
std::string line_text;           // the line being written
// The preprocessed output's walk writes line_text out whenever it holds
// this much: a line of expansions can be gigabytes long.
constexpr std::size_t line_text_spill = 64 << 10;
bool spilling_line = false;

// The hold of a macro invocation that may span lines.
bool hold_active = false;
std::uint32_t hold_seq = 0;
const char* hold_start = nullptr;
bool hold_crossed = false;
bool pending_junction = false;  // the next character joins earlier text

// Separator classes of bytes: 1 never joins, 2 identifier characters and
// '.', 3 the rest.
unsigned char separator_class[256];

// --- Raw listing state ------------------------------------------------------------------------

char listing_kind = 0;  // 'N', 'S', or 0 (nothing pending)

// --- Dependency output -------------------------------------------------------------------------

std::FILE* dependency_stream = nullptr;
std::string dependency_target_name;

bool output_wanted() { return fe_settings.write_preprocessed_output && preprocessing_output; }

void write_error(int kind) { report_file_write_error(errno, kind); }

void note_written(const char* text, std::size_t n);
void spill_line_text();

void put_text(const char* text, std::size_t n) {
  if (n && std::fwrite(text, 1, n, preprocessing_output) != n) write_error(kind_preprocessing_output);
  note_written(text, n);
}

void end_output_line() {
  if (std::fputc('\n', preprocessing_output) == EOF) write_error(kind_preprocessing_output);
  at_line_start = true;
  note_written("\n", 1);
}

void init_separator_classes() {
  for (int c = 0; c < 256; ++c) separator_class[c] = 3;
  for (int c = 'a'; c <= 'z'; ++c) separator_class[c] = 2;
  for (int c = 'A'; c <= 'Z'; ++c) separator_class[c] = 2;
  for (int c = '0'; c <= '9'; ++c) separator_class[c] = 2;
  separator_class[static_cast<unsigned char>('_')] = 2;
  separator_class[static_cast<unsigned char>('$')] = 2;
  separator_class[static_cast<unsigned char>('.')] = 2;
  for (int c = 0x80; c < 256; ++c) separator_class[c] = 2;
  for (char c : std::string(" \t\v\f\r(),;?[]{}~")) separator_class[static_cast<unsigned char>(c)] = 1;
  if (!lexer_settings.cplusplus) separator_class[static_cast<unsigned char>(':')] = 1;
}

// The last two characters written before the current line's text (a line
// can continue an output line that an earlier one began).
char written_tail[2] = {0, 0};

void note_written(const char* text, std::size_t n) {
  if (n >= 2) {
    written_tail[0] = text[n - 2];
    written_tail[1] = text[n - 1];
  } else if (n == 1) {
    written_tail[0] = written_tail[1];
    written_tail[1] = text[0];
  }
}

// Whether a blank must stand between two characters that come from
// different texts, so that the tokens they end and start stay apart.
bool needs_separator(const std::string& line, char next) {
  std::size_t n = line.size();
  auto last = static_cast<unsigned char>(n >= 1 ? line[n - 1] : written_tail[1]);
  char before_last = n >= 2 ? line[n - 2] : n == 1 ? written_tail[1] : written_tail[0];
  if (!last || last == '\n') return false;
  auto c = static_cast<unsigned char>(next);
  int cl = separator_class[last];
  if (cl != 1 && cl == separator_class[c]) return true;
  if ((last == 'e' || last == 'E') && (c == '+' || c == '-')) return true;
  if ((last == '+' || last == '-') && (before_last == 'e' || before_last == 'E') && c >= '0' && c <= '9') return true;
  if (last == 'L' && (c == '"' || c == '\'')) return true;
  return false;
}

// Appends one character of the walked line, with a separator at a
// junction when needed.
inline void emit(char c) {
  if (pending_junction) {
    pending_junction = false;
    if (!line_no_separators && c != ' ' && c != '\t' && needs_separator(line_text, c)) line_text.push_back(' ');
  }
  line_text.push_back(c);
}

// Walks the current line in reading order, entering inserted texts at
// their insertion points, and appends what is written to line_text. With
// `stop` the walk ends there (nothing from it on is written, but comments
// are still followed so that the next line starts in the right state).
void walk_line(const char* stop) {
  // Texts entered and not yet left, innermost last: as deep as expansions
  // nest (kept across lines to spare allocations).
  static std::vector<inserted_text*> stack;
  stack.clear();
  int depth = 0;
  const bool keep_comments = lexer_settings.keep_comments;
  const bool line_comments = lexer_settings.line_comments;
  bool writing = true;
  const char* p = line_buffer;
  auto in_buffer = [&]() { return depth == 0; };
  for (;;) {
    if (spilling_line && line_text.size() >= line_text_spill) spill_line_text();
    if (p == stop) writing = false;
    char c = *p;
    if (walker_in_comment && c == 0 && p[1] == mk_end_of_text) {
      // A comment read in a text ends with it, as the scanner has it.
      walker_in_comment = false;
    }
    if (walker_in_comment) {
      // Inside a block comment that started on an earlier line or earlier
      // on this one.
      if (c == 0 && (p[1] == mk_end_of_line || p[1] == mk_end_of_input)) {
        if (p[1] == mk_end_of_line && p + 2 < line_end - 2) {
          // A continued line inside the comment.
          if (keep_comments && writing) line_text.push_back('\n');
          p += 2;
          continue;
        }
        break;
      }
      if (c == '*' && p[1] == '/') {
        walker_in_comment = false;
        if (keep_comments && writing) line_text.append("*/");
        p += 2;
        continue;
      }
      if (keep_comments && writing) {
        if (c == 0 && p[1] == mk_nul)
          line_text.push_back('\0');
        else if (c != 0)
          line_text.push_back(c);
      }
      p += c == 0 ? 2 : 1;
      continue;
    }
    if (c == 0) {
      auto code = static_cast<unsigned char>(p[1]);
      switch (code) {
        case mk_end_of_text: {
          if (depth == 0) return;  // a stray end mark: the line ends
          inserted_text* t = stack[--depth];
          stack.pop_back();
          p = t->insertion_point + (t->replaced_length ? t->replaced_length : 0);
          if (t->replaced_length == 0) {
            // The character at the insertion point is read after the text.
            if (writing) emit(t->saved_char);
            ++p;
          }
          pending_junction = true;
          continue;
        }
        case mk_end_of_line:
          if (in_buffer() && p + 2 >= line_end - 2) return;
          // A string literal continued on the next physical line.
          if (writing) line_text.push_back('\n');
          p += 2;
          continue;
        case mk_end_of_input:
          return;
        case mk_nul:
          if (writing) emit('\0');
          p += 2;
          continue;
        case mk_deleted:
          pending_junction = true;
          p += 2;
          continue;
        default:
          p += 2;
          continue;
      }
    }
    if (c == insertion_mark) {
      inserted_text* t = find_text_buffer_record(p);
      if (!t) {
        ++p;
        continue;
      }
      if (t->flags & it_output_only) {
        p += t->replaced_length ? t->replaced_length : 1;
        continue;
      }
      stack.push_back(t);
      ++depth;
      p = t->text_start;
      pending_junction = true;
      continue;
    }
    if (in_buffer() || lexer_settings.traditional_preprocessing) {
      if (c == '/' && p[1] == '*') {
        walker_in_comment = true;
        if (writing) {
          if (keep_comments) {
            line_text.append("/*");
          } else if (!lexer_settings.traditional_preprocessing) {
            emit(' ');
          } else {
            pending_junction = false;
          }
        }
        p += 2;
        continue;
      }
      if (c == '/' && p[1] == '/' && line_comments && in_buffer()) {
        // The rest of the line is a comment.
        const char* q = p;
        while (!(q[0] == 0 && (q[1] == mk_end_of_line || q[1] == mk_end_of_input))) q += q[0] == 0 ? 2 : 1;
        if (writing) {
          if (keep_comments)
            line_text.append(p, static_cast<std::size_t>(q - p));
          else
            emit(' ');
        }
        p = q;
        continue;
      }
      if ((c == '"' || c == '\'') && in_buffer()) {
        // A literal: copied whole, so that "/*" inside it is no comment.
        if (writing) emit(c);
        ++p;
        while (*p && *p != c && *p != insertion_mark) {
          if (*p == '\\' && p[1] && p[1] != insertion_mark) {
            if (writing) line_text.push_back(*p);
            ++p;
          }
          if (writing) line_text.push_back(*p);
          ++p;
        }
        if (*p == c) {
          if (writing) line_text.push_back(c);
          ++p;
        }
        continue;
      }
    }
    if (writing) emit(c);
    ++p;
  }
}

// Before a line's first text: the empty lines or the line marker that
// bring the output to the line.
void catch_up_output() {
  if (at_line_start && current_line_seq != next_output_seq) {
    std::uint32_t ahead = current_line_seq - next_output_seq;
    if (current_line_seq > next_output_seq && ahead <= 5) {
      if (fe_settings.pp_line_directives)
        for (std::uint32_t i = 0; i < ahead; ++i) end_output_line();
    } else {
      write_line_marker(false);
    }
  }
}

void put_line_text() {
  put_text(line_text.data(), line_text.size());
  if (!line_text.empty()) at_line_start = false;
}

// The walk's text so far goes out (the same bytes as at the line's end);
// its last characters stay known for the separator rule.
void spill_line_text() {
  catch_up_output();
  put_line_text();
  line_text.clear();
}

// Writes the line's text to the output, catching up first.
void write_walked_line(bool end_line) {
  catch_up_output();
  put_line_text();
  if (end_line) {
    end_output_line();
    // A line spliced from several physical lines is one output line: the
    // catch-up before the next one written keeps the line numbers.
    next_output_seq = current_line_seq + 1;
  }
}

// The walk of the preprocessed output, written out as it is made.
void walk_preprocessed_line(const char* stop) {
  spilling_line = true;
  walk_line(stop);
  spilling_line = false;
}

bool line_has_special_bytes() {
  const char* end = line_end - 4;
  if (end <= line_buffer) return false;
  std::size_t n = static_cast<std::size_t>(end - line_buffer);
  if (std::memchr(line_buffer, 0, n)) return true;
  if (std::memchr(line_buffer, insertion_mark, n)) return true;
  const char* slash = static_cast<const char*>(std::memchr(line_buffer, '/', n));
  while (slash) {
    if (slash[1] == '*' || slash[1] == '/') return true;
    std::size_t rest = static_cast<std::size_t>(end - slash - 1);
    slash = rest ? static_cast<const char*>(std::memchr(slash + 1, '/', rest)) : nullptr;
  }
  return false;
}

bool recording_file_listing = false;
std::vector<file_listing_event> file_listing;

void keep_file_listing(int depth, const char* name, bool system_header) {
  if (recording_file_listing) file_listing.push_back({depth, name ? name : "", system_header});
}

}  // namespace

void record_file_listing(bool on) {
  recording_file_listing = on;
  std::vector<file_listing_event>().swap(file_listing);
}

const std::vector<file_listing_event>& recorded_file_listing() { return file_listing; }

void replay_file_listing(const file_listing_event& event) {
  if (event.depth < 0)
    write_dependency_entry(event.name.c_str(), event.system_header);
  else
    write_include_listing_line(event.depth, event.name.c_str());
}

void flush_output_lines() {
  flush_pp_output_line();
  flush_raw_listing_line();
}

void note_line_read() {
  // Lines of skipped groups and of directives produce no output; the
  // per-line separator flag is taken anew.
  line_written = scanner_modes.skipping_group || scanner_modes.in_directive || no_more_input;
  line_no_separators = fe_settings.sw[opt_no_token_separators_in_pp_output] != 0;
  if (hold_active) hold_crossed = true;
  listing_kind = no_more_input ? 0 : scanner_modes.skipping_group ? 'S' : 'N';
}

void note_file_entered(const source_stack_entry* entry, bool primary) {
  write_line_marker(true);
  write_listing_file_line(primary ? "" : " 1");
  bool system_header = (entry->flags & sse_system_header) != 0;
  if (!primary && (entry->flags & sse_included)) {
    keep_file_listing(source_stack_top, entry->display_name, false);
    write_include_listing_line(source_stack_top, entry->display_name);
  }
  // The primary file's entry is written before any header prefix.
  if (!primary) keep_file_listing(-1, entry->display_name, system_header);
  write_dependency_entry(entry->display_name, system_header);
}

void note_file_resumed(const source_stack_entry*) {
  write_line_marker(true);
  write_listing_file_line(" 2");
}

void note_include_skipped(const char* display_name, int depth) {
  keep_file_listing(depth, display_name, false);
  write_include_listing_line(depth, display_name);
}

void pp_mark_line_written() { line_written = true; }

void pp_pass_line_through() {
  if (!no_more_input) line_written = false;
}

void pp_set_no_separators_for_line() { line_no_separators = true; }

void flush_pp_output_line() {
  if (line_written) return;
  line_written = true;
  if (!output_wanted()) return;
  line_text.clear();
  if (hold_active) {
    if (hold_seq == current_line_seq) {
      walk_preprocessed_line(hold_start);
      write_walked_line(false);
    } else {
      walker_in_comment = false;
    }
    return;
  }
  if (!at_line_start) pending_junction = true;
  if (!walker_in_comment && !active_inserted_texts && !line_has_special_bytes()) {
    // Fast path: the line as it stands.
    std::size_t n = line_end - 4 > line_buffer ? static_cast<std::size_t>(line_end - 4 - line_buffer) : 0;
    if (pending_junction && n) {
      emit(line_buffer[0]);
      line_text.append(line_buffer + 1, n - 1);
    } else {
      line_text.assign(line_buffer, n);
    }
    pending_junction = false;
    write_walked_line(true);
    return;
  }
  walk_preprocessed_line(nullptr);
  pending_junction = false;
  write_walked_line(true);
}

void write_line_marker(bool entering) {
  if (!output_wanted() || !fe_settings.pp_line_directives) return;
  const source_stack_entry* e = top_source_entry;
  if (!e) return;
  if (!at_line_start) end_output_line();
  std::FILE* out = preprocessing_output;
  if (Query_Trace_Flag(TRACE_DEBUG, debug_indent_line_markers))
    std::fprintf(out, "%*c", 2 * (source_stack_top > 0 ? source_stack_top : 0) + (source_stack_top > 0 ? 0 : 1),
                 ' ');
  std::fputs(lexer_settings.traditional_preprocessing || lexer_settings.gnu_mode ? "#" : "#line", out);
  // The logical line: what a line directive made of the physical one. Line
  // numbers are 32-bit, and "#line 4294967295" gives a delta that only
  // comes out right modulo 2^32, as in every other use of it.
  std::int64_t logical = static_cast<std::int64_t>(e->lines_read) + e->line_delta;
  std::uint32_t line;
  if (entering) {
    line = static_cast<std::uint32_t>(logical + 1);
    next_output_seq = line_sequence_number + 1;
  } else {
    line = static_cast<std::uint32_t>(logical - (line_sequence_number - current_line_seq));
    next_output_seq = current_line_seq;
  }
  std::fprintf(out, " %lu ", static_cast<unsigned long>(line));
  if (lexer_settings.traditional_preprocessing) {
    std::fprintf(out, "\"%s\"", e->display_name);
  } else {
    write_escaped_file_name(out, e->display_name);
  }
  if (ctrl_num(CTRL_nosyswarn) && (e->flags & sse_system_header)) std::fputs(" 3", out);
  end_output_line();
  if (std::ferror(out)) write_error(kind_preprocessing_output);
}

void write_pp_output_text_line(const char* text) {
  if (!output_wanted()) return;
  if (!at_line_start) end_output_line();
  put_text(text, std::strlen(text));
  end_output_line();
  next_output_seq = current_line_seq + 1;
}

void write_escaped_file_name(std::FILE* stream, const char* name) {
  // Line markers are read back as string literals: quotes, backslashes
  // and control characters are escaped.
  std::fputc('"', stream);
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p) {
    unsigned char c = *p;
    if (c == '"' || c == '\\') {
      std::fputc('\\', stream);
      std::fputc(c, stream);
    } else if (c == '\n') {
      std::fputs("\\n", stream);
    } else if (c < 0x20 || c == 0x7F) {
      std::fprintf(stream, "\\%03o", c);
    } else {
      std::fputc(c, stream);
    }
  }
  std::fputc('"', stream);
}

// --- Holding the output of an invocation that spans lines ---------------------------------------

void hold_pp_output_from(const char* start) {
  hold_active = true;
  hold_seq = current_line_seq;
  hold_start = start;
  hold_crossed = false;
}

void release_pp_output_hold(bool invocation_made) {
  // An invocation that ended on a later line took everything of that line
  // up to its end, comments included.
  if (invocation_made && hold_crossed) walker_in_comment = false;
  hold_active = false;
  hold_start = nullptr;
}

bool pp_output_hold_crossed_line() { return hold_active && hold_crossed; }

void write_held_pp_output(const char* text, std::size_t length) {
  if (!output_wanted()) return;
  line_text.clear();
  if (!at_line_start) pending_junction = true;
  for (std::size_t i = 0; i < length; ++i) emit(text[i]);
  put_text(line_text.data(), line_text.size());
  if (length) at_line_start = false;
  pending_junction = true;
}

// --- Raw listing -----------------------------------------------------------------------------------

void flush_raw_listing_line() {
  if (!raw_listing_stream || !listing_kind) return;
  char kind = listing_kind;
  listing_kind = 0;
  std::FILE* out = raw_listing_stream;
  std::string text;
  text.push_back(kind);
  const char* end = line_end - 4;
  line_annotation* a = line_annotations;
  bool expanded = false;
  for (const char* p = line_buffer; p < end;) {
    while (a && a->address < p) a = a->next;
    if (a && a->address == p) {
      if (a->kind == la_trigraph) {
        text += "??";
        text.push_back(static_cast<char>(a->value));
        ++p;
        a = a->next;
        continue;
      }
      if (a->kind == la_splice) {
        text += "\\\n";
        text.push_back(kind);
        a = a->next;
        continue;
      }
      if (a->kind == la_continuation) {
        text += "\n";
        text.push_back(kind);
        p += 2;
        a = a->next;
        continue;
      }
    }
    if (*p == 0) {
      if (p[1] == mk_nul) text.push_back(' ');
      p += 2;
      continue;
    }
    if (*p == insertion_mark) {
      if (inserted_text* t = find_text_buffer_record(p)) {
        if (!(t->flags & it_output_only)) expanded = true;
        text.push_back(t->saved_char);
        ++p;
        continue;
      }
    }
    text.push_back(*p++);
  }
  text.push_back('\n');
  if (expanded && !walker_in_comment) {
    // The line as the scanner read it, by the same rules as the
    // preprocessed output.
    std::string saved;
    saved.swap(line_text);
    bool saved_comment = walker_in_comment;
    line_text.clear();
    walk_line(nullptr);
    walker_in_comment = saved_comment;
    text += "X";
    text += line_text;
    text += "\n";
    line_text.swap(saved);
  }
  if (std::fwrite(text.data(), 1, text.size(), out) != text.size()) write_error(kind_raw_listing);
}

void write_listing_file_line(const char* suffix) {
  if (!raw_listing_stream || !top_source_entry) return;
  std::FILE* out = raw_listing_stream;
  std::fprintf(out, "L %lu ",
               static_cast<unsigned long>(static_cast<std::uint32_t>(
                   static_cast<std::int64_t>(top_source_entry->lines_read) + 1 + top_source_entry->line_delta)));
  write_escaped_file_name(out, top_source_entry->display_name);
  std::fprintf(out, "%s\n", suffix);
  if (std::ferror(out)) write_error(kind_raw_listing);
}

// --- Include listing and dependencies --------------------------------------------------------------

void write_include_listing_line(int depth, const char* name) {
  if (!fe_settings.trace_includes_on) return;
  std::FILE* out = diag_stream ? diag_stream : stderr;
  std::fprintf(out, "%*s%s\n", depth > 1 ? depth - 1 : 0, "", name);
}

void write_dependency_entry(const char* name, bool system_header) {
  if (!fe_settings.list_dependencies) return;
  if (system_header && dep_skip_system_headers) return;
  if (!dependency_stream) {
    if (dependency_file_name) {
      // Written when every header is read: never over an input.
      file_status status{};
      dependency_stream = open_deferred_output(&status, dependency_file_name, false);
      if (!dependency_stream) Report_Msg(msg_cant_open_file, dependency_file_name);
    } else {
      dependency_stream = stdout;
    }
    if (dependency_target) {
      dependency_target_name = dependency_target;
    } else {
      char* object = Set_Suffix2(primary_source_name ? primary_source_name : "", "obj");
      dependency_target_name = object;
      host_heap_free(object);
    }
  }
  std::FILE* out = dependency_stream;
  std::fprintf(out, "%s: ", dependency_target_name.c_str());
  bool has_blank = std::strchr(name, ' ') != nullptr;
  // Make reads "$" and "#" in a name as a variable and a comment.
  auto make_escaped = [](const char* text, bool blanks) {
    std::string escaped;
    for (const char* p = text; *p; ++p) {
      if (*p == '$') escaped.push_back('$');
      if (*p == '#' || (blanks && *p == ' ')) escaped.push_back('\\');
      escaped.push_back(*p);
    }
    return escaped;
  };
  if (!has_blank) {
    std::string escaped = make_escaped(name, false);
    std::fprintf(out, "%s\n", escaped.c_str());
    if (dep_phony_targets) std::fprintf(out, "%s: \n", escaped.c_str());
    return;
  }
  if (ctrl_num(CTRL_depmode) == 2) {
    std::string escaped = make_escaped(name, true);
    std::fprintf(out, "%s\n", escaped.c_str());
    if (dep_phony_targets) std::fprintf(out, "%s:\n", escaped.c_str());
  } else {
    std::fprintf(out, "\"%s\"\n", name);
    if (dep_phony_targets) std::fprintf(out, "\"%s\": \n", name);
  }
}

void close_dependency_output() {
  if (!dependency_stream) return;
  std::FILE* f = dependency_stream;
  dependency_stream = nullptr;
  dependency_target_name.clear();
  if (f == stdout) {
    if (std::fflush(f) != 0 || std::ferror(f)) catastrophe_here_str("dependency output file", 190);
    return;
  }
  file_status status{};
  const int result = finish_deferred_output(f, &status);
  if (result == 2) Report_Msg(msg_cant_open_file, dependency_file_name);
  if (result != 0) catastrophe_here_str("dependency output file", 190);
}

// --- Set-up -------------------------------------------------------------------------------------

void init_pp_output_for_tu() {
  init_separator_classes();
  line_written = true;
  next_output_seq = 0;
  at_line_start = true;
  line_no_separators = false;
  walker_in_comment = false;
  hold_active = false;
  hold_start = nullptr;
  hold_crossed = false;
  pending_junction = false;
  listing_kind = 0;
  written_tail[0] = written_tail[1] = 0;
}
