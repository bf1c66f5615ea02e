// The per-block peephole driver after register binding.
#include "cor/ra/peephole.h"

#include "com/driver/not_built.h"
#include "com/ir/acir.h"
#include "com/ir/tn.h"
#include "cor/cg/cgins.h"
#include "cor/cg/target_rules.h"
#include "cor/ra/ra.h"
#include "pwr/cor/mop_codes.h"

namespace {

bool zero_literal(const TN *tn) {
  return tn && (tn->flags & TN_LIT) && (tn->flags & TN_HAS_VALUE) && tn->value == 0;
}

}  // namespace

bool Is_Copy_CGINS(const CGINS *c) {
  const INS *ins = c->ins;
  if (!ins || !ins->result || (ins->result->flags & TN_DUMMY)) return false;
  switch (ins->opcode) {
    case MOP_oril: return ins->count == 2 && zero_literal(ins->ops[1]);
    case MOP_fmr: return ins->count == 1;
    case MOP_or: case MOP_vor:
      return ins->count == 2 && ins->ops[0] == ins->ops[1] && c->regs[0] == c->regs[1];
    default: return false;
  }
}

void Peephole_Opt(BB *bb) {
  if (!simple_mode) subsystem_not_available("the peephole pass of the full allocators");
  Targ_Peephole_BB(bb);
}
