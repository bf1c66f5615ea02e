// Demangling of external names, for reports that show routine names.
#pragma once

// A readable form of the mangled name (malloc'ed; the caller frees it), or
// null when the name cannot be demangled. `options` 9 asks for the form
// used in internal-error reports.
char* demangle_name(const char* mangled, int options);
