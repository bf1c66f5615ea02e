// The demangler is not part of this build yet: no name can be demangled,
// so reports show names as they are.
#include "cfe/mangle/demangle.h"

char* demangle_name(const char* mangled, int options) {
  (void)mangled;
  (void)options;
  return nullptr;
}
