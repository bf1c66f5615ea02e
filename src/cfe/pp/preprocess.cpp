// The preprocess-only run.
#include "cfe/pp/preprocess.h"

#include "cfe/driver/fe_settings.h"
#include "cfe/lex/line_reader.h"
#include "cfe/pp/pp_output.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/source_files.h"
#include "cfe/lex/tokens.h"

void read_preinclude_files() {
  const front_end_settings& S = fe_settings;
  if (S.preinclude_macro_files.empty()) return;
  int saved_output = fe_settings.write_preprocessed_output;
  fe_settings.write_preprocessed_output = 0;
  std::size_t count = S.preinclude_macro_files.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Each file ends the input at its end; popping it opens the next one.
    if (!top_source_entry || !(top_source_entry->flags & sse_stop_at_end)) break;
    while (next_token() != tok_end_of_source) {
    }
    if (i + 1 == count) {
      fe_settings.write_preprocessed_output = saved_output;
      pp_mark_line_written();
    }
    pop_source_file();
  }
  fe_settings.write_preprocessed_output = saved_output;
}

void preprocess_only() {
  scanner_mode_flags saved = scanner_modes;
  scanner_modes.raw_mode = true;
  scanner_modes.expand_macros = fe_settings.write_preprocessed_output != 0;
  read_preinclude_files();
  while (next_token() != tok_end_of_source) {
  }
  if (active_inserted_texts) {
    // The source ended inside an expansion: its line is still to write.
    flush_pp_output_line();
    flush_raw_listing_line();
  }
  scanner_modes = saved;
}
