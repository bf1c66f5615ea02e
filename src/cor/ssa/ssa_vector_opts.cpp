// VMX vector clean-up steps on the SSA graph.
#include "cor/ssa/ssa_vector_opts.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/tn.h"
#include "cor/ssa/ssa_build.h"
#include "cor/ssa/ssa_edit.h"
#include "cor/ssa/ssa_gate.h"
#include "cor/ssa/ssa_graph.h"
#include "cor/ssa/ssa_intrinsics.h"
#include "cor/ssa/ssa_permutes.h"

namespace {

constexpr int T_PERMUTE_SIMPLIFIED = 232;
constexpr int T_REDUNDANT_DELETED = 29;
constexpr int T_PERMUTE_TO_PACK = 347;
constexpr int T_REMOVE_SCALAR_SPLAT = 367;
constexpr int T_SWAP_BELOW_OPERATION = 406;

// A chain longer than this is left alone: each step of the trace is one
// permute, so the limit only bounds the work on a hostile graph.
constexpr int MAX_CHAIN = 64;

bool vperm16(const CNode *n) {
  return n && n->kind == NODE_INS && n->opcode == OP_VPERM && n->kids.size() == 3 && n->tn && n->tn->size == 16 &&
         n->kids[0] && n->kids[1] && n->kids[2];
}

bool control_of(const CNode *p, Vec_Bytes &control) { return vperm16(p) && node_vector_bytes(p->kids[2], control); }

// Where byte `byte` of node n comes from through permutes with constant
// controls: the source node (null for a byte of a constant, whose value
// goes to `value`) and its byte.
struct Byte_Source {
  const CNode *node;
  int byte;
  uint8_t value;
  int depth;
};

Byte_Source permute_source(const CNode *n, int byte) {
  int depth = 0;
  for (;;) {
    Vec_Bytes bytes;
    if (node_vector_bytes(n, bytes)) return {nullptr, byte, bytes[(size_t)byte], depth};
    Vec_Bytes control;
    if (depth >= MAX_CHAIN || !control_of(n, control)) return {n, byte, 0, depth};
    const int c = control[(size_t)byte] & 0x1f;
    n = n->kids[c < 16 ? 0 : 1];
    byte = c & 0xf;
    ++depth;
  }
}

bool same_vector_shape(const CNode *a, const CNode *b) {
  return a->tn->size == b->tn->size && ((a->tn->flags ^ b->tn->flags) & (TN_FLOAT | TN_VECTOR)) == 0;
}

bool has_permute_user(const CNode *s) {
  for (const CNode *u : s->users)
    if (u->kind == NODE_INS && u->opcode == OP_VPERM) return true;
  return false;
}

// A pack of 4-byte scalars: OP_SCALARTOVECTOR(e1 .. eu, 4), each word the
// element of its number (the last one repeated).
bool word_pack(const CNode *n) {
  if (!n || n->kind != NODE_INS || n->opcode != OP_SCALARTOVECTOR || !n->tn || n->tn->size != 16) return false;
  const size_t count = n->kids.size();
  if (count < 2 || count > 5) return false;
  const CNode *k = n->kids[count - 1];
  if (!k || k->kind != NODE_LIT || !(k->tn->flags & TN_HAS_VALUE) || k->tn->value != 4) return false;
  for (size_t i = 0; i + 1 < count; ++i) {
    const CNode *e = n->kids[i];
    if (!e || !e->tn || e->tn->size != 4 || (e->tn->flags & TN_VECTOR)) return false;
  }
  return true;
}

// Every word of s is a whole word of a pack of scalars: s becomes the pack
// of those scalars.
bool words_of_packs(CNode *s, const Byte_Source *src) {
  CNode *scalars[4];
  for (int w = 0; w < 4; ++w) {
    const Byte_Source &first = src[4 * w];
    if (!word_pack(first.node) || first.byte % 4) return false;
    for (int i = 1; i < 4; ++i)
      if (src[4 * w + i].node != first.node || src[4 * w + i].byte != first.byte + i) return false;
    const size_t elements = first.node->kids.size() - 1;
    scalars[w] = first.node->kids[std::min((size_t)(first.byte / 4), elements - 1)];
    if (!value_available_at(scalars[w], s)) return false;
  }
  if (!optimisation_allowed(T_PERMUTE_TO_PACK)) return false;
  optimisation_done(s, T_PERMUTE_TO_PACK, __LINE__);
  CNode *four = leaf_node(Gen_Lit_TN(4, 4));
  if (scalars[0] == scalars[1] && scalars[0] == scalars[2] && scalars[0] == scalars[3])
    rebuild_node(s, OP_SCALARTOVECTOR, {scalars[0], four});
  else
    rebuild_node(s, OP_SCALARTOVECTOR, {scalars[0], scalars[1], scalars[2], scalars[3], four});
  return true;
}

// Bytes from three or four vectors: two permutes of two sources each with
// one control, then one that takes each byte from the half holding it.
bool permute_of_four(CNode *s, const Byte_Source *src, const std::vector<const CNode *> &sources) {
  CNode *v[4];
  for (size_t i = 0; i < 4; ++i) v[i] = const_cast<CNode *>(sources[std::min(i, sources.size() - 1)]);
  Vec_Bytes pair{}, halves{};
  for (int i = 0; i < 16; ++i) {
    const int k = (int)(std::find(sources.begin(), sources.end(), src[i].node) - sources.begin());
    pair[(size_t)i] = (uint8_t)(src[i].byte + (k % 2 ? 16 : 0));
    halves[(size_t)i] = (uint8_t)(i + (k >= 2 ? 16 : 0));
  }
  if (!optimisation_allowed(T_PERMUTE_SIMPLIFIED)) return false;
  optimisation_done(s, T_PERMUTE_SIMPLIFIED, __LINE__);
  CNode *control = leaf_node(vector_literal_tn(pair));
  CNode *low = new_value_node(s, OP_VPERM, {v[0], v[1], control});
  CNode *high = new_value_node(s, OP_VPERM, {v[2], v[3], control});
  rebuild_node(s, OP_VPERM, {low, high, leaf_node(vector_literal_tn(halves))});
  return true;
}

// Folds the permute chain ending at s; answers whether s changed.
bool simplify_permute(CNode *s) {
  if (s->users.empty()) return false;
  if (has_permute_user(s)) {
    const CNode *a = s->kids[0];
    Vec_Bytes x, y;
    const bool first_self_permute = vperm16(a) && a->kids[0] == a->kids[1];
    const bool two_literals = node_vector_bytes(s->kids[0], x) && node_vector_bytes(s->kids[1], y);
    if (!first_self_permute && !two_literals) return false;  // its users' visit folds it
  }
  Vec_Bytes own;
  if (!control_of(s, own)) return false;
  Byte_Source src[16];
  std::vector<const CNode *> sources;
  int deepest = 0;
  bool literal_bytes = false;
  for (int i = 0; i < 16; ++i) {
    src[i] = permute_source(s, i);
    deepest = std::max(deepest, src[i].depth);
    if (!src[i].node) {
      literal_bytes = true;
      continue;
    }
    if (std::find(sources.begin(), sources.end(), src[i].node) == sources.end()) sources.push_back(src[i].node);
  }
  if (sources.empty()) {
    if (!optimisation_allowed(T_PERMUTE_SIMPLIFIED)) return false;
    Vec_Bytes bytes;
    for (int i = 0; i < 16; ++i) bytes[(size_t)i] = src[i].value;
    optimisation_done(s, T_PERMUTE_SIMPLIFIED, __LINE__);
    rebuild_node(s, OP_VLDLIT, {leaf_node(vector_literal_tn(bytes))});
    return true;
  }
  // A byte of a constant among bytes of registers would need the constant
  // as a permute source of its own: such chains stay as they are.
  if (literal_bytes) return false;
  if (words_of_packs(s, src)) return true;
  if (sources.size() > 4) return false;
  for (const CNode *v : sources)
    if (!v->tn || v->tn->size != 16 || !value_available_at(v, s)) return false;
  if (sources.size() > 2) return deepest > 3 && permute_of_four(s, src, sources);
  CNode *v0 = const_cast<CNode *>(sources[0]);
  CNode *v1 = sources.size() == 2 ? const_cast<CNode *>(sources[1]) : v0;
  Vec_Bytes control;
  for (int i = 0; i < 16; ++i) control[(size_t)i] = (uint8_t)(src[i].byte + (src[i].node == v0 ? 0 : 16));
  if (sources.size() == 1 && control == shift_control(0) && same_vector_shape(s, v0)) {
    // Every byte back in its own place: the value itself.
    if (!optimisation_allowed(T_PERMUTE_SIMPLIFIED)) return false;
    optimisation_done(s, T_PERMUTE_SIMPLIFIED, __LINE__);
    rewrite_as_copy(s, v0);
    return true;
  }
  if (sources.size() == 1) {
    bool beyond = false;
    for (uint8_t b : own) beyond = beyond || (b & 0x1f) >= 16;
    if (!(deepest > 1 || s->kids[0] != s->kids[1] || beyond)) return false;
  } else if (deepest <= 1) {
    return false;
  }
  if (s->kids[0] == v0 && s->kids[1] == v1 && own == control) return false;
  if (!optimisation_allowed(T_PERMUTE_SIMPLIFIED)) return false;
  optimisation_done(s, T_PERMUTE_SIMPLIFIED, __LINE__);
  rebuild_node(s, OP_VPERM, {v0, v1, leaf_node(vector_literal_tn(control))});
  return true;
}

// op(swap(a), swap(b)) with one word-swap control: swap(op(a, b)).
bool swap_below_operation(CNode *s) {
  if (!is_word_swap_of_permutes(s) || s->tn->size != 16) return false;
  CNode *a = s->kids[0]->kids[0], *b = s->kids[1]->kids[0];
  // The control as a literal: the permutes' own control nodes may not
  // hold it any more at s.
  Vec_Bytes bytes;
  node_vector_bytes(s->kids[0]->kids[2], bytes);
  CNode *control = leaf_node(vector_literal_tn(bytes));
  if (!value_available_at(a, s) || !value_available_at(b, s)) return false;
  if (!optimisation_allowed(T_SWAP_BELOW_OPERATION)) return false;
  optimisation_done(s, T_SWAP_BELOW_OPERATION, __LINE__);
  CNode *r = new_value_node(s, s->opcode, {a, b});
  rebuild_node(s, OP_VPERM, {r, r, control});
  return true;
}

bool word_splat(const CNode *p, int &lane) {
  Vec_Bytes control;
  return control_of(p, control) && word_splat_lane(control, p->kids[0] == p->kids[1], lane);
}

bool marked(const CNode *n) { return n && (n->flags & NF_SPLAT); }

bool splat_by_shape(const CNode *n) {
  const size_t k = n->kids.size();
  int lane;
  switch (n->opcode) {
    case OP_COPY: return k == 1 && marked(n->kids[0]);
    case OP_SCALARTOVECTOR: case OP_SCALARTOVECTOR8:
      return k == 2 && n->kids[1] && n->kids[1]->kind == NODE_LIT && (n->kids[1]->tn->flags & TN_HAS_VALUE) &&
             n->kids[1]->tn->value == 4;
    case OP_VPERM: return word_splat(n, lane);
    case OP_VFADDSSS_PAIRWISE: return k == 2 && n->kids[0] == n->kids[1];
    case OP_VLDLIT: {
      Vec_Bytes b;
      if (!node_vector_bytes(n, b)) return false;
      for (int i = 4; i < 16; ++i)
        if (b[(size_t)i] != b[(size_t)(i % 4)]) return false;
      return true;
    }
    case OP_VFMPYSSS_SCALAR: return k >= 1 && marked(n->kids[0]);
    case OP_VFMPY_ADDSSS_SCALAR: return k >= 3 && marked(n->kids[0]) && marked(n->kids[2]);
  }
  if (!elementwise_vector_opcode(n->opcode) || k == 0) return false;
  for (size_t i = 0; i < k && i < 3; ++i)
    if (!marked(n->kids[i])) return false;
  return true;
}

}  // namespace

bool value_available_at(const CNode *kid, const CNode *at) {
  if (kid->kind == NODE_LIT) return (kid->tn->flags & TN_LIT) != 0;
  if (!tn_followed(kid->tn)) return false;
  return reaching_def(at, kid->tn, false) == kid;
}

void compute_splat_flags() {
  if (ctxt.graph_changed) rebuild_bb_graph();
  for (size_t i = 1; i < ctxt.blocks.size(); ++i)
    for (CNode *n : ctxt.blocks[i].nodes) n->flags &= ~NF_SPLAT;
  for (int iteration = 0; iteration < 2; ++iteration) {
    for (int b : ctxt.rpo) {
      if (b <= 0 || (size_t)b >= ctxt.blocks.size()) continue;
      for (CNode *n : ctxt.blocks[(size_t)b].nodes)
        if (n->tn && n->tn->size == 16 && splat_by_shape(n)) n->flags |= NF_SPLAT;
    }
    bool phi_gained = false;
    for (size_t i = 1; i < ctxt.blocks.size(); ++i)
      for (CNode *p : ctxt.blocks[i].phis) {
        bool all = !p->kids.empty();
        for (CNode *k : p->kids) all = all && marked(k);
        if (all && !(p->flags & NF_SPLAT)) phi_gained = true;
        p->flags = all ? p->flags | NF_SPLAT : p->flags & ~NF_SPLAT;
      }
    if (!phi_gained) break;
  }
}

void remove_scalar_splats() {
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    std::vector<CNode *> nodes = ctxt.blocks[i].nodes;
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
      CNode *s = *it;
      int lane;
      if (s->kind != NODE_INS || !vperm16(s) || !marked(s->kids[0]) || !word_splat(s, lane) || lane >= 4 ||
          s->kids[0]->tn->size != s->tn->size)
        continue;
      if (!optimisation_allowed(T_REMOVE_SCALAR_SPLAT)) continue;
      optimisation_done(s, T_REMOVE_SCALAR_SPLAT, __LINE__);
      rewrite_as_copy(s, s->kids[0]);
    }
  }
}

namespace {

// Vector and floating operations have no effect besides their result;
// the general deletion keeps every operation it does not know, so the
// ones the vector and floating rules leave without users go here.
bool pure_value_opcode(int op) {
  // Under FENV_ACCESS a floating-point operation raises flags whoever reads it.
  if (Opcode_Keeps_Fenv_Order(op)) return false;
  switch (op) {
    case OP_VPERM: case OP_VLDLIT: case OP_SCALARTOVECTOR: case OP_VECTORTOSCALAR: case OP_VLSHR: case OP_VASHR:
    case OP_VLSHL: case OP_VASHL: case OP_VBORN: case OP_VILT: case OP_VILE: case OP_VIGE: case OP_VINE:
    case OP_VULT: case OP_VULE: case OP_VUGE:
    case OP_FADDSSS: case OP_FADDDDD: case OP_FSUBSSS: case OP_FSUBDDD: case OP_FMPYSSS: case OP_FMPYDDD:
    case OP_FDIVSSS: case OP_FDIVDDD: case OP_FNEGATESS: case OP_FNEGATEDD: case OP_FABSSS: case OP_FABSDD:
    case OP_FMPY_ADDSSS: case OP_FMPY_ADDDDD: case OP_FMPY_SUBSSS: case OP_FMPY_SUBDDD: case OP_FNEGMPY_ADDSSS:
    case OP_FNEGMPY_ADDDDD: case OP_FNEGMPY_SUBSSS: case OP_FNEGMPY_SUBDDD: case OP_FLDLIT: case OP_DLDLIT:
    case OP_FSTOD: case OP_FDTOS:
      return true;
    default:
      return elementwise_vector_opcode(op);
  }
}

void delete_unused_value_nodes() {
  for (bool again = true; again;) {
    again = false;
    for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
      std::vector<CNode *> nodes = ctxt.blocks[i].nodes;
      for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        CNode *n = *it;
        if (n->kind != NODE_INS || !n->users.empty() || (n->flags & NF_VOLATILE) || !pure_value_opcode(n->opcode) ||
            !tn_followed(n->tn) || (n->tn->flags & (TN_PARM | TN_SWITCHVAR)))
          continue;
        if (!optimisation_allowed(T_REDUNDANT_DELETED)) continue;
        optimisation_done(n, T_REDUNDANT_DELETED, __LINE__);
        delete_insch_node(n);
        again = true;
      }
    }
  }
}

}  // namespace

void vector_optimisations() {
  if (ctxt.trace_word & 0x1) std::printf("vector_optimisations!\n");
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    // New nodes go before the one visited: walk a snapshot backwards.
    std::vector<CNode *> nodes = ctxt.blocks[i].nodes;
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
      CNode *s = *it;
      if (s->kind != NODE_INS) continue;
      if (vperm16(s)) simplify_permute(s);
      else swap_below_operation(s);
    }
  }
  delete_unused_value_nodes();
}
