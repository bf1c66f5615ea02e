// Back-end message bridge.
#include "cfe/diag/diag_bridge.h"

#include <cstdio>
#include <string>

#include "cfe/diag/diag_catalogue.h"
#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/host_envir.h"

// The limit is consulted only while the threshold lets something below an error through. A message
// stopped by it sets diag_suppressed_by_limit; one below the threshold leaves no trace.
bool diag_message_enabled(int severity, int n) {
  if (severity < reporting_threshold) return false;
  if (reporting_threshold < ds_error && message_limit_reached(n)) {
    diag_suppressed_by_limit = true;
    return false;
  }
  return true;
}

const char* diag_bridge_message(int n, int* severity) {
  if (n <= 0 || n >= kMessageCount) return nullptr;
  int s = *severity;
  // Here a setting replaces any severity, not only those up to 5.
  if (message_severity_setting[n] != 0) s = message_severity_setting[n];
  int before_upgrade = s;
  s = upgrade_severity(s, n);
  // *severity still holds the caller's default here, so it must not be overwritten earlier. The
  // second test counts a warning that the settings made an error even when upgrade_severity
  // changed nothing.
  bool upgraded = s != before_upgrade ||
                  (s == ds_error && message_upgraded_to_error(n) && *severity <= ds_warning);
  *severity = s;
  if (!diag_message_enabled(s, n)) return nullptr;
  // "Once" holds back only remarks and warnings; a repeated error is still given.
  if (s <= ds_warning && message_once[n] && message_issued[n]) return nullptr;
  message_issued[n] = 1;
  ++message_issue_count[n];
  if (cmd_line_macro_definition) command_line_error_str(1006, cmd_line_macro_definition);
  if (s == ds_catastrophe) {
    // A second catastrophe while the first is being handled prints message 1525 and ends the
    // compilation, instead of going round again.
    if (in_catastrophe) {
      std::FILE* out = diag_stream ? diag_stream : stderr;
      std::fprintf(out, "%s\n", message_text(1525));
      std::fflush(out);
      exit_compilation(ds_catastrophe);
    }
    in_catastrophe = 1;
  }
  switch (s) {
    case ds_remark: ++remark_count; break;
    case ds_warning: ++warning_count; break;
    case ds_discretionary:
    case ds_error:
      ++error_count;
      if (upgraded) ++upgraded_error_count;
      break;
    default: ++catastrophe_count; break;
  }
  // One buffer serves every call, so that no text is left behind per
  // message.
  static std::string text;
  text = severity_label(s, true);
  text += " " + std::to_string(n) + ": ";
  text += message_text(n);
  return text.c_str();
}
