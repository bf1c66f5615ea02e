// Block exits of the SSA graph and the rebuild after control-flow edits.
#include "cor/ssa/ssa_blocks.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "com/driver/errors.h"
#include "com/ir/acir.h"
#include "com/ir/cflow.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "cor/ssa/ssa_build.h"
#include "cor/ssa/ssa_dump.h"
#include "cor/ssa/ssa_gate.h"
#include "cor/ssa/ssa_graph.h"

namespace {

// True when x passes its one operand on unchanged, so known_const32 and value_root may step from x
// to that operand. A change of size, or a move between integer, float and vector registers, ends
// the chain.
bool value_copy(const CNode *x) {
  if (x->kind != NODE_INS || x->kids.size() != 1 || !x->kids[0] || !x->kids[0]->tn || !x->tn) return false;
  const TN *from = x->kids[0]->tn;
  if (from->size != x->tn->size || ((from->flags ^ x->tn->flags) & (TN_FLOAT | TN_VECTOR))) return false;
  if (x->opcode == OP_COPY) return true;
  // A 4-byte extension of a 4-byte value changes no bit the value has.
  return (x->opcode == OP_COPY4S || x->opcode == OP_COPY4Z) && x->tn->size == 4;
}

// The next link is read before f runs, so f may delete the link it is given, as resync_graph does.
// The walk ends at bb->last, not at a null next.
template <class F>
void each_link(BB *bb, F f) {
  for (INSCH *l = bb->first; l;) {
    INSCH *next = l == bb->last ? nullptr : l->next;
    f(l);
    l = next;
  }
}

void trace_end(const char *what, const BB_Info *b) {
  if (ctxt.trace_word & 0x2) {
    BB *bb = b->acir_bb;
    std::printf("%s BB%ld et=%d cc=%d\n", what, (long)b->index, (int)bb->kind, (int)bb->cond);
  }
}

// -Xuserange: a compare of two 4-byte integers the ranges of its
// operands answer (1 or 0), or -1. An ordered signed answer needs both
// ranges bounded on both sides; an unsigned one both minimums at or above 0.
int range_decided_cond(int cc, const CNode *l, const CNode *r) {
  if (!ctxt.userange || !l || !r || !l->tn || !r->tn || l->tn->size != 4 || r->tn->size != 4 ||
      ((l->tn->flags | r->tn->flags) & (TN_FLOAT | TN_VECTOR)))
    return -1;
  // A literal is a range of one value, but only when its TN carries that value; any other node
  // gives the min and max stored on it.
  auto bounds = [](const CNode *n, int64_t &lo, int64_t &hi) {
    if (n->kind == NODE_LIT) {
      if ((n->tn->flags & (TN_LIT | TN_HAS_VALUE)) != (TN_LIT | TN_HAS_VALUE)) return false;
      lo = hi = n->tn->value;
      return true;
    }
    lo = n->min;
    hi = n->max;
    return true;
  };
  int64_t lmin, lmax, rmin, rmax;
  if (!bounds(l, lmin, lmax) || !bounds(r, rmin, rmax)) return -1;
  // An end at INT32_MIN or INT32_MAX counts as unbounded, and one such end on either operand
  // blocks an ordered signed answer.
  const bool full = lmin != INT32_MIN && rmin != INT32_MIN && lmax != INT32_MAX && rmax != INT32_MAX;
  // With no negative value on either side, signed and unsigned order agree, so the signed bounds
  // can answer an unsigned compare.
  const bool unsigned_ok = lmin >= 0 && rmin >= 0;
  // Ranges such as [0,3] and [5,9] share no value, which settles equality. Overlapping ranges
  // settle nothing, so CC_EQ gets 0 or -1 here, never 1.
  const bool apart = lmax < rmin || rmax < lmin;
  switch (cc) {
    case CC_EQ: return apart ? 0 : -1;
    case CC_NE: return apart ? 1 : -1;
    case CC_GT: case CC_UGT:
      if (cc == CC_GT ? !full : !unsigned_ok) return -1;
      // With l in [6,9] and r in [1,5] the answer is 1, as 6 > 5. With l in [0,3] and r in [3,8]
      // it is 0, as even 3 > 3 fails. With l in [5,9] and r in [1,5] it stays open: 5 > 5 fails
      // but 9 > 1 holds.
      return lmin > rmax ? 1 : lmax <= rmin ? 0 : -1;
    case CC_LT: case CC_ULT:
      if (cc == CC_LT ? !full : !unsigned_ok) return -1;
      return lmax < rmin ? 1 : lmin >= rmax ? 0 : -1;
    case CC_GE: case CC_UGE:
      if (cc == CC_GE ? !full : !unsigned_ok) return -1;
      // Touching ends count as a yes here: l in [5,9] against r in [1,5] gives 1, because the
      // smallest l equals the largest r.
      return lmin >= rmax ? 1 : lmax < rmin ? 0 : -1;
    case CC_LE: case CC_ULE:
      if (cc == CC_LE ? !full : !unsigned_ok) return -1;
      return lmax <= rmin ? 1 : lmin > rmax ? 0 : -1;
    default:
      return -1;
  }
}

}  // namespace

bool is_integer_value(const CNode *x) {
  return x && x->tn && x->tn->size == 4 && !(x->tn->flags & (TN_FLOAT | TN_VECTOR));
}

// Follows copies and literal loads down to a literal. Callers may use v only after a true result;
// a null node, a phi or any other operation without a constant range gives false.
bool known_const32(const CNode *x, int32_t &v) {
  for (int steps = 0; x && steps < 100; ++steps) {
    // The range is asked at each step, so a chain can be answered partway down without ending in a
    // literal.
    if (range_constant(x, v)) return true;
    if (x->kind == NODE_LIT) {
      if ((x->tn->flags & (TN_LIT | TN_HAS_VALUE)) != (TN_LIT | TN_HAS_VALUE)) return false;
      v = x->tn->value;
      return true;
    }
    if (!is_integer_value(x) || x->kind != NODE_INS || x->kids.size() != 1) return false;
    if (x->opcode != OP_ILDLIT && !value_copy(x)) return false;
    x = x->kids[0];
  }
  // A chain longer than 100 steps counts as unknown, which only loses an optimisation.
  return false;
}

// Null gives null. If the step limit is hit, the node reached still has the same value as x,
// though it may be a copy itself.
CNode *value_root(CNode *x) {
  for (int steps = 0; steps < 100 && x && value_copy(x); ++steps) x = x->kids[0];
  return x;
}

// Builds the instruction without linking it into a block; the caller inserts it. The result must
// not be null.
INS *make_ins(int opcode, TN *result, std::initializer_list<TN *> ops) {
  INS *ins = Gen_INS((int)ops.size());
  ins->opcode = opcode;
  ins->result = result;
  int i = 0;
  for (TN *t : ops) ins->ops[i++] = t;
  // A TN written in several places keeps its first definer, as when merge_phi copies into one
  // operand TN from each predecessor.
  if (!result->definer) result->definer = ins;
  return ins;
}

bool label_taken(const BB *bb) { return bb->label && (bb->label->flags_c & C_ADDR_TAKEN); }

// Returns whether a branch was decided. With ask_gate false the edits are made without asking
// optimisation_allowed.
bool decide_known_branches(bool ask_gate) {
  constexpr int T_CONSTANT_LOGIF = 65;
  bool changed = false;
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    BB_Info *b = &ctxt.blocks[i];
    BB *bb = b->acir_bb;
    const auto &s = ctxt.graph.succs[i];
    if (!block_reached(b) || bb->kind != BB_LOGIF || !b->end || b->end->kids.size() < 2 || s.empty() ||
        label_taken(bb))
      continue;
    int32_t x, y;
    // Ranges are consulted only when an operand is not a known constant. Two constants under a
    // condition evaluate_cond does not know give -1, and the branch stays.
    const int answer = known_const32(b->end->kids[0], x) && known_const32(b->end->kids[1], y)
                           ? evaluate_cond(bb->cond, x, y)
                           : range_decided_cond(bb->cond, b->end->kids[0], b->end->kids[1]);
    if (answer < 0 || (ask_gate && !optimisation_allowed(T_CONSTANT_LOGIF))) continue;
    optimisation_done(b->end, T_CONSTANT_LOGIF, __LINE__);
    BB *to = answer ? bb->target : bb->false_target;
    BB_Info *first = &ctxt.blocks[(size_t)s[0]];
    // When s holds a single successor, s.back() is that same block, so the choice is still valid.
    end_as_goto(b, first->acir_bb == to ? first : &ctxt.blocks[(size_t)s.back()]);
    changed = true;
  }
  // The rebuild waits until the loop is over because it clears ctxt.blocks, which b and the
  // successor lookups point into.
  if (changed) resync_graph();
  return changed;
}

// A null target leaves the block without an exit, marked BBF_REMOVED. The successor lists in
// ctxt.graph keep the old edges until resync_graph runs.
void end_as_goto(BB_Info *b, BB_Info *to) {
  BB *bb = b->acir_bb;
  bb->kind = BB_GOTO;
  bb->target = to ? to->acir_bb : nullptr;
  bb->false_target = nullptr;
  bb->left = bb->right = nullptr;
  bb->cond = 0;
  bb->cmp_tree = nullptr;
  bb->branch_flags = 0;
  if (to) bb->flags &= ~(uint32_t)BBF_REMOVED;
  else bb->flags |= BBF_REMOVED;
  ctxt.graph_changed = true;
  ctxt.optimisation_happens = true;
  trace_end("end_as_goto", b);
}

// Both targets must be non-null. As with end_as_goto, the caller must run resync_graph before
// relying on the graph's edges again.
void end_as_if(BB_Info *b, int cond, TN *left, TN *right, BB_Info *t, BB_Info *f) {
  BB *bb = b->acir_bb;
  // The old targets are compared before they are overwritten, since they decide what becomes of
  // the prediction hints.
  const bool same_targets = bb->kind == BB_LOGIF && bb->target == t->acir_bb && bb->false_target == f->acir_bb;
  const bool swapped_targets = bb->kind == BB_LOGIF && bb->target == f->acir_bb && bb->false_target == t->acir_bb;
  uint32_t hints = bb->branch_flags & (BB_PREDICT_TRUE | BB_PREDICT_FALSE);
  // A hint follows its target: if the block predicted true towards A and is rebuilt with A as the
  // false target, it now predicts false. With a different pair of targets the hint means nothing
  // and is dropped.
  if (swapped_targets)
    hints = ((hints & BB_PREDICT_TRUE) ? (uint32_t)BB_PREDICT_FALSE : 0u) | ((hints & BB_PREDICT_FALSE) ? (uint32_t)BB_PREDICT_TRUE : 0u);
  else if (!same_targets) hints = 0;
  bb->kind = BB_LOGIF;
  bb->cond = cond;
  bb->left = left;
  bb->right = right;
  bb->target = t->acir_bb;
  bb->false_target = f->acir_bb;
  bb->cmp_tree = nullptr;
  bb->branch_flags = (bb->branch_flags & ~(uint32_t)(BB_PREDICT_TRUE | BB_PREDICT_FALSE)) | hints;
  bb->flags &= ~(uint32_t)BBF_REMOVED;
  ctxt.graph_changed = true;
  ctxt.optimisation_happens = true;
  trace_end("end_as_if", b);
}

void take_exit(BB_Info *to, BB_Info *from) {
  BB *t = to->acir_bb, *f = from->acir_bb;
  t->kind = f->kind;
  t->target = f->target;
  t->false_target = f->false_target;
  t->left = f->left;
  t->right = f->right;
  t->cond = f->cond;
  t->cmp_tree = f->cmp_tree;
  t->branch_flags = f->branch_flags;
  t->selector = f->selector;
  t->ntargets = f->ntargets;
  t->targets = f->targets;
  t->list_var = f->list_var;
  for (int i = 0; i < 3; ++i) t->ret[i] = f->ret[i];
  // Only the BBF_REMOVED bit comes from the other block; the remaining flags describe the
  // receiving block and stay.
  t->flags = (t->flags & ~(uint32_t)BBF_REMOVED) | (f->flags & BBF_REMOVED);
  // This has to follow the copying, because it clears the target, operands and condition just
  // read.
  end_as_goto(from, nullptr);
  trace_end("take_exit", to);
}

Block_Table::Block_Table(int32_t bound) : keys((size_t)std::max(bound, 0), nullptr), values(keys.size(), 0) {}

// Blocks are looked up by number in a flat array. A number out of bounds, or a slot already held
// by another block with the same number, falls back to the map. A new block starts at 0.
int &Block_Table::operator[](const BB *bb) {
  const int32_t n = bb->number;
  if (n >= 0 && (size_t)n < keys.size()) {
    if (keys[(size_t)n] == bb) return values[(size_t)n];
    if (!keys[(size_t)n]) {
      keys[(size_t)n] = bb;
      return values[(size_t)n];
    }
  }
  return others[bb];
}

// Never inserts. An absent block and a stored 0 look the same, so users store a nonzero mark.
int Block_Table::find(const BB *bb) const {
  const int32_t n = bb->number;
  if (n >= 0 && (size_t)n < keys.size() && keys[(size_t)n] == bb) return values[(size_t)n];
  auto it = others.find(bb);
  return it == others.end() ? 0 : it->second;
}

// Moves the whole list by relinking its ends and leaves the source block empty. Exits are
// untouched; compact_gotos calls take_exit afterwards for those.
void append_instructions(BB_Info *to, BB_Info *from) {
  BB *t = to->acir_bb, *f = from->acir_bb;
  if (!f->first) return;
  if (t->last) {
    t->last->next = f->first;
    f->first->prev = t->last;
  } else {
    t->first = f->first;
  }
  t->last = f->last;
  t->last->next = nullptr;
  t->last_line = f->last_line;
  t->last_pos = f->last_pos;
  f->first = f->last = nullptr;
  ctxt.graph_changed = true;
  ctxt.optimisation_happens = true;
}

void append_instruction(BB_Info *b, INS *ins, int32_t line) {
  BB *bb = b->acir_bb;
  // Read before the insertion, so it is the former last instruction, whose scope the new one
  // inherits. Its line is inherited too when the caller passes 0; an empty block supplies its
  // last_line.
  INSCH *at = bb->last;
  INSCH *l = Insert_INS(ins, nullptr, bb, false, nullptr);
  l->line = line ? line : at ? at->line : bb->last_line;
  if (at) l->scope = at->scope;
  ctxt.graph_changed = true;
  ctxt.optimisation_happens = true;
}

// Call this only after a pass has finished its edits: the block and node tables are cleared and
// built again from the ACIR, so BB_Info and CNode pointers taken earlier must not be used
// afterwards.
void resync_graph() {
  // Blocks the entry no longer reaches keep no instructions and no exit:
  // their values would otherwise still count as definitions.
  {
    Block_Table reached(PU().bb_count);
    std::vector<BB *> work;
    auto reach = [&](BB *t) {
      if (t && !reached.find(t)) {
        // Marking a block when it is pushed, not when it is popped, queues it once and lets the
        // walk end on loops.
        reached[t] = 1;
        work.push_back(t);
      }
    };
    reach(PU().first_bb);
    while (!work.empty()) {
      BB *bb = work.back();
      work.pop_back();
      switch (bb->kind) {
        case BB_GOTO:
          if (!(bb->flags & BBF_REMOVED)) reach(bb->target);
          break;
        case BB_LOGIF:
          reach(bb->target);
          reach(bb->false_target);
          break;
        case BB_VARGOTO:
          for (BB *t : Vargoto_Successors(bb)) reach(t);
          break;
        default:
          break;
      }
    }
    // Indexes 0 and 1 are never stripped, whatever the walk found.
    for (size_t i = 2; i < ctxt.blocks.size(); ++i) {
      BB *bb = ctxt.blocks[i].acir_bb;
      if (reached.find(bb) || (bb->kind == BB_GOTO && (bb->flags & BBF_REMOVED) && !bb->first)) continue;
      each_link(bb, [&](INSCH *l) {
        // Line and scope markers survive in the stripped block.
        if (!l->ins || (l->ins->opcode != OP_LINENO && l->ins->opcode != OP_SCOPE)) Delete_INS(bb, l);
      });
      end_as_goto(&ctxt.blocks[i], nullptr);
    }
  }
  ctxt.blocks.clear();
  ctxt.pool.clear();
  ctxt.live_in.clear();
  ctxt.leaves.clear();
  ctxt.exposed.clear();
  ctxt.phi_created = false;
  build_bb_info();
  if (!ssa_unsupported_reason()) build_nodes();
  // The reason is asked again because building the nodes may raise one too. By now the old graph
  // is gone, so there is nothing to fall back on.
  if (const char *why = ssa_unsupported_reason()) {
    SET_ERROR_SITE("ssa_blocks", __LINE__);
    Internal_Error("SSA graph of %s rebuilt after block edits: %s", ctxt.routine, why);
  }
  // Reset last, since end_as_goto above sets it while stripping blocks. optimisation_happens stays
  // set.
  ctxt.graph_changed = false;
  if (ctxt.trace_word & 0x1) std::printf("resync_graph\n");
}

// The condition that holds after exchanging the operands: a > b becomes b < a, so 3 maps to 4,
// while equality and inequality map to themselves. The 0 for other codes makes literal_to_rhs
// leave the compare alone.
int mirrored_cond(int cc) {
  static const int m[11] = {0, 1, 2, 4, 3, 6, 5, 8, 7, 10, 9};
  return cc >= 1 && cc <= 10 ? m[cc] : 0;
}

// The condition that holds exactly when cc does not: greater (3) becomes less-or-equal (6), and 37
// becomes 75 - 37 = 38. Applying it twice gives cc back; 0 means there is no inverse here.
int inverse_cond(int cc) {
  static const int inv[11] = {0, 2, 1, 6, 5, 4, 3, 10, 9, 8, 7};
  if (cc >= 1 && cc <= 10) return inv[cc];
  if (cc == 37 || cc == 38) return 75 - cc;  // "bit0" and "bit1"
  return 0;
}

// Signedness matters: for a = -1 and b = 1, CC_GT gives 0 but CC_UGT gives 1, as -1 reads as
// 4294967295. Callers must test for a negative result first, because -1 would pass as true.
int evaluate_cond(int cc, int32_t a, int32_t b) {
  const uint32_t ua = (uint32_t)a, ub = (uint32_t)b;
  switch (cc) {
    case CC_EQ: return a == b;
    case CC_NE: return a != b;
    case CC_GT: return a > b;
    case CC_LT: return a < b;
    case CC_GE: return a >= b;
    case CC_LE: return a <= b;
    case CC_UGT: return ua > ub;
    case CC_ULT: return ua < ub;
    case CC_UGE: return ua >= ub;
    case CC_ULE: return ua <= ub;
    default: return -1;
  }
}
