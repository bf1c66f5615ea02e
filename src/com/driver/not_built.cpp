/*
 * Reports a compiler part that is not available on stderr, with the source position when the
 * registered query supplies one, and ends the run through exit_compilation.
 */
#include "com/driver/not_built.h"

#include <cstdio>

#include "cfe/driver/host_envir.h"

namespace {
not_available_position_query position_query = nullptr;
}

void set_not_available_position_query(not_available_position_query query) { position_query = query; }

void subsystem_not_available(const char* what) {
  const char* file = nullptr;
  unsigned line = 0;
  if (!position_query || !position_query(&file, &line)) file = nullptr;
  subsystem_not_available_at(file, line, what);
}

void subsystem_not_available_at(const char* file, unsigned line, const char* what) {
  // Text already buffered for stdout comes out ahead of the message.
  std::fflush(stdout);
  if (file && *file) std::fprintf(stderr, "%s(%u): ", file, line);
  std::fprintf(stderr, "korvoyorcf: %s is not available yet\n", what);
  std::fflush(stderr);
  exit_compilation(7);
}
