// The register-name table.
#include "cfe/decl/register_names.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Finds a register's number by its name. Rows from the target's list are copied into a vector and
// sorted by strcmp, the order the binary search relies on; the first lookup does this if nothing
// has yet.
struct register_row {
  const char* name;
  int number;
};
const register_row register_rows[] = {
#define REGISTER_NAME(name, number) {name, number},
#include "pwr/cfe/ppc_register_names.def"
#undef REGISTER_NAME
};

std::vector<register_row> sorted;

bool less(const register_row& a, const register_row& b) { return std::strcmp(a.name, b.name) < 0; }

}  // namespace

void init_register_names() {
  sorted.assign(std::begin(register_rows), std::end(register_rows));
  std::sort(sorted.begin(), sorted.end(), less);
}

int lookup_register_name(const char* name) {
  if (sorted.empty()) init_register_names();
  register_row key{name, 0};
  auto it = std::lower_bound(sorted.begin(), sorted.end(), key, less);
  // The search yields the first row not below the name, so equality still needs testing.
  if (it == sorted.end() || std::strcmp(it->name, name) != 0) return register_name_unknown;
  if (std::strcmp(name, "memory") == 0 || std::strcmp(name, "cc") == 0) return register_name_not_a_register;
  return it->number;
}
