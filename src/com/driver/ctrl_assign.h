// Control assignments: "name=value" texts, comma-separated, from the
// command line ("-X"), the optimisation presets, control files and control
// pragmas; each assignment is checked against its row and stored.
#pragma once

#include "com/driver/controls.h"

// Assignment mode bits.
enum : unsigned {
  CM_LOCK = 0x1,        // lock the control after this assignment ("-XX")
  CM_IMPLIED = 0x2,     // made by a preset or group
  CM_LOW = 0x4,         // low priority ("-XY")
  CM_PUSH = 0x8,        // push the current value first
  CM_POP = 0x10,
  CM_PRAGMA = 0x20,     // made by a pragma
  CM_SHOW = 0x40,       // print the value instead of setting it
  CM_INCREMENTAL = 0x80 // "name+=..." or "name-=..."
};

// Where an assignment text comes from. Only the command line and the
// control files it names may read other files through "%file" items.
enum class ctrl_origin { command_line, pragma };

// Splits the text into assignments and stores each; 1 after a syntax
// error, else 0.
int parse_ctrl_assignments(const char* text, unsigned mode,
                           ctrl_origin origin = ctrl_origin::command_line);

// One assignment: the items are the value's list (nullptr: no value).
void store_ctrl(const char* name, ctrl_list_node* items, unsigned mode,
                ctrl_origin origin = ctrl_origin::command_line);

void push_ctrl(control_row& row);
void pop_ctrl(control_row& row);
// "CONTROL VALUE of ..." on standard output; position_text is what the
// show pragma named.
void print_ctrl_value(const ctrl_list_node* items, const control_row& row,
                      const char* position_text);
// Expands "%file", "%name" items.
ctrl_list_node* expand_ctrl_items(ctrl_list_node* items, ctrl_origin origin);

// The position text printed by the next show; set by the control pragma.
extern const char* ctrl_show_position_text;

// The C and C++ standards of control std.
struct ctrl_std_state {
  const char* c_std;    // "c89", "c99" or nullptr
  const char* cpp_std;  // "cpp03", "cpp11" or nullptr
  bool c_given;
  bool cpp_given;
};
extern ctrl_std_state ctrl_std;

// Set when a pragma removed "rtti" from a control's list.
extern bool rtti_disabled_by_ctrl;

// The three reporters of the controls store. Until the command line is
// complete they report as command-line messages; then the error and the
// numbered warning switch to their forms with a source position.
struct ctrl_reporter_table {
  int (*error)(const char* format, ...);
  int (*error_n)(int number, ...);
  int (*warning_n)(int number, ...);
};
extern ctrl_reporter_table ctrl_reporters;
void switch_ctrl_reporters_to_positioned();
// Back to the command-line forms (start-up, tests).
void reset_ctrl_reporters();

// Everything of this module back to its start-up state (tests).
void reset_ctrl_assign_state();

// The optimisation presets (levels 0..5, "Od", "Os") and the members of
// group O.
const char* optimisation_preset(int level);
extern const char* const preset_Od;
extern const char* const preset_Os;
extern const char* const preset_O_members;
