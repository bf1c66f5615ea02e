// The front end's settings as the options, the language modes and the
// controls bridge leave them: one switch per on/off option (indexed by the
// option number and named after the option) and the named settings that
// the rest of the front end reads. Settings that belong to the host layer
// (base directory, primary input name, relative includes, the default
// source encoding) and to the diagnostics (thresholds, limits, display
// switches) are kept there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cfe/driver/fe_options.h"

// The named front-end flags of "--set_flag" / "--clear_flag".
enum fe_named_flag : int {
  nf_suppress_inline_corresp_check,
  nf_allow_anon_types_in_anon_unions,
  nf_emulate_gnu_abi_bugs,
  nf_emulate_unsafe_gnu_abi_bugs,
  nf_warn_about_tail_padding_use,
  nf_reuse_tail_padding,
  nf_packing_applies_to_base_classes,
  nf_stack_referenced_include_directories,
  nf_use_nonstd_partial_ordering,
  nf_no_checking_pragmas,
  nf_warn_on_try_statement,
  nf_disable_access_checking_in_microsoft_enum_bases,
  nf_pending_generic_constraint_specifier_enabled,
  nf_generic_arity_overload_allowed,
  nf_no_ms_nonreal_base_classes,
  fe_named_flag_count
};
extern const char* const fe_named_flag_names[fe_named_flag_count];

// language_dialect values.
enum : int { dialect_c = 0, dialect_knr_c = 1, dialect_cpp = 2 };

// Precompiled-header modes.
enum fe_pch_mode : int { pch_mode_none, pch_mode_create, pch_mode_use, pch_mode_automatic };

// One entry of the include search list.
struct include_dir_entry {
  std::string directory;
  bool system = false;
  bool quote_only = false;
};

// One -D / -U definition, in command-line order.
struct macro_option {
  std::string text;
  bool undefine = false;
};

struct front_end_settings {
  // One switch per option number; the switch of an option is
  // sw[opt_<name>] (1 for the positive form, 0 for the "no_" form).
  std::int32_t sw[fe_option_number_limit] = {};

  // Languages and emulations.
  int language_dialect = dialect_c;
  long std_version = 0;  // 0: not chosen yet
  int strict_mode = 0;
  int microsoft_mode = 0;
  long microsoft_version = 1500;
  long microsoft_build_number = 99999;
  int gnu_c_mode = 0;
  int gnu_cpp_mode = 0;
  int clang_mode = 0;
  long gnu_version = 40300;
  long clang_version = 30500;
  int cfront_2_1_mode = 0;
  int cfront_3_0_mode = 0;
  int svr4_mode = 0;
  int cppcli_enabled = 0;  // C++/CLI: no option enables it
  int cppcx_enabled = 0;   // C++/CX: no option enables it
  int c99_extensions_in_cpp = 0;
  int export_templates_supported = 0;

  // Preprocessing and listings.
  int preprocess_only_mode = 0;
  int write_preprocessed_output = 0;
  int pp_line_directives = 0;
  int list_dependencies = 0;
  int trace_includes_on = 0;
  int list_macros_on = 0;
  int keep_comments = 0;
  int no_code_generation = 0;
  int no_code_generation_be = 0;  // the back end's copy
  int no_preproc_only_requested = 0;
  int old_preprocessing = 0;

  // Templates and classes.
  int instantiation_mode = 0;  // 0 none, 1 all, 2 used, 3 local
  int vtbl_mode = 0;           // 1 suppress, 2 force
  long pending_instantiation_limit = 64;  // -1: no limit
  long max_constexpr_call_depth = 1000;
  long max_constexpr_call_count = 50000;
  int implicit_typename_2 = 1;     // second switch of "implicit_typename"
  int friend_injection_2 = 1;      // second switch of "friend_injection"
  int thread_local_storage_2 = 0;  // second switch of "thread_local_storage"
  int rtti_enabled = 1;            // the RTTI copy taken after the modes settle

  // Code and language details.
  int c99_inlining = 0;
  int gnu_c89_inlining = 0;
  int restrict_qualifier_enabled = 0;
  int microsoft_restrict_default = 0;
  int plain_bit_fields_unsigned = 1;  // the target makes plain int bit fields unsigned
  int default_calling_convention = 1;  // index into calling_convention_names
  long default_pack_alignment = 0;  // 0: none given
  int flttp_mode = 0;
  int named_flags[fe_named_flag_count] = {};

  // Precompiled headers.
  int pch_mode = pch_mode_none;
  std::string pch_file_name;
  std::uint32_t pch_base_address = 0x20000000;

  // Files and directories.
  std::string primary_input_name;  // as the host layer's primary_input_name
  std::string pch_directory;
  std::string import_directory;
  std::string include_suffixes = "::stdh:";
  std::vector<include_dir_entry> include_list;
  // Entries from this index on serve bracketed includes too; before it
  // (after "-I-") only quoted ones. Equal to 0 when "-I-" was not given.
  std::size_t bracket_include_start = 0;
  std::vector<macro_option> macro_list;
  std::vector<std::string> preinclude_files;
  std::vector<std::string> preinclude_macro_files;
  std::vector<std::string> internal_preinclude_files;
  std::string raw_listing_name;
  std::string xref_file_name;
  std::string error_output_name;
  std::string output_file_name;
  std::string preprocessed_output_file_name;

  // Requests.
  int version_requested = 0;
  int configuration_dumped = 0;
};

extern front_end_settings fe_settings;

inline std::int32_t& fe_switch(fe_option_number n) { return fe_settings.sw[n]; }
inline bool fe_given(fe_option_number n) { return fe_option_seen[n] != 0; }

// The start values, set before any option is read.
void init_fe_options_early();
