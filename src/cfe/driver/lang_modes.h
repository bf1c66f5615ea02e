// Language modes: contradictory mode options are refused, every switch the
// user did not set gets the default of the chosen dialect, standard and
// emulation, and the rules that tie switches to each other are applied.
#pragma once

// Steps run between reading the options and taking the file arguments.
// Answers false with a command-line error pending (fe_options.h).
bool settle_language_mode();

// Set by the controls bridge when the language standard was chosen
// explicitly (control "std"); silences the runtime-library warning.
extern int std_explicitly_chosen;
