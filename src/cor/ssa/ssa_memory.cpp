// Memory-access records of the SSA graph's loads, stores and calls, and
// the per-routine table of named base records.
#include "cor/ssa/ssa_memory.h"

#include <cstring>
#include <deque>
#include <new>
#include <unordered_map>
#include <unordered_set>

#include "com/ir/acir.h"
#include "com/ir/be_types.h"
#include "com/ir/opcodes.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"
#include "com/irb/irb.h"
#include "cor/cg/expand.h"
#include "cor/ssa/ssa_graph.h"

namespace {

struct Access_Path {
  const TY *root = nullptr;
  int64_t lo = 0, hi = 0;
  bool exact = false;  // [lo, hi) is the member itself, not an array holding it
  int64_t size = 0;     // the size of what the path names
};

struct Source_Facts {
  TY *type = nullptr;
  TY *through_union = nullptr;
  Access_Path path;
  bool restrict_pointer = false;
  const ST *object = nullptr;  // the named variable the lvalue selects from
  bool assignment = false;     // the source is an assignment (its lvalue is kid 0)
};

struct Base_Table {
  std::deque<Mem_Base> records;
  Mem_Base *buckets[256] = {};
  int32_t serial = 0;
  const Mem_Base *special[4] = {};
  // The accessed type and access path of each source tree asked about.
  std::unordered_map<const ND *, Source_Facts> sources;
};
Base_Table table;

uint32_t rotl(uint32_t x, int n) { return x << n | x >> (32 - n); }

bool name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
         c == '$';
}

// The lowest set bit of v, at most 32 (32 for zero).
int32_t lowest_bit(uint32_t v) {
  if (v == 0) return 32;
  uint32_t b = v & (~v + 1);
  return b > 32 ? 32 : (int32_t)b;
}

Mem_Base *find_or_make(const std::string &name, uint32_t hash, bool *made) {
  for (Mem_Base *r = table.buckets[hash & 255]; r; r = r->next)
    if (r->hash == hash && !(r->flags & MB_INT_LITERAL) && r->name == name) {
      *made = false;
      return r;
    }
  table.records.emplace_back();
  Mem_Base *r = &table.records.back();
  r->name = name;
  r->hash = hash;
  r->serial = ++table.serial;
  r->next = table.buckets[hash & 255];
  table.buckets[hash & 255] = r;
  *made = true;
  return r;
}

struct Access_Shape {
  int kind, size, value, addr, addr2;
};

// The loads and stores the records describe: kind, size and kid indices.
bool access_shape(int opcode, Access_Shape *s) {
  switch (opcode) {
    case OP_LOAD: case OP_LOADVFPUS: case OP_LOADV4: case OP_TOUCH: *s = {ACCESS_LOAD, 4, -1, 0, 1}; return true;
    case OP_LOADBYTE: case OP_LOADUBYTE: case OP_LOADV1: *s = {ACCESS_LOAD, 1, -1, 0, 1}; return true;
    case OP_LOADHALF: case OP_LOADUHALF: case OP_LOADFPHALF: case OP_LOADV2: *s = {ACCESS_LOAD, 2, -1, 0, 1}; return true;
    case OP_LOADDOUBLE: case OP_LOADV8: *s = {ACCESS_LOAD, 8, -1, 0, 1}; return true;
    case OP_LOADQUAD: case OP_LOADVU: case OP_LOADVI: case OP_LOADVFPUQ: case OP_LOADV: case OP_LOADVR:
      *s = {ACCESS_LOAD, 16, -1, 0, 1};
      return true;
    case OP_LOADVFPUM: *s = {ACCESS_LOAD, 64, -1, 0, 1}; return true;
    case OP_LOADV64: *s = {ACCESS_LOAD, 0, -1, 0, 1}; return true;
    case OP_STORE: case OP_STOREV4: case OP_STOREFW: *s = {ACCESS_STORE, 4, 0, 1, 2}; return true;
    case OP_STOREBYTE: case OP_STOREUBYTE: case OP_STOREV1: *s = {ACCESS_STORE, 1, 0, 1, 2}; return true;
    case OP_STOREHALF: case OP_STOREUHALF: case OP_STOREFPHALF: case OP_STOREV2: *s = {ACCESS_STORE, 2, 0, 1, 2}; return true;
    case OP_STOREDOUBLE: case OP_STOREV8: *s = {ACCESS_STORE, 8, 0, 1, 2}; return true;
    case OP_STOREQUAD: *s = {ACCESS_STORE, 16, 0, 1, 2}; return true;
    case OP_STOREV64: *s = {ACCESS_STORE, 0, 0, 1, 2}; return true;
    default: return false;
  }
}

// Operations that never touch memory (literal loads read constant data).
bool memory_free(int opcode) {
  if (integer_opcode(opcode)) return true;
  switch (opcode) {
    case OP_COPY: case OP_LOADLO: case OP_LOADADDR: case OP_FLDLIT: case OP_DLDLIT: case OP_LLDLIT: case OP_VLDLIT:
      return true;
    default:
      return false;
  }
}

bool name_has(const char *name, const char *part) { return name && std::strstr(name, part); }

bool is_frame_pointer_leaf(const CNode *n) {
  if (!n || n->kind != NODE_LIT || !n->tn) return false;
  const Irb_PU_TNs &p = Irb_TNs();
  return n->tn == p.stack || n->tn == p.frame || n->tn == p.base_frame;
}

bool int_literal(const CNode *n, int32_t *v) {
  if (!n || n->kind != NODE_LIT || !n->tn || !(n->tn->flags & TN_LIT) || !(n->tn->flags & TN_HAS_VALUE)) return false;
  *v = n->tn->value;
  return true;
}

const char *symbol_literal(const CNode *n) {
  if (!n || n->kind != NODE_LIT || !n->tn || !(n->tn->flags & TN_LIT) || (n->tn->flags & TN_HAS_VALUE)) return nullptr;
  return n->tn->sym;
}

// A leaf or node that the address walk takes as the pointer itself.
bool free_pointer_node(const CNode *n) {
  if (n->kind == NODE_LIVE_IN || n->kind == NODE_EXPOSED) return true;
  if (n->kind == NODE_LIT) return !(n->tn && (n->tn->flags & TN_LIT));
  if (n->kind == NODE_INS) {
    Access_Shape s;
    return access_shape(n->opcode, &s) && s.kind == ACCESS_LOAD;
  }
  return false;
}

bool looked_through(int opcode) {
  return opcode == OP_ILDLIT || opcode == OP_COPY || opcode == OP_COPY4Z || opcode == OP_ZEXT48 || opcode == OP_LOADLO;
}

void decompose_address(const CNode *a, const CNode *b, Mem_Access &m) {
  m.decomposed = false;
  m.symbol = nullptr;
  m.pointer_base = nullptr;
  m.index[0] = m.index[1] = nullptr;
  m.offset = 0;
  const CNode *work[8];
  int count = 0, indexes = 0;
  const char *high_texts[2] = {nullptr, nullptr};
  const char *low_texts[2] = {nullptr, nullptr};
  int high_count = 0, low_count = 0;
  int64_t offset = 0;
  if (a) work[count++] = a;
  if (b) work[count++] = b;
  bool ok = true;
  for (int steps = 0; count > 0 && ok; ++steps) {
    if (steps > 64) {
      ok = false;
      break;
    }
    const CNode *n = work[--count];
    int32_t v;
    if (int_literal(n, &v)) {
      offset += v;
      continue;
    }
    if (const char *sym = symbol_literal(n)) {
      int32_t off = 0;
      const Mem_Base *r = parse_symbol_address(sym, &off);
      if (!r || (m.symbol && m.symbol != r) || low_count == 2) ok = false;
      else low_texts[low_count++] = sym;
      m.symbol = r;
      offset += off;
      continue;
    }
    if (n->kind == NODE_INS && (n->opcode == OP_IADD || n->opcode == OP_UADD) && n->kids.size() == 2) {
      if (count + 2 > 7) ok = false;
      else {
        work[count++] = n->kids[0];
        work[count++] = n->kids[1];
      }
      continue;
    }
    if (n->kind == NODE_INS && looked_through(n->opcode) && !n->kids.empty() && n->kids[0]) {
      work[count++] = n->kids[0];
      continue;
    }
    if (n->kind == NODE_INS && n->opcode == OP_LOADHI) {
      // The high part of a symbol whose low part is another term: the
      // pair adds up to the symbol only when both name the same text.
      const char *high = n->kids.size() == 1 ? symbol_literal(n->kids[0]) : nullptr;
      if (!high || high_count == 2) ok = false;
      else high_texts[high_count++] = high;
      continue;
    }
    if (is_frame_pointer_leaf(n) || free_pointer_node(n)) {
      if (m.pointer_base) ok = false;
      m.pointer_base = n;
      continue;
    }
    if (indexes == 2) ok = false;
    else m.index[indexes++] = n;
  }
  // Every high part pairs with a low part of the same text.
  for (int h = 0; h < high_count && ok; ++h) {
    bool paired = false;
    for (int l = 0; l < low_count; ++l) paired |= std::strcmp(high_texts[h], low_texts[l]) == 0;
    ok = paired;
  }
  if (!ok || offset != (int32_t)offset) {
    m.symbol = nullptr;
    m.pointer_base = nullptr;
    m.index[0] = m.index[1] = nullptr;
    m.base_kind = BASE_UNKNOWN;
    return;
  }
  m.decomposed = true;
  m.offset = (int32_t)offset;
  if (m.symbol) m.base_kind = (m.symbol->flags & MB_FRAME) ? BASE_STACK : BASE_GLOBAL;
  else if (m.pointer_base && is_frame_pointer_leaf(m.pointer_base)) m.base_kind = BASE_STACK;
  else if (m.pointer_base && m.pointer_base->kind == NODE_LIVE_IN) m.base_kind = BASE_FORMAL;
  else if (m.pointer_base) m.base_kind = BASE_POINTER;
  else m.base_kind = BASE_UNKNOWN;
}

void add_base(std::vector<Mem_Object> &bases, Mem_Object o) {
  for (const Mem_Object &b : bases)
    if (b == o) return;
  bases.push_back(o);
}

// Every object the address may point into. The stack is listed whenever
// the walk meets the stack or frame pointer: the routine's own variables
// have no symbols of their own in the addresses.
void collect_bases(std::vector<Mem_Object> &bases, const CNode *a, const CNode *b) {
  bases.clear();
  const CNode *stack[128];
  int depth = 0;
  std::unordered_set<const CNode *> seen;
  bool overflow = false, saw_stack = false, saw_constant = false;
  auto push = [&](const CNode *n) {
    if (!n || !seen.insert(n).second) return;
    if (depth == 128 || seen.size() > 16384) overflow = true;
    else stack[depth++] = n;
  };
  push(a);
  push(b);
  while (depth > 0 && !overflow) {
    const CNode *n = stack[--depth];
    int32_t v;
    if (int_literal(n, &v)) {
      saw_constant = true;
      continue;
    }
    if (const char *sym = symbol_literal(n)) {
      int32_t off = 0;
      const Mem_Base *r = parse_symbol_address(sym, &off);
      add_base(bases, {r ? r : impossible_base(), nullptr});
      continue;
    }
    if (is_frame_pointer_leaf(n)) {
      saw_stack = true;
      continue;
    }
    if (n->kind == NODE_PHI) {
      for (const CNode *k : n->kids) push(k);
      continue;
    }
    if (free_pointer_node(n) || n->kind != NODE_INS) {
      add_base(bases, {nullptr, n});
      continue;
    }
    for (const CNode *k : n->kids) push(k);
  }
  if (overflow) {
    bases.assign(1, {impossible_base(), nullptr});
    return;
  }
  if (saw_stack) add_base(bases, {stack_base(), nullptr});
  if (bases.empty()) {
    (void)saw_constant;
    bases.push_back({abs_base(), nullptr});
  }
}

// Whether a TO_BYTEn node (a structure copy's byte field) is among the
// first 16 nodes of the tree, breadth first.
bool has_byte_field(const ND *tree) {
  if (!tree) return false;
  const ND *queue[16];
  int head = 0, tail = 0;
  queue[tail++] = tree;
  while (head < tail) {
    const ND *n = queue[head++];
    switch (n->opcode) {
      case TO_BYTE1: case TO_BYTE2: case TO_BYTE4: case TO_BYTE4F: case TO_BYTE8: case TO_BYTE8F: case TO_BYTE16:
        return true;
      default: break;
    }
    if (n->opcode >= 28 && Is_Expr_Opcode(n->opcode))
      for (uint32_t k = 0; k < n->nkids && tail < 16; ++k) queue[tail++] = Kid(n, k);
  }
  return false;
}

constexpr int64_t OPEN_END = INT64_MAX;

// Whether no data member follows f in its aggregate: an array there may
// run past the aggregate's end (a trailing array used as a flexible one).
bool last_member(const FLD *f) {
  for (const FLD *g = f->next; g; g = g->next)
    if (FLD_kind(g) == FLD_FIELD || FLD_kind(g) == FLD_BITFIELD || FLD_kind(g) == FLD_BASE) return false;
  return true;
}

// The bytes of the outermost structure a chain of member selections and
// element selections of array members names.  An element with an index
// lies somewhere in its array (an index outside it is undefined), so it
// gets the whole array's bytes.
bool path_range(const ND *t, Access_Path &p, int depth) {
  if (!t || depth > 64) return false;
  if (t->opcode == TO_MOS) {
    if (t->nkids < 2 || Kid(t, 1)->opcode != TO_FLD || !Kid(t, 1)->fld) return false;
    const FLD *f = Kid(t, 1)->fld;
    if (FLD_kind(f) != FLD_FIELD || !f->ty || f->ty->size <= 0) return false;
    TY *member = Strip_TY(f->ty);
    const ND *obj = Kid(t, 0);
    if (!path_range(obj, p, depth + 1)) {
      TY *ot = Tree_TY(obj);
      if (!ot || Has_May_Alias(ot)) return false;
      ot = Strip_TY(ot);
      if (ot->kind != KIND_STRUCT) return false;
      p = Access_Path{ot, 0, ot->size, true};
    }
    if (!p.exact) return true;
    const int64_t lo = p.lo + f->ofst;
    const bool open = p.hi == OPEN_END || (member->kind == KIND_ARRAY && last_member(f));
    p.lo = lo;
    p.hi = open ? OPEN_END : lo + f->ty->size;
    return true;
  }
  if (t->opcode == TO_ARRAYELT) {
    if (t->nkids < 2) return false;
    TY *at = Tree_TY(Kid(t, 0));
    if (!at || Strip_TY(at)->kind != KIND_ARRAY) return false;
    if (!path_range(Kid(t, 0), p, depth + 1)) return false;
    p.exact = false;
    return true;
  }
  return false;
}

// The outermost union whose member a chain of member and element
// selections goes through, or null.
TY *union_reached(const ND *t) {
  TY *found = nullptr;
  for (int depth = 0; t && depth < 64 && (t->opcode == TO_MOS || t->opcode == TO_ARRAYELT) && t->nkids >= 1;
       ++depth) {
    const ND *obj = Kid(t, 0);
    if (t->opcode == TO_MOS) {
      TY *ot = Tree_TY(obj);
      if (ot && (Strip_TY(ot)->attr2 & TYA2_UNION)) found = Strip_TY(ot);
    }
    t = obj;
  }
  return found;
}

bool restrict_type(const TY *ty) {
  for (int guard = 0; ty && guard < 64; ++guard) {
    if (ty->attr & TYA_RESTRICT) return true;
    ty = TY_is_typedef(ty) ? ty->tdef : nullptr;
  }
  return false;
}

// Whether a pointer value is based on a restrict-qualified parameter of
// the routine: that parameter converted, or plus or minus an offset. (The
// parameters of an inlined routine are variables of the caller here: their
// promise holds only while the inlined body runs.)
bool restrict_based(const ND *q) {
  for (int depth = 0; q && depth < 64; ++depth) {
    if (q->opcode == TK_ID)
      return q->st && ST_sclass(q->st) == SCLASS_FORMAL && restrict_type(Tree_TY(q));
    if ((q->opcode == TO_TAS || q->opcode == TO_PAREN) && q->nkids >= 1) {
      q = Kid(q, 0);
      continue;
    }
    if ((q->opcode == OP_IADD || q->opcode == OP_UADD || q->opcode == OP_ISUB || q->opcode == OP_USUB) &&
        q->nkids == 2) {
      TY *left = Tree_TY(Kid(q, 0)), *right = Tree_TY(Kid(q, 1));
      if (left && Strip_TY(left)->kind == KIND_POINTER) q = Kid(q, 0);
      else if (right && Strip_TY(right)->kind == KIND_POINTER && q->opcode != OP_ISUB && q->opcode != OP_USUB)
        q = Kid(q, 1);
      else return false;
      continue;
    }
    return false;
  }
  return false;
}

// Whether the object an lvalue names is reached through a pointer based on
// a restrict-qualified parameter (a member or element of what it points to
// counts).
bool through_restrict_pointer(const ND *t) {
  for (int depth = 0; t && depth < 64; ++depth) {
    if (t->opcode == TO_DEREF) return t->nkids >= 1 && restrict_based(Kid(t, 0));
    if ((t->opcode != TO_MOS && t->opcode != TO_ARRAYELT) || t->nkids < 1) return false;
    t = Kid(t, 0);
  }
  return false;
}

// The variable an lvalue names, or an element or member of: a chain of
// member selections and element selections of arrays (not of pointers)
// ending at the variable. Parameters are left out (an array parameter is
// a pointer).
const ST *named_object(const ND *t) {
  for (int depth = 0; t && depth < 64; ++depth) {
    if (t->opcode == TK_ID) {
      const ST *st = t->st;
      if (!st || (st->flags_a & CLASS_MASK) != CLASS_VAR || ST_global_reg(st) || !st->ty || st->ty->size <= 0)
        return nullptr;
      const uint32_t sc = ST_sclass(st);
      if (sc != SCLASS_LOCAL && sc != SCLASS_STATIC && sc != SCLASS_EXTERN && sc != SCLASS_DEFINED &&
          sc != SCLASS_COMMON)
        return nullptr;
      return st;
    }
    if (t->nkids < 1) return nullptr;
    if (t->opcode == TO_ARRAYELT) {
      TY *at = Tree_TY(Kid(t, 0));
      if (!at || Strip_TY(at)->kind != KIND_ARRAY) return nullptr;
    } else if (t->opcode != TO_MOS && t->opcode != TO_PAREN) {
      return nullptr;
    }
    t = Kid(t, 0);
  }
  return nullptr;
}

const Source_Facts &source_facts(const INS *ins) {
  auto it = table.sources.find(ins->source);
  if (it != table.sources.end()) return it->second;
  Source_Facts f;
  if (!Tree_TY_Cheap(ins->source, &f.type)) f.type = Tree_TY(ins->source);
  const ND *lvalue = ins->source->opcode == TO_LET && ins->source->nkids >= 1 ? Kid(ins->source, 0) : ins->source;
  f.through_union = union_reached(lvalue);
  f.restrict_pointer = through_restrict_pointer(lvalue);
  f.assignment = ins->source->opcode == TO_LET;
  f.object = named_object(lvalue);
  TY *named = path_range(lvalue, f.path, 0) ? Tree_TY(lvalue) : nullptr;
  if (named && named->size > 0)
    f.path.size = named->size;
  else
    f.path = Access_Path{};
  return table.sources[ins->source] = f;
}

}  // namespace

uint32_t memory_name_hash(const char *text) {
  uint32_t h = 463829381u;
  for (const unsigned char *p = (const unsigned char *)text; *p; ++p) h = h ^ *p ^ rotl(h, 5) ^ (h << 17);
  return h * 273u;
}

uint32_t memory_value_hash(uint32_t v) {
  v ^= (v >> 17) ^ (v >> 24) ^ (v >> 7);
  v ^= v >> 5;
  v ^= v >> 3;
  return v ^ (v >> 1);
}

void reset_memory_bases() { table.~Base_Table(), new (&table) Base_Table(); }

const Mem_Base *parse_symbol_address(const char *text, int32_t *offset) {
  *offset = 0;
  if (!text) return nullptr;
  const char *p = text;
  bool parens = false;
  if (p[0] == '(' && p[1] == '(') {
    parens = true;
    p += 2;
  }
  const char *start = p;
  while (name_char(*p)) ++p;
  if (p == start) return nullptr;
  // A relocation suffix ("@tprel") names the same object.
  std::string name(start, (size_t)(p - start));
  if (*p == '@') {
    ++p;
    while (name_char(*p)) ++p;
  }
  if (parens) {
    if (*p != ')') return nullptr;
    ++p;
  }
  int64_t value = 0;
  if (*p == '+' || *p == '-') {
    bool neg = *p == '-';
    ++p;
    if (*p < '0' || *p > '9') return nullptr;
    while (*p >= '0' && *p <= '9') {
      value = value * 10 + (*p - '0');
      if (value > 0x80000000LL) return nullptr;
      ++p;
    }
    if (neg) value = -value;
  }
  while (*p == ')') ++p;
  if (*p) return nullptr;
  if (value != (int32_t)value) return nullptr;
  *offset = (int32_t)value;
  return new_lit_string(name.c_str());
}

const Mem_Base *new_lit_string(const char *text) {
  if (!text || !*text) text = ".EMPTY.";
  std::string name(text);
  bool made;
  Mem_Base *r = find_or_make(name, memory_name_hash(text), &made);
  if (!made) return r;
  r->flags = MB_ADDRESS_USES;
  r->align = 1;
  if (name.compare(0, 6, "..LNst") == 0) r->flags |= MB_CONST_DATA;
  if (name.compare(0, 7, ".DFRD.$") == 0) r->flags |= MB_DEFERRED | MB_FRAME;
  if (name == ".FRAME.LEN.") {
    r->flags |= MB_FRAME;
    r->align = 16;
  }
  if (name[0] == '(' || name.find_first_of("+-") != std::string::npos) {
    int32_t off = 0;
    const Mem_Base *b = parse_symbol_address(text, &off);
    if (b && b != r) {
      r->base = b;
      r->offset = off;
      r->align = lowest_bit((uint32_t)off | (uint32_t)b->align);
    }
  }
  return r;
}

const Mem_Base *find_lit_string(const char *text) {
  if (!text || !*text) text = ".EMPTY.";
  const uint32_t hash = memory_name_hash(text);
  for (const Mem_Base *r = table.buckets[hash & 255]; r; r = r->next)
    if (r->hash == hash && !(r->flags & MB_INT_LITERAL) && r->name == text) return r;
  return nullptr;
}

const Mem_Base *New_Lit(int32_t value) {
  uint32_t h = memory_value_hash((uint32_t)value);
  for (Mem_Base *r = table.buckets[h & 255]; r; r = r->next)
    if ((r->flags & MB_INT_LITERAL) && r->offset == value) return r;
  table.records.emplace_back();
  Mem_Base *r = &table.records.back();
  r->name = ".LIT.";
  r->hash = h;
  r->serial = ++table.serial;
  r->flags = MB_INT_LITERAL | 0x800;
  r->offset = value;
  r->align = lowest_bit((uint32_t)value);
  r->next = table.buckets[h & 255];
  table.buckets[h & 255] = r;
  return r;
}

namespace {
const Mem_Base *special(int i, const char *name, uint32_t extra) {
  if (!table.special[i]) {
    Mem_Base *r = const_cast<Mem_Base *>(new_lit_string(name));
    r->flags |= extra;
    table.special[i] = r;
  }
  return table.special[i];
}
}  // namespace

const Mem_Base *abs_base() { return special(0, ".ABS.", 0); }
const Mem_Base *call_base() { return special(1, ".CALL.", 0); }
const Mem_Base *impossible_base() { return special(2, ".IMPOSSIBLE.", 0); }
const Mem_Base *stack_base() { return special(3, ".STACK.", MB_FRAME | MB_ADDRESS_TAKEN); }

bool word_load_sign_extends(const CNode *n) {
  return n && n->kind == NODE_INS && n->insch && n->insch->ins && Word_Load_Sign_Extends(n->insch->ins);
}

bool word_load_of_unsigned(const CNode *n) {
  return n && n->kind == NODE_INS && n->insch && n->insch->ins && Word_Load_Of_Unsigned(n->insch->ins);
}

bool node_touches_memory(const CNode *n) {
  if (!n || n->kind != NODE_INS) return false;
  Access_Shape s;
  if (access_shape(n->opcode, &s)) return true;
  if (memory_free(n->opcode)) return false;
  if (n->opcode >= FIRST_MACHINE_OP) return true;
  switch (n->opcode) {
    case OP_CALL: case OP_CALL2: case OP_VCALL: case OP_MACHINE: case OP_VMACHINE: case OP_PUSHARG: case OP_INITCALL:
      return true;
    default: break;
  }
  if (n->tn && (n->tn->flags & (TN_LOAD | TN_STORE | TN_CALL | TN_XTN | TN_VOLATILE_MEM | TN_VOLATILE))) return true;
  const char *name = Op_Name(n->opcode);
  return name_has(name, "LOAD") || name_has(name, "STORE") || name_has(name, "CALL") || name_has(name, "MACHINE") ||
         name_has(name, "PUSH") || name_has(name, "ASM") || name_has(name, "SYNC") || name_has(name, "STWCX") ||
         name_has(name, "LWARX") || name_has(name, "DCB");
}

// Ties the access to the variable its source names when the address says
// the same: a store's source is its assignment, a load's the lvalue
// itself (a load made for an assignment's right side has the assignment
// as its source, whose lvalue is another object); the access is no wider
// than the variable, and no structure copy (whose bytes may come from
// elsewhere).
void place_in_object(const Source_Facts &f, Mem_Access &m) {
  const ST *st = f.object;
  if (!st || !m.decomposed || m.size <= 0 || (m.flags & MA_BYTE_FIELD)) return;
  if (f.assignment != (m.kind == ACCESS_STORE)) return;
  if (!m.type || m.type->kind == KIND_STRUCT || m.type->kind == KIND_ARRAY) return;
  const int64_t size = st->ty->size;
  if (m.size > size) return;
  if (ST_sclass(st) == SCLASS_LOCAL) {
    if (m.symbol || !m.pointer_base || !is_frame_pointer_leaf(m.pointer_base) || st->ofst == ST_UNALLOCATED) return;
    if (m.offset < st->ofst || m.offset + m.size > st->ofst + size) return;
    m.object = st;
    m.object_lo = st->ofst;
    m.object_hi = st->ofst + size;
    return;
  }
  if (!m.symbol || m.pointer_base || !st->name) return;
  const Mem_Base *own = m.symbol->base ? m.symbol->base : m.symbol;
  if (own->name != st->name) return;
  m.object = st;
  m.object_lo = 0;
  m.object_hi = size;
}

namespace {

// The loads and stores the vector intrinsics became (their source is
// still the intrinsic's call).
bool from_vector_intrinsic(const INS *ins) {
  return ins->source && (ins->source->opcode == OP_MACHINE || ins->source->opcode == OP_VMACHINE);
}

int intrinsic_reach(int opcode) {
  switch (opcode) {
    case OP_LOADQUAD: case OP_STOREQUAD: case OP_STOREV2: case OP_STOREV4: return REACH_GRANULE;
    case OP_LOADV: return REACH_LEFT;
    case OP_LOADVR: return REACH_RIGHT;
    default: return REACH_EXACT;
  }
}

}  // namespace

bool describe_memory_access(const CNode *n, Mem_Access &m) {
  m = Mem_Access{};
  if (!node_touches_memory(n)) return false;
  const INS *ins = n->insch ? n->insch->ins : nullptr;
  Access_Shape s;
  if (!access_shape(n->opcode, &s)) {
    // Calls and every other operation that touches memory.
    m.kind = ACCESS_CALL;
    m.base_kind = BASE_CALL;
    m.bases.push_back({call_base(), nullptr});
    if (n->tn && (n->tn->flags & (TN_VOLATILE | TN_VOLATILE_MEM))) m.flags |= MA_VOLATILE;
    m.align = 32;
    m.mem_tn = n->tn ? n->tn->number : 0;
    return true;
  }
  m.kind = s.kind;
  m.size = s.size;
  if (m.size == 0) {
    const TN *sized = s.kind == ACCESS_LOAD ? n->tn : (ins && ins->count > 0 ? ins->ops[0] : nullptr);
    m.size = sized ? sized->size : 0;
  }
  m.value_kid = s.value;
  m.addr_kid = s.addr < (int)n->kids.size() ? s.addr : -1;
  m.addr2_kid = s.addr2 < (int)n->kids.size() ? s.addr2 : -1;
  if (m.addr_kid >= 0) m.address[0] = n->kids[(size_t)m.addr_kid];
  if (m.addr2_kid >= 0) m.address[1] = n->kids[(size_t)m.addr2_kid];
  if (ins && ins->source) {
    const Source_Facts &f = source_facts(ins);
    m.type = f.type;
    m.through_union = f.through_union;
    if (f.restrict_pointer) m.flags |= MA_RESTRICT;
    // An access wider than its path's member (merged accesses keep one
    // source) is not placed by it.
    if (f.path.root && m.size > 0 && m.size <= f.path.size) {
      m.path_root = f.path.root;
      m.path_lo = f.path.lo;
      m.path_hi = f.path.hi;
    }
  }
  if (m.type) {
    if (m.type->kind == KIND_POINTER) m.flags |= MA_POINTER;
    if (TY_is_volatile(m.type)) m.flags |= MA_VOLATILE;
  }
  if (ins && has_byte_field(ins->source)) m.flags |= MA_BYTE_FIELD;
  if (n->flags & NF_VOLATILE) m.flags |= MA_VOLATILE;
  if (n->tn && (n->tn->flags & (TN_VOLATILE | TN_VOLATILE_MEM))) m.flags |= MA_VOLATILE;
  if (ins)
    for (int k = 0; k < ins->count; ++k)
      if (ins->ops[k] && (ins->ops[k]->flags & TN_VOLATILE_MEM)) m.flags |= MA_VOLATILE;
  m.mem_tn = n->tn ? n->tn->number : 0;
  if (m.address[0]) {
    decompose_address(m.address[0], m.address[1], m);
    collect_bases(m.bases, m.address[0], m.address[1]);
    if (ins && ins->source) place_in_object(source_facts(ins), m);
  } else {
    m.bases.push_back({abs_base(), nullptr});
  }
  // Nothing tells the address's alignment yet beyond a known offset.
  m.align = m.address[0] ? 1 : 32;
  if (ins && from_vector_intrinsic(ins)) {
    m.flags |= MA_ANY_TYPE;
    m.reach = intrinsic_reach(n->opcode);
    const int32_t granule = m.reach == REACH_GRANULE ? m.size : 16;
    int32_t low;
    if ((m.reach == REACH_GRANULE || m.reach == REACH_LEFT) && address_low_bits(m, granule, &low) && low == 0)
      m.reach = REACH_EXACT;
    // Bytes outside the addressed object or member may be touched.
    if (m.reach != REACH_EXACT) m.object = nullptr;
    m.path_root = nullptr;
  }
  return true;
}

void reach_interval(const Mem_Access &m, int32_t *lo, int32_t *len) {
  switch (m.reach) {
    case REACH_GRANULE: *lo = 1 - m.size, *len = 2 * m.size - 1; return;
    case REACH_LEFT: *lo = 0, *len = 16; return;
    case REACH_RIGHT: *lo = -16, *len = 16; return;
    default: *lo = 0, *len = m.size; return;
  }
}

bool address_low_bits(const Mem_Access &m, int32_t granule, int32_t *low) {
  if (!m.address[0]) return false;
  uint32_t sum = 0;
  for (const CNode *k : m.address) {
    if (!k) continue;
    int32_t v;
    if (int_literal(k, &v)) sum += (uint32_t)v;
    else if (k->bits_mask & (uint32_t)(granule - 1)) return false;
  }
  *low = (int32_t)(sum & (uint32_t)(granule - 1));
  return true;
}

char base_kind_letter(int kind) { return kind >= 0 && kind < 6 ? "SGFLCU"[kind] : '?'; }

std::string mem_object_name(const Mem_Object &o) {
  if (o.rec) return o.rec->name;
  return node_label(o.node);
}
