// The kinds of enk_builtin_operation nodes (type traits, offsetof,
// __INTADDR__, __builtin_complex, __builtin_types_compatible_p), numbered
// by their place in the name table.
#pragma once

#include <cstdint>

enum builtin_operation_kind : std::uint8_t {
#define X(kind, name) kind,
#include "cfe/expr/builtin_operation_kinds.def"
#undef X
  bok_last
};
extern const char* const builtin_operation_names[bok_last + 1];
