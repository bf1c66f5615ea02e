// Start values of the front-end settings.
#include "cfe/driver/fe_settings.h"

#include "cfe/diag/diag_entry.h"

// Holds the one global settings object and gives it its state before any option is read.
// init_fe_options_early resets it, turns on the switches and named flags that start on, and points
// the diagnostics at the query for explicitly given options.
front_end_settings fe_settings;

// Indexed by fe_named_flag, so the order must follow that enum; a missing entry at the end would
// be a null pointer.
const char* const fe_named_flag_names[fe_named_flag_count] = {
    "suppress_inline_corresp_check",
    "allow_anon_types_in_anon_unions",
    "emulate_gnu_abi_bugs",
    "emulate_unsafe_gnu_abi_bugs",
    "warn_about_tail_padding_use",
    "reuse_tail_padding",
    "packing_applies_to_base_classes",
    "stack_referenced_include_directories",
    "use_nonstd_partial_ordering",
    "no_checking_pragmas",
    "warn_on_try_statement",
    "disable_access_checking_in_microsoft_enum_bases",
    "pending_generic_constraint_specifier_enabled",
    "generic_arity_overload_allowed",
    "no_ms_nonreal_base_classes",
};

void init_fe_options_early() {
  // The fresh object clears switches and restores the header's member defaults, so this must
  // precede the lines that turn things on.
  fe_settings = front_end_settings{};
  static const fe_option_number on_at_start[] = {
      opt_rtti,
      opt_array_new_and_delete,
      opt_explicit,
      opt_namespaces,
      opt_typename,
      opt_implicit_typename,
      opt_extern_inline,
      opt_enum_overloading,
      opt_const_string_literals,
      opt_deprecated_string_conv,
      opt_class_name_injection,
      opt_arg_dep_lookup,
      opt_friend_injection,
      opt_variadic_macros,
      opt_extended_variadic_macros,
      opt_rvalue_ctor_is_copy_ctor,
      opt_wchar_t_keyword,
      opt_bool,
      opt_trigraphs,
      opt_for_init_diff_warning,
      opt_old_specializations,
      opt_implicit_extern_c_type_conversion,
      opt_type_traits_helpers,
      opt_auto_storage,
  };
  // Options outside the list keep 0 from the reset.
  for (fe_option_number n : on_at_start) fe_settings.sw[n] = 1;
  fe_settings.named_flags[nf_reuse_tail_padding] = 1;
  fe_settings.named_flags[nf_packing_applies_to_base_classes] = 1;
  // Conditional warnings that an explicit option switches off.
  warning_switched_off_by_option = option_given_for_message;
}
