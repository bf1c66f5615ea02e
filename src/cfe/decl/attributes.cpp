// Attribute syntax: reading the three notations into attribute records,
// the table of known attributes, and attaching lists to entities through
// the applicability codes of the kind table.
#include "cfe/decl/attributes.h"

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "cfe/decl/attribute_handlers.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/decl_state.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/decl/type_names.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lex/token_cache.h"
#include "cfe/lex/token_routines.h"
#include "cfe/lex/scanner.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/scope_stack.h"
#include "cfe/template/function_templates.h"
#include "cfe/template/pack_tokens.h"
#include "cfe/types/types.h"
#include "cfe/types/type_walk.h"
#include "cfe/expr/expr_entry.h"

namespace {

// One spelling of an attribute. Several rows may share a name, and several names may share a kind;
// `kind` indexes kind_codes, while `arguments` is the pattern that scan_arguments interprets.
struct name_row {
  const char* name;
  const char* arguments;
  const char* availability;
  int kind;
};
const name_row name_rows[] = {
#define ATTRIBUTE_NAME(name, arguments, availability, kind) {name, arguments, availability, kind},
#include "cfe/decl/attribute_names.def"
#undef ATTRIBUTE_NAME
};
// The applicability code of each kind, found by position alone, so attribute_kinds.def has to list
// the kinds in the order of their numeric values, one line each.
const char* const kind_codes[ak_last + 1] = {
#define ATTRIBUTE_KIND(kind, code) code,
#include "cfe/decl/attribute_kinds.def"
#undef ATTRIBUTE_KIND
};

// The availability of a row, decoded once.
enum notation : std::uint8_t { nt_standard, nt_gnu, nt_microsoft, nt_declspec_any };
// Where a row may be used. `once` makes a repeat inside one specifier an error instead of a
// remark, and `low` and `high` bound the version of the standard or of the emulated compiler, both
// ends included.
struct availability {
  bool once;
  notation kind;
  char language;  // 'x' both, 'c' C, '+' C++
  long low, high; // 0, 0: no range
};
// Reads a code from left to right: an optional "1", the notation, the language letter, then an
// optional range. For "1g+(40300-)" the result is once, nt_gnu, '+', low 40300 and high
// 0x7fffffff, since nothing follows the dash. "(40300)" gives low and high the same value.
availability decode(const char* code) {
  availability a{};
  const char* p = code;
  if (*p == '1') {
    a.once = true;
    ++p;
  }
  // The two-letter test has to come first. A 'c' without the '+' belongs to the last branch, where
  // it is the language letter of an nt_declspec_any row.
  if (p[0] == 'c' && p[1] == '+') {
    a.kind = nt_standard;
    a.language = '+';
    p += 2;
  } else if (*p == 'g') {
    a.kind = nt_gnu;
    a.language = p[1];
    p += 2;
  } else if (*p == 'm') {
    a.kind = nt_microsoft;
    a.language = p[1];
    p += 2;
  } else {
    a.kind = nt_declspec_any;
    a.language = *p;
    ++p;
  }
  if (*p == '(') {
    ++p;
    // strtol moves p past the digits, so the next test sees either the dash of a range or the
    // closing parenthesis.
    a.low = std::strtol(p, const_cast<char**>(&p), 10);
    if (*p == '-') {
      ++p;
      a.high = *p == ')' ? 0x7fffffff : std::strtol(p, const_cast<char**>(&p), 10);
    } else {
      a.high = a.low;
    }
  }
  return a;
}

std::unordered_map<std::string, std::vector<int>>* name_index = nullptr;
// Runs parallel to name_rows and is filled by build_name_index. row_fits reads it, so the index
// must be built before any row is tested; find_row and gnu_attribute_known both see to that.
availability row_availability[sizeof name_rows / sizeof name_rows[0]];

// Runs once, on the first lookup, and later calls return at once. Rows with the same name are
// stored in table order, which is also the order in which find_row tries them, so the first row
// that fits wins.
void build_name_index() {
  if (name_index) return;
  name_index = new std::unordered_map<std::string, std::vector<int>>;
  for (int i = 0; i < static_cast<int>(sizeof name_rows / sizeof name_rows[0]); ++i) {
    (*name_index)[name_rows[i].name].push_back(i);
    row_availability[i] = decode(name_rows[i].availability);
  }
}

bool in_range(const availability& a, long version) {
  if (!a.low && !a.high) return true;
  return version >= a.low && version <= a.high;
}

bool language_fits(char language) {
  if (language == 'c') return c_mode();
  if (language == '+') return cpp_mode();
  return true;
}

// Kinds that a __declspec may name whatever the mode, language letter or version range. row_fits
// asks this before it looks at any of those.
bool declspec_always_admitted(int kind) {
  switch (kind) {
    case ak_align: case ak_dllexport: case ak_dllimport: case 62: case ak_property: case 67: case ak_selectany:
    case ak_thread:
      return true;
    default:
      return false;
  }
}

// Decides whether a row can be used for the notation just read under the current mode.
// "[[gnu::name]]" is matched against the GNU rows, not the standard ones, so gnu_namespace
// excludes nt_standard rows and admits nt_gnu rows.
bool row_fits(int row, std::uint8_t syntax, bool gnu_namespace) {
  const availability& a = row_availability[row];
  switch (a.kind) {
    case nt_standard:
      return (syntax == as_standard && !gnu_namespace) && cpp_mode() && in_range(a, fe_settings.std_version);
    case nt_gnu:
      if (!(syntax == as_gnu || (syntax == as_standard && gnu_namespace))) return false;
      return gnu_mode() && language_fits(a.language) && in_range(a, gnu_version());
    case nt_microsoft:
      if (syntax != as_declspec) return false;
      if (declspec_always_admitted(name_rows[row].kind)) return true;
      return microsoft_mode() && language_fits(a.language) && in_range(a, microsoft_version());
    case nt_declspec_any:
      return syntax == as_declspec && (declspec_always_admitted(name_rows[row].kind) || language_fits(a.language));
  }
  return false;
}

// Kinds met in the current specifier (for message 1989).
bool kind_seen[ak_last + 1];
// Attributes read or skipped since the run began: whether a stretch of
// source held any, whatever became of them.
std::uint64_t attributes_read = 0;
// Counts whole specifiers read by scan_one_specifier; skipped ones are not included. "[[a, b]]"
// adds 1 here but 3 to attributes_read, which counts the specifier and both entries.
std::uint64_t attribute_specifiers_read = 0;
// Entries read, by kind (those found in the table), and those that are
// not (dropped after message 1111).
std::uint64_t attributes_read_by_kind[ak_last + 1];
std::uint64_t unknown_attributes_read = 0;
// Entries copied from others (a template's to its instances), never read.
std::vector<il_attribute*> attribute_copies_made;
// Of those, the entries read in a template's own declaration.
std::uint64_t template_attributes_read_by_kind[ak_last + 1];

// A list read earlier that the next scan_attributes call returns instead of reading tokens. It is
// delivered once: that call clears both variables.
il_attribute* handed_over = nullptr;
bool handed_over_set = false;

// Turns "__aligned__" (11 characters) into "aligned" by dropping two characters at each end. The
// lower limit leaves "____" alone, as nothing would remain of it.
std::string strip_gnu_underscores(const char* name) {
  std::size_t n = std::strlen(name);
  if (n > 4 && n <= 104 && name[0] == '_' && name[1] == '_' && name[n - 1] == '_' && name[n - 2] == '_')
    return std::string(name + 2, n - 4);
  return name;
}

// Answers the index of the first usable row, or -1. An unknown name and a name not available in
// the current mode give the same -1, so scan_one_attribute reports both with message 1111.
int find_row(const char* name, std::uint8_t syntax, bool gnu_namespace) {
  build_name_index();
  std::string key = name;
  if (syntax == as_gnu || gnu_namespace) key = strip_gnu_underscores(name);
  auto it = name_index->find(key);
  if (it == name_index->end()) return -1;
  for (int row : it->second)
    if (row_fits(row, syntax, gnu_namespace)) return row;
  return -1;
}

// The current token's text when it can serve as a name, or null. Names are not limited to
// identifiers: tokens in the kind range tested below take their text from token_names. Callers
// report null as error 40.
const char* token_name_text() {
  if (current_token.kind == tok_identifier && current_token.locator.identifier)
    return current_token.locator.identifier->name;
  if (current_token.kind == tok_restrict) return "restrict";
  if (current_token.kind >= 70 && current_token.kind < tok_last) return token_names[current_token.kind];
  return nullptr;
}

// Keeps the arguments in source order by walking to the null link at the end.
void append_argument(il_attribute* a, il_attribute_arg* arg) {
  il_attribute_arg** link = &a->arguments;
  while (*link) link = &(*link)->next;
  *link = arg;
}

// "alignas(N)", "alignas(A...)" in a template's own declaration (a
// variable template's): the operand depends on the template's parameters,
// and each instance reads the declaration again and applies it. Answers
// whether the operand was such (the attribute is then dropped here).
bool dependent_alignment(il_attribute* a) {
  // Other notations are refused here, so the callers go on with their normal handling of the
  // operand.
  if (a->byte != as_alignas) return false;
  a->flags |= atf_dependent;
  // Takes the "..." along, so that the list's closing parenthesis is the current token when the
  // caller resumes.
  if (current_token.kind == tok_ellipsis) next_token();
  return true;
}

// One integer constant argument.
bool scan_integer_argument(il_attribute* a) {
  il_attribute_arg* arg = make_attribute_arg();
  arg->arg_kind = aak_constant;
  arg->position = current_token.position;
  il_constant* c = make_error_constant();
  // Looking ahead tells a lone literal from the start of an expression: in "8 * 2" the token after
  // 8 is neither "," nor ")", so the operand goes through the expression scan.
  token_kind next = next_token_kind();
  bool ok;
  if (current_token.kind == tok_int_constant && (next == tok_comma || next == tok_rparen)) {
    // A lone literal needs no expression scan.
    copy_constant(c, &current_token.constant);
    next_token();
    ok = true;
  } else if (a->byte == as_alignas && pending_template_header()) {
    bool dependent = false;
    ok = scan_possibly_dependent_integral_constant(c, &dependent);
    // True here means that no error was found, not that an argument was stored. The attribute
    // carries atf_dependent and no argument, and on the "(ct)" path scan_one_specifier drops it by
    // that flag.
    if (ok && dependent && dependent_alignment(a)) return true;
  } else {
    ok = scan_integral_constant_expression_simple(c);
  }
  if (ok && c->kind == ck_template_param && dependent_alignment(a)) return true;
  // "alignas(sizeof(A)...)" read over a variable template's parameters:
  // the operand's value (a parameter type's stand-in size) is no
  // instance's, and each instance writes the expansion out.
  if (ok && current_token.kind == tok_ellipsis && a->byte == as_alignas && pending_template_header() &&
      header_has_packs(pending_template_header()) && dependent_alignment(a))
    return true;
  // A ck_error value is refused without message 663, while any other constant that is not an
  // integer gets it. Either way nothing is appended.
  if (!ok || c->kind != ck_integer) {
    if (c->kind != ck_error) error_at(663, &arg->position);
    return false;
  }
  arg->value = c;
  append_argument(a, arg);
  return true;
}

bool scan_string_argument(il_attribute* a, bool narrow_only) {
  if (current_token.kind != tok_string_literal) {
    error_here_and_skip(1052);
    return false;
  }
  // A string with a character prefix is consumed after its error, so that the scan goes on behind
  // it.
  if (narrow_only && string_char_kind(&current_token.constant) != 0) {
    error_at(1449, &current_token.position);
    next_token();
    return false;
  }
  il_attribute_arg* arg = make_attribute_arg();
  arg->arg_kind = aak_constant;
  arg->position = current_token.position;
  il_constant* c = static_cast<il_constant*>(alloc_il_entry(sizeof(il_constant)));
  // The constant is copied before next_token because current_token is reused for the token that
  // follows.
  copy_constant(c, &current_token.constant);
  arg->value = c;
  append_argument(a, arg);
  next_token();
  return true;
}

// Stores both the token kind and the text, so a handler can tell a keyword from an identifier of
// the same role. The text is referenced, not copied.
bool scan_name_argument(il_attribute* a) {
  const char* name = token_name_text();
  if (!name) {
    error_here_and_skip(40);
    return false;
  }
  il_attribute_arg* arg = make_attribute_arg();
  arg->arg_kind = aak_name;
  arg->position = current_token.position;
  arg->word = static_cast<std::uint16_t>(current_token.kind);
  arg->value = const_cast<char*>(name);
  append_argument(a, arg);
  next_token();
  return true;
}

// Balanced tokens up to the matching ")"; answers false on a stray closer.
bool scan_token_arguments(il_attribute* a) {
  // Records the raw tokens, inner commas and parentheses included: for "(a, (b), c)" the arguments
  // are the seven tokens a , ( b ) , and c. One depth counts the three kinds of brackets, and the
  // ")" at depth 0 is left for the caller.
  int depth = 0;
  for (;;) {
    token_kind k = current_token.kind;
    if (k == tok_end_of_source) return false;
    if (depth == 0 && k == tok_rparen) return true;
    if (k == tok_lparen || k == tok_lbracket || k == tok_lbrace) ++depth;
    if (k == tok_rparen || k == tok_rbracket || k == tok_rbrace) {
      if (depth == 0) {
        error_at(2033, &current_token.position);
        return false;
      }
      --depth;
    }
    il_attribute_arg* arg = make_attribute_arg();
    arg->arg_kind = aak_token;
    arg->position = current_token.position;
    arg->word = static_cast<std::uint16_t>(k);
    if (k == tok_identifier && current_token.locator.identifier) arg->value = current_token.locator.identifier->name;
    if (k == tok_string_literal || k == tok_int_constant) {
      il_constant* c = static_cast<il_constant*>(alloc_il_entry(sizeof(il_constant)));
      copy_constant(c, &current_token.constant);
      arg->value = c;
    }
    append_argument(a, arg);
    next_token();
  }
}

bool scan_type_or_constant_argument(il_attribute* a) {
  // Separates "alignas(double)" from "alignas(16)": tokens that can begin a declaration are read
  // as a type name, the rest as an integer constant.
  if (token_starts_declaration(tsd_parameter)) {
    il_attribute_arg* arg = make_attribute_arg();
    arg->arg_kind = aak_type;
    arg->position = current_token.position;
    arg->value = scan_type_name(nullptr);
    append_argument(a, arg);
    // A dependent type followed by "..." cannot be applied yet. For alignas, dependent_alignment
    // sets the flag and takes the ellipsis; otherwise the ellipsis stays for the caller.
    if (current_token.kind == tok_ellipsis && arg->value && is_dependent_type(static_cast<il_type*>(arg->value)))
      dependent_alignment(a);
    return true;
  }
  return scan_integer_argument(a);
}

// "alignas(pack...)" written out: "(" the hidden marker, then the
// elements' operands, none or more, each read as a lone operand is.
bool scan_alignas_pack(il_attribute* a) {
  a->flags |= atf_alignas_pack;
  next_token();  // "("
  next_token();  // the marker
  // Operand scans must stop at the commas and the closing parenthesis of this list. Both stops are
  // lowered again below on success and on failure.
  raise_stop_token(tok_rparen);
  raise_stop_token(tok_comma);
  bool ok = true;
  while (ok && current_token.kind != tok_rparen && current_token.kind != tok_end_of_source) {
    ok = scan_type_or_constant_argument(a);
    if (ok && current_token.kind != tok_rparen && !accept_token(tok_comma)) {
      error_here_and_skip(18);
      ok = false;
    }
  }
  lower_stop_token(tok_comma);
  if (!ok)
    for (int depth = 0; current_token.kind != tok_end_of_source; next_token()) {
      if (current_token.kind == tok_lparen) ++depth;
      if (current_token.kind == tok_rparen && depth-- == 0) break;
    }
  lower_stop_token(tok_rparen);
  accept_token(tok_rparen);
  return ok;
}

// Reads the arguments by the row's code; answers false when the attribute
// is to be dropped.
// Skips a parenthesized argument list with its ")".
void skip_arguments() {
  // Does nothing without a "(", so callers may use it after any attribute name, whether or not
  // arguments follow.
  if (current_token.kind != tok_lparen) return;
  skip_balanced_tokens_ext(false);
  accept_token(tok_rparen);
}

// Interprets a pattern. A leading '?' lets the whole list be left out; inside the parentheses 'n'
// is a name, 't' a type, 's' a string ("sn" a narrow one), 'c' an integer ("ct" also a type) and
// '*' raw tokens. '?' makes the rest optional and '+' repeats the item before it. "(n,?sn)" thus
// takes one name and perhaps a narrow string.
bool scan_arguments(il_attribute* a, const char* code) {
  bool optional_list = code[0] == '?';
  if (optional_list) ++code;
  // An empty pattern means the attribute takes no list at all, so even "()" is error 1108 and
  // drops the attribute.
  if (!*code) {
    if (current_token.kind == tok_lparen) {
      error_at_str(1108, &current_token.position, a->names[0]);
      skip_arguments();
      return false;
    }
    return true;
  }
  // code is "(...)"
  if (current_token.kind != tok_lparen) {
    if (optional_list) return true;
    error_at(126, &current_token.position);
    return false;
  }
  next_token();
  // From here on failures set `ok` and leave the loop instead of returning, because both stop
  // tokens must be lowered again before the function ends.
  raise_stop_token(tok_rparen);
  raise_stop_token(tok_comma);
  const char* p = code + 1;
  bool ok = true;
  bool optional_rest = false;
  bool first_arg = true;
  if (current_token.kind == tok_rparen && !optional_list && *p != '?' && *p != '*') {
    error_at_str(1988, &current_token.position, a->names[0]);
    ok = false;
  }
  while (ok && *p && *p != ')') {
    if (*p == '?') {
      optional_rest = true;
      ++p;
      continue;
    }
    // The comma of the pattern is mere punctuation. The comma of the source is demanded further
    // down, before each pattern item but the first one read.
    if (*p == ',') {
      ++p;
      continue;
    }
    // The source list ended before the pattern did. That is accepted once a '?' has been passed:
    // with "(n,?sn)", "(x)" is complete, while with "(n,sn)" it is error 2065.
    if (current_token.kind == tok_rparen) {
      if (!optional_rest) {
        error_at_str(2065, &current_token.position, a->names[0]);
        ok = false;
      }
      break;
    }
    if (!first_arg && !accept_token(tok_comma)) {
      error_here_and_skip(254);
      ok = false;
      break;
    }
    first_arg = false;
    char c1 = p[0], c2 = p[1];
    bool repeat = false;
    // 'c' and 's' items are two letters long and the rest one, so the '+' is looked for behind the
    // full item and p moves on by the same width.
    int width = 1;
    if (c1 == 'c' || c1 == 's') width = 2;
    if (p[width] == '+') repeat = true;
    bool got;
    switch (c1) {
      case 'c':
        got = c2 == 't' ? scan_type_or_constant_argument(a) : scan_integer_argument(a);
        break;
      case 's':
        got = scan_string_argument(a, c2 == 'n');
        break;
      case 'n':
        got = scan_name_argument(a);
        break;
      case 't': {
        il_attribute_arg* arg = make_attribute_arg();
        arg->arg_kind = aak_type;
        arg->position = current_token.position;
        arg->value = scan_type_name(nullptr);
        append_argument(a, arg);
        got = true;
        break;
      }
      case '*':
        got = scan_token_arguments(a);
        break;
      default:
        got = false;
        break;
    }
    if (!got) {
      ok = false;
      break;
    }
    // The item is read again for as long as commas follow. With "(sn+)", the source ("a", "b")
    // leaves two string arguments on the attribute.
    if (repeat) {
      while (current_token.kind == tok_comma) {
        next_token();
        got = c1 == 'c' ? scan_integer_argument(a) : c1 == 's' ? scan_string_argument(a, c2 == 'n') : scan_name_argument(a);
        if (!got) {
          ok = false;
          break;
        }
      }
      p += width + 1;
    } else {
      p += width;
    }
  }
  if (ok && current_token.kind != tok_rparen) {
    error_here_and_skip(18);
    ok = false;
  }
  lower_stop_token(tok_comma);
  // Skip to the closing ")" of the list when something went wrong.
  if (!ok) {
    // Counts nested parentheses so that the skip ends at the list's own ")", not at one inside a
    // faulty argument. The caller can then go on with the next entry.
    int depth = 0;
    while (current_token.kind != tok_end_of_source) {
      if (current_token.kind == tok_lparen) ++depth;
      if (current_token.kind == tok_rparen) {
        if (depth == 0) break;
        --depth;
      }
      next_token();
    }
  }
  lower_stop_token(tok_rparen);
  accept_token(tok_rparen);
  return ok;
}


// One entry of a list; answers null for an entry that was dropped.
il_attribute* scan_one_attribute(std::uint8_t syntax, int context) {
  // Counted before anything can fail, so that entries dropped later still show that the source
  // held an attribute.
  ++attributes_read;
  il_attribute* a = make_attribute();
  a->byte = syntax;
  a->word = static_cast<std::uint16_t>(context);
  a->position = current_token.position;
  const char* name = token_name_text();
  if (!name) {
    error_here_and_skip(40);
    return nullptr;
  }
  const char* name_space = nullptr;
  next_token();
  // The scope form exists in the standard notation alone. What was read as the name becomes the
  // namespace, and the name proper follows the "::".
  if (syntax == as_standard && current_token.kind == tok_colon_colon) {
    next_token();
    name_space = name;
    name = token_name_text();
    if (!name) {
      error_here_and_skip(40);
      return nullptr;
    }
    next_token();
  }
  // Below version 40800 "gnu::" is treated like any foreign namespace, and the attribute ends up
  // as unknown.
  bool gnu_namespace = name_space && std::strcmp(name_space, "gnu") == 0 && gnu_version() >= 40800;
  a->names[0] = const_cast<char*>(name);
  a->names[1] = const_cast<char*>(name_space);
  // A name in a foreign namespace is not looked up at all, so "[[vendor::aligned]]" cannot be
  // mistaken for the plain "aligned".
  int row = (name_space && !gnu_namespace) ? -1 : find_row(name, syntax, gnu_namespace);
  if (row < 0) {
    ++unknown_attributes_read;
    skip_arguments();
    // An unknown __declspec name is reported at discretionary severity, in the other notations as
    // a warning. Its arguments have been skipped by now, so the entries after it are still read.
    if (syntax == as_declspec)
      diag_at_str(ds_discretionary, 1111, &a->position, name);
    else
      warning_at_str(1111, &a->position, name);
    return nullptr;
  }
  int kind = name_rows[row].kind;
  ++attributes_read_by_kind[kind];
  if (reading_template_declaration()) ++template_attributes_read_by_kind[kind];
  a->attribute_kind = static_cast<std::uint8_t>(kind);
  const char* code = kind_codes[kind];
  // A 'T' anywhere in the kind's code marks a type attribute. attach_attributes relies on this
  // flag to leave the attribute for the declared type when it is attached to something else.
  for (const char* c = code; *c; ++c)
    if (*c == 'T') a->flags |= atf_type_attribute;
  // Repeats are recognized by kind, so two different spellings of one kind count as a repeat too.
  // A `once` row makes the second entry an error and drops it; otherwise a remark is issued and
  // both are kept.
  if (kind_seen[kind]) {
    if (row_availability[row].once) {
      error_at(1989, &a->position);
      skip_arguments();
      return nullptr;
    }
    remark_at(1989, &a->position);
  }
  // Set before the arguments are read, so an entry dropped for bad arguments still counts when the
  // kind comes again.
  kind_seen[kind] = true;
  if (!scan_arguments(a, name_rows[row].arguments)) return nullptr;
  // A "..." behind the entry is recorded as a flag; the entry itself stays single in the list.
  if (current_token.kind == tok_ellipsis) {
    a->flags |= atf_pack_expansion;
    next_token();
  }
  return a;
}

// The entries of one specifier up to `closer`.
il_attribute* scan_entries(std::uint8_t syntax, int context, token_kind closer) {
  il_attribute* list = nullptr;
  il_attribute** end = &list;
  for (;;) {
    if (current_token.kind == closer || current_token.kind == tok_end_of_source) break;
    // Empty entries are allowed: "__attribute__((, noreturn, ,))" yields a single record.
    if (current_token.kind == tok_comma) {
      next_token();
      continue;
    }
    // From version 1700 on, a string literal standing as an entry of a __declspec is passed over
    // without a record.
    if (syntax == as_declspec && current_token.kind == tok_string_literal && microsoft_version() >= 1700) {
      next_token();
      continue;
    }
    il_attribute* a = scan_one_attribute(syntax, context);
    if (a) end = append_after(end, a);
    if (current_token.kind == tok_comma) {
      next_token();
      continue;
    }
    if (current_token.kind == closer) break;
    // __declspec entries may follow one another with no comma, as in "__declspec(dllexport
    // noinline)", so another name or string here starts the next entry.
    if (syntax == as_declspec && (current_token.kind == tok_identifier || current_token.kind == tok_string_literal))
      continue;
    error_here_and_skip(254);
    // If the skip stopped at the closer, the loop's first test ends the list normally. At any
    // other token the scan gives up, and the caller reports the missing closer.
    if (current_token.kind != closer) break;
  }
  // Repeats are judged within one specifier, so the marks are cleared here and "[[a]] [[a]]" is
  // not taken as a repeat.
  for (bool& seen : kind_seen) seen = false;
  return list;
}

// Reads one complete specifier and answers its list, which may be null even when the source was
// correct, for instance when it held no entries. A caller must therefore not take null as a sign
// that nothing was consumed.
il_attribute* scan_one_specifier(int context) {
  ++attributes_read;
  ++attribute_specifiers_read;
  token_kind k = current_token.kind;
  if (k == tok_lbracket) {
    if (gnu_cpp_mode() && !cpp11_mode()) warning_at_if_enabled(2668, &current_token.position);
    // Consumes both opening brackets. The callers reach this point after token_starts_attribute
    // has seen the second one by lookahead.
    next_token();
    next_token();
    raise_stop_token(tok_rbracket);
    il_attribute* list = scan_entries(as_standard, context, tok_rbracket);
    lower_stop_token(tok_rbracket);
    require_token(tok_rbracket, 17);
    require_token(tok_rbracket, 17);
    return list;
  }
  if (k == tok_alignas) {
    il_attribute* a = make_attribute();
    a->byte = as_alignas;
    a->word = static_cast<std::uint16_t>(context);
    a->position = current_token.position;
    a->attribute_kind = ak_align;
    a->names[0] = const_cast<char*>(c_mode() ? "_Alignas" : "alignas");
    next_token();
    identifier_entry* id = nullptr;
    // The hidden marker behind "(" tells an expanded pack from an ordinary operand. Neither
    // lookahead consumes a token, so scan_alignas_pack starts at the "(".
    if (current_token.kind == tok_lparen && next_token_kind(&id) == tok_identifier && id == alignas_pack_marker())
      return scan_alignas_pack(a) ? a : nullptr;
    if (!scan_arguments(a, "(ct)")) return nullptr;
    // A dependent operand was read without error, yet the record is dropped because it has no
    // value to align by.
    return (a->flags & atf_dependent) ? nullptr : a;
  }
  if (k == tok_attribute) {
    if (report_gnu_extensions()) warning_at(1709, &current_token.position);
    next_token();
    if (!require_token(tok_lparen, 126) || !require_token(tok_lparen, 126)) {
      skip_to_stop_token();
      return nullptr;
    }
    // One raised stop token serves both closing parentheses, since they are of the same kind; each
    // is then required separately.
    raise_stop_token(tok_rparen);
    il_attribute* list = scan_entries(as_gnu, context, tok_rparen);
    lower_stop_token(tok_rparen);
    require_token(tok_rparen, 18);
    require_token(tok_rparen, 18);
    return list;
  }
  if (k == tok_declspec) {
    next_token();
    if (!require_token(tok_lparen, 126)) return nullptr;
    raise_stop_token(tok_rparen);
    il_attribute* list = scan_entries(as_declspec, context, tok_rparen);
    lower_stop_token(tok_rparen);
    require_token(tok_rparen, 18);
    return list;
  }
  return nullptr;
}

// The positions where scan_attributes may take a __declspec. Elsewhere it stops in front of one
// and leaves the token to its caller.
bool declspec_context(int context) { return context == 1 || context == 2 || context == 5; }

// The entity letter an attachment target matches, and its property tests.
struct target_info {
  attribute_target target;
  void* entity;
};

// Answers whether the property is present, not whether the attribute is allowed; applicable
// compares the answer with the sign in the code. For a property tied to another kind of target the
// answer is false, which a '-' condition accepts and a '+' condition refuses.
bool condition_holds(char entity, char property, void* e, attribute_target target) {
  switch (property) {
    case 'f':
      return target == atk_type && is_routine_type(static_cast<il_type*>(e));
    case 'd':
      return attach_definition_context();
    case 'b':
      return target == atk_field && (static_cast<il_field*>(e)->field_flags[1] & ff1_bit_field);
    case 'i':
      return target == atk_routine && (static_cast<il_routine*>(e)->routine_flags[1] & rf1_inline);
    case 'm':
      return target == atk_routine && entity_is_class_member(&static_cast<il_routine*>(e)->header);
    case 'p':
      return target == atk_routine && (static_cast<il_routine*>(e)->routine_flags[0] & rf0_pure_virtual);
    case 'v':
      return target == atk_routine && (static_cast<il_routine*>(e)->routine_flags[0] & rf0_virtual);
    // Everything but a routine is read as a variable here, so a code may use 'x' behind the
    // letters 'r' and 'v' alone. An unspecified storage class counts like extern: a plain "int
    // f();" has the property, "static int f();" does not.
    case 'x': {
      storage_class sc = target == atk_routine ? static_cast<il_routine*>(e)->sclass
                                               : static_cast<il_variable*>(e)->sclass;
      return sc == sc_extern || sc == sc_unspecified;
    }
    case 'a':
      if (target != atk_variable) return false;
      {
        storage_class sc = static_cast<il_variable*>(e)->sclass;
        // What is neither extern, static nor unspecified is taken as automatic, register variables
        // included.
        return sc != sc_extern && sc != sc_static && sc != sc_unspecified;
      }
    case 'h':
      return false;
    case 'l':
      return target == atk_variable && (static_cast<il_variable*>(e)->header.flags2 & ehf2_is_local);
    case 'r':
      return target == atk_variable && static_cast<il_variable*>(e)->sclass == sc_register;
    default:
      (void)entity;
      return true;
  }
}

// The first number of each pair is for a required property that is missing, the second for a
// forbidden property that is present.
int condition_message(char entity, char property, bool required) {
  switch (property) {
    case 'f': return required ? 2014 : 2013;
    case 'd': return required ? 2039 : 2038;
    case 'b': return required ? 1992 : 1991;
    case 'i': return required ? 2026 : 2025;
    case 'm': return required ? 1994 : 1993;
    case 'p': return required ? 1998 : 1997;
    case 'v': return required ? 1996 : 1995;
    case 'x': return required ? 1422 : 2018;
    case 'a': return required ? 2017 : 2016;
    case 'h': return required ? 2628 : 2627;
    case 'l': return required ? 2019 : 1126;
    case 'r': return required ? 2000 : 1999;
    default: (void)entity; return 1990;
  }
}

// 't' and the pair 'c' and 'e' divide the type targets by context: contexts 2 and 3 match a class
// or enumeration through 'c' or 'e', the others match through 't'. A code that wants both must
// name them all, as the GNU alignment codes do.
bool entity_letter_matches(char letter, attribute_target target, void* entity, int context) {
  switch (letter) {
    case 't':
      return target == atk_type && context != 2 && context != 3;
    case 'T':
      // A type attribute among the specifiers ("short __attribute__((
      // vector_size(16))) v", "int __attribute__((mode(DI)))") applies to
      // the specified type.
      return target == atk_type;
    case 'c':
      if (target != atk_type || (context != 2 && context != 3)) return false;
      return is_class_type(static_cast<il_type*>(entity));
    case 'e':
      if (target != atk_type || (context != 2 && context != 3)) return false;
      return is_enum_type(static_cast<il_type*>(entity));
    case 'd': return target == atk_field;
    case 'l': return target == atk_label;
    case 'n': return target == atk_namespace;
    case 'p': return target == atk_parameter;
    case 'r': return target == atk_routine;
    case 'u': return target == atk_using_directive;
    case 'v': return target == atk_variable;
    default: return false;
  }
}

// Matches one attribute against its kind's code; answers true when the
// handler should run.
// An alignment's entities depend on how it was written: the standard form
// aligns classes, enumerations, variables and fields only.
const char* alignment_code(const il_attribute* a) {
  if (a->byte == as_standard || a->byte == as_alignas) return "c|e|v:-r!|d:-b!";
  if (a->byte == as_declspec) return "c|e|t|v|d|r";
  return gnu_version() < 40300 ? "c|e|t|v:-r!|d" : "c|e|t|v:-r!|d|r";
}

// A weak reference names another unit's entity under a name of this one:
// from GNU 4.2 on, the name must have internal linkage.
const char* weakref_code() { return gnu_version() < 40200 ? "r:+x!|v:+x!" : "r:-x!|v:-x!"; }

// A code is a list of alternatives split by '|', each a letter with an optional 'W' before it and
// conditions behind it; the first matching letter decides. For alignas on a register variable,
// "c|e|v:-r!|d:-b!" passes over c and e, matches v, finds the forbidden 'r' present, and the '!'
// makes message 1999 an error.
bool applicable(il_attribute* a, attribute_target target, void* entity) {
  const char* code = a->attribute_kind == ak_align     ? alignment_code(a)
                     : a->attribute_kind == ak_weakref ? weakref_code()
                                                       : kind_codes[a->attribute_kind];
  int context = a->word;
  if (code[0] == '*') return true;
  const char* p = code;
  while (*p) {
    bool warn_only = false;
    if (*p == 'W') {
      warn_only = true;
      ++p;
    }
    char letter = *p++;
    bool matches = entity_letter_matches(letter, target, entity, context);
    // Conditions.
    bool failed = false;
    int message = 0;
    bool fatal = false;
    // The conditions are parsed even when the letter did not match, since p has to reach the next
    // alternative. After the first failure the rest are passed over too, so the message is that of
    // the first failed condition.
    while (*p == ':') {
      ++p;
      bool required = *p == '+';
      char property = p[1];
      p += 2;
      bool bang = *p == '!';
      if (bang) ++p;
      if (!matches || failed) continue;
      bool holds = condition_holds(letter, property, entity, target);
      if (holds != required) {
        failed = true;
        message = condition_message(letter, property, required);
        fatal = bang;
      }
    }
    if (*p == '|') ++p;
    if (!matches) continue;
    // A 'W' alternative names an entity on which the attribute is accepted in the source but has
    // no effect: it warns and is ignored.
    if (warn_only) {
      diag_at_str(ds_warning, 1990, &a->position, a->names[0]);
      a->attribute_kind = ak_ignored;
      return false;
    }
    if (failed) {
      diag_at_str(fatal ? ds_error : ds_warning, message, &a->position, a->names[0]);
      // The record stays in its list under ak_ignored, so find_attribute_of_kind no longer finds
      // it under its former kind.
      a->attribute_kind = ak_ignored;
      return false;
    }
    return true;
  }
  // No alternative matched. That is a warning for a __declspec in context 2 and for a GNU
  // attribute on a type that is not a type attribute, and an error in the remaining cases.
  bool warning = (a->byte == as_declspec && context == 2) ||
                 (a->byte == as_gnu && target == atk_type && !is_type_attribute(a));
  diag_at_str(warning ? ds_warning : ds_error, 1990, &a->position, a->names[0]);
  a->attribute_kind = ak_ignored;
  return false;
}

// Answers the address of the list head, so that the caller can append to an empty list. A null
// answer means the target has no list; attach_attributes then runs the handlers without joining
// the records to anything.
il_attribute** entity_attribute_list(void* entity, attribute_target target) {
  switch (target) {
    case atk_type: return &static_cast<il_type*>(entity)->header.attributes;
    case atk_variable: return &static_cast<il_variable*>(entity)->header.attributes;
    case atk_field: return &static_cast<il_field*>(entity)->header.attributes;
    case atk_routine: return &static_cast<il_routine*>(entity)->header.attributes;
    case atk_label: return &static_cast<il_label*>(entity)->header.attributes;
    case atk_namespace: return &static_cast<il_namespace*>(entity)->header.attributes;
    case atk_parameter: return &static_cast<il_param_type*>(entity)->attributes;
    case atk_statement: return &static_cast<il_statement*>(entity)->attributes;
    case atk_base_class: return &base_class_extra(static_cast<il_base_class*>(entity)).attributes;
    case atk_using_directive: return &static_cast<il_using_declaration*>(entity)->attributes;
    default: return nullptr;
  }
}

}  // namespace

bool token_starts_attribute() {
  token_kind k = current_token.kind;
  if (k == tok_attribute || k == tok_declspec || k == tok_alignas) return true;
  // A lone "[" also begins other constructs, such as array bounds, so the second bracket is
  // checked by lookahead without consuming anything.
  return k == tok_lbracket && cpp11_attributes_enabled && next_token_kind() == tok_lbracket;
}

il_attribute* scan_attributes(int context) {
  if (handed_over_set) {
    il_attribute* list = handed_over;
    handed_over = nullptr;
    handed_over_set = false;
    // The list was read for another position, so its records take the context of the place that
    // picks them up; applicable reads that context later.
    for (il_attribute* a = list; a; a = a->next) a->word = static_cast<std::uint16_t>(context);
    return list;
  }
  il_attribute* list = nullptr;
  il_attribute** end = &list;
  while (token_starts_attribute()) {
    // Leaves the __declspec unread as the current token instead of reporting it.
    if (current_token.kind == tok_declspec && !declspec_context(context)) break;
    end = append_after(end, scan_one_specifier(context));
  }
  return list;
}

// Reads consecutive __attribute__ specifiers and nothing else. Unlike scan_attributes it does not
// look at a handed-over list, which stays pending.
il_attribute* scan_gnu_attribute_list(int context) {
  il_attribute* list = nullptr;
  il_attribute** end = &list;
  while (current_token.kind == tok_attribute) end = append_after(end, scan_one_specifier(context));
  return list;
}

il_attribute* scan_standard_attribute_list(int context) {
  il_attribute* list = nullptr;
  il_attribute** end = &list;
  // The bracket test in front of token_starts_attribute keeps __attribute__ and __declspec out,
  // which that function would accept as well.
  while (current_token.kind == tok_alignas || (current_token.kind == tok_lbracket && token_starts_attribute()))
    end = append_after(end, scan_one_specifier(context));
  return list;
}

// Reads in context 5, then filters by the notations that the caller's options allow. Kept records
// are restamped as context 2, the one the applicability tests expect for specifiers; alignas and
// __declspec records pass the filter untouched.
il_attribute* scan_specifier_attributes(std::uint32_t scan_options) {
  il_attribute* list = scan_attributes(5);
  il_attribute* kept = nullptr;
  il_attribute** end = &kept;
  bool reported = false;
  for (il_attribute* a = list; a;) {
    il_attribute* next = a->next;
    a->next = nullptr;
    bool drop = (a->byte == as_gnu && !(scan_options & dso_gnu_attributes)) ||
                (a->byte == as_standard && !(scan_options & dso_std_attributes));
    if (drop) {
      // One message 1112 covers the whole list, at the position of the first dropped record.
      if (!reported) diag_at(gnu_cpp_mode() ? ds_warning : ds_error, 1112, &a->position);
      reported = true;
    } else {
      a->word = 2;
      end = append_after(end, a);
    }
    a = next;
  }
  return kept;
}

// A shallow copy: the flags, atf_handled among them, are carried over, and the argument records
// are shared with the original. Changing an argument through the copy changes it for both.
il_attribute* copy_attribute(const il_attribute* a) {
  il_attribute* c = make_attribute();
  attribute_copies_made.push_back(c);
  *c = *a;
  c->next = nullptr;
  return c;
}

// A negative kind copies the whole list; otherwise just the records of that kind are copied, in
// their original order.
il_attribute* copy_attributes(const il_attribute* list, int kind) {
  il_attribute* copy = nullptr;
  il_attribute** end = &copy;
  for (const il_attribute* a = list; a; a = a->next) {
    if (kind >= 0 && a->attribute_kind != kind) continue;
    end = append_after(end, copy_attribute(a));
  }
  return copy;
}

std::uint64_t attribute_copies_count() { return attribute_copies_made.size(); }
// Copies are numbered from 0 in the order they were made; an index past the end answers null.
const il_attribute* attribute_copy_at(std::uint64_t k) {
  return k < attribute_copies_made.size() ? attribute_copies_made[k] : nullptr;
}

// Passes over specifiers without making records or messages of its own. It raises attributes_read
// once for each specifier but leaves the specifier and per-kind counters alone.
void skip_attributes() {
  while (token_starts_attribute()) {
    ++attributes_read;
    token_kind k = current_token.kind;
    next_token();
    if (k == tok_lbracket) {
      // "[[" ... "]]": the inner brackets, then the outer "]".
      skip_balanced_tokens_ext(false);
      accept_token(tok_rbracket);
      accept_token(tok_rbracket);
    } else {
      skip_arguments();
    }
  }
}

bool attributes_handed_over() { return handed_over_set; }

std::uint64_t attributes_read_count() { return attributes_read; }
std::uint64_t attribute_specifiers_read_count() { return attribute_specifiers_read; }
std::uint64_t unknown_attributes_read_count() { return unknown_attributes_read; }
std::uint64_t attributes_of_kind_read_count(int kind) {
  return kind >= 0 && kind <= ak_last ? attributes_read_by_kind[kind] : 0;
}
std::uint64_t template_attributes_of_kind_read_count(int kind) {
  return kind >= 0 && kind <= ak_last ? template_attributes_read_by_kind[kind] : 0;
}

// A null list withdraws one that is still pending, and the next scan_attributes reads tokens
// again.
void hand_over_attributes(il_attribute* list) {
  handed_over = list;
  handed_over_set = list != nullptr;
}

// Answers the address of the null link at the end, which for an empty list is the head itself.
// Storing through it appends.
il_attribute** attribute_list_tail(il_attribute** list) {
  while (*list) list = &(*list)->next;
  return list;
}

// `end` may be any link of the list, since the real tail is sought first. The answer is the new
// tail, so a loop that keeps it does not walk the list from the start again. A null `more` changes
// nothing.
il_attribute** append_after(il_attribute** end, il_attribute* more) {
  end = attribute_list_tail(end);
  *end = more;
  return attribute_list_tail(end);
}

void append_attributes(il_attribute** list, il_attribute* more) {
  if (!more) return;
  *attribute_list_tail(list) = more;
}

// Marked records still join an entity's list in attach_attributes, but their handlers are not run.
void mark_attributes_handled(il_attribute* list) {
  for (il_attribute* a = list; a; a = a->next) a->flags |= atf_handled;
}

il_attribute* find_attribute_of_kind(il_attribute* list, int kind) {
  for (il_attribute* a = list; a; a = a->next)
    if (a->attribute_kind == kind) return a;
  return nullptr;
}

bool is_type_attribute(const il_attribute* a) { return a->flags & atf_type_attribute; }

void ignore_attribute(int severity, il_attribute* a) {
  diag_at_str(severity, 1990, &a->position, a->names[0]);
  a->attribute_kind = ak_ignored;
}

// Joins the records to the entity and runs the handlers in source order. A handler may replace the
// entity, and the later attributes then apply to the replacement, so callers must go on with the
// answer and not with the entity they passed in.
void* attach_attributes(void* entity, il_attribute* list, attribute_target target) {
  if (!list || !entity) return entity;
  il_attribute** own = entity_attribute_list(entity, target);
  // The records join the entity's list; each is applied in order. Handlers
  // only ever add to the list, so its end is sought from the last record
  // joined rather than from its start.
  il_attribute** end = own;
  for (il_attribute* a = list; a;) {
    il_attribute* next = a->next;
    // Cut loose because append_after would otherwise join the whole rest of the list at once,
    // before the handlers of the earlier records have run.
    a->next = nullptr;
    if (own) end = append_after(end, a);
    if (a->attribute_kind > ak_empty && !(a->flags & atf_handled)) {
      bool type_attr = is_type_attribute(a);
      int context = a->word;
      if (type_attr && target != atk_type && context != 2 && context != 3) {
        // Left for the declared type.
      } else if (applicable(a, target, entity)) {
        // Notes the entity the handler is about to run on, which may differ from the one answered
        // in the end.
        a->word2 = reinterpret_cast<std::uintptr_t>(entity);
        void* replaced = run_attribute_handler(a, entity, target);
        if (replaced) entity = replaced;
        if (target == atk_type) {
          // A replaced type has its own list, so the following records must go there. `end` is
          // reset only if the list changed; records joined before stay with the former type.
          il_attribute** now = entity_attribute_list(entity, target);
          if (now != own) end = now;
          own = now;
        }
      }
    }
    a = next;
  }
  return entity;
}

// Wraps a type in a typeref that carries attributes, so the type underneath keeps its own list
// unchanged. A type that is already such a layer is extended in place, which avoids stacking one
// layer on another.
il_type* make_attribute_layer(il_type* type, il_attribute* list) {
  if (type->kind == tk_typeref && (type->typeref.last_typeref_flags & tlf_attribute_layer)) {
    append_attributes(&type->header.attributes, list);
    return type;
  }
  il_type* layer = make_type(tk_typeref);
  layer->typeref.referenced_type = type;
  layer->typeref.last_typeref_flags |= tlf_attribute_layer;
  layer->header.attributes = list;
  // Size, alignment and the incomplete flag are copied so that the layer answers for them itself;
  // no other type flag is taken over.
  layer->size = type->size;
  layer->alignment = type->alignment;
  layer->type_flags = type->type_flags & tf_incomplete;
  return layer;
}

il_type* apply_type_attributes(il_type* type, il_attribute* list) {
  if (!list || !type) return type;
  il_type* entity = type;
  bool layered = false;
  // A type such as int is shared by its users, so it gets a layer of its own before anything is
  // attached. A routine type that is not a typeref takes the attributes directly, and an existing
  // layer is used again.
  if (!is_routine_type(type) || type->kind == tk_typeref) {
    if (!(type->kind == tk_typeref && (type->typeref.last_typeref_flags & tlf_attribute_layer))) {
      entity = make_attribute_layer(type, nullptr);
      layered = true;
    }
  }
  (void)layered;
  return static_cast<il_type*>(attach_attributes(entity, list, atk_type));
}

bool attribute_integer_argument(il_attribute* a, std::int64_t low, std::int64_t high, std::int64_t* value) {
  return attribute_integer_operand(a, a->arguments, low, high, value);
}

// False has two meanings. If the operand is absent or not a constant, the attribute keeps its
// kind; if it is erroneous or out of range, the kind becomes ak_ignored. `value` is written on
// success alone.
bool attribute_integer_operand(il_attribute* a, il_attribute_arg* arg, std::int64_t low, std::int64_t high,
                               std::int64_t* value) {
  if (!arg) return false;
  if (arg->arg_kind != aak_constant || !arg->value) return false;
  il_constant* c = static_cast<il_constant*>(arg->value);
  if (c->kind == ck_error) {
    a->attribute_kind = ak_ignored;
    return false;
  }
  if (c->kind != ck_integer) {
    error_at(663, &arg->position);
    a->attribute_kind = ak_ignored;
    return false;
  }
  std::int64_t v = constant_is_signed(c) ? target_integer_as_signed(c->integer_value)
                                         : static_cast<std::int64_t>(c->integer_value.bits);
  // An unsigned value with its top bit set would turn negative in the cast, and all ones would
  // read as -1. It is moved to high + 1 so that the range test refuses it, which requires `high`
  // to lie below the largest 64-bit value.
  if (!constant_is_signed(c) && c->integer_value.sign_bit()) v = high + 1;
  if (v < low || v > high) {
    error_at_str(1113, &arg->position, a->names[0]);
    a->attribute_kind = ak_ignored;
    return false;
  }
  *value = v;
  return true;
}

bool attribute_text_is_safe(il_attribute* a, const char* text) {
  // Read as unsigned char so that bytes from 0x80 up, as in UTF-8 names, do not compare as
  // negative and fall under the 0x20 test. The first refused byte ignores the whole attribute with
  // error 1113.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (*p == '"' || *p == '\n' || *p == '\r' || *p < 0x20 || *p == 0x7f) {
      error_at_str(1113, &a->position, a->names[0]);
      a->attribute_kind = ak_ignored;
      return false;
    }
  }
  return true;
}

// Tests a name as if it were written in __attribute__ under the current mode and version, so a
// name in the table is still unknown when GNU mode is off. "__name__" and "name" give the same
// answer.
bool gnu_attribute_known(const char* name) {
  build_name_index();
  std::string key = strip_gnu_underscores(name);
  auto it = name_index->find(key);
  if (it == name_index->end()) return false;
  for (int row : it->second)
    if (row_fits(row, as_gnu, false)) return true;
  return false;
}

// Clears what could leak from one translation unit into the next: a pending list and the repeat
// marks. The counters, the record of copies and the name index last for the whole run.
void init_attributes_for_tu() {
  handed_over = nullptr;
  handed_over_set = false;
  for (bool& seen : kind_seen) seen = false;
}
