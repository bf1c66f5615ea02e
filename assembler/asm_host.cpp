#include "assembler/asm_host.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include "assembler/asm_msg.h"

namespace daro {

namespace {

int g_pipe_wait_ms = 60000;
bool g_version_warned;

// The assembler's version, shown in the producer text of debug data.
constexpr int kVersion[4] = {1, 0, 0, 0};

long long NowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (long long)ts.tv_sec * 1000 + ts.tv_nsec / 1000000;
}

}  // namespace

void HostSetPipeWaitLimit(int milliseconds) { g_pipe_wait_ms = milliseconds; }

int HostOpenPipe(const char* name) {
  // The writer may create the pipe a little after the reader starts; wait
  // for it a bounded time instead of failing at once or spinning forever.
  long long deadline = NowMs() + g_pipe_wait_ms;
  int fd;
  for (;;) {
    fd = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) break;
    if (errno != ENOENT && errno != EINTR) return -1;
    if (NowMs() >= deadline) return -1;
    usleep(10000);
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    close(fd);
    return -1;
  }
  if (S_ISFIFO(st.st_mode)) {
    // Wait until a writer has connected (data or its end arrives).
    for (;;) {
      long long left = deadline - NowMs();
      if (left <= 0) {
        close(fd);
        return -1;
      }
      pollfd p = {fd, POLLIN, 0};
      int r = poll(&p, 1, int(left > INT_MAX ? INT_MAX : left));
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) {
        close(fd);
        return -1;
      }
      if (r > 0) break;
    }
  }
  int flags = fcntl(fd, F_GETFL);
  fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

size_t HostReadPipe(int handle, char* buffer, size_t size) {
  if (handle < 0 || !buffer || !size) AsmInternalCheck("asm_host.cpp", __LINE__);
  for (;;) {
    ssize_t n = read(handle, buffer, size);
    if (n < 0 && errno == EINTR) continue;
    return n < 0 ? 0 : size_t(n);
  }
}

void HostCloseHandle(int handle) {
  if (handle < 0) AsmInternalCheck("asm_host.cpp", __LINE__);
  close(handle);
}

namespace {

struct ThreadStart {
  void (*body)(void*);
  void* arg;
};

void* ThreadEntry(void* p) {
  ThreadStart start = *static_cast<ThreadStart*>(p);
  delete static_cast<ThreadStart*>(p);
  start.body(start.arg);
  return nullptr;
}

}  // namespace

bool HostStartThread(HostThread* thread, void (*body)(void*), void* arg) {
  static_assert(sizeof(pthread_t) <= sizeof thread->id, "thread id");
  thread->started = thread->joined = false;
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  auto* start = new ThreadStart{body, arg};
  pthread_t id;
  bool ok = pthread_attr_setstacksize(&attr, kAsmThreadStackSize) == 0 &&
            pthread_create(&id, &attr, ThreadEntry, start) == 0;
  pthread_attr_destroy(&attr);
  if (!ok) {
    delete start;
    return false;
  }
  thread->id = static_cast<unsigned long>(id);
  thread->started = true;
  return true;
}

void HostJoinThread(HostThread* thread) {
  if (!thread->started || thread->joined) return;
  pthread_join(static_cast<pthread_t>(thread->id), nullptr);
  thread->joined = true;
}

void HostVersionString(char* buffer, size_t size) {
  if (!size) return;
  buffer[0] = 0;
  int n = std::snprintf(buffer, size, "%d.%d.%d.%d", kVersion[0], kVersion[1], kVersion[2],
                        kVersion[3]);
  if (n < 0 || size_t(n) >= size) {
    buffer[0] = 0;
    return;
  }
  char path[PATH_MAX];
  ssize_t len = readlink("/proc/self/exe", path, sizeof path - 1);
  if (len <= 0 || size_t(n) + size_t(len) + 10 >= size) {
    if (!g_version_warned) {
      g_version_warned = true;
      AsmWarning("Failed display path to executable.");
    }
    return;
  }
  path[len] = 0;
  std::snprintf(buffer + n, size - size_t(n), " @ \"%s\"", path);
}

}  // namespace daro
