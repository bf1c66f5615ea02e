// Demangling of external names, for reports that show routine names.
#pragma once

#include <cstddef>

// The readable text of a mangled name (or, without "_Z", of a mangled
// type). With a buffer, `length` holds its size; a buffer too small is
// reallocated and `length` updated. Status: 0 done, -1 out of memory,
// -2 not a valid mangled name, -3 invalid arguments. The result is
// malloc'ed (or the caller's buffer); null on failure.
char* demangle(const char* mangled, char* buffer, size_t* length, int* status);

// A readable form of the mangled name (malloc'ed; the caller frees it), or
// null when the name cannot be demangled. `options` 9 asks for the form
// used in internal-error reports.
char* demangle_name(const char* mangled, int options);
