// Pre-optimisation of the ACIR blocks: block-local substitution and folding
// before the back-end pipeline; opt-in.
#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/driver/not_built.h"
#include "com/driver/trace.h"
#include "com/irb/irb.h"

void Pre_Opt() {
  if (!Query_Trace_Flag(7, 1) || !ctrl_num(CTRL_mopt) || !ctrl_num(CTRL_copyp)) return;
  subsystem_not_available("the pre-optimisation of ACIR blocks");
}
