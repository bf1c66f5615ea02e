// The front-end state a header prefix leaves behind, saved into a
// precompiled header file and restored from it. The state is a run of
// tagged, length-prefixed sections of plain values: records refer to each
// other by index, every index is range-checked while the bytes are decoded,
// and nothing is changed in the front end until the whole state has been
// decoded. A prefix's preprocessor state (macros, guards, #pragma once,
// push_macro stacks, __COUNTER__, the source files read and the line map)
// is restored with the warnings and remarks it printed (given again and
// counted), and the entities and names of a prefix of C declarations
// and definitions (routine bodies, each in a region of its own, and initial
// values), with the attributes the IL keeps and constants of values, texts
// and addresses; any other prefix is saved as "not restorable".
#pragma once

#include <cstdint>
#include <string>

#include "cfe/pch/pch_bytes.h"

// The state at the header stop: the primary file has read its first
// stop_line lines, whose bytes have the checksum prefix_sum. *reason (when
// the answer is empty) says what the prefix left that is not restored.
// Called as the unit starts, before the primary source is opened: what
// the predeclarations made is not the prefix's.
void note_prefix_start();
std::string capture_prefix_state(std::uint32_t stop_line, std::uint64_t prefix_sum, const char** reason);
// A stop inside a template declaration of the file scope (the prefix's
// last declaration a template, whose tokens are taken up to the token
// after the stop before it is declared): true when the state is put off
// to the declaration's end, the sections before the entities taken now
// (*reason what stands if it is never finished). finish_prefix_capture
// takes the rest there, and refuses (with *reason) when more than the
// token after the stop was read (the first, at column of the lines-th
// line after the stop, the lines before it blank or comments).
bool put_off_prefix_capture(std::uint32_t stop_line, std::uint64_t prefix_sum, const char** reason);
std::string finish_prefix_capture(std::uint32_t lines, std::uint16_t column, const char** reason);

// A decoded state, ready to apply.
struct pch_prefix_state;
// Decodes the size bytes at `at` of a header file, written by
// capture_prefix_state: null when they are not a whole, well-formed state
// of this format; *reason then says why. The file's bytes are taken over
// (released with the state, or kept to the end of the run once it is
// applied: the restored definitions point into them).
pch_prefix_state* decode_prefix_state(pch_file_bytes* file, std::size_t at, std::size_t size, const char** reason);
// Whether this run can take the state: null when it can, else what stands
// in the way (a side output that would lose the prefix's files, a line map
// that does not start as the saved one, settings that would give the
// prefix's messages otherwise, or another primary source they name).
// The lines of the primary source the state stands for.
std::uint32_t prefix_state_stop_line(const pch_prefix_state* state);
// The current primary file's first stop_line lines must be the saved ones
// byte for byte (the saved positions count them).
const char* prefix_state_conflict(const pch_prefix_state* state, std::uint32_t stop_line, std::uint64_t prefix_sum);
// Restores the state over a unit whose primary file is open with no line
// read, and passes over the prefix's lines of that file. False (nothing
// changed) when the unit is not at that point or its line map does not
// start as the saved one.
bool apply_prefix_state(pch_prefix_state* state);
void free_prefix_state(pch_prefix_state* state);

// The state sections (exposed for the tests that damage files).
enum : std::uint32_t {
  pss_end = 0,
  pss_format = 1,
  pss_files = 2,
  pss_line_map = 3,
  pss_macros = 4,
  pss_file_info = 5,
  pss_counters = 6,
  pss_macro_stacks = 7,
  pss_il_pragmas = 8,
  pss_file_listing = 9,
  pss_entities = 10,
  pss_messages = 11,
  pss_explicit_directives = 12,
};
// Raised whenever a section's layout changes: a reader refuses any other.
constexpr std::uint32_t pch_state_format = 36;
