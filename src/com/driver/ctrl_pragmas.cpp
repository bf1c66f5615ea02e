// Control pragmas: records of pragma changes by source position, their
// replay, and the controls of the routine being translated.
#include "com/driver/ctrl_pragmas.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "com/driver/command_line.h"
#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/driver/ctrl_assign.h"
#include "com/driver/ctrl_sets.h"
#include "com/driver/trace.h"

bool routine_controls_entered;
int32_t cg_debug_info_word;
int32_t cg_register_level_mode;
int pragma_ctrl_without_effect;

namespace {

// All changes made by one control pragma, at the position its caller gave.
struct pragma_ctrl_record {
  int32_t position;
  std::vector<pragma_ctrl_change> changes;
};

// The records in the order the pragmas were processed, which is source
// order. Positions -1 and 0x7fffffff bound them.
std::vector<pragma_ctrl_record> records;
// Index of the record applied last; before_first_record after a restart
// from the command-line values, no_record_applied when nothing was
// positioned since the command-line values were restored.
constexpr int no_record_applied = -2;
constexpr int before_first_record = -1;
int cursor = no_record_applied;

// Answers handed back by Process_Pragma: they live to the end of the run.
std::deque<std::string> record_names;

void apply_changes(const pragma_ctrl_record& record) {
  for (const pragma_ctrl_change& c : record.changes) {
    control_row& row = ctrl_table[c.id];
    row.cur = c.value;
    if (row.flags & CF_HOOK) on_ctrl_changed(row);
  }
}

void print_value(std::FILE* out, const control_row& row, const ctrl_value& value) {
  if (!(row.flags & CF_LIST)) {
    std::fprintf(out, "%1ld", static_cast<long>(value.num));
    return;
  }
  for (const ctrl_list_node* n = value.list; n; n = n->next) {
    std::fprintf(out, "%s%s", n == value.list ? "" : ",", n->text);
    if (n->value_text) std::fprintf(out, ":%s", n->value_text);
  }
}

void print_record(const pragma_ctrl_record& record) {
  std::printf("PRAGMA_REC at %1d: ", static_cast<int>(record.position));
  for (const pragma_ctrl_change& c : record.changes) {
    std::printf(" %s=", ctrl_table[c.id].name);
    print_value(stdout, ctrl_table[c.id], c.value);
  }
  std::printf("\n");
}

void apply_context_settings() {
  if (!Cur_PU) return;
  const int32_t fp = ctrl_num(CTRL_fp);
  if (fp == 1 || fp == 2) Cur_PU->fp_used = 1;
  Cur_PU->ra_level = ctrl_num(CTRL_reg);
  Cur_PU->flags_word = 0;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_glue(char c) {
  return c == '%' || c == '+' || c == ',' || c == '-' || c == ':' || c == '=';
}

// Runs of blanks become one blank; blanks next to the assignment
// punctuation go, as do leading and trailing blanks.
std::string normalise(const char* p) {
  std::string out;
  bool pending_blank = false;
  for (; *p; ++p) {
    if (is_blank(*p)) {
      pending_blank = true;
      continue;
    }
    if (pending_blank && !out.empty() && !is_glue(out.back()) && !is_glue(*p)) out += ' ';
    pending_blank = false;
    out += *p;
  }
  return out;
}

// "%pop", "%show", "%push" (any case) select the mode of the pragma.
unsigned pragma_mode_of(const char*& p, std::string& show_position) {
  const char* q = p;
  if (*q != '%') return CM_PRAGMA;
  ++q;
  while (is_blank(*q)) ++q;
  const char* word = q;
  while (std::isalpha(static_cast<unsigned char>(*q))) ++q;
  const std::string keyword(word, q);
  unsigned mode;
  if (strcasecmp(keyword.c_str(), "pop") == 0) mode = CM_PRAGMA | CM_POP;
  else if (strcasecmp(keyword.c_str(), "show") == 0) mode = CM_PRAGMA | CM_SHOW;
  else if (strcasecmp(keyword.c_str(), "push") == 0) mode = CM_PRAGMA | CM_PUSH;
  else return CM_PRAGMA;
  p = q;
  if (mode & CM_SHOW) {
    while (is_blank(*p)) ++p;
    if (std::isdigit(static_cast<unsigned char>(*p))) {
      const char* start = p;
      while (*p && !is_blank(*p)) ++p;
      show_position.assign(start, std::min<std::size_t>(p - start, 39));
    }
  }
  return mode;
}

}  // namespace

void restore_cmd_line_controls() {
  restore_ctrl_val_set(cmd_line_values);
  cursor = no_record_applied;
}

void enter_routine_controls() {
  save_ctrl_val_set(routine_top_values);
  apply_context_settings();
  in_routine = true;
  routine_controls_entered = true;
}

void leave_routine_controls() {
  restore_ctrl_val_set(routine_top_values);
  in_routine = false;
  routine_controls_entered = false;
}

void apply_routine_controls_to_target() {
  apply_context_settings();
  cg_debug_info_word = ctrl_num(CTRL_g) != 0 ? 6 : 0;
  cg_register_level_mode = ctrl_num(CTRL_reg) > 1 ? 2 : 0;
}

const char* Process_Pragma(const char* text, int32_t position) {
  if (ctrl_pragma_tracing) std::printf("TRACE_CTRL: Process_Pragma(\"%s\")\n", text);

  if (text[0] == '\n') {
    const long number = std::strtol(text + 1, nullptr, 10);
    if (number < 0 || number >= static_cast<long>(records.size())) return nullptr;
    const pragma_ctrl_record& record = records[number];
    if (ctrl_pragma_tracing) {
      std::printf("Reapplying pragma: %lx: ", static_cast<unsigned long>(number));
      print_record(record);
    }
    apply_changes(record);
    clamp_driver_controls();
    return text;
  }

  pending_pragma_changes.clear();
  pragma_ctrl_without_effect = 0;
  const char* p = text;
  while (is_blank(*p)) ++p;
  std::string show_position;
  const unsigned mode = pragma_mode_of(p, show_position);
  const std::string body = normalise(p);
  if (body.empty()) ctrl_reporters.warning_n(1802);

  ctrl_show_position_text = show_position.c_str();
  bool syntax_error = false;
  std::size_t start = 0;
  while (start < body.size()) {
    std::size_t end = body.find(' ', start);
    if (end == std::string::npos) end = body.size();
    const std::string word = body.substr(start, end - start);
    if (parse_ctrl_assignments(word.c_str(), mode, ctrl_origin::pragma) != 0) syntax_error = true;
    start = end + 1;
    if (syntax_error) break;
  }
  ctrl_show_position_text = "";
  clamp_driver_controls();

  if (syntax_error) return nullptr;
  // As on the command line, a preset may set a control nothing acts on
  // ("O=2" sets usedouble); only one the pragma names stops the run.
  for (const pragma_ctrl_change& c : pending_pragma_changes)
    if (!c.implied && !pragma_ctrl_without_effect && ctrl_without_effect_set(c.id))
      pragma_ctrl_without_effect = c.id;
  if (pending_pragma_changes.empty()) return text;
  records.push_back({position, pending_pragma_changes});
  pending_pragma_changes.clear();
  if (ctrl_pragma_tracing) print_record(records.back());
  record_names.push_back("\n" + std::to_string(records.size() - 1));
  return record_names.back().c_str();
}

void position_controls_at(int32_t position) {
  if (position == 0 || cursor == no_record_applied ||
      (cursor >= 0 && position < records[cursor].position)) {
    restore_ctrl_val_set(cmd_line_values);
    cursor = before_first_record;
  }
  while (cursor + 1 < static_cast<int>(records.size()) && records[cursor + 1].position <= position) {
    ++cursor;
    apply_changes(records[cursor]);
  }
  clamp_driver_controls();
}

void print_routine_ctrls(std::FILE* stream) {
  for (int id = 1; id <= NUM_CTRLS; ++id) {
    const control_row& row = ctrl_table[id];
    if (row.cur == row.dflt) continue;
    std::fprintf(stream, "%s %s = ", " #", row.name);
    print_value(stream, row, row.cur);
    std::fputc('\n', stream);
  }
  for (int group = 1; group <= 63; ++group)
    if (const uint32_t mask = trace_phase_mask(group))
      std::fprintf(stream, "%s -tm%d,0x%lx\n", " #", group, static_cast<unsigned long>(mask));
  bool any = false;
  for (int flag = 0; flag < TRACE_DEBUG_FLAGS; ++flag) {
    if (!Query_Trace_Flag(TRACE_DEBUG, flag)) continue;
    if (!any) std::fprintf(stream, "%s -tc", " #");
    any = true;
    std::fprintf(stream, " %d", flag);
  }
  if (any) std::fputc('\n', stream);
}

void reset_ctrl_pragmas() {
  records.clear();
  record_names.clear();
  cursor = no_record_applied;
  routine_controls_entered = false;
  cg_debug_info_word = 0;
  cg_register_level_mode = 0;
}
