// The language-mode questions that declaration processing asks on nearly
// every line, as one-liners over the front-end settings.
#pragma once

#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_settings.h"

inline bool cpp_mode() { return fe_settings.language_dialect == dialect_cpp; }
inline bool c_mode() { return fe_settings.language_dialect != dialect_cpp; }
inline bool old_c_mode() { return fe_settings.language_dialect == dialect_knr_c; }
// The C99 rules: C at level 199901 or later, or C++ with the C99 extensions.
inline bool c99_rules() {
  return (c_mode() && fe_settings.std_version >= 199901) || (cpp_mode() && fe_settings.c99_extensions_in_cpp);
}
inline bool c11_mode() { return c_mode() && fe_settings.std_version >= 201112; }
inline bool cpp11_mode() { return cpp_mode() && fe_settings.std_version >= 201103; }
inline bool cpp14_mode() { return cpp_mode() && fe_settings.std_version >= 201400; }
inline bool gnu_c_mode() { return fe_settings.gnu_c_mode && c_mode(); }
inline bool gnu_cpp_mode() { return fe_settings.gnu_cpp_mode && cpp_mode(); }
inline bool gnu_mode() { return fe_settings.gnu_c_mode || fe_settings.gnu_cpp_mode; }
inline long gnu_version() { return fe_settings.gnu_version; }
inline bool microsoft_mode() { return fe_settings.microsoft_mode != 0; }
inline long microsoft_version() { return fe_settings.microsoft_version; }
inline bool microsoft_bugs() { return fe_settings.sw[opt_microsoft_bugs] != 0; }
inline bool cfront_mode() { return fe_settings.cfront_2_1_mode || fe_settings.cfront_3_0_mode; }
inline bool strict_mode() { return fe_settings.strict_mode != 0; }
inline bool cli_mode() { return fe_settings.cppcli_enabled || fe_settings.cppcx_enabled; }
inline bool report_gnu_extensions() { return fe_settings.sw[opt_report_gnu_extensions] != 0; }

// The strict-mode severity: error under "strict", warning under
// "strict_warnings".
inline int strict_severity() { return strict_error_severity; }
// The strict severity in strict mode, else the given one.
inline int strict_or(int otherwise) { return strict_mode() ? strict_error_severity : otherwise; }
inline int strict_discretionary_or(int otherwise) {
  return strict_mode() ? strict_discretionary_severity : otherwise;
}
