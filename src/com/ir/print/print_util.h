// What the printers share: the trace stream and formatted appends.
#pragma once

#include <cstdio>
#include <string>

#include "com/driver/errors.h"

// The trace file, or standard output while none is set.
std::FILE *Trace_Out();
void Trace_Printf(const char *format, ...) KORVO_PRINTF(1, 2);
void Append_Format(std::string &s, const char *format, ...) KORVO_PRINTF(2, 3);
