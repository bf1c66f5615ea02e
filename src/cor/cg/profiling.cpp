// Call-count profiling: every entry block calls ".mcount" with the address
// of its own counter word in the file's counter area ".prof.ctrs".  The
// words are handed out per file in the order the routines are compiled;
// the file trailer reserves the area.
#include "cor/cg/profiling.h"

#include <cstdio>

#include "com/driver/controls.h"
#include "com/ir/acir.h"
#include "com/ir/betype.h"
#include "com/ir/const_tree.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "cor/cg/cg_services.h"
#include "cor/output/asm_output.h"
#include "cor/ra/ra.h"
#include "pwr/com/irb/arg_layout.h"
#include "pwr/com/irb/targ_hooks.h"
#include "pwr/cor/md/md.h"

namespace {

constexpr int32_t COUNTER_SIZE = 4;  // one pointer-sized word (32-bit pointers)
int32_t counter_offset;              // the next free byte of ".prof.ctrs"

INS *make(ND *source, int opcode, int count, TN *a = nullptr, TN *b = nullptr, TN *c = nullptr) {
  INS *ins = Gen_Op_INS(source, opcode, nullptr, 4, true, true, count, a, b, c);
  return ins;
}

bool takes_incoming_register(const INS *ins) {
  if (ins->opcode == OP_PLACEHOLDER) return true;
  for (int i = 0; i < ins->count; ++i)
    if (Is_Formal_Param_Reg_TN(ins->ops[i])) return true;
  return Is_Formal_Param_Reg_TN(ins->result);
}

}  // namespace

INSCH *Find_Param_Copy_End(BB *bb) {
  // The call destroys the parameter registers.  The simple allocator
  // stores them into their homes at the block's head, so the call follows
  // the leading definitions and stores of incoming registers; with the full
  // allocators they may be read anywhere in the block, and the call goes
  // after the last instruction that reads one.
  const bool simple = Use_Simple_Reg_Alloc();
  INSCH *last = nullptr;
  for (INSCH *l = bb->first; l; l = l->next) {
    if (!l->ins) continue;
    if (takes_incoming_register(l->ins)) last = l;
    else if (simple) break;
  }
  if (!last) return bb->first;
  return last->next;
}

void Emit_Profiling_Prologue() {
  TN *mcount = Gen_Sym_Lit_TN(".mcount", false);
  TN *area = Gen_Sym_Lit_TN(".prof.ctrs", false);
  ND *area_addr = Make_Int_Const_Node(0, BETYPE_U4);
  // The callee of the call's tree: an external routine no C name can be.
  ST *routine = Extern_Routine_ST(".mcount");
  ND *call = Make_Node_1(TO_CALL, Make_ID_Node(routine), 0);
  TN *slot = GPR_Param_TN(0, false);
  for (BB *bb = PU().first_bb; bb; bb = bb->next) {
    if (!(bb->flags & BBF_ENTRY)) continue;
    bb->flags |= BBF_UNLIKELY;  // holds a call
    const int32_t h = counter_offset;
    INS *seq[8];
    int n = 0;
    INS *hi = seq[n++] = make(area_addr, OP_LOADHI, 1, area);
    hi->result->flags |= TN_INVARIANT;
    INS *a = seq[n++] = make(area_addr, OP_UADD, 2, hi->result, area);
    a->result->flags |= TN_INVARIANT;
    TN *b;
    if (h != 0) {
      TN *offset = Gen_Lit_TN(h, 4);
      if (!Targ_Imm_Fits_Op(OP_IADD, h)) offset = (seq[n++] = make(area_addr, OP_ILDLIT, 1, offset))->result;
      b = (seq[n++] = make(area_addr, OP_IADD, 2, a->result, offset))->result;
    } else {
      b = (seq[n++] = make(area_addr, OP_COPY, 1, a->result))->result;
    }
    INS *init = seq[n++] = make(call, OP_INITCALL, 0);
    init->result->flags |= TN_CALL | TN_DUMMY;
    INS *push = seq[n++] = make(area_addr, OP_PUSHARG, 3, b, Gen_Lit_TN(slot->number, 4), Gen_Lit_TN(-slot->number, 4));
    push->result->flags |= TN_ARG | TN_DUMMY;
    INS *vcall = seq[n++] = make(call, OP_VCALL, 1, mcount);
    vcall->result->flags |= TN_CALL | TN_DUMMY;
    INSCH *at = Find_Param_Copy_End(bb);
    for (int i = 0; i < n; ++i) {
      if (at) Insert_INS(seq[i], at, bb, true, nullptr);
      else Insert_INS(seq[i], bb->last, bb, false, nullptr);
    }
    counter_offset += COUNTER_SIZE;
  }
}

void Emit_Profiling_Counters() {
  // The area of the file's counters, zero at start; none without counters.
  if (ctrl_num(CTRL_prof) && counter_offset > 0) {
    print_asm("\t%s\t%s\n", ".extern", ".mcount");
    print_asm("\t%s\t%s,%d,%d\n", ".lcomm", ".prof.ctrs", (int)counter_offset, COUNTER_SIZE);
  }
  counter_offset = 0;
}
