// Pragmas.
#include "cfe/pp/pragmas.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "cfe/driver/ctrl_fe_bridge.h"
#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/pp/directives.h"
#include "cfe/driver/fe_init.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/scope_stack.h"
#include "cfe/il/il_code.h"
#include "cfe/il/scope_lists.h"
#include "cfe/il/il_constants.h"
#include "cfe/pp/include_directives.h"
#include "cfe/diag/line_map.h"
#include "cfe/lex/line_reader.h"
#include "cfe/lex/literals.h"
#include "cfe/pp/macro_defs.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/pp/pp_output.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/source_files.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/lex/token_routines.h"
#include "cfe/types/types.h"
#include "com/ir/profile_store.h"
#include "com/driver/not_built.h"
#include "cfe/lex/token_text.h"
#include "cfe/lex/tokens.h"
#include "cfe/lex/whitespace_numbers.h"

const char* const pragma_kind_names[pk_last + 1] = {
#define PRAGMA_KIND(number, name, spelling) spelling,
#include "cfe/pp/pragma_kinds.def"
#undef PRAGMA_KIND
};

int (*control_pragma_translator)(const char* text) = nullptr;
void (*library_request_translator)(const char* text, std::size_t length) = nullptr;
bool ms_struct_layout = false;
bool reverse_bit_fields = false;
// True between start_map_region and stop_map_region. Regions do not nest, so one flag is enough: a
// second start or an unmatched stop only gives a warning.
bool map_region_active = false;
int stdc_fp_contract = 0, stdc_fenv_access = 0, stdc_cx_limited_range = 0;

namespace {

// When a descriptor row applies to a unit; condition_holds tests it against the unit's settings.
enum pragma_condition { pc_always, pc_cpp, pc_c99, pc_gnu_40200 };

struct descriptor_row {
  pragma_kind kind;
  // 5 runs the handler while the line is being read, 3 at the end of the directive; any other
  // value leaves the record on pending_pragmas.
  int timing;
  std::uint8_t slot;
  // The pcf_ bits that tell capture_pragma_tokens how to scan the rest of the line and whether to
  // keep its text.
  std::uint8_t capture;
  std::uint8_t more;
  pragma_condition condition;
};
const descriptor_row descriptor_rows[] = {
#define PRAGMA_DESCRIPTOR(kind, timing, slot, capture, more, condition) {kind, timing, slot, capture, more, condition},
#include "cfe/pp/pragma_descriptors.def"
#undef PRAGMA_DESCRIPTOR
};

// The descriptors of the unit, by name and by kind.
pragma_descriptor descriptors[sizeof descriptor_rows / sizeof descriptor_rows[0]];
// Head of the linked list that descriptor_named searches; it holds only descriptors that source
// text may name.
pragma_descriptor* descriptor_list = nullptr;
pragma_descriptor* descriptor_by_kind[pk_last + 1];

// Pragmas that wait for the end of the directive.
std::vector<pending_pragma*> end_of_directive_pragmas;

// include_alias: header-name texts (delimiters included) to file names.
std::unordered_map<std::string, std::string> include_aliases;

// conform(forScope) stack.
struct forscope_entry {
  // Empty when the push gave no name. A pop that names an identifier finds its entry by this text.
  std::string identifier;
  bool old_for_init;
  bool ms_for_scope;
};
// The entries hold the settings as they were before the push, so a pop copies them back unchanged.
std::vector<forscope_entry> forscope_stack;
bool ms_for_scope_setting = false;

// One stack per macro name, with the newest push at the back. The key is the name's text and not
// its symbol, because the symbol may be removed and a new one made between push and pop.
std::map<std::string, std::vector<pushed_macro>> macro_stacks;

// Library requests of comment(lib, ...), for the object file.
std::vector<std::string> library_requests;

bool preprocess_only_with_output() {
  return fe_settings.preprocess_only_mode && fe_settings.write_preprocessed_output;
}

// The C99 condition holds for C from 199901 on, and also in any dialect when c99_extensions_in_cpp
// is set. A value outside the enumeration counts as not holding.
bool condition_holds(pragma_condition c) {
  const front_end_settings& S = fe_settings;
  switch (c) {
    case pc_always: return true;
    case pc_cpp: return S.language_dialect == dialect_cpp;
    case pc_c99: return (S.language_dialect != dialect_cpp && S.std_version >= 199901) || S.c99_extensions_in_cpp;
    case pc_gnu_40200: return lexer_settings.gnu_mode && S.gnu_version >= 40200;
  }
  return false;
}

// Rebuilds the list and the kind table from the rows whose conditions hold, so the unit's language
// settings must be in place first. The descriptors array has one element per row, so the index
// cannot run past it however many rows apply.
void make_descriptors() {
  descriptor_list = nullptr;
  for (pragma_descriptor*& d : descriptor_by_kind) d = nullptr;
  pragma_descriptor** link = &descriptor_list;
  std::size_t i = 0;
  for (const descriptor_row& r : descriptor_rows) {
    if (!condition_holds(r.condition)) continue;
    pragma_descriptor* d = &descriptors[i++];
    *d = pragma_descriptor{nullptr, r.kind, r.timing, r.slot, r.capture, r.more, 0};
    descriptor_by_kind[r.kind] = d;
    // The descriptor stays reachable through descriptor_by_kind, which is how make_lint_pragma can
    // use a kind that no source line may name. Only the link into the name list is left out.
    if (r.more & pmf_not_nameable) continue;
    *link = d;
    link = &d->next;
  }
}

const pragma_descriptor* descriptor_named(const char* name, std::size_t n) {
  for (const pragma_descriptor* d = descriptor_list; d; d = d->next) {
    const char* k = pragma_kind_names[d->kind];
    if (std::strlen(k) == n && std::memcmp(k, name, n) == 0) return d;
  }
  return nullptr;
}

// text_end points at the token's last character, not past it, hence the + 1. A token without
// source text gives the fixed name of its kind, so callers that need the real spelling of a
// literal look at its constant first.
std::string token_spelling() {
  if (current_token.text_start && current_token.text_end)
    return std::string(current_token.text_start, current_token.text_end + 1);
  return token_names[current_token.kind];
}

// The raw text of the rest of the current line from p.
std::string raw_rest_of_line(const char* p) {
  // A null byte in the line buffer starts a two-byte mark. The end marks stop the loop; for any
  // other mark the null and the byte after it are both left out of the text. Blanks at both ends
  // are trimmed.
  std::string text;
  while (*p == ' ' || *p == '\t') ++p;
  for (; !(p[0] == 0 && (p[1] == mk_end_of_line || p[1] == mk_end_of_input || p[1] == mk_end_of_text)); ++p) {
    if (*p == 0) {
      ++p;
      continue;
    }
    text.push_back(*p);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  return text;
}

bool at_line_end() { return current_token.kind == tok_newline || current_token.kind == tok_end_of_source; }

// While a pragma is read from the __pragma operator its tokens end at the
// unbalanced ")".
bool reading_operator_pragma = false;
int operator_paren_depth = 0;

// Reads a token and reports the operator's closing parenthesis as a line end. In
// __pragma(warning(disable: 4996)) the depth starts at 0, goes to 1 at the inner "(", back to 0 at
// the first ")" and to -1 at the second, which returns tok_newline. Only the returned kind is
// changed: current_token still holds the parenthesis.
token_kind next_pragma_token() {
  token_kind k = next_token();
  if (reading_operator_pragma) {
    if (k == tok_lparen) ++operator_paren_depth;
    if (k == tok_rparen && operator_paren_depth-- == 0) return tok_newline;
  }
  return k;
}

bool pragma_ended() {
  return at_line_end() || (reading_operator_pragma && current_token.kind == tok_rparen && operator_paren_depth < 0);
}

void skip_pragma_rest() {
  while (!pragma_ended()) next_pragma_token();
}

pending_pragma* new_pending_pragma(const pragma_descriptor* d, source_position position, source_position directive_pos,
                                   bool from_operator) {
  auto* p = static_cast<pending_pragma*>(alloc_in_region(sizeof(pending_pragma), 0));
  p->descriptor = d;
  init_token_cache(&p->tokens, true);
  p->position = position;
  p->directive_position = directive_pos;
  p->flags = from_operator ? 0x02 : 0;
  return p;
}

void run_handler(pending_pragma* p) {
  if (!p->descriptor || !p->descriptor->handler_slot) return;
  if (auto h = callback_as<pragma_handler>(p->descriptor->handler_slot)) h(p);
}

// Handlers of saved pragmas replay the tokens.
struct replay_scope {
  bool ok;
  // The replay makes the pragma's first token current.
  explicit replay_scope(pending_pragma* p) {
    begin_pragma_tokens(&p->tokens, !(p->descriptor->capture_flags & pcf_full));
    ok = true;
  }
  ~replay_scope() { end_pragma_tokens(!ok); }
};

// Looks at the first character of the spelling: a prefixed literal such as L"x" starts with its
// prefix and is refused, and so is a literal without source text.
bool is_narrow_string() {
  return current_token.kind == tok_string_literal && current_token.text_start && current_token.text_start[0] == '"';
}

// --- Handlers ------------------------------------------------------------------------------------

// The profile pragmas feed the back end's profile store. "pgo": a
// routine's name (a narrow string literal), ";", its entry count, then
// ";" index "," count groups (indexes 1..1023; a group beyond ends
// nothing but is not kept); a group that breaks off ends the reading and
// what was read is kept. "hot" and "cold": a routine's name, marked. A
// pragma without its leading name does nothing.
void handle_profile_pragma(pending_pragma* p) {
  if (!p->descriptor) return;
  replay_scope r(p);
  const int kind = p->descriptor->kind;
  // Moves on only when it has read a value, so after a failure the token that did not fit is still
  // current.
  auto integer = [](std::int64_t* v) {
    if (current_token.kind != tok_int_constant || current_token.constant.kind != ck_integer) return false;
    *v = static_cast<std::int64_t>(current_token.constant.integer_value.bits);
    next_token();
    return true;
  };
  // A narrow string literal (the replayed token may have lost its
  // spelling; its constant says what it is).
  const il_type* literal = current_token.constant.kind == ck_string && current_token.constant.type
                               ? skip_typerefs(current_token.constant.type)
                               : nullptr;
  const bool narrow = current_token.kind == tok_string_literal &&
                      (current_token.text_start ? current_token.text_start[0] == '"'
                                                : literal && literal->kind == tk_array && literal->array.element_type &&
                                                      skip_typerefs(literal->array.element_type)->size == 1);
  // Without a leading literal there is no routine to attach counts to, so the tokens are read to
  // the end and nothing is stored.
  if (!narrow) {
    skip_pragma_rest();
    return;
  }
  // The literal's text (its constant, or its spelling without the quotes
  // where the replay made no constant).
  const il_constant& c = current_token.constant;
  std::string name;
  if (c.kind == ck_string && c.string.text) {
    // The constant's length includes the terminating null, so "main" has length 5 and gives a name
    // of 4 characters.
    name.assign(c.string.text, c.string.length ? c.string.length - 1 : 0);
  } else {
    const std::string spelling = token_spelling();
    if (spelling.size() >= 2) name = spelling.substr(1, spelling.size() - 2);
  }
  next_token();
  if (kind != pk_pgo) {
    // Hot and cold share this call: the last argument is true for hot and false for cold, and no
    // counts are passed. An empty name is not recorded.
    if (!name.empty()) PGO_Add_Pragma(name.c_str(), 0, nullptr, kind == pk_hot);
    skip_pragma_rest();
    return;
  }
  std::int64_t entry;
  if (name.empty() || current_token.kind != tok_semicolon) {
    skip_pragma_rest();
    return;
  }
  next_token();
  if (!integer(&entry)) {
    skip_pragma_rest();
    return;
  }
  // Index 0 is the entry count and 1 to 1023 are the groups, so 1024 elements cover every index
  // that is accepted.
  std::vector<std::uint32_t> counts(1024, 0);
  counts[0] = static_cast<std::uint32_t>(entry);
  int largest = 0;
  // For "f"; 100; 3, 50; 7, 20 this stores counts[0] = 100, counts[3] = 50 and counts[7] = 20, and
  // largest ends as 7. Groups that are not given stay 0, and a repeated index keeps its last
  // count.
  while (current_token.kind == tok_semicolon) {
    next_token();
    std::int64_t index, count;
    if (!integer(&index) || current_token.kind != tok_comma) break;
    next_token();
    if (!integer(&count)) break;
    // Both numbers of the group have been read by now, so continue leaves the next ";" current and
    // the loop goes on with the following group.
    if (index < 1 || index > 1023) continue;
    counts[static_cast<std::size_t>(index)] = static_cast<std::uint32_t>(count);
    if (index > largest) largest = static_cast<int>(index);
  }
  // The counts go on whenever the entry count was read (even without
  // groups): a routine run 100 times is not a cold one.
  PGO_Add_Pragma(name.c_str(), largest, counts.data(), false);
  skip_pragma_rest();
}

void handle_once(pending_pragma*) {
  source_stack_entry* e = top_source_entry;
  if (e && e->file_info) {
    set_guard_state(4);
    e->file_info->flags |= fi_once;
  }
  next_token();
}

void handle_hdrstop(pending_pragma*) { skip_pragma_rest(); }

// Keeps the string as a file-scope constant in the record's target. Text after the string gives a
// warning, but the target stays set.
void handle_ident(pending_pragma* p) {
  replay_scope r(p);
  if (!is_narrow_string()) {
    error_at(665, &current_token.position);
    r.ok = false;
    return;
  }
  il_constant* c = alloc_constant_in_file_scope(ck_string);
  // The copy must be made before next_token, which replaces current_token and with it the
  // constant.
  copy_constant(c, &current_token.constant);
  p->target = c;
  next_token();
  if (current_token.kind != tok_end_of_source) {
    warning_at(14, &current_token.position);
    r.ok = false;
  }
}

// Accepts (), ("name") and ("name", "second"). With empty parentheses target is left alone, and
// the second string is read past without being kept.
void handle_code_seg(pending_pragma* p) {
  replay_scope r(p);
  if (current_token.kind != tok_lparen) {
    warning_at(126, &current_token.position);
    r.ok = false;
    return;
  }
  next_token();
  if (current_token.kind != tok_rparen) {
    if (!is_narrow_string()) {
      error_at(665, &current_token.position);
      r.ok = false;
      return;
    }
    il_constant* c = alloc_constant_in_file_scope(ck_string);
    copy_constant(c, &current_token.constant);
    p->target = c;
    next_token();
    if (current_token.kind == tok_comma) {
      next_token();
      if (current_token.kind == tok_string_literal) next_token();
    }
  }
  if (current_token.kind != tok_rparen) {
    warning_at(18, &current_token.position);
    r.ok = false;
    return;
  }
  next_token();
}

// Reads a switch name and its value, and changes the state only when both are known. STDC
// FENV_ACCESS ON gives which = 2 and value = 2, so stdc_fenv_access becomes 2. The record keeps
// both numbers in values.
void handle_stdc(pending_pragma* p) {
  replay_scope r(p);
  const front_end_settings& S = fe_settings;
  bool known = S.language_dialect != dialect_cpp && S.std_version >= 199901;
  static const char* const names[] = {"FP_CONTRACT", "FENV_ACCESS", "CX_LIMITED_RANGE"};
  int which = 0;
  if (known && current_token.kind == tok_identifier)
    for (int i = 0; i < 3; ++i)
      if (current_token_is(names[i])) which = i + 1;
  if (!which) {
    diag_at(strict_error_severity, 1053, &current_token.position);
    r.ok = false;
    return;
  }
  next_token();
  int value = current_token_is("ON") ? 2 : current_token_is("OFF") ? 1 : current_token_is("DEFAULT") ? 3 : 0;
  if (!value) {
    diag_at(strict_error_severity, 1054, &current_token.position);
    r.ok = false;
    return;
  }
  next_token();
  p->values[0] = static_cast<std::uintptr_t>(which);
  p->values[1] = static_cast<std::uintptr_t>(value);
  (which == 1 ? stdc_fp_contract : which == 2 ? stdc_fenv_access : stdc_cx_limited_range) = value;
  set_stdc_pragma_state(which, static_cast<uint8_t>(value));
}

void handle_gcc(pending_pragma* p) {
  replay_scope r(p);
  if (!current_token_is("system_header")) {
    warning_at(1831, &current_token.position);
    r.ok = false;
    return;
  }
  source_stack_entry* e = top_source_entry;
  if (e && e->file_record && !(e->file_record->file_flags & sff_system_header)) {
    if (at_primary_file()) {
      warning_at(2479, &current_token.position);
    } else {
      // The new record takes over how the file was included; only system_header differs from the
      // old one.
      source_file_flags sf{};
      std::uint8_t own = e->file_record->file_flags;
      sf.included = own & sff_included;
      sf.angle_brackets = own & sff_angle_brackets;
      sf.preincluded = own & sff_preincluded;
      sf.first_preinclude = own & sff_first_preinclude;
      sf.implicit = own & sff_implicit;
      sf.system_header = true;
      // The old record must be closed at the current line before the new one is opened at
      // line_sequence_number + 1, so that the two ranges meet without overlapping.
      end_line_map_entry(e->file_record, line_sequence_number);
      il_source_file* parent = e->file_record;
      std::uint32_t next_line = static_cast<std::uint32_t>(static_cast<std::int64_t>(e->lines_read) + 1 + e->line_delta);
      e->file_record = new_source_file_record(parent, line_sequence_number + 1, next_line,
                                              e->file_record->file_name, e->file_record->full_name, nullptr, sf);
      e->flags |= sse_system_header;
      p->values[0] = 1;
    }
  }
  next_token();
  if (current_token.kind != tok_end_of_source) {
    warning_at(14, &current_token.position);
    r.ok = false;
  }
}

void handle_start_map_region(pending_pragma* p) {
  replay_scope r(p);
  if (current_token.kind != tok_lparen) {
    warning_at(126, &current_token.position);
    r.ok = false;
    return;
  }
  next_token();
  if (current_token.kind != tok_string_literal) {
    warning_at(1052, &current_token.position);
    r.ok = false;
    return;
  }
  next_token();
  if (current_token.kind != tok_rparen) {
    warning_at(18, &current_token.position);
    r.ok = false;
    return;
  }
  next_token();
  if (map_region_active)
    warning_at(1565, &p->position);
  else
    map_region_active = true;
}

void handle_stop_map_region(pending_pragma* p) {
  replay_scope r(p);
  if (!map_region_active)
    warning_at(1566, &p->position);
  else
    map_region_active = false;
}

// --- Diagnostic pragmas ---------------------------------------------------------------------------

// The value of an integer constant's spelling (decimal, octal or hex, with
// any suffix); false when the spelling is no integer constant.
bool integer_spelling_value(const std::string& text, std::int64_t* value, bool* overflow) {
  std::size_t i = 0, n = text.size();
  unsigned base = 10;
  // The prefix picks the base: "0x1F" gives 31, "010" gives 8, and a single "0" is read as
  // decimal.
  if (n > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    i = 2;
  } else if (n > 1 && text[0] == '0') {
    base = 8;
  }
  std::uint64_t v = 0;
  *overflow = false;
  std::size_t digits = 0;
  for (; i < n; ++i, ++digits) {
    int d = std::isdigit(static_cast<unsigned char>(text[i])) ? text[i] - '0'
            : std::isxdigit(static_cast<unsigned char>(text[i])) && base == 16
                ? std::tolower(static_cast<unsigned char>(text[i])) - 'a' + 10
                : -1;
    // A digit too large for the base ends the number and is then checked as a suffix, so "08" is
    // refused rather than read as 0.
    if (d < 0 || static_cast<unsigned>(d) >= base) break;
    // Tests before multiplying whether v * base + d would pass INT64_MAX. For 9223372036854775807
    // it does not; with 8 as the last digit it does. Reading goes on and the function still
    // returns true, so callers must look at overflow before they use the value.
    if (v > (static_cast<std::uint64_t>(INT64_MAX) - static_cast<unsigned>(d)) / base) *overflow = true;
    v = v * base + static_cast<unsigned>(d);
  }
  // "0x" without digits is refused. Octal needs no such test, because its leading 0 has been
  // counted as a digit.
  if (digits == 0 && base != 8) return false;
  for (; i < n; ++i)
    if (std::strchr("uUlL", text[i]) == nullptr) return false;
  *value = static_cast<std::int64_t>(v);
  return true;
}

// The rest of a saved pragma as the diagnostic pragmas read it.
struct diag_pragma_tokens {
  std::vector<diag_pragma_token> tokens;
  // A deque and not a vector, because push_back on a deque does not move the strings already
  // there. Moving them would break the text pointers in tokens, above all for short strings, which
  // may be stored inside the string object.
  std::deque<std::string> texts;
};

// Turns the replayed tokens into a flat array that ends with a dtk_end entry, by which a reader of
// the array can find its end. Needs an active replay, whose last token is tok_end_of_source.
void read_diag_pragma_tokens(diag_pragma_tokens* out) {
  for (; current_token.kind != tok_end_of_source; next_token()) {
    diag_pragma_token t{};
    t.position = current_token.position;
    std::string text = token_spelling();
    switch (current_token.kind) {
      case tok_identifier:
        t.kind = dtk_identifier;
        break;
      case tok_string_literal: {
        t.kind = dtk_string;
        const il_constant& c = current_token.constant;
        if (c.kind == ck_string && c.string.text) {
          text.assign(c.string.text, c.string.length ? c.string.length - 1 : 0);
        } else {
          std::size_t open = text.find('"');
          // Drops a prefix and both quotes: for L"ab" the quote is at 1 and the size is 5, so two
          // characters from index 2 are taken.
          text = open == std::string::npos || text.size() < open + 2 ? std::string()
                                                                     : text.substr(open + 1, text.size() - open - 2);
        }
        break;
      }
      default:
        // A number that is not a plain integer constant, such as 1.5 or 08, is passed on as
        // dtk_pp_number with its text.
        if (!text.empty() && std::isdigit(static_cast<unsigned char>(text[0])))
          t.kind = integer_spelling_value(text, &t.value, &t.overflow) ? dtk_integer : dtk_pp_number;
        else
          t.kind = dtk_punct;
        break;
    }
    out->texts.push_back(text);
    t.text = out->texts.back().c_str();
    t.length = static_cast<std::uint32_t>(text.size());
    out->tokens.push_back(t);
  }
  diag_pragma_token end{};
  end.kind = dtk_end;
  end.position = current_token.position;
  out->tokens.push_back(end);
}

// "diag_suppress" ... "diag_default", "diag_push", "diag_pop".
void handle_diag_pragma(pending_pragma* p) {
  replay_scope r(p);
  diag_pragma_tokens t;
  read_diag_pragma_tokens(&t);
  // A nonzero result from diag_pragma counts as failure and ends the replay as such.
  r.ok = !diag_pragma(p->descriptor->kind, t.tokens.data());
}

// "warning" (the Microsoft form).
void handle_warning_pragma(pending_pragma* p) {
  replay_scope r(p);
  diag_pragma_tokens t;
  read_diag_pragma_tokens(&t);
  ms_warning_pragma(t.tokens.data());
}

// "message": its text goes to the standard output, which a preprocess-only
// run without an output file uses for the preprocessed text.
void handle_message_pragma(pending_pragma* p) {
  replay_scope r(p);
  diag_pragma_tokens t;
  read_diag_pragma_tokens(&t);
  int saved = message_pragma_output_enabled;
  // Message text mixed into the preprocessed text would spoil that output, so printing is switched
  // off for this one call and then set back.
  if (preprocessing_output == stdout) message_pragma_output_enabled = 0;
  message_pragma(t.tokens.data());
  message_pragma_output_enabled = saved;
}

bool is_diagnostic_pragma(int kind) {
  return (kind >= pk_diag_pop && kind <= pk_diag_default) || kind == pk_warning || kind == pk_message;
}

void handle_comment(pending_pragma* p) {
  replay_scope r(p);
  if (current_token.kind != tok_lparen) {
    warning_at(126, &current_token.position);
    r.ok = false;
    return;
  }
  next_token();
  if (current_token.kind != tok_identifier) {
    warning_at(40, &current_token.position);
    r.ok = false;
    return;
  }
  // Only lib has an effect; other comment types are read to the end without a diagnostic.
  if (!current_token_is("lib")) {
    while (current_token.kind != tok_end_of_source) next_token();
    return;
  }
  next_token();
  if (current_token.kind != tok_comma) {
    warning_at(254, &current_token.position);
    r.ok = false;
    return;
  }
  next_token();
  if (!is_narrow_string()) {
    warning_at(1052, &current_token.position);
    r.ok = false;
    return;
  }
  // The pragma's tokens are read raw: the literal's value comes from its spelling.
  const std::string spelling = token_spelling();
  il_constant c{};
  std::string lib;
  // The end pointer is the address of the last character, in the same way as text_end. For "foo"
  // the constant has length 4 with its null, and lib becomes foo.
  if (convert_string_literal(lk_plain | lk_string, spelling.data(), spelling.data() + spelling.size() - 1, &c) == 0 &&
      c.kind == ck_string && c.string.text && c.string.length > 0)
    lib.assign(c.string.text, c.string.length - 1);
  next_token();
  if (current_token.kind != tok_rparen) {
    warning_at(18, &current_token.position);
    r.ok = false;
    return;
  }
  next_token();
  library_requests.push_back(lib);
  if (library_request_translator) library_request_translator(lib.c_str(), lib.size());
}

void handle_ms_struct(pending_pragma* p) {
  replay_scope r(p);
  bool& flag = p->descriptor->kind == pk_ms_struct ? ms_struct_layout : reverse_bit_fields;
  if (current_token_is("on")) {
    flag = true;
  } else if (current_token_is("off") || current_token_is("reset")) {
    flag = false;
  } else {
    warning_at_str(1665, &current_token.position, "Expecting 'on', 'off' or 'reset'. Ignored");
    r.ok = false;
    return;
  }
  next_token();
}

// The IL keeps the pragmas run at once that it records (push_macro,
// pop_macro, include_alias) with the rest of the line as text, in the
// scope where they stand.
void record_pragma_in_il(const pending_pragma* p) {
  if (scope_stack_depth < 0 || fe_settings.preprocess_only_mode || !p || !p->descriptor) return;
  std::string text = rest_of_raw_line();
  char* copy = static_cast<char*>(alloc_in_region(text.size() + 1, 0));
  std::memcpy(copy, text.c_str(), text.size() + 1);
  il_pragma* entry = make_pragma_entry(nullptr, static_cast<std::uint8_t>(p->descriptor->kind));
  entry->position = p->position;
  entry->text = copy;
  add_pragma_entry_to_scope(nullptr, entry, scope_stack_depth);
}

// A header name of an include_alias pragma with its delimiters.
bool read_alias_name(std::string* text) {
  // The modes must be set before next_token, since they decide whether <a.h> is read as one header
  // name or as separate tokens. They are put back at once, so the comma and the parenthesis are
  // read normally.
  scanner_mode_flags saved = scanner_modes;
  skip_white_space_and_comments();
  if (*scan_cursor == '<') scanner_modes.angle_header_names = true;
  scanner_modes.quote_header_names = true;
  next_token();
  scanner_modes = saved;
  if (current_token.kind != tok_header_name && current_token.kind != tok_string_literal) return false;
  *text = token_spelling();
  return true;
}

void handle_include_alias(pending_pragma* p) {
  record_pragma_in_il(p);
  next_token();
  if (current_token.kind != tok_lparen) {
    warning_at(126, &current_token.position);
    skip_pragma_rest();
    return;
  }
  std::string from, to;
  if (!read_alias_name(&from)) {
    warning_at(13, &current_token.position);
    skip_pragma_rest();
    return;
  }
  next_token();
  if (current_token.kind != tok_comma) {
    warning_at(254, &current_token.position);
    skip_pragma_rest();
    return;
  }
  if (!read_alias_name(&to)) {
    warning_at(13, &current_token.position);
    skip_pragma_rest();
    return;
  }
  std::size_t length = 0;
  // Works on the current token, which is still the second name, so it must come before the next
  // call of next_token.
  std::string file = header_name_to_file_name(false, &length);
  // Both names need the same kind of delimiter: <a.h> can stand for <b.h> but not for "b.h".
  if (from.empty() || to.empty() || from[0] != to[0]) {
    warning_at(2027, &current_token.position);
    skip_pragma_rest();
    return;
  }
  next_token();
  if (current_token.kind != tok_rparen) {
    warning_at(18, &current_token.position);
    skip_pragma_rest();
    return;
  }
  // The key keeps its delimiters, as find_include_alias expects. A later alias for the same name
  // replaces the earlier one.
  include_aliases[from] = file;
  next_token();
}

void handle_conform(pending_pragma* p) {
  replay_scope r(p);
  auto fail = [&](int n) {
    warning_at(n, &current_token.position);
    r.ok = false;
  };
  if (current_token.kind != tok_lparen) return fail(126);
  next_token();
  if (!current_token_is("forScope")) return fail(1953);
  next_token();
  int action = 0;  // 1 show, 2 push, 3 pop
  std::string identifier;
  int on_off = 0;  // 1 on, 2 off
  if (current_token.kind == tok_comma) {
    next_token();
    if (current_token_is("show")) {
      action = 1;
      next_token();
    } else if (current_token_is("push") || current_token_is("pop")) {
      action = current_token_is("push") ? 2 : 3;
      next_token();
      if (current_token.kind == tok_comma) {
        next_token();
        if (current_token_is("on") || current_token_is("off")) {
          on_off = current_token_is("on") ? 1 : 2;
          next_token();
        } else if (current_token.kind == tok_identifier) {
          identifier = token_spelling();
          next_token();
          if (current_token.kind == tok_comma) {
            next_token();
            if (!current_token_is("on") && !current_token_is("off")) return fail(1954);
            on_off = current_token_is("on") ? 1 : 2;
            next_token();
          }
        } else {
          return fail(40);
        }
      }
    } else if (current_token_is("on") || current_token_is("off")) {
      on_off = current_token_is("on") ? 1 : 2;
      next_token();
    } else {
      return fail(1954);
    }
  }
  if (current_token.kind != tok_rparen) return fail(18);
  next_token();
  if (fe_settings.language_dialect != dialect_cpp) return;
  std::int32_t& old_for_init = fe_settings.sw[opt_old_for_init];
  // The action comes before the on or off part. With (forScope, push, a, off) the old settings are
  // therefore saved first and then changed, and a pop with a value restores and then overrides.
  if (action == 1) {
    warning_at((old_for_init || ms_for_scope_setting) ? 1957 : 1958, &p->position);
  } else if (action == 2) {
    forscope_stack.push_back({identifier, old_for_init != 0, ms_for_scope_setting});
  } else if (action == 3) {
    if (forscope_stack.empty()) {
      warning_at(1955, &p->position);
    } else if (identifier.empty()) {
      old_for_init = forscope_stack.back().old_for_init;
      ms_for_scope_setting = forscope_stack.back().ms_for_scope;
      forscope_stack.pop_back();
    } else {
      std::size_t i = forscope_stack.size();
      while (i > 0 && forscope_stack[i - 1].identifier != identifier) --i;
      if (i == 0) {
        warning_at_str(1956, &p->position, identifier.c_str());
      } else {
        old_for_init = forscope_stack[i - 1].old_for_init;
        ms_for_scope_setting = forscope_stack[i - 1].ms_for_scope;
        forscope_stack.resize(i - 1);
      }
    }
  }
  if (on_off == 1) {
    old_for_init = 0;
    ms_for_scope_setting = false;
  } else if (on_off == 2) {
    // "off" sets one of two flags depending on the version: with 1310 it is ms_for_scope_setting,
    // with 1300 it is old_for_init.
    if (fe_settings.microsoft_version > 1309)
      ms_for_scope_setting = true;
    else
      old_for_init = 1;
  }
}

// The name in push_macro("NAME") and pop_macro("NAME").
bool read_macro_stack_name(std::string* name, source_position* position) {
  next_pragma_token();
  if (current_token.kind != tok_lparen) {
    warning_at(126, &current_token.position);
    return false;
  }
  next_pragma_token();
  if (current_token.kind != tok_string_literal) {
    warning_at(1052, &current_token.position);
    return false;
  }
  std::string text = token_spelling();
  *position = current_token.position;
  if (text.empty() || text[0] != '"') {
    // L"...", u"...", U"..." and u8"..." name no macro: the pragma is ignored.
    warning_at(1449, &current_token.position);
    return false;
  }
  // The name is the literal's value: escapes are converted, and a
  // conversion problem is a warning that leaves the pragma ignored.
  literal_reader r{};
  r.cursor = current_token.text_start + 1;
  r.end = current_token.text_end;
  r.utf8_output = true;
  r.as_warnings = true;
  std::uint32_t c;
  bool numeric;
  while (next_literal_char(&r, &c, 0xff, &numeric)) name->push_back(static_cast<char>(c));
  if (r.had_error) return false;
  next_pragma_token();
  if (current_token.kind != tok_rparen) {
    warning_at(18, &current_token.position);
    return false;
  }
  next_pragma_token();
  return true;
}

// Saves the macro's symbol and a copy of its definition. A copy is needed because the symbol can
// be given another definition later. If the name is no macro, an entry without a definition is
// still pushed, so that each pop has its push.
void handle_push_macro(pending_pragma* p) {
  record_pragma_in_il(p);
  std::string name;
  source_position position;
  if (!read_macro_stack_name(&name, &position)) {
    skip_pragma_rest();
    return;
  }
  fe_symbol* s = find_macro_symbol(intern_identifier(name.data(), name.size()));
  macro_definition* copy = nullptr;
  if (s && macro_of(s)) {
    copy = static_cast<macro_definition*>(alloc_in_region(sizeof(macro_definition), 0));
    *copy = *macro_of(s);
  }
  macro_stacks[name].push_back({s, copy});
}

// Restores the newest entry for the name. Suppose X is 1 at the push, then undefined and defined
// as 2: the name now has another symbol, which is removed, and the pushed symbol returns with
// definition 1. If X was unknown at the push, it ends undefined.
void handle_pop_macro(pending_pragma* p) {
  record_pragma_in_il(p);
  std::string name;
  source_position position;
  if (!read_macro_stack_name(&name, &position)) {
    skip_pragma_rest();
    return;
  }
  auto it = macro_stacks.find(name);
  // A stack that was emptied by earlier pops stays in the map, so both tests are needed.
  if (it == macro_stacks.end() || it->second.empty()) {
    warning_at_str(1448, &position, name.c_str());
    return;
  }
  pushed_macro saved = it->second.back();
  it->second.pop_back();
  fe_symbol* s = find_macro_symbol(intern_identifier(name.data(), name.size()));
  if (s && s == saved.symbol) {
    // Redefined in place: the definition comes back.
    if (saved.definition) s->data = saved.definition;
    return;
  }
  // Undefined (and maybe defined anew) since the push: the symbol of the
  // push comes back with its own position, or the name is undefined again.
  if (s) remove_symbol(s);
  if (!saved.symbol) return;
  if (saved.definition) saved.symbol->data = saved.definition;
  reenter_macro_symbol(saved.symbol);
}

// --- Reading -----------------------------------------------------------------------------------------

// Saves the rest of the pragma's tokens in the record.
void capture_pragma_tokens(pending_pragma* p) {
  const pragma_descriptor* d = p->descriptor;
  scanner_mode_flags saved = scanner_modes;
  scanner_modes.collecting_pragma = true;
  scanner_modes.expand_macros = (d->capture_flags & pcf_expand) != 0;
  bool full = (d->capture_flags & pcf_full) != 0;
  scanner_modes.raw_mode = !full || (d->capture_flags & pcf_raw);
  scanner_modes.pragma_keywords = full;
  std::string text;
  for (;;) {
    next_pragma_token();
    if (pragma_ended()) break;
    cache_current_token(&p->tokens);
    if (d->capture_flags & pcf_keep_text) {
      // The kept text has one blank between tokens, whatever spacing the source had.
      if (!text.empty()) text.push_back(' ');
      text += token_spelling();
    }
  }
  append_end_token_to_cache(&p->tokens);
  if (d->capture_flags & pcf_keep_text) {
    char* copy = static_cast<char*>(alloc_in_region(text.size() + 1, 0));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    p->text = copy;
  }
  scanner_modes = saved;
}

void enter_pragma(source_position position, source_position directive_pos, const pragma_descriptor* d,
                  bool from_operator) {
  pending_pragma* p = new_pending_pragma(d, position, directive_pos, from_operator);
  if (d->timing == 5) {
    run_handler(p);
    return;
  }
  capture_pragma_tokens(p);
  if (d->timing == 3) {
    end_of_directive_pragmas.push_back(p);
    return;
  }
  // Bound later by the declaration processing.
  p->next = pending_pragmas;
  pending_pragmas = p;
  other_sources_active = true;
}

// Sets the modes of a descriptor and reads to the end of the line, which
// then goes to the preprocessed output as it was read.
void pass_pragma_line(const pragma_descriptor* d) {
  scanner_mode_flags saved = scanner_modes;
  if (d) {
    scanner_modes.expand_macros = (d->capture_flags & pcf_expand) != 0;
    scanner_modes.collecting_pragma = true;
  }
  skip_to_end_of_directive();
  scanner_modes = saved;
}

}  // namespace

const pragma_descriptor* read_pragma_name(source_position* position, bool* handled) {
  *handled = false;
  // Taken before the first token is read, because reading moves scan_cursor past the name, which
  // the translator and the written-back line both need.
  std::string raw = raw_rest_of_line(scan_cursor);
  bool saved_expand = scanner_modes.expand_macros;
  // Expansion is on for the name alone, so a macro may supply it; the rest of the line follows the
  // modes of its descriptor.
  scanner_modes.expand_macros = true;
  next_pragma_token();
  scanner_modes.expand_macros = saved_expand;
  // Not asked for __pragma, where the raw text would run on past the closing parenthesis. _Pragma
  // does come through here, since its text stands alone.
  if (control_pragma_translator && !reading_operator_pragma) {
    int r = control_pragma_translator(raw.c_str());
    if (r == 2) {
      // An ident request.
    } else if (r != 0) {
      // The code generator's state it sets ("weak", "control") is none
      // a saved header prefix carries.
      ++pragmas_beyond_preprocessing;
      skip_pragma_rest();
      if (preprocess_only_with_output()) write_pp_output_text_line(("#pragma " + raw).c_str());
      *handled = true;
      return nullptr;
    }
  }
  *position = current_token.position;
  if (current_token.kind != tok_identifier) return nullptr;
  identifier_entry* id = identifier_of_current_token();
  if (lexer_settings.variadic_macros && std::strcmp(id->name, "__VA_ARGS__") == 0)
    error_at(971, &current_token.position);
  return descriptor_named(id->name, id->length);
}

unsigned long pragmas_beyond_preprocessing = 0;

const std::map<std::string, std::vector<pushed_macro>>& pushed_macro_stacks() { return macro_stacks; }

void restore_pushed_macro(const std::string& name, const pushed_macro& entry) {
  macro_stacks[name].push_back(entry);
}

void dispatch_pragma(source_position position, const pragma_descriptor* d, bool from_operator,
                     source_position directive_pos) {
  bool preprocess_only = fe_settings.preprocess_only_mode != 0;
  if (d && !(preprocess_only && d->timing != 5)) {
    // The macro stacks and the IL records of push_macro and pop_macro are
    // preprocessor state a saved header prefix carries; so is all a GCC
    // pragma leaves, run at its directive's end: its warning, or
    // (system_header) the source file record it starts.
    if (d->kind != pk_once && d->kind != pk_hdrstop && d->kind != pk_no_pch && d->kind != pk_push_macro &&
        d->kind != pk_pop_macro && d->kind != pk_gcc)
      ++pragmas_beyond_preprocessing;
    // A pragma whose handler is not built would be dropped without a word.
    if (d->handler_slot && !preprocess_only && !callback_as<pragma_handler>(d->handler_slot))
      subsystem_not_available((std::string("#pragma ") + pragma_kind_names[d->kind]).c_str());
    enter_pragma(position, directive_pos, d, from_operator);
    return;
  }
  // Level 2 warns, level 1 warns only in strict mode, and other levels give a remark.
  int level = unknown_pragma_level;
  bool warn = level == 2 || (level == 1 && fe_settings.strict_mode);
  if (d && preprocess_only) warn = false;
  diag_at(warn ? ds_warning : ds_remark, 162, &position);
  skip_pragma_rest();
}

void do_pragma_directive(source_position directive_pos) {
  char* line_start = scan_cursor;
  if (preprocess_only_with_output()) {
    // The pragma is copied unchanged, except the macro-stack pragmas and
    // GCC system_header; "once" also takes effect.
    source_position position;
    bool handled = false;
    const pragma_descriptor* d = read_pragma_name(&position, &handled);
    if (handled) return;
    if (d && (d->kind == pk_push_macro || d->kind == pk_pop_macro)) {
      // Text after the name is reported at the directive's end, as when
      // the unit is compiled.
      enter_pragma(position, directive_pos, d, false);
      return;
    }
    if (d && d->kind == pk_gcc) {
      next_token();
      if (current_token_is("system_header")) {
        skip_rest_of_directive();
        return;
      }
      pass_pragma_line(d);
      return;
    }
    if (d && is_diagnostic_pragma(d->kind)) {
      // The preprocessor's own messages obey the diagnostic pragmas in a
      // preprocess-only run too; the line is copied as well.
      pp_pass_line_through();
      enter_pragma(position, directive_pos, d, false);
      skip_rest_of_directive();
      return;
    }
    // "once" takes effect; so does include_alias, or the includes it
    // renames would not be found in the preprocessed run.
    if (d && (d->kind == pk_once || d->kind == pk_include_alias)) {
      pp_pass_line_through();
      enter_pragma(position, directive_pos, d, false);
      skip_rest_of_directive();
      return;
    }
    (void)line_start;
    pass_pragma_line(d);
    return;
  }
  source_position position;
  bool handled = false;
  const pragma_descriptor* d = read_pragma_name(&position, &handled);
  if (handled) return;
  // Decided before dispatching, because pp_pass_line_through has to be called before the line is
  // read to its end.
  bool pass = fe_settings.write_preprocessed_output && !(d && (d->kind == pk_push_macro || d->kind == pk_pop_macro));
  if (pass) pp_pass_line_through();
  dispatch_pragma(position, d, false, directive_pos);
  if (pass) skip_to_end_of_directive();
}

void do_ident_directive(source_position directive_pos) {
  if (fe_settings.write_preprocessed_output) {
    skip_to_end_of_directive();
    return;
  }
  const pragma_descriptor* d = descriptor_by_kind[pk_ident];
  if (!d) {
    skip_rest_of_directive();
    return;
  }
  pending_pragma* p = new_pending_pragma(d, directive_position, directive_pos, false);
  capture_pragma_tokens(p);
  p->next = pending_pragmas;
  pending_pragmas = p;
  other_sources_active = true;
}

void make_lint_pragma(int kind, int count, const source_position* position) {
  const pragma_descriptor* d = kind >= 0 && kind <= pk_last ? descriptor_by_kind[kind] : nullptr;
  if (!d) return;
  pending_pragma* p = new_pending_pragma(d, *position, *position, false);
  append_end_token_to_cache(&p->tokens);
  p->values[0] = static_cast<std::uintptr_t>(count);
  p->next = pending_pragmas;
  pending_pragmas = p;
  other_sources_active = true;
}

void run_end_of_directive_pragmas() {
  if (end_of_directive_pragmas.empty()) return;
  std::vector<pending_pragma*> list;
  list.swap(end_of_directive_pragmas);
  for (pending_pragma* p : list) {
    if (p->flags & 0x04) continue;
    p->flags |= 0x04;
    run_handler(p);
  }
}

// Runs and unlinks the STDC records and leaves the others in their order. Walking by the address
// of the link makes removal at the head the same as removal further on.
void process_pending_stdc_pragmas() {
  for (pending_pragma** link = &pending_pragmas; *link;) {
    pending_pragma* p = *link;
    if (p->descriptor && p->descriptor->kind == pk_stdc) {
      handle_stdc(p);
      *link = p->next;
      continue;
    }
    link = &p->next;
  }
}

bool do_pragma_operator() {
  // _Pragma ( string-literal )
  scanner_mode_flags saved = scanner_modes;
  scanner_modes.raw_mode = true;
  scanner_modes.expand_macros = false;
  source_position op_position = current_token.position;
  scan_source_token();
  if (current_token.kind != tok_lparen) {
    error_at(126, &current_token.position);
    scanner_modes = saved;
    return false;
  }
  scan_source_token();
  if (current_token.kind != tok_string_literal) {
    error_at(1052, &current_token.position);
    scanner_modes = saved;
    return false;
  }
  // Destringize.
  std::string text;
  const char* s = current_token.text_start;
  const char* e = current_token.text_end;
  if (*s == 'L') ++s;
  for (const char* p = s + 1; p < e; ++p) {
    if (*p == '\\' && (p[1] == '"' || p[1] == '\\') && p + 1 < e) ++p;
    text.push_back(*p);
  }
  char* saved_cursor = scan_cursor;
  relocatable_pointer node;
  push_relocatable_pointer(&node, &saved_cursor);
  inserted_text* t = new_inserted_text_copy(nullptr, 0, text.data(), text.size());
  t->flags |= it_ends_scan;
  t->position = op_position;
  scan_cursor = t->text_start;
  scanner_modes.in_directive = true;
  bool saved_seen = token_seen_on_line;
  source_position position;
  bool handled = false;
  const pragma_descriptor* d = read_pragma_name(&position, &handled);
  bool ok = true;
  if (!handled) {
    bool allowed = !d || d->timing != 5 || d->kind == pk_once || d->kind == pk_push_macro ||
                   d->kind == pk_pop_macro || d->kind == pk_include_alias;
    if (!allowed) {
      error_at(1226, &position);
      skip_pragma_rest();
      ok = false;
    } else {
      dispatch_pragma(position, d, false, op_position);
    }
  }
  unlink_inserted_text(t);
  pop_relocatable_pointer(&node);
  scan_cursor = saved_cursor;
  token_seen_on_line = saved_seen;
  scanner_modes.in_directive = saved.in_directive;
  scan_source_token();
  if (current_token.kind != tok_rparen) {
    error_at(18, &current_token.position);
    // Puts the scanner back at the unexpected token so that it is read again as ordinary source.
    if (current_token.text_start && in_line_buffer(current_token.text_start)) scan_cursor = current_token.text_start;
    ok = false;
  }
  scanner_modes = saved;
  run_end_of_directive_pragmas();
  return ok;
}

bool do_ms_pragma_operator() {
  scanner_mode_flags saved = scanner_modes;
  scanner_modes.raw_mode = true;
  scanner_modes.expand_macros = false;
  source_position op_position = current_token.position;
  scan_source_token();
  if (current_token.kind != tok_lparen) {
    error_at(126, &current_token.position);
    scanner_modes = saved;
    return false;
  }
  // Saved and put back rather than simply cleared, so that an operator met while another is being
  // read does not lose the outer count.
  bool saved_operator = reading_operator_pragma;
  int saved_depth = operator_paren_depth;
  reading_operator_pragma = true;
  operator_paren_depth = 0;
  source_position position;
  bool handled = false;
  const pragma_descriptor* d = read_pragma_name(&position, &handled);
  bool ok = true;
  if (!handled) {
    bool allowed = !d || d->timing != 5 || d->kind == pk_once || d->kind == pk_push_macro ||
                   d->kind == pk_pop_macro || d->kind == pk_include_alias;
    if (!allowed) {
      error_at(1265, &position);
      skip_pragma_rest();
      ok = false;
    } else {
      dispatch_pragma(position, d, true, op_position);
    }
  }
  skip_pragma_rest();
  bool closed = current_token.kind == tok_rparen;
  reading_operator_pragma = saved_operator;
  operator_paren_depth = saved_depth;
  if (!closed) {
    error_at(18, &current_token.position);
    ok = false;
  }
  scanner_modes = saved;
  run_end_of_directive_pragmas();
  return ok;
}

// Returns the file name for the current header-name token, or null. The lookup uses the spelling
// with delimiters, so <a.h> and "a.h" are different names. The pointer refers to text in the map
// and becomes invalid when that alias is replaced or the aliases are cleared.
const char* find_include_alias() {
  if (include_aliases.empty() || current_token.kind != tok_header_name) return nullptr;
  auto it = include_aliases.find(token_spelling());
  return it == include_aliases.end() ? nullptr : it->second.c_str();
}

// --- Set-up ----------------------------------------------------------------------------------------

bool conform_for_scope_setting() { return ms_for_scope_setting; }

void init_pragma_module() {
  register_callback(21, reinterpret_cast<fe_callback>(&handle_ident));
  register_callback(22, reinterpret_cast<fe_callback>(&handle_once));
  register_callback(23, reinterpret_cast<fe_callback>(&handle_hdrstop));
  register_callback(25, reinterpret_cast<fe_callback>(&handle_stdc));
  register_callback(26, reinterpret_cast<fe_callback>(&handle_gcc));
  register_callback(28, reinterpret_cast<fe_callback>(&handle_push_macro));
  register_callback(29, reinterpret_cast<fe_callback>(&handle_pop_macro));
  register_callback(30, reinterpret_cast<fe_callback>(&handle_start_map_region));
  register_callback(31, reinterpret_cast<fe_callback>(&handle_stop_map_region));
  register_callback(34, reinterpret_cast<fe_callback>(&handle_conform));
  register_callback(35, reinterpret_cast<fe_callback>(&handle_include_alias));
  register_callback(40, reinterpret_cast<fe_callback>(&handle_code_seg));
  for (int slot : {42, 43, 44}) register_callback(slot, reinterpret_cast<fe_callback>(&handle_profile_pragma));
  register_callback(45, reinterpret_cast<fe_callback>(&handle_comment));
  register_callback(46, reinterpret_cast<fe_callback>(&handle_ms_struct));
  register_callback(27, reinterpret_cast<fe_callback>(&handle_diag_pragma));
  register_callback(33, reinterpret_cast<fe_callback>(&handle_warning_pragma));
  register_callback(41, reinterpret_cast<fe_callback>(&handle_message_pragma));
}

// Clears what one unit leaves to the next and rebuilds the descriptors for the new unit's
// language. Include aliases are not cleared here but in reset_pragma_module.
void init_pragmas_for_tu() {
  make_descriptors();
  end_of_directive_pragmas.clear();
  forscope_stack.clear();
  ms_for_scope_setting = false;
  macro_stacks.clear();
  library_requests.clear();
  ms_struct_layout = reverse_bit_fields = map_region_active = false;
  stdc_fp_contract = stdc_fenv_access = stdc_cx_limited_range = 0;
  reading_operator_pragma = false;
  operator_paren_depth = 0;
}

void reset_pragma_module() { include_aliases.clear(); }
