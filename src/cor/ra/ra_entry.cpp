// The register-allocation step of a routine: the choice between the
// simple allocator and the full allocators, and the brackets around the
// code generator's block loop.
#include <cstdio>
#include <cstring>

#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/frame.h"
#include "com/ir/pu_ir.h"
#include "com/ir/seg_desc.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "com/irb/irb.h"
#include "cor/cg/cg_services.h"
#include "cor/cg/cgins.h"
#include "cor/cg/frame_code.h"
#include "cor/gra/gra.h"
#include "cor/lra/lra.h"
#include "cor/output/pu_backend.h"
#include "cor/ra/eh_edges.h"
#include "cor/ra/global_bindings.h"
#include "cor/ra/ira.h"
#include "cor/ra/peephole.h"
#include "cor/ra/ra.h"
#include "cor/ra/ra_util.h"
#include "pwr/cor/md/md.h"

bool simple_mode;
bool ira_in_use;
bool asm_regs_mode;
bool global_aware_binding;
bool ssp_inserted;
char reg_used[124];

namespace {

bool simple_mode_copy;  // the second copy, always written with the first

// Limits above which a routine is too big for the full allocators at the
// lower `reg` levels (each strictly greater).
constexpr long HUGE_ITEMS = 5000, HUGE_BBS = 1000, HUGE_TNS = 2000;

void set_simple_mode(bool on) { simple_mode = simple_mode_copy = on; }

long bb_count() {
  long n = 0;
  for (BB *bb = PU().first_bb; bb; bb = bb->next) ++n;
  return n;
}

// A routine with exception regions has a branch block on the stack-pointer
// TN for each call that may throw.
bool has_eh_regions() {
  for (BB *bb = PU().first_bb; bb; bb = bb->next)
    if (Is_EH_Branch_BB(bb)) return true;
  return false;
}

// Whether any instruction of the routine names the stack pointer or the
// frame pointer (their registers or the routine's TNs for them): without
// one, nothing reads or writes the locals and temporaries in the frame.
bool frame_addressed() {
  const Irb_PU_TNs &d = Irb_TNs();
  const int sp = Reg_By_Name("sp"), fp = Reg_By_Name("r31");
  auto names_frame = [&](const TN *tn, int row) {
    if (row == sp || (PU().uses_fp && row == fp)) return true;
    if (!tn) return false;
    if (tn == d.stack || tn == d.frame || tn == d.base_frame) return true;
    return (tn->flags & TN_PARM) && (tn->reg == sp || (PU().uses_fp && tn->reg == fp));
  };
  for (BB *bb = PU().first_bb; bb; bb = bb->next)
    for (CGINS *c = BB_First_CGINS(bb); c; c = c == BB_Last_CGINS(bb) ? nullptr : c->next) {
      const INS *ins = c->ins;
      if (!ins) continue;
      if (names_frame(ins->result, c->regs[5])) return true;
      for (int i = 0; i < ins->count; ++i)
        if (names_frame(ins->ops[i], i < 5 ? c->regs[i] : 0)) return true;
    }
  return false;
}

// The frame below the register saves: the linkage and outgoing argument
// areas (base) with the locals and temporaries. Their segment, laid upward
// from the stack pointer, counts its offsets from the frame's bottom, so
// the frame ends where the segment does; after the full allocators it
// takes no room when the code addresses none of it (every value lives in
// registers).
int32_t frame_below_saves(int32_t base) {
  const PU_IR &p = PU();
  const bool same = Same_Frame_Layout();
  const int32_t len = Rounded_Frame_Len(same);
  const bool plain = !p.uses_fp && !p.alloca_used && p.realign_amount <= 0 && p.max_align <= 16;
  if (plain && p.reg != 0 && !p.ssp_needed && !frame_addressed()) return base;
  const Seg_Descriptor *d = Seg_Desc(SEG_LOCAL_VAR);
  const bool from_bottom = plain && same && d && (d->flags & SEGF_UP) && !(d->flags & SEGF_NEGATED) && d->base &&
                           d->base->name && std::strcmp(d->base->name, ".STACK.") == 0 && d->start >= 48;
  if (from_bottom) return len > base ? len : base;
  return base + len;
}

}  // namespace

bool Use_Simple_Reg_Alloc() {
  return PU().reg == 0 && ctrl_num(CTRL_flow) == 0 && ctrl_num(CTRL_mopt) <= 1 && ctrl_num(CTRL_postopt) == 0 &&
         ctrl_num(CTRL_sched) == 0;
}

void GRA() {
  int level = PU().reg;
  std::memset(reg_used, 0, sizeof reg_used);
  ira_in_use = level >= 2 && ctrl_num(CTRL_ira) != 0;
  set_simple_mode(Use_Simple_Reg_Alloc());
  global_aware_binding = true;
  if (!simple_mode) {
    long blocks = bb_count(), tns = PU().next_tn_number;
    if (blocks + tns > HUGE_ITEMS && blocks > HUGE_BBS && tns > HUGE_TNS) {
      if (level <= 1) {
        if (Print_Phase_Time(PROGRESS_FAILURES))
          std::printf("Caution: huge PU is disabling Full_GRA/LRA() (%ld BBs, %ld TNs)\n", blocks, tns);
        set_simple_mode(true);
      } else if (Print_Phase_Time(PROGRESS_FAILURES)) {
        std::printf("Caution: routine '%s' contains %d Basic Blocks and %d Expressions. Excessive build times likely.\n",
                    Cur_PU_Name(), (int)blocks, (int)tns);
      }
    }
  }
  asm_regs_mode = ctrl_num(CTRL_asmreg) != 0;
  ssp_inserted = false;
  if (SSP_Wanted()) {
    PU().ssp_needed = 1;
    Reserve_SSP_Canary();
  }
  if (simple_mode) {
    Global_Detection();
  } else {
    // At level 0 the parameter registers were not renamed after the
    // optimiser: the full allocators need them out of the body too.
    if (level == 0) Rename_Formal_Parm_Regs();
    // The frame pointer's register is no one's to allocate.
    if (PU().uses_fp) Reserve_Frame_Pointer_Reg();
    // The simple allocator keeps nothing in registers across blocks; the
    // full ones need the continuations of calls that may throw split off
    // and nothing but the call sequence after such a call.
    const bool eh = has_eh_regions();
    if (eh) {
      Split_EH_Edges();
      Repair_EH_Live_In(false);
    }
    Full_GRA();
    Release_Gra_Tables();
    if (eh) Repair_EH_Live_In(true);
  }
  if (PU().ssp_needed) {
    Insert_Stack_Protector();
    ssp_inserted = true;
  }
}

void Callee_Save_Flags(bool save[124]) {
  for (int r = 0; r < 124; ++r) {
    const Reg_Desc &d = Reg_Row(r);
    save[r] = r > 0 && reg_used[r] && (d.usage & RU_PRESERVED) && !(d.usage & RU_RESERVED);
  }
}

void Widen_Regs_Used() {
  Reg_Set all = {};
  for (int r = 1; r <= MD_REG_COUNT; ++r) all.add(r);
  for (int r = 1; r <= MD_REG_COUNT; ++r) {
    if (!reg_used[r]) continue;
    const Reg_Set &disjoint = Reg_Row(r).disjoint;
    for (int k = 0; k < 4; ++k) all.w[k] &= disjoint.w[k];
  }
  for (int r = 1; r <= MD_REG_COUNT; ++r) reg_used[r] = !all.has(r) && (Reg_Row(r).usage & RU_SINGLE) ? 1 : 0;
}

void Init_Reg_Alloc_PU() {
  std::memset(reg_used, 0, sizeof reg_used);
  Simple_Bind_Start_PU();
  if (!simple_mode) Init_LRA_PU();
}

void CG_LRA(BB *bb) {
  if (simple_mode) Simple_Bind_Registers(bb);
  else LRA(bb);
}

void Cleanup_LRA() {
  if (ira_in_use && PU().first_bb && ctrl_num(CTRL_prof)) Report_IRA_Profiling();
  bool calls = false;
  for (BB *bb = PU().first_bb; bb && !calls; bb = bb->next)
    for (CGINS *c = BB_First_CGINS(bb); c; c = c->next) {
      if (c->part_flags & CGP_CALL_SITE) {
        calls = true;
        break;
      }
      if (c == BB_Last_CGINS(bb)) break;
    }
  Widen_Regs_Used();
  Record_PU_IRA_Info();
  Save_Needed needed{};
  bool save[124];
  Callee_Save_Flags(save);
  for (int r = 1; r < 124; ++r)
    if (save[r]) needed.regs.add(r);
  PU_IR &p = PU();
  // The linkage area, and with calls the outgoing parameter area, below
  // the locals and temporaries.
  int32_t outgoing = p.actual_arg_size > 64 ? p.actual_arg_size : 64;
  int32_t base = calls ? 48 + outgoing : 48;
  CG_Frame = CG_Frame_Info{};
  CG_Frame.base_frame_size = base;
  CG_Frame.frame_size = (frame_below_saves(base) + 15) / 16 * 16;
  CG_Frame.lr_needed = calls;
  CG_Frame.leaf = !calls;
  CG_Frame.uses_fp = p.uses_fp;
  CG_Frame.has_alloca = p.alloca_used;
  CG_Frame.realign_amount = p.realign_amount;
  for (const char *cr : {"c2", "c3", "c4"})
    if (int r = Reg_By_Name(cr); r > 0 && reg_used[r]) CG_Frame.save_cr = true;
  if (p.holds_preserved_cr_field) CG_Frame.save_cr = true;
  Gen_Save_Restore_Code(needed, nullptr);
  if (!simple_mode) Finish_LRA_PU();
  std::memset(reg_used, 0, sizeof reg_used);
}
