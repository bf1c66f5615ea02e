// The alias vectors of the memory TNs rebuilt from the graph's memory-access
// records: the nodes fall into access classes (same base, index, size and
// byte-field mark), and two classes whose first nodes may alias enter each
// other's TNs in their vectors.
#include "cor/ssa/ssa_alias_vectors.h"

#include <cstdint>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "com/driver/controls.h"
#include "com/driver/opt_gate.h"
#include "com/ir/acir.h"
#include "com/ir/bitvec.h"
#include "com/ir/opcodes.h"
#include "com/ir/tn.h"
#include "cor/opt/alias.h"
#include "cor/ssa/ssa_alias.h"
#include "cor/ssa/ssa_dump.h"
#include "cor/ssa/ssa_gate.h"
#include "cor/ssa/ssa_graph.h"
#include "cor/ssa/ssa_memory.h"
#include "pwr/cor/md/md.h"

namespace {

constexpr int T_SET_ALIAS_VECTOR = 382;
constexpr unsigned TRACE_ALIAS_MATRIX = 0x20;
constexpr int BUCKETS = 64;
// Past this many classes the pairwise test is not made: every memory TN
// keeps the conservative vector of all loads.
constexpr size_t MAX_CLASSES = 3000;

// One class holds accesses that are interchangeable for the alias test. Only its first node and
// that node's record are ever asked about; the answer is then entered for all of tns. Its vec
// becomes the reference vector of its members directly, without a copy, so records of one class
// share it.
struct Access_Class {
  const CNode *first = nullptr;
  Mem_Access access;  // the first node's record
  const void *base = nullptr;
  const CNode *index = nullptr;
  int32_t size = 0, offset = 0;
  bool byte_field = false, call = false;
  int reach = 0;
  std::vector<TN *> tns;
  BV *vec = nullptr;
  int category = 1;
};

// A missing vector, a negative number or one past the vector's length is ignored, so callers can
// pass a TN number unchecked.
void set_bit(BV *v, int32_t n) {
  if (v && n >= 0 && n < v->bits) BV_Set(n, v);
}

// The operation an instruction node performs: for OP_MACHINE and
// OP_VMACHINE the machine operation its first kid names.
int node_operation(const CNode *n) {
  // The first kid counts only when it is a literal that carries a value; otherwise the result is 0
  // and the wrapper opcode is not reported.
  if ((n->opcode == OP_MACHINE || n->opcode == OP_VMACHINE) && !n->kids.empty()) {
    const CNode *k = n->kids[0];
    if (k && k->tn && (k->tn->flags & TN_LIT) && (k->tn->flags & TN_HAS_VALUE)) return k->tn->value;
    return 0;
  }
  return n->opcode;
}

// The caller must say whether p is a Mem_Base record or a graph node, since the untyped pointer is
// cast on that word alone. Null hashes to 0. Collisions do no harm: the hash only picks a bucket,
// and the full comparison of the fields decides.
uint32_t node_hash(const void *p, bool record) {
  if (!p) return 0;
  if (record) return static_cast<const Mem_Base *>(p)->hash;
  const CNode *n = static_cast<const CNode *>(p);
  return (uint32_t)(n->tn ? n->tn->number : n->number) * 273u;
}

// Sorts a class by what it is known to reach: 0 for calls, 2 for a single base given by a node, 3
// and 4 for a single base record by its flags. No single base, or a deferred record whose address
// is taken, falls to 1. The result indexes by_category, so a new value needs that table and the
// pair loops, both sized 5, to grow with it.
int category_of(const Mem_Access &m) {
  if (m.kind == ACCESS_CALL) return 0;
  if (m.bases.size() != 1) return 1;
  const Mem_Object &o = m.bases[0];
  if (!o.rec) return o.node ? 2 : 1;
  if (!(o.rec->flags & MB_DEFERRED)) return 3;
  return (o.rec->flags & MB_ADDRESS_TAKEN) ? 1 : 4;
}

template <typename F>
void for_each_node_backwards(F f) {
  // Blocks are visited in ascending order from index 1, and only the nodes inside a block run
  // backwards. This order decides which node becomes the first of its class.
  for (size_t b = 1; b < ctxt.blocks.size(); ++b) {
    std::vector<CNode *> &nodes = ctxt.blocks[b].nodes;
    for (size_t i = nodes.size(); i-- > 0;) {
      CNode *n = nodes[i];
      if (n && n->kind == NODE_INS && n->tn && !(n->tn->flags & TN_LIT)) f(n);
    }
  }
}

XTN *record_of(TN *t) { return (t->flags & TN_XTN) ? t->xtn : nullptr; }

}  // namespace

// Works in three passes: group the nodes into classes, relate the classes pairwise through their
// vectors, then hand each member's record its class vector. Records are written only in the last
// pass, because a vector is complete only after all pairs have been tested.
void rebuild_ostrel_alias_vectors() {
  if (trace_on()) std::printf("rebuild_ostrel_alias_vectors\n");
  const int32_t tn_count = Next_TN_Number();
  const int32_t bits = tn_count + 1;
  std::vector<Access_Class> classes;
  std::vector<int> buckets[BUCKETS];
  std::vector<std::pair<CNode *, int>> members;  // node, class
  for_each_node_backwards([&](CNode *n) {
    TN *t = n->tn;
    const Op_Desc *d = Op_Desc_Of(node_operation(n));
    const uint32_t df = d && Op_Desc_Valid(node_operation(n)) ? d->flags : 0;
    // The TN flags are set before the access is described, so a node that yields no access record
    // still has its TN marked. The record creation below and the conservative vector read these
    // flags.
    if (df & MDF_LOAD) t->flags |= TN_LOAD;
    if (df & MDF_STORE) t->flags |= TN_STORE;
    if (df & MDF_CALL) {
      t->flags |= TN_CALL;
      if (!record_of(t)) Attach_XTN(t, t);
    }
    Mem_Access m;
    if (!describe_memory_access(n, m)) return;
    XTN *x = record_of(t);
    if (!x && (t->flags & (TN_LOAD | TN_STORE | TN_CALL))) {
      x = Attach_XTN(t, t);
      x->flags |= (t->flags & TN_CALL) ? 0x8u : 0x2u;
    }
    // Bits stand for the TN a record names as its object, and for the node's own TN only when
    // there is none.
    TN *used = x && x->object ? static_cast<TN *>(x->object) : t;
    const bool call = m.kind == ACCESS_CALL;
    const void *base = nullptr;
    bool base_is_record = false;
    const CNode *index = nullptr;
    // A call has no address, so its first base stands in, which may be a record or a node; the
    // flag keeps the hash from misreading it. As calls never join a class, this affects only the
    // bucket.
    if (call) {
      if (!m.bases.empty()) {
        base_is_record = m.bases[0].rec != nullptr;
        base = base_is_record ? (const void *)m.bases[0].rec : (const void *)m.bases[0].node;
      }
    } else {
      base = m.address[0];
      index = m.address[1];
    }
    const bool byte_field = (m.flags & MA_BYTE_FIELD) != 0;
    const uint32_t h = (node_hash(index, false) + node_hash(base, base_is_record)) % BUCKETS;
    int found = -1;
    for (int c : buckets[h]) {
      const Access_Class &k = classes[(size_t)c];
      // The first node stands for its class in the pairwise test: nodes at
      // other offsets from the base, or other calls, may reach other bytes.
      if (!call && !k.call && k.base == base && k.index == index && k.size == m.size && k.offset == m.offset &&
          k.byte_field == byte_field && k.reach == m.reach) {
        found = c;
        break;
      }
    }
    if (found < 0) {
      found = (int)classes.size();
      Access_Class k;
      k.first = n;
      k.access = m;
      k.base = base;
      k.index = index;
      k.size = m.size;
      k.offset = m.offset;
      k.byte_field = byte_field;
      k.reach = m.reach;
      k.call = call;
      k.vec = New_Alias_Vec(bits);
      k.category = category_of(m);
      classes.push_back(std::move(k));
      buckets[h].push_back(found);
    }
    std::vector<TN *> &tns = classes[(size_t)found].tns;
    bool present = false;
    for (TN *u : tns) present |= u == used;
    if (!present) tns.push_back(used);
    members.push_back({n, found});
  });
  // Afterwards a set TN_XTN flag means a record is present, which all_loads relies on when it
  // tests the flag alone.
  for (int32_t i = 2; i < tn_count; ++i)
    if (TN *t = TN_By_Number(i))
      if ((t->flags & TN_XTN) && !t->xtn) t->flags &= ~TN_XTN;

  const bool pairwise = classes.size() <= MAX_CLASSES;
  std::vector<std::vector<int>> by_category(5);
  for (size_t c = 0; c < classes.size(); ++c) by_category[(size_t)classes[c].category].push_back((int)c);
  auto related = [&](const Access_Class &p, const Access_Class &q) {
    return alias_of_records(p.first, p.access, q.first, q.access, true) != ALIAS_NONE;
  };
  const int64_t start = cycles_since_start();
  if (pairwise)
    for (int i = 0; i < 5; ++i)
      for (int j = i; j < 5; ++j)
        for (int p : by_category[(size_t)i])
          for (int q : by_category[(size_t)j]) {
            // Each category list is ascending, so stopping here tests an unordered pair once, the
            // class with itself included. With classes 2, 5 and 9 in one category, p = 5 is tested
            // against 2 and 5 and stops at 9.
            if (i == j && q > p) break;
            Access_Class &a = classes[(size_t)p], &b = classes[(size_t)q];
            // The test may answer differently by direction, so one positive answer is enough, and
            // both vectors are then updated to keep the relation symmetric.
            if (!related(a, b) && !related(b, a)) continue;
            for (TN *t : a.tns) set_bit(b.vec, t->number);
            for (TN *t : b.tns) set_bit(a.vec, t->number);
          }
  const int64_t spent = cycles_since_start() - start;
  if (progress_bits & PROGRESS_UTIME) std::printf("alias analysys: %lld clocks\n", (long long)spent);

  if ((ctxt.trace_word & TRACE_ALIAS_MATRIX) && pairwise) {
    for (size_t p = 0; p < classes.size(); ++p) {
      for (size_t q = 0; q < classes.size(); ++q) {
        if (p == q) {
          std::printf("@ ");
          continue;
        }
        const bool pq = related(classes[p], classes[q]), qp = related(classes[q], classes[p]);
        // An x marks a pair related both ways, a star one related in a single direction, a blank
        // an unrelated one.
        std::printf("%s", pq && qp ? "x " : pq || qp ? "* " : "  ");
      }
      const CNode *f = classes[p].first;
      std::printf("%s =%s %d\n", node_ins_text(f).c_str(), dump_tn_text(f->tn).c_str(), (int)f->tn->size);
    }
  }

  // The vector of a class the gate refuses (or of every class past the
  // pairwise limit): all loads with alias records.
  BV *conservative = nullptr;
  // Built on first demand and then shared by every record that falls back to it.
  auto all_loads = [&]() {
    if (conservative) return conservative;
    conservative = New_Alias_Vec(bits);
    for (int32_t i = 2; i < tn_count; ++i)
      if (TN *t = TN_By_Number(i))
        if ((t->flags & TN_LOAD) && (t->flags & TN_XTN)) set_bit(conservative, i);
    return conservative;
  };
  // A record several nodes share gets the union of their vectors.
  std::unordered_map<XTN *, BV *> given;
  for (const auto &[n, c] : members) {
    XTN *x = record_of(n->tn);
    if (!x || !x->object) continue;
    BV *v;
    if (pairwise && optimisation_allowed(T_SET_ALIAS_VECTOR)) {
      optimisation_done(n, T_SET_ALIAS_VECTOR, __LINE__);
      v = classes[(size_t)c].vec;
    } else {
      v = all_loads();
    }
    auto [it, fresh] = given.emplace(x, v);
    if (!fresh && it->second != v) {
      // The union goes into a new vector because the old ones may still serve other records;
      // adding bits in place would widen those too.
      BV *u = New_Alias_Vec(bits);
      BV_Or(u, it->second);
      BV_Or(u, v);
      v = it->second = u;
    }
    x->refs = v;
    if (n->tn->flags & TN_CALL) x->aliases = v;
  }
}

namespace {

// A copy of v long enough for bit n (twice the TN count and 256 more, as
// the records' vectors are sized).
BV *long_enough(BV *v, int32_t n, int32_t tn_count) {
  // Returns v itself when bit n fits, so callers detect a replacement by comparing pointers. With
  // 100 TNs a replacement has 456 bits, or 501 when n is 500. A null v gives an empty vector.
  if (v && n < v->bits) return v;
  const int32_t size = 2 * tn_count + 256 > n ? 2 * tn_count + 256 : n + 1;
  BV *w = New_Alias_Vec(size);
  if (v) BV_Or(w, v);
  return w;
}

int32_t object_number(const XTN *x, int32_t own) {
  const TN *o = static_cast<const TN *>(x->object);
  return o ? o->number : own;
}

}  // namespace

// The calls must get their vector first, since the second loop skips records without one. Vectors
// are changed in place, so a bit set through one record shows in each record sharing that vector.
void fix_alias_vecs() {
  const int32_t tn_count = Next_TN_Number();
  BV *empty = nullptr;
  for (int32_t i = 2; i < tn_count; ++i) {
    TN *t = TN_By_Number(i);
    XTN *x = t ? record_of(t) : nullptr;
    if (!x || !(t->flags & TN_CALL) || !(x->flags & 0x8u) || x->refs) continue;
    if (!empty) empty = New_Alias_Vec(2 * tn_count + 256);
    x->refs = x->aliases = empty;
  }
  for (int32_t i = 2; i < tn_count; ++i) {
    TN *t = TN_By_Number(i);
    XTN *x = t ? record_of(t) : nullptr;
    if (!x || !x->refs) continue;
    const int32_t r = object_number(x, i);
    BV *v = long_enough(x->refs, r, tn_count);
    if (v != x->refs) {
      // When both fields named the same vector they must move together, or aliases would keep the
      // old copy and miss later bits.
      if (x->aliases == x->refs) x->aliases = v;
      x->refs = v;
    }
    BV_Set(r, v);
    // Bit r of v is already set, so when y shares this vector the write below does not disturb the
    // walk. If record 10 lists TN 20, the record of TN 20 gains the bit of record 10's object.
    for (int32_t j = BV_Next_Set_From(v, 0); j >= 0; j = BV_Next_Set_From(v, j + 1)) {
      TN *u = j < tn_count ? TN_By_Number(j) : nullptr;
      XTN *y = u ? record_of(u) : nullptr;
      if (!y || y == x) continue;
      if (!y->refs) {
        y->refs = New_Alias_Vec(2 * tn_count + 256);
        BV_Set(object_number(y, j), y->refs);
      }
      BV *w = long_enough(y->refs, r, tn_count);
      if (w != y->refs) {
        if (y->aliases == y->refs) y->aliases = w;
        y->refs = w;
      }
      BV_Set(r, w);
    }
  }
}

void shorten_alias_vectors() {
  const int32_t tn_count = Next_TN_Number();
  if (tn_count < 2) return;
  // Rounds up to whole 32-bit words: 64 TNs need 2 words, 65 need 3.
  const int32_t words = (tn_count - 1) / 32 + 1;
  for (int32_t i = 1; i < tn_count; ++i) {
    TN *t = TN_By_Number(i);
    XTN *x = t ? record_of(t) : nullptr;
    BV *v = x ? x->refs : nullptr;
    // A vector shared by several records is cut once; on the next visit its length already equals
    // the TN count.
    if (!v || v->bits <= tn_count) continue;
    // The words given up are cleared: a longer vector read against this
    // one reads its whole length.
    for (int32_t w = words; w < v->nwords; ++w) v->words[w] = 0;
    v->bits = tn_count;
    v->nwords = words;
    // The mask is computed from v, so the new length has to be stored first. With 100 TNs the last
    // word covers bits 96 to 127, and those from 100 up are dropped.
    v->words[words - 1] &= BV_Last_Mask(v);
  }
}
