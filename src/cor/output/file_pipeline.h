// The back-end pipeline's file-level services that the translator calls:
// the data stream into which static data is written during the file,
// routines kept for the end of the file (compiled there only when they are
// called), and the end of the file, which copies the data into the output.
#pragma once

#include <cstdint>

struct ND;
struct PU_Context;
struct ST;

// Opens the data stream for writing (message 1030 and the end of the run
// when it cannot be opened); the data writers of the IR core and
// print_data_stream write there.
void open_asm_data_stream();
bool asm_data_stream_is_open();

// Keeps the current program-unit context with the routine's tree for the
// end of the file; a fresh context becomes current. The routine is built
// there with the controls in force at its position.
void defer_pu_to_end_of_file(ND* tree, int32_t controls_position);
// Marks the saved routines that are called from saved routines (to a fixed
// point); afterwards the call graph counts as complete.
void SetCalledBitsPUs();
// Builds the saved routines that are needed (called, address taken or not
// local); releases the others.
void emit_saved_irb_pus();
// The routine ST of a saved routine counts as called.
void note_pu_called(const ST* st);
// The routines a routine built at once (not saved) calls count as called:
// a saved local routine it calls is built at the end of the file.
void note_callees_of(const ND* tree);
// End of the source file: weak symbols, then the data stream copied into
// the output channel (opened with its header when nothing was written yet).
void End_File_Cleanup();

// Back to the start (tests).
void reset_file_pipeline();
