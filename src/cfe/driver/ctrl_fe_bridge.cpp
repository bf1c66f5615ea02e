// Controls to front-end options.
#include "cfe/driver/ctrl_fe_bridge.h"

#include <cstdlib>
#include <cstring>

#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_option_proc.h"
#include "cfe/driver/fe_options.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/host_envir.h"
#include "cfe/driver/host_files.h"
#include "cfe/driver/lang_modes.h"
#include "cfe/types/target_desc.h"
#include "com/driver/command_line.h"
#include "com/driver/controls.h"
#include "com/driver/ctrl_assign.h"
#include "com/driver/ctrl_pragmas.h"
#include "com/driver/ctrl_sets.h"
#include "com/driver/errors.h"
#include "com/driver/host_layer.h"
#include "com/driver/trace.h"
#include "com/driver/version.h"
#include "cor/output/asm_output.h"

int source_language_code;
int knr_c_mode;
int cp_or_arm_dialect;
int tolerant_c_mode;
int noknr_switch;
int knr_keyword_switches[3];
int c_inline_keyword;
int vector_keywords = 1;
int altivec_enabled = 1;
int translate_unneeded_entities;
int char16_char32_keywords = 1;
int use_cxa_atexit = 1;
int register_dtors_with_atexit;
int dependencies_to_stdout;
int il_macro_entries_wanted;
int single_precision_constants;
std::string hdrstop_file_name;
std::string auto_pch_file_name;
std::FILE* fe_xref_stream;
int unknown_pragma_level;
int decl_processing_check_switch = 1;
int std_conversion_debug_switch;
fe_ctrl_copies fe_ctrl;

const int mirrored_ctrl_ids[27] = {
    CTRL_newalign, CTRL_nosyswarn, CTRL_multibytechars, CTRL_sjis, CTRL_forcevtbl,
    CTRL_flttp, CTRL_stdcall, CTRL_diaglimit, CTRL_checknew, CTRL_mapaddr,
    CTRL_gnuversion, CTRL_msc_ver, CTRL_endian, CTRL_mserrors, CTRL_diag,
    CTRL_pragmawarn, CTRL_quit, CTRL_char, CTRL_wchart, CTRL_sizet,
    CTRL_singleconst, CTRL_useatexit, CTRL_preprocess, CTRL_fltdbl, CTRL_depmode,
    CTRL_inclpath, CTRL_zeroinit,
};

namespace {

front_end_settings& S = fe_settings;

enum language_specifier { ls_none, ls_cpp, ls_cfront_2_1, ls_cfront_3_0, ls_knr, ls_tolerant,
                          ls_ansi, ls_arm };

bool rtti_warning_given;

bool c_lists(const char* name) { return ctrl_list_contains(CTRL_c, name) != 0; }

void prepend_formatted(const char* format, long value) {
  char text[40];
  std::snprintf(text, sizeof text, format, value);
  prepend_fe_argument(text);
}

// Warning 1776: exceptions with RTTI removed cannot be submitted.
void warn_rtti_removed() {
  if (!rtti_warning_given) {
    rtti_warning_given = true;
    warning_here(1776);
  }
  if (ctrl_num(CTRL_quit) >= 1) exit_compilation(8);
}

// The one language specifier of control c, or an error.
bool language_specifier_of_c(language_specifier* lang) {
  int count = 0;
  *lang = ls_none;
  auto found = [&](language_specifier s) {
    ++count;
    *lang = s;
  };
  if (c_lists("cp")) found(ls_cpp);
  const char* cfront_value = nullptr;
  if (ctrl_list_value(CTRL_c, "cfront", &cfront_value))
    found(cfront_value && cfront_value[0] == '2' ? ls_cfront_2_1 : ls_cfront_3_0);
  if (c_lists("knr")) found(ls_knr);
  if (c_lists("mixed") || c_lists("tolerant")) found(ls_tolerant);
  if (c_lists("ansi")) found(ls_ansi);
  if (c_lists("arm")) found(ls_arm);
  if (count == 1) return true;
  const char* text = count == 0
                         ? "Illegal value of control 'C'. Need one language specifier."
                         : "Too many values in control 'C'. Only one language specifier allowed.";
  return fe_cmd_fail(1617, append_c_control_text(text));
}

}  // namespace

bool prepare_fe_options_from_ctrls() {
  if (ctrl_num(CTRL_g) >= 3) {
    S.sw[opt_remove_unneeded_entities] = 0;
    translate_unneeded_entities = 1;
  }
  if (const ctrl_list_node* m = ctrl_items(CTRL_mapaddr)) {
    std::uint32_t address = 0;
    if (!parse_fe_unsigned(m->text, &address)) return false;
    S.pch_base_address = address;
    note_option_without_effect(
        "the control -Xmapaddr (precompiled header files here are checked and read, not mapped at an address)");
  }
  if (ctrl_num(CTRL_pcd) != 0) note_option_without_effect("the control -Xpcd");
  if (int id = first_explicit_ctrl_without_effect())
    note_option_without_effect(std::string("the control -X") + ctrl_table[id].name);
  language_specifier lang;
  S.microsoft_mode = c_lists("msvc_ext");
  if (!language_specifier_of_c(&lang)) return false;

  cp_or_arm_dialect = 0;
  prepend_formatted("--microsoft_version=%ld", ctrl_num(CTRL_msc_ver));
  tolerant_c_mode = 0;
  if (c_lists("inline")) c_inline_keyword = 1;

  const char* letter = "-p";
  switch (lang) {
    case ls_knr:
      S.language_dialect = dialect_knr_c;
      knr_c_mode = 1;
      source_language_code = 2;
      knr_keyword_switches[0] = c_lists("const");
      knr_keyword_switches[1] = c_lists("volatile");
      knr_keyword_switches[2] = c_lists("signed");
      letter = "-K";
      break;
    case ls_tolerant:
    case ls_ansi:
      source_language_code = 3;
      S.language_dialect = dialect_c;
      knr_c_mode = 0;
      S.strict_mode = lang == ls_ansi;
      tolerant_c_mode = lang == ls_tolerant;
      if (lang == ls_ansi) altivec_enabled = vector_keywords = 0;
      if (c_lists("c99")) S.std_version = 199901;
      if (c_lists("noknr")) noknr_switch = 1;
      letter = "-m";
      break;
    case ls_arm:
    case ls_cpp:
      source_language_code = 4;
      cp_or_arm_dialect = 1;
      if (lang == ls_arm) S.strict_mode = 1;
      S.sw[opt_anachronisms] = S.sw[opt_long_lifetime_temps] = 0;
      break;
    case ls_cfront_2_1:
    case ls_cfront_3_0:
      S.cfront_2_1_mode = lang == ls_cfront_2_1;
      S.cfront_3_0_mode = lang == ls_cfront_3_0;
      S.sw[opt_long_lifetime_temps] = S.sw[opt_anachronisms] = 1;
      source_language_code = 5;
      break;
    case ls_none:
      break;
  }
  if (source_language_code >= 4) {
    knr_c_mode = 0;
    S.language_dialect = dialect_cpp;
  }
  prepend_fe_argument(letter);
  // Given on the command line, control trigraphs is the option of that
  // name (which a front-end option given there still overrides).
  if (ctrl_table[CTRL_trigraphs].flags & CF_EXPLICIT)
    prepend_fe_argument(ctrl_num(CTRL_trigraphs) ? "--trigraphs" : "--no_trigraphs");

  if (!S.microsoft_mode && !S.strict_mode && !knr_c_mode) {
    const long g = ctrl_num(CTRL_gnuversion);
    prepend_formatted("--gnu_version=%ld", (g / 100) * 10000 + (g / 10 % 10) * 100 + g % 10);
  }
  S.sw[opt_implicit_include] = 0;
  S.instantiation_mode = 6;

  copy_ctrls_to_fe();
  fe_ctrl.mserrors = ctrl_num(CTRL_mserrors);
  TARG_LITTLE_ENDIAN = 0;
  reporting_threshold = diag_min_severity();
  unknown_pragma_level = ctrl_num(CTRL_pragmawarn);

  if (ctrl_num(CTRL_xref) && xref_stream) {
    fe_xref_stream = xref_stream;
    std::fprintf(fe_xref_stream, "-QOMB%52s\n", "");
  }
  if (S.language_dialect == dialect_cpp) fe_option_seen[opt_exceptions] = 1;

  if (source_language_code == 4 || source_language_code == 5) {
    S.sw[opt_wchar_t_keyword] = c_lists("wchar_t");
    S.sw[opt_bool] = c_lists("bool");
    S.sw[opt_rtti] = c_lists("rtti");
    S.sw[opt_array_new_and_delete] = c_lists("array_nd");
    S.sw[opt_distinct_template_signatures] = c_lists("tmplname");
    S.sw[opt_exceptions] = c_lists("exceptions");
    if (S.sw[opt_rtti]) prepend_fe_argument("--rtti");
    if (ctrl_list_matches(CTRL_c, {{"exceptions", 1}, {"cfront", 0}, {"cp", 1}, {"arm", 1}}))
      eh_options |= 1;
    else
      eh_options &= ~1;
    if (ctrl_list_matches(CTRL_c, {{"old_for_init", 1}, {"cfront", 1}, {"cp", 0}, {"arm", 0}}))
      S.sw[opt_old_for_init] = 1;
    if (S.sw[opt_exceptions]) prepend_fe_argument("--exceptions");
    if (ctrl_std.cpp_std && std::strcmp(ctrl_std.cpp_std, "cpp11") == 0) {
      prepend_fe_argument("--c++0x");
      std_explicitly_chosen = 1;
    }
    if (S.microsoft_mode) S.sw[opt_base_assign_op_is_default] = 0;
    if (S.sw[opt_exceptions] && rtti_explicitly_removed) warn_rtti_removed();
  } else {
    for (fe_option_number n : {opt_wchar_t_keyword, opt_bool, opt_exceptions, opt_rtti,
                               opt_array_new_and_delete})
      S.sw[n] = 0;
  }

  const ctrl_list_node* ch = ctrl_items(CTRL_char);
  S.sw[opt_signed_chars] = !(ch && std::strcmp(ch->text, "unsigned") == 0);

  if (const ctrl_list_node* h = ctrl_items(CTRL_hdrstop)) {
    hdrstop_file_name = h->text;
    char* pch = Set_Suffix2(h->text, "pch");
    auto_pch_file_name = pch;
    host_heap_free(pch);
  } else if (const ctrl_list_node* p = ctrl_items(CTRL_pch)) {
    if (std::strcmp(p->text, ".") != 0) auto_pch_file_name = p->text;
  }
  use_cxa_atexit = (c_lists("arm") || c_lists("revdtors")) ? 0 : 1;
  S.default_calling_convention = ctrl_num(CTRL_stdcall) == 0 ? 2 : 3;

  S.gnu_c_mode = S.gnu_cpp_mode = 0;
  if (c_lists("gnu_ext")) {
    if (source_language_code == 4 || source_language_code == 5) {
      S.gnu_cpp_mode = 1;
      prepend_fe_argument("--type_traits_helpers");
    } else {
      S.gnu_c_mode = 1;
    }
  }
  return true;
}

namespace {

// wchar_t kinds by control wchart.
struct kind_and_size {
  const char* name;
  an_integer_kind kind;
  std::uint64_t size;
};
const kind_and_size wchar_kinds[] = {
    {"int", ik_int, 4},    {"uint", ik_unsigned_int, 4},       {"long", ik_long, 4},
    {"ulong", ik_unsigned_long, 4}, {"short", ik_short, 2},   {"ushort", ik_unsigned_short, 2},
    {"char", ik_char, 1},  {"schar", ik_signed_char, 1},      {"uchar", ik_unsigned_char, 1},
};
const kind_and_size size_t_kinds[] = {
    {"uint", ik_unsigned_int, 0xFFFFFFFFu},
    {"ulong", ik_unsigned_long, 0xFFFFFFFFu},
    {"ushort", ik_unsigned_short, 0xFFFF},
    {"uchar", ik_unsigned_char, 0xFF},
};

}  // namespace

void apply_settings_after_fe_options() {
  if (ctrl_num(CTRL_cppchartypes) == 0) char16_char32_keywords = 0;
  mark_system_subdirectories();

  if (const ctrl_list_node* w = ctrl_items(CTRL_wchart)) {
    for (const kind_and_size& k : wchar_kinds)
      if (std::strcmp(w->text, k.name) == 0) {
        TARG_WCHAR_T_INT_KIND = k.kind;
        targ_wchar_t_size = k.size;
      }
  }
  if (const ctrl_list_node* s = ctrl_items(CTRL_sizet)) {
    bool known = false;
    for (const kind_and_size& k : size_t_kinds)
      if (std::strcmp(s->text, k.name) == 0) {
        TARG_SIZE_T_INT_KIND = k.kind;
        targ_largest_size_t_value = k.size;
        known = true;
      }
    if (!known) {
      Msg_N_At_Current_Pos(1816, s->text);
      TARG_SIZE_T_INT_KIND = ik_unsigned_int;
    }
  }
  current_phase_name = "Wendocfe";
  if (ctrl_num(CTRL_xref)) il_macro_entries_wanted = 1;
  decl_processing_check_switch = Query_Trace_Flag(TRACE_DEBUG, 92) ? 0 : 1;
  std_conversion_debug_switch = Query_Trace_Flag(TRACE_DEBUG, 158) ? 1 : 0;
  if (ctrl_num(CTRL_singleconst)) single_precision_constants = 1;
  if (fe_ctrl.flttp) S.flttp_mode = 1;
  if (ctrl_num(CTRL_useatexit)) {
    register_dtors_with_atexit = 1;
    use_cxa_atexit = 0;
  } else {
    register_dtors_with_atexit = 0;
  }
  dependencies_to_stdout = (!dependency_file_name && S.list_dependencies) ? 1 : 0;
  if (ctrl_num(CTRL_preprocess) == 1) S.pp_line_directives = 0;
  record_mirrored_ctrls();
}

void copy_ctrls_to_fe() {
  S.sw[opt_multibyte_chars] = ctrl_num(CTRL_multibytechars) != 0;
  if (ctrl_num(CTRL_sjis)) {
    S.sw[opt_multibyte_chars] = 1;
    sjis_mode = 1;
    set_multibyte_locale();
  }
  if (ctrl_num(CTRL_forcevtbl)) S.vtbl_mode = 2;
  fe_ctrl.pch_override = ctrl_num(CTRL_pch_override);
  fe_ctrl.flttp = ctrl_num(CTRL_flttp);
  fe_ctrl.stdcall = ctrl_num(CTRL_stdcall);
  fe_ctrl.diaglimit = ctrl_num(CTRL_diaglimit);
  fe_ctrl.checknew = ctrl_num(CTRL_checknew);
  fe_ctrl.source_encoding_debug = Query_Trace_Flag(TRACE_DEBUG, 246) ? 1 : 0;
  fe_ctrl.crash_handling_debug = Query_Trace_Flag(TRACE_DEBUG, 261) ? 1 : 0;
  fe_ctrl.debug_info_mask = cg_debug_info_word & 2;
  fe_ctrl.signedenum = ctrl_num(CTRL_signedenum);
}

void map_ctrls_to_fe_options() {
  if (!prepare_fe_options_from_ctrls()) report_fe_cmd_error();
  process_fe_options();
  apply_settings_after_fe_options();
}

void save_cmd_line_controls() {
  save_ctrl_val_set(cmd_line_values);
  refresh_eh_rtti_from_ctrls();
  cmd_line_values_saved = true;
}

void refresh_eh_rtti_from_ctrls() {
  if (!cp_or_arm_dialect) return;
  const int rtti_before = S.sw[opt_rtti];
  S.sw[opt_exceptions] = c_lists("exceptions");
  S.sw[opt_rtti] = c_lists("rtti");
  if (rtti_before && !S.sw[opt_rtti]) rtti_explicitly_removed = true;
  if (S.sw[opt_exceptions] && rtti_explicitly_removed) warn_rtti_removed();
}

void record_mirrored_ctrls() {
  for (int id : mirrored_ctrl_ids) {
    const control_row& row = ctrl_table[id];
    char text[1024];
    if (!(row.flags & CF_LIST)) {
      std::snprintf(text, sizeof text, "-X%s=%d", row.name, static_cast<int>(row.cur.num));
    } else {
      const ctrl_list_node* first = row.cur.list;
      if (first && first->next) {
        SET_ERROR_SITE("ctrl_bridge", __LINE__);
        Internal_Error("How to do multivalued control %s", row.name);
      }
      // A longer item text is cut to what the record holds.
      std::snprintf(text, sizeof text, "-X%s=%s", row.name, first ? first->text : "<null>");
    }
    fe_pch_option_records.push_back({opt_mirrored_controls, 0, text});
  }
}

void mark_system_subdirectories() {
  std::vector<include_dir_entry>& list = S.include_list;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!list[i].system) continue;
    for (include_dir_entry& e : list)
      if (!e.system && is_within_directory(list[i].directory.c_str(), e.directory.c_str()))
        e.system = true;
  }
}

int diag_min_severity() {
  static const int severities[3] = {5, 4, 3};
  const int d = ctrl_num(CTRL_diag);
  return severities[d < 0 ? 0 : d > 2 ? 2 : d];
}

bool routine_in_inline_ctrl(bool which, const char* routine_name) {
  const char* value_text = nullptr;
  if (!ctrl_list_value(which ? CTRL_inline : CTRL_noinline, routine_name, &value_text)) return false;
  return value_text == nullptr;
}

void reset_ctrl_fe_bridge() {
  source_language_code = knr_c_mode = cp_or_arm_dialect = tolerant_c_mode = noknr_switch = 0;
  knr_keyword_switches[0] = knr_keyword_switches[1] = knr_keyword_switches[2] = 0;
  c_inline_keyword = 0;
  vector_keywords = altivec_enabled = 1;
  translate_unneeded_entities = 0;
  char16_char32_keywords = 1;
  use_cxa_atexit = 1;
  register_dtors_with_atexit = dependencies_to_stdout = il_macro_entries_wanted = 0;
  single_precision_constants = 0;
  hdrstop_file_name.clear();
  auto_pch_file_name.clear();
  fe_xref_stream = nullptr;
  unknown_pragma_level = 0;
  decl_processing_check_switch = 1;
  std_conversion_debug_switch = 0;
  fe_ctrl = fe_ctrl_copies{};
  rtti_warning_given = false;
}
