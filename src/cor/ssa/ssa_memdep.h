// Memory dependence of a load or store across blocks: the nearest earlier
// (for a load) or later (for a store) memory node that may touch the same
// bytes, as a small tree: a chain through blocks with one predecessor (or
// successor) ends in a found node, or in a join record with one answer per
// edge.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "cor/ssa/ssa_memory.h"

struct BB_Info;
struct CNode;

enum Dep_Kind : int {
  DEP_SINGLE = 0,   // a memory node found
  DEP_JOIN = 1,     // one answer per incoming (outgoing) edge
  DEP_UNKNOWN = 2,  // the search gave up: anything may touch the bytes
};

struct Mem_Dep {
  int kind = DEP_SINGLE;
  // Single: the node found, where the search started, the alias result,
  // and whether the searched address may have another value there (the
  // walk passed a definition the address is computed from).
  const CNode *found = nullptr;
  const CNode *start = nullptr;
  int alias = 0;
  bool address_changed = false;
  // Join.
  const CNode *addr = nullptr, *addr2 = nullptr;
  int32_t size = 0;
  const BB_Info *block = nullptr;
  int direction = 0;
  std::vector<const Mem_Dep *> edges;  // null: nothing on that edge
  uint32_t stamp = 0;
};

// One search context: join records are built once per block, direction
// and access shape; the answers hold until the graph changes.
struct Dep_Search {
  std::deque<Mem_Dep> records;
  std::vector<std::vector<Mem_Dep *>> joins[2];  // per block, per direction
  uint32_t stamp = 0;
  // The access records of the nodes met (null: no memory access); a node
  // that is rebuilt must be forgotten.
  std::unordered_map<const CNode *, std::unique_ptr<Mem_Access>> described;
};

const Mem_Access *described_access(Dep_Search &s, const CNode *n);
void forget_node(Dep_Search &s, const CNode *n);

// The dependence of the memory node m, searching backward (direction 0)
// from the node before `start` or forward (1) from the node after it;
// null: no memory node touches the bytes before the routine's entry
// (backward) or its exit (forward).
const Mem_Dep *find_mem_dependence(Dep_Search &s, const CNode *m, const CNode *start, int direction);
// Backward for a load, forward for a store.
const Mem_Dep *mem_dependence(Dep_Search &s, const CNode *m);
// All entries of a join equal: the same record, or singles of one node.
bool same_dependences(const Mem_Dep *join);
