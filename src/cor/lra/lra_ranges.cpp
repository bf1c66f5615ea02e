// Live ranges of the local register allocator: the range pool and the
// per-TN chains of the current block, cycle numbering, the points where
// registers are destroyed, the register sets, and the building of every
// range of a block from its global bindings and its CGINS list.
#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "com/driver/errors.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/tn.h"
#include "cor/cg/cg_text.h"
#include "cor/cg/cgins.h"
#include "cor/cg/machine_macro.h"
#include "cor/lra/lra_lr.h"
#include "cor/ra/global_bindings.h"
#include "cor/ra/ira.h"
#include "cor/ra/ra_util.h"
#include "pwr/cor/md/md.h"
#include "pwr/cor/mop_codes.h"

const int32_t Entry_Cycle = -1;
int32_t Liveout_Cycle;
Reg_Set LRA_Allocatable_Regs;
Reg_Set Call_Preserved_Regs;

namespace {

constexpr int POOL_BLOCK = 50;

BB *cur_bb;
LRA_LR *newest, *oldest;
LRA_LR *free_list;
std::vector<std::unique_ptr<LRA_LR[]>> pool_blocks;
std::vector<LRA_LR *> chains;      // by TN number: the TN's newest range
std::vector<int32_t> touched_tns;  // chain entries to clear for the next block
std::vector<CGINS *> clobber_points;
Reg_Set gpr_regs, fpr_regs, vr_regs, macro_scratch;

LRA_LR *&chain_slot(const TN *tn) {
  size_t n = (size_t)(tn->number > 0 ? tn->number : 0);
  if (n >= chains.size()) chains.resize(n + 1 + n / 5, nullptr);
  return chains[n];
}

// The CGINS that ends the block's straight-line code: the first of the
// trailing instructions the block's exit expanded into (they carry no
// origin and are not allocator code).  Null when the exit made none.
CGINS *exit_point(BB *bb) {
  CGINS *first = nullptr;
  for (CGINS *c = BB_Last_CGINS(bb); c; c = c->prev) {
    if (c->origin || (c->part_flags & CGP_BY_ALLOCATOR)) break;
    first = c;
    if (c == BB_First_CGINS(bb)) break;
  }
  return first;
}

bool has_result(const CGINS *c) {
  const TN *r = c->ins ? c->ins->result : nullptr;
  if (!r || (r->flags & (TN_LIT | TN_DUMMY | TN_STORE))) return false;
  if ((c->part_flags & CGP_CALL_SITE) || c->ins->opcode == MOP_nop) return false;
  const Op_Desc *d = Op_Desc_Valid(c->ins->opcode) ? Op_Desc_Of(c->ins->opcode) : nullptr;
  return !(d && (d->flags & (MDF_STORE | MDF_BRANCH)));
}

// A TN the allocator places: not a literal, and not a parameter-register
// TN of a register the allocator never hands out.
bool placed(const TN *tn) {
  if (!tn || (tn->flags & TN_LIT)) return false;
  if (tn->flags & TN_PARM) return tn->reg > 0 && LRA_Reg_Allocatable(tn->reg);
  return true;
}

bool is_formal_result(const TN *tn) {
  const bool f = tn->flags & TN_FLOAT;
  return tn == Formal_Result_TN_By_Size(f, tn->size, 0) || tn == Formal_Result_TN_By_Size(f, tn->size, 1);
}

void close(LRA_LR *lr) {
  lr->flags &= ~LRF_OPEN;
  if (!lr->last_use && !(lr->flags & LRF_LIVE_OUT)) lr->flags |= LRF_MOMENTARY;
}

}  // namespace

BB *LRA_Current_BB() { return cur_bb; }

void Init_LRA_Reg_Sets() {
  gpr_regs = fpr_regs = vr_regs = macro_scratch = LRA_Allocatable_Regs = Reg_Set{};
  for (int r = 1; r <= MD_REG_COUNT; ++r) {
    const Reg_Desc &d = Reg_Row(r);
    if (d.ncomponents != 1 || !(d.usage & RU_SINGLE)) continue;
    const int rc = Reg_Rclass(r);
    Reg_Set *file = rc == RC_GPR ? &gpr_regs : rc == RC_FPR ? &fpr_regs : rc == RC_VREG ? &vr_regs : nullptr;
    if (!file) continue;
    if (!(d.usage & RU_ALLOC_A)) continue;
    file->add(r);
    LRA_Allocatable_Regs.add(r);
  }
  Call_Preserved_Regs = Regs_Surviving_Calls();
  // The machine macros work in r11 (with r0) and the vector predicates in v0.
  for (const char *name : {"r11", "v0"})
    if (int r = Reg_By_Name(name)) macro_scratch.add(r);
}

bool LRA_Reg_Allocatable(int reg) { return reg > 0 && reg <= MD_REG_COUNT && LRA_Allocatable_Regs.has(reg); }

Reg_Set LR_Class_Regs(const LRA_LR *lr) {
  const TN *tn = lr->tn;
  if ((tn->flags & TN_VECTOR) ? tn->size == 16 : tn->size == 16) return vr_regs;
  if ((tn->flags & TN_FLOAT) || (tn->flags & TN_VECTOR)) return fpr_regs;
  return gpr_regs;
}

LRA_LR *New_LRA_LR(TN *tn) {
  if (!free_list) {
    pool_blocks.emplace_back(new LRA_LR[POOL_BLOCK]());
    LRA_LR *b = pool_blocks.back().get();
    for (int i = 0; i < POOL_BLOCK; ++i) {
      b[i].next = free_list;
      free_list = &b[i];
    }
  }
  LRA_LR *lr = free_list;
  free_list = lr->next;
  *lr = LRA_LR{};
  lr->tn = tn;
  lr->reg = -1;
  lr->start = lr->end = &Entry_Cycle;
  lr->next = newest;
  if (newest) newest->prev = lr;
  newest = lr;
  if (!oldest) oldest = lr;
  LRA_LR *&head = chain_slot(tn);
  if (!head) touched_tns.push_back(tn->number);
  lr->tn_next = head;
  head = lr;
  return lr;
}

void Free_LRA_LRs() {
  for (LRA_LR *lr = newest, *next; lr; lr = next) {
    next = lr->next;
    lr->next = free_list;
    free_list = lr;
  }
  newest = oldest = nullptr;
  for (int32_t n : touched_tns)
    if ((size_t)n < chains.size()) chains[(size_t)n] = nullptr;
  touched_tns.clear();
}

void Reset_LRA_Pool() {
  Free_LRA_LRs();
  free_list = nullptr;
  pool_blocks.clear();
  chains.clear();
}

LRA_LR *LRA_LR_List() { return newest; }
LRA_LR *TN_LR_Chain(const TN *tn) { return tn->number > 0 && (size_t)tn->number < chains.size() ? chains[(size_t)tn->number] : nullptr; }

LRA_LR *Open_LR_Of_TN(const TN *tn) {
  for (LRA_LR *lr = TN_LR_Chain(tn); lr; lr = lr->tn_next)
    if (lr->flags & LRF_OPEN) return lr;
  return nullptr;
}

bool Is_Counted_Call(const CGINS *c) { return c->part_flags & CGP_CALL_SITE; }

bool CGINS_Clobbers(const CGINS *c, Reg_Set *regs) {
  if (Is_Counted_Call(c)) {
    *regs = Call_Clobbered_Regs(c->ins);
    return true;
  }
  if (c->ins && Is_Machine_Macro(c->ins->opcode)) {
    *regs = macro_scratch;
    return true;
  }
  return false;
}

bool CGINS_Reads_TN(const CGINS *c, const TN *tn) {
  const INS *ins = c->ins;
  if (!ins) return false;
  for (int i = 0; i < ins->count; ++i)
    if (ins->ops[i] == tn) return true;
  return false;
}

int Clobber_Point_Count() { return (int)clobber_points.size(); }
CGINS *Clobber_Point(int i) { return clobber_points[(size_t)i]; }

int First_Clobber_Point_From(int32_t cycle) {
  size_t lo = 0, hi = clobber_points.size();
  while (lo < hi) {
    const size_t mid = (lo + hi) / 2;
    if (clobber_points[mid]->cycle < cycle) lo = mid + 1;
    else hi = mid;
  }
  return (int)lo;
}

// Cycles are spaced apart so that an instruction the allocator inserts can
// take a number between its neighbours: renumbering the whole block after
// every spill made allocation quadratic in the block's length.  The space
// shrinks for huge blocks so that every number fits in 31 bits.
void Renumber_Cycles(BB *bb) {
  constexpr int64_t LIMIT = 0x3ffffff0, MAX_GAP = 1024;
  int64_t n = 0;
  for (CGINS *c = BB_First_CGINS(bb); c; c = c->next) {
    if (++n > LIMIT) {
      SET_ERROR_SITE("lra", __LINE__);
      Fatal_Error("Too many instructions in one block -- cycle count overflow");
    }
    if (c == BB_Last_CGINS(bb)) break;
  }
  const int64_t gap = std::max<int64_t>(1, std::min<int64_t>(MAX_GAP, LIMIT / (n + 1)));
  int64_t at = 0;
  clobber_points.clear();
  Reg_Set scratch;
  for (CGINS *c = BB_First_CGINS(bb); c; c = c->next) {
    at += gap;
    c->cycle = (int32_t)at;
    if (CGINS_Clobbers(c, &scratch)) clobber_points.push_back(c);
    if (c == BB_Last_CGINS(bb)) break;
  }
  Liveout_Cycle = (int32_t)(at + gap);
}

void Number_Inserted_CGINS(BB *bb, CGINS *c) {
  Reg_Set scratch;
  const int32_t lo = c == BB_First_CGINS(bb) ? Entry_Cycle : c->prev->cycle;
  const int32_t hi = c == BB_Last_CGINS(bb) ? Liveout_Cycle : c->next->cycle;
  // An instruction that destroys registers joins the ordered list of such
  // points through a full renumbering.
  if (hi - lo < 2 || CGINS_Clobbers(c, &scratch)) {
    Renumber_Cycles(bb);
    return;
  }
  c->cycle = lo + (hi - lo) / 2;
}

void Build_LRA_LRs(BB *bb) {
  cur_bb = bb;
  Free_LRA_LRs();
  Renumber_Cycles(bb);
  if (Query_Trace_Flag(20, 1)) std::fprintf(trace_file, "\t<lra BB:%d> begin building LRs\n", bb->number);
  for (GRB *g = BB_GRB_List(bb); g; g = g->next) {
    if (!(g->flags & GRB_LIVE_IN) || !placed(g->tn) || Open_LR_Of_TN(g->tn)) continue;
    LRA_LR *lr = New_LRA_LR(g->tn);
    lr->flags = LRF_OPEN | LRF_COMPLETE | LRF_LIVE_IN | LRF_FORCED | LRF_OUTSIDE_REG;
    if (g->flags & GRB_MEM_VALID) lr->flags |= LRF_MEM_IMAGE;
    lr->reg = g->reg;
    if (Query_Trace_Flag(20, 2)) std::fprintf(trace_file, "generated new LRA LR for (livein) tn%d\n", g->tn->number);
  }
  // An address-updating access writes its base register in place: the
  // marker after it, which names that write for the steps before
  // allocation, goes, and the base's range runs on through the access
  // (spilling stores it after its last update).
  for (CGINS *c = BB_First_CGINS(bb), *next; c; c = next) {
    next = c == BB_Last_CGINS(bb) ? nullptr : c->next;
    if (c->ins && c->ins->opcode == OP_ADDR_UPDATE) Remove_CGINS(bb, c, true);
  }
  CGINS *last_call = nullptr;
  for (CGINS *c = BB_First_CGINS(bb); c; c = c->next) {
    INS *ins = c->ins;
    if (ins) {
      for (int i = 0; i < ins->count; ++i) {
        TN *tn = ins->ops[i];
        if (!placed(tn)) continue;
        LRA_LR *lr = Open_LR_Of_TN(tn);
        if (!lr) {
          if (!(tn->flags & TN_PARM)) {
            SET_ERROR_SITE("lra", __LINE__);
            Internal_Error("Exposed USE of TN%d in BB:%d", tn->number, bb->number);
          }
          // A register-parameter TN read before the block defines it: the
          // result of the last call, or a value live on entry.
          lr = New_LRA_LR(tn);
          lr->flags = LRF_OPEN | LRF_COMPLETE | LRF_FORCED | LRF_OUTSIDE_REG | LRF_DEFS_PARM;
          lr->reg = tn->reg;
          if (last_call) {
            lr->def = last_call;
            lr->start = &last_call->cycle;
          } else {
            lr->flags |= LRF_LIVE_IN;
          }
        }
        ++lr->uses;
        lr->last_use = c;
        lr->end = &c->cycle;
      }
      if (Is_Counted_Call(c)) {
        // Argument registers are read by the call; no parameter register
        // the call destroys stays open past it.
        for (LRA_LR *lr = newest; lr; lr = lr->next) {
          if (!(lr->flags & LRF_OPEN) || !(lr->tn->flags & TN_PARM) || Call_Preserved_Regs.has(lr->reg)) continue;
          // A value that entered the block in such a register stays open:
          // the allocation pass moves it to memory around the call.
          if (lr->flags & LRF_LIVE_IN) continue;
          if (Is_Actual_Param_Reg_TN(lr->tn) && !(lr->flags & LRF_LIVE_IN)) {
            ++lr->uses;
            lr->last_use = c;
            lr->end = &c->cycle;
          }
          close(lr);
        }
        last_call = c;
      }
      if (has_result(c) && placed(ins->result)) {
        TN *r = ins->result;
        if (LRA_LR *open = Open_LR_Of_TN(r)) close(open);
        LRA_LR *lr = New_LRA_LR(r);
        lr->def = c;
        lr->start = lr->end = &c->cycle;
        lr->flags = LRF_OPEN | LRF_COMPLETE;
        if (r->flags & TN_PARM) {
          lr->flags |= LRF_FORCED | LRF_OUTSIDE_REG | LRF_DEFS_PARM;
          lr->reg = r->reg;
        }
      }
    }
    if (c == BB_Last_CGINS(bb)) break;
  }
  for (GRB *g = BB_GRB_List(bb); g; g = g->next) {
    if (!(g->flags & GRB_LIVE_OUT) || !placed(g->tn)) continue;
    LRA_LR *lr = Open_LR_Of_TN(g->tn);
    if (!lr) {
      SET_ERROR_SITE("lra", __LINE__);
      Internal_Error("TN%d is live out of BB:%d in a register but has no value there", g->tn->number, bb->number);
    }
    if ((lr->flags & LRF_FORCED) && lr->reg != g->reg) {
      // Entered in one register and leaves in another: a copy at the exit.
      TN *tn = g->tn;
      CGINS *copy;
      if (tn->size == 16) copy = New_CGINS(MOP_vor, nullptr, tn, 16, false, 2, tn, tn);
      else if (tn->flags & TN_FLOAT) copy = New_CGINS(MOP_fmr, nullptr, tn, tn->size, false, 1, tn);
      else copy = New_CGINS(MOP_or, nullptr, tn, 8, false, 2, tn, tn);
      copy->part_flags |= CGP_BY_ALLOCATOR | CGP_PLAIN_COPY;
      CGINS *at = exit_point(bb);
      if (at) Insert_CGINS(copy, bb, at, true);
      else Insert_CGINS(copy, bb, nullptr, false);
      Number_Inserted_CGINS(bb, copy);
      lr->uses += copy->ins->count;
      lr->last_use = copy;
      lr->end = &copy->cycle;
      close(lr);
      LRA_LR *out = New_LRA_LR(tn);
      out->def = copy;
      out->start = &copy->cycle;
      out->flags = LRF_OPEN | LRF_COMPLETE;
      lr = out;
    }
    lr->flags |= LRF_LIVE_OUT | LRF_FORCED | LRF_OUTSIDE_REG;
    lr->reg = g->reg;
    lr->end = &Liveout_Cycle;
  }
  // The routine's result registers leave a return block.
  if (bb->kind == BB_RETURN)
    for (LRA_LR *lr = newest; lr; lr = lr->next)
      if ((lr->flags & LRF_OPEN) && (lr->tn->flags & TN_PARM) && lr->def && is_formal_result(lr->tn)) {
        lr->flags |= LRF_LIVE_OUT;
        lr->end = &Liveout_Cycle;
      }
  for (LRA_LR *lr = newest; lr; lr = lr->next)
    if (lr->flags & LRF_OPEN) close(lr);
  if (Query_Trace_Flag(20, 2)) {
    std::fprintf(trace_file, "\n%s<lra> Initial Live Ranges for BB:%d\n%s\n",
                 "===================================================================\n", bb->number,
                 "===================================================================");
    Print_All_LRA_LRs();
  }
}

namespace {

std::unordered_map<const TN *, ND *> spill_homes;
int32_t homes_serial = -1;

}  // namespace

ND *LRA_Spill_Home(TN *tn) {
  if (homes_serial != (int32_t)PU().serial) {
    spill_homes.clear();
    homes_serial = (int32_t)PU().serial;
  }
  ND *&home = spill_homes[tn];
  if (!home) home = New_CG_Temp_ST(Spill_TY_Of_TN(tn));
  return home;
}

void print_lr_range(const LRA_LR *lr) {
  std::FILE *f = trace_file ? trace_file : stdout;
  if (!lr) {
    std::fprintf(f, "print_lr_range: input LR is NULL (BB:%d)\n", cur_bb ? cur_bb->number : 0);
    return;
  }
  std::fprintf(f, "BB:%d; LR for %d-byte TN%d; cyc %d..%d; ", cur_bb ? cur_bb->number : 0, lr->tn->size,
               lr->tn->number, LR_Start(lr), LR_End(lr));
  std::fprintf(f, "%s; ", lr->def ? Op_Name(lr->def->ins->opcode) : "livein");
  if (lr->reg > 0) std::fprintf(f, "%%%s", Reg_Name(lr->reg));
  else std::fprintf(f, "NoReg");
  if (lr->flags & LRF_CALL) std::fprintf(f, "; CALL");
  std::fprintf(f, "; %d-use-list:\n", lr->uses);
  if (lr->flags & LRF_LIVE_IN) std::fprintf(f, "\tlive-in\n");
  if (lr->last_use) std::fprintf(f, "\t%d\n", lr->last_use->cycle);
  if (lr->flags & LRF_LIVE_OUT) std::fprintf(f, "\tlive-out\n");
}

void Print_LRA_LR(const LRA_LR *lr) {
  std::FILE *f = trace_file ? trace_file : stdout;
  if (!lr) {
    std::fprintf(f, "Print_LRA_LR: input LR is NULL (BB:%d)\n", cur_bb ? cur_bb->number : 0);
    return;
  }
  std::fprintf(f, "\n* * * * BB:%d -- LRA Live Range for %d-byte tn%d -- cycles %d..%d * * * *\n",
               cur_bb ? cur_bb->number : 0, lr->tn->size, lr->tn->number, LR_Start(lr), LR_End(lr));
  if (lr->tn->flags & TN_PARM) std::fprintf(f, "\tTN%d is a PARM REG => reg %s\n", lr->tn->number, Reg_Name(lr->tn->reg));
  if (lr->def) std::fprintf(f, "\tLR has defining instruction at cycle %d\n", lr->def->cycle);
  else std::fprintf(f, "\tno defining instruction (it is live in to the BB)\n");
  if (lr->last_use) std::fprintf(f, "\tLR has %d uses -- the last one is at cycle %d\n", lr->uses, lr->last_use->cycle);
  else std::fprintf(f, "\tno lastuse instruction (=> no use at all)\n");
  std::fprintf(f, "%s", lr->flags & LRF_LIVE_OUT ? "\tLR is live out\n" : "\tLR is not live out\n");
  std::fprintf(f, "%s", lr->flags & LRF_CALL ? "\tLR lives through a CALL\n" : "\tLR does not live through a CALL\n");
  std::fprintf(f, "%s", lr->flags & LRF_MEM_IMAGE ? "\tLR value has valid image in memory\n"
                                                  : "\tLR value does not have a valid image in memory\n");
  if (lr->flags & LRF_MOMENTARY) std::fprintf(f, "\tLR has a \"momentary\" lifetime\n");
  if (lr->flags & LRF_FORCED) std::fprintf(f, "\t(forcedreg is TRUE for this LR -- TN%d)\n", lr->tn->number);
  std::fprintf(f, "\t");
  if (lr->reg > 0) std::fprintf(f, "associated with register %d => \"%s\"  ", lr->reg, Reg_Name(lr->reg));
  std::fprintf(f, "%s", lr->flags & LRF_HAS_REG ? "(LR does have a register)\n" : "(LR does not have a register)\n");
}

void Print_All_LRA_LRs() {
  for (LRA_LR *lr = newest; lr; lr = lr->next) Print_LRA_LR(lr);
}
