// How two memory nodes of the SSA graph relate: the same bytes, part of
// them, none, or possibly some. Same address plus constant offsets decide
// by the offsets; otherwise the objects each may reach, and for objects
// that may coincide the accessed types (type-based aliasing under
// -Xrelaxalias).
#pragma once

#include <cstdint>

struct CNode;
struct Mem_Access;
struct Mem_Object;
struct TY;

enum Alias_Result : int { ALIAS_NONE = 0, ALIAS_MATCH = 1, ALIAS_PARTIAL = 2, ALIAS_INTERFERE = 3 };

// T is the node asking, P the earlier node.
int get_alias_result2(const CNode *t, const CNode *p);
// get_alias_result2 (b, a).
int alias_result(const CNode *a, const CNode *b);
// The same on records already described (the nodes only name them in the
// traces; with `same_instance` false the address comparison is not made:
// the two accesses may see different values of the same address node).
int alias_of_records(const CNode *t, const Mem_Access &mt, const CNode *p, const Mem_Access &mp, bool same_instance);

// The terms an access's address splits into (symbol, pointer base, index
// terms, the lower first) with its constant offset and size. Both ways
// alias_of_records finds a match add up the same terms of both addresses,
// so two accesses that both have a key match only when the keys are
// equal. None when the address does not split, or alias traces are on
// (they list every pair asked).
struct Match_Key {
  const void *symbol = nullptr;
  const CNode *pointer_base = nullptr;
  const CNode *index[2] = {nullptr, nullptr};
  int64_t offset = 0;
  int64_t size = 0;
  bool operator<(const Match_Key &o) const;
  bool operator==(const Match_Key &o) const;
};
bool match_key(const Mem_Access &m, Match_Key *k);

// 0 or ALIAS_INTERFERE.
int objects_interfere(const Mem_Object &a, const CNode *p, const Mem_Access &mp, const CNode *t,
                      const Mem_Access &mt, const Mem_Object &b);
int type_alias_test(const Mem_Access &mt, const Mem_Access &mp);
// Whether an access of type b can lie inside an object of type a.
int type_contains(const TY *a, const TY *b, int depth);

// Whether the order of two memory nodes matters.
bool mem_nodes_conflict(const CNode *a, const CNode *b);

// Walking back from the node before `start`, the first memory node whose
// alias result with n and access kind meet the masks: bit 4r+k of `masks`
// fails the search, bit 16+4r+k ends it with that node, bit 3 keeps it in
// the starting block.
const CNode *prev_matching_mem_node(const CNode *start, const CNode *n, uint32_t masks);

bool is_plain_load(int opcode);
bool is_plain_store(int opcode);
bool is_load_or_store(int opcode);

// Drops the containment cache (per routine).
void reset_alias_state();
