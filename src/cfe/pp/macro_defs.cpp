// Macro definitions.
#include "cfe/pp/macro_defs.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "cfe/names/xref_listing.h"
#include "cfe/driver/ctrl_fe_bridge.h"
#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/pp/directives.h"
#include "cfe/driver/fe_init.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/lex/ident_chars.h"
#include "cfe/names/identifiers.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_entries.h"
#include "cfe/lex/line_reader.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/lex/scanner.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/use_marking.h"
#include "cfe/lex/tokens.h"
#include "com/driver/controls.h"

// Non-null while a definition from the command line is processed. The tests below pair it with
// !predefined_setup_running, because predefined macros may be set up while it is set and follow
// other rules.
const char* command_line_definition_text = nullptr;
bool predefined_setup_running = false;

namespace {

// The last definition rendered.
std::string rendered_text;
// Rendered text can contain NUL characters, so strlen on it may stop short; writers take the
// length from here.
std::size_t rendered_length() { return rendered_text.size(); }

// A replacement list under construction.
struct list_builder {
  // A sequence of items, each with a 4-byte header: a code byte and a 24-bit count, low byte
  // first. For text the count is the number of bytes that follow; for a parameter it is the
  // parameter's number, from 1, and nothing follows. The closing zero byte is added by
  // do_define_directive.
  std::string bytes;
  std::size_t text_item = std::string::npos;  // offset of the open text run
  // Set only while a parameter item is the last thing in the list, so that a following "##" can
  // find its left operand and change its code.
  std::size_t last_param_item = std::string::npos;
  bool empty() const { return bytes.empty(); }

  // Example: a count of 300, which is 0x12C, is stored as 2C 01 00.
  void put_count(std::size_t at, std::uint32_t count) {
    bytes[at + 1] = static_cast<char>(count & 0xFF);
    bytes[at + 2] = static_cast<char>((count >> 8) & 0xFF);
    bytes[at + 3] = static_cast<char>((count >> 16) & 0xFF);
  }
  // Closes the open text run, so later text starts an item of its own instead of being counted
  // into a run that lies before this item.
  void item(std::uint8_t code, std::uint32_t count) {
    text_item = std::string::npos;
    last_param_item = (code == rli_param_raw || code == rli_param_expanded) ? bytes.size() : std::string::npos;
    std::size_t at = bytes.size();
    bytes.append(4, '\0');
    bytes[at] = static_cast<char>(code);
    put_count(at, count);
  }
  // Extends the open run or starts one, and rewrites its count after each append: "ab" followed by
  // "c" is one item with count 3. Empty text leaves the state as it was, so an open run or a last
  // parameter is kept.
  void text(const char* s, std::size_t n) {
    if (n == 0) return;
    if (text_item == std::string::npos) {
      text_item = bytes.size();
      bytes.append(4, '\0');
      bytes[text_item] = static_cast<char>(rli_text);
      last_param_item = std::string::npos;
    }
    bytes.append(s, n);
    put_count(text_item, static_cast<std::uint32_t>(bytes.size() - text_item - 4));
  }
  // A mark is a zero byte and a code inside a text run, and adds 2 to the run's count. Readers of
  // a run must therefore take a zero byte together with the byte after it.
  void mark(marker_code code) {
    char m[2] = {0, static_cast<char>(code)};
    text(m, 2);
  }
};

void* permanent(std::size_t n) { return alloc_in_region(n, 0); }

macro_definition* alloc_macro_definition() {
  auto* d = static_cast<macro_definition*>(permanent(sizeof(macro_definition)));
  d->flags = mdf_object_like;
  return d;
}

macro_parameter* alloc_macro_parameter(const char* name) {
  auto* p = static_cast<macro_parameter*>(permanent(sizeof(macro_parameter)));
  p->name = name;
  return p;
}

bool is_va_args(const identifier_entry* id) { return std::strcmp(id->name, "__VA_ARGS__") == 0; }

// However deep the current scope is, macros are entered at depth 0, so a #define inside a block
// does not end with that block. Before any scope exists the depth is -1.
int macro_depth() { return scope_stack_depth >= 0 ? 0 : -1; }

// Compares two replacement lists item by item; the counts of text runs
// are not compared and a token-boundary mark that only the new list has
// is skipped.
bool same_replacement(const unsigned char* a, const unsigned char* b) {
  // A missing list equals only another missing list; an empty list, which is a single zero byte,
  // is something different.
  if (!a || !b) return a == b;
  // Flatten the text runs so that their split does not matter.
  auto next_unit = [](const unsigned char*& p, std::uint32_t& left) -> int {
    // Yields one text byte at a time as 0 to 255, any other item as one number from 0x1000 up, and
    // -1 at the end. The ranges do not overlap, so a byte cannot be mistaken for an item.
    for (;;) {
      if (left > 0) {
        --left;
        return *p++;
      }
      // Tested only when no text is left, because a zero byte within a run starts a mark and does
      // not end the list.
      if (*p == 0) return -1;
      unsigned char code = p[0];
      std::uint32_t count = rli_count(p);
      if (code == rli_text) {
        p += rli_header_size;
        left = count;
        continue;
      }
      p += rli_header_size;
      return 0x1000 + code * 0x10000 + static_cast<int>(count);
    }
  };
  const unsigned char* pa = a;
  const unsigned char* pb = b;
  std::uint32_t la = 0, lb = 0;
  for (;;) {
    int ua = next_unit(pa, la);
    int ub = next_unit(pb, lb);
    if (ua == ub) {
      if (ua == -1) return true;
      continue;
    }
    // A token-boundary mark (0, 4) in the new list only.
    if (ub == 0 && lb > 0 && *pb == mk_deleted) {
      ++pb;
      --lb;
      ub = next_unit(pb, lb);
      if (ua == ub) continue;
    }
    return false;
  }
}

// Names count, not just their number: the same macro with a renamed parameter is a different
// definition. Both lists must also end together.
bool same_parameters(const macro_definition* a, const macro_definition* b) {
  const macro_parameter* p = a->parameters;
  const macro_parameter* q = b->parameters;
  for (; p && q; p = p->next, q = q->next)
    if (std::strcmp(p->name, q->name) != 0) return false;
  return !p && !q;
}

bool same_definition(const macro_definition* a, const macro_definition* b) {
  if ((a->flags & mdf_object_like) != (b->flags & mdf_object_like)) return false;
  if ((a->flags & mdf_variadic) != (b->flags & mdf_variadic)) return false;
  if (a->operator_kind != b->operator_kind) return false;
  return same_replacement(a->replacement, b->replacement) && same_parameters(a, b);
}

// Overwrites the record in place, so the symbol and other holders of the pointer see the new
// definition. Protection and the dynamic mark stay with the old record, while its shape,
// parameters and list come from the new one.
void replace_definition(macro_definition* old, const macro_definition* fresh) {
  std::uint8_t kept = old->flags & (mdf_protected | mdf_dynamic | mdf_kept_bits);
  std::uint8_t taken = fresh->flags & (mdf_object_like | mdf_variadic | mdf_system);
  old->flags = kept | taken;
  old->parameters = fresh->parameters;
  old->parameter_count = fresh->parameter_count;
  old->replacement = fresh->replacement;
  old->replacement_size = fresh->replacement_size;
  old->operator_kind = fresh->operator_kind;
}

// The redefinition rules. Answers true when the new definition replaces
// the old one.
bool redefine(fe_symbol* s, const macro_definition* fresh, const source_position& pos) {
  const front_end_settings& S = fe_settings;
  macro_definition* old = macro_of(s);
  bool from_command_line = command_line_definition_text && !predefined_setup_running;
  bool is_protected = (old->flags & mdf_protected) != 0;
  // Comes before the comparison, so a later command-line definition replaces an unprotected one
  // without a message, even when the two differ.
  if (from_command_line && !is_protected) return true;
  bool same = same_definition(old, fresh);
  // For an equal definition the old one stays. Only a protected macro redefined by source text
  // gets a message, a warning in Microsoft mode.
  if (same) {
    if (is_protected && !from_command_line)
      diag_at_entity(S.microsoft_mode ? ds_warning : ds_discretionary, 46, &pos, s);
    return false;
  }
  // Two differing predefined definitions of one name mean that the setup contradicts itself, so
  // this is fatal.
  if (predefined_setup_running) catastrophe_at_str(1352, &pos, s->identifier->name);
  // For a protected macro the mode decides: Microsoft mode warns and keeps the old definition, GNU
  // mode warns and takes the new one, a command-line definition is an error but still takes
  // effect, and otherwise the old one is kept with a discretionary diagnostic.
  if (is_protected) {
    if (S.microsoft_mode) {
      warning_at_entity(s, 46, &pos);
      return false;
    }
    if (lexer_settings.gnu_mode) {
      warning_at_entity(s, 1576, &pos);
      return true;
    }
    if (from_command_line) {
      error_at_entity(46, &pos, s);
      return true;
    }
    diag_at_entity(ds_discretionary, 46, &pos, s);
    return false;
  }
  // An ordinary conflicting redefinition is reported but still takes effect, whatever the
  // severity.
  int severity = from_command_line ? ds_error : S.strict_mode ? strict_error_severity : ds_warning;
  diag_at_entity(severity, 47, &pos, s);
  return true;
}

// White space between the end of the previous token and the current one
// on the directive's line.
bool white_space_before(const char* previous_end) {
  // previous_end lies one past the previous token, so any distance counts: in "a b" the end is 1
  // and "b" starts at 2. A missing pointer on either side means no white space.
  return current_token.text_start && previous_end && current_token.text_start > previous_end;
}

// SVR4: "/**/" followed by a non-blank is a "##".
bool empty_comment_paste_ahead() {
  if (!fe_settings.svr4_mode) return false;
  const char* p = scan_cursor;
  while (*p == ' ' || *p == '\t') ++p;
  if (std::strncmp(p, "/**/", 4) != 0 || p[4] == ' ' || p[4] == '\t' || p[4] == 0) return false;
  source_position pos;
  position_of_text_pointer(p, &pos);
  warning_at(785, &pos);
  scan_cursor = const_cast<char*>(p + 4);
  return true;
}

// The parameter number of the current token (0: none). The numbers are
// looked up by identifier: a walk over the list for every token of the
// replacement list made a macro of N parameters cost N squared steps.
using parameter_numbers = std::unordered_map<const identifier_entry*, int>;
int parameter_number(const parameter_numbers& numbers) {
  if (current_token.kind != tok_identifier) return 0;
  auto it = numbers.find(identifier_of_current_token());
  return it == numbers.end() ? 0 : it->second;
}

// The white space between two tokens of an old-style definition, as
// written, with comments left out.
std::string old_style_gap(const char* from, const char* to) {
  std::string gap;
  // Pointers outside the line buffer, or in the wrong order, do not enclose a stretch of source
  // text, so the gap is empty.
  if (!from || !to || !in_line_buffer(from) || !in_line_buffer(to) || from > to) return gap;
  for (const char* p = from; p < to;) {
    // A comment vanishes without leaving a blank, so names on its two sides are joined by
    // old-style preprocessing.
    if (p[0] == '/' && p[1] == '*') {
      const char* q = p + 2;
      while (q + 1 < to && !(q[0] == '*' && q[1] == '/')) ++q;
      p = q + 2;
      continue;
    }
    if (*p == ' ' || *p == '\t') gap.push_back(*p);
    ++p;
  }
  return gap;
}

// A character or string literal of an old-style definition: names of
// parameters inside it are substituted.
void append_literal_with_parameters(list_builder* b, const char* start, const char* end,
                                    const std::vector<identifier_entry*>& params) {
  const char* p = start;
  while (p < end) {
    // Works on the raw bytes, quotes included. With parameter x, the literal "x is 1" becomes a
    // text item for the opening quote, a raw parameter item and a text item for the rest.
    if (is_identifier_byte(static_cast<unsigned char>(*p)) && !(*p >= '0' && *p <= '9')) {
      const char* q = p;
      while (q < end && is_identifier_byte(static_cast<unsigned char>(*q))) ++q;
      int n = 0;
      for (std::size_t i = 0; i < params.size(); ++i)
        if (params[i]->length == static_cast<std::uint32_t>(q - p) && std::memcmp(params[i]->name, p, q - p) == 0)
          n = static_cast<int>(i) + 1;
      if (n)
        b->item(rli_param_raw, static_cast<std::uint32_t>(n));
      else
        b->text(p, static_cast<std::size_t>(q - p));
      p = q;
      continue;
    }
    b->text(p, 1);
    ++p;
  }
}

void append_current_token_text(list_builder* b) {
  // A message held back by the scanner is issued once the token is really taken into the list, and
  // cleared so that it appears only once.
  if (raw_mode_message) {
    remark_at(raw_mode_message, &current_token.position);
    raw_mode_message = 0;
  }
  b->text(current_token.text_start, static_cast<std::size_t>(current_token.text_end - current_token.text_start + 1));
}

}  // namespace

fe_symbol* enter_macro_symbol(identifier_entry* id, source_position position, macro_definition* def) {
  fe_symbol* s = alloc_symbol(sk_macro, id, position);
  s->data = def;
  enter_symbol(macro_depth(), s, true);
  return s;
}

void reenter_macro_symbol(fe_symbol* s) { enter_symbol(macro_depth(), s, true); }

bool guard_macro_is_defined(const char* name) {
  return find_macro_symbol(intern_identifier(name, std::strlen(name))) != nullptr;
}

fe_symbol* find_macro_symbol(const identifier_entry* id) {
  // An identifier has two binding chains, and the switch selects which is searched. Other kinds of
  // symbols share the chain, so it is walked until a macro turns up.
  fe_symbol* chain = second_chain_switch ? id->member_binding : id->binding;
  for (fe_symbol* s = chain; s; s = s->next_binding)
    if (s->kind == sk_macro) return s;
  return nullptr;
}

bool macro_counts_as_defined(const identifier_entry* id) {
  fe_symbol* s = find_macro_symbol(id);
  if (!s) return false;
  const macro_definition* d = macro_of(s);
  if (!d) return false;
  // Some operators are entered as macro symbols merely so that the scanner recognises them; these
  // kinds must not make a definedness test succeed.
  switch (d->operator_kind) {
    case omk_defined:
    case omk_if_has_feature:
    case omk_pragma:
    case omk_ms_pragma:
    case omk_option:
      return false;
    default:
      return true;
  }
}

// The use is recorded only when the answer is true.
bool macro_tested_as_defined(const identifier_entry* id, const source_position* pos) {
  if (!macro_counts_as_defined(id)) return false;
  mark_symbol_use_by_kind(0, find_macro_symbol(id), pos, 0, nullptr);
  return true;
}

// Reads the name, the parameters and the replacement list into local objects, and only then enters
// or replaces the macro, so a name can still refer to its old definition during reading. Most
// errors are reported and reading goes on; null is returned only for a missing name or too many
// parameters. After success the current token is the end of the line.
fe_symbol* do_define_directive() {
  const front_end_settings& S = fe_settings;
  const lexer_settings_record& L = lexer_settings;
  bool saved_reading = scanner_modes.reading_macro_definition;
  scanner_modes.reading_macro_definition = true;
  // A destructor restores the flag, so the early returns cannot leave the scanner in definition
  // mode.
  struct restore {
    bool value;
    ~restore() { scanner_modes.reading_macro_definition = value; }
  } restore_reading{saved_reading};

  next_token();
  if (current_token.kind != tok_identifier) {
    error_at(40, &current_token.position);
    directive_error_reported = true;
    return nullptr;
  }
  identifier_entry* id = identifier_of_current_token();
  source_position name_position = current_token.position;
  if (L.variadic_macros && is_va_args(id)) error_at(971, &current_token.position);
  const bool from_command_line = command_line_definition_text && !predefined_setup_running;

  // The record itself is temporary. What it points to is allocated permanently, so copying the
  // record at the end is enough.
  macro_definition fresh{};
  fresh.flags = mdf_object_like;
  if (predefined_setup_running) fresh.flags |= mdf_system;
  std::vector<identifier_entry*> params;
  parameter_numbers numbers;  // of params, from 1
  std::vector<bool> param_expanded;
  const char* previous_end = current_token.text_end + 1;

  // The parenthesis must follow the name directly: "#define F(x)" has a parameter, while in
  // "#define F (x)" the cursor is at a blank and "(x)" is the replacement.
  if (*scan_cursor == '(') {
    // Function-like: the parameter list.
    fresh.flags &= static_cast<std::uint8_t>(~mdf_object_like);
    next_token();  // "("
    next_token();
    if (current_token.kind != tok_rparen) {
      for (;;) {
        bool variadic_param = false;
        if (current_token.kind == tok_identifier) {
          identifier_entry* pid = identifier_of_current_token();
          if (L.variadic_macros && is_va_args(pid)) error_at(971, &current_token.position);
          // A repeated name is reported but not added, so the numbers stay consecutive and each
          // name has one number.
          bool duplicate = numbers.count(pid) != 0;
          if (duplicate) {
            error_at(49, &current_token.position);
          } else {
            params.push_back(pid);
            numbers.emplace(pid, static_cast<int>(params.size()));
          }
          next_token();
          // The named form, as in "args...", keeps its own name; it needs the extension switch.
          if (current_token.kind == tok_ellipsis && S.sw[opt_extended_variadic_macros] && !duplicate) {
            variadic_param = true;
            next_token();
          }
        } else if (current_token.kind == tok_ellipsis && L.variadic_macros) {
          // The unnamed form gets the parameter name __VA_ARGS__, so the replacement list finds it
          // like any other parameter.
          params.push_back(intern_identifier("__VA_ARGS__", 11));
          numbers.emplace(params.back(), static_cast<int>(params.size()));
          variadic_param = true;
          next_token();
        } else {
          error_at(40, &current_token.position);
          directive_error_reported = true;
          // An unexpected token is skipped to find the next comma or parenthesis, but the end of
          // the line must not be read past.
          if (current_token.kind == tok_newline) break;
          next_token();
        }
        if (variadic_param) {
          fresh.flags |= mdf_variadic;
          // Only the last parameter can be variadic. The tests for the variadic parameter further
          // down rely on this by comparing its number with params.size().
          if (current_token.kind != tok_rparen) {
            error_at(18, &current_token.position);
            directive_error_reported = true;
            break;
          }
        }
        if (current_token.kind == tok_comma) {
          next_token();
          continue;
        }
        if (current_token.kind != tok_rparen) {
          error_at(18, &current_token.position);
          directive_error_reported = true;
        }
        break;
      }
    }
    // The definition keeps its parameter count in 16 bits: a longer list
    // would lose parameters.
    if (params.size() > 0xFFFF) {
      error_at(144, &name_position);
      directive_error_reported = true;
      return nullptr;
    }
    previous_end = current_token.kind == tok_rparen ? current_token.text_end + 1 : previous_end;
    if (current_token.kind == tok_rparen) next_token();
  } else {
    // Object-like.
    auto c = static_cast<unsigned char>(*scan_cursor);
    if (S.strict_mode && !L.cplusplus &&
        ((c < 0x20 && c != '\t' && c != 0 && c != '\n' && c != '\r' && c != '\v' && c != '\f') || c == '$' ||
         c == '@' || c == '`' || c == 0x7F || c >= 0x80))
      error_at(767, &name_position);
    // In GNU mode the text is expected to have a blank after the name. Otherwise an "=" separates
    // name and value and is stepped over, so that for "N=1" the list holds just "1".
    if (from_command_line) {
      if (L.gnu_mode) {
        if (*scan_cursor != ' ' && *scan_cursor != '\t')
          warning_at_str(1747, &name_position, id->name);
      } else if (*scan_cursor == '=') {
        ++scan_cursor;
        previous_end = scan_cursor;
      } else {
        command_line_error_str(1006, command_line_definition_text);
      }
    }
    next_token();
    // Covers cases such as "#define A+1", where the value follows the name directly. The severity
    // rises in strict mode from C99 and C++11 on.
    if (!from_command_line && current_token.kind != tok_newline && current_token.kind != tok_end_of_source &&
        !white_space_before(previous_end)) {
      bool strict = S.strict_mode && ((!L.cplusplus && S.std_version >= 199901) || (L.cplusplus && S.std_version >= 201103));
      diag_at_str(strict ? strict_discretionary_severity : ds_warning, 1748, &current_token.position, id->name);
    }
  }
  if (from_command_line && !(fresh.flags & mdf_object_like) && L.gnu_mode &&
      !white_space_before(previous_end) && current_token.kind != tok_newline)
    warning_at_str(1747, &name_position, id->name);

  // The replacement list.
  list_builder b;
  // False until the first item is in the list; it keeps leading blanks and marks out and lets a
  // leading "##" be detected.
  bool something_before = false;
  const bool function_like = !(fresh.flags & mdf_object_like);
  const bool old_style = L.traditional_preprocessing;
  const bool ms = S.microsoft_mode;
  param_expanded.assign(params.size(), false);
  // Leading white space is not part of the list; the right operand of "##"
  // is joined. Old-style preprocessing keeps the white space as written
  // (comments leave nothing) and writes no token boundaries.
  bool glue_next = false;
  // To be called just before a token is added. It writes the boundary mark first and then the
  // blank, so "a + b" becomes a, mark, blank, +, mark, blank, b. After a "##" one call does
  // nothing, which leaves the operands adjacent.
  auto boundary_and_blank = [&](bool ws) {
    if (glue_next) {
      glue_next = false;
      return;
    }
    if (old_style) {
      if (something_before) {
        std::string gap = old_style_gap(previous_end, current_token.text_start);
        b.text(gap.data(), gap.size());
      }
      return;
    }
    if (something_before) b.mark(mk_deleted);
    if (ws && something_before) b.text(" ", 1);
  };
  auto param_item = [&](int n, bool expanded_ok) {
    std::uint8_t code = (!expanded_ok || old_style) ? rli_param_raw : rli_param_expanded;
    b.item(code, static_cast<std::uint32_t>(n));
  };
  // Each turn starts with the current token not yet added. A branch that adds it sets previous_end
  // before next_token, since the token's end is gone afterwards.
  for (;;) {
    bool svr4_paste = empty_comment_paste_ahead();
    token_kind k = svr4_paste ? tok_hash_hash : current_token.kind;
    if (k == tok_newline || k == tok_end_of_source) break;
    bool ws = !svr4_paste && white_space_before(previous_end);
    if (k == tok_hash_hash) {
      source_position pos = current_token.position;
      if (!something_before) {
        error_at(50, &pos);
        directive_error_reported = true;
      }
      // From here on the current token is the right operand.
      next_token();
      if (current_token.kind == tok_newline || current_token.kind == tok_end_of_source) {
        error_at(51, &pos);
        directive_error_reported = true;
        break;
      }
      // The left operand of "##" is substituted unexpanded.
      if (b.last_param_item != std::string::npos &&
          static_cast<std::uint8_t>(b.bytes[b.last_param_item]) == rli_param_expanded)
        b.bytes[b.last_param_item] = static_cast<char>(rli_param_raw);
      // Microsoft mode can expand a parameter to the right of "##" when what stands before is no
      // name. In ", ## x" the last byte is a comma, so x is put in expanded form; after an
      // identifier or a parameter it is raw.
      bool token_before_is_name = true;
      if (ms) {
        std::size_t i = b.bytes.size();
        token_before_is_name = i > 0 && (b.last_param_item != std::string::npos ||
                                         is_identifier_byte(static_cast<unsigned char>(b.bytes[i - 1])));
      }
      b.item(rli_paste, 0);
      int n = parameter_number(numbers);
      if (n) {
        // The variadic parameter is always the last one, so its number equals the parameter count.
        bool variadic_param = (fresh.flags & mdf_variadic) && static_cast<std::size_t>(n) == params.size();
        bool expanded = ms && (!token_before_is_name || (S.microsoft_version >= 1400 && variadic_param));
        param_item(n, expanded);
        something_before = true;
        previous_end = current_token.text_end + 1;
        next_token();
        continue;
      }
      // Any other right operand is read as usual (a "#" still stringizes),
      // without a boundary or blank before it.
      glue_next = true;
      continue;
    }
    // "#" is an operator only in function-like macros; in an object-like macro it falls through
    // and is added as ordinary text.
    if ((k == tok_hash || k == tok_hash_at) && function_like) {
      source_position pos = current_token.position;
      // Saved because the next call replaces the token. When no parameter follows, the next turn
      // measures the white space of the following token from here.
      const char* hash_end = current_token.text_end + 1;
      next_token();
      int n = parameter_number(numbers);
      if (n) {
        // ws was measured in front of the "#", so a blank before the operator is kept while one
        // between it and its parameter is dropped.
        boundary_and_blank(ws);
        b.item(k == tok_hash ? rli_stringize : rli_charize, static_cast<std::uint32_t>(n));
        something_before = true;
        previous_end = current_token.text_end + 1;
        next_token();
        continue;
      }
      // In assembler source a "#" often starts an operand, so without a parameter it is kept as
      // text. The token after it is still unread and is handled by the next turn.
      if (source_is_assembler()) {
        boundary_and_blank(ws);
        b.text(k == tok_hash ? "#" : "#@", k == tok_hash ? 1 : 2);
        something_before = true;
        previous_end = hash_end;
        continue;
      }
      error_at(52, &pos);
      directive_error_reported = true;
      previous_end = hash_end;
      continue;
    }
    int n = parameter_number(numbers);
    if (n) {
      boundary_and_blank(ws);
      bool variadic_param = (fresh.flags & mdf_variadic) && static_cast<std::size_t>(n) == params.size();
      // Written in front of the variadic parameter only when something precedes it in the list; it
      // has no text, and rendering prints nothing for it.
      if (ms && S.microsoft_version >= 1400 && variadic_param && something_before) b.item(rli_ms_variadic, 0);
      param_item(n, true);
      something_before = true;
      previous_end = current_token.text_end + 1;
      next_token();
      continue;
    }
    // A parameter would have been taken above, so __VA_ARGS__ arriving here is used in a macro
    // that has no such parameter.
    if (k == tok_identifier && L.variadic_macros && is_va_args(identifier_of_current_token()))
      error_at(971, &current_token.position);
    // In Microsoft mode L#x makes a wide literal: no boundary after "L".
    bool glue = ms && something_before && b.bytes.size() >= 1 && b.bytes.back() == 'L' && !ws &&
                b.text_item != std::string::npos && k == tok_hash;
    if (!glue) boundary_and_blank(ws);
    if (old_style && function_like && (k == tok_string_literal || k == tok_char_constant) &&
        current_token.text_start && current_token.text_end) {
      // Old-style preprocessing substitutes parameters inside literals.
      append_literal_with_parameters(&b, current_token.text_start, current_token.text_end + 1, params);
    } else {
      append_current_token_text(&b);
    }
    something_before = true;
    previous_end = current_token.text_end + 1;
    next_token();
  }

  // The definition; a parameter referred to in the expanded form has its
  // arguments expanded before substitution.
  for (std::size_t i = 0; i < b.bytes.size();) {
    auto code = static_cast<std::uint8_t>(b.bytes[i]);
    std::uint32_t count = rli_count(reinterpret_cast<const unsigned char*>(b.bytes.data() + i));
    if (code == rli_param_expanded && count >= 1 && count <= param_expanded.size()) param_expanded[count - 1] = true;
    i += rli_header_size + (code == rli_text ? count : 0);
  }
  // Closes the list and is included in the size, so an empty replacement list has size 1.
  b.bytes.push_back(0);
  fresh.replacement_size = static_cast<std::uint32_t>(b.bytes.size());
  auto* list = static_cast<unsigned char*>(permanent(b.bytes.size()));
  std::memcpy(list, b.bytes.data(), b.bytes.size());
  fresh.replacement = list;
  // The count fits in 16 bits because longer lists were refused above.
  fresh.parameter_count = static_cast<std::uint16_t>(params.size());
  // Links the parameters in the order written, which matters because an item's number is resolved
  // by walking this list from 1.
  macro_parameter** link = &fresh.parameters;
  for (std::size_t i = 0; i < params.size(); ++i) {
    macro_parameter* p = alloc_macro_parameter(params[i]->name);
    p->used_expanded = param_expanded[i];
    *link = p;
    link = &p->next;
  }

  fe_symbol* s = find_macro_symbol(id);
  if (s && macro_of(s)) {
    // When the old definition is kept, the entry made below describes that one, as it is rendered
    // from the symbol.
    if (redefine(s, &fresh, name_position)) replace_definition(macro_of(s), &fresh);
  } else {
    macro_definition* def = alloc_macro_definition();
    *def = fresh;
    s = enter_macro_symbol(id, name_position, def);
  }
  make_macro_il_entry(s, name_position);
  return s;
}

void do_undef_directive() {
  const front_end_settings& S = fe_settings;
  next_token();
  if (current_token.kind != tok_identifier) {
    error_at(40, &current_token.position);
    directive_error_reported = true;
    skip_rest_of_directive();
    return;
  }
  identifier_entry* id = identifier_of_current_token();
  source_position pos = current_token.position;
  if (lexer_settings.variadic_macros && is_va_args(id)) error_at(971, &pos);
  if (fe_symbol* s = find_macro_symbol(id)) {
    const macro_definition* d = macro_of(s);
    bool is_protected = d && (d->flags & mdf_protected);
    // Outside Microsoft and GNU mode a protected macro stays defined after the diagnostic; in
    // those modes it is removed with a warning. A name that is not a macro is accepted silently.
    if (is_protected && !S.microsoft_mode && !lexer_settings.gnu_mode) {
      diag_at(ds_discretionary, 45, &pos);
      directive_error_reported = true;
    } else {
      if (is_protected) warning_at(45, &pos);
      // Made before the removal, while the symbol is still entered.
      make_undef_il_entry(s, &pos);
      remove_symbol(s);
    }
  }
  next_token();
  finish_conditional_directive();
}

// --- Definitions from strings ----------------------------------------------------------------------

const unsigned char* make_text_replacement_list(const char* text, std::uint32_t* out_size) {
  std::size_t n = text ? std::strlen(text) : 0;
  // Empty or null text needs only the closing zero byte. "abc" takes a 4-byte header, 3 bytes of
  // text and the terminator, 8 in all.
  std::size_t size = n ? n + rli_header_size + 1 : 1;
  auto* list = static_cast<unsigned char*>(permanent(size));
  if (n) {
    list[0] = rli_text;
    list[1] = static_cast<unsigned char>(n & 0xFF);
    list[2] = static_cast<unsigned char>((n >> 8) & 0xFF);
    list[3] = static_cast<unsigned char>((n >> 16) & 0xFF);
    // The text goes in as a single run without boundary marks, which is why same_replacement
    // tolerates marks that only a scanned list has.
    std::memcpy(list + rli_header_size, text, n);
  }
  list[size - 1] = 0;
  if (out_size) *out_size = static_cast<std::uint32_t>(size);
  return list;
}

fe_symbol* define_predefined_macro(const char* value, const char* name, bool is_protected, bool dynamic,
                                   bool function_like) {
  identifier_entry* id = intern_identifier(name, std::strlen(name));
  macro_definition fresh{};
  fresh.flags = static_cast<std::uint8_t>((function_like ? 0 : mdf_object_like) | (is_protected ? mdf_protected : 0) |
                                          (dynamic ? mdf_dynamic : 0) | mdf_system);
  // A null value leaves the macro without any list, which differs from an empty value;
  // list_all_macro_definitions leaves out unscoped macros of that sort.
  if (value) fresh.replacement = make_text_replacement_list(value, &fresh.replacement_size);
  // Defining the same thing again is harmless and returns the existing symbol; a different
  // definition is fatal.
  if (fe_symbol* s = find_macro_symbol(id)) {
    if (macro_of(s) && !same_definition(macro_of(s), &fresh)) {
      source_position pos = null_source_position;
      catastrophe_at_str(1352, &pos, name);
    }
    return s;
  }
  macro_definition* def = alloc_macro_definition();
  *def = fresh;
  // Such a macro gets one unnamed parameter, marked so that its argument is expanded first.
  if (function_like) {
    macro_parameter* p = alloc_macro_parameter("");
    p->used_expanded = true;
    def->parameters = p;
    def->parameter_count = 1;
  }
  fe_symbol* s = enter_macro_symbol(id, null_source_position, def);
  make_macro_il_entry(s, source_position{0, 3});
  if (ctrl_num(CTRL_predefinedmacros) && value) std::printf("#define %s %s\n", name, value);
  return s;
}

fe_symbol* define_macro_from_strings(bool dynamic, bool is_protected, const char* name, const char* value) {
  // A null value is turned into an empty one, so these macros always have a list.
  return define_predefined_macro(value ? value : "", name, is_protected, dynamic, false);
}

bool find_macro_by_text(const char* text, std::size_t length, fe_symbol** out) {
  *out = nullptr;
  // The answer says only whether the text has the form of an identifier. True with a null *out
  // means a proper name that is no macro, and text of another form is turned away before it is
  // interned.
  if (length == 0 || (text[0] >= '0' && text[0] <= '9')) return false;
  for (std::size_t i = 0; i < length; ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (!is_identifier_byte(c)) return false;
  }
  *out = find_macro_symbol(intern_identifier(text, length));
  return true;
}

// --- Rendering ----------------------------------------------------------------------------------------

const char* render_macro_definition(const fe_symbol* macro) {
  std::string text = "#define ";
  text += macro->identifier->name;
  const macro_definition* d = macro_of(macro);
  if (d && !(d->flags & mdf_object_like)) {
    text += "(";
    bool first = true;
    std::size_t index = 0;
    for (const macro_parameter* p = d->parameters; p; p = p->next, ++index) {
      if (!first) text += ",";
      first = false;
      bool variadic_param = (d->flags & mdf_variadic) && index + 1 == d->parameter_count;
      // "..." and "args..." come back as written: the implied name __VA_ARGS__ is left out, a
      // given name is printed.
      if (variadic_param) {
        if (std::strcmp(p->name, "__VA_ARGS__") != 0) text += p->name;
        text += "...";
      } else {
        text += p->name;
      }
    }
    text += ")";
  }
  // Added even when the replacement is empty; make_macro_il_entry finds the value by this blank.
  text += " ";
  // Numbers start at 1, and one beyond the list gives an empty name.
  auto param_name = [&](std::uint32_t n) -> const char* {
    const macro_parameter* p = d->parameters;
    for (std::uint32_t i = 1; p && i < n; ++i) p = p->next;
    return p ? p->name : "";
  };
  if (d && d->replacement) {
    for (const unsigned char* item = d->replacement; *item;) {
      std::uint32_t count = rli_count(item);
      switch (item[0]) {
        case rli_text: {
          const char* t = reinterpret_cast<const char*>(item + rli_header_size);
          for (std::uint32_t i = 0; i < count; ++i) {
            // Marks take two bytes. mk_nul stands for a real NUL of the source and is written as
            // one; boundary marks print nothing.
            if (t[i] == 0) {
              if (i + 1 < count && t[i + 1] == static_cast<char>(mk_nul)) text.push_back('\0');
              ++i;
              continue;
            }
            text.push_back(t[i]);
          }
          item += rli_header_size + count;
          continue;
        }
        case rli_paste: text += " ## "; break;
        case rli_stringize: text += "#"; text += param_name(count); break;
        case rli_charize: text += "#@"; text += param_name(count); break;
        case rli_param_raw:
        case rli_param_expanded: text += param_name(count); break;
        default: break;
      }
      item += rli_header_size;
    }
  }
  // The result stays valid until the next rendering, so callers must use or copy it before then.
  rendered_text.swap(text);
  return rendered_text.c_str();
}

void list_all_macro_definitions() {
  std::FILE* out = preprocessing_output ? preprocessing_output : stdout;
  auto write = [&](const fe_symbol* s) {
    const char* text = render_macro_definition(s);
    // A NUL character of the source is written as such.
    std::fwrite(text, 1, rendered_length(), out);
    std::fputc('\n', out);
  };
  // Two lists hold macros: the unscoped symbols first, then the file scope. Dynamic macros, those
  // without a list and the three names below are left out of the first only.
  for (const fe_symbol* s = unscoped_symbols_head; s; s = s->next_in_scope) {
    if (s->kind != sk_macro) continue;
    const macro_definition* d = macro_of(s);
    if (!d || !d->replacement || (d->flags & mdf_dynamic)) continue;
    const char* n = s->identifier->name;
    if (!std::strcmp(n, "__LINE__") || !std::strcmp(n, "__FILE__") || !std::strcmp(n, "__BASE_FILE__")) continue;
    write(s);
  }
  for (const fe_symbol* s = file_scope_names.first; s; s = s->next_in_scope)
    if (s->kind == sk_macro && macro_of(s)) write(s);
}

// --- IL entries ----------------------------------------------------------------------------------------

void make_macro_il_entry(fe_symbol* macro, source_position position) {
  if (xref_output()) {
    const char* text = render_macro_definition(macro);
    // A position with sequence 0 has no source line to refer to, so the macro is listed like one
    // from the command line.
    if (command_line_definition_text || predefined_setup_running || position.seq == 0) {
      // 8 is the length of "#define ". In "#define N 1" the search starts at "N 1", finds the
      // blank and passes on "1". Parameter lists are rendered without blanks, so the first blank
      // ends the macro's head.
      const char* value = std::strchr(text + 8, ' ');
      xref_command_line_macro(macro->identifier->name, predefined_setup_running ? 'p' : 'd',
                              value ? value + 1 : "");
    } else {
      xref_macro_line(&position, text);
    }
  }
  // The cross-reference above does not depend on this switch.
  if (!il_macro_entries_wanted) return;
  il_macro* m = make_macro_entry();
  const char* text = render_macro_definition(macro);
  m->definition_text = copy_string_to_il(text, true);
  m->header.name = macro->identifier->name;
  m->header.symbol = macro;
  m->header.position = position;
  const macro_definition* d = macro_of(macro);
  // The bits set here are 0x01 for a command-line definition, 0x02 for a system macro and 0x04 for
  // an object-like one; make_undef_il_entry uses 0x08 for #undef.
  std::uint32_t flags = m->macro_flags;
  if (command_line_definition_text && !predefined_setup_running) flags |= 0x01;
  if (d && (d->flags & mdf_system)) flags |= 0x02;
  if (d && (d->flags & mdf_object_like)) flags |= 0x04;
  m->macro_flags = flags;
  // Replacing a definition leaves the macro's record in place, so this pointer moves on to the
  // entry of the latest definition.
  if (d) const_cast<macro_definition*>(d)->il_entry = m;
}

void make_undef_il_entry(fe_symbol* macro, const source_position* position) {
  if (xref_output()) {
    // A null position means an #undef that does not come from a source line.
    if (position) {
      std::string line = std::string("#undef ") + macro->identifier->name;
      xref_macro_line(position, line.c_str());
    } else {
      xref_command_line_macro(macro->identifier->name, 'u', "");
    }
  }
  if (!il_macro_entries_wanted) return;
  il_macro* m = make_macro_entry();
  std::string text = std::string("#undef ") + macro->identifier->name;
  m->definition_text = copy_string_to_il(text.c_str(), true);
  m->header.name = macro->identifier->name;
  m->macro_flags |= 0x08;
}

// Both variables are globals that outlive a translation unit, so a new one must start with them
// cleared, or its source definitions would be treated as command-line or predefined ones.
void init_macro_definitions_for_tu() {
  command_line_definition_text = nullptr;
  predefined_setup_running = false;
}
