// Diagnostic control of severities, tags, pragmas and limits.
#include "cfe/diag/diag_control.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cfe/diag/diag_catalogue.h"
#include "cfe/diag/diag_echo.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_inserts.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/host_envir.h"
#include "cfe/diag/diag_tags.h"
#include "cfe/driver/mem_manage.h"
#include "com/driver/controls.h"

namespace {

constexpr int kSetBits = 2816;

// One bit per message number, in 32-bit words. For message 178 the word is 178 >> 5 = 5 and the
// bit 178 & 31 = 18. There is no range check, so callers must keep n within 0 to kSetBits - 1.
struct bit_set {
  std::uint32_t words[kSetBits / 32];
  bool test(int n) const { return (words[n >> 5] >> (n & 31)) & 1u; }
  void set(int n) { words[n >> 5] |= 1u << (n & 31); }
  void clear(int n) { words[n >> 5] &= ~(1u << (n & 31)); }
};

bit_set message_setting_changed;
bit_set message_once_then_remark;
bit_set message_upgraded;

// Changes made by pragmas, in creation order, for the position replay.
struct diag_change_record {
  int n;
  int setting;
  std::uint32_t seq;
  diag_change_record* next;
};
diag_change_record* change_head;
diag_change_record* change_tail;
// The first change not yet applied by the replay; null once the list is used up.
diag_change_record* replay_cursor;
std::uint32_t replayed_seq;
bool replay_running;

// "diag_push" snapshots: runs of message numbers, each run started by the
// complement of the setting its messages hold.
std::vector<std::vector<std::int16_t>> snapshot_stack;

// Messages reported at a position inside an instantiation.
struct repeat_record {
  repeat_record* next;
  repeat_record_values v;
};
constexpr int kRepeatBuckets = 983;
repeat_record* repeat_table[kRepeatBuckets];
std::vector<repeat_record*> repeat_order;  // the unit's records as made
// The verdict on the last primary message, which its supplements and group end then share.
bool group_suppressed;

constexpr int kMaxMessage = kMessageCount - 1;

// Microsoft warning numbers and the front-end messages they stand for.
struct ms_warning_row {
  int warning;
  // Unused places are zero, which readers of a row must skip: {4005, {47}} holds 47, 0, 0.
  int messages[3];
};
constexpr ms_warning_row ms_warning_map[] = {
    {4002, {55, 1622}}, {4003, {54, 1621}}, {4005, {47}},       {4016, {261}},
    {4020, {141, 1623}}, {4021, {166, 1624}}, {4024, {168, 1628}}, {4033, {118}},
    {4035, {118}},      {4047, {515, 515}}, {4054, {515, 515}}, {4057, {515, 515}},
    {4068, {162}},      {4100, {828}},      {4101, {178}},      {4115, {232}},
    {4127, {237}},      {4152, {515}},      {4153, {515}},      {4200, {70}},
    {4201, {40}},       {4209, {302}},      {4220, {42}},       {4244, {68, 69}},
    {4259, {861}},      {4309, {69}},       {4702, {112, 129, 186}}, {4705, {175}},
    {4706, {188, 1780}}, {4756, {222}},
};

const ms_warning_row* find_ms_warning(std::int64_t w) {
  for (const ms_warning_row& row : ms_warning_map)
    if (row.warning == w) return &row;
  return nullptr;
}

void record_diag_change(int n, int setting) {
  if (diag_setting_seq == 0 || replay_running) return;
  if (change_tail && change_tail->n == n && change_tail->seq == diag_setting_seq) {
    change_tail->setting = setting;
    return;
  }
  auto* r = static_cast<diag_change_record*>(alloc_in_region(sizeof(diag_change_record), 0));
  r->n = n;
  r->setting = setting;
  r->seq = diag_setting_seq;
  if (change_tail)
    change_tail->next = r;
  else
    change_head = r;
  change_tail = r;
}

void restore_recorded_defaults() {
  for (diag_change_record* r = change_head; r; r = r->next) {
    message_severity_setting[r->n] = message_default_setting[r->n];
    message_once[r->n] = 0;
  }
}

bool is_punct(const diag_pragma_token* t, const char* p) {
  return t->kind == dtk_punct && std::strcmp(t->text, p) == 0;
}

bool is_identifier(const diag_pragma_token* t, const char* name) {
  return t->kind == dtk_identifier && std::strcmp(t->text, name) == 0;
}

// A preprocessing number or integer constant as a non-negative number;
// -1 when it is not one.
std::int64_t token_number(const diag_pragma_token* t) {
  if (t->kind == dtk_integer) return t->overflow ? -1 : t->value;
  if (t->kind != dtk_pp_number || !t->text) return -1;
  // The whole spelling must be decimal digits: "4100" gives 4100, while "4100x" stops at the x and
  // gives -1.
  char* end = nullptr;
  long long v = std::strtoll(t->text, &end, 10);
  return (end && *end == '\0' && v >= 0) ? v : -1;
}

// Different keys can share a bucket, so all four values are compared. The bucket must come from
// the same hash that note_message_at_position uses.
repeat_record* find_repeat(int n, int severity, std::uint32_t seq, std::uint16_t column) {
  source_position p{seq, column};
  for (repeat_record* r = repeat_table[position_message_hash(&p, severity, n)]; r; r = r->next)
    if (r->v.n == n && r->v.severity == severity && r->v.seq == seq && r->v.column == column) return r;
  return nullptr;
}

}  // namespace

int message_severity_setting[kMessageCount];
int message_default_setting[kMessageCount];
std::uint8_t message_once[kMessageCount];
std::uint8_t message_issued[kMessageCount];
int message_issue_count[kMessageCount];

int reporting_threshold = ds_warning;
int warnings_as_errors_level;
int wrap_diagnostics_setting;
int strict_discretionary_severity = ds_warning;
int strict_error_severity = ds_warning;
int anachronism_severity = ds_error;
int message_pragma_output_enabled = 1;
std::uint32_t diag_setting_seq;
const char* cmd_line_macro_definition;

// ---------------------------------------------------------------- settings

int per_message_limit() { return ctrl_num(CTRL_diaglimit); }

bool message_limit_reached(int n) {
  int limit = per_message_limit();
  // With a limit of 3 this turns true once the count is 3, so a fourth report is refused. A limit
  // of 0 or less means no limit.
  return limit > 0 && message_issue_count[n] >= limit;
}

void effective_message_severity(int n, int* severity) {
  if (*severity <= ds_discretionary && n >= 0 && n < kMessageCount && message_severity_setting[n] != 0)
    *severity = message_severity_setting[n];
}

int set_message_severity(int setting, int n, int as_default) {
  if (n < 1 || n > 2798) return 1;
  message_setting_changed.set(n);
  // An explicit setting replaces whatever upgrade_severity did, so the message no longer counts as
  // upgraded.
  message_upgraded.clear(n);
  record_diag_change(n, setting);
  if (setting == 0) {
    message_severity_setting[n] = message_default_setting[n];
  } else if (setting == 1) {
    message_once[n] = 1;
  } else {
    message_severity_setting[n] = setting;
    if (as_default) message_default_setting[n] = setting;
  }
  return 0;
}

int set_severity_by_tag(const char* tag, int setting, int as_default) {
  int n = find_message_tag(tag);
  if (n < 0) return 1;
  return set_message_severity(setting, n, as_default);
}

int reporting_threshold_at(const source_position* pos) {
  // Tested first, so a system header position gets the higher threshold even while a command-line
  // macro is processed. Position 0 belongs to no file and is not looked up.
  if (ctrl_num(CTRL_nosyswarn) && pos && pos->seq != 0 && position_in_system_header(pos->seq))
    return ds_error;
  if (cmd_line_macro_definition) return ds_discretionary;
  return reporting_threshold;
}

// Also hands the overridden severity back through the pointer, even when the result is false.
bool diag_enabled_at(const source_position* pos, int* severity, int n) {
  effective_message_severity(n, severity);
  int threshold = reporting_threshold_at(pos);
  if (*severity < threshold) return false;
  // Catastrophes and worse are exempt from the limit, and so is anything reported where the
  // threshold is already ds_error or higher.
  if (threshold < ds_error && *severity < ds_catastrophe && message_limit_reached(n)) return false;
  return true;
}

bool diag_severity_is_error(int n, int default_severity) {
  effective_message_severity(n, &default_severity);
  return default_severity >= ds_discretionary;
}

// Takes no position, so neither the system header rule nor the message limit plays a part in the
// answer.
bool warning_is_enabled(int n) {
  int s = ds_warning;
  effective_message_severity(n, &s);
  return s >= reporting_threshold;
}

bool message_is_suppressed(int n) {
  int s = message_severity_setting[n];
  // A message turned into a remark counts as suppressed too, whatever the reporting threshold is.
  return s == 2 || s == 3;
}

// Replaces an existing override but does not create one. Passing the returned value back restores
// the old state, provided the temporary setting was not 0, since a 0 entry is left alone.
int replace_message_severity(int n, int setting) {
  int old = message_severity_setting[n];
  if (old != 0) message_severity_setting[n] = setting;
  return old;
}

int unused_warnings_state() {
  return (message_is_suppressed(552) ? 1 : 0) | (message_is_suppressed(178) ? 2 : 0);
}

int upgrade_severity(int severity, int n) {
  bool upgrade = (severity == ds_warning && warnings_as_errors_level >= 1) ||
                 (severity == ds_remark && warnings_as_errors_level == 2);
  // A message below the threshold is left alone: at level 2 with the default threshold of 4, a
  // remark (3) stays an unreported remark instead of surfacing as an error.
  if (!upgrade || severity < reporting_threshold) return severity;
  if (n > 0 && n < kMessageCount) {
    // Both tables are written so that later reports start out as errors and a return to the
    // default does not bring the warning back.
    message_severity_setting[n] = ds_error;
    message_default_setting[n] = ds_error;
    message_upgraded.set(n);
  }
  return ds_error;
}

bool message_upgraded_to_error(int n) { return n >= 0 && n < kMessageCount && message_upgraded.test(n); }

void set_warnings_as_errors() { warnings_as_errors_level = 1; }
void set_warnings_and_remarks_as_errors() { warnings_as_errors_level = 2; }

// ---------------------------------------------------------------- options

void process_diag_option(int setting, const char* list) {
  std::string item;
  for (const char* p = list;; ++p) {
    // The terminator takes the same path as a comma, so the last item is applied before the loop
    // ends. Empty items, as in "47,,178", are skipped.
    if (*p == ',' || *p == '\0') {
      if (!item.empty()) {
        bool numeric = std::isdigit(static_cast<unsigned char>(item[0]));
        if (numeric) {
          char* end = nullptr;
          long v = std::strtol(item.c_str(), &end, 10);
          // The range is checked on the long value before it is narrowed to int. 0 passes here but
          // is refused by set_message_severity, so it also ends in message 616.
          bool ok = *end == '\0' && v >= 0 && v <= kMaxMessage;
          if (!ok || set_message_severity(setting, static_cast<int>(v), 1) != 0)
            command_line_diag_str(616, item.c_str());
        } else if (set_severity_by_tag(item.c_str(), setting, 1) != 0) {
          // An unknown tag has a message of its own.
          command_line_diag_str(615, item.c_str());
        }
      }
      item.clear();
      if (*p == '\0') break;
    } else if (*p != ' ' && *p != '\t') {
      // Blanks are dropped wherever they stand, not just around commas: "1 78" is read as 178.
      item += *p;
    }
  }
}

// ---------------------------------------------------------------- replay, push, pop

void sync_diag_state_to_position(std::uint32_t seq) {
  if (!replay_running) {
    // From now on no change is recorded; the replay starts at the first.
    replay_running = true;
    replay_cursor = change_head;
    replayed_seq = 0;
  }
  // The replay only runs forward, so an earlier position means going back to the defaults and
  // starting again from the first change.
  if (seq == 0 || seq < replayed_seq) {
    restore_recorded_defaults();
    replay_cursor = change_head;
    replayed_seq = 0;
  } else if (seq == replayed_seq) {
    return;
  }
  // A change takes effect after its own position. With changes at 10 and 40, a sync to 25 applies
  // the first, a sync to 40 adds nothing, and a sync to 41 applies the second.
  while (replay_cursor && replay_cursor->seq < seq) {
    // Applied with as_default 0, so the defaults stay intact for the next rewind.
    set_message_severity(replay_cursor->setting, replay_cursor->n, 0);
    replay_cursor = replay_cursor->next;
  }
  replayed_seq = seq;
}

// Saves the severity settings, not the defaults or the once flags. Messages 47 and 178 at setting
// 2 and 828 at setting 5 give -3, 47, 178, -6, 828. The complement of a setting is negative and a
// message number is not, which is how diag_pop tells them apart.
void diag_push() {
  std::vector<std::int16_t> snap;
  for (int s = 1; s <= 9; ++s) {
    bool started = false;
    for (int n = 0; n < kMessageCount; ++n) {
      if (message_severity_setting[n] != s) continue;
      if (!started) {
        snap.push_back(static_cast<std::int16_t>(~s));
        started = true;
      }
      snap.push_back(static_cast<std::int16_t>(n));
    }
  }
  snapshot_stack.push_back(std::move(snap));
}

void diag_pop(const source_position* pos) {
  if (snapshot_stack.empty()) {
    warning_at_str(1775, pos, "");
    return;
  }
  // Messages at setting 0 are not in the snapshot, so the whole table has to be cleared before the
  // runs are written back.
  std::memset(message_severity_setting, 0, sizeof message_severity_setting);
  int setting = 0;
  for (std::int16_t e : snapshot_stack.back()) {
    if (e < 0)
      setting = ~e;
    else
      message_severity_setting[e] = setting;
  }
  snapshot_stack.pop_back();
}

// ---------------------------------------------------------------- pragmas

bool diag_pragma(int pragma_id, const diag_pragma_token* t) {
  std::uint32_t saved_seq = diag_setting_seq;
  diag_setting_seq = t->position.seq;
  bool bad = false;
  if (pragma_id == dpk_push || pragma_id == dpk_pop) {
    if (t->kind != dtk_end) {
      warning_at(254, &t->position);
      bad = true;
    } else if (pragma_id == dpk_push) {
      diag_push();
    } else {
      diag_pop(&t->position);
    }
    diag_setting_seq = saved_seq;
    return bad;
  }
  int setting;
  switch (pragma_id) {
    case dpk_suppress: setting = 2; break;
    case dpk_remark: setting = 3; break;
    case dpk_warning: setting = 4; break;
    case dpk_error: setting = 5; break;
    case dpk_once: setting = 1; break;
    // Covers dpk_default as well as any id not listed: back to the default.
    default: setting = 0; break;
  }
  if (is_punct(t, "=")) ++t;
  while (t->kind != dtk_end) {
    if (t->kind == dtk_integer) {
      if (t->overflow || t->value < 0 || t->value > kMaxMessage ||
          set_message_severity(setting, static_cast<int>(t->value), 0) != 0)
        warning_at(1236, &t->position);
    } else if (t->kind == dtk_identifier) {
      if (set_severity_by_tag(t->text, setting, 0) != 0) warning_at(1237, &t->position);
    } else {
      warning_at(1238, &t->position);
    }
    ++t;
    if (t->kind == dtk_end) break;
    // Items before the syntax error keep their new settings. A comma at the end of the list is
    // accepted, because the loop then meets dtk_end.
    if (!is_punct(t, ",")) {
      warning_at(254, &t->position);
      bad = true;
      break;
    }
    ++t;
  }
  diag_setting_seq = saved_seq;
  return bad;
}

void set_severity_by_option_kind(int action, int n) {
  switch (action) {
    case 1: case 2: case 3: set_message_severity(ds_warning, n, 1); break;
    case 4: case 5: set_message_severity(2, n, 1); break;
    case 6: set_message_severity(0, n, 1); break;
    case 7:
      // The message returns to its default for now; the mark makes take_once_then_remark lower it
      // after its first report.
      message_once_then_remark.set(n);
      set_message_severity(0, n, 1);
      break;
    case 8: set_message_severity(ds_error, n, 1); break;
    default: break;
  }
}

bool take_once_then_remark(int n) {
  if (n < 0 || n >= kMessageCount || !message_once_then_remark.test(n)) return false;
  // The mark is consumed, so the change happens once. The tables are written directly, which
  // leaves no record for the replay.
  message_once_then_remark.clear(n);
  message_severity_setting[n] = ds_remark;
  message_default_setting[n] = ds_remark;
  return true;
}

// Reads "( action : list ; action : list )". For "(disable: 4100 4101; once: 4068)", messages 828
// and 178 are suppressed and 162 is marked for one report.
void ms_warning_pragma(const diag_pragma_token* t) {
  std::uint32_t saved_seq = diag_setting_seq;
  diag_setting_seq = t->position.seq;
  if (!is_punct(t, "(")) {
    error_at(126, &t->position);
    diag_setting_seq = saved_seq;
    return;
  }
  ++t;
  for (;;) {
    // An action.
    int action;
    if (is_punct(t, ")")) break;
    if (t->kind == dtk_end) {
      error_at(18, &t->position);
      break;
    }
    if (is_identifier(t, "disable")) action = 5;
    else if (is_identifier(t, "default")) action = 6;
    else if (is_identifier(t, "once")) action = 7;
    else if (is_identifier(t, "error")) action = 8;
    else {
      std::int64_t level = token_number(t);
      // An unknown word gives -1 from token_number and so is refused here together with levels
      // above 4.
      if (level < 0 || level > 4) {
        warning_at(1631, &t->position);
        break;
      }
      action = static_cast<int>(level);
    }
    ++t;
    if (!is_punct(t, ":")) {
      warning_at(1631, &t->position);
      break;
    }
    ++t;
    // Its list, up to ";" (the next action), ")" or the end.
    bool syntax_error = false;
    while (t->kind != dtk_end && !is_punct(t, ")") && !is_punct(t, ";")) {
      // Commas are skipped like blanks, so "4100 4101" and "4100,,4101" mean the same.
      if (is_punct(t, ",")) {
        ++t;
        continue;
      }
      std::int64_t w = token_number(t);
      // A number without a row in the map is passed over without a message.
      if (w >= 0) {
        // Mapped messages take the action itself, so that "error" makes
        // them errors.
        if (const ms_warning_row* row = find_ms_warning(w))
          for (int m : row->messages)
            if (m) set_severity_by_option_kind(action, m);
      } else if (t->kind == dtk_identifier && t->text[0] == 'e' && t->text[1] &&
                 std::strspn(t->text + 1, "0123456789") == std::strlen(t->text + 1)) {
        long n = std::strtol(t->text + 1, nullptr, 10);
        if (std::strlen(t->text + 1) > 4 || n > kMaxMessage) {
          warning_at(1631, &t->position);
          syntax_error = true;
          break;
        }
        set_severity_by_option_kind(action, static_cast<int>(n));
      } else if (t->kind == dtk_identifier) {
        break;  // the next action without a separator
      } else {
        warning_at(1631, &t->position);
        syntax_error = true;
        break;
      }
      ++t;
    }
    if (syntax_error) break;
    if (is_punct(t, ";")) ++t;
  }
  // Each way out of the loop is a break, so the saved position is restored here after errors too.
  diag_setting_seq = saved_seq;
}

void message_pragma(const diag_pragma_token* t) {
  std::fflush(stderr);
  if (!is_punct(t, "(")) {
    error_at(126, &t->position);
    return;
  }
  ++t;
  for (;; ++t) {
    if (is_punct(t, ")")) break;
    if (t->kind == dtk_end) {
      error_at(18, &t->position);
      break;
    }
    if (t->kind == dtk_string) {
      // Written by length, so a null byte inside the literal does not cut it short. Several
      // strings run together: ("a" "b", "c") prints abc.
      if (message_pragma_output_enabled) std::fwrite(t->text, 1, t->length, stdout);
    } else if (!is_punct(t, ",")) {
      warning_at(1632, &t->position);
      break;
    }
  }
  if (message_pragma_output_enabled) {
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
}

// ---------------------------------------------------------------- repeats

std::uint32_t position_message_hash(const source_position* pos, int severity, int n) {
  std::uint32_t seq = pos ? pos->seq : 0;
  std::uint32_t col = pos ? pos->column : 0;
  return ((seq + 1u) * (col + 1u) * static_cast<std::uint32_t>(severity + 1) *
          static_cast<std::uint32_t>(n)) % kRepeatBuckets;
}

// Does not look for an existing record; suppress_repeat_in_instantiation calls it only when its
// own search found none. The record is linked both into its bucket and into repeat_order.
void note_message_at_position(int severity, const source_position* pos, int n) {
  auto* r = static_cast<repeat_record*>(alloc_in_region(sizeof(repeat_record), 0));
  repeat_order.push_back(r);
  r->v.n = n;
  r->v.severity = severity;
  r->v.seq = pos ? pos->seq : 0;
  r->v.column = pos ? pos->column : 0;
  std::uint32_t b = position_message_hash(pos, severity, n);
  r->next = repeat_table[b];
  repeat_table[b] = r;
}

bool message_seen_at_position(int n, const source_position* pos, int severity) {
  repeat_record* r = find_repeat(n, severity, pos ? pos->seq : 0, pos ? pos->column : 0);
  if (!r) return false;
  int key = innermost_scope_number();
  // The first hit in a new scope restarts the count and returns true. Further hits in the same
  // scope return true while the count is within error_limit: with 50, the next fifty do and the
  // one after that returns false.
  if (key == r->v.key) {
    ++r->v.count;
    return r->v.count <= error_limit;
  }
  r->v.key = key;
  r->v.count = 0;
  return true;
}

int diag_repeat_reads = 0;

std::size_t repeat_record_count() { return repeat_order.size(); }

// Returns copies, so the result stays valid when the table is reset. A start beyond the end gives
// an empty vector.
std::vector<repeat_record_values> repeat_records_from(std::size_t first) {
  std::vector<repeat_record_values> out;
  for (std::size_t i = first; i < repeat_order.size(); ++i) {
    out.push_back(repeat_order[i]->v);
  }
  return out;
}

void add_repeat_record(const repeat_record_values& v) {
  source_position p{v.seq, v.column};
  note_message_at_position(v.severity, &p, v.n);
  // Adds the saved key and count. The fields that chose the bucket are equal in both, so the
  // record stays where it can be found.
  repeat_order.back()->v = v;
}

std::string message_settings_image() {
  std::string out;
  // Values go in as raw memory in a fixed order without names or sizes, so images compare
  // meaningfully only between builds with the same table sizes and order. A new setting that
  // affects output must be added, or runs that differ in it compare equal.
  auto put = [&out](const void* p, std::size_t size) { out.append(static_cast<const char*>(p), size); };
  put(message_severity_setting, sizeof message_severity_setting);
  put(message_default_setting, sizeof message_default_setting);
  put(message_once, sizeof message_once);
  put(&message_once_then_remark, sizeof message_once_then_remark);
  put(&message_upgraded, sizeof message_upgraded);
  const int values[] = {reporting_threshold, warnings_as_errors_level, strict_discretionary_severity,
                        strict_error_severity, anachronism_severity, message_pragma_output_enabled,
                        error_limit, context_limit, display_error_number, brief_diagnostics,
                        template_typedefs_in_diagnostics, ctrl_num(CTRL_diag), ctrl_num(CTRL_mserrors),
                        ctrl_num(CTRL_nosyswarn), ctrl_num(CTRL_diaglimit), ctrl_num(CTRL_quit)};
  put(values, sizeof values);
  return out;
}

bool suppress_repeat_in_instantiation(int kind, int severity, const source_position* pos, int n) {
  if (severity >= ds_catastrophe) return false;
  // These parts belong to the primary message before them and share its fate, so that no note
  // appears without its message.
  if (kind == dgk_supplement || kind == dgk_group_end || kind == dgk_context_end) return group_suppressed;
  repeat_record* r = nullptr;
  if (scope_stack_in_use()) {
    r = find_repeat(n, severity, pos ? pos->seq : 0, pos ? pos->column : 0);
    if (r) {
      int key = innermost_scope_number();
      bool drop;
      if (key == r->v.key) {
        ++r->v.count;
        // Past error_limit repeats in one scope the message is let through again.
        drop = r->v.count <= error_limit;
      } else {
        r->v.key = key;
        r->v.count = 0;
        drop = true;
      }
      if (drop) {
        group_suppressed = true;
        return true;
      }
    }
  }
  // Recorded only when no record exists, so a repeat let through does not add a second one for the
  // same key.
  if (!r && (in_template_or_instantiation_scope() || diag_repeat_reads > 0)) note_message_at_position(severity, pos, n);
  group_suppressed = false;
  return false;
}

// ---------------------------------------------------------------- set-up

void init_diagnostics_early() {
  diag_stream = stderr;
  reset_diag_printer();
  in_catastrophe = 0;
  reporting_threshold = ds_warning;
  error_limit = 50;
  context_limit = 10;
  strict_error_severity = ds_warning;
  strict_discretionary_severity = ds_warning;
  anachronism_severity = ds_error;
  remark_count = warning_count = error_count = catastrophe_count = upgraded_error_count = 0;
  brief_diagnostics = 0;
  display_error_number = 0;
  wrap_diagnostics_setting = 0;
  show_context_for_catastrophe = 1;
  template_typedefs_in_diagnostics = 0;
  free_message_segments();
  std::memset(message_default_setting, 0, sizeof message_default_setting);
  std::memset(message_severity_setting, 0, sizeof message_severity_setting);
  std::memset(message_once, 0, sizeof message_once);
  std::memset(&message_setting_changed, 0, sizeof message_setting_changed);
  std::memset(&message_once_then_remark, 0, sizeof message_once_then_remark);
  std::memset(&message_upgraded, 0, sizeof message_upgraded);
  warnings_as_errors_level = 0;
  diag_suppressed_by_limit = false;
  // The records came from a region, so the pointers are just dropped and nothing is freed here.
  change_head = change_tail = replay_cursor = nullptr;
  replayed_seq = 0;
  replay_running = false;
  diag_setting_seq = 0;
  snapshot_stack.clear();
  cmd_line_macro_definition = nullptr;
  close_echo_line_buffer();
}

// Nothing to register until precompiled headers are supported.
void init_diagnostics_module() {}

// The counters are cleared here, for units named on the command line only:
// a unit opened on demand in the middle of a run must not lose the errors
// counted so far.
void reset_diagnostics() {
  remark_count = warning_count = error_count = catastrophe_count = upgraded_error_count = 0;
}

void init_diagnostics_for_tu() {
  // The table and repeat_order point to the same records and have to be emptied together.
  std::memset(repeat_table, 0, sizeof repeat_table);
  // Swapping with an empty vector gives the storage back, which clear() would keep.
  std::vector<repeat_record*>().swap(repeat_order);
  std::memset(message_issued, 0, sizeof message_issued);
  // Makes the message limit count anew for each unit.
  std::memset(message_issue_count, 0, sizeof message_issue_count);
  group_suppressed = false;
  reset_line_offset_tables();
  reset_diag_printer();
}
