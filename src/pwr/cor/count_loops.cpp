// Count-register loops (see count_loops.h).
//
// A loop is found from its pre-header P (the block right before the
// loop's first block H, entering it one loop level deeper) and its latch
// L, the last block, whose LOGIF branches back to H and falls out of the
// loop.  L's increments x = x + step are the candidates; the variable that
// L's test compares with an invariant bound must be one of them.  The trip
// count of the do-while form is computed at the end of P:
//   increasing, exclusive  (bound - start + step - 1) >> log2(step)
//   increasing, inclusive  ((bound - start) >> log2(step)) + 1
// and mirrored for decreasing steps; it is copied into the count register
// and L's test becomes "--bne0".  Under debug flag -tc46 the loads and
// stores through a stepped pointer first become their address-updating
// forms (lwzu, stwu ...), which take over the pointer's add where they can;
// without the flag, in optimised code, pointers stepped by the same literal
// share one register (share_pointer_steps), and a loop's one stepped
// pointer takes the address-updating forms only where its add goes.
// When nothing shows that the loop's test
// holds on entry, a guard block enters the loop with the count only when
// it does, and with a count of 1 (the body runs once) when it does not.
#include "pwr/cor/count_loops.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/memmgt.h"
#include "com/driver/not_built.h"
#include "com/driver/opt_gate.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/cflow.h"
#include "com/ir/opcodes.h"
#include "com/ir/print/ins_print.h"
#include "com/ir/pu_ir.h"
#include "com/ir/tn.h"
#include "com/irb/irb.h"
#include "cor/cg/expand.h"
#include "cor/gra/gra.h"
#include "cor/ra/ra_util.h"
#include "pwr/com/configur.h"
#include "pwr/cor/md/md.h"

namespace {

constexpr int COND_NE = 2;
constexpr int COND_DEC_BNE0 = 39;

struct Candidate {
  TN *tn;
  TN *step;
  TN *alt;       // the unextended value of a 32-bit variable in a 64-bit register
  INSCH *inc;
  bool dropped;
};

// A zero-trip guard still to be built: the loop's own test applied to the
// start value enters H with the count; otherwise the count is 1.
struct Guard {
  BB *pre, *head;
  int cond;
  TN *left, *right;
};

struct State {
  std::vector<std::vector<int32_t>> succs, preds;  // by block number
  std::vector<BB *> by_number;
  BB *pre = nullptr, *head = nullptr;
  int32_t block_count = 0;
  bool side_exit = false;
  bool intedge = false;
  bool negative_adds = false;
  std::vector<Candidate> cands;
  std::vector<Guard> guards;
  int converted = 0;
};
State S;

bool trace() { return Query_Trace_Flag(-6, 48) != 0; }

bool is_lit(const TN *tn) { return tn && (tn->flags & TN_LIT); }
bool lit_value(const TN *tn, int64_t *v) {
  if (!tn || !(tn->flags & TN_LIT) || !(tn->flags & TN_HAS_VALUE)) return false;
  *v = tn->value;
  return true;
}
bool is_call(const INS *ins) {
  return ins->opcode == OP_CALL || ins->opcode == OP_CALL2 || ins->opcode == OP_VCALL;
}
bool is_add(int op) { return op == OP_IADD || op == OP_UADD; }
bool is_sub(int op) { return op == OP_ISUB || op == OP_USUB; }

template <class F>
void each_link(BB *bb, F f) {
  for (INSCH *l = bb->first; l; l = l->next) {
    INSCH *next = l == bb->last ? nullptr : l->next;
    if (l->ins) f(l);
    if (!next) break;
  }
}

bool has_pred(const BB *bb, const BB *p) {
  const auto &v = S.preds[(size_t)bb->number];
  return std::find(v.begin(), v.end(), p->number) != v.end();
}

// The block after b in the chain, past blocks that are left over from
// earlier clean-ups: empty, unreachable and jumping nowhere. Such a block
// between a pre-header and its loop changes nothing of how they flow.
BB *next_live(const BB *b) {
  BB *n = b->next;
  while (n && !n->first && n->kind == BB_GOTO && !n->target && S.preds[(size_t)n->number].empty()) n = n->next;
  return n;
}

// The flow graph that global TN discovery has just built.
void take_edges() {
  const GRA_Tables &t = Gra_Tables();
  S.by_number = t.bb_by_number;
  S.succs = t.succs;
  S.preds = t.preds;
}

// The blocks of the current loop, H to L in chain order.
template <class F>
void each_loop_block(BB *head, BB *latch, F f) {
  for (BB *b = head; b; b = b->next) {
    f(b);
    if (b == latch) break;
  }
}

bool defined_in(BB *bb, const TN *tn) {
  bool found = false;
  each_link(bb, [&](INSCH *l) { found |= l->ins->result == tn; });
  return found;
}

// The last definition of tn in bb.
INSCH *last_def(BB *bb, const TN *tn) {
  INSCH *found = nullptr;
  each_link(bb, [&](INSCH *l) {
    if (l->ins->result == tn) found = l;
  });
  return found;
}

bool defined_in_loop(const TN *tn, BB *head, BB *latch, bool with_latch) {
  bool found = false;
  each_loop_block(head, latch, [&](BB *b) {
    if (b != latch || with_latch) found |= defined_in(b, tn);
  });
  return found;
}

bool invariant(const TN *tn, BB *latch) {
  if (!tn) return false;
  if (tn->flags & (TN_LIT | TN_INVARIANT)) return true;
  return !defined_in_loop(tn, S.head, latch, true);
}

// ---------------------------------------------------------------------------
// Loop recognition.

BB *recognise_loop(BB *b) {
  S.block_count = 1;
  S.side_exit = false;
  const int depth = b->nest;
  BB *header = nullptr;
  if ((b->kind == BB_GOTO || b->kind == BB_DOHEAD) && b->target && b->target->nest == depth + 1) {
    header = b->target;
  } else if (b->kind == BB_LOGIF && b->target && b->false_target) {
    if (b->target->nest == depth + 1 && b->false_target->nest == depth) header = b->target;
    else if (b->false_target->nest == depth + 1 && b->target->nest == depth) header = b->false_target;
  }
  if (header) {
    S.pre = b;
    S.head = header;
    return nullptr;
  }
  BB *p = S.pre;
  if (!p || b->kind != BB_LOGIF) return nullptr;
  // A loop of one block.
  if (b == next_live(p) && b == S.head) {
    BB *other = b->target == b ? b->false_target : b->false_target == b ? b->target : nullptr;
    if (other && other == b->next) {
      if ((b->flags | p->flags) & 0x400) return nullptr;
      const bool enters = ((p->kind == BB_GOTO || p->kind == BB_DOHEAD) && p->target == b) ||
                          (p->kind == BB_LOGIF && (p->target == b || p->false_target == b) && p->nest < b->nest);
      if (enters) {
        for (int32_t q : S.preds[(size_t)b->number])
          if (q != b->number && q != p->number) return nullptr;
        return p;
      }
    }
  }
  // A loop of several blocks.
  BB *h = S.head;
  if (!h || next_live(p) != h || !has_pred(h, b) || !has_pred(h, p) || S.preds[(size_t)h->number].size() != 2)
    return nullptr;
  BB *out = b->target == h ? b->false_target : b->false_target == h ? b->target : nullptr;
  if (!out || out->nest >= b->nest) return nullptr;
  int32_t walked = 0;
  BB *x = h;
  for (; x; x = x->next) {
    ++walked;
    if (x != h) {
      if (x->flags & BBF_ENTRY) return nullptr;
      for (int32_t q : S.preds[(size_t)x->number])
        if (q < h->number || q >= x->number) return nullptr;
    }
    if (x == b) break;
    if (x->kind == BB_RETURN) {
      S.side_exit = true;
    } else {
      for (int32_t s : S.succs[(size_t)x->number]) {
        if (s <= x->number) return nullptr;
        if (s > b->number) S.side_exit = true;
      }
    }
  }
  if (x != b || walked != b->number - h->number + 1) return nullptr;
  S.block_count = walked;
  return p;
}

// ---------------------------------------------------------------------------
// Candidates: the in-place increments of the latch.

INS *new_ins(ND *source, int opcode, TN *result, int n, TN *a, TN *b = nullptr) {
  INS *ins = n == 1 ? Gen_Op_INS(source, opcode, result, result->size, true, false, 1, a)
                    : Gen_Op_INS(source, opcode, result, result->size, true, false, 2, a, b);
  if (!result->definer) result->definer = ins;
  return ins;
}

ND *source_of(const TN *tn) { return tn ? TN_Value_Tree(tn) : nullptr; }

// x = x op s followed by t = x, for t = x op s followed by x = t (and its
// form with an extension between); later reads of t read x.
bool copy_cleanup(BB *latch, INSCH *k) {
  INS *i = k->ins;
  if (!(is_add(i->opcode) || is_sub(i->opcode)) || i->count != 2) return false;
  TN *t = i->result, *x = i->ops[0], *s = i->ops[1];
  if (!t || !x || t == x || s == x || s == t || is_lit(x)) return false;
  INSCH *n1 = k == latch->last ? nullptr : k->next;
  if (!n1 || !n1->ins) return false;
  std::vector<TN *> replace;
  INSCH *last = nullptr;
  if (n1->ins->opcode == OP_COPY && n1->ins->count == 1 && n1->ins->ops[0] == t && n1->ins->result == x) {
    INS *inc = Dup_INS(i), *cp = Dup_INS(n1->ins);
    inc->result = x;
    cp->result = t;
    cp->ops[0] = x;
    std::swap(inc->source, cp->source);
    k->ins = inc;
    n1->ins = cp;
    x->definer = inc;
    t->definer = cp;
    replace.push_back(t);
    last = n1;
  } else if ((n1->ins->opcode == OP_COPY4S || n1->ins->opcode == OP_COPY4Z) && n1->ins->count == 1 &&
             n1->ins->ops[0] == t) {
    INSCH *n2 = n1 == latch->last ? nullptr : n1->next;
    TN *u = n1->ins->result;
    if (!n2 || !n2->ins || n2->ins->opcode != OP_COPY || n2->ins->count != 1 || n2->ins->ops[0] != u ||
        n2->ins->result != x || u == x || u == t)
      return false;
    INS *inc = Dup_INS(i), *tx = Dup_INS(n2->ins), *ux = Dup_INS(n2->ins);
    inc->result = x;
    tx->opcode = OP_COPY;
    tx->result = t;
    tx->ops[0] = x;
    tx->source = n1->ins->source;
    ux->result = u;
    ux->ops[0] = x;
    INS *ext = nullptr;
    if (!S.intedge) {
      ext = Dup_INS(n1->ins);
      ext->ops[0] = x;
      ext->result = x;
    }
    k->ins = inc;
    n1->ins = tx;
    n2->ins = ux;
    x->definer = inc;
    t->definer = tx;
    u->definer = ux;
    if (ext) Insert_INS(ext, n1, latch, false, nullptr);
    replace.push_back(u);
    if (S.intedge) replace.push_back(t);
    last = n2;
  } else {
    return false;
  }
  // Later reads of the replaced TNs read x, until x or the TN is defined again.
  INSCH *l = last == latch->last ? nullptr : last->next;
  for (; l && !replace.empty(); l = l == latch->last ? nullptr : l->next) {
    INS *ins = l->ins;
    if (!ins) continue;
    bool reads = false;
    for (int j = 0; j < ins->count; ++j)
      reads |= std::find(replace.begin(), replace.end(), ins->ops[j]) != replace.end();
    if (reads) {
      INS *d = Dup_INS(ins);
      for (int j = 0; j < d->count; ++j)
        if (std::find(replace.begin(), replace.end(), d->ops[j]) != replace.end()) d->ops[j] = x;
      if (d->result && d->result->definer == ins) d->result->definer = d;
      l->ins = d;
      ins = d;
    }
    if (ins->result == x) {
      replace.clear();
      break;
    }
    replace.erase(std::remove(replace.begin(), replace.end(), ins->result), replace.end());
  }
  if (!l && !replace.empty())
    for (TN *r : replace) BB_Replace_Exit_TN(latch, r, x);
  return true;
}

// t = c op s, where c is a 32-bit copy or width extension of x made in
// the latch and x is what the following copy writes: x itself stands for
// c (the 32-bit values agree), so that the copy clean-up sees x's update.
void read_variable_itself(BB *latch, INSCH *k) {
  INS *i = k->ins;
  if (!Targ_GPR64 || !(is_add(i->opcode) || is_sub(i->opcode)) || i->count != 2) return;
  TN *c = i->ops[0];
  if (!c || is_lit(c) || c->size != 4) return;
  INSCH *n1 = k == latch->last ? nullptr : k->next;
  INSCH *n2 = n1 && n1 != latch->last ? n1->next : nullptr;
  if (!n1 || !n2 || !n1->ins || !n2->ins) return;
  if ((n1->ins->opcode != OP_COPY4S && n1->ins->opcode != OP_COPY4Z) || n1->ins->ops[0] != i->result) return;
  if (n2->ins->opcode != OP_COPY || n2->ins->count != 1 || n2->ins->ops[0] != n1->ins->result) return;
  TN *x = n2->ins->result;
  if (!x || x == c || x->size != 4) return;
  INSCH *d = nullptr;
  for (INSCH *l = k == latch->first ? nullptr : k->prev; l; l = l == latch->first ? nullptr : l->prev) {
    if (!l->ins) continue;
    if (l->ins->result == x) return;
    if (l->ins->result == c) {
      d = l;
      break;
    }
  }
  if (!d) return;
  const INS *def = d->ins;
  if ((def->opcode != OP_COPY && def->opcode != OP_COPY4S && def->opcode != OP_COPY4Z) || def->count != 1 ||
      def->ops[0] != x)
    return;
  INS *dup = Dup_INS(i);
  dup->ops[0] = x;
  if (i->result && i->result->definer == i) i->result->definer = dup;
  k->ins = dup;
}

void increment_test(BB *latch, INSCH *k) {
  read_variable_itself(latch, k);
  copy_cleanup(latch, k);
  INS *i = k->ins;
  if (!(is_add(i->opcode) || is_sub(i->opcode)) || i->count != 2) return;
  TN *x = i->ops[0], *s = i->ops[1];
  int64_t v = 0;
  const bool literal = lit_value(s, &v);
  if (is_sub(i->opcode) && !literal) return;
  if (!s || s->size > 8 || (s->size > 4 && !Targ_GPR64) || !invariant(s, latch)) return;
  if (is_lit(s) && !(literal && v >= -32768 && v <= 32767)) return;
  if (i->result != x || !x || is_lit(x)) return;
  if (is_sub(i->opcode)) {
    INS *add = Dup_INS(i);
    add->opcode = i->opcode == OP_ISUB ? OP_IADD : OP_UADD;
    add->ops[1] = Gen_Lit_TN((int32_t)-v, 4);
    k->ins = add;
    if (x->definer == i) x->definer = add;
    S.negative_adds = true;
  }
  for (const Candidate &c : S.cands)
    if (c.tn == x) return;
  S.cands.insert(S.cands.begin(), Candidate{x, k->ins->ops[1], nullptr, k, false});
}

// Drops the candidates that are not counted in place once per iteration.
void validate(BB *latch) {
  INSCH *prev = nullptr, *prev2 = nullptr;
  each_link(latch, [&](INSCH *l) {
    INS *ins = l->ins;
    for (Candidate &c : S.cands) {
      if (c.dropped || ins->result != c.tn) continue;
      if (l == c.inc) {
        if (!is_lit(c.step) && defined_in(latch, c.step)) c.dropped = true;
        continue;
      }
      // A 32-bit variable extended in place in a 64-bit register: the
      // copy before the extension holds the unextended value.
      const bool ext = !S.intedge && Targ_GPR64 && (ins->opcode == OP_COPY4S || ins->opcode == OP_COPY4Z) &&
                       ins->count == 1 && ins->ops[0] == c.tn && prev && prev->ins->opcode == OP_COPY &&
                       prev->ins->count == 1 && prev->ins->ops[0] == c.tn && prev2 == c.inc;
      if (ext) {
        TN *z = prev->ins->result;
        int defs = 0;
        each_link(latch, [&](INSCH *m) { defs += m->ins->result == z; });
        if (defs == 1) {
          c.alt = z;
          continue;
        }
      }
      // Extending a 32-bit variable in place in its 64-bit register leaves
      // its value as the 32-bit tests and the count see it.
      if (Targ_GPR64 && (ins->opcode == OP_COPY4S || ins->opcode == OP_COPY4Z) && ins->count == 1 &&
          ins->ops[0] == c.tn && c.tn->size == 4)
        continue;
      c.dropped = true;
    }
    prev2 = prev;
    prev = l;
  });
  if (S.block_count > 1)
    for (Candidate &c : S.cands) {
      if (c.dropped) continue;
      for (TN *t : {c.tn, c.step, c.alt}) {
        if (!t || (t->flags & (TN_LIT | TN_INVARIANT))) continue;
        if (defined_in_loop(t, S.head, latch, false)) c.dropped = true;
      }
    }
  S.cands.erase(std::remove_if(S.cands.begin(), S.cands.end(), [](const Candidate &c) { return c.dropped; }),
                S.cands.end());
}

void find_pointer_candidates(BB *latch) {
  S.cands.clear();
  for (INSCH *l = latch->last; l;) {
    INSCH *prev = l == latch->first ? nullptr : l->prev;
    INS *ins = l->ins;
    if (ins) {
      if (!Target_Offers_Op(ins->opcode) || (MINS_Loads(ins) && MINS_Stores(ins))) {
        S.cands.clear();
        return;
      }
      if (!MINS_Loads(ins)) increment_test(latch, l);
    }
    l = prev;
  }
  if (!S.cands.empty()) validate(latch);
  if (trace()) {
    Dump_BB(latch);
    std::fflush(trace_file ? trace_file : stdout);
  }
  if (trace())
    for (const Candidate &c : S.cands)
      std::fprintf(trace_file ? trace_file : stdout, "count register loop: BB%d candidate TN%d%s\n", latch->number,
                   (int)c.tn->number, c.alt ? " (with its unextended copy)" : "");
}

// ---------------------------------------------------------------------------
// Address-updating accesses: a pointer the latch steps by a constant is
// folded into the loads and stores through it (lwzu, stwu ...), which
// write the address they used back into their base register.

// Access size in bytes of a load or store with an address-updating form.
int access_size(int op) {
  switch (op) {
    case OP_LOAD: case OP_STORE: return 4;
    case OP_LOADBYTE: case OP_LOADUBYTE: case OP_STOREBYTE: return 1;
    case OP_LOADHALF: case OP_LOADUHALF: case OP_STOREHALF: return 2;
    case OP_LOADDOUBLE: case OP_STOREDOUBLE: return 8;
  }
  return 0;
}

int update_form(int op) {
  switch (op) {
    case OP_LOAD: return OP_LOAD_UPDATE;
    case OP_STORE: return OP_STORE_UPDATE;
    case OP_LOADBYTE: return OP_LOADBYTE_UPDATE;
    case OP_LOADUBYTE: return OP_LOADUBYTE_UPDATE;
    case OP_LOADHALF: return OP_LOADHALF_UPDATE;
    case OP_LOADUHALF: return OP_LOADUHALF_UPDATE;
    case OP_LOADDOUBLE: return OP_LOADDOUBLE_UPDATE;
    case OP_STOREBYTE: return OP_STOREBYTE_UPDATE;
    case OP_STOREHALF: return OP_STOREHALF_UPDATE;
    case OP_STOREDOUBLE: return OP_STOREDOUBLE_UPDATE;
  }
  return 0;
}

bool is_update_access(int op) {
  switch (op) {
    case OP_LOAD_UPDATE: case OP_STORE_UPDATE: case OP_LOADBYTE_UPDATE: case OP_LOADUBYTE_UPDATE:
    case OP_LOADHALF_UPDATE: case OP_LOADUHALF_UPDATE: case OP_LOADDOUBLE_UPDATE: case OP_STOREBYTE_UPDATE:
    case OP_STOREHALF_UPDATE: case OP_STOREDOUBLE_UPDATE:
      return true;
  }
  return false;
}

bool is_store_access(int op) {
  switch (op) {
    case OP_STORE: case OP_STOREBYTE: case OP_STOREHALF: case OP_STOREDOUBLE: case OP_STORE_UPDATE:
    case OP_STOREBYTE_UPDATE: case OP_STOREHALF_UPDATE: case OP_STOREDOUBLE_UPDATE:
      return true;
  }
  return false;
}

// A TN that may serve as the updated base itself: a plain register value.
bool plain_tn(const TN *tn) {
  return tn && !(tn->flags & (TN_LIT | TN_DUMMY | TN_VOLATILE | TN_VOLATILE_MEM | TN_PARM | TN_FIXED_REG));
}

struct Access {
  INSCH *link;
  TN *disp;  // the other address operand, null for none
};

TN *zero_lit() { return PU().zero_tn ? PU().zero_tn : Gen_Lit_TN(0, 4); }
TN *disp_of(const Access &a) { return a.disp ? a.disp : zero_lit(); }
int size_of(const Access &a) { return access_size(a.link->ins->opcode); }

// A new instruction of the pass: its source is its result's or first
// operand's value tree, and it defines its result TN when nothing did.
INS *made(int opcode, TN *result, int n, TN *a, TN *b = nullptr) {
  ND *source = source_of(result);
  if (!source) source = source_of(a);
  return new_ins(source, opcode, result, n, a, b);
}

// result = tn + d: an add of the literal, a subtract of its magnitude when
// negative, a copy for 0.
INS *offset_ins(TN *result, TN *tn, int64_t d) {
  if (d == 0) return made(OP_COPY, result, 1, tn);
  return made(d > 0 ? OP_IADD : OP_ISUB, result, 2, tn, Gen_Lit_TN((int32_t)(d > 0 ? d : -d), 4));
}

// Reads of tn from just after `from` to the end of bb, its exit included.
bool read_after(BB *bb, INSCH *from, const TN *tn) {
  for (INSCH *l = from == bb->last ? nullptr : from->next; l; l = l == bb->last ? nullptr : l->next)
    if (l->ins)
      for (int j = 0; j < l->ins->count; ++j)
        if (l->ins->ops[j] == tn) return true;
  switch (bb->kind) {
    case BB_LOGIF: return bb->left == tn || bb->right == tn;
    case BB_VARGOTO: return bb->selector == tn;
    case BB_DOTAIL: return bb->doivar == tn;
    case BB_RETURN: return std::find(std::begin(bb->ret), std::end(bb->ret), tn) != std::end(bb->ret);
    default: return false;
  }
}

// Q = x + d at the end of P.  When P's last definition of x adds a literal
// to another register r, Q is made from r right after it (one add fewer on
// the way); Q being x itself, only when nothing in P reads x after it.
void offset_copy(TN *q, TN *x, int64_t d, BB *pre) {
  if (d == 0 && q == x) return;
  if (d != 0) {
    INSCH *def = last_def(pre, x);
    int64_t k = 0;
    const INS *di = def ? def->ins : nullptr;
    if (di && (di->opcode == OP_IADD || di->opcode == OP_ISUB) && di->count == 2 && lit_value(di->ops[1], &k) &&
        di->ops[0] && !is_lit(di->ops[0]) && di->ops[0] != x && (q != x || !read_after(pre, def, x))) {
      const int64_t sum = di->opcode == OP_IADD ? d + k : d - k;
      if (sum >= -32767 && sum <= 32767) {
        Insert_INS(offset_ins(q, di->ops[0], sum), def, pre, false, nullptr);
        return;
      }
    }
  }
  Add_INS_To_BB(false, pre, offset_ins(q, x, d));
}

// The access rebuilt on base q and displacement d, in its address-updating
// form when `update` (followed then by the OP_ADDR_UPDATE of q).
void rebuild_access(BB *latch, INSCH *link, TN *q, TN *d, bool update) {
  INS *old = link->ins;
  const bool store = is_store_access(old->opcode);
  const int op = update ? update_form(old->opcode) : old->opcode;
  INS *ins = store ? Gen_Op_INS(old->source, op, old->result, old->result->size, true, false, 3, old->ops[0], q, d)
                   : Gen_Op_INS(old->source, op, old->result, old->result->size, true, false, 2, q, d);
  if (old->result && old->result->definer == old) old->result->definer = ins;
  link->ins = ins;
  if (update) Insert_INS(made(OP_ADDR_UPDATE, q, 1, q), link, latch, false, nullptr);
}

// The displacement an address-updating access gets: a signed word load
// has only the indexed form (lwaux), so its literal goes into a register
// made once before the loop.
TN *update_disp(const INS *access, TN *d, BB *pre, TN **word_reg) {
  if (!Word_Load_Sign_Extends(access) || !is_lit(d)) return d;
  if (!*word_reg) {
    *word_reg = New_TN(Targ_GPR_Bytes, false, false);
    Add_INS_To_BB(false, pre, new_ins(nullptr, OP_ILDLIT, *word_reg, 1, d));
  }
  return *word_reg;
}

void trace_update(const BB *latch, const TN *x, const char *how) {
  if (trace())
    std::fprintf(trace_file ? trace_file : stdout, "count register loop: BB%d TN%d updated by its accesses (%s)\n",
                 latch->number, x->number, how);
}

struct Walk_Result {
  std::vector<Access> accesses;  // the last one in the block first
  bool other_uses = false, non_copy_use = false, body_reads = false;
};

// How often INS reads x.
int reads_of(const INS *ins, const TN *x) {
  int k = 0;
  for (int j = 0; j < ins->count; ++j) k += ins->ops[j] == x;
  return k;
}

// A load or store reading x once, as its address, with an address-updating
// form and nothing that must be reached as written (volatile, unaligned):
// its other address operand (null for none) goes to *other.
bool updatable_access(const INS *ins, const TN *x, TN **other) {
  const TN *r = ins->result;
  if (reads_of(ins, x) != 1 || !update_form(ins->opcode) || !(Op_Is_Load(ins->opcode) || Op_Is_Store(ins->opcode)) ||
      (r && (r->flags & (TN_VOLATILE | TN_VOLATILE_MEM | TN_UNALIGNED))))
    return false;
  *other = nullptr;
  if (!is_store_access(ins->opcode)) {
    if (ins->count == 2) *other = ins->ops[0] == x ? ins->ops[1] : ins->ops[0];
    else if (ins->count != 1) return false;
  } else {
    if ((ins->count != 2 && ins->count != 3) || ins->ops[0] == x) return false;
    if (ins->count == 3) *other = ins->ops[1] == x ? ins->ops[2] : ins->ops[1];
  }
  return true;
}

// The loads and stores of L that address memory through x, all before its
// increment K; false gives the candidate up.
bool list_accesses(BB *latch, const Candidate &c, Walk_Result *w) {
  TN *x = c.tn;
  bool after = false, ok = true;
  each_link(latch, [&](INSCH *l) {
    if (!ok) return;
    if (l == c.inc) {
      after = true;
      return;
    }
    INS *ins = l->ins;
    if (reads_of(ins, x) == 0) return;
    if (Op_Is_Load(ins->opcode) || Op_Is_Store(ins->opcode)) {
      TN *other = nullptr;
      ok = !after && updatable_access(ins, x, &other) && (!other || invariant(other, latch));
      if (ok) w->accesses.insert(w->accesses.begin(), Access{l, other});
      return;
    }
    w->other_uses = true;
    w->body_reads = true;
    if (ins->opcode != OP_COPY) w->non_copy_use = true;
    if (!w->accesses.empty() && !after) ok = false;
  });
  if (!ok || w->accesses.empty()) return false;
  if (!w->other_uses && (latch->left == x || latch->right == x)) {
    w->other_uses = true;
    TN *o = latch->left == x ? latch->right : latch->left;
    if (!(is_lit(o) || (o && (o->flags & TN_INVARIANT)) || !defined_in_loop(o, S.head, latch, true)))
      w->non_copy_use = true;
  }
  return true;
}

// The exit block X: the block after L, reached only from L and (when it is
// a LOGIF) P, both of which lead to it.
BB *exit_block(BB *latch, BB *pre) {
  BB *x = latch->next;
  if (!x || (size_t)x->number >= S.preds.size()) return nullptr;
  if (!has_pred(x, latch)) return nullptr;
  if (pre->kind == BB_LOGIF && !has_pred(x, pre)) return nullptr;
  for (int32_t q : S.preds[(size_t)x->number])
    if (q != latch->number && q != pre->number) return nullptr;
  return x;
}

// O lowered by `by` for a compare of the pointer that now runs `by` behind.
TN *lowered(TN *o, int64_t by, BB *pre, TN **memo_from, TN **memo_to) {
  int64_t v = 0;
  if (lit_value(o, &v)) return Gen_Lit_TN((int32_t)(v - by), 4);
  if (*memo_from == o) return *memo_to;
  TN *n = New_TN(o->size, false, false);
  Add_INS_To_BB(false, pre, offset_ins(n, o, -by));
  *memo_from = o;
  *memo_to = n;
  return n;
}

// With `add_goes`, only the form that takes over the pointer's own add
// is made: the others keep the add and cost a base register set up before
// the loop, for nothing.
void rewrite_accesses(Candidate &c, const Walk_Result &w, BB *latch, BB *pre, BB *exit, bool add_goes) {
  TN *x = c.tn, *s = c.step;
  const std::vector<Access> &A = w.accesses;
  int64_t g = 0;
  TN *word_reg = nullptr;
  if (lit_value(s, &g)) {
    const int csize = size_of(A[0]);
    if (csize == 0 || (uint32_t)g % (uint32_t)csize != 0) return;
    int lits = 0;
    for (const Access &a : A) {
      if (size_of(a) != csize) return;
      int64_t v = 0;
      if (lit_value(disp_of(a), &v)) ++lits;
      else if (is_lit(disp_of(a))) return;
    }
    if (lits != 0 && lits != (int)A.size()) return;
    if (lits == (int)A.size()) {
      auto disp = [&](const Access &a) {
        int64_t v = 0;
        lit_value(disp_of(a), &v);
        return v;
      };
      // Perfect: in block order the displacements run E, E + c ... E + g - c
      // (each possibly repeated), so that one update by c per distinct
      // displacement steps the pointer by g.
      int64_t e = disp(A[0]), distinct = 1;
      bool perfect = true;
      for (const Access &a : A) {
        const int64_t d = disp(a);
        if (d == e) continue;
        if (d != e - csize) perfect = false;
        e = d;
        ++distinct;
      }
      perfect = perfect && distinct * csize == g;
      if (perfect) {
        // The pointer itself when nothing else in the loop reads it: its
        // step goes, and it is put right on the way out.
        const bool q_is_x = !w.non_copy_use && !w.body_reads && exit && S.block_count == 1 && plain_tn(x);
        if (add_goes && !q_is_x) return;
        TN *q = q_is_x ? x : New_TN(x->size, false, false);
        offset_copy(q, x, e - csize, pre);
        TN *lit_c = Gen_Lit_TN(csize, 4);
        for (size_t i = 0; i < A.size(); ++i) {
          const bool update = i == 0 || disp(A[i]) != disp(A[i - 1]);
          INS *access = A[i].link->ins;
          rebuild_access(latch, A[i].link, q, update ? update_disp(access, lit_c, pre, &word_reg) : lit_c, update);
        }
        if (q_is_x) {
          Add_INS_To_BB(true, exit, offset_ins(x, x, csize - e));
          TN *memo_from = nullptr, *memo_to = nullptr;
          for (BB *b : {latch, pre}) {
            if (b->kind != BB_LOGIF) continue;
            if (b->left == x && b->right) b->right = lowered(b->right, csize - e, pre, &memo_from, &memo_to);
            else if (b->right == x && b->left) b->left = lowered(b->left, csize - e, pre, &memo_from, &memo_to);
          }
          Delete_INS(latch, c.inc);
          c.inc = nullptr;
        }
        trace_update(latch, x, q_is_x ? "the pointer itself" : "a new base");
        return;
      }
      // Not perfect: B runs one step behind the last access, which updates it.
      if (add_goes) return;
      TN *b = New_TN(x->size, false, false);
      const int64_t d1 = disp(A[0]);
      offset_copy(b, x, d1 - g, pre);
      rebuild_access(latch, A[0].link, b, update_disp(A[0].link->ins, s, pre, &word_reg), true);
      for (size_t i = 1; i < A.size(); ++i) rebuild_access(latch, A[i].link, b, Gen_Lit_TN((int32_t)(disp(A[i]) - d1 + g), 4), false);
      trace_update(latch, x, "a base one step behind");
      return;
    }
  }
  // A register step or register displacements: one base per displacement
  // D, x + D - s, updated by the last access through it.
  if (add_goes) return;
  std::vector<std::pair<TN *, TN *>> memo;  // displacement, base
  int64_t k = 0;
  INSCH *start = last_def(pre, x);
  const bool start_lit = start && start->ins->opcode == OP_COPY && start->ins->count == 1 &&
                         lit_value(start->ins->ops[0], &k);
  for (const Access &a : A) {
    TN *d = disp_of(a);
    TN *base = nullptr;
    for (const auto &m : memo)
      if (m.first == d) base = m.second;
    const bool first = !base;
    if (first) {
      base = New_TN(x->size, false, false);
      int64_t dv = 0;
      const bool d_lit = lit_value(d, &dv);
      if (d_lit && lit_value(s, &g)) {
        offset_copy(base, x, dv - g, pre);
      } else if (lit_value(s, &g) && start_lit && !d_lit && !is_lit(d) && !defined_in(pre, d) &&
                 k - g >= -32767 && k - g <= 32767) {
        // P starts x at the literal k: x + D - s is D + (k - s).
        Insert_INS(offset_ins(base, d, k - g), start, pre, false, nullptr);
      } else {
        TN *sum = x;
        int64_t dv2 = 0;
        if (!(lit_value(d, &dv2) && dv2 == 0)) {
          sum = New_TN(x->size, false, false);
          if (lit_value(d, &dv2)) Add_INS_To_BB(false, pre, offset_ins(sum, x, dv2));
          else Add_INS_To_BB(false, pre, made(OP_IADD, sum, 2, x, d));
        }
        int64_t sv = 0;
        if (lit_value(s, &sv)) Add_INS_To_BB(false, pre, offset_ins(base, sum, -sv));
        else Add_INS_To_BB(false, pre, made(OP_ISUB, base, 2, sum, s));
      }
      memo.push_back({d, base});
    }
    rebuild_access(latch, a.link, base, first ? update_disp(a.link->ins, s, pre, &word_reg) : s, first);
  }
  trace_update(latch, x, "a base per displacement");
}

// Folds the latch's pointer steps into address-updating accesses (with
// `add_goes`, only where that takes over the pointer's add).
void convert_to_update_forms(BB *latch, BB *pre, bool add_goes) {
  BB *exit = exit_block(latch, pre);
  for (Candidate &c : S.cands) {
    Walk_Result w;
    if (!c.inc || !list_accesses(latch, c, &w)) continue;
    if (!Opt_Step_Allowed("count register loop update forms")) return;
    rewrite_accesses(c, w, latch, pre, exit, add_goes);
  }
  if (trace()) {
    std::fprintf(trace_file ? trace_file : stdout, "count register loop: after address-updating forms\n");
    Dump_BB(pre);
    Dump_BB(latch);
    std::fflush(trace_file ? trace_file : stdout);
  }
}

// The signed literal step of an in-place increment x = x +- k.
bool signed_step(const INS *inc, int64_t *step) {
  int64_t v = 0;
  if (!inc || !(is_add(inc->opcode) || is_sub(inc->opcode)) || inc->count != 2 || !lit_value(inc->ops[1], &v) ||
      inc->ops[1]->size > 4 || v == 0)
    return false;
  *step = is_sub(inc->opcode) ? -v : v;
  return true;
}

// The loads and stores of the loop's blocks that address memory through
// x at a literal displacement, when they are x's only reads in the loop and
// come before its increment; false otherwise.
bool only_accessed(BB *latch, const Candidate &c, std::vector<Access> *out, std::vector<BB *> *blocks) {
  TN *x = c.tn;
  bool ok = true;
  each_loop_block(S.head, latch, [&](BB *b) {
    bool after = false;
    each_link(b, [&](INSCH *l) {
      if (!ok) return;
      if (l == c.inc) {
        after = true;
        return;
      }
      INS *ins = l->ins;
      if (reads_of(ins, x) == 0) return;
      TN *other = nullptr;
      int64_t v = 0;
      ok = !after && updatable_access(ins, x, &other) && (!other || lit_value(other, &v));
      if (ok) {
        out->push_back(Access{l, other});
        blocks->push_back(b);
      }
    });
    if (!ok) return;
    // The block's exit reads nothing through x.
    switch (b->kind) {
      case BB_LOGIF: ok = b->left != x && b->right != x; break;
      case BB_VARGOTO: ok = b->selector != x; break;
      case BB_DOTAIL: ok = b->doivar != x; break;
      case BB_RETURN: ok = false; break;
      default: break;
    }
  });
  return ok && !out->empty();
}

// Pointers a loop steps by the same literal share one register: another
// such pointer whose only reads in the loop are its loads and stores (all
// at one displacement) addresses memory through the first one (the leader)
// and its distance from it, a doubleword register made before the loop,
// and its own add goes (p[i] and q[i] in one loop: one add a pass instead
// of two).  The distance is the difference of the two registers on entry,
// so each access reaches the same address as before; the pointer is put
// right at the head of the exit block for its reads after the loop
// (dead-code removal drops that when there are none).
void share_pointer_steps(BB *latch, BB *pre) {
  if (!Targ_GPR64 || !S.head) return;
  BB *exit = exit_block(latch, pre);
  if (!exit || exit == latch) return;
  struct Pointer {
    Candidate *c;
    std::vector<Access> accesses;  // empty: a leader only
    std::vector<BB *> blocks;      // each access's block
    int64_t step;
  };
  std::vector<Pointer> ptrs;
  for (Candidate &c : S.cands) {
    int64_t g = 0;
    if (!c.inc || c.alt || !plain_tn(c.tn) || c.tn->size != 4 || c.inc->ins->result != c.tn ||
        c.inc->ins->ops[0] != c.tn || !signed_step(c.inc->ins, &g))
      continue;
    Pointer p{&c, {}, {}, g};
    if (!only_accessed(latch, c, &p.accesses, &p.blocks)) {
      // A leader must address memory itself.
      p.accesses.clear();
      p.blocks.clear();
      Walk_Result w;
      if (S.block_count != 1 || !list_accesses(latch, c, &w)) continue;
    }
    ptrs.push_back(p);
  }
  if (ptrs.size() < 2) return;
  // Positions in the latch: an access after the leader's add sees it one
  // step on; accesses in the blocks before the latch come before it.
  std::vector<INSCH *> order;
  each_link(latch, [&](INSCH *l) { order.push_back(l); });
  auto position = [&](const INSCH *l) {
    return (size_t)(std::find(order.begin(), order.end(), l) - order.begin());
  };
  bool changed = false;
  for (size_t i = 0; i < ptrs.size(); ++i) {
    Pointer &lead = ptrs[i];
    if (!lead.c->inc) continue;
    const size_t lead_inc = position(lead.c->inc);
    for (size_t j = i + 1; j < ptrs.size(); ++j) {
      Pointer &f = ptrs[j];
      if (f.step != lead.step || f.accesses.empty() || !f.c->inc) continue;
      bool first = true, ok = true;
      int64_t d0 = 0;
      for (size_t k = 0; k < f.accesses.size(); ++k) {
        const Access &a = f.accesses[k];
        int64_t v = 0;
        lit_value(disp_of(a), &v);
        const bool in_latch = f.blocks[k] == latch;
        const int64_t d = v - (in_latch && position(a.link) > lead_inc ? lead.step : 0);
        if (!first && d != d0) ok = false;
        d0 = d;
        first = false;
      }
      if (!ok || d0 < -32767 || d0 > 32767) continue;
      if (!Opt_Step_Allowed("count register loop shared pointer step")) return;
      TN *x = f.c->tn, *lx = lead.c->tn;
      TN *dist = New_TN(8, false, false);
      Add_INS_To_BB(false, pre, made(OP_ISUB, dist, 2, x, lx));
      TN *index = dist;
      if (d0 != 0) {
        index = New_TN(8, false, false);
        Add_INS_To_BB(false, pre, offset_ins(index, dist, d0));
      }
      for (size_t k = 0; k < f.accesses.size(); ++k) rebuild_access(f.blocks[k], f.accesses[k].link, lx, index, false);
      Add_INS_To_BB(true, exit, made(OP_IADD, x, 2, lx, dist));
      order.erase(order.begin() + (long)position(f.c->inc));
      Delete_INS(latch, f.c->inc);
      f.c->inc = nullptr;
      changed = true;
      if (trace())
        std::fprintf(trace_file ? trace_file : stdout, "count register loop: BB%d TN%d shares the step of TN%d\n",
                     latch->number, x->number, lx->number);
    }
  }
  if (!changed) return;
  S.cands.erase(std::remove_if(S.cands.begin(), S.cands.end(), [](const Candidate &c) { return !c.inc; }),
                S.cands.end());
  if (trace()) {
    std::fprintf(trace_file ? trace_file : stdout, "count register loop: after shared pointer steps\n");
    Dump_BB(pre);
    each_loop_block(S.head, latch, [](BB *b) { Dump_BB(b); });
    Dump_BB(exit);
    std::fflush(trace_file ? trace_file : stdout);
  }
}

// A subtract of a literal seen as an add of its negative is a subtract again.
void restore_subtracts(BB *bb) {
  each_link(bb, [&](INSCH *l) {
    INS *ins = l->ins;
    int64_t v = 0;
    if (!is_add(ins->opcode) || ins->count != 2 || !lit_value(ins->ops[1], &v) || v >= 0) return;
    INS *sub = Dup_INS(ins);
    sub->opcode = ins->opcode == OP_IADD ? OP_ISUB : OP_USUB;
    sub->ops[1] = Gen_Lit_TN((int32_t)-v, 4);
    if (ins->result && ins->result->definer == ins) ins->result->definer = sub;
    l->ins = sub;
  });
}

// ---------------------------------------------------------------------------
// The count.

// The step of an increment: magnitude and direction (1 increasing).
bool loop_step(const INS *inc, int64_t *magnitude, int *direction) {
  int64_t v = 0;
  if (!inc || !(is_add(inc->opcode) || is_sub(inc->opcode)) || inc->count != 2 || !lit_value(inc->ops[1], &v))
    return false;
  if (inc->ops[1]->size > (Targ_GPR64 ? 8 : 4)) return false;
  if (is_sub(inc->opcode)) v = -v;
  if (v == 0) return false;
  *direction = v > 0;
  *magnitude = v > 0 ? v : -v;
  return *magnitude <= 32767;
}

// The step of a pointer whose accesses update it (its own add gone): the
// displacements of all its updates in the latch.
bool update_step(BB *latch, const TN *var, int64_t *magnitude, int *direction) {
  int64_t total = 0;
  bool ok = true;
  INSCH *prev = nullptr;
  each_link(latch, [&](INSCH *l) {
    const INS *ins = l->ins;
    if (ok && ins->result == var) {
      const INS *a = prev ? prev->ins : nullptr;
      const int b = a && is_store_access(a->opcode) ? 1 : 0;
      TN *d = a && a->count == b + 2 ? a->ops[b + 1] : nullptr;
      // A displacement held in a register was loaded from a literal.
      if (d && !is_lit(d) && d->definer && d->definer->opcode == OP_ILDLIT) d = d->definer->ops[0];
      int64_t v = 0;
      if (ins->opcode != OP_ADDR_UPDATE || !a || !is_update_access(a->opcode) || a->ops[b] != var ||
          !lit_value(d, &v) || d->size > 4)
        ok = false;
      total += v;
    }
    prev = l;
  });
  if (!ok || total == 0) return false;
  *direction = total > 0;
  *magnitude = total > 0 ? total : -total;
  return *magnitude <= 32767;
}

TN *add_at_end(BB *pre, int opcode, TN *result, TN *a, TN *b) {
  Add_INS_To_BB(false, pre, new_ins(source_of(a), opcode, result, 2, a, b));
  return result;
}

// first - second, rounded as the step and the inclusive test ask, in P.
TN *build_trip_count(TN *first, TN *second, int shift, bool inclusive, BB *pre) {
  const int64_t step = int64_t{1} << shift;
  int64_t bias = inclusive ? 0 : step - 1;
  int64_t a = 0, b = 0;
  const bool la = lit_value(first, &a), lb = lit_value(second, &b);
  if (la && lb) {
    int64_t d = a - b;
    if (d < 0) return nullptr;
    if (shift) d = (d + bias) >> shift;
    d += inclusive;
    if (d <= 0 || d > INT32_MAX) return nullptr;
    return Gen_Lit_TN((int32_t)d, 4);
  }
  // The width of the wider compared TN: a literal bound does not narrow a
  // 64-bit count.
  const int size = std::max<int>(la ? 4 : first->size, lb ? 4 : second->size);
  bool bias_done = false, incl_done = !inclusive;
  TN *f = first;
  if (la) {
    if (inclusive) {
      a += step;
      incl_done = true;
    } else {
      a += bias;
      bias_done = true;
    }
    if (a < INT32_MIN || a > INT32_MAX) return nullptr;
    f = New_TN(size, false, false);
    Add_INS_To_BB(false, pre, new_ins(nullptr, OP_ILDLIT, f, 1, Gen_Lit_TN((int32_t)a, 4)));
  }
  TN *t = f;
  if (lb) {
    if (!incl_done) {
      b -= step;
      incl_done = true;
    } else if (!bias_done) {
      b -= bias;
      bias_done = true;
    }
    if (b < -INT32_MAX || b > INT32_MAX) return nullptr;
    if (b != 0)
      t = add_at_end(pre, b < 0 ? OP_IADD : OP_ISUB, New_TN(size, false, false), f, Gen_Lit_TN((int32_t)(b < 0 ? -b : b), 4));
  } else {
    t = add_at_end(pre, OP_ISUB, New_TN(size, false, false), f, second);
  }
  if (shift) {
    if (!bias_done && bias) t = add_at_end(pre, OP_IADD, New_TN(size, false, false), t, Gen_Lit_TN((int32_t)bias, 4));
    t = add_at_end(pre, OP_LSHR, New_TN(size, false, false), t, Gen_Lit_TN(shift, 4));
  }
  if (!incl_done) t = add_at_end(pre, OP_IADD, New_TN(size, false, false), t, Gen_Lit_TN(1, 4));
  return t;
}

// Two operands are the same value at the end of bb.
bool same_value(const TN *a, const TN *b, BB *bb) {
  if (a == b) return true;
  int64_t va = 0, vb = 0;
  if (lit_value(a, &va) && lit_value(b, &vb)) return va == vb;
  for (int pass = 0; pass < 2; ++pass) {
    INSCH *d = last_def(bb, a);
    if (d && d->ins->opcode == OP_COPY && d->ins->count == 1 && d->ins->ops[0] == b) {
      bool redefined = false;
      for (INSCH *l = d->next; l; l = l == bb->last ? nullptr : l->next)
        if (l->ins && l->ins->result == b) redefined = true;
      if (!redefined) return true;
    }
    std::swap(a, b);
  }
  return false;
}

int swapped_cond(int c) {
  static const int s[11] = {0, 1, 2, 4, 3, 6, 5, 8, 7, 10, 9};
  return c >= 1 && c <= 10 ? s[c] : 0;
}
int inverse_cond(int c) {
  static const int inv[11] = {0, 2, 1, 6, 5, 4, 3, 10, 9, 8, 7};
  return c >= 1 && c <= 10 ? inv[c] : 0;
}

// The branch at the end of `from` shows `left cond right` on its edge to
// `to`, with the operands as they are at the end of `at` (from, or the
// block between from and to).
bool branch_shows(BB *from, BB *to, BB *at, int cond, TN *left, TN *right) {
  if (from->kind != BB_LOGIF || from->cond < 1 || from->cond > 10) return false;
  int c = 0;
  if (from->target == to && from->false_target != to) c = from->cond;
  else if (from->false_target == to && from->target != to) c = inverse_cond(from->cond);
  else return false;
  if (at != from)
    for (TN *t : {left, right})
      if (!is_lit(t) && defined_in(at, t)) return false;
  if (c == cond && same_value(from->left, left, from) && same_value(from->right, right, from)) return true;
  return swapped_cond(c) == cond && same_value(from->right, left, from) && same_value(from->left, right, from);
}

// The loop's test holds for the start value on entry: the pre-header, or
// its single predecessor, branches towards the loop on that very test.
bool test_holds_on_entry(const Guard &g) {
  BB *p = g.pre;
  if (branch_shows(p, g.head, p, g.cond, g.left, g.right)) return true;
  const auto &preds = S.preds[(size_t)p->number];
  if (preds.size() != 1) return false;
  BB *q = S.by_number[(size_t)preds[0]];
  return q && branch_shows(q, p, p, g.cond, g.left, g.right);
}

// What a compared TN stands for at the latch's exit: itself, or, for a
// 32-bit TN whose last definition in the latch is a copy or a width
// extension of another 32-bit TN not changed after it, that TN.
TN *exit_value(TN *tn, BB *latch) {
  if (!tn || is_lit(tn) || tn->size != 4 || !Targ_GPR64) return tn;
  INSCH *d = last_def(latch, tn);
  if (!d) return tn;
  const INS *ins = d->ins;
  if ((ins->opcode != OP_COPY && ins->opcode != OP_COPY4S && ins->opcode != OP_COPY4Z) || ins->count != 1) return tn;
  TN *src = ins->ops[0];
  if (!src || is_lit(src) || src->size != 4 || src == tn) return tn;
  for (INSCH *l = d == latch->last ? nullptr : d->next; l; l = l == latch->last ? nullptr : l->next)
    if (l->ins && l->ins->result == src) return tn;
  if (defined_in_loop(tn, S.head, latch, false)) return tn;
  return src;
}

const Candidate *candidate_of(const TN *tn) {
  for (const Candidate &c : S.cands)
    if (c.tn == tn || (c.alt && c.alt == tn)) return &c;
  return nullptr;
}

void convert_to_count_loop(BB *latch, BB *pre) {
  BB *h = S.head;
  if (latch->target != h || latch->false_target != latch->next) return;
  TN *left = latch->left, *right = latch->right;
  if (!left || !right || left->size > Targ_GPR_Bytes || right->size > Targ_GPR_Bytes) return;
  if (h->kind == BB_VARGOTO) return;
  bool blocked = false;
  each_loop_block(h, latch, [&](BB *b) {
    if (b->kind == BB_VARGOTO) blocked = true;
    each_link(b, [&](INSCH *l) { blocked |= is_call(l->ins); });
  });
  if (blocked) return;
  bool swapped = false;
  left = exit_value(left, latch);
  right = exit_value(right, latch);
  TN *var = left, *bound = right;
  if (!invariant(right, latch)) {
    if (!invariant(left, latch)) return;
    var = right;
    bound = left;
    swapped = true;
  }
  const Candidate *c = candidate_of(var);
  if (!c) return;
  // The candidate's TN stands for its unextended copy.
  var = c->tn;
  INSCH *inc = c->inc;
  int64_t m = 0;
  int direction = 0;
  if (inc ? !loop_step(inc->ins, &m, &direction) : !update_step(latch, var, &m, &direction)) return;
  if (m & (m - 1)) return;
  int shift = 0;
  while ((int64_t{1} << shift) < m) ++shift;
  const int cond = latch->cond;
  int expected;  // 1 increasing, 0 decreasing, -1 either
  bool inclusive = false;
  switch (cond) {
    case 2: expected = -1; break;
    case 3: case 7: expected = 0; break;
    case 4: case 8: expected = 1; break;
    case 5: case 9: expected = 0; inclusive = true; break;
    case 6: case 10: expected = 1; inclusive = true; break;
    default: return;
  }
  if (swapped && expected >= 0) expected = !expected;
  if (expected >= 0 && direction != expected) return;
  // The value the variable enters the loop with.
  TN *start = var;
  if (INSCH *d = last_def(pre, var); d && d->ins->opcode == OP_COPY && d->ins->count == 1 && is_lit(d->ins->ops[0]) &&
                                     (d->ins->ops[0]->flags & TN_HAS_VALUE))
    start = d->ins->ops[0];
  // "x != bound" stepping by more than 1 ends on the test only when the
  // distance is a multiple of the step; else it runs until another exit
  // (or wraps): a count rounded up would leave early. Only literals show it.
  // With the latch's test the only way out, a distance that is no multiple
  // would step past the bound to overflow (a pointer walk to its end, a
  // signed counter): the count stands.
  if (cond == COND_NE && m > 1) {
    bool other_exit = false;
    each_loop_block(h, latch, [&](BB *b) {
      if (b == latch) return;
      if (b->kind == BB_RETURN) other_exit = true;
      for (BB *t : {b->target, b->false_target})
        if (t && (t->number < h->number || t->number > latch->number)) other_exit = true;
    });
    int64_t b = 0, s0 = 0;
    if (other_exit && (!lit_value(bound, &b) || !lit_value(start, &s0) || (uint64_t)(b - s0) % (uint64_t)m != 0))
      return;
  }
  if (!Opt_Step_Allowed("count register loop")) return;
  TN *count = direction ? build_trip_count(bound, start, shift, inclusive, pre)
                        : build_trip_count(start, bound, shift, inclusive, pre);
  if (!count) return;
  if (count->size > Targ_GPR_Bytes) {
    SET_ERROR_SITE("count_loops", __LINE__);
    Internal_Error("trip count %s size (%d) is more than Count Reg size (%d)", Sprint_TN(count), (int)count->size,
                   Targ_GPR_Bytes);
  }
  TN *wide = count;
  if (is_lit(count)) {
    wide = New_TN(Targ_GPR_Bytes, false, false);
    Add_INS_To_BB(false, pre, new_ins(nullptr, OP_ILDLIT, wide, 1, count));
  } else {
    if (cond != COND_NE) {
      // The loop's own test on the start value: a do-while loop whose test
      // fails on entry runs once.
      Guard g{pre, h, cond, swapped ? bound : start, swapped ? start : bound};
      if (!test_holds_on_entry(g)) S.guards.push_back(g);
    }
    if (count->size < Targ_GPR_Bytes) {
      wide = New_TN(Targ_GPR_Bytes, false, false);
      Add_INS_To_BB(false, pre, new_ins(source_of(count), OP_ZEXT48, wide, 1, count));
    }
  }
  TN *ctr = Irb_TNs().count;
  INS *set = Gen_Op_INS(source_of(wide), OP_COPY, ctr, Targ_GPR_Bytes, true, false, 1, wide);
  Add_INS_To_BB(false, pre, set);
  ctr->definer = set;
  latch->left = ctr;
  latch->right = PU().zero_tn ? PU().zero_tn : Gen_Lit_TN(0, 4);
  latch->cond = COND_DEC_BNE0;
  latch->cmp_tree = nullptr;
  ++S.converted;
  if (trace())
    std::fprintf(trace_file ? trace_file : stdout, "count register loop: BB%d..BB%d, step %lld%s\n", h->number,
                 latch->number, (long long)(direction ? m : -m), inclusive ? ", inclusive" : "");
}

BB *block_after(BB *after, int kind) {
  BB *n = New_BB_After(after);
  n->kind = (uint16_t)kind;
  n->nest = after->nest;
  return n;
}

void add_zero_trip_guards() {
  TN *ctr = Irb_TNs().count;
  for (const Guard &g : S.guards) {
    BB *p = g.pre, *h = g.head, *gb;
    const int pre_kind = p->kind;
    if (pre_kind == BB_LOGIF) {
      gb = block_after(p, BB_LOGIF);
      if (p->target == h) p->target = gb;
      if (p->false_target == h) p->false_target = gb;
    } else {
      gb = p;
      gb->kind = BB_LOGIF;
    }
    BB *f = block_after(gb, pre_kind == BB_DOHEAD ? BB_DOHEAD : BB_GOTO);
    f->target = h;
    gb->cond = g.cond;
    gb->left = g.left;
    gb->right = g.right;
    gb->cmp_tree = nullptr;
    gb->target = h;
    gb->false_target = f;
    gb->branch_flags = 0;
    TN *one = New_TN(Targ_GPR_Bytes, false, false);
    Add_INS_To_BB(false, f, new_ins(nullptr, OP_ILDLIT, one, 1, Gen_Lit_TN(1, 4)));
    INS *set = Gen_Op_INS(nullptr, OP_COPY, ctr, Targ_GPR_Bytes, true, false, 1, one);
    Add_INS_To_BB(false, f, set);
  }
}

}  // namespace

void Count_Register_Loops() {
  const bool no_conversion = Query_Trace_Flag(-6, 47) != 0;
  const bool update_forms = Query_Trace_Flag(-6, 46) != 0;
  if (no_conversion && !update_forms) return;
  if (!Irb_TNs().count) return;
  S = State{};
  S.intedge = ctrl_num(CTRL_intedge) != 0;
  take_edges();
  for (BB *b = PU().first_bb; b; b = b->next) {
    BB *pre = recognise_loop(b);
    if (!pre) continue;
    S.negative_adds = false;
    find_pointer_candidates(b);
    const bool optimised = !no_conversion && ctrl_num(CTRL_xopt) >= 5 && !S.side_exit;
    // In optimised code a loop's one stepped pointer is folded into its
    // accesses (lbzu, stwu ...) where that takes over its add; several
    // pointers share one register instead.
    if (update_forms && !S.cands.empty() && !S.side_exit) convert_to_update_forms(b, pre, false);
    else if (optimised && S.cands.size() >= 2) share_pointer_steps(b, pre);
    else if (optimised && S.cands.size() == 1) convert_to_update_forms(b, pre, true);
    if (S.negative_adds) {
      restore_subtracts(b);
      restore_subtracts(pre);
    }
    if (!no_conversion && ctrl_num(CTRL_postopt) == 0 && !S.cands.empty()) convert_to_count_loop(b, pre);
    S.pre = nullptr;
    S.cands.clear();
  }
  if (!S.guards.empty()) add_zero_trip_guards();
  S = State{};
}
