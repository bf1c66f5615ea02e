// The IR builder driver: the routine's dedicated TNs, the build of the
// whole routine and its hand-over to the back-end pipeline.
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/be_types.h"
#include "com/ir/cflow.h"
#include "com/ir/const_tree.h"
#include "com/ir/frame.h"
#include "com/ir/print/ins_print.h"
#include "com/ir/print/ty_print.h"
#include "com/ir/ir_services.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "com/irb/irb.h"
#include "com/ir/local_const_pool.h"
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
  // A doubleword constant that is a word's sign extension compares as
  // that word: the compare-immediate forms extend their field to 64 bits.
  int32_t v;
  if (BETYPE_Info(betype).size_bits > 32) return Targ_Is_Full_Number(*c, &v) && Targ_Imm_Fits_Compare(Irb_Compare_Cond, v);
  return Targ_Imm_Fits_Compare(Irb_Compare_Cond, Targ_To_Host(*c));
}

int can_be_radical(const ND *id) { return ID_Can_Be_Radical(id) ? 1 : 0; }

void install_hooks() {
  static bool done;
  if (done) return;
  done = true;
  Install_IRB_Hooks(IRB_Hooks{record_ins, Irb_Expr, imm_fits_compare, can_be_radical});
}

// Stack-slot marking: the frame's locals that the routine's trees name are
// marked referenced, and the frame layout packs them again before any
// instruction takes an offset.
void mark_stack_slots(ND *tree, ND *entry) {
  PU_IR &p = PU();
  ST *pu = Cur_PU ? Cur_PU->pu_st : nullptr;
  const bool same = Same_Frame_Layout();
  const bool qualifies = Is_Frame_Analysable(same);
  // Deferred locals have provisional homes that nothing lays out again
  // (instructions take plain offsets): they are committed before any
  // instruction takes one, or temporaries and the frame length would not
  // count them and later homes would overlap theirs.
  if (p.deferred_mode || (pu && (pu->flags_a & A_DEFERRED_LOCALS))) Commit_Deferred_Locals();
  if (!Stack_Realloc || p.max_align > 0 || !qualifies) return;
  const int32_t base = Rounded_Frame_Len(same);
  if (base == 0) return;
  const int n = Count_Frame_Items(false);
  if (n <= 0) return;
  std::vector<Stack_Item> items((size_t)n);
  if (!Fill_Frame_Items(items.data(), n, base, false)) return;
  std::vector<const ND *> work;
  if (tree) work.push_back(tree);
  if (entry) work.push_back(entry);
  while (!work.empty()) {
    const ND *t = work.back();
    work.pop_back();
    if (t->opcode == TK_ID) {
      const ST *st = t->st;
      if (!st || ST_class(st) == CLASS_FUNC || ST_class(st) == CLASS_LABEL) continue;
      if (st == p.frame_st || st == p.stack_st) continue;
      if (st->base != p.frame_st && st->base != p.stack_st) continue;
      const int32_t ofst = st->ofst < 0 ? st->ofst + base : st->ofst;
      auto at = std::lower_bound(items.begin(), items.end(), ofst,
                                 [](const Stack_Item &i, int32_t o) { return i.ofst < o; });
      for (; at != items.end() && at->ofst == ofst; ++at)
        if (at->st == st) at->flags |= ITEM_REFERENCED | ITEM_EXPR;
      continue;
    }
    if (Is_Leaf(t)) continue;
    for (uint32_t i = 0; i < t->nkids; ++i) work.push_back(Kid(t, i));
  }
  Repack_Locals(items.data(), n);
}

// Keeping local variables alive for the debugger: where a scope is left,
// every candidate declared in it (a named local, or at routine level a
// formal, held in a radical TN) gets an abstract use.
struct Debug_Locals {
  std::vector<ST *> candidates;
  int32_t routine_scope = 0;  // the scope of the routine's own candidates

  void use(BB *bb, INSCH *after, ST *st, Scope_Rec *scope) {
    TN *tn = st->tn;
    ND *src = tn->definer && tn->definer->source ? tn->definer->source : Make_ID_Node(st);
    INS *ins = Gen_Op_INS(src, OP_ABSTRACT_USE, nullptr, tn->size, true, true, 1, tn);
    ins->result->flags |= TN_DUMMY;
    INSCH *link = after ? Insert_INS(ins, after, bb, false, nullptr) : Add_INS_To_BB(false, bb, ins);
    if (link) {
      link->scope = scope;
      if (after) link->line = after->line;
    }
  }
  // The scopes from `from` out to, not including, `stop`.
  void leave(BB *bb, INSCH *after, Scope_Rec *from, const Scope_Rec *stop) {
    for (Scope_Rec *s = from; s && s != stop; s = s->outer) {
      for (ST *st : candidates)
        if (st->scope == s->number) use(bb, after, st, s);
    }
  }
};

bool encloses(const Scope_Rec *outer, const Scope_Rec *inner) {
  for (const Scope_Rec *s = inner; s; s = s->outer)
    if (s == outer) return true;
  return false;
}

Scope_Rec *common_scope(Scope_Rec *a, Scope_Rec *b) {
  if (!a) return b;
  for (Scope_Rec *s = a; s; s = s->outer)
    if (encloses(s, b)) return s;
  return nullptr;
}

Scope_Rec *first_scope(const BB *bb) {
  for (INSCH *k = bb->first; k; k = k->next) {
    if (k->scope && k->scope->number > 1) return k->scope;
    if (k == bb->last) break;
  }
  return nullptr;
}

void keep_locals_alive() {
  Debug_Locals d;
  PU_IR &p = PU();
  for (ST *st = p.local_head; st; st = st->next) {
    if (ST_class(st) != CLASS_VAR || !st->username || !st->tn || !(st->tn->flags & TN_RADICAL)) continue;
    const uint32_t sc = ST_sclass(st);
    if (sc == SCLASS_LOCAL || (sc == SCLASS_FORMAL && !(st->flags_a & 0x80))) d.candidates.push_back(st);
  }
  if (d.candidates.empty()) return;
  // The routine-level scope: where the routine's own candidates live. When it
  // lies outside every scope a link records (locals declared at the top of
  // the body), the return blocks keep those candidates alive by themselves.
  int32_t first_link_scope = 0;
  for (BB *bb = p.first_bb; bb; bb = bb->next)
    for (INSCH *k = bb->first; k; k = k->next) {
      if (k->scope && k->scope->number > 1 && (!first_link_scope || k->scope->number < first_link_scope))
        first_link_scope = k->scope->number;
      if (k == bb->last) break;
    }
  for (ST *st : d.candidates)
    if (st->scope > 0 && (!d.routine_scope || st->scope < d.routine_scope)) d.routine_scope = st->scope;
  if (!first_link_scope) first_link_scope = d.routine_scope + 1;
  const bool routine_level_open = d.routine_scope > 0 && d.routine_scope < first_link_scope;
  for (BB *bb = p.first_bb; bb; bb = bb->next) {
    Scope_Rec *prev = nullptr;
    INSCH *prev_link = nullptr;
    for (INSCH *k = bb->first; k; k = k->next) {
      if (k->ins && k->ins->opcode == OP_ABSTRACT_USE) {
        if (k == bb->last) break;
        continue;
      }
      if (k->scope && k->scope->number > 1) {
        if (prev && prev != k->scope && prev_link) d.leave(bb, prev_link, prev, common_scope(prev, k->scope));
        prev = k->scope;
      }
      prev_link = k;
      if (k == bb->last) break;
    }
    if (bb->kind == BB_RETURN) {
      if (prev) d.leave(bb, nullptr, prev, nullptr);
      if (routine_level_open) {
        Scope_Rec *file = prev ? prev : (bb->last ? bb->last->scope : nullptr);
        while (file && file->outer) file = file->outer;
        for (ST *st : d.candidates)
          if (st->scope == d.routine_scope) d.use(bb, nullptr, st, file);
      }
      continue;
    }
    if (!prev) continue;
    // Where control goes next: the scope enclosing the first scoped link
    // of every successor.
    std::vector<BB *> succ;
    if (bb->kind == BB_LOGIF) succ = {bb->target, bb->false_target};
    else if (bb->kind == BB_GOTO || bb->kind == BB_DOHEAD || bb->kind == BB_DOTAIL) succ = {bb->target};
    else if (bb->kind == BB_VARGOTO) succ = Vargoto_Successors(bb);
    else succ = {bb->next};
    Scope_Rec *next = nullptr;
    bool any = false;
    for (BB *s : succ)
      if (Scope_Rec *f = s ? first_scope(s) : nullptr) next = any ? common_scope(next, f) : f, any = true;
    if (any) d.leave(bb, nullptr, prev, next && encloses(next, prev) ? next : common_scope(prev, next));
  }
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
  // A routine starts: the target forgets the previous routine's state.
  if (bind_toc) Reset_Target_Config();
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

struct Irb_PU_State {
  Irb_PU_TNs tns;
  Reg_Param_Set param_rows[7];
};

std::shared_ptr<Irb_PU_State> Irb_Keep_PU_State() {
  auto state = std::make_shared<Irb_PU_State>();
  state->tns = pu_tns;
  for (int c = 0; c < 7; ++c) state->param_rows[c] = Reg_Param_Row(c);
  return state;
}

void Irb_Resume_PU_State(const Irb_PU_State &state) {
  pu_tns = state.tns;
  for (int c = 0; c < 7; ++c) Reg_Param_Row(c) = state.param_rows[c];
  MDT_Bind_Dedicated_Regs();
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

void Irb_Build_Blocks(ND *tree, ND *entry) {
  install_hooks();
  const int32_t saved_line = Irb.cur_line;
  const char *name = Cur_PU_Name() ? Cur_PU_Name() : "<no_name_for_current_pu>";
  if (Print_Phase_Time(PROGRESS_PHASES)) std::printf("Irb(%s)\n", name);
  Rebind_Special_STs();
  // The instructions keep their source line and scope for the debug
  // information (and only then: the code is the same with or without).
  // Keeping the locals alive reads the scopes too: it must find the same
  // ones with or without -g.
  const bool keep_locals = Cur_PU && Cur_PU->ra_level > 0 && ctrl_num(CTRL_debuglocals) > 0;
  if (ctrl_num(CTRL_g) != 0) Irb.record_positions = true;
  Irb.record_scopes = Irb.record_positions || keep_locals;
  // Doubleword registers compare with an immediate as words do.
  Irb.bb64_compares = Targ_GPR64;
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
  if (Cur_PU && Cur_PU->ra_level > 0) mark_stack_slots(tree, entry);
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
  if (Query_Trace_Flag(-1, 6)) {
    Print_Dump_Header("ACIR AFTER CONSTRUCTION BY IRB:", 6);
    Dump_All_BBs();
  }
  if (Query_Trace_Flag(-2, 6)) {
    Dump_ST(3);
    Dump_TYs();
  }
  if (Query_Trace_Flag(5, 1)) Dump_TNs();
  Irb.record_positions = false;
  Irb.record_scopes = false;
  Accumulate_Phase_Time(PHASE_TIMER_IRB);
  if (keep_locals) keep_locals_alive();
  if (Print_Phase_Time(PROGRESS_SUBPHASES)) std::printf("Pre_Opt(%s)\n", name);
  Pre_Opt();
  Accumulate_Phase_Time(PHASE_TIMER_PRE_OPT);
  PU_IR &p = PU();
  if (Print_Phase_Time(PROGRESS_SIZES))
    std::printf("Number of TNs/INSs/INSCHs(reused)/Blocks(%s) = %1ld/%1ld/%1ld(%1ld)/%1d\n", name,
                (long)Next_TN_Number(), (long)INS_Made_Count(), (long)ins_record_count, 0L, (int)p.bb_count - 1);
  if (Print_Phase_Time(PROGRESS_SUBPHASES)) std::printf("Mtob(%s)\n", name);
  if (Cur_CU) {
    if (Next_TN_Number() > Cur_CU->max_tns) Cur_CU->max_tns = Next_TN_Number();
    if (p.bb_count - 1 > Cur_CU->max_bbs) Cur_CU->max_bbs = p.bb_count - 1;
  }
  Irb.cur_line = saved_line;
}

void Irb_Routine(ND *tree, ND *entry) {
  Push_Phase(2);
  Irb_Build_Blocks(tree, entry);
  finish_pu_translation(0);
  if (be_error_count > 0) Terminate_Compilation();
  if (ctrl_num(CTRL_constpool) == 1) Emit_Local_Const_Block();
  Reset_MDT_For_PU();
  Pop_Phase();
}
