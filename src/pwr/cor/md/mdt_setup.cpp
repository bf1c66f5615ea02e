// Per-routine machine-description set-up.
#include "pwr/cor/md/mdt_setup.h"

#include "com/ir/tn.h"
#include "com/irb/irb.h"
#include "pwr/cor/md/md.h"

namespace {

Reg_Set saved_alloc[2];
bool saved;

void bind(TN *tn, const char *reg_name) {
  int r = Reg_By_Name(reg_name);
  if (!tn || !r) return;
  Reg_Desc &d = Reg_Row(r);
  if (!d.bound_tn) d.bound_tn = tn;
  tn->reg = (int16_t)r;
  tn->flags |= TN_PARM;
}

}  // namespace

void MDT_Setup() {
  if (!saved) {
    saved = true;
    saved_alloc[0] = Allocatable_Regs(0);
    saved_alloc[1] = Allocatable_Regs(1);
  }
  for (int r = 1; r <= MD_REG_COUNT; ++r) Reg_Row(r).bound_tn = nullptr;
  const Irb_PU_TNs &s = Irb_TNs();
  bind(s.stack, "sp");
  bind(s.frame, "r31");
  bind(s.r11, "r11");
  bind(s.ret_addr, "l8");
  bind(s.ret_addr2, "l8");
  bind(s.count, "c9");
  bind(s.toc, "rtoc");
  bind(s.r13, "r13");
}

void Reset_MDT_For_PU() {
  if (!saved) return;
  Allocatable_Regs(0) = saved_alloc[0];
  Allocatable_Regs(1) = saved_alloc[1];
  for (int r = 1; r <= MD_REG_COUNT; ++r) Reg_Row(r).bound_tn = nullptr;
}
