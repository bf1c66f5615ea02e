// Copy removal and common-subexpression elimination.
#include "cor/ssa/ssa_copies.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/tn.h"
#include "cor/ra/ra_util.h"
#include "cor/ssa/ssa_build.h"
#include "cor/ssa/ssa_dump.h"
#include "cor/ssa/ssa_edit.h"
#include "cor/ssa/ssa_gate.h"
#include "cor/ssa/ssa_graph.h"

namespace {

constexpr int T_SELF_COPY = 219;
constexpr int T_COPY_BYPASSED = 216;
constexpr int T_INSTRUCTION_DELETED = 29;
constexpr int T_UNARY_PHI = 215;
constexpr int T_COPY_TO_SOURCE = 227;
constexpr int T_PHI_DELETED = 31;
constexpr int T_PHI_DISCONNECTED = 229;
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

// Every (user, slot) pair naming the node.
std::vector<std::pair<CNode *, int>> uses_of(const CNode *n) {
  std::vector<std::pair<CNode *, int>> out;
  std::vector<CNode *> users = n->users;
  std::sort(users.begin(), users.end());
  users.erase(std::unique(users.begin(), users.end()), users.end());
  for (CNode *u : users)
    for (size_t k = 0; k < u->kids.size(); ++k)
      if (u->kids[k] == n) out.push_back({u, (int)k});
  return out;
}

// Redirects the node's users to `to`, which defines the same TN and whose
// value they already read (no instruction changes).
void redirect_same_tn(CNode *from, CNode *to) {
  for (auto [u, k] : uses_of(from)) change_kid(u, k, to);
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
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    BB_Info &b = ctxt.blocks[i];
    for (size_t j = 0; j < b.nodes.size(); ++j) {
      CNode *k = b.nodes[j];
      if (!is_simple_copy(k)) continue;
      CNode *s = k->kids[0];
      if (!s || s->kind != NODE_INS || s->users.size() != 1 || node_pinned(s) || s->opcode == OP_COPY) continue;
      if (s->tn->flags & (TN_RADICAL | TN_PARM)) continue;
      // Never into a loop the computation was outside of.
      if (ctxt.loops.innermost[(size_t)s->bb->index] != ctxt.loops.innermost[(size_t)k->bb->index]) continue;
      bool same = true;
      for (size_t c = 0; c < s->kids.size() && same; ++c) {
        CNode *kid = s->kids[c];
        if (kid && kid->kind != NODE_LIT && reaching_def(k, kid->tn, false) != kid) same = false;
      }
      if (!same || !optimisation_allowed(T_COPY_TO_SOURCE)) continue;
      optimisation_done(k, T_COPY_TO_SOURCE, __LINE__);
      detach_uses(k);
      INS *old = k->insch->ins;
      INS *c = Gen_INS(s->insch->ins->count);
      c->opcode = s->insch->ins->opcode;
      c->source = s->insch->ins->source;
      c->result = old->result;
      for (int o = 0; o < c->count; ++o) c->ops[o] = s->insch->ins->ops[o];
      k->insch->ins = c;
      k->opcode = c->opcode;
      k->kids = s->kids;
      attach_uses(k);
      // S lost its only user.
      delete_insch_node(s);
      j = (size_t)k->order;
    }
  }
}

// Users of a copy read its source instead where the source's definition
// still reaches them.
void bypass_copies() {
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    BB_Info &b = ctxt.blocks[i];
    for (size_t j = 0; j < b.nodes.size(); ++j) {
      CNode *k = b.nodes[j];
      if (!is_simple_copy(k)) continue;
      CNode *s = k->kids[0];
      if (!s || s->kind == NODE_LIT || s->kind == NODE_EXPOSED || !tn_followed(s->tn) || !register_kind_known(s))
        continue;
      auto uses = uses_of(k);
      if (uses.size() > MAX_BYPASS_USES) continue;
      bool refused = false;
      for (auto [u, slot] : uses) {
        // An abstract use keeps the variable's own TN alive for the debugger.
        if (u->kind == NODE_PHI || u->opcode == OP_ABSTRACT_USE) continue;
        if (reaching_def(u, s->tn, false) != s) continue;
        if (!optimisation_allowed(T_COPY_BYPASSED)) {
          refused = true;
          break;
        }
        optimisation_done(k, T_COPY_BYPASSED, __LINE__);
        change_kid(u, slot, s);
      }
      if (refused) return;
      if (k->users.empty() && !node_pinned(k) && optimisation_allowed(T_INSTRUCTION_DELETED)) {
        optimisation_done(k, T_INSTRUCTION_DELETED, __LINE__);
        delete_insch_node(k);
        --j;
      }
    }
  }
}

// A phi whose kids, itself aside, are one node stands for that node.
void remove_unary_phis() {
  for (size_t i = 2; i < ctxt.blocks.size(); ++i) {
    BB_Info &b = ctxt.blocks[i];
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
      if (!unary || !one || !optimisation_allowed(T_UNARY_PHI)) continue;
      optimisation_done(p, T_UNARY_PHI, __LINE__);
      redirect_same_tn(p, one);
      // Its own back edges are all that is left.
      delete_phi_node(p);
      if (size_t w = (size_t)p->tn->number / 32; w < b.phi_needed.size())
        b.phi_needed[w] &= ~(1u << (p->tn->number % 32));
      --j;
    }
  }
}

}  // namespace

bool is_simple_copy(const CNode *n) {
  if (n->kind != NODE_INS || n->opcode != OP_COPY || n->kids.size() != 1 || !n->kids[0]) return false;
  if (!tn_followed(n->tn) || (n->flags & NF_VOLATILE)) return false;
  return same_shape(n->tn, n->kids[0]->tn);
}

void remove_copies() {
  if (trace_on()) std::printf("remove_copies\n");
  remove_self_copies();
  copies_of_single_use();
  remove_unary_phis();
  bypass_copies();
  remove_self_copies();
}

bool nodes_equal(const CNode *a, const CNode *b) {
  if (a == b) return true;
  if (a->kind != NODE_INS || b->kind != NODE_INS) return false;
  if (a->opcode != b->opcode || a->kids.size() != b->kids.size()) return false;
  if (node_pinned(a) || node_pinned(b) || !same_shape(a->tn, b->tn)) return false;
  for (size_t k = 0; k < a->kids.size(); ++k) {
    const CNode *x = a->kids[k], *y = b->kids[k];
    if (x != y) return false;
    // A TN the graph does not follow may change behind its back.
    if (x && x->kind == NODE_LIT && !(x->tn->flags & TN_LIT)) return false;
    if (x && x->kind == NODE_EXPOSED) return false;
  }
  return true;
}

uint32_t node_value_hash(const CNode *n) {
  uint32_t h = (uint32_t)n->opcode * 0x9e3779b1u;
  for (const CNode *k : n->kids) h = (h ^ (uint32_t)(uintptr_t)k) * 0x85ebca6bu + 0x27d4eb2fu;
  return h ^ (h >> 15);
}

void remove_common_subexpressions() {
  if (trace_on()) std::printf("remove_common_subexpressions\n");
  // Earlier members by value; dominators come first in reverse post-order.
  std::unordered_map<uint32_t, std::vector<CNode *>> seen;
  for (int bi : ctxt.rpo) {
    if (bi == 0) continue;
    BB_Info &b = ctxt.blocks[(size_t)bi];
    for (size_t j = 0; j < b.nodes.size(); ++j) {
      CNode *m = b.nodes[j];
      if (m->users.empty() || m->opcode == OP_COPY || node_pinned(m)) continue;
      auto &chain = seen[node_value_hash(m)];
      CNode *r = nullptr;
      for (CNode *c : chain)
        if (c->kind == NODE_INS && nodes_equal(c, m) && node_precedes(c, m)) {
          r = c;
          break;
        }
      if (!r) {
        chain.push_back(m);
        continue;
      }
      // The users that still see R's value through R's TN read it there.
      std::vector<std::pair<CNode *, int>> movable;
      bool all = true;
      for (auto [u, slot] : uses_of(m)) {
        if (u->kind != NODE_PHI && reaching_def(u, r->tn, false) == r)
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
      const bool reached = block_reached(&b);
      for (size_t j = b.nodes.size(); j-- > 0;) {
        CNode *n = b.nodes[j];
        if (!n->users.empty() || (reached && node_pinned(n) && !(n->flags & NF_REDUNDANT))) continue;
        if (!optimisation_allowed(T_INSTRUCTION_DELETED)) continue;
        optimisation_done(n, T_INSTRUCTION_DELETED, __LINE__);
        delete_insch_node(n);
        deleted = true;
      }
    }
    if (!deleted) break;
  }
}
