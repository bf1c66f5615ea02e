#include "cor/opt/induction.h"

#include <algorithm>
#include <climits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "com/driver/controls.h"
#include "com/driver/opt_gate.h"
#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/tn.h"
#include "cor/opt/flow_free.h"
#include "cor/opt/mri.h"
#include "cor/opt/opt_bits.h"
#include "cor/opt/opt_flowgraph.h"
#include "cor/opt/opt_ins.h"
#include "cor/opt/optimizer.h"
#include "cor/opt/regions.h"
#include "pwr/com/irb/targ_hooks.h"

namespace {

// Register variables are radical TNs; one that is also an argument lives
// in memory.
constexpr uint32_t NOT_A_VALUE = TN_LIT | TN_DUMMY | TN_LOAD | TN_STORE | TN_VOLATILE | TN_ARG | TN_PARM |
                                 TN_XTN | TN_FLOAT | TN_VECTOR | TN_FIXED_REG | TN_PARTIAL_WRITE | TN_VOLATILE_MEM;
constexpr size_t MAX_REDUCED = 6;  // private TNs per region: each lives through the loop

bool plain_word(const TN *t) { return t && t->number > 1 && t->size == 4 && !(t->flags & NOT_A_VALUE); }
bool value_lit(const TN *t) { return t && (t->flags & TN_LIT) && (t->flags & TN_HAS_VALUE) && !(t->flags & TN_FLOAT); }

bool is_add(int op) { return op == OP_IADD || op == OP_UADD; }
bool is_sub(int op) { return op == OP_ISUB || op == OP_USUB; }
bool is_mpy(int op) { return op == OP_IMPY || op == OP_UMPY; }

// The TN an instruction assigns besides its result (a register copy's
// destination).
const TN *copy_dest(const INS *I) { return I->opcode == OP_REGCOPY && I->count >= 2 ? I->ops[1] : nullptr; }
// The variable an instruction assigns: a register copy's destination, or
// any other result that is no dummy.
const TN *assigned(const INS *I) {
  if (const TN *d = copy_dest(I)) return d;
  return I->result && !(I->result->flags & TN_DUMMY) ? I->result : nullptr;
}
// A copy from a TN: its source.
const TN *copy_source(const INS *I) {
  if (I->opcode == OP_REGCOPY && I->count >= 2) return I->ops[0];
  if (I->opcode == OP_COPY && I->count == 1) return I->ops[0];
  return nullptr;
}
INS *make_copy(ND *source, TN *from, TN *to) {
  INS *I = Gen_Op_INS(source, OP_REGCOPY, nullptr, to->size, true, true, 2, from, to);
  I->result->flags |= TN_DUMMY;
  return I;
}

// Routine-wide: TNs that more than one computation defines.
struct Defs {
  std::unordered_map<int32_t, const INS *> first;
  Bits multi;
  void note(const TN *t, const INS *I) {
    if (!t) return;
    auto [it, fresh] = first.emplace(t->number, I);
    if (!fresh && !Same_Computation(it->second, I)) multi.set((size_t)t->number);
  }
};

struct Update {
  BB *bb;
  INSCH *copy;  // v :- OP_COPY (v ± s)
  int32_t step;
  bool apart;  // v ± s is computed in an earlier block (the motions moved it)
};

struct Cand {
  INS *ins = nullptr;
  const TN *var = nullptr;  // the basic induction variable
  int32_t coef = 0;         // c = coef * var + invariant, modulo 2^32
  int lin = 0;              // which operand varies
  bool mpy = false;         // a product on the way from the variable
  bool read = false;        // read by what is not a reduced computation
  TN *priv = nullptr;
  // Reduced: a product is on the way and the value is read; its
  // computations become copies of the private TN. Kept: read, but no
  // product to save; it stays. Otherwise its computations go.
  bool reduced() const { return mpy && read; }
  bool kept() const { return !mpy && read; }
};

// A derived induction variable (under -tt10,128): a variable the region
// assigns only by copies of one basic induction variable.
struct Derived_Iv {
  const TN *base = nullptr;
  std::vector<std::pair<BB *, INSCH *>> copies;
};

struct Region_Work {
  int32_t r;
  std::vector<BB *> blocks;
  Bits defined, bad_var, not_derived;
  std::unordered_map<int32_t, std::vector<Update>> updates;
  std::unordered_map<int32_t, int> assigns;  // per variable: its assignments
  std::unordered_map<int32_t, Derived_Iv> derived;
  std::unordered_map<int32_t, Cand> cands;
  std::unordered_map<int32_t, std::vector<std::pair<BB *, INSCH *>>> sites;  // per result: its links
  std::vector<int32_t> order;  // candidates, operands first
};

Defs D;
Bits Touched;  // TNs an earlier region reduced or used as its variable

// Per region: its OFG blocks (those of nested regions too) and the
// regions nested in it; filled once per routine.
struct Routine_Maps {
  std::vector<std::vector<BB *>> blocks;
  std::vector<std::vector<int32_t>> nested;
  // Per TN: where it is read: the instruction, or null for a block's
  // ending. Computations replaced later stay listed: a read too many
  // only keeps a value.
  std::unordered_map<int32_t, std::vector<std::pair<BB *, const INS *>>> readers;
};
Routine_Maps RM;

void build_maps() {
  const size_t nr = RG.rgns.size();
  RM.blocks.assign(nr, {});
  RM.nested.assign(nr, {});
  for (int32_t b = 1; b <= OFG.n; ++b) {
    BB *bb = OFG.bbs[(size_t)b];
    if (!bb || (size_t)b >= RG.new_bbnum.size() || RG.new_bbnum[(size_t)b] < 0) continue;
    for (int32_t g = RG.bb_rgn[(size_t)RG.new_bbnum[(size_t)b]]; g >= 0; g = RG.rgns[(size_t)g].parntrgnnum)
      RM.blocks[(size_t)g].push_back(bb);
  }
  for (size_t r = 1; r < nr; ++r)
    for (int32_t g = RG.rgns[r].parntrgnnum; g >= 0; g = RG.rgns[(size_t)g].parntrgnnum)
      RM.nested[(size_t)g].push_back((int32_t)r);
  auto note = [](BB *bb, const INS *I, const TN *t) {
    if (t && !(t->flags & TN_LIT) && t->number > 1) RM.readers[t->number].push_back({bb, I});
  };
  for (BB *bb = PU().first_bb; bb; bb = bb->next) {
    Each_Link(bb, [&](INSCH *l) {
      for (int i = 0; i < l->ins->count; ++i) note(bb, l->ins, l->ins->ops[i]);
    });
    for (const TN *t : {bb->left, bb->right, bb->selector, bb->doivar, bb->ret[0], bb->ret[1], bb->ret[2]})
      note(bb, nullptr, t);
  }
}

std::vector<BB *> region_blocks(int32_t r) {
  std::vector<BB *> out = RM.blocks[(size_t)r];
  // Pre-headers the motion made for nested regions lie inside r.
  for (int32_t s : RM.nested[(size_t)r]) {
    BB *ph = Made_Pre_Header(s);
    if (ph && std::find(out.begin(), out.end(), ph) == out.end()) out.push_back(ph);
  }
  return out;
}

// The step of t = v ± literal when I computes t from v (through a 4-byte
// extension copy on the way): 0 when it does not; `want` becomes the
// extension's source.
enum Step_Kind { NOT_A_STEP, FOLLOW, STEP };
Step_Kind step_of(const INS *I, const TN *v, const TN *&want, int32_t *step) {
  if ((I->opcode == OP_COPY4S || I->opcode == OP_COPY4Z) && I->count == 1 && I->ops[0]->size == 4) {
    want = I->ops[0];
    return FOLLOW;
  }
  if ((is_add(I->opcode) || is_sub(I->opcode)) && I->count == 2) {
    const TN *a = I->ops[0], *b = I->ops[1];
    if (a == v && value_lit(b)) {
      *step = is_sub(I->opcode) ? (int32_t)(0u - (uint32_t)b->value) : b->value;
      return STEP;
    }
    if (is_add(I->opcode) && b == v && value_lit(a)) {
      *step = a->value;
      return STEP;
    }
  }
  return NOT_A_STEP;
}

// The region's block holding the link of I, or null.
BB *block_of(const Region_Work &W, const INS *I, INSCH **link) {
  for (BB *bb : W.blocks)
    for (INSCH *l = bb->first; l; l = l == bb->last ? nullptr : l->next)
      if (l->ins == I) {
        *link = l;
        return bb;
      }
  return nullptr;
}

// Whether every way into `to` inside the region, walked back, meets `from`
// before the region's header, `to` itself or a block outside: `from` then
// runs in every iteration before `to` does.
bool before_in_iteration(const Region_Work &W, BB *from, BB *to) {
  const RGN &g = RG.rgns[(size_t)W.r];
  const int32_t h = RG.old_bbnum[(size_t)g.hdrbbnum];
  std::vector<int32_t> work{to->number};
  std::vector<char> seen((size_t)OFG.n + 2, 0);
  while (!work.empty()) {
    const int32_t b = work.back();
    work.pop_back();
    for (int32_t p : OFG.preds[(size_t)b]) {
      if (p < 1 || p > OFG.n) return false;
      BB *pb = OFG.bbs[(size_t)p];
      if (pb == from) continue;
      if (pb == to || p == h || std::find(W.blocks.begin(), W.blocks.end(), pb) == W.blocks.end()) return false;
      if (!seen[(size_t)p]) {
        seen[(size_t)p] = 1;
        work.push_back(p);
      }
    }
  }
  return true;
}

// The motions may have moved v ± s up from the block of the copy into v
// (a loop's header computing i + 1, the copy at the latch): the copy
// still steps v when the computation has the only definition of its TN
// and runs earlier in every iteration. That v is assigned nowhere else
// in the region is checked once all assignments are counted.
bool step_in_earlier_block(const Region_Work &W, BB *bb, const TN *v, const TN *want, int32_t *step) {
  BB *at = nullptr;
  INSCH *link = nullptr;
  for (int hops = 0; hops < 2; ++hops) {
    auto it = D.first.find(want->number);
    if (it == D.first.end() || D.multi.test((size_t)want->number)) return false;
    INSCH *l = nullptr;
    BB *b = block_of(W, it->second, &l);
    // The extension copy and the add lie in one block, the add first.
    if (!b || b == bb || (at && b != at)) return false;
    if (at) {
      bool earlier = false;
      for (INSCH *k = l; k && !earlier; k = k == b->last ? nullptr : k->next) earlier = k == link;
      if (!earlier) return false;
    }
    at = b;
    link = l;
    switch (step_of(it->second, v, want, step)) {
      case STEP: return before_in_iteration(W, at, bb);
      case FOLLOW: break;
      default: return false;
    }
  }
  return false;
}

// The step of `copy` (v :- OP_COPY (t)) when t is v ± literal computed
// earlier in the block with no assignment of v in between, or in an
// earlier block of the iteration (*apart).
bool update_step(const Region_Work &W, BB *bb, INSCH *copy, const TN *v, int32_t *step, bool *apart) {
  const TN *want = copy_source(copy->ins);
  *apart = false;
  if (!want || want == v || (want->flags & TN_LIT)) return false;
  for (INSCH *l = copy->prev; l; l = l->prev) {
    const INS *I = l->ins;
    if (I) {
      if (I->result == v || copy_dest(I) == v) return false;
      if (Is_Call_Or_Asm(I->opcode))
        for (int i = 0; i < I->count; ++i)
          if (I->ops[i] == v) return false;
      if (I->result == want) {
        const Step_Kind k = step_of(I, v, want, step);
        if (k != FOLLOW) return k == STEP;
      }
    }
    if (l == bb->first) break;
  }
  *apart = step_in_earlier_block(W, bb, v, want, step);
  return *apart;
}

void find_basic_ivs(Region_Work &W) {
  for (BB *bb : W.blocks) {
    if (bb->kind == BB_DOTAIL && bb->doivar) {
      W.bad_var.set((size_t)bb->doivar->number);
      W.not_derived.set((size_t)bb->doivar->number);
      W.defined.set((size_t)bb->doivar->number);
    }
    Each_Link(bb, [&](INSCH *l) {
      const INS *I = l->ins;
      if (Is_Call_Or_Asm(I->opcode))
        for (int i = 0; i < I->count; ++i)
          if (I->ops[i] && !(I->ops[i]->flags & TN_LIT)) {
            W.bad_var.set((size_t)I->ops[i]->number);
            W.not_derived.set((size_t)I->ops[i]->number);
            W.defined.set((size_t)I->ops[i]->number);
          }
      if (I->result) W.defined.set((size_t)I->result->number);
      const TN *v = assigned(I);
      if (!v) return;
      W.defined.set((size_t)v->number);
      ++W.assigns[v->number];
      int32_t step = 0;
      bool apart = false;
      if (plain_word(v) && !Touched.test((size_t)v->number) && update_step(W, bb, l, v, &step, &apart)) {
        W.updates[v->number].push_back({bb, l, step, apart});
        return;
      }
      W.bad_var.set((size_t)v->number);
      const TN *src = copy_source(I);
      if (!plain_word(v) || Touched.test((size_t)v->number) || !plain_word(src) || src == v) {
        W.not_derived.set((size_t)v->number);
        return;
      }
      Derived_Iv &d = W.derived[v->number];
      if (d.base && d.base != src) W.not_derived.set((size_t)v->number);
      d.base = src;
      d.copies.push_back({bb, l});
    });
  }
  // An update whose step was computed in an earlier block holds only when
  // nothing else assigns the variable in the region.
  for (auto &[v, list] : W.updates)
    for (const Update &u : list)
      if (u.apart && W.assigns[v] != 1) W.bad_var.set((size_t)v);
  for (auto it = W.updates.begin(); it != W.updates.end();)
    it = W.bad_var.test((size_t)it->first) ? W.updates.erase(it) : std::next(it);
  // Derived variables: every assignment a copy of the same basic variable.
  const bool derived_on = !OPT_Switches.No_IV_Strength_Reduction;
  for (auto it = W.derived.begin(); it != W.derived.end();) {
    const Derived_Iv &d = it->second;
    const bool keep = derived_on && !W.not_derived.test((size_t)it->first) && W.updates.count(d.base->number) &&
                      W.assigns[it->first] == (int)d.copies.size();
    it = keep ? std::next(it) : W.derived.erase(it);
  }
}

// An operand whose value the region does not change and that the
// pre-header can read.
bool invariant_opnd(const Region_Work &W, const TN *t, bool literal_only) {
  if (value_lit(t)) return true;
  if (literal_only) return false;
  if (t && (t->flags & TN_LIT)) return !(t->flags & TN_FLOAT);  // a symbol's address
  return plain_word(t) && !W.defined.test((size_t)t->number) && !D.multi.test((size_t)t->number);
}

const TN *varying_base(const Region_Work &W, const TN *t, int32_t *coef, bool *mpy) {
  if (!t || t->number <= 1) return nullptr;
  if (W.updates.count(t->number) || W.derived.count(t->number)) {
    *coef = 1;
    *mpy = false;
    return t;
  }
  auto it = W.cands.find(t->number);
  if (it == W.cands.end()) return nullptr;
  *coef = it->second.coef;
  *mpy = it->second.mpy;
  return it->second.var;
}

// Whether candidate t, read at link `at`, holds the value its variable
// has there: computed earlier in the block with no assignment of the
// variable in between. A value computed before an update would otherwise
// be read as if computed after it.
bool fresh_at(BB *bb, INSCH *at, const TN *t, const TN *var) {
  for (INSCH *l = at->prev; l; l = l->prev) {
    if (const INS *I = l->ins) {
      if (I->result == t) return true;
      if (I->result == var || copy_dest(I) == var) return false;
    }
    if (l == bb->first) break;
  }
  return false;
}

void find_candidates(Region_Work &W) {
  for (BB *bb : W.blocks)
    Each_Link(bb, [&](INSCH *l) {
      if (l->ins->result) W.sites[l->ins->result->number].push_back({bb, l});
    });
  // Candidates derived from derived ones take a pass each: bounded, as a
  // long chain written backwards would make it quadratic.
  const int32_t xopt = ctrl_num(CTRL_xopt);
  const int limit = xopt && Opt_Step_Allowed("xopt\t( find_candidates:6829 )") ? 5 * xopt + 20 : 25;
  int passes = 0;
  for (bool more = true; more && passes < limit; ++passes) {
    more = false;
    for (BB *bb : W.blocks)
      Each_Link(bb, [&](INSCH *l) {
        INS *I = l->ins;
        const TN *c = I->result;
        const int op = I->opcode;
        if (I->count != 2 || !(is_add(op) || is_sub(op) || op == OP_REVISUB || is_mpy(op)) || !plain_word(c)) return;
        if (W.cands.count(c->number) || D.multi.test((size_t)c->number) || Touched.test((size_t)c->number)) return;
        for (int lin = 0; lin < 2; ++lin) {
          int32_t coef = 0;
          bool mpy = false;
          const TN *var = varying_base(W, I->ops[lin], &coef, &mpy);
          if (!var || !invariant_opnd(W, I->ops[1 - lin], is_mpy(op))) continue;
          bool fresh = true;
          if (var != I->ops[lin])
            for (const auto &[sb, sl] : W.sites[c->number]) fresh = fresh && fresh_at(sb, sl, I->ops[lin], var);
          if (!fresh) continue;
          uint32_t a = (uint32_t)coef;
          if (is_mpy(op)) a *= (uint32_t)I->ops[1 - lin]->value;
          else if ((is_sub(op) && lin == 1) || (op == OP_REVISUB && lin == 0)) a = 0u - a;
          W.cands[c->number] = Cand{I, var, (int32_t)a, lin, mpy || is_mpy(op)};
          W.order.push_back(c->number);
          more = true;
          break;
        }
      });
  }
}

// Which candidates something else reads: they keep a value; the rest are
// read only by candidates' computations in the region and go.
void find_readers(Region_Work &W) {
  std::unordered_set<const BB *> inside(W.blocks.begin(), W.blocks.end());
  for (auto &[c, k] : W.cands) {
    auto it = RM.readers.find(c);
    if (it == RM.readers.end()) continue;
    for (const auto &[bb, I] : it->second) {
      bool by_product = false;
      if (I && I->result && inside.count(bb)) {
        auto other = W.cands.find(I->result->number);
        by_product = other != W.cands.end() && other->second.ins == I && other->second.mpy;
      }
      if (!by_product) {
        k.read = true;
        break;
      }
    }
  }
}

// What a reduced candidate of a derived variable costs in the loop: its
// variable's copies take the twin's value, and the twin steps with the
// basic variable.
size_t update_count(const Region_Work &W, const TN *var) {
  if (auto d = W.derived.find(var->number); d != W.derived.end())
    return d->second.copies.size() + W.updates.at(d->second.base->number).size();
  return W.updates.at(var->number).size();
}

// The basic variable whose updates step a candidate of var.
const TN *stepped_by(const Region_Work &W, const TN *var) {
  auto d = W.derived.find(var->number);
  return d == W.derived.end() ? var : d->second.base;
}

bool worth_it(const Region_Work &W) {
  size_t gone = 0, updates = 0, products = 0, reduced = 0;
  for (int32_t c : W.order) {
    const Cand &k = W.cands.at(c);
    if (k.reduced()) {
      ++reduced;
      updates += update_count(W, k.var);
    }
    if (is_mpy(k.ins->opcode)) ++products;
  }
  for (BB *bb : W.blocks)
    Each_Link(bb, [&](INSCH *l) {
      auto it = l->ins->result ? W.cands.find(l->ins->result->number) : W.cands.end();
      if (it != W.cands.end() && it->second.ins == l->ins && !it->second.kept()) ++gone;
    });
  if (reduced == 0 || reduced > MAX_REDUCED) return false;
  // A product leaves the loop, and the steps cost no more than what goes.
  return products > 0 && updates <= gone;
}

void insert_after(BB *bb, INSCH *at, INS *I) {
  const bool last = at == bb->last;
  INSCH *made = Insert_INS(I, at, bb, false, nullptr);
  if (last) bb->last = made;
  made->line = at->line;
  made->scope = at->scope;
}

void reduce(Region_Work &W, BB *ph) {
  // Every candidate gets its private TN in the pre-header, operands first.
  std::unordered_map<int32_t, TN *> now;  // the value at the pre-header
  Bits needed;
  for (auto it = W.order.rbegin(); it != W.order.rend(); ++it) {
    const Cand &k = W.cands.at(*it);
    if (!k.reduced() && !needed.test((size_t)*it)) continue;
    needed.set((size_t)*it);
    needed.set((size_t)k.ins->ops[k.lin]->number);
  }
  for (int32_t c : W.order) {
    if (!needed.test((size_t)c)) continue;
    Cand &k = W.cands.at(c);
    TN *ops[2] = {k.ins->ops[0], k.ins->ops[1]};
    const TN *l = ops[k.lin];
    if (auto it = now.find(l->number); it != now.end()) ops[k.lin] = it->second;
    INS *I = Gen_Op_INS(k.ins->source, k.ins->opcode, nullptr, 4, true, false, 2, ops[0], ops[1]);
    k.priv = I->result;
    now[c] = k.priv;
    INSCH *last = ph->last;
    INSCH *made = Insert_INS(I, nullptr, ph, false, nullptr);
    made->line = last ? last->line : ph->last_line;
    made->scope = last ? last->scope : nullptr;
  }
  // A candidate of a derived variable d (copies of x) has a twin holding
  // coef * x + b: priv + coef * (x - d) in the pre-header, stepped with x;
  // every copy d = x also copies the twin into priv.
  std::unordered_map<int32_t, TN *> twin;
  for (int32_t c : W.order) {
    Cand &k = W.cands.at(c);
    auto d = W.derived.find(k.var->number);
    if (!k.reduced() || d == W.derived.end()) continue;
    ND *src = k.ins->source;
    TN *x = const_cast<TN *>(d->second.base), *v = const_cast<TN *>(k.var);
    INS *diff = Gen_Op_INS(src, OP_ISUB, nullptr, 4, true, false, 2, x, v);
    INS *scaled = Gen_Op_INS(src, OP_IMPY, nullptr, 4, true, false, 2, diff->result, Gen_Lit_TN(k.coef, 4));
    INS *sum = Gen_Op_INS(src, OP_IADD, nullptr, 4, true, false, 2, k.priv, scaled->result);
    for (INS *I : {diff, scaled, sum}) insert_after(ph, ph->last, I);
    twin[c] = sum->result;
    for (const auto &[bb, copy] : d->second.copies) {
      insert_after(bb, copy, make_copy(src, sum->result, k.priv));
      Note_Changed_Block(bb);
    }
  }
  Note_Changed_Block(ph);
  // Stepped after every update of the variable.
  for (int32_t c : W.order) {
    Cand &k = W.cands.at(c);
    if (!k.reduced()) continue;
    TN *stepped = twin.count(c) ? twin[c] : k.priv;
    for (const Update &u : W.updates.at(stepped_by(W, k.var)->number)) {
      const int32_t step = (int32_t)((uint32_t)k.coef * (uint32_t)u.step);
      TN *lit = Gen_Lit_TN(step, 4);
      INS *add = Gen_Op_INS(k.ins->source, OP_IADD, nullptr, 4, true, false, 2, stepped, lit);
      INS *copy = make_copy(k.ins->source, add->result, stepped);
      insert_after(u.bb, u.copy, copy);
      insert_after(u.bb, u.copy, add);
    }
  }
  // The computations in the region: a copy of the private TN where the
  // value is read elsewhere, nothing where only candidates read it.
  for (BB *bb : W.blocks)
    Each_Link(bb, [&](INSCH *l) {
      TN *c = l->ins->result;
      if (!c) return;
      auto it = W.cands.find(c->number);
      if (it == W.cands.end() || it->second.ins != l->ins || it->second.kept()) return;
      if (it->second.reduced()) l->ins = make_copy(l->ins->source, it->second.priv, c);
      else Delete_INS(bb, l);
    });
  for (int32_t c : W.order) Touched.set((size_t)c);
  for (const auto &[v, list] : W.updates) Touched.set((size_t)v);
  for (const auto &[v, d] : W.derived) Touched.set((size_t)v);
}

bool steps_fit(const Region_Work &W) {
  for (int32_t c : W.order) {
    const Cand &k = W.cands.at(c);
    if (!k.reduced()) continue;
    if (W.derived.count(k.var->number) && !Targ_Imm_Fits_Op(OP_IMPY, k.coef)) return false;
    for (const Update &u : W.updates.at(stepped_by(W, k.var)->number))
      if (!Targ_Imm_Fits_Op(OP_IADD, (int32_t)((uint32_t)k.coef * (uint32_t)u.step))) return false;
  }
  return true;
}

// The exit tests x cc L (L a literal) of a region whose variable x has a
// reduced candidate n = a * x + b become n cc H, H = n + a * (L - x)
// computed in the pre-header; a negative a exchanges the sides. The
// values are taken not to wrap between the pre-header and the test; a
// bound more than 2^24 away is left alone.
int replace_exit_tests(Region_Work &W, BB *ph) {
  int replaced = 0;
  for (BB *bb : W.blocks) {
    if (bb->kind != BB_LOGIF || !bb->left || !bb->right) continue;
    for (int side = 0; side < 2; ++side) {
      TN *&xs = side == 0 ? bb->left : bb->right;
      TN *&ls = side == 0 ? bb->right : bb->left;
      if (!value_lit(ls) || !W.updates.count(xs->number)) continue;
      const Cand *pick = nullptr;
      for (int32_t c : W.order) {
        const Cand &k = W.cands.at(c);
        if (k.reduced() && k.var == xs && k.coef != 0 && k.coef != INT32_MIN) {
          pick = &k;
          break;
        }
      }
      if (!pick) break;
      const int64_t span = (int64_t)pick->coef * ls->value;
      if (span > (1 << 24) || span < -(1 << 24) || !Targ_Imm_Fits_Op(OP_ISUB, ls->value) ||
          !Targ_Imm_Fits_Op(OP_IMPY, -pick->coef))
        break;
      ND *src = pick->ins->source;
      INS *d = Gen_Op_INS(src, OP_ISUB, nullptr, 4, true, false, 2, xs, ls);
      INS *m = Gen_Op_INS(src, OP_IMPY, nullptr, 4, true, false, 2, d->result, Gen_Lit_TN(-pick->coef, 4));
      INS *h = Gen_Op_INS(src, OP_IADD, nullptr, 4, true, false, 2, pick->priv, m->result);
      for (INS *I : {d, m, h}) insert_after(ph, ph->last, I);
      if (pick->coef > 0) {
        xs = pick->priv;
        ls = h->result;
      } else {
        xs = h->result;
        ls = pick->priv;
      }
      ++replaced;
      break;
    }
  }
  return replaced;
}

}  // namespace

int Reduce_Induction_Strength(bool replace_ivs) {
  const size_t nr = RG.rgns.size();
  if (nr <= 1) return 0;
  D = Defs{};
  Touched = Bits{};
  RM = Routine_Maps{};
  build_maps();
  for (BB *bb = PU().first_bb; bb; bb = bb->next)
    Each_Link(bb, [](INSCH *l) {
      D.note(l->ins->result, l->ins);
      if (const TN *d = copy_dest(l->ins)) D.note(d, l->ins);
    });
  int reduced = 0;
  for (size_t r = nr; r-- > 1;) {
    const RGN &g = RG.rgns[r];
    if (g.flags & RGN_IMPROPER) continue;
    Region_Work W;
    W.r = (int32_t)r;
    W.blocks = region_blocks(W.r);
    find_basic_ivs(W);
    if (W.updates.empty()) continue;
    find_candidates(W);
    if (W.cands.empty()) continue;
    find_readers(W);
    if (!worth_it(W) || !steps_fit(W)) continue;
    BB *ph = Region_Pre_Header(W.r);
    if (!ph) continue;
    reduce(W, ph);
    if (replace_ivs) replace_exit_tests(W, ph);
    ++reduced;
  }
  D = Defs{};
  Touched = Bits{};
  RM = Routine_Maps{};
  return reduced;
}
