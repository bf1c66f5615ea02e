#include "cfe/driver/nesting.h"

#include <pthread.h>
#include <signal.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "cfe/diag/diag_entry.h"
#include "cfe/lex/tokens.h"
#include "com/driver/host_layer.h"

namespace {

// What must stay free when a guard fires: room for the diagnostic, the
// listing of its source line and the exit handlers.
constexpr size_t stack_reserve = size_t(512) << 10;

// Lowest usable stack address of this thread (stacks grow down), found once
// per thread.
thread_local uintptr_t stack_floor = 0;

uintptr_t find_stack_floor() {
  uintptr_t floor = 0;
  size_t size = 0;
  host_stack_extent(&floor, &size);
  // Guard pages and the main thread's lazily grown stack: stay well clear.
  return floor + (size > 4 * stack_reserve ? stack_reserve : size / 4);
}

struct thread_start {
  void (*fn)(void*);
  void* arg;
};

// Alternate signal stacks are per thread: the crash handler needs one on
// the compilation thread to report a fault there. One the thread already
// has (a sanitizer's) is kept; the host start-up may later put its own in
// place.
alignas(16) char compilation_signal_stack[64 * 1024];

void* thread_body(void* p) {
  stack_t current{};
  if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
    stack_t alternate{};
    alternate.ss_sp = compilation_signal_stack;
    alternate.ss_size = sizeof compilation_signal_stack;
    sigaltstack(&alternate, nullptr);
  }
  auto* start = static_cast<thread_start*>(p);
  start->fn(start->arg);
  return nullptr;
}

size_t requested_stack_size() {
  const char* text = std::getenv(stack_size_variable);
  if (!text || !*text) return compilation_stack_size;
  char* end = nullptr;
  unsigned long mib = std::strtoul(text, &end, 10);
  if (end == text || *end != '\0') return compilation_stack_size;
  if (mib < 8) mib = 8;
  if (mib > 1024) mib = 1024;
  return size_t(mib) << 20;
}

}  // namespace

size_t stack_bytes_left() {
  if (stack_floor == 0) stack_floor = find_stack_floor();
  char here;
  uintptr_t sp = reinterpret_cast<uintptr_t>(&here);
  return sp > stack_floor ? sp - stack_floor : 0;
}

namespace {

// The lowest stack address at which a recursive path may still be entered
// on this thread; the highest address until the thread first asks.
thread_local constinit uintptr_t nesting_limit = UINTPTR_MAX;

// Out of line, with the message's buffer: the usual path needs no frame.
[[gnu::noinline]] void check_nesting_depth_slowly(const char* what) {
  if (nesting_limit == UINTPTR_MAX) {
    if (stack_floor == 0) stack_floor = find_stack_floor();
    nesting_limit = stack_floor + stack_reserve;
  }
  if (stack_bytes_left() >= stack_reserve) return;
  char text[160];
  std::snprintf(text, sizeof text, "%s too deeply nested", what);
  if (current_token.position.seq != 0) error_position = current_token.position;
  catastrophe_here_str(text, 1553);
}

}  // namespace

// Every level of every recursive walk asks: the usual path is one
// comparison, with no frame of its own.
void check_nesting_depth(const char* what) {
  char here;
  if (reinterpret_cast<uintptr_t>(&here) > nesting_limit) return;
  check_nesting_depth_slowly(what);
}

void run_with_large_stack(void (*fn)(void* arg), void* arg) {
  thread_start start{fn, arg};
  pthread_attr_t attr;
  pthread_t thread;
  bool made = pthread_attr_init(&attr) == 0 &&
              pthread_attr_setstacksize(&attr, requested_stack_size()) == 0 &&
              pthread_create(&thread, &attr, thread_body, &start) == 0;
  pthread_attr_destroy(&attr);
  if (!made) {
    fn(arg);
    return;
  }
  pthread_join(thread, nullptr);
}
