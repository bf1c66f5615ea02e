// Ends the run where a part of the compiler that the driver needs does not
// exist yet: "korvoyorcf: <what> is not available yet", then the
// "Compilation terminated." exit (status 4). When the front end can say
// where it is, the line starts with "<file>(<line>): ".
#pragma once

[[noreturn]] void subsystem_not_available(const char* what);
// The same at a position of the caller's choosing (no file: none).
[[noreturn]] void subsystem_not_available_at(const char* file, unsigned line, const char* what);

// The front end's current source file and line, or false when it has none.
using not_available_position_query = bool (*)(const char** file, unsigned* line);
void set_not_available_position_query(not_available_position_query query);
