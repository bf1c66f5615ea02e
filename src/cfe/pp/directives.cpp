// Directive dispatch and conditional inclusion.
#include "cfe/pp/directives.h"

#include <cstring>
#include <string>
#include <vector>

#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/nesting.h"
#include "cfe/lex/ident_chars.h"
#include "cfe/names/identifiers.h"
#include "cfe/pp/if_conditions.h"
#include "cfe/pp/include_directives.h"
#include "cfe/lex/line_reader.h"
#include "cfe/pp/macro_defs.h"
#include "cfe/pp/pp_output.h"
#include "cfe/pp/pragmas.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/source_files.h"
#include "cfe/lex/token_routines.h"
#include "cfe/lex/tokens.h"
#include "com/driver/ctrl_sets.h"
#include "cfe/driver/ctrl_fe_bridge.h"

// Carries out preprocessing directives and conditional inclusion. process_directive reads the
// keyword after the '#', runs its handler, reports leftover tokens, and puts back the scanner
// modes, error position and directive code it saved on entry. The conditional handlers share one
// stack of open groups: a group is pushed first and, when its condition is false, skip_group reads
// the following lines itself until an alternative is taken or the group closes. A valid #elif or
// #else that reaches the dispatcher therefore ends a taken group. On the way the handlers move the
// current file's guard state, which tells whether one conditional group encloses the whole file.
source_position directive_position = {0, 0};
// Once set, the end checks give no error 14 for leftover tokens, so one bad directive yields one
// message. read_directive_keyword clears it for each new directive.
bool directive_error_reported = false;
// Stays -1 outside process_directive. Directives met while skipping a group do not change it,
// since skip_group keeps their code in a local.
int current_directive_code = -1;

namespace {

struct directive_name {
  const char* spelling;
  // Leaves out the terminating null, so that it compares directly with the length of a token.
  std::size_t length;
  directive_code code;
};
// The spellings must be string literals, because sizeof on a pointer would give the wrong length.
// An empty spelling gives length 0, which read_directive_keyword passes over.
const directive_name directive_names[] = {
#define DIRECTIVE(code, name, spelling) {spelling, sizeof(spelling) - 1, name},
#include "cfe/pp/directive_codes.def"
#undef DIRECTIVE
};

std::vector<conditional_entry> conditional_stack;
// Index of the innermost open group, -1 when there is none. It equals conditional_stack.size() -
// 1, so every push and pop has to change both.
int conditional_top = -1;

// Inside a skipped group a block comment may run over several lines.
bool skip_in_comment = false;

// Guard states (source_files.h): 0 nothing yet, 1 the guard group has
// closed, 2 no guard, 3 inside the guard group, 4 #pragma once.
constexpr int gs_nothing = 0, gs_closed = 1, gs_none = 2, gs_inside = 3, gs_once = 4;

// Index of the last group that was open when the current file was entered; the file's own groups
// lie above it. With a base of 1, the file's outermost group has index 2. In K&R mode the base is
// -1, so an included file may close or continue its includer's groups.
int file_base() {
  if (lexer_settings.knr_c || !top_source_entry) return -1;
  return top_source_entry->if_depth_at_entry;
}

// Notes the macro and the sense of the test that opens the file's guard group. Both flags are
// cleared first, so exactly one of them is set afterwards.
void record_guard(identifier_entry* id, bool not_defined) {
  source_stack_entry* e = top_source_entry;
  if (!e || !e->file_info) return;
  e->file_info->guard_macro = id->name;
  e->file_info->flags = static_cast<std::uint8_t>(
      (e->file_info->flags & ~(fi_ifdef_guard | fi_ifndef_guard)) | (not_defined ? fi_ifndef_guard : fi_ifdef_guard));
}

// The strict-mode check of codes 13, 14, 15, 16 and 19.
void nonstandard_directive_check() {
  if (fe_settings.strict_mode) diag_at(strict_discretionary_severity, 520, &directive_position);
}

void set_guard_not_guarded() {
  // Relies on the numeric order of the states: 0 and 1 become 2, while 3 and 4 stay. A #define
  // inside the guard group does no harm, but one before or after it means the group does not
  // enclose the whole file.
  if (get_guard_state() < gs_none) set_guard_state(gs_none);
}

// Whether the text from p matches "blanks [!] blanks defined blanks (
// blanks name blanks ) blanks" to the end of the line; the name and the
// sense are returned.
bool matches_guard_pattern(const char* p, std::string* name, bool* negated) {
  auto blanks = [&]() {
    while (*p == ' ' || *p == '\t') ++p;
  };
  blanks();
  *negated = false;
  if (*p == '!') {
    *negated = true;
    ++p;
    blanks();
  }
  // No check for a longer word is needed here: "definedX(" fails at the test for the parenthesis.
  if (std::strncmp(p, "defined", 7) != 0) return false;
  p += 7;
  blanks();
  // The form without parentheses is not matched, so "#if !defined X" does not open a guard group.
  if (*p != '(') return false;
  ++p;
  blanks();
  const char* start = p;
  while (is_identifier_byte(static_cast<unsigned char>(*p))) ++p;
  if (p == start || (*start >= '0' && *start <= '9')) return false;
  name->assign(start, p);
  blanks();
  if (*p != ')') return false;
  ++p;
  blanks();
  // A line ends with a null byte followed by a mark. Anything else after the parenthesis, such as
  // "&& X" or a comment, fails here.
  return p[0] == 0 && p[1] == mk_end_of_line;
}

void do_if_directive() {
  int guard = get_guard_state();
  if (guard == gs_nothing) {
    std::string name;
    bool negated;
    // The pattern has to be tested before evaluate_if_condition reads the line, because it looks
    // at the text from scan_cursor.
    if (matches_guard_pattern(scan_cursor, &name, &negated)) {
      record_guard(intern_identifier(name.data(), name.size()), negated);
      set_guard_state(gs_inside);
    } else {
      set_guard_state(gs_none);
    }
  } else if (guard == gs_closed) {
    // A second conditional after the guard group has closed is text outside the guard, so the file
    // no longer counts as guarded.
    set_guard_state(gs_none);
  }
  bool value = false;
  evaluate_if_condition(&value);
  enter_conditional_group(value);
}

void do_ifdef_directive(bool is_ifdef) {
  next_token();
  if (current_token.kind != tok_identifier) {
    // "#ifdef 1abc" gets a warning instead of an error, unless strict mode 1 reports at error
    // severity. A missing name is an error in any mode.
    bool starts_with_digit = current_token.text_start && *current_token.text_start >= '0' &&
                             *current_token.text_start <= '9';
    if (fe_settings.strict_mode == 1 && strict_error_severity >= ds_error) starts_with_digit = false;
    if (current_token.kind == tok_newline || current_token.kind == tok_end_of_source || !starts_with_digit) {
      error_at(40, &current_token.position);
    } else {
      warning_at(40, &current_token.position);
    }
    directive_error_reported = true;
    skip_rest_of_directive();
    // The group is opened, and skipped, even without a usable name, so that the #endif belonging
    // to it finds a group to close.
    enter_conditional_group(false);
    return;
  }
  identifier_entry* id = identifier_of_current_token();
  int guard = get_guard_state();
  if (guard == gs_nothing) {
    record_guard(id, !is_ifdef);
    set_guard_state(gs_inside);
  } else if (guard == gs_closed) {
    set_guard_state(gs_none);
  }
  if (lexer_settings.variadic_macros && std::strcmp(id->name, "__VA_ARGS__") == 0)
    error_at(971, &current_token.position);
  // Asked before the next token is read, while current_token still holds the name and its
  // position.
  bool defined = macro_tested_as_defined(id, &current_token.position);
  next_token();
  finish_conditional_directive();
  enter_conditional_group(is_ifdef ? defined : !defined);
}

// Checks of #elif, #else and #endif: the group of this file they belong
// to, or -1 after error 36.
int open_group_of_file() {
  // When the top is at the base, this file has no open group, even if its includer has. An #endif
  // in a header thus gets error 36 and leaves the includer's group open.
  if (conditional_top <= file_base()) {
    error_at(36, &directive_position);
    directive_error_reported = true;
    return -1;
  }
  return conditional_top;
}

void update_guard_for_alternative(int group) {
  if (group != file_base() + 1) return;
  int state = get_guard_state();
  if (state != gs_none && state != gs_once) set_guard_state(gs_none);
}

// #elif; flag: called from the dispatcher (after a taken group). Answers
// whether the checks passed.
bool do_elif_directive(bool after_taken_group) {
  int group = open_group_of_file();
  if (group < 0) {
    skip_rest_of_directive();
    return false;
  }
  if (conditional_stack[group].else_seen) {
    error_at(38, &directive_position);
    directive_error_reported = true;
    skip_rest_of_directive();
    return false;
  }
  update_guard_for_alternative(group);
  // After a taken group the condition is not evaluated: its tokens are dropped and everything up
  // to the #endif is skipped. When skip_group calls with false, it evaluates the condition itself.
  if (after_taken_group) {
    skip_rest_of_directive();
    skip_group(false);
  }
  return true;
}

bool do_else_directive(bool after_taken_group) {
  int group = open_group_of_file();
  if (group < 0) {
    skip_rest_of_directive();
    return false;
  }
  // A repeated #else changes no state: the text after it is read or skipped just as the text
  // before it was.
  if (conditional_stack[group].else_seen) {
    bool mild = lexer_settings.knr_c || (fe_settings.microsoft_mode && fe_settings.microsoft_version < 1200);
    diag_at(mild ? ds_warning : ds_discretionary, 38, &directive_position);
    directive_error_reported = true;
    skip_rest_of_directive();
    return false;
  }
  update_guard_for_alternative(group);
  // Has to be set before skip_group runs, since the #elif and #else directives met there are
  // checked against it.
  conditional_stack[group].else_seen = true;
  next_token();
  finish_conditional_directive();
  if (after_taken_group) skip_group(false);
  return true;
}

void do_endif_directive() {
  int group = open_group_of_file();
  if (group < 0) {
    skip_rest_of_directive();
    return;
  }
  // Closing the outermost group turns state 3 into 1. With a base of 0, the guard has index 1, and
  // the #endif of a group at index 2 leaves the state alone.
  if (group == file_base() + 1) {
    int state = get_guard_state();
    if (state == gs_inside)
      set_guard_state(gs_closed);
    else if (state != gs_once)
      set_guard_state(gs_none);
  }
  conditional_stack.pop_back();
  --conditional_top;
  next_token();
  finish_conditional_directive();
}

// The rest of the raw line after the directive name.

void do_error_directive() {
  std::string text = rest_of_raw_line();
  catastrophe_at_str(35, &directive_position, text.c_str());
}

void do_warning_directive() {
  // Taken before any token is read, because the raw text starts at scan_cursor.
  std::string text = rest_of_raw_line();
  warning_at_str(1119, &directive_position, text.c_str());
  directive_error_reported = true;
  skip_rest_of_directive();
}

// --- Skipping groups -------------------------------------------------------------------------

// Moves over the rest of the current line as skipped text (comments are
// followed so that one running into later lines is known).
void skip_rest_of_line_text() {
  const char* p = scan_cursor;
  for (;;) {
    char c = *p;
    if (c == 0) {
      auto code = static_cast<unsigned char>(p[1]);
      // These three codes end the text. A null byte with any other code is a two-byte mark inside
      // the line and is stepped over.
      if (code == mk_end_of_line || code == mk_end_of_input || code == mk_end_of_text) break;
      p += 2;
      continue;
    }
    if (skip_in_comment) {
      if (c == '*' && p[1] == '/') {
        skip_in_comment = false;
        p += 2;
      } else {
        ++p;
      }
      continue;
    }
    if (c == '/' && p[1] == '*') {
      skip_in_comment = true;
      p += 2;
      continue;
    }
    if (c == '/' && p[1] == '/' && lexer_settings.line_comments) {
      while (!(p[0] == 0 && (p[1] == mk_end_of_line || p[1] == mk_end_of_input))) p += p[0] == 0 ? 2 : 1;
      break;
    }
    if (c == '"' || c == '\'') {
      // A literal ends at its quote or at the line end.
      ++p;
      while (*p && *p != c) {
        // A backslash takes the next byte with it, so \" does not end the literal. The test of
        // p[1] keeps the loop from stepping over the null byte of a mark.
        if (*p == '\\' && p[1]) ++p;
        ++p;
      }
      if (*p == c) ++p;
      continue;
    }
    ++p;
  }
  // The cursor is left on the null byte of the mark, which skip_to_directive_line tests next.
  scan_cursor = const_cast<char*>(p);
}

// Reads lines of a skipped group until one whose first token is '#'; the
// cursor is then at the '#'. Answers false at the end of the input, and
// when the end of the file closed the group being skipped.
bool skip_to_directive_line(int group) {
  int stack_top = source_stack_top;
  for (;;) {
    // The rest of the current line is gone through first, so that a comment opened there is known
    // before the next line is read.
    skip_rest_of_line_text();
    if (scan_cursor[0] == 0 && scan_cursor[1] == mk_end_of_text) return false;
    if (read_source_line(true, false)) return false;
    // The end of a file closes its open groups; once the top is below the skipped group, there is
    // nothing left to skip.
    if (conditional_top < group) return false;
    if (source_stack_top != stack_top) {
      // The file ended (its groups were closed) or another was entered.
      stack_top = source_stack_top;
      skip_in_comment = false;
    }
    if (skip_in_comment) {
      skip_rest_of_line_text();
      if (skip_in_comment) continue;
    }
    char* p = scan_cursor;
    bool at_start = p == line_buffer;
    for (;;) {
      while (*p == ' ' || *p == '\t' || *p == '\v' || *p == '\f') ++p;
      if (p[0] == '/' && p[1] == '*') {
        char* q = p + 2;
        while (*q && !(q[0] == '*' && q[1] == '/')) ++q;
        // A comment not closed on this line leaves p at its start. No '#' is seen, and the next
        // round walks the comment from there and sets skip_in_comment.
        if (!*q) break;
        p = q + 2;
        continue;
      }
      break;
    }
    scan_cursor = p;
    bool hash = *p == '#' || (p[0] == '%' && p[1] == ':' && lexer_settings.alternative_tokens);
    // Traditional preprocessing accepts a '#' in the first column alone, so blanks or a comment
    // before it make the line plain text.
    if (hash && lexer_settings.traditional_preprocessing && !(at_start && p == line_buffer)) hash = false;
    if (hash) return true;
  }
}

}  // namespace

// Gives the text up to the line's end without moving scan_cursor. Two-byte marks inside the line
// are left out.
std::string rest_of_raw_line() {
  const char* p = scan_cursor;
  while (*p == ' ' || *p == '\t') ++p;
  std::string text;
  for (; !(p[0] == 0 && (p[1] == mk_end_of_line || p[1] == mk_end_of_input || p[1] == mk_end_of_text)); ++p) {
    if (p[0] == 0) {
      ++p;
      continue;
    }
    text.push_back(*p);
  }
  return text;
}

// --- Conditional stack ----------------------------------------------------------------------

void push_conditional() {
  // The position of the opening directive is kept for error 37, given if the file ends with the
  // group open.
  conditional_stack.push_back({directive_position.seq, directive_position.column, false});
  ++conditional_top;
}

int conditional_depth() { return conditional_top; }

// Answers null for an index outside the open groups. The pointer goes into a vector, so a later
// push may invalidate it.
const conditional_entry* conditional_at(int index) {
  return index >= 0 && index <= conditional_top ? &conditional_stack[index] : nullptr;
}

void enter_conditional_group(bool value) {
  // Pushed before skipping, because skip_group takes the top of the stack as the group to skip.
  push_conditional();
  if (!value) skip_group(true);
}

// With stop_at_alternative, skipping ends at the group's own #else or first true #elif. Without
// it, a branch was already taken, and skipping goes on to the #endif. The end of the file or input
// ends it in both cases.
void skip_group(bool stop_at_alternative) {
  if (current_token.kind != tok_newline) finish_directive();
  scanner_mode_flags saved = scanner_modes;
  // Groups opened inside the skipped one are skipped with it: they stand
  // on the conditional stack above `group`, so that no depth of nesting
  // makes this recurse.
  int group = conditional_top;
  bool outermost = !scanner_modes.skipping_group;
  if (outermost) skip_in_comment = false;
  scanner_modes.raw_mode = true;
  scanner_modes.expand_macros = false;
  scanner_modes.skipping_group = true;
  scanner_modes.in_directive = false;
  pp_mark_line_written();
  for (;;) {
    if (!skip_to_directive_line(group)) {
      directive_error_reported = true;
      break;
    }
    next_token();  // the '#'
    scanner_modes.in_directive = true;
    directive_error_reported = false;
    int code = read_directive_keyword();
    // Alternatives of a group nested in the skipped one are only checked.
    bool own_group = conditional_top == group;
    bool done = false;
    switch (code) {
      case dc_if:
      case dc_ifdef:
      case dc_ifndef:
        skip_rest_of_line_text();
        // The condition of a nested group is not evaluated. Its line was passed as text, so the
        // token is set to show that the directive is at its end.
        current_token.kind = tok_newline;
        push_conditional();
        break;
      case dc_elif:
        // The handler comes first in the test so that its checks run for every #elif, also for
        // those that cannot end the skipping.
        if (do_elif_directive(false) && stop_at_alternative && own_group) {
          bool value = false;
          // The condition is live text, so skipping is switched off while it is evaluated and on
          // again for the case that it is false.
          scanner_modes.skipping_group = false;
          evaluate_if_condition(&value);
          scanner_modes.skipping_group = true;
          if (value) {
            done = true;
          } else {
            finish_directive();
          }
        }
        break;
      case dc_else:
        if (do_else_directive(false) && stop_at_alternative && own_group) done = true;
        break;
      case dc_endif:
        do_endif_directive();
        // With the skipped group at index 1, a nested #endif brings the top from 2 to 1 and
        // skipping goes on; the group's own brings it to 0 and ends it.
        done = conditional_top < group;
        break;
      case dc_unknown:
        if (fe_settings.strict_mode) {
          warning_at(11, &directive_position);
          directive_error_reported = true;
        }
        skip_rest_of_line_text();
        break;
      default:
        skip_rest_of_line_text();
        break;
    }
    scanner_modes.in_directive = false;
    if (done) break;
  }
  scanner_modes = saved;
  if (outermost) skip_in_comment = false;
  // The caller's end check then finds no leftover tokens.
  current_token.kind = tok_newline;
}

// Gives error 37 for each group above base, innermost first, at the directive that opened it.
// Groups up to index base belong to the including files and stay.
void close_file_conditionals(int base) {
  while (conditional_top > base) {
    const conditional_entry& e = conditional_stack[conditional_top];
    source_position pos = {e.sequence, static_cast<std::uint16_t>(e.column)};
    error_at(37, &pos);
    conditional_stack.pop_back();
    --conditional_top;
  }
}

// --- End checks -----------------------------------------------------------------------------

void skip_rest_of_directive() {
  while (current_token.kind != tok_newline && current_token.kind != tok_end_of_source) next_token();
}

void finish_directive() {
  if (current_token.kind != tok_newline && current_token.kind != tok_end_of_source && !directive_error_reported)
    diag_at(fe_settings.microsoft_mode ? ds_warning : ds_discretionary, 14, &current_token.position);
  skip_rest_of_directive();
}

// Milder than finish_directive: text after a conditional, as in "#endif X", is a warning outside
// strict mode and is accepted silently by the old and traditional preprocessors.
void finish_conditional_directive() {
  if (current_token.kind != tok_newline && current_token.kind != tok_end_of_source &&
      !fe_settings.old_preprocessing && !lexer_settings.traditional_preprocessing && !directive_error_reported)
    diag_at(fe_settings.strict_mode ? strict_error_severity : ds_warning, 14, &current_token.position);
  skip_rest_of_directive();
}

void skip_to_end_of_directive() {
  pp_pass_line_through();
  skip_rest_of_directive();
}

// --- Names ------------------------------------------------------------------------------------

identifier_entry* identifier_of_current_token() {
  if (!current_token.text_start || !current_token.text_end) return current_token.locator.identifier;
  const char* s = current_token.text_start;
  // text_end points at the last character, not past it, hence the 1 added.
  std::size_t n = static_cast<std::size_t>(current_token.text_end - s + 1);
  for (std::size_t i = 0; i < n; ++i) {
    // Such bytes may spell one name in several ways; the canonical spelling brings them to the
    // same identifier entry.
    if (static_cast<unsigned char>(s[i]) >= 0x80 || s[i] == '\\') {
      s = canonical_identifier_spelling(s, n, &n);
      break;
    }
  }
  identifier_entry* id = intern_identifier(s, n);
  current_token.locator.identifier = id;
  return id;
}

bool current_token_is(const char* word) {
  if (!current_token.text_start || !current_token.text_end) return false;
  std::size_t n = static_cast<std::size_t>(current_token.text_end - current_token.text_start + 1);
  return n == std::strlen(word) && std::memcmp(current_token.text_start, word, n) == 0;
}

bool source_is_assembler() {
  const source_stack_entry* e = top_source_entry;
  if (!e || !e->full_name) return false;
  std::size_t n = std::strlen(e->full_name);
  // Goes by a final capital S alone; a name ending in a small s does not count.
  return n > 0 && e->full_name[n - 1] == 'S';
}

// --- Dispatch ---------------------------------------------------------------------------------

int read_directive_keyword() {
  bool saved_digits = scanner_modes.digit_sequence_mode;
  // Makes the number in "# 12" arrive as a digit sequence, which marks a line marker. The mode is
  // put back at once, so later tokens are read as usual.
  scanner_modes.digit_sequence_mode = true;
  next_token();
  scanner_modes.digit_sequence_mode = saved_digits;
  directive_position = current_token.position;
  directive_error_reported = false;
  switch (current_token.kind) {
    case tok_newline:
    case tok_end_of_source:
      return dc_null;
    case tok_digit_sequence:
      return dc_line_marker;
    case tok_identifier:
      break;
    default:
      return dc_unknown;
  }
  std::size_t n = static_cast<std::size_t>(current_token.text_end - current_token.text_start + 1);
  for (const directive_name& d : directive_names) {
    if (d.length == 0 || d.length != n || std::memcmp(d.spelling, current_token.text_start, n) != 0) continue;
    // #import outside Microsoft mode and #warning in strict mode are answered as unknown, so the
    // dispatcher reports them and skip_group passes over them.
    if (d.code == dc_import && !fe_settings.microsoft_mode) return dc_unknown;
    if (d.code == dc_warning && fe_settings.strict_mode) return dc_unknown;
    return d.code;
  }
  return dc_unknown;
}

void process_directive() {
  check_nesting_depth("directive");
  scanner_mode_flags saved = scanner_modes;
  source_position saved_error = error_position;
  int saved_code = current_directive_code;
  scanner_modes.in_directive = true;
  scanner_modes.raw_mode = true;
  scanner_modes.expand_macros = false;
  push_stop_token_set();
  raise_stop_token(tok_newline);
  // Kept now because reading the keyword replaces current_token; directive_position will be that
  // of the keyword.
  source_position hash_position = current_token.position;
  // Recognizes "# 1 " at the start of the first line. It has to be tested before the keyword is
  // read, which moves scan_cursor.
  bool initial_marker = current_line_seq == 1 && std::strncmp(scan_cursor, " 1 ", 3) == 0;
  pp_mark_line_written();

  int code = read_directive_keyword();
  current_directive_code = code;
  if (!cmd_line_values_saved && code != dc_pragma && !initial_marker) save_cmd_line_controls();

  bool may_be_guard = false;  // the guard state is left to the handler
  switch (code) {
    case dc_if: do_if_directive(); may_be_guard = true; break;
    case dc_ifdef: do_ifdef_directive(true); may_be_guard = true; break;
    case dc_ifndef: do_ifdef_directive(false); may_be_guard = true; break;
    case dc_elif: do_elif_directive(true); break;
    case dc_else: do_else_directive(true); may_be_guard = true; break;
    case dc_endif: do_endif_directive(); may_be_guard = true; break;
    case dc_include: do_include_directive(false); may_be_guard = true; break;
    case dc_define: do_define_directive(); break;
    case dc_undef: do_undef_directive(); break;
    case dc_line: do_line_directive(false); break;
    case dc_error: do_error_directive(); break;
    case dc_pragma: do_pragma_directive(directive_position); break;
    case dc_null: break;
    case dc_line_marker: nonstandard_directive_check(); do_line_directive(true); break;
    case dc_ident: nonstandard_directive_check(); do_ident_directive(directive_position); break;
    case dc_assert: nonstandard_directive_check(); do_assert_directive(); break;
    case dc_unassert: nonstandard_directive_check(); do_unassert_directive(); break;
    case dc_import: do_import_directive(); may_be_guard = true; break;
    case dc_using: do_using_directive(hash_position); break;
    case dc_include_next:
      nonstandard_directive_check();
      do_include_directive(true);
      may_be_guard = true;
      break;
    case dc_warning: do_warning_directive(); break;
    default:
      diag_at(ds_discretionary, 11, &directive_position);
      directive_error_reported = true;
      break;
  }
  // A directive without the flag, even a lone '#', counts as content outside a guard when the
  // group has not opened yet or has closed.
  if (!may_be_guard) set_guard_not_guarded();
  finish_directive();

  pop_stop_token_set();
  scanner_modes = saved;
  error_position = saved_error;
  current_directive_code = saved_code;
  run_end_of_directive_pragmas();
}

// --- Set-up ------------------------------------------------------------------------------------

void init_directive_module() {
  conditional_stack.clear();
  conditional_top = -1;
}

void init_directive_module_for_tu() {
  conditional_stack.clear();
  conditional_top = -1;
  directive_error_reported = false;
  current_directive_code = -1;
  skip_in_comment = false;
  // Makes the empty stack the base of the primary file, so that its outermost group has index 0.
  if (top_source_entry) top_source_entry->if_depth_at_entry = -1;
}

void reset_directive_module() { reset_include_directives(); }
