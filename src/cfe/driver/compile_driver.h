// The compile driver: one compilation from process start to exit.
#pragma once

#include <cstdint>

// Values the driver derives once the command line is read.
extern uint32_t asm_timeout_ms;            // control astimeout in milliseconds; 0: no limit
extern bool use_full_include_paths;        // debug flag 111
extern bool instance_param_annotation;     // off under debug flag 155
extern int nosyswarn_copy;                 // control nosyswarn
extern int newalign_copy;                  // control newalign

// Runs the whole compilation; ends the process with the exit status of the
// most severe diagnostic.
[[noreturn]] void compile_driver(int argc, char** argv);

// Derives the values above from the controls and trace flags.
void copy_driver_settings();
