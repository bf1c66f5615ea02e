// The language settings the expression parser reads, in one place.
#pragma once

#include "cfe/driver/fe_options.h"
#include "cfe/driver/fe_settings.h"

inline bool ex_cplusplus() { return fe_settings.language_dialect == dialect_cpp; }
inline bool ex_old_c() { return fe_settings.language_dialect == dialect_knr_c; }
// A minimum, not an exact match: later C standards pass as well. C++ answers false whatever its
// number, so 201103 in C++ is not C99 here.
inline bool ex_c99() { return !ex_cplusplus() && fe_settings.std_version >= 199901; }
// The dialect test keeps this and ex_gnu_cpp apart: at most one of them holds, even if both mode
// settings are nonzero.
inline bool ex_gnu_c() { return fe_settings.gnu_c_mode != 0 && !ex_cplusplus(); }
inline bool ex_gnu_cpp() { return fe_settings.gnu_cpp_mode != 0 && ex_cplusplus(); }
inline bool ex_gnu_mode() { return ex_gnu_c() || ex_gnu_cpp(); }
inline long ex_gnu_version() { return fe_settings.gnu_version; }
inline bool ex_microsoft() { return fe_settings.microsoft_mode != 0; }
inline long ex_microsoft_version() { return fe_settings.microsoft_version; }
inline bool ex_microsoft_bugs() { return fe_switch(opt_microsoft_bugs) != 0; }
inline bool ex_strict() { return fe_settings.strict_mode != 0; }
inline bool ex_svr4() { return fe_settings.svr4_mode != 0; }
inline bool ex_cfront() {
  return fe_settings.cfront_2_1_mode != 0 || fe_settings.cfront_3_0_mode != 0;
}
inline bool ex_clang() { return fe_settings.clang_mode != 0; }
inline bool ex_cli() { return fe_settings.cppcli_enabled != 0 || fe_settings.cppcx_enabled != 0; }
// Later C++ standards pass too. The dialect test matters because C shares std_version: C11's
// 201112 exceeds 201103 but must not turn on C++ rules.
inline bool ex_cpp11() { return ex_cplusplus() && fe_settings.std_version >= 201103; }
// The C++11 features the expression rules name.
inline bool ex_cxx_constexpr() { return ex_cpp11(); }
inline bool ex_cxx_generalized_initializers() { return ex_cpp11(); }
// Reduces the switch to on or off; code that needs the switch's actual value must call fe_switch
// itself.
inline bool ex_option(fe_option_number n) { return fe_switch(n) != 0; }
// Enumeration types count among the integral types of the messages.
inline bool ex_enums_are_integral() { return !ex_cplusplus(); }
