// The end of a translation unit and the end of the compilation. A
// preprocess-only run ends here completely; the hand-over of parsed units
// to the back end is not built yet, and a run that reaches it stops.
#include "cfe/driver/tu_end.h"

#include <cerrno>
#include <cstdio>

#include "cfe/diag/diag_entry.h"
#include "cfe/driver/fe_init.h"
#include "cfe/driver/fe_option_proc.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/pp/macro_defs.h"
#include "cfe/pp/pp_output.h"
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

}  // namespace

void end_translation_unit() {
  close_dependency_output();
  if (!fe_settings.preprocess_only_mode) subsystem_not_available("the end-of-unit processing");
}

void finish_compilation() {
  if (tu_finished) return;
  tu_finished = true;
  if (!fe_settings.preprocess_only_mode) subsystem_not_available("the hand-over to the back end");
  if (fe_settings.list_macros_on) list_all_macro_definitions();
  close_output(&preprocessing_output, kind_preprocessing_output);
  close_output(&raw_listing_stream, kind_raw_listing);
  close_output(&xref_listing_stream, kind_cross_reference);
  compilation_active = 0;
}
