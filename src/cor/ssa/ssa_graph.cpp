// Records of the SSA graph and the questions every step asks of them.
#include "cor/ssa/ssa_graph.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/tn.h"
#include "com/irb/irb.h"
#include "cor/ra/ra_util.h"

// Holds the one graph the optimiser works on and the shared operations on it: making nodes,
// keeping user lists, asking about order and dominance, and deciding where a TN needs a phi. Nodes
// come from ctxt.pool through new_node and keep their address until the pool is cleared.
// start_phi_needs must run for each new graph before the phi questions; it only stores the
// defining blocks, and the first question about a TN turns them into joins using ctxt.graph and
// ctxt.df. Both must therefore still fit the stored block numbers at that time.
SSA_Context ctxt;

bool tn_followed(const TN *tn) {
  if (!tn || tn->number < 2) return false;
  constexpr uint32_t not_followed = TN_LIT | TN_DUMMY | TN_STORE | TN_ARG | TN_CALL | TN_FIXED_REG | TN_VOLATILE |
                                    TN_VOLATILE_MEM | TN_PARTIAL_WRITE | TN_WRITE_HAZARD;
  if (tn->flags & not_followed) return false;
  return !Is_Special_PU_TN(tn);
}

// node_pinned lets the opcodes listed here be deleted or merged, so an opcode with any effect
// besides its result must stay out.
bool integer_opcode(int opcode) {
  switch (opcode) {
    // The integer operations whose only effect is their result.
    case OP_IADD: case OP_ISUB: case OP_INEGATE: case OP_IMPY: case OP_UADD: case OP_USUB: case OP_UMPY:
    case OP_IABS: case OP_BNOT: case OP_BAND: case OP_BOR: case OP_BORN: case OP_BANDN: case OP_BXOR:
    case OP_BXORN: case OP_BNOR: case OP_BNAND: case OP_NOT: case OP_LSHL: case OP_ASHL: case OP_LSHR:
    case OP_ASHR: case OP_SEXT12: case OP_SEXT14: case OP_SEXT24: case OP_SEXT18: case OP_SEXT28:
    case OP_SEXT48: case OP_ZEXT12: case OP_ZEXT14: case OP_ZEXT24: case OP_ZEXT18: case OP_ZEXT28:
    case OP_ZEXT48: case OP_COPY4S: case OP_COPY4Z: case OP_ILDLIT: case OP_LOADHI: case OP_ILT: case OP_IGT:
    case OP_ILE: case OP_IGE: case OP_IEQ: case OP_INE: case OP_ULT: case OP_UGT: case OP_ULE: case OP_UGE:
      return true;
    default:
      return false;
  }
}

bool register_kind_known(const CNode *n) {
  // An integer operation whose result is flagged float or vector keeps its
  // place: the register class follows the flag once the value lives across
  // blocks, and moving it would change which file holds it.
  return !(n->kind == NODE_INS && integer_opcode(n->opcode) && n->tn && (n->tn->flags & (TN_FLOAT | TN_VECTOR)));
}

// Repeats the tests of node_pinned except the one on the opcode, so a new reason to pin a node
// belongs in both.
bool free_rotate(const CNode *n) {
  return n->kind == NODE_INS && (n->opcode == OP_RLINM || n->opcode == OP_RLIMI) && !(n->flags & NF_VOLATILE) && tn_followed(n->tn) &&
         !(n->tn->flags & (TN_PARM | TN_SWITCHVAR)) && register_kind_known(n);
}

// Whether a node holds one value wherever it is read: not a register the
// graph does not follow, except the frame pointer, and the stack pointer
// of a routine without dynamic allocation (alloca moves it; calls give it
// back as it was).
bool stable_address_node(const CNode *n) {
  // Null, literals and nodes that are not leaves pass at once; only a leaf for an unfollowed
  // register needs the tests below.
  if (!n || n->kind != NODE_LIT || !n->tn || (n->tn->flags & TN_LIT)) return true;
  const Irb_PU_TNs &tns = Irb_TNs();
  if (n->tn == tns.stack) return !PU().alloca_used;
  return n->tn == tns.frame || n->tn == tns.base_frame;
}

bool node_pinned(const CNode *n) {
  if (n->kind != NODE_INS) return true;
  if (n->flags & NF_VOLATILE) return true;
  // tn_followed answers false for a null TN, which is why the next test can read the flags.
  if (!tn_followed(n->tn)) return true;
  if (n->tn->flags & (TN_PARM | TN_SWITCHVAR)) return true;
  if (!register_kind_known(n)) return true;
  return !integer_opcode(n->opcode) && n->opcode != OP_COPY;
}

std::unordered_map<int32_t, int> definition_counts() {
  std::unordered_map<int32_t, int> defs;
  // Index 0 is the exit pseudo-block and is left out of the count.
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    for (const CNode *n : ctxt.blocks[i].nodes)
      if (n->tn) ++defs[n->tn->number];
    for (const CNode *p : ctxt.blocks[i].phis) ++defs[p->tn->number];
  }
  return defs;
}

namespace {
constexpr size_t NODES_PER_CHUNK = MEM_BLOCK_SIZE / sizeof(CNode);
static_assert(NODES_PER_CHUNK > 0 && alignof(CNode) <= 8);
}  // namespace

namespace {
// Lists up to this long are searched for the entry to remove.
constexpr size_t USE_SCAN_LIMIT = 16;
}  // namespace

void Use_List::push_back(CNode *u) {
  // The place is taken before the append, so it is the new entry's own. Places only grow, which
  // keeps each user's list ascending. A null user must not be added, since null marks a hole.
  if (index) (*index)[u].push_back((uint32_t)v.size());
  v.push_back(u);
  ++live;
}

void Use_List::build_index() {
  index = std::make_unique<std::unordered_map<const CNode *, std::vector<uint32_t>>>();
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i]) (*index)[v[i]].push_back((uint32_t)i);
}

void Use_List::squeeze() {
  size_t to = 0;
  for (CNode *u : v)
    if (u) v[to++] = u;
  v.shrink_to(to);
  // Squeezing changes the places, so an index made earlier has to be built anew.
  if (index) build_index();
}

// A removal can squeeze or clear the list, so an iterator held across it may skip users. Walk a
// copy when the loop removes entries.
void Use_List::remove(const CNode *u) {
  if (!index && v.size() > USE_SCAN_LIMIT) build_index();
  if (index) {
    auto it = index->find(u);
    if (it == index->end()) return;
    // The first place in the list is the lowest, so this takes the same entry as the linear search
    // below would.
    v[it->second.front()] = nullptr;
    it->second.erase(it->second.begin());
    if (it->second.empty()) index->erase(it);
  } else {
    auto it = std::find(v.begin(), v.end(), u);
    if (it == v.end()) return;
    *it = nullptr;
  }
  --live;
  // With 40 places, the squeeze comes when 19 users are left, as 21 holes then outnumber them; at
  // 20 and 20 it does not. The minimum of 16 holes spares short lists the work.
  if (v.size() - live > live && v.size() - live >= USE_SCAN_LIMIT) squeeze();
  else if (live == 0) clear();
}

void Use_List::clear() {
  v.clear();
  live = 0;
  index.reset();
}

// Needs a table that is not empty. The search ends because at least half of the slots are free,
// and the mask works only for a power of two.
size_t Def_Table::place(int32_t tn) const {
  size_t i = home(tn);
  while (slots[i].tn != EMPTY && slots[i].tn != tn) i = (i + 1) & (slots.size() - 1);
  return i;
}

CNode *Def_Table::find(int32_t tn) const {
  if (slots.empty()) return nullptr;
  const Slot &s = slots[place(tn)];
  return s.tn == tn ? s.node : nullptr;
}

// The reference holds only until the next insertion or erase, either of which may move entries.
// INT32_MIN cannot be a key, as it marks an empty slot.
CNode *&Def_Table::operator[](int32_t tn) {
  if (!slots.empty()) {
    Slot &s = slots[place(tn)];
    if (s.tn == tn) return s.node;
  }
  // Four slots take two entries; the third makes 6 > 4 and doubles the table to eight.
  if (2 * (count + 1) > slots.size()) {
    std::vector<Slot> old(slots.empty() ? 4 : 2 * slots.size());
    // The swap comes before the entries are placed again, because home and place work from the
    // size of slots.
    old.swap(slots);
    for (const Slot &o : old)
      if (o.tn != EMPTY) slots[place(o.tn)] = o;
  }
  Slot &s = slots[place(tn)];
  s.tn = tn;
  s.node = nullptr;
  ++count;
  return s.node;
}

void Def_Table::erase(int32_t tn) {
  if (slots.empty()) return;
  size_t i = place(tn);
  if (slots[i].tn != tn) return;
  // Linear probing: the entries after the hole that could sit in it move
  // up, so that every entry stays reachable from its home slot.
  const size_t mask = slots.size() - 1;
  for (size_t j = (i + 1) & mask; slots[j].tn != EMPTY; j = (j + 1) & mask) {
    const size_t h = home(slots[j].tn);
    // True when the entry's home lies after the hole, going round the end, so its search never
    // crosses the hole and it must stay. With 8 slots, a hole at 6 and an entry at 0, home 7 stays
    // but home 6 moves.
    const bool between = i <= j ? (i < h && h <= j) : (i < h || h <= j);
    if (between) continue;
    slots[i] = slots[j];
    // The moved entry leaves a new hole, and the scan goes on from there until it meets an empty
    // slot.
    i = j;
  }
  slots[i] = Slot{};
  --count;
}

CNode *Node_Arena::make() {
  if (chunks.empty() || used_in_last == NODES_PER_CHUNK) {
    chunks.push_back(static_cast<CNode *>(mem_alloc(NODES_PER_CHUNK * sizeof(CNode), &blocks)));
    used_in_last = 0;
  }
  return new (chunks.back() + used_in_last++) CNode();
}

void Node_Arena::destroy_nodes() {
  for (size_t c = 0; c < chunks.size(); ++c) {
    // Only the last chunk may be part full, and its unused tail was never constructed.
    const size_t count = c + 1 == chunks.size() ? used_in_last : NODES_PER_CHUNK;
    for (size_t i = 0; i < count; ++i) chunks[c][i].~CNode();
  }
  chunks.clear();
  used_in_last = 0;
}

void Node_Arena::clear() {
  // The destructors free the heap memory of long kid and user lists, so they must run before the
  // pool takes back the blocks under the nodes.
  destroy_nodes();
  mem_empty_pool(&blocks);
}

// The node starts without a block, kids or users; linking it is left to the caller.
CNode *new_node(int kind) {
  CNode *n = ctxt.pool.make();
  n->kind = kind;
  n->number = ctxt.next_number++;
  if (kind == NODE_INS) ++ctxt.node_count;
  return n;
}

bool node_has_kid_tn(const CNode *n, const TN *t) {
  for (const CNode *k : n->kids)
    if (k && k->tn == t) return true;
  return false;
}

// The pointer goes stale if ctxt.blocks is ever reallocated.
BB_Info *entry_block() { return ctxt.blocks.size() > 1 ? &ctxt.blocks[1] : nullptr; }

bool block_reached(const BB_Info *b) { return b && ctxt.dom.reached(b->index); }

bool range_constant(const CNode *x, int32_t &v) {
  // A range fixed at INT32_MIN or INT32_MAX is refused, since these are also the bounds a node
  // starts with. On false, v is left as it was.
  if (!ctxt.userange || !x || (x->kind != NODE_INS && x->kind != NODE_PHI) || !x->tn || x->tn->size != 4 ||
      (x->tn->flags & (TN_FLOAT | TN_VECTOR)) || x->min != x->max || x->min == INT32_MIN || x->min == INT32_MAX)
    return false;
  v = x->min;
  return true;
}

bool dominates(const BB_Info *a, const BB_Info *b) { return a && b && ctxt.dom.dominates(a->index, b->index); }

bool node_precedes(const CNode *a, const CNode *b) {
  if (!a->bb || !b->bb) return false;
  // Compares stored places, so renumber_block must have run after any edit of the list. A node
  // does not precede itself.
  if (a->bb == b->bb) return a->order < b->order;
  return dominates(a->bb, b->bb);
}

void renumber_block(BB_Info *b, size_t from) {
  for (size_t k = from; k < b->nodes.size(); ++k) b->nodes[k]->order = (int32_t)k;
}

void start_phi_needs(const std::vector<std::pair<int32_t, int>> &defs) {
  // The pairs are sorted, so the last one has the highest TN number and sets the table size.
  const size_t n = defs.empty() ? 0 : (size_t)std::max(defs.back().first + 1, 0);
  ctxt.phi_joins.assign(n, {});
  ctxt.phi_joins_pending.assign(n, 0);
  ctxt.phi_seed_range.assign(n, {0, 0});
  ctxt.phi_seeds.clear();
  ctxt.phi_seeds.reserve(defs.size());
  // Pairs (5,1), (5,3), (7,2) give the seeds 1, 3, 2, with range 0 to 2 for TN 5 and 2 to 3 for TN
  // 7.
  for (size_t j = 0; j < defs.size();) {
    const int32_t t = defs[j].first;
    const int32_t from = (int32_t)ctxt.phi_seeds.size();
    for (; j < defs.size() && defs[j].first == t; ++j) ctxt.phi_seeds.push_back(defs[j].second);
    if (t < 0) continue;
    ctxt.phi_seed_range[(size_t)t] = {from, (int32_t)ctxt.phi_seeds.size()};
    ctxt.phi_joins_pending[(size_t)t] = 1;
  }
}

namespace {

// The TN's joins, worked out first if they are not yet; null for a TN
// without any.
std::vector<int> *phi_joins_of(int32_t t) {
  if (t < 0 || (size_t)t >= ctxt.phi_joins.size()) return nullptr;
  if (ctxt.phi_joins_pending[(size_t)t]) {
    // The joins are worked out once only, so later edits by set_phi_needed and clear_phi_needed
    // are not overwritten.
    ctxt.phi_joins_pending[(size_t)t] = 0;
    const auto [from, to] = ctxt.phi_seed_range[(size_t)t];
    const std::vector<int> seeds(ctxt.phi_seeds.begin() + from, ctxt.phi_seeds.begin() + to);
    ctxt.phi_joins[(size_t)t] = iterated_frontier(ctxt.graph, ctxt.df, seeds);
  }
  return &ctxt.phi_joins[(size_t)t];
}

}  // namespace

bool phi_needed(const BB_Info *b, int32_t t) {
  const std::vector<int> *v = phi_joins_of(t);
  // The search relies on ascending joins, both as iterated_frontier returns them and after each
  // insertion.
  return v && std::binary_search(v->begin(), v->end(), b->index);
}

std::vector<int32_t> phi_needs_of_block(const BB_Info *b) {
  std::vector<int32_t> out;
  for (size_t t = 0; t < ctxt.phi_joins.size(); ++t)
    if (phi_needed(b, (int32_t)t)) out.push_back((int32_t)t);
  return out;
}

void set_phi_needed(BB_Info *b, int32_t t) {
  if (t < 0) return;
  // A TN made after the graph was built has no seeds, so it starts with no joins and nothing
  // pending.
  if ((size_t)t >= ctxt.phi_joins.size()) {
    ctxt.phi_joins.resize((size_t)t + 1);
    ctxt.phi_joins_pending.resize((size_t)t + 1, 0);
    ctxt.phi_seed_range.resize((size_t)t + 1, {0, 0});
  }
  std::vector<int> &v = *phi_joins_of(t);
  // The joins come mostly in ascending order: an append.
  auto at = !v.empty() && v.back() < b->index ? v.end() : std::lower_bound(v.begin(), v.end(), b->index);
  // A need already recorded returns before the version changes, so remembered walks stay valid.
  if (at != v.end() && *at == b->index) return;
  v.insert(at, b->index);
  defs_added(t);
}

// Unlike set_phi_needed, this leaves the TN's version unchanged.
void clear_phi_needed(BB_Info *b, int32_t t) {
  std::vector<int> *v = phi_joins_of(t);
  if (!v) return;
  auto at = std::lower_bound(v->begin(), v->end(), b->index);
  if (at != v->end() && *at == b->index) v->erase(at);
}

uint32_t def_version(int32_t t) {
  return t >= 0 && (size_t)t < ctxt.def_versions.size() ? ctxt.def_versions[(size_t)t] : 0;
}

void defs_added(int32_t t) {
  if (t < 0) return;
  // Grows by half again to avoid a resize for each new TN: number 100 makes 151 entries.
  if ((size_t)t >= ctxt.def_versions.size()) ctxt.def_versions.resize((size_t)t + 1 + (size_t)t / 2, 0);
  ++ctxt.def_versions[(size_t)t];
}

std::string node_label(const CNode *n) {
  char buf[64];
  if (!n) return "null";
  long tn = n->tn ? (long)n->tn->number : 0;
  switch (n->kind) {
    case NODE_INS: std::snprintf(buf, sizeof buf, "cn%ld/%ld", (long)n->number, tn); break;
    case NODE_PHI: std::snprintf(buf, sizeof buf, "p%ld/%ld", (long)n->number, tn); break;
    case NODE_LIVE_IN: std::snprintf(buf, sizeof buf, "f%ld", tn); break;
    case NODE_EXPOSED: std::snprintf(buf, sizeof buf, "e%ld", tn); break;
    case NODE_END: std::snprintf(buf, sizeof buf, "s%ld", n->bb ? (long)n->bb->index : -1L); break;
    case NODE_LIT:
      // A literal's value is preferred to its symbol, and the symbol is cut to 40 characters so
      // that it fits the buffer with its quotes.
      if (n->tn && (n->tn->flags & TN_LIT) && (n->tn->flags & TN_HAS_VALUE))
        std::snprintf(buf, sizeof buf, "%ld", (long)n->tn->value);
      else if (n->tn && (n->tn->flags & TN_LIT) && n->tn->sym)
        std::snprintf(buf, sizeof buf, "\"%.40s\"", n->tn->sym);
      else
        std::snprintf(buf, sizeof buf, "TN%ld", tn);
      break;
    default: std::snprintf(buf, sizeof buf, "free%ld", (long)n->number); break;
  }
  return buf;
}
