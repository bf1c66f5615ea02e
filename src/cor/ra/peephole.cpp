// The per-block peephole driver after register binding.
#include "cor/ra/peephole.h"

#include "com/driver/errors.h"
#include "com/driver/not_built.h"
#include "com/ir/acir.h"
#include "com/ir/tn.h"
#include "cor/cg/cgins.h"
#include "cor/cg/target_rules.h"
#include "cor/peep/copy_removal.h"
#include "cor/ra/ra.h"
#include "com/driver/trace.h"
#include "pwr/cor/mop_codes.h"

namespace {

// Both flags are needed: a literal without TN_HAS_VALUE names a symbol, and its value field says
// nothing about zero.
bool zero_literal(const TN *tn) {
  return tn && (tn->flags & TN_LIT) && (tn->flags & TN_HAS_VALUE) && tn->value == 0;
}

// The bound row in regs[] wins; a TN_PARM falls back on its own register. A result of 0 means no
// register is known, so callers must test for it.
int reg_of_operand(const CGINS *c, int i) {
  const TN *tn = i == 5 ? c->ins->result : c->ins->ops[i];
  if (c->regs[i]) return c->regs[i];
  return tn && (tn->flags & TN_PARM) ? tn->reg : 0;
}

}  // namespace

bool Is_Copy_CGINS(const CGINS *c) {
  const INS *ins = c->ins;
  if (!ins || !ins->result || (ins->result->flags & TN_DUMMY)) return false;
  switch (ins->opcode) {
    case MOP_oril: return ins->count == 2 && zero_literal(ins->ops[1]);
    case MOP_fmr: return ins->count == 1;
    case MOP_or: case MOP_vor:
      // The operands must agree as TNs and as bound rows, because binding can give one TN's two
      // uses different registers.
      return ins->count == 2 && ins->ops[0] == ins->ops[1] && c->regs[0] == c->regs[1];
    default: return false;
  }
}

bool Is_Copy_INS(const INS *ins) {
  if (!ins->result || (ins->result->flags & TN_DUMMY)) return false;
  switch (ins->opcode) {
    case MOP_oril: return ins->count == 2 && zero_literal(ins->ops[1]);
    case MOP_fmr: return ins->count == 1;
    case MOP_or: case MOP_vor: return ins->count == 2 && ins->ops[0] == ins->ops[1];
    default: return false;
  }
}

bool Same_Register_Copy(const CGINS *c) {
  if (!Is_Copy_CGINS(c)) return false;
  const int to = reg_of_operand(c, 5), from = reg_of_operand(c, 0);
  // Without the test of `to`, two operands with no known register would compare equal as 0 and the
  // copy would be deleted.
  return to && to == from;
}

void Remove_Same_Reg_Copies(BB *bb) {
  for (CGINS *c = BB_First_CGINS(bb), *next; c; c = next) {
    const bool last = c == BB_Last_CGINS(bb);
    // The successor is read before the removal, since c's links can't be relied on afterwards.
    next = last ? nullptr : c->next;
    if (Same_Register_Copy(c)) Remove_CGINS(bb, c, true);
  }
}

void Peephole_Opt(BB *bb) {
  Place_Count_Literals_BB(bb);
  Fix_Two_Address_BB(bb);
  if (!simple_mode) {
    Remove_Same_Reg_Copies(bb);
    // Either trace flag turns off this step alone; the same-register copies are already gone by
    // then.
    if (!Query_Trace_Flag(-6, 33) && !Query_Trace_Flag(16, 0x400)) Peephole_Copy_Removal(bb);
  }
  Targ_Peephole_BB(bb);
}

void Report_IRA_Profiling() { Fatal_Error("%s", "Cannot yet do IRA and profiling for this target"); }
