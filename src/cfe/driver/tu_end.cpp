// The end of a translation unit and the end of the compilation: the unit's
// outputs are closed and its file scope completed; once every unit is
// parsed, what is pending is instantiated, each unit's IL is finished and
// handed to the lowering and the translator, and the outputs are closed.
#include "cfe/driver/tu_end.h"

#include "cfe/diag/diag_echo.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "cfe/diag/diag_catalogue.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/ctrl_fe_bridge.h"
#include "cfe/driver/fe_init.h"
#include "cfe/driver/fe_option_proc.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/host_envir.h"
#include "cfe/driver/host_files.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/driver/trans_unit.h"
#include "cfe/il/il_handover.h"
#include "cfe/il/scope_lists.h"
#include "cfe/mangle/lowering_services.h"
#include "cfe/names/scope_end.h"
#include "cfe/names/scope_stack.h"
#include "cfe/pp/macro_defs.h"
#include "cfe/pp/pp_output.h"
#include "cfe/class/file_scope_types.h"
#include "com/driver/command_line.h"
#include "com/driver/not_built.h"

namespace {

constexpr int kind_preprocessing_output = 1528;
constexpr int kind_raw_listing = 1529;
constexpr int kind_cross_reference = 1530;

bool tu_finished = false;

void close_output(std::FILE** stream, int kind) {
  if (!*stream) return;
  if (*stream == stdout) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) report_file_write_error(errno, kind);
    *stream = nullptr;
    return;
  }
  close_file_checked(stream, kind);
  *stream = nullptr;
}

// The end-of-unit checks of the file scope and of its namespaces.
void finish_tu_il() {
  if (tu_is_main_unit && !fe_settings.preprocess_only_mode) complete_file_scope_types();
  end_scope_checks(&file_scope_names, file_scope_il_scope, sck_file, true, 0, nullptr);
  end_nested_scope_checks(file_scope_il_scope);
  if (il_lowering_enabled()) name_unnamed_entities(0);
}

void send_tu_to_back_end() {
  if (tu_is_main_unit) remove_unneeded_il_of_unit();
  if (tu_is_main_unit) lower_translation_unit(file_scope_region);
  pop_scope();
  if (tu_is_main_unit) trim_region(file_scope_region);
  release_spare_block();
  dump_and_translate_tu();
}

void process_all_tus() {
  // Only the primary unit is opened here: units on demand come from
  // template instantiation, which makes them current itself.
  finish_tu_il();
  send_tu_to_back_end();
}

// At an exit before the listings are closed (a catastrophe, the error
// limit, a stop, also in the back end): they hold the messages of the
// failed run, so they are written all the same, with the line being read.
// No diagnostic can be issued from here: a failure goes to standard error
// and fails the run.
void write_listings_at_early_exit() {
  if (raw_listing_stream && flush_pending_raw_listing_line) flush_pending_raw_listing_line();
  raw_listing_file = nullptr;
  struct {
    std::FILE** stream;
    int kind;
  } listings[] = {{&raw_listing_stream, kind_raw_listing},
                  {&xref_listing_stream, kind_cross_reference},
                  {&fe_xref_stream, kind_cross_reference},
                  {&xref_stream, kind_cross_reference}};
  bool claimed = false;
  for (const auto& l : listings) {
    std::FILE* f = *l.stream;
    if (!f) continue;
    for (const auto& other : listings)
      if (*other.stream == f) *other.stream = nullptr;
    // The exit ends the run from here: an interruption leaves the files
    // to it, or, when its handler came first, ends the run itself.
    if (!claimed && !claim_run_end_for_exit_now())
      for (;;) pause();
    claimed = true;
    if (!is_deferred_output(f)) {
      std::fclose(f);
      continue;
    }
    const std::string name = deferred_output_name(f);
    file_status status{};
    const int result = finish_deferred_output(f, &status);
    if (result == 0) continue;
    std::fputs(unwritten_output_text(l.kind, name, result, status).c_str(), stderr);
    note_failed_run();
  }
}

}  // namespace

void keep_listings_of_early_exit() {
  static bool registered = false;
  if (!registered) std::atexit(write_listings_at_early_exit);
  registered = true;
}

void end_translation_unit() {
  close_dependency_output();
  if (!fe_settings.preprocess_only_mode) complete_file_scope_types();
  if (scope_stack_depth >= 0) {
    pop_scope();
    push_file_scope(true);
  }
  make_unique_name_prefix(nullptr);
  complete_pending_scopes();
}

bool listing_shares_output_name(const char* name, int listing) {
  struct stat st;
  // A device or a pipe (/dev/null) may take several outputs.
  if (!name || (stat(name, &st) == 0 && !S_ISREG(st.st_mode))) return false;
  const front_end_settings& S = fe_settings;
  struct named {
    const char* name;
    int listing;
  };
  std::vector<named> outputs = {{S.raw_listing_name.c_str(), listing_raw},
                                {S.xref_file_name.c_str(), listing_xref},
                                {S.error_output_name.c_str(), listing_error}};
  if (xref_stream && xref_name) outputs.push_back({xref_name, listing_ctrl_xref});
  // The assembly or object file exists only when code is made.
  if (!S.preprocess_only_mode && !S.no_code_generation && output_name && !output_is_pipe)
    outputs.push_back({output_name, 0});
  if (dependency_file_name) outputs.push_back({dependency_file_name, 0});
  if (S.preprocess_only_mode) outputs.push_back({S.preprocessed_output_file_name.c_str(), 0});
  const std::string path = resolved_file_name(name);
  for (const named& o : outputs)
    if (o.listing != listing && o.name && *o.name && resolved_file_name(o.name) == path) return true;
  return false;
}

void finish_compilation() {
  if (tu_finished) return;
  tu_finished = true;
  if (!fe_settings.preprocess_only_mode) {
    if (fe_settings.list_macros_on) list_all_macro_definitions();
    process_all_tus();
  } else if (fe_settings.list_macros_on) {
    list_all_macro_definitions();
  }
  close_output(&preprocessing_output, kind_preprocessing_output);
  raw_listing_file = nullptr;
  close_output(&raw_listing_stream, kind_raw_listing);
  close_output(&xref_listing_stream, kind_cross_reference);
  // The side file of control xref.
  if (fe_xref_stream) {
    if (fe_xref_stream == xref_stream) xref_stream = nullptr;
    close_output(&fe_xref_stream, kind_cross_reference);
  }
  compilation_active = 0;
}
