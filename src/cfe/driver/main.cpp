// korvoyorcf: the compiler proper.
#include <cstring>
#include <malloc.h>
#include <cstdio>
#include <unistd.h>

#include "cfe/driver/compile_driver.h"
#include "cfe/driver/nesting.h"
#include "cfe/driver/out_of_memory.h"
#include "com/driver/host_layer.h"
#include "com/driver/opt_gate.h"

int main(int argc, char** argv) {
  if (!get_utf8_argv(&argc, &argv)) _exit(1);
  if (argc == 2 && std::strcmp(argv[1], "--unittest") == 0) {
    std::fputs("Unit tests are disabled\n", stdout);
    return 0;
  }
  // The compilation thread (and the assembler's) allocate from the main
  // heap: a thread's own arena grows one page per system call, which cost
  // more than compiling a small unit.
  mallopt(M_ARENA_MAX, 1);
  // Memory freed at the end of each routine is kept for the next one:
  // giving the top of the heap back and taking it again made every routine
  // fault its pages in afresh.
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_TOP_PAD, 1 << 20);
  install_out_of_memory_handler();
  Start_Opt_Counter();
  // The whole compilation runs on a thread with a large stack, so that deep
  // but legitimate nesting in the source is compiled rather than refused.
  struct args {
    int argc;
    char** argv;
  } a{argc, argv};
  run_with_large_stack([](void* p) {
    auto* a = static_cast<args*>(p);
    note_compilation_thread();
    compile_driver(a->argc, a->argv);
  }, &a);
  return 0;
}
