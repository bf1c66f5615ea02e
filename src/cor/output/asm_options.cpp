// The options text and the preprocessed-output header.
#include "cor/output/asm_options.h"

#include <cstdlib>
#include <cstring>

#include "com/driver/errors.h"
#include "com/driver/trace.h"
#include "com/driver/version.h"

// Keeps the command line's options as one text and prints it, after the source name and version
// banner, in a C comment heading preprocessed output; asm_options_string must run before
// emit_preprocessed_header for the options to appear.
std::string asm_options_text = "none";

void asm_options_string(int argc, char** argv) {
  std::size_t size = 1;
  // Counts a blank for each argument, kept or not, and the initial 1 holds the final NUL, so the
  // copying below cannot overrun.
  for (int i = 1; i < argc; ++i) size += std::strlen(argv[i]) + 1;
  char* text = static_cast<char*>(std::malloc(size));
  if (!text) {
    std::fputs("out of memory\n", stderr);
    std::exit(1);
  }
  char* out = text;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    // strchr also matches the terminating NUL, so without the a[1] test a lone "-" would be
    // dropped; "-O2" stays, "-Iinc" goes.
    if (a[0] != '-' || (a[1] != '\0' && std::strchr("bdsjlI", a[1]))) continue;
    if (i > 1) *out++ = ' ';
    const std::size_t n = std::strlen(a);
    std::memcpy(out, a, n);
    out += n;
  }
  *out = '\0';
  asm_options_text = (argc < 2 || out == text) ? "none" : text;
  std::free(text);
}

namespace {

// A text inside the header comment: a "*/" in a file name or an option
// would end the comment early.
std::string comment_safe(const char* text) {
  std::string out;
  for (const char* p = text; *p; ++p) {
    out.push_back(*p);
    if (p[0] == '*' && p[1] == '/') out.push_back('\\');
  }
  return out;
}

}  // namespace

void emit_preprocessed_header(FILE* stream) {
  constexpr int DEBUG_NO_PREPROCESSED_HEADER = 255;
  if (!stream || Query_Trace_Flag(TRACE_DEBUG, DEBUG_NO_PREPROCESSED_HEADER)) return;
  const char* banner = version_banner(0);
  // The temporary strings live until the whole call ends, which keeps their c_str() pointers
  // valid.
  std::fprintf(stream,
               "/*\n * QUARN Preprocessed Output:\n * \"%s\"\n * \"%s\"\n * \"%s\"\n *\n */\n\n",
               comment_safe(primary_source_name ? primary_source_name : "null filename").c_str(),
               comment_safe(banner ? banner : "null compiler version").c_str(),
               comment_safe(asm_options_text.empty() ? "null option string" : asm_options_text.c_str()).c_str());
}
