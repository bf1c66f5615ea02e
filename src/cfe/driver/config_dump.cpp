// The configuration dump: constant rows of the build configuration.
#include "cfe/driver/config_dump.h"

#include <cinttypes>
#include <cstdint>

#include "cfe/diag/diag_issue.h"

namespace {

enum config_kind : std::uint8_t { ck_integer, ck_text, ck_undefined, ck_comment };

struct config_item {
  const char* name;
  config_kind kind;
  std::int64_t value;
  const char* text;
};

const config_item config_items[] = {
#define CONFIG_INT(name, value) {#name, ck_integer, value, nullptr},
#define CONFIG_TEXT(name, text) {#name, ck_text, 0, text},
#define CONFIG_UNDEF(name) {#name, ck_undefined, 0, nullptr},
#define CONFIG_COMMENT(name, value) {#name, ck_comment, value, nullptr},
#include "cfe/driver/config_dump.def"
};

}  // namespace

void dump_configuration(std::FILE* stream) {
  std::FILE* out = stream ? stream : (diag_stream ? diag_stream : stderr);
  std::fprintf(out,
               "/* Configuration data for Wendo C/C++ Front End */\n"
               "/* version %s, built on %s at %s. */\n\n",
               fe_version_number, fe_build_date, fe_build_time);
  for (const config_item& item : config_items) {
    switch (item.kind) {
      case ck_integer:
        std::fprintf(out, "#define %s %" PRId64 "\n", item.name, item.value);
        break;
      case ck_text:
        std::fprintf(out, "#define %s %s\n", item.name, item.text);
        break;
      case ck_undefined:
        std::fprintf(out, "/*      %s not defined */\n", item.name);
        break;
      case ck_comment:
        std::fprintf(out, "/*      %s %" PRId64 " */\n", item.name, item.value);
        break;
    }
  }
}
