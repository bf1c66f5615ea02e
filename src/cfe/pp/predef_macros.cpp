// Predefined macros and command-line macro definitions.
#include "cfe/pp/predef_macros.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cfe/driver/ctrl_fe_bridge.h"
#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_init.h"
#include "cfe/driver/fe_options.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/names/identifiers.h"
#include "cfe/pp/if_conditions.h"
#include "cfe/lex/keywords.h"
#include "cfe/lex/line_reader.h"
#include "cfe/pp/macro_defs.h"
#include "cfe/pp/operator_macros.h"
#include "cfe/lex/scanner.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/types/target_desc.h"
#include "cfe/lex/tokens.h"
#include "com/driver/version.h"
#include "pwr/cfe/target_macros.h"

namespace {

// Indexed directly by the integer kind, so the order must match the enumerators from plain char up
// to unsigned long long. The suffix table in max_macro_value follows the same order.
const char* const integer_spellings[] = {
    "char", "signed char", "unsigned char", "short", "unsigned short", "int",
    "unsigned int", "long", "unsigned long", "long long", "unsigned long long",
};

// Shorthand that puts the two flags behind the name and value. By default a macro is protected,
// and process_command_line_macros reports error 564 when such a macro is undefined. Many callers
// pass c_str() of a temporary string, which is valid only until this call returns.
void def(const char* name, const char* value, bool is_protected = true, bool dynamic = false) {
  define_macro_from_strings(dynamic, is_protected, name, value);
}

std::string number(long long v) { return std::to_string(v); }

// "\"QUARN %m %v mode\"" with the mode and the emulated GNU version.
std::string version_text() {
  // The version is packed as major * 10000 + minor * 100 + patch, and a zero patch is dropped:
  // 40803 gives 4.8.3, while 40700 gives 4.7. The quotes are part of the result, so the macro
  // expands to a string literal.
  const front_end_settings& S = fe_settings;
  long v = S.gnu_version;
  std::string version = std::to_string(v / 10000) + "." + std::to_string(v % 10000 / 100);
  if (v % 100) version += "." + std::to_string(v % 100);
  std::string mode = S.gnu_c_mode ? "gcc" : "g++";
  return "\"QUARN " + mode + " " + version + " mode\"";
}

// The largest value of an integer kind, as g++ spells it ("0x7fffffffL").
std::string max_macro_value(an_integer_kind kind) {
  // One entry per kind in enumerator order. Kinds narrower than int have no suffix, because C has
  // no literal suffix for them.
  static const char* const suffixes[] = {"", "", "", "", "", "", "U", "L", "UL", "LL", "ULL"};
  bool is_signed = kind == ik_signed_char || kind == ik_short || kind == ik_int || kind == ik_long ||
                   kind == ik_long_long || (kind == ik_char && targ_has_signed_chars());
  // The top hex digit is 7 for a signed kind, leaving the sign bit clear, and f for an unsigned
  // one.
  std::string v = "0x" + std::string(is_signed ? "7" : "f");
  // Two hex digits per byte, less the leading one already written. A 4-byte int gets seven more,
  // giving 0x7fffffff, and a 4-byte unsigned int gives 0xffffffffU.
  v.append(targ_integer_kind_size(kind) * 2 - 1, 'f');
  // The bound check keeps kinds past unsigned long long from indexing beyond the suffix table;
  // they get no suffix.
  return v + (kind <= ik_unsigned_long_long ? suffixes[kind] : "");
}

// Plain char has no fixed signedness and follows the target's setting. A kind that is not listed
// is answered as signed.
bool kind_is_unsigned(an_integer_kind kind) {
  return kind == ik_unsigned_char || kind == ik_unsigned_short || kind == ik_unsigned_int ||
         kind == ik_unsigned_long || kind == ik_unsigned_long_long || (kind == ik_char && !targ_has_signed_chars());
}

// GNU's limit, size and type macros the target's data model fixes: the
// GNU C++ library's <limits> and its numeric traits are written over them.
void define_gnu_data_model_macros(bool cpp) {
  // This and the other macros of this function are passed as unprotected, so undefining one on the
  // command line does not raise the protected-macro error.
  def("__CHAR_BIT__", number(static_cast<long long>(TARG_CHAR_BIT)).c_str(), false);
  // The byte __atomic_test_and_set stores (std::atomic_flag's "set").
  def("__GCC_ATOMIC_TEST_AND_SET_TRUEVAL", "1", false);
  // <atomic>'s ATOMIC_INT_LOCK_FREE and the rest name these, from GNU 4.7
  // on (with the __atomic builtins): every object of up to 8 bytes is
  // always lock-free here, as __atomic_always_lock_free answers.
  if (fe_settings.gnu_version >= 40700) {
    for (const char* t : {"BOOL", "CHAR", "CHAR16_T", "CHAR32_T", "WCHAR_T", "SHORT", "INT", "LONG", "LLONG", "POINTER"})
      def(("__GCC_ATOMIC_" + std::string(t) + "_LOCK_FREE").c_str(), "2", false);
  }
  // The limits are computed from the target's sizes, not from the host's own limits. A one-byte
  // signed char gives 0x7f.
  def("__SCHAR_MAX__", max_macro_value(ik_signed_char).c_str(), false);
  def("__SHRT_MAX__", max_macro_value(ik_short).c_str(), false);
  def("__INT_MAX__", max_macro_value(ik_int).c_str(), false);
  def("__LONG_MAX__", max_macro_value(ik_long).c_str(), false);
  def("__LONG_LONG_MAX__", max_macro_value(ik_long_long).c_str(), false);
  def("__WCHAR_MAX__", max_macro_value(TARG_WCHAR_T_INT_KIND).c_str(), false);
  // An unsigned wchar_t starts at zero. For a signed one the text names __WCHAR_MAX__ instead of
  // repeating its value, and subtracts 1 after negating because the minimum's magnitude does not
  // fit as a positive literal.
  def("__WCHAR_MIN__", kind_is_unsigned(TARG_WCHAR_T_INT_KIND) ? "0U" : "(-__WCHAR_MAX__ - 1)", false);
  def("__PTRDIFF_MAX__", max_macro_value(TARG_PTRDIFF_T_INT_KIND).c_str(), false);
  def("__SIZE_MAX__", max_macro_value(TARG_SIZE_T_INT_KIND).c_str(), false);
  // The intmax_t limits use the long long kinds and must stay in step with __INTMAX_TYPE__ and
  // __UINTMAX_TYPE__ below, or a limit would not match its type.
  def("__INTMAX_MAX__", max_macro_value(ik_long_long).c_str(), false);
  def("__UINTMAX_MAX__", max_macro_value(ik_unsigned_long_long).c_str(), false);
  def("__WCHAR_TYPE__", integer_kind_spelling(TARG_WCHAR_T_INT_KIND), false);
  // wint_t is left to the C library's own choice: its wide-character
  // routines return that type.
  def("__INTMAX_TYPE__", integer_kind_spelling(ik_long_long), false);
  def("__UINTMAX_TYPE__", integer_kind_spelling(ik_unsigned_long_long), false);
  // The C++ library's std::less<T*> compares pointers as __UINTPTR_TYPE__.
  def("__INTPTR_TYPE__", integer_kind_spelling(TARG_PTRDIFF_T_INT_KIND), false);
  def("__UINTPTR_TYPE__", integer_kind_spelling(TARG_SIZE_T_INT_KIND), false);
  // The <stdint.h> types by width, from GNU 4.5 on; the C++ library picks
  // algorithms by them (uniform_int_distribution's 32-bit multiply path
  // over __UINT64_TYPE__: without it a draw gave another sequence).
  if (fe_settings.gnu_version >= 40500) {
    // The exact-width unsigned kind is not stored because it is derived in the loop. The fast
    // unsigned kind has a column of its own.
    struct width_kinds { int bits; an_integer_kind exact, fast, ufast; };
    // Only the 16-bit row has fast kinds that differ from the exact one: its fast types are int
    // and unsigned int, so __INT_FAST16_MAX__ is the limit of int, not of short.
    static const width_kinds widths[] = {
        {8, ik_signed_char, ik_signed_char, ik_unsigned_char},
        {16, ik_short, ik_int, ik_unsigned_int},
        {32, ik_int, ik_int, ik_unsigned_int},
        {64, ik_long_long, ik_long_long, ik_unsigned_long_long},
    };
    for (const width_kinds& w : widths) {
      const std::string n = number(w.bits);
      // Relies on each unsigned kind directly following its signed partner in the enumeration, as
      // short is followed by unsigned short. Plain char would break this, which is why the 8-bit
      // row names signed char.
      const an_integer_kind uexact = static_cast<an_integer_kind>(w.exact + 1);
      // The exact and least types share one kind, so a single body writes both families: for width
      // 16 it makes __INT16_TYPE__ and then __INT_LEAST16_TYPE__.
      for (const char* form : {"", "_LEAST"}) {
        const std::string f = form;
        def(("__INT" + f + n + "_TYPE__").c_str(), integer_kind_spelling(w.exact), false);
        def(("__UINT" + f + n + "_TYPE__").c_str(), integer_kind_spelling(uexact), false);
        def(("__INT" + f + n + "_MAX__").c_str(), max_macro_value(w.exact).c_str(), false);
        def(("__UINT" + f + n + "_MAX__").c_str(), max_macro_value(uexact).c_str(), false);
      }
      def(("__INT_FAST" + n + "_TYPE__").c_str(), integer_kind_spelling(w.fast), false);
      def(("__UINT_FAST" + n + "_TYPE__").c_str(), integer_kind_spelling(w.ufast), false);
      def(("__INT_FAST" + n + "_MAX__").c_str(), max_macro_value(w.fast).c_str(), false);
      def(("__UINT_FAST" + n + "_MAX__").c_str(), max_macro_value(w.ufast).c_str(), false);
    }
    // These limits use the same kinds as __INTPTR_TYPE__ and __UINTPTR_TYPE__ above; change a type
    // and its limit together.
    def("__INTPTR_MAX__", max_macro_value(TARG_PTRDIFF_T_INT_KIND).c_str(), false);
    def("__UINTPTR_MAX__", max_macro_value(TARG_SIZE_T_INT_KIND).c_str(), false);
  }
  // Converts a byte count to decimal text, so an 8-byte pointer makes __SIZEOF_POINTER__ expand to
  // 8.
  auto size = [](const char* name, std::uint64_t bytes) { def(name, number(static_cast<long long>(bytes)).c_str(), false); };
  size("__SIZEOF_SHORT__", TARG_SIZEOF_SHORT);
  size("__SIZEOF_INT__", TARG_SIZEOF_INT);
  size("__SIZEOF_LONG__", TARG_SIZEOF_LONG);
  size("__SIZEOF_LONG_LONG__", TARG_SIZEOF_LONG_LONG);
  size("__SIZEOF_FLOAT__", TARG_SIZEOF_FLOAT);
  size("__SIZEOF_DOUBLE__", TARG_SIZEOF_DOUBLE);
  size("__SIZEOF_LONG_DOUBLE__", TARG_SIZEOF_LONG_DOUBLE);
  size("__SIZEOF_POINTER__", TARG_SIZEOF_POINTER);
  size("__SIZEOF_SIZE_T__", targ_integer_kind_size(TARG_SIZE_T_INT_KIND));
  size("__SIZEOF_PTRDIFF_T__", targ_integer_kind_size(TARG_PTRDIFF_T_INT_KIND));
  size("__SIZEOF_WCHAR_T__", targ_integer_kind_size(TARG_WCHAR_T_INT_KIND));
  // Floating types: IEEE single and double; long double is double here.
  def("__FLT_RADIX__", "2", false);
  def("__FLT_EVAL_METHOD__", "0", false);
  def("__DECIMAL_DIG__", "17", false);
// Each row of the included list gives a name suffix, the float text and the double text. Long
// double reuses the double text, since both have the same format on this target.
#define X(suffix, f, d)                                   \
  def("__FLT_" suffix "__", f, false);                    \
  def("__DBL_" suffix "__", d, false);                    \
  def("__LDBL_" suffix "__", d, false);
#include "cfe/pp/gnu_float_macros.def"
#undef X
// The second list holds floating constants, so the literal's type matters as well as its value. A
// double text of 1.5 becomes double(1.5L) in C++ and ((double)1.5L) in C, while long double keeps
// the bare 1.5L. The parentheses keep the C cast together inside a larger expression.
#define X(suffix, f, d)                                                                         \
  def("__FLT_" suffix "__", f, false);                                                          \
  def("__DBL_" suffix "__", cpp ? "double(" d "L)" : "((double)" d "L)", false);               \
  def("__LDBL_" suffix "__", d "L", false);
#include "cfe/pp/gnu_float_values.def"
#undef X
}

}  // namespace

// A negative kind, or one past unsigned long long, falls back to int instead of reading outside
// the table.
const char* integer_kind_spelling(int kind) {
  return kind >= 0 && kind <= ik_unsigned_long_long ? integer_spellings[kind] : "int";
}

void define_date_time_macros() {
  // Characters 4-9 (month and day, a leading 0 of the day as a blank), 20-23
  // (year) and 11-18 (time) of the C library's calendar text.
  const char* t = compilation_date_text;
  // Both strings begin with the quote that belongs to the macro's value, which shifts later
  // indexes into them by one.
  std::string date = "\"";
  std::string time = "\"";
  // Offsets up to 23 are read below, so a shorter text gets question marks of the same layout
  // instead.
  if (std::strlen(t) >= 24) {
    date.append(t + 4, 6);
    // Index 5 is the tens digit of the day, after the quote, three month letters and a blank. "Jan
    // 05" thus becomes "Jan  5", the blank-padded form the C standard asks of __DATE__.
    if (date[5] == '0') date[5] = ' ';
    date += " ";
    date.append(t + 20, 4);
    time.append(t + 11, 8);
  } else {
    date += "??? ?? ????";
    time += "??:??:??";
  }
  date += "\"";
  time += "\"";
  // These two are the only ones here defined with the dynamic flag set.
  def("__DATE__", date.c_str(), true, true);
  def("__TIME__", time.c_str(), true, true);
}

// Runs in a fixed order: language macros, feature settings and feature macros, then GNU, runtime,
// version, operator and target macros, and last the command line. The user's definitions and
// undefinitions come last so that they find the predefined macros already in place.
void define_predefined_macros() {
  const front_end_settings& S = fe_settings;
  const bool cpp = S.language_dialect == dialect_cpp;
  const bool c = !cpp;
  const bool knr = S.language_dialect == dialect_knr_c;
  const bool gnu = S.gnu_c_mode || S.gnu_cpp_mode;
  // A reference, not a copy, so the tests after complete_feature_settings see any change that call
  // makes to the switches.
  const keyword_switch_set& K = keyword_switches;
  auto sw = [&](fe_option_number n) { return S.sw[n] != 0; };
  // Stays set until the operator and target macros are in, and is cleared before the user's own
  // macros are read.
  predefined_setup_running = true;

  if (targ_has_signed_chars()) def("__SIGNED_CHARS__", "1", false);
  define_date_time_macros();
  if (!knr) {
    if (sw(opt_stdc_zero_in_system_headers)) {
      // Here __STDC__ gets no fixed 1 or 0. The symbol is marked omk_stdc instead, which makes it
      // an operator macro. The null test covers a symbol without a definition.
      fe_symbol* s = define_predefined_macro(nullptr, "__STDC__", S.strict_mode && c, false, false);
      if (macro_definition* d = macro_of(s)) d->operator_kind = omk_stdc;
    } else {
      // The value is 1 only in strict mode, and the macro is protected only in strict C; in C++ or
      // a relaxed mode it can be undefined.
      def("__STDC__", S.strict_mode ? "1" : "0", S.strict_mode && c);
    }
  }
  if (c && !knr) {
    // Picks the newest standard not later than the setting: 201112 or above gives 201112L, 199901
    // gives 199901L, and anything earlier the 1994 amendment's 199409L.
    def("__STDC_VERSION__", S.std_version >= 201112 ? "201112L" : S.std_version >= 199901 ? "199901L" : "199409L");
    if (S.std_version >= 199901) {
      def("__STDC_HOSTED__", "1");
      if (!sw(opt_vla)) def("__STDC_NO_VLA__", "1");
      def("__STDC_NO_ATOMICS__", "1");
      if (sw(opt_uliterals)) {
        def("__STDC_UTF_16__", "1");
        def("__STDC_UTF_32__", "1");
      }
    }
  }
  if (cpp) {
    const char* value;
    // The emulated compiler takes precedence over the chosen standard: Microsoft is tested first,
    // then GNU, then cfront. With std_version 201103, GNU version 40600 still gives 1, while 40700
    // gives 201103L.
    bool cfront = S.cfront_2_1_mode || S.cfront_3_0_mode;
    if (S.microsoft_mode)
      value = S.microsoft_version < 1310 ? "1" : "199711L";
    else if (S.gnu_cpp_mode)
      value = S.gnu_version < 40700 ? "1" : S.std_version >= 201103 ? "201103L" : "199711L";
    else if (cfront)
      value = "1";
    else
      value = S.std_version >= 201103 ? "201103L" : "199711L";
    def("__cplusplus", value, S.microsoft_mode != 0);
    if (cfront) def("c_plusplus", "1");
    if (S.std_version >= 201103) def("__STDC_HOSTED__", "1");
    if (sw(opt_embedded_cpp)) def("__embedded_cplusplus", "1");
    if (sw(opt_wchar_t_keyword)) {
      def("_WCHAR_T_DEFINED", "1");
      def("__WCHAR_T_IS_KEYWORD", "1");
      if (S.microsoft_mode && S.microsoft_version >= 1300) def("_NATIVE_WCHAR_T_DEFINED", "1");
    }
    if (char16_char32_keywords) def("__CHAR16_T_AND_CHAR32_T", "1");
    if (sw(opt_bool)) {
      def("_BOOL_DEFINED", "1");
      def("__BOOL_IS_KEYWORD", "1");
      if (S.microsoft_mode) def("__BOOL_DEFINED", "1");
    }
    if (sw(opt_array_new_and_delete)) def("__ARRAY_OPERATORS", "1");
    if (!sw(opt_exceptions)) {
      def("_NO_EX", "1");
    } else {
      def("__EXCEPTIONS", "1");
      def("__PLACEMENT_DELETE", "1");
    }
    if (sw(opt_rtti)) def("__RTTI", "1");
    def("__WENDO_RUNTIME_USES_NAMESPACES", "1");
    if (sw(opt_using_std)) def("__WENDO_IMPLICIT_USING_STD", "1");
    def("__WENDO_IA64_ABI", "1");
  }
  // Must run before define_feature_macros and the switch tests that follow, which depend on the
  // completed settings.
  complete_feature_settings();
  if (cpp) {
    define_feature_macros();
    if (K.constexpr_kw) def("__cpp_constexpr", "200704");
  }
  if (S.strict_mode && !sw(opt_long_long)) def("__NO_LONG_LONG", "1");
  if (S.microsoft_mode) {
    if (cpp && sw(opt_nullptr)) def("_NATIVE_NULLPTR_SUPPORTED", "1");
    // The width in bits of the widest integer type: 8 bytes of 8 bits give 64.
    def("_INTEGRAL_MAX_BITS", number(static_cast<long long>(TARG_SIZEOF_LONG_LONG * TARG_CHAR_BIT)).c_str(), false);
  } else if (sw(opt_type_traits_helpers)) {
    def("__WENDO_TYPE_TRAITS_ENABLED", "1");
  }
  if (cpp && sw(opt_variadic_templates)) def("__VARIADIC_TEMPLATES", "1");
  if (cpp && K.thread_local_kw) def("__STDCPP_THREADS__", "1", false);
  if (K.constexpr_kw && cpp) def("__WENDO_CONSTEXPR_ENABLED__", "1");
  def("__WENDO__", "0");
  def("__WENDO_VERSION__", "409");
  def("__WENDO_SIZE_TYPE__", integer_kind_spelling(TARG_SIZE_T_INT_KIND));
  def("__WENDO_PTRDIFF_TYPE__", integer_kind_spelling(TARG_PTRDIFF_T_INT_KIND));
  if (gnu) {
    // Clang mode presents itself as GNU 4.2.1 whatever gnu_version says. Tests on v below follow
    // that figure, while tests on S.gnu_version follow the configured one.
    long v = S.clang_mode ? 40201 : S.gnu_version;
    // The packed version is split again: 40803 gives 4 here, 8 for __GNUC_MINOR__ and 3 for
    // __GNUC_PATCHLEVEL__.
    def("__GNUC__", number(v / 10000).c_str(), false);
    if (S.gnu_cpp_mode) {
      def("__GNUG__", number(v / 10000).c_str(), false);
      if (sw(opt_rtti) && S.gnu_version >= 40300) def("__GXX_RTTI", "1", false);
      // The objects have weak symbols (vague linkage): the C++ library
      // keys its one-definition choices on it.
      def("__GXX_WEAK__", "1", false);
    }
    if (S.gnu_c_mode && S.gnu_version >= 40103) {
      // Tells headers which meaning a plain extern inline has. C99 inlining counts only when GNU
      // C89 inlining has not been requested as well.
      if (S.c99_inlining && !S.gnu_c89_inlining)
        def("__GNUC_STDC_INLINE__", "1", false);
      else
        def("__GNUC_GNU_INLINE__", "1", false);
    }
    def("__GNUC_MINOR__", number(v % 10000 / 100).c_str(), false);
    def("__GNUC_PATCHLEVEL__", number(v % 100).c_str(), false);
    def("__VERSION__", version_text().c_str());
    def("__ELF__", "1");
    // The GNU spellings of the standard typedefs' types: the C library's
    // headers name them (glob.h's size_t).
    def("__SIZE_TYPE__", integer_kind_spelling(TARG_SIZE_T_INT_KIND));
    def("__PTRDIFF_TYPE__", integer_kind_spelling(TARG_PTRDIFF_T_INT_KIND));
    if (!S.clang_mode && S.gnu_version > 0) define_gnu_data_model_macros(cpp);
    if (S.gnu_version >= 40400) {
      def("__CHAR16_TYPE__", integer_kind_spelling(TARG_CHAR16_T_INT_KIND));
      def("__CHAR32_TYPE__", integer_kind_spelling(TARG_CHAR32_T_INT_KIND));
    }
    // The byte order macros came with GNU 4.6; the C library's <endian.h>
    // and the C++ library pick their byte order by them.
    if (v >= 40600) {
      def("__ORDER_LITTLE_ENDIAN__", "1234", false);
      def("__ORDER_BIG_ENDIAN__", "4321", false);
      def("__ORDER_PDP_ENDIAN__", "3412", false);
      // The value is the name of another macro, so __BYTE_ORDER__ expands in two steps, on a
      // little-endian target to 1234. It compares equal to the matching __ORDER_ macro in an #if.
      const char* order = TARG_LITTLE_ENDIAN ? "__ORDER_LITTLE_ENDIAN__" : "__ORDER_BIG_ENDIAN__";
      def("__BYTE_ORDER__", order, false);
      def("__FLOAT_WORD_ORDER__", order, false);
    }
  }
  if (sw(opt_building_runtime)) {
    const char* delta = integer_kind_spelling(TARG_PTRDIFF_T_INT_KIND);
    def("__WENDO_DELTA_TYPE", delta);
    def("__WENDO_IA64_VTABLE_ENTRY_TYPE", delta);
    def("__WENDO_VIRTUAL_FUNCTION_INDEX_TYPE", integer_kind_spelling(ik_short));
    def("__WENDO_LOWER_VARIABLE_LENGTH_ARRAYS", "1");
    def("__WENDO_IA64_ABI_USE_VARIANT_ARRAY_COOKIES", "0");
    def("__WENDO_ABI_COMPATIBILITY_VERSION", "9999");
    def("__WENDO_ABI_CHANGES_FOR_RTTI", "1");
    def("__WENDO_ABI_CHANGES_FOR_ARRAY_NEW_AND_DELETE", "1");
    def("__WENDO_ABI_CHANGES_FOR_PLACEMENT_DELETE", "1");
    def("__WENDO_BSD", "0");
    def("__WENDO_SYSV", "0");
    def("__WENDO_ANSIC", "1");
    def("__WENDO_CPP11_IL_EXTENSIONS_SUPPORTED", "1");
  }
  def("__VEXA_VER__", "47001");
  {
    version_record r;
    read_version_info(&r, 0);
    // Packs major, minor and build into one number, with 8 bits for minor and 16 for build.
    // Version 9.1 build 85 gives (9 * 256 + 1) * 65536 + 85 = 151060565. The record is released
    // only after its fields have been read.
    unsigned long long full = (static_cast<unsigned long long>(r.major) * 256 + static_cast<unsigned long long>(r.minor)) *
                                  65536 +
                              static_cast<unsigned long long>(r.build);
    free_version_info(&r);
    def("__VEXA_FULL_VER__", std::to_string(full).c_str());
  }
  define_operator_macros();
  define_target_macros();
  predefined_setup_running = false;

  process_assert_options(assert_from_strings);
  if (fe_cmd_error_pending()) report_fe_cmd_error();
  // Newer GNU and Microsoft versions apply the options in the order given; otherwise all
  // definitions come first and all undefinitions after. For an undefinition of X followed by a
  // definition of X, the first way leaves X defined and the second leaves it undefined.
  bool in_order = (gnu && S.gnu_version >= 30000) || (S.microsoft_mode && S.microsoft_version >= 1300);
  if (in_order) {
    process_command_line_macros(true, true);
  } else {
    process_command_line_macros(true, false);
    process_command_line_macros(false, true);
  }
}

// Walks the option list once and applies only the kinds asked for, so the caller can use one pass
// or two. The scanner's modes and the current position are borrowed for the walk and put back at
// the end.
void process_command_line_macros(bool definitions, bool undefinitions) {
  const front_end_settings& S = fe_settings;
  // Leaves before any scanner state has been changed, so there is nothing to restore.
  if (S.macro_list.empty()) return;
  const bool gnu = S.gnu_c_mode || S.gnu_cpp_mode;
  source_position saved_position = current_token.position;
  scanner_mode_flags saved_modes = scanner_modes;
  scanner_modes.raw_mode = true;
  scanner_modes.in_directive = true;
  // Expansion is off so that the names and replacement text are taken as written, even where they
  // mention macros that are already defined.
  scanner_modes.expand_macros = false;
  current_token.position = {0, 1};
  for (const macro_option& m : S.macro_list) {
    const std::string& text = m.text;
    if (m.undefine) {
      if (!undefinitions) continue;
      std::size_t n = text.size();
      // An empty name or one starting with a digit fails at once. Bytes from 0x80 up are accepted,
      // which lets multibyte characters into names.
      bool identifier = n > 0 && !(text[0] >= '0' && text[0] <= '9');
      for (char ch : text)
        identifier &= ch == '_' || ch == '$' || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                      (ch >= '0' && ch <= '9') || static_cast<unsigned char>(ch) >= 0x80;
      if (!identifier) {
        // Microsoft mode skips a malformed name silently; the other modes report it.
        if (S.microsoft_mode) continue;
        command_line_error_str(564, text.c_str());
      }
      fe_symbol* s = find_macro_symbol(intern_identifier(text.data(), n));
      // Undefining a name that is not a macro is no error.
      if (!s) continue;
      const macro_definition* d = macro_of(s);
      if (d && (d->flags & mdf_protected)) command_line_error_str(564, text.c_str());
      // The entry is made from the symbol while it is still in the table, so this has to come
      // before the removal.
      make_undef_il_entry(s, nullptr);
      remove_symbol(s);
      continue;
    }
    if (!definitions) continue;
    // The text is scanned as a single directive line, and a line break inside it would end the
    // definition early.
    if (text.find('\n') != std::string::npos || text.find('\r') != std::string::npos)
      command_line_error_str(563, text.c_str());
    std::string line = text;
    std::size_t eq = line.find('=');
    if (eq == std::string::npos) {
      // A name without a value is defined as 1: X becomes "X 1" in GNU modes and "X=1" elsewhere.
      line += gnu ? " 1" : "=1";
    } else if (gnu) {
      // Only the first equals sign separates name from value, so A=b=c becomes "A b=c" and F(x)=x
      // becomes "F(x) x", the form of a #define line.
      line[eq] = ' ';
    }
    command_line_definition_text = text.c_str();
    // Any message while it is read becomes command-line error 1006 with
    // the definition's text, which ends the run.
    cmd_line_macro_definition = text.c_str();
    // The definition is read like a #define line from the line buffer.
    line_buffer_state saved_line;
    // The line being read is set aside for each definition and comes back below, after the tokens
    // of this one have been used up.
    save_line_buffer(&saved_line);
    load_line_buffer(line.data(), line.size());
    bool saved_string_source = string_source_active;
    source_position saved_string_position = string_source_position;
    string_source_active = true;
    string_source_position = {0, 1};
    // Reads the name and replacement text; the loop after it discards whatever remains up to the
    // end of the line, so nothing leaks into the next definition.
    do_define_directive();
    while (current_token.kind != tok_newline && current_token.kind != tok_end_of_source) next_token();
    string_source_active = saved_string_source;
    string_source_position = saved_string_position;
    restore_line_buffer(&saved_line);
    // Both pointers refer to the option's own text and are cleared here, so a later message is not
    // blamed on this definition.
    command_line_definition_text = nullptr;
    cmd_line_macro_definition = nullptr;
  }
  current_token.position = saved_position;
  scanner_modes = saved_modes;
}
