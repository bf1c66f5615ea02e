// daroduvuza: the stand-alone assembler. It runs on a thread of the same
// stack size as the compiler's assembler thread, so that both meet the same
// nesting limits whatever the shell's stack limit.
#include <csignal>
#include <initializer_list>
#include <cstdio>

#include "assembler/asm_extensions.h"
#include "assembler/asm_host.h"
#include "assembler/asm_main.h"
#include "assembler/asm_outfile.h"

namespace {

// An interrupted run leaves no partial object: the file goes, then the
// signal takes its usual course.
void InterruptHandler(int sig) {
  daro::CoreDeleteOutputFromSignal();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void InstallInterruptHandlers() {
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    struct sigaction previous {};
    sigaction(sig, nullptr, &previous);
    if (previous.sa_handler == SIG_IGN) continue;   // nohup and the like
    struct sigaction action {};
    action.sa_handler = InterruptHandler;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
  }
}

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
  InstallInterruptHandlers();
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
