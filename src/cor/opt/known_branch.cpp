#include "cor/opt/known_branch.h"

#include <cstdio>
#include <vector>

#include "com/driver/context.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/be_list.h"
#include "com/ir/cflow.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/tn.h"

namespace {

constexpr int COND_EQ = 1, COND_NE = 2;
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
  std::vector<Memo> memo;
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

bool integer_relation(int cond) { return cond >= 1 && cond <= 10; }

bool is_zero_test(const BB *b) {
  return b->kind == BB_LOGIF && integer_relation(b->cond) && is_zero_operand(b->right) && trackable(b->left);
}

bool defines(const INS *ins, const TN *tn) {
  if (!ins) return false;
  if (ins->result == tn) return true;
  if (ins->opcode == OP_REGCOPY && ins->count >= 2 && ins->ops[1] == tn) return true;
  // An asm statement may write any register operand it names.
  if (ins->opcode == OP_MACHINE || ins->opcode == OP_VMACHINE)
    for (int i = 0; i < ins->count; ++i)
      if (ins->ops[i] == tn) return true;
  return false;
}

const INS *Last_Def_In_BB(const TN *tn, const BB *bb) {
  for (const INSCH *l = bb->last; l; l = l->prev)
    if (defines(l->ins, tn)) return l->ins;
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
    case 3: case 4: case 7: case 8: return on_true ? 1 : -1;
    case 5: case 6: case 9: case 10: return on_true ? -1 : 1;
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

void Forget_Zero_Knowledge() {
  st.tn = nullptr;
  st.memo.clear();
}

int Zero_Known_On_Entry(const TN *tn, const BB *start) {
  if (st.by_number.empty()) return -1;
  if (st.tn != tn) {
    st.tn = tn;
    st.memo.assign(st.by_number.size(), Memo{MEMO_NONE, -1});
  }
  auto slot = [](const BB *b) -> Memo * {
    return b->number >= 0 && (size_t)b->number < st.memo.size() ? &st.memo[(size_t)b->number] : nullptr;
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
    bool zero_eq_ne = false, empty_target = false;
    for (BB *b = PU().first_bb; b; b = b->next) {
      if (b->kind != BB_LOGIF) continue;
      if (is_zero_test(b) && (b->cond == COND_EQ || b->cond == COND_NE)) zero_eq_ne = true;
      if (integer_relation(b->cond) && !(b->left && (b->left->flags & TN_FLOAT)) &&
          ((b->target && !b->target->first) || (b->false_target && !b->false_target->first)))
        empty_target = true;
    }
    if (!zero_eq_ne && !empty_target) return;
    bool changed = false;
    if (empty_target && skip_repeated_empty_tests()) changed = true;
    if (zero_eq_ne) {
      Renumber_BBs(true);
      Build_CFG_Edges(true);
      index_blocks();
      if (fold_known_zero_tests()) changed = true;
      st.by_number.clear();
      st.preds.clear();
      ARY_Free_List(&CFG_Succs);
      ARY_Free_List(&CFG_Preds);
    }
    if (!changed) return;
    Compress_BBs();
  }
}
