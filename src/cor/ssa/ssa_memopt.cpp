// Load and store optimisations over the memory dependences of the SSA
// graph.
#include "cor/ssa/ssa_memopt.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "com/driver/controls.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/be_types.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/tn.h"
#include "com/irb/irb.h"
#include "cor/ssa/ssa_alias.h"
#include "cor/ssa/ssa_build.h"
#include "cor/ssa/ssa_copies.h"
#include "cor/ssa/ssa_dump.h"
#include "cor/ssa/ssa_edit.h"
#include "cor/ssa/ssa_fold.h"
#include "cor/ssa/ssa_gate.h"
#include "cor/ssa/ssa_graph.h"
#include "cor/ssa/ssa_loops.h"
#include "cor/ssa/ssa_memdep.h"
#include "cor/ssa/ssa_memory.h"
#include "cor/ssa/ssa_permutes.h"
#include "cor/ssa/ssa_ranges.h"
#include "cor/ssa/ssa_vector_opts.h"

namespace {

constexpr int T_LOAD_REMOVED = 199;
constexpr int T_STORE_REMOVED = 200;
constexpr int T_COPY_INSERTED = 204;
constexpr int T_LOAD_MOVED = 205;
constexpr int T_STORE_OUT_OF_LOOP = 207;
constexpr int T_STORE_TO_LOAD_ADDRESS = 210;
constexpr int T_FLOAT_LITERAL_STORE = 12;
constexpr int T_STORE_PUNNED_VALUE = 244;
constexpr int T_STORE_ELEMENT_OF_LOADV = 265;
constexpr int T_OVERWRITTEN_STORE = 415;
constexpr int T_LIVE_RANGE_SHORTENED = 282;
constexpr int DEBUG_SHORTEN_LIVE_RANGES = 24;
constexpr int DEBUG_KEEP_JOIN_LOADS = 57;
constexpr int NODE_LIMIT = 10000;
constexpr size_t MAX_ENTRIES = 64;
constexpr uint32_t TRACE_ALIAS = 0x40;

uint32_t stamp_counter = 0;

// The operation that gives a load's register value from the stored or
// loaded value: the loads' own extensions (lwa, lbz, lbz+extsb, lha,
// lhz). A forwarded signed word keeps the sign extension its load made
// (an index shifted in 64 bits counts on it), an unsigned one the zero
// extension of its lwz (a result returned or widened as it is loaded);
// other words (a pointer's lwz) count as unextended and their forwarded
// copy stays plain (a pointer stepped through memory then keeps its
// address walk).
int load_copy_opcode(const CNode *load) {
  switch (load->opcode) {
    case OP_LOAD:
      if (!load->tn || load->tn->size != 4) return OP_COPY;
      return word_load_sign_extends(load) ? OP_COPY4S : word_load_of_unsigned(load) ? OP_COPY4Z : OP_COPY;
    case OP_LOADDOUBLE: case OP_LOADQUAD: case OP_LOADV64: case OP_LOADV: case OP_LOADVR: return OP_COPY;
    case OP_LOADUBYTE: return OP_ZEXT14;
    case OP_LOADBYTE: return OP_SEXT14;
    case OP_LOADHALF: return OP_SEXT24;
    case OP_LOADUHALF: return OP_ZEXT24;
    default: return 0;
  }
}

bool compatible_tns(const TN *a, const TN *b) {
  return a && b && a->size == b->size && ((a->flags ^ b->flags) & (TN_FLOAT | TN_VECTOR)) == 0;
}

bool volatile_access(const Mem_Access &m) { return (m.flags & MA_VOLATILE) != 0; }

// A value that holds wherever its node reaches: a followed TN's node.
bool stable_value(const CNode *v) {
  return v && (v->kind == NODE_INS || v->kind == NODE_PHI || v->kind == NODE_LIVE_IN) && tn_followed(v->tn);
}

// Whether an address expression reads no memory: leaves, free nodes and
// instructions that are no memory access.
bool expression_without_memory(const CNode *n, int depth = 0) {
  if (!n) return true;
  if (depth > 32) return false;
  switch (n->kind) {
    case NODE_LIT: case NODE_LIVE_IN: return true;
    case NODE_INS:
      if (node_touches_memory(n)) return false;
      for (const CNode *k : n->kids)
        if (!expression_without_memory(k, depth + 1)) return false;
      return true;
    default:
      return false;
  }
}

void rebuild_unary(CNode *n, int opcode, CNode *kid) {
  rewrite_as_copy(n, kid);
  if (opcode == OP_COPY) return;
  n->insch->ins->opcode = opcode;
  n->opcode = opcode;
}

CNode *insert_after(CNode *at, INS *ins) {
  BB_Info *b = at->bb;
  if ((size_t)at->order + 1 < b->nodes.size()) return insert_before(b->nodes[(size_t)at->order + 1], ins);
  return insert_at_end(b, ins);
}

// ---------------------------------------------------------------------
// Loads.

struct Entry {
  CNode *found;    // the load or store whose value the load reads; null:
  CNode *value;    // the value: the load itself, or the stored value
  BB_Info *block;  // with no access found, the load is made at its end
};

struct Collector {
  CNode *load;
  Mem_Access ml;
  uint32_t stamp;
  std::vector<Entry> entries;
  int empties = 0;
  // The header of the load's loop where the walk takes the load made at
  // the end of each block entering the loop instead of going on past it.
  const BB_Info *stop_header = nullptr;
};

int innermost_loop_of(const BB_Info *b) { return ctxt.loops.innermost[(size_t)b->index]; }

bool loop_inside(int inner, int outer) {
  for (int l = inner; l >= 0; l = ctxt.loops.loops[(size_t)l].parent)
    if (l == outer) return true;
  return false;
}

// Whether the same address kids (the same nodes, or literals of one value).
bool same_address_kid(const CNode *a, const CNode *b) {
  if (a == b) return true;
  return is_literal_leaf(a) && is_literal_leaf(b) && (a->tn->flags & TN_HAS_VALUE) && (b->tn->flags & TN_HAS_VALUE) &&
         a->tn->value == b->tn->value;
}

// Whether block s, before anything that may not come back (a call, an
// inline assembly), loads or stores at least the load's bytes at the
// load's address: control reaching s then reaches that access.
bool accesses_first(const Collector &c, const BB_Info *s) {
  const CNode *l = c.load;
  const Mem_Access &ml = c.ml;
  if (ml.addr_kid < 0 || (size_t)ml.addr_kid >= l->kids.size()) return false;
  for (const CNode *a : s->nodes) {
    if (a->kind != NODE_INS) continue;
    const int op = a->opcode;
    if (op == OP_CALL || op == OP_CALL2 || op == OP_VCALL || op == OP_MACHINE || op == OP_VMACHINE) return false;
    Mem_Access m;
    if (!describe_memory_access(a, m) || m.kind == ACCESS_CALL) continue;
    if ((m.kind != ACCESS_LOAD && m.kind != ACCESS_STORE) || m.size < ml.size || m.addr_kid < 0 ||
        (size_t)m.addr_kid >= a->kids.size() || (m.addr2_kid < 0) != (ml.addr2_kid < 0) ||
        (m.addr2_kid >= 0 && ((size_t)m.addr2_kid >= a->kids.size() || (size_t)ml.addr2_kid >= l->kids.size())))
      continue;
    if (same_address_kid(a->kids[(size_t)m.addr_kid], l->kids[(size_t)ml.addr_kid]) &&
        (m.addr2_kid < 0 || same_address_kid(a->kids[(size_t)m.addr2_kid], l->kids[(size_t)ml.addr2_kid])))
      return true;
  }
  return false;
}

// The stack and frame pointers are leaves the graph does not follow. One
// that nothing in the body writes (no alloca, no variable-length array,
// no inline assembly naming it) holds one address throughout, so a load
// based on it, such as the back chain that leads to the caller's argument
// area where parameters without a register live, may be made before a
// loop as well as in it.
struct Frame_Leaves {
  bool known = false;
  uint32_t serial = 0;
  std::vector<const TN *> steady;
};
Frame_Leaves frame_leaves;

bool written_in_body(const TN *t) {
  for (BB *bb = PU().first_bb; bb; bb = bb->next)
    for (INSCH *l = bb->first; l; l = l == bb->last ? nullptr : l->next) {
      const INS *ins = l->ins;
      if (!ins) continue;
      if (ins->result == t) return true;
      const bool writes_operands = ins->opcode == OP_REGCOPY || ins->opcode == OP_MACHINE ||
                                   ins->opcode == OP_VMACHINE || ins->opcode == OP_CALL2;
      if (writes_operands)
        for (int i = 0; i < ins->count; ++i)
          if (ins->ops[i] == t) return true;
    }
  return false;
}

bool steady_frame_leaf(const CNode *k) {
  if (!k || k->kind != NODE_LIT || !k->tn || (k->tn->flags & TN_LIT)) return false;
  const Irb_PU_TNs &d = Irb_TNs();
  if (k->tn != d.stack && k->tn != d.frame) return false;
  if (!frame_leaves.known || frame_leaves.serial != PU().serial) {
    frame_leaves = Frame_Leaves{true, PU().serial, {}};
    for (const TN *t : {d.stack, d.frame})
      if (t && !written_in_body(t)) frame_leaves.steady.push_back(t);
  }
  for (const TN *t : frame_leaves.steady)
    if (t == k->tn) return true;
  return false;
}

bool load_kids_available_at_end(const CNode *load, BB_Info *b) {
  for (const CNode *k : load->kids)
    if (!steady_frame_leaf(k) && !kid_available_at_end(k, b)) return false;
  return true;
}

// Whether the load may be made at the end of block p: it computes the same
// address there, is not pulled into a deeper loop, and cannot fault where
// the program would not have loaded (p's paths all reach the load, or an
// access of its bytes at the head of each successor the load's block does
// not post-dominate, or the address is a fixed place of the frame or of a
// named object).
bool load_possible_at_end(const Collector &c, BB_Info *p) {
  const BB_Info *lb = c.load->bb;
  if (!p || p == lb || !block_reached(p) || p->index == 0) return false;
  const int lp = innermost_loop_of(p), ll = innermost_loop_of(lb);
  if (ll < 0 ? lp >= 0 : (lp >= 0 && lp != ll && loop_inside(lp, ll))) return false;
  if (!load_kids_available_at_end(c.load, p)) return false;
  if (ctxt.pdom.dominates(lb->index, p->index)) return true;
  const std::vector<int> &succs = ctxt.graph.succs[(size_t)p->index];
  bool each = !succs.empty();
  for (int x : succs) {
    const BB_Info *s = &ctxt.blocks[(size_t)x];
    each = each && x != 0 && (s == lb || ctxt.pdom.dominates(lb->index, x) || accesses_first(c, s));
  }
  if (each) return true;
  const Mem_Access &m = c.ml;
  return m.decomposed && !m.index[0] && (m.base_kind == BASE_GLOBAL || m.base_kind == BASE_STACK);
}

bool add_empty(Collector &c, BB_Info *p) {
  if (!load_possible_at_end(c, p) || c.entries.size() == MAX_ENTRIES) return false;
  for (const Entry &x : c.entries)
    if (!x.found && x.block == p) return true;
  c.entries.push_back({nullptr, nullptr, p});
  ++c.empties;
  return true;
}

// The block a dependence entry stands in: its node's block, the join's
// block, or the entry block when there is none.
BB_Info *entry_block_of(const Mem_Dep *e) {
  if (!e) return entry_block();
  if (e->kind == DEP_JOIN) return const_cast<BB_Info *>(e->block);
  if (e->found && node_kind_has_block(e->found->kind) && e->found->bb) return e->found->bb;
  return entry_block();
}

// The values that reach the load along every path of its dependence: an
// access of the same bytes, or, at the end of a block that leads to the
// load with no such access on the way, the load made there.
bool collect_available_values(Collector &c, const Mem_Dep *d, BB_Info *p) {
  if (!d) return add_empty(c, p);
  if (d->kind == DEP_UNKNOWN) return false;
  if (d->kind == DEP_JOIN) {
    // The address has another value at the join (the walk passed its
    // definition): what is found beyond is of other bytes, and the load
    // made at the end of p reads what reaches the load.
    if (d->address_changed) return add_empty(c, p);
    if (d->stamp == c.stamp) return true;
    const_cast<Mem_Dep *>(d)->stamp = c.stamp;
    if (d->edges.empty()) return false;
    if (d->edges.size() == 1) return collect_available_values(c, d->edges[0], entry_block_of(d->edges[0]));
    const std::vector<int> &preds = ctxt.graph.preds[(size_t)d->block->index];
    if (preds.size() != d->edges.size()) return false;
    for (size_t i = 0; i < d->edges.size(); ++i) {
      BB_Info *pi = &ctxt.blocks[(size_t)preds[i]];
      if (d->block == c.stop_header && !ctxt.dom.dominates(d->block->index, preds[i])) {
        if (!add_empty(c, pi)) return false;
      } else if (!collect_available_values(c, d->edges[i], pi)) {
        return false;
      }
    }
    return true;
  }
  CNode *r = const_cast<CNode *>(d->found);
  if (!r || r->kind != NODE_INS) return false;
  Mem_Access mr;
  if (!describe_memory_access(r, mr)) return add_empty(c, p);
  if (d->alias != ALIAS_MATCH || d->address_changed) {
    // Something else touched the bytes: the load made after it sees that.
    return add_empty(c, p);
  }
  if ((r->flags & NF_REDUNDANT) || volatile_access(mr)) return false;
  Entry e{r, nullptr, nullptr};
  if (mr.kind == ACCESS_LOAD) {
    if (r->opcode != c.load->opcode || !compatible_tns(r->tn, c.load->tn) || !tn_followed(r->tn)) return false;
    e.value = r;
  } else if (mr.kind == ACCESS_STORE) {
    // vec_ste writes the element of its vector that the address selects:
    // the vector is not the value of the bytes.
    if ((mr.flags & MA_ANY_TYPE) && (r->opcode == OP_STOREV1 || r->opcode == OP_STOREV2 || r->opcode == OP_STOREV4))
      return false;
    CNode *v = mr.value_kid >= 0 && (size_t)mr.value_kid < r->kids.size() ? r->kids[(size_t)mr.value_kid] : nullptr;
    if (!stable_value(v) || !compatible_tns(v->tn, c.load->tn)) return false;
    e.value = v;
  } else {
    return false;
  }
  for (const Entry &x : c.entries)
    if (x.found == e.found) return true;
  if (c.entries.size() == MAX_ENTRIES) return false;
  c.entries.push_back(e);
  return true;
}

// Copies of the values into one TN after each access (and the load itself
// at the end of a block where no access was found), and the load a copy
// of the TN's definition that reaches it (phis made where paths meet).
bool insert_forwarded_copies(Collector &c, CNode *load, int copy_op) {
  TN *r = nullptr;
  if (c.entries.size() == 1 && c.empties == 0) {
    CNode *v = c.entries[0].value;
    if (reaching_def(load, v->tn, false) == v) r = v->tn;
  }
  bool copied = false;
  if (!r) {
    r = gen_tn_like(load->tn);
    for (const Entry &e : c.entries) {
      const int t = e.found ? T_COPY_INSERTED : T_LOAD_MOVED;
      if (!optimisation_allowed(t)) {
        populate_new_phis();
        return copied;
      }
      optimisation_done(e.found ? e.found : load, t, __LINE__);
      if (e.found) {
        CNode *k = insert_after(e.found, new_copy_ins(r, e.value->tn));
        k->kids.assign(1, e.value);
        attach_uses(k);
        copied = true;
      } else {
        // A plain register TN: the scheduler orders it against every
        // store, as it has no alias record.
        r->flags |= load->tn->flags & TN_UNALIGNED;
        CNode *k = insert_at_end(e.block, copy_of_computation(load, r));
        k->kids = load->kids;
        attach_uses(k);
      }
    }
  }
  CNode *d = reaching_def(load, r, true);
  populate_new_phis();
  if (!d || (d->kind != NODE_INS && d->kind != NODE_PHI) || !compatible_tns(d->tn, load->tn) ||
      (d->tn->flags & TN_FIXED_REG) || !optimisation_allowed(T_LOAD_REMOVED))
    return copied;
  optimisation_done(load, T_LOAD_REMOVED, __LINE__);
  rebuild_unary(load, copy_op, d);
  return true;
}

bool remove_load(Dep_Search &s, CNode *load) {
  int copy_op = load_copy_opcode(load);
  if (!copy_op || !tn_followed(load->tn)) return false;
  // No user reads the upper word the extension would write (the bits used
  // are those of this step): a plain copy serves.
  if ((copy_op == OP_COPY4S || copy_op == OP_COPY4Z) && load->bits_used <= 32) copy_op = OP_COPY;
  const Mem_Dep *d = mem_dependence(s, load);
  Collector c{load, {}, ++stamp_counter, {}, 0};
  if (!describe_memory_access(load, c.ml) || volatile_access(c.ml)) return false;
  if (!collect_available_values(c, d, load->bb) || c.entries.empty() || c.empties > 1) {
    // What reaches the loop from outside may take more than one load (the
    // bytes written on some way round an outer loop, a call there): the
    // one load made where the loop is entered serves the loop, the value
    // from the last iteration the rest.
    const int l = innermost_loop_of(load->bb);
    if (l < 0) return false;
    const BB_Info *h = &ctxt.blocks[(size_t)ctxt.loops.loops[(size_t)l].header];
    c = Collector{load, c.ml, ++stamp_counter, {}, 0, h};
    if (!collect_available_values(c, d, load->bb) || c.entries.empty() || c.empties > 1) return false;
  }
  // Values that all come from word loads like this one (or the load made
  // again) are zero-extended already.
  if (copy_op == OP_COPY4Z &&
      std::all_of(c.entries.begin(), c.entries.end(), [](const Entry &e) {
        return !e.found || (e.value == e.found && word_load_of_unsigned(e.value));
      }))
    copy_op = OP_COPY;
  const bool changed = insert_forwarded_copies(c, load, copy_op);
  forget_node(s, load);
  return changed;
}

// ---------------------------------------------------------------------
// Stores.

struct Store_Check {
  const CNode *store;
  Mem_Access ms;
  uint32_t stamp;
  bool address_without_memory;
};

bool only_stack(const Mem_Access &m) { return m.bases.size() == 1 && m.bases[0].rec == stack_base(); }

int innermost_loop(const CNode *n) { return ctxt.loops.innermost[(size_t)n->bb->index]; }

// Whether nothing can read the stored bytes before they are overwritten
// or the routine's frame goes: every path of the forward dependence.
bool dependence_reaches_only(Store_Check &c, const Mem_Dep *d) {
  if (!d) return c.ms.base_kind == BASE_STACK && only_stack(c.ms);
  if (d->kind == DEP_UNKNOWN || d->address_changed) return false;
  if (d->kind == DEP_JOIN) {
    if (d->stamp == c.stamp) return true;
    const_cast<Mem_Dep *>(d)->stamp = c.stamp;
    if (d->edges.empty()) return false;
    for (const Mem_Dep *e : d->edges)
      if (!dependence_reaches_only(c, e)) return false;
    return true;
  }
  const CNode *r = d->found;
  if (r == c.store) return c.address_without_memory;
  Mem_Access mr;
  if (!r || !describe_memory_access(r, mr)) return false;
  if (mr.kind == ACCESS_STORE && d->alias == ALIAS_MATCH)
    return c.address_without_memory || innermost_loop(r) == innermost_loop(c.store);
  // Something may read the value: the store stays.
  return false;
}

// The single exit of the store's loop when the store is in the loop's
// latch: the latch's other successor, entered only from the latch, and no
// other block of the loop leaves it.
BB_Info *single_exit_after_latch(const CNode *store) {
  const int l = innermost_loop(store);
  if (l < 0) return nullptr;
  const Loop_Info &loop = ctxt.loops.loops[(size_t)l];
  auto in_loop = [&](int b) { return std::binary_search(loop.blocks.begin(), loop.blocks.end(), b); };
  const int latch = store->bb->index;
  for (int p : ctxt.graph.preds[(size_t)loop.header])
    if (in_loop(p) && p != latch) return nullptr;
  const std::vector<int> &succs = ctxt.graph.succs[(size_t)latch];
  if (succs.size() != 2) return nullptr;
  const int exit = succs[0] == loop.header ? succs[1] : succs[1] == loop.header ? succs[0] : -1;
  if (exit <= 0 || in_loop(exit) || ctxt.graph.preds[(size_t)exit].size() != 1) return nullptr;
  for (int b : loop.blocks)
    for (int x : ctxt.graph.succs[(size_t)b])
      if (!in_loop(x) && !(b == latch && x == exit)) return nullptr;
  return &ctxt.blocks[(size_t)exit];
}

// A store that nothing else in its loop reads or writes, in the loop's
// latch, with the same address every iteration: one store of the last
// value at the start of the loop's exit does.
bool move_store_out_of_loop(Store_Check &c, const Mem_Dep *d) {
  CNode *store = const_cast<CNode *>(c.store);
  if (!c.address_without_memory || !d || d->kind != DEP_JOIN || d->address_changed) return false;
  BB_Info *exit = single_exit_after_latch(store);
  if (!exit || d->block != store->bb || d->edges.size() != 2) return false;
  const std::vector<int> &succs = ctxt.graph.succs[(size_t)store->bb->index];
  const Mem_Dep *around = d->edges[succs[0] == exit->index ? 1 : 0];
  if (!around || around->kind != DEP_SINGLE || around->found != store || around->address_changed) return false;
  if (!kids_available_at_end(store, store->bb)) return false;
  if (!optimisation_allowed(T_STORE_OUT_OF_LOOP)) return false;
  optimisation_done(store, T_STORE_OUT_OF_LOOP, __LINE__);
  CNode *moved = insert_at_start(exit, copy_of_computation(store, store->tn));
  moved->kids = store->kids;
  attach_uses(moved);
  store->flags |= NF_REDUNDANT;
  return true;
}

bool remove_store(Dep_Search &s, CNode *store) {
  Store_Check c{store, {}, ++stamp_counter, false};
  if (!describe_memory_access(store, c.ms) || volatile_access(c.ms)) return false;
  c.address_without_memory =
      expression_without_memory(c.ms.address[0]) && expression_without_memory(c.ms.address[1]);
  const Mem_Dep *d = mem_dependence(s, store);
  if (!dependence_reaches_only(c, d)) return move_store_out_of_loop(c, d);
  if (!optimisation_allowed(T_STORE_REMOVED)) return false;
  optimisation_done(store, T_STORE_REMOVED, __LINE__);
  if (ctxt.trace_word & 0x2) trace_node("mark_insch_node_redundant", 0, store);
  store->flags |= NF_REDUNDANT;
  return true;
}

// ---------------------------------------------------------------------

const CNode *copy_root(const CNode *n) {
  for (int i = 0; n && i < 100 && is_simple_copy(n); ++i) n = n->kids[0];
  return n;
}

// A store of the value just loaded from the same bytes, with nothing
// between that may write them.
bool remove_store_of_loaded_value(CNode *store) {
  Mem_Access ms;
  if (!describe_memory_access(store, ms) || ms.kind != ACCESS_STORE || volatile_access(ms) || ms.value_kid < 0)
    return false;
  const CNode *v = copy_root(store->kids[(size_t)ms.value_kid]);
  if (!v || v->kind != NODE_INS || v->bb != store->bb || v->order >= store->order) return false;
  Mem_Access mv;
  if (!describe_memory_access(v, mv) || mv.kind != ACCESS_LOAD || volatile_access(mv)) return false;
  if (load_copy_opcode(v) == 0 || alias_of_records(store, ms, v, mv, true) != ALIAS_MATCH) return false;
  for (int32_t i = v->order + 1; i < store->order; ++i) {
    const CNode *o = store->bb->nodes[(size_t)i];
    Mem_Access mo;
    if (!describe_memory_access(o, mo) || mo.kind == ACCESS_LOAD) continue;
    if (alias_of_records(store, ms, o, mo, true) != ALIAS_NONE) return false;
  }
  if (!optimisation_allowed(T_STORE_TO_LOAD_ADDRESS)) return false;
  optimisation_done(store, T_STORE_TO_LOAD_ADDRESS, __LINE__);
  store->flags |= NF_REDUNDANT;
  return true;
}

// A 4-byte store of a float literal stores its bit pattern from an
// integer register: no load of the literal from memory.
bool store_float_literal_as_integer(CNode *store) {
  if (store->opcode != OP_STORE || store->kids.size() < 2) return false;
  CNode *v = store->kids[0];
  if (!v || v->kind != NODE_INS || v->opcode != OP_FLDLIT || literal_value_kids(v) != 1 || !v->tn || v->tn->size != 4)
    return false;
  const CNode *bits = v->kids[0];
  if (!bits || bits->kind != NODE_LIT || (bits->tn->flags & (TN_LIT | TN_HAS_VALUE)) != (TN_LIT | TN_HAS_VALUE))
    return false;
  if ((store->flags & NF_VOLATILE) || !delay_until_round(2) || !optimisation_allowed(T_FLOAT_LITERAL_STORE))
    return false;
  optimisation_done(store, T_FLOAT_LITERAL_STORE, __LINE__);
  TN *t = New_TN(4, false, false);
  INS *c = Gen_INS(1);
  c->opcode = OP_ILDLIT;
  c->source = nullptr;
  c->result = t;
  c->ops[0] = bits->tn;
  t->definer = c;
  CNode *lit = insert_before(store, c);
  lit->kids.assign(1, const_cast<CNode *>(bits));
  attach_uses(lit);
  change_kid(store, 0, lit);
  return true;
}

constexpr int T_SPLAT_STORE_SPLIT = 378;

// A 16-byte store of a word splatted into every element (-Xuntested,
// from round 5 on) is four word stores of the word: no vector register,
// no trip through memory to splat it.
bool split_splat_store(CNode *store) {
  if (!ctxt.untested || store->opcode != OP_STOREQUAD || store->kids.size() < 2 || store->kids.size() > 3 ||
      (store->flags & NF_VOLATILE) || !store->tn || (store->tn->flags & (TN_VOLATILE | TN_VOLATILE_MEM)))
    return false;
  const CNode *v = store->kids[0];
  int32_t width;
  if (!v || v->kind != NODE_INS || v->opcode != OP_SCALARTOVECTOR || v->kids.size() != 2 || !v->kids[0] ||
      !is_literal_leaf(v->kids[1]) || !const32(v->kids[1], width) || width != 4)
    return false;
  CNode *x = v->kids[0];
  if (!x->tn || x->tn->size != 4 || (x->tn->flags & TN_VECTOR) || !value_available_at(x, store)) return false;
  for (size_t k = 1; k < store->kids.size(); ++k)
    if (!store->kids[k]) return false;
  if (!delay_until_round(5) || !optimisation_allowed(T_SPLAT_STORE_SPLIT)) return false;
  optimisation_done(store, T_SPLAT_STORE_SPLIT, __LINE__);
  const INS *quad = store->insch->ins;
  CNode *address = store->kids[1];
  if (store->kids.size() == 3) {
    // Base plus index first: the word stores take displacements.
    INS *sum = Gen_INS(2);
    sum->opcode = OP_UADD;
    sum->source = quad->source;
    sum->result = gen_tn_like(address->tn);
    sum->result->definer = sum;
    sum->ops[0] = address->tn;
    sum->ops[1] = store->kids[2]->tn;
    CNode *a = insert_before(store, sum);
    a->kids = {address, store->kids[2]};
    attach_uses(a);
    address = a;
  }
  const TN *q = store->tn;
  for (int32_t d = 0; d < 16; d += 4) {
    TN *t = New_TN(4, (x->tn->flags & TN_FLOAT) != 0, false);
    t->flags = q->flags & ~TN_VECTOR;
    if (q->flags & TN_XTN) t->xtn = q->xtn;
    Set_TN_Align_Code(t, std::min(TN_Align_Code(q), 2));
    INS *w = Gen_INS(3);
    w->opcode = OP_STORE;
    w->source = quad->source;
    w->result = t;
    t->definer = w;
    CNode *disp = literal_leaf(d);
    w->ops[0] = x->tn;
    w->ops[1] = address->tn;
    w->ops[2] = disp->tn;
    CNode *n = insert_before(store, w);
    n->kids = {x, address, disp};
    attach_uses(n);
  }
  delete_insch_node(store);
  return true;
}

// A copy of a value into a TN of its own right after `at`: the value kept
// from there on for a use further down.
CNode *kept_copy_after(CNode *at, CNode *value) {
  CNode *k = insert_after(at, new_copy_ins(gen_tn_like(value->tn), value->tn));
  k->kids.assign(1, value);
  attach_uses(k);
  return k;
}

// Whether two accesses split into the same terms (so that their offsets
// place them against each other).
bool same_terms(const Mem_Access &a, const Mem_Access &b) {
  return a.decomposed && b.decomposed && a.symbol == b.symbol && a.pointer_base == b.pointer_base &&
         a.index[0] == b.index[0] && a.index[1] == b.index[1];
}

// A word loaded from bytes that a vec_lvlx before it already holds in a
// vector register, and stored elsewhere: the element is splatted from
// that register and stored with stvewx, which writes the element its
// (word-aligned) address selects. The element lies in the register when
// the lvlx address's place in its 16 bytes is known and leaves the word
// inside them. The store's address is word-aligned when its low bits say
// so, or, under -Xassumecorrectalignment, when it is not marked unaligned.
bool store_element_of_loadv(CNode *store, const Mem_Access &ms, const Mem_Access &mv, CNode *w,
                            const Mem_Access &mw, bool correct_alignment) {
  if ((w->flags & (NF_VOLATILE | NF_REDUNDANT)) || volatile_access(mw) || !w->tn || w->tn->size != 16 ||
      !tn_followed(w->tn) || mv.size != 4 || !same_terms(mv, mw))
    return false;
  const int32_t d = mv.offset - mw.offset;
  int32_t low, store_low;
  if (d < 0 || d > 12 || d % 4 || !address_low_bits(mw, 16, &low) || low + d + 4 > 16 ||
      store->kids.size() < 2 || store->kids.size() > 3)
    return false;
  if (address_low_bits(ms, 4, &store_low) ? store_low != 0 : !correct_alignment || (store->tn->flags & TN_UNALIGNED))
    return false;
  if (!optimisation_allowed(T_STORE_ELEMENT_OF_LOADV)) return false;
  optimisation_done(store, T_STORE_ELEMENT_OF_LOADV, __LINE__);
  CNode *k = kept_copy_after(w, w);
  CNode *control = leaf_node(vector_literal_tn(splat_control(4, d / 4)));
  INS *pi = Gen_INS(3);
  pi->opcode = OP_VPERM;
  pi->source = store->insch->ins->source;
  pi->ops[0] = pi->ops[1] = k->tn;
  pi->ops[2] = control->tn;
  pi->result = gen_tn_like(w->tn);
  pi->result->definer = pi;
  CNode *splat = insert_before(store, pi);
  splat->kids = {k, k, control};
  attach_uses(splat);
  if (store->kids.size() == 3) rebuild_node(store, OP_STOREV4, {splat, store->kids[1], store->kids[2]});
  else rebuild_node(store, OP_STOREV4, {splat, store->kids[1]});
  return true;
}

// A word stored as a float (or an integer), read back as the other kind
// and stored elsewhere: the second store stores the first value itself,
// the same four bytes, with no round trip between register files. The
// scan goes up from the load through its block; the first access that may
// touch its bytes decides. An integer read stored as a float would go
// from a float register: with -Xassumecorrectalignment=0 (or to a packed
// place) that is not done, a misaligned float store being slow.
bool store_value_behind_punned_load(CNode *store, bool correct_alignment) {
  if (store->opcode != OP_STORE || store->kids.size() < 2 || (store->flags & NF_VOLATILE) || !store->tn ||
      (store->tn->flags & TN_VOLATILE))
    return false;
  CNode *v = store->kids[0];
  if (!v || v->kind != NODE_INS || v->opcode != OP_LOAD || (v->flags & (NF_VOLATILE | NF_REDUNDANT)) || !v->tn ||
      v->tn->size != 4 || (v->tn->flags & (TN_VECTOR | TN_VOLATILE)) || !v->bb)
    return false;
  const bool v_float = (v->tn->flags & TN_FLOAT) != 0;
  if (!v_float && (!correct_alignment || (store->tn->flags & TN_UNALIGNED))) return false;
  Mem_Access ms, mv;
  if (!describe_memory_access(store, ms) || ms.kind != ACCESS_STORE || volatile_access(ms) || ms.value_kid != 0 ||
      !describe_memory_access(v, mv) || mv.kind != ACCESS_LOAD || volatile_access(mv))
    return false;
  for (int32_t i = v->order; i-- > 0;) {
    CNode *w = v->bb->nodes[(size_t)i];
    Mem_Access mw;
    if (!describe_memory_access(w, mw)) continue;
    const int h = alias_of_records(v, mv, w, mw, true);
    if (h == ALIAS_NONE) continue;
    if (h == ALIAS_PARTIAL && w->opcode == OP_LOADV) return store_element_of_loadv(store, ms, mv, w, mw, correct_alignment);
    if (h != ALIAS_MATCH || w->opcode != OP_STORE || (w->flags & (NF_VOLATILE | NF_REDUNDANT)) ||
        volatile_access(mw) || mw.kind != ACCESS_STORE || mw.value_kid != 0 || w->kids.empty())
      return false;
    CNode *value = w->kids[0];
    if (!value || !value->tn || value->tn->size != 4 || (value->tn->flags & TN_VECTOR) ||
        ((value->tn->flags & TN_FLOAT) != 0) == v_float || !tn_followed(value->tn))
      return false;
    if (!optimisation_allowed(T_STORE_PUNNED_VALUE)) return false;
    optimisation_done(store, T_STORE_PUNNED_VALUE, __LINE__);
    // The value kept in a TN of its own from the first store on.
    change_kid(store, 0, kept_copy_after(w, value));
    return true;
  }
  return false;
}

constexpr int T_LOAD_OF_SMALL_STORES = 235;

int small_store_size(int opcode) {
  switch (opcode) {
    case OP_STORE: return 4;
    case OP_STOREHALF: case OP_STOREUHALF: return 2;
    case OP_STOREBYTE: case OP_STOREUBYTE: return 1;
    default: return 0;
  }
}

struct Small_Store {
  CNode *store;
  CNode *value;
  int32_t pos, size;
};

// A word or halfword load of bytes written by smaller stores just before
// it: the stored values rotated into place and inserted into each other
// (tiled), or into the bytes loaded before the first of the stores.
// Walking back, a store that overlaps one already taken or anything else
// touching the bytes ends the walk; a store reaching past them refuses.
bool load_of_small_stores(CNode *load) {
  if ((load->flags & (NF_VOLATILE | NF_REDUNDANT)) || !load->tn || load->tn->size != 4 ||
      (load->tn->flags & (TN_FLOAT | TN_VECTOR | TN_VOLATILE | TN_FIXED_REG)) || !load->bb)
    return false;
  if (load->opcode != OP_LOAD && load->opcode != OP_LOADHALF && load->opcode != OP_LOADUHALF) return false;
  // The inserts keep the upper word of the first (rlwinm, or the bytes'
  // own lwz): an unsigned word comes out zero-extended without a copy4z.
  int copy_op = load_copy_opcode(load);
  if (copy_op == OP_COPY4Z) copy_op = OP_COPY;
  Mem_Access ml;
  if (copy_op == 0 || !describe_memory_access(load, ml) || ml.kind != ACCESS_LOAD || volatile_access(ml) ||
      ml.size < 2 || ml.size > 4)
    return false;
  std::vector<Small_Store> got;
  for (int32_t i = load->order; i-- > 0 && got.size() < 16;) {
    CNode *o = load->bb->nodes[(size_t)i];
    Mem_Access mo;
    if (!describe_memory_access(o, mo)) {
      if (node_touches_memory(o)) break;
      continue;
    }
    const int h = alias_of_records(load, ml, o, mo, true);
    if (h == ALIAS_NONE) continue;
    const int32_t n = small_store_size(o->opcode);
    const bool placed = same_terms(ml, mo);
    const int32_t pos = placed ? mo.offset - ml.offset : 0;
    bool overlaps = false;
    for (const Small_Store &s : got) overlaps |= !placed || (pos < s.pos + s.size && s.pos < pos + n);
    if (overlaps) break;
    if (!placed || mo.kind != ACCESS_STORE || h != ALIAS_PARTIAL || n == 0 || n >= ml.size ||
        (o->flags & (NF_VOLATILE | NF_REDUNDANT)) || volatile_access(mo) || mo.value_kid < 0)
      break;
    CNode *v = o->kids[(size_t)mo.value_kid];
    if (!v || !v->tn || (v->tn->flags & (TN_FLOAT | TN_VECTOR)) || (v->tn->size != 4 && v->tn->size != 8)) break;
    if (pos < 0 || pos + n > ml.size) return false;
    got.push_back({o, v, pos, n});
  }
  if (got.empty()) return false;
  CNode *first = got.back().store;
  for (const Small_Store &s : got)
    if (!value_available_at(s.value, load)) return false;
  std::sort(got.begin(), got.end(), [](const Small_Store &a, const Small_Store &b) { return a.pos < b.pos; });
  int32_t end = 0;
  bool tiled = true;
  for (const Small_Store &s : got) {
    tiled &= s.pos == end;
    end = s.pos + s.size;
  }
  tiled &= end == ml.size;
  if (!tiled)
    for (const CNode *k : load->kids)
      if (k && !steady_frame_leaf(k) && !value_available_at(k, first)) return false;
  if (!optimisation_allowed(T_LOAD_OF_SMALL_STORES)) return false;
  optimisation_done(load, T_LOAD_OF_SMALL_STORES, __LINE__);
  const int32_t tn = load->tn->size;
  CNode *x = nullptr;
  if (!tiled) {
    // The bytes no store wrote, read before the first store: a plain
    // register TN, ordered by the scheduler against every store.
    TN *r = gen_tn_like(load->tn);
    r->flags |= load->tn->flags & (TN_ALIGN_MASK | TN_UNALIGNED);
    INS *c = copy_of_computation(load, r);
    r->definer = c;
    x = insert_before(first, c);
    x->kids = load->kids;
    attach_uses(x);
  }
  for (const Small_Store &s : got) {
    const int32_t mb = 8 * (s.pos + tn - ml.size), me = mb + 8 * s.size - 1;
    const int32_t rot = (8 * (ml.size - s.size - s.pos)) & 31;
    if (!x)
      x = new_value_node(load, OP_RLINM, {s.value, literal_leaf(rot), literal_leaf(mb), literal_leaf(me)});
    else
      x = new_value_node(load, OP_RLIMI, {x, s.value, literal_leaf(rot), literal_leaf(mb), literal_leaf(me)});
  }
  rebuild_unary(load, copy_op, x);
  return true;
}

bool ad_hoc_memory_optimisations() {
  if (trace_on()) std::printf("ad_hoc_memory_optimisations\n");
  const bool correct_alignment = assumecorrectalignment_value_for_pu() != 0;
  bool changed = false;
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    BB_Info &b = ctxt.blocks[i];
    if (!block_reached(&b)) continue;
    for (CNode *n : std::vector<CNode *>(b.nodes))
      if (!(n->flags & NF_REDUNDANT) && is_plain_store(n->opcode))
        changed |= remove_store_of_loaded_value(n) || store_float_literal_as_integer(n) ||
                   store_value_behind_punned_load(n, correct_alignment) || split_splat_store(n);
      else if (!(n->flags & NF_REDUNDANT) && is_plain_load(n->opcode))
        changed |= load_of_small_stores(n);
  }
  return changed;
}

}  // namespace

namespace {

// The memory nodes of one block, described once, for the walks back from
// its stores. A walk goes past a plain store that does not match, so it
// needs to look only at the other memory nodes, at stores whose address
// does not split (no key) and at stores of its own key: a block of many
// independent stores is walked in near-linear time instead of each store
// against all before it.
struct Block_Accesses {
  std::vector<Mem_Access> access;
  std::vector<char> described, gone;
  std::vector<int32_t> others;      // nodes every walk looks at, in order
  std::vector<int32_t> group_of;    // per keyed store: its group, else -1
  std::vector<int32_t> place;       // its place in the group's list
  std::vector<std::vector<int32_t>> groups;  // keyed stores of one key, in order

  static bool plain_store(const CNode *n, const Mem_Access &m) {
    return m.kind == ACCESS_STORE && is_plain_store(n->opcode);
  }

  void describe(const BB_Info &b) {
    const size_t count = b.nodes.size();
    access.assign(count, Mem_Access{});
    described.assign(count, 0);
    gone.assign(count, 0);
    group_of.assign(count, -1);
    place.assign(count, -1);
    others.clear();
    groups.clear();
    std::vector<std::pair<Match_Key, int32_t>> keyed;
    for (size_t i = 0; i < count; ++i) {
      if (!describe_memory_access(b.nodes[i], access[i])) continue;
      described[i] = 1;
      Match_Key k;
      if (plain_store(b.nodes[i], access[i]) && match_key(access[i], &k)) keyed.emplace_back(k, (int32_t)i);
      else others.push_back((int32_t)i);
    }
    std::sort(keyed.begin(), keyed.end(),
              [](const auto &x, const auto &y) { return x.first < y.first || (x.first == y.first && x.second < y.second); });
    for (size_t i = 0; i < keyed.size(); ++i) {
      if (i == 0 || !(keyed[i].first == keyed[i - 1].first)) groups.emplace_back();
      const int32_t n = keyed[i].second;
      group_of[(size_t)n] = (int32_t)groups.size() - 1;
      place[(size_t)n] = (int32_t)groups.back().size();
      groups.back().push_back(n);
    }
  }
};

}  // namespace

// A store that a later store of the same bytes overwrites, with no read of
// them in between, goes.
void remove_overwritten_stores() {
  Block_Accesses acc;
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    BB_Info &b = ctxt.blocks[i];
    if (!block_reached(&b)) continue;
    acc.describe(b);
    bool stopped = false;
    for (size_t j = b.nodes.size(); j-- > 0 && !stopped;) {
      CNode *p = b.nodes[j];
      if (acc.gone[j] || p->opcode != OP_STORE || !acc.described[j]) continue;
      const Mem_Access &mp = acc.access[j];
      // Answers whether the walk goes on past node k.
      auto look_at = [&](size_t k) {
        if (acc.gone[k]) return true;
        CNode *o = b.nodes[k];
        const Mem_Access &mo = acc.access[k];
        const int h = alias_of_records(p, mp, o, mo, true);
        if (h == ALIAS_NONE) return true;
        if (h == ALIAS_MATCH && o->opcode == OP_STORE && !volatile_access(mo)) {
          if (!optimisation_allowed(T_OVERWRITTEN_STORE)) {
            stopped = true;
            return false;
          }
          optimisation_done(o, T_OVERWRITTEN_STORE, __LINE__);
          delete_insch_node_in_sweep(o);
          acc.gone[k] = 1;
          return true;
        }
        return h != ALIAS_MATCH && Block_Accesses::plain_store(o, mo);
      };
      const int32_t g = acc.group_of[j];
      if (g < 0) {
        for (size_t k = j; k-- > 0;)
          if (acc.described[k] && !look_at(k)) break;
        continue;
      }
      // The nodes before p of its group and of the others, latest first.
      const std::vector<int32_t> &mine = acc.groups[(size_t)g];
      auto next_mine = mine.begin() + acc.place[j];
      auto next_other = std::lower_bound(acc.others.begin(), acc.others.end(), (int32_t)j);
      while (next_mine != mine.begin() || next_other != acc.others.begin()) {
        size_t k;
        if (next_other == acc.others.begin() || (next_mine != mine.begin() && next_mine[-1] > next_other[-1]))
          k = (size_t)*--next_mine;
        else
          k = (size_t)*--next_other;
        if (!look_at(k)) break;
      }
    }
    end_deletion_sweep(&b);
    if (stopped) return;
  }
}

// Whether a node that writes memory, or may, comes between the load and
// the start of block `to`: in the load's block after it, and in every
// block on a path from the load's block to `to` (walking predecessors; a
// path through the load's block again reloads).
bool memory_written_before(const CNode *load, int to) {
  auto writes = [&](const CNode *m) {
    return m->kind == NODE_INS && node_touches_memory(m) && !is_plain_load(m->opcode) &&
           alias_result(m, load) != ALIAS_NONE;
  };
  const BB_Info *from = load->bb;
  for (size_t i = (size_t)load->order + 1; i < from->nodes.size(); ++i)
    if (writes(from->nodes[i])) return true;
  std::vector<char> seen(ctxt.blocks.size(), 0);
  std::vector<int> work(ctxt.graph.preds[(size_t)to].begin(), ctxt.graph.preds[(size_t)to].end());
  while (!work.empty()) {
    const int b = work.back();
    work.pop_back();
    if (b <= 0 || b == from->index || seen[(size_t)b]) continue;
    seen[(size_t)b] = 1;
    for (const CNode *m : ctxt.blocks[(size_t)b].nodes)
      if (writes(m)) return true;
    for (int p : ctxt.graph.preds[(size_t)b]) work.push_back(p);
  }
  return false;
}

// The block nearest `d` on the dominator chain from the node's block down
// to `d`, no deeper in loops than the node's block, and (for a load) with
// no write that may touch the loaded bytes before its start; -1 for none.
int closer_block(const CNode *n, int d, bool load) {
  std::vector<int> chain;
  for (int b = d; b >= 0 && b != n->bb->index; b = ctxt.dom.idom[(size_t)b]) chain.push_back(b);
  if (chain.empty() || ctxt.dom.idom[(size_t)chain.back()] != n->bb->index) {
    if (trace_on()) std::printf("  find_closer_bb BAD graph!\n");
    return -1;
  }
  const int depth = ctxt.loops.depth_of(n->bb->index);
  int best = -1;
  for (size_t i = chain.size(); i-- > 0;) {
    const int b = chain[i];
    if (ctxt.loops.depth_of(b) > depth) break;
    if (load && memory_written_before(n, b)) break;
    best = b;
  }
  return best;
}

// A value defined once and read only in later blocks is computed at the
// start of the nearest block that dominates its readers, so that it is
// not live across the blocks in between (-tc24).
bool shorten_live_ranges() {
  if (trace_on()) std::printf("shorten_live_ranges\n");
  auto defs = definition_counts();
  bool changed = false;
  for (size_t i = ctxt.blocks.size() - 1; i >= 1; --i) {
    BB_Info &b = ctxt.blocks[i];
    if (!block_reached(&b)) continue;
    for (size_t j = b.nodes.size(); j-- > 0;) {
      CNode *n = b.nodes[j];
      if (n->kind != NODE_INS || n->users.empty() || !n->tn || !tn_followed(n->tn)) continue;
      // Plain loads move too, below the writes that may touch their bytes.
      const bool load = is_plain_load(n->opcode) && !(n->flags & NF_VOLATILE) && !(n->tn->flags & TN_PARM);
      if (load ? !register_kind_known(n) : node_pinned(n) || node_touches_memory(n)) continue;
      if (defs[n->tn->number] != 1 || (n->opcode == OP_COPY && !is_simple_copy(n))) continue;
      int d = -1;
      bool ok = true;
      for (const CNode *u : n->users) {
        if (!node_kind_has_block(u->kind) || !u->bb || u->kind == NODE_PHI || u->bb == &b) {
          ok = false;
          break;
        }
        d = d < 0 ? u->bb->index : ctxt.dom.common(d, u->bb->index);
        if (d < 0) ok = false;
      }
      if (!ok || d == (int)i || !ctxt.dom.dominates((int)i, d)) continue;
      // What the node reads must hold unchanged at the new place.
      BB_Info *target = &ctxt.blocks[(size_t)d];
      for (const CNode *k : n->kids) {
        if (!k || (k->kind == NODE_LIT && !(k->tn->flags & TN_LIT))) ok = false;
        else if (k->kind != NODE_LIT && (!tn_followed(k->tn) || reaching_def_above(k->tn, target, false) != k))
          ok = false;
        if (!ok) break;
      }
      if (!ok) continue;
      const int to = closer_block(n, d, load);
      if (to < 0 || to == (int)i) continue;
      if (!optimisation_allowed(T_LIVE_RANGE_SHORTENED)) return changed;
      optimisation_done(n, T_LIVE_RANGE_SHORTENED, __LINE__);
      move_to_start(n, &ctxt.blocks[(size_t)to]);
      changed = true;
    }
  }
  return changed;
}

bool memory_arc_step() {
  remove_overwritten_stores();
  if (ctxt.node_count > NODE_LIMIT) return false;
  if (trace_on()) std::printf("build the arc graph\n");
  if (ctxt.trace_word & TRACE_ALIAS) {
    std::printf("\n\n\n\n\n-------------------------\nMemory arcs in pass %d\n", gate.round);
    dump_routine();
  }
  bool changed = false;
  {
    // A forwarded signed word is extended only where a user reads its
    // upper word.
    calc_num_bits_used();
    if (trace_on()) std::printf("removing loads\n");
    Dep_Search s;
    for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
      BB_Info &b = ctxt.blocks[i];
      if (!block_reached(&b)) continue;
      for (CNode *n : std::vector<CNode *>(b.nodes)) {
        if (n->kind != NODE_INS || (n->flags & (NF_VOLATILE | NF_REDUNDANT)) || !is_plain_load(n->opcode)) continue;
        changed |= remove_load(s, n);
      }
    }
  }
  {
    if (trace_on()) std::printf("removing stores\n");
    Dep_Search s;
    for (size_t i = ctxt.blocks.size() - 1; i >= 1; --i) {
      BB_Info &b = ctxt.blocks[i];
      if (!block_reached(&b)) continue;
      for (size_t j = b.nodes.size(); j-- > 0;) {
        CNode *n = b.nodes[j];
        if ((n->flags & (NF_VOLATILE | NF_REDUNDANT)) || !is_plain_store(n->opcode)) continue;
        changed |= remove_store(s, n);
      }
    }
  }
  changed |= ad_hoc_memory_optimisations();
  if (Query_Trace_Flag(TRACE_DEBUG, DEBUG_SHORTEN_LIVE_RANGES)) changed |= shorten_live_ranges();
  return changed;
}

namespace {

constexpr int T_MERGE_COPY_STORES = 394;

// A byte access at its displacement from a base node: the base, the
// displacement, and whether its address is 4-aligned by its source (a
// member path of a structure at least word-aligned).
struct Byte_Access {
  CNode *base = nullptr;
  int32_t disp = 0;
  bool aligned = false;
};

bool byte_access(const CNode *n, bool store, Byte_Access &a) {
  const bool op = store ? (n->opcode == OP_STOREBYTE || n->opcode == OP_STOREUBYTE)
                        : (n->opcode == OP_LOADUBYTE || n->opcode == OP_LOADBYTE);
  const size_t first = store ? 1 : 0;
  if (n->kind != NODE_INS || !op || n->kids.size() != first + 2 || (n->flags & NF_VOLATILE)) return false;
  Mem_Access m;
  if (!describe_memory_access(n, m) || (m.flags & MA_VOLATILE) || m.size != 1) return false;
  const CNode *d = n->kids[first + 1];
  if (!n->kids[first] || !d || d->kind != NODE_LIT || !d->tn || !(d->tn->flags & TN_LIT) ||
      !(d->tn->flags & TN_HAS_VALUE))
    return false;
  a.base = n->kids[first];
  a.disp = (int32_t)d->tn->value;
  a.aligned = m.path_root && m.path_root->align >= 4 && m.path_lo % 4 == 0;
  return true;
}

// Four bytes loaded from consecutive places and stored, each only there,
// to consecutive places (a structure copied part by part): one word load
// where the first byte was loaded and one word store where the last byte
// was stored, when both places are word-aligned, nothing between the
// loads writes memory and nothing between the stores touches it.
bool merge_byte_copy(BB_Info *b, size_t at) {
  if (at + 4 > b->nodes.size()) return false;
  CNode *st[4], *ld[4];
  Byte_Access sa[4], la[4];
  for (int i = 0; i < 4; ++i) {
    st[i] = b->nodes[at + (size_t)i];
    if (!byte_access(st[i], true, sa[i]) || sa[i].base != sa[0].base || sa[i].disp != sa[0].disp + i) return false;
    ld[i] = st[i]->kids[0];
    if (!ld[i] || ld[i]->bb != b || ld[i]->users.size() != 1 || !byte_access(ld[i], false, la[i]) ||
        la[i].base != la[0].base || la[i].disp != la[0].disp + i || ld[i]->opcode != ld[0]->opcode)
      return false;
    if (i > 0 && ld[i]->order <= ld[i - 1]->order) return false;
  }
  if (!sa[0].aligned || !la[0].aligned || sa[0].disp % 4 || la[0].disp % 4) return false;
  for (size_t k = (size_t)ld[0]->order + 1; k < (size_t)ld[3]->order; ++k) {
    const CNode *x = b->nodes[k];
    Mem_Access m;
    if (node_touches_memory(x) && (!describe_memory_access(x, m) || m.kind != ACCESS_LOAD)) return false;
  }
  if (!optimisation_allowed(T_MERGE_COPY_STORES)) return false;
  optimisation_done(st[0], T_MERGE_COPY_STORES, __LINE__);
  TN *w = New_TN(4, false, false);
  INS *li = copy_of_computation(ld[0], w);
  li->opcode = OP_LOAD;
  w->definer = li;
  CNode *load = insert_before(ld[0], li);
  load->kids = ld[0]->kids;
  attach_uses(load);
  INS *si = copy_of_computation(st[3], st[3]->tn);
  si->opcode = OP_STORE;
  si->ops[0] = w;
  si->ops[2] = st[0]->insch->ins->ops[2];
  CNode *store = insert_before(st[3], si);
  store->kids = {load, st[0]->kids[1], st[0]->kids[2]};
  attach_uses(store);
  for (CNode *x : st) delete_insch_node(x);
  for (CNode *x : ld) delete_insch_node(x);
  return true;
}

// Whether a node of the block writes memory or may (a store or a call).
bool writes_memory(const CNode *x) {
  if (!node_touches_memory(x)) return false;
  Mem_Access m;
  return !describe_memory_access(x, m) || m.kind != ACCESS_LOAD || (m.flags & MA_VOLATILE);
}

// A load at the loop's top from a walk p (a phi of the header) whose latch
// already loads the same bytes from p's next value: the top's value is
// the latch's load of the iteration before (or, on entry, a load made at
// the end of the block entering the loop), when nothing between the two
// writes memory. A rotated `for (; *s; s++)` then reads *s once per pass.
// A copy of a load's value into r, placed just after it.
void copy_load_into(CNode *found, TN *r) {
  optimisation_done(found, T_COPY_INSERTED, __LINE__);
  CNode *k = insert_after(found, new_copy_ins(r, found->tn));
  k->kids.assign(1, found);
  attach_uses(k);
}

// With r set on every way into `join`, top reads the phi of r made there
// (when the phi is there: otherwise top stays a load).
void read_through_join_phi(CNode *top, TN *r, const BB_Info *join) {
  CNode *d = reaching_def(top, r, true);
  populate_new_phis();
  if (!d || d->kind != NODE_PHI || d->bb != join) return;
  optimisation_done(top, T_LOAD_REMOVED, __LINE__);
  rebuild_unary(top, load_copy_opcode(top), d);
}

bool reuse_latch_load(const Loop_Shape &loop, CNode *top) {
  BB_Info *h = loop.header, *latch = loop.latch, *pre = loop.entry_pred;
  const auto &preds = ctxt.graph.preds[(size_t)h->index];
  if (preds.size() != 2 || ctxt.graph.succs[(size_t)pre->index].size() != 1) return false;
  const size_t back = preds[0] == latch->index ? 0 : 1;
  if (preds[back] != latch->index || preds[1 - back] != pre->index) return false;
  const int copy_op = load_copy_opcode(top);
  if (top->kind != NODE_INS || !copy_op || top->opcode == OP_LOADDOUBLE || top->opcode == OP_LOADQUAD ||
      top->opcode == OP_LOADV || top->opcode == OP_LOADVR ||
      top->opcode == OP_LOADV64 || top->kids.empty() || top->kids.size() > 2 || (top->flags & NF_VOLATILE) ||
      !tn_followed(top->tn))
    return false;
  CNode *p = top->kids[0];
  if (!p || p->kind != NODE_PHI || p->bb != h || p->kids.size() != 2 || !p->kids[0] || !p->kids[1]) return false;
  const CNode *disp = top->kids.size() == 2 ? top->kids[1] : nullptr;
  if (disp && (disp->kind != NODE_LIT || !(disp->tn->flags & TN_LIT) || !(disp->tn->flags & TN_HAS_VALUE)))
    return false;
  Mem_Access mt;
  if (!describe_memory_access(top, mt) || mt.kind != ACCESS_LOAD || (mt.flags & MA_VOLATILE)) return false;
  for (size_t k = 0; k < (size_t)top->order; ++k)
    if (writes_memory(h->nodes[k])) return false;
  // The latch's load of the next value's bytes, nothing after it writing.
  CNode *next = p->kids[back], *found = nullptr;
  for (CNode *x : latch->nodes) {
    if (found && writes_memory(x)) return false;
    if (x == top || x->kind != NODE_INS || x->opcode != top->opcode || x->kids.size() != top->kids.size() ||
        x->kids[0] != next || (x->flags & NF_VOLATILE) || !compatible_tns(x->tn, top->tn) || !tn_followed(x->tn))
      continue;
    if (disp && (x->kids[1]->kind != NODE_LIT || !(x->kids[1]->tn->flags & TN_HAS_VALUE) ||
                 x->kids[1]->tn->value != disp->tn->value))
      continue;
    if (latch == h && x->order < top->order) continue;
    found = x;
  }
  if (!found || !optimisation_allowed(T_COPY_INSERTED) || !optimisation_allowed(T_LOAD_MOVED) ||
      !optimisation_allowed(T_LOAD_REMOVED))
    return false;
  TN *r = gen_tn_like(top->tn);
  copy_load_into(found, r);
  optimisation_done(top, T_LOAD_MOVED, __LINE__);
  r->flags |= top->tn->flags & TN_UNALIGNED;
  CNode *e = insert_at_end(pre, copy_of_computation(top, r));
  e->kids = top->kids;
  e->kids[0] = p->kids[1 - back];
  attach_uses(e);
  read_through_join_phi(top, r, h);
  return true;
}

// The load of the bytes at `addr` (and displacement `disp`) like `top`'s
// that the end of block p sees with nothing after it writing memory: in p
// or up its chain of single predecessors (not through `join` again).
CNode *load_reaching_end(BB_Info *p, const BB_Info *join, const CNode *top, const CNode *addr, const CNode *disp) {
  for (int hops = 0; p && p != join && p->index != 0 && block_reached(p) && hops < 8; ++hops) {
    for (size_t k = p->nodes.size(); k-- > 0;) {
      CNode *x = p->nodes[k];
      if (writes_memory(x)) return nullptr;
      if (x->kind != NODE_INS || x->opcode != top->opcode || x->kids.size() != top->kids.size() ||
          copy_root(x->kids[0]) != addr || (x->flags & NF_VOLATILE) || (x->flags & NF_REDUNDANT) ||
          !compatible_tns(x->tn, top->tn) || !tn_followed(x->tn))
        continue;
      if (disp && (x->kids[1]->kind != NODE_LIT || !(x->kids[1]->tn->flags & TN_HAS_VALUE) ||
                   x->kids[1]->tn->value != disp->tn->value))
        continue;
      return x;
    }
    const std::vector<int> &preds = ctxt.graph.preds[(size_t)p->index];
    if (preds.size() != 1) return nullptr;
    p = &ctxt.blocks[(size_t)preds[0]];
  }
  return nullptr;
}

// Whether control reaches the load from the start of block b along a chain
// of single predecessors with nothing on the way writing memory.
bool unwritten_from_start(const BB_Info *b, const CNode *top) {
  const BB_Info *c = top->bb;
  size_t end = (size_t)top->order;
  for (int hops = 0; hops < 8; ++hops) {
    for (size_t k = 0; k < end; ++k)
      if (writes_memory(c->nodes[k])) return false;
    if (c == b) return true;
    const std::vector<int> &preds = ctxt.graph.preds[(size_t)c->index];
    if (preds.size() != 1 || preds[0] == 0) return false;
    c = &ctxt.blocks[(size_t)preds[0]];
    if (c == top->bb) return false;
    end = c->nodes.size();
  }
  return false;
}

// A load from a phi of a join, reached from the join's start with nothing
// writing memory, whose every incoming path already loaded the same bytes
// from the phi's input there, nothing writing memory since: the load reads
// a phi of those values. The pointer a skip loop (`while (*p == ' ')
// p++;`) leaves is then not read again after the loop.
bool reuse_loads_at_join(CNode *top) {
  const int copy_op = load_copy_opcode(top);
  if (top->kind != NODE_INS || !copy_op || top->opcode == OP_LOADDOUBLE || top->opcode == OP_LOADQUAD ||
      top->opcode == OP_LOADV || top->opcode == OP_LOADVR ||
      top->opcode == OP_LOADV64 || top->kids.empty() || top->kids.size() > 2 ||
      (top->flags & (NF_VOLATILE | NF_REDUNDANT)) || !tn_followed(top->tn))
    return false;
  const CNode *p = copy_root(top->kids[0]);
  if (!p || p->kind != NODE_PHI || !p->bb) return false;
  BB_Info *b = p->bb;
  const auto &preds = ctxt.graph.preds[(size_t)b->index];
  if (preds.size() < 2 || p->kids.size() != preds.size()) return false;
  const CNode *disp = top->kids.size() == 2 ? top->kids[1] : nullptr;
  if (disp && (disp->kind != NODE_LIT || !(disp->tn->flags & TN_LIT) || !(disp->tn->flags & TN_HAS_VALUE)))
    return false;
  Mem_Access mt;
  if (!describe_memory_access(top, mt) || mt.kind != ACCESS_LOAD || (mt.flags & MA_VOLATILE)) return false;
  if (!unwritten_from_start(b, top)) return false;
  std::vector<CNode *> found(preds.size(), nullptr);
  for (size_t i = 0; i < preds.size(); ++i) {
    const CNode *a = p->kids[i] ? copy_root(p->kids[i]) : nullptr;
    if (!a || a == p) return false;
    found[i] = load_reaching_end(&ctxt.blocks[(size_t)preds[i]], b, top, a, disp);
    if (!found[i]) return false;
  }
  if (!optimisation_allowed(T_COPY_INSERTED) || !optimisation_allowed(T_LOAD_REMOVED)) return false;
  TN *r = gen_tn_like(top->tn);
  for (size_t i = 0; i < found.size(); ++i) {
    if (std::find(found.begin(), found.begin() + (long)i, found[i]) != found.begin() + (long)i) continue;
    copy_load_into(found[i], r);
  }
  read_through_join_phi(top, r, b);
  return true;
}

}  // namespace

void reuse_join_loads() {
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    BB_Info *b = &ctxt.blocks[i];
    if (!block_reached(b)) continue;
    const std::vector<CNode *> nodes = b->nodes;
    for (CNode *x : nodes)
      if (x->kind == NODE_INS && x->bb == b) reuse_loads_at_join(x);
  }
}

void reuse_latch_loads() {
  for (const Loop_Shape &loop : loop_shapes()) {
    if (!loop.latch || !loop.entry_pred || !loop.bottom_tested()) continue;
    const std::vector<CNode *> nodes = loop.header->nodes;
    for (CNode *x : nodes)
      if (x->kind == NODE_INS && x->bb == loop.header) reuse_latch_load(loop, x);
  }
}

void merge_byte_copies() {
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    BB_Info *b = &ctxt.blocks[i];
    size_t k = 0;
    // A merge replaces the four loads before k by one and the four stores
    // from k by one word store at k - 3: windows before it are unchanged
    // and failed already, so the scan goes on from there.
    while (k + 4 <= b->nodes.size()) k = merge_byte_copy(b, k) ? k - 3 : k + 1;
  }
}

void memory_optimisations() {
  const int passes = ctxt.live_insns < 1000 ? 3 : ctxt.live_insns < 5000 ? 2 : 1;
  for (int i = 0; i < passes; ++i) {
    if (trace_on()) std::printf("memory_optimisations pass %d\n", i);
    if (!memory_arc_step()) break;
    if (i + 1 < passes) {
      delete_redundant_instructions();
      if (ctxt.graph_changed) rebuild_bb_graph();
    }
  }
  merge_byte_copies();
  reuse_latch_loads();
  if (!Query_Trace_Flag(TRACE_DEBUG, DEBUG_KEEP_JOIN_LOADS)) reuse_join_loads();
}
