/*
 * Sends trace text to the trace file or standard output, and appends printf-style text of any
 * length to a string.
 */
#include "com/ir/print/print_util.h"

#include <cstdarg>

#include "com/driver/trace.h"

std::FILE *Trace_Out() { return trace_file ? trace_file : stdout; }

void Trace_Printf(const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  std::vfprintf(Trace_Out(), format, ap);
  va_end(ap);
}

void Append_Format(std::string &s, const char *format, ...) {
  char buf[512];
  va_list ap;
  va_start(ap, format);
  int n = std::vsnprintf(buf, sizeof buf, format, ap);
  va_end(ap);
  if (n < 0) return;
  if ((size_t)n < sizeof buf) {
    s.append(buf, (size_t)n);
    return;
  }
  std::string big((size_t)n + 1, '\0');
  // The first pass used up ap, so it is started again.
  va_start(ap, format);
  std::vsnprintf(big.data(), big.size(), format, ap);
  va_end(ap);
  s.append(big.data(), (size_t)n);
}
