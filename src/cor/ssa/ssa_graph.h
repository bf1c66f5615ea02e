// The SSA optimiser's graph over one routine's ACIR: a node per instruction
// link (INSCH), leaves for literals and for the values TNs hold on entry,
// phi nodes that stand for a TN at a join (they have no instruction), a
// node per block end for the TNs the exit reads, and the block records
// with the analyses of the block graph. Every kid edge leads from a use to
// the definition of the same TN that reaches it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "com/driver/memmgt.h"
#include "cor/ssa/bb_graph.h"

struct BB;
struct INSCH;
struct INS;
struct TN;

enum Node_Kind : int {
  NODE_INS = 1,      // an instruction (its INSCH and INS)
  NODE_LIT = 2,      // a literal TN, or a TN the graph does not follow
  NODE_LIVE_IN = 3,  // a TN's value on entry to the routine
  NODE_PHI = 4,      // a TN at a join
  NODE_EXPOSED = 5,  // a TN's value where no definition reaches
  NODE_END = 6,      // the TNs a block's exit reads
  NODE_FREE = 7,     // a deleted node
};
inline bool node_kind_has_block(int kind) {
  return kind == NODE_INS || kind == NODE_PHI || kind == NODE_EXPOSED || kind == NODE_END;
}

// Node flags.
enum : uint32_t {
  NF_VOLATILE = 0x800,     // its TN is volatile: never moved or merged
  NF_REDUNDANT = 0x100,    // marked for deletion
  NF_USEFUL = 0x20000,     // reached by the usefulness propagation
  NF_POPULATED = 0x1,      // phi: its kids are filled
  NF_ZERO_EXTENDED = 0x40,   // the register holds the zero extension of the low word
  NF_SIGN_EXTENDED = 0x80,   // the register holds the sign extension of the low word
  NF_RANGE_SETTLED = 0x800000,  // range computed in the first pass, inputs ready
};

struct BB_Info;
struct CNode;

// A list of node pointers that keeps up to two in itself: most nodes have
// one or two users, and a heap block for each node's list was a large
// share of a long routine's graph.
class Node_List {
 public:
  Node_List() = default;
  Node_List(const Node_List &o) {
    for (size_t i = 0; i < o.n; ++i) push_back(o.data()[i]);
  }
  Node_List &operator=(const Node_List &o) {
    if (this != &o) {
      n = 0;
      for (size_t i = 0; i < o.n; ++i) push_back(o.data()[i]);
    }
    return *this;
  }
  ~Node_List() {
    if (cap > INLINE) delete[] heap;
  }
  Node_List &operator=(const std::vector<CNode *> &o) {
    assign(o.begin(), o.end());
    return *this;
  }
  operator std::vector<CNode *>() const { return std::vector<CNode *>(begin(), end()); }
  friend bool operator==(const Node_List &a, const std::vector<CNode *> &b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
  }
  friend bool operator==(const Node_List &a, const Node_List &b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
  }
  CNode **data() { return cap > INLINE ? heap : in; }
  CNode *const *data() const { return cap > INLINE ? heap : in; }
  size_t size() const { return n; }
  bool empty() const { return n == 0; }
  CNode *&operator[](size_t i) { return data()[i]; }
  CNode *operator[](size_t i) const { return data()[i]; }
  CNode *&back() { return data()[n - 1]; }
  CNode *back() const { return data()[n - 1]; }
  CNode **begin() { return data(); }
  CNode **end() { return data() + n; }
  CNode *const *begin() const { return data(); }
  CNode *const *end() const { return data() + n; }
  void push_back(CNode *u) {
    if (n == cap) reserve((size_t)cap * 2);
    data()[n++] = u;
  }
  void assign(size_t count, CNode *u) {
    reserve(count);
    std::fill(data(), data() + count, u);
    n = (uint32_t)count;
  }
  template <class It>
  void assign(It first, It last) {
    n = 0;
    for (; first != last; ++first) push_back(*first);
  }
  void resize(size_t count, CNode *u = nullptr) {
    reserve(count);
    if (count > n) std::fill(data() + n, data() + count, u);
    n = (uint32_t)count;
  }
  void shrink_to(size_t count) { n = (uint32_t)count; }  // count <= size()
  void clear() { n = 0; }

 private:
  static constexpr uint32_t INLINE = 2;
  void reserve(size_t count) {
    if (count <= cap) return;
    size_t want = cap;
    while (want < count) want *= 2;
    CNode **bigger = new CNode *[want];
    std::copy(data(), data() + n, bigger);
    if (cap > INLINE) delete[] heap;
    heap = bigger;
    cap = (uint32_t)want;
  }
  uint32_t n = 0, cap = INLINE;
  union {
    CNode *in[INLINE];
    CNode **heap;
  };
};

// The users of a node, one entry per kid slot that names it, in the order
// they were added. A removal leaves a hole that visits pass over, so the
// order of the others stays; the holes are squeezed out once they
// outnumber the users. A long list finds the entry to remove through an
// index of each user's places (a value every level of a deep nest reads
// has a user per level, and finding and closing its place one at a time
// grew with the square of the nest).
struct Use_List {
  struct iterator {
    using iterator_category = std::forward_iterator_tag;
    using value_type = CNode *;
    using difference_type = std::ptrdiff_t;
    using pointer = CNode *const *;
    using reference = CNode *const &;
    CNode *const *at, *const *end;
    iterator(CNode *const *a, CNode *const *e) : at(a), end(e) { skip(); }
    void skip() {
      while (at != end && !*at) ++at;
    }
    reference operator*() const { return *at; }
    iterator &operator++() {
      ++at;
      skip();
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      ++*this;
      return old;
    }
    bool operator==(const iterator &o) const { return at == o.at; }
    bool operator!=(const iterator &o) const { return at != o.at; }
  };

  Use_List() = default;
  Use_List(const Use_List &o) : v(o.v), live(o.live) {}
  Use_List &operator=(const Use_List &o) {
    if (this != &o) {
      v = o.v;
      live = o.live;
      index.reset();
    }
    return *this;
  }

  iterator begin() const { return iterator(v.data(), v.data() + v.size()); }
  iterator end() const { return iterator(v.data() + v.size(), v.data() + v.size()); }
  size_t size() const { return live; }
  bool empty() const { return live == 0; }
  CNode *front() const { return *begin(); }
  operator std::vector<CNode *>() const { return std::vector<CNode *>(begin(), end()); }
  void push_back(CNode *u);
  // Takes out the first entry naming u, if any.
  void remove(const CNode *u);
  void clear();

 private:
  Node_List v;  // null where an entry was removed
  uint32_t live = 0;
  // Places of each user's entries in v, in increasing order; made for a
  // long list at its first removal.
  std::unique_ptr<std::unordered_map<const CNode *, std::vector<uint32_t>>> index;
  void build_index();
  void squeeze();
};

struct CNode {
  int kind = NODE_FREE;
  int32_t number = 0;
  int32_t opcode = 0;
  TN *tn = nullptr;
  BB_Info *bb = nullptr;
  INSCH *insch = nullptr;
  Node_List kids;
  Use_List users;  // one entry per kid slot that names this node
  uint32_t flags = 0;
  int32_t min = INT32_MIN, max = INT32_MAX;
  uint32_t bits_mask = 0xffffffffu;
  uint8_t bits_used = 0;       // low-order bits some user needs (0 to 64)
  int32_t order = 0;           // place in the block's node list
  CNode *cse_next = nullptr;
  CNode *vector_equivalent = nullptr;  // the vector form the vectoriser last made
  uint32_t hash = 0;
  bool hash_valid = false;
};

// A node by TN number, open addressed in one array: a block's table of
// last definitions was a hash map with a heap block for its buckets and
// for every entry, in every block of the routine and every rebuild.
struct Def_Table {
  CNode *find(int32_t tn) const;
  CNode *&operator[](int32_t tn);  // the entry, made null when new
  void erase(int32_t tn);
  size_t size() const { return count; }
  template <class F>
  void each(F f) const {
    for (const Slot &s : slots)
      if (s.tn != EMPTY) f(s.tn, s.node);
  }

 private:
  static constexpr int32_t EMPTY = INT32_MIN;
  struct Slot {
    int32_t tn = EMPTY;
    CNode *node = nullptr;
  };
  size_t home(int32_t tn) const {
    const uint32_t h = (uint32_t)tn * 0x9E3779B1u;
    return (h ^ (h >> 16)) & (slots.size() - 1);
  }
  size_t place(int32_t tn) const;  // its slot, or the empty slot where it would go
  std::vector<Slot> slots;         // a power of two long, at most half full
  size_t count = 0;
};

struct BB_Info {
  int index = 0;
  BB *acir_bb = nullptr;
  std::vector<CNode *> nodes;  // instruction nodes in chain order
  std::vector<CNode *> phis;   // newest first
  CNode *end = nullptr;
  // The last instruction node of the block defining each TN number.
  Def_Table last_def;
};

// The nodes of one graph, made in pool blocks: a heap block for every few
// nodes cost a long routine a large share of its optimisation time, and the
// blocks go back to the pools' free list for the code generator when the
// graph is cleared. A node keeps its address until then.
struct Node_Arena {
  CNode *make();
  // Destroys every node and gives the blocks back.
  void clear();
  Node_Arena() = default;
  Node_Arena(const Node_Arena &) = delete;
  Node_Arena &operator=(const Node_Arena &) = delete;
  // At exit the pools may be gone before the graph: the nodes are destroyed
  // but their blocks stay where they are; clear() first to give them back.
  ~Node_Arena() { destroy_nodes(); }

 private:
  void destroy_nodes();
  mem_pool blocks{};
  std::vector<CNode *> chunks;  // each full but the last
  size_t used_in_last = 0;
};

struct SSA_Context {
  const char *routine = "";
  int level = 0;
  uint32_t trace_word = 0;
  bool verify = false;
  // -Xuserange: a value whose range is one number counts as that constant,
  // and branches the ranges decide are decided.
  bool userange = false;
  // -Xuntested: the transformations not yet proven on a wide base of
  // programs; it also turns new_alias on.
  bool untested = false;
  // -Xnewalias (or -Xuntested): the alias vectors are rebuilt after the
  // rounds.
  bool new_alias = false;
  std::vector<BB_Info> blocks;  // index 0: the exit pseudo-block
  Flow_Graph graph;
  Dom_Tree dom, pdom;
  std::vector<std::vector<int>> df, pdf;
  Loop_Forest loops;
  std::vector<int> rpo;
  Node_Arena pool;            // every node of the routine
  int32_t next_number = 1;    // every kind of node draws its number here
  // Instruction nodes made so far (the node table's size): the size limits
  // of the steps count these, not the phis, literals and block nodes.
  int32_t node_count = 0;
  int32_t live_insns = 0;
  int32_t tn_count = 0;       // TN numbers when the graph was built
  // By TN number: changes whenever a block gains a definition or a phi
  // need of the TN (the reaching definition searches remember their walks
  // under it).
  std::vector<uint32_t> def_versions;
  // Phi needs by TN number: the joins, ascending, where the TN needs a phi
  // (a bit set over all TNs in every join cost a long routine memory by the
  // square of its size).  A TN's joins start as the iterated frontier of the
  // blocks that defined it when the graph was built, worked out when the TN
  // is first asked about: in a deep nest of branches the frontiers of every
  // TN come to the square of the depth, and most TNs are never looked up
  // outside their own block.
  std::vector<std::vector<int>> phi_joins;
  std::vector<char> phi_joins_pending;
  std::vector<std::pair<int32_t, int32_t>> phi_seed_range;  // by TN number, into phi_seeds
  std::vector<int> phi_seeds;
  std::unordered_map<int32_t, CNode *> live_in;   // by TN number
  std::unordered_map<const TN *, CNode *> leaves;  // literal and unfollowed TNs
  std::unordered_map<int64_t, CNode *> exposed;    // by block and TN number
  bool graph_changed = false;
  bool optimisation_happens = false;
  bool phi_created = false;
};

extern SSA_Context ctxt;

// Whether the graph follows the definitions of the TN: an ordinary
// register value, not a literal, a memory location, an argument or call
// slot, or a register the machine defines behind the instructions' backs.
bool tn_followed(const TN *tn);
// Whether a node may be deleted or merged: no side effect, no memory, not
// a TN the exits of the routine or the machine read.
bool node_pinned(const CNode *n);
// Whether a leaf holds one value wherever it is read: a literal or a
// register the graph follows, the frame pointer, or the stack pointer of a
// routine without dynamic allocation.
bool stable_address_node(const CNode *n);
// The integer operations whose only effect is their result.
bool integer_opcode(int opcode);
// Whether the node's TN has the register kind its operation makes.
bool register_kind_known(const CNode *n);
// A rotate and mask (or a rotate and insert) that is pinned only for its opcode: a pure integer
// operation the other steps keep in place, which folding and strength
// reduction may still rewrite.
bool free_rotate(const CNode *n);

// Whether one of the node's kids holds TN t (the node reads t).
bool node_has_kid_tn(const CNode *n, const TN *t);

CNode *new_node(int kind);
// How many instruction nodes and phis define each TN number.
std::unordered_map<int32_t, int> definition_counts();
BB_Info *entry_block();
bool block_reached(const BB_Info *b);
// Under -Xuserange, the one value a 4-byte integer node's range allows.
bool range_constant(const CNode *x, int32_t &v);
bool dominates(const BB_Info *a, const BB_Info *b);
// Whether node a comes before b where both are instruction nodes: same
// block and earlier in the list, or a's block dominates b's.
bool node_precedes(const CNode *a, const CNode *b);
// Sets the places of the block's nodes from list position `from` on (an
// edit there leaves the places before it as they are).
void renumber_block(BB_Info *b, size_t from = 0);

// Starts the phi needs of a new graph from the (TN number, defining block)
// pairs, sorted; no pairs: none.
void start_phi_needs(const std::vector<std::pair<int32_t, int>> &defs);
bool phi_needed(const BB_Info *b, int32_t tn_number);
// The TN numbers needing a phi in the block, ascending (for dumps: it works
// out the needs of every TN).
std::vector<int32_t> phi_needs_of_block(const BB_Info *b);
void set_phi_needed(BB_Info *b, int32_t tn_number);
void clear_phi_needed(BB_Info *b, int32_t tn_number);
// The TN's definition version, and its change after a block gained a
// definition of the TN or the need of a phi for it.
uint32_t def_version(int32_t tn_number);
void defs_added(int32_t tn_number);

std::string node_label(const CNode *n);
