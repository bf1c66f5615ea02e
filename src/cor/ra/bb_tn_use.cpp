/*
 * Answers use and definition queries for one block by comparing TN pointers across its instruction
 * links and its exit fields.
 */
#include "cor/ra/bb_tn_use.h"

#include "com/ir/acir.h"
#include "com/ir/tn.h"

bool BB_Exit_Uses_TN(const BB *bb, const TN *tn) {
  if (!bb || !tn) return false;
  switch (bb->kind) {
    case BB_LOGIF: return bb->left == tn || bb->right == tn;
    case BB_VARGOTO: return bb->selector == tn;
    case BB_RETURN: return bb->ret[0] == tn || bb->ret[1] == tn || bb->ret[2] == tn;
    case BB_DOTAIL: return bb->doivar == tn;
    default: return false;
  }
}

INSCH *BB_Find_TN_Entry(const BB *bb, const TN *tn) {
  for (INSCH *l = bb ? bb->last : nullptr; l; l = l->prev)
    if (l->ins && l->ins->result == tn) return l;
  return nullptr;
}

bool BB_Reads_TN_Before_Def(const BB *bb, const TN *tn) {
  for (const INSCH *l = bb ? bb->first : nullptr; l; l = l->next) {
    const INS *ins = l->ins;
    if (!ins) continue;
    // Operands are checked before the result, so an instruction such as TN5 = TN5 + 1 counts as a
    // read.
    for (int i = 0; i < ins->count; ++i)
      if (ins->ops[i] == tn) return true;
    if (ins->result == tn) return false;
  }
  // Reached only when no instruction of the block reads or defines the TN.
  return BB_Exit_Uses_TN(bb, tn);
}
