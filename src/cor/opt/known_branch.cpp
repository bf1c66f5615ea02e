#include "cor/opt/known_branch.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/be_list.h"
#include "com/ir/cflow.h"
#include "com/ir/fold.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tn.h"
#include "cor/opt/opt_ins.h"
#include "pwr/cor/md/md.h"

namespace {

// Integer relation codes of LOGIF blocks (Cond_Name).
enum : int { R_EQ = 1, R_NE, R_GT, R_LT, R_GE, R_LE, R_UGT, R_ULT, R_UGE, R_ULE };
constexpr int COND_EQ = R_EQ, COND_NE = R_NE;
constexpr int TRACE_CFG = 25;
constexpr uint32_t TRACE_REPORT = 32;

// Answers of Zero_Known_On_Entry per block number.
enum : uint8_t { MEMO_NONE, MEMO_BUSY, MEMO_DONE };
struct Memo {
  uint8_t state;
  int8_t answer;  // -1 unknown, 0 zero, 1 non-zero
};

struct State {
  const TN *tn = nullptr;
  // The answers for `tn`, over the first memo_size block numbers; only the
  // entries in `memo_touched` differ from MEMO_NONE (a fresh table per
  // test cost a routine of many zero tests blocks x tests).
  std::vector<Memo> memo;
  size_t memo_size = 0;
  std::vector<uint32_t> memo_touched;
  std::vector<BB *> by_number;
  std::vector<std::vector<BB *>> preds;
};
State st;

bool is_zero_operand(const TN *t) {
  if (!t) return false;
  if (t == PU().zero_tn && PU().zero_tn && CFG_Env.zero_tn_is_zero) return true;
  return (t->flags & TN_LIT) && (t->flags & TN_HAS_VALUE) && t->value == 0;
}

// A register TN whose value only instructions of the routine change: not
// a literal, not a memory reference (a reused load TN stands for memory),
// not floating.
bool trackable(const TN *t) {
  constexpr uint32_t excluded = TN_LIT | TN_LOAD | TN_STORE | TN_XTN | TN_VOLATILE | TN_VOLATILE_MEM |
                                TN_FLOAT | TN_VECTOR;
  return t && !(t->flags & excluded);
}

bool integer_relation(int cond) { return cond >= R_EQ && cond <= R_ULE; }

// An integer relation's negation and its form with the operands swapped,
// from the comparisons' own (0 for other codes).
int negated(int rel) {
  return integer_relation(rel) ? Compare_Cond_Code(Negate_Compare(Cond_Compare_Opcode(rel), false)) : 0;
}
int swapped(int rel) { return integer_relation(rel) ? Compare_Cond_Code(Commute_Op(Cond_Compare_Opcode(rel))) : 0; }

bool is_zero_test(const BB *b) {
  return b->kind == BB_LOGIF && integer_relation(b->cond) && is_zero_operand(b->right) && trackable(b->left);
}

// Instructions that no other may cross: calls with their argument set-up,
// asm statements and the markers of the later phases.
bool call_or_barrier(const INS *ins) {
  switch (ins->opcode) {
    case OP_PUSHARG: case OP_RETURN: case OP_ABSTRACT_USE: case OP_NOOP_START: case OP_NOOP_STOP:
      return true;
    default:
      return Is_Call_Or_Asm(ins->opcode);
  }
}


const INS *Last_Def_In_BB(const TN *tn, const BB *bb) {
  for (const INSCH *l = bb->last; l; l = l->prev)
    if (INS_Defines_TN(l->ins, tn)) return l->ins;
  return nullptr;
}

// What a definition tells: only a literal load is known.
int8_t def_answer(const INS *d, const TN *tn) {
  if (d->opcode != OP_ILDLIT || d->result != tn || d->count < 1 || tn->size > 4) return -1;
  const TN *lit = d->ops[0];
  if (!lit || !(lit->flags & TN_LIT) || !(lit->flags & TN_HAS_VALUE)) return -1;
  return lit->value != 0 ? 1 : 0;
}

// What the edge from p into b says of the TN: p tests it against zero.
int8_t Edge_Decides_Zero(const BB *p, const BB *b, const TN *tn) {
  if (p->kind != BB_LOGIF || p->left != tn || !is_zero_operand(p->right) || p->target == p->false_target)
    return -1;
  const bool on_true = p->target == b;
  if (!on_true && p->false_target != b) return -1;
  switch (p->cond) {
    case COND_EQ: return on_true ? 0 : 1;
    case COND_NE: return on_true ? 1 : 0;
    case R_GT: case R_LT: case R_UGT: case R_ULT: return on_true ? 1 : -1;
    case R_GE: case R_LE: case R_UGE: case R_ULE: return on_true ? -1 : 1;
    default: return -1;
  }
}

int8_t join(int8_t acc, int8_t v) {
  if (acc == -2) return v;  // first predecessor
  return acc == v ? acc : -1;
}

void index_blocks() {
  int32_t bound = 0;
  for (BB *b = PU().first_bb; b; b = b->next)
    if (b->number + 1 > bound) bound = b->number + 1;
  st.by_number.assign((size_t)bound, nullptr);
  st.preds.assign((size_t)bound, {});
  for (BB *b = PU().first_bb; b; b = b->next) st.by_number[(size_t)b->number] = b;
  for (int32_t n = 0; n < bound && n < CFG_Preds.count; ++n) {
    LIST *l = &CFG_Preds.lists[n];
    list_start(l);
    for (LIST_VAL v; list_next(l, &v);)
      if (v >= 0 && v < bound && st.by_number[(size_t)v]) st.preds[(size_t)n].push_back(st.by_number[(size_t)v]);
  }
}

bool report() { return Query_Trace_Flag(TRACE_CFG, TRACE_REPORT) != 0; }

void make_goto(BB *b, BB *target, const char *why) {
  if (report())
    std::fprintf(trace_file ? trace_file : stdout, "KNOWN %s: BB%d simplified to goto BB%d in %s\n", why,
                 (int)b->number, target ? (int)target->number : 0, Cur_PU_Name() ? Cur_PU_Name() : "");
  b->kind = BB_GOTO;
  b->target = target;
  b->false_target = nullptr;
}

bool same_test(const BB *a, const BB *b) {
  return b && b->kind == BB_LOGIF && !b->first && b->left == a->left && b->right == a->right && b->cond == a->cond;
}

// Tests against zero whose arm is an empty block making the same test
// jump past it.
bool skip_repeated_empty_tests() {
  bool changed = false;
  int32_t blocks = 0;
  for (BB *b = PU().first_bb; b; b = b->next) ++blocks;
  for (int32_t round = 0; round <= blocks; ++round) {
    bool any = false;
    for (BB *b = PU().first_bb; b; b = b->next) {
      if (!is_zero_test(b)) continue;
      BB *t = b->target, *f = b->false_target;
      if (same_test(b, t) && t != b && t->target != t && t->target != b->target) {
        b->target = t->target;
        any = true;
      }
      if (same_test(b, f) && f != b && f->false_target != f && f->false_target != b->false_target) {
        b->false_target = f->false_target;
        any = true;
      }
    }
    if (!any) break;
    changed = true;
  }
  return changed;
}

// --- Merging of repeated tests ---------------------------------------------

constexpr uint32_t TRACE_NO_MERGE = 64;

// The later of two tests in list order tests the same TN against the same
// operand, with the same relation or its negation (a floating test only
// with the same: its negation is not the other outcome when a NaN is
// compared).
bool repeats(const BB *x, const BB *y) {
  // A memory reference's TN is left alone: its place may change between.
  constexpr uint32_t memory = TN_LOAD | TN_STORE | TN_XTN | TN_VOLATILE | TN_VOLATILE_MEM;
  if (x == y || !x->left || !x->right || x->left != y->left || x->right != y->right) return false;
  if ((x->left->flags & memory) || (x->right->flags & memory)) return false;
  if (!integer_relation(x->cond) || !integer_relation(y->cond)) return false;
  if (x->cond == y->cond) return true;
  return y->cond == negated(x->cond) && !(x->left->flags & TN_FLOAT) &&
         !(x->right && (x->right->flags & TN_FLOAT));
}

// A block entered other than by the edges: the routine's entries, landing
// blocks and blocks whose label's address is taken.
bool entered_from_outside(const BB *b) {
  return (b->flags & (BBF_ENTRY | BBF_LANDING)) || (b->label && (b->label->flags_c & C_ADDR_TAKEN));
}

// Every edge into b comes from one of `from` (and there is one).
bool preds_only(const BB *b, std::initializer_list<const BB *> from) {
  const std::vector<BB *> &ps = st.preds[(size_t)b->number];
  if (ps.empty() || entered_from_outside(b)) return false;
  for (const BB *p : ps)
    if (std::find(from.begin(), from.end(), p) == from.end()) return false;
  return true;
}

// A GOTO block to `to` whose only predecessor is `from`.
bool plain_arm(const BB *a, const BB *from, const BB *to) {
  return a->kind == BB_GOTO && a->target == to && !(a->flags & BBF_REMOVED) && preds_only(a, {from});
}

bool block_defines(const BB *b, const TN *t) {
  if (!t || (t->flags & TN_LIT)) return false;
  for (const INSCH *l = b->first; l; l = l->next)
    if (INS_Defines_TN(l->ins, t)) return true;
  return false;
}

// Whether a block reads or writes memory, and whether it writes it
// (stores, calls, asm, volatile accesses).
void memory_use(const BB *b, bool *memory, bool *writes) {
  constexpr uint32_t volatile_flags = TN_VOLATILE | TN_VOLATILE_MEM;
  *memory = *writes = false;
  for (const INSCH *l = b->first; l; l = l->next) {
    const INS *ins = l->ins;
    if (!ins) continue;
    const TN *r = ins->result;
    // The optimisers' own loads and stores may leave their results
    // unmarked: the opcode tells too.
    bool w = call_or_barrier(ins) || Op_Is_Store(ins->opcode) || (r && (r->flags & (TN_STORE | volatile_flags)));
    for (int i = 0; i < ins->count; ++i) w = w || (ins->ops[i] && (ins->ops[i]->flags & volatile_flags));
    *writes = *writes || w;
    *memory = *memory || w || Op_Is_Load(ins->opcode) || (r && (r->flags & (TN_LOAD | TN_XTN | TN_CALL)));
  }
}

// Y and its arm both touch memory and one of them writes it.
bool Has_Memory_Effect(const BB *y, const BB *arm) {
  bool ym, yw, am, aw;
  memory_use(y, &ym, &yw);
  memory_use(arm, &am, &aw);
  return ym && am && (yw || aw);
}

// Whether the arm's instructions cannot run before y's: the arm uses or
// writes what y writes, or writes what y uses. (A call's change of the
// fixed registers counts as a write of them.)
bool Blocks_Interfere(const BB *y, const BB *arm) {
  for (const INSCH *l = y->first; l; l = l->next)
    if (const INS *ins = l->ins)
      for (int i = 0; i < ins->count; ++i)
        if (block_defines(arm, ins->ops[i])) return true;
  for (const INSCH *l = arm->first; l; l = l->next) {
    const INS *ins = l->ins;
    if (!ins) continue;
    for (int i = 0; i < ins->count; ++i)
      if (block_defines(y, ins->ops[i])) return true;
    bool hit = false;
    Each_TN_Written(ins, [&](const TN *t) { hit = hit || block_defines(y, t); });
    if (hit) return true;
  }
  return false;
}

int64_t link_count(const BB *b) {
  int64_t n = 0;
  for (const INSCH *l = b->first; l; l = l->next) ++n;
  return n;
}

// Joining two blocks' instructions keeps within the size the clean-up's
// merging keeps (one of them empty, or both within the bound).
bool fits(const BB *a, const BB *b) {
  const int64_t na = link_count(a), nb = link_count(b);
  return na == 0 || nb == 0 || na + nb <= ctrl_num(CTRL_maxbbsize);
}

// Moves all of from's instructions to the end (or the head) of to.
void move_links(BB *from, BB *to, bool at_head) {
  if (!from->first) return;
  INSCH *f = from->first, *l = from->last;
  if (!to->first) {
    to->first = f;
    to->last = l;
  } else if (at_head) {
    l->next = to->first;
    to->first->prev = l;
    to->first = f;
  } else {
    to->last->next = f;
    f->prev = to->last;
    to->last = l;
  }
  from->first = from->last = nullptr;
}

// X's arm on one side and Y's arm on the side Y takes when X took that one.
struct Side {
  BB *x_arm;  // a GOTO block to Y, or Y itself
  BB *y_arm;  // a GOTO block to J, or J itself
};

// Y repeats X's test: Y's outcome is X's, so the work of Y's arm moves to
// the end of X's arm on the same side, Y's own work to the head of the
// join J, and X's arms go to J. Answers whether it merged.
bool Merge_Repeated_Test(BB *x, BB *y) {
  if (x->target == x->false_target || y->target == y->false_target) return false;
  if (entered_from_outside(y) || (y->flags & BBF_LOOP_CLOSING)) return false;
  for (BB *a : {x->target, x->false_target})
    if (a != y && !plain_arm(a, x, y)) return false;
  // The blocks that enter Y and the join: arms, or X or Y themselves.
  auto from = [](const BB *arm, const BB *to, const BB *owner) { return arm == to ? owner : arm; };
  if (!preds_only(y, {from(x->target, y, x), from(x->false_target, y, x)})) return false;
  // The join: the block both of Y's arms lead to.
  auto lead = [y](BB *a) { return a->kind == BB_GOTO && a != y && plain_arm(a, y, a->target) ? a->target : a; };
  BB *j = lead(y->target);
  if (j != lead(y->false_target) || j == y || j == x || j->kind == BB_DOTAIL) return false;
  if (!preds_only(j, {from(y->target, j, y), from(y->false_target, j, y)})) return false;
  for (BB *a : {y->target, y->false_target})
    if (a != j && (a == x || a == x->target || a == x->false_target)) return false;
  const bool flip = y->cond != x->cond;
  Side sides[2] = {{x->target, flip ? y->false_target : y->target},
                   {x->false_target, flip ? y->target : y->false_target}};
  for (const Side &s : sides)
    if (s.x_arm == y && s.y_arm != j) return false;
  // The test's value at Y is the value X tested.
  for (const TN *t : {y->left, y->right})
    for (const BB *b : {x->target, x->false_target, y, y->target, y->false_target})
      if (b != j && block_defines(b, t)) return false;
  for (const Side &s : sides) {
    if (s.y_arm == j) continue;
    if (Has_Memory_Effect(y, s.y_arm) || Blocks_Interfere(y, s.y_arm) || !fits(s.x_arm, s.y_arm)) return false;
  }
  if (!fits(y, j)) return false;

  if (report())
    std::fprintf(trace_file ? trace_file : stdout, "KNOWN repeated test: BB%d merged into BB%d in %s\n",
                 (int)y->number, (int)x->number, Cur_PU_Name() ? Cur_PU_Name() : "");
  for (const Side &s : sides)
    if (s.y_arm != j) move_links(s.y_arm, s.x_arm, false);
  move_links(y, j, true);
  for (const Side &s : sides) {
    BB *a = s.x_arm;
    if (a == y) {
      if (x->target == y) x->target = j;
      if (x->false_target == y) x->false_target = j;
    } else {
      a->target = j;
    }
  }
  // Y and its arms are left empty and unreachable for the clean-up.
  y->kind = BB_GOTO;
  y->target = j;
  y->false_target = nullptr;
  y->left = y->right = nullptr;
  y->cmp_tree = nullptr;
  return true;
}

// Each test that repeats the test before it in list order.
bool Merge_Repeated_Tests() {
  bool changed = false;
  std::vector<bool> touched(st.by_number.size(), false);
  BB *prev = nullptr;
  for (BB *b = PU().first_bb; b; b = b->next) {
    if (b->kind != BB_LOGIF) continue;
    BB *x = prev;
    prev = b;
    if (!x || !repeats(x, b)) continue;
    // Blocks a merge changed have stale edge lists until the next pass.
    bool fresh = true;
    for (const BB *c : {x, x->target, x->false_target, b, b->target, b->false_target})
      fresh = fresh && c && c->number >= 0 && (size_t)c->number < touched.size() && !touched[(size_t)c->number];
    if (!fresh) continue;
    const BB *before[] = {x, x->target, x->false_target, b, b->target, b->false_target,
                          b->target->kind == BB_GOTO ? b->target->target : b->target,
                          b->false_target->kind == BB_GOTO ? b->false_target->target : b->false_target};
    if (!Merge_Repeated_Test(x, b)) continue;
    changed = true;
    for (const BB *c : before)
      if (c && c->number >= 0 && (size_t)c->number < touched.size()) touched[(size_t)c->number] = true;
    prev = nullptr;
  }
  return changed;
}

bool fold_known_zero_tests() {
  bool changed = false;
  for (BB *b = PU().first_bb; b; b = b->next) {
    if (!is_zero_test(b) || (b->cond != COND_EQ && b->cond != COND_NE)) continue;
    Forget_Zero_Knowledge();
    int k = Zero_Known_On_Entry(b->left, b);
    if (k < 0) continue;
    const bool holds_eq = k == 0;
    const bool taken = b->cond == COND_EQ ? holds_eq : !holds_eq;
    make_goto(b, taken ? b->target : b->false_target, "zero test");
    changed = true;
  }
  Forget_Zero_Knowledge();
  return changed;
}

}  // namespace

namespace {

void clear_memo() {
  for (uint32_t i : st.memo_touched) st.memo[i] = Memo{MEMO_NONE, -1};
  st.memo_touched.clear();
}

}  // namespace

void Forget_Zero_Knowledge() {
  st.tn = nullptr;
  clear_memo();
  st.memo_size = 0;
}

int Zero_Known_On_Entry(const TN *tn, const BB *start) {
  if (st.by_number.empty()) return -1;
  if (st.tn != tn) {
    st.tn = tn;
    clear_memo();
    st.memo_size = st.by_number.size();
    if (st.memo.size() < st.memo_size) st.memo.resize(st.memo_size, Memo{MEMO_NONE, -1});
  }
  auto slot = [](const BB *b) -> Memo * {
    if (b->number < 0 || (size_t)b->number >= st.memo_size) return nullptr;
    Memo *m = &st.memo[(size_t)b->number];
    if (m->state == MEMO_NONE) st.memo_touched.push_back((uint32_t)b->number);
    return m;
  };
  Memo *m0 = slot(start);
  if (!m0) return -1;
  if (m0->state == MEMO_DONE) return m0->answer;
  if (m0->state == MEMO_BUSY) return -1;

  // Depth-first over predecessors with an explicit stack: chains of blocks
  // can be as long as the routine.
  struct Frame {
    const BB *b;
    size_t next;
    int8_t acc;
  };
  std::vector<Frame> stack;
  auto finish = [&](const BB *b, int8_t answer) {
    Memo *m = slot(b);
    m->state = MEMO_DONE;
    m->answer = answer < -1 ? -1 : answer;
  };
  auto enter = [&](const BB *b) {
    slot(b)->state = MEMO_BUSY;
    if (const INS *d = Last_Def_In_BB(tn, b)) {
      finish(b, def_answer(d, tn));
      return;
    }
    // The routine's entry is reached from outside as well; a block with no
    // predecessor knows nothing.
    if ((b->flags & BBF_ENTRY) || st.preds[(size_t)b->number].empty()) {
      finish(b, -1);
      return;
    }
    stack.push_back(Frame{b, 0, -2});
  };
  enter(start);
  while (!stack.empty()) {
    Frame &f = stack.back();
    const std::vector<BB *> &preds = st.preds[(size_t)f.b->number];
    if (f.acc == -1 || f.next >= preds.size()) {
      const BB *done = f.b;
      int8_t answer = f.acc;
      stack.pop_back();
      finish(done, answer);
      if (!stack.empty()) {
        Frame &parent = stack.back();
        parent.acc = join(parent.acc, slot(done)->answer);
        ++parent.next;
      }
      continue;
    }
    const BB *p = preds[f.next];
    int8_t e = Edge_Decides_Zero(p, f.b, tn);
    Memo *pm = slot(p);
    if (e >= 0) {
      f.acc = join(f.acc, e);
      ++f.next;
    } else if (!pm || pm->state == MEMO_BUSY) {
      f.acc = -1;
    } else if (pm->state == MEMO_DONE) {
      f.acc = join(f.acc, pm->answer);
      ++f.next;
    } else {
      enter(p);
      if (pm->state == MEMO_DONE) {
        Frame &g = stack.back();
        g.acc = join(g.acc, pm->answer);
        ++g.next;
      }
    }
  }
  return m0->answer;
}

void Simplify_Known_Branches() {
  if (!PU().first_bb) return;
  int32_t blocks = 0;
  for (BB *b = PU().first_bb; b; b = b->next) ++blocks;
  for (int32_t pass = 0; pass <= blocks + 1; ++pass) {
    bool zero_eq_ne = false, empty_target = false, repeated = false;
    const BB *prev = nullptr;
    for (BB *b = PU().first_bb; b; b = b->next) {
      if (b->kind != BB_LOGIF) continue;
      if (is_zero_test(b) && (b->cond == COND_EQ || b->cond == COND_NE)) zero_eq_ne = true;
      if (integer_relation(b->cond) && !(b->left && (b->left->flags & TN_FLOAT)) &&
          ((b->target && !b->target->first) || (b->false_target && !b->false_target->first)))
        empty_target = true;
      if (prev && repeats(prev, b)) repeated = true;
      prev = b;
    }
    if (Query_Trace_Flag(TRACE_CFG, TRACE_NO_MERGE)) repeated = false;
    if (!zero_eq_ne && !empty_target && !repeated) return;
    bool changed = false;
    if (empty_target && skip_repeated_empty_tests()) changed = true;
    if (zero_eq_ne || repeated) {
      Renumber_BBs(true);
      Build_CFG_Edges(true);
      index_blocks();
      // After a merge the edge lists are stale: the zero tests wait for
      // the next pass.
      const bool merged = repeated && Merge_Repeated_Tests();
      if (merged) changed = true;
      if (!merged && zero_eq_ne && fold_known_zero_tests()) changed = true;
      st.by_number.clear();
      st.preds.clear();
      ARY_Free_List(&CFG_Succs);
      ARY_Free_List(&CFG_Preds);
    }
    if (!changed) return;
    Compress_BBs();
  }
}

// --- Path-known values ----------------------------------------------------

namespace {

// The fact bits of a tracked pair.
constexpr int COND_EQ_ZERO = 49, COND_COUNT_DOWN = 39;
enum : int { K_GT = 0, K_LT, K_GE, K_LE, K_EQ, K_NE, K_UGT, K_ULT, K_UGE, K_ULE, K_BITS };

int rel_bit(int rel) {
  static const int bits[] = {-1, K_EQ, K_NE, K_GT, K_LT, K_GE, K_LE, K_UGT, K_ULT, K_UGE, K_ULE};
  return rel >= R_EQ && rel <= R_ULE ? bits[rel] : -1;
}
bool unsigned_rel(int rel) { return rel >= R_UGT; }

// Values of a TN of `size` bytes, as signed and as unsigned numbers.
struct Value {
  int64_t s;
  uint64_t u;
};
Value value_of(int64_t v, int size) {
  if (size == 8) return Value{v, (uint64_t)v};
  return Value{(int64_t)(int32_t)v, (uint64_t)(uint32_t)v};
}

// Whether a REL b holds, by the constant folder. The values are read
// sign-extended: that keeps a 32-bit value's unsigned order too.
bool holds(int rel, Value a, Value b) {
  int ok = 0;
  const TCON r = Targ_Op(Cond_Compare_Opcode(rel), Host_To_Targ(a.s, BETYPE_I8), Host_To_Targ(b.s, BETYPE_I8), &ok);
  return ok && !Targ_Is_Zero(r);
}

// The bits of a pair (x, c) that hold when x = k: the truth table.
uint32_t bits_for_value(Value k, Value c) {
  static const int rel_of_bit[] = {R_GT, R_LT, R_GE, R_LE, R_EQ, R_NE, R_UGT, R_ULT, R_UGE, R_ULE};
  uint32_t b = 0;
  for (int i = 0; i < K_BITS; ++i)
    if (holds(rel_of_bit[i], k, c)) b |= 1u << i;
  return b;
}

// The bits of the pair (x, c2) that hold for every x of [lo, hi] in the
// order of T; `gt` is that order's GT bit (LT, GE and LE follow it).
template <typename T>
uint32_t interval_bits(T lo, T hi, T c2, int gt) {
  uint32_t b = 0;
  if (lo > c2) b |= 1u << gt;
  if (hi < c2) b |= 1u << (gt + 1);
  if (lo >= c2) b |= 1u << (gt + 2);
  if (hi <= c2) b |= 1u << (gt + 3);
  if (c2 < lo || c2 > hi) b |= 1u << K_NE;
  return b;
}

// x < c, x <= c, x > c or x >= c (`less`, `equal`) in the order of T as
// the interval of the values x may take; none when it is empty.
template <typename T>
uint32_t order_bits(bool less, bool equal, T c, T c2, T min, T max, int gt) {
  if (!equal && c == (less ? min : max)) return 0;
  const T bound = equal ? c : less ? T(c - 1) : T(c + 1);
  return less ? interval_bits(min, bound, c2, gt) : interval_bits(bound, max, c2, gt);
}

// The implication table: which bits of the pair (x, c2) follow from
// x REL c. A signed relation gives the signed bits and NE, an unsigned one
// the unsigned bits and NE, EQ every bit; NE only itself.
uint32_t implied_bits(int rel, Value c, Value c2, int size) {
  if (rel == R_EQ) return bits_for_value(c, c2);
  if (rel == R_NE) return c.u == c2.u ? 1u << K_NE : 0;
  const bool less = rel == R_LT || rel == R_LE || rel == R_ULT || rel == R_ULE;
  const bool equal = rel == R_LE || rel == R_GE || rel == R_ULE || rel == R_UGE;
  if (unsigned_rel(rel))
    return order_bits<uint64_t>(less, equal, c.u, c2.u, 0, size == 8 ? UINT64_MAX : UINT32_MAX, K_UGT);
  return order_bits<int64_t>(less, equal, c.s, c2.s, size == 8 ? INT64_MIN : INT32_MIN,
                             size == 8 ? INT64_MAX : INT32_MAX, K_GT);
}

// The implication closure of one pair's bits (control range 2 and up).
uint32_t closure(uint32_t b) {
  for (;;) {
    uint32_t n = b;
    auto has = [&](int k) { return (n >> k) & 1u; };
    if (has(K_NE) && has(K_LE)) n |= 1u << K_LT;
    if (has(K_NE) && has(K_GE)) n |= 1u << K_GT;
    if (has(K_NE) && has(K_ULE)) n |= 1u << K_ULT;
    if (has(K_NE) && has(K_UGE)) n |= 1u << K_UGT;
    if ((has(K_LE) && has(K_GE)) || (has(K_ULE) && has(K_UGE))) n |= 1u << K_EQ;
    if (has(K_GT) || has(K_EQ)) n |= 1u << K_GE;
    if (has(K_LT) || has(K_EQ)) n |= 1u << K_LE;
    if (has(K_UGT) || has(K_EQ)) n |= 1u << K_UGE;
    if (has(K_ULT) || has(K_EQ)) n |= 1u << K_ULE;
    if (n == b) return b;
    b = n;
  }
}

// A tracked pair of a TN and an integer constant; its bits are
// [first, first + 10) of the fact vectors.
struct PKR {
  const TN *tn;
  Value c;
  int32_t first;
};

using Facts = std::vector<uint64_t>;

struct PKV_Block {
  Facts gen, kill, known_out;
  int32_t true_bit = -1, false_bit = -1;
};

struct PKV_State {
  std::vector<PKR> pkrs;
  std::vector<std::vector<int32_t>> of_tn;  // by TN number: its pairs
  std::vector<PKV_Block> info;              // by block number
  int32_t nbits = 0;
  bool close = false;
  int level = 0;        // the -tp trace level (0: off)
  int last_change = 0;  // what the last pass changed (the pkv-iter lines)
};
PKV_State pk;

// The lowest level at which a "-tp" filter selects the analysis's trace
// site, 0 when none does.
int pkv_trace_level() {
  if (!tp_filters_active) return 0;
  for (int level = 1; level <= 9; ++level)
    if (tp_position_selected("range", 2572, level)) return level;
  return 0;
}

bool pkv_report() { return report() || pk.level >= 1; }

// The routine analysed last (range below 3: once per routine).
const void *pkv_done_pu = nullptr;
std::string pkv_done_name;

bool fact(const Facts &f, int32_t i) { return (f[(size_t)i >> 6] >> (i & 63)) & 1u; }
void set_fact(Facts &f, int32_t i) { f[(size_t)i >> 6] |= uint64_t(1) << (i & 63); }
void clear_fact(Facts &f, int32_t i) { f[(size_t)i >> 6] &= ~(uint64_t(1) << (i & 63)); }

uint32_t pair_bits(const Facts &f, const PKR &p) {
  uint32_t b = 0;
  for (int k = 0; k < K_BITS; ++k)
    if (fact(f, p.first + k)) b |= 1u << k;
  return b;
}
void set_pair_bits(Facts &f, const PKR &p, uint32_t b) {
  for (int k = 0; k < K_BITS; ++k) {
    if ((b >> k) & 1u) set_fact(f, p.first + k);
    else clear_fact(f, p.first + k);
  }
}

void close_facts(Facts &f) {
  if (!pk.close) return;
  for (const PKR &p : pk.pkrs) {
    const uint32_t b = pair_bits(f, p);
    if (b) set_pair_bits(f, p, closure(b));
  }
}

// An integer literal TN's value.
bool literal_value(const TN *t, int64_t *v) {
  if (!t || !(t->flags & TN_LIT) || !(t->flags & TN_HAS_VALUE)) return false;
  *v = t->value;
  return true;
}

// A TN whose value the analysis follows: a register TN only instructions
// of the routine write.
bool pkv_trackable(const TN *t) {
  return trackable(t) && !(t->flags & TN_PARTIAL_WRITE) && (t->size == 4 || t->size == 8);
}

// The TN an instruction gives a known constant, and the constant: a copy
// or literal load of a literal (a register copy writes its second operand).
const TN *pkv_source(const INS *ins, int64_t *k) {
  if (ins->count < 1) return nullptr;
  switch (ins->opcode) {
    case OP_ILDLIT: case OP_COPY: case OP_UCOPY:
      return ins->result && literal_value(ins->ops[0], k) ? ins->result : nullptr;
    case OP_REGCOPY:
      return ins->count >= 2 && literal_value(ins->ops[0], k) ? ins->ops[1] : nullptr;
    default: return nullptr;
  }
}

int32_t find_pkr(const TN *t, Value c) {
  if (!t || t->number < 0 || (size_t)t->number >= pk.of_tn.size()) return -1;
  for (int32_t i : pk.of_tn[(size_t)t->number])
    if (pk.pkrs[(size_t)i].c.u == c.u) return i;
  return -1;
}

void add_pkr(const TN *t, int64_t v) {
  if (!pkv_trackable(t) || t->number < 0 || (size_t)t->number >= pk.of_tn.size()) return;
  const Value c = value_of(v, t->size);
  if (find_pkr(t, c) >= 0) return;
  pk.of_tn[(size_t)t->number].push_back((int32_t)pk.pkrs.size());
  pk.pkrs.push_back(PKR{t, c, pk.nbits});
  pk.nbits += K_BITS;
}

// The test of a LOGIF block as x REL c, a constant on the left swapped.
bool block_test(const BB *b, const TN **x, int *rel, Value *c) {
  if (b->kind != BB_LOGIF) return false;
  int64_t v;
  // "==0" .. "<=0": the left operand against an implicit zero.
  if (b->cond >= COND_EQ_ZERO && b->cond <= COND_EQ_ZERO + 5 && pkv_trackable(b->left)) {
    *x = b->left;
    *rel = R_EQ + (b->cond - COND_EQ_ZERO);
    *c = Value{0, 0};
    return true;
  }
  if (!integer_relation(b->cond)) return false;
  if (literal_value(b->right, &v) && pkv_trackable(b->left)) {
    *x = b->left;
    *rel = b->cond;
  } else if (literal_value(b->left, &v) && pkv_trackable(b->right)) {
    *x = b->right;
    *rel = swapped(b->cond);
  } else {
    return false;
  }
  *c = value_of(v, (*x)->size);
  return true;
}

void gen_kill(BB *b, PKV_Block &bi) {
  for (const INSCH *l = b->first; l; l = l->next) {
    const INS *ins = l->ins;
    if (!ins) continue;
    // A call may change the machine registers parameter TNs stand for.
    if (Is_Call_Or_Asm(ins->opcode))
      for (const PKR &p : pk.pkrs)
        if (p.tn->flags & (TN_FIXED_REG | TN_PARM))
          for (int kb = 0; kb < K_BITS; ++kb) {
            clear_fact(bi.gen, p.first + kb);
            set_fact(bi.kill, p.first + kb);
          }
    Each_TN_Written(ins, [&](const TN *t) {
      if (!t || t->number < 0 || (size_t)t->number >= pk.of_tn.size()) return;
      int64_t k;
      const bool known = t == pkv_source(ins, &k);
      for (int32_t i : pk.of_tn[(size_t)t->number]) {
        const PKR &p = pk.pkrs[(size_t)i];
        const uint32_t on = known ? bits_for_value(value_of(k, t->size), p.c) : 0;
        for (int kb = 0; kb < K_BITS; ++kb) {
          if ((on >> kb) & 1u) {
            set_fact(bi.gen, p.first + kb);
            clear_fact(bi.kill, p.first + kb);
          } else {
            clear_fact(bi.gen, p.first + kb);
            set_fact(bi.kill, p.first + kb);
          }
        }
      }
    });
  }
  // A counted loop's blocks step their variable at their end; a
  // count-down branch ("--bne0", "--beq0") writes its register.
  const TN *stepped = (b->kind == BB_DOHEAD || b->kind == BB_DOTAIL) ? b->doivar
                      : b->kind == BB_LOGIF && (b->cond == COND_COUNT_DOWN || b->cond == COND_COUNT_DOWN + 1)
                          ? b->left
                          : nullptr;
  if (stepped && stepped->number >= 0 && (size_t)stepped->number < pk.of_tn.size())
    for (int32_t i : pk.of_tn[(size_t)stepped->number]) {
      const PKR &p = pk.pkrs[(size_t)i];
      for (int kb = 0; kb < K_BITS; ++kb) {
        clear_fact(bi.gen, p.first + kb);
        set_fact(bi.kill, p.first + kb);
      }
    }
}

// The facts the edge from p to b adds: p's relation on that side, with
// what it implies for the other pairs of the tested TN.
void set_ending_bit(const BB *p, const BB *b, Facts &f) {
  const TN *x;
  int rel;
  Value c;
  if (p->target == p->false_target || !block_test(p, &x, &rel, &c)) return;
  if (p->target != b) {
    if (p->false_target != b) return;
    rel = negated(rel);
  }
  for (int32_t i : pk.of_tn[(size_t)x->number]) {
    const PKR &q = pk.pkrs[(size_t)i];
    const uint32_t add = implied_bits(rel, c, q.c, x->size);
    for (int kb = 0; kb < K_BITS; ++kb)
      if ((add >> kb) & 1u) set_fact(f, q.first + kb);
  }
}

// Where b's test leads when the facts decide it, else null.
// With `kept`, only a fact the block does not kill counts (the facts are
// those entering it).
BB *decided_target(const Facts &f, const BB *b, const Facts *kept = nullptr) {
  const TN *x;
  int rel;
  Value c;
  if (b->target == b->false_target || !block_test(b, &x, &rel, &c)) return nullptr;
  const int32_t i = find_pkr(x, c);
  if (i < 0) return nullptr;
  const PKR &p = pk.pkrs[(size_t)i];
  auto known = [&](int32_t bit) { return fact(f, bit) && !(kept && fact(*kept, bit)); };
  if (known(p.first + rel_bit(rel))) return b->target;
  if (known(p.first + rel_bit(negated(rel)))) return b->false_target;
  return nullptr;
}

// Whether the facts decide b's test; b then becomes a GOTO.
bool condition_known(const Facts &f, BB *b) {
  BB *to = decided_target(f, b);
  if (!to) return false;
  if (pkv_report())
    std::fprintf(stdout, "PKV simplified-0 BB%1ld(%1ld,%1ld) in %s\n", (long)b->number, (long)b->first_pos,
                 (long)b->last_pos, Cur_PU_Name() ? Cur_PU_Name() : "");
  if (pk.level >= 2) std::fprintf(stdout, "    BB%1ld simplified to goto BB%1ld\n", (long)b->number, (long)to->number);
  pk.last_change = 6;
  b->kind = BB_GOTO;
  b->target = to;
  b->false_target = nullptr;
  return true;
}

// p's edge into the empty test b, which the edge's facts decide, goes to
// `to` instead; false when p's kind of exit is not redirected.
bool can_retarget(const BB *p, const BB *b) {
  return p != b && ((p->kind == BB_GOTO && p->target == b) ||
                    (p->kind == BB_LOGIF && (p->target == b) != (p->false_target == b)));
}

bool retarget_edge(BB *p, BB *b, BB *to, bool to_copy) {
  if (to == b || !can_retarget(p, b)) return false;
  const int side = p->kind == BB_LOGIF && p->false_target == b ? 2 : 0;
  pk.last_change = (to_copy ? 2 : 1) + side;
  if (pk.level >= 2)
    std::fprintf(stdout, "PKV changed target %1d->BB%1ld to ->BB%1ld\n", (int)p->number, (long)b->number,
                 (long)to->number);
  if (p->kind == BB_GOTO) {
    p->target = to;
  } else {
    (p->target == b ? p->target : p->false_target) = to;
    if (p->target == p->false_target) {
      p->kind = BB_GOTO;
      p->false_target = nullptr;
    }
  }
  st.preds[(size_t)to->number].push_back(p);
  if (!to_copy && pkv_report())
    std::fprintf(stdout, "PKV simplified-1 BB%1ld(%1ld,%1ld)->BB%1ld to BB%1ld in %s\n", (long)p->number,
                 (long)p->first_pos, (long)p->last_pos, (long)b->number, (long)to->number,
                 Cur_PU_Name() ? Cur_PU_Name() : "");
  return true;
}

// Facts of x's pairs that x REL v implies.
bool offset_implications(Value v, int rel, const TN *x, Facts &f) {
  bool added = false;
  for (int32_t i : pk.of_tn[(size_t)x->number]) {
    const PKR &q = pk.pkrs[(size_t)i];
    const uint32_t add = implied_bits(rel, v, q.c, x->size);
    for (int kb = 0; kb < K_BITS; ++kb)
      if (((add >> kb) & 1u) && !fact(f, q.first + kb)) {
        set_fact(f, q.first + kb);
        added = true;
      }
  }
  return added;
}

// b tests x, which its last three instructions compute from y: copies
// that keep the value (a register copy, a copy of the same size, a sign
// extension of a word) and at most one addition of a literal. What the
// facts say of y, shifted, is said of x. Adding a constant keeps equality
// in any case, the order only without wrapping: signed additions (their
// overflow is undefined) and copies.
bool carry_through_offset(const BB *b, Facts &state) {
  const TN *x;
  int rel;
  Value c;
  if (!block_test(b, &x, &rel, &c)) return false;
  const INSCH *last[3] = {nullptr, nullptr, nullptr};
  int n = 0;
  for (const INSCH *l = b->last; l && n < 3; l = l->prev) last[n++] = l;
  const TN *cur = x, *y = nullptr;
  int64_t k = 0;
  bool ordered = true;
  int from = 0;
  const INSCH *reader = nullptr;
  while (!y) {
    // cur's last definition before its reader.
    int d = -1;
    for (int i = from; i < n && d < 0; ++i)
      if (last[i]->ins) Each_TN_Written(last[i]->ins, [&](const TN *t) {
          if (t == cur) d = i;
        });
    if (d < 0) return false;
    const INS *ins = last[d]->ins;
    reader = last[d];
    const TN *src = ins->count >= 1 ? ins->ops[0] : nullptr;
    if (!src || (src->flags & TN_LIT)) return false;
    bool step = false;
    switch (ins->opcode) {
      case OP_REGCOPY:
        if (ins->count < 2 || ins->ops[1] != cur || src->size != cur->size) return false;
        break;
      case OP_COPY:
        if (ins->result != cur || src->size != cur->size) return false;
        break;
      case OP_COPY4S:
        if (ins->result != cur || src->size != 4) return false;
        break;
      case OP_IADD: case OP_UADD: case OP_ISUB: case OP_USUB: {
        int64_t lit;
        if (ins->result != cur || ins->count != 2 || src->size != cur->size || !literal_value(ins->ops[1], &lit))
          return false;
        k = ins->opcode == OP_ISUB || ins->opcode == OP_USUB ? -lit : lit;
        ordered = ins->opcode == OP_IADD || ins->opcode == OP_ISUB;
        step = true;
        break;
      }
      default:
        return false;
    }
    const bool facts = pkv_trackable(src) && src->number >= 0 && (size_t)src->number < pk.of_tn.size() &&
                       !pk.of_tn[(size_t)src->number].empty();
    if (step || facts) {
      if (!facts) return false;
      y = src;
    } else {
      cur = src;
      from = d + 1;
    }
  }
  // The facts are y's at the block's end: its value where it was read.
  for (const INSCH *l = reader->next; l; l = l->next)
    if (l->ins) {
      bool writes = false;
      Each_TN_Written(l->ins, [&](const TN *t) { writes |= t == y; });
      if (writes) return false;
    }
  static const int carried[] = {R_GT, R_LT, R_GE, R_LE, R_EQ, R_NE};
  bool added = false;
  for (int32_t i : pk.of_tn[(size_t)y->number]) {
    const PKR &p = pk.pkrs[(size_t)i];
    const int64_t v = p.c.s + k;
    if (v < INT32_MIN || v > INT32_MAX) continue;
    for (int r : carried) {
      if (!ordered && r != R_EQ && r != R_NE) continue;
      if (fact(state, p.first + rel_bit(r))) added |= offset_implications(value_of(v, x->size), r, x, state);
    }
  }
  return added;
}

// Whether a test block is small enough to copy for one predecessor: at
// most four instructions and no call.
bool copyable(const BB *b) {
  int n = 0;
  for (const INSCH *l = b->first; l; l = l->next) {
    if (!l->ins) continue;
    if (++n > 4) return false;
    if (Is_Call_Or_Asm(l->ins->opcode)) return false;
  }
  return true;
}

// Gives p its own copy of the test block b (sharing b's instructions),
// linked just before `to`, the target p's facts decide; the copy's test
// folds on a later pass. Null when `to` starts the routine.
BB *duplicate_for_pred(BB *p, BB *b, BB *to) {
  PU_IR &pu = PU();
  BB *before = nullptr;
  for (BB *x = pu.first_bb; x && x != to; x = x->next) before = x;
  if (!before || before->next != to || !can_retarget(p, b)) return nullptr;
  BB *copy = New_BB_After(before);
  copy->kind = b->kind;
  copy->cond = b->cond;
  copy->left = b->left;
  copy->right = b->right;
  copy->cmp_tree = b->cmp_tree;
  copy->target = b->target;
  copy->false_target = b->false_target;
  copy->nest = b->nest;
  copy->flags = b->flags & ~(BBF_ENTRY | BBF_LANDING | BBF_LOOP_CLOSING);
  copy->first_pos = b->first_pos;
  copy->last_pos = b->last_pos;
  copy->first_line = b->first_line;
  copy->last_line = b->last_line;
  for (const INSCH *l = b->first; l; l = l->next) {
    INSCH *n = Insert_INS(l->ins, nullptr, copy, false, l->target);
    n->scope = l->scope;
    n->line = l->line;
    n->stamp = l->stamp;
  }
  // Within the room reserved for the copies: references stay valid.
  const size_t need = (size_t)copy->number + 1;
  if (need > pk.info.capacity()) {
    SET_ERROR_SITE("range", 0);
    Internal_Error("PKV: more block copies than reserved");
  }
  if (st.by_number.size() < need) {
    st.by_number.resize(need, nullptr);
    st.preds.resize(need);
    pk.info.resize(need);
  }
  st.by_number[(size_t)copy->number] = copy;
  retarget_edge(p, b, copy, true);
  pk.info[(size_t)copy->number] = pk.info[(size_t)b->number];
  st.preds[(size_t)b->target->number].push_back(copy);
  st.preds[(size_t)b->false_target->number].push_back(copy);
  if (pkv_report()) {
    int n = 0;
    for (const INSCH *l = b->first; l; l = l->next) n += l->ins != nullptr;
    std::fprintf(stdout, "PKV Duplicated block %1ld to BB%1ld. pred=BB%1ld x=BB%1ld.%1d instrs\n", (long)b->number,
                 (long)copy->number, (long)p->number, (long)b->number, n);
  }
  return copy;
}

}  // namespace

int range_analysis() {
  PU_IR &pu = PU();
  if (!pu.first_bb) return 0;
  const char *name = Cur_PU_Name() ? Cur_PU_Name() : "";
  if (ctrl_num(CTRL_range) < 3 && pkv_done_pu == &pu && pkv_done_name == name) return 0;
  pkv_done_pu = &pu;
  pkv_done_name = name;
  pk = PKV_State{};
  pk.level = pkv_trace_level();
  if (pkv_report()) std::fprintf(stdout, "PKV entered\n");
  pk.close = ctrl_num(CTRL_range) >= 2;
  pk.of_tn.assign((size_t)Next_TN_Number() + 1, {});
  const int32_t blocks = Count_BBs();
  Build_CFG_Edges(true);
  index_blocks();
  // Copies of test blocks for the predecessors that decide them.
  int32_t budget = blocks / 8 + 2;
  bool copies = false, again = false;
  auto release = [] {
    st.by_number.clear();
    st.preds.clear();
    ARY_Free_List(&CFG_Succs);
    ARY_Free_List(&CFG_Preds);
  };
  // The pairs: constants given to TNs, constants tests compare TNs with.
  for (BB *b = pu.first_bb; b; b = b->next) {
    for (const INSCH *l = b->first; l; l = l->next) {
      int64_t k;
      if (const TN *t = l->ins ? pkv_source(l->ins, &k) : nullptr) add_pkr(t, k);
    }
    const TN *x;
    int rel;
    Value c;
    if (block_test(b, &x, &rel, &c)) add_pkr(x, c.s);
  }
  if (pk.level >= 1) std::fprintf(stdout, "PKR n_bits = %1d\n", (int)pk.nbits);
  if (pk.level >= 2)
    for (const PKR &p : pk.pkrs)
      std::fprintf(stdout, "  PKV TN%1d vs %lld at %1d\n", (int)p.tn->number, (long long)p.c.s, (int)p.first);
  if (pk.nbits == 0) {
    release();
    return 0;
  }
  const size_t words = ((size_t)pk.nbits + 63) / 64;
  pk.info.reserve(st.by_number.size() + (size_t)budget + 1);
  pk.info.assign(st.by_number.size(), PKV_Block{});
  for (BB *b = pu.first_bb; b; b = b->next) {
    PKV_Block &bi = pk.info[(size_t)b->number];
    bi.gen.assign(words, 0);
    bi.kill.assign(words, 0);
    gen_kill(b, bi);
    bi.known_out.assign(words, 0);
    for (size_t w = 0; w < words; ++w) bi.known_out[w] = bi.gen[w] & ~bi.kill[w];
  }
  int answer = 0;
  Facts state(words), edge(words);
  if (pk.level >= 1) std::fprintf(stdout, "PKR starting top_loop\n");
  for (bool changed = true; changed;) {
    changed = false;
    if (pk.level >= 1) std::fprintf(stdout, "============== pkv-iter %1d ==============\n", pk.last_change);
    for (BB *b = pu.first_bb; b; b = b->next) {
      PKV_Block &bi = pk.info[(size_t)b->number];
      // Valid predecessors: those that still branch here.
      std::vector<BB *> preds;
      for (BB *p : st.preds[(size_t)b->number])
        if ((p->kind == BB_LOGIF && (p->target == b || p->false_target == b)) ||
            ((p->kind == BB_GOTO || p->kind == BB_DOHEAD || p->kind == BB_DOTAIL) && p->target == b) ||
            p->kind == BB_VARGOTO)
          preds.push_back(p);
      const bool outside = entered_from_outside(b) || preds.empty();
      std::fill(state.begin(), state.end(), outside ? 0 : ~uint64_t(0));
      int32_t joined = 0;
      for (BB *p : preds) {
        PKV_Block &pi = pk.info[(size_t)p->number];
        if (p->kind == BB_LOGIF && condition_known(pi.known_out, p)) {
          answer = 1;
          changed = true;
          if (p->target != b) continue;  // the edge is gone
        }
        edge = pi.known_out;
        if (p->kind == BB_LOGIF) set_ending_bit(p, b, edge);
        close_facts(edge);
        // A test that the edge's facts decide: p jumps past it when it is
        // empty, else gets its own copy of it while the budget lasts.
        if (b->kind == BB_LOGIF && p != b && (!b->first || (preds.size() > 1 && copyable(b)))) {
          if (BB *to = decided_target(edge, b, &bi.kill)) {
            bool moved = false;
            if (!b->first) {
              moved = retarget_edge(p, b, to, false);
            } else if (budget > 0) {
              BB *copy = duplicate_for_pred(p, b, to);
              if (copy) {
                moved = true;
                --budget;
                copies = true;
              }
            } else {
              again = true;
            }
            if (moved) {
              changed = true;
              continue;
            }
          }
        }
        for (size_t w = 0; w < words; ++w) state[w] &= edge[w];
        ++joined;
      }
      // No edge left into the block: it is no longer reached.
      if (!joined) std::fill(state.begin(), state.end(), 0);
      for (size_t w = 0; w < words; ++w) state[w] = (state[w] | bi.gen[w]) & ~bi.kill[w];
      close_facts(state);
      if (carry_through_offset(b, state)) close_facts(state);
      if (state != bi.known_out) {
        if (pk.level >= 2) std::fprintf(stdout, "    more bits in BB%1d\n", (int)b->number);
        bi.known_out = state;
        pk.last_change = 5;
        changed = true;
      }
      if (b->kind == BB_LOGIF && condition_known(bi.known_out, b)) {
        answer = 1;
        changed = true;
      }
    }
  }
  release();
  // Out of copies: the next clean-up analyses the routine again.
  if (again) pkv_done_pu = nullptr;
  if (copies) Count_BBs();
  return answer;
}
