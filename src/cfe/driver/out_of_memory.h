// A failed allocation of the C++ library (operator new, and so every std
// container) ends the run as the front end's own allocator does: message 4
// "out of memory", status 4, the outputs of the run removed. Without the
// handler it would end in std::terminate and an abort, with partial
// outputs left behind.
#pragma once

// Installs the handler and sets aside the reserve that a report needs.
// Once, at start-up.
void install_out_of_memory_handler();

// The calling thread is the compilation thread: a failure there is reported
// by the printer (at the current position, with the source line) when no
// message is being printed. A failure in any other thread (the integrated
// assembler's), or while a message is printed, gets message 4 without a
// position, written with async-signal-safe calls only.
void note_compilation_thread();

// Ends the run for a failed allocation (the front end's own allocator
// calls it too): the reserve is given back first, so that the report and
// the exit handlers find memory to work with.
[[noreturn]] void report_out_of_memory();
