// The preprocess-only run of a translation unit: the primary source is
// read to its end through the scanner, whose directives act as in a
// compilation, while the side outputs are written line by line. The
// macro-preinclude files, whose only effect is their macros, are read here
// for preprocess-only runs and compilations alike.
#pragma once

// Reads the current unit's tokens to its end and writes the preprocessed
// output.
void preprocess_only();
// Reads every macro-preinclude file to its end without output.
void read_preinclude_files();
