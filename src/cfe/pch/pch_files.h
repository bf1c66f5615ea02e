// Precompiled header files. A header file records what decides whether it
// may stand for a unit's header prefix (the run of directives that opens
// the primary source): the version, the target, the options, the prefix's
// directives and the header files read with their times, all under a
// checksum of the whole file. A file is trusted only after every check
// passes; anything else is reported and the unit is compiled from source.
// The file is written under a private name and renamed once whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cfe/diag/line_map.h"

// A check record: kind 1 an option value, kind 2 an option with a text or
// a directive of the prefix.
struct pch_check_record {
  int kind;
  int value;  // option number, option code (23, 26, 29, 30) or directive code
  int flag;   // kind 1: the option's value
  std::string text;
  source_position position;  // directives: line and column in the primary source
  int matched;
};

// The header stop of a primary source's text: its directive records up to
// and including the last candidate stop directive. False when the unit has
// no usable stop (no candidate, an unbalanced #endif). *blocked is set when
// the prefix holds something that forbids making a header file (#line, a
// line marker, #pragma no_pch).
bool find_header_stop(const std::string& text, const char* hdrstop_name,
                      std::vector<pch_check_record>* directives, bool* blocked);

// The file as the layout stores it, and its reading back. read_pch_image
// answers the message number of the first failed check (0: every check
// passed); the image is then filled.
struct pch_header_file {
  std::string path;
  std::int64_t modification_time;
  std::uint32_t system_header;
};
struct pch_image {
  std::string current_directory;
  std::string primary_directory;
  std::string primary_name;
  std::vector<pch_check_record> options;
  std::vector<pch_check_record> directives;
  std::vector<pch_header_file> headers;
  // The front-end state at the header stop (empty: none this compiler can
  // restore; the prefix is then compiled from source).
  std::string state;
};
// The image's state is taken over.
std::string encode_pch_image(pch_image& image, bool complete);
// With state_at, the state is not copied: *state_at is where it starts,
// and it runs to the checksum (the last 8 bytes).
int decode_pch_image(const char* bytes, std::size_t size, pch_image* image, std::size_t* state_at = nullptr);

// The unit driver: before the primary source is opened, and after the
// unit's declarations have been read.
void process_pch_at_tu_start();
void maybe_create_pch();
// A preprocessing run makes and uses no header file: it says so when one
// was asked for.
void note_pch_in_preprocessing_run();
// A macro whose value depends on the time of translation was expanded: in
// the prefix it keeps the unit from making a header file (warning 1799).
void note_dynamic_macro_use(const char* name, const source_position* position);

