// Exception tables of the routines of a C++ file with exceptions: the
// call-site ranges found while a routine is written ("..LEH%d" markers),
// then its language-specific data area in ".gcc_except_table" and its
// frame description in ".eh_frame" (one common CIE per file).
#pragma once

#include <cstdint>

struct BB;
struct CGINS;

// Whether the file is compiled with C++ exceptions.
bool EH_Tables_On();

// Routine start (before its first instruction is written).
void EH_Begin_PU(int32_t routine_number);
// A block starts at the current instruction count.
void EH_Note_Block(const BB *bb);
// Before a call instruction is written.
void EH_Call_Site(const CGINS *call);

// What the frame description needs of the routine's frame code.
struct EH_Frame_Code {
  int32_t entry_instructions;  // the stack allocation
  int32_t save_instructions;   // the saves after it
  int32_t frame_size;
  bool varying_frame;          // alloca moves the stack pointer: r31 holds the frame
  bool realigned;              // r31 is realigned for a strongly aligned object
};
// Routine end: writes the tables (after "..LFE%d" was placed).
void Emit_EH_Tables(const EH_Frame_Code &frame);

// Encodings.
int ULEB_Size(uint64_t v);
int SLEB_Size(int64_t v);

void Reset_EH_Tables_For_File();
