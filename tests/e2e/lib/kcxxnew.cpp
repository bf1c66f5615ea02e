// The global operator new and new[] of the test run-time (weak, so that a
// program may replace them; new[] goes through new, as the C++ library's
// do). A failed allocation throws std::bad_alloc when the program names
// that class, which links the unit of std::__throw_bad_alloc (referred to
// weakly here); any other program stops with a message. Before either, a
// new handler the program set is called. Written in C++ so
// that the exception unwinds through these frames.
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>

namespace std {
void __throw_bad_alloc() __attribute__((weak, noreturn));
typedef void (*new_handler)();

namespace {
new_handler installed_handler;
}

// The handler operator new calls while memory cannot be had.
new_handler set_new_handler(new_handler handler) throw() {
  new_handler old = installed_handler;
  installed_handler = handler;
  return old;
}

new_handler get_new_handler() noexcept { return installed_handler; }
}  // namespace std

extern "C" {
// A failed allocation calls the new handler, which may free memory, throw
// or install another (or none), and tries again.
__attribute__((weak)) void *_Znwj(size_t n) {
  void *p;
  while (!(p = malloc(n ? n : 1))) {
    std::new_handler handler = std::get_new_handler();
    if (handler) {
      handler();
      continue;
    }
    if (&std::__throw_bad_alloc) std::__throw_bad_alloc();
    fputs("out of memory in operator new\n", stderr);
    abort();
  }
  return p;
}

__attribute__((weak)) void *_Znaj(size_t n) { return _Znwj(n); }
}
