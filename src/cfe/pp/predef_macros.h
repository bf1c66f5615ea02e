// Predefined macros and command-line macro definitions: at the start of a
// unit every macro that the system defines before the first source line is
// entered (language and dialect macros, configuration and version macros,
// the operator macros, the target's macros, the command-line assertions),
// and then the -D and -U options of the command line are applied.
#pragma once

// Defines every predefined macro of the current mode, then the
// command-line assertions, definitions and undefinitions.
void define_predefined_macros();
// __DATE__ and __TIME__ from the time of the last reset.
void define_date_time_macros();
// Walks the -D/-U list in command-line order.
void process_command_line_macros(bool definitions, bool undefinitions);

// The spelling of an integer kind ("unsigned int", ...).
const char* integer_kind_spelling(int kind);
