// korvoyorcf: the compiler proper.
#include <cstring>
#include <cstdio>
#include <unistd.h>

#include "cfe/driver/compile_driver.h"
#include "com/driver/host_layer.h"
#include "com/driver/opt_gate.h"

int main(int argc, char** argv) {
  if (!get_utf8_argv(&argc, &argv)) _exit(1);
  if (argc == 2 && std::strcmp(argv[1], "--unittest") == 0) {
    std::fputs("Unit tests are disabled\n", stdout);
    return 0;
  }
  Start_Opt_Counter();
  compile_driver(argc, argv);
}
