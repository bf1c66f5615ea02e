#include "cor/opt/optimizer.h"

#include "com/driver/not_built.h"
#include "com/driver/trace.h"

namespace {
constexpr int DEBUG_GROUP = -6;
constexpr uint32_t DEBUG_RUN_OPT = 165;
}  // namespace

void Optimizer() {
  if (!Query_Trace_Flag(DEBUG_GROUP, DEBUG_RUN_OPT)) return;
  subsystem_not_available("the global optimiser (debug flag 165)");
}
