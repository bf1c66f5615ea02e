// The IR builder driver: the routine's dedicated TNs, the build of the
// whole routine and its hand-over to the back-end pipeline.
#include <cstdio>
#include <cstdlib>

#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/frame.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "com/irb/irb.h"
#include "cor/output/pu_backend.h"
#include "pwr/com/configur.h"
#include "pwr/com/irb/targ_hooks.h"
#include "pwr/cor/md/md.h"
#include "pwr/cor/md/mdt_setup.h"

namespace {

Irb_PU_TNs pu_tns;
int32_t root_line;
bool controls_first = true;
bool snap_callmod, snap_alias, snap_reg;
INS **ins_records;
int32_t ins_record_count, ins_record_capacity;
int64_t labels_placed;

// A placeholder defines a dedicated TN: OP_PLACEHOLDER with no operands
// whose source is the named leaf.
void placeholder(TN *tn, ND *source) {
  INS *ins = Gen_Op_INS(source, OP_PLACEHOLDER, tn, 4, false, true, 0);
  tn->definer = ins;
}

TN *dedicated(int size, uint32_t flags, ST *on) {
  TN *tn = New_TN(size, false, false);
  tn->flags |= flags;
  if (on) placeholder(tn, Make_ID_Node(on));
  return tn;
}

int record_ins(INS *ins) {
  if (ins_record_count == ins_record_capacity) {
    int32_t cap = ins_record_capacity + 1024;
    INS **grown = (INS **)std::realloc(ins_records, sizeof(INS *) * (size_t)cap);
    if (!grown) {
      SET_ERROR_SITE("irb_driver", 1);
      Internal_Error("out of memory");
    }
    ins_records = grown;
    ins_record_capacity = cap;
  }
  ins_records[ins_record_count++] = ins;
  return ins_record_count;
}

bool imm_fits_compare(const TCON *c, int betype) {
  (void)betype;
  return Targ_Imm_Fits_Compare(Irb_Compare_Cond, Targ_To_Host(*c));
}

int can_be_radical(const ND *id) { return ID_Can_Be_Radical(id) ? 1 : 0; }

void install_hooks() {
  static bool done;
  if (done) return;
  done = true;
  Install_IRB_Hooks(IRB_Hooks{record_ins, Irb_Expr, imm_fits_compare, can_be_radical});
}

}  // namespace

int Irb_Compare_Cond = 1;

Irb_PU_TNs &Irb_TNs() { return pu_tns; }
int32_t Irb_Root_Line() { return root_line; }

void Make_Return_Address_ST() {
  ST *st = New_ST(0, 0);
  st->name = "R%ADDR";
  st->ty = BETYPE_TY(BETYPE_I4);
  Set_ST_class(st, CLASS_VAR);
  Set_ST_sclass(st, SCLASS_LOCAL);
  st->base = PU().frame_st ? PU().frame_st : BOUR_ST();
  st->ofst = 16;
  pu_tns.ret_addr_st = st;
}

void Irb_Init_PU(bool bind_toc) {
  install_hooks();
  Init_TN_Tables();
  Init_Reg_Param_Sets();
  pu_tns = Irb_PU_TNs{};
  // Zero registers: this target has none in general registers.
  const int addr = Targ_Slot_Bytes ? Targ_Slot_Bytes : 4;
  PU_IR &p = PU();
  pu_tns.frame = dedicated(addr, TN_RADICAL, p.frame_st);
  pu_tns.r11 = dedicated(addr, 0, nullptr);
  pu_tns.stack = dedicated(addr, TN_RADICAL, p.stack_st);
  pu_tns.count = dedicated(8, 0, nullptr);
  Make_Return_Address_ST();
  pu_tns.ret_addr = dedicated(addr, TN_RADICAL, pu_tns.ret_addr_st);
  pu_tns.ret_addr2 = pu_tns.ret_addr;
  if (bind_toc && Targ_TOC_Mode) {
    ND *v = Gen_Radical_Var(BETYPE_TY(BETYPE_U4));
    pu_tns.toc = dedicated(addr, TN_RADICAL, nullptr);
    placeholder(pu_tns.toc, v);
    v->st->tn = pu_tns.toc;
  }
  ND *r13v = Gen_Radical_Var(BETYPE_TY(BETYPE_U4));
  pu_tns.r13_st = r13v->st;
  pu_tns.r13 = New_TN(addr, false, false);
  placeholder(pu_tns.r13, r13v);
  pu_tns.r13->flags |= TN_RADICAL;
  r13v->st->tn = pu_tns.r13;
  pu_tns.zero_lit = Gen_Lit_TN(0, 4);
  p.zero_tn = pu_tns.zero_lit;
  MDT_Setup();
  pu_tns.first_user_tn = Next_TN_Number();
}

void Rebind_Special_STs() {
  PU_IR &p = PU();
  if (p.frame_st) p.frame_st->tn = pu_tns.frame;
  if (p.stack_st) p.stack_st->tn = pu_tns.stack;
  if (pu_tns.ret_addr_st) pu_tns.ret_addr_st->tn = pu_tns.ret_addr;
}

bool INS_Is_Abstract_Use(const INS *ins) { return ins && ins->opcode == OP_ABSTRACT_USE && ins->count == 1; }

void Irb_Init_State() {
  ins_record_count = 0;
  Irb_Loop_Reset();
  PU_IR &p = PU();
  p.bb_count = 1;
  p.first_bb = p.last_bb = nullptr;
  Irb.cur_bb = nullptr;
  p.aux_bb = nullptr;
  BB *first = New_BB();
  p.first_bb = first;
  Irb.cur_insch = nullptr;
  Irb_Stmt_Reset();
  Irb_Init_Mem();
}

void Irb_Build(ND *tree, ND *entry) {
  install_hooks();
  const int32_t saved_line = Irb.cur_line;
  const char *name = Cur_PU_Name() ? Cur_PU_Name() : "<no_name_for_current_pu>";
  if (Print_Phase_Time(PROGRESS_PHASES)) std::printf("Irb(%s)\n", name);
  Rebind_Special_STs();
  // Controls that every routine must share.
  bool callmod = ctrl_num(CTRL_callmod) > 1, alias = ctrl_num(CTRL_alias) > 3, reg = ctrl_num(CTRL_reg) > 2;
  if (controls_first) {
    controls_first = false;
    snap_callmod = callmod, snap_alias = alias, snap_reg = reg;
  } else if (callmod != snap_callmod || alias != snap_alias || reg != snap_reg) {
    Error_At_Current_Pos("Invalid change in controls ALIAS, CALLMOD or REG in routine %s", name);
  }
  Accumulate_Phase_Time(PHASE_TIMER_IRB);
  Irb.trace_mask = Query_Trace_Flag(6, (uint32_t)-1);
  root_line = tree ? tree->line : 0;
  labels_placed = 0;
  Irb_Init_State();
  if (Query_Trace_Flag(-1, 6) && tree)
    std::fprintf(trace_file ? trace_file : stdout, "IRB: This program unit contains %d statements\n", (int)tree->nkids);
  if (tree)
    for (uint32_t i = 0; i < tree->nkids; ++i) Irb_Stmt(Kid(tree, i));
  if (entry) Irb_Stmt(entry);
  Irb.cur_bb->kind = BB_RETURN;
  Irb_Return(nullptr);
  Check_Unplaced_Labels();
  Irb.record_positions = false;
  Accumulate_Phase_Time(PHASE_TIMER_IRB);
  if (Print_Phase_Time(PROGRESS_SUBPHASES)) std::printf("Pre_Opt(%s)\n", name);
  Pre_Opt();
  Accumulate_Phase_Time(PHASE_TIMER_PRE_OPT);
  PU_IR &p = PU();
  if (Print_Phase_Time(PROGRESS_SIZES))
    std::printf("Number of TNs/INSs/INSCHs(reused)/Blocks(%s) = %1ld/%1ld/%1ld(%1ld)/%1d\n", name,
                (long)Next_TN_Number(), (long)INS_Made_Count(), (long)ins_record_count, 0L, (int)p.bb_count - 1);
  if (Print_Phase_Time(PROGRESS_SUBPHASES)) std::printf("Mtob(%s)\n", name);
  Irb.cur_line = saved_line;
}

void Irb_Routine(ND *tree, ND *entry) {
  Irb_Build(tree, entry);
  finish_pu_translation(0);
  if (be_error_count > 0) Terminate_Compilation();
  Reset_MDT_For_PU();
}
