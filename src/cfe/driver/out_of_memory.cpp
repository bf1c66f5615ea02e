// The handler of failed C++ library allocations.
#include "cfe/driver/out_of_memory.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/host_envir.h"
#include "cfe/lex/tokens.h"

namespace {

thread_local bool compilation_thread = false;
// This thread has begun reporting a failure through the printer.
thread_local bool reporting = false;

// Freed when an allocation fails, so that the report and the exit handlers
// find memory to work with.
constexpr std::size_t reserve_size = std::size_t(4) << 20;
std::atomic<void*> reserve{nullptr};

void out_of_memory() { report_out_of_memory(); }

}  // namespace

void report_out_of_memory() {
  std::free(reserve.exchange(nullptr));
  if (compilation_thread && !reporting && diag_print_depth == 0 && !in_catastrophe) {
    reporting = true;
    // The run's end is this thread's from here: a failure in the assembler
    // meanwhile waits instead of writing a second report.
    if (claim_run_end_for_exit_now()) {
      // Where reading stands, as the nesting guard reports.
      if (current_token.position.seq != 0) error_position = current_token.position;
      catastrophe_here(4);
    }
  }
  end_run_out_of_memory(reporting);
}

void install_out_of_memory_handler() {
  reserve.store(std::malloc(reserve_size));
  std::set_new_handler(out_of_memory);
}

void note_compilation_thread() { compilation_thread = true; }
