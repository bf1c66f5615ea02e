// Saved control value sets.
#include "com/driver/ctrl_sets.h"

#include <cstdio>

ctrl_val_set cmd_line_values{"cmd_line_values", {}, {}, false};
ctrl_val_set routine_top_values{"routine_top_values", {}, {}, false};
bool cmd_line_values_saved = false;
bool in_routine = false;
bool ctrl_pragma_tracing = false;
bool ctrl_store_tracing = false;
std::vector<pragma_ctrl_change> pending_pragma_changes;

void save_ctrl_val_set(ctrl_val_set& set) {
  if (ctrl_store_tracing) std::printf("TRACE_CTRL: save_ctrl_val_set(&%s)\n", set.name);
  // Pushed-value nodes are never changed once made, so sharing the stack
  // heads is a snapshot.
  for (int id = 1; id <= NUM_CTRLS; ++id) {
    set.values[id] = ctrl_table[id].cur;
    set.pushed[id] = ctrl_table[id].pushed;
  }
  set.saved = true;
}

void restore_ctrl_val_set(ctrl_val_set& set) {
  if (ctrl_store_tracing) std::printf("TRACE_CTRL: restore_ctrl_val_set(&%s)\n", set.name);
  if (!set.saved) return;
  for (int id = 1; id <= NUM_CTRLS; ++id) {
    control_row& row = ctrl_table[id];
    row.cur = set.values[id];
    row.pushed = set.pushed[id];
    // The hook runs as soon as its own row is back, while rows with higher ids still hold their
    // old values, so it must not rely on those.
    if (row.flags & CF_HOOK) on_ctrl_changed(row);
  }
}

void record_pragma_ctrl_change(int id, const ctrl_value& value, bool implied) {
  pending_pragma_changes.push_back({id, value, implied});
}

void reset_ctrl_sets() {
  cmd_line_values.saved = false;
  routine_top_values.saved = false;
  cmd_line_values_saved = false;
  in_routine = false;
  ctrl_pragma_tracing = false;
  ctrl_store_tracing = false;
  pending_pragma_changes.clear();
}
