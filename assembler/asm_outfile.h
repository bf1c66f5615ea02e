// The object file being written: open, write, seek, pad, close, delete.
#ifndef ASSEMBLER_ASM_OUTFILE_H
#define ASSEMBLER_ASM_OUTFILE_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace daro {

void CoreOpenOutput();
// Writes unless the file is closed, an error has been counted or n is 0.
void CoreWriteOutput(const void* bytes, size_t n);
uint64_t CoreTellOutput();
void CoreSeekOutput(uint64_t position);
// Zero bytes up to the next multiple of a power-of-two boundary; returns the
// new position.
uint64_t CorePadOutput(uint32_t boundary);
void CoreCloseOutput();
// Deletes the object file after a failed run: only the file this run
// opened for writing, and only when it is still that regular file (an
// output such as /dev/null, or a file the run never wrote, stays).
void CoreDeleteOutput();
bool CoreOutputOpen();
// The same from a signal handler (async-signal-safe), for an interrupted
// run: the object being written, complete or not, goes.
void CoreDeleteOutputFromSignal();
// Refuses (fatal error) an output file that is the input file or, once
// assembled, any file the run has read.
void CoreCheckOutputNotInput();

// A file this run has created (or truncated) for writing, so that a failed
// run removes that very file and no other.
struct CreatedFile {
  bool valid;
  uint64_t dev;
  uint64_t ino;
};
void CoreNoteCreated(CreatedFile* note, std::FILE* file);
void CoreRemoveCreated(const char* path, CreatedFile* note);

}  // namespace daro

#endif
