// Include, line and using directives.
#include "cfe/pp/include_directives.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/pp/directives.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/host_files.h"
#include "cfe/il/il_code.h"
#include "cfe/diag/line_map.h"
#include "cfe/lex/line_reader.h"
#include "cfe/lex/literals.h"
#include "cfe/pp/macro_expand.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/pp/pp_output.h"
#include "cfe/pp/pragmas.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/source_files.h"
#include "cfe/lex/whitespace_numbers.h"
#include "com/driver/command_line.h"

namespace {

// The converted name of the last conversion.
std::string file_name_buffer;
// A header name assembled from several tokens.
std::string assembled_header_name;

// Trailing blanks are cut in both forms, leading ones only in the angle form, so "< stdio.h >"
// gives "stdio.h" while the quoted " a.h " keeps its first blank. The results go back through both
// pointers; the text itself is not changed.
void trim_header_name(const char** text, std::size_t* length, bool angle_form) {
  const char* s = *text;
  std::size_t n = *length;
  while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\t')) --n;
  if (angle_form || n == 0) {
    while (n > 0 && (*s == ' ' || *s == '\t')) {
      ++s;
      --n;
    }
  }
  *text = s;
  *length = n;
}

[[noreturn]] void missing_file_name() {
  error_position = current_token.position;
  catastrophe_here(13);
}

}  // namespace

// The name is either scanned whole as one header-name token or, when macro expansion yields a "<"
// token, put together from the tokens up to ">". In both cases the current token ends up as the
// header name, at the position of its first token.
bool read_header_name() {
  scanner_mode_flags saved = scanner_modes;
  skip_white_space_and_comments();
  // The angle mode is set only when a "<" stands in the source itself. Otherwise a macro may still
  // produce one, which arrives as tok_less and is assembled below.
  if (*scan_cursor == '<') scanner_modes.angle_header_names = true;
  scanner_modes.quote_header_names = true;
  scanner_modes.expand_macros = true;
  scan_source_token();
  scanner_modes.angle_header_names = saved.angle_header_names;
  scanner_modes.quote_header_names = saved.quote_header_names;
  source_position position = current_token.position;
  // A length of 2 means that there is nothing between the delimiters, as in "<>" or two quotes, so
  // it is turned into an error token and the answer is false.
  if (current_token.kind == tok_header_name && current_token.text_length == 2) current_token.kind = tok_error;
  if (current_token.kind == tok_less) {
    // A header name made of several tokens, as a macro expansion gives it.
    assembled_header_name = "<";
    // text_end points at the last character of a token, not past it, hence the + 1 wherever an end
    // is compared or copied.
    const char* previous_end = current_token.text_end + 1;
    bool bad = false;
    for (;;) {
      scan_source_token();
      if (current_token.kind == tok_greater) {
        assembled_header_name += ">";
        break;
      }
      // The line ended before a ">" came, so there is no name to assemble.
      if (current_token.kind == tok_newline || current_token.kind == tok_end_of_source) {
        bad = true;
        break;
      }
      // However wide the gap between two tokens is, it adds a single blank to the name.
      if (white_space_before_current_token(previous_end)) assembled_header_name += " ";
      if (current_token.text_start && current_token.text_end)
        assembled_header_name.append(current_token.text_start, current_token.text_end + 1);
      previous_end = current_token.text_end ? current_token.text_end + 1 : nullptr;
    }
    if (bad || assembled_header_name == "<>") {
      current_token.kind = tok_error;
      current_token.text_length = 0;
    } else {
      current_token.kind = tok_header_name;
      current_token.text_start = assembled_header_name.data();
      // The token now points into assembled_header_name and holds only until the next name is
      // assembled. For "<a.h>" the size is 5, text_end is at index 4 and text_length is 5.
      current_token.text_end = assembled_header_name.data() + assembled_header_name.size() - 1;
      current_token.text_length = static_cast<std::uint32_t>(assembled_header_name.size());
    }
    error_position = position;
  }
  // Macro expansion is restored later than the two header-name modes, because the remaining tokens
  // of an assembled name must be expanded too.
  scanner_modes.expand_macros = saved.expand_macros;
  current_token.position = position;
  return current_token.kind == tok_header_name;
}

bool header_name_is_angle_form() {
  return current_token.text_start && current_token.text_start[0] == '<';
}

// Strips the delimiters, then copies the bytes into the shared buffer, which the next call
// overwrites. Callers that keep the name use copy_header_file_name.
const char* header_name_to_file_name(bool process_escapes, std::size_t* length) {
  const char* text = current_token.text_start + 1;
  std::size_t n = current_token.text_length >= 2 ? current_token.text_length - 2 : 0;
  if (current_token.kind == tok_string_literal || current_token.kind == tok_user_defined_literal) {
    // A string literal (line directives): its prefix and quotes.
    const char* s = current_token.text_start;
    // With text_end on the closing quote, the difference less one is the length between the
    // quotes: for "a.h" in quotes it is 4 - 1 = 3.
    const char* e = current_token.text_end;
    while (s < e && *s != '"') ++s;
    text = s + 1;
    n = e > s ? static_cast<std::size_t>(e - s - 1) : 0;
  }
  if (fe_settings.microsoft_mode) trim_header_name(&text, &n, header_name_is_angle_form());
  file_name_buffer.clear();
  if (!process_escapes) {
    for (std::size_t i = 0; i < n; ++i) {
      // A zero byte in the text starts a two-byte mark. With mk_nul it ends the name here; any
      // other mark is skipped, one byte by the ++i and one by the loop.
      if (text[i] == 0) {
        if (i + 1 < n && text[i + 1] == static_cast<char>(mk_nul)) break;
        ++i;
        continue;
      }
      file_name_buffer.push_back(text[i]);
    }
  } else {
    literal_reader r{};
    r.cursor = text;
    r.end = text + n;
    r.quiet = false;
    std::uint32_t value;
    bool numeric;
    // Escapes are decoded one character at a time; each result is cut to a byte, and a decoded
    // zero ends the name.
    while (next_literal_char(&r, &value, 0xFF, &numeric)) {
      char c = static_cast<char>(value & 0xFF);
      if (c == 0) break;
      file_name_buffer.push_back(c);
    }
  }
  // The length includes the terminator, so copy_header_file_name can allocate and copy with this
  // one number.
  if (length) *length = file_name_buffer.size() + 1;
  return file_name_buffer.c_str();
}

const char* copy_header_file_name(bool process_escapes) {
  std::size_t length = 0;
  const char* name = header_name_to_file_name(process_escapes, &length);
  char* copy = static_cast<char*>(alloc_in_region(length, 0));
  std::memcpy(copy, name, length);
  return copy;
}

bool header_exists(const char* name, bool angle_form, bool include_next) {
  // The search of #include, without opening and without messages.
  int saved[2] = {message_severity_setting[1852], message_severity_setting[1853]};
  // The two settings are global, so they are lowered only around the search and put back before
  // returning.
  message_severity_setting[1852] = message_severity_setting[1853] = ds_supplement;
  include_request r{};
  r.name = name;
  r.search_directories = true;
  r.is_include = true;
  r.angle_form = angle_form;
  r.include_next = include_next;
  r.optional = true;
  bool found = find_include_file(&r);
  message_severity_setting[1852] = saved[0];
  message_severity_setting[1853] = saved[1];
  // The search may leave a stream in the request. It is closed here as only the answer is wanted,
  // but stdin must stay open for its other readers.
  if (r.stream && r.stream != stdin) std::fclose(r.stream);
  return found;
}

// The whole line is read and its end checked before the file is pushed, so that the scanner has
// finished with this line when input switches to the header.
void do_include_directive(bool include_next) {
  if (get_guard_state() < 2) set_guard_state(2);
  // The primary file was not itself found through a directory search, so there is no next
  // directory to go on from; after a warning the directive acts as a plain #include.
  if (include_next && at_primary_file()) {
    warning_at(1761, &directive_position);
    include_next = false;
  }
  if (!read_header_name()) missing_file_name();
  bool angle = header_name_is_angle_form();
  // An alias takes precedence; only without one is the written name copied, with backslashes left
  // as they are.
  const char* name = find_include_alias();
  if (!name) name = copy_header_file_name(false);
  // Must be saved before next_token, which overwrites the current token.
  source_position name_position = current_token.position;
  next_token();
  finish_conditional_directive();
  pp_set_no_separators_for_line();
  // True in preprocess-only mode, except in GNU mode when no preprocessed output is written.
  bool optional = fe_settings.preprocess_only_mode &&
                  !(lexer_settings.gnu_mode && !fe_settings.write_preprocessed_output);
  error_position = name_position;
  open_include_file(angle, true, name, true, false, false, include_next, optional, nullptr);
}

// The named file is not opened itself. Its name is turned into one with the suffix ".tlh" in the
// import directory, or in "." when none is set, and that header is included without a directory
// search.
void do_import_directive() {
  if (get_guard_state() < 2) set_guard_state(2);
  if (!read_header_name()) missing_file_name();
  std::string name = copy_header_file_name(false);
  skip_rest_of_directive();
  std::string tlh = base_name_with_suffix(name.c_str(), ".tlh");
  const char* directory = fe_settings.import_directory.empty() ? "." : fe_settings.import_directory.c_str();
  std::string path = compose_file_path(directory, tlh.c_str());
  // path is a local string, so the name is copied to region memory before it is handed to the
  // source stack.
  char* copy = static_cast<char*>(alloc_in_region(path.size() + 1, 0));
  std::memcpy(copy, path.c_str(), path.size() + 1);
  error_position = directive_position;
  open_include_file(false, true, copy, false, false, false, false, false, nullptr);
}

void do_using_directive(source_position) {
  // When preprocessed output is written, the line is skipped without a diagnostic.
  if (fe_settings.write_preprocessed_output) {
    skip_to_end_of_directive();
    return;
  }
  if (!read_header_name()) missing_file_name();
  copy_header_file_name(false);
  next_token();
  if (current_token.kind == tok_identifier && current_token_is("as_friend")) next_token();
  finish_conditional_directive();
  error_at_str(2098, &directive_position, "#using");
  directive_error_reported = true;
}

// For a line marker the current token is already the number; for #line it is read here. The
// changes to the source entry come last, after the whole line has been parsed.
void do_line_directive(bool line_marker) {
  bool saved_digits = scanner_modes.digit_sequence_mode;
  scanner_modes.digit_sequence_mode = true;
  struct restore {
    bool value;
    ~restore() { scanner_modes.digit_sequence_mode = value; }
  } restore_digits{saved_digits};
  if (!line_marker) {
    bool saved_expand = scanner_modes.expand_macros;
    scanner_modes.expand_macros = true;
    next_token();
    scanner_modes.expand_macros = saved_expand;
    if (current_token.kind != tok_digit_sequence) {
      error_at(33, &current_token.position);
      directive_error_reported = true;
      skip_rest_of_directive();
      return;
    }
  }
  // The line number.
  std::uint64_t number = 0;
  bool valid = true;
  for (const char* p = current_token.text_start; p <= current_token.text_end; ++p) {
    // The limit is checked after each digit, so the 64-bit value cannot overflow: it never gets
    // beyond 4294967295 * 10 + 9.
    number = number * 10 + static_cast<unsigned>(*p - '0');
    if (number > 4294967295ull) {
      valid = false;
      break;
    }
  }
  if (number == 0) {
    if (line_marker)
      number = 1;
    else
      valid = false;
  }
  source_position number_position = current_token.position;
  if (!valid) {
    error_at(34, &number_position);
    directive_error_reported = true;
  }
  next_token();
  source_stack_entry* e = top_source_entry;
  const char* name = e ? e->display_name : "";
  bool names_system_header = false;
  if (current_token.kind == tok_newline || current_token.kind == tok_end_of_source) {
    // Without a file name the current name stays, and so does its standing as a system header.
    names_system_header = e && e->file_record && (e->file_record->file_flags & sff_system_header);
  } else {
    bool narrow_string = current_token.kind == tok_string_literal && current_token.text_start &&
                         current_token.text_start[0] == '"';
    if (!narrow_string) {
      error_at(13, &current_token.position);
      directive_error_reported = true;
      skip_rest_of_directive();
      return;
    }
    name = copy_header_file_name(!lexer_settings.traditional_preprocessing);
    // A name set here never names an output file: the outputs keep the
    // names taken from the command line.
    next_token();
  }
  if (line_marker) {
    // Of the flags after a marker's name only "3" has an effect here; the others are read and
    // dropped.
    while (current_token.kind == tok_digit_sequence) {
      if (current_token.text_length == 1 && current_token.text_start[0] == '3') names_system_header = true;
      next_token();
    }
  }
  if (!valid || !e) return;
  // The count of lines read stays physical (the line-offset table uses it);
  // the logical numbering is kept as the difference.
  e->line_delta = static_cast<std::int32_t>(static_cast<std::int64_t>(number) - 1 - e->lines_read);
  e->display_name = name;
  // A record that differs from map_record stems from an earlier renumbering and ends here; the
  // record of the physical file stays open.
  if (e->file_record != e->map_record) end_line_map_entry(e->file_record, current_line_seq);
  source_file_flags sf{};
  // The flags come from the physical file's record, not from the previous renumbering, so a
  // system-header mark given by one marker's name does not pass through here to the next record.
  std::uint8_t own = e->map_record ? e->map_record->file_flags : 0;
  sf.included = (own & sff_included) != 0;
  sf.angle_brackets = (own & sff_angle_brackets) != 0;
  sf.preincluded = (own & sff_preincluded) != 0;
  sf.first_preinclude = (own & sff_first_preinclude) != 0;
  sf.implicit = (own & sff_implicit) != 0;
  sf.pseudo = e->map_record && (e->map_record->file_flags_2 & sff2_pseudo);
  sf.system_header = (own & sff_system_header) || names_system_header;
  if (sf.system_header) e->flags |= sse_system_header;
  // The new record starts with the line after the directive, hence the sequence number plus 1.
  il_source_file* record = new_source_file_record(e->map_record, line_sequence_number + 1,
                                                  static_cast<std::uint32_t>(number), const_cast<char*>(name),
                                                  nullptr, nullptr, sf);
  e->file_record = record;
  write_line_marker(true);
  write_listing_file_line("");
}

void reset_include_directives() {
  file_name_buffer.clear();
  file_name_buffer.reserve(256);
  assembled_header_name.clear();
}
