// The global optimiser's phase for one routine (run under debug flag 165
// of trace group -6): the optimisation controls made consistent, the
// switches every pass reads, the size limits, and the passes in their
// fixed order with the reduced sequence when the flowgraph does not allow
// the global ones. A pass that is not built yet stops the run by name
// when the sequence reaches it.
#pragma once

#include <cstdint>

struct Opt_Switch_Set {
  int32_t No_Local_Opt, No_MGO, Opt_Level3, No_CIH, No_IVR, No_Store_Motion, No_Fcm_Level2, Aggressive_MRI,
      LSP_On, No_IV_Strength_Reduction, Keep_Useless_Motions, Separate_MOD_REF, Move_Unsafe_INS, Early_Reg_Copies,
      Reduced_OPT, Opt_Trace, Opt_Domain, Opt_Mode;
};
extern Opt_Switch_Set OPT_Switches;
extern int32_t Max_TNcnt;

void Optimizer();
