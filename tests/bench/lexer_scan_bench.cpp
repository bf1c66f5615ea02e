// Speed of the token scanner over a large generated file of typical C
// source: declarations, expressions, literals, comments and keywords.
// Built with the tests but never run by ctest: run it by hand and read its
// figures (optional argument: the size of the file in megabytes).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/names/identifiers.h"
#include "cfe/il/il_entries.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lex/lexer_setup.h"
#include "cfe/diag/line_map.h"
#include "cfe/lex/line_reader.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/source_files.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/symbols.h"
#include "cfe/types/target_desc.h"
#include "cfe/types/target_int.h"
#include "cfe/lex/tokens.h"
#include "com/driver/controls.h"

namespace {

using clock_type = std::chrono::steady_clock;

// Brings the compiler front end up to the point where it can scan C. Memory management is
// initialised before the symbol table and the lexer, and the lexer comes before the keywords are
// entered. main calls this once and repeats only the last two lexer calls before each run, so the
// target description and the symbol table are set up a single time.
void setup() {
  init_ctrl_table("korvoyorcf");
  init_diagnostics_early();
  init_mem_manage_early();
  init_mem_manage_module();
  reset_mem_manage();
  init_mem_manage_for_tu();
  current_region = file_scope_region;
  // The whole structure is value-initialised here, so the standard version has to be assigned
  // after it; the other way round it would be wiped.
  fe_settings = front_end_settings{};
  fe_settings.std_version = 199901;
  init_target_description();
  init_char_kind_sizes();
  reset_integer_limits();
  init_il_entry_module(false);
  init_il_for_unit();
  init_diagnostics_module();
  reset_diagnostics();
  init_diagnostics_for_tu();
  reset_line_map();
  init_symbol_table_run();
  init_symbol_table_module(false);
  init_symbol_table_for_tu();
  init_lexer_module();
  reset_lexer_module();
  init_lexer_for_tu();
  // Each keyword that append_function writes is in this table. A new keyword in that template
  // needs an entry here as well.
  static const struct {
    const char* text;
    token_kind kind;
  } keywords[] = {{"int", tok_int},       {"char", tok_char},     {"unsigned", tok_unsigned}, {"return", tok_return},
                  {"if", tok_if},         {"else", tok_else},     {"for", tok_for},           {"while", tok_while},
                  {"static", tok_static}, {"const", tok_const},   {"struct", tok_struct},     {"void", tok_void},
                  {"long", tok_long},     {"sizeof", tok_sizeof}, {"double", tok_double},     {"break", tok_break}};
  for (const auto& k : keywords) enter_keyword(k.text, k.kind);
}

// One function of typical source, varied by its number; names repeat
// after a few thousand functions, as in a large unit with its headers.
void append_function(std::string& out, unsigned n) {
  char buffer[1024];
  // Function 5000 becomes 904, for example, so it is named checksum_904, takes a struct block_31
  // (904 % 97), reads table_7 (904 % 13) and multiplies by 904.25. The smaller moduli make struct
  // and table names recur far more often than function names.
  n %= 4096;
  std::snprintf(buffer, sizeof buffer,
                "/* Computes the checksum of block %u.\n"
                " * The table is read once per call. */\n"
                "static unsigned long checksum_%u(const struct block_%u *b, int count)\n"
                "{\n"
                "    unsigned long sum = 0x%xUL; /* seed */\n"
                "    int i;\n"
                "    for (i = 0; i < count && b->data[i] != '\\0'; ++i) {\n"
                "        sum = (sum << 5) + sum + (unsigned char)b->data[i];\n"
                "        if (sum > %uu) sum ^= table_%u[i & 255];\n"
                "    }\n"
                "    // Scale by the average weight.\n"
                "    return sum * %d.25 / (count + 1) + sizeof(struct block_%u);\n"
                "}\n"
                "const char *name_%u = \"block %u: checksum\";\n\n",
                n, n, n % 97, n * 2654435761u, n * 31, n % 13, static_cast<int>(n % 1000), n % 97, n, n);
  out += buffer;
}

}  // namespace

int main(int argc, char** argv) {
  double megabytes = argc > 1 ? std::atof(argv[1]) : 64.0;
  setup();
  std::string source;
  // The loop below stops only after the target is passed, and one function adds at most 1023
  // bytes, so the extra 4096 avoid a reallocation at the end.
  source.reserve(static_cast<std::size_t>(megabytes * 1048576.0) + 4096);
  for (unsigned n = 0; source.size() < megabytes * 1048576.0; ++n) append_function(source, n);
  // mkstemp overwrites the six X characters in place, so this must be a writable array; afterwards
  // it holds the real path.
  char name[] = "/tmp/korvo_scan_benchXXXXXX";
  int fd = mkstemp(name);
  // A short count is handled like an error, so a partly written file is not measured.
  if (fd < 0 || write(fd, source.data(), source.size()) != static_cast<ssize_t>(source.size())) {
    std::fprintf(stderr, "cannot write %s\n", name);
    return 1;
  }
  close(fd);
  // Three runs over the same file; the best one is reported.
  double best = 1e30;
  std::size_t tokens = 0;
  for (int run = 0; run < 3; ++run) {
    // The lexer is put back to its per-unit starting state before the file is opened again.
    reset_lexer_module();
    init_lexer_for_tu();
    if (!open_include_file(false, false, name, false, false, false, false, false, nullptr)) return 1;
    // Opening the file and reading its first line happen before the clock starts, so the timed
    // part is the next_token loop alone.
    read_source_line(true, false);
    auto t0 = clock_type::now();
    // Cleared in each run, so the count printed is that of the last run and not a sum of three.
    tokens = 0;
    while (next_token() != tok_end_of_source) ++tokens;
    auto t1 = clock_type::now();
    double seconds = std::chrono::duration<double>(t1 - t0).count();
    if (seconds < best) best = seconds;
  }
  unlink(name);
  double mb = static_cast<double>(source.size()) / 1048576.0;
  // Megabytes are units of 1048576 bytes: 64 MB in 0.5 s prints as 128 MB/s.
  std::printf("scanned %.1f MB, %zu tokens: best of 3 %.3f s, %.1f MB/s, %.1f ns/token (errors: %d)\n", mb,
              tokens, best, mb / best, best * 1e9 / static_cast<double>(tokens), error_count);
  return 0;
}
