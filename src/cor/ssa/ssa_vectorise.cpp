// The vectorisation steps of the SSA rounds.
#include "cor/ssa/ssa_vectorise.h"

#include <cstdio>
#include <vector>

#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/tn.h"
#include "cor/ssa/bb_graph.h"
#include "cor/ssa/ssa_alias.h"
#include "cor/ssa/ssa_build.h"
#include "cor/ssa/ssa_dump.h"
#include "cor/ssa/ssa_fp_fold.h"
#include "cor/ssa/ssa_edit.h"
#include "cor/ssa/ssa_fold.h"
#include "cor/ssa/ssa_gate.h"
#include "cor/ssa/ssa_graph.h"
#include "cor/ssa/ssa_memory.h"
#include "cor/ssa/ssa_permutes.h"
#include "cor/ssa/ssa_vector_opts.h"
#include "cor/ssa/ssa_vectorise_expr.h"
#include "pwr/cor/mop_codes.h"

namespace {

struct Vector_Controls {
  int autovecreg, usevectors, vectorize, useintcmp, fastmath;
};

Vector_Controls read_controls() {
  Vector_Controls c;
  c.usevectors = ctrl_value_for_pu(CTRL_usevectors, 0, 0, 0, 1, 1, 1);
  c.useintcmp = ctrl_value_for_pu(CTRL_useintcmp, 0, 0, 0, 1, 1, 1);
  c.autovecreg = ctrl_value_for_pu(CTRL_autovecreg, 0, 0, 0, 1, 1, 1);
  c.vectorize = ctrl_value_for_pu(CTRL_vectorize, 0, 0, 0, 1, 1, 1);
  c.fastmath = ctrl_num(CTRL_fastmath);
  if (c.usevectors && c.autovecreg == 0) c.autovecreg = 1;
  if (c.vectorize) c.fastmath = 1;
  // Fast-math rules assume no rounding mode and no flags anyone reads.
  if (Cur_PU_Fenv_Access()) c.fastmath = 0;
  return c;
}

Vector_Controls controls;

constexpr int T_FLOAT_COMPARE_REPLACED = 168;
constexpr int T_COMPARE_TO_VMX = 169;
constexpr int T_VMX_EQUIVALENT = 176;
constexpr int T_STORE_TO_VMX = 44;

void label(const char *text) {
  if (ctxt.trace_word & 0x1) std::printf("%s", text);
}

bool gate(const CNode *n, int t) {
  if (!optimisation_allowed(t)) return false;
  optimisation_done(n, t, __LINE__);
  return true;
}

bool known_constant(const CNode *n) {
  int32_t v;
  return n->kind == NODE_LIT || const32(n, v);
}

// The compare of a branch on the vector unit: the machine operation, its
// operands exchanged, and the branch code on CR6 (42 taken when the
// compare holds, 41 when it fails). A float "<" and "<=" are ">" and ">="
// with the operands exchanged, so that an unordered pair takes neither.
struct Vector_Branch {
  int mop;
  bool swap;
  int code;
};

bool vector_branch(int cond, Vector_Branch &v) {
  static const Vector_Branch rows[17] = {
      {0, false, 0},
      {MOP_vcmpequwD, false, 42}, {MOP_vcmpequwD, false, 41}, {MOP_vcmpgtswD, false, 42},
      {MOP_vcmpgtswD, true, 42},  {MOP_vcmpgtswD, true, 41},  {MOP_vcmpgtswD, false, 41},
      {MOP_vcmpgtuwD, false, 42}, {MOP_vcmpgtuwD, true, 42},  {MOP_vcmpgtuwD, true, 41},
      {MOP_vcmpgtuwD, false, 41}, {MOP_vcmpeqfpD, false, 42}, {MOP_vcmpeqfpD, false, 41},
      {MOP_vcmpgtfpD, false, 42}, {MOP_vcmpgtfpD, true, 42},  {MOP_vcmpgefpD, false, 42},
      {MOP_vcmpgefpD, true, 42}};
  if (cond < 1 || cond > 16) return false;
  v = rows[cond];
  return true;
}

int loop_depth(int block) { return ctxt.loops.depth_of(block); }

bool vectorise_compare(BB_Info *b) {
  BB *bb = b->acir_bb;
  if (bb->kind != BB_LOGIF || !b->end || b->end->kids.size() != 2 || !b->end->kids[0] || !b->end->kids[1])
    return false;
  for (int s : ctxt.graph.succs[(size_t)b->index])
    if (loop_depth(s) < loop_depth(b->index)) return false;
  CNode *x = b->end->kids[0], *y = b->end->kids[1];
  if (controls.autovecreg != 3) {
    auto wanted = [](const CNode *k) {
      return (k->flags & NF_WANTS_VECREG) || (k->kind == NODE_INS && vector_equivalent(k));
    };
    if (!wanted(x) && !wanted(y)) return false;
  }
  if (!can_vectorise_node(x) || !can_vectorise_node(y)) return false;
  Vector_Branch vb;
  if (!vector_branch(bb->cond, vb) || controls.autovecreg == 0) return false;
  // The vector compare takes a subnormal operand for zero: a float
  // compare moves there only under fast math (which also keeps one that
  // may raise invalid scalar under FENV_ACCESS).
  if (bb->cond > 10 && !ssa_fast_math()) return false;
  if (bb->cond <= 10 && controls.autovecreg != 3) return false;
  if (!delay_until_round(3) || !gate(x, T_COMPARE_TO_VMX)) return false;
  CNode *end = b->end;
  CNode *a = vectorise_operand(end, x), *c = vectorise_operand(end, y);
  if (!a || !c) return false;
  CNode *pa = vector_splat_of(end, a, 0, 4), *pc = vector_splat_of(end, c, 0, 4);
  if (vb.swap) std::swap(pa, pc);
  // The compare is there for its CR6 field, which MOP_ccsrc reads: the
  // code generator makes the compare right before the branch.
  CNode *cmp = new_vector_node(end, OP_MACHINE, {machine_op_leaf(vb.mop), pa, pc}, new_vector_tn());
  CNode *cr = new_vector_node(end, OP_MACHINE, {machine_op_leaf(MOP_ccsrc), cmp}, New_TN(4, false, false));
  change_kid(end, 0, cr);
  change_kid(end, 1, cr);
  bb->cond = vb.code;
  bb->cmp_tree = nullptr;
  ctxt.graph_changed = true;
  if (ctxt.trace_word & 0x2) trace_node("vectorised compare", 0, cr);
  return true;
}

// The element store of a 4-, 2- or 1-byte store: the element and its size
// in the splatted vector.
bool element_store(int op, int &vop, int &element, int &size) {
  switch (op) {
    case OP_STORE: vop = OP_STOREV4, element = 0, size = 4; return true;
    case OP_STOREHALF: vop = OP_STOREV2, element = 1, size = 2; return true;
    case OP_STOREBYTE: vop = OP_STOREV1, element = 3, size = 1; return true;
    default: return false;
  }
}

bool vectorise_store(CNode *n) {
  int vop, element, size;
  if (!element_store(n->opcode, vop, element, size) || (n->flags & NF_VOLATILE) || controls.autovecreg == 0) return false;
  Mem_Access m;
  if (!describe_memory_access(n, m) || (m.flags & MA_VOLATILE) || m.value_kid != 0 || n->kids.size() < 2) return false;
  CNode *value = n->kids[0];
  if (!value || (controls.autovecreg != 3 && !(value->flags & NF_WANTS_VECREG))) return false;
  // The element instructions ignore the low bits of the address.
  if (access_alignment(n) < size || !can_vectorise_node(value)) return false;
  if (!delay_until_round(3) || !gate(n, T_STORE_TO_VMX)) return false;
  CNode *v = vectorise_operand(n, value);
  if (!v) return false;
  CNode *p = vector_splat_of(n, v, element, size);
  if (n->kids.size() == 3) rebuild_node(n, vop, {p, n->kids[1], n->kids[2]}, "after vectorise_store");
  else rebuild_node(n, vop, {p, n->kids[1]}, "after vectorise_store");
  return true;
}

// The first node of a call's run of argument pushes (and abstract uses)
// that ends at n: new code goes in front of the run.
CNode *argument_run_start(CNode *n) {
  BB_Info *b = n->bb;
  size_t i = (size_t)n->order;
  while (i > 0 && (b->nodes[i]->opcode == OP_PUSHARG || b->nodes[i - 1]->opcode == OP_ABSTRACT_USE)) --i;
  return b->nodes[i];
}

bool float_use_wanted(const CNode *k) {
  if (!k || !k->tn || k->tn->size != 4 || k->opcode == OP_VECTORTOSCALAR) return false;
  if (controls.autovecreg >= 3) return true;
  return controls.usevectors && (k->tn->flags & TN_FLOAT);
}

void vectorise_float_use(CNode *n) {
  CNode *k = n->kids.empty() ? nullptr : n->kids[0];
  if (!float_use_wanted(k) || (k->kind == NODE_INS && k->opcode == OP_VECTORTOSCALAR)) return;
  if (!delay_until_round(4) || known_constant(k) || !can_vectorise_node(k) || !gate(n, T_VMX_EQUIVALENT)) return;
  CNode *at = argument_run_start(n);
  CNode *v = vectorise_operand(at, k);
  if (!v) return;
  CNode *e = element_zero(at, v, k);
  change_kid(n, 0, e);
}

void vectorise_return(BB_Info *b) {
  CNode *end = b->end;
  if (b->acir_bb->kind != BB_RETURN || controls.autovecreg < 3 || !end || end->kids.empty() || !end->kids[0]) return;
  CNode *r = end->kids[0];
  if (r->opcode == OP_VECTORTOSCALAR || !r->tn || r->tn->size != 4 || known_constant(r) || !delay_until_round(4) ||
      !can_vectorise_node(r) || !gate(end, T_VMX_EQUIVALENT))
    return;
  CNode *v = vectorise_operand(end, r);
  if (!v) return;
  change_kid(end, 0, element_zero(end, v, r));
}

// -Xuseintcmp: a branch on single-precision values compares their bit
// patterns as integers, made two's complement (so that -0.0 and 0.0 are
// both 0). Only under fast math: a NaN has no integer order.
bool can_integerise_operand(const CNode *n) {
  for (int steps = 0; n && n->kind == NODE_INS && steps < 64; ++steps) {
    switch (n->opcode) {
      case OP_FNEGATESS: case OP_COPY: case OP_FABSSS: case OP_FNEG_ABSSS:
        n = n->kids.empty() ? nullptr : n->kids[0];
        continue;
      case OP_LOAD: return n->tn && n->tn->size == 4 && !(n->flags & NF_VOLATILE);
      case OP_FLDLIT:  // the read-only data base may follow the bits
        return n->tn && n->tn->size == 4 && literal_value_kids(n) == 1 && n->kids[0]->kind == NODE_LIT;
      default: return false;
    }
  }
  return false;
}

CNode *int_node(CNode *at, int opcode, std::initializer_list<CNode *> kids, TN *result = nullptr) {
  return new_vector_node(at, opcode, kids, result ? result : New_TN(4, false, false), at);
}

CNode *sign_magnitude_to_twos_complement(CNode *at, CNode *x) {
  CNode *m = int_node(at, OP_ASHR, {x, literal_leaf(31)});
  CNode *s = int_node(at, OP_LSHR, {m, literal_leaf(1)});
  CNode *t = int_node(at, OP_BXOR, {s, x});
  return int_node(at, OP_ISUB, {t, m});
}

// The bit pattern of n as an integer: with `convert` in two's complement
// order, else as stored.
CNode *integerise_operand(CNode *n, bool convert) {
  CNode *k = n->kids.empty() ? nullptr : n->kids[0];
  switch (n->opcode) {
    case OP_FNEGATESS: {
      CNode *r = int_node(n, OP_BXOR, {integerise_operand(k, false), literal_leaf((int32_t)0x80000000u)});
      return convert ? sign_magnitude_to_twos_complement(n, r) : r;
    }
    case OP_FABSSS: return int_node(n, OP_BAND, {integerise_operand(k, false), literal_leaf(0x7fffffff)});
    case OP_FNEG_ABSSS: {
      CNode *r = int_node(n, OP_BOR, {integerise_operand(k, false), literal_leaf((int32_t)0x80000000u)});
      if (!convert) return r;
      return int_node(n, OP_IADD, {int_node(n, OP_BXOR, {r, literal_leaf(0x7fffffff)}), literal_leaf(1)});
    }
    case OP_COPY: return int_node(n, OP_COPY, {integerise_operand(k, convert)});
    case OP_LOAD: {
      TN *t = New_TN(4, false, false);
      t->flags |= TN_LOAD | (n->tn->flags & (TN_XTN | TN_ALIGN_MASK | TN_UNALIGNED));
      if (n->tn->flags & TN_XTN) t->xtn = n->tn->xtn;
      CNode *l = n->kids.size() > 1 ? int_node(n, OP_LOAD, {n->kids[0], n->kids[1]}, t) : int_node(n, OP_LOAD, {k}, t);
      return convert ? sign_magnitude_to_twos_complement(n, l) : l;
    }
    default: {  // OP_FLDLIT
      int32_t t = k->tn->value;
      if (convert) t = (int32_t)(((uint32_t)t ^ ((uint32_t)(t >> 31) >> 1)) - (uint32_t)(t >> 31));
      return int_node(n, OP_ILDLIT, {literal_leaf(t)});
    }
  }
}

bool integerise_floating_point_compares(BB_Info *b) {
  BB *bb = b->acir_bb;
  if (!controls.useintcmp || !controls.fastmath || bb->kind != BB_LOGIF || !b->end || b->end->kids.size() != 2 ||
      ctxt.graph.succs[(size_t)b->index].size() != 2)
    return false;
  if (bb->cond < 11 || bb->cond > 16) return false;
  CNode *x = b->end->kids[0], *y = b->end->kids[1];
  if (!can_integerise_operand(x) || !can_integerise_operand(y)) return false;
  if (!delay_until_round(3) || !gate(x, T_FLOAT_COMPARE_REPLACED)) return false;
  CNode *ix = integerise_operand(x, true), *iy = integerise_operand(y, true);
  change_kid(b->end, 0, ix);
  change_kid(b->end, 1, iy);
  bb->cond -= 10;
  bb->cmp_tree = nullptr;
  ctxt.graph_changed = true;
  return true;
}

// -Xvectorize: four 4-byte stores to consecutive words become one quad
// store, and element loads of adjacent words one quad load.
constexpr int T_STORES_VECTORIZED = 358;
constexpr int T_LOADS_VECTORIZED = 359;

// Whether b's address is a's plus `delta` bytes: the same split address
// (pointer, symbol and index terms) with constant offsets.
bool offset_from(const Mem_Access &a, const Mem_Access &b, int32_t &delta) {
  if (!a.decomposed || !b.decomposed || a.pointer_base != b.pointer_base || a.symbol != b.symbol ||
      a.index[0] != b.index[0] || a.index[1] != b.index[1])
    return false;
  delta = b.offset - a.offset;
  return true;
}

// The lowest known bit of the address: 16 or more when the quadword is
// aligned.
bool quad_aligned(const Mem_Access &m) {
  uint32_t bits = 0;
  for (const CNode *k : m.address)
    if (k) bits |= k->bits_mask;
  return (bits & 15) == 0;
}

struct Merge_Run {
  std::vector<CNode *> nodes;
  std::vector<Mem_Access> access;
};

bool store_candidate(const Merge_Run &run, CNode *n, Mem_Access &m) {
  if (n->kind != NODE_INS || n->opcode != OP_STORE || (n->flags & (NF_VOLATILE | NF_REDUNDANT)) ||
      !describe_memory_access(n, m) || m.kind != ACCESS_STORE || (m.flags & MA_VOLATILE) || m.size != 4 ||
      access_alignment(n) < 4 || n->kids.empty() || !n->kids[0])
    return false;
  int32_t delta;
  if (!run.nodes.empty() && (!offset_from(run.access[0], m, delta) || delta != 4 * (int32_t)run.nodes.size()))
    return false;
  return can_vectorise_node(n->kids[0]);
}

bool load_candidate(const Merge_Run &run, CNode *n, Mem_Access &m) {
  if (n->kind != NODE_INS || n->opcode != OP_LOADV4 || (n->flags & NF_VOLATILE) || !describe_memory_access(n, m) ||
      m.kind != ACCESS_LOAD || (m.flags & MA_VOLATILE) || !n->tn || !(n->tn->flags & TN_VECTOR) ||
      (n->tn->flags & TN_UNALIGNED))
    return false;
  int32_t delta;
  return run.nodes.empty() || (offset_from(run.access[0], m, delta) && delta == 4 * (int32_t)run.nodes.size());
}

// The run of candidates from node `first` of block b on: up to four, the
// walk stopping at a memory node that may touch one of them. The quad load
// is made at the first load: a later load joins only when no memory node
// it would move above may write what it reads.
template <typename Candidate>
Merge_Run collect_run(BB_Info *b, size_t first, Candidate candidate, bool loads) {
  Merge_Run run;
  Mem_Access m;
  std::vector<CNode *> passed;
  for (size_t j = first; j < b->nodes.size() && run.nodes.size() < 4; ++j) {
    CNode *n = b->nodes[j];
    if (candidate(run, n, m)) {
      for (CNode *p : passed)
        if (get_alias_result2(p, n) != ALIAS_NONE) {
          if (ctxt.trace_word & 0x2) trace_node("merge run ends at", 0, p);
          return run;
        }
      run.nodes.push_back(n);
      run.access.push_back(m);
      continue;
    }
    if (run.nodes.empty()) break;
    if (!node_touches_memory(n)) continue;
    // Loads move past loads.
    Mem_Access other;
    if (loads && describe_memory_access(n, other) && other.kind == ACCESS_LOAD) continue;
    for (CNode *c : run.nodes)
      if (get_alias_result2(n, c) != ALIAS_NONE) {
        if (ctxt.trace_word & 0x2) trace_node("merge run ends at", 0, n);
        return run;
      }
    if (loads) passed.push_back(n);
  }
  return run;
}

// Elements 0 of four vectors gathered into one (elements 0 to 3).
CNode *gather_words(CNode *at, CNode *const v[4]) {
  Vec_Bytes pair{}, both{};
  for (int i = 0; i < 16; ++i) {
    pair[(size_t)i] = (uint8_t)((i / 4 % 2 ? 16 : 0) + i % 4);
    both[(size_t)i] = (uint8_t)((i < 8 ? 0 : 16) + i % 8);
  }
  CNode *p = leaf_node(vector_literal_tn(pair)), *q = leaf_node(vector_literal_tn(both));
  CNode *lo = new_vector_node(at, OP_VPERM, {v[0], v[1], p}, new_vector_tn());
  CNode *hi = new_vector_node(at, OP_VPERM, {v[2], v[3], p}, new_vector_tn());
  return new_vector_node(at, OP_VPERM, {lo, hi, q}, new_vector_tn());
}

// Whether the registers of the first store's address still hold it at the
// last store: a pointer stepped between the stores (p++ in an unrolled
// loop) is its register written again, and the quad store, made after the
// last store, would read the stepped pointer.
bool address_kept(const BB_Info *b, const CNode *s, const CNode *last) {
  for (size_t k = 1; k < s->kids.size(); ++k) {
    const CNode *a = s->kids[k];
    if (!a || !a->tn || is_literal_leaf(a)) continue;
    for (size_t j = (size_t)s->order + 1; j <= (size_t)last->order && j < b->nodes.size(); ++j)
      if (b->nodes[j]->tn == a->tn) return false;
  }
  return true;
}

bool merge_stores(BB_Info *b, size_t first) {
  Merge_Run run = collect_run(b, first, store_candidate, false);
  if (run.nodes.size() != 4 || !address_kept(b, run.nodes[0], run.nodes[3]) || !delay_until_round(4) ||
      !gate(run.nodes[0], T_STORES_VECTORIZED))
    return false;
  CNode *last = run.nodes[3];
  CNode *at = (size_t)last->order + 1 < b->nodes.size() ? b->nodes[(size_t)last->order + 1] : b->end;
  CNode *v[4];
  for (int i = 0; i < 4; ++i)
    if (!(v[i] = vectorise_operand(at, run.nodes[(size_t)i]->kids[0]))) return false;
  CNode *all = gather_words(at, v);
  CNode *s = run.nodes[0];
  TN *t = New_TN(4, false, false);
  t->flags = (s->tn->flags & ~(TN_ALIGN_MASK | TN_UNALIGNED)) | TN_DUMMY;
  if (s->tn->flags & TN_XTN) t->xtn = s->tn->xtn;
  if (!quad_aligned(run.access[0])) t->flags |= TN_UNALIGNED;
  else t->flags |= 4u << TN_ALIGN_SHIFT;
  CNode *base = s->kids[1];
  if (s->kids.size() > 2) new_vector_node(at, OP_STOREQUAD, {all, base, s->kids[2]}, t, s);
  else new_vector_node(at, OP_STOREQUAD, {all, base}, t, s);
  for (CNode *n : run.nodes) delete_insch_node(n);
  all->flags |= NF_WANTS_VECREG;
  return true;
}

bool merge_loads(BB_Info *b, size_t first) {
  Merge_Run run = collect_run(b, first, load_candidate, true);
  if (run.nodes.size() < 2) return false;
  CNode *s = run.nodes[0];
  // The second quadword of an unaligned pair may lie past the words read:
  // only four words, or an aligned quadword, are read whole.
  const bool aligned = quad_aligned(run.access[0]);
  if (!aligned && run.nodes.size() != 4) return false;
  if (!gate(s, T_LOADS_VECTORIZED)) return false;
  TN *t = new_vector_tn();
  t->flags |= TN_LOAD | (s->tn->flags & TN_XTN) | (aligned ? 4u << TN_ALIGN_SHIFT : TN_UNALIGNED);
  if (s->tn->flags & TN_XTN) t->xtn = s->tn->xtn;
  CNode *q = s->kids.size() > 1 ? new_vector_node(s, OP_LOADQUAD, {s->kids[0], s->kids[1]}, t, s)
                                : new_vector_node(s, OP_LOADQUAD, {s->kids[0]}, t, s);
  for (size_t j = 0; j < run.nodes.size(); ++j) {
    CNode *l = run.nodes[j];
    l->tn->flags &= ~(TN_LOAD | TN_XTN | TN_UNALIGNED);
    rebuild_node(l, OP_VPERM, {q, q, leaf_node(vector_literal_tn(splat_control(4, (int)j)))}, "loads_vectorized");
  }
  return true;
}

}  // namespace

void vectorisation() {
  controls = read_controls();
  if (ctxt.graph_changed) rebuild_bb_graph();
  label("vectorisation\n");
  clear_vector_equivalents();
  label("vectorising compare\n");
  bool changed = false;
  for (size_t i = ctxt.blocks.size() - 1; i >= 1; --i)
    if (block_reached(&ctxt.blocks[i])) changed = vectorise_compare(&ctxt.blocks[i]) || changed;
  if (changed) rebuild_bb_graph();
  label("integerise_floating_point_compares compare\n");
  changed = false;
  for (size_t i = ctxt.blocks.size() - 1; i >= 1; --i)
    if (block_reached(&ctxt.blocks[i])) changed = integerise_floating_point_compares(&ctxt.blocks[i]) || changed;
  if (changed) rebuild_bb_graph();
  if (controls.usevectors || controls.vectorize) compute_splat_flags();
  if (controls.vectorize) {
    label("merging stores\n");
    for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
      BB_Info *b = &ctxt.blocks[i];
      if (!block_reached(b)) continue;
      for (size_t j = 0; j < b->nodes.size(); ++j)
        if (merge_stores(b, j)) rebuild_bb_graph();
    }
    label("merging cfand/cfor\n");
    label("merging loads\n");
    for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
      BB_Info *b = &ctxt.blocks[i];
      if (!block_reached(b)) continue;
      for (size_t j = 0; j < b->nodes.size(); ++j) merge_loads(b, j);
    }
    label("merging returns\n");
  }
  label("vectorising floating point uses\n");
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    BB_Info *b = &ctxt.blocks[i];
    if (!block_reached(b)) continue;
    for (size_t j = 0; j < b->nodes.size(); ++j) {
      CNode *n = b->nodes[j];
      Mem_Access m;
      if (n->kind != NODE_INS) continue;
      if (describe_memory_access(n, m) && m.kind == ACCESS_STORE) {
        if (vectorise_store(n)) rebuild_bb_graph();
        continue;
      }
      if (n->opcode == OP_FSTOD || n->opcode == OP_TRUNCSS || n->opcode == OP_PUSHARG || n->opcode == OP_ABSTRACT_USE)
        vectorise_float_use(n);
    }
    vectorise_return(b);
  }
  label("vectorising loop results\n");
}

void complete_vectorisation() {
  label("complete_vectorisation\n");
  compute_splat_flags();
  remove_scalar_splats();
  // The marks hold only until the next change of the graph.
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    for (CNode *n : ctxt.blocks[i].nodes) n->flags &= ~NF_SPLAT;
    for (CNode *p : ctxt.blocks[i].phis) p->flags &= ~NF_SPLAT;
  }
}
