// Front-end option processing.
#include "cfe/driver/fe_option_proc.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unistd.h>

#include "cfe/driver/config_dump.h"
#include "cfe/diag/diag_catalogue.h"
#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_echo.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_inserts.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/pp/pp_output.h"
#include "cfe/driver/fe_options.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/host_envir.h"
#include "cfe/driver/host_files.h"
#include "cfe/driver/lang_modes.h"
#include "cfe/driver/tu_end.h"
#include "cfe/types/target_desc.h"
#include "com/driver/command_line.h"
#include "com/driver/not_built.h"

// Filled during the option walk, in command-line order, with the rows marked pch_recorded. A
// missing argument is recorded as empty text.
std::vector<pch_option_record> fe_pch_option_records;
std::FILE* raw_listing_stream;
std::FILE* xref_listing_stream;

// The position in this table is the value kept in default_calling_convention, so the order
// matters.
const char* const calling_convention_names[7] = {
    "<default>", "__cdecl", "__fastcall", "__stdcall", "__thiscall", "__vectorcall", "__clrcall",
};

namespace {

front_end_settings& S = fe_settings;

// Set while a preprocessing-only run consumed the "output" name.
bool output_name_consumed;
// The text behind the host layer's primary_input_name.
std::string primary_input_storage;

// File names are byte strings on this host: nothing to convert.
std::string fe_path_argument_of(const char* text) { return text ? text : ""; }

// The switch array is indexed by option number, so an option's id also names its switch.
std::int32_t& sw(fe_option_number n) { return S.sw[n]; }
bool given(fe_option_number n) { return fe_option_seen[n] != 0; }
const char* arg() { return fe_option_argument ? fe_option_argument : ""; }

// Callers return false at once when this fails and add no message of their own.
bool number_argument(long* value) { return parse_fe_number(arg(), value); }

// Builds text such as "the option --name (reason)"; an empty reason drops the parentheses.
void note_row_without_effect(const fe_option_row& row, const char* what) {
  note_option_without_effect(std::string("the option --") + row.name + (*what ? std::string(" (") + what + ")" : ""));
}

// The Microsoft tail that follows every option that turns the mode on.
void microsoft_tail() {
  S.cppcli_enabled = 0;
  // The bugs switch follows the mode only while its own option has not been seen. Callers must set
  // microsoft_mode first, since it is read here.
  if (!given(opt_microsoft_bugs)) sw(opt_microsoft_bugs) = S.microsoft_mode ? 1 : 0;
}

// Serves both setting and clearing a flag: the value comes from the option's row, and the name
// must match exactly.
bool apply_set_flag(int value) {
  for (int i = 0; i < fe_named_flag_count; ++i)
    if (std::strcmp(arg(), fe_named_flag_names[i]) == 0) {
      S.named_flags[i] = value;
      return true;
    }
  return fe_cmd_fail(1171, arg());
}

bool apply_default_calling_convention() {
  // Starts at 1, so "<default>" cannot be chosen by name. "__stdcall" stores 3.
  for (int i = 1; i <= 6; ++i)
    if (std::strcmp(arg(), calling_convention_names[i]) == 0) {
      S.default_calling_convention = i;
      return true;
    }
  // The failure carries the six accepted names, leaving out entry 0.
  std::vector<std::string> names(calling_convention_names + 1, calling_convention_names + 7);
  return fe_cmd_fail(1552, arg(), std::move(names));
}

bool apply_unicode_source_kind() {
  // The comparison is case-sensitive, so "utf-8" is refused. Plain "UTF-16" names no byte order:
  // it becomes little-endian when encoding_detection is on at this point, and big-endian
  // otherwise.
  const std::string_view a = arg();
  if (a == "UTF-8") default_source_encoding = ENC_UTF8;
  else if (a == "UTF-16") default_source_encoding = encoding_detection ? ENC_UTF16LE : ENC_UTF16BE;
  else if (a == "UTF-16LE") default_source_encoding = ENC_UTF16LE;
  else if (a == "UTF-16BE") default_source_encoding = ENC_UTF16BE;
  else if (a == "none") default_source_encoding = ENC_PLAIN;
  else return fe_cmd_fail(1828, a);
  return true;
}

void print_version() {
  std::FILE* out = diag_stream ? diag_stream : stderr;
  std::fprintf(out, "Wendo C/C++ Front End, version %s (%s %s)\n", fe_version_number,
               fe_build_date, fe_build_time);
  std::fputs("Front end of korvoyorcf, the C/C++ compiler for the Korvo platform.\n\n", out);
  // Lets run_fe_options end the run without an error when no source file is named; with a source
  // the compilation goes on.
  S.version_requested = 1;
}

namespace {

// The error output named so far, opened once: it takes over the
// diagnostics.
std::string error_output_opened;
// Its file is written at exit, when every input of the run is known (a
// header of that name is read later); meanwhile the diagnostics are kept.
std::FILE* kept_error_output = nullptr;

// At exit (from any path through exit): the kept diagnostics go to the
// file. When the name turned out to be an input, they go to standard error
// with the refusal, and the run fails.
void write_kept_error_output() {
  std::FILE* f = kept_error_output;
  // Cleared before the work starts, so a second call, for instance at exit after
  // write_error_output, finds nothing to do.
  kept_error_output = nullptr;
  if (!f) return;
  // Later messages must not go to a stream that is about to be finished.
  if (diag_stream == f) diag_stream = stderr;
  // Fetched before the stream is finished, because the failure message below needs the name.
  const std::string name = deferred_output_name(f);
  file_status status{};
  std::string unwritten;
  const int result = finish_deferred_output(f, &status, &unwritten);
  // Any other result means the file did not take the text, so what was kept goes to standard error
  // instead of being lost.
  if (result == 0) return;
  std::fwrite(unwritten.data(), 1, unwritten.size(), stderr);
  // No diagnostic can be issued from here: it would end the run again.
  std::fputs(unwritten_output_text(1513, name, result, status).c_str(), stderr);
  std::fputs("\nCompilation terminated.\n", stderr);
  note_failed_run();
  remove_output_files();
  // _exit flushes no stdio buffers and runs no exit handlers, so both streams are flushed by hand.
  // Calling exit again from inside an exit handler would be undefined.
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(4);
}

// At exit: the exit claims the end of the run first, so that an
// interruption from now on leaves the file to it; when a handler has begun
// ending the run, that handler writes the file and ends the run.
void write_kept_error_output_at_exit() {
  // With nothing kept, the exit leaves the end of the run unclaimed.
  if (!kept_error_output) return;
  // A failed claim means a handler is already ending the run; this path then waits and never
  // returns, so the two do not write the same file.
  if (!claim_run_end_for_exit_now())
    for (;;) pause();
  write_kept_error_output();
}

void open_error_output() {
  // Makes repeated calls harmless: after a configuration dump has opened the file, the call at the
  // end of process_fe_options returns here unless a different name was given since.
  if (S.error_output_name.empty() || S.error_output_name == error_output_opened) return;
  constexpr unsigned command_line_severity = 0x10;
  file_status status;
  // Noted before the open, so a name whose open gives no stream is not tried again.
  error_output_opened = S.error_output_name;
  if (std::FILE* f = open_listing_of_kind(S.error_output_name.c_str(), command_line_severity, 1513, &status)) {
    // A later name takes over: the diagnostics so far stay with the first.
    write_kept_error_output();
    // From here on the diagnostics go to the new file. With error output a, a configuration dump
    // and then error output b, the dump stays in a and the later messages go to b.
    diag_stream = f;
    // Only a deferred stream needs writing at exit; for one that is not deferred, nothing is kept
    // or registered.
    if (is_deferred_output(f)) {
      // One registration is enough for the whole run, because the handler looks up
      // kept_error_output when it runs, whichever file that is by then.
      static bool registered = false;
      if (!registered) std::atexit(write_kept_error_output_at_exit);
      registered = true;
      kept_error_output = f;
      // An interruption writes what is kept so far; a name that has
      // turned out to be an input is refused as at exit.
      write_deferred_output_on_interruption(f, refused_output_text(1513, S.error_output_name).c_str());
    }
  }
}

}  // namespace

// Applies one option at once, so where two options touch the same setting the later one on the
// command line wins. False makes run_fe_options stop the walk. The row's value lets one case serve
// the on and off forms of an option.
bool apply_option(const fe_option_row& row) {
  const int v = row.value;
  long n = 0;
  switch (row.id) {
    case opt_strict:
    case opt_strict_warnings:
      S.strict_mode = 1;
      if (row.id == opt_strict) {
        strict_error_severity = 6;
        strict_discretionary_severity = 5;
      } else {
        strict_error_severity = 4;
        strict_discretionary_severity = 4;
      }
      // Lowers the threshold only where it would hide the strict messages. After no_warnings (5),
      // strict_warnings brings it down to 4 while strict leaves it at 5; a no_warnings that comes
      // later raises it again.
      if (reporting_threshold > strict_error_severity) reporting_threshold = strict_error_severity;
      return true;
    case opt_no_line_commands:
      S.preprocess_only_mode = S.write_preprocessed_output = 1;
      S.pp_line_directives = 0;
      return true;
    case opt_preprocess:
      S.preprocess_only_mode = S.write_preprocessed_output = S.pp_line_directives = 1;
      return true;
    case opt_comments: S.keep_comments = 1; return true;
    case opt_old_c: S.language_dialect = dialect_knr_c; return true;
    case opt_dependencies:
      // Dependencies and include tracing switch each other off, so the last one named wins. Only
      // this one also changes preprocess_only_mode, and dep_and_compile keeps the compilation
      // going.
      S.write_preprocessed_output = 0;
      S.trace_includes_on = 0;
      S.list_dependencies = 1;
      S.preprocess_only_mode = dep_and_compile ? 0 : 1;
      return true;
    case opt_trace_includes:
      S.trace_includes_on = 1;
      S.list_dependencies = 0;
      return true;
    case opt_cfront_2_1:
    case opt_cfront_3_0:
      // Both flags are assigned each time, so naming one cfront version clears the other.
      S.cfront_2_1_mode = row.id == opt_cfront_2_1;
      S.cfront_3_0_mode = row.id == opt_cfront_3_0;
      S.language_dialect = dialect_cpp;
      return true;
    case opt_no_code_gen: S.no_code_generation = S.no_code_generation_be = 1; return true;
    case opt_instantiate: {
      static const char* const modes[] = {"none", "all", "used", "local"};
      // Without an argument the mode stays as it was. Otherwise the position in the list is the
      // mode, so "used" stores 2.
      if (!fe_option_argument) return true;
      for (int i = 0; i < 4; ++i)
        if (std::strcmp(arg(), modes[i]) == 0) {
          S.instantiation_mode = i;
          return true;
        }
      return fe_cmd_fail(578, arg());
    }
    // Neither form stores 0, which keeps both apart from a zero setting.
    case opt_suppress_vtbl: S.vtbl_mode = v ? 1 : 2; return true;
    case opt_timing: sw(opt_timing) = 1; return true;
    case opt_version: print_version(); return true;
    // Warnings have severity 4 and remarks 3, so 5 hides both and the 3 of the remarks option
    // shows both.
    case opt_no_warnings: reporting_threshold = 5; return true;
    case opt_remarks: reporting_threshold = 3; return true;
    // Changes only a C++ setting: K&R C chosen earlier stays in force.
    case opt_c: if (S.language_dialect == dialect_cpp) S.language_dialect = dialect_c; return true;
    case opt_cpp: S.language_dialect = dialect_cpp; return true;
    case opt_no_use_before_set_warnings: sw(opt_no_use_before_set_warnings) = 1; return true;
    case opt_include_directory:
      if (std::strcmp(arg(), "-") == 0) {
        relative_includes_allowed = false;
        // Remembers how many directories came before the "-". The index stays right because
        // clearing relative_includes_allowed also keeps run_fe_options from inserting the source's
        // directory at the front of the list.
        S.bracket_include_start = S.include_list.size();
      } else {
        S.include_list.push_back({fe_path_argument(), false, false});
      }
      return true;
    case opt_Jnclude_directory:
    case opt_sys_include: S.include_list.push_back({fe_path_argument(), true, false}); return true;
    case opt_iquote: S.include_list.push_back({fe_path_argument(), false, true}); return true;
    case opt_preinclude: S.preinclude_files.push_back(fe_path_argument()); return true;
    case opt_preinclude_macros: S.preinclude_macro_files.push_back(fe_path_argument()); return true;
    // Definitions and undefinitions share one list, so their order on the command line is kept.
    case opt_define_macro: S.macro_list.push_back({arg(), false}); return true;
    case opt_undefine_macro: S.macro_list.push_back({arg(), true}); return true;
    case opt_error_limit:
      if (!number_argument(&n)) return false;
      // Zero is refused as a limit instead of being stored.
      if (n == 0) return fe_cmd_fail(580, arg());
      error_limit = static_cast<int>(n);
      return true;
    case opt_list: S.raw_listing_name = fe_path_argument(); return true;
    case opt_xref: S.xref_file_name = fe_path_argument(); return true;
    case opt_error_output: S.error_output_name = fe_path_argument(); return true;
    case opt_output: S.output_file_name = fe_path_argument(); return true;
    // The first argument is the severity to give the message: 2 suppressed, 3 remark, 4 warning, 5
    // error. The once form passes 1.
    case opt_diag_suppress: process_diag_option(2, arg()); return true;
    case opt_diag_remark: process_diag_option(3, arg()); return true;
    case opt_diag_warning: process_diag_option(4, arg()); return true;
    case opt_diag_error: process_diag_option(5, arg()); return true;
    case opt_diag_once: process_diag_option(1, arg()); return true;
    case opt_create_pch:
    case opt_use_pch:
      // Creating and using share one mode and one file name, so the later option replaces both.
      // The automatic mode leaves the name alone.
      S.pch_mode = row.id == opt_create_pch ? pch_mode_create : pch_mode_use;
      S.pch_file_name = fe_path_argument();
      return true;
    case opt_pch: S.pch_mode = pch_mode_automatic; return true;
    case opt_pcd:
      sw(opt_pcd) = 1;
      note_row_without_effect(row, "");
      return true;
    case opt_pch_messages: pch_messages_enabled = v; return true;
    case opt_pch_dir:
      S.pch_directory = fe_path_argument();
      if (!is_directory(S.pch_directory.c_str())) return fe_cmd_fail(682, S.pch_directory);
      return true;
    case opt_mmap_address: {
      std::uint32_t address = 0;
      if (!parse_fe_unsigned(arg(), &address)) return false;
      // Only multiples of 65536 pass: 131072 is accepted, 98304 leaves 32768 and is refused.
      if (address % 65536 != 0) return fe_cmd_fail(2555, arg());
      S.pch_base_address = address;
      note_row_without_effect(row, "precompiled header files here are checked and read, not mapped at an address");
      return true;
    }
    case opt_microsoft:
      // A later plain Microsoft option takes back the 16-bit one.
      sw(opt_microsoft_16) = 0;
      S.microsoft_mode = v;
      microsoft_tail();
      return true;
    case opt_microsoft_16:
      // Near pointers of 2 bytes would be taken for the target's 4-byte
      // ones: wrong sizes, offsets and loads.
      note_row_without_effect(row, "16-bit memory models; this target has one pointer size");
      sw(opt_microsoft_16) = 1;
      S.microsoft_mode = 1;
      microsoft_tail();
      return true;
    case opt_microsoft_bugs:
      sw(opt_microsoft_bugs) = v;
      S.microsoft_mode = 1;
      microsoft_tail();
      return true;
    case opt_microsoft_build_number:
      if (!number_argument(&n)) return false;
      S.microsoft_build_number = n;
      // The build number turns Microsoft mode on, whereas the version option below only stores its
      // number.
      S.microsoft_mode = 1;
      microsoft_tail();
      return true;
    case opt_microsoft_version:
      if (!number_argument(&n)) return false;
      // Both ends of the range, 700 and 2000, are accepted.
      if (n < 700 || n > 2000) return fe_cmd_fail(885, arg());
      S.microsoft_version = n;
      return true;
    case opt_far_data_pointers:
    case opt_far_code_pointers:
      // Defaults of the 16-bit memory models alone.
      note_row_without_effect(row, "far and near pointers; this target has one pointer size");
      sw(static_cast<fe_option_number>(row.id)) = v;
      return true;
    case opt_pack_alignment:
      if (!number_argument(&n)) return false;
      // n & (n - 1) clears the lowest set bit, so it is zero for a power of two: 8 & 7 is 0, but
      // 12 & 11 is 8. That test alone would let 0 through, so the minimum is tested as well.
      if (n < static_cast<long>(TARG_MINIMUM_PACK_ALIGNMENT) || (n & (n - 1)) != 0)
        return fe_cmd_fail(662);
      S.default_pack_alignment = n;
      return true;
    case opt_svr4:
      // The language becomes C for the off form too.
      S.svr4_mode = v;
      S.language_dialect = dialect_c;
      return true;
    case opt_wrap_diagnostics: wrap_diagnostics_setting = v ? 0 : 1; return true;
    case opt_no_preproc_only: S.no_preproc_only_requested = 1; return true;
    case opt_building_runtime: sw(opt_building_runtime) = 1; return true;
    case opt_implicit_typename: sw(opt_implicit_typename) = S.implicit_typename_2 = v; return true;
    case opt_old_style_preprocessing: sw(opt_old_style_preprocessing) = 1; return true;
    case opt_multibyte_chars:
      sw(opt_multibyte_chars) = v;
      // Takes effect during the walk; the off form clears the switch but does not undo a locale
      // already set.
      if (v) set_multibyte_locale();
      return true;
    case opt_pending_instantiations:
      if (!number_argument(&n)) return false;
      // Zero is stored as -1; other numbers are stored as given.
      S.pending_instantiation_limit = n == 0 ? -1 : n;
      return true;
    case opt_import_dir:
      S.import_directory = fe_path_argument();
      if (!is_directory(S.import_directory.c_str()))
        return fe_cmd_fail(934, S.import_directory);
      return true;
    case opt_friend_injection: sw(opt_friend_injection) = S.friend_injection_2 = v; return true;
    case opt_incl_suffixes: S.include_suffixes = arg(); return true;
    case opt_cc: cc_mode = true; return true;
    case opt_c89:
      // The off form of the C99 option selects the same 199000, but only this option also clears
      // svr4_mode.
      S.std_version = 199000;
      S.svr4_mode = 0;
      S.language_dialect = dialect_c;
      return true;
    case opt_c99: S.std_version = v ? 199901 : 199000; S.language_dialect = dialect_c; return true;
    case opt_c11: S.std_version = 201112; S.language_dialect = dialect_c; return true;
    case opt_cpp03: S.std_version = 199711; S.language_dialect = dialect_cpp; return true;
    // The off form falls back to the value of the C++03 option and still selects C++.
    case opt_cpp11: S.std_version = v ? 201103 : 199711; S.language_dialect = dialect_cpp; return true;
    case opt_cpp14: S.std_version = 201400; S.language_dialect = dialect_cpp; return true;
    case opt_gcc: S.gnu_c_mode = v; S.language_dialect = dialect_c; return true;
    case opt_gpp: S.gnu_cpp_mode = v; S.language_dialect = dialect_cpp; return true;
    case opt_gnu_version:
      if (!number_argument(&n)) return false;
      if (n < 30200 || n > 999999) return fe_cmd_fail(1373, arg());
      S.gnu_version = n;
      return true;
    case opt_clang: sw(opt_clang) = S.clang_mode = v; return true;
    case opt_clang_version:
      if (!number_argument(&n)) return false;
      S.clang_version = n;
      // A Clang version implies Clang mode; the GNU version above leaves the GNU modes alone.
      S.clang_mode = 1;
      return true;
    case opt_report_gnu_extensions: sw(opt_report_gnu_extensions) = 1; return true;
    case opt_short_enums: sw(opt_short_enums) = 1; return true;
    case opt_context_limit:
      if (!number_argument(&n)) return false;
      // The limit is kept even by dropping the lowest bit, so 7 becomes 6. Without this step 1
      // would become 0.
      if (n == 1) n = 2;
      context_limit = static_cast<int>(n & ~1L);
      return true;
    case opt_set_flag: return apply_set_flag(v);
    case opt_wendo_base_dir:
      // Stored before it is checked, so the name is already in place when the check fails.
      base_directory = fe_path_argument();
      if (!is_directory(base_directory.c_str())) return fe_cmd_fail(1348, base_directory);
      return true;
    case opt_thread_local_storage:
      sw(opt_thread_local_storage) = S.thread_local_storage_2 = v;
      return true;
    case opt_default_calling_convention: return apply_default_calling_convention();
    case opt_list_macros:
      S.preprocess_only_mode = 1;
      S.write_preprocessed_output = 0;
      S.list_macros_on = 1;
      return true;
    case opt_dump_configuration:
      // The dump goes where the diagnostics go: an error output named
      // before it is opened now.
      open_error_output();
      dump_configuration();
      // Like version_requested, makes a run without a source file end without an error.
      S.configuration_dumped = 1;
      return true;
    case opt_signed_bit_fields: S.plain_bit_fields_unsigned = 0; return true;
    case opt_unsigned_bit_fields: S.plain_bit_fields_unsigned = 1; return true;
    case opt_unicode_source_kind: return apply_unicode_source_kind();
    case opt_gcc89_inlining:
      // The two inlining settings are opposites here and are changed together.
      S.c99_inlining = 0;
      S.gnu_c89_inlining = 1;
      return true;
    case opt_no_token_separators_in_pp_output:
      sw(opt_no_token_separators_in_pp_output) = 1;
      return true;
    case opt_max_constexpr_call_depth:
      if (!number_argument(&n)) return false;
      S.max_constexpr_call_depth = n;
      return true;
    case opt_max_constexpr_call_count:
      if (!number_argument(&n)) return false;
      S.max_constexpr_call_count = n;
      return true;
    default:
      // The plain switches: the row's value and nothing else.
      sw(static_cast<fe_option_number>(row.id)) = v;
      return true;
  }
}

// The directory part of a source name, for the quoted-include search.
std::string directory_of(const std::string& name) {
  // "src/a.c" gives "src", "a.c" gives "." and "/a.c" gives "/", where cutting at the slash would
  // leave an empty name.
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return name.substr(0, slash);
}

}  // namespace

// For ending the run by hand. It claims the end of the run as the exit handler does, and once the
// file is written that handler finds nothing left.
void write_error_output() { write_kept_error_output_at_exit(); }

std::string fe_path_argument() { return fe_path_argument_of(arg()); }

// Walks the options, then checks and completes the settings that depend on several of them. False
// means a command-line error that process_fe_options reports; true with *end_run set means there
// is nothing to compile and the run should end.
bool run_fe_options(bool* end_run) {
  *end_run = false;
  // Cleared first, since the check of the output name near the end relies on it.
  output_name_consumed = false;
  error_position = null_source_position;
  // Messages that start as remarks or suppressed, also as their defaults.
  for (int n : {1271, 1732}) set_message_severity(ds_remark, n, 1);
  // Both loops come before the walk, so a diagnostic option on the command line that names one of
  // these messages has the last word.
  for (int n : {1388, 1389, 1390, 2489}) set_message_severity(ds_supplement, n, 1);
  add_current_directory();

  while (const fe_option_row* row = next_fe_option()) {
    // Recorded before it is applied, with the argument copied into the record.
    if (row->pch_recorded)
      fe_pch_option_records.push_back(
          {row->id, row->value, fe_option_argument ? fe_option_argument : ""});
    if (!apply_option(*row)) return false;
  }
  // Needed although each option applied returned true: apply_option does not look at the outcome
  // of process_diag_option, and the walk ends on a null row whatever the cause.
  if (fe_cmd_error_pending()) return false;

  // Derived after the walk, so the order of the flag options does not matter: the first flag
  // brings the second with it even if the second was cleared.
  if (S.named_flags[nf_emulate_unsafe_gnu_abi_bugs]) S.named_flags[nf_emulate_gnu_abi_bugs] = 1;
  // Waits until the walk is over, because later options can still change the dialect and the
  // modes.
  if (!settle_language_mode()) return false;

  // The source file.
  const char* source = next_fe_file_argument();
  if (!source) {
    if (S.version_requested || S.configuration_dumped) {
      *end_run = true;
      return true;
    }
    return fe_cmd_fail(595);
  }
  // "-" is passed on as it stands and is not treated as a path.
  primary_input_storage = std::strcmp(source, "-") == 0 ? std::string(source) : fe_path_argument_of(source);
  // Points into primary_input_storage, which outlives this function; changing that string later
  // would leave the pointer stale.
  primary_input_name = primary_input_storage.c_str();
  S.primary_input_name = primary_input_storage;
  // Puts the source's own directory ahead of the directories named by options: for "src/a.c" the
  // list begins with "src". "-" has no directory to add.
  if (relative_includes_allowed && primary_input_storage != "-")
    S.include_list.insert(S.include_list.begin(), {directory_of(primary_input_storage), false, false});
  // The message text has no room for the name; keep the two apart.
  if (const char* extra = next_fe_file_argument())
    return fe_cmd_fail(597, std::string(": ") + extra);

  // A precompiled header must not replace the source it is made from.
  if ((S.pch_mode == pch_mode_create || S.pch_mode == pch_mode_use) &&
      S.pch_file_name == primary_input_storage)
    return fe_cmd_file_fail(1854, S.pch_file_name);

  // Outputs.
  if (S.preprocess_only_mode) {
    if (!S.output_file_name.empty()) {
      S.preprocessed_output_file_name = S.output_file_name;
      // Marks the name as taken by the preprocessing output; otherwise the check further down
      // refuses it.
      output_name_consumed = true;
    }
    // Repeated here because a preprocess option after list_macros turns the output back on.
    if (S.list_macros_on) S.write_preprocessed_output = 0;
    if (S.no_preproc_only_requested) {
      // The unit is then compiled as well, while write_preprocessed_output keeps its value.
      S.preprocess_only_mode = 0;
    } else {
      S.no_code_generation = 1;
      // Warnings are hidden only at threshold 4, so a run that asked for remarks (3) still gets
      // them beside its listing.
      if ((S.list_dependencies || S.trace_includes_on || S.list_macros_on) &&
          reporting_threshold == 4)
        reporting_threshold = 5;
    }
  }
  // An output name is accepted only where preprocessing-only mode took it above, including when
  // that mode has since been switched off.
  if (!S.output_file_name.empty() && !output_name_consumed) return fe_cmd_fail(598);
  // Forced before the copy below, so Microsoft mode shows the numbers even if the switch was set
  // to off.
  if (S.microsoft_mode) sw(opt_display_error_number) = 1;
  display_error_number = sw(opt_display_error_number);
  brief_diagnostics = sw(opt_brief_diagnostics);
  template_typedefs_in_diagnostics = sw(opt_template_typedefs_in_diagnostics);
  return true;
}

// Runs the options, reports what they left behind, then opens the listings. Nothing is opened here
// until the names have been compared, though a configuration dump may have opened the error output
// during the walk.
void process_fe_options() {
  bool end_run = false;
  if (!run_fe_options(&end_run)) report_fe_cmd_error();
  // Comes before the early end, so that options without effect are noticed in a version or dump
  // run too.
  if (!option_without_effect().empty()) subsystem_not_available(option_without_effect().c_str());
  if (end_run) exit_compilation(2);
  // The listing files named by options; the error output takes over the
  // diagnostics.
  constexpr unsigned command_line_severity = 0x10;
  file_status status;
  // A listing named like another output of the run would take its place,
  // or it the listing's: refused before anything is written.
  const struct {
    // A null or empty name is passed over. The kind is the message number that names the sort of
    // file in an error; the last row covers a cross-reference stream that is already open.
    const char* name;
    int listing;
    int kind;
  } listings[] = {{S.raw_listing_name.c_str(), listing_raw, 1529},
                  {S.xref_file_name.c_str(), listing_xref, 1530},
                  {S.error_output_name.c_str(), listing_error, 1513},
                  {xref_stream ? xref_name : nullptr, listing_ctrl_xref, 1530}};
  for (const auto& l : listings)
    if (l.name && *l.name && listing_shares_output_name(l.name, l.listing)) {
      // An error output opened already (for a configuration dump) gives
      // its messages to standard error, with the refusal.
      if (l.listing == listing_error && kept_error_output) {
        // Takes the text back from the stream, so that it can go to standard error and not to the
        // refused name.
        const std::string kept = take_deferred_output(kept_error_output);
        // Must come before the error below is issued, or the refusal would go to the stream just
        // emptied. Clearing kept_error_output then leaves the exit handler nothing to write.
        if (diag_stream == kept_error_output) diag_stream = stderr;
        kept_error_output = nullptr;
        std::fwrite(kept.data(), 1, kept.size(), stderr);
      }
      file_error_with_reason(ds_command_line, true, l.kind, l.name);
    }
  if (!S.raw_listing_name.empty()) {
    // Written when the unit ends, when the name is known not to be one of
    // the headers it read.
    raw_listing_stream = open_listing_of_kind(S.raw_listing_name.c_str(), command_line_severity, 1529, &status);
    // Messages get their lines in the listing too, after the source line
    // they belong to.
    raw_listing_file = raw_listing_stream;
    flush_pending_raw_listing_line = flush_raw_listing_line;
  }
  if (!S.xref_file_name.empty())
    xref_listing_stream = open_listing_of_kind(S.xref_file_name.c_str(), command_line_severity, 1530, &status);
  if (raw_listing_stream || xref_listing_stream || xref_stream) keep_listings_of_early_exit();
  // Opened last, so messages about opening the other listings still go to the earlier diagnostics
  // stream.
  open_error_output();
}

// Returns finished text and issues no diagnostic, so it can be used while the run is ending or
// handed over in advance for an interruption.
std::string refused_output_text(int kind, const std::string& name) {
  return std::string("Error 1853: cannot open ") + message_text(kind) + " file \"" + name + "\": " +
         message_text(1862) + "\n";
}

std::string unwritten_output_text(int kind, const std::string& name, int result, const file_status& status) {
  // Result 2 with FS_NO_NAME is worded as a refusal to open; other failures are worded as write
  // errors, with the system's reason taken from the status.
  if (result == 2 && (status.flags & FS_NO_NAME)) return refused_output_text(kind, name);
  return std::string("Error 1859: error while writing ") + message_text(kind) +
         " file: " + std::strerror(status.error_number) + "\n";
}
