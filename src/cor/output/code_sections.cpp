#include "cor/output/code_sections.h"

#include <string>
#include <unordered_map>

namespace {

// Routines are emitted in another order than translated (static routines
// wait for the end of the file), so each keeps its own entry.
std::unordered_map<const ST*, std::string>& directives() {
  static std::unordered_map<const ST*, std::string> map;
  return map;
}

std::unordered_map<const ST*, std::uint32_t>& alignments() {
  static std::unordered_map<const ST*, std::uint32_t> map;
  return map;
}

}  // namespace

void set_routine_code_section(const ST* routine, const char* name) {
  if (!name || !*name) {
    directives().erase(routine);
    return;
  }
  // Names reach here checked: letters, digits, '_', '.' and '$' only.
  directives()[routine] = std::string(".section\t\"") + name + "\",\"ax\",@progbits";
}

const char* routine_text_directive(const ST* routine) {
  auto it = directives().find(routine);
  return it == directives().end() ? ".text" : it->second.c_str();
}

void set_routine_code_alignment(const ST* routine, std::uint32_t alignment) {
  if (alignment == 0)
    alignments().erase(routine);
  else
    alignments()[routine] = alignment;
}

std::uint32_t routine_code_alignment(const ST* routine) {
  auto it = alignments().find(routine);
  return it == alignments().end() ? 0 : it->second;
}
