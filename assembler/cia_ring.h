// The line ring between the compiler and the integrated assembler, which
// runs in a second thread of the compiler's process. The compiler thread is
// the only producer: it formats assembly text into ring slots and publishes
// a slot when its text ends with a newline. The assembler thread is the only
// consumer. Three events carry control from the compiler to the assembler
// (end of input, stop, and back: stopped); the thread's exit code is the
// only result: 0 success (also after a stop), 1 usage text, 3 errors.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

// The thread parameter: the object file's name; the second word is passed
// along and never read.
struct CiaThreadParam {
  const char* object_file;
  const void* reserved;
};

constexpr int kCiaRingSlots = 12288;
// A slot's first buffer: assembly lines are short, and a longer text
// moves to an allocation of its own. The ring's pages are all touched once
// a big unit has gone round it (12 MB at 1 KiB a slot).
constexpr int kCiaSlotSize = 256;
constexpr int kCiaStillActive = 259;

// ---------------------------------------------------------------------------
// Compiler side.

// Allocates the slots, each with a kCiaSlotSize-byte buffer; 0 when memory fails.
int CiaAllocRing();
// Creates the events and starts the assembler thread; 0 on failure.
int CiaStartThread(CiaThreadParam* param);
int CiaInit(CiaThreadParam* param);
// Appends formatted text to the slot being filled; the slot goes to the
// assembler when the text written ends with a newline. Returns the
// formatted length, 0 when the assembler has gone (the text is dropped) and
// -1 when the slot could not grow.
int CiaWriteLine(const char* format, va_list args);
// The same for text of n bytes taken as it is; the text holds no NUL byte
// (a slot is read as a C string).
int CiaWriteText(const char* text, size_t n);
// 1 when the assembler thread is running and has read every line written
// to the ring; 0 when there is no assembler thread or it has ended.
int CiaDrainRing();
// Hands over a last line without a newline, drains the ring and sets the
// end of input, unless the assembler was stopped.
void CiaEndInput();
// Waits for the assembler thread to end, polling its exit code; returns the
// exit code, 0 without a thread, 1 on time-out (after the time-out message
// on standard error).
int CiaWaitForAssembler();
int CiaFinish();
// Drains the ring, sets the stop event and waits at most 1000 ms for the
// assembler's stopped event.
void CiaAbort();
bool CiaThreadIsRunning();
// Whether the stop event is set.
bool CiaStopRequested();
// How often the compiler thread has woken the waiting assembler (tests).
uint64_t CiaWakeCount();
// The limit of CiaWaitForAssembler in milliseconds (0: none).
void CiaSetTimeout(uint32_t milliseconds);
// Frees the ring after the thread has ended, for another run (tests).
void CiaReset();

namespace daro {

// ---------------------------------------------------------------------------
// Assembler side.

// The body of the assembler thread: runs the assembler's main routine on
// the ring and records its exit code.
void CiaThreadMain(CiaThreadParam* param);
// The next completed slot's text, or null at end of input; ends the thread
// when it is stopped while the ring is empty.
const char* CiaReadLine();
[[noreturn]] void CiaExitThread(int code);

// The reader of the assembler's line source: slots while no repeat loop is
// open; copies of them while one is, since a loop reads its body again
// after the ring has reused the slots.
const char* AsmRingReadLine();
// Copies the rest of the ring text being read from a cursor into it (the
// line cursor, or the position an include file or macro expansion returns
// to) and moves the cursor to the copy, so that a loop that starts there can
// read it again.
void CiaRetainText(const char** cursor);
void CiaAssemblerReset();

}  // namespace daro
