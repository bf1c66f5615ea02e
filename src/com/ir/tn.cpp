#include "com/ir/tn.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "com/ir/acir.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/driver/context.h"
#include "com/driver/errors.h"
#include "com/driver/memmgt.h"
#include "com/driver/pages_vector.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/driver/trace.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"
#include "com/ir/key_index.h"

bool IR_Building_Stage = true;
uint32_t Cur_Def_Stamp;

constexpr int INS_SLOTS = 1013;
// The instructions entered for reuse. Their order of entry decides which
// of several equal ones a look-up finds (the first): the table of fixed
// size the design names, chained to more of its kind when full, kept equal
// instructions along one probe sequence in that order, and made a routine
// of a hundred thousand instructions probe a hundred tables on every
// look-up. Here they are listed by a key that equal instructions share
// (commuted operands included), each list in order of entry. The entered
// instructions do not change while they are looked up: the IR builder
// looks them up; later phases rework instructions in place but make their
// new ones with force_new.
struct INS_Table {
  mem_pages_vector<INS *> entries;
  mem_pages_vector<uint64_t> keys;  // parallel to entries
  // The same entries by key and source-tree hash, for the look-ups that
  // also compare source trees: many instructions can share operands and
  // differ only in their trees (the loads of one temporary for every call
  // of a long chain), and walking them all on each look-up was quadratic.
  // Until a look-up meets such a run of instructions, those look-ups walk
  // the entries of their key and compare the trees: the tree hash, a walk
  // of up to 64 nodes, was the most of a look-up in a long expression of
  // distinct operations. Both find the first equal entry in order of entry.
  mem_pages_vector<uint64_t> tree_keys;  // parallel to entries while by_trees
  Key_Index by_key, by_tree;
  // Entries already listed in by_key and by_tree: an index is brought up to
  // date when a look-up needs it (a routine's look-ups nearly all use one
  // of them, and keeping both cost time and memory per instruction).
  uint32_t keyed = 0, tree_keyed = 0;
  bool by_trees = false;
  void clear() {
    entries.clear();
    keys.clear();
    tree_keys.clear();
    by_key.clear();
    by_tree.clear();
    keyed = tree_keyed = 0;
    by_trees = false;
  }
  void add(uint64_t key, uint64_t tree_key, INS *ins) {
    entries.push_back(ins);
    keys.push_back(key);
    if (by_trees) tree_keys.push_back(tree_key);
  }
  const Key_Index &index(bool trees) {
    if (trees) {
      while (tree_keyed < entries.size()) by_tree.add(tree_keys, tree_keyed++);
      return by_tree;
    }
    while (keyed < entries.size()) by_key.add(keys, keyed++);
    return by_key;
  }
  void start_tree_index();
};

uint64_t tree_key_of(uint64_t key, const INS *ins) {
  return key ^ (Tree_Hash(ins->source) * 0xC2B2AE3D27D4EB4Full + 0x165667B19E3779F9ull);
}

// The tree keys of the entries so far; from here on every entry gets its
// key as it is entered.
void INS_Table::start_tree_index() {
  by_trees = true;
  tree_keys.clear();
  tree_keys.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) tree_keys.push_back(tree_key_of(keys[i], entries[i]));
}

uint64_t ins_key(const INS *ins) {
  uint64_t sum = 0, mix = 0;
  for (int i = 0; i < ins->count; ++i) {
    const uint64_t v = (uint64_t)(uintptr_t)ins->ops[i];
    sum += v;
    mix ^= v * 0x9E3779B97F4A7C15ull;
  }
  const uint64_t op = (uint64_t)(uint32_t)ins->opcode + (uint64_t)(uint32_t)Commute_Op(ins->opcode);
  return (op * 0xFF51AFD7ED558CCDull) ^ ((uint64_t)ins->count << 56) ^ sum ^ (mix >> 7);
}

struct Lit_Link {
  Lit_Link *next;
  TN *tn;
  uint32_t key;  // the hash it was entered under
};
struct Sym_Lit_Link {
  Sym_Lit_Link *next;
  int32_t length;
  TN *tn;
  uint32_t key;
};

namespace {

void site(int line) { SET_ERROR_SITE("tn", line); }

constexpr int LIT_BUCKETS = 83;
constexpr int TN_START_CAPACITY = 207;
constexpr int LIT_START_CAPACITY = 32;

TN_Stats stats;
int64_t sym_buckets_used, sym_literals_made;
// The statistics count the symbol literals' chains as LIT_BUCKETS chains
// by Sym_Lit_Hash; the tables themselves grow (see literal_link_added).
bool sym_bucket_seen[LIT_BUCKETS];

// A routine with a hundred thousand constants or labels (a big switch)
// would walk chains of a thousand literals on every look-up: the literal
// tables start with LIT_BUCKETS chains and grow to keep chains short,
// symbols hashed on their whole name. A grown table is laid out as if it
// had had its size from the start: literals of one key keep their order.
uint32_t sym_key(const char *name, size_t length) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < length; ++i) h = (h ^ (uint8_t)name[i]) * 16777619u;
  return h;
}

[[noreturn]] void literal_tables_exhausted() {
  SET_ERROR_SITE("tn", __LINE__);
  Fatal_Error("Out of memory for %s.", "literal table");
}

void alloc_literal_tables(PU_IR &p, int32_t buckets) {
  p.value_hash = (Lit_Link **)mem_heap_calloc((size_t)buckets, sizeof(Lit_Link *));
  p.sym_hash = (Sym_Lit_Link **)mem_heap_calloc((size_t)buckets, sizeof(Sym_Lit_Link *));
  if (!p.value_hash || !p.sym_hash) literal_tables_exhausted();
  p.lit_buckets = buckets;
}

template <typename Link>
Link **rechained(Link **old, int32_t old_buckets, int32_t buckets) {
  Link **table = (Link **)mem_heap_calloc((size_t)buckets, sizeof(Link *));
  if (!table) literal_tables_exhausted();
  std::vector<Link **> tails((size_t)buckets);
  for (int32_t b = 0; b < buckets; ++b) tails[(size_t)b] = &table[b];
  for (int32_t b = 0; b < old_buckets; ++b) {
    for (Link *l = old[b]; l;) {
      Link *next = l->next;
      Link **&tail = tails[l->key % (uint32_t)buckets];
      l->next = nullptr;
      *tail = l;
      tail = &l->next;
      l = next;
    }
  }
  return table;
}

void literal_link_added(PU_IR &p, int32_t *links) {
  if (++*links <= 4 * p.lit_buckets) return;
  const int32_t old = p.lit_buckets, buckets = old * 4 + 1;
  Lit_Link **values = rechained(p.value_hash, old, buckets);
  Sym_Lit_Link **syms = rechained(p.sym_hash, old, buckets);
  mem_heap_free(p.value_hash);
  mem_heap_free(p.sym_hash);
  p.value_hash = values;
  p.sym_hash = syms;
  p.lit_buckets = buckets;
}

bool (*op_desc_reader)(int, Op_Desc_View *);

bool op_desc(int opcode, Op_Desc_View *v) {
  *v = Op_Desc_View{};
  return op_desc_reader && op_desc_reader(opcode, v) && v->active;
}

void out_of_memory(const char *what) {
  site(__LINE__);
  Fatal_Error("Out of memory for %s.", what);
}

void grow_tn_tables(int32_t needed) {
  PU_IR &p = PU();
  // Grown by half again (at least 1000) so that a routine of many TNs costs
  // a few copies of the table, not one per thousand TNs.
  int64_t cap = p.tn_capacity + std::max<int64_t>(1000, p.tn_capacity / 2);
  if (cap < needed) cap = needed;
  if (cap > 0x7ffffff8) cap = 0x7ffffff8;
  TN **t = (TN **)clear_realloc_n((size_t)cap + 1, sizeof(TN *), p.tn_table, (size_t)p.tn_capacity + 1);
  if (!t) out_of_memory("TN table");
  uint32_t *s = (uint32_t *)clear_realloc_n((size_t)cap + 1, sizeof(uint32_t), p.tn_stamp, (size_t)p.tn_capacity + 1);
  if (!s) out_of_memory("TN redef table");
  p.tn_table = t;
  p.tn_stamp = s;
  p.tn_capacity = (int32_t)cap;
}

void append_literal(TN *tn) {
  PU_IR &p = PU();
  if (p.lit_capacity < p.lit_count) {
    int32_t cap = p.lit_capacity * 2;
    TN **l = (TN **)clear_realloc_n((size_t)cap + 1, sizeof(TN *), p.lit_list, (size_t)p.lit_capacity + 1);
    if (!l) out_of_memory("literal TN table");
    p.lit_list = l;
    p.lit_capacity = cap;
  }
  p.lit_list[p.lit_count++] = tn;
  ++stats.literals;
}

// Makes a TN from New_TN and turns it into a literal: number 1, TN-table
// slot 1, and the ordinary number handed back.
TN *new_literal_tn(int size, uint32_t flags) {
  PU_IR &p = PU();
  TN *tn = New_TN(size, false, false);
  --p.next_tn_number;
  tn->flags |= flags;
  tn->number = 1;
  p.tn_table[1] = tn;
  return tn;
}

int align_code_for_size(int size) {
  switch (size) {
    case 8: return 3;
    case 4: return 2;
    case 2: return 1;
    default: return 0;
  }
}

}  // namespace

void Install_Op_Desc_Reader(bool (*reader)(int, Op_Desc_View *)) { op_desc_reader = reader; }

bool Target_Offers_Op(int opcode) {
  Op_Desc_View v;
  return op_desc(opcode, &v);
}
const TN_Stats &TN_Statistics() { return stats; }

void Set_TN_Align_Code(TN *tn, int code) {
  tn->flags = (tn->flags & ~TN_ALIGN_MASK) | ((uint32_t)code << TN_ALIGN_SHIFT);
}

void Init_TN_Tables() {
  PU_IR &p = PU();
  p.commuted_match = Query_Trace_Flag(-6, 39) != 0;
  if (Cur_CU && p.tns_made > Cur_CU->max_tns) Cur_CU->max_tns = p.tns_made;
  p.tns_made = 0;
  p.ins_number = 0;
  if (p.tn_table) {
    std::memset(p.tn_table, 0, sizeof(TN *) * ((size_t)p.tn_capacity + 1));
    std::memset(p.tn_stamp, 0, sizeof(uint32_t) * ((size_t)p.tn_capacity + 1));
  } else {
    p.tn_table = (TN **)mem_heap_calloc(TN_START_CAPACITY + 1, sizeof(TN *));
    p.tn_stamp = (uint32_t *)mem_heap_calloc(TN_START_CAPACITY + 1, sizeof(uint32_t));
    p.tn_capacity = TN_START_CAPACITY;
  }
  p.next_tn_number = 2;
  if (p.lit_list) {
    std::memset(p.lit_list, 0, sizeof(TN *) * ((size_t)p.lit_capacity + 1));
  } else {
    p.lit_list = (TN **)mem_heap_calloc(LIT_START_CAPACITY + 1, sizeof(TN *));
    p.lit_capacity = LIT_START_CAPACITY;
  }
  Lit_TN_Rehash(nullptr);
  if (sym_literals_made) {
    int32_t pct = (int32_t)(sym_buckets_used * 100 / LIT_BUCKETS);
    int32_t avg = sym_buckets_used ? (int32_t)((sym_literals_made + sym_buckets_used / 2) / sym_buckets_used) : 0;
    stats.max_bucket_percent = std::max(stats.max_bucket_percent, pct);
    stats.max_chain_avg = std::max(stats.max_chain_avg, avg);
  }
  sym_buckets_used = sym_literals_made = 0;
  p.lit_count = 1;
  if (!p.ins_tables) p.ins_tables = new INS_Table;
  p.ins_tables->clear();
}

void Release_TN_Tables(PU_IR &ir) {
  mem_heap_free(ir.tn_table);
  mem_heap_free(ir.tn_stamp);
  mem_heap_free(ir.lit_list);
  mem_heap_free(ir.value_hash);
  mem_heap_free(ir.sym_hash);
  delete ir.ins_tables;
  ir.tn_table = nullptr;
  ir.tn_stamp = nullptr;
  ir.tn_capacity = 0;
  ir.lit_list = nullptr;
  ir.lit_capacity = 0;
  ir.value_hash = nullptr;
  ir.sym_hash = nullptr;
  ir.lit_buckets = 0;
  ir.ins_tables = nullptr;
}

TN *New_TN(int size, bool is_float, bool is_vector) {
  PU_IR &p = PU();
  if (!p.tn_table) Init_TN_Tables();
  TN *tn = (TN *)mem_alloc_pu_uncleared(sizeof(TN));
  *tn = TN{};
  tn->flags = (uint32_t)align_code_for_size(size) << TN_ALIGN_SHIFT;
  if (is_float) tn->flags |= TN_FLOAT;
  if (is_vector) tn->flags |= TN_VECTOR;
  tn->number = p.next_tn_number;
  if (compiler_params[8].given && compiler_params[8].value == tn->number) tn->flags |= TN_VOLATILE;
  tn->size = (int16_t)size;
  if (p.tn_capacity < tn->number) grow_tn_tables(tn->number);
  p.tn_table[tn->number] = tn;
  if (++p.next_tn_number > 0x7ffffff7) {
    site(__LINE__);
    const char *name = Cur_PU_Name();
    Internal_Error("Program unit %s is too big.", name ? name : "");
  }
  ++stats.tns_run;
  ++p.tns_made;
  return tn;
}

TN *Gen_Lit_TN(int32_t value, int size) {
  PU_IR &p = PU();
  if (!p.value_hash) Lit_TN_Rehash(nullptr);
  Lit_Link *&head = p.value_hash[(uint32_t)value % (uint32_t)p.lit_buckets];
  Lit_Link *prev = nullptr;
  for (Lit_Link *l = head; l; prev = l, l = l->next) {
    TN *tn = l->tn;
    if (tn->value == value && tn->size == size && !(tn->flags & TN_FLOAT)) {
      if (prev) {
        prev->next = l->next;
        l->next = head;
        head = l;
      }
      return tn;
    }
  }
  TN *tn = new_literal_tn(size, TN_LIT | TN_HAS_VALUE);
  tn->value = value;
  Lit_Link *l = (Lit_Link *)mem_alloc_local(sizeof(Lit_Link));
  l->tn = tn;
  l->key = (uint32_t)value;
  l->next = head;
  head = l;
  literal_link_added(p, &p.value_links);
  append_literal(tn);
  return tn;
}

uint32_t Sym_Lit_Hash(const char *name) {
  size_t n = std::strlen(name);
  auto b = [&](size_t i) { return (uint32_t)(int32_t)(int8_t)name[i]; };
  uint32_t h = b(0);
  if (n <= 9) {
    for (size_t i = 1; i < n; ++i) h = h * 17 + b(i);
  } else {
    const size_t idx[] = {1, 2, n / 2 - 1, n / 2, n / 2 + 1, n - 3, n - 2, n - 1};
    for (size_t i : idx) h = h * 17 + b(i);
  }
  return h % LIT_BUCKETS;
}

TN *Gen_Sym_Lit_TN(const char *name, bool always_new) {
  PU_IR &p = PU();
  if (!p.sym_hash) Lit_TN_Rehash(nullptr);
  int32_t len = (int32_t)std::strlen(name);
  const uint32_t key = sym_key(name, (size_t)len);
  Sym_Lit_Link *&head = p.sym_hash[key % (uint32_t)p.lit_buckets];
  if (!always_new) {
    Sym_Lit_Link *prev = nullptr;
    for (Sym_Lit_Link *l = head; l; prev = l, l = l->next)
      if (l->length == len && std::memcmp(l->tn->sym, name, (size_t)len) == 0) {
        if (prev) {
          prev->next = l->next;
          l->next = head;
          head = l;
        }
        return l->tn;
      }
  }
  TN *tn = new_literal_tn(4, TN_LIT);
  char *copy = (char *)mem_alloc_local((size_t)len + 1);
  std::memcpy(copy, name, (size_t)len + 1);
  tn->sym = copy;
  Sym_Lit_Link *l = (Sym_Lit_Link *)mem_alloc_local(sizeof(Sym_Lit_Link));
  l->tn = tn;
  l->length = len;
  l->key = key;
  bool &seen = sym_bucket_seen[Sym_Lit_Hash(name)];
  if (!seen) ++sym_buckets_used;
  seen = true;
  l->next = head;
  head = l;
  literal_link_added(p, &p.sym_links);
  ++sym_literals_made;
  ++stats.sym_literals;
  append_literal(tn);
  return tn;
}

void Lit_TN_Rehash(TN *tn) {
  PU_IR &p = PU();
  if (!tn) {
    // Grown tables go back to their first size: the next routine may be small.
    if (p.value_hash && p.lit_buckets != LIT_BUCKETS) {
      mem_heap_free(p.value_hash);
      mem_heap_free(p.sym_hash);
      p.value_hash = nullptr;
      p.sym_hash = nullptr;
    }
    if (!p.value_hash) alloc_literal_tables(p, LIT_BUCKETS);
    std::memset(p.value_hash, 0, sizeof(Lit_Link *) * LIT_BUCKETS);
    std::memset(p.sym_hash, 0, sizeof(Sym_Lit_Link *) * LIT_BUCKETS);
    std::memset(sym_bucket_seen, 0, sizeof sym_bucket_seen);
    p.value_links = p.sym_links = 0;
    return;
  }
  if (!(tn->flags & TN_LIT)) return;
  if (tn->flags & TN_HAS_VALUE) {
    Lit_Link *l = (Lit_Link *)mem_alloc_local(sizeof(Lit_Link));
    Lit_Link *&head = p.value_hash[(uint32_t)tn->value % (uint32_t)p.lit_buckets];
    l->tn = tn;
    l->key = (uint32_t)tn->value;
    l->next = head;
    head = l;
    literal_link_added(p, &p.value_links);
  } else {
    Sym_Lit_Link *l = (Sym_Lit_Link *)mem_alloc_local(sizeof(Sym_Lit_Link));
    const int32_t len = (int32_t)std::strlen(tn->sym);
    l->key = sym_key(tn->sym, (size_t)len);
    Sym_Lit_Link *&head = p.sym_hash[l->key % (uint32_t)p.lit_buckets];
    sym_bucket_seen[Sym_Lit_Hash(tn->sym)] = true;
    l->tn = tn;
    l->length = len;
    l->next = head;
    head = l;
    literal_link_added(p, &p.sym_links);
  }
}

XTN *Attach_XTN(TN *tn, void *object) {
  XTN *x = (XTN *)mem_alloc_local(sizeof(XTN));
  x->object = object;
  tn->xtn = x;
  tn->flags |= TN_XTN;
  return x;
}

TN *TN_By_Number(int32_t n) {
  PU_IR &p = PU();
  return n >= 0 && n <= p.tn_capacity && p.tn_table ? p.tn_table[n] : nullptr;
}

uint32_t &TN_Stamp(int32_t n) { return PU().tn_stamp[n]; }
int32_t Next_TN_Number() { return PU().next_tn_number; }
int32_t Literal_Count() { return PU().lit_count; }
TN *Literal_TN(int32_t i) { return i >= 1 && i < PU().lit_count ? PU().lit_list[i] : nullptr; }

// ---- the instruction table ------------------------------------------------------

uint32_t INS_Hash(const INS *ins) {
  uint32_t h = (uint32_t)ins->opcode + (uint32_t)Commute_Op(ins->opcode);
  for (int i = 0; i < ins->count; ++i) h += (uint32_t)(uintptr_t)ins->ops[i];
  return (h & 0x7fffffff) % INS_SLOTS;
}

bool INS_Equal(const INS *t, const INS *p, bool compare_trees) {
  if (t->opcode == p->opcode && t->count == p->count) {
    for (int i = 0; i < t->count; ++i)
      if (t->ops[i] != p->ops[i]) return false;
    return !compare_trees || Trees_Equal(t->source, p->source);
  }
  if (PU().commuted_match && !compare_trees && t->count == 2 && p->count == 2 &&
      Commute_Op(t->opcode) == p->opcode && t->ops[0] == p->ops[1] && t->ops[1] == p->ops[0])
    return true;
  return false;
}

INS *Copy_INS_Into_Table(const INS *p, int size) {
  INS *ins = Gen_INS(p->count);
  ins->opcode = p->opcode;
  ins->source = p->source;
  for (int i = 0; i < p->count; ++i) ins->ops[i] = p->ops[i];
  New_INS_Result_TN(size, ins);
  ins->number = ++PU().ins_number;
  return ins;
}

void Release_INS_Table() {
  PU_IR &pu = PU();
  delete pu.ins_tables;
  pu.ins_tables = nullptr;
}

INS *Find_Or_Enter_INS(INS *p, int size, int *new_flag, bool compare_trees) {
  PU_IR &pu = PU();
  if (new_flag) *new_flag = 0;
  ++stats.lookups;
  if (!pu.ins_tables) pu.ins_tables = new INS_Table;
  INS_Table &table = *pu.ins_tables;
  const uint64_t key = ins_key(p);
  // Entries of one key that may differ only in their trees before the
  // look-ups go by tree keys.
  constexpr uint32_t short_run = 8;
  uint64_t tree_key = 0;
  bool by_trees = compare_trees && table.by_trees;
look_up:
  if (by_trees) tree_key = tree_key_of(key, p);
  const Key_Index &by = table.index(by_trees);
  const uint32_t first = by_trees ? by.first(table.tree_keys, tree_key) : by.first(table.keys, key);
  uint32_t unequal = 0;
  for (uint32_t entry = first; entry; entry = by.next[entry - 1]) {
    const uint32_t index = entry - 1;
    if (table.keys[index] != key) continue;
    INS *e = table.entries[index];
    if (!INS_Equal(e, p, compare_trees)) {
      if (compare_trees && !by_trees && ++unequal > short_run) {
        table.start_tree_index();
        by_trees = true;
        goto look_up;
      }
      continue;
    }
    if (!new_flag) return e;
    TN *r = e->result;
    if (r && (r->flags & TN_LIVE) &&
        ((r->flags & TN_VOLATILE_MEM) ||
         (IR_Building_Stage && !(r->flags & TN_INVARIANT) && TN_Stamp(r->number) != Cur_Def_Stamp))) {
      INS *fresh = Gen_INS(p->count);
      fresh->opcode = p->opcode;
      fresh->source = p->source;
      for (int i = 0; i < p->count; ++i) fresh->ops[i] = p->ops[i];
      fresh->number = 0;
      New_INS_Result_TN(size, fresh);
      Irb_Record_INS(fresh);
      *new_flag = 1;
      if (IR_Building_Stage && fresh->result) TN_Stamp(fresh->result->number) = Cur_Def_Stamp;
      return fresh;
    }
    if (IR_Building_Stage && r) TN_Stamp(r->number) = Cur_Def_Stamp;
    ++stats.reuses;
    return e;
  }
  if (!new_flag) return nullptr;
  INS *ins = Copy_INS_Into_Table(p, size);
  if (table.by_trees && !by_trees) tree_key = tree_key_of(key, p);
  table.add(key, tree_key, ins);
  *new_flag = 1;
  if (IR_Building_Stage && ins->result) TN_Stamp(ins->result->number) = Cur_Def_Stamp;
  return ins;
}

// ---- result attributes ---------------------------------------------------------------

namespace {

// The float and vector questions about an operation's result, given its
// descriptor (`active` as op_desc answered): a new result TN asks both, and
// reading the descriptor once for them was a tenth of making the TN.
bool result_is_float(const ND *source, int opcode, bool active, const Op_Desc_View &v) {
  switch (opcode) {
    case OP_MERGE: case OP_LOAD: case OP_LOADDOUBLE: case OP_LOADDOUBLE_SCALED: case OP_LOAD_SCALED:
    case OP_COPY: case OP_REGCOPY: case OP_CALL: case OP_CALL2: case OP_PLACEHOLDER: case OP_UCOPY:
    case OP_MACHINE: case TO_VIRTCALL: case OP_VECTORTOSCALAR: {
      if (!source) return false;
      TY *ty = Tree_TY(source);
      if (opcode == OP_CALL && ty && ty->kind == KIND_POINTER && TY_pointee(ty)) ty = TY_pointee(ty);
      return Is_Float_TY(ty);
    }
    case OP_VMACHINE:
      return false;
    // The address parts of a memory access carry the access as their
    // source tree; an address is an integer whatever the type it reaches.
    case OP_LOADHI: case OP_UADD: case OP_IADD: case OP_ZEXT48: case OP_ILDLIT:
      return false;
    default:
      break;
  }
  if (active && v.has_float_class) return v.is_float;
  return source && Is_Float_Tree(source);
}

bool result_is_vector(int opcode, bool active, const Op_Desc_View &v) {
  if (active && v.is_vector) return true;
  switch (opcode) {
    case OP_MERGE: case OP_LOAD: case OP_LOADDOUBLE: case OP_LOADDOUBLE_SCALED: case OP_LOAD_SCALED:
    case OP_COPY: case OP_REGCOPY: case OP_CALL: case OP_CALL2: case OP_PLACEHOLDER: case OP_UCOPY:
    case OP_MACHINE: case TO_VIRTCALL: case OP_VECTORTOSCALAR: case OP_VMACHINE: case OP_LOADQUAD:
      return false;
    case OP_LOADVU: case OP_LOADVFPUQ: case OP_LOADVFPUM:
      return true;
    default:
      break;
  }
  auto in = [&](int lo, int hi) { return opcode >= lo && opcode <= hi; };
  return in(OP_VFLTSS, OP_VSEL) || in(OP_VRECIPESS, OP_VRSQRTSSS) || in(OP_VFABSSS, OP_VINEGMPY_ADD) ||
         in(OP_VILT, OP_VUGE) || in(OP_VUADD1, OP_VLDLIT);
}

}  // namespace

bool Op_Result_Is_Float(const ND *source, int opcode) {
  Op_Desc_View v;
  const bool active = op_desc(opcode, &v);
  return result_is_float(source, opcode, active, v);
}

bool Op_Result_Is_Vector(int opcode) {
  Op_Desc_View v;
  const bool active = op_desc(opcode, &v);
  return result_is_vector(opcode, active, v);
}

void Op_Result_Kind(const ND *source, int opcode, bool *is_float, bool *is_vector) {
  Op_Desc_View v;
  const bool active = op_desc(opcode, &v);
  *is_float = result_is_float(source, opcode, active, v);
  *is_vector = result_is_vector(opcode, active, v);
}

TN *New_INS_Result_TN(int size, INS *ins) {
  Op_Desc_View v;
  const bool active = op_desc(ins->opcode, &v);
  bool is_float;
  if (ins->opcode == OP_SPLIT) is_float = ins->count > 0 && ins->ops[0] && (ins->ops[0]->flags & TN_FLOAT);
  else is_float = result_is_float(ins->source, ins->opcode, active, v);
  TN *tn = New_TN(size, is_float, result_is_vector(ins->opcode, active, v));
  ins->result = tn;
  tn->definer = ins;
  if (active && v.memory) {
    int a = std::min(size, v.access_bits / 8);
    if (a > 1) {
      bool unaligned = ins->source && ((Tree_TY(ins->source) && TY_is_unaligned(Tree_TY(ins->source))) ||
                                       tree_is_unaligned(ins->source) != 0);
      if (unaligned) {
        tn->flags |= TN_UNALIGNED;
        Set_TN_Align_Code(tn, 0);
      } else {
        Set_TN_Align_Code(tn, a == 2 ? 1 : a == 4 ? 2 : a == 8 ? 3 : 4);
      }
    }
  }
  if (Volatile_Types_Seen || Volatility_Options) {
    if (active && v.memory && v.load_class && ins->source && Is_Volatile_Access(ins->source)) {
      tn->flags |= TN_VOLATILE | TN_VOLATILE_MEM;
    } else {
      for (int i = 0; i < ins->count; ++i)
        if (ins->ops[i] && (ins->ops[i]->flags & TN_VOLATILE_MEM)) tn->flags |= TN_VOLATILE_MEM;
    }
  }
  return tn;
}

int tree_is_unaligned(const ND *t) {
  // The walk below asks the type of every level of the access.
  Tree_TY_Memo memo;
  if (t && t->opcode == TO_LET && t->nkids > 0) t = &t->kids[0];
  if (!t || Is_Const_Node(t)) return 0;
  TY *top = Tree_TY(t);
  const int32_t c = top ? top->size : 0;
  if (c == 1) return 0;
  int64_t sum = 0;
  bool known = true, under = false;
  int32_t final_align = -1;
  for (int guard = 0; guard < 100000; ++guard) {
    if (!t) {
      final_align = -1;
      break;
    }
    TY *ty = Tree_TY(t);
    if (ty && (TY_is_unaligned(ty) || ty->align < c)) under = true;
    const int op = t->opcode;
    if (op == TK_ID) {
      const ST *st = t->st;
      if (st && ST_class(st) == CLASS_FUNC) return 2;
      if (st && st->base && Is_Frame_Or_Data_Base(st->base)) {
        sum += st->ofst;
        final_align = 16;
      } else {
        final_align = ty && !TY_is_unaligned(ty) ? ty->align : -1;
      }
      break;
    }
    if (op == TK_REAL_CONST || op == TK_DOUBLE_CONST || op == TK_QUAD_CONST) return 0;
    if (op == TO_ADDR || op == TO_DEREF) {
      final_align = ty ? ty->align : -1;
      break;
    }
    const ND *next = nullptr;
    switch (op) {
      case TO_ARRAYELT: {
        const Array_Rec *a = TY_array(Tree_TY(t->nkids ? &t->kids[0] : nullptr));
        bool all = a && (int32_t)t->nkids - 1 == a->ndims;
        for (int32_t i = 0; all && i < a->ndims; ++i) {
          TCON idx, lo, st;
          if (!Is_Const_Node(&t->kids[i + 1], &idx) || !a->dims[i].lower || !a->dims[i].stride ||
              !Is_Const_Node(a->dims[i].lower, &lo) || !Is_Const_Node(a->dims[i].stride, &st)) {
            all = false;
            break;
          }
          sum += ((int64_t)Targ_To_Host(idx) - Targ_To_Host(lo)) * Targ_To_Host(st);
        }
        if (!all) known = false;
        next = t->nkids ? &t->kids[0] : nullptr;
        break;
      }
      case TO_MOS:
        if (t->nkids == 2 && t->kids[1].fld) sum += t->kids[1].fld->ofst;
        next = t->nkids ? &t->kids[0] : nullptr;
        break;
      case TO_TAS:
        next = t->nkids > 1 ? &t->kids[1] : nullptr;
        break;
      case TO_BYTE1: case TO_BYTE2: case TO_BYTE4: case TO_BYTE4F: case TO_BYTE8: case TO_BYTE8F:
      case TO_BYTE16: {
        TCON off;
        if (t->nkids > 1 && Is_Const_Node(&t->kids[1], &off)) sum += Targ_To_Host(off);
        else known = false;
        next = t->nkids ? &t->kids[0] : nullptr;
        break;
      }
      case OP_MACHINE: case OP_VMACHINE:
        next = Irb.placeholder;
        break;
      default:
        if ((op >= TO_TAS_INT && op <= TO_TAS_R8) || op == TO_TAS_CHAR1 || op == TO_TAS_I1 ||
            op == TO_TAS_L16 || op == TO_TAS_I16) {
          next = t->nkids ? &t->kids[0] : nullptr;
          break;
        }
        site(__LINE__);
        Internal_Error("Can not handle %s in tree_is_unaligned", Op_Name(op));
    }
    t = next;
  }
  if (!under) return 0;
  if (!known || final_align < 0) return 1;
  if (c == 0 || final_align < c || sum % c != 0) return 2;
  return 0;
}
