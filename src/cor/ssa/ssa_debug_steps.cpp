// Debug steps of the SSA optimiser. The call conversion edits the ACIR
// before the graph is built, so that the graph sees plain operations. The
// live-range report reads the finished graph and prints; it changes no
// instruction.
#include "cor/ssa/ssa_debug_steps.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

#include "com/driver/opt_gate.h"
#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/tn.h"
#include "cor/ra/ra_util.h"
#include "cor/ssa/ssa_edit.h"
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
    if ((row->literals >> i & 1) && (!value_literal(args[i]) || !Intrinsic_Literal_Fits(n, (int)i + 1, args[i]->value)))
      return false;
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

namespace {

// Larger routines make a table nobody reads, and an n x n matrix.
constexpr int MAX_REPORTED_VALUES = 4096;

// Transposes a 32 x 32 tile (row k in t[k], column 0 the top bit).
void transpose32(uint32_t t[32]) {
  uint32_t m = 0x0000ffffu;
  for (int j = 16; j != 0; j >>= 1, m ^= m << j)
    for (int k = 0; k < 32; k = (k + j + 1) & ~j) {
      const uint32_t x = (t[k] ^ (t[k + j] >> j)) & m;
      t[k] ^= x;
      t[k + j] ^= x << j;
    }
}

struct Value_Range {
  CNode *node;
  int block;                   // defining block
  std::vector<bool> live;      // blocks the value is live in
  std::vector<bool> live_out;  // blocks it leaves alive
};

// Marks the blocks from `from` back to the definition: `from` leaves the
// value alive when `out`, every block on the way back does.
void mark_path(Value_Range &v, int from, bool out) {
  std::vector<int> work;
  auto reach = [&](int b, bool leaves) {
    if (leaves) v.live_out[(size_t)b] = true;
    if (v.live[(size_t)b]) return;
    v.live[(size_t)b] = true;
    if (b != v.block) work.push_back(b);
  };
  reach(from, out);
  while (!work.empty()) {
    const int b = work.back();
    work.pop_back();
    for (int p : ctxt.graph.preds[(size_t)b]) reach(p, true);
  }
}

char block_mark(const Value_Range &v, int b) {
  if (!v.live[(size_t)b]) return '.';
  if (b == v.block) return v.live_out[(size_t)b] ? ']' : 'L';
  return v.live_out[(size_t)b] ? '=' : '<';
}

int register_class(const TN *tn) {
  if (!tn || (tn->flags & (TN_LIT | TN_DUMMY))) return 0;
  if ((tn->flags & TN_VECTOR) && tn->size != 16 && tn->size != 8) return 0;
  return Compute_TN_Rclass(tn);
}

void print_rulers(int blocks, int values) {
  static const int scale[3] = {100, 10, 1};
  for (int r = 0; r < 3; ++r) {
    std::printf("%s", r == 0 ? "    bb " : "       ");
    for (int b = 1; b < blocks; ++b) std::printf("%c ", '0' + b / scale[r] % 10);
    std::printf("%s", r == 0 ? " lr " : "    ");
    for (int i = 0; i < values; ++i) std::printf("%c ", '0' + i / scale[r] % 10);
    std::printf("\n");
  }
}

}  // namespace

void symmetric_closure(std::vector<uint32_t> &matrix, int n) {
  const int tiles = n / 32, words = n / 32;
  uint32_t t[32];
  for (int r = 0; r < tiles; ++r)
    for (int c = 0; c < tiles; ++c) {
      for (int k = 0; k < 32; ++k) t[k] = matrix[(size_t)(r * 32 + k) * (size_t)words + (size_t)c];
      transpose32(t);
      for (int k = 0; k < 32; ++k) matrix[(size_t)(c * 32 + k) * (size_t)words + (size_t)r] |= t[k];
      std::printf("%d %d\n", c, r);
    }
}

void live_range_report() {
  const int blocks = (int)ctxt.blocks.size();
  std::vector<Value_Range> values;
  std::unordered_map<const CNode *, int> number;
  auto add = [&](CNode *n, int block) {
    number.emplace(n, (int)values.size());
    values.push_back({n, block, std::vector<bool>((size_t)blocks), std::vector<bool>((size_t)blocks)});
  };
  std::vector<std::pair<int32_t, CNode *>> live_in(ctxt.live_in.begin(), ctxt.live_in.end());
  std::sort(live_in.begin(), live_in.end());
  for (auto &[tn, n] : live_in)
    if (!n->users.empty()) add(n, ctxt.graph.entry);
  for (int b = 1; b < blocks; ++b) {
    BB_Info &bi = ctxt.blocks[(size_t)b];
    for (CNode *p : bi.phis) add(p, b);
    for (CNode *n : bi.nodes) add(n, b);
    if (bi.end && bi.acir_bb && bi.acir_bb->kind != BB_GOTO) add(bi.end, b);
  }
  const int count = (int)values.size();
  std::printf("live_range_report %s: %d values\n", ctxt.routine, count);
  if (count > MAX_REPORTED_VALUES) {
    std::printf("live_range_report: more than %d values: not reported\n", MAX_REPORTED_VALUES);
    return;
  }
  for (Value_Range &v : values) {
    v.live[(size_t)v.block] = true;
    for (CNode *u : v.node->users) {
      if (!u->bb) continue;
      if (u->kind != NODE_PHI) {
        mark_path(v, u->bb->index, false);
        continue;
      }
      const std::vector<int> &preds = ctxt.graph.preds[(size_t)u->bb->index];
      for (size_t k = 0; k < u->kids.size() && k < preds.size(); ++k)
        if (u->kids[k] == v.node) mark_path(v, preds[k], true);
    }
  }
  // Live together: live in a common block. One half is filled; the
  // closure mirrors it.
  const int n = (count + 31) / 32 * 32, words = n / 32;
  std::vector<uint32_t> matrix((size_t)n * (size_t)words);
  for (int i = 0; i < count; ++i)
    for (int j = i + 1; j < count; ++j)
      for (int b = 1; b < blocks; ++b)
        if (values[(size_t)i].live[(size_t)b] && values[(size_t)j].live[(size_t)b]) {
          matrix[(size_t)i * (size_t)words + (size_t)(j / 32)] |= 0x80000000u >> (j % 32);
          break;
        }
  symmetric_closure(matrix, n);
  print_rulers(blocks, count);
  for (int i = 0; i < count; ++i) {
    const Value_Range &v = values[(size_t)i];
    const TN *tn = v.node->tn;
    if (tn) std::printf("TN%-4d ", (int)tn->number);
    else std::printf("       ");
    for (int b = 1; b < blocks; ++b) std::printf("%c ", block_mark(v, b));
    std::printf("    ");
    for (int j = 0; j < count; ++j) {
      const bool together = matrix[(size_t)i * (size_t)words + (size_t)(j / 32)] & (0x80000000u >> (j % 32));
      std::printf("%c ", j == i ? ' ' : together ? '*' : '.');
    }
    std::printf(" lr%-4d bb%-4d rc%-4d\n", i, v.block, register_class(tn));
  }
}

void swap_subtract_operands() {
  for (size_t i = 1; i < ctxt.blocks.size(); ++i)
    for (CNode *n : ctxt.blocks[i].nodes) {
      if (n->kind != NODE_INS || (n->opcode != OP_ISUB && n->opcode != OP_USUB) || n->kids.size() != 2) continue;
      CNode *a = n->kids[0], *b = n->kids[1];
      // Literal operands stay where the instruction forms want them.
      if (!a || !b || a == b || a->kind == NODE_LIT || b->kind == NODE_LIT) continue;
      if (!Opt_Step_Allowed("swapped subtract operands")) return;
      change_kid(n, 0, b);
      change_kid(n, 1, a);
    }
}
