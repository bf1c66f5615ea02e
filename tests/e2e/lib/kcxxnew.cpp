// The global operator new and new[] of the test run-time (weak, so that a
// program may replace them; new[] goes through new, as the C++ library's
// do). A failed allocation throws std::bad_alloc when the program names
// that class, which links the unit of std::__throw_bad_alloc (referred to
// weakly here); any other program stops with a message. Written in C++ so
// that the exception unwinds through these frames.
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>

namespace std {
void __throw_bad_alloc() __attribute__((weak, noreturn));
}

extern "C" {
__attribute__((weak)) void *_Znwj(size_t n) {
  void *p = malloc(n ? n : 1);
  if (!p) {
    if (&std::__throw_bad_alloc) std::__throw_bad_alloc();
    fputs("out of memory in operator new\n", stderr);
    abort();
  }
  return p;
}

__attribute__((weak)) void *_Znaj(size_t n) { return _Znwj(n); }
}
