// Language modes and option consistency.
//
// Throughout, an option given on the command line wins: a default only
// touches a switch whose option was not seen. The controls bridge puts its
// derived options in front of the command line, so they count as given.
#include "cfe/driver/lang_modes.h"

#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_settings.h"
#include "com/driver/controls.h"

// Settles the front end's option switches into one consistent set for the chosen dialect, standard
// version and emulation mode. settle_language_mode drives it: conflicting modes are dropped or
// reported first, then dialect, strict and emulation defaults are filled in, and ties between
// switches are resolved around them. The state is shared through fe_settings and the record of
// which options were seen. Since dflt writes whenever an option was not given, a later group of
// defaults overwrites an earlier one, so the order of the steps is also their precedence. A
// conflict the user asked for ends the run of steps through fe_cmd_fail with a message number.
int std_explicitly_chosen;

namespace {

front_end_settings& S = fe_settings;

// Hands out a reference, so an assignment through it skips the given test and overrides even the
// command line. Use dflt where the user's choice must win.
std::int32_t& sw(fe_option_number n) { return S.sw[n]; }
// Tells only that the option appeared, not its value: a feature that was explicitly switched off
// counts as given too. Code that objects to a feature being on therefore tests sw and given
// together.
bool given(fe_option_number n) { return fe_option_seen[n] != 0; }
// A default: applied only when the option did not appear.
void dflt(fe_option_number n, int v) {
  // Nothing records that a default was applied, so the last one wins. In GNU C++ mode opt_vla gets
  // 0 from cpp_defaults and then 1 from gnu_cpp_defaults, and ends as 1.
  if (!given(n)) S.sw[n] = v;
}
bool is_cpp() { return S.language_dialect == dialect_cpp; }

// The emulation modes that the combination checks may drop.
enum mode_kind { m_cfront, m_microsoft, m_svr4, m_gnu_c, m_gnu_cpp };

bool mode_on(mode_kind m) {
  switch (m) {
    case m_cfront: return S.cfront_2_1_mode || S.cfront_3_0_mode;
    case m_microsoft: return S.microsoft_mode != 0;
    case m_svr4: return S.svr4_mode != 0;
    case m_gnu_c: return S.gnu_c_mode != 0;
    case m_gnu_cpp: return S.gnu_cpp_mode != 0;
  }
  return false;
}

void mode_off(mode_kind m) {
  switch (m) {
    case m_cfront: S.cfront_2_1_mode = S.cfront_3_0_mode = 0; break;
    case m_microsoft: S.microsoft_mode = 0; break;
    case m_svr4: S.svr4_mode = 0; break;
    case m_gnu_c: S.gnu_c_mode = 0; break;
    case m_gnu_cpp: S.gnu_cpp_mode = 0; break;
  }
}

// Decides whether drop reports a mode or silently clears it. Options that only refine a mode count
// as asking for it, and the GNU version and clang options count for both GNU modes, because
// check_mode_combinations turns them into whichever one fits the dialect.
bool mode_option_given(mode_kind m) {
  switch (m) {
    case m_cfront: return given(opt_cfront_2_1) || given(opt_cfront_3_0);
    case m_microsoft:
      return given(opt_microsoft) || given(opt_microsoft_version) ||
             given(opt_microsoft_build_number) || given(opt_microsoft_16) ||
             given(opt_microsoft_bugs);
    case m_svr4: return given(opt_svr4);
    case m_gnu_c:
      return given(opt_gcc) || given(opt_gnu_version) || given(opt_clang) ||
             given(opt_clang_version);
    case m_gnu_cpp:
      return given(opt_gpp) || given(opt_gnu_version) || given(opt_clang) ||
             given(opt_clang_version);
  }
  return false;
}

// A mode that is on is an error when the user asked for it, else it is
// switched off.
bool drop(mode_kind m, int message) {
  // A mode that is already off passes, which lets callers chain several drops with || and stop at
  // the first conflict.
  if (!mode_on(m)) return true;
  if (mode_option_given(m)) return fe_cmd_fail(message);
  mode_off(m);
  return true;
}

// Objects only to an explicit C99 or C11 option; a std_version of 199901 or more without either
// option passes. C++ is checked only when it has the C99 extensions enabled.
bool c99_check() {
  if (is_cpp() && !S.c99_extensions_in_cpp) return true;
  if (S.std_version >= 199901 && (given(opt_c99) || given(opt_c11))) return fe_cmd_fail(1041);
  return true;
}

bool check_mode_combinations() {
  // A clang or GNU version option by itself selects the GNU mode of the current dialect. This has
  // to come before the drops below, so that such an implied mode is checked against the others
  // like one chosen directly.
  if (!given(opt_gcc) && !given(opt_gpp) &&
      (given(opt_gnu_version) || given(opt_gcc89_inlining) || given(opt_clang) ||
       given(opt_clang_version))) {
    if (is_cpp()) S.gnu_cpp_mode = 1;
    else S.gnu_c_mode = 1;
  }
  // This branch takes both C++ and K&R C; neither can keep the SVR4 or GNU C emulation.
  if (S.language_dialect != dialect_c) {
    if (!drop(m_svr4, 677) || !c99_check() || !drop(m_gnu_c, 1041)) return false;
  } else {
    if (S.std_version >= 199901 && !drop(m_svr4, 1041)) return false;
    if (S.svr4_mode && !c99_check()) return false;
  }
  if (!is_cpp()) {
    if (!drop(m_cfront, 1041) || !drop(m_gnu_cpp, 1041)) return false;
    if (given(opt_cpp03) || given(opt_cpp11) || given(opt_cpp14)) return fe_cmd_fail(1041);
  }
  if (S.language_dialect == dialect_knr_c && !drop(m_microsoft, 1041)) return false;
  // Strict mode tolerates no emulation: past this block every mode of mode_kind is off. The
  // emulation defaults of step 10 therefore cannot overwrite what strict_defaults sets.
  if (S.strict_mode) {
    if (S.language_dialect == dialect_knr_c) return fe_cmd_fail(593);
    if (!drop(m_cfront, 594) || !drop(m_microsoft, 650) || !drop(m_svr4, 679) ||
        !drop(m_gnu_c, 1041) || !drop(m_gnu_cpp, 1041))
      return false;
  }
  if (mode_on(m_cfront) && !drop(m_microsoft, 651)) return false;
  // Tested before the GNU block, so when both kinds are on Microsoft mode stays and the GNU mode
  // is dropped, or reported if an option asked for it.
  if (S.microsoft_mode) {
    if (!drop(m_svr4, 1041) || !drop(m_gnu_c, 1041) || !drop(m_gnu_cpp, 1041)) return false;
  }
  if (S.gnu_c_mode || S.gnu_cpp_mode) {
    if (!drop(m_svr4, 1041) || !drop(m_microsoft, 1041)) return false;
  }
  return true;
}

// Options that only C++ knows, with the error each gives in C.
struct cpp_only_option {
  // Also used in cpp_defaults for the reverse case, where the message is the one given in C++.
  fe_option_number option;
  int message;
};
// Scanned from the top by c_checks, so with several such options on the command line the first row
// that matches decides the message.
const cpp_only_option cpp_only_options[] = {
    {opt_anachronisms, 588},
    {opt_suppress_vtbl, 587},
    {opt_instantiate, 589},
    {opt_implicit_include, 591},
    {opt_exceptions, 592},
    {opt_rtti, 692},
    {opt_array_new_and_delete, 714},
    {opt_explicit, 772},
    {opt_namespaces, 738},
    {opt_wchar_t_keyword, 661},
    {opt_bool, 701},
    {opt_special_subscript_cost, 764},
    {opt_typename, 765},
    {opt_implicit_typename, 766},
    {opt_old_for_init, 780},
    {opt_for_init_diff_warning, 783},
    {opt_guiding_decls, 858},
    {opt_old_specializations, 800},
    {opt_implicit_extern_c_type_conversion, 815},
    {opt_extern_inline, 822},
    {opt_embedded_cpp, 876},
    {opt_enum_overloading, 901},
    {opt_nonstd_qualifier_deduction, 905},
    {opt_nonstd_using_decl, 952},
    {opt_class_name_injection, 945},
    {opt_arg_dep_lookup, 946},
    {opt_friend_injection, 947},
    {opt_dep_name, 1030},
    {opt_parse_templates, 1039},
    {opt_ignore_std, 1038},
    {opt_late_tiebreaker, 929},
    {opt_pending_instantiations, 933},
    {opt_lambdas, 1883},
    {opt_rvalue_refs, 1914},
    {opt_rvalue_ctor_is_copy_ctor, 1975},
    {opt_gen_move_operations, 2482},
    {opt_auto_type, 1939},
    {opt_auto_storage, 1940},
    {opt_nullptr, 1984},
    {opt_variadic_templates, 2257},
    {opt_max_constexpr_call_depth, 2589},
    {opt_max_constexpr_call_count, 2589},
    {opt_unrestricted_unions, 2591},
};

bool c_checks() {
  // Zero means that no version was chosen. The value put in its place lies below 199901, so
  // c_defaults skips its C99 block.
  if (S.std_version == 0) S.std_version = 199000;
  for (const cpp_only_option& o : cpp_only_options)
    if (given(o.option)) return fe_cmd_fail(o.message);
  return true;
}

bool c_defaults() {
  static const fe_option_number off_in_c[] = {
      opt_exceptions, opt_rtti, opt_array_new_and_delete, opt_explicit, opt_namespaces,
      opt_wchar_t_keyword, opt_bool, opt_special_subscript_cost,
      opt_nonstd_qualifier_deduction, opt_for_init_diff_warning,
      opt_implicit_extern_c_type_conversion, opt_extern_inline, opt_enum_overloading,
      opt_const_string_literals, opt_deprecated_string_conv, opt_arg_dep_lookup,
      opt_dep_name, opt_nonstd_instantiation_lookup, opt_type_traits_helpers, opt_lambdas,
      opt_rvalue_refs, opt_rvalue_ctor_is_copy_ctor, opt_auto_type, opt_nullptr,
      opt_cpp11_sfinae, opt_cpp11_sfinae_ignore_access, opt_variadic_templates,
  };
  // This option is missing from cpp_only_options and is refused here instead, whatever its value.
  // Past this line it is known not to be given, so its entry in off_in_c takes effect.
  if (given(opt_type_traits_helpers)) return fe_cmd_fail(1559);
  for (fe_option_number n : off_in_c) dflt(n, 0);
  dflt(opt_old_for_init, 1);
  dflt(opt_auto_storage, 1);
  if (S.language_dialect == dialect_knr_c) dflt(opt_alternative_tokens, 0);
  dflt(opt_func_prototype_tags, 1);
  if (S.std_version >= 199901 && !S.svr4_mode) {
    for (fe_option_number n : {opt_vla, opt_restrict, opt_designators, opt_compound_literals,
                                opt_variadic_macros, opt_alternative_tokens})
      dflt(n, 1);
    // Set without the given test: from 199901 on, long long is on even if an option switched it
    // off.
    sw(opt_long_long) = 1;
    // The two inlining fields are set as a pair so that one model is active at a time. In GNU C
    // mode gnu_c_defaults decides the pair again later.
    S.gnu_c89_inlining = 0;
    S.c99_inlining = 1;
    if (S.std_version >= 201112) {
      dflt(opt_thread_local_storage, 1);
      dflt(opt_uliterals, 1);
    }
  }
  return true;
}

// The C++11 feature set, switched on (v 1) or off (v 0).
void cpp11_set(int v) {
  dflt(opt_exceptions, v);
  sw(opt_long_long) = v;
  dflt(opt_variadic_macros, v);
  dflt(opt_auto_type, v);
  // The two meanings of auto are set opposite to each other; step 8 of settle_language_mode
  // handles the cases where an option upsets this.
  dflt(opt_auto_storage, !v);
  dflt(opt_dep_name, v);
  dflt(opt_parse_templates, v);
  dflt(opt_lambdas, v);
  dflt(opt_rvalue_refs, v);
  // Tests the switch and not v, since the user may have decided rvalue references alone. With v 1
  // and none of the three options given, references and generated moves become 1 and
  // opt_rvalue_ctor_is_copy_ctor 0. If the user set that last one to 1, neither branch runs and
  // check_move_operations settles the matter.
  if (!sw(opt_rvalue_refs)) {
    dflt(opt_gen_move_operations, 0);
    dflt(opt_rvalue_ctor_is_copy_ctor, 0);
  } else if (!sw(opt_rvalue_ctor_is_copy_ctor) || !given(opt_rvalue_ctor_is_copy_ctor)) {
    dflt(opt_gen_move_operations, 1);
    dflt(opt_rvalue_ctor_is_copy_ctor, 0);
  }
  dflt(opt_unrestricted_unions, v);
  dflt(opt_variadic_templates, v);
  dflt(opt_nullptr, v);
  dflt(opt_cpp11_sfinae, v);
  if (sw(opt_cpp11_sfinae)) dflt(opt_cpp11_sfinae_ignore_access, 0);
  dflt(opt_uliterals, v);
  if (v && !given(opt_friend_injection)) {
    sw(opt_friend_injection) = 0;
    S.friend_injection_2 = 0;
  }
  if (v && sw(opt_exceptions)) dflt(opt_implicit_noexcept, 1);
  sw(opt_delegating_constructors) = v;
  dflt(opt_deprecated_string_conv, 1);
  dflt(opt_user_defined_literals, v);
  // A specialization without "template<>" predates the standard.
  if (v) dflt(opt_old_specializations, 0);
  sw(opt_thread_local_storage) = v;
  S.thread_local_storage_2 = v;
}

bool cpp_defaults() {
  if (S.std_version == 0) S.std_version = 199711;
  S.svr4_mode = 0;
  dflt(opt_long_preserving_rules, 0);
  dflt(opt_vla, 0);
  static const cpp_only_option c_only_options[] = {
      {opt_designators, 959},
      {opt_extended_designators, 960},
      {opt_compound_literals, 976},
      {opt_embedded_c, 1357},
  };
  // Giving one of these options fails even if it switches the feature off. Those not given are
  // cleared, and GNU C++ mode later turns on designators, extended designators and compound
  // literals again.
  for (const cpp_only_option& o : c_only_options) {
    if (given(o.option)) return fe_cmd_fail(o.message);
    sw(o.option) = 0;
  }
  // Must precede cpp11_set, which raises the switch to 1 again for version 201103 and later. The
  // GNU and Microsoft modes are left out because their own defaults deal with it.
  if (!S.gnu_cpp_mode && !S.microsoft_mode) dflt(opt_variadic_templates, 0);
  // The version is looked at before opt_cpp03. An older version alone does not call cpp11_set(0):
  // with 199711 and no opt_cpp03, the C++11 switches not touched elsewhere keep the values they
  // came in with.
  if (S.std_version > 201102) {
    cpp11_set(1);
  } else if (given(opt_cpp03)) {
    cpp11_set(0);
  } else if (!S.strict_mode && !S.microsoft_mode && !S.gnu_cpp_mode &&
             !S.cfront_2_1_mode && !S.cfront_3_0_mode) {
    dflt(opt_variadic_macros, 1);
  }
  if (given(opt_gcc89_inlining)) return fe_cmd_fail(2007);
  if (sw(opt_func_prototype_tags)) {
    if (given(opt_func_prototype_tags)) return fe_cmd_fail(2518);
    sw(opt_func_prototype_tags) = 0;
  }
  return true;
}

void cfront_defaults() {
  dflt(opt_special_subscript_cost, S.cfront_3_0_mode ? 1 : 0);
  for (fe_option_number n :
       {opt_anachronisms, opt_nonconst_ref_anachronism, opt_long_lifetime_temps,
        opt_implicit_typename, opt_old_for_init, opt_base_assign_op_is_default,
        opt_old_specializations, opt_implicit_extern_c_type_conversion,
        opt_deprecated_string_conv, opt_late_tiebreaker, opt_friend_injection,
        opt_nonstd_default_arg_deduction})
    dflt(n, 1);
  for (fe_option_number n :
       {opt_bool, opt_explicit, opt_typename, opt_guiding_decls, opt_extern_inline,
        opt_enum_overloading, opt_const_string_literals, opt_dep_name, opt_parse_templates,
        opt_implicit_noexcept})
    dflt(n, 0);
}

bool strict_defaults() {
  sw(opt_microsoft_16) = 0;
  for (fe_option_number n : {opt_anachronisms, opt_nonconst_ref_anachronism}) {
    // A switch that is on merely by default is turned off quietly; only a request from the user is
    // an error. The same pattern serves the other features that strict mode forbids.
    if (sw(n)) {
      if (given(n)) return fe_cmd_fail(602);
      sw(n) = 0;
    }
  }
  if (sw(opt_long_preserving_rules)) {
    if (given(opt_long_preserving_rules)) return fe_cmd_fail(816);
    sw(opt_long_preserving_rules) = 0;
  }
  dflt(opt_trigraphs, 1);
  dflt(opt_extended_designators, 0);
  dflt(opt_extended_variadic_macros, 0);
  dflt(opt_dollar, 0);
  // Each dialect has its own first version with these literals: 201103 for C++ and 201112 for C.
  // Strict C at 199901 gets 0 here, while at 201112 the 1 set by c_defaults stays.
  if ((is_cpp() && S.std_version < 201103) || (!is_cpp() && S.std_version < 201112))
    dflt(opt_uliterals, 0);
  dflt(opt_check_concatenations, 1);
  if ((!is_cpp() && S.std_version < 199901) || (is_cpp() && !S.c99_extensions_in_cpp)) {
    dflt(opt_variadic_macros, 0);
    dflt(opt_restrict, 0);
  }
  if (is_cpp()) {
    // The Microsoft and GNU C++ defaults also write this field, but strict mode excludes both, so
    // the value of the control stands.
    S.flttp_mode = ctrl_num(CTRL_flttp) != 0 ? 1 : 0;
    for (fe_option_number n :
         {opt_alternative_tokens, opt_wchar_t_keyword, opt_bool, opt_rtti,
          opt_array_new_and_delete, opt_explicit, opt_namespaces, opt_typename,
          opt_extern_inline, opt_enum_overloading, opt_const_string_literals,
          opt_class_name_injection, opt_arg_dep_lookup, opt_dep_name, opt_parse_templates})
      dflt(n, 1);
    for (fe_option_number n :
         {opt_long_lifetime_temps, opt_implicit_typename, opt_special_subscript_cost,
          opt_old_for_init, opt_for_init_diff_warning, opt_guiding_decls,
          opt_old_specializations, opt_implicit_extern_c_type_conversion,
          opt_friend_injection, opt_nonstd_using_decl, opt_nonstd_qualifier_deduction,
          opt_nonstd_default_arg_deduction, opt_nonstd_instantiation_lookup,
          opt_late_tiebreaker, opt_base_assign_op_is_default})
      dflt(n, 0);
    // Replaces the 1 that cpp11_set stores: strict C++ from 201103 on gets 0 unless the option was
    // given.
    dflt(opt_deprecated_string_conv, S.std_version < 201103 ? 1 : 0);
    // Step 7 runs later and can still turn opt_cpp11_sfinae on, if the user asked for variadic
    // templates and gave neither SFINAE option.
    if (S.std_version < 201103) {
      dflt(opt_cpp11_sfinae, 0);
      dflt(opt_cpp11_sfinae_ignore_access, 0);
    }
    if (sw(opt_ignore_std)) {
      if (given(opt_ignore_std)) return fe_cmd_fail(1423);
      sw(opt_ignore_std) = 0;
    }
  } else {
    dflt(opt_alternative_tokens, 1);
    if (S.std_version < 199901)
      for (fe_option_number n : {opt_vla, opt_designators, opt_compound_literals}) dflt(n, 0);
  }
  dflt(opt_nonstd_anonymous_unions, 0);
  return true;
}

void microsoft_defaults() {
  const long V = S.microsoft_version;
  dflt(opt_dollar, 1);
  dflt(opt_trigraphs, V < 1600 ? 1 : 0);
  sw(opt_nonstd_anonymous_unions) = 1;
  S.named_flags[nf_stack_referenced_include_directories] = 1;
  if (is_cpp()) {
    dflt(opt_exceptions, 1);
    // Version tests without an else leave the earlier value alone instead of switching the feature
    // off. With V 1300, guiding declarations, old specializations and the old for-init scope
    // default to 1 and argument-dependent lookup is untouched; with V 1310 the first three are
    // untouched and the lookup becomes 1.
    if (V < 1301) dflt(opt_guiding_decls, 1);
    if (V < 1310) dflt(opt_old_specializations, 1);
    dflt(opt_extern_inline, 1);
    dflt(opt_base_assign_op_is_default, 0);
    if (V < 1310) dflt(opt_old_for_init, 1);
    if (V > 999) dflt(opt_enum_overloading, 1);
    dflt(opt_class_name_injection, 1);
    if (V >= 1310) {
      dflt(opt_arg_dep_lookup, 1);
      dflt(opt_const_string_literals, 1);
    }
    dflt(opt_friend_injection, 1);
    dflt(opt_dep_name, 0);
    dflt(opt_parse_templates, 0);
    dflt(opt_nonstd_using_decl, 0);
    if (V < 1301) dflt(opt_nonstd_default_arg_deduction, 1);
    dflt(opt_late_tiebreaker, (sw(opt_microsoft_bugs) && V <= 1300) ? 1 : 0);
    dflt(opt_deprecated_string_conv, 1);
    dflt(opt_nonconst_ref_anachronism, 1);
    if (V >= 1400) dflt(opt_type_traits_helpers, 1);
    if (V >= 1600) {
      // The pair changes only when neither option was given; otherwise one half could contradict
      // what the user chose for the other.
      if (!given(opt_auto_type) && !given(opt_auto_storage)) {
        sw(opt_auto_type) = 1;
        sw(opt_auto_storage) = 0;
      }
      dflt(opt_rvalue_ctor_is_copy_ctor, 0);
      dflt(opt_gen_move_operations, 0);
      dflt(opt_lambdas, 1);
      dflt(opt_rvalue_refs, 1);
    }
    if (V >= 1600 || S.cppcli_enabled) dflt(opt_nullptr, 1);
    if (V >= 1600 && !given(opt_cpp11_sfinae) && !given(opt_cpp11)) {
      sw(opt_cpp11_sfinae) = 1;
      dflt(opt_cpp11_sfinae_ignore_access, 1);
    }
    if (V >= 1800) {
      dflt(opt_delegating_constructors, 1);
      dflt(opt_variadic_templates, 1);
    }
  } else {
    dflt(opt_func_prototype_tags, 0);
    if (V >= 1800) {
      dflt(opt_designators, 1);
      dflt(opt_compound_literals, 1);
    }
  }
  if (V >= 1400) dflt(opt_variadic_macros, 1);
  dflt(opt_implicit_noexcept, 0);
  dflt(opt_preserve_lvalues_with_same_type_casts, 1);
  // The default is kept in a field of its own and opt_restrict stays as it was. Step 11 combines
  // the two into restrict_qualifier_enabled.
  if (V >= 1400 && !given(opt_restrict)) S.microsoft_restrict_default = 1;
  S.flttp_mode = V < 1301 ? 1 : 0;
}

void gnu_common_defaults() {
  const long G = S.gnu_version;
  for (fe_option_number n : {opt_designators, opt_extended_designators, opt_compound_literals,
                             opt_variadic_macros, opt_extended_variadic_macros, opt_dollar})
    dflt(n, 1);
  dflt(opt_alternative_tokens, 0);
  dflt(opt_trigraphs, 0);
  // Both storage fields change together or not at all, so an explicit option also keeps the second
  // field as it is.
  if (!given(opt_thread_local_storage)) {
    sw(opt_thread_local_storage) = G >= 30300 ? 1 : 0;
    S.thread_local_storage_2 = sw(opt_thread_local_storage);
  }
  sw(opt_long_long) = 1;
  sw(opt_nonstd_anonymous_unions) = 1;
  dflt(opt_stdc_zero_in_system_headers, 0);
  dflt(opt_check_concatenations, 1);
  dflt(opt_nonstd_gnu_keywords, 1);
  if (!given(opt_clang) && !given(opt_clang_version)) S.clang_mode = 0;
}

void gnu_c_defaults() {
  gnu_common_defaults();
  dflt(opt_vla, 1);
  // C99 inlining needs all three conditions. With std_version 199901 and gnu_version 40200, the
  // C99 choice made by c_defaults is turned back to the GNU C89 model.
  if (S.std_version >= 199901 && !given(opt_gcc89_inlining) && S.gnu_version >= 40300) {
    S.gnu_c89_inlining = 0;
    S.c99_inlining = 1;
  } else {
    S.gnu_c89_inlining = 1;
    S.c99_inlining = 0;
  }
}

void gnu_cpp_defaults() {
  const long G = S.gnu_version;
  const bool cpp11 = S.std_version >= 201103;
  gnu_common_defaults();
  dflt(opt_extern_inline, 1);
  dflt(opt_alternative_tokens, 0);
  if (G >= 30400) {
    dflt(opt_dep_name, 1);
    dflt(opt_parse_templates, 1);
  }
  if (G < 40300) dflt(opt_nonstd_default_arg_deduction, 1);
  dflt(opt_nonstd_instantiation_lookup, 0);
  if (G < 40000) dflt(opt_friend_injection, 1);
  // Has its own limit and ignores the option: with G 40000 opt_friend_injection is no longer
  // defaulted to 1, yet this field is still 1.
  S.friend_injection_2 = G < 40100 ? 1 : 0;
  dflt(opt_vla, 1);
  dflt(opt_guiding_decls, 0);
  dflt(opt_const_string_literals, 1);
  dflt(opt_deprecated_string_conv, 1);
  dflt(opt_user_defined_literals, cpp11 ? 1 : 0);
  dflt(opt_type_traits_helpers, G >= 40300 ? 1 : 0);
  if (!given(opt_cpp11_sfinae) && !given(opt_cpp11)) {
    sw(opt_cpp11_sfinae) = G >= 30400 ? 1 : 0;
    if (sw(opt_cpp11_sfinae)) dflt(opt_cpp11_sfinae_ignore_access, 0);
  }
  // Comes before the next line, which derives generated moves as the opposite of this switch. With
  // cpp11 true, G 40500 and no options given, it becomes 0 and opt_gen_move_operations becomes 1.
  if (G < 40600) dflt(opt_rvalue_ctor_is_copy_ctor, 0);
  if (cpp11) dflt(opt_gen_move_operations, !sw(opt_rvalue_ctor_is_copy_ctor));
  dflt(opt_implicit_noexcept, 0);
  // The noexcept feature comes with C++11.
  if (!given(opt_implicit_noexcept) && sw(opt_exceptions) && cpp11 && G >= 40800)
    sw(opt_implicit_noexcept) = 1;
  dflt(opt_variadic_templates, 1);
  // Reads opt_parse_templates and opt_variadic_templates, so it has to follow the lines that
  // default them.
  if (G >= 30400 && !given(opt_defer_parse_function_templates))
    sw(opt_defer_parse_function_templates) =
        (sw(opt_parse_templates) || sw(opt_variadic_templates)) ? 1 : 0;
  if (!cpp11) {
    if (G >= 40500) dflt(opt_lambdas, 1);
    dflt(opt_delegating_constructors, 1);
    if (G >= 40800) dflt(opt_rvalue_refs, 1);
  }
  S.flttp_mode = 0;
}

// Establishes on success that neither dependent switch is on without rvalue references, and that
// the two are not on together. R, G and C are references, so assignments change the settings
// directly.
bool check_move_operations() {
  std::int32_t& R = sw(opt_rvalue_refs);
  std::int32_t& G = sw(opt_gen_move_operations);
  std::int32_t& C = sw(opt_rvalue_ctor_is_copy_ctor);
  // A dependent feature is on without its base. If the user gave opt_rvalue_refs, the base stays
  // off and a dependent that was also asked for is an error. Otherwise a requested dependent pulls
  // the base in, and one that is merely a default is cleared.
  if (!R && (G || C)) {
    if (given(opt_rvalue_refs)) {
      if ((G && given(opt_gen_move_operations)) || (C && given(opt_rvalue_ctor_is_copy_ctor)))
        return fe_cmd_fail(2484);
      G = C = 0;
      return true;
    }
    if ((G && given(opt_gen_move_operations)) || (C && given(opt_rvalue_ctor_is_copy_ctor))) {
      R = 1;
    } else {
      G = C = 0;
      return true;
    }
  }
  // Also reached after R was raised above. With opt_rvalue_ctor_is_copy_ctor given as 1, G on by
  // default and R 0 and not given, R becomes 1 and then G is cleared, since the explicit choice
  // wins. Two explicit requests cannot both be met and fail.
  if (R && G && C) {
    if (given(opt_rvalue_ctor_is_copy_ctor) && !given(opt_gen_move_operations)) {
      G = 0;
    } else if (given(opt_rvalue_ctor_is_copy_ctor)) {
      return fe_cmd_fail(2483);
    } else {
      C = 0;
    }
  }
  return true;
}

}  // namespace

// The steps write into the settings as they go, so a false return leaves the changes of the steps
// that already ran.
bool settle_language_mode() {
  // 1. The unsafe ABI-bug emulation implies the safe one.
  if (S.named_flags[nf_emulate_unsafe_gnu_abi_bugs]) S.named_flags[nf_emulate_gnu_abi_bugs] = 1;

  // 2. Emulation choice and combinations.
  if (!check_mode_combinations()) return false;

  // 3. Dialect defaults.
  if (is_cpp()) {
    // Runs before cpp_defaults, which may overwrite it: with std_version 201103 the 0 stored here
    // for opt_dep_name becomes 1 in cpp11_set.
    if (S.cfront_2_1_mode || S.cfront_3_0_mode) cfront_defaults();
    if (!cpp_defaults()) return false;
  } else {
    if (!c_checks() || !c_defaults()) return false;
  }

  // 4. Strict defaults.
  if (S.strict_mode && !strict_defaults()) return false;

  // 5. Extended forms imply the plain ones.
  if (sw(opt_extended_designators)) sw(opt_designators) = 1;
  if (sw(opt_extended_variadic_macros)) sw(opt_variadic_macros) = 1;

  // 6. Dependent names need template parsing.
  if (sw(opt_dep_name) && !sw(opt_parse_templates)) {
    // A default gives way, so dependent names go off. An explicit request turns template parsing
    // on, together with argument-dependent lookup, unless template parsing was itself explicitly
    // switched off.
    if (!given(opt_dep_name)) {
      sw(opt_dep_name) = 0;
    } else if (given(opt_parse_templates)) {
      return fe_cmd_fail(1040);
    } else {
      sw(opt_parse_templates) = 1;
      sw(opt_arg_dep_lookup) = 1;
    }
  }

  if (!S.export_templates_supported) set_message_severity(ds_warning, 1087, 1);

  // 7. C++11 features that pull in others.
  if (sw(opt_variadic_templates) && !given(opt_cpp11_sfinae) &&
      !given(opt_cpp11_sfinae_ignore_access)) {
    // Applies only when neither SFINAE option was given. From version 1600 microsoft_defaults can
    // still turn the ignoring of access on afterwards.
    sw(opt_cpp11_sfinae) = 1;
    sw(opt_cpp11_sfinae_ignore_access) = 0;
  }
  if (sw(opt_long_lifetime_temps) && (sw(opt_lambdas) || sw(opt_cpp11_sfinae)))
    return fe_cmd_fail(2063);

  // 8. The two meanings of "auto".
  if (sw(opt_auto_type) && given(opt_auto_type) && !given(opt_auto_storage))
    sw(opt_auto_storage) = 0;
  // At least one meaning has to remain. Switching off only opt_auto_type brings back the storage
  // class, switching off only opt_auto_storage brings in type deduction, and switching off both is
  // an error.
  if (!sw(opt_auto_type) && !sw(opt_auto_storage)) {
    if (given(opt_auto_type)) {
      if (given(opt_auto_storage)) return fe_cmd_fail(1941);
      sw(opt_auto_storage) = 1;
    } else {
      sw(opt_auto_type) = 1;
    }
  }

  // 9. C++/CLI and C++/CX (no option enables them; other parts may).
  if (S.cppcli_enabled || S.cppcx_enabled) {
    // Done before step 10 because microsoft_defaults chooses by version. With no version given,
    // 1800 also passes the test against 1600 below.
    if (!given(opt_microsoft_version)) S.microsoft_version = 1800;
    if (!S.microsoft_mode || !is_cpp()) return fe_cmd_fail(S.cppcli_enabled ? 2070 : 2747);
    if (S.cppcli_enabled && S.cppcx_enabled) return fe_cmd_fail(2748);
    if (S.microsoft_version < 1600) {
      S.microsoft_version = 1600;
      return fe_cmd_fail(S.cppcli_enabled ? 2104 : 2750);
    }
    // Inserted at the front so that it comes ahead of the files already in the list.
    if (S.cppcx_enabled) S.internal_preinclude_files.insert(S.internal_preinclude_files.begin(), "vccorlib.h");
  }

  // 10. Emulation defaults.
  if (S.microsoft_mode) {
    microsoft_defaults();
    // Only an explicit request is refused; a 1 that came from cpp11_set stays on.
    if (sw(opt_unrestricted_unions) && given(opt_unrestricted_unions)) {
      sw(opt_unrestricted_unions) = 0;
      return fe_cmd_fail(2604);
    }
  } else {
    sw(opt_microsoft_bugs) = 0;
    if (given(opt_import_dir)) return fe_cmd_fail(935);
  }
  if (S.import_directory.empty()) S.import_directory.push_back('.');
  // The two GNU modes exclude each other by now: check_mode_combinations leaves GNU C off in C++
  // and GNU C++ off in the other dialects.
  if (S.gnu_c_mode) {
    gnu_c_defaults();
  } else if (S.gnu_cpp_mode) {
    gnu_cpp_defaults();
  } else {
    // Outside the GNU modes the mere presence of opt_short_enums is an error, whereas the GNU
    // keywords option fails only when it switches the keywords on.
    if (given(opt_short_enums)) return fe_cmd_fail(1178);
    if (sw(opt_report_gnu_extensions)) {
      if (given(opt_report_gnu_extensions)) return fe_cmd_fail(1702);
      sw(opt_report_gnu_extensions) = 0;
    }
    if (sw(opt_nonstd_gnu_keywords) && given(opt_nonstd_gnu_keywords)) return fe_cmd_fail(2055);
  }

  // 11. Switches tied to others.
  if (sw(opt_parse_templates) && !S.microsoft_mode && !given(opt_implicit_typename))
    S.implicit_typename_2 = 0;
  S.restrict_qualifier_enabled = (sw(opt_restrict) || S.microsoft_restrict_default) ? 1 : 0;
  // Has to wait for the emulation defaults, which change all three switches it reconciles.
  if (!check_move_operations()) return false;
  if (sw(opt_anachronisms)) sw(opt_nonconst_ref_anachronism) = 1;
  anachronism_severity = sw(opt_anachronisms) ? 4 : 6;
  S.rtti_enabled = sw(opt_rtti);
  // The warning about a changed for-init scope is cleared even if it was asked for, since the old
  // scope is the one in force.
  if (sw(opt_old_for_init)) sw(opt_for_init_diff_warning) = 0;
  S.old_preprocessing =
      (S.language_dialect == dialect_knr_c || sw(opt_old_style_preprocessing)) ? 1 : 0;
  // Follows the field computed just above, so K&R C and old-style preprocessing both switch it on
  // unless the option was given.
  if (!given(opt_no_token_separators_in_pp_output))
    sw(opt_no_token_separators_in_pp_output) = S.old_preprocessing;

  // 12. The runtime library is built as C++11.
  if (sw(opt_building_runtime) && is_cpp() && S.std_version < 201103 && !std_explicitly_chosen)
    warning_at(2012, &error_position);
  return true;
}
