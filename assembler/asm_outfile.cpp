#include "assembler/asm_outfile.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <cerrno>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "assembler/asm_input.h"
#include "assembler/asm_msg.h"
#include "assembler/asm_options.h"

namespace daro {

namespace {
FILE* g_out;
CreatedFile g_out_created;
// The object is written under a private name beside the output and renamed
// onto it once whole: a kill that no handler sees (SIGKILL, the machine
// going down) then leaves the old file or none, never a cut object under the
// output's name. An output that exists and is no regular file (a device, a
// FIFO, a symbolic link) is written in place, as is one whose folder takes no
// new files.
std::string g_temp;  // the private name while writing; empty otherwise
// What a signal handler needs of the file being written (the private name,
// then the output once renamed), published once complete (the writer is
// the assembler thread, the handler may run in any).
struct {
  char path[4096];
  uint64_t dev;
  uint64_t ino;
} g_out_for_signal;
std::atomic<bool> g_out_published{false};

void publish_for_signal(const char* path) {
  g_out_published.store(false);
  if (!g_out_created.valid || std::strlen(path) >= sizeof g_out_for_signal.path) return;
  std::strcpy(g_out_for_signal.path, path);
  g_out_for_signal.dev = g_out_created.dev;
  g_out_for_signal.ino = g_out_created.ino;
  g_out_published.store(true, std::memory_order_release);
}

// A new file beside path, created exclusively with the usual permissions;
// -1 when the folder takes none.
int open_beside(const char* path, std::string* made) {
  static std::atomic<unsigned> serial{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = std::string(path) + "." + std::to_string(getpid()) + "." + std::to_string(serial++) + ".part";
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      *made = name;
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}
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
  const char* path = g_asm_options.output_file;
  g_temp.clear();
  struct stat st;
  bool in_place = lstat(path, &st) == 0 && !S_ISREG(st.st_mode);
  int fd = in_place ? -1 : open_beside(path, &g_temp);
  if (fd >= 0) {
    g_out = fdopen(fd, "wb");
    if (!g_out) {
      close(fd);
      unlink(g_temp.c_str());
      g_temp.clear();
    }
  }
  if (!g_out) g_out = std::fopen(path, "wb");
  if (!g_out) AsmFatal("Could not open output file %s", path);
  CoreNoteCreated(&g_out_created, g_out);
  publish_for_signal(g_temp.empty() ? path : g_temp.c_str());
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
    // A whole object takes the output's name; one with errors stays under
    // the private name until CoreDeleteOutput removes it.
    if (!g_temp.empty() && !AsmErrorCount()) {
      const char* path = g_asm_options.output_file;
      if (std::rename(g_temp.c_str(), path) != 0) AsmFatal("Could not open output file %s", path);
      g_temp.clear();
      publish_for_signal(path);
    }
  }
}

void CoreDeleteOutput() {
  g_out_published.store(false);
  if (!g_temp.empty()) {
    CoreRemoveCreated(g_temp.c_str(), &g_out_created);
    g_temp.clear();
    // A failed run leaves no object under the output's name, as when the
    // file was written in place: an older one would pass for this run's.
    struct stat st;
    const char* path = g_asm_options.output_file;
    if (lstat(path, &st) == 0 && S_ISREG(st.st_mode)) unlink(path);
    return;
  }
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
