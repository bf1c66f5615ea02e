// The optimisation-step gate.
#include "com/driver/opt_gate.h"

#include <chrono>
#include <cstdio>

#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/driver/trace.h"

int32_t opt_step_counter = 2;
int32_t local_opt_switch = 1;

namespace {

std::chrono::steady_clock::time_point start_stamp = std::chrono::steady_clock::now();

constexpr int DEBUG_ALLOW_ALL_STEPS = 170;
constexpr int TRACE_OPT_GROUP = 33;
constexpr uint32_t TRACE_OPT_STEPS = 16;

// Asks the gate for a control that is on; a refusal sets it to `off`.
void gate_control(int id, const char* label, int32_t off) {
  // A control that is already 0 is not put to the gate, so it uses up no step number.
  if (ctrl_table[id].cur.num != 0 && !Opt_Step_Allowed(label)) ctrl_table[id].cur.num = off;
}

}  // namespace

void Start_Opt_Counter() {
  opt_step_counter = 2;
  local_opt_switch = 1;
  start_stamp = std::chrono::steady_clock::now();
}

int64_t cycles_since_start() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start_stamp)
      .count();
}

int Count_Opt_Step(const char* label, const char* routine_name) {
  int32_t limit = ctrl_num(CTRL_max_opts);
  // A limit of 0 means no limit. The first request has number 2, so a limit of 5 grants requests 2
  // to 5 and refuses from 6 on.
  int answer = limit == 0 || opt_step_counter <= limit ? 1 : 0;
  // This return comes before the increment: while the flag is on, the counter stands still and no
  // step is listed.
  if (Query_Trace_Flag(TRACE_DEBUG, DEBUG_ALLOW_ALL_STEPS)) return 1;
  if (answer && Query_Trace_Flag(TRACE_OPT_GROUP, TRACE_OPT_STEPS)) {
    if (progress_bits & PROGRESS_UTIME)
      std::printf("opt: %6ld %s %s t=%lld\n", static_cast<long>(opt_step_counter), routine_name, label,
                  static_cast<long long>(cycles_since_start()));
    else
      std::printf("opt: %6ld %s %s\n", static_cast<long>(opt_step_counter), routine_name, label);
  }
  // Refused requests are counted too.
  ++opt_step_counter;
  return answer;
}

int Opt_Step_Allowed(const char* label) {
  const char* name = Cur_PU_Name();
  // Without a current routine the name is empty rather than null, since it is printed with %s.
  return Count_Opt_Step(label, name ? name : "");
}

void gate_opt_controls_at_start() {
  gate_control(CTRL_constpool, "constpool allowed", 0);
  gate_control(CTRL_fastmath, "fastmath allowed", 0);
  // The fallback here is 1, not 0: a control already at 1 keeps its value but still uses a step
  // number.
  gate_control(CTRL_fltedge, "fltedge allowed", 1);
}

// The order of these calls fixes the step numbers, so moving one changes what a given limit
// refuses.
void gate_opt_controls_per_pu() {
  gate_control(CTRL_fcm, "fcm allowed", 0);
  gate_control(CTRL_flow, "flow allowed", 0);
  gate_control(CTRL_mopt, "mopt allowed", 0);
  gate_control(CTRL_unroll, "unroll allowed", 0);
  gate_control(CTRL_zone, "zone allowed", 0);
}
