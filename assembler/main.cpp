// daroduvuza: the stand-alone assembler. It runs on a thread of the same
// stack size as the compiler's assembler thread, so that both meet the same
// nesting limits whatever the shell's stack limit.
#include <cstdio>

#include "assembler/asm_extensions.h"
#include "assembler/asm_host.h"
#include "assembler/asm_main.h"

namespace {

struct Run {
  int argc;
  char** argv;
  int status;
};

void RunAssembler(void* p) {
  auto* run = static_cast<Run*>(p);
  run->status = daro::AsmMain(run->argc, run->argv);
}

}  // namespace

int main(int argc, char** argv) {
  daro::AsmInstallExtensions();
  Run run{argc, argv, 3};
  daro::HostThread thread;
  if (!daro::HostStartThread(&thread, RunAssembler, &run)) {
    std::fputs("daroduvuza: cannot start the assembler thread\n", stderr);
    return 3;
  }
  daro::HostJoinThread(&thread);
  std::fflush(nullptr);
  return run.status;
}
