// Block reordering: blocks that are jumped to move right behind the
// jumping block so that the jump becomes a fall-through, a branch that
// falls into a return is turned round, and, first, the select
// transformation hoists the cheap arm of an if-then-else diamond.
#include <cstdio>

#include "com/driver/controls.h"
#include "com/driver/opt_gate.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/blockorder/block_order.h"
#include "com/ir/cflow.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/tn.h"
#include "cor/ra/bb_tn_use.h"

namespace {

// Rearranges the block list so that jumps and branches reach a successor by falling into the next
// block. Reorder_Blocks may first let hoist_arm empty one arm of small diamonds, then marks blocks
// that lead only to returns and places cold ones, since the later moves read BBF_RETURN_ONLY and
// BB_OUT_OF_LINE. After that reorder_pass is repeated, each call relinking at most one block
// through Move_Block, until it finds no move or the pass limit is reached.
bool verbose() { return Query_Trace_Flag(25, 1) != 0; }
std::FILE *out() { return trace_file ? trace_file : stdout; }

bool out_of_line(const BB *b) { return b->branch_flags & BB_OUT_OF_LINE; }
bool same_placement(const BB *a, const BB *b) { return out_of_line(a) == out_of_line(b); }
bool return_only(const BB *b) { return b->flags & BBF_RETURN_ONLY; }
bool is_entry(const BB *b) { return b->flags & BBF_ENTRY; }

int32_t bound() {
  int32_t b = CFG_Bound();
  return b > 0 ? b : PU().bb_count + 1;
}

int ins_count(const BB *b) {
  int n = 0;
  for (const INSCH *l = b->first; l; l = l->next) ++n;
  return n;
}

bool after_in_list(const BB *c, const BB *r) {
  for (const BB *b = r->next; b; b = b->next)
    if (b == c) return true;
  return false;
}

const int32_t &pred_count(const BB *b) {
  static const int32_t zero = 0;
  if (b->number < 0 || b->number >= CFG_Preds.count) return zero;
  return CFG_Preds.lists[b->number].length;
}

bool simple_ins(const INS *ins) {
  switch (ins->opcode) {
    case OP_IADD: case OP_ISUB: case OP_INEGATE: case OP_UADD: case OP_USUB: case OP_BNOR: case OP_BNAND:
    case OP_BAND: case OP_BOR: case OP_BXOR: case OP_COPY:
      return true;
    default:
      return false;
  }
}

bool simple_arm(const BB *arm) {
  int n = 0;
  for (const INSCH *l = arm->first; l; l = l->next) {
    if (!l->ins || !simple_ins(l->ins)) return false;
    if (++n > 2) return false;
  }
  return true;
}

bool defines(const BB *arm, const TN *t) { return BB_Find_TN_Entry(arm, t) != nullptr; }

// Appends one arm's instructions to b and leaves that arm empty. If both arms qualify the shorter
// one goes, and F on a tie. All checks come before the first relinking, so a refusal changes
// nothing.
bool hoist_arm(BB *b) {
  BB *T = b->target, *F = b->false_target;
  if (!T->first || !F->first) return false;
  const bool st = simple_arm(T), sf = simple_arm(F);
  BB *hoist, *other;
  if (st && sf) {
    hoist = ins_count(T) < ins_count(F) ? T : F;
  } else if (st) {
    hoist = T;
  } else if (sf) {
    hoist = F;
  } else {
    return false;
  }
  other = hoist == T ? F : T;
  for (const INSCH *l = hoist->first; l; l = l->next) {
    // The other arm must overwrite each hoisted result, and neither b's exit nor the other arm may
    // need the old value. An instruction without a result ends the attempt. If one arm sets x to a
    // + b and the other loads x from memory, the addition can move up, as the load replaces x on
    // its own path.
    const TN *t = l->ins->result;
    if (!t) return false;
    if (!defines(other, t) || BB_Exit_Uses_TN(b, t) || BB_Reads_TN_Before_Def(other, t) ||
        BB_Exit_Uses_TN(other, t))
      return false;
  }
  // The arm's instructions run before the branch; on the other path the
  // other arm's definitions win.
  if (b->last) {
    b->last->next = hoist->first;
    hoist->first->prev = b->last;
  } else {
    b->first = hoist->first;
  }
  b->last = hoist->last;
  hoist->first = hoist->last = nullptr;
  return true;
}

}  // namespace

// A two-way branch counts when either successor comes next. The last block in the list, returns
// and multi-way branches never count.
bool Falls_Through(const BB *b) {
  const BB *n = b ? b->next : nullptr;
  if (!n) return false;
  switch (b->kind) {
    case BB_GOTO: case BB_DOHEAD: case BB_DOTAIL: return b->target == n;
    case BB_LOGIF: return b->target == n || b->false_target == n;
    default: return false;
  }
}

// c must not fall into its next block, nor its list predecessor into c, or taking c away would
// break that link. A c without a list predecessor is refused, and blocks do not cross between the
// in-line and out-of-line parts.
bool Can_Place_After(const BB *c, const BB *r) {
  if (!c || c == r || Falls_Through(c) || !same_placement(c, r)) return false;
  const BB *pred = List_Pred_Of(c);
  return pred && !Falls_Through(pred);
}

void Move_Block(BB *c, BB *r) {
  PU_IR &p = PU();
  BB *old = List_Pred_Of(c);
  if (verbose())
    std::fprintf(out(), "Moved BB%ld from after BB%ld to after BB%ld\n", (long)c->number,
                 (long)(old ? old->number : 0), (long)r->number);
  if (old) old->next = c->next;
  else if (p.first_bb == c) p.first_bb = c->next;
  if (c->next) Set_List_Pred(c->next, old);
  if (p.last_bb == c) p.last_bb = old;
  // r->next is read only after c is unlinked, so a c that already follows r simply returns to its
  // place. c and r must be different blocks, or c would end up linked to itself.
  c->next = r->next;
  if (c->next) Set_List_Pred(c->next, c);
  r->next = c;
  Set_List_Pred(c, r);
  if (p.last_bb == r) p.last_bb = c;
}

// Return blocks are the seeds, and a block joins once all its successors are marked. Blocks on a
// cycle never join, since each would have to wait for the next. If the flag test fails, old marks
// are cleared and none are set. Index_BBs must have run, as blocks are looked up by number.
void Mark_Return_Only() {
  PU_IR &p = PU();
  for (BB *b = p.first_bb; b; b = b->next) b->flags &= ~BBF_RETURN_ONLY;
  if (!Query_Trace_Flag(-6, 26)) return;
  for (BB *b = p.first_bb; b; b = b->next)
    if (b->kind == BB_RETURN) b->flags |= BBF_RETURN_ONLY;
  auto marked = [](const BB *t) { return t && return_only(t); };
  const int32_t n = bound();
  for (int32_t round = 0; round < n; ++round) {
    bool changed = false;
    // Going from high to low numbers settles a forward chain in one round: if 3 jumps to 5 and 5
    // to a return 7, 5 is marked before 3 is tried.
    for (int32_t num = n - 1; num >= 0; --num) {
      BB *b = BB_Of_Number(num);
      if (!b || return_only(b)) continue;
      bool all = false;
      switch (b->kind) {
        case BB_LOGIF: all = marked(b->target) && marked(b->false_target); break;
        case BB_VARGOTO:
          if (b->targets && b->ntargets > 0) {
            all = true;
            for (int32_t i = 0; i < b->ntargets; ++i) all = all && marked(b->targets[i]);
          }
          break;
        case BB_GOTO: case BB_DOHEAD: case BB_DOTAIL: all = marked(b->target); break;
        default: break;
      }
      if (all) {
        b->flags |= BBF_RETURN_ONLY;
        changed = true;
      }
    }
    if (!changed) break;
  }
}

int do_select_transformation() {
  Index_BBs();
  Build_CFG_Edges(false);
  Index_BBs();
  bool any = false;
  for (BB *b = PU().first_bb; b; b = b->next) {
    if (b->kind != BB_LOGIF) continue;
    BB *T = b->target, *F = b->false_target;
    if (!T || !F || T == F || T->kind != BB_GOTO || F->kind != BB_GOTO) continue;
    // With one predecessor for each arm and two for the join, the arms are entered only from b and
    // the join only from the arms. Hoisting changes no edges, so the counts hold for the whole
    // loop.
    if (pred_count(T) != 1 || pred_count(F) != 1) continue;
    BB *J = T->target;
    if (!J || J != F->target || J == T || J == F || pred_count(J) != 2) continue;
    if (hoist_arm(b)) any = true;
  }
  ARY_Free_List(&CFG_Succs);
  ARY_Free_List(&CFG_Preds);
  return any ? 1 : 0;
}

namespace {

// The arm to put after a branch that now falls into n, or null.
BB *turned_round(BB *r) {
  BB *n = r->next;
  BB *c = n == r->target ? r->false_target : r->target;
  if (!c) return nullptr;
  // c must not be return-only itself: after the move it is the next block, so this rule cannot
  // swap the two straight back.
  if (return_only(n) && c != r && same_placement(c, n) && !return_only(c)) {
    BB *pred = List_Pred_Of(c);
    if (pred && !Falls_Through(pred)) return c;
  }
  if (n->kind == BB_RETURN && same_placement(n, c) && !is_entry(n) && !is_entry(c) && !n->label && !c->label &&
      after_in_list(c, r) && (!n->first || (c->kind != BB_RETURN && c->first)))
    return c;
  return nullptr;
}

// One pass; answers 1 after its first move, 0 without a move, -1 when a
// block that jumps to itself ends the reordering.
int reorder_pass() {
  for (BB *r = PU().first_bb; r; r = r->next) {
    if (Falls_Through(r)) {
      if (r->kind != BB_LOGIF) continue;
      BB *c = turned_round(r);
      if (c && Opt_Step_Allowed("move block LOGIF")) {
        Move_Block(c, r);
        return 1;
      }
      continue;
    }
    if (r->flags & BBF_REMOVED) continue;
    if (r->kind == BB_GOTO) {
      if (r->target == r) return -1;
      if (Can_Place_After(r->target, r) && Opt_Step_Allowed("move block GOTO")) {
        Move_Block(r->target, r);
        return 1;
      }
    } else if (r->kind == BB_LOGIF) {
      if (Can_Place_After(r->target, r) && Opt_Step_Allowed("move block LOGIF2")) {
        Move_Block(r->target, r);
        return 1;
      }
      if (Can_Place_After(r->false_target, r) && Opt_Step_Allowed("move block LOGIF3")) {
        Move_Block(r->false_target, r);
        return 1;
      }
    }
  }
  return 0;
}

}  // namespace

void Reorder_Blocks() {
  PU_IR &p = PU();
  if (!p.first_bb || !p.first_bb->next) return;
  const bool select = ctrl_num(CTRL_mopt) > 2 && p.reg != 0 && ctrl_num(CTRL_sched) > 0 && is_entry(p.first_bb);
  Index_BBs();
  if (select && bound() > 3 && !Query_Trace_Flag(-6, 164) && Opt_Step_Allowed("do_select_transformation") &&
      do_select_transformation()) {
    Compress_BBs();
    Count_BBs();
  } else {
    Compress_BBs();
  }
  Index_BBs();
  Mark_Return_Only();
  if (select && ctrl_num(CTRL_reorderstatic) != 0) Move_Cold_Blocks();
  Index_BBs();
  bool moved = false;
  // A call makes at most one move, so this caps the moves too, and the loop ends even if one move
  // undoes another.
  const int32_t passes = bound() + 1;
  for (int32_t pass = 0; pass < passes; ++pass) {
    int r = reorder_pass();
    if (r < 0) return;
    if (r == 0) break;
    moved = true;
  }
  Renumber_BBs(false);
  if (moved && Compress_BBs()) Renumber_BBs(false);
  Release_CFG_Index();
}
