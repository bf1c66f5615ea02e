#include "com/driver/not_built.h"

#include <cstdio>

#include "cfe/driver/host_envir.h"

void subsystem_not_available(const char* what) {
  std::fflush(stdout);
  std::fprintf(stderr, "korvoyorcf: %s is not available yet\n", what);
  std::fflush(stderr);
  exit_compilation(7);
}
