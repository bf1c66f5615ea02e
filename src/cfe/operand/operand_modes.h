// The language settings the operand layer reads, in one place.
#pragma once

#include "cfe/driver/fe_options.h"
#include "cfe/driver/fe_settings.h"

inline bool op_cplusplus() { return fe_settings.language_dialect == dialect_cpp; }
inline bool op_old_c() { return fe_settings.language_dialect == dialect_knr_c; }
// The test excludes C++ rather than naming C, because a C++ std_version such as 201103 is also
// above 199901.
inline bool op_c99() { return !op_cplusplus() && fe_settings.std_version >= 199901; }
// The language test makes this and op_gnu_cpp exclude each other, so op_gnu_mode holds through one
// of them at a time.
inline bool op_gnu_c() { return fe_settings.gnu_c_mode != 0 && !op_cplusplus(); }
inline bool op_gnu_cpp() { return fe_settings.gnu_cpp_mode != 0 && op_cplusplus(); }
inline bool op_gnu_mode() { return op_gnu_c() || op_gnu_cpp(); }
inline long op_gnu_version() { return fe_settings.gnu_version; }
inline bool op_microsoft() { return fe_settings.microsoft_mode != 0; }
inline bool op_microsoft_bugs() { return fe_switch(opt_microsoft_bugs) != 0; }
inline bool op_strict() { return fe_settings.strict_mode != 0; }
inline bool op_svr4() { return fe_settings.svr4_mode != 0; }
// The C++11 constant-expression rules.
inline bool op_cpp11_constexpr() {
  // The dialect must be tested too: C dates share std_version, and a C unit at 201112 would
  // otherwise pass as C++11.
  return op_cplusplus() && fe_settings.std_version >= 201103;
}
inline bool op_cpp11_sfinae() { return fe_switch(opt_cpp11_sfinae) != 0; }
inline bool op_bool_type_enabled() { return op_cplusplus() && fe_switch(opt_bool) != 0; }
