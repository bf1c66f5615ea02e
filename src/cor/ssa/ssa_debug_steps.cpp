// Debug steps of the SSA optimiser. The call conversion edits the ACIR
// before the graph is built, so that the graph sees plain operations. The
// live-range report reads the finished graph and prints; it changes no
// instruction.
#include "cor/ssa/ssa_debug_steps.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/tn.h"
#include "cor/ra/ra_util.h"
#include "cor/ssa/ssa_graph.h"
#include "pwr/cor/intrinsic.h"
#include "pwr/cor/md/md.h"

namespace {

constexpr int MAX_ARGS = 9;

// Operation names to numbers (the machine description's names included).
int opcode_named(const char *name) {
  static std::unordered_map<std::string, int> table;
  if (table.empty())
    for (int n = 1; n <= MD_LAST_OPCODE; ++n)
      if (n <= OP_LAST || Op_Desc_Valid(n)) table.emplace(Op_Name(n), n);
  auto it = table.find(name);
  return it == table.end() ? 0 : it->second;
}

bool value_literal(const TN *t) { return t && (t->flags & TN_LIT) && (t->flags & TN_HAS_VALUE); }

// The operand an argument gives: an integer literal loaded into a TN
// counts as the literal itself.
TN *argument_value(TN *t) {
  if (t && t->definer && t->definer->opcode == OP_ILDLIT && t->definer->count >= 1 && value_literal(t->definer->ops[0]))
    return t->definer->ops[0];
  return t;
}

// Whether the operation can stand where the call is: an ACIR operator of
// two operands of the result's kind, or a machine operation the code
// generator expands with the call's operand count and constants where it
// wants them.
bool operation_fits(int n, TN *result, bool value, const std::vector<TN *> &args) {
  if (n < FIRST_MACHINE_OP) {
    if (!value || args.size() != 2 || Commute_Op(n) == 0 || n == OP_LOADADDR || !Op_Desc_Of(n)) return false;
    for (TN *a : args)
      if (!value_literal(a) && (a->size != result->size || (a->flags & (TN_FLOAT | TN_VECTOR)) !=
                                                              (result->flags & (TN_FLOAT | TN_VECTOR))))
        return false;
    return true;
  }
  const Intrinsic_Row *row = Intrinsic_Row_Of_Operation(n);
  if (!row || row->nopnds != (int)args.size() || std::strpbrk(row->flags, "alsxomqbcZk")) return false;
  if (value == (std::strchr(row->flags, 'n') != nullptr)) return false;
  const bool float_result = row->shape[0] == 'f' || row->shape[0] == 'd';
  if (value && (row->size != result->size || float_result != ((result->flags & TN_FLOAT) != 0))) return false;
  for (size_t i = 0; i < args.size(); ++i)
    if ((row->literals >> i & 1) && !value_literal(args[i])) return false;
  return true;
}

// The call sequence that ends at `call` (its OP_INITCALL and pushes), or
// false when anything else stands between them.
bool call_sequence(INSCH *call, INSCH **init, std::vector<TN *> &args) {
  INSCH *l = call->prev;
  for (; l && l->ins->opcode == OP_PUSHARG; l = l->prev) {}
  if (!l || l->ins->opcode != OP_INITCALL) return false;
  *init = l;
  for (l = l->next; l != call; l = l->next) {
    if (l->ins->count < 1 || (int)args.size() == MAX_ARGS) return false;
    args.push_back(argument_value(l->ins->ops[0]));
  }
  return true;
}

void convert_call(BB *bb, INSCH *call) {
  INS *c = call->ins;
  if (c->count != 1 || !c->ops[0] || !(c->ops[0]->flags & TN_LIT) || (c->ops[0]->flags & TN_HAS_VALUE) ||
      !c->ops[0]->sym || !c->result)
    return;
  // The code symbols of this target carry a leading '.'.
  const char *name = c->ops[0]->sym + (c->ops[0]->sym[0] == '.');
  const int n = opcode_named(name);
  if (n == 0) return;
  INSCH *init;
  std::vector<TN *> args;
  if (!call_sequence(call, &init, args)) return;
  const bool value = c->opcode == OP_CALL;
  if (!operation_fits(n, c->result, value, args)) return;
  const bool machine = name[0] != 'O';
  const int count = (int)args.size() + (machine ? 1 : 0);
  INS *op = Gen_INS(count);
  op->opcode = machine ? (value ? OP_MACHINE : OP_VMACHINE) : n;
  op->count = (int16_t)count;
  op->source = c->source;
  op->result = c->result;
  int k = 0;
  if (machine) op->ops[k++] = Gen_Lit_TN(n, 4);
  for (TN *a : args) op->ops[k++] = a;
  // No longer a call: nothing in memory changes here. What the optimiser
  // must not move is kept in place as the intrinsics' are.
  op->result->flags &= ~TN_CALL;
  if (machine && (!value || std::strchr(Intrinsic_Row_Of_Operation(n)->flags, 'V'))) op->result->flags |= TN_VOLATILE;
  op->result->definer = op;
  call->ins = op;
  while (init != call) {
    INSCH *next = init->next;
    Delete_INS(bb, init);
    init = next;
  }
}

}  // namespace

void convert_opcode_calls() {
  for (BB *bb = PU().first_bb; bb; bb = bb->next)
    for (INSCH *l = bb->first, *next; l; l = next) {
      next = l->next;
      if (l->ins->opcode == OP_CALL || l->ins->opcode == OP_VCALL) convert_call(bb, l);
    }
}
