/*
 * Simplifies a routine's block graph until nothing changes, then supplies the edge and
 * reachability lists drawn from it. Compress_BBs drives rounds that shorten jumps over empty
 * blocks and fold known branches, unlink blocks that no entry reaches, and merge a block with its
 * sole successor; the steps report edits through ctx.changed. They share arrays in ctx indexed by
 * block number, so after a renumbering those arrays must be filled again before use.
 * Build_CFG_Edges turns the branch fields of the blocks into CFG_Succs and CFG_Preds, and
 * Find_Reachable_BBs needs both lists in place first.
 */
#include "com/ir/cflow.h"

#include "com/ir/print/ins_print.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <cstring>
#include <vector>

#include "com/ir/acir.h"
#include "com/ir/const_tree.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/memmgt.h"
#include "com/ir/opcodes.h"
#include "com/driver/opt_gate.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tn.h"
#include "com/driver/trace.h"

ARY_LIST CFG_Succs, CFG_Preds;
LIST Reach_Forward, Reach_Backward;
CFG_Services CFG_Env;

namespace {

void site(int line) { SET_ERROR_SITE("cflow", line); }

// The arrays hold bound entries, indexed by block number, and live in the phase pool, so whoever
// releases that pool must also null these pointers.
struct CFlow_Context {
  int32_t bound;
  char *reached;
  BB **by_number;
  BB **list_pred;
  char *merged;
  int32_t *pred_count;
  // Raised by the steps when they edit the graph. Compress_BBs clears it before each round and
  // stops after a round that leaves it clear.
  bool changed;
  // When set, merge_successor lets a goto block absorb only another goto block, so conditional
  // branches, switches and returns stay in blocks of their own.
  bool flag52;
};
CFlow_Context ctx;
// Counts rounds rather than calls of Compress_BBs, and CFlow_Reset_Hook leaves it alone, so it
// grows from one routine to the next.
int64_t compress_calls;
// Kept between calls of Find_Reachable_BBs when CTRL_cf is 2, until CFlow_Reset_Hook drops the
// routine.
BV *reach_bv;

bool label_addr_taken(const BB *bb) { return bb->label && (bb->label->flags_c & C_ADDR_TAKEN); }
// Wider than label_addr_taken, which decides what counts as reachable: this one decides which
// unlinked blocks still go on the dead list because of their label.
bool label_kept(const BB *bb) { return bb->label && (bb->label->flags_c & (C_ADDR_TAKEN | C_DEFERRED)); }

int64_t ins_count(const BB *bb) {
  int64_t n = 0;
  for (INSCH *l = bb->first; l; l = l->next) ++n;
  return n;
}

int32_t max_number() {
  int32_t m = 0;
  for (BB *b = PU().first_bb; b; b = b->next)
    if (b->number > m) m = b->number;
  return m;
}

// Sizes the per-number arrays of the context from the phase pool.
void size_context() {
  // With a highest number of 9 the bound is 11, giving indexes 0 to 10. The second test leaves
  // room for bb_count itself, the number new_block_after hands out next.
  int32_t bound = max_number() + 2;
  if (PU().bb_count + 1 > bound) bound = PU().bb_count + 1;
  ctx.bound = bound;
  ctx.reached = (char *)mem_alloc_phase((size_t)bound);
  ctx.by_number = (BB **)mem_alloc_phase(sizeof(BB *) * (size_t)bound);
  ctx.list_pred = (BB **)mem_alloc_phase(sizeof(BB *) * (size_t)bound);
  ctx.merged = (char *)mem_alloc_phase((size_t)bound);
  ctx.pred_count = (int32_t *)mem_alloc_phase(sizeof(int32_t) * (size_t)bound);
}

void dump(int bit, const char *title, int number) {
  if (!Query_Trace_Flag(25, (uint32_t)bit)) return;
  // An installed hook replaces the plain dump entirely.
  if (CFG_Env.dump_graph) {
    CFG_Env.dump_graph(title, number);
    return;
  }
  Print_Dump_Header(title, number);
  Dump_All_BBs();
}

bool same_return(const BB *a, const BB *b) {
  return a->ret[0] == b->ret[0] && a->ret[1] == b->ret[1] && a->ret[2] == b->ret[2];
}

// While delete_empty_branches walks the blocks: which have had their turn.
const std::vector<char> *chain_turns_taken = nullptr;

// Returns the first block from b onward that a jump cannot pass over, which may be b itself. With
// 6 and 7 as empty gotos in 6 -> 7 -> 8, a jump to 6 can go straight to 8.
BB *skip_empty_chain(BB *b) {
  if (!b || b->kind != BB_GOTO) return b;
  // With CTRL_mopt at 0 a chain also stops where the region pair changes, so a jump is not carried
  // from one region into another.
  const bool check_regions = ctrl_num(CTRL_mopt) == 0;
  BB *cur = b;
  bool ended = false;
  // An acyclic chain ends within ctx.bound steps; the limit is what stops the walk in a ring of
  // empty gotos. A bound of 0 means that nothing is skipped.
  for (int32_t steps = 0; steps < ctx.bound; ++steps) {
    if (cur->kind != BB_GOTO || !cur->target) {
      ended = true;
      break;
    }
    // Instructions, a label, or entry or landing status give a block a purpose of its own, so it
    // must remain a jump destination.
    if (cur->first || (cur->flags & (BBF_ENTRY | BBF_LANDING)) || cur->label) {
      ended = true;
      break;
    }
    if (check_regions && (cur->region[0] != cur->target->region[0] || cur->region[1] != cur->target->region[1])) {
      ended = true;
      break;
    }
    cur = cur->target;
  }
  // The empty gotos passed whose turn in delete_empty_branches is still to
  // come are aimed at the end now, as that turn would aim them: nested
  // statements leave long chains, each walked again from every block before
  // it. A walk cut off by the bound (a loop of empty gotos) leaves them.
  if (ended && chain_turns_taken)
    for (BB *n = b; n != cur;) {
      // The old link is read before n is re-aimed, since the walk still has to follow it.
      BB *next = n->target;
      if (!(n->flags & BBF_REMOVED) && n->number >= 0 && n->number < ctx.bound &&
          !(*chain_turns_taken)[(size_t)n->number] && n->target != cur) {
        n->target = cur;
        ctx.changed = true;
      }
      n = next;
    }
  return cur;
}

void set_target(BB *&field, BB *value) {
  // Only a real difference counts as a change; raising the flag for an equal value would keep
  // Compress_BBs looping for ever.
  if (field != value) {
    field = value;
    ctx.changed = true;
  }
}

// Raises ctx.changed unconditionally, so it is meant for blocks that are not gotos yet; the
// callers pass branches, switches and returns.
void make_goto(BB *b, BB *target) {
  b->kind = BB_GOTO;
  b->target = target;
  b->false_target = nullptr;
  ctx.changed = true;
}

// Finds a constant in three ways: the zero TN, a literal carrying its value, or the defining
// instruction. On failure it returns false and leaves *v unset.
bool const_tn(const TN *tn, int32_t *v, bool allow_bor) {
  if (!tn) return false;
  if (tn == PU().zero_tn && CFG_Env.zero_tn_is_zero) {
    *v = 0;
    return true;
  }
  if ((tn->flags & TN_LIT) && (tn->flags & TN_HAS_VALUE)) {
    *v = tn->value;
    return true;
  }
  // A definer says something about the value only while definition tracking is on.
  if (CFG_Env.def_tracking_off || !tn->definer) return false;
  const INS *d = tn->definer;
  if (d->opcode == OP_ILDLIT && d->count >= 1 && d->ops[0] && (d->ops[0]->flags & TN_LIT) &&
      (d->ops[0]->flags & TN_HAS_VALUE)) {
    *v = d->ops[0]->value;
    return true;
  }
  // Covers a constant assembled from two parts, such as 0x10000 | 0x234 = 0x10234. The operands
  // are tried recursively, so nested ORs work too.
  if (allow_bor && d->opcode == OP_BOR && d->count == 2) {
    int32_t a, b;
    if (const_tn(d->ops[0], &a, true) && const_tn(d->ops[1], &b, true)) {
      *v = a | b;
      return true;
    }
  }
  return false;
}

// A TN defined by a constant that compares equal to itself: a NaN
// constant does not.
bool defined_by_ordered_constant(const TN *tn) {
  TCON v{};
  if (!tn || !tn->definer || !tn->definer->source || !Is_Const_Node(tn->definer->source, &v)) return false;
  if ((v.betype == BETYPE_R4 || v.betype == BETYPE_R8) && std::isnan(Targ_To_Host_Float(v))) return false;
  return true;
}

// 1 true, 0 false, -1 unknown.
int known_outcome(const BB *b) {
  int32_t L = 0, R = 0;
  const bool lk = const_tn(b->left, &L, true), rk = const_tn(b->right, &R, true);
  const int c = b->cond;
  if (lk && rk) {
    // Conditions 7 to 10 compare the same bits unsigned: for L = -1 and R = 1, condition 3 is
    // false but condition 7 is true, because -1 becomes 0xffffffff.
    const uint32_t uL = (uint32_t)L, uR = (uint32_t)R;
    switch (c) {
      case 1: return L == R;
      case 2: return L != R;
      case 3: return L > R;
      case 4: return L < R;
      case 5: return L >= R;
      case 6: return L <= R;
      case 7: return uL > uR;
      case 8: return uL < uR;
      case 9: return uL >= uR;
      case 10: return uL <= uR;
      // Conditions 37 and 38 test one bit of L, with the bit number taken modulo 32. For L = 5 and
      // R = 33, bit 1 is tested; it is clear, so 37 holds and 38 does not.
      case 37: return ((uL >> (uR % 32)) & 1) == 0;
      case 38: return ((uL >> (uR % 32)) & 1) == 1;
      default: return -1;
    }
  }
  // One constant is enough when it sits at the edge of the 32-bit range: nothing is greater than
  // INT32_MAX, and every unsigned value is >= 0. The size test matters because these limits fit
  // 4-byte operands only.
  if (rk && b->right && b->right->size == 4) {
    if (c == 3 && R == INT32_MAX) return 0;
    if (c == 4 && R == INT32_MIN) return 0;
    if (c == 5 && R == INT32_MIN) return 1;
    if (c == 6 && R == INT32_MAX) return 1;
    if (c == 7 && (uint32_t)R == 0xffffffffu) return 0;
    if (c == 8 && R == 0) return 0;
    if (c == 9 && R == 0) return 1;
    if (c == 10 && (uint32_t)R == 0xffffffffu) return 1;
  }
  // Both operands are the same TN, so the answer follows from the condition alone, whatever the
  // value.
  if (b->left && b->left == b->right) {
    switch (c) {
      case 1: case 5: case 6: case 9: case 10: return 1;
      case 2: case 3: case 4: case 7: case 8: return 0;
      default: break;
    }
    // In these conditions a NaN would differ from itself, so folding needs either the two control
    // settings that permit it or a constant known to be ordered.
    if (c >= 11 && c <= 36 && c != 17 && c != 18) {
      bool allowed = (ctrl_num(CTRL_fltedge) > 2 && ctrl_num(CTRL_fastmath) > 0) || defined_by_ordered_constant(b->left);
      if (allowed) {
        // The remainder picks the comparison: condition 15 gives (15 - 11) % 6 = 4, which is >=
        // and true for equal operands, while condition 20 gives (20 - 19) % 6 = 1, which is != and
        // false.
        int r = (c - 11) % 6;  // ==, !=, >, <, >=, <= within each family
        if (c >= 19) r = (c - 19) % 6;
        return (r == 0 || r == 4 || r == 5) ? 1 : 0;
      }
    }
    if (b->target == b->false_target) return 1;
  }
  return -1;
}

// An unknown outcome (-1) leaves the block untouched. Otherwise the arm not taken loses its edge,
// and delete_unreachable_branches can drop what only that arm reached.
bool fold_known_branch(BB *b) {
  int r = known_outcome(b);
  if (r < 0) return false;
  make_goto(b, r ? b->target : b->false_target);
  return true;
}

// Does nothing for an open target list, where the selector is no index into a table.
bool fold_known_switch(BB *b) {
  if (!b->targets || b->ntargets <= 0) return false;
  int32_t v;
  if (!const_tn(b->selector, &v, false)) return false;
  // Selector values count from 1 while the table and the message count from 0. With 4 targets,
  // value 3 picks targets[2], and value 0 is reported as -1, out of range 0 through 3.
  if (v < 1 || v > b->ntargets) {
    site(__LINE__);
    Internal_Error("Switch value %d is out of legal range 0 through %d", v - 1, b->ntargets - 1);
  }
  make_goto(b, b->targets[v - 1]);
  return true;
}

// The blocks an open VARGOTO reaches (every block whose label's address is
// taken), found once per pass: a threaded interpreter has as many jumps as
// labels.
struct Open_Targets {
  std::vector<BB *> blocks;
  // Once set, later changes to labels or to the block list go unseen, so each pass makes its own
  // Open_Targets.
  bool known = false;
  const std::vector<BB *> &get() {
    if (!known) {
      for (BB *b = PU().first_bb; b; b = b->next)
        if (label_addr_taken(b)) blocks.push_back(b);
      known = true;
    }
    return blocks;
  }
};

// Calls f once per table entry, so a target listed twice is passed twice; callers that need
// distinct successors must filter.
template <typename F>
void for_vargoto_successors(const BB *b, Open_Targets &open, F f) {
  if (b->targets && b->ntargets > 0) {
    for (int32_t i = 0; i < b->ntargets; ++i) f(b->targets[i]);
    return;
  }
  for (BB *t : open.get()) f(t);
}

void mark_reachable(BB *start, Open_Targets &open) {
  // Blocks are marked when first met, so each enters the work list once
  // (an open VARGOTO names every address-taken block again).
  std::vector<BB *> work;
  auto meet = [&](BB *b) {
    // Doubles as the filter for null targets and for numbers outside the arrays.
    if (!b || b->number < 0 || b->number >= ctx.bound || ctx.reached[b->number]) return;
    ctx.reached[b->number] = 1;
    work.push_back(b);
  };
  meet(start);
  while (!work.empty()) {
    BB *b = work.back();
    work.pop_back();
    switch (b->kind) {
      case BB_LOGIF:
        meet(b->target);
        meet(b->false_target);
        break;
      case BB_VARGOTO:
        for_vargoto_successors(b, open, meet);
        break;
      case BB_RETURN:
        break;
      default:
        meet(b->target);
        break;
    }
  }
}

void remove_instructions(BB *b) {
  while (b->first) Delete_INS(b, b->first);
}

// Counts edges rather than distinct predecessors: a table naming a block twice gives it a count of
// 2, and merge_successor then leaves that block alone.
void count_preds() {
  std::memset(ctx.pred_count, 0, sizeof(int32_t) * (size_t)ctx.bound);
  Open_Targets open;
  auto add = [](BB *t) {
    if (t && t->number >= 0 && t->number < ctx.bound) ++ctx.pred_count[t->number];
  };
  for (BB *b = PU().first_bb; b; b = b->next) {
    switch (b->kind) {
      case BB_GOTO:
        if (!(b->flags & BBF_REMOVED)) add(b->target);
        break;
      case BB_DOHEAD: case BB_DOTAIL:
        add(b->target);
        break;
      case BB_LOGIF:
        add(b->target);
        add(b->false_target);
        break;
      case BB_VARGOTO:
        for_vargoto_successors(b, open, add);
        break;
      default:
        break;
    }
  }
}

// Absorbs successors into b until one of the tests refuses, so a chain b -> s -> t can collapse in
// one call. The counts from count_preds stay valid meanwhile, because b takes over the outgoing
// edges of s.
bool merge_successor(BB *b) {
  bool any = false;
  for (;;) {
    if (ctx.merged[b->number] || (b->flags & (BBF_LANDING | BBF_REMOVED))) return any;
    BB *s = nullptr;
    if (b->kind == BB_GOTO) s = b->target;
    else if (b->kind == BB_LOGIF && b->target == b->false_target) s = b->target;
    if (!s) return any;
    // A block that can be entered other than through b must keep its own identity, and a block
    // cannot absorb itself.
    if (label_addr_taken(s) || s == b || (s->flags & BBF_ENTRY)) return any;
    if (ctx.flag52 && b->kind == BB_GOTO && s->kind != BB_GOTO) return any;
    if (s->kind == BB_DOTAIL) return any;
    if (s->number < 0 || s->number >= ctx.bound || ctx.pred_count[s->number] != 1) return any;
    const int64_t nb = ins_count(b), ns = ins_count(s);
    // The merged size must stay within CTRL_maxbbsize, except when one side is empty and the merge
    // adds no instructions to the other.
    if (!(nb + ns <= ctrl_num(CTRL_maxbbsize) || nb == 0 || ns == 0)) return any;
    if (s->first) {
      if (b->last) {
        b->last->next = s->first;
        s->first->prev = b->last;
      } else {
        b->first = s->first;
      }
      b->last = s->last;
    }
    s->first = s->last = nullptr;
    b->flags2 = s->flags2 | (b->flags2 & BBF2_MERGE_KEEP);
    // The merged block ends as s did and so takes its flags, but it still begins where b began and
    // must remain an entry if b was one.
    b->flags = s->flags | (b->flags & BBF_ENTRY);
    if (s->nest > b->nest) b->nest = s->nest;
    if (CFG_Env.merge_register_homes) CFG_Env.merge_register_homes(b, s);
    b->kind = s->kind;
    // The second region value comes from the absorbed block; the first stays with b unless b had
    // none.
    b->region[1] = s->region[1];
    if (!b->region[0]) b->region[0] = s->region[0];
    b->target = s->target;
    b->false_target = s->false_target;
    b->second = s->second;
    b->left = s->left;
    b->right = s->right;
    b->cond = s->cond;
    b->cmp_tree = s->cmp_tree;
    // The branch is the absorbed block's now, and so is its prediction.
    const uint32_t predict = BB_PREDICT_TRUE | BB_PREDICT_FALSE;
    b->branch_flags = (b->branch_flags & ~predict) | (s->branch_flags & predict);
    b->selector = s->selector;
    b->ntargets = s->ntargets;
    b->targets = s->targets;
    b->list_var = s->list_var;
    b->ret[0] = s->ret[0];
    b->ret[1] = s->ret[1];
    b->ret[2] = s->ret[2];
    b->doivar = s->doivar;
    // The merged block no longer jumps anywhere; it is unreachable now.
    s->kind = BB_GOTO;
    s->target = nullptr;
    // Makes the walk in delete_merge_branches pass over s when it gets there, as s stays in the
    // list until delete_unreachable_branches unlinks it.
    ctx.merged[s->number] = 1;
    ctx.changed = true;
    any = true;
  }
}

BB *new_block_after(BB *after) {
  PU_IR &p = PU();
  BB *n = Alloc_BB();
  // Relies on bb_count being above every number in use, as Count_BBs leaves it: with blocks 1 to 5
  // it is 6, and the new block becomes 6.
  n->number = n->order = p.bb_count++;
  n->next = after->next;
  after->next = n;
  if (p.last_bb == after) p.last_bb = n;
  return n;
}

// Needs the edge lists built and list_prev to be the block just before b, or null when b is first.
void remove_block(BB *b, BB *list_prev) {
  PU_IR &p = PU();
  list_clear(&CFG_Succs.lists[b->number]);
  remove_instructions(b);
  b->flags |= BBF_REMOVED_EDGES;
  b->kind = BB_GOTO;
  b->target = b;
  // Taking b out of the predecessor lists can empty that of a later block, which Build_CFG_Edges
  // then removes in the same walk.
  for (int32_t i = 0; i < CFG_Succs.count; ++i) {
    list_remove(&CFG_Succs.lists[i], (LIST_VAL)b->number);
    list_remove(&CFG_Preds.lists[i], (LIST_VAL)b->number);
  }
  if (list_prev) list_prev->next = b->next;
  else p.first_bb = b->next;
  if (p.last_bb == b) p.last_bb = list_prev;
  // The next link now threads the dead list, so a caller walking the blocks must have saved the
  // old one.
  b->next = p.dead_bbs;
  p.dead_bbs = b;
  b->flags2 |= BBF2_ON_REMOVED_LIST;
  --p.bb_count;
}

}  // namespace

BB *New_BB_After(BB *after) { return new_block_after(after); }

int64_t Compress_BBs_Calls() { return compress_calls; }

std::vector<BB *> Vargoto_Successors(const BB *bb) {
  Open_Targets open;
  std::vector<BB *> all;
  for_vargoto_successors(bb, open, [&](BB *t) { all.push_back(t); });
  return all;
}

// Forgets the context in both directions, but frees the bit vector only when a routine is dropped.
void CFlow_Reset_Hook(bool create) {
  ctx = CFlow_Context{};
  if (!create && reach_bv) {
    BV_Free(reach_bv);
    reach_bv = nullptr;
  }
}

int TN_Const_Value(const TN *tn, int32_t *value) { return const_tn(tn, value, true) ? 1 : 0; }

// Numbers start at 1 in list order and the result is one past the last: three blocks get 1, 2, 3
// and the call returns 4. Anything indexed by the old numbers is stale afterwards.
int32_t Renumber_BBs(bool also_order) {
  int32_t n = 1;
  for (BB *b = PU().first_bb; b; b = b->next) {
    b->number = n;
    if (also_order) b->order = n;
    ++n;
  }
  return n;
}

// Stores one more than the number of blocks in bb_count, the value new_block_after relies on.
int32_t Count_BBs() {
  int32_t bound = Renumber_BBs(true);
  PU().bb_count = bound;
  return bound;
}

void Index_BBs() {
  // Fresh arrays are taken only when there are none or a block number has outgrown them.
  if (!ctx.by_number || ctx.bound < max_number() + 2) size_context();
  std::memset(ctx.by_number, 0, sizeof(BB *) * (size_t)ctx.bound);
  std::memset(ctx.list_pred, 0, sizeof(BB *) * (size_t)ctx.bound);
  BB *prev = nullptr;
  for (BB *b = PU().first_bb; b; prev = b, b = b->next) {
    ctx.by_number[b->number] = b;
    ctx.list_pred[b->number] = prev;
  }
}

int32_t CFG_Bound() { return ctx.bound; }

BB *BB_Of_Number(int32_t n) { return ctx.by_number && n >= 0 && n < ctx.bound ? ctx.by_number[n] : nullptr; }

BB *List_Pred_Of(const BB *bb) {
  return ctx.list_pred && bb && bb->number >= 0 && bb->number < ctx.bound ? ctx.list_pred[bb->number] : nullptr;
}

void Set_List_Pred(const BB *bb, BB *pred) {
  if (ctx.list_pred && bb && bb->number >= 0 && bb->number < ctx.bound) ctx.list_pred[bb->number] = pred;
}

// The pool goes as a whole, so all five pointers are dropped together; the next Index_BBs then
// allocates again.
void Release_CFG_Index() {
  mem_release_phase();
  ctx.reached = nullptr;
  ctx.by_number = ctx.list_pred = nullptr;
  ctx.merged = nullptr;
  ctx.pred_count = nullptr;
}

// Expects ctx.bound to cover the block numbers already. It repeats only after redirecting a
// return, and each redirect turns a return into a goto, so the rounds come to an end.
void delete_empty_branches() {
  PU_IR &p = PU();
  for (;;) {
    int empty_returns = 0;
    BB *last_return = nullptr;
    const bool retpts = ctrl_num(CTRL_retpts) != 0;
    std::vector<char> turns((size_t)ctx.bound, 0);
    chain_turns_taken = &turns;
    for (BB *b = p.first_bb; b; b = b->next) {
      // Marked before the block is handled, so skip_empty_chain leaves the block being visited and
      // the earlier ones to set_target.
      if (b->number >= 0 && b->number < ctx.bound) turns[(size_t)b->number] = 1;
      if (b->flags & BBF_REMOVED) continue;
      switch (b->kind) {
        case BB_GOTO: case BB_DOHEAD: case BB_DOTAIL:
          set_target(b->target, skip_empty_chain(b->target));
          break;
        case BB_LOGIF:
          if (fold_known_branch(b)) {
            set_target(b->target, skip_empty_chain(b->target));
          } else {
            set_target(b->target, skip_empty_chain(b->target));
            set_target(b->false_target, skip_empty_chain(b->false_target));
          }
          break;
        case BB_VARGOTO:
          if (fold_known_switch(b)) set_target(b->target, skip_empty_chain(b->target));
          break;
        case BB_RETURN:
          if (!retpts) break;
          // A return directly followed by an empty return with the same values can run into it,
          // even if it has instructions of its own.
          if (b->next && b->next->kind == BB_RETURN && !b->next->first && same_return(b, b->next)) {
            make_goto(b, b->next);
            set_target(b->target, skip_empty_chain(b->target));
            break;
          }
          if (!b->first) {
            ++empty_returns;
            last_return = b;
          }
          break;
        default:
          break;
      }
    }
    chain_turns_taken = nullptr;
    // One empty return has nothing to share with. With three alike, the first two become gotos to
    // the third, and the next round lets jumps pass over them.
    if (empty_returns < 2) return;
    bool redirected = false;
    for (BB *b = p.first_bb; b && b != last_return; b = b->next) {
      if ((b->flags & BBF_REMOVED) || b->kind != BB_RETURN || b->first || !same_return(b, last_return)) continue;
      make_goto(b, last_return);
      set_target(b->target, skip_empty_chain(b->target));
      redirected = true;
    }
    if (!redirected) return;
  }
}

// Entry blocks and blocks whose label address is taken are the roots; what mark_reachable does not
// meet from them is unlinked.
void delete_unreachable_branches() {
  PU_IR &p = PU();
  Index_BBs();
  std::memset(ctx.reached, 0, (size_t)ctx.bound);
  Open_Targets open;
  for (BB *b = p.first_bb; b; b = b->next)
    if ((b->flags & BBF_ENTRY) || label_addr_taken(b)) mark_reachable(b, open);
  for (int32_t n = ctx.bound - 1; n >= 1; --n) {
    BB *b = ctx.by_number[n];
    if (!b || ctx.reached[n] || (b->flags & BBF_REMOVED)) continue;
    BB *prev = ctx.list_pred[n];
    if (prev) prev->next = b->next;
    else p.first_bb = b->next;
    if (p.last_bb == b) p.last_bb = prev;
    // Keeps list_pred true for the neighbour, so that it can be unlinked later in this loop
    // without a search through the list.
    if (b->next && b->next->number < ctx.bound) ctx.list_pred[b->next->number] = prev;
    ctx.changed = true;
    --p.bb_count;
    // Address-taken blocks were roots above, so it is the C_DEFERRED labels that bring a block
    // here. It loses its instructions but stays findable on the dead list.
    if (label_kept(b)) {
      b->next = p.dead_bbs;
      p.dead_bbs = b;
      b->flags2 |= BBF2_ON_REMOVED_LIST;
      remove_instructions(b);
    }
  }
  // A loop head whose second block was just found unreachable heads no loop any more and becomes a
  // plain goto.
  for (BB *b = p.first_bb; b; b = b->next)
    if (b->kind == BB_DOHEAD && b->second && b->second->number < ctx.bound && !ctx.reached[b->second->number]) {
      b->kind = BB_GOTO;
      ctx.changed = true;
    }
  // Has to come last, since reached and the second-block test above go by the old numbers. The
  // order field is left as it was.
  Renumber_BBs(false);
}

// merged and pred_count are indexed by block number, and the unreachable pass renumbers, so both
// are rebuilt at the start of each round.
void delete_merge_branches() {
  for (;;) {
    if (!ctx.merged || ctx.bound < max_number() + 2) size_context();
    std::memset(ctx.merged, 0, (size_t)ctx.bound);
    count_preds();
    bool any = false;
    for (BB *b = PU().first_bb; b; b = b->next)
      if (merge_successor(b)) any = true;
    if (!any) return;
    // Unlinks the absorbed blocks, which no edge leads to any more.
    delete_unreachable_branches();
    ctx.changed = true;
  }
}

int Compress_BBs() {
  // With the trace flag set, the optimisation gate is not consulted at all.
  if (!Query_Trace_Flag(-6, 109) && !Opt_Step_Allowed("Compress_BBs")) return 0;
  ctx.flag52 = Query_Trace_Flag(-6, 52) != 0;
  size_context();
  // Only shown in the dump title; what ends the loop is a round without changes.
  int32_t retry = 2 * ctx.bound;
  bool any = false;
  char title[200];
  std::snprintf(title, sizeof title, "CONTROL FLOW GRAPH, (%d) BEFORE COMPRESSING BASIC BLOCKS: ",
                (int)(compress_calls + 1));
  const char *changer = "";
  for (;;) {
    ++compress_calls;
    ctx.changed = false;
    --retry;
    dump(1, title, 25);
    std::snprintf(title, sizeof title,
                  "CONTROL FLOW GRAPH, RETRY(%d.%d) COMPRESSING BASIC BLOCKS: pCFlowContext->changed at %s",
                  (int)compress_calls, (int)retry, changer);
    const char *first = nullptr;
    delete_empty_branches();
    if (ctx.changed) first = "delete_empty_branches";
    dump(2, "CONTROL FLOW GRAPH, AFTER DELETING EMPTY BRANCHES:", 25);
    // Remembering the earlier state credits a step only if the flag was still clear before it ran.
    bool before = ctx.changed;
    delete_unreachable_branches();
    if (ctx.changed && !before && !first) first = "delete_unreachable_branches";
    dump(4, "CONTROL FLOW GRAPH, AFTER DELETING UNREACHABLE BLOCKS:", 25);
    before = ctx.changed;
    delete_merge_branches();
    if (ctx.changed && !before && !first) first = "delete_merge_branches";
    dump(8, "CONTROL FLOW GRAPH, AFTER MERGING BLOCKS:", 25);
    // The range pass is optional, and a change it reports earns another full round, as it may
    // expose new branches to fold or blocks to drop.
    if (ctrl_num(CTRL_range) > 0 && CFG_Env.range_analysis && CFG_Env.range_analysis()) {
      ctx.changed = true;
      if (!first) first = "range_analysis";
      dump(16, "CONTROL FLOW GRAPH, AFTER PKV:", 25);
    }
    changer = first ? first : "???";
    if (!ctx.changed) break;
    any = true;
  }
  // The arrays live in the released pool, so their pointers are cleared to make later users
  // allocate again.
  mem_release_phase();
  ctx.reached = nullptr;
  ctx.by_number = ctx.list_pred = nullptr;
  ctx.merged = nullptr;
  ctx.pred_count = nullptr;
  return any ? 1 : 0;
}

// Cuts a block once it reaches the limit; the rest becomes the next block in the list and is
// examined in turn. With a limit of 10, 25 instructions become blocks of 10, 10 and 5.
int Split_Huge_Blocks() {
  if (!Opt_Step_Allowed("Split_Huge_Blocks")) return 0;
  const int64_t limit = ctrl_num(CTRL_maxbbsize);
  bool split = false;
  for (BB *b = PU().first_bb; b; b = b->next) {
    int64_t count = 0;
    bool open_call = false;
    for (INSCH *l = b->first; l; l = l->next) {
      ++count;
      const int op = l->ins ? l->ins->opcode : 0;
      if (op == OP_INITCALL) open_call = true;
      // A call sequence counts as open up to and including its closing
      // instruction.
      const bool in_call = open_call;
      // An OP_CALL directly followed by OP_CALL2 does not close the sequence; the OP_CALL2 does.
      if (op == OP_CALL2 || op == OP_VCALL ||
          (op == OP_CALL && !(l->next && l->next->ins && l->next->ins->opcode == OP_CALL2)))
        open_call = false;
      if (count < limit || !l->next || in_call) continue;
      bool near_use = false;
      int k = 0;
      // The window is ten instructions from the one before the cut. An OP_ABSTRACT_USE among them
      // moves the cut further down the block.
      for (INSCH *q = l->prev ? l->prev : l; q && k < 10; q = q->next, ++k)
        if (q->ins && q->ins->opcode == OP_ABSTRACT_USE) near_use = true;
      if (near_use) continue;
      BB *n = Alloc_BB();
      *n = *b;
      // The copy handed the second half the branch fields and the last instruction. Label,
      // register homes, spill data and flags belong to the start of the block, so they stay with
      // the first half.
      n->label = nullptr;
      n->reg_homes = nullptr;
      n->spilled = nullptr;
      n->flags = 0;
      n->pgo_index = 0;  // the first half keeps the block's profile count
      n->first = l->next;
      n->first->prev = nullptr;
      n->next = b->next;
      b->next = n;
      if (PU().last_bb == b) PU().last_bb = n;
      b->last = l;
      l->next = nullptr;
      b->kind = BB_GOTO;
      b->target = n;
      b->false_target = nullptr;
      split = true;
      break;
    }
  }
  if (split) {
    // A copied block carries the number of its original until this renumbering.
    Count_BBs();
    dump(0x8000, "CONTROL FLOW GRAPH, AFTER SPLITTING HUGE BLOCKS:", 25);
  }
  return split ? 1 : 0;
}

// A table jump's entries can name landing blocks; an assigned goto jumps to
// the label's own address, so its edges are never split.
void Split_Branch_Edges() {
  for (BB *b = PU().first_bb; b; b = b->next) {
    if (b->kind == BB_LOGIF) {
      // Both go in directly after b, so the list reads b, f, t with the false arm next. Moving on
      // to t keeps the loop from visiting the new blocks.
      BB *t = new_block_after(b);
      BB *f = new_block_after(b);
      f->kind = t->kind = BB_GOTO;
      f->flags = t->flags = BBF_LANDING;
      f->target = b->false_target;
      t->target = b->target;
      b->target = t;
      b->false_target = f;
      b = t;
    } else if (b->kind == BB_VARGOTO && b->targets && b->ntargets > 0 && b->list_var &&
               !(CFG_Env.own_selector && b->selector == CFG_Env.own_selector)) {
      // One landing per distinct target: a table X, Y, X gets two, with entries 0 and 2 sharing
      // the first.
      std::vector<std::pair<BB *, BB *>> landings;
      BB *after = b;
      for (int32_t i = 0; i < b->ntargets; ++i) {
        BB *tgt = b->targets[i];
        BB *landing = nullptr;
        for (auto &pr : landings)
          if (pr.first == tgt) landing = pr.second;
        if (!landing) {
          landing = new_block_after(b);
          landing->kind = BB_GOTO;
          landing->flags = BBF_LANDING;
          landing->target = tgt;
          landings.push_back({tgt, landing});
          // Each landing is inserted right behind b, so the first one made ends up last, and
          // resuming from it skips them all.
          if (after == b) after = landing;
        }
        b->targets[i] = landing;
      }
      b = after;
    }
  }
}

// With keep set the lists are built once and no block is removed. Otherwise blocks without
// predecessors go, round after round; a loop that nothing enters stays, as its blocks precede one
// another.
void Build_CFG_Edges(bool keep) {
  for (;;) {
    int32_t bound = max_number() + 2;
    ARY_Init_List(bound, &CFG_Succs);
    ARY_Init_List(bound, &CFG_Preds);
    Open_Targets open;
    // Every edge out of a block is added while that block is visited, so
    // "already linked" is a per-target stamp of the source: a table jump of
    // many cases stays linear.
    std::vector<int32_t> linked_from((size_t)bound, -1);
    auto link = [&](BB *from, BB *to) {
      // A repeated target gives a single edge here, unlike in count_preds.
      if (!to || linked_from[(size_t)to->number] == from->number) return;
      linked_from[(size_t)to->number] = from->number;
      list_append(&CFG_Succs.lists[from->number], (LIST_VAL)to->number);
      list_append(&CFG_Preds.lists[to->number], (LIST_VAL)from->number);
    };
    for (BB *b = PU().first_bb; b; b = b->next) {
      switch (b->kind) {
        case BB_GOTO:
          if (!(b->flags & BBF_REMOVED)) link(b, b->target);
          break;
        case BB_DOHEAD: case BB_DOTAIL:
          link(b, b->target);
          break;
        case BB_LOGIF:
          link(b, b->target);
          link(b, b->false_target);
          break;
        case BB_VARGOTO:
          for_vargoto_successors(b, open, [&](BB *t) { link(b, t); });
          break;
        default:
          break;
      }
    }
    if (keep) return;
    bool removed = false;
    BB *prev = nullptr;
    for (BB *b = PU().first_bb; b;) {
      BB *next = b->next;
      // A block whose label's address is taken may be reached from another
      // routine's jump or only through static data: it stays.
      if (!(b->flags & (BBF_ENTRY | BBF_REMOVED)) && !label_addr_taken(b) &&
          CFG_Preds.lists[b->number].length == 0) {
        remove_block(b, prev);
        removed = true;
      } else {
        prev = b;
      }
      b = next;
    }
    if (!removed) return;
    // Count_BBs changes the numbers that index these lists, so they are thrown away and rebuilt.
    ARY_Free_List(&CFG_Succs);
    ARY_Free_List(&CFG_Preds);
    Count_BBs();
  }
}

// Reach_Forward starts from entry blocks without predecessors and Reach_Backward from the returns;
// both are then topped up with blocks the walks missed.
void Find_Reachable_BBs() {
  for (LIST *l : {&Reach_Forward, &Reach_Backward}) {
    if (!l->first) list_init(l);
    list_clear(l);
  }
  const int32_t bound = max_number() + 2;
  const bool shared = ctrl_num(CTRL_cf) == 2;
  BV *bv;
  if (shared) {
    reach_bv = BV_Reinit(reach_bv, 0, bound);
    bv = reach_bv;
  } else {
    bv = BV_Create(bound, 0);
  }
  // Guards against block numbers beyond the lists that Build_CFG_Edges made.
  auto has_lists = [&](int32_t n) { return n < CFG_Succs.count && n < CFG_Preds.count; };
  // Depth-first marking along one edge list, appending each block reached.
  auto mark = [&](int32_t start, const ARY_LIST &edges, LIST *out) {
    std::vector<int32_t> work{start};
    while (!work.empty()) {
      int32_t n = work.back();
      work.pop_back();
      if (n < 0 || n >= bound || BV_Test(n, bv)) continue;
      BV_Set(n, bv);
      list_append(out, n);
      if (n >= edges.count) continue;
      std::vector<int32_t> next;
      for (LIST_LINK *l = edges.lists[n].first; l != List_End(); l = l->next) next.push_back((int32_t)l->value);
      // Pushed in reverse so that the first successor is popped first: for successors 2 and 3, all
      // that 2 leads to is listed before 3 unless already marked.
      for (size_t i = next.size(); i-- > 0;) work.push_back(next[i]);
    }
  };
  int32_t nblocks = 0;
  for (BB *b = PU().first_bb; b; b = b->next) {
    ++nblocks;
    if ((b->flags & BBF_ENTRY) && has_lists(b->number) && CFG_Preds.lists[b->number].length == 0)
      mark(b->number, CFG_Succs, &Reach_Forward);
  }
  // The backward walk uses the same bit vector, so the marks of the forward walk must go first.
  for (int32_t w = 0; w < bv->nwords; ++w) bv->words[w] = 0;
  for (BB *b = PU().first_bb; b; b = b->next)
    if (b->kind == BB_RETURN) mark(b->number, CFG_Preds, &Reach_Backward);
  // Blocks that cannot get to a return, such as those of an endless loop, are appended from the
  // highest number down.
  if (Reach_Backward.length < nblocks) {
    std::vector<int32_t> numbers;
    for (BB *b = PU().first_bb; b; b = b->next) numbers.push_back(b->number);
    std::sort(numbers.rbegin(), numbers.rend());
    // bv holds exactly the blocks already on Reach_Backward.
    for (int32_t n : numbers)
      if (!BV_Test(n, bv)) {
        BV_Set(n, bv);
        list_append(&Reach_Backward, n);
      }
  }
  // These blocks have no predecessor and are no entries, so the forward walk cannot have listed
  // them already and no duplicates arise.
  if (Reach_Forward.length < nblocks)
    for (BB *b = PU().first_bb; b; b = b->next)
      if (!(b->flags & BBF_ENTRY) && has_lists(b->number) && CFG_Preds.lists[b->number].length == 0)
        list_append(&Reach_Forward, b->number);
  if (!shared) BV_Free(bv);
}
