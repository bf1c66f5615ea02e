// The clean-ups before global analysis.  A call of a routine that never
// returns ends its block: what followed it cannot run, and the block goes
// on to a block of its own that branches to itself, so no value is live
// after the call.  A byte or halfword store of a
// value that an extension just widened stores the value before the
// extension, so that the extension (often read by nothing else) goes with
// the dead code.  Only extensions whose source is at least as wide as the
// store qualify: a halfword store of a widened byte writes the extension's
// zero or sign bits, which the byte's register need not hold.
#include <cstdio>
#include <cstring>

#include "com/driver/opt_gate.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/cflow.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "cor/gra/gra.h"
#include "cor/ra/eh_edges.h"

namespace {

// The bytes a store writes, 0 for other instructions.
int narrow_store_size(int opcode) {
  switch (opcode) {
    case OP_STOREBYTE: case OP_STOREUBYTE: return 1;
    case OP_STOREHALF: case OP_STOREUHALF: return 2;
    default: return 0;
  }
}

// The width of an extension's source, 0 for other instructions.
int extension_source_size(int opcode) {
  switch (opcode) {
    case OP_SEXT12: case OP_SEXT14: case OP_ZEXT12: case OP_ZEXT14: return 1;
    case OP_SEXT24: case OP_ZEXT24: return 2;
    default: return 0;
  }
}

bool defines(const INSCH *l, const TN *tn) { return l->ins && l->ins->result == tn; }

// The source of the extension that gave the stored value, through at
// most three copies (a variable kept in a register is a copy of its
// assigned value), when that source still holds the same value at the
// store.
TN *unextended_value(BB *bb, INSCH *store, int size) {
  const TN *value = store->ins->ops[0];
  int copies = 0;
  for (INSCH *l = store; l != bb->first;) {
    l = l->prev;
    if (!l) return nullptr;
    if (!defines(l, value)) continue;
    const INS *def = l->ins;
    if (def->opcode == OP_COPY && def->count == 1 && def->ops[0] && copies < 3) {
      value = def->ops[0];
      ++copies;
      continue;
    }
    if (extension_source_size(def->opcode) < size || def->count < 1 || !def->ops[0]) return nullptr;
    TN *source = def->ops[0];
    if (source->flags & (TN_LIT | TN_VOLATILE)) return nullptr;
    for (INSCH *m = l->next; m && m != store; m = m->next)
      if (defines(m, source)) return nullptr;
    return source;
  }
  return nullptr;
}

// A call of a library routine that never returns: it has no result and
// names an external routine (a routine of this file with such a name may
// well return).
bool no_return_call(const INS *ins) {
  if (ins->opcode != OP_VCALL || !ins->source) return false;
  const ST *callee = Direct_Callee_ST(ins->source);
  if (!callee || !callee->name || ST_sclass(callee) != SCLASS_EXTERN) return false;
  const char *name = callee->name[0] == '.' ? callee->name + 1 : callee->name;
  for (const char *n : {"abort", "exit", "_Unwind_Resume", "__cxa_throw", "__cxa_rethrow"})
    if (std::strcmp(name, n) == 0) return true;
  return false;
}

}  // namespace

int Split_After_No_Return_Calls() {
  int splits = 0;
  for (BB *bb = PU().first_bb; bb; bb = bb->next) {
    // Only plain exits change: loop heads and tails keep their shape, and
    // a routine keeps its return blocks.
    if (bb->kind != BB_GOTO && bb->kind != BB_LOGIF) continue;
    INSCH *call = nullptr;
    for (INSCH *l = bb->first; l && !call; l = l == bb->last ? nullptr : l->next)
      if (l->ins && no_return_call(l->ins)) call = l;
    if (!call || !Opt_Step_Allowed("found_local_stores")) continue;
    // Markers (lines, scopes) stay.
    for (INSCH *l = bb->last; l && l != call;) {
      INSCH *prev = l->prev;
      if (l->ins) Delete_INS(bb, l);
      l = prev;
    }
    BB *stop = New_BB_After(bb);
    stop->kind = BB_GOTO;
    stop->target = stop;
    stop->nest = bb->nest;
    bb->kind = BB_GOTO;
    bb->target = stop;
    bb->false_target = nullptr;
    bb->left = bb->right = nullptr;
    bb->cmp_tree = nullptr;
    if (Query_Trace_Flag(13, 1))
      std::fprintf(trace_file, "found_local_stores: BB:%d ends after a call that does not return\n", bb->number);
    bb = stop;
    ++splits;
  }
  return splits;
}

int Narrow_Store_Values() {
  int changed = 0;
  for (BB *bb = PU().first_bb; bb; bb = bb->next)
    for (INSCH *l = bb->first; l; l = l == bb->last ? nullptr : l->next) {
      INS *ins = l->ins;
      const int size = ins ? narrow_store_size(ins->opcode) : 0;
      if (!size || ins->count < 1 || !ins->ops[0] || (ins->ops[0]->flags & TN_LIT)) continue;
      TN *source = unextended_value(bb, l, size);
      if (!source || !Opt_Step_Allowed("found_local_stores")) continue;
      if (Query_Trace_Flag(13, 1))
        std::fprintf(trace_file, "found_local_stores: BB:%d store of TN%d stores TN%d\n", bb->number,
                     ins->ops[0]->number, source->number);
      // Instructions are shared between links: the store changes in a copy.
      INS *copy = Dup_INS(ins);
      copy->ops[0] = source;
      l->ins = copy;
      ++changed;
    }
  return changed;
}
