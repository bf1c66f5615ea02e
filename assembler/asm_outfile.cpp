#include "assembler/asm_outfile.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "assembler/asm_input.h"
#include "assembler/asm_msg.h"
#include "assembler/asm_options.h"

namespace daro {

namespace {
FILE* g_out;
CreatedFile g_out_created;
// What a signal handler needs of the object being written, published once
// complete (the writer is the assembler thread, the handler may run in any).
struct {
  const char* path;
  uint64_t dev;
  uint64_t ino;
} g_out_for_signal;
std::atomic<bool> g_out_published{false};
}

void CoreNoteCreated(CreatedFile* note, std::FILE* file) {
  struct stat st;
  note->valid = file && fstat(fileno(file), &st) == 0 && S_ISREG(st.st_mode);
  if (note->valid) {
    note->dev = uint64_t(st.st_dev);
    note->ino = uint64_t(st.st_ino);
  }
}

void CoreRemoveCreated(const char* path, CreatedFile* note) {
  if (!path || !note->valid) return;
  note->valid = false;
  struct stat st;
  if (lstat(path, &st) != 0 || !S_ISREG(st.st_mode)) return;
  if (uint64_t(st.st_dev) != note->dev || uint64_t(st.st_ino) != note->ino) return;
  unlink(path);
}

void CoreCheckOutputNotInput() {
  const AsmOptions& o = g_asm_options;
  if (!o.output_file || o.input_from_compiler) return;
  struct stat out;
  if (stat(o.output_file, &out) != 0) return;
  bool same = CoreWasRead(uint64_t(out.st_dev), uint64_t(out.st_ino));
  if (!same && o.input_file) {
    struct stat in;
    bool have = std::strcmp(o.input_file, "--") == 0 ? fstat(0, &in) == 0 : stat(o.input_file, &in) == 0;
    same = have && in.st_dev == out.st_dev && in.st_ino == out.st_ino;
  }
  if (same) AsmFatal("Output file %s is also an input file", o.output_file);
}

void CoreOpenOutput() {
  CoreCheckOutputNotInput();
  g_out = std::fopen(g_asm_options.output_file, "wb");
  if (!g_out) AsmFatal("Could not open output file %s", g_asm_options.output_file);
  CoreNoteCreated(&g_out_created, g_out);
  if (g_out_created.valid) {
    g_out_published.store(false);
    g_out_for_signal = {g_asm_options.output_file, g_out_created.dev, g_out_created.ino};
    g_out_published.store(true, std::memory_order_release);
  }
}

bool CoreOutputOpen() { return g_out != nullptr; }

void CoreWriteOutput(const void* bytes, size_t n) {
  if (!g_out || AsmErrorCount() || n == 0) return;
  if (std::fwrite(bytes, 1, n, g_out) != n) AsmFatal("Error writing output file. Disk full?");
}

uint64_t CoreTellOutput() {
  long pos = g_out ? std::ftell(g_out) : -1;
  if (pos < 0) AsmFatal("Error reading ouput file");
  return uint64_t(pos);
}

void CoreSeekOutput(uint64_t position) {
  if (g_out) std::fseek(g_out, long(position), SEEK_SET);
}

uint64_t CorePadOutput(uint32_t boundary) {
  uint64_t pos = CoreTellOutput();
  uint64_t pad = (boundary - pos) & (boundary - 1);
  static const unsigned char zeros[64] = {};
  while (pad) {
    size_t n = pad > sizeof zeros ? sizeof zeros : size_t(pad);
    CoreWriteOutput(zeros, n);
    if (AsmErrorCount()) return pos + pad;   // nothing is written after an error
    pad -= n;
    pos += n;
  }
  return pos;
}

void CoreCloseOutput() {
  if (g_out) {
    if (std::fclose(g_out) != 0 && !AsmErrorCount()) {
      g_out = nullptr;
      AsmFatal("Error writing output file. Disk full?");
    }
    g_out = nullptr;
  }
}

void CoreDeleteOutput() {
  g_out_published.store(false);
  CoreRemoveCreated(g_asm_options.output_file, &g_out_created);
}

void CoreDeleteOutputFromSignal() {
  if (!g_out_published.load(std::memory_order_acquire)) return;
  struct stat st;
  if (lstat(g_out_for_signal.path, &st) != 0 || !S_ISREG(st.st_mode)) return;
  if (uint64_t(st.st_dev) != g_out_for_signal.dev || uint64_t(st.st_ino) != g_out_for_signal.ino) return;
  unlink(g_out_for_signal.path);
}

}  // namespace daro
