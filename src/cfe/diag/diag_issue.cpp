// Issuing and printing numbered front-end diagnostics.
#include "cfe/diag/diag_issue.h"

#include <cstdlib>
#include <cstring>

#include "cfe/diag/diag_catalogue.h"
#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_echo.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/driver/ctrl_to_fe.h"
#include "cfe/diag/diag_inserts.h"
#include "cfe/driver/host_envir.h"
#include "cfe/diag/line_map.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/names/scope_stack.h"
#include "cfe/driver/trans_unit.h"
#include "com/driver/controls.h"

// Decides whether a numbered message is reported, renders its inserts, prints it and ends the run
// when the severity or the error count calls for it. Messages normally enter through
// issue_diagnostic, which filters them and passes survivors to format_and_print_diagnostic; that
// builds the text in a shared buffer and writes it out when the outermost print finishes. A
// group's head saves the position, severity, threshold and drop decision that its later lines
// reuse, so the head must come first and the end last. Command-line and internal errors skip the
// filters and go straight to the printer.
int remark_count;
int warning_count;
int error_count;
int catastrophe_count;
// These errors are included in error_count as well, which is why settled_diag_severity subtracts
// them.
int upgraded_error_count;
// While positive, messages below a catastrophe are not printed; heads that would be errors are
// just counted in diag_trial_errors.
int diag_trial_depth;
int diag_trial_errors;

// Compared with error_count plus catastrophe_count, so warnings upgraded to errors use it up too.
int error_limit = 50;
int context_limit = 10;
int display_error_number;
int brief_diagnostics;
// Null stands for stderr.
std::FILE* diag_stream;

// Set by the first catastrophe, so that a second one raised while it is being reported ends the
// run at once.
int in_catastrophe;
int in_internal_error;
int show_context_for_catastrophe = 1;

fe_text_buffer* diag_output_buffer;
// Above zero while a message is being built. A print started inside another adds to the same
// buffer, and the outermost one writes it.
int diag_print_depth;
// Gets the text after it has gone to the stream. The text is the shared buffer, reused for the
// next message, so a hook must copy what it wants to keep.
void (*diag_output_copy_hook)(const char* text, std::size_t length, std::uint32_t seq);

namespace {

// Group state: what the lines of kinds 2, 3 and 5 take from their head.
source_position group_position;
// False when the head had no position; the group's later lines then have none either.
bool group_has_position;
int group_severity;
int group_threshold;
// Set when the head was not reported, so that its supplements and end vanish with it.
bool group_dropped;

// The position of the message that began the block being printed.
std::uint32_t block_seq;

// Set while the main line of a message with context lines is printed.
bool context_block_active;

// The position whose source line the header found, for the echo that
// follows the message (kind 0) or the end of its group (kind 3).
source_position echo_position;
bool echo_pending;

// The severity the issuing code gave the message being printed, before any
// setting replaced it.
int issuing_severity;


// A second threshold, applied in the printer after issue_diagnostic has let the message through. A
// message stopped here produces no text and is not counted, because the counting is done in the
// header.
int print_threshold() {
  switch (ctrl_num(CTRL_diag)) {
    case 0: return ds_discretionary;
    case 2: return ds_remark;
    default: return ds_warning;
  }
}

void append(const char* text) { append_string_to_text_buffer(diag_output_buffer, text); }

void append_number(long n) {
  char num[24];
  std::snprintf(num, sizeof num, "%ld", n);
  append(num);
}

}  // namespace

// Needs the segments that parse_message_text has just built and slots that are already filled.
// Unquoted string segments receive no text here.
void render_message_inserts(const source_position* message_position) {
  for (message_segment* seg = message_segment_list; seg && seg->kind != sgk_end; seg = seg->next) {
    switch (seg->kind) {
      case sgk_string:
        if (seg->quoted) {
          segment_append(seg, "\"");
          segment_mark_quote_start(seg);
          // A null string leaves an empty pair of quotes.
          if (const char* s = diag_inserts.strings[seg->index]) segment_append(seg, s);
          segment_mark_quote_end(seg);
          segment_append(seg, "\"");
        }
        break;
      case sgk_type:
        display_type_insert(seg, diag_inserts.types[seg->index]);
        break;
      case sgk_entity:
        display_entity_insert(seg, diag_inserts.entities[seg->index], message_position);
        break;
      case sgk_position:
        display_position_insert(seg, diag_inserts.positions[seg->index], message_position, "", "",
                                "");
        break;
      default:
        break;
    }
  }
}

namespace {

void write_message_header(int n, const source_position* pos, int severity, bool upgraded) {
  bool with_position = pos && pos->seq != 0;
  // Cleared first, so a message without a position cannot echo the line of an earlier one.
  echo_pending = false;
  if (with_position) {
    const char* file = nullptr;
    const char* full = nullptr;
    std::uint32_t line = 0;
    int at_end = 0;
    position_file_and_line(pos->seq, &file, &full, &line, &at_end);
    // At the end of the source there is no line to show, so the echo stays off.
    if (at_end) {
      append(message_text(1505));  // "At end of source"
    } else {
      echo_position = *pos;
      echo_pending = true;
      write_position_prefix(diag_output_buffer, line, file, pos->column);
    }
    append(": ");
  }
  // Supplements and context lines have no header, so a group counts once, under its head. The
  // severity is the one after upgrading: an upgraded warning raises error_count, not
  // warning_count.
  switch (severity) {
    case ds_remark: ++remark_count; break;
    case ds_warning: ++warning_count; break;
    case ds_discretionary:
    case ds_error:
      ++error_count;
      if (upgraded) ++upgraded_error_count;
      break;
    case ds_catastrophe:
    case ds_command_line:
    case ds_internal: ++catastrophe_count; break;
    default: break;
  }
  append(severity_label(severity, with_position));
  // Number 0 is used for internal errors and is not shown. Message 20 adds " 20-D" when
  // discretionary and " 20" otherwise.
  if (display_error_number && n != 0) {
    append(" ");
    append_number(n);
    append(message_text(severity == ds_discretionary ? 1521 : 1522));  // "-D" or ""
  }
  append(": ");
}

void write_buffer_out() {
  std::FILE* out = diag_stream ? diag_stream : stderr;
  std::fwrite(diag_output_buffer->data, 1, diag_output_buffer->length, out);
  // Flushed at once, since the run may end right after this message.
  std::fflush(out);
  if (diag_output_copy_hook) diag_output_copy_hook(diag_output_buffer->data, diag_output_buffer->length, block_seq);
  diag_output_buffer->length = 0;
}

void flush_raw_listing_line() {
  if (flush_pending_raw_listing_line) flush_pending_raw_listing_line();
}

// The top-level source file of a position in a unit other than the first,
// when several units are compiled; null otherwise. The first top-level
// record is the first unit's primary source file.
il_source_file* secondary_unit_file(const source_position* pos) {
  if (!primary_tu || !primary_tu->next || !pos || pos->seq == 0) return nullptr;
  il_source_file* top = file_record_for_sequence(pos->seq);
  return top && top != source_file_list ? top : nullptr;
}

// The instantiation whose definition is being read: messages issued in it
// get a context line naming it and where it was asked for.
const fe_symbol* instantiation_entity;
source_position instantiation_requested_at;

// One instantiation is held at a time, so this is 0 or 1.
int count_context_lines() { return instantiation_entity ? 1 : 0; }

}  // namespace

// The position is copied, but the symbol is kept by pointer and must stay valid while the context
// is set. A null instance ends the context.
void set_instantiation_context(const fe_symbol* instance, const source_position* requested_at) {
  instantiation_entity = instance;
  instantiation_requested_at = requested_at ? *requested_at : source_position{};
}

const fe_symbol* instantiation_context_entity() { return instantiation_entity; }
source_position instantiation_context_position() { return instantiation_requested_at; }

int settled_diag_severity() {
  // Errors that are merely upgraded warnings settle as a warning: with two errors, both upgraded,
  // 2 - 2 is 0 and the next test answers.
  if (error_count - upgraded_error_count > 0 || catastrophe_count > 0) return ds_error;
  if (warning_count > 0 || upgraded_error_count > 0) return ds_warning;
  if (remark_count > 0) return ds_remark;
  return ds_supplement;
}

// Drops a half-built message and the group state, but keeps the message counts and the trial
// state.
void reset_diag_printer() {
  diag_print_depth = 0;
  context_block_active = false;
  echo_pending = false;
  group_dropped = false;
  group_has_position = false;
  group_severity = 0;
  if (diag_output_buffer) diag_output_buffer->length = 0;
}

// Must hold before the stack is indexed; a negative depth means no scope is open.
bool scope_stack_in_use() { return scope_stack && scope_stack_depth >= 0; }

int innermost_scope_number() { return scope_stack_in_use() ? scope_stack[scope_stack_depth].number : 0; }

bool in_template_or_instantiation_scope() {
  if (!scope_stack_in_use()) return false;
  if (template_scope_depth >= 0) return true;
  scope_kind k = scope_stack[scope_stack_depth].kind;
  return k == sck_template_instantiation || k == sck_instantiation_context;
}

void write_position_prefix(fe_text_buffer* out, unsigned line, const char* file_name,
                           unsigned column) {
  char num[24];
  if (std::strcmp(file_name, "-") == 0) {
    // Standard input: "Line N", and ", col. C" with a column.
    append_string_to_text_buffer(out, message_text(1506));
    std::snprintf(num, sizeof num, " %u", line);
    append_string_to_text_buffer(out, num);
    if (column != 0) {
      append_string_to_text_buffer(out, ", ");
      append_string_to_text_buffer(out, message_text(1508));
      std::snprintf(num, sizeof num, " %u", column - 1);
      append_string_to_text_buffer(out, num);
    }
    return;
  }
  // File names are shown as the host spells them ('/' separates), made
  // printable.
  append_string_to_text_buffer(out, printable_host_string(file_name));
  std::snprintf(num, sizeof num, "(%u", line);
  append_string_to_text_buffer(out, num);
  if (column != 0) {
    std::snprintf(num, sizeof num, ",%u)", column - 1);
    append_string_to_text_buffer(out, num);
  } else {
    append_string_to_text_buffer(out, ")");
  }
}

// Heads settle their own severity and threshold, while supplements and ends inherit them, so
// severity and pos passed with those are ignored, apart from the position of supplement 456. The
// message then faces the trial, threshold, limit, once and repeat tests in turn.
void issue_diagnostic(int n, const source_position* pos, int severity, int kind) {
  source_position own_copy{};
  bool own = false;
  // This supplement is printed with its own position, which must be saved before pos is replaced
  // by the group's.
  if (kind == dgk_supplement && n == 456 && pos) {
    own_copy = *pos;
    own = true;
  }
  // A context line counts as a head because it starts a block of its own with fresh group state.
  bool head = kind == dgk_single || kind == dgk_group_head || kind == dgk_context;
  // Kept from before the settings change it, so the printer can tell a warning made into an error
  // from a genuine error.
  int default_severity = severity;
  int threshold;
  if (head) {
    effective_message_severity(n, &severity);
    threshold = reporting_threshold_at(pos);
    if (kind != dgk_single) {
      group_has_position = pos != nullptr;
      // Copied, because the caller's position need not last until the group ends.
      if (pos) group_position = *pos;
      group_severity = severity;
      group_dropped = false;
    }
    group_threshold = threshold;
  } else {
    if (group_dropped) return;
    pos = group_has_position ? &group_position : nullptr;
    severity = group_severity;
    threshold = group_threshold;
  }

  // A catastrophe goes through even during a trial. The settled severity is used here, so a
  // setting that changes it also changes whether the message counts as a trial error.
  if (diag_trial_depth > 0 && severity < ds_catastrophe) {
    if (head && severity >= ds_discretionary) ++diag_trial_errors;
    if (kind == dgk_group_head || kind == dgk_context) group_dropped = true;
    return;
  }
  bool drop = severity < threshold;
  // The limit is consulted after the threshold test has passed, and not for catastrophes or when
  // just errors are reported.
  if (!drop && threshold < ds_error && severity < ds_catastrophe && message_limit_reached(n)) {
    diag_suppressed_by_limit = true;
    drop = true;
  }
  if (!drop) {
    // The once setting holds back warnings and lesser messages, not errors. The issued mark is set
    // before the repeat test below, so a message dropped there still counts as issued.
    if (severity <= ds_warning && message_once[n] && message_issued[n]) drop = true;
    message_issued[n] = 1;
  }
  if (!drop && suppress_repeat_in_instantiation(kind, severity, pos, n)) drop = true;
  if (drop) {
    // Without this mark the supplements would appear with no head above them.
    if (kind == dgk_group_head || kind == dgk_context) group_dropped = true;
    return;
  }
  ++message_issue_count[n];

  // While this is set, message 1006 with the definition's text takes the place of the current
  // message, and that call ends the run.
  if (cmd_line_macro_definition) command_line_error_str(1006, cmd_line_macro_definition);

  // Restricted to singles and group heads, because a catastrophe's own context lines carry the
  // same severity and would otherwise trip the guard.
  if (severity == ds_catastrophe && (kind == dgk_single || kind == dgk_group_head)) {
    if (in_catastrophe) {
      std::FILE* out = diag_stream ? diag_stream : stderr;
      std::fprintf(out, "%s\n", message_text(1525));
      exit_compilation(ds_catastrophe);
    }
    in_catastrophe = 1;
  }

  if (head) issuing_severity = default_severity;
  // The ends of groups and contexts have no text of their own, so no message is looked up for
  // them.
  parse_message_text(kind == dgk_group_end || kind == dgk_context_end ? "" : message_text(n));
  render_message_inserts(pos);

  // Group heads, supplements and context lines are printed and done. This return also stops the
  // recursion, since context lines issued below do not gather context again.
  if (kind != dgk_single && kind != dgk_group_end) {
    format_and_print_diagnostic(n, own ? &own_copy : pos, severity, kind);
    return;
  }
  if (severity == ds_catastrophe && !show_context_for_catastrophe) {
    format_and_print_diagnostic(n, pos, severity, kind);
    return;
  }
  il_source_file* secondary = secondary_unit_file(pos);
  int contexts = count_context_lines() + (secondary ? 1 : 0);
  // Tells the printer that the block goes on: no blank line, no exit and no limit check yet.
  // Otherwise a catastrophe would end the run before its context lines appeared.
  context_block_active = contexts != 0;
  format_and_print_diagnostic(n, pos, severity, kind);
  context_block_active = false;
  if (contexts == 0) return;
  // A single context line serves as the block's head itself. With two, message 455 becomes the
  // head and 685 and 1078 follow as supplements.
  if (contexts != 1) {
    clear_diag_inserts();
    issue_diagnostic(455, pos, severity, dgk_context);  // "detected during:"
  }
  if (instantiation_entity) {
    // The slots still hold the main message's inserts and must be emptied before they are filled
    // for the context line.
    clear_diag_inserts();
    diag_inserts.entities[1] = instantiation_entity;
    diag_inserts.positions[1] = &instantiation_requested_at;
    issue_diagnostic(685, pos, severity, contexts == 1 ? dgk_context : dgk_supplement);
  }
  if (secondary) {
    clear_diag_inserts();
    diag_inserts.strings[1] = printable_host_string(source_file_record_name(secondary));
    if (contexts == 1)
      issue_diagnostic(1077, pos, severity, dgk_context);
    else
      issue_diagnostic(1078, pos, severity, dgk_supplement);
  }
  // The block's end takes the saved group state.
  clear_diag_inserts();
  // The null position and low severity passed here are replaced by those saved from the context's
  // head, so a catastrophe held back above ends the run at this point.
  issue_diagnostic(0, nullptr, ds_supplement, dgk_context_end);
}

// Builds one line or group part in the shared buffer, then, at the end of a block, decides whether
// the run goes on. That decision is made even if the print threshold kept the text back.
void format_and_print_diagnostic(int n, const source_position* pos, int severity, int kind) {
  // The outermost print starts with an empty buffer; a nested one must leave the text already
  // gathered.
  if (diag_print_depth == 0) {
    if (!diag_output_buffer) diag_output_buffer = create_text_buffer(1024);
    clear_text_buffer(diag_output_buffer);
    block_seq = pos ? pos->seq : 0;
  }
  ++diag_print_depth;
  bool ends_block = kind == dgk_single || kind == dgk_group_end || kind == dgk_context_end;
  if (severity >= print_threshold()) {
    if (severity == ds_warning) warning_printed = true;
    if (severity == ds_remark) remark_printed = true;
    take_once_then_remark(n);
    int printed = upgrade_severity(severity, n);
    // Upgraded now, or earlier (the setting then made it an error before
    // it reached the printer).
    bool upgraded = (printed != severity) ||
                    (printed == ds_error && message_upgraded_to_error(n) && issuing_severity <= ds_warning);
    severity = printed;
    if (kind == dgk_supplement) append("            ");
    if (kind == dgk_context) append("          ");
    if (kind == dgk_single || kind == dgk_group_head) {
      write_message_header(n, pos, severity, upgraded);
    } else if ((kind == dgk_supplement && n == 456) || (kind == dgk_context && n == 685)) {
      // These two lines show their position in front of their text, but only when it has a column.
      if (pos && pos->seq != 0 && pos->column != 0) {
        const char* file = nullptr;
        const char* full = nullptr;
        std::uint32_t line = 0;
        int at_end = 0;
        position_file_and_line(pos->seq, &file, &full, &line, &at_end);
        write_position_prefix(diag_output_buffer, line, file, pos->column);
        append(": ");
      }
    }
    if (kind != dgk_group_end && kind != dgk_context_end) {
      std::size_t count = 0;
      render_message_text(diag_output_buffer, &count);
      if (raw_listing_file) write_raw_listing_message(severity, kind, pos);
    }
    // A group's source line waits for the end of the group, so it appears below the supplements.
    // The flag is cleared even when the brief or mserrors setting holds the echo back.
    if ((kind == dgk_single || kind == dgk_group_end) && echo_pending) {
      echo_pending = false;
      if (!brief_diagnostics && !ctrl_num(CTRL_mserrors))
        echo_reread_line(diag_output_buffer, &echo_position);
    }
    // The blank line closes the whole block; with context lines to come it is left to the context
    // end.
    if (ends_block && !context_block_active && !brief_diagnostics) append("\n");
  }
  // Must come before the exits below, or the last message would be lost with the run.
  if (--diag_print_depth == 0) write_buffer_out();
  if (!ends_block || context_block_active) return;
  if (severity >= ds_catastrophe) {
    flush_raw_listing_line();
    exit_compilation(severity);
  }
  // With the limit at 50, the block that brings the total to 50 is still printed in full and then
  // the run ends.
  if (error_count + catastrophe_count >= error_limit) {
    std::FILE* out = diag_stream ? diag_stream : stderr;
    std::fprintf(out, "%s\n", message_text(1523));  // "Error limit reached."
    std::fflush(out);
    if (raw_listing_file) std::fputs("C \"\" 0 0 error limit reached\n", raw_listing_file);
    flush_raw_listing_line();
    exit_compilation(ds_catastrophe);
  }
}

// Avoids issue_diagnostic, so no setting, limit or trial can hold the message back. A second
// internal error raised during the first prints one plain line and exits.
void fe_internal_error(const char* text) {
  if (in_internal_error) {
    std::FILE* out = diag_stream ? diag_stream : stderr;
    std::fprintf(out, "%s: %s\n", message_text(1524), text);
    exit_compilation(ds_internal);
  }
  in_internal_error = 1;
  clear_diag_inserts();
  diag_inserts.strings[1] = text;
  // The text travels as a string insert, so percent signs in it are not read as insert codes.
  parse_message_text("%s");
  // Writes out a message that was interrupted and resets the depth. At a higher depth the printer
  // would take this message as nested and leave it unwritten in the buffer.
  if (diag_print_depth > 0) {
    write_buffer_out();
    diag_print_depth = 0;
  }
  issuing_severity = ds_internal;
  format_and_print_diagnostic(0, &error_position, ds_internal, dgk_single);
  exit_compilation(ds_internal);  // not reached: the printer ends the run
}

void assertion_failed(const char* file_name, int line) {
  // Only the last 412 characters of a long file name.
  std::size_t len = std::strlen(file_name);
  // Keeps the end of the path, which tells files apart best, and leaves 100 of the 512 bytes for
  // the fixed words and the line number. A name of 500 characters loses its first 88.
  if (len > 412) file_name += len - 412;
  char text[512];
  std::snprintf(text, sizeof text, "assertion failed at: \"%s\", line %d\n", file_name, line);
  fe_internal_error(text);
}

namespace {
void print_command_line_message(int n, const char* text, int severity) {
  clear_diag_inserts();
  // The message's own text is passed as an insert and joined with the argument, so insert codes
  // inside it are not expanded.
  diag_inserts.strings[1] = message_text(n);
  diag_inserts.strings[2] = text ? text : "";
  parse_message_text("%s1%s2");
  // Overwrites the shared current position with an empty one, so the header shows no file or line.
  error_position = null_source_position;
  error_position.column = 1;
  issuing_severity = severity;
  format_and_print_diagnostic(n, &error_position, severity, dgk_single);
}
}  // namespace

void command_line_error_str(int n, const char* text) {
  print_command_line_message(n, text, ds_command_line);
  exit_compilation(ds_command_line);  // not reached: the printer ends the run
}

void command_line_error(int n) { command_line_error_str(n, ""); }

// Returns only if the settings lower the message below a discretionary error; otherwise it ends
// the run like command_line_error_str.
void command_line_diag_str(int n, const char* text) {
  int severity = ds_discretionary;
  effective_message_severity(n, &severity);
  if (severity >= ds_discretionary) command_line_error_str(n, text);
  print_command_line_message(n, text, severity);
}
