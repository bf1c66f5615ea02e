// Construction of the SSA graph and the reaching-definition searches.
#include "cor/ssa/ssa_build.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "com/driver/opt_gate.h"
#include "com/driver/controls.h"
#include "com/ir/acir.h"
#include "com/ir/be_types.h"
#include "com/ir/cflow.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "com/ir/tree_type.h"
#include "cor/ra/eh_edges.h"
#include "cor/ssa/ssa_blocks.h"
#include "cor/ssa/ssa_edit.h"
#include "cor/ssa/ssa_graph.h"
#include "cor/ssa/ssa_intrinsics.h"

namespace {

const char *unsupported;
// Phis made by searches and not filled yet: filled from a work list, so
// that long chains of joins need no deep recursion.
std::vector<CNode *> unpopulated;

// Where the walk up the dominators for a TN's reaching definition ends,
// remembered for each (TN, block) the walk passed with the TN's
// definition version: in a long chain of blocks (one if-statement after
// another) every block's read of a parameter would walk to the entry. A
// new definition, phi need or last definition of the TN changes the
// version; a removed one leaves the walks that ended there to go on.
enum Walk_End : uint8_t { END_AT_PHI, END_AT_DEF, END_AT_ROOT };
struct Walk {
  int32_t block;
  uint32_t version;
  Walk_End end;
};
std::unordered_map<uint64_t, Walk> walks;

uint64_t walk_key(const TN *tn, int block) { return (uint64_t)(uint32_t)tn->number << 32 | (uint32_t)block; }

// Whether the walk stops at the start of block x: a phi of the TN there, or
// a join that needs one.
bool walk_stops_at(int x, TN *tn) {
  BB_Info *b = &ctxt.blocks[(size_t)x];
  return find_phi_node(b, tn, false) || (ctxt.graph.preds[(size_t)x].size() >= 2 && phi_needed(b, tn->number));
}

bool walk_still_ends(const Walk &w, TN *tn) {
  switch (w.end) {
    case END_AT_PHI: return walk_stops_at(w.block, tn);
    case END_AT_DEF: return last_def_in_bb(&ctxt.blocks[(size_t)w.block], tn) != nullptr;
    default: return true;
  }
}

template <class F>
void each_link(BB *bb, F f) {
  for (INSCH *l = bb->first; l; l = l->next) {
    INSCH *next = l == bb->last ? nullptr : l->next;
    if (l->ins) f(l);
    if (!next) break;
  }
}

bool implicit_defs(int opcode) {
  switch (opcode) {
    // Update forms also write their base register; machine operations
    // and second results of paired operations define registers the
    // instruction does not name as its result.
    case OP_LOADBYTE_UPDATE: case OP_LOADUBYTE_UPDATE: case OP_LOADHALF_UPDATE: case OP_LOADUHALF_UPDATE:
    case OP_LOADDOUBLE_UPDATE: case OP_LOADSDOUBLE_UPDATE: case OP_LOAD_UPDATE: case OP_STOREBYTE_UPDATE:
    case OP_STOREUBYTE_UPDATE: case OP_STOREHALF_UPDATE: case OP_STOREUHALF_UPDATE: case OP_STORE_UPDATE:
    case OP_STOREDOUBLE_UPDATE: case OP_STORESDOUBLE_UPDATE: case OP_ADDR_UPDATE: case OP_MACHINE:
    case OP_VMACHINE: case OP_RES2:
      return true;
    default:
      return opcode >= 677;  // machine operations
  }
}

int exit_kid_count(const BB *bb) {
  switch (bb->kind) {
    case BB_LOGIF: return 2;
    case BB_VARGOTO: return 1;
    case BB_RETURN: return 3;
    default: return 0;
  }
}

TN *exit_kid(const BB *bb, int slot) {
  switch (bb->kind) {
    case BB_LOGIF: return slot == 0 ? bb->left : bb->right;
    case BB_VARGOTO: return bb->selector;
    case BB_RETURN: return bb->ret[slot];
    default: return nullptr;
  }
}

CNode *live_in_or_exposed(TN *tn) {
  if (tn->flags & TN_PARM) {
    CNode *&n = ctxt.live_in[tn->number];
    if (!n) {
      n = new_node(NODE_LIVE_IN);
      n->tn = tn;
      n->bb = entry_block();
    }
    return n;
  }
  CNode *&n = ctxt.exposed[tn->number];
  if (!n) {
    n = new_node(NODE_EXPOSED);
    n->tn = tn;
    n->bb = entry_block();
  }
  return n;
}

CNode *resolve(const CNode *at, TN *tn) {
  if (!tn) return nullptr;
  if (!tn_followed(tn)) return leaf_node(tn);
  return reaching_def(at, tn, true);
}

void drain_unpopulated() {
  while (!unpopulated.empty()) {
    CNode *phi = unpopulated.back();
    unpopulated.pop_back();
    if (phi->kind == NODE_PHI && !(phi->flags & NF_POPULATED)) populate_phi_node(phi);
  }
}

}  // namespace

const char *ssa_unsupported_reason() { return unsupported; }

TN *kid_tn_in_acir(const CNode *n, int slot) {
  if (n->kind == NODE_INS) {
    const INS *ins = n->insch->ins;
    return slot < ins->count ? ins->ops[slot] : nullptr;
  }
  if (n->kind == NODE_END) return exit_kid(n->bb->acir_bb, slot);
  return nullptr;
}

uint32_t entry_formal_extension(const CNode *copy) {
  // Callers under -Xsmallabi pass word arguments unextended.
  if (ctrl_num(CTRL_smallabi)) return 0;
  if (copy->kind != NODE_INS || copy->opcode != OP_COPY || copy->kids.size() != 1 || !copy->tn ||
      copy->tn->size != 4 || copy->bb != entry_block())
    return 0;
  const CNode *k = copy->kids[0];
  const TN *tn = k ? k->tn : nullptr;
  if (!tn || k->kind != NODE_LIT || (tn->flags & (TN_LIT | TN_FLOAT | TN_VECTOR)) || !(tn->flags & TN_PARM) ||
      tn->size != 4)
    return 0;
  // Only the leading copies of the entry block read the register before
  // anything can write it.
  for (const CNode *n : copy->bb->nodes) {
    if (n == copy) break;
    if (n->kind != NODE_INS || n->opcode != OP_COPY || n->kids.size() != 1 || !n->kids[0] ||
        n->kids[0]->kind != NODE_LIT || n->tn == tn)
      return 0;
  }
  for (const ST *st = PU().local_head; st; st = st->next) {
    if (ST_sclass(st) != SCLASS_FORMAL || (ST_reg_tn(st) != tn && st->tn != tn)) continue;
    const TY *ty = st->ty;
    if (!ty || ty->size != 4) return 0;
    if (Is_Signed_Int_TY(ty)) return NF_SIGN_EXTENDED;
    if (ty->kind == KIND_POINTER || (ty->kind == KIND_SCALAR && TY_BETYPE(ty) == BETYPE_U4)) return NF_ZERO_EXTENDED;
    return 0;
  }
  return 0;
}

CNode *leaf_node(TN *tn) {
  CNode *&n = ctxt.leaves[tn];
  if (!n) {
    n = new_node(NODE_LIT);
    n->tn = tn;
    if ((tn->flags & TN_LIT) && (tn->flags & TN_HAS_VALUE)) n->min = n->max = tn->value;
  }
  return n;
}

void add_extra_bbs() {
  Block_Table preds(PU().bb_count);
  auto count = [&](const BB *t) {
    if (t && preds.find(t) < 255) ++preds[t];
  };
  for (BB *bb = PU().first_bb; bb; bb = bb->next) switch (bb->kind) {
      case BB_GOTO:
        if (!(bb->flags & BBF_REMOVED)) count(bb->target);
        break;
      case BB_DOHEAD: case BB_DOTAIL: count(bb->target); break;
      case BB_LOGIF:
        count(bb->target);
        count(bb->false_target);
        break;
      case BB_VARGOTO:
        for (BB *t : Vargoto_Successors(bb)) count(t);
        break;
      default: break;
    }
  // A branch's fall-through into a join gets a block of its own, where
  // code for that edge alone can go.
  for (BB *bb = PU().first_bb; bb; bb = bb->next) {
    if (bb->kind != BB_LOGIF) continue;
    for (BB **slot : {&bb->target, &bb->false_target}) {
      BB *t = *slot;
      if (!t || t != bb->next || preds.find(t) < 2 || !Opt_Step_Allowed("extra bb added")) continue;
      BB *n = New_BB_After(bb);
      n->kind = BB_GOTO;
      n->target = t;
      n->nest = bb->nest;
      n->first_line = n->last_line = t->first_line;
      n->first_pos = n->last_pos = t->first_pos;
      *slot = n;
      break;
    }
  }
  PU().bb_count = Renumber_BBs(true);
}

void build_bb_info() {
  unsupported = nullptr;
  ctxt.blocks.clear();
  start_phi_needs({});
  ctxt.blocks.emplace_back();  // the exit pseudo-block
  Block_Table index(PU().bb_count);
  int entries = 0;
  for (BB *bb = PU().first_bb; bb; bb = bb->next) {
    BB_Info b;
    b.index = (int)ctxt.blocks.size();
    b.acir_bb = bb;
    index[bb] = b.index;
    ctxt.blocks.push_back(std::move(b));
    if (bb->flags & BBF_ENTRY) ++entries;
    if (bb->kind == BB_DOHEAD || bb->kind == BB_DOTAIL) unsupported = "counted-loop blocks";
    if (Is_EH_Branch_BB(bb)) unsupported = "exception regions";
  }
  const int n = (int)ctxt.blocks.size();
  ctxt.graph.resize(n);
  ctxt.graph.entry = 1;
  for (int i = 1; i < n; ++i) {
    BB *bb = ctxt.blocks[(size_t)i].acir_bb;
    auto link = [&](BB *to) {
      if (!to) return;
      if (int at = index.find(to)) ctxt.graph.add_edge(i, at);
    };
    switch (bb->kind) {
      case BB_GOTO:
        if (!(bb->flags & BBF_REMOVED)) link(bb->target);
        break;
      case BB_LOGIF:
        link(bb->target);
        link(bb->false_target);
        break;
      case BB_VARGOTO:
        for (BB *s : Vargoto_Successors(bb)) link(s);
        break;
      case BB_RETURN:
        ctxt.graph.add_edge(i, 0);
        break;
      default:
        break;
    }
  }
  if (n < 2) unsupported = "no blocks";
  else if (entries != 1 || !(ctxt.blocks[1].acir_bb->flags & BBF_ENTRY)) unsupported = "several entry points";
  else if (!ctxt.graph.preds[1].empty()) unsupported = "a branch back to the entry block";
  rebuild_bb_graph();
}

void rebuild_bb_graph() {
  walks.clear();
  ctxt.dom = compute_dominators(ctxt.graph, 1, false);
  ctxt.pdom = compute_dominators(ctxt.graph, 0, true);
  ctxt.df = dominance_frontiers(ctxt.graph, ctxt.dom, false);
  // The post-dominance frontiers are read by the dumps alone.
  if (ctxt.trace_word) ctxt.pdf = dominance_frontiers(ctxt.graph, ctxt.pdom, true);
  else ctxt.pdf.clear();
  ctxt.loops = find_loops(ctxt.graph, ctxt.dom);
  ctxt.rpo = reverse_post_order(ctxt.graph, 1, false);
  ctxt.graph_changed = false;
}

void propagate_phi_need(BB_Info *b, int32_t tn_number) {
  if (!b || b->index == 0) return;
  for (int f : iterated_frontier(ctxt.graph, ctxt.df, {b->index})) set_phi_needed(&ctxt.blocks[(size_t)f], tn_number);
}

void build_nodes() {
  unpopulated.clear();  // phis of the routine before are gone
  ctxt.live_insns = 0;
  ctxt.tn_count = Next_TN_Number();
  ctxt.def_versions.clear();
  walks.clear();
  // Instruction nodes in chain order.
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    BB_Info &b = ctxt.blocks[i];
    each_link(b.acir_bb, [&](INSCH *l) {
      CNode *n = new_node(NODE_INS);
      n->insch = l;
      n->bb = &b;
      n->opcode = l->ins->opcode;
      n->tn = l->ins->result;
      n->kids.assign((size_t)l->ins->count, nullptr);
      convert_memory_intrinsic(n);
      if (n->tn && (n->tn->flags & TN_VOLATILE)) n->flags |= NF_VOLATILE;
      if (implicit_defs(n->opcode) && !intrinsic_admitted(l->ins)) unsupported = "instructions that define registers they do not name";
      b.nodes.push_back(n);
      ++ctxt.live_insns;
    });
    renumber_block(&b);
    for (CNode *n : b.nodes)
      if (tn_followed(n->tn)) b.last_def[n->tn->number] = n;
    CNode *e = new_node(NODE_END);
    e->bb = &b;
    e->kids.assign((size_t)exit_kid_count(b.acir_bb), nullptr);
    b.end = e;
  }
  if (unsupported) return;
  // Phi needs: the iterated frontier of each TN's defining blocks, from
  // (TN, block) pairs sorted by TN (a map of lists cost a record and a list
  // for every TN of a long routine), each worked out when first asked for.
  std::vector<std::pair<int32_t, int>> defs;
  for (size_t i = 1; i < ctxt.blocks.size(); ++i)
    ctxt.blocks[i].last_def.each([&](int32_t t, CNode *) { defs.push_back({t, (int)i}); });
  std::sort(defs.begin(), defs.end());
  start_phi_needs(defs);
  // Kids: the definition reaching each use. The walk keeps the definition
  // reaching the current node of the block for each TN met so far: looking
  // back from each use, or up the dominators for each read of a TN the
  // block does not define, would make a long routine quadratic (160000
  // reads of one parameter in blocks of 1000 instructions).
  std::vector<CNode *> seen((size_t)ctxt.tn_count, nullptr);
  std::vector<int32_t> met;  // the TN numbers with an entry in `seen`
  auto seen_slot = [&](const TN *t) -> CNode ** {
    return tn_followed(t) && (size_t)t->number < seen.size() ? &seen[(size_t)t->number] : nullptr;
  };
  auto remember = [&](const TN *t, CNode **s, CNode *d) {
    if (!*s) met.push_back(t->number);
    *s = d;
  };
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    BB_Info &b = ctxt.blocks[i];
    for (CNode *n : b.nodes) {
      for (size_t k = 0; k < n->kids.size(); ++k) {
        TN *t = n->insch->ins->ops[k];
        CNode **s = seen_slot(t);
        if (!s) n->kids[k] = resolve(n, t);
        else if (*s) n->kids[k] = *s;
        else if (CNode *d = reaching_def_above(t, &b, true)) remember(t, s, n->kids[k] = d);
      }
      attach_uses(n);
      drain_unpopulated();
      if (CNode **s = seen_slot(n->tn)) remember(n->tn, s, n);
    }
    for (int32_t t : met) seen[(size_t)t] = nullptr;
    met.clear();
    for (size_t k = 0; k < b.end->kids.size(); ++k) b.end->kids[k] = resolve(b.end, exit_kid(b.acir_bb, (int)k));
    attach_uses(b.end);
    drain_unpopulated();
  }
}

CNode *last_def_in_bb(BB_Info *b, const TN *tn) {
  return tn ? b->last_def.find(tn->number) : nullptr;
}

void forget_last_def(BB_Info *b, const CNode *n, size_t at) {
  if (!tn_followed(n->tn)) return;
  if (b->last_def.find(n->tn->number) != n) return;
  // Nothing after the node defined its TN: the last definition now is the
  // nearest one before its old place.
  for (size_t i = std::min(at, b->nodes.size()); i-- > 0;)
    if (b->nodes[i]->tn == n->tn) {
      b->last_def[n->tn->number] = b->nodes[i];
      return;
    }
  b->last_def.erase(n->tn->number);
}

void note_last_def(BB_Info *b, CNode *n) {
  if (!tn_followed(n->tn)) return;
  CNode *&last = b->last_def[n->tn->number];
  if (!last) defs_added(n->tn->number);
  if (!last || last->order < n->order) last = n;
}

CNode *def_before_node(const CNode *n, const TN *tn) {
  if (n->kind != NODE_INS) return nullptr;
  // Most reads find no definition in their block, or its last one before
  // them, without a scan.
  CNode *last = last_def_in_bb(n->bb, tn);
  if (!last) return nullptr;
  if (last->order < n->order) return last;
  const auto &list = n->bb->nodes;
  for (int32_t i = n->order - 1; i >= 0; --i)
    if (list[(size_t)i]->tn == tn) return list[(size_t)i];
  return nullptr;
}

CNode *find_phi_node(BB_Info *b, TN *tn, bool create) {
  for (CNode *p : b->phis)
    if (p->tn == tn) return p;
  if (!create || ctxt.graph.preds[(size_t)b->index].size() < 2 || !phi_needed(b, tn->number)) return nullptr;
  CNode *p = new_node(NODE_PHI);
  p->tn = tn;
  p->bb = b;
  p->kids.assign(ctxt.graph.preds[(size_t)b->index].size(), nullptr);
  b->phis.insert(b->phis.begin(), p);
  ctxt.graph_changed = true;
  ctxt.phi_created = true;
  unpopulated.push_back(p);
  return p;
}

CNode *reaching_def_above(TN *tn, BB_Info *b, bool create) {
  // The blocks passed: each checked for a phi (or the need of one) of the
  // TN, then its immediate dominator for a definition.
  static std::vector<int> passed;
  passed.clear();
  const uint32_t version = def_version(tn->number);
  Walk w{};
  int x = b->index;
  for (;;) {
    bool phi_checked = false;
    auto it = walks.find(walk_key(tn, x));
    if (it != walks.end() && it->second.version == version) {
      const Walk m = it->second;
      if (walk_still_ends(m, tn)) {
        w = m;
        break;
      }
      // What the walk stopped at went: it goes on from there.
      passed.push_back(x);
      x = m.block;
      phi_checked = m.end == END_AT_PHI;
    }
    passed.push_back(x);
    if (!phi_checked && walk_stops_at(x, tn)) {
      w = {x, 0, END_AT_PHI};
      break;
    }
    const int d = ctxt.dom.idom[(size_t)x];
    if (d < 0) {
      w = {x, 0, END_AT_ROOT};
      break;
    }
    if (last_def_in_bb(&ctxt.blocks[(size_t)d], tn)) {
      w = {d, 0, END_AT_DEF};
      break;
    }
    x = d;
  }
  w.version = version;
  for (int p : passed) walks[walk_key(tn, p)] = w;
  switch (w.end) {
    case END_AT_PHI: return find_phi_node(&ctxt.blocks[(size_t)w.block], tn, create);
    case END_AT_DEF: return last_def_in_bb(&ctxt.blocks[(size_t)w.block], tn);
    default: return live_in_or_exposed(tn);
  }
}

void populate_new_phis() { drain_unpopulated(); }

CNode *reaching_def(const CNode *n, TN *tn, bool create) {
  if (!tn || !tn_followed(tn)) return nullptr;
  if (n->kind == NODE_END) return reaching_def_at_end(n->bb, tn, create);
  if (n->kind == NODE_INS)
    if (CNode *d = def_before_node(n, tn)) return d;
  BB_Info *b = node_kind_has_block(n->kind) && n->bb ? n->bb : entry_block();
  return reaching_def_above(tn, b, create);
}

CNode *reaching_def_at_end(BB_Info *b, TN *tn, bool create) {
  if (CNode *d = last_def_in_bb(b, tn)) return d;
  return reaching_def_above(tn, b, create);
}

void populate_phi_node(CNode *phi) {
  const auto &preds = ctxt.graph.preds[(size_t)phi->bb->index];
  detach_uses(phi);
  phi->kids.assign(preds.size(), nullptr);
  phi->flags |= NF_POPULATED;
  phi->min = INT32_MIN;
  phi->max = INT32_MAX;
  phi->bits_mask = 0xffffffffu;
  for (size_t i = 0; i < preds.size(); ++i)
    phi->kids[i] = reaching_def_at_end(&ctxt.blocks[(size_t)preds[i]], phi->tn, true);
  attach_uses(phi);
}
