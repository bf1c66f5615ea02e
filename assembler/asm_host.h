// Host services of the assembler: big-endian byte writers, the pipe client
// (a FIFO), and the version text.
#ifndef ASSEMBLER_ASM_HOST_H
#define ASSEMBLER_ASM_HOST_H

#include <cstddef>
#include <cstdint>

namespace daro {

inline void HostPut8(uint8_t v, uint8_t* p) { p[0] = v; }
inline void HostPut16(uint16_t v, uint8_t* p) {
  p[0] = uint8_t(v >> 8);
  p[1] = uint8_t(v);
}
inline void HostPut32(uint32_t v, uint8_t* p) {
  p[0] = uint8_t(v >> 24);
  p[1] = uint8_t(v >> 16);
  p[2] = uint8_t(v >> 8);
  p[3] = uint8_t(v);
}
inline void HostPut64(uint32_t high, uint32_t low, uint8_t* p) {
  HostPut32(high, p);
  HostPut32(low, p + 4);
}
inline void HostPut128(uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3, uint8_t* p) {
  HostPut32(w0, p);
  HostPut32(w1, p + 4);
  HostPut32(w2, p + 8);
  HostPut32(w3, p + 12);
}
// The high half of a 32-bit value adjusted for a signed low half.
inline void HostPutHa16(uint32_t v, uint8_t* p) { HostPut16(uint16_t((v >> 16) + ((v >> 15) & 1)), p); }
inline void HostPutHi16(uint32_t v, uint8_t* p) { HostPut16(uint16_t(v >> 16), p); }
inline uint32_t HostGet32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Opens a named pipe (a FIFO) for reading. Waits a bounded time for the
// pipe to appear and for a writer to connect; returns -1 when it does not.
int HostOpenPipe(const char* name);
// Reads once; 0 at the end of the input.
size_t HostReadPipe(int handle, char* buffer, size_t size);
void HostCloseHandle(int handle);
// The bound of the wait in HostOpenPipe, in milliseconds.
void HostSetPipeWaitLimit(int milliseconds);

// The thread the assembler runs on, in the compiler and stand-alone alike:
// its stack size is fixed here rather than left to the host's limits, so
// that the nesting limits of macros, includes and expressions leave ample
// room on every host.
constexpr size_t kAsmThreadStackSize = size_t(64) << 20;
struct HostThread {
  unsigned long id;   // pthread_t
  bool started;
  bool joined;
};
// Starts body(arg) on a new thread; false when it cannot be made.
bool HostStartThread(HostThread* thread, void (*body)(void*), void* arg);
void HostJoinThread(HostThread* thread);

// "major.minor.build.revision @ "program path"" for the producer text of
// debug data.
void HostVersionString(char* buffer, size_t size);

}  // namespace daro

#endif
