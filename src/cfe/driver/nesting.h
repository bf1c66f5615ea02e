// Deeply nested source (parentheses, declarators, blocks, macro calls, #if
// groups) makes the front end recurse. The compilation runs on a thread with
// a large stack, and every recursive front-end path asks check_nesting_depth
// on entry: when less than a safe reserve of the thread's stack is left, the
// run ends with a catastrophic "<what> too deeply nested" at the current
// position instead of overflowing the stack.
#pragma once

#include <cstddef>

// Bytes of stack the compilation thread gets.
constexpr size_t compilation_stack_size = size_t(1) << 30;

// Environment variable that sets the compilation thread's stack in MiB
// (8 to 1024; for tests of the guard and for hosts short of address space).
constexpr const char* stack_size_variable = "KORVOYORCF_STACK_MB";

// Runs fn(arg) on a new thread with compilation_stack_size bytes of stack (or
// what stack_size_variable asks) and waits for it. The thread has an
// alternate signal stack of its own, so that a fault there is still
// reported. fn normally ends the process itself; if it returns, so does
// this. Falls back to calling fn on this thread when no such thread can be
// made.
void run_with_large_stack(void (*fn)(void* arg), void* arg);

// Ends the run with a catastrophe naming `what` (for example "expression",
// "declarator", "#if group") at the current token when the calling thread's
// stack is nearly used up. Cheap: one comparison on the usual path.
void check_nesting_depth(const char* what);

// Bytes of this thread's stack still free below the caller (for tests).
size_t stack_bytes_left();
