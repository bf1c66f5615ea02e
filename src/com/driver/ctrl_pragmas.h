// Control pragmas and the controls of the routine being translated.
//
// Control pragmas change controls at a point of the source, but the back
// end translates routines long after the front end has passed that point.
// Every change made by a pragma is therefore recorded against the pragma's
// source position, and the controls can be brought to the values that hold
// at any position by replaying the records from the command-line values.
#pragma once

#include <cstdint>
#include <cstdio>

// Restores the command-line values and forgets the replay position (start
// of each file, end-of-file clean-up).
void restore_cmd_line_controls();

// Around the translation of one routine: saves (and afterwards restores)
// the values at the routine's top, and applies the routine's controls to
// the current program-unit context.
void enter_routine_controls();
void leave_routine_controls();
// The same context settings without saving, plus the code generator's
// settings (when the machine description is reset for a routine).
void apply_routine_controls_to_target();

// Set by enter_routine_controls, cleared by leave_routine_controls.
extern bool routine_controls_entered;
// The code generator's debug-information word: 6 while control g is
// non-zero, else 0.
extern int32_t cg_debug_info_word;
// The code generator's register-level mode: 2 when control reg is above 1.
extern int32_t cg_register_level_mode;

// Applies one control pragma at a source position. Answers null after a
// syntax error; the text itself when nothing changed; otherwise a
// permanent text that names the record of the changes ("\n" and the
// record's number), which the caller keeps and later passes back here to
// reapply exactly those changes.
const char* Process_Pragma(const char* text, int32_t position);
// Set by Process_Pragma: a control the pragma gave a value that nothing
// acts on yet (ctrl_without_effect_set), or 0.
extern int pragma_ctrl_without_effect;

// Brings all controls to their values at a source position.
void position_controls_at(int32_t position);

// The controls that differ from their defaults and the trace settings, as
// assembly comment lines.
void print_routine_ctrls(std::FILE* stream);

// Forgets every pragma record (tests and a fresh run).
void reset_ctrl_pragmas();
