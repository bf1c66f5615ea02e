// Copy removal and common-subexpression elimination.
#include "cor/ssa/ssa_copies.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "com/driver/controls.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/key_index.h"
#include "com/ir/opcodes.h"
#include "com/ir/tn.h"
#include "cor/ra/ra_util.h"
#include "cor/ssa/ssa_build.h"
#include "cor/ssa/ssa_dump.h"
#include "cor/ssa/ssa_edit.h"
#include "cor/ssa/ssa_gate.h"
#include "cor/ssa/ssa_graph.h"
#include "cor/ssa/ssa_phis.h"
#include "cor/ssa/ssa_memory.h"

namespace {

constexpr int T_SELF_COPY = 219;
constexpr int T_COPY_BYPASSED = 216;
constexpr int T_INSTRUCTION_DELETED = 29;
constexpr int T_UNARY_PHI = 215;
constexpr int T_COPY_TO_SOURCE = 227;
constexpr int T_PHI_DELETED = 31;
constexpr int T_PHI_DISCONNECTED = 229;
constexpr int T_RENAME_TO_PHI = 253;
constexpr int T_DOUBLE_COPY = 306;
constexpr int T_BLOCKER_MOVED = 226;
constexpr int T_BLOCKER_MOVED_BY_SCAN = 392;
constexpr int T_EVICT_RESULT = 260;
constexpr int T_CSE = 256;
constexpr uint32_t LIVE_LIMIT = 5000;
constexpr size_t MAX_BYPASS_USES = 254;

constexpr uint32_t SHAPE_FLAGS = TN_FLOAT | TN_VECTOR | TN_UNALIGNED;

// Two TNs that may stand for each other in an operand: the same size and
// kind of value, and the same register class.
bool same_shape(const TN *a, const TN *b) {
  return a && b && a->size == b->size && (a->flags & SHAPE_FLAGS) == (b->flags & SHAPE_FLAGS) &&
         Compute_TN_Rclass(a) == Compute_TN_Rclass(b);
}

// Whether a kid's value still holds where `found` is the definition of its
// TN that reaches the new place: a literal always; a TN the graph does not
// follow never (it may change unseen); else when the definition is the kid.
bool holds_at(const CNode *kid, const CNode *found) {
  if (kid->kind == NODE_LIT) return (kid->tn->flags & TN_LIT) != 0;
  return found == kid;
}

// A user that computes its TN from that same TN (an insert into a value,
// say): machine forms may need both in one register, so its operand keeps
// the TN.
bool rewrites_own_tn(const CNode *user, const CNode *old_kid) {
  return user->kind == NODE_INS && user->tn == old_kid->tn;
}

// Every (user, slot) pair naming the node, by user and slot; with
// `skip_phis`, the pairs of users other than phis alone.  A phi at the
// join of a long chain of branches has a kid per arm: looking for the slot
// among them for every definition that feeds it grows with the square of
// the chain, and the callers that pass phis over need not.
std::vector<std::pair<CNode *, int>> uses_of(const CNode *n, bool skip_phis = false) {
  std::vector<std::pair<CNode *, int>> out;
  std::vector<CNode *> users = n->users;
  std::sort(users.begin(), users.end());
  users.erase(std::unique(users.begin(), users.end()), users.end());
  for (CNode *u : users)
    for (size_t k = 0; k < u->kids.size() && !(skip_phis && u->kind == NODE_PHI); ++k)
      if (u->kids[k] == n) out.push_back({u, (int)k});
  return out;
}

// Redirects the node's users to `to`, which defines the same TN and whose
// value they already read (no instruction changes).
void redirect_same_tn(CNode *from, CNode *to) {
  for (auto [u, k] : uses_of(from)) change_kid(u, k, to);
}

// Calls f on every simple copy of the blocks the graph reaches, in block
// and list order, until f answers false; nodes f deletes are passed over.
template <class F>
void each_reached_copy(F f) {
  static std::vector<CNode *> kept;
  std::vector<CNode *> nodes;
  nodes.swap(kept);
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    BB_Info &b = ctxt.blocks[i];
    if (!block_reached(&b)) continue;
    // The block's list is copied, as f may change it, into a list that
    // stays from block to block (a copy a block in each of the walks).
    nodes.assign(b.nodes.begin(), b.nodes.end());
    for (CNode *k : nodes) {
      if (k->kind == NODE_INS && is_simple_copy(k) && !f(k)) {
        nodes.swap(kept);
        return;
      }
    }
  }
  nodes.swap(kept);
}

// Self copies: t := t. Their users read the source definition.
void remove_self_copies() {
  if ((uint32_t)ctxt.live_insns >= LIVE_LIMIT) return;
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    BB_Info &b = ctxt.blocks[i];
    for (size_t j = 0; j < b.nodes.size(); ++j) {
      CNode *k = b.nodes[j];
      if (k->opcode != OP_COPY || k->kids.size() != 1 || !k->kids[0] || k->kids[0]->tn != k->tn) continue;
      if (!tn_followed(k->tn) || (k->flags & NF_VOLATILE)) continue;
      if (!optimisation_allowed(T_SELF_COPY)) return;
      optimisation_done(k, T_SELF_COPY, __LINE__);
      redirect_same_tn(k, k->kids[0]);
      delete_insch_node(k);
      --j;
    }
  }
}

// K := copy of S where S has no other user and computes from values that
// still hold at K: K computes it itself and S goes.
void copies_of_single_use() {
  each_reached_copy([](CNode *k) {
    CNode *s = k->kids[0];
    if (!s || s->kind != NODE_INS || s->users.size() != 1 || node_pinned(s) || s->opcode == OP_COPY ||
        !block_reached(s->bb))
      return true;
    if (s->tn->flags & (TN_RADICAL | TN_PARM)) return true;
    // Never into a loop the computation was outside of.
    if (ctxt.loops.innermost[(size_t)s->bb->index] != ctxt.loops.innermost[(size_t)k->bb->index]) return true;
    for (CNode *kid : s->kids)
      if (kid && !holds_at(kid, reaching_def(k, kid->tn, false))) return true;
    if (!optimisation_allowed(T_COPY_TO_SOURCE)) return true;
    optimisation_done(k, T_COPY_TO_SOURCE, __LINE__);
    detach_uses(k);
    k->insch->ins = copy_of_computation(s, k->tn);
    k->opcode = s->opcode;
    k->kids = s->kids;
    attach_uses(k);
    // S lost its only user.
    delete_insch_node(s);
    return true;
  });
}

// Users of a copy read its source instead where the source's definition
// still reaches them.
void bypass_copies() {
  each_reached_copy([](CNode *k) {
    CNode *s = k->kids[0];
    if (!s || s->kind == NODE_LIT || s->kind == NODE_EXPOSED || !tn_followed(s->tn) || !register_kind_known(s))
      return true;
    // A node has a user entry for each slot that names it.
    if (k->users.size() > MAX_BYPASS_USES) return true;
    for (auto [u, slot] : uses_of(k, true)) {
      // An abstract use keeps the variable's own TN alive for the debugger.
      if (u->opcode == OP_ABSTRACT_USE || !block_reached(u->bb) || rewrites_own_tn(u, k))
        continue;
      if (reaching_def(u, s->tn, false) != s) continue;
      if (!optimisation_allowed(T_COPY_BYPASSED)) return false;
      optimisation_done(k, T_COPY_BYPASSED, __LINE__);
      change_kid(u, slot, s);
    }
    if (k->users.empty() && !node_pinned(k) && optimisation_allowed(T_INSTRUCTION_DELETED)) {
      optimisation_done(k, T_INSTRUCTION_DELETED, __LINE__);
      delete_insch_node(k);
    }
    return true;
  });
}

// A phi whose kids are the same computation, each read by the phi alone,
// becomes that computation at the start of the join when its operands
// hold there as they did in the first arm; the arms' copies go.
bool phi_of_equal_computations(CNode *p) {
  if (p->kids.empty()) return false;
  CNode *x = p->kids[0];
  for (CNode *k : p->kids) {
    if (!k || k->kind != NODE_INS || k->users.size() != 1 || k->opcode != x->opcode ||
        k->kids.size() != x->kids.size() || k->tn != p->tn)
      return false;
    for (size_t s = 0; s < k->kids.size(); ++s)
      if (k->kids[s] != x->kids[s]) return false;
  }
  if (node_pinned(x) || x->opcode == OP_COPY) return false;
  BB_Info *b = p->bb;
  for (CNode *k : x->kids)
    if (k && !holds_at(k, reaching_def_above(k->tn, b, false))) return false;
  if (!optimisation_allowed(T_UNARY_PHI)) return false;
  optimisation_done(p, T_UNARY_PHI, __LINE__);
  std::vector<CNode *> arms = p->kids;
  CNode *n = insert_at_start(b, copy_of_computation(x, p->tn));
  n->kids = x->kids;
  attach_uses(n);
  redirect_same_tn(p, n);
  delete_phi_node(p);
  for (CNode *k : arms)
    if (k->kind == NODE_INS && k->users.empty() && !node_pinned(k)) delete_insch_node(k);
  return true;
}

// A phi whose kids, itself aside, are one node stands for that node.
void remove_unary_phis() {
  for (size_t i = 2; i < ctxt.blocks.size(); ++i) {
    BB_Info &b = ctxt.blocks[i];
    if (!block_reached(&b)) continue;
    for (size_t j = 0; j < b.phis.size(); ++j) {
      CNode *p = b.phis[j];
      if (!(p->flags & NF_POPULATED)) continue;
      CNode *one = nullptr;
      bool unary = true;
      for (CNode *k : p->kids) {
        if (k == p) continue;
        if (!k || (one && k != one)) {
          unary = false;
          break;
        }
        one = k;
      }
      if (unary && one) {
        if (!optimisation_allowed(T_UNARY_PHI)) continue;
        optimisation_done(p, T_UNARY_PHI, __LINE__);
        redirect_same_tn(p, one);
        // Its own back edges are all that is left.
        delete_phi_node(p);
        clear_phi_needed(&b, p->tn->number);
        --j;
        continue;
      }
      if (phi_of_equal_computations(p)) --j;
    }
  }
}

bool has_phi_user(const CNode *n) {
  for (const CNode *u : n->users)
    if (u->kind == NODE_PHI) return true;
  return false;
}

// K := copy of S where S is computed just before in the same block and
// K's TN feeds a phi: S computes into K's TN at once, so that K becomes a
// self copy (no move at the end of each iteration). S's users must all
// be instructions of the block that see K's TN unchanged from S.
bool rename_source_to_copy(CNode *k) {
  CNode *s = k->kids[0];
  TN *t = k->tn;
  if (!s || s->kind != NODE_INS || s->bb != k->bb || s->order >= k->order || s->tn == t) return false;
  if (node_pinned(s) || node_touches_memory(s) || !register_kind_known(s) || !same_shape(s->tn, t)) return false;
  if (s->tn->flags & TN_PARM) return false;
  if (node_has_kid_tn(s, t) && !integer_opcode(s->opcode)) return false;
  const auto &nodes = k->bb->nodes;
  for (int32_t i = s->order + 1; i < k->order; ++i)
    if (nodes[(size_t)i]->tn == t || node_has_kid_tn(nodes[(size_t)i], t)) return false;
  // Users after K must still see T as S left it.
  int32_t last = k->order;
  for (const CNode *u : s->users) {
    if (u->kind != NODE_INS || u->bb != s->bb || u->order <= s->order) return false;
    if (u->opcode == OP_ABSTRACT_USE) return false;
    if (u->order > last) last = u->order;
  }
  for (int32_t i = k->order + 1; i < last; ++i)
    if (nodes[(size_t)i]->tn == t) return false;
  if (!optimisation_allowed(T_RENAME_TO_PHI)) return false;
  optimisation_done(s, T_RENAME_TO_PHI, __LINE__);
  rename_result(s, t);
  // K is now T := T.
  redirect_same_tn(k, s);
  delete_insch_node(k);
  return true;
}

// K := copy of S, S := copy of X, both feeding phis: K copies X itself
// where X's value still reaches it.
bool remove_double_copy(CNode *k) {
  CNode *s = k->kids[0];
  if (!s || !is_simple_copy(s) || !has_phi_user(s)) return false;
  CNode *x = s->kids[0];
  if (!x || x->kind == NODE_LIT || x->kind == NODE_EXPOSED || !tn_followed(x->tn) || x->tn == k->tn) return false;
  if (reaching_def(k, x->tn, false) != x || !same_shape(x->tn, k->tn)) return false;
  if (!optimisation_allowed(T_DOUBLE_COPY)) return false;
  optimisation_done(k, T_DOUBLE_COPY, __LINE__);
  rewrite_as_copy(k, x);
  return true;
}

// Copies whose TN feeds a phi: the bypass leaves them, as a phi reads only
// its own TN.
void copies_into_phis() {
  if ((uint32_t)ctxt.live_insns >= LIVE_LIMIT) return;
  each_reached_copy([](CNode *k) {
    if (!has_phi_user(k) || (k->tn->flags & TN_PARM)) return true;
    if (has_phi_user(k->kids[0])) remove_double_copy(k);
    else rename_source_to_copy(k);
    return true;
  });
}

// Whether the anchor comes before every use of r: instructions later in
// its block, the block's end, or phis reading r at the end of that block.
bool anchor_precedes_uses(const CNode *anchor, const CNode *r) {
  for (const CNode *u : r->users) {
    if (u == anchor) return false;
    if (u->kind == NODE_INS) {
      if (u->bb != anchor->bb || u->order <= anchor->order) return false;
    } else if (u->kind == NODE_END) {
      if (u->bb != anchor->bb) return false;
    } else if (u->kind == NODE_PHI) {
      const auto &preds = ctxt.graph.preds[(size_t)u->bb->index];
      for (size_t k = 0; k < u->kids.size(); ++k)
        if (u->kids[k] == r && (k >= preds.size() || preds[k] != anchor->bb->index)) return false;
    } else {
      return false;
    }
  }
  return true;
}

// The computation of R, node of block b, made again right before position
// `at` of b (its end when `at` is its size) into R's own TN; R goes.
void recreate_at(CNode *r, BB_Info &b, size_t at) {
  INS *c = copy_of_computation(r, r->tn);
  CNode *moved = at < b.nodes.size() ? insert_before(b.nodes[at], c) : insert_at_end(&b, c);
  moved->kids = r->kids;
  attach_uses(moved);
  redirect_same_tn(r, moved);
  delete_insch_node(r);
}

bool is_call_or_argument(const CNode *n) {
  return n->kind == NODE_INS && (n->opcode == OP_CALL || n->opcode == OP_VCALL || n->opcode == OP_INITCALL ||
                                 n->opcode == OP_PUSHARG);
}

// Whether B's value may be computed right before position `at` of its
// block (the block's end when `at` is its size): what B reads still holds
// there, and nothing before `at` reads B.
bool blocker_movable_to(const CNode *b, size_t at) {
  if (node_pinned(b) || node_touches_memory(b)) return false;
  if (b->opcode == OP_COPY && !is_simple_copy(b)) return false;
  BB_Info *bb = b->bb;
  const CNode *a = at < bb->nodes.size() ? bb->nodes[at] : nullptr;
  for (const CNode *k : b->kids) {
    if (!k) return false;
    if (k->kind == NODE_LIT) {
      if (!(k->tn->flags & TN_LIT)) return false;
      continue;
    }
    const CNode *r = a ? reaching_def(a, k->tn, false) : reaching_def_at_end(bb, k->tn, false);
    if (r != k && r != b) return false;
  }
  for (const CNode *u : b->users)
    if (u->kind == NODE_INS && u->bb == bb && (size_t)u->order < at) return false;
  return true;
}

// The block scan (-tc223): walking each block, a node redefining the
// source TN of the last copy blocks it; when a later node reads the copy
// but not the blocker, the blocker moves after that node (past the calls
// and arguments that follow it), so the node could read the source
// itself.
void move_blockers_by_scan() {
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    BB_Info &b = ctxt.blocks[i];
    if (!block_reached(&b)) continue;
    CNode *copy = nullptr;
    const TN *source = nullptr;
    CNode *blocker = nullptr;
    for (size_t j = 0; j < b.nodes.size(); ++j) {
      CNode *n = b.nodes[j];
      if (n->kind != NODE_INS) continue;
      if (n->opcode == OP_COPY && n->kids.size() == 1 && n->kids[0]) {
        copy = n;
        source = n->kids[0]->tn;
        blocker = nullptr;
        continue;
      }
      if (!blocker) {
        if (copy && n->tn == source) blocker = n;
        continue;
      }
      const bool reads_blocker = std::find(n->kids.begin(), n->kids.end(), blocker) != n->kids.end();
      if (reads_blocker) {
        blocker = nullptr;
      } else if (std::find(n->kids.begin(), n->kids.end(), copy) != n->kids.end()) {
        size_t at = j + 1;
        while (at < b.nodes.size() && is_call_or_argument(b.nodes[at])) ++at;
        if (blocker_movable_to(blocker, at)) {
          if (!optimisation_allowed(T_BLOCKER_MOVED_BY_SCAN)) return;
          optimisation_done(blocker, T_BLOCKER_MOVED_BY_SCAN, __LINE__);
          recreate_at(blocker, b, at);
          blocker = nullptr;
          j = (size_t)n->order;
        }
      }
      if (copy && n->tn == source && n != blocker) blocker = n;
    }
  }
}

// N reads a copy K of S whose TN T is redefined by R between K and N in
// N's block: R moves right after N, so that N can read S itself.
void move_blocking_instructions() {
  if (ctxt.tn_count >= 1000) return;
  if (Query_Trace_Flag(TRACE_DEBUG, 223)) {
    move_blockers_by_scan();
    return;
  }
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    BB_Info &b = ctxt.blocks[i];
    if (!block_reached(&b)) continue;
    for (size_t j = 0; j < b.nodes.size(); ++j) {
      CNode *n = b.nodes[j];
      if (n->kind != NODE_INS || n->opcode == OP_COPY || n->opcode == OP_PUSHARG) continue;
      for (size_t slot = 0; slot < n->kids.size(); ++slot) {
        for (CNode *k = n->kids[slot]; k && k->kind == NODE_INS && is_simple_copy(k);) {
          CNode *s = k->kids[0];
          TN *t = s->tn;
          CNode *r = reaching_def(n, t, false);
          bool ok = r && r->kind == NODE_INS && r->bb == n->bb && r != s && t != n->tn && !r->users.empty() &&
                    !node_pinned(r) && !node_touches_memory(r) && r->tn == t && anchor_precedes_uses(n, r);
          for (size_t x = 0; ok && x < r->kids.size(); ++x) {
            const CNode *rk = r->kids[x];
            if (!rk || rk->tn == t || rk->tn == n->tn) ok = false;
            else if (rk->kind != NODE_LIT && reaching_def(n, rk->tn, false) != rk) ok = false;
            else if (rk->kind == NODE_LIT && !(rk->tn->flags & TN_LIT)) ok = false;
          }
          if (ok) {
            if (!optimisation_allowed(T_BLOCKER_MOVED)) return;
            optimisation_done(r, T_BLOCKER_MOVED, __LINE__);
            recreate_at(r, b, (size_t)n->order + 1);
            j = (size_t)n->order;
            break;
          }
          k = is_simple_copy(s) ? s : nullptr;
        }
      }
    }
  }
}

// The block a loop leaves to from `from`, when that is the loop's only
// exit edge and the block is entered from nowhere else; -1 otherwise.
int only_exit_from(const Loop_Info &loop, int from) {
  auto in_loop = [&](int b) { return std::binary_search(loop.blocks.begin(), loop.blocks.end(), b); };
  int exit = -1;
  for (int b : loop.blocks)
    for (int x : ctxt.graph.succs[(size_t)b])
      if (!in_loop(x)) {
        if (exit >= 0 || b != from) return -1;
        exit = x;
      }
  if (exit <= 0 || ctxt.graph.preds[(size_t)exit].size() != 1) return -1;
  return exit;
}

// A value computed in the block that leaves a loop and read only after the
// loop: it is computed once at the start of the exit block instead.
void evict_loop_results() {
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    BB_Info &b = ctxt.blocks[i];
    const int l = ctxt.loops.innermost[i];
    if (!block_reached(&b) || l < 0) continue;
    const Loop_Info &loop = ctxt.loops.loops[(size_t)l];
    const int x = only_exit_from(loop, (int)i);
    if (x < 0) continue;
    BB_Info *exit = &ctxt.blocks[(size_t)x];
    for (CNode *n : std::vector<CNode *>(b.nodes)) {
      if (n->kind != NODE_INS || n->users.empty() || node_pinned(n) || node_touches_memory(n) ||
          n->opcode == OP_COPY)
        continue;
      bool ok = true;
      for (const CNode *u : n->users) {
        if (!node_kind_has_block(u->kind) || !u->bb) ok = false;
        else if (std::binary_search(loop.blocks.begin(), loop.blocks.end(), u->bb->index)) ok = false;
        else if (!dominates(exit, u->bb) || (u->kind == NODE_PHI && u->bb == exit)) ok = false;
        else if (u->kind == NODE_PHI || (u->kind == NODE_INS && u->tn == n->tn)) ok = false;
      }
      if (!ok || !kids_available_at_end(n, &b)) continue;
      if (!optimisation_allowed(T_EVICT_RESULT)) return;
      optimisation_done(n, T_EVICT_RESULT, __LINE__);
      CNode *moved = copy_computation_to(n, exit, true);
      for (auto [u, slot] : uses_of(n)) change_kid(u, slot, moved);
      if (n->users.empty()) delete_insch_node(n);
    }
  }
}

}  // namespace

bool is_simple_copy(const CNode *n) {
  if (n->kind != NODE_INS || n->opcode != OP_COPY || n->kids.size() != 1 || !n->kids[0]) return false;
  if (!tn_followed(n->tn) || (n->flags & NF_VOLATILE)) return false;
  return same_shape(n->tn, n->kids[0]->tn);
}

const CNode *simple_copy_root(const CNode *n) {
  for (int i = 0; n && i < 100 && is_simple_copy(n); ++i) n = n->kids[0];
  return n;
}

void remove_copies() {
  if (trace_on()) std::printf("remove_copies\n");
  make_true_ssa();
  remove_self_copies();
  evict_loop_results();
  move_blocking_instructions();
  copies_of_single_use();
  collapse_single_sourced_phi_nodes();
  unify_phi_nodes();
  remove_self_copies();
  remove_unary_phis();
  copies_into_phis();
  bypass_copies();
  remove_self_copies();
}

// A rotate and mask is the form the folding gives a shift left and a
// multiply by a power of two: two of them with the same kids are one value
// like any other integer operation (i * 2 and i << 1 in two trees that the
// add/multiply simplification rebuilt).
static bool stays_apart(const CNode *n) { return node_pinned(n) && !free_rotate(n); }

// A frame or stack pointer plus constants: the address of a fixed slot,
// which each use rebuilds in one instruction or folds into its
// displacement. Shared, it would hold a register through the routine (a
// saved one across calls); a sum with a variable index is worth sharing.
static bool frame_slot_address(const CNode *n) {
  bool frame = false;
  for (const CNode *k : n->kids) {
    if (!k || k->kind != NODE_LIT) return false;
    frame |= !(k->tn->flags & TN_LIT);
  }
  return frame;
}

bool nodes_equal(const CNode *a, const CNode *b) {
  if (a == b) return true;
  if (a->kind != NODE_INS || b->kind != NODE_INS) return false;
  if (a->opcode != b->opcode || a->kids.size() != b->kids.size()) return false;
  if (stays_apart(a) || stays_apart(b) || !same_shape(a->tn, b->tn)) return false;
  for (size_t k = 0; k < a->kids.size(); ++k) {
    const CNode *x = a->kids[k], *y = b->kids[k];
    if (x != y) return false;
    // A TN the graph does not follow may change behind its back; the
    // stack and frame pointers hold one value through the routine's body.
    if (x && x->kind == NODE_LIT && !stable_address_node(x)) return false;
    if (x && x->kind == NODE_EXPOSED) return false;
  }
  return !frame_slot_address(a);
}

uint32_t node_value_hash(const CNode *n) {
  uint32_t h = (uint32_t)n->opcode * 0x9e3779b1u;
  for (const CNode *k : n->kids) h = (h ^ (uint32_t)(uintptr_t)k) * 0x85ebca6bu + 0x27d4eb2fu;
  return h ^ (h >> 15);
}

namespace {

constexpr size_t COVERAGE_BLOCK_LIMIT = 1000;

// The share (percent) of the dominator region below D in which a member
// lies: D's dominator-tree children among its successors and frontier are
// visited; a child holding a member (in a block it dominates) is a hit and
// its own children are visited too.
int coverage(int d, const std::vector<CNode *> &members) {
  if (ctxt.rpo.size() >= COVERAGE_BLOCK_LIMIT) return 0;
  auto holds_member = [&](int c) {
    for (const CNode *m : members)
      if (ctxt.dom.dominates(c, m->bb->index)) return true;
    return false;
  };
  std::vector<char> visited(ctxt.blocks.size(), 0);
  int visits = 0, hits = 0;
  std::vector<int> work{d};
  while (!work.empty()) {
    int b = work.back();
    work.pop_back();
    std::vector<int> kids = ctxt.graph.succs[(size_t)b];
    kids.insert(kids.end(), ctxt.df[(size_t)b].begin(), ctxt.df[(size_t)b].end());
    for (int c : kids) {
      if (c <= 0 || visited[(size_t)c] || ctxt.dom.idom[(size_t)c] != b) continue;
      visited[(size_t)c] = 1;
      ++visits;
      if (holds_member(c)) {
        ++hits;
        work.push_back(c);
      }
    }
  }
  return visits ? hits * 100 / visits : 0;
}

// Definitions of each TN number: instruction nodes and phis.
// Equal computations none of which comes first, all below one dominator
// that covers enough of the paths below it: the computation moves to the
// end of that dominator (or a copy of it into a new TN goes there), where
// the pass below finds it first.
void hoist_common_subexpressions() {
  // The hash reads the kids' addresses: the groups are kept in the order
  // their first members come, so that the moves (and the code) do not
  // depend on where the nodes happen to lie in memory. Members are chained
  // in flat arrays: a routine of many single computations made a heap
  // block per group and per hash.
  std::vector<CNode *> members;
  std::vector<uint32_t> member_next;  // the group's next member, index + 1
  std::vector<uint32_t> group_first, group_last, group_size;
  std::vector<uint64_t> group_hash;
  Key_Index by_hash;  // groups by hash
  for (int bi : ctxt.rpo) {
    if (bi == 0) continue;
    for (CNode *m : ctxt.blocks[(size_t)bi].nodes) {
      if (m->users.empty() || m->opcode == OP_COPY || stays_apart(m)) continue;
      const uint64_t h = node_value_hash(m);
      uint32_t gi = 0;
      for (uint32_t e = by_hash.first(group_hash, h); e; e = by_hash.next[e - 1])
        if (nodes_equal(members[group_first[e - 1]], m)) {
          gi = e;
          break;
        }
      members.push_back(m);
      member_next.push_back(0);
      const uint32_t mi = (uint32_t)members.size() - 1;
      if (gi) {
        member_next[group_last[gi - 1]] = mi + 1;
        group_last[gi - 1] = mi;
        ++group_size[gi - 1];
        continue;
      }
      group_first.push_back(mi);
      group_last.push_back(mi);
      group_size.push_back(1);
      group_hash.push_back(h);
      by_hash.add(group_hash, (uint32_t)group_hash.size() - 1);
    }
  }
  const int threshold = ctrl_value_for_pu(CTRL_smallcode, 0, 0, 0, 1, 1, 1) ? 50 : 90;
  // Counted when a group first gets this far: no group before it changed
  // the code.
  std::unordered_map<int32_t, int> defs;
  bool counted = false;
  std::vector<CNode *> g;
  for (size_t gi = 0; gi < group_first.size(); ++gi) {
    if (group_size[gi] < 2) continue;
    g.clear();
    for (uint32_t mi = group_first[gi] + 1; mi; mi = member_next[mi - 1]) g.push_back(members[mi - 1]);
    int d = g.front()->bb->index;
    for (const CNode *m : g) d = d < 0 ? -1 : ctxt.dom.common(d, m->bb->index);
    if (d <= 0) continue;
    bool member_in_d = false;
    for (const CNode *m : g) member_in_d |= m->bb->index == d;
    if (member_in_d || coverage(d, g) <= threshold) continue;
    CNode *hd = g.front();
    BB_Info *db = &ctxt.blocks[(size_t)d];
    bool available = true;
    for (CNode *k : hd->kids)
      if (k && !holds_at(k, reaching_def_at_end(db, k->tn, false))) available = false;
    if (!available || !optimisation_allowed(T_CSE)) continue;
    optimisation_done(hd, T_CSE, __LINE__);
    if (!counted) {
      defs = definition_counts();
      counted = true;
    }
    auto it = defs.find(hd->tn->number);
    if (it != defs.end() && it->second == 1 && !ctxt.exposed.count(hd->tn->number)) {
      move_to_end(hd, db);
    } else {
      copy_computation_to(hd, db, false);
    }
  }
}

}  // namespace

void remove_common_subexpressions() {
  make_true_ssa();
  if (trace_on()) std::printf("remove_common_subexpressions\n");
  hoist_common_subexpressions();
  // Earlier members by value; dominators come first in reverse post-order.
  std::vector<CNode *> seen;
  std::vector<uint64_t> seen_hash;
  Key_Index by_hash;
  for (int bi : ctxt.rpo) {
    if (bi == 0) continue;
    BB_Info &b = ctxt.blocks[(size_t)bi];
    for (size_t j = 0; j < b.nodes.size(); ++j) {
      CNode *m = b.nodes[j];
      if (m->opcode == OP_COPY || stays_apart(m)) continue;
      const uint64_t h = node_value_hash(m);
      CNode *r = nullptr;
      for (uint32_t e = by_hash.first(seen_hash, h); e; e = by_hash.next[e - 1]) {
        CNode *c = seen[e - 1];
        if (c->kind == NODE_INS && nodes_equal(c, m) && node_precedes(c, m)) {
          r = c;
          break;
        }
      }
      if (!r || m->users.empty()) {
        seen.push_back(m);
        seen_hash.push_back(h);
        by_hash.add(seen_hash, (uint32_t)seen.size() - 1);
        continue;
      }
      // The users that still see R's value through R's TN read it there.
      std::vector<std::pair<CNode *, int>> movable;
      bool all = std::none_of(m->users.begin(), m->users.end(), [](const CNode *u) { return u->kind == NODE_PHI; });
      for (auto [u, slot] : uses_of(m, true)) {
        if (!rewrites_own_tn(u, m) && reaching_def(u, r->tn, false) == r)
          movable.push_back({u, slot});
        else
          all = false;
      }
      const bool copy_possible = reaching_def(m, r->tn, false) == r;
      if (!(all && !movable.empty()) && !copy_possible) continue;
      if (!optimisation_allowed(T_CSE)) return;
      optimisation_done(m, T_CSE, __LINE__);
      if (copy_possible && m->tn == r->tn) {
        // M computes again what its TN already holds.
        redirect_same_tn(m, r);
        delete_insch_node(m);
        --j;
        continue;
      }
      if (all) {
        for (auto [u, slot] : movable) change_kid(u, slot, r);
        if (m->users.empty()) {
          delete_insch_node(m);
          --j;
          continue;
        }
      }
      // Its TN must still be defined here: a copy of R's value.
      rewrite_as_copy(m, r);
    }
  }
}

void delete_redundant_instructions() {
  if (trace_on()) std::printf("delete_redundant_instructions\n");
  const size_t nb = ctxt.blocks.size();
  // Usefulness: pinned instructions and block ends, and what they read.
  std::vector<CNode *> work;
  auto mark = [&](CNode *n) {
    if (n && !(n->flags & NF_USEFUL)) {
      n->flags |= NF_USEFUL;
      work.push_back(n);
    }
  };
  for (size_t i = 1; i < nb; ++i) {
    BB_Info &b = ctxt.blocks[i];
    for (CNode *p : b.phis) p->flags &= ~NF_USEFUL;
    for (CNode *n : b.nodes) n->flags &= ~NF_USEFUL;
    b.end->flags &= ~NF_USEFUL;
  }
  for (size_t i = 1; i < nb; ++i) {
    BB_Info &b = ctxt.blocks[i];
    for (CNode *n : b.nodes)
      if (node_pinned(n)) mark(n);
    mark(b.end);
  }
  while (!work.empty()) {
    CNode *n = work.back();
    work.pop_back();
    for (CNode *k : n->kids) mark(k);
  }
  // Phis nothing useful reads let go of their kids.
  for (size_t i = 1; i < nb; ++i)
    for (CNode *p : ctxt.blocks[i].phis)
      if (!(p->flags & NF_USEFUL) && !p->kids.empty() && optimisation_allowed(T_PHI_DISCONNECTED)) {
        optimisation_done(p, T_PHI_DISCONNECTED, __LINE__);
        detach_uses(p);
        p->kids.clear();
        p->flags &= ~NF_POPULATED;
      }
  for (int pass = 0; pass < 10; ++pass) {
    bool deleted = false;
    for (size_t i = nb - 1; i >= 1; --i) {
      BB_Info &b = ctxt.blocks[i];
      for (size_t j = b.phis.size(); j-- > 0;) {
        CNode *p = b.phis[j];
        if (!p->users.empty() || !optimisation_allowed(T_PHI_DELETED)) continue;
        optimisation_done(p, T_PHI_DELETED, __LINE__);
        delete_phi_node(p);
        deleted = true;
      }
      // Blocks the graph does not reach are left as they are: whatever
      // reaches them is outside what the graph knows.
      if (!block_reached(&b)) continue;
      for (size_t j = b.nodes.size(); j-- > 0;) {
        CNode *n = b.nodes[j];
        if (!n->users.empty() || (node_pinned(n) && !(n->flags & NF_REDUNDANT))) continue;
        if (!optimisation_allowed(T_INSTRUCTION_DELETED)) continue;
        optimisation_done(n, T_INSTRUCTION_DELETED, __LINE__);
        delete_insch_node_in_sweep(n);
        deleted = true;
      }
      end_deletion_sweep(&b);
    }
    if (!deleted) break;
  }
}
