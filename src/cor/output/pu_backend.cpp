// The back-end pipeline per routine and at the end of the file.
#include "cor/output/pu_backend.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "com/driver/command_line.h"
#include "com/driver/controls.h"
#include "com/driver/opt_gate.h"
#include "com/driver/not_built.h"
#include "com/driver/trace.h"

int64_t phase_timers[PHASE_TIMER_COUNT];

namespace {

constexpr int TRACE_LISTING = -4;
constexpr uint32_t TRACE_PHASE_TIMING = 32;

bool timing_checked;
bool timing_on;
int64_t last_stamp;

int64_t clock_now() { return static_cast<int64_t>(std::clock()); }

// Indentation of a progress class: files 0, functions 1, phases 2,
// subphases/sizes 3, actions/failures 4, anything else 5.
int progress_level(uint32_t progress_class) {
  if (progress_class & PROGRESS_FILES) return 0;
  if (progress_class & PROGRESS_FUNCTIONS) return 1;
  if (progress_class & PROGRESS_PHASES) return 2;
  if (progress_class & (PROGRESS_SUBPHASES | PROGRESS_SIZES)) return 3;
  if (progress_class & (PROGRESS_ACTIONS | PROGRESS_FAILURES)) return 4;
  return 5;
}

}  // namespace

void Accumulate_Phase_Time(int timer) {
  if (timer < 0 || timer >= PHASE_TIMER_COUNT) return;
  if (!timing_checked) {
    timing_checked = true;
    timing_on = Query_Trace_Flag(TRACE_LISTING, TRACE_PHASE_TIMING) != 0;
    if (timing_on) {
      last_stamp = clock_now();
      phase_timers[timer] = last_stamp;
    }
    return;
  }
  if (!timing_on) return;
  int64_t now = clock_now();
  phase_timers[timer] += now - last_stamp;
  last_stamp = now;
}

bool Print_Phase_Time(uint32_t progress_class) {
  if (!(progress_bits & progress_class)) return false;
  std::fflush(stdout);
  std::fflush(stderr);
  if (progress_bits & PROGRESS_UTIME)
    std::printf("%10.6f|", static_cast<double>(cycles_since_start()) / 2.8e9);
  const char* name = program_name ? program_name : "";
  if (const char* slash = std::strrchr(name, '/')) name = slash + 1;
  if (const char* backslash = std::strrchr(name, '\\')) name = backslash + 1;
  std::printf("%s%s", name, *name ? ":" : "");
  for (int i = progress_level(progress_class); i > 0; --i) std::fputs("  ", stdout);
  std::fflush(stdout);
  std::fflush(stderr);
  return true;
}

void finish_pu_translation(int how) {
  (void)how;
  subsystem_not_available("the back-end pipeline after the IR builder (global optimisation, register allocation and code generation)");
}
