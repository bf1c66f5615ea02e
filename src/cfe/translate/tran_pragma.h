// Pragmas that belong to the back end: control pragmas (recorded with
// their positions and applied again while routines are translated, and put
// into the routine trees as TK_PRAGMA leaves), the warning switches,
// mathwarn, weak, unknown_control_flow; the section pragmas, ident and the
// linker commands that the front end keeps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

struct ND;
struct il_pragma;
struct il_routine;
struct il_scope;

// 0: not a translator pragma; 1: consumed; 2: the ident pragma.
int tran_pragma_control(const char* text);

// The pending control pragmas positioned before `position`: applied in
// order (with TK_PRAGMA leaves joined by TO_BLOCK when trees are wanted).
ND* apply_pending_control_pragmas(bool make_trees, int32_t position);
void skip_pending_control_pragmas(int32_t position);
void reset_control_pragma_cursor();
// Makes the pragmas at or after the position pending again (a routine
// translated after later ones meets the pragmas of its own body).
void back_up_control_pragmas(int32_t position);
bool control_pragmas_pending();

// Files the section and ident pragmas of a scope's list.
void file_pragma_list(il_pragma* list, bool file_level);
// Files the lists of the unit's file scope and of every scope inside it.
void file_unit_pragmas(il_scope* file);
enum section_pragma_kind : int { SECTION_CODE_SEG = 36, SECTION_STR_SEG = 38 };
const char* section_name_in_force(int kind, int32_t position);

// Linker command texts handed over by the front end.
void add_linker_command(const char* text, size_t length);
// Writes the ".linker_cmd" section (texts escaped) into the data stream.
void write_linker_commands();

// Names of the pragma name lists, resolved to routines after parsing.
bool unknown_control_flow_names(il_routine* r);
bool is_weak_target(il_routine* r);
// Whether "#pragma weak" names the routine.
bool is_weak_pragma_name(il_routine* r);
void write_weak_pragmas();
// The routines aliases name and the routines declared used keep their
// bodies, called or not.
void mark_kept_routines_address_taken();

// "PRAGMA: %5d %s" per control pragma.
void write_recorded_pragmas(std::FILE* out);

// The text of a string literal written in a pragma, escaped for the
// assembly output (null when the text holds none).
const char* pragma_string_text(const char* text);
// Escapes a text with the string rules of the assembly output.
const char* escape_asm_string(const char* text);

void reset_tran_pragmas();
