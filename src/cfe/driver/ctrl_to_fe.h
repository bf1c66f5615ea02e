// The bridge between the driver's controls and the front end's settings.
#pragma once

// A warning (severity 4) or a remark (severity 3) was printed at or above
// the reporting threshold; set by the diagnostic printer.
extern bool warning_printed;
extern bool remark_printed;

// End of a run whose worst diagnostic was a warning or a remark: shuts the
// assembly output down, then exits with 1 when control `quit` asks for it
// (a warning with quit above 0, a remark with quit above 1), otherwise ends
// through Terminate_Compilation.
[[noreturn]] void exit_on_warnings();
