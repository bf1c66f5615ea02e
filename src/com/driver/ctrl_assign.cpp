// Control assignments: the text form, the store with its checks, push,
// pop and show, and the optimisation presets.
#include "com/driver/ctrl_assign.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include "com/driver/ctrl_sets.h"
#include "com/driver/errors.h"

// Printed after "at" in the line that a CM_SHOW assignment writes; the empty start value leaves
// that place blank.
const char* ctrl_show_position_text = "";
ctrl_std_state ctrl_std{};
bool rtti_disabled_by_ctrl = false;
// Most messages here go through this table, so switching its entries moves them from command-line
// form to messages at the current source line without touching the checks.
ctrl_reporter_table ctrl_reporters{Cmd_Line_Error, Cmd_Line_Error_N, Cmd_Line_Warning_N};

namespace {

// Formatted warnings of this module (a "%file" item refused in a pragma).
int (*ctrl_warning)(const char* format, ...) = Cmd_Line_Warning;

// Keeps warning 1776 to one appearance until reset_ctrl_assign_state clears the flag.
bool rtti_warning_given = false;

// Pushed values are never freed singly: saved value sets share them.
std::deque<ctrl_push_node> push_store;

// Commas between assignments can be left out because a number ends at its last digit:
// "sched=0xopt=0" is read as sched=0 and then xopt=0, not as a hexadecimal value. Each entry sets
// the same 24 controls as preset_O_members, so a push of that list and a later pop through a
// preset touch the same rows.
const char* const presets[] = {
    // level 0
    "space=1smallcode=0flow=0autoinlinesize=0reorder=0unrollssa=0unrollvar=0userange=0"
    "useintcmp=0reg=0sched=0xopt=0zone=0postopt=0relaxalias=0usedouble=0debugthis=0"
    "debuglocals=0alias=0callmod=0inlinesize=0mopt=0fusedmadd=0inlinemaxsize=1000",
    // level 1
    "space=1smallcode=0flow=0autoinlinesize=0reorder=0unrollssa=0unrollvar=0userange=0"
    "useintcmp=0reg=0sched=0xopt=0zone=0postopt=0relaxalias=0usedouble=0debugthis=0"
    "debuglocals=0alias=1callmod=1inlinesize=16mopt=1fusedmadd=1inlinemaxsize=1500",
    // level 2
    "space=1smallcode=0postopt=6relaxalias=2alias=4callmod=2flow=1mopt=3reg=3sched=2xopt=5"
    "zone=1fusedmadd=1usedouble=1debugthis=0debuglocals=0reorder=1unrollssa=[16,10,0]"
    "unrollvar=[16,0,0]userange=[0,0,0]useintcmp=[0,0,0]autoinlinesize=32inlinesize=256"
    "inlinemaxsize=1500",
    // levels 3 to 5
    "space=1smallcode=0postopt=6relaxalias=2alias=4callmod=2flow=1mopt=3reg=3sched=2xopt=5"
    "zone=1fusedmadd=1usedouble=1debugthis=0debuglocals=0reorder=2unrollssa=[32,16,0]"
    "unrollvar=[32,16,0]userange=[1,0,0]useintcmp=[1,0,0]autoinlinesize=64inlinesize=256"
    "inlinemaxsize=1500",
};

// The one control group: "O", integral, 0..5, default 2.
constexpr int GROUP_O_DEFAULT = 2;
constexpr int GROUP_O_LOW = 0;
constexpr int GROUP_O_HIGH = 5;

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
// The test for NUL comes first because strchr also finds the terminator and would take the end of
// the text for a sign.
bool is_sign(char c) { return c && std::strchr(",=+-:[]", c); }

bool is_excluded(const ctrl_list_node* n) {
  return n->value_text && std::strcmp(n->value_text, "-") == 0;
}

// A decimal number with an optional sign.
bool parse_decimal(const char* text, long long* value) {
  const char* p = text;
  if (*p == '+' || *p == '-') ++p;
  if (!is_digit(*p)) return false;
  for (const char* q = p; *q; ++q)
    if (!is_digit(*q)) return false;
  *value = std::strtoll(text, nullptr, 10);
  return true;
}

// Such a row takes its value as free text: the parser then stops only at "," or ":", and
// characters like "=" or "+" stay part of the item.
bool row_is_single_unchecked(const control_row& row) {
  return (row.flags & CF_LIST) && (row.flags & CF_SINGLE) && (row.flags & CF_UNCHECKED);
}

enum token_kind { T_END, T_NUMBER, T_SIGN, T_WORD, T_BAD };
struct token {
  token_kind kind = T_END;
  char sign = 0;
  std::string text;
};

// The same characters split differently by position: name allows only letters and "_", so "O2"
// gives O and then 2; value allows longer words with "%" escapes; single_value runs to "," or ":";
// rest takes everything that is left.
enum class scan_mode { name, value, single_value, rest };

// Takes one token from p and moves p past it. At the end of the text it answers T_END without
// moving, and T_BAD leaves p on the offending character, which ends the parse because no state
// accepts that kind.
token next_token(const char*& p, scan_mode mode) {
  token t;
  if (!*p) return t;
  if (mode == scan_mode::rest) {
    t.kind = T_WORD;
    t.text = p;
    p += t.text.size();
    return t;
  }
  // A "," or ":" right at the start falls through to the sign case, so an empty value is a syntax
  // error and not an empty item.
  if (mode == scan_mode::single_value && *p != ',' && *p != ':') {
    t.kind = T_WORD;
    while (*p && *p != ',' && *p != ':') t.text += *p++;
    return t;
  }
  if (is_sign(*p)) {
    t.kind = T_SIGN;
    t.sign = *p++;
    return t;
  }
  // Digits are tried before words in both remaining modes, so a value that begins with a digit
  // ends with its digits: "16mopt" gives 16, and mopt becomes the next control name.
  if (is_digit(*p)) {
    t.kind = T_NUMBER;
    while (is_digit(*p)) t.text += *p++;
    return t;
  }
  if (mode == scan_mode::name) {
    if (!is_letter(*p) && *p != '_') {
      t.kind = T_BAD;
      return t;
    }
    t.kind = T_WORD;
    while (is_letter(*p) || *p == '_') t.text += *p++;
    return t;
  }
  // A value word runs to the next of "+-=:,"; "%" keeps such a character.
  t.kind = T_WORD;
  std::string raw;
  while (*p && !std::strchr("+-=:,", *p)) {
    // The "%" is kept in the raw text here so that value_item_text can still tell an escape from a
    // plain character: "a%+b" stays one word and becomes "a+b" there.
    if (*p == '%' && p[1] && std::strchr("+-=:,", p[1])) {
      raw += *p++;
    }
    raw += *p++;
  }
  t.text = raw;
  return t;
}

// "%all" becomes the shared text; "%x" becomes "x" for x in "+-,=:".
const char* value_item_text(const std::string& word) {
  // Handing out the shared pointer lets later code recognise the item by comparing addresses.
  if (word == ctrl_all_text) return ctrl_all_text;
  std::string out;
  for (size_t i = 0; i < word.size(); ++i) {
    // Only the "%" is skipped; the next pass appends the character it protected. A "%" before
    // anything else stays, which keeps references such as "%alias" intact for expand_ctrl_items.
    if (word[i] == '%' && i + 1 < word.size() && std::strchr("+-,=:", word[i + 1])) continue;
    out += word[i];
  }
  return save_ctrl_text(out);
}

// Appends at the tail in constant time and keeps the order of the items. A node can be in one
// chain only, since add relinks it, which is why copying builds new nodes.
struct item_list {
  ctrl_list_node* head = nullptr;
  ctrl_list_node* tail = nullptr;
  void add(ctrl_list_node* n) {
    if (tail)
      tail->next = n;
    else
      head = n;
    tail = n;
  }
};

item_list copy_items(const ctrl_list_node* items) {
  item_list out;
  for (const ctrl_list_node* n = items; n; n = n->next) out.add(new_ctrl_node(n->text, n->value_text));
  return out;
}

int count_items(const ctrl_list_node* items) {
  int n = 0;
  for (; items; items = items->next) ++n;
  return n;
}

// With both_required two missing texts count as different. lists_equal asks for this for control
// c, so a new list for c that holds an item without a value text is always treated as a change.
bool value_texts_equal(const char* a, const char* b, bool both_required) {
  if (both_required) return a && b && std::strcmp(a, b) == 0;
  if (!a || !b) return !a && !b;
  return std::strcmp(a, b) == 0;
}

bool lists_equal(const ctrl_list_node* now, const ctrl_list_node* next, bool is_c) {
  if (count_items(now) != count_items(next)) return false;
  for (const ctrl_list_node* n = next; n; n = n->next) {
    bool found = false;
    for (const ctrl_list_node* c = now; c && !found; c = c->next)
      if (std::strcmp(c->text, n->text) == 0 && value_texts_equal(c->value_text, n->value_text, is_c))
        found = true;
    if (!found) return false;
  }
  return true;
}

bool pragma_mode(unsigned mode) { return (mode & CM_PRAGMA) != 0; }

void store_std(const char* name, const ctrl_list_node* items, unsigned mode) {
  if (mode & CM_SHOW) {
    std::printf("CONTROL std = %s %s\n", ctrl_std.c_std ? ctrl_std.c_std : "",
                ctrl_std.cpp_std ? ctrl_std.cpp_std : "");
    return;
  }
  if (pragma_mode(mode)) {
    ctrl_reporters.warning_n(1794, "File", name, "");
    return;
  }
  // An empty assignment clears both languages but still marks both as given, which keeps it
  // distinct from a std that was never mentioned.
  if (!items) {
    if (ctrl_std.c_std || ctrl_std.cpp_std)
      ctrl_reporters.warning_n(1809, name, "an empty explicit specification");
    ctrl_std.c_std = nullptr;
    ctrl_std.cpp_std = nullptr;
    ctrl_std.c_given = true;
    ctrl_std.cpp_given = true;
    return;
  }
  if (items->next) {
    ctrl_reporters.error("Control std can only take single values");
    return;
  }
  const char* text = items->text;
  bool is_cpp = std::strcmp(text, "cpp03") == 0 || std::strcmp(text, "cpp11") == 0;
  bool is_c = std::strcmp(text, "c89") == 0 || std::strcmp(text, "c99") == 0;
  if (!is_cpp && !is_c) {
    ctrl_reporters.error("Illegal value for control-variable %s: %s", name, text);
    return;
  }
  // C and C++ have separate slots, so std=c99 followed by std=cpp11 keeps both without a warning.
  // Only a different text for the same language warns, and the later one then replaces the
  // earlier.
  const char*& slot = is_cpp ? ctrl_std.cpp_std : ctrl_std.c_std;
  if (slot && std::strcmp(slot, text) != 0) {
    char which[64], what[128];
    std::snprintf(which, sizeof which, is_cpp ? "%s for C++" : "%s for C", name);
    std::snprintf(what, sizeof what,
                  is_cpp ? "another explicit specification for C++: %s"
                         : "another explicit specification for C: %s",
                  text);
    ctrl_reporters.warning_n(1809, which, what);
  }
  slot = is_cpp ? (std::strcmp(text, "cpp03") == 0 ? "cpp03" : "cpp11")
                : (std::strcmp(text, "c89") == 0 ? "c89" : "c99");
  (is_cpp ? ctrl_std.cpp_given : ctrl_std.c_given) = true;
}

// Items that name "rtti" at the top level of a pragma's value.
void note_rtti_items(const ctrl_list_node* items) {
  const ctrl_list_node* minus = nullptr;
  const ctrl_list_node* plain = nullptr;
  for (const ctrl_list_node* n = items; n; n = n->next) {
    if (std::strcmp(n->text, "rtti") != 0) continue;
    (is_excluded(n) ? minus : plain) = n;
  }
  if (minus)
    rtti_disabled_by_ctrl = true;
  else if (plain)
    rtti_disabled_by_ctrl = false;
}

// Leads back through the parser into store_ctrl once per member. The recursion ends there because
// the preset texts hold only lower-case control names, no groups. The caller's mode goes along, so
// a push, pop or lock on the group acts on each member.
void apply_preset(const char* text, unsigned mode, ctrl_origin origin) {
  parse_ctrl_assignments(text, mode | CM_IMPLIED, origin);
}

// Group "O". Answers after it has handled the assignment.
void store_group(const char* name, const ctrl_list_node* items, bool numeric, long long sum,
                 unsigned mode, ctrl_origin origin) {
  if (std::strcmp(name, "O") != 0) {
    ctrl_reporters.error("Unrecognized control-group %s", name);
    return;
  }
  if (items && !numeric) {
    ctrl_reporters.error("Expecting integral values of group %s", name);
    return;
  }
  if (!items && (mode & CM_PUSH) && pragma_mode(mode)) {
    apply_preset(preset_O_members, mode, origin);
    return;
  }
  // The numeric items have already been added up by store_ctrl, so "O2" arrives as 2. The range is
  // tested on the wide value before the cast to int.
  long long level = items ? sum : GROUP_O_DEFAULT;
  if (level < GROUP_O_LOW || level > GROUP_O_HIGH) {
    ctrl_reporters.error("Out of range value (%1lld) of control-group %s. Must be in %1d .. %1d", level,
                         name, GROUP_O_LOW, GROUP_O_HIGH);
    return;
  }
  apply_preset(optimisation_preset(static_cast<int>(level)), mode, origin);
}

// Reads a control file into items, one per line, lines starting with "#"
// skipped. Answers false when the file cannot be opened.
bool read_control_file(const char* path, item_list& out) {
  // The file is opened before anything is added, so on failure out is unchanged and the caller can
  // put the original item in its place.
  FILE* f = std::fopen(path, "r");
  if (!f) return false;
  // The parentheses make the lines of the file one group, in the same form as an expanded
  // reference to a list control.
  out.add(new_ctrl_node("("));
  std::string line;
  for (int c;;) {
    line.clear();
    while ((c = std::fgetc(f)) != EOF && c != '\n') line += static_cast<char>(c);
    // A last line without a newline still counts: the loop ends here only when nothing was read
    // before the end of the file, otherwise the line is added first and the later test for EOF
    // ends the loop.
    if (c == EOF && line.empty()) break;
    // Removes the carriage return of files with CR LF line ends, which would otherwise become part
    // of the item text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] != '#') out.add(new_ctrl_node(save_ctrl_text(line)));
    if (c == EOF) break;
  }
  std::fclose(f);
  out.add(new_ctrl_node(")"));
  return true;
}

}  // namespace

const char* const preset_Od =
    "space=1smallcode=0alias=3callmod=1flow=1autoinlinesize=0inlinesize=32mopt=3reg=1sched=0"
    "xopt=2zone=1postopt=6relaxalias=0fusedmadd=1inlinemaxsize=1000reorder=0unrollssa=0"
    "unrollvar=0userange=0useintcmp=0usedouble=0debugthis=1debuglocals=1";
const char* const preset_Os =
    "postopt=6fusedmadd=1smallcode=1space=4zone=1sched=2relaxalias=2reg=3xopt=5alias=4mopt=3"
    "callmod=2flow=1unrollssa=0unrollvar=0userange=0useintcmp=0usedouble=1debugthis=0"
    "debuglocals=0autoinlinesize=16inlinesize=64inlinemaxsize=1000reorder=1";
// Bare names need the commas, since without a number between them they would run together into one
// word. Keep the list equal to the set of controls in the presets, or a push and a pop of group O
// would no longer cover the same rows.
const char* const preset_O_members =
    "space,smallcode,flow,autoinlinesize,reorder,unrollssa,unrollvar,userange,useintcmp,reg,"
    "sched,xopt,zone,postopt,relaxalias,usedouble,debugthis,debuglocals,inlinesize,"
    "inlinemaxsize,alias,callmod,mopt,fusedmadd";

// Levels outside the table are clamped, so any int gives a valid text; 3, 4 and 5 share the last
// entry.
const char* optimisation_preset(int level) {
  if (level <= 0) return presets[0];
  if (level >= 3) return presets[3];
  return presets[level];
}

void reset_ctrl_reporters() {
  ctrl_reporters = ctrl_reporter_table{Cmd_Line_Error, Cmd_Line_Error_N, Cmd_Line_Warning_N};
}

void switch_ctrl_reporters_to_positioned() {
  ctrl_reporters.error = Error_At_Current_Line;
  ctrl_reporters.warning_n = Warning_N_At_Current_Line;
}

void reset_ctrl_assign_state() {
  reset_ctrl_reporters();
  ctrl_show_position_text = "";
  ctrl_std = ctrl_std_state{};
  rtti_disabled_by_ctrl = false;
  rtti_warning_given = false;
}

// A state machine over the tokens that stores each assignment as soon as its end is seen. The
// answer is 1 for a syntax error only; values refused by store_ctrl are reported there and still
// give 0. Assignments before the error stay in force: "alias=1," sets alias and then fails,
// because a name must follow the comma.
int parse_ctrl_assignments(const char* text, unsigned mode, ctrl_origin origin) {
  if (!text || !*text) {
    ctrl_reporters.warning_n(1810);
    return 0;
  }
  enum { START, AFTER_NAME, VALUE, AFTER_ITEM, ITEM_TEXT, AFTER_TEXT, INCREMENTAL, BRACKET,
         BRACKET_ITEM, AFTER_BRACKET } state = START;
  std::string name;
  item_list items;
  bool minus = false;
  unsigned extra_mode = 0;
  const char* p = text;

  // Every assignment starts clean; without this the items, a "-" or the incremental mode of one
  // control would carry over to the next one in the same text.
  auto begin_name = [&](const std::string& word) {
    name = word;
    items = item_list{};
    minus = false;
    extra_mode = 0;
  };
  auto store = [&] { store_ctrl(name.c_str(), items.head, mode | extra_mode, origin); };
  auto add_item = [&](const char* item_text, bool marked) {
    items.add(new_ctrl_node(item_text, marked ? "-" : nullptr));
  };

  for (;;) {
    scan_mode sm = scan_mode::name;
    if (state == VALUE) {
      // How the value is split depends on the row, so the name is looked up already here. An
      // unknown name is read in the ordinary way and reported later by store_ctrl.
      int id = find_ctrl(name.c_str());
      sm = id && row_is_single_unchecked(ctrl_table[id]) ? scan_mode::single_value : scan_mode::value;
    } else if (state == ITEM_TEXT) {
      // After "%file:" the whole remaining text is the path, commas included, so a file item can
      // only come last.
      sm = items.tail && std::strcmp(items.tail->text, "%file") == 0 ? scan_mode::rest : scan_mode::value;
    } else if (state == BRACKET || state == BRACKET_ITEM || state == INCREMENTAL) {
      sm = scan_mode::value;
    }
    token t = next_token(p, sm);
    bool ok = true;
    switch (state) {
      case START:
        if (t.kind == T_WORD) {
          begin_name(t.text);
          state = AFTER_NAME;
        } else {
          ok = false;
        }
        break;
      case AFTER_NAME:
        if (t.kind == T_END) {
          store();
          return 0;
        } else if (t.kind == T_SIGN && t.sign == ',') {
          store();
          state = START;
        } else if (t.kind == T_SIGN && t.sign == '=') {
          state = VALUE;
        } else if (t.kind == T_SIGN && (t.sign == '+' || t.sign == '-')) {
          minus = t.sign == '-';
          state = INCREMENTAL;
        } else if (t.kind == T_NUMBER) {
          // A number may follow the name directly: "O2" means the same as "O=2".
          add_item(save_ctrl_text(t.text), false);
          state = AFTER_ITEM;
        } else if (t.kind == T_SIGN && t.sign == '[') {
          state = BRACKET;
        } else {
          ok = false;
        }
        break;
      case VALUE:
        if (t.kind == T_NUMBER) {
          add_item(save_ctrl_text(t.text), minus);
          state = AFTER_ITEM;
        } else if (t.kind == T_WORD) {
          add_item(value_item_text(t.text), minus);
          state = AFTER_ITEM;
        } else if (t.kind == T_SIGN && t.sign == '[') {
          state = BRACKET;
        } else {
          ok = false;
        }
        break;
      case AFTER_ITEM:
      case AFTER_TEXT:
        if (t.kind == T_END) {
          store();
          return 0;
        } else if (t.kind == T_SIGN && t.sign == ',') {
          store();
          state = START;
        } else if (t.kind == T_SIGN && (t.sign == '+' || t.sign == '-')) {
          minus = t.sign == '-';
          state = VALUE;
        } else if (state == AFTER_ITEM && t.kind == T_SIGN && t.sign == ':') {
          state = ITEM_TEXT;
        } else if (state == AFTER_ITEM && t.kind == T_WORD) {
          // A word right after an item begins the next assignment, which is what lets the presets
          // do without commas.
          store();
          begin_name(t.text);
          state = AFTER_NAME;
        } else {
          ok = false;
        }
        break;
      case ITEM_TEXT:
        if (t.kind == T_NUMBER || t.kind == T_WORD) {
          // An item already marked "-" keeps that mark, because the same field holds both the mark
          // and the data.
          if (!items.tail->value_text)
            items.tail->value_text = sm == scan_mode::rest ? save_ctrl_text(t.text) : value_item_text(t.text);
          state = AFTER_TEXT;
        } else {
          ok = false;
        }
        break;
      case INCREMENTAL:
        if (t.kind == T_SIGN && t.sign == '=') {
          // "name+=x" becomes "name=%name+x", and "name-=x" the same with x marked excluded. The
          // reference is replaced by the current value in expand_ctrl_items: with alias at 4,
          // "alias-=1" gives the items 4 and an excluded 1, which add up to 3.
          add_item(save_ctrl_text("%" + name), false);
          extra_mode = CM_INCREMENTAL;
          state = VALUE;
        } else {
          ok = false;
        }
        break;
      case BRACKET:
      case BRACKET_ITEM:
        if (t.kind == T_NUMBER && state == BRACKET) {
          add_item(save_ctrl_text(t.text), false);
          state = BRACKET_ITEM;
        } else if (t.kind == T_SIGN && t.sign == ',') {
          // A comma with no number before it leaves an empty item to hold the position: "[,10]"
          // gives "" and 10, and "[]" gives a single empty item. Rows with an expected_count read
          // such an item as a missing value.
          if (state == BRACKET) add_item("", false);
          state = BRACKET;
        } else if (t.kind == T_SIGN && t.sign == ']') {
          if (state == BRACKET) add_item("", false);
          state = AFTER_BRACKET;
        } else {
          ok = false;
        }
        break;
      case AFTER_BRACKET:
        if (t.kind == T_END) {
          store();
          return 0;
        } else if (t.kind == T_SIGN && t.sign == ',') {
          store();
          state = START;
        } else if (t.kind == T_WORD) {
          store();
          begin_name(t.text);
          state = AFTER_NAME;
        } else {
          ok = false;
        }
        break;
    }
    if (!ok) {
      ctrl_reporters.error("Syntax error in control control_assignment %s", text);
      return 1;
    }
  }
}

// Builds a new list and leaves the given one alone. References to list controls become a "(" ...
// ")" group, references to number controls become the number as text, and what cannot be resolved
// is reported and kept as it stands.
ctrl_list_node* expand_ctrl_items(ctrl_list_node* items, ctrl_origin origin) {
  item_list out;
  for (ctrl_list_node* n = items; n; n = n->next) {
    const char* text = n->text;
    if (text[0] != '%') {
      out.add(new_ctrl_node(text, n->value_text));
      continue;
    }
    if (std::strcmp(text, "%file") == 0 && n->value_text) {
      if (origin == ctrl_origin::pragma) {
        ctrl_warning("%%file items are not read in control pragmas; '%s' ignored", n->value_text);
        continue;
      }
      if (!read_control_file(n->value_text, out)) {
        Cmd_Line_Error("Could not open file '%s'", n->value_text);
        out.add(new_ctrl_node(text, n->value_text));
      }
      continue;
    }
    // These names have a meaning of their own and must be passed through before the lookup, which
    // would report them as unknown controls.
    if (text == ctrl_all_text || std::strcmp(text, "%none") == 0 || std::strcmp(text, "%all") == 0 ||
        std::strncmp(text, "%profile", 8) == 0) {
      out.add(new_ctrl_node(text, n->value_text));
      continue;
    }
    int id = find_ctrl(text + 1);
    if (!id) {
      ctrl_reporters.error("Unrecognized control name %s", text + 1);
      out.add(new_ctrl_node(text, n->value_text));
      continue;
    }
    const control_row& row = ctrl_table[id];
    if (row.flags & CF_LIST) {
      // The mark of the reference moves to the "(" item, so excluding "%name" excludes everything
      // that control holds at this moment. Later changes of that control do not reach the copy.
      out.add(new_ctrl_node("(", n->value_text));
      for (const ctrl_list_node* c = row.cur.list; c; c = c->next)
        out.add(new_ctrl_node(c->text, c->value_text));
      out.add(new_ctrl_node(")"));
    } else {
      out.add(new_ctrl_node(save_ctrl_text(std::to_string(row.cur.num)), n->value_text));
    }
  }
  return out.head;
}

void push_ctrl(control_row& row) {
  if (ctrl_store_tracing) std::printf("TRACE_CTRL: push_ctrl(%s)\n", row.name);
  // A deque does not move its elements when it grows at the end, so the pointers already held in
  // pushed chains stay valid; a vector would break them.
  push_store.push_back(ctrl_push_node{row.pushed, row.cur});
  row.pushed = &push_store.back();
  if (row.flags & CF_HOOK) on_ctrl_changed(row);
}

void pop_ctrl(control_row& row) {
  if (ctrl_store_tracing) std::printf("TRACE_CTRL: pop_ctrl(%s)\n", row.name);
  if (!row.pushed) {
    ctrl_reporters.warning_n(1662, row.name);
    return;
  }
  // The value is taken from the node before the chain moves on, and the hook runs last so that it
  // sees the restored value. With nothing pushed, the value stays as it is and only a warning is
  // given.
  row.cur = row.pushed->value;
  record_pragma_ctrl_change(row.id, row.cur);
  row.pushed = row.pushed->next;
  if (row.flags & CF_HOOK) on_ctrl_changed(row);
}

void print_ctrl_value(const ctrl_list_node* items, const control_row& row, const char* position_text) {
  std::string out = "CONTROL VALUE of ";
  out += row.name;
  out += " at ";
  out += position_text ? position_text : "";
  out += " in ";
  out += current_phase_name ? current_phase_name : "";
  out += " phase: ";
  out += render_ctrl_value(row.cur, row);
  // Earlier values follow the current one, newest first, in the order in which pops would bring
  // them back.
  for (const ctrl_push_node* p = row.pushed; p; p = p->next) {
    out += ", ";
    out += render_ctrl_value(p->value, row);
  }
  if (items && (row.flags & CF_LIST)) {
    const char* value_text = nullptr;
    if (ctrl_list_select(row.cur.list, items->text, 0, &value_text)) {
      out += " ; NAME ";
      out += items->text;
      out += " is in this control";
      if (value_text) {
        out += " with value '";
        out += value_text;
        out += "'";
      }
    } else {
      out += " ; NAME ";
      out += items->text;
      out += " is not in this control";
    }
  }
  out += "\n";
  std::fputs(out.c_str(), stdout);
}

// Handles one assignment in a fixed order: expansion, presets and groups, lookup, scope, pop or
// show, push, checks, store, then flags and hook. Errors return before the value is stored, so a
// refused value leaves the current one in place.
void store_ctrl(const char* name, ctrl_list_node* items, unsigned mode, ctrl_origin origin) {
  if (pragma_mode(mode)) origin = ctrl_origin::pragma;
  if (ctrl_store_tracing) {
    std::printf("TRACE_CTRL: store_ctrl(%s,", name);
    for (const ctrl_list_node* n = items; n; n = n->next)
      std::printf("%s%s:%s", n == items ? "" : "+", n->text, n->value_text ? n->value_text : "(nil)");
    std::printf(",0x%x)\n", mode);
  }
  if (pragma_mode(mode) && !(mode & CM_IMPLIED)) note_rtti_items(items);

  items = expand_ctrl_items(items, origin);

  bool numeric = true;
  long long sum = 0;
  for (const ctrl_list_node* n = items; n; n = n->next) {
    long long v;
    if (!parse_decimal(n->text, &v)) {
      numeric = false;
      break;
    }
    // Excluded items are subtracted, so 4 and an excluded 1 give 3. An empty list counts as
    // numeric with sum 0, so the code below tests items before it uses the sum.
    sum = is_excluded(n) ? sum - v : sum + v;
  }

  bool single_item = items && !items->next;
  if (std::strcmp(name, "Od") == 0 ||
      (std::strcmp(name, "O") == 0 && single_item && std::strcmp(items->text, "d") == 0)) {
    apply_preset(preset_Od, mode, origin);
    return;
  }
  if (std::strcmp(name, "Os") == 0 ||
      (std::strcmp(name, "O") == 0 && single_item && std::strcmp(items->text, "s") == 0)) {
    apply_preset(preset_Os, mode, origin);
    return;
  }
  // Upper-case names are groups and never reach the table lookup.
  if (name[0] >= 'A' && name[0] <= 'Z') {
    store_group(name, items, numeric, sum, mode, origin);
    return;
  }

  int id = find_ctrl(name);
  if (!id) {
    ctrl_reporters.error("Unrecognized or unimplemented -%c control or group name: %s", 'X', name);
    return;
  }
  if (id == CTRL_std) {
    store_std(name, items, mode);
    return;
  }
  control_row& row = ctrl_table[id];

  if (pragma_mode(mode) && !(mode & CM_SHOW)) {
    int scope = ctrl_row_scope(row);
    if (scope == SCOPE_COMPILATION) {
      ctrl_reporters.warning_n(1794, "Compilation", name, "");
      return;
    }
    if (scope == SCOPE_FILE && cmd_line_values_saved) {
      ctrl_reporters.warning_n(1794, "File", name, " here");
      return;
    }
  }
  if (mode & CM_POP) {
    pop_ctrl(row);
    return;
  }
  if (mode & CM_SHOW) {
    print_ctrl_value(items, row, ctrl_show_position_text);
    return;
  }
  // The push comes before the checks of the new value, so an assignment that is then refused still
  // has its saved entry for the matching pop.
  if (mode & CM_PUSH) push_ctrl(row);

  bool changed = false;
  if (!(row.flags & CF_LIST)) {
    if (items && !numeric) {
      ctrl_reporters.error("Control %s takes numeric values", name);
      return;
    }
    long long value;
    if (!items)
      value = pragma_mode(mode) ? row.cur.num : row.bare.num;
    else
      value = sum;
    // Compared in 64 bits before the cast to int32_t: 4294967297 is refused here and cannot wrap
    // round to 1.
    if (value < row.low || value > row.high) {
      ctrl_reporters.error("Value (%1lld) of control %s out of range. Must be in %1d .. %1d", value, name,
                           row.low, row.high);
      return;
    }
    if (value != row.cur.num) {
      // The lock is tested only when the value differs, so repeating the locked value gives no
      // warning.
      if (row.flags & CF_LOCKED) {
        ctrl_reporters.warning_n(1807, name);
        return;
      }
      row.cur.num = static_cast<int32_t>(value);
      if (pragma_mode(mode)) record_pragma_ctrl_change(id, row.cur, (mode & CM_IMPLIED) != 0);
      changed = true;
    }
  } else {
    ctrl_list_node* next = items;
    bool push_without_items = false;
    if (row.flags & CF_NUMLIST) {
      // This first pass proves that each non-empty item is a number; the second pass depends on it
      // when it ignores the answer of parse_decimal.
      for (const ctrl_list_node* n = items; n; n = n->next) {
        long long v;
        if (n->text[0] && !parse_decimal(n->text, &v)) {
          ctrl_reporters.error("Control %s takes numeric values", name);
          return;
        }
      }
      push_without_items = !items || (single_item && !items->text[0]);
      // A row that allows missing values stores a single empty item for a bare name, which the
      // range test then skips.
      if (row.expected_count && !next) next = new_ctrl_node("");
      for (const ctrl_list_node* n = next; n; n = n->next) {
        long long v;
        if (!n->text[0]) {
          if (!row.expected_count) {
            ctrl_reporters.error("Control %s does not support missing values", name);
            return;
          }
          continue;
        }
        parse_decimal(n->text, &v);
        if (v < row.low || v > row.high) {
          ctrl_reporters.error("Value (%1lld) of control %s out of range. Must be in %1d .. %1d", v, name,
                               row.low, row.high);
          return;
        }
      }
      int count = count_items(next);
      // One value or the full count is accepted: with an expected_count of 3, "[16,10,0]" and "5"
      // pass and "[16,10]" is refused.
      if (row.expected_count && count > 1 && count != row.expected_count) {
        ctrl_reporters.error("Control %s takes a single integral value or a list of %d values", name,
                             row.expected_count);
        return;
      }
    } else {
      if ((row.flags & CF_SINGLE) && items && items->next) {
        ctrl_reporters.error("Control %s can only take single values", name);
        return;
      }
      push_without_items = !items || (single_item && !items->text[0]);
      if (!next) next = copy_items(row.bare.list).head;
      if (row.allowed && !(row.flags & CF_UNCHECKED)) {
        for (const ctrl_list_node* n = next; n; n = n->next) {
          // "%all" and the group parentheses are structure, not names, and would fail the test
          // against the allowed names.
          if (std::strcmp(n->text, ctrl_all_text) == 0 || std::strcmp(n->text, "(") == 0 ||
              std::strcmp(n->text, ")") == 0)
            continue;
          if (!ctrl_name_allowed(row, n->text)) {
            ctrl_reporters.error_n(1808, name, n->text);
            return;
          }
        }
      }
    }
    if (!lists_equal(row.cur.list, next, id == CTRL_c)) {
      if (row.flags & CF_LOCKED) {
        ctrl_reporters.warning_n(1807, name);
        return;
      }
      if (!((mode & CM_PUSH) && pragma_mode(mode) && push_without_items)) {
        row.cur.list = next;
        if (pragma_mode(mode)) record_pragma_ctrl_change(id, row.cur, (mode & CM_IMPLIED) != 0);
        changed = true;
      }
    }
  }

  if (changed && pragma_mode(mode)) {
    if (ctrl_row_scope(row) == SCOPE_ROUTINE && in_routine) {
      char text[128];
      std::snprintf(text, sizeof text, "%s scope control %s", "ROUTINE", name);
      ctrl_reporters.warning_n(1782, text);
    }
    row.flags |= CF_BY_PRAGMA;
  }
  if (id == CTRL_c && pragma_mode(mode) && !(mode & CM_IMPLIED) && rtti_disabled_by_ctrl &&
      ctrl_list_contains(CTRL_c, "exceptions")) {
    if (!rtti_warning_given) {
      rtti_warning_given = true;
      ctrl_reporters.warning_n(1776);
    }
    if (ctrl_num(CTRL_quit) > 0) return;
  }
  // Set after the store, so the locking assignment itself takes effect and only later, different
  // values are refused.
  if (mode & CM_LOCK) row.flags |= CF_LOCKED;
  // Must be tested before the flags are updated below, or the first explicit assignment would warn
  // about itself. Incremental forms are exempt because they build on the earlier value instead of
  // replacing it.
  if ((row.flags & CF_EXPLICIT) && changed && !(mode & (CM_LOW | CM_PRAGMA | CM_INCREMENTAL)))
    ctrl_reporters.warning_n(1809, name,
                             (mode & CM_IMPLIED) ? "an implicit specification." : "another explicit specification.");
  if (mode & (CM_IMPLIED | CM_LOW))
    row.flags |= CF_IMPLICIT;
  else
    row.flags |= CF_EXPLICIT;
  // Runs last, when both the value and the flags are up to date, and not at all when the
  // assignment repeats the current value.
  if (changed && (row.flags & CF_HOOK)) on_ctrl_changed(row);
}
