// The bridge from controls to front-end options: once per compilation the
// language controls become front-end options in front of the command
// line's, the option walk runs, and the settings that follow the controls
// are applied. Also the smaller bridges other parts call.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// The language of the compilation as the back end sees it: 2 K&R C, 3 C,
// 4 C++, 5 cfront C++.
extern int source_language_code;
extern int knr_c_mode;
extern int cp_or_arm_dialect;      // control c selected "cp" or "arm"
extern int tolerant_c_mode;        // control c selected "mixed" or "tolerant"
extern int noknr_switch;           // "noknr" listed in control c (C only)
extern int knr_keyword_switches[3];  // K&R C keeps const, volatile, signed
extern int c_inline_keyword;       // "inline" listed in control c
extern int vector_keywords;
extern int altivec_enabled;
extern int translate_unneeded_entities;
extern int char16_char32_keywords;
extern int use_cxa_atexit;
extern int register_dtors_with_atexit;
extern int dependencies_to_stdout;
extern int il_macro_entries_wanted;
extern int single_precision_constants;
extern std::string hdrstop_file_name;
extern std::string auto_pch_file_name;
extern std::FILE* fe_xref_stream;
extern int unknown_pragma_level;    // control pragmawarn
// The two debug-flag switches of the declaration processing and of the
// standard-conversion test.
extern int decl_processing_check_switch;  // on unless debug flag 92
extern int std_conversion_debug_switch;   // debug flag 158

// Front-end copies of controls and debug flags, refreshed by
// copy_ctrls_to_fe and read by the front end as the controls themselves.
struct fe_ctrl_copies {
  int pch_override;
  int flttp;
  int stdcall;
  int diaglimit;
  int checknew;
  int mserrors;
  int signedenum;
  int source_encoding_debug;  // debug flag 246
  int crash_handling_debug;   // debug flag 261
  int debug_info_mask;        // bit 1 of the back end's debug-information word
};
extern fe_ctrl_copies fe_ctrl;

// Builds the front-end options from the controls, processes every
// front-end argument and applies the settings that follow the walk.
void map_ctrls_to_fe_options();
// Its parts: the options and settings derived from the controls before the
// walk (false with a command-line error pending), and the settings that
// follow the walk.
bool prepare_fe_options_from_ctrls();
void apply_settings_after_fe_options();
void copy_ctrls_to_fe();
// At the first declaration or directive: saves the command-line control
// values and refreshes the exception and RTTI switches from control c.
void save_cmd_line_controls();
void refresh_eh_rtti_from_ctrls();
void record_mirrored_ctrls();
void mark_system_subdirectories();
// 5, 4 or 3 for control diag 0, 1 or 2.
int diag_min_severity();
// Whether control inline (which true) or noinline lists the routine with no
// value text attached.
bool routine_in_inline_ctrl(bool which, const char* routine_name);

// Every setting of the bridge back to its start value (tests).
void reset_ctrl_fe_bridge();

// The ids of the controls mirrored into the precompiled-header check.
extern const int mirrored_ctrl_ids[27];
