// The optimisation-step gate: every optional back-end transformation asks
// it first, naming itself. The gate counts the requests over the whole run
// and refuses every request after the limit of control max_opts, so that a
// faulty transformation can be found by bisection over the limit.
#pragma once

#include <cstdint>

// The step counter (2 after start-up) and the local-optimisation switch.
extern int32_t opt_step_counter;
extern int32_t local_opt_switch;

void Start_Opt_Counter();
// Time since Start_Opt_Counter, in the clock's ticks (nanoseconds).
int64_t cycles_since_start();

// 1: go ahead; 0: skip the step. Asks for the current routine.
int Opt_Step_Allowed(const char* label);
int Count_Opt_Step(const char* label, const char* routine_name);

// Switches off the optimisation controls that the gate refuses: once after
// the command line and at the start of each routine's back end.
void gate_opt_controls_at_start();
void gate_opt_controls_per_pu();
