#include "cor/opt/cross_iteration_loads.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "com/ir/acir.h"
#include "com/ir/bitvec.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/tn.h"
#include "cor/opt/alias.h"
#include "cor/opt/flow_free.h"
#include "cor/opt/mri.h"
#include "cor/opt/opt_flowgraph.h"
#include "cor/opt/opt_ins.h"
#include "cor/opt/regions.h"
#include "pwr/com/irb/targ_hooks.h"

namespace {

// A loop with more blocks or loads than this is left alone: the
// dominators are worked out by plain sets.
constexpr size_t MAX_BLOCKS = 256;
constexpr size_t MAX_LOADS = 512;

// A value modulo 2^32 as a sum of terms, each a coefficient times the
// value a TN held when the iteration began (key: its number) or times a
// symbol's address (key below 0), plus a constant; unknown when it is no
// such sum. Addresses are 32 bits, so two addresses of accesses that run
// are the same place exactly when their sums agree modulo 2^32.
struct Form {
  bool known = true;
  uint32_t k = 0;
  std::vector<std::pair<int32_t, uint32_t>> terms;  // by key, no zero coefficient
};

Form unknown_form() {
  Form f;
  f.known = false;
  return f;
}
Form constant_form(uint32_t k) {
  Form f;
  f.k = k;
  return f;
}
Form term_form(int32_t key) {
  Form f;
  f.terms.push_back({key, 1});
  return f;
}

// a + m * b
Form combine(const Form &a, const Form &b, uint32_t m) {
  if (!a.known || !b.known) return unknown_form();
  Form f;
  f.k = a.k + m * b.k;
  size_t i = 0, j = 0;
  while (i < a.terms.size() || j < b.terms.size()) {
    std::pair<int32_t, uint32_t> t;
    if (j == b.terms.size() || (i < a.terms.size() && a.terms[i].first < b.terms[j].first)) {
      t = a.terms[i++];
    } else if (i == a.terms.size() || b.terms[j].first < a.terms[i].first) {
      t = {b.terms[j].first, m * b.terms[j].second};
      ++j;
    } else {
      t = {a.terms[i].first, a.terms[i].second + m * b.terms[j].second};
      ++i;
      ++j;
    }
    if (t.second) f.terms.push_back(t);
  }
  return f;
}
bool is_constant(const Form &f) { return f.known && f.terms.empty(); }

bool is_store(const INS *I) { return I->result && (I->result->flags & TN_STORE); }
bool real(const TN *t) { return t && !(t->flags & TN_LIT) && t->number > 1; }

bool pairable_load(const INS *I) {
  if (!Is_Plain_Load(I->opcode)) return false;
  const TN *c = I->result;
  if (!real(c) || !(c->flags & TN_LOAD) ||
      (c->flags & (TN_RADICAL | TN_VOLATILE | TN_VOLATILE_MEM | TN_UNALIGNED | TN_PARM | TN_ARG)))
    return false;
  if ((c->flags & TN_XTN) && c->xtn && (c->xtn->flags & XTN_VOL)) return false;
  if (I->count < 1 || I->count > 2 || !real(I->ops[0])) return false;
  return I->count == 1 || I->ops[1];
}

// What the loop's instructions make of the TNs, walked in the order of
// the blocks every iteration runs.
struct Load {
  BB *bb;
  INSCH *link;
  size_t chain;  // index of its block on the chain
  size_t pos;    // its place in the walk
  Form addr;
  bool as_entry;  // its operands hold the values they had when the iteration began
};

struct Loop {
  int32_t r = 0, header = 0;
  std::vector<int32_t> blocks, chain;
  std::vector<char> in;
  std::unordered_set<int32_t> off_defs;  // TNs blocks off the chain define
  std::unordered_map<int32_t, int> defs;  // per TN: the links that define it
  std::unordered_map<int32_t, TN *> tn_of;
  // Blocks off the chain run after the deepest chain block above them:
  // their reads and stores are placed by that block's chain index.
  std::vector<const INS *> stores;
  std::vector<std::pair<const INS *, size_t>> chain_stores, off_stores;  // with their places
  std::unordered_map<int32_t, size_t> first_read, off_reads;            // per TN: the first place
  std::vector<Load> loads;
  std::vector<std::pair<int32_t, size_t>> off_blocks;  // with the chain index above them
  std::unordered_map<int32_t, Form> cur;
  size_t first_exit = 0;  // the chain index after whose block the loop may first be left
  // Calls (when the pass lets them in): their MOD vectors, and where the
  // first of them may leave the routine (a load after it runs only when it
  // returns): the walk's place of the first on the chain, the first chain
  // index whose blocks run after one off the chain.
  bool calls_ok = false;
  std::vector<const BV *> call_mods;
  size_t first_call_pos = SIZE_MAX, first_call_chain = SIZE_MAX;
};

std::unordered_map<std::string, int32_t> Sym_Keys;

// A symbol literal's form: "((arr)+8)" is arr's address plus 8.
Form symbol_form(const char *sym) {
  std::string name = sym ? sym : "";
  int64_t off = 0;
  if (name.size() > 4 && name.compare(0, 2, "((") == 0) {
    const size_t close = name.find(')');
    if (close != std::string::npos && close + 2 < name.size() && (name[close + 1] == '+' || name[close + 1] == '-') &&
        name.back() == ')') {
      const std::string digits = name.substr(close + 2, name.size() - close - 3);
      if (!digits.empty() && digits.size() < 10 && digits.find_first_not_of("0123456789") == std::string::npos) {
        off = std::strtoll(digits.c_str(), nullptr, 10);
        if (name[close + 1] == '-') off = -off;
        name = name.substr(2, close - 2);
      }
    }
  }
  auto it = Sym_Keys.emplace(name, -(int32_t)Sym_Keys.size() - 1).first;
  Form f = term_form(it->second);
  f.k = (uint32_t)off;
  return f;
}

Form eval(Loop &L, TN *t) {
  if (!t) return unknown_form();
  if (t->flags & TN_LIT) {
    if (t->flags & TN_FLOAT) return unknown_form();
    if (t->flags & TN_HAS_VALUE) return constant_form((uint32_t)t->value);
    return t->sym ? symbol_form(t->sym) : unknown_form();
  }
  auto it = L.cur.find(t->number);
  if (it != L.cur.end()) return it->second;
  L.tn_of[t->number] = t;
  return term_form(t->number);
}

// The form of what the instruction computes.
Form compute(Loop &L, const INS *I) {
  const int op = I->opcode;
  auto opnd = [&](int i) { return i < I->count ? eval(L, I->ops[i]) : unknown_form(); };
  switch (op) {
    case OP_COPY: case OP_UCOPY: case OP_COPY4S: case OP_COPY4Z: case OP_ZEXT48: case OP_SEXT48: case OP_ILDLIT:
      return I->count == 1 ? opnd(0) : unknown_form();
    case OP_IADD: case OP_UADD:
      return I->count == 2 ? combine(opnd(0), opnd(1), 1) : unknown_form();
    case OP_ISUB: case OP_USUB:
      return I->count == 2 ? combine(opnd(0), opnd(1), 0u - 1u) : unknown_form();
    case OP_REVISUB:
      return I->count == 2 ? combine(opnd(1), opnd(0), 0u - 1u) : unknown_form();
    case OP_IMPY: case OP_UMPY: {
      if (I->count != 2 || (I->result->flags & TN_FLOAT)) return unknown_form();
      const Form a = opnd(0), b = opnd(1);
      if (is_constant(a)) return combine(constant_form(0), b, a.k);
      if (is_constant(b)) return combine(constant_form(0), a, b.k);
      return unknown_form();
    }
    case OP_LSHL: case OP_ASHL: {
      if (I->count != 2) return unknown_form();
      const Form s = opnd(1);
      if (!is_constant(s) || s.k > 31) return unknown_form();
      return combine(constant_form(0), opnd(0), 1u << s.k);
    }
    default:
      return unknown_form();
  }
}

bool is_call(const INS *I) {
  switch (I->opcode) {
    case OP_CALL: case OP_CALL2: case OP_VCALL: case OP_INITCALL:
      return true;
    default:
      return false;
  }
}

// Instructions that may leave the loop, touch memory in ways the alias
// records do not tell, or write an operand; a call, when the pass reads
// what it changes, is none of them.
bool stops_loop(const Loop &L, const INS *I) {
  if (L.calls_ok && is_call(I)) return false;
  if (Is_Call_Or_Asm(I->opcode)) return true;
  const char *name = Op_Name(I->opcode);
  if (!name || std::strstr(name, "UPDATE")) return true;
  if (is_store(I)) return false;
  if (MINS_Stores(I) || MINS_Has_Side_Effect(I)) return true;
  const TN *c = I->result;
  return c && (c->flags & TN_VOLATILE_MEM);
}

void note_def(Loop &L, TN *t, bool off_chain) {
  if (!real(t)) return;
  ++L.defs[t->number];
  if (off_chain) L.off_defs.insert(t->number);
}

// The TNs a block's ending reads.
template <class F>
void branch_reads(const BB *bb, F f) {
  if (bb->kind == BB_LOGIF) {
    f(bb->left);
    f(bb->right);
  } else if (bb->kind == BB_VARGOTO) {
    f(bb->selector);
  }
}

template <class F>
void operand_reads(const INS *I, F f) {
  const int n = I->opcode == OP_REGCOPY ? 1 : I->count;
  for (int i = 0; i < n; ++i) f(I->ops[i]);
}

void walk_block(Loop &L, BB *bb, size_t chain, size_t &pos) {
  auto read = [&](const TN *t) {
    if (real(t)) L.first_read.emplace(t->number, pos);
  };
  Each_Link(bb, [&](INSCH *l) {
    const INS *I = l->ins;
    ++pos;
    operand_reads(I, read);
    if (is_store(I)) L.chain_stores.push_back({I, pos});
    if (is_call(I)) L.first_call_pos = std::min(L.first_call_pos, pos);
    if (I->opcode == OP_REGCOPY && I->count >= 2) {
      if (real(I->ops[1])) L.cur[I->ops[1]->number] = eval(L, I->ops[0]);
      return;
    }
    TN *c = I->result;
    if (!real(c) || is_store(I)) return;
    if (pairable_load(I) && L.loads.size() < MAX_LOADS) {
      Form a = eval(L, I->ops[0]);
      if (I->count == 2) a = combine(a, eval(L, I->ops[1]), 1);
      bool as_entry = true;
      for (int i = 0; i < I->count; ++i)
        if (real(I->ops[i]) && L.cur.count(I->ops[i]->number)) as_entry = false;
      L.loads.push_back({bb, l, chain, pos, a, as_entry});
    }
    L.cur[c->number] = (c->flags & TN_LOAD) ? unknown_form() : compute(L, I);
  });
  ++pos;
  branch_reads(bb, read);
}

// The loop's blocks, the chain of blocks every iteration that goes on
// runs (each dominates every latch), in order; false when the loop is not
// one this pass reads.
bool build_loop(Loop &L, int32_t r, bool calls_ok) {
  L.calls_ok = calls_ok;
  const RGN &g = RG.rgns[(size_t)r];
  if (!(g.flags & RGN_INNERMOST) || (g.flags & RGN_IMPROPER)) return false;
  L.r = r;
  L.header = RG.old_bbnum[(size_t)g.hdrbbnum];
  if (L.header < 1 || L.header > OFG.n) return false;
  std::vector<BB *> hidden;
  if (!Made_Blocks_Inside(r, hidden) || !hidden.empty()) return false;
  L.in.assign((size_t)OFG.n + 2, 0);
  for (int32_t b = 1; b <= OFG.n; ++b)
    if (Block_In_Region(b, r)) {
      L.in[(size_t)b] = 1;
      L.blocks.push_back(b);
    }
  const size_t n = L.blocks.size();
  if (n == 0 || n > MAX_BLOCKS) return false;
  std::unordered_map<int32_t, size_t> at;
  for (size_t i = 0; i < n; ++i) at[L.blocks[i]] = i;
  const size_t h = at.count(L.header) ? at[L.header] : n;
  if (h == n) return false;
  // Dominators inside the loop, from the header.
  std::vector<std::vector<char>> dom(n, std::vector<char>(n, 1));
  dom[h].assign(n, 0);
  dom[h][h] = 1;
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t i = 0; i < n; ++i) {
      if (i == h) continue;
      std::vector<char> d(n, 1);
      bool any = false;
      for (int32_t p : OFG.preds[(size_t)L.blocks[i]]) {
        if (p < 1 || p > OFG.n || !L.in[(size_t)p]) return false;  // a second way in
        any = true;
        const std::vector<char> &dp = dom[at[p]];
        for (size_t k = 0; k < n; ++k) d[k] &= dp[k];
      }
      if (!any) return false;
      d[i] = 1;
      if (d != dom[i]) {
        dom[i] = std::move(d);
        changed = true;
      }
    }
  }
  std::vector<size_t> latches;
  for (size_t i = 0; i < n; ++i) {
    BB *bb = OFG.bbs[(size_t)L.blocks[i]];
    if (bb->kind != BB_GOTO && bb->kind != BB_LOGIF && bb->kind != BB_VARGOTO) return false;
    for (int32_t s : OFG.succs[(size_t)L.blocks[i]]) {
      if (s < 1 || s > OFG.n) return false;
      if (s == L.header) latches.push_back(i);
    }
  }
  if (latches.empty()) return false;
  std::vector<size_t> chain;
  for (size_t i = 0; i < n; ++i) {
    bool all = true;
    for (size_t x : latches) all = all && dom[x][i];
    if (all) chain.push_back(i);
  }
  auto depth = [&](size_t i) { return std::count(dom[i].begin(), dom[i].end(), 1); };
  std::sort(chain.begin(), chain.end(), [&](size_t a, size_t b) { return depth(a) < depth(b); });
  std::vector<long> chain_at(n, -1);
  for (size_t c = 0; c < chain.size(); ++c) {
    chain_at[chain[c]] = (long)c;
    L.chain.push_back(L.blocks[chain[c]]);
  }
  std::vector<size_t> above(n, 0);
  for (size_t i = 0; i < n; ++i)
    for (size_t k = 0; k < chain.size(); ++k)
      if (dom[i][chain[k]]) above[i] = k;
  // Where the loop may first be left: after the block of an exit on the
  // chain, or after the deepest chain block above an exit off it.
  L.first_exit = chain.size();
  for (size_t i = 0; i < n; ++i) {
    bool exits = false;
    for (int32_t s : OFG.succs[(size_t)L.blocks[i]]) exits = exits || !L.in[(size_t)s];
    if (exits) L.first_exit = std::min(L.first_exit, above[i]);
  }
  // Definitions, stores and what stops the pass.
  for (size_t i = 0; i < n; ++i) {
    bool stop = false;
    const bool off = chain_at[i] < 0;
    auto off_read = [&](const TN *t) {
      if (!off || !real(t)) return;
      auto [it, fresh] = L.off_reads.emplace(t->number, above[i]);
      if (!fresh) it->second = std::min(it->second, above[i]);
    };
    BB *bb = OFG.bbs[(size_t)L.blocks[i]];
    if (off) L.off_blocks.push_back({L.blocks[i], above[i]});
    Each_Link(bb, [&](INSCH *l) {
      const INS *I = l->ins;
      if (stops_loop(L, I)) stop = true;
      operand_reads(I, off_read);
      if (is_call(I)) {
        // Its vector says what memory it may write; the TNs it names and
        // the registers it changes are defined by it.
        if (I->opcode != OP_INITCALL) L.call_mods.push_back(Call_MOD_Vec(I->result));
        if (off) L.first_call_chain = std::min(L.first_call_chain, above[i] + 1);
        for (int k = 0; k < I->count; ++k) note_def(L, I->ops[k], off);
      }
      if (is_store(I)) {
        L.stores.push_back(I);
        if (off) L.off_stores.push_back({I, above[i]});
      } else {
        note_def(L, I->result, off);
      }
      if (I->opcode == OP_REGCOPY && I->count >= 2) note_def(L, I->ops[1], off);
    });
    branch_reads(bb, off_read);
    if (stop) return false;
  }
  // A register the calls change holds no value the walk could follow.
  if (!L.call_mods.empty())
    for (int32_t b : L.blocks) {
      bool changed = false;
      Each_Link(OFG.bbs[(size_t)b], [&](INSCH *l) {
        operand_reads(l->ins, [&](const TN *t) { changed = changed || (real(t) && Call_Changes_Register(t)); });
      });
      branch_reads(OFG.bbs[(size_t)b], [&](const TN *t) { changed = changed || (real(t) && Call_Changes_Register(t)); });
      if (changed) return false;
    }
  // The walk: what blocks off the chain define is unknown after them.
  size_t pos = 0;
  for (size_t c = 0; c < L.chain.size(); ++c) {
    if (c > 0)
      for (int32_t t : L.off_defs) L.cur[t] = unknown_form();
    walk_block(L, OFG.bbs[(size_t)L.chain[c]], c, pos);
  }
  for (int32_t t : L.off_defs) L.cur[t] = unknown_form();
  return !L.loads.empty();
}

// Whether t and u hold the same value (modulo 2^32) when the loop is
// entered: the last assignment of either on the way in, through the
// blocks that alone lead into the header, copies the other.
bool equal_on_entry(const Loop &L, int32_t t, int32_t u) {
  std::vector<BB *> way;
  if (BB *ph = Made_Pre_Header(L.r)) way.push_back(ph);
  int32_t b = -1;
  for (int32_t p : OFG.preds[(size_t)L.header])
    if (p >= 1 && p <= OFG.n && !L.in[(size_t)p]) {
      if (b >= 0) return false;
      b = p;
    }
  for (int steps = 0; b >= 1 && b <= OFG.n && steps < 8; ++steps) {
    way.push_back(OFG.bbs[(size_t)b]);
    const auto &preds = OFG.preds[(size_t)b];
    b = preds.size() == 1 ? preds[0] : -1;
  }
  for (BB *bb : way) {
    for (INSCH *l = bb->last; l; l = l == bb->first ? nullptr : l->prev) {
      const INS *I = l->ins;
      if (!I) continue;
      const TN *d = I->opcode == OP_REGCOPY && I->count >= 2 ? I->ops[1] : I->result;
      if (Is_Call_Or_Asm(I->opcode)) return false;
      if (!d || (d->number != t && d->number != u)) continue;
      const int32_t other = d->number == t ? u : t;
      switch (I->opcode) {
        case OP_REGCOPY: case OP_COPY: case OP_UCOPY: case OP_COPY4S: case OP_COPY4Z: case OP_ZEXT48: case OP_SEXT48:
          return I->count >= 1 && I->ops[0] && I->ops[0]->number == other && !(I->ops[0]->flags & TN_LIT);
        default:
          return false;
      }
    }
  }
  return false;
}

// How far the form moves from one iteration to the next; false when a
// term's TN changes other than by a constant step. A TN that ends the
// iteration as a copy of a stepped TN, and holds its value on entry,
// steps with it.
bool advance(const Loop &L, const Form &f, uint32_t *adv) {
  if (!f.known) return false;
  uint32_t a = 0;
  for (const auto &[key, coef] : f.terms) {
    if (key < 0 || !L.defs.count(key)) continue;  // a symbol, or not changed in the loop
    const auto it = L.cur.find(key);
    if (it == L.cur.end() || !it->second.known) return false;
    const Form &e = it->second;
    if (e.terms.size() != 1 || e.terms[0].second != 1) return false;
    const int32_t u = e.terms[0].first;
    if (u != key) {
      const auto iu = L.cur.find(u);
      if (u < 0 || iu == L.cur.end() || iu->second.k != e.k || iu->second.terms != e.terms ||
          !equal_on_entry(L, key, u))
        return false;
    }
    a += coef * e.k;
  }
  *adv = a;
  return true;
}

bool defined_once(const Loop &L, const TN *t) {
  const auto it = L.defs.find(t->number);
  return it != L.defs.end() && it->second == 1;
}

// Whether a call of the loop may write what the load reads.
bool call_may_write(const Loop &L, const TN *load) {
  for (const BV *mod : L.call_mods)
    if (!Call_Spares_TN(mod, load)) return true;
  return false;
}

// Whether the load may run in the pre-header: it cannot fault, or every
// iteration that goes on reaches it (no exit and no call that may not
// return comes before it).
bool runs_first(const Loop &L, const Load &A) {
  const bool reached = A.chain <= L.first_exit && A.pos < L.first_call_pos && A.chain < L.first_call_chain;
  return reached || Load_Cannot_Fault(A.link->ins);
}

bool may_write(const std::vector<const INS *> &stores, const TN *load) {
  for (const INS *S : stores) {
    const TN *c = S->result;
    const BV *set = (c->flags & TN_XTN) && c->xtn ? c->xtn->aliases : nullptr;
    if (!set || (load->number < set->bits && BV_Test(load->number, set))) return true;
  }
  return false;
}

// A form the pre-header can compute in 32 bits: TN terms of 4 bytes and
// coefficients and a constant that fit the instructions.
bool computable(const Loop &L, const Form &f) {
  if (!f.known || f.terms.empty()) return false;
  for (const auto &[key, coef] : f.terms) {
    if (key < 0) return false;
    const auto it = L.tn_of.find(key);
    if (it == L.tn_of.end() || it->second->size != 4 || (it->second->flags & (TN_FLOAT | TN_VECTOR))) return false;
    if (coef != 1 && !Targ_Imm_Fits_Op(OP_IMPY, (int32_t)coef)) return false;
  }
  return f.k == 0 || Targ_Imm_Fits_Op(OP_IADD, (int32_t)f.k);
}

INSCH *append(BB *bb, INS *I, const INSCH *like) {
  INSCH *last = bb->last;
  INSCH *made = Insert_INS(I, nullptr, bb, false, nullptr);
  made->line = last ? last->line : like->line;
  made->scope = last ? last->scope : like->scope;
  return made;
}

// The 32-bit address the form gives, zero-extended as addresses are, at
// the end of the pre-header.
TN *compute_in(BB *ph, const Loop &L, const Form &f, ND *src, const INSCH *like) {
  TN *acc = nullptr;
  for (const auto &[key, coef] : f.terms) {
    TN *v = L.tn_of.at(key);
    if (coef != 1) v = append(ph, Gen_Op_INS(src, OP_IMPY, nullptr, 4, true, false, 2, v, Gen_Lit_TN((int32_t)coef, 4)), like)->ins->result;
    acc = acc ? append(ph, Gen_Op_INS(src, OP_IADD, nullptr, 4, true, false, 2, acc, v), like)->ins->result : v;
  }
  if (f.k) acc = append(ph, Gen_Op_INS(src, OP_IADD, nullptr, 4, true, false, 2, acc, Gen_Lit_TN((int32_t)f.k, 4)), like)->ins->result;
  return append(ph, Gen_Op_INS(src, OP_ZEXT48, nullptr, 4, true, false, 1, acc), like)->ins->result;
}

struct Pair {
  size_t p, q;  // p reads in the next iteration what q reads in this one
};

}  // namespace

int Hoist_Loads_Across_Iterations() {
  int hoisted = 0;
  for (size_t r = 1; r < RG.rgns.size(); ++r) {
    Loop L;
    Sym_Keys.clear();
    if (!build_loop(L, (int32_t)r, true) || L.loads.size() < 2) continue;
    // Each load carries its value to at most one other.
    std::vector<Pair> pairs;
    std::vector<char> used_q(L.loads.size(), 0);
    for (size_t a = 0; a < L.loads.size(); ++a) {
      const Load &P = L.loads[a];
      const INS *PI = P.link->ins;
      uint32_t adv = 0;
      if (!advance(L, P.addr, &adv) || adv == 0) continue;
      if (!runs_first(L, P)) continue;
      if (!defined_once(L, PI->result) || may_write(L.stores, PI->result) || call_may_write(L, PI->result)) continue;
      for (size_t b = 0; b < L.loads.size(); ++b) {
        if (b == a || used_q[b]) continue;
        const Load &Q = L.loads[b];
        const INS *QI = Q.link->ins;
        if (QI->opcode != PI->opcode || QI->result->size != PI->result->size || QI->result == PI->result) continue;
        const Form d = combine(Q.addr, P.addr, 0u - 1u);
        if (!is_constant(d) || d.k != adv) continue;
        if (!defined_once(L, QI->result) || may_write(L.stores, QI->result) || call_may_write(L, QI->result))
          continue;
        pairs.push_back({a, b});
        used_q[b] = 1;
        break;
      }
    }
    if (pairs.empty()) continue;
    BB *ph = nullptr;
    for (const Pair &pr : pairs) {
      const Load &P = L.loads[pr.p], &Q = L.loads[pr.q];
      INS *PI = P.link->ins;
      TN *o1 = PI->count == 2 ? PI->ops[1] : nullptr;
      const bool keep_disp = o1 && (o1->flags & TN_LIT);
      // The base: the address less a literal displacement; the first
      // operand itself when it still holds its value from the start of
      // the iteration.
      Form base = keep_disp ? combine(P.addr, eval(L, o1), 0u - 1u) : P.addr;
      const bool as_is = (keep_disp || PI->count == 1) && base.known && base.terms.size() == 1 && base.k == 0 &&
                         base.terms[0].first == PI->ops[0]->number && base.terms[0].second == 1;
      if (!as_is && !computable(L, base)) continue;
      if (!ph && !(ph = Region_Pre_Header(L.r))) break;
      ND *src = PI->source;
      TN *b0 = as_is ? PI->ops[0] : compute_in(ph, L, base, src, P.link);
      INS *first = keep_disp ? Gen_Op_INS(src, PI->opcode, nullptr, PI->result->size, true, false, 2, b0, o1)
                             : Gen_Op_INS(src, PI->opcode, nullptr, PI->result->size, true, false, 1, b0);
      // t keeps the load flag, so the passes after treat it as memory
      // might change it; no alias record names it.
      TN *t = first->result;
      append(ph, first, P.link);
      Note_Changed_Block(ph);
      TN *p = PI->result, *q = Q.link->ins->result;
      INS *take = Gen_Op_INS(src, OP_REGCOPY, nullptr, p->size, true, true, 2, t, p);
      take->result->flags |= TN_DUMMY;
      INS *pass = Gen_Op_INS(Q.link->ins->source, OP_REGCOPY, nullptr, t->size, true, true, 2, q, t);
      pass->result->flags |= TN_DUMMY;
      // The new value goes into t after both loads have read.
      const Load &later = P.pos > Q.pos ? P : Q;
      P.link->ins = take;
      const bool last = later.link == later.bb->last;
      INSCH *made = Insert_INS(pass, later.link, later.bb, false, nullptr);
      if (last) later.bb->last = made;
      made->line = later.link->line;
      made->scope = later.link->scope;
      Note_Changed_Block(P.bb);
      Note_Changed_Block(Q.bb);
      ++hoisted;
    }
  }
  Sym_Keys.clear();
  return hoisted;
}

// The loop's one latch leaves it on a test of a TN the loop steps by 1 or
// -1 against a value the loop does not change: a loop the later steps
// give the count-register form.
bool counted_exit(Loop &L, const std::vector<BB *> &latches) {
  if (latches.size() != 1 || latches[0]->kind != BB_LOGIF || L.chain.empty() ||
      OFG.bbs[(size_t)L.chain.back()] != latches[0])
    return false;
  uint32_t a = 0, b = 0;
  const BB *x = latches[0];
  if (!advance(L, eval(L, x->left), &a) || !advance(L, eval(L, x->right), &b)) return false;
  return (a == 0 && (b == 1 || b == 0u - 1u)) || (b == 0 && (a == 1 || a == 0u - 1u));
}

bool leaves_loop(const Loop &L, int32_t b) {
  for (int32_t s : OFG.succs[(size_t)b])
    if (s < 1 || s > OFG.n || !L.in[(size_t)s]) return true;
  return false;
}

// Interleaved (-tt10,64): a load of a block of the chain from the third on
// is issued at the end of the chain block two before it, when nothing on
// the way (the rest of that block's chain, the blocks off the chain
// between, its own block before it) changes its operands, may write what
// it reads, reads or sets its value, or leaves the loop (a value live
// after the loop would change, and the load could fault).
bool interleavable(const Loop &L, const Load &A) {
  const INS *I = A.link->ins;
  const TN *v = I->result;
  if (A.chain < 2 || !defined_once(L, v)) return false;
  std::vector<int32_t> whole{L.chain[A.chain - 1]};
  for (const auto &[b, above] : L.off_blocks)
    if (above + 2 == A.chain || above + 1 == A.chain) whole.push_back(b);
  std::vector<const INS *> stores;
  bool ok = true;
  auto look = [&](const INS *J) {
    if (J == I) return;
    if (is_store(J)) stores.push_back(J);
    const TN *d = J->opcode == OP_REGCOPY && J->count >= 2 ? J->ops[1] : J->result;
    for (int i = 0; i < I->count; ++i) ok = ok && !(real(I->ops[i]) && (d == I->ops[i] || J->result == I->ops[i]));
    ok = ok && d != v && J->result != v;
    operand_reads(J, [&](const TN *t) { ok = ok && t != v; });
  };
  for (int32_t b : whole) Each_Link(OFG.bbs[(size_t)b], [&](INSCH *l) { look(l->ins); });
  for (INSCH *l = A.bb->first; l && l != A.link; l = l == A.bb->last ? nullptr : l->next) look(l->ins);
  whole.push_back(L.chain[A.chain - 2]);
  for (int32_t b : whole) {
    branch_reads(OFG.bbs[(size_t)b], [&](const TN *t) { ok = ok && t != v; });
    ok = ok && !leaves_loop(L, b);
  }
  return ok && !may_write(stores, v);
}

int Pipeline_Loop_Loads(bool header_only, bool interleaved) {
  int moved = 0;
  for (size_t r = 1; r < RG.rgns.size(); ++r) {
    Loop L;
    Sym_Keys.clear();
    if (!build_loop(L, (int32_t)r, false)) continue;
    std::vector<const Load *> picks;
    for (const Load &A : L.loads) {
      const INS *I = A.link->ins;
      const TN *v = I->result;
      if (!A.as_entry || (header_only && A.chain != 0)) continue;
      // Loaded at the start of every iteration, it must have been loaded
      // in every iteration before the loop may be left.
      if (A.chain > L.first_exit && !Load_Cannot_Fault(I)) continue;
      if (!defined_once(L, v)) continue;
      // Read before it is loaded.
      const auto rd = L.first_read.find(v->number);
      if (rd != L.first_read.end() && rd->second <= A.pos) continue;
      const auto ro = L.off_reads.find(v->number);
      if (ro != L.off_reads.end() && ro->second < A.chain) continue;
      // A store between the start of the iteration and the load.
      std::vector<const INS *> before;
      for (const auto &[S, at] : L.chain_stores)
        if (at < A.pos) before.push_back(S);
      for (const auto &[S, at] : L.off_stores)
        if (at < A.chain) before.push_back(S);
      if (may_write(before, v)) continue;
      picks.push_back(&A);
    }
    std::vector<std::pair<const Load *, BB *>> early;
    if (interleaved && !header_only)
      for (const Load &A : L.loads)
        if (std::find(picks.begin(), picks.end(), &A) == picks.end() && interleavable(L, A))
          early.push_back({&A, OFG.bbs[(size_t)L.chain[A.chain - 2]]});
    for (const auto &[A, target] : early) {
      INS *I = A->link->ins;
      INSCH like = *A->link;
      Delete_INS(A->bb, A->link);
      append(target, I, &like);
      Note_Changed_Block(A->bb);
      Note_Changed_Block(target);
      ++moved;
    }
    if (picks.empty()) continue;
    BB *ph = Region_Pre_Header(L.r);
    if (!ph) continue;
    // The next iteration's loads go on the way back to the header: at the
    // end of latches that only lead there, else in a block on those edges.
    std::vector<BB *> back;
    BB *h = OFG.bbs[(size_t)L.header];
    for (int32_t b : L.blocks)
      for (int32_t s : OFG.succs[(size_t)b])
        if (s == L.header) back.push_back(OFG.bbs[(size_t)b]);
    bool all_goto = true;
    for (BB *b : back) all_goto = all_goto && b->kind == BB_GOTO && b->target == h;
    if (!all_goto) {
      // The block on the back edge would cost a loop that counts to a
      // fixed limit its count-register form and its unrolling later on:
      // worth more than a load issued one iteration early.
      if (counted_exit(L, back)) continue;
      BB *land = Exit_Landing_Block(L.r, h);
      if (!land || land == h) continue;
      back.assign(1, land);
    }
    std::sort(back.begin(), back.end());
    back.erase(std::unique(back.begin(), back.end()), back.end());
    for (const Load *A : picks) {
      INS *I = A->link->ins;
      INSCH like = *A->link;
      Delete_INS(A->bb, A->link);
      append(ph, I, &like);
      for (BB *b : back) {
        append(b, I, &like);
        Note_Changed_Block(b);
      }
      Note_Changed_Block(A->bb);
      ++moved;
    }
    Note_Changed_Block(ph);
  }
  Sym_Keys.clear();
  return moved;
}
