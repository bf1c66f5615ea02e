// Loop-invariant code motion.
#include "cor/ssa/ssa_licm.h"

#include <cstdio>
#include <map>
#include <tuple>
#include <vector>

#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/tn.h"
#include "cor/cg/muldiv.h"
#include "cor/ssa/ssa_build.h"
#include "cor/ssa/ssa_dump.h"
#include "cor/ssa/ssa_edit.h"
#include "cor/ssa/ssa_fold.h"
#include "cor/ssa/ssa_gate.h"
#include "cor/ssa/ssa_graph.h"
#include "cor/ssa/ssa_memory.h"
#include "cor/ssa/ssa_permutes.h"

namespace {

constexpr int T_MOVED_BACKWARD = 194;
constexpr int T_MAGIC_BEFORE_LOOP = 159;

// The block before the loop's header that every entry into the loop
// passes and that leads only to the header; -1 when there is none.
int preheader(const Loop_Info &l) {
  int found = -1;
  for (int p : ctxt.graph.preds[(size_t)l.header]) {
    if (ctxt.loops.innermost[(size_t)p] >= 0) {
      // A block of this loop (or one nested in it) is a back edge.
      bool inside = false;
      for (int b : l.blocks) inside |= b == p;
      if (inside) continue;
    }
    if (found >= 0) return -1;
    found = p;
  }
  if (found <= 0 || ctxt.graph.succs[(size_t)found].size() != 1 || !ctxt.dom.reached(found)) return -1;
  return found;
}

// The latest block among the definitions of the node's kids (leaves count
// as the entry block).
int latest_kid_block(const CNode *n) {
  int t = 1;
  for (const CNode *k : n->kids) {
    if (!k || !node_kind_has_block(k->kind) || !k->bb) continue;
    if (ctxt.dom.dominates(t, k->bb->index)) t = k->bb->index;
  }
  return t;
}

bool users_allow(const CNode *n) {
  for (const CNode *u : n->users) {
    if (u->kind == NODE_PHI) return false;
    if (u->kind == NODE_INS && u->tn == n->tn) return false;
  }
  return true;
}

// Loads of literals read the constant pool, which nothing writes: they
// move as freely as the integer operations, whatever register file holds
// them.
bool literal_load(int opcode) {
  return opcode == OP_FLDLIT || opcode == OP_DLDLIT || opcode == OP_LLDLIT || opcode == OP_VLDLIT;
}

bool movable(const CNode *n) {
  if (!literal_load(n->opcode)) return !node_pinned(n);
  return !(n->flags & NF_VOLATILE) && tn_followed(n->tn) && !(n->tn->flags & (TN_PARM | TN_SWITCHVAR));
}

// The preheader of the outermost loop around the block that can be
// reached through preheaders from the innermost one; -1 when none.
int outermost_preheader(int block) {
  int found = -1;
  for (int l = ctxt.loops.innermost[(size_t)block]; l >= 0; l = ctxt.loops.loops[(size_t)l].parent) {
    const int ph = preheader(ctxt.loops.loops[(size_t)l]);
    if (ph < 0) break;
    found = ph;
  }
  return found;
}

bool division_or_remainder(int opcode) {
  return opcode == OP_IDIV || opcode == OP_UDIV || opcode == OP_IMOD || opcode == OP_UMOD;
}

// The literal load of a magic number at the end of block b.
CNode *magic_literal(BB_Info &b, int64_t multiplier, int size) {
  std::vector<CNode *> kids;
  if (size == 8)
    kids = {leaf_node(Gen_Lit_TN((int32_t)(multiplier >> 32), 4)), leaf_node(Gen_Lit_TN((int32_t)multiplier, 4))};
  else
    kids = {leaf_node(Gen_Lit_TN((int32_t)multiplier, 4))};
  INS *ins = Gen_INS((int)kids.size());
  ins->opcode = size == 8 ? OP_LLDLIT : OP_ILDLIT;
  ins->result = New_TN(size, false, false);
  for (size_t k = 0; k < kids.size(); ++k) ins->ops[k] = kids[k]->tn;
  CNode *n = insert_at_end(&b, ins);
  n->kids = kids;
  attach_uses(n);
  return n;
}

}  // namespace

void divisor_magic_before_loops() {
  if (trace_on()) std::printf("divisor_magic_before_loops\n");
  if (ctxt.graph_changed) rebuild_bb_graph();
  std::map<std::tuple<int, int64_t, int>, CNode *> made;
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    BB_Info &b = ctxt.blocks[i];
    if (!block_reached(&b) || ctxt.loops.innermost[i] < 0) continue;
    for (CNode *n : std::vector<CNode *>(b.nodes)) {
      if (n->kind != NODE_INS || !division_or_remainder(n->opcode) || n->kids.size() != 2 || !n->tn ||
          !is_literal_leaf(n->kids[1]) || (n->tn->flags & (TN_FLOAT | TN_VECTOR)))
        continue;
      const int size = n->tn->size == 8 ? 8 : 4;
      const bool is_signed = n->opcode == OP_IDIV || n->opcode == OP_IMOD;
      int64_t multiplier = 0;
      if (!Div_Magic_Multiplier(n->kids[1]->tn->value, is_signed, size, &multiplier)) continue;
      const int ph = outermost_preheader((int)i);
      if (ph < 0) continue;
      if (!optimisation_allowed(T_MAGIC_BEFORE_LOOP)) return;
      optimisation_done(n, T_MAGIC_BEFORE_LOOP, __LINE__);
      CNode *&lit = made[{ph, multiplier, size}];
      if (!lit) lit = magic_literal(ctxt.blocks[(size_t)ph], multiplier, size);
      CNode *x = n->kids[0], *c = n->kids[1];
      rebuild_node(n, n->opcode, {x, c, lit}, "magic");
    }
  }
}

void loop_invariant_code_motion() {
  if (trace_on()) std::printf("loop_invariant_code_motion\n");
  if (ctxt.graph_changed) rebuild_bb_graph();
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    BB_Info &b = ctxt.blocks[i];
    if (!block_reached(&b) || ctxt.loops.innermost[i] < 0) continue;
    for (CNode *n : std::vector<CNode *>(b.nodes)) {
      if (n->kind != NODE_INS || n->users.empty() || !movable(n) || n->opcode == OP_COPY ||
          node_touches_memory(n) || !users_allow(n))
        continue;
      const int t = latest_kid_block(n);
      if (t == (int)i) continue;
      BB_Info *target = nullptr;
      for (int l = ctxt.loops.innermost[i]; l >= 0; l = ctxt.loops.loops[(size_t)l].parent) {
        const int ph = preheader(ctxt.loops.loops[(size_t)l]);
        if (ph < 0 || !ctxt.dom.dominates(t, ph)) break;
        target = &ctxt.blocks[(size_t)ph];
      }
      if (!target || !kids_available_at_end(n, target)) continue;
      if (!optimisation_allowed(T_MOVED_BACKWARD)) return;
      optimisation_done(n, T_MOVED_BACKWARD, __LINE__);
      CNode *moved = copy_computation_to(n, target, false);
      std::vector<std::pair<CNode *, int>> uses;
      for (CNode *u : n->users)
        for (size_t k = 0; k < u->kids.size(); ++k)
          if (u->kids[k] == n) uses.push_back({u, (int)k});
      for (auto [u, k] : uses) change_kid(u, k, moved);
    }
  }
}
