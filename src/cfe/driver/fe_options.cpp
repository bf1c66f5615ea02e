// Front-end option table and argument reading.
#include "cfe/driver/fe_options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/host_envir.h"
#include "com/driver/errors.h"

// Turns the front-end argument vector into a stream of table rows and file names. add_fe_argument
// fills the vector and keeps -A texts in a list of their own. next_fe_option walks it with a slot
// and a cluster position, leaving a row's argument in fe_option_argument, and
// next_fe_file_argument continues from that same position. Failures go into one pending error
// instead of being printed, and reading answers null while it stands, so a caller tells an error
// from the end of the options with fe_cmd_error_pending. reset_fe_argument_reading puts this
// shared state back to its start.
const fe_option_row fe_option_table[] = {
#define FE_OPTION(num, name, letter, value, arg, enabled, pch) \
  {num, name, letter, value, arg, enabled, sizeof(name) - 1, pch},
#include "cfe/driver/fe_options.def"
};
const int fe_option_table_size = sizeof(fe_option_table) / sizeof(fe_option_table[0]);

std::uint8_t fe_option_seen[fe_option_number_limit];
// Points into text owned by fe_arguments, so adding or prepending an element may leave it
// dangling.
const char* fe_option_argument;
int dep_skip_system_headers;
int dep_and_compile;
int dep_phony_targets;

namespace {

// Slot 0 is unused so that slot numbers match the argument positions that
// messages and the PCH records speak of.
std::vector<std::string> fe_arguments(1);

// Reading state: the element being read and, inside a cluster of letters,
// the position of the next letter (0 when not inside a cluster).
int current_slot = 1;
std::size_t cluster_position = 0;

// -A texts, newest first until process_assert_options reverses them.
std::vector<std::string> assert_option_list;
bool assert_list_in_order = false;

fe_cmd_error pending_error;

}  // namespace

// Later errors are dropped, so the report names the first cause. The constant false result lets a
// parser record and fail in one return statement.
bool fe_cmd_fail(int number, std::string_view text, std::vector<std::string> supplements) {
  if (pending_error.number == 0) {
    pending_error.number = number;
    pending_error.text.assign(text);
    pending_error.supplements = std::move(supplements);
  }
  return false;
}

bool fe_cmd_file_fail(int file_kind_message, std::string_view name) {
  // Tested here as well as in fe_cmd_fail: otherwise the file kind would be attached to an
  // unrelated error that was already pending.
  if (pending_error.number == 0) {
    fe_cmd_fail(1862, name);
    pending_error.file_kind_message = file_kind_message;
  }
  return false;
}

void report_fe_cmd_error() {
  const fe_cmd_error e = pending_error;
  if (e.number == 0) fe_internal_error("no command-line error to report");
  // The file kind is tested first because a file error has its own form of report, built from the
  // kind and the name without the recorded number.
  if (e.file_kind_message) {
    file_error_with_reason(ds_command_line, true, e.file_kind_message, e.text.c_str());
  } else if (!e.supplements.empty()) {
    // The supplementary lines of the two errors that list alternatives.
    const int line_message = e.number == 925 ? 926 : 1553;
    command_line_group_error(e.number, e.text.c_str());
    for (const std::string& s : e.supplements) diag_supplement_str(line_message, s.c_str());
    end_diag_group();
  } else {
    command_line_error_str(e.number, e.text.c_str());
  }
  // A command-line error ends the compilation; make sure of it.
  exit_compilation(8);
}

const fe_cmd_error& pending_fe_cmd_error() { return pending_error; }
bool fe_cmd_error_pending() { return pending_error.number != 0; }
void clear_fe_cmd_error() { pending_error = fe_cmd_error{}; }

namespace {
std::string first_option_without_effect;
}  // namespace

void note_option_without_effect(const std::string& what) {
  if (first_option_without_effect.empty()) first_option_without_effect = what;
}

const std::string& option_without_effect() { return first_option_without_effect; }

void reset_fe_argument_reading() {
  first_option_without_effect.clear();
  // One empty string keeps slot 0 occupied, so the argument count is 0 and the first added element
  // lands in slot 1.
  fe_arguments.assign(1, std::string());
  current_slot = 1;
  cluster_position = 0;
  fe_option_argument = nullptr;
  std::memset(fe_option_seen, 0, sizeof fe_option_seen);
  dep_skip_system_headers = dep_and_compile = dep_phony_targets = 0;
  assert_option_list.clear();
  assert_list_in_order = false;
  clear_fe_cmd_error();
}

void add_fe_argument(const char* text) {
  if (text == nullptr) {
    std::fputs("Empty runtime argument passed.\n", stderr);
    std::exit(1);
  }
  std::size_t len = std::strlen(text);
  // A lone "-" or an empty string ends the process here with status 1, without going through the
  // pending error.
  if (len < 2) {
    std::fputs("Minimal argument length is greater equals two.\n", stderr);
    std::exit(1);
  }
  std::string arg(text);
  // The digit is folded into the dependency flags and the element is stored as plain "-M". Flags
  // build up over several options, and order matters: -M0 then -M2 leaves phony targets off,
  // because 2 clears them, while -M2 then -M0 leaves them on.
  if (len == 3 && text[0] == '-' && text[1] == 'M' && text[2] >= '0' && text[2] <= '9') {
    switch (text[2]) {
      case '0': dep_phony_targets = 1; break;
      case '1': dep_skip_system_headers = 1; break;
      case '2': dep_and_compile = 1; dep_phony_targets = 0; break;
      case '3': dep_and_compile = 1; dep_skip_system_headers = 1; dep_phony_targets = 0; break;
      case '4': dep_and_compile = 1; dep_phony_targets = 1; break;
      case '5': dep_and_compile = dep_skip_system_headers = dep_phony_targets = 1; break;
      default: break;  // 9 and the others only shorten to -M
    }
    arg.resize(2);
  } else if (text[0] == '-' && text[1] == 'A') {
    // The text never enters fe_arguments, so it takes no slot and the option reader does not meet
    // it.
    assert_option_list.insert(assert_option_list.begin(), arg);
    assert_list_in_order = false;
    return;
  }
  // The vector grows: a build that passes thousands of -D and -I options
  // is served, not stopped with an internal error.
  fe_arguments.push_back(std::move(arg));
}

// Stores the text as given, without the length check or the -M and -A handling of add_fe_argument.
// Every existing element moves up one slot while current_slot stays put, so a call after reading
// has begun would make an element be read twice.
void prepend_fe_argument(const char* text) {
  fe_arguments.insert(fe_arguments.begin() + 1, std::string(text ? text : ""));
}

int fe_argument_count() { return static_cast<int>(fe_arguments.size()) - 1; }

const char* fe_argument(int slot) {
  if (slot < 1 || slot > fe_argument_count()) return nullptr;
  return fe_arguments[slot].c_str();
}

// An exact long name beats longer names that begin with it. With rows "abc" and "abcd", "abc"
// finds the first, while "ab" fits both and records error 925 with the two names. For a letter,
// the first row in table order wins.
const fe_option_row* find_fe_option(bool long_form, const char* name, int length) {
  const fe_option_row* found = nullptr;
  if (!long_form) {
    for (int i = 0; i < fe_option_table_size; ++i)
      if (fe_option_table[i].letter != 0 && fe_option_table[i].letter == name[0]) {
        found = &fe_option_table[i];
        break;
      }
  } else {
    for (int i = 0; i < fe_option_table_size && !found; ++i) {
      const fe_option_row& r = fe_option_table[i];
      if (r.name_length == length && std::strncmp(r.name, name, length) == 0) found = &r;
    }
    if (!found) {
      std::vector<std::string> matches;
      for (int i = 0; i < fe_option_table_size; ++i) {
        const fe_option_row& r = fe_option_table[i];
        if (r.name_length >= length && std::strncmp(r.name, name, length) == 0) {
          if (!found) found = &r;
          matches.push_back(r.name);
        }
      }
      if (matches.size() > 1) {
        fe_cmd_fail(925, std::string_view(name, length), std::move(matches));
        return nullptr;
      }
    }
  }
  // Marked by option number, so the negative form counts as seen too. The mark is set before the
  // caller checks that the row is enabled or has its argument.
  if (found) fe_option_seen[found->id] = 1;
  return found;
}

// Error 573 naming the whole element; answers null for the reader.
static const fe_option_row* invalid_option(int slot) {
  if (slot > fe_argument_count()) slot = fe_argument_count();
  fe_cmd_fail(573, slot >= 1 ? fe_arguments[slot] : std::string());
  return nullptr;
}

// Answers one row per call. A file name is left unconsumed for next_fe_file_argument, while "--"
// is consumed before null is returned, so the next read starts behind it.
const fe_option_row* next_fe_option() {
  fe_option_argument = nullptr;
  if (fe_cmd_error_pending()) return nullptr;
  const int count = fe_argument_count();
  if (cluster_position != 0) {
    if (current_slot <= count && cluster_position < fe_arguments[current_slot].size()) {
      const int slot = current_slot;
      const std::string& elem = fe_arguments[slot];
      const std::size_t pos = cluster_position;
      const fe_option_row* row = find_fe_option(false, elem.c_str() + pos, 1);
      if (!row || !row->enabled) return invalid_option(slot);
      if (!row->takes_argument) {
        ++cluster_position;
        return row;
      }
      // A letter that takes an argument ends the cluster: the rest of the element is its argument,
      // or else the whole next element. If only b takes one, "-abfile" and "-ab file" both give a,
      // then b with "file".
      cluster_position = 0;
      ++current_slot;
      if (pos + 1 < elem.size()) {
        fe_option_argument = elem.c_str() + pos + 1;
      } else if (current_slot <= count) {
        fe_option_argument = fe_arguments[current_slot].c_str();
        ++current_slot;
      } else {
        return invalid_option(slot);
      }
      return row;
    }
    // The cluster is used up, so reading goes on with the next element in this same call.
    cluster_position = 0;
    ++current_slot;
  }
  if (current_slot > count) return nullptr;
  const int slot = current_slot;
  const std::string& elem = fe_arguments[slot];
  if (elem.size() < 2 || elem[0] != '-') return nullptr;
  if (elem == "--") {
    ++current_slot;
    return nullptr;
  }
  if (elem[1] == '-') {
    const char* name = elem.c_str() + 2;
    const char* eq = std::strchr(name, '=');
    const int length = eq ? static_cast<int>(eq - name) : static_cast<int>(std::strlen(name));
    // An empty name, as in "--=x", must stop here, since as an abbreviation it would match every
    // row.
    if (length == 0) return invalid_option(slot);
    const fe_option_row* row = find_fe_option(true, name, length);
    // An ambiguous name already has error 925 pending with its alternatives; only an unknown name
    // becomes an invalid option.
    if (!row) return fe_cmd_error_pending() ? nullptr : invalid_option(slot);
    if (!row->enabled) return invalid_option(slot);
    ++current_slot;
    if (!row->takes_argument) {
      if (eq) return invalid_option(slot);
      return row;
    }
    // "--name=" with nothing after the sign is refused. Without a sign the next element is taken
    // whatever it looks like, even if it begins with a dash.
    if (eq) {
      if (eq[1] == '\0') return invalid_option(slot);
      fe_option_argument = eq + 1;
    } else if (current_slot <= count) {
      fe_option_argument = fe_arguments[current_slot].c_str();
      ++current_slot;
    } else {
      return invalid_option(slot);
    }
    return row;
  }
  // A cluster of letters: read its first letter like any later one.
  cluster_position = 1;
  // Recurses only once: the element has at least two characters, so position 1 is valid and the
  // cluster branch returns.
  return next_fe_option();
}

const char* next_fe_file_argument() {
  // Letters still unread in a half-read cluster are skipped, so the answer is always a whole
  // element.
  if (cluster_position != 0) {
    cluster_position = 0;
    ++current_slot;
  }
  if (current_slot > fe_argument_count()) return nullptr;
  return fe_arguments[current_slot++].c_str();
}

bool parse_fe_number(const char* text, long* value) {
  long v = 0;
  for (const char* p = text; *p; ++p) {
    // The limit is tested before multiplying, so v cannot overflow even where long has 32 bits.
    // With v at 214748364, a 7 is accepted and gives 2147483647, while an 8 lowers the bound to
    // 214748363 and is refused. Signs fail as non-digits.
    if (*p < '0' || *p > '9' || v > (2147483647L - (*p - '0')) / 10)
      return fe_cmd_fail(576, text);
    v = v * 10 + (*p - '0');
  }
  *value = v;
  return true;
}

// Only a 0x prefix changes the base; a leading zero does not, so "010" is 10. On failure *value is
// left untouched.
bool parse_fe_unsigned(const char* text, std::uint32_t* value) {
  std::uint64_t v = 0;
  int base = 10;
  const char* p = text;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    base = 16;
    p += 2;
  }
  for (; *p; ++p) {
    int d;
    if (*p >= '0' && *p <= '9') d = *p - '0';
    else if (base == 16 && *p >= 'a' && *p <= 'f') d = *p - 'a' + 10;
    else if (base == 16 && *p >= 'A' && *p <= 'F') d = *p - 'A' + 10;
    else return fe_cmd_fail(576, text);
    v = v * base + d;
    // Checked after each digit, which keeps v within 32 bits before the next step, so the 64-bit
    // product cannot wrap.
    if (v > 4294967295ULL) return fe_cmd_fail(576, text);
  }
  *value = static_cast<std::uint32_t>(v);
  return true;
}

static bool is_ident_start(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
static bool is_ident_char(char c) { return is_ident_start(c) || (c >= '0' && c <= '9'); }

// Scans an identifier at p; answers its end, or p when there is none.
static const char* scan_identifier(const char* p) {
  if (!is_ident_start(*p)) return p;
  while (is_ident_char(*p)) ++p;
  return p;
}

// "-Acpu(x,y)" enters cpu with "x " and then cpu with "y ". A null enter only checks the shapes.
// Options ahead of a malformed one have already been entered when it fails.
bool process_assert_options(void (*enter)(const char* predicate, const char* answer)) {
  // The flag keeps a second call from reversing the list back.
  if (!assert_list_in_order) {
    std::vector<std::string> ordered(assert_option_list.rbegin(), assert_option_list.rend());
    assert_option_list.swap(ordered);
    assert_list_in_order = true;
  }
  for (const std::string& text : assert_option_list) {
    // Check the whole shape first so that a bad option enters nothing.
    const char* p = text.c_str() + 2;
    const char* pred_end = scan_identifier(p);
    if (pred_end == p || *pred_end != '(') return fe_cmd_fail(1620, text);
    std::string predicate(p, pred_end);
    std::vector<std::string> answers;
    p = pred_end + 1;
    for (;;) {
      const char* end = scan_identifier(p);
      if (end == p) return fe_cmd_fail(1620, text);
      answers.emplace_back(p, end);
      p = end;
      if (*p == ',') { ++p; continue; }
      // The closing parenthesis must be the last character, so trailing text is refused.
      if (*p == ')' && p[1] == '\0') break;
      return fe_cmd_fail(1620, text);
    }
    for (std::string& a : answers) {
      a += ' ';
      if (enter) enter(predicate.c_str(), a.c_str());
    }
  }
  return true;
}

bool option_given_for_message(int message_number) {
  switch (message_number) {
    case 2666: return fe_option_seen[opt_rvalue_refs] != 0;
    case 2667: return fe_option_seen[opt_lambdas] != 0;
    case 2669: return fe_option_seen[opt_delegating_constructors] != 0;
    default: return false;
  }
}

// Looks names up itself instead of calling find_fe_option, which would mark options as seen and
// could leave an ambiguity error pending. The reading position is not moved either.
bool fe_arguments_need_no_source() {
  for (int slot = 1; slot <= fe_argument_count(); ++slot) {
    const char* a = fe_argument(slot);
    if (std::strcmp(a, "-v") == 0) return true;
    if (a[0] != '-' || a[1] != '-') continue;
    const char* name = a + 2;
    int length = static_cast<int>(std::strcspn(name, "="));
    // The option reader's rule: the exact name, else a unique abbreviation.
    const fe_option_row* hit = nullptr;
    int matches = 0;
    for (int i = 0; i < fe_option_table_size && matches == 0; ++i) {
      const fe_option_row& r = fe_option_table[i];
      if (r.name_length == length && std::strncmp(r.name, name, length) == 0) {
        hit = &r;
        matches = 1;
      }
    }
    for (int i = 0; i < fe_option_table_size && !hit; ++i) {
      const fe_option_row& r = fe_option_table[i];
      if (r.name_length >= length && std::strncmp(r.name, name, length) == 0) ++matches;
    }
    if (!hit && matches == 1)
      for (int i = 0; i < fe_option_table_size && !hit; ++i)
        if (std::strncmp(fe_option_table[i].name, name, length) == 0) hit = &fe_option_table[i];
    // The value test leaves out a negative form, and an ambiguous abbreviation has more than one
    // match and is passed over.
    if (hit && matches == 1 && hit->value && (hit->id == opt_version || hit->id == opt_dump_configuration))
      return true;
  }
  return false;
}
