// The controls store: the compiler's 225 named settings, their start-up
// values, lookup by name and the queries that the rest of the compiler
// asks. Assignment (parsing, checking, push and pop) is ctrl_assign.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

// Control ids, equal to the row positions of the table (1..225).
enum ctrl_id : int {
  CTRL_NONE = 0,
#define CTRL_NUM(name, ...) CTRL_##name,
#define CTRL_NUMS(name, ...) CTRL_##name,
#define CTRL_NAMES(name, ...) CTRL_##name,
#include "com/driver/controls.def"
#undef CTRL_NUM
#undef CTRL_NUMS
#undef CTRL_NAMES
  CTRL_END
};

constexpr int NUM_CTRLS = CTRL_END - 1;
static_assert(NUM_CTRLS == 225, "the controls table has 225 rows");

// Flag bits of a row.
enum : uint32_t {
  CF_LOCKED = 0x1,        // later changes are refused
  CF_IMPLICIT = 0x4,      // set by a preset, group or incremental form
  CF_EXPLICIT = 0x8,      // set by an explicit assignment
  CF_LIST = 0x10,         // the value is a list
  CF_SCOPE_MASK = 0x700,
  CF_BY_PRAGMA = 0x1000,  // changed by a pragma
  CF_SINGLE = 0x2000,     // a list of at most one value
  CF_UNCHECKED = 0x4000,  // list values are not checked against allowed names
  CF_HIDDEN = 0x8000,     // not found by name
  CF_HOOK = 0x10000,      // a change runs on_ctrl_changed
  CF_NUMLIST = 0x40000,   // a list of decimal numbers
};
constexpr int CF_SCOPE_SHIFT = 8;

enum ctrl_scope : int {
  SCOPE_NONE = 0,
  SCOPE_ANY_1 = 1,
  SCOPE_ANY_2 = 2,
  SCOPE_ROUTINE = 3,
  SCOPE_FILE = 4,
  SCOPE_COMPILATION = 5,
};

// One list item. value_text "-" marks the item excluded; other value texts
// are data attached to the item ("name:data"). "(" ... ")" items enclose a
// group, excluded as a whole when the "(" item is marked.
struct ctrl_list_node {
  const char* text;
  ctrl_list_node* next;
  const char* value_text;
};

// A control's value: a number, or a list (for rows with CF_LIST).
struct ctrl_value {
  int32_t num = 0;
  ctrl_list_node* list = nullptr;
  bool operator==(const ctrl_value&) const = default;
};

struct ctrl_push_node {
  ctrl_push_node* next;
  ctrl_value value;
};

struct control_row {
  const char* name;
  int id;
  uint32_t flags;
  ctrl_value dflt;          // value before anything sets it
  ctrl_value bare;          // value when named without a value
  int32_t low, high;        // range of a number or of a number list's items
  const char* allowed;      // ","-joined allowed names; nullptr: any name
  int expected_count;       // number lists: 3 (one or three values) or 0 (any)
  ctrl_value cur;
  ctrl_push_node* pushed;   // earlier values, newest first
};

// Rows 1..NUM_CTRLS; row 0 and row NUM_CTRLS + 1 have no name.
extern control_row ctrl_table[NUM_CTRLS + 2];

// The shared "%all" item text that matches every name.
extern const char* const ctrl_all_text;

inline int32_t ctrl_num(int id) { return ctrl_table[id].cur.num; }
inline const ctrl_list_node* ctrl_items(int id) { return ctrl_table[id].cur.list; }
inline int ctrl_row_scope(const control_row& row) {
  return static_cast<int>((row.flags & CF_SCOPE_MASK) >> CF_SCOPE_SHIFT);
}
inline bool ctrl_was_set(int id) {
  return (ctrl_table[id].flags & (CF_IMPLICIT | CF_EXPLICIT)) != 0;
}

// Start-up: every control back to its default. program_name is the
// compiler's own file name.
void init_ctrl_table(const char* program_name);

// The id of the control of that exact name, or 0.
int find_ctrl(const char* name);

// The list selection: the last matching item decides (1 selected, 0 not).
// With prefix_len > 0 only that many characters of the name are compared.
// *deciding_value_text gets the value text of the deciding item.
int ctrl_list_select(const ctrl_list_node* list, const char* name, size_t prefix_len,
                     const char** deciding_value_text);

int ctrl_list_contains(int id, const char* name);
int ctrl_list_value(int id, const char* name, const char** value_text);
struct ctrl_wanted_name {
  const char* name;
  int wanted;
};
int ctrl_list_matches(int id, std::initializer_list<ctrl_wanted_name> pairs);
// 1 when the text (of the current token) is one of the control's allowed names.
int ctrl_allowed_value_matches(int id, const char* token_text);
bool ctrl_name_allowed(const control_row& row, const char* name);

// A number-list control's value for the current routine: the first, second
// or third value for a hot, ordinary or cold routine.
int32_t ctrl_value_for_pu(int id, int32_t unset_hot, int32_t unset_normal, int32_t unset_cold,
                          int32_t empty_hot, int32_t empty_normal, int32_t empty_cold);
int32_t untested_value_for_pu();
int32_t assumecorrectsign_value_for_pu();
// On unless the routine's value is 0: pointers hold addresses aligned for
// what they point to.
int32_t assumecorrectalignment_value_for_pu();

// The text of a value ("%1d" for numbers; items joined by "+").
std::string render_ctrl_value(const ctrl_value& value, const control_row& row);
// Prints that text on standard output.
void print_ctrl_list(const ctrl_value& value, const control_row& row);
// text + "\nCONTROL c = " + the value of control c.
std::string append_c_control_text(const char* text);

// List nodes and texts live until the end of the run.
ctrl_list_node* new_ctrl_node(const char* text, const char* value_text = nullptr);
const char* save_ctrl_text(const std::string& text);
// A new list from "+"-joined items ("%all" becomes the shared text).
ctrl_list_node* make_ctrl_list(const char* joined);

// The action after a change of a row with CF_HOOK.
void on_ctrl_changed(control_row& row);

// A control that nothing acts on yet, holding a value other than its
// default; and the first such control an explicit assignment set (0: none).
bool ctrl_without_effect_set(int id);
int first_explicit_ctrl_without_effect();

// The settings derived once the command line is complete.
void finish_ctrl_settings();

// Settings that other subsystems read, derived from controls.
enum : uint32_t {
  PROGRESS_FILES = 0x1,
  PROGRESS_FUNCTIONS = 0x2,
  PROGRESS_PHASES = 0x4,
  PROGRESS_SUBPHASES = 0x8,
  PROGRESS_SIZES = 0x10,
  PROGRESS_ACTIONS = 0x20,
  PROGRESS_FAILURES = 0x40,
  PROGRESS_UTIME = 0x80,
  PROGRESS_REALTIME = 0x200,
  PROGRESS_MEMORY = 0x400,
  PROGRESS_FEEDBACK = 0x800,
  PROGRESS_TEMPLATES = 0x1000,
  PROGRESS_MEMMAP = 0x4000,
  PROGRESS_SSP = 0x8000,
};
extern uint32_t progress_bits;

// Volatile defaults of control defvol: glob 1, stat 2, ptr 4.
extern uint32_t defvol_kinds;
extern bool volatile_defaults_on;  // the translator's volatile-defaults mode
extern bool cg_retpts;             // the code generator's retpts switch
extern bool cg_aligned_refs;       // control alnref = 1
extern bool math_warnings_global;  // mathwarn's first item is "on"
// Set once "--pch" was handed to the front end's options, the first time
// hdrstop or pch changed.
extern bool pch_option_requested;
