// Phi clean-up steps of the SSA rounds.
#include "cor/ssa/ssa_phis.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <utility>
#include <vector>

#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/tn.h"
#include "cor/ssa/ssa_copies.h"
#include "cor/ssa/ssa_dump.h"
#include "cor/ssa/ssa_edit.h"
#include "cor/ssa/ssa_gate.h"
#include "cor/ssa/ssa_graph.h"

namespace {

constexpr int T_COMMON_PHI = 15;
constexpr int T_SINGLE_SOURCED = 345;
constexpr int T_TRUE_SSA = 259;
constexpr int T_PHIS_MERGED = 331;
constexpr int32_t TRUE_SSA_NODE_LIMIT = 5000;
constexpr int COPY_CHAIN_LIMIT = 100;
constexpr int64_t COMMON_PHI_PAIR_LIMIT = 200000;


// A value that may change behind the graph's back, or has none.
bool unstable(const CNode *n) {
  return n->kind == NODE_EXPOSED || (n->kind == NODE_LIT && !(n->tn && (n->tn->flags & TN_LIT)));
}

// copy_chain_root, stopping at the copy that reads a value that may
// change: that copy holds one value for good (walks made from the same
// parameter start at its one copy).
const CNode *stable_copy_root(const CNode *n) {
  for (int i = 0; n && i < COPY_CHAIN_LIMIT && is_simple_copy(n) && !unstable(n->kids[0]); ++i) n = n->kids[0];
  return n;
}

// Value equality of two nodes where pairs of phis met on the way are
// taken as equal (a cycle through them proves nothing against it).
struct Equivalence {
  std::vector<std::pair<const CNode *, const CNode *>> assumed;
  int budget = 400;

  bool equal(const CNode *x, const CNode *y, int depth) {
    if (!x || !y) return x == y;
    if (--budget < 0 || depth > 16) return false;
    x = stable_copy_root(x);
    y = stable_copy_root(y);
    if (unstable(x) || unstable(y)) return false;
    if (x == y) return true;
    if (x->kind != y->kind || !x->tn || !y->tn || x->tn->size != y->tn->size ||
        ((x->tn->flags ^ y->tn->flags) & (TN_FLOAT | TN_VECTOR)) || x->kids.size() != y->kids.size())
      return false;
    for (const auto &a : assumed)
      if ((a.first == x && a.second == y) || (a.first == y && a.second == x)) return true;
    if (x->kind == NODE_PHI) {
      if (x->bb != y->bb || !(x->flags & NF_POPULATED) || !(y->flags & NF_POPULATED)) return false;
      if (x->kids.size() != ctxt.graph.preds[(size_t)x->bb->index].size()) return false;
      assumed.push_back({x, y});
    } else if (x->kind != NODE_INS || x->opcode != y->opcode || node_pinned(x) || node_pinned(y)) {
      return false;
    }
    for (size_t k = 0; k < x->kids.size(); ++k)
      if (!equal(x->kids[k], y->kids[k], depth + 1)) return false;
    return true;
  }
};

// Every (user, slot) pair naming the node but those of phis (a phi at a
// long chain's join has a kid per arm, too many to search per definition),
// by user and slot.
std::vector<std::pair<CNode *, int>> uses_outside_phis(const CNode *n) {
  std::vector<CNode *> users = n->users;
  std::sort(users.begin(), users.end());
  users.erase(std::unique(users.begin(), users.end()), users.end());
  std::vector<std::pair<CNode *, int>> out;
  for (CNode *u : users)
    for (size_t k = 0; k < u->kids.size() && u->kind != NODE_PHI; ++k)
      if (u->kids[k] == n) out.push_back({u, (int)k});
  return out;
}

// Whether every user of the node can be made to read another TN: phis
// take only their own TN, and an operation other than a plain integer one
// or a copy that computes its TN from that TN keeps reading it.
bool users_can_move(const CNode *n, const std::vector<CNode *> *allowed_phis) {
  for (const CNode *u : n->users) {
    if (u->kind == NODE_PHI) {
      if (!allowed_phis || std::find(allowed_phis->begin(), allowed_phis->end(), u) == allowed_phis->end())
        return false;
      continue;
    }
    if (u->kind == NODE_INS && u->tn == n->tn && !integer_opcode(u->opcode) && u->opcode != OP_COPY) return false;
    if (u->kind != NODE_INS && u->kind != NODE_END) return false;
  }
  return true;
}

// Whether the phi has users to move and every user moves but the phis of
// its own TN: those stay with the rest of the variable (a counter stepped
// next to an equal one), which is left without other users.
bool movable_users_of_web(const CNode *p) {
  bool any = false;
  for (const CNode *u : p->users) {
    if (u->kind == NODE_PHI && u->tn == p->tn) continue;
    if (u->kind == NODE_PHI || (u->kind != NODE_INS && u->kind != NODE_END)) return false;
    if (u->kind == NODE_INS && u->tn == p->tn && !integer_opcode(u->opcode) && u->opcode != OP_COPY) return false;
    any = true;
  }
  return any;
}

// Liveness of one TN over the blocks: live_out[b] when some use of the TN
// is reachable from the end of b before a definition of it.
std::vector<char> live_out_of(const TN *t) {
  const size_t nb = ctxt.blocks.size();
  std::vector<char> exposed(nb, 0), defines(nb, 0), live_in(nb, 0), live_out(nb, 0);
  for (size_t i = 1; i < nb; ++i) {
    const BB_Info &b = ctxt.blocks[i];
    for (const CNode *n : b.nodes) {
      if (!defines[i] && node_has_kid_tn(n, t)) exposed[i] = 1;
      if (n->tn == t) defines[i] = 1;
    }
    if (!defines[i] && b.end && node_has_kid_tn(b.end, t)) exposed[i] = 1;
    live_in[i] = exposed[i];
  }
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t i = nb; i-- > 1;) {
      char out = 0;
      for (int s : ctxt.graph.succs[i])
        if (s > 0 && live_in[(size_t)s]) out = 1;
      const char in = exposed[i] || (out && !defines[i]);
      if (out != live_out[i] || in != live_in[i]) changed = true;
      live_out[i] = out;
      live_in[i] = in;
    }
  }
  return live_out;
}

// Whether some node other than `except` defines TN t in a block from which
// block `to` is reached without passing block `from` (both included).
bool defined_between(const BB_Info *from, const BB_Info *to, const TN *t, const CNode *except) {
  std::vector<char> seen(ctxt.blocks.size(), 0);
  std::vector<int> work{to->index};
  seen[(size_t)to->index] = 1;
  while (!work.empty()) {
    const int b = work.back();
    work.pop_back();
    for (const CNode *n : ctxt.blocks[(size_t)b].nodes)
      if (n != except && n->tn == t) return true;
    if (b == from->index) continue;
    for (int p : ctxt.graph.preds[(size_t)b])
      if (p > 0 && !seen[(size_t)p]) {
        seen[(size_t)p] = 1;
        work.push_back(p);
      }
  }
  return false;
}

// P, a phi of TN a, reads in one slot K: a := b, where b is a phi Q of
// another block whose only user is K (K's own users read a, which keeps
// its value). Q can stand for a instead
// (its inputs copied into a at the ends of its block's predecessors, K
// becoming a self copy) when the two values provably do not overlap: a is
// dead at the end of every predecessor of Q's block, and nothing but K
// defines a on the way from Q's block to K.
bool unifiable(const CNode *p, const CNode *k, const CNode *q) {
  if (!is_simple_copy(k)) return false;
  if (q->kind != NODE_PHI || q->users.size() != 1 || q->users.front() != k || q->bb == p->bb) return false;
  TN *a = p->tn, *b = q->tn;
  if (a == b || k->tn != a || !tn_followed(a) || !tn_followed(b) || (a->flags & (TN_PARM | TN_SWITCHVAR))) return false;
  BB_Info *c = q->bb;
  const auto &preds = ctxt.graph.preds[(size_t)c->index];
  if (!block_reached(c) || !(q->flags & NF_POPULATED) || q->kids.size() != preds.size()) return false;
  for (const CNode *x : q->kids)
    if (!x || unstable(x) || x == q) return false;
  for (const CNode *o : c->phis)
    if (o->tn == a) return false;
  for (int pr : preds) {
    const BB_Info *pb = pr > 0 ? &ctxt.blocks[(size_t)pr] : nullptr;
    if (!pb || !block_reached(pb) || node_has_kid_tn(pb->end, a)) return false;
  }
  if (defined_between(c, k->bb, a, k)) return false;
  const std::vector<char> live = live_out_of(a);
  for (int pr : preds)
    if (live[(size_t)pr]) return false;
  return true;
}

// The rewrite: Q becomes the phi of a.
void unify(CNode *p, CNode *k, CNode *q) {
  TN *a = p->tn;
  BB_Info *c = q->bb;
  const auto &preds = ctxt.graph.preds[(size_t)c->index];
  std::vector<CNode *> kids;
  for (size_t i = 0; i < q->kids.size(); ++i) {
    CNode *x = q->kids[i];
    CNode *cp = insert_at_end(&ctxt.blocks[(size_t)preds[i]], new_copy_ins(a, x->tn));
    cp->kids.assign(1, x);
    attach_uses(cp);
    kids.push_back(cp);
  }
  detach_uses(q);
  q->tn = a;
  q->kids = kids;
  attach_uses(q);
  set_phi_needed(c, a->number);
  // K reads a itself: a self copy the copy removal deletes.
  rewrite_as_copy(k, q);
  ctxt.graph_changed = true;
  ctxt.optimisation_happens = true;
}

void redirect_users(CNode *from, CNode *to) {
  for (auto [u, slot] : uses_outside_phis(from)) change_kid(u, slot, to);
}

}  // namespace

void remove_common_phi_nodes() {
  if (trace_on()) std::printf("remove_common_phi_nodes\n");
  // Pairs compared per call: blocks with thousands of phis stay linear.
  int64_t comparisons = 0;
  for (size_t i = 2; i < ctxt.blocks.size(); ++i) {
    BB_Info &b = ctxt.blocks[i];
    if (!block_reached(&b) || b.phis.size() < 2) continue;
    for (size_t j = 1; j < b.phis.size(); ++j) {
      CNode *p = b.phis[j];
      if (!(p->flags & NF_POPULATED) || !movable_users_of_web(p)) continue;
      for (size_t k = 0; k < j; ++k) {
        CNode *q = b.phis[k];
        if (!(q->flags & NF_POPULATED) || q->tn == p->tn) continue;
        if (++comparisons > COMMON_PHI_PAIR_LIMIT) return;
        Equivalence e;
        if (!e.equal(p, q, 0)) continue;
        if (!optimisation_allowed(T_COMMON_PHI)) return;
        optimisation_done(p, T_COMMON_PHI, __LINE__);
        CNode *c = insert_at_start(&b, new_copy_ins(gen_tn_like(p->tn), q->tn));
        c->kids.assign(1, q);
        attach_uses(c);
        redirect_users(p, c);
        break;
      }
    }
  }
}

void collapse_single_sourced_phi_nodes() {
  if (!delay_until_round(3)) return;
  for (size_t i = 1; i < ctxt.blocks.size(); ++i)
    if (!block_reached(&ctxt.blocks[i]) && !ctxt.blocks[i].phis.empty()) {
      if (trace_on()) std::printf("collapse_single_sourced_phi_nodes bailing for %s\n", ctxt.routine);
      return;
    }
  struct Record {
    CNode *phi;
    const CNode *source = nullptr;
    int state = 0;  // 0 no source yet, 1 one source, 2 several
  };
  std::vector<Record> records;
  std::unordered_map<const CNode *, size_t> index;
  for (size_t i = 1; i < ctxt.blocks.size(); ++i)
    for (CNode *p : ctxt.blocks[i].phis) {
      index[p] = records.size();
      records.push_back({p});
    }
  if (records.empty()) return;
  auto merge = [](Record &r, const CNode *s) {
    if (r.state == 0) {
      r.state = 1;
      r.source = s;
    } else if (r.source != s) {
      r.state = 2;
    }
  };
  for (bool changed = true; changed;) {
    changed = false;
    for (Record &r : records) {
      if (r.state == 2) continue;
      const int before = r.state;
      const CNode *before_source = r.source;
      if (!(r.phi->flags & NF_POPULATED)) r.state = 2;
      for (const CNode *kid : r.phi->kids) {
        if (r.state == 2) break;
        if (!kid) {
          r.state = 2;
          break;
        }
        const CNode *root = simple_copy_root(kid);
        if (root == r.phi) continue;
        auto it = index.find(root);
        if (root->kind == NODE_PHI && it != index.end()) {
          const Record &k = records[it->second];
          if (k.state == 2) r.state = 2;
          else if (k.state == 1) merge(r, k.source);
          continue;
        }
        if (unstable(root)) r.state = 2;
        else merge(r, root);
      }
      if (r.state != before || r.source != before_source) changed = true;
    }
  }
  // Groups of phis with one source, in the order the phis were listed.
  std::vector<std::pair<const CNode *, std::vector<CNode *>>> groups;
  std::unordered_map<const CNode *, size_t> group_of;
  for (Record &r : records) {
    if (r.state != 1) continue;
    auto [it, fresh] = group_of.emplace(r.source, groups.size());
    if (fresh) groups.push_back({r.source, {}});
    groups[it->second].second.push_back(r.phi);
  }
  for (auto &[source, phis] : groups) {
    bool used = false, movable = true;
    for (CNode *p : phis) {
      used |= !p->users.empty();
      movable &= users_can_move(p, &phis);
    }
    if (!used || !movable) continue;
    CNode *s = const_cast<CNode *>(source);
    if (!s->tn || s->tn->size != phis[0]->tn->size) continue;
    if (!optimisation_allowed(T_SINGLE_SOURCED)) return;
    optimisation_done(phis[0], T_SINGLE_SOURCED, __LINE__);
    INS *ins = new_copy_ins(gen_tn_like(phis[0]->tn), s->tn);
    CNode *c;
    if (s->kind == NODE_INS) {
      BB_Info *b = s->bb;
      c = (size_t)s->order + 1 < b->nodes.size() ? insert_before(b->nodes[(size_t)s->order + 1], ins) : insert_at_end(b, ins);
    } else if (s->kind == NODE_PHI) {
      c = insert_at_start(s->bb, ins);
    } else {
      c = insert_at_start(entry_block(), ins);
    }
    c->kids.assign(1, s);
    attach_uses(c);
    for (CNode *p : phis) redirect_users(p, c);
    for (CNode *p : phis) {
      detach_uses(p);
      p->kids.clear();
      p->flags &= ~NF_POPULATED;
    }
    for (CNode *p : phis) delete_phi_node(p);
  }
}

void make_true_ssa() {
  if (ctxt.node_count >= TRUE_SSA_NODE_LIMIT) return;
  if (trace_on()) std::printf("make_true_ssa\n");
  auto defs = definition_counts();
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    BB_Info &b = ctxt.blocks[i];
    if (!block_reached(&b)) continue;
    for (CNode *n : std::vector<CNode *>(b.nodes)) {
      TN *t = n->tn;
      if (n->kind != NODE_INS || !t || !tn_followed(t) || (t->flags & (TN_PARM | TN_SWITCHVAR)) ||
          (n->flags & NF_VOLATILE) || !register_kind_known(n))
        continue;
      int &count = defs[t->number];
      if (count < 2) continue;
      bool movable = true;
      for (const CNode *u : n->users) {
        if (u->kind == NODE_PHI || (u->kind == NODE_INS && u->opcode == OP_ABSTRACT_USE)) movable = false;
        if (u->kind == NODE_INS && u->tn == t && !integer_opcode(u->opcode) && u->opcode != OP_COPY) movable = false;
        if (u->kind != NODE_INS && u->kind != NODE_END) movable = false;
      }
      if (!movable) continue;
      if (!optimisation_allowed(T_TRUE_SSA)) return;
      optimisation_done(n, T_TRUE_SSA, __LINE__);
      TN *fresh = gen_tn_like(t);
      fresh->flags |= t->flags & (TN_ALIGN_MASK | TN_UNALIGNED);
      rename_result(n, fresh);
      fresh->definer = n->insch->ins;
      --count;
    }
  }
}

void unify_phi_nodes() {
  if (trace_on()) std::printf("unify_phi_nodes\n");
  if (ctxt.node_count >= TRUE_SSA_NODE_LIMIT) return;
  // Innermost loops first: their copies run most often.
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 2; i < ctxt.blocks.size(); ++i) {
      BB_Info &b = ctxt.blocks[i];
      const int l = ctxt.loops.innermost[i];
      if (pass == 0 && (l < 0 || !ctxt.loops.loops[(size_t)l].innermost)) continue;
      if (!block_reached(&b)) continue;
      for (CNode *p : std::vector<CNode *>(b.phis)) {
        if (!(p->flags & NF_POPULATED)) continue;
        for (size_t s = 0; s < p->kids.size(); ++s) {
          CNode *k = p->kids[s];
          if (!k || k->kind != NODE_INS || k->kids.size() != 1 || !k->kids[0]) continue;
          CNode *q = k->kids[0];
          if (!unifiable(p, k, q)) continue;
          if (!optimisation_allowed(T_PHIS_MERGED)) return;
          optimisation_done(p, T_PHIS_MERGED, __LINE__);
          if (ctxt.trace_word & 0x2)
            std::printf("unify_phi_nodes %s BB%d, %s, %s BB%d\n", node_label(p).c_str(), p->bb->index,
                        node_label(k).c_str(), node_label(q).c_str(), q->bb->index);
          unify(p, k, q);
        }
      }
    }
}
