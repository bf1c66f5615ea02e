#include "cfe/translate/tran_pragma.h"

#include <cctype>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "cfe/decl/entity_flags.h"
#include "com/driver/not_built.h"
#include "cfe/diag/line_map.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/lex/tokens.h"
#include "cfe/lower/ctor_dtor_calls.h"
#include "cfe/mangle/mangling.h"
#include "cfe/names/symbols.h"
#include "cfe/translate/static_data.h"
#include "cfe/translate/tran_links.h"
#include "cfe/translate/tran_routine_st.h"
#include "cfe/translate/tran_state.h"
#include "com/driver/controls.h"
#include "com/driver/ctrl_pragmas.h"
#include "com/driver/errors.h"
#include "com/driver/string_pool.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tree.h"
#include "cor/output/asm_output.h"

namespace {

struct control_record {
  const char* text;
  int32_t position;
};

// The end is -1 while the range is open; the entry that the word global adds has -1 at both ends
// and no file.
struct mathwarn_range {
  int32_t start, end;
  std::string file;
};

// An empty value means that the name is only made weak; otherwise the value is the symbol that the
// name is tied to.
struct weak_pair {
  std::string name;
  std::string value;
};

// An empty name records a reset, which ends the effect of earlier records of the same kind.
struct section_record {
  int kind;
  int32_t position;
  std::string name;
};

// initial_diag means something only once first_seen is true. cursor indexes controls: the records
// before it have been replayed or skipped, those from it on are pending.
struct pragma_state {
  bool first_seen = false;
  int32_t initial_diag = 0;
  std::vector<control_record> controls;
  size_t cursor = 0;
  std::vector<std::string> unknown_control_flow;
  std::vector<std::string> weak_targets;
  std::vector<weak_pair> weak_list;
  std::vector<std::string> linker_commands;
  std::vector<section_record> sections;
};

pragma_state P;

// The mathwarn state lives for the run.
std::vector<mathwarn_range> mathwarn_ranges;
// Tells handle_mathwarn which word opens a range: on while this is false, off once it is true.
bool mathwarn_global = false;
// While true, the last element of mathwarn_ranges is the one waiting for its end.
bool mathwarn_open = false;

// Controls that name a file, a path, an environment variable or a command:
// the command line sets them, a pragma in the source never does.
const char* const command_line_only_controls[] = {"main", "pch", "hdrstop", "xreffile", "pstat", "externalas", "pipeasm"};

// The cast keeps bytes above 127 from reaching isalnum as negative values, which it does not
// accept.
bool word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// `text` starts with the keyword as a whole word; answers the rest.
const char* keyword(const char* text, const char* word) {
  size_t n = std::strlen(word);
  if (std::strncmp(text, word, n) != 0) return nullptr;
  // Without this test "weak" would also match the start of "weakly". The end of the text counts as
  // the end of a word.
  if (word_char(text[n])) return nullptr;
  return text + n;
}

const char* skip_blanks(const char* p) {
  while (*p == ' ' || *p == '\t') ++p;
  return p;
}

int32_t current_position() { return static_cast<int32_t>(current_token.position.seq); }

// Positions without a file name share one placeholder, so handle_mathwarn takes two of them to be
// in the same file.
std::string file_of(int32_t pos) {
  const char* name = nullptr;
  const char* full = nullptr;
  uint32_t line = 0;
  int at_end = 0;
  position_file_and_line(static_cast<uint32_t>(pos), &name, &full, &line, &at_end);
  return name && *name ? name : "<unknown>";
}

void diag(int number, int32_t pos) { Msg_At_Pos_Va(pos, number); }

// The first control named at a name position of the text that only the
// command line may set, or null.
const char* locked_control_named(const char* text) {
  char previous = 0;  // the last non-blank character before the word
  for (const char* p = text; *p;) {
    if (!word_char(*p)) {
      if (*p != ' ' && *p != '\t') previous = *p;
      ++p;
      continue;
    }
    const char* start = p;
    while (word_char(*p)) ++p;
    // A word after one of these characters is a value, not a control's name, so "x=main" passes.
    // Blanks leave previous alone, so "x = main" passes as well.
    const bool value_position = previous == '=' || previous == '+' || previous == ':' || previous == '-' || previous == '[';
    if (!value_position) {
      std::string word(start, static_cast<size_t>(p - start));
      // Folded to lower case so that MAIN is caught like main.
      for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      for (const char* locked : command_line_only_controls)
        if (word == locked) return locked;
    }
    // Records only that a word came before. In "x=a main" this puts main in a name position again,
    // and it is found.
    previous = 'w';
  }
  return nullptr;
}

// A range marks where mathwarn departs from its default. By default on opens a range and off
// closes it; after global it is the other way round. A word that would not change the state is
// reported and records nothing.
void handle_mathwarn(const char* rest, int32_t pos) {
  const std::string file = file_of(pos);
  while (*rest == ' ' || *rest == '\t' || *rest == '=') ++rest;
  // Blanks and equals signs before the word have been passed over alike, so "mathwarn=on" and
  // "mathwarn on" read the same.
  std::string word;
  while (*rest && !std::isspace(static_cast<unsigned char>(*rest))) word.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*rest++))));
  if (word == "on") {
    if (!mathwarn_global) {
      if (mathwarn_open) diag(1655, pos);
      else {
        mathwarn_ranges.push_back({pos, -1, file});
        mathwarn_open = true;
      }
    } else if (mathwarn_open) {
      if (mathwarn_ranges.back().file != file) diag(1687, pos);
      else {
        mathwarn_ranges.back().end = pos;
        mathwarn_open = false;
      }
    } else {
      diag(1655, pos);
    }
  } else if (word == "off") {
    if (!mathwarn_global) {
      if (!mathwarn_open) diag(1654, pos);
      else if (mathwarn_ranges.empty()) diag(1691, pos);
      else if (mathwarn_ranges.back().file != file) Msg_At_Pos_Va(pos, 1693, mathwarn_ranges.back().file.c_str());
      else {
        mathwarn_ranges.back().end = pos;
        mathwarn_open = false;
      }
    } else if (mathwarn_open) {
      diag(1654, pos);
    } else {
      mathwarn_ranges.push_back({pos, -1, file});
      mathwarn_open = true;
    }
  } else if (word == "global") {
    // Global is accepted only while no range exists, since it changes which word opens a range.
    // The entry added below makes a second global reported too.
    if (!mathwarn_ranges.empty()) diag(1692, pos);
    else {
      mathwarn_global = true;
      mathwarn_ranges.push_back({-1, -1, ""});
    }
  } else {
    diag(1822, pos);
  }
}

int handle_control(const char* text, int32_t pos, int column) {
  // Seven is the length of "control", which the caller has already matched.
  const char* after = text + 7;
  const char* rest = skip_blanks(after);
  // A mathwarn control is noted here and still goes through the common path below.
  if (const char* m = keyword(rest, "mathwarn")) handle_mathwarn(m, pos);
  std::string copy(after);
  while (!copy.empty() && (copy.back() == '\n' || copy.back() == '\r')) copy.pop_back();
  size_t cut = copy.find("/*");
  if (fe_settings.language_dialect == dialect_cpp || fe_settings.gnu_c_mode) {
    size_t line = copy.find("//");
    if (line != std::string::npos && (cut == std::string::npos || line < cut)) cut = line;
  }
  if (cut != std::string::npos) copy.resize(cut);
  // Tested after the comment is cut off, so that a word in a comment is not refused, and before
  // Process_Pragma, so that a locked control is never applied.
  if (const char* locked = locked_control_named(copy.c_str())) {
    std::string what = std::string("command-line control ") + locked;
    Msg_At_Pos_Va(pos, 1782, what.c_str());
    return 1;
  }
  // The control reports (refused names and values, controls a pragma may
  // not set) name the pragma's own line and column, in the file it stands in.
  const char* file_name = nullptr;
  const char* full_name = nullptr;
  uint32_t line = 0;
  int at_end = 0;
  position_file_and_line(static_cast<uint32_t>(pos), &file_name, &full_name, &line, &at_end);
  if (file_name && *file_name) hold_report_position(file_name, static_cast<int>(line), column);
  const int32_t trigraphs_before = ctrl_num(CTRL_trigraphs);
  // Saved in the string pool because the result is kept in P.controls after the local copy is
  // gone.
  const char* result = Process_Pragma(strpool_save(copy.c_str()), pos);
  release_report_position();
  // Lines read after the pragma replace trigraphs as it says.
  if (ctrl_num(CTRL_trigraphs) != trigraphs_before) lexer_settings.trigraphs = ctrl_num(CTRL_trigraphs) != 0;
  // This is an index into ctrl_table, with 0 for none, so it serves as the test as well.
  if (pragma_ctrl_without_effect) {
    const char* name = nullptr;
    const char* full = nullptr;
    uint32_t line = 0;
    int at_end = 0;
    position_file_and_line(static_cast<uint32_t>(pos), &name, &full, &line, &at_end);
    subsystem_not_available_at(name, line,
                               (std::string("the control ") + ctrl_table[pragma_ctrl_without_effect].name +
                                " of #pragma control").c_str());
  }
  // Only accepted text is filed, so the replay never meets a refused control; a refused one adds
  // to the error count instead.
  if (result) P.controls.push_back({result, pos});
  else ++be_error_count;
  return 1;
}

// Reads a list such as "(f, g)" and appends its names to out. Empty places, as in "(f,,g)", are
// passed over. Names read before a malformed end stay in out even though the answer is false.
bool parse_name_list(const char* p, std::vector<std::string>* out) {
  p = skip_blanks(p);
  if (*p != '(') return false;
  ++p;
  for (;;) {
    p = skip_blanks(p);
    std::string name;
    while (word_char(*p) || *p == '$') name.push_back(*p++);
    if (!name.empty()) out->push_back(name);
    p = skip_blanks(p);
    if (*p == ',') {
      ++p;
      continue;
    }
    return *p == ')';
  }
}

int handle_weak(const char* rest, int32_t pos, const char* text) {
  rest = skip_blanks(rest);
  std::string name;
  while (word_char(*rest) || *rest == '$' || *rest == '.') name.push_back(*rest++);
  rest = skip_blanks(rest);
  std::string value;
  if (*rest == '=') {
    rest = skip_blanks(rest + 1);
    while (word_char(*rest) || *rest == '$' || *rest == '.') value.push_back(*rest++);
    rest = skip_blanks(rest);
  }
  const bool at_end = !*rest || *rest == '\n' || *rest == '\r';
  // Weak names reach the assembly output: only plain symbol names.
  if (!at_end || !is_safe_asm_name(name.c_str()) || (!value.empty() && !is_safe_asm_name(value.c_str())) ||
      (value.empty() && rest[-1] == '=')) {
    Msg_At_Pos_Va(pos, 1665, text);
    return 1;
  }
  P.weak_list.push_back({name, value});
  // Targets are also kept apart, for is_weak_target to compare with routine names.
  if (!value.empty()) P.weak_targets.push_back(value);
  return 1;
}

}  // namespace

int tran_pragma_control(const char* text) {
  if (!P.first_seen) {
    P.first_seen = true;
    P.initial_diag = ctrl_num(CTRL_diag);
  }
  const int32_t pos = current_position();
  Cur_Src_Line = pos;
  const char* t = skip_blanks(text);
  // Declared at this level because t may point into it for the rest of the function.
  std::string replaced;
  if (keyword(t, "disable_warn")) {
    replaced = "control diag=0";
    t = replaced.c_str();
  } else if (keyword(t, "enable_warn")) {
    // A starting level other than 0 or 1 is restored as 2.
    replaced = P.initial_diag == 0 ? "control diag=0" : P.initial_diag == 1 ? "control diag=1" : "control diag=2";
    t = replaced.c_str();
  }
  static const char control_word[] = "control";
  bool is_control = true;
  for (int i = 0; i < 7; ++i)
    if (std::tolower(static_cast<unsigned char>(t[i])) != control_word[i]) is_control = false;
  if (is_control && !word_char(t[7])) return handle_control(t, pos, current_token.position.column);
  if (const char* r = keyword(t, "no")) {
    r = skip_blanks(r);
    if (const char* s = keyword(r, "side")) {
      s = skip_blanks(s);
      if (const char* e = keyword(s, "effects")) {
        // "no side effects (...)" is recognised and nothing is recorded. Without the parenthesis
        // the text matches none of the later tests and answers 0.
        if (*skip_blanks(e) == '(') return 1;
      }
    }
  }
  if (const char* r = keyword(t, "unknown_control_flow"))
    return parse_name_list(r, &P.unknown_control_flow) ? 1 : 0;
  if (keyword(t, "warning") || keyword(t, "int_to_unsigned")) return 1;
  if (const char* r = keyword(t, "weak")) return handle_weak(r, pos, text);
  if (keyword(t, "init") || keyword(t, "fini")) {
    Msg_At_Pos_Va(pos, 162);
    return 1;
  }
  if (const char* r = keyword(t, "mathwarn")) {
    // The form without the word control gets its own message and is still obeyed.
    diag(1653, pos);
    handle_mathwarn(r, pos);
    return 1;
  }
  if (keyword(t, "ident")) return 2;
  return 0;
}

// Runs the saved controls that stand before position and moves the cursor past them, so calls with
// rising positions run each record once. With make_trees each one also becomes a TK_PRAGMA leaf,
// joined in source order. The result is null when nothing was pending or no trees were asked for.
ND* apply_pending_control_pragmas(bool make_trees, int32_t position) {
  ND* result = nullptr;
  while (P.cursor < P.controls.size() && P.controls[P.cursor].position < position) {
    const control_record& r = P.controls[P.cursor];
    if (make_trees) {
      ND* leaf = Alloc_Node(r.position, 0, TK_PRAGMA);
      leaf->text = r.text;
      result = result ? Make_Node_2(TO_BLOCK, result, leaf, Cur_Src_Line) : leaf;
    }
    Process_Pragma(r.text, r.position);
    ++P.cursor;
  }
  return result;
}

// Moves the cursor just as apply_pending_control_pragmas would, but leaves the control values
// alone.
void skip_pending_control_pragmas(int32_t position) {
  while (P.cursor < P.controls.size() && P.controls[P.cursor].position < position) ++P.cursor;
}

// Only the replay position goes back; the control values stay as the last applied record left
// them.
void reset_control_pragma_cursor() { P.cursor = 0; }

// Makes the records at or after position pending again without undoing their effects. With records
// at 10, 20 and 30 all passed, position 20 moves the cursor back to the record at 20.
void back_up_control_pragmas(int32_t position) {
  while (P.cursor > 0 && P.controls[P.cursor - 1].position >= position) --P.cursor;
}

bool control_pragmas_pending() { return P.cursor < P.controls.size(); }

// A byte outside printable ASCII, a backslash or a quote becomes three octal digits, a newline for
// example \012. The fixed width keeps a digit that follows from being read as part of the escape.
const char* escape_asm_string(const char* text) {
  std::string out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    const unsigned char c = *p;
    if (c < 32 || c > 126 || c == '\\' || c == '"') {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out += buf;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return strpool_save(out.c_str());
}

// Takes the first quoted string of the text, or null when there is no quote. Only \n and \t become
// control characters; another escaped character stands for itself, so \" does not end the string.
// Without a closing quote the string runs to the end of the text.
const char* pragma_string_text(const char* text) {
  if (!text) return nullptr;
  const char* p = std::strchr(text, '"');
  if (!p) return nullptr;
  std::string value;
  for (++p; *p && *p != '"'; ++p) {
    // A backslash that ends the text has nothing to escape and is kept as it is.
    if (*p == '\\' && p[1]) {
      ++p;
      switch (*p) {
        case 'n': value.push_back('\n'); break;
        case 't': value.push_back('\t'); break;
        default: value.push_back(*p); break;
      }
      continue;
    }
    value.push_back(*p);
  }
  return strpool_save(value.c_str());
}

namespace {

// The section name of a code_seg or str_seg text `( "name" [, "class"] )`:
// false when the text has no such form. An empty name is the reset form
// `()`. The name is kept as written: a name with an escape is refused
// later with the other names that may not reach the assembly output.
bool section_pragma_name(const char* text, std::string* name) {
  name->clear();
  const char* p = skip_blanks(text ? text : "");
  if (*p != '(') return false;
  p = skip_blanks(p + 1);
  if (*p == ')') return true;
  if (*p != '"') return false;
  for (++p; *p && *p != '"'; ++p) name->push_back(*p);
  // What follows the closing quote is not looked at, so a class name is accepted and dropped.
  if (*p != '"') return false;
  if (name->empty()) name->push_back('"');  // "" names no section: refused
  return true;
}

}  // namespace

// Only the file's own list may hold code_seg; in an inner scope it is reported and not filed.
// str_seg is filed from either.
void file_pragma_list(il_pragma* list, bool file_level) {
  for (il_pragma* p = list; p; p = p->next) {
    const int32_t pos = static_cast<int32_t>(p->position.seq);
    switch (p->pragma_kind) {
      case SECTION_CODE_SEG:
        if (!file_level) {
          diag(1683, pos);
          break;
        }
        [[fallthrough]];
      case SECTION_STR_SEG: {
        std::string name;
        if (!section_pragma_name(p->text, &name)) break;  // the front end reported the form
        // The empty name is the reset form and must pass, though it is no symbol name.
        if (!name.empty() && !is_safe_asm_name(name.c_str())) {
          const std::string what = std::string(p->pragma_kind == SECTION_CODE_SEG ? "code_seg " : "str_seg ") + p->text;
          Msg_At_Pos_Va(pos, 1665, what.c_str());
          break;
        }
        P.sections.push_back({p->pragma_kind, pos, name});
        break;
      }
      case 12:  // weak, kept by the front end with its text
        if (p->text) handle_weak(p->text, pos, p->text);
        break;
      case 11: {  // ident
        const char* s = pragma_string_text(p->text);
        // Written at once rather than filed. The string was unescaped on reading and is escaped
        // again here, so a quote inside it does not end the directive's own string.
        if (s) std::fprintf(Asm_Data_Stream(), "\t%s\t\"%s\"\n", ".ident", escape_asm_string(s));
        break;
      }
      default:
        break;
    }
  }
}

void file_unit_pragmas(il_scope* file) {
  file_pragma_list(file->pragmas, true);
  // Pragmas inside routine bodies sit on the lists of the body's scopes.
  std::vector<il_scope*> work;
  std::unordered_set<il_scope*> seen;
  for (il_scope* s = file->nested_scopes; s; s = s->next) work.push_back(s);
  for (il_routine* r = file->routines; r; r = r->next)
    if (il_scope* body = routine_body_scope(r)) work.push_back(body);
  while (!work.empty()) {
    il_scope* s = work.back();
    work.pop_back();
    if (!seen.insert(s).second) continue;
    file_pragma_list(s->pragmas, false);
    for (il_scope* n = s->nested_scopes; n; n = n->next) work.push_back(n);
  }
}

// Null means that no name is in force. With a record "a" at 10 and a reset at 50, position 30
// gives "a" and position 60 gives null. The pointer leads into P.sections, so it must not be kept
// while more records are filed or after a reset of the state.
const char* section_name_in_force(int kind, int32_t position) {
  if (position == 0) return nullptr;
  // The last record before the position in source order; the lists of
  // several scopes are filed one after another.
  const section_record* in_force = nullptr;
  for (const section_record& s : P.sections)
    if (s.kind == kind && s.position < position && (!in_force || s.position >= in_force->position)) in_force = &s;
  return in_force && !in_force->name.empty() ? in_force->name.c_str() : nullptr;
}

void add_linker_command(const char* text, size_t length) { P.linker_commands.emplace_back(text, length); }

void write_linker_commands() {
  if (P.linker_commands.empty()) return;
  std::FILE* f = Asm_Data_Stream();
  std::fprintf(f, "\t.section \".linker_cmd\"\n");
  for (const std::string& c : P.linker_commands) {
    // The length counts the terminating zero: a command of 5 characters is written with 6,
    // followed by its six bytes.
    std::fprintf(f, "\t%s 1, %d\n", ".short", static_cast<int>(c.size() + 1));
    Emit_Ascii(0, reinterpret_cast<const unsigned char*>(c.c_str()), static_cast<int>(c.size() + 1));
  }
  std::fprintf(f, "\t.previous\n");
}

// Compares header.name, not the assembler name that is_weak_pragma_name uses. A routine without a
// name never matches.
bool unknown_control_flow_names(il_routine* r) {
  if (!r->header.name) return false;
  for (const std::string& n : P.unknown_control_flow)
    if (n == r->header.name) return true;
  return false;
}

bool is_weak_target(il_routine* r) {
  if (!r->header.name) return false;
  for (const std::string& n : P.weak_targets)
    if (n == r->header.name) return true;
  return false;
}

bool is_weak_pragma_name(il_routine* r) {
  if (P.weak_list.empty() || !r->header.name) return false;
  const char* name = routine_asm_name(r);
  for (const weak_pair& w : P.weak_list)
    if (w.name == name) return true;
  return false;
}

namespace {

// The assembler names of the units' routines (declared or defined), made
// once: a unit of many weak pragmas must not name every routine again for
// each.
std::unordered_set<std::string> routine_asm_names() {
  std::unordered_set<std::string> names;
  for (il_scope* unit : tran.units)
    for (il_routine* r = unit->routines; r; r = r->next)
      if (r->header.name && !routine_named_only(r)) names.insert(routine_asm_name(r));
  return names;
}

void add_weak(const std::string& name, const std::string& value) {
  add_weak_symbol(strpool_save(name.c_str()), value.empty() ? nullptr : strpool_save(value.c_str()));
}

}  // namespace

void write_weak_pragmas() {
  // A routine is two symbols, its descriptor and its code ("." and the
  // name): both become weak, and an alias names both of its target's.
  const std::unordered_set<std::string> routines = P.weak_list.empty() ? std::unordered_set<std::string>{}
                                                                       : routine_asm_names();
  for (const weak_pair& w : P.weak_list) {
    add_weak(w.name, w.value);
    // One side being a known routine is enough: "weak f = g" then ties f to g and also .f to .g.
    // Other names get the plain symbol only.
    if (routines.count(w.name) || (!w.value.empty() && routines.count(w.value)))
      add_weak("." + w.name, w.value.empty() ? w.value : "." + w.value);
  }
  // Routines and variables declared as aliases of others (the alias
  // attribute): global, weak only when declared so, local when static.
  auto binding = [](storage_class sclass, bool weak) {
    // Static is tested first, so a static alias stays local even when it is also declared weak.
    return sclass == sc_static ? symbol_binding::local : weak ? symbol_binding::weak : symbol_binding::global;
  };
  auto add_alias = [](const std::string& name, const std::string& target, symbol_binding how) {
    add_alias_symbol(strpool_save(name.c_str()), strpool_save(target.c_str()), how);
  };
  for (il_scope* unit : tran.units) {
    for (il_routine* r = unit->routines; r; r = r->next) {
      il_routine* target = r->routine_refs[0];
      // An ifunc routine would be a symbol nothing defines.
      if (r->routine_flags[14] & rf14_ifunc)
        subsystem_not_available("routines with the ifunc attribute");
      if (!(r->routine_flags[13] & rf13_alias) || !target || !r->header.name || !target->header.name) continue;
      const std::string name = routine_asm_name(r), value = routine_asm_name(target);
      const symbol_binding how = binding(r->sclass, (r->routine_flags[13] & rf13_weak) != 0);
      add_alias(name, value, how);
      add_alias("." + name, "." + value, how);
    }
    // A base-object constructor or destructor sharing the complete-object
    // one's code: its name is an alias of that one's, bound alike.
    for (il_routine* r = unit->routines; r; r = r->next) {
      il_routine* same = same_body_variant_source(r);
      // Without the translated mark the alias would name code that was not made.
      if (!same || !routine_marked(same, trm_translated)) continue;
      // (A local class's members have no names a linker sees.)
      const char* name_text = routine_asm_name(r);
      const char* value_text = routine_asm_name(same);
      if (!name_text || !value_text) continue;
      const std::string name = name_text, value = value_text;
      const symbol_binding how = binding(same->sclass, (same->routine_flags[13] & rf13_weak) != 0);
      add_alias(name, value, how);
      add_alias("." + name, "." + value, how);
    }
    // A variable is one symbol, so its alias has no dotted partner.
    for (il_variable* v = unit->variables; v; v = v->next) {
      const il_variable* target = v->variable_ref;
      if (!target || !v->header.name || !target->header.name) continue;
      add_alias(variable_link_name(v), variable_link_name(target),
                binding(v->sclass, (v->variable_flags[7] & vf7_weak) != 0));
    }
  }
}

// Treats routines flagged as used, and the targets of aliases, as if their address had been taken,
// since they can be reached without a call that the unit shows. A routine whose ST has not been
// made is passed over.
void mark_kept_routines_address_taken() {
  for (il_scope* unit : tran.units)
    for (il_routine* r = unit->routines; r; r = r->next) {
      il_routine* kept = (r->routine_flags[13] & rf13_used) ? r : nullptr;
      // For an alias the routine to keep is the target, which holds the code, so it replaces the
      // alias itself.
      if ((r->routine_flags[13] & rf13_alias) && r->routine_refs[0]) kept = r->routine_refs[0];
      if (ST* st = kept ? routine_info(kept).st : nullptr) st->flags_c |= C_ADDR_TAKEN;
    }
}

// Lists the accepted controls as filed, wherever the cursor stands.
void write_recorded_pragmas(std::FILE* out) {
  for (const control_record& r : P.controls) std::fprintf(out, "PRAGMA: %5d %s\n", r.position, r.text);
}

void reset_tran_pragmas() { P = pragma_state{}; }
