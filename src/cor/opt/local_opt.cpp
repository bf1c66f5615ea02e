#include "cor/opt/local_opt.h"

#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "com/driver/controls.h"
#include "com/driver/opt_gate.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/bitvec.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/tn.h"
#include "cor/opt/alias.h"
#include "cor/opt/opt_ins.h"
#include "pwr/cor/md/md.h"

namespace {

constexpr int TRACE_LOCAL = 9;

struct Block_State {
  std::unordered_map<int32_t, int32_t> valnum;  // TN number -> value number
  // TNs a store, call or barrier may have changed since their last
  // definition: a use numbers them afresh, which must not make a repeated
  // definition of them look redundant.
  std::unordered_set<int32_t> stale;
  // TNs a load of this block defined: not every load's result is marked
  // as a memory TN (the SSA optimiser's renamed definitions are not), and
  // a store or call may change what they read all the same.
  std::unordered_set<int32_t> loaded;
  int32_t counter = 1;
  bool in_optimizer = false;
};
Block_State V;

int32_t fresh() { return ++V.counter; }
int32_t vn_of(const TN *t) {
  if (!t) return 0;
  if (t->flags & TN_LIT) return 1;
  auto it = V.valnum.find(t->number);
  return it == V.valnum.end() ? 0 : it->second;
}
void give(const TN *t, int32_t vn) {
  if (t && !(t->flags & TN_LIT) && t->number > 1) V.valnum[t->number] = vn;
}
// A definition: the TN holds a known value again.
void define(const TN *t) {
  give(t, fresh());
  if (t) V.stale.erase(t->number);
}
void forget(int32_t t) {
  V.valnum.erase(t);
  V.stale.insert(t);
}
int32_t ensure(const TN *t) {
  int32_t v = vn_of(t);
  if (!v) give(t, v = fresh());
  return v;
}

// Memory TNs whose value a store or call may have changed lose their
// number: a later load of them is not redundant. Without an alias vector
// every memory TN does.
void kill_memory(const TN *writer, bool call = false) {
  const BV *mod = call ? Call_MOD_Vec(writer)
                       : writer && (writer->flags & TN_XTN) && writer->xtn ? writer->xtn->aliases : nullptr;
  for (auto it = V.valnum.begin(); it != V.valnum.end();) {
    const TN *t = TN_By_Number(it->first);
    const bool memory = t && (t->flags & (TN_LOAD | TN_STORE | TN_XTN));
    // A call's vector names the places it may reach; any other memory
    // value goes.
    const bool hit = memory && (call ? !Call_Spares_TN(mod, t)
                                     : !mod || t->number >= (int32_t)mod->bits || BV_Test(t->number, mod));
    if (hit) V.stale.insert(it->first);
    it = hit ? V.valnum.erase(it) : std::next(it);
  }
  for (int32_t t : V.loaded) forget(t);
  V.loaded.clear();
}

// A call changes the machine registers that TNs may be bound to already;
// in the global optimiser not those calls preserve (the frame's bases) nor
// the formals' own TNs.
void kill_registers() {
  for (auto it = V.valnum.begin(); it != V.valnum.end();) {
    const TN *t = TN_By_Number(it->first);
    const bool hit = t && (t->flags & (TN_FIXED_REG | TN_PARM)) && !(V.in_optimizer && !Call_Changes_Register(t));
    if (hit) V.stale.insert(it->first);
    it = hit ? V.valnum.erase(it) : std::next(it);
  }
}

// An instruction that may write TNs it names as operands (a second call
// result, a side effect): they lose their numbers.
void forget_operands(const INS *ins) {
  for (int i = 0; i < ins->count; ++i)
    if (ins->ops[i] && !(ins->ops[i]->flags & TN_LIT)) forget(ins->ops[i]->number);
}

bool same_ins(const INS *a, const INS *b) {
  if (a->opcode != b->opcode || a->count != b->count || a->result != b->result) return false;
  for (int i = 0; i < a->count; ++i)
    if (a->ops[i] != b->ops[i]) return false;
  return true;
}

// The nearest earlier instruction of the block that defines t.
const INS *earlier_def(const BB *bb, const INSCH *at, const TN *t) {
  for (const INSCH *l = at->prev; l; l = l->prev) {
    const INS *i = l->ins;
    if (i && (i->result == t || (i->opcode == OP_REGCOPY && i->count >= 2 && i->ops[1] == t))) return i;
    if (l == bb->first) break;
  }
  return nullptr;
}

bool barrier(const INS *ins) {
  switch (ins->opcode) {
    case OP_MACHINE: case OP_VMACHINE: case OP_RETURN: case OP_ABSTRACT_USE: case OP_NOOP_START: case OP_NOOP_STOP:
      return true;
    default:
      return false;
  }
}

// Whether the instruction was deleted.
bool local_opt_ins(BB *bb, INSCH *l) {
  INS *ins = l->ins;
  TN *c = ins->result;
  if (barrier(ins)) {
    // An asm statement may write any register and any memory.
    for (const auto &[t, vn] : V.valnum) V.stale.insert(t);
    V.valnum.clear();
    return false;
  }
  switch (ins->opcode) {
    case OP_COPY:
      if (ins->count >= 1 && ins->ops[0] == c) {
        Delete_INS(bb, l);
        return true;
      }
      if (ins->count >= 1) ensure(ins->ops[0]);
      define(c);
      return false;
    case OP_REGCOPY:
      if (ins->count >= 2) {
        if (ins->ops[0] == ins->ops[1]) {
          Delete_INS(bb, l);
          return true;
        }
        ensure(ins->ops[0]);
        define(ins->ops[1]);
      }
      define(c);
      return false;
    case OP_CALL: case OP_CALL2: case OP_VCALL:
      kill_memory(c, true);
      kill_registers();
      forget_operands(ins);
      define(c);
      return false;
    default:
      break;
  }
  if (!c) return false;
  if (c->flags & TN_STORE) {
    for (int i = 0; i < ins->count; ++i) ensure(ins->ops[i]);
    kill_memory(c);
    define(c);
    return false;
  }
  if (c->flags & TN_DUMMY) {
    forget_operands(ins);
    return false;
  }
  if ((c->flags & (TN_VOLATILE | TN_VOLATILE_MEM | TN_PARTIAL_WRITE | TN_FIXED_REG | TN_PARM)) ||
      ins->count == 0 ||
      ins->opcode == OP_INITCALL || ins->opcode == OP_PUSHARG) {
    for (int i = 0; i < ins->count; ++i) ensure(ins->ops[i]);
    define(c);
    return false;
  }
  if (Op_Is_Load(ins->opcode) && !(c->flags & (TN_LOAD | TN_XTN))) V.loaded.insert(c->number);
  else V.loaded.erase(c->number);
  const int32_t m = vn_of(c);
  int32_t v = 0;
  for (int i = 0; i < ins->count; ++i) {
    const int32_t o = ensure(ins->ops[i]);
    if (o > v) v = o;
  }
  // c still holds what an identical earlier instruction computed: none of
  // its operands changed since, and c was not redefined.
  if (m && v < m && !V.stale.count(c->number) && !INS_Keeps_Fenv_Order(ins)) {
    const INS *d = earlier_def(bb, l, c);
    if (d && same_ins(d, ins)) {
      if (Query_Trace_Flag(TRACE_LOCAL, 1) || Query_Trace_Flag(TRACE_LOCAL, 2))
        std::fprintf(trace_file ? trace_file : stdout, "Loc_Opt: DELETE instr defining TN%ld\n", (long)c->number);
      Delete_INS(bb, l);
      return true;
    }
  }
  define(c);
  return false;
}

// The bits a zero extension keeps are those of its operand's operand when
// that operand is an extension from as wide a field or wider.
bool narrows_extension(int outer, int inner) {
  switch (outer) {
    case OP_ZEXT14: return inner == OP_SEXT14 || inner == OP_SEXT24 || inner == OP_ZEXT24;
    case OP_ZEXT24: return inner == OP_SEXT24;
    default: return false;
  }
}

// A zero extension of an extension made earlier in the block reads the
// first extension's operand instead (zext(sext(b)) = zext(b)), so the
// middle value need not be made for the test of a loop whose body keeps
// it: the later passes then see a zero extension of a loaded byte, which
// costs nothing.
void fold_extension_pairs(BB *bb) {
  for (INSCH *l = bb->first; l; l = l == bb->last ? nullptr : l->next) {
    INS *ins = l->ins;
    if (!ins || ins->count != 1 || !ins->result || !ins->ops[0] || (ins->ops[0]->flags & TN_LIT)) continue;
    if (ins->opcode != OP_ZEXT14 && ins->opcode != OP_ZEXT24) continue;
    const TN *a = ins->ops[0];
    const INSCH *la = nullptr;
    for (const INSCH *p = l == bb->first ? nullptr : l->prev; p; p = p == bb->first ? nullptr : p->prev)
      if (p->ins && INS_Defines_TN(p->ins, a)) {
        la = p;
        break;
      }
    const INS *inner = la ? la->ins : nullptr;
    if (!inner || inner->result != a || inner->count != 1 || !narrows_extension(ins->opcode, inner->opcode)) continue;
    TN *b = inner->ops[0];
    if (!b || (b->flags & (TN_LIT | TN_VOLATILE)) || b->size != a->size || a->size != ins->result->size) continue;
    bool kept = true;
    for (const INSCH *p = la->next; p && p != l && kept; p = p->next)
      if (p->ins && INS_Defines_TN(p->ins, b)) kept = false;
    if (!kept) continue;
    INS *made = Dup_INS(ins);
    made->ops[0] = b;
    if (ins->result->definer == ins) ins->result->definer = made;
    l->ins = made;
  }
}

}  // namespace

int Local_Optimize_BB(BB *bb, bool in_optimizer) {
  if (!local_opt_switch || !bb->first) return 0;
  V = Block_State{};
  V.in_optimizer = in_optimizer;
  int total = 0, deleted = 0;
  for (INSCH *l = bb->first; l;) {
    INSCH *next = l == bb->last ? nullptr : l->next;
    if (l->ins) {
      ++total;
      if (local_opt_ins(bb, l)) ++deleted;
    }
    l = next;
  }
  if (Query_Trace_Flag(TRACE_LOCAL, 1) || Query_Trace_Flag(TRACE_LOCAL, 2))
    std::fprintf(trace_file ? trace_file : stdout, "local optimization of BB:%ld -- contained %d instructions (%d deleted)\n",
                 (long)bb->number, total, deleted);
  V = Block_State{};
  return deleted;
}

void Local_Optimize_PU() {
  if (ctrl_num(CTRL_mopt) <= 0) return;
  for (BB *b = PU().first_bb; b; b = b->next) {
    if (local_opt_switch) fold_extension_pairs(b);
    Local_Optimize_BB(b, true);
  }
}
