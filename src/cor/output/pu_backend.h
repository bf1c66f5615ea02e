// The back-end pipeline per routine and at the end of the file: phase
// timers and progress lines.
#pragma once

#include <cstdint>

enum phase_timer : int {
  PHASE_TIMER_TOTAL = 0,  // the whole compilation
  PHASE_TIMER_CFG,        // control-flow clean-up
  PHASE_TIMER_TRAN,       // translator
  PHASE_TIMER_PRE_IRB,
  PHASE_TIMER_IRB,
  PHASE_TIMER_MTOB,
  PHASE_TIMER_PRE_OPT,
  PHASE_TIMER_ALIAS,
  PHASE_TIMER_OPT,        // global optimiser
  PHASE_TIMER_SSA,        // SSA optimiser
  PHASE_TIMER_GRA,        // global register allocation
  PHASE_TIMER_EXPAND,
  PHASE_TIMER_SCHED,
  PHASE_TIMER_LRA,
  PHASE_TIMER_EMIT,
  PHASE_TIMER_COUNT
};

// Processor-clock ticks collected by each timer.
extern int64_t phase_timers[PHASE_TIMER_COUNT];

// Adds the time since the previous accumulation (of whatever timer) to the
// timer. The first call of the run reads the phase-timing trace flag; only
// with it set is any time kept.
void Accumulate_Phase_Time(int timer);
// Writes the prefix of a progress line when the class (PROGRESS_* bits) is
// among the progress bits; answers whether the caller prints the rest.
bool Print_Phase_Time(uint32_t progress_class);

// Hands a routine built by the IR builder to the back-end pipeline: the
// phases after the IR builder run here, in order (argument 0 from Irb).
void finish_pu_translation(int how);
// The back-end phases of the current routine, in order; a set skip request
// leaves them out.
void PUBackend(int skip);

