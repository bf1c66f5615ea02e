// The global half of the simple allocator: every TN that crosses a block
// boundary lives in a memory home, loaded before its first use in a block
// and stored after each definition, so that each block can be bound on its
// own.  The dedicated TNs get register bindings in every block instead.
#include <cstdio>
#include <cstring>
#include <vector>

#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/be_types.h"
#include "com/ir/opcodes.h"
#include "com/ir/print/ins_print.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "com/irb/irb.h"
#include "cor/cg/cg_services.h"
#include "cor/ra/global_bindings.h"
#include "cor/ra/ra.h"
#include "cor/ra/ra_util.h"
#include "pwr/cor/md/md.h"

namespace {

struct Parm_Reg_Home {
  TN *value;            // stands for the formal register inside the body
  bool store_at_entry;  // its home is filled at the routine's entry
};

Parm_Reg_Home parm_reg_homes[124];
bool parm_seen[124];
std::vector<bool> tns_in_block;
bool loads_inserted;
bool parm_homes_made;
bool formals_in_param_area;
int reg_level;
bool pu_no_calls;

// The TNs marked in the block being walked, cleared one by one when the
// next block starts: clearing the whole routine's marks per block cost a
// pass over every TN for each block of a routine split into many.
std::vector<int32_t> marked_in_block;

bool in_block(const TN *tn) { return tn->number > 0 && (size_t)tn->number < tns_in_block.size() && tns_in_block[(size_t)tn->number]; }
void mark(const TN *tn) {
  if (tn->number <= 0) return;
  if ((size_t)tn->number >= tns_in_block.size()) tns_in_block.resize((size_t)tn->number + 1, false);
  if (tns_in_block[(size_t)tn->number]) return;
  tns_in_block[(size_t)tn->number] = true;
  marked_in_block.push_back(tn->number);
}
void clear_marks() {
  for (int32_t n : marked_in_block) tns_in_block[(size_t)n] = false;
  marked_in_block.clear();
}

ND *home_of(TN *tn) {
  ND *home = TN_Home(tn);
  if (!home) {
    home = New_CG_Temp_ST(Spill_TY_Of_TN(tn));
    Set_TN_Home(tn, home);
  }
  return home;
}

int dedicated_reg(const TN *tn, const char *name) {
  if (tn->flags & TN_PARM) return tn->reg;
  return Reg_By_Name(name);
}

void bind_dedicated(BB *bb) {
  const Irb_PU_TNs &pu = Irb_TNs();
  if (pu.stack) {
    Build_GRB(pu.stack, dedicated_reg(pu.stack, "sp"), bb, true, true);
    mark(pu.stack);
  }
  if (pu.frame && (PU().uses_fp || Frame_Base_TN() == pu.frame)) {
    Build_GRB(pu.frame, dedicated_reg(pu.frame, "r31"), bb, true, true);
    mark(pu.frame);
  }
  if (pu.r13) {
    Build_GRB(pu.r13, dedicated_reg(pu.r13, "r13"), bb, true, true);
    mark(pu.r13);
  }
  if (pu.toc) {
    Build_GRB(pu.toc, dedicated_reg(pu.toc, "rtoc"), bb, true, true);
    mark(pu.toc);
  }
}

// A call of the inline-asm pseudo routine, which clobbers nothing unless
// `asmreg` says so.
bool is_asm_pseudo_call(const INS *ins) {
  if (ins->count < 1 || !ins->ops[0]) return false;
  const TN *target = ins->ops[0];
  return (target->flags & TN_LIT) && !(target->flags & TN_HAS_VALUE) && target->sym &&
         std::strcmp(target->sym, ".i4.asm.") == 0;
}

bool is_call(int opcode) { return opcode == OP_CALL || opcode == OP_CALL2 || opcode == OP_VCALL; }

// The block's exit TN slots.
std::vector<TN **> exit_slots(BB *bb) {
  std::vector<TN **> slots;
  switch (bb->kind) {
    case BB_LOGIF:
      slots.push_back(&bb->left);
      slots.push_back(&bb->right);
      break;
    case BB_VARGOTO:
      if (bb->selector != Irb_TNs().stack) slots.push_back(&bb->selector);
      break;
    case BB_RETURN:
      slots.push_back(&bb->ret[0]);
      slots.push_back(&bb->ret[1]);
      break;
    default:
      break;
  }
  return slots;
}

// The entry-block shape of an incoming parameter: stored by a TO_LET into
// the formal's compiler temporary (or its address-of temporary) before any
// call is set up in the block. A store after a call (an inlined body's copy
// of the hidden result address, made after the caller's first statements)
// would read a register the call has overwritten: that register gets a home
// stored at the entry instead.
ND *entry_store_target(const TN *tn, const INS *ins, int i, const BB *bb, const INSCH *link) {
  if (!(bb->flags & BBF_ENTRY) || reg_level != 0 || i != 0 || !ins->result) return nullptr;
  for (const INSCH *l = bb->first; l && l != link; l = l == bb->last ? nullptr : l->next)
    if (l->ins && (is_call(l->ins->opcode) || l->ins->opcode == OP_INITCALL || l->ins->opcode == OP_PUSHARG))
      return nullptr;
  if (!(ins->result->flags & TN_STORE) || !ins->source || ins->source->opcode != TO_LET) return nullptr;
  ND *target = Kid(ins->source, 0);
  if (target->opcode != TK_ID || !target->st) return nullptr;
  bool sized = target->st->ty && target->st->ty->size == tn->size;
  if ((Is_Internal_Name(target) && sized) || Is_Addr_Of_Name(target)) return target;
  return nullptr;
}

// The home type of a formal parameter register: a pointer or unsigned
// word formal comes back zero-extended, any other as the register's size
// gives it.
TY *parm_home_ty(const TN *tn) {
  if (tn->size == 4 && !(tn->flags & (TN_FLOAT | TN_VECTOR)))
    for (const ST *st = PU().local_head; st; st = st->next) {
      if (ST_sclass(st) != SCLASS_FORMAL || ST_reg_tn(st) != tn || !st->ty) continue;
      if (Is_Zero_Extended_Word_TY(st->ty)) return BETYPE_TY(BETYPE_U4);
      break;
    }
  return Spill_TY_Of_TN(tn);
}

// A formal parameter register met as operand i (the result when i is -1)
// of ins at link (null at the block exit).
void Use_Formal_Parm_Reg(TN *tn, bool seen, INSCH *link, INS *ins, int i, BB *bb) {
  int r = tn->reg;
  if (r <= 0 || r >= 124) return;
  if (formals_in_param_area && !seen) {
    Build_GRB(tn, r, bb, true, false);
    return;
  }
  Parm_Reg_Home &p = parm_reg_homes[r];
  if (!seen || !link) {
    if (!TN_Home(tn)) {
      if (ins && link) {
        if (ND *target = entry_store_target(tn, ins, i, bb, link)) {
          Set_TN_Home(tn, target);
          Build_GRB(tn, r, bb, true, false);
          return;
        }
      }
      p.value = New_TN(tn->size, tn->flags & TN_FLOAT, tn->flags & TN_VECTOR);
      Set_TN_Home(tn, New_CG_Temp_ST(parm_home_ty(tn)));
      parm_homes_made = true;
      p.store_at_entry = true;
    } else if (!p.value) {
      p.value = New_TN(tn->size, tn->flags & TN_FLOAT, tn->flags & TN_VECTOR);
    }
    if (!link) {
      Insert_Spill_Reload(p.value, bb, nullptr, TN_Home(tn));
      mark(p.value);
      for (TN **slot : exit_slots(bb))
        if (*slot == tn) *slot = p.value;
      return;
    }
    if (i >= 0) {
      Insert_Spill_Reload(p.value, bb, link, TN_Home(tn));
      mark(p.value);
    }
  }
  if (!p.value) return;  // bound on entry in its register: used as it is
  INS *dup = Dup_INS(ins);
  link->ins = dup;
  if (i >= 0) {
    dup->ops[i] = p.value;
  } else {
    dup->result = p.value;
    mark(p.value);
    Insert_Spill_Save(TN_Home(tn), p.value, link, bb, ins->source);
  }
}

bool Load_Exit_TN(BB *bb, TN *tn) {
  if (!tn || (tn->flags & TN_LIT)) return false;
  if ((tn->flags & TN_PARM) && Is_Formal_Param_Reg_TN(tn)) {
    Use_Formal_Parm_Reg(tn, parm_seen[tn->reg & 127], nullptr, nullptr, -1, bb);
    return false;
  }
  if ((tn->flags & TN_PARM) || in_block(tn)) return false;
  ND *home = home_of(tn);
  mark(tn);
  if ((tn->flags & TN_PURIFYSW) && TN_Live_In_Reg_On_Entry(bb, tn)) return false;
  Insert_Spill_Reload(tn, bb, nullptr, home);
  return true;
}

// The home already holds the value the instruction defines (an invariant
// reloaded from it earlier in the block).
bool Stored_Value_Reaches(BB *bb, TN *tn) {
  if (!(tn->flags & TN_INVARIANT)) return false;
  ND *home = TN_Home(tn);
  for (INSCH *l = bb->first; l; l = l->next) {
    const INS *ins = l->ins;
    if (!ins) continue;
    for (int i = 0; i < ins->count; ++i) {
      const TN *op = ins->ops[i];
      if (op && (op->flags & TN_LOAD) && TN_Value_Node(op) && Trees_Equal(TN_Value_Node(op), home)) return true;
    }
    if (ins->result == tn && ins->count == 1 && ins->ops[0] && (ins->ops[0]->flags & TN_STORE) &&
        TN_Value_Node(ins->ops[0]) && Trees_Equal(TN_Value_Node(ins->ops[0]), home))
      return true;
  }
  return false;
}

// The instruction is the assignment of the TN's own home, or the reload
// from it (whose source tree is the home): the home holds the value.
bool assigns_home(const INS *ins, const ND *home) {
  const ND *src = ins->source;
  if (!src || !home) return false;
  if (src == home || Trees_Equal(src, home)) return true;
  return src->opcode == TO_LET && Trees_Equal(Kid(src, 0), home);
}

void store_definitions() {
  for (BB *bb = PU().first_bb; bb; bb = bb->next) {
    for (INSCH *l = bb->first; l; l = l->next) {
      INS *ins = l->ins;
      TN *res = ins ? ins->result : nullptr;
      if (!res || (res->flags & (TN_PARM | TN_LIT)) || !TN_Home(res)) continue;
      if (assigns_home(ins, TN_Home(res)) || Stored_Value_Reaches(bb, res)) continue;
      Insert_Spill_Save(TN_Home(res), res, l, bb, ins->source);
    }
  }
}

void store_parm_homes_at_entry() {
  for (BB *bb = PU().first_bb; bb; bb = bb->next) {
    if (!(bb->flags & BBF_ENTRY)) continue;
    for (int32_t n = 2; n < PU().next_tn_number; ++n) {
      TN *tn = TN_By_Number(n);
      if (!tn || !(tn->flags & TN_PARM) || !TN_Home(tn)) continue;
      int r = tn->reg;
      if (r <= 0 || r >= 124 || !parm_reg_homes[r].store_at_entry) continue;
      Insert_Spill_Save(TN_Home(tn), tn, nullptr, bb, nullptr);
      Build_GRB(tn, r, bb, true, false);
      parm_reg_homes[r].store_at_entry = false;
    }
  }
}

}  // namespace

bool Global_Detection_No_Calls() { return pu_no_calls; }

void Global_Detection() {
  simple_mode = true;
  Trace_Dump_After_Phase(13, "Global Detection");
  if (Query_Trace_Flag(14, 8192)) {
    std::fprintf(trace_file, "\nTNs on input to GRA (TN%d is first regular TN):\n", Irb_TNs().first_user_tn);
    Dump_TNs();
  }
  std::memset(parm_reg_homes, 0, sizeof parm_reg_homes);
  tns_in_block.assign((size_t)PU().next_tn_number + 1, false);
  marked_in_block.clear();
  Clear_TN_Spare_Words();
  loads_inserted = parm_homes_made = false;
  reg_level = PU().reg;
  formals_in_param_area = false;
  if (PU().uses_fp) Reserve_Frame_Pointer_Reg();
  pu_no_calls = true;
  if (ctrl_num(CTRL_prof)) {
    pu_no_calls = false;
    PU().leaf = false;
    Emit_Profiling_Prologue();
  }
  int number = 0;
  for (BB *bb = PU().first_bb; bb; bb = bb->next) {
    bb->number = bb->order = ++number;
    clear_marks();
    std::memset(parm_seen, 0, sizeof parm_seen);
    bind_dedicated(bb);
    for (INSCH *l = bb->first; l; l = l->next) {
      INS *ins = l->ins;
      if (!ins) continue;
      if (is_call(ins->opcode) && !(bb->flags & BBF_UNLIKELY) && (asm_regs_mode || !is_asm_pseudo_call(ins))) {
        bb->flags |= BBF_UNLIKELY;
        pu_no_calls = false;
      }
      for (int i = 0; i < ins->count; ++i) {
        TN *tn = l->ins->ops[i];
        if (!tn || (tn->flags & TN_LIT)) continue;
        if (tn->flags & TN_PARM) {
          if (Is_Formal_Param_Reg_TN(tn)) {
            Use_Formal_Parm_Reg(tn, parm_seen[tn->reg & 127], l, l->ins, i, bb);
            parm_seen[tn->reg & 127] = true;
          }
          continue;
        }
        if (in_block(tn)) continue;
        ND *home = home_of(tn);
        if (!((tn->flags & TN_PURIFYSW) && TN_Live_In_Reg_On_Entry(bb, tn))) Insert_Spill_Reload(tn, bb, l, home);
        mark(tn);
        loads_inserted = true;
      }
      TN *res = l->ins->result;
      if (!res || (res->flags & TN_LIT)) continue;
      if ((res->flags & TN_PARM) && Is_Formal_Param_Reg_TN(res)) {
        Use_Formal_Parm_Reg(res, parm_seen[res->reg & 127], l, l->ins, -1, bb);
        parm_seen[res->reg & 127] = true;
      } else {
        mark(res);
      }
    }
    for (TN **slot : exit_slots(bb))
      if (Load_Exit_TN(bb, *slot)) loads_inserted = true;
  }
  tns_in_block.clear();
  marked_in_block.clear();
  if (loads_inserted) store_definitions();
  if (parm_homes_made) store_parm_homes_at_entry();
}
