// The dependence graph of a block: true, output and anti arcs on values
// (TNs, and the registers bound to them), memory order between stores and
// the other accesses, and barriers around every instruction that may not
// move (calls, branches, special registers, macros, implicit effects).
#include "cor/sched/dep_graph.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "com/driver/controls.h"
#include "com/driver/opt_gate.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"
#include "com/irb/irb.h"
#include "cor/cg/cg_text.h"
#include "cor/cg/cgins.h"
#include "cor/ra/global_bindings.h"
#include "pwr/cor/machine_model.h"
#include "pwr/cor/md/md.h"

namespace {

const char *const RULE = "===================================================================";

// The key of the carry bit among the value keys (registers are -1..-123).
constexpr long CARRY_KEY = -1000;

// The value keys of a register: its storage rows (both halves of a pair).
void reg_keys(int reg, std::vector<long> &out) {
  if (reg <= 0 || reg > MD_REG_COUNT) return;
  const Reg_Desc &d = Reg_Row(reg);
  bool any = false;
  // The set's bits in increasing row order (the first row is a word's
  // highest bit): a walk over every row cost a hundred tests per operand.
  for (int k = 0; k < 4; ++k)
    for (uint32_t x = d.components.w[k]; x;) {
      const int lead = __builtin_clz(x);
      x &= ~(0x80000000u >> lead);
      const int r = k * 32 + lead;
      if (r < 1 || r > MD_REG_COUNT) continue;
      out.push_back(-(long)r);
      any = true;
    }
  if (!any) out.push_back(-(long)reg);
}

// The last definition of each value key and its uses since, found by the
// key without a search: registers and the carry bit below the TN numbers.
// The table lives from block to block (most blocks are a few instructions,
// and every block is walked in each pass); only the keys a block used are
// cleared for the next.
struct Key_Table {
  struct Entry {
    CGINS *last_def = nullptr;
    std::vector<CGINS *> uses;  // since the last definition
  };
  static constexpr long BIAS = -CARRY_KEY + 1;  // keys from CARRY_KEY up
  std::vector<int32_t> slot_of;                 // by key + BIAS: entry + 1, 0 none
  std::vector<size_t> touched;
  std::vector<Entry> entries;
  size_t used = 0;

  Entry *find(long key) {
    const size_t i = (size_t)(key + BIAS);
    return i < slot_of.size() && slot_of[i] ? &entries[(size_t)slot_of[i] - 1] : nullptr;
  }
  Entry &at(long key) {
    const size_t i = (size_t)(key + BIAS);
    if (i >= slot_of.size()) slot_of.resize(std::max(i + 1, slot_of.size() * 2), 0);
    if (!slot_of[i]) {
      if (used == entries.size()) entries.emplace_back();
      Entry &e = entries[used];
      e.last_def = nullptr;
      e.uses.clear();
      slot_of[i] = (int32_t)++used;
      touched.push_back(i);
    }
    return entries[(size_t)slot_of[i] - 1];
  }
  void reset() {
    for (size_t i : touched) slot_of[i] = 0;
    touched.clear();
    used = 0;
  }
};

// The registers of the block's global bindings by TN number (TNs sharing a
// number, the literals', aside), kept like the key table.
struct Binding_Table {
  std::vector<const TN *> tn_of;
  std::vector<int> reg_of;
  std::vector<size_t> touched;
  std::vector<std::pair<const TN *, int>> others;

  void set(const TN *tn, int reg) {
    const size_t k = (size_t)(uint32_t)tn->number;
    if (k >= tn_of.size()) {
      tn_of.resize(std::max(k + 1, tn_of.size() * 2), nullptr);
      reg_of.resize(tn_of.size(), 0);
    }
    if (!tn_of[k]) touched.push_back(k);
    if (!tn_of[k] || tn_of[k] == tn) {
      tn_of[k] = tn;
      reg_of[k] = reg;
      return;
    }
    for (auto &o : others)
      if (o.first == tn) {
        o.second = reg;
        return;
      }
    others.emplace_back(tn, reg);
  }
  int find(const TN *tn) const {
    const size_t k = (size_t)(uint32_t)tn->number;
    if (k < tn_of.size() && tn_of[k] == tn) return reg_of[k];
    for (const auto &o : others)
      if (o.first == tn) return o.second;
    return 0;
  }
  void reset() {
    for (size_t k : touched) tn_of[k] = nullptr;
    touched.clear();
    others.clear();
  }
};

struct Walk {
  bool bound;
  Binding_Table grb_reg;  // global bindings of the block
  Key_Table table;
  std::vector<long> keys;

  int reg_of(const CGINS *cg, int slot, const TN *tn) const {
    if (slot < 6 && cg->regs[slot]) return cg->regs[slot];
    if (bound) return 0;
    if ((tn->flags & TN_PARM) && tn->reg > 0) return tn->reg;
    return grb_reg.find(tn);
  }
  void value_keys(const CGINS *cg, int slot, const TN *tn) {
    keys.clear();
    if (!tn || (tn->flags & TN_LIT)) return;
    if (!bound) keys.push_back(tn->number);
    reg_keys(reg_of(cg, slot, tn), keys);
  }
  CGINS *last_def(long key) {
    const Key_Table::Entry *e = table.find(key);
    return e ? e->last_def : nullptr;
  }
};

// A memory access for the disambiguation of same-base accesses: base TN,
// constant displacement and size when all are known.
struct Access {
  CGINS *cg;
  bool store;
  const TN *base;
  int32_t offset;
  int size;  // 0: unknown
};

int access_size(const char *m) {
  switch (m[0] == 's' && m[1] == 't' ? m[2] : m[1]) {
    case 'b': return 1;
    case 'h': return 2;
    case 'w': return 4;
    case 'd': return 8;
    default: break;
  }
  if (!std::strncmp(m, "lfs", 3) || !std::strncmp(m, "stfs", 4)) return 4;
  if (!std::strncmp(m, "lfd", 3) || !std::strncmp(m, "stfd", 4)) return 8;
  return 0;
}

Access access_of(CGINS *cg, char memory) {
  Access a{cg, memory == 'S', nullptr, 0, 0};
  const INS *ins = cg->ins;
  const int b = a.store ? 1 : 0;
  if (ins->count != b + 2) return a;
  const TN *base = ins->ops[b], *off = ins->ops[b + 1];
  if (!base || (base->flags & TN_LIT) || !off || (off->flags & (TN_LIT | TN_HAS_VALUE)) != (TN_LIT | TN_HAS_VALUE))
    return a;
  const Op_Desc *d = Op_Desc_Of(ins->opcode);
  a.base = base;
  a.offset = off->value;
  a.size = d && d->mnemonic ? access_size(d->mnemonic) : 0;
  return a;
}

bool is_volatile_access(const CGINS *cg, char memory) {
  const TN *r = cg->ins->result;
  if (r && (r->flags & (TN_VOLATILE | TN_VOLATILE_MEM))) return true;
  const ND *s = cg->ins->source;
  if (!s) return false;
  // A store's source is its assignment: the place written is the left side.
  if (memory == 'S' && s->opcode == TO_LET && s->nkids >= 1) s = Kid(s, 0);
  return Is_Volatile_Access(s);
}

}  // namespace

bool Dep_Is_Barrier(const CGINS *cg, bool bound) {
  const INS *ins = cg->ins;
  if (!ins) return true;
  const Sched_Timing *t = Sched_Timing_Of(ins->opcode);
  if (!t || (cg->part_flags & CGP_CALL_SITE)) return true;
  if (ins->count > 5) return true;  // operands beyond the register slots
  if (ins->result && (ins->result->flags & TN_VOLATILE) && t->memory != 'L') return true;
  if (bound) {
    // After binding every value must be in a register.
    for (int i = 0; i < ins->count; ++i)
      if (ins->ops[i] && !(ins->ops[i]->flags & TN_LIT) && !cg->regs[i]) return true;
    if (ins->result && !(ins->result->flags & (TN_DUMMY | TN_LIT)) && !cg->regs[5]) return true;
  }
  return false;
}

void Clear_Dep_Graph(BB *bb) {
  for (CGINS *c = BB_First_CGINS(bb); c; c = c->next) Forget_CGINS_Arcs(c);
}

void Release_Dep_Graph(BB *bb) {
  for (CGINS *c = BB_First_CGINS(bb); c; c = c->next) Release_Arcs_Of(c);
}

int Build_Dep_Graph(BB *bb, bool bound) {
  Clear_Dep_Graph(bb);
  // The walk's tables and lists live from block to block.
  static Walk w;
  static std::vector<CGINS *> since_barrier;  // instructions after the last barrier
  static std::vector<CGINS *> loads_since_store;
  static std::vector<Access> accesses;
  w.bound = bound;
  w.table.reset();
  w.grb_reg.reset();
  since_barrier.clear();
  loads_since_store.clear();
  accesses.clear();
  if (!bound)
    for (GRB *g = BB_GRB_List(bb); g; g = g->next)
      if (g->tn && g->reg > 0) w.grb_reg.set(g->tn, g->reg);

  int seq = 0;
  CGINS *barrier = nullptr;  // the last barrier
  CGINS *last_store = nullptr;
  CGINS *last_volatile = nullptr;
  // With offset disambiguation every earlier access is compared; a long
  // run of accesses is cut by a memory fence to bound the cost.
  constexpr size_t FENCE_AFTER = 256;
  const bool disambiguate = !bound && ctrl_num(CTRL_alias) > 2;
  const TN *sp = Irb_TNs().stack;
  auto writes_sp = [&](const CGINS *c) {
    const TN *r = c->ins->result;
    if (!sp || !r || (r->flags & TN_DUMMY)) return false;
    if (r == sp) return true;
    return sp->reg > 0 && w.reg_of(c, 5, r) == sp->reg;
  };
  CGINS *fence = nullptr;
  // Whether the base TN or its register was written since the earlier
  // access (or by this one).
  auto base_written_after = [&](const Access &j, const Access &i) {
    w.value_keys(i.cg, i.store ? 1 : 0, i.base);
    if (w.keys.empty()) w.keys.push_back(i.base->number);
    for (long k : w.keys) {
      const CGINS *d = w.last_def(k);
      if (d && d->seq >= j.cg->seq) return true;
    }
    return false;
  };
  auto disjoint = [&](const Access &j, const Access &i) {
    if (!j.size || !i.size || j.base != i.base || base_written_after(j, i)) return false;
    return i.offset + i.size <= j.offset || j.offset + j.size <= i.offset;
  };

  // A call leaves results in machine registers it does not name as its
  // result (the later words of a multi-register value). Before binding
  // their reads stay where they are: an instruction moved between the call
  // and such a read could be given that register while it is still live.
  bool after_call = false;
  std::unordered_set<const TN *> written_since_call;
  auto reads_call_register = [&](const CGINS *c) {
    if (bound || !after_call || !c->ins) return false;
    for (int i = 0; i < c->ins->count; ++i) {
      const TN *t = c->ins->ops[i];
      if (t && (t->flags & (TN_FIXED_REG | TN_PARM)) && !(t->flags & TN_LIT) && !written_since_call.count(t))
        return true;
    }
    return false;
  };

  for (CGINS *c = BB_First_CGINS(bb); c; c = c->next) {
    c->seq = seq++;
    const bool is_barrier = Dep_Is_Barrier(c, bound) || reads_call_register(c);
    if (c->part_flags & CGP_CALL_SITE) {
      after_call = true;
      written_since_call.clear();
    } else if (after_call && c->ins && c->ins->result) {
      written_since_call.insert(c->ins->result);
    }
    if (is_barrier) {
      for (CGINS *p : since_barrier) Add_DEPLST(p, DEP_BLOCKAGE, 0, c);
      if (barrier) Add_DEPLST(barrier, DEP_BLOCKAGE, 0, c);
      since_barrier.clear();
      barrier = c;
    } else {
      if (barrier) Add_DEPLST(barrier, DEP_BLOCKAGE, 0, c);
      since_barrier.push_back(c);
    }
    INS *ins = c->ins;
    if (!ins) continue;

    // Values read.
    for (int i = 0; i < ins->count; ++i) {
      w.value_keys(c, i, ins->ops[i]);
      for (long k : w.keys) {
        Key_Table::Entry &e = w.table.at(k);
        if (e.last_def && e.last_def != c) Add_DEPLST(e.last_def, DEP_REG_IN, 0, c);
        if (e.uses.empty() || e.uses.back() != c) e.uses.push_back(c);
      }
    }
    // The carry bit, read and written like a register.
    const Sched_Timing *timing = Sched_Timing_Of(ins->opcode);
    const char carry = is_barrier || !timing ? '-' : timing->carry;
    if (carry == 'U') {
      Key_Table::Entry &e = w.table.at(CARRY_KEY);
      if (e.last_def) Add_DEPLST(e.last_def, DEP_REG_IN, 0, c);
      e.uses.push_back(c);
    }
    // The values written.
    w.keys.clear();
    if (ins->result && !(ins->result->flags & TN_DUMMY)) w.value_keys(c, 5, ins->result);
    if (carry != '-') w.keys.push_back(CARRY_KEY);
    if (!w.keys.empty()) {
      for (long k : w.keys) {
        Key_Table::Entry &e = w.table.at(k);
        if (e.last_def && e.last_def != c) Add_DEPLST(e.last_def, DEP_REG_OUT, 0, c);
        for (CGINS *r : e.uses)
          if (r != c) Add_DEPLST(r, DEP_REG_ANT, 0, c);
        e.uses.clear();
        e.last_def = c;
      }
    }

    // Memory order: a store stays after every earlier access and before
    // every later one; loads pass each other unless volatile. A barrier
    // orders every access already.
    if (is_barrier) {
      last_store = nullptr;
      loads_since_store.clear();
      last_volatile = nullptr;
      accesses.clear();
      fence = nullptr;
      continue;
    }
    const Sched_Timing *t = Sched_Timing_Of(ins->opcode);
    // Moving the stack pointer (a variable-length array or alloca given back
    // or taken) orders memory like a store to an unknown place: an access to
    // the area above the old pointer that moved below a restore would touch
    // memory a signal handler may overwrite.
    const char memory = writes_sp(c) ? 'S' : t->memory;
    // Volatile accesses keep their order, loads and stores alike, whatever
    // their addresses.
    if (t->memory != '-' && is_volatile_access(c, t->memory)) {
      if (last_volatile) Add_DEPLST(last_volatile, DEP_MISC, 0, c);
      last_volatile = c;
    }
    if (disambiguate && memory != '-') {
      // The base is compared before this instruction writes it.
      Access me = t->memory == memory ? access_of(c, memory) : Access{c, true, nullptr, 0, 0};
      if (fence) Add_DEPLST(fence, DEP_MISC, 0, c);
      if (accesses.size() >= FENCE_AFTER) {
        for (const Access &j : accesses) Add_DEPLST(j.cg, DEP_MISC, 0, c);
        accesses.clear();
        fence = c;
        continue;
      }
      // Each earlier access is listed once, and only this loop makes
      // memory arcs into c: none of them is there yet.
      for (const Access &j : accesses) {
        if (!j.store && !me.store) continue;
        if (disjoint(j, me)) continue;
        Add_New_DEPLST(j.cg, j.store ? (me.store ? DEP_MEM_OUT : DEP_MEM_IN) : DEP_MEM_ANT, 0, c);
      }
      accesses.push_back(me);
      continue;
    }
    if (memory == 'S') {
      if (last_store) Add_DEPLST(last_store, DEP_MEM_OUT, 0, c);
      for (CGINS *l : loads_since_store) Add_DEPLST(l, DEP_MEM_ANT, 0, c);
      loads_since_store.clear();
      last_store = c;
    } else if (memory == 'L') {
      if (last_store) Add_DEPLST(last_store, DEP_MEM_IN, 0, c);
      loads_since_store.push_back(c);
    }
  }

  // The step gate may refuse "sched ins" for an adjacent pair: the pair
  // then keeps its order (bisection over -Xmax_opts finds a bad move).
  // Asked from the last pair back, or from the first under -tc34.
  if (!bound && seq > 1) {
    std::vector<CGINS *> &list = since_barrier;
    list.clear();
    for (CGINS *c = BB_First_CGINS(bb); c; c = c->next) list.push_back(c);
    const bool forward = Query_Trace_Flag(-6, 34) != 0;
    for (size_t k = 1; k < list.size(); ++k) {
      const size_t i = forward ? k : list.size() - k;
      if (!Opt_Step_Allowed("sched ins")) Add_DEPLST(list[i - 1], DEP_BLOCKAGE, 0, list[i]);
    }
  }
  if ((trace_phase_mask(18) & (2 | 4 | 8)) && Query_Trace_Flag(18, 2 | 4 | 8, bb)) Print_DDG_BB("After CG Prep", bb);
  return seq;
}

void Print_DDG_BB(const char *title, BB *bb) {
  std::printf("\n%sBB:%d -- %s\n%s\n", RULE, bb->number, title, RULE);
  std::printf("   seq flags    instruction\n");
  for (CGINS *c = BB_First_CGINS(bb); c; c = c->next) {
    std::printf("%6d 0x%x %s  %s", c->seq, (c->part_flags >> 8) & 0xf, "   ", CGINS_Text(c, TEXT_LISTING));
    std::printf("\t->");
    // Successors in block order.
    std::vector<const DEPLST *> arcs;
    for (const DEPLST *a = CGINS_Succs(c); a; a = a->next_out) arcs.push_back(a);
    for (size_t i = arcs.size(); i-- > 0;)
      std::printf("%d%c%s", arcs[i]->to->seq, 'a' + arcs[i]->kind, i ? "," : "");
    std::printf("\n");
  }
  std::printf("\n%s\n", RULE);
}
