// The memory dependence search over the SSA graph's blocks.
#include "cor/ssa/ssa_memdep.h"

#include <unordered_set>

#include "com/ir/opcodes.h"
#include "cor/ssa/ssa_alias.h"
#include "cor/ssa/ssa_graph.h"
#include "cor/ssa/ssa_memory.h"

namespace {

constexpr int MAX_DEPTH = 64;        // joins inside joins
constexpr int MAX_STEPS = 20000;     // nodes compared in one search
constexpr size_t MAX_ADDRESS_NODES = 512;

struct Walk {
  Dep_Search &s;
  const CNode *m;
  Mem_Access mm;
  int direction;
  // Every node the address is computed from, up to the phis it reads and
  // past its copies: passing one of them means the address may have
  // another value on the far side. (A phi's own inputs change its value
  // only where the walk crosses the phi's block, which the phi test of the
  // blocks catches; a copy holds its operand's value, which is in the set.)
  std::unordered_set<const CNode *> address_nodes;
  bool address_unknown = false;
  int steps = 0;
};

void collect_address_nodes(Walk &w) {
  std::vector<const CNode *> work;
  for (const CNode *a : w.mm.address)
    if (a) work.push_back(a);
  while (!work.empty()) {
    const CNode *n = work.back();
    work.pop_back();
    if (n && n->kind == NODE_INS && n->opcode == OP_COPY && n->kids.size() == 1) {
      work.push_back(n->kids[0]);
      continue;
    }
    if (!n || !w.address_nodes.insert(n).second) continue;
    if (w.address_nodes.size() > MAX_ADDRESS_NODES) {
      w.address_unknown = true;
      return;
    }
    if (n->kind == NODE_INS)
      for (const CNode *k : n->kids) work.push_back(k);
  }
}

bool phis_in_address(const Walk &w, const BB_Info *b) {
  for (const CNode *p : b->phis)
    if (w.address_nodes.count(p)) return true;
  return false;
}

Mem_Dep *new_record(Walk &w, int kind) {
  w.s.records.emplace_back();
  Mem_Dep *d = &w.s.records.back();
  d->kind = kind;
  return d;
}

bool equal_entries(const Mem_Dep *a, const Mem_Dep *b) {
  if (a == b) return true;
  if (!a || !b || a->kind != DEP_SINGLE || b->kind != DEP_SINGLE) return false;
  return a->found == b->found && a->alias == b->alias && a->address_changed == b->address_changed;
}

const Mem_Dep *search(Walk &w, const BB_Info *b, int pos, const CNode *start, bool changed, int depth);

const Mem_Dep *join(Walk &w, const BB_Info *b, const CNode *start, bool changed, int depth) {
  if (depth > MAX_DEPTH) return new_record(w, DEP_UNKNOWN);
  std::vector<Mem_Dep *> &list = w.s.joins[w.direction][(size_t)b->index];
  for (Mem_Dep *j : list)
    if (j->addr == w.mm.address[0] && j->addr2 == w.mm.address[1] && j->size == w.mm.size &&
        j->address_changed == changed && j->start == w.m)
      return j;
  Mem_Dep *j = new_record(w, DEP_JOIN);
  j->addr = w.mm.address[0];
  j->addr2 = w.mm.address[1];
  j->size = w.mm.size;
  j->block = b;
  j->direction = w.direction;
  j->address_changed = changed;
  j->start = w.m;
  list.push_back(j);
  const std::vector<int> &edges =
      w.direction == 0 ? ctxt.graph.preds[(size_t)b->index] : ctxt.graph.succs[(size_t)b->index];
  j->edges.assign(edges.size(), nullptr);
  for (size_t i = 0; i < edges.size(); ++i) {
    const BB_Info *e = &ctxt.blocks[(size_t)edges[i]];
    if (w.direction == 0) {
      j->edges[i] = block_reached(e) ? search(w, e, (int)e->nodes.size() - 1, start, changed, depth + 1) : nullptr;
    } else if (e->index == 0) {
      j->edges[i] = nullptr;
    } else {
      j->edges[i] = search(w, e, 0, start, changed || phis_in_address(w, e), depth + 1);
    }
  }
  bool same = !j->edges.empty();
  for (size_t i = 1; i < j->edges.size() && same; ++i) same = equal_entries(j->edges[0], j->edges[i]);
  if (same) j->edges.resize(1);
  return j;
}

const Mem_Dep *search(Walk &w, const BB_Info *b, int pos, const CNode *start, bool changed, int depth) {
  const int step = w.direction == 0 ? -1 : 1;
  for (;;) {
    for (; pos >= 0 && pos < (int)b->nodes.size(); pos += step) {
      const CNode *r = b->nodes[(size_t)pos];
      if (++w.steps > MAX_STEPS) return new_record(w, DEP_UNKNOWN);
      if (w.address_nodes.count(r)) changed = true;
      const Mem_Access *mr = described_access(w.s, r);
      if (!mr) continue;
      int h = alias_of_records(w.m, w.mm, r, *mr, !changed);
      if (h == ALIAS_NONE) continue;
      // A load changes nothing another load reads. A partial overlap is
      // passed for the vector unit's loads (lvlx and lvrx of one vector
      // overlap), scalar ones keep stopping the search.
      if ((h == ALIAS_INTERFERE || (h == ALIAS_PARTIAL && ((mr->flags | w.mm.flags) & MA_ANY_TYPE))) &&
          mr->kind == ACCESS_LOAD && w.mm.kind == ACCESS_LOAD)
        continue;
      Mem_Dep *d = new_record(w, DEP_SINGLE);
      d->found = r;
      d->start = start;
      d->alias = h;
      d->address_changed = changed;
      return d;
    }
    const std::vector<int> &edges =
        w.direction == 0 ? ctxt.graph.preds[(size_t)b->index] : ctxt.graph.succs[(size_t)b->index];
    if (w.direction == 0 && phis_in_address(w, b)) changed = true;
    if (edges.empty()) return nullptr;
    if (edges.size() > 1) return join(w, b, start, changed, depth);
    const BB_Info *next = &ctxt.blocks[(size_t)edges[0]];
    if (next->index == 0 || !block_reached(next)) return nullptr;
    // A cycle of blocks without instructions (an endless loop whose body
    // was moved out) would otherwise be walked for ever.
    if (++w.steps > MAX_STEPS) return new_record(w, DEP_UNKNOWN);
    if (w.direction == 1 && phis_in_address(w, next)) changed = true;
    b = next;
    pos = w.direction == 0 ? (int)b->nodes.size() - 1 : 0;
  }
}

}  // namespace

const Mem_Access *described_access(Dep_Search &s, const CNode *n) {
  auto it = s.described.find(n);
  if (it == s.described.end()) {
    auto m = std::make_unique<Mem_Access>();
    if (!describe_memory_access(n, *m)) m.reset();
    it = s.described.emplace(n, std::move(m)).first;
  }
  return it->second.get();
}

void forget_node(Dep_Search &s, const CNode *n) { s.described.erase(n); }

const Mem_Dep *find_mem_dependence(Dep_Search &s, const CNode *m, const CNode *start, int direction) {
  Walk w{s, m, Mem_Access{}, direction, {}, false, 0};
  if (!describe_memory_access(m, w.mm)) return nullptr;
  if (s.joins[0].size() < ctxt.blocks.size()) {
    s.joins[0].resize(ctxt.blocks.size());
    s.joins[1].resize(ctxt.blocks.size());
  }
  collect_address_nodes(w);
  const BB_Info *b = start->bb;
  // The block's phis hold the same values all through it.
  bool changed = w.address_unknown;
  return search(w, b, start->order + (direction == 0 ? -1 : 1), start, changed, 0);
}

const Mem_Dep *mem_dependence(Dep_Search &s, const CNode *m) {
  Mem_Access mm;
  if (!describe_memory_access(m, mm)) return nullptr;
  return find_mem_dependence(s, m, m, mm.kind == ACCESS_STORE ? 1 : 0);
}

bool same_dependences(const Mem_Dep *j) {
  if (!j || j->kind != DEP_JOIN) return true;
  for (size_t i = 1; i < j->edges.size(); ++i)
    if (!equal_entries(j->edges[0], j->edges[i])) return false;
  return true;
}
