// Saved control value sets (the command-line values and the values at the
// top of the routine being translated) and the state that the control
// pragmas share with the assignment code.
#pragma once

#include <vector>

#include "com/driver/controls.h"

// A copy of every row's current value and pushed-value stack.
struct ctrl_val_set {
  const char* name;
  ctrl_value values[NUM_CTRLS + 1];
  ctrl_push_node* pushed[NUM_CTRLS + 1];
  bool saved;
};
extern ctrl_val_set cmd_line_values;
extern ctrl_val_set routine_top_values;

void save_ctrl_val_set(ctrl_val_set& set);
// Runs every row's on-change action when the row has one.
void restore_ctrl_val_set(ctrl_val_set& set);

// Set once the command-line values were saved at the first declaration or
// directive of the unit; pragmas may then no longer change file controls.
extern bool cmd_line_values_saved;
// Between entering and leaving a routine's controls.
extern bool in_routine;
// "TRACE_CTRL:" lines of the control pragmas and of the store.
extern bool ctrl_pragma_tracing;
extern bool ctrl_store_tracing;

// One change made by the control pragma being processed.
struct pragma_ctrl_change {
  int id;
  ctrl_value value;
  bool implied;  // set by a preset the pragma named ("O=2"), not by name
};
// The store records each change that a pragma makes here; the pragma
// processing turns them into a record at the pragma's position.
extern std::vector<pragma_ctrl_change> pending_pragma_changes;
void record_pragma_ctrl_change(int id, const ctrl_value& value, bool implied = false);

// Back to the start-up state (tests).
void reset_ctrl_sets();
