#include "cor/opt/store_motion.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/bitvec.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/tn.h"
#include "cor/opt/alias.h"
#include "cor/opt/flow_free.h"
#include "cor/opt/mri.h"
#include "cor/opt/opt_bits.h"
#include "cor/opt/opt_flowgraph.h"
#include "cor/opt/opt_ins.h"
#include "cor/opt/regions.h"
#include "pwr/com/configur.h"

namespace {

constexpr uint32_t DEBUG_COPY4S = 138;

bool real(const TN *t) { return t && !(t->flags & TN_LIT) && t->number > 1; }
const XTN *xtn_of(const TN *t) { return t && (t->flags & TN_XTN) ? t->xtn : nullptr; }
bool in_vec(const BV *v, const TN *t) { return v && t->number < v->bits && BV_Test(t->number, v); }
bool volatile_tn(const TN *t) {
  const XTN *x = xtn_of(t);
  return (t->flags & (TN_VOLATILE | TN_VOLATILE_MEM)) || (x && (x->flags & XTN_VOL));
}
bool is_store(const INS *I) { return I->result && (I->result->flags & TN_STORE); }

bool same_literal(const TN *a, const TN *b) {
  if (a == b) return true;
  if (!(a->flags & TN_LIT) || !(b->flags & TN_LIT)) return false;
  if ((a->flags & TN_HAS_VALUE) != (b->flags & TN_HAS_VALUE)) return false;
  if (a->flags & TN_HAS_VALUE) return a->value == b->value && a->size == b->size;
  return a->sym && b->sym && std::strcmp(a->sym, b->sym) == 0;
}

// The address operands of a store and of a load are the same.
bool same_address(const INS *store, const INS *load) {
  if (store->count != load->count + 1) return false;
  for (int i = 0; i < load->count; ++i)
    if (!same_literal(store->ops[i + 1], load->ops[i])) return false;
  return true;
}

// The loads a store's place may be read back with.
bool companion(int store, int load) {
  switch (store) {
    case OP_STORE: return load == OP_LOAD;
    case OP_STOREBYTE: case OP_STOREUBYTE: return load == OP_LOADBYTE || load == OP_LOADUBYTE;
    case OP_STOREHALF: case OP_STOREUHALF: return load == OP_LOADHALF || load == OP_LOADUHALF;
    case OP_STOREDOUBLE: return load == OP_LOADDOUBLE;
    default: return false;
  }
}

// Per routine: the loads that name a place, by first address operand, and
// the TNs more than one instruction defines.
struct Routine_Facts {
  bool built = false;
  std::unordered_map<const TN *, std::vector<const INS *>> loads_by_base;
  std::unordered_map<int32_t, const INS *> def;
  std::unordered_set<int32_t> multi_def;
};
Routine_Facts RF;

void note_def(const TN *t, const INS *I) {
  if (!t || (t->flags & TN_LIT) || t->number <= 1) return;
  auto [it, fresh] = RF.def.emplace(t->number, I);
  if (!fresh && it->second != I && (I->opcode == OP_REGCOPY || !Same_Computation(it->second, I)))
    RF.multi_def.insert(t->number);
}

void build_routine_facts() {
  if (RF.built) return;
  RF.built = true;
  for (BB *b = PU().first_bb; b; b = b->next) {
    for (INSCH *l = b->first; l; l = l->next) {
      if (const INS *I = l->ins) {
        note_def(I->result, I);
        if (I->opcode == OP_REGCOPY && I->count >= 2) {
          note_def(I->ops[1], I);
          RF.multi_def.insert(I->ops[1]->number);
        }
        if (I->result && (I->result->flags & TN_LOAD) && I->count >= 1 && I->ops[0])
          RF.loads_by_base[I->ops[0]].push_back(I);
        if (Is_Call_Or_Asm(I->opcode))
          for (int i = 0; i < I->count; ++i)
            if (I->ops[i] && !(I->ops[i]->flags & TN_LIT)) RF.multi_def.insert(I->ops[i]->number);
      }
      if (l == b->last) break;
    }
    if (b->kind == BB_DOTAIL && b->doivar) RF.multi_def.insert(b->doivar->number);
  }
}

// The place a store writes, as the TN a load of it yields: the alias
// record's object, else a load of the routine with the same address.
TN *location_of(const INS *store) {
  const XTN *x = xtn_of(store->result);
  if (x && x->object) return static_cast<TN *>(x->object);
  if (store->count < 2) return nullptr;
  build_routine_facts();
  const auto it = RF.loads_by_base.find(store->ops[1]);
  if (it == RF.loads_by_base.end()) return nullptr;
  TN *found = nullptr;
  for (const INS *L : it->second)
    if (companion(store->opcode, L->opcode) && same_address(store, L)) {
      // Two loads of the place (signed and unsigned) are left alone.
      if (found && found != L->result) return nullptr;
      found = L->result;
    }
  return found;
}

// The one named object an address lies in, by C's rules: a pointer plus
// an integer stays in the pointer's object, so the address's sum holds
// exactly one symbol. Null when unknown.
void gather_symbols(const TN *t, std::vector<std::string> &syms, int depth) {
  if (!t || depth > 24) return;
  if (t->flags & TN_LIT) {
    if (!(t->flags & TN_HAS_VALUE) && t->sym) syms.push_back(Symbol_Object(t->sym));
    return;
  }
  if (RF.multi_def.count(t->number)) return;
  const auto it = RF.def.find(t->number);
  const INS *d = it == RF.def.end() ? nullptr : it->second;
  if (!d || d->result != t) return;
  switch (d->opcode) {
    case OP_UADD: case OP_IADD:
      for (int i = 0; i < d->count && i < 2; ++i) gather_symbols(d->ops[i], syms, depth + 1);
      return;
    case OP_ISUB: case OP_USUB: case OP_COPY: case OP_UCOPY: case OP_COPY4S: case OP_COPY4Z: case OP_ZEXT48:
    case OP_SEXT48: case OP_LOADHI: case OP_LOADLO: case OP_LOADADDR:
      if (d->count >= 1) gather_symbols(d->ops[0], syms, depth + 1);
      if ((d->opcode == OP_LOADLO || d->opcode == OP_LOADADDR) && d->count >= 2) gather_symbols(d->ops[1], syms, depth + 1);
      return;
    default:
      return;
  }
}

std::string object_of(const INS *access, bool store) {
  const char *name = Op_Name(access->opcode);
  if (!name || std::strstr(name, "QUAD") || std::strstr(name, "UPDATE") || std::strstr(name, "OBJECT") ||
      std::strstr(name, "ARRAY") || std::strncmp(name, "OP_LOADV", 8) == 0 || std::strncmp(name, "OP_STOREV", 9) == 0)
    return {};
  build_routine_facts();
  std::vector<std::string> syms;
  for (int i = store ? 1 : 0; i < access->count; ++i) gather_symbols(access->ops[i], syms, 0);
  if (syms.empty()) return {};
  for (const std::string &s : syms)
    if (s != syms[0]) return {};
  return syms[0];
}

// What a load of the location yields from the stored value: the
// extension the copy into the location's TN needs, 0 for none, -1 when
// the pair of load and store is not one this pass rewrites.
int extension_for(const INS *load, const INS *store) {
  switch (load->opcode) {
    case OP_LOADBYTE: return store->opcode == OP_STOREBYTE ? OP_SEXT14 : -1;
    case OP_LOADUBYTE: return store->opcode == OP_STOREBYTE || store->opcode == OP_STOREUBYTE ? OP_ZEXT14 : -1;
    case OP_LOADHALF: return store->opcode == OP_STOREHALF ? OP_SEXT24 : -1;
    case OP_LOADUHALF: return store->opcode == OP_STOREHALF || store->opcode == OP_STOREUHALF ? OP_ZEXT24 : -1;
    case OP_LOAD:
      if (store->opcode != OP_STORE) return -1;
      if (!Targ_GPR64 || (load->result->flags & TN_FLOAT)) return 0;
      return Query_Trace_Flag(-6, DEBUG_COPY4S) ? OP_COPY4S : OP_COPY4Z;
    case OP_LOADDOUBLE: return store->opcode == OP_STOREDOUBLE ? 0 : -1;
    default: return -1;
  }
}

int32_t literal_extension(int op, int32_t v) {
  switch (op) {
    case OP_SEXT14: return (int32_t)(int8_t)v;
    case OP_ZEXT14: return v & 0xff;
    case OP_SEXT24: return (int32_t)(int16_t)v;
    case OP_ZEXT24: return v & 0xffff;
    default: return v;
  }
}


struct Access {
  BB *bb;
  INSCH *link;
};

struct Region_View {
  int32_t r = 0;
  std::vector<int32_t> blocks;            // old numbers of the region's blocks, nested ones included
  std::vector<char> in;                   // by old number
  std::vector<BB *> hidden;               // made blocks inside the region
  std::unordered_set<int32_t> defined;    // TNs an instruction of the region defines
  std::vector<const INS *> barriers;      // calls and effectful operations
  std::vector<Access> stores, loads;
  bool unknown_memory = false;            // an access no alias record describes
};

bool reads_tn(const INS *I, const TN *t) {
  const int n = I->opcode == OP_REGCOPY ? 1 : I->count;
  for (int i = 0; i < n; ++i)
    if (I->ops[i] == t) return true;
  return false;
}

bool exit_reads(const BB *bb, const TN *t) {
  switch (bb->kind) {
    case BB_LOGIF: return bb->left == t || bb->right == t;
    case BB_VARGOTO: return bb->selector == t;
    case BB_RETURN: return std::find(std::begin(bb->ret), std::end(bb->ret), t) != std::end(bb->ret);
    case BB_DOTAIL: return bb->doivar == t;
    default: return false;
  }
}

bool memory_opcode(int op) {
  const char *name = Op_Name(op);
  if (!name) return true;
  if (std::strncmp(name, "OP_LOADADDR", 11) == 0 || op == OP_LOADHI || op == OP_LOADLO) return false;
  return std::strncmp(name, "OP_LOAD", 7) == 0 || std::strncmp(name, "OP_STORE", 8) == 0 ||
         std::strncmp(name, "OP_CLOAD", 8) == 0;
}

bool is_barrier(const INS *I) {
  return Is_Call_Or_Asm(I->opcode) || (!is_store(I) && (MINS_Stores(I) || MINS_Has_Side_Effect(I)));
}

void note_ins(Region_View &V, BB *bb, INSCH *l) {
  const INS *I = l->ins;
  TN *c = I->result;
  if (c && real(c)) V.defined.insert(c->number);
  if (I->opcode == OP_REGCOPY && I->count >= 2 && real(I->ops[1])) V.defined.insert(I->ops[1]->number);
  if (is_barrier(I)) {
    V.barriers.push_back(I);
    // A second result comes back through an operand.
    for (int i = 0; i < I->count; ++i)
      if (real(I->ops[i])) V.defined.insert(I->ops[i]->number);
    return;
  }
  if (c && (c->flags & TN_VOLATILE_MEM)) V.unknown_memory = true;
  if (c && (c->flags & TN_RADICAL) && (c->flags & TN_ARG)) V.unknown_memory = true;
  if (c && is_store(I)) V.stores.push_back({bb, l});
  else if (c && (c->flags & TN_LOAD) && !(c->flags & TN_RADICAL)) V.loads.push_back({bb, l});
  else if (memory_opcode(I->opcode)) V.unknown_memory = true;
}

bool build_view(Region_View &V, int32_t r) {
  V.r = r;
  V.in.assign((size_t)OFG.n + 2, 0);
  if (!Made_Blocks_Inside(r, V.hidden)) return false;
  for (int32_t b = 1; b <= OFG.n; ++b)
    if (Block_In_Region(b, r)) {
      V.in[(size_t)b] = 1;
      V.blocks.push_back(b);
    }
  for (int32_t b : V.blocks) {
    BB *bb = OFG.bbs[(size_t)b];
    if (bb->kind != BB_GOTO && bb->kind != BB_LOGIF && bb->kind != BB_VARGOTO) return false;
    for (int32_t s : OFG.succs[(size_t)b])
      if (s < 1 || s > OFG.n) return false;  // the routine ends inside
    Each_Link(bb, [&](INSCH *l) { note_ins(V, bb, l); });
  }
  // What the made blocks compute is computed inside the region too.
  for (BB *h : V.hidden)
    Each_Link(h, [&](INSCH *l) {
      if (real(l->ins->result)) V.defined.insert(l->ins->result->number);
    });
  return !V.unknown_memory;
}

// Whether the instruction may touch location q: names it, is a call or
// an effect that may reach it, or is a memory access that may overlap it
// (only accesses into two different named objects are known apart).
bool touches(const INS *I, const TN *q) {
  const TN *c = I->result;
  if (c == q || reads_tn(I, q)) return true;
  if (I->opcode == OP_REGCOPY && I->count >= 2 && I->ops[1] == q) return true;
  if (is_barrier(I)) {
    // The location's load goes to the pre-header, above the call, and its
    // stores after the region: a call that may read it ("pure") touches it.
    if (I->opcode == OP_CALL || I->opcode == OP_CALL2 || I->opcode == OP_VCALL || I->opcode == OP_INITCALL)
      return !Call_Spares_Place(Call_REF_Vec(c), q);
    const XTN *x = xtn_of(c);
    return !x || !x->aliases || in_vec(x->aliases, q) || (x->refs && in_vec(x->refs, q));
  }
  if (!c) return false;
  const bool store = is_store(I);
  if (!store && (!(c->flags & TN_LOAD) || (c->flags & TN_RADICAL))) return false;
  if (store && location_of(I) == q) return true;
  const std::string a = object_of(I, store), b = object_of(q->definer, false);
  return a.empty() || b.empty() || a == b;
}

struct Candidate {
  TN *q = nullptr;
  const INS *load = nullptr;
  std::vector<Access> stores, loads;
  int ext = 0;
};

bool operands_ready(const Region_View &V, const INS *load) {
  for (int i = 0; i < load->count; ++i) {
    const TN *t = load->ops[i];
    if (!t || (t->flags & TN_LIT)) continue;
    if (V.defined.count(t->number) || !FFA.rgn_inv[(size_t)V.r].test((size_t)t->number)) return false;
  }
  return true;
}

// The location may be promoted: every access of it in the region is a
// load of it or a store to the same address, nothing else may reach it,
// and its address does not change in the region.
bool qualifies(const Region_View &V, Candidate &C) {
  TN *q = C.q;
  if (!real(q) || !(q->flags & TN_LOAD) || (q->flags & (TN_RADICAL | TN_PARM | TN_ARG)) || volatile_tn(q)) return false;
  const INS *load = q->definer;
  if (!load || load->result != q) return false;
  C.load = load;
  if (!operands_ready(V, load)) return false;
  for (const INS *I : V.barriers)
    if (touches(I, q)) return false;
  for (const Access &a : V.stores) {
    const INS *I = a.link->ins;
    if (location_of(I) != q) {
      if (touches(I, q)) return false;
      continue;
    }
    if (volatile_tn(I->result) || !same_address(I, load)) return false;
    const int ext = extension_for(load, I);
    if (ext < 0 || (!C.stores.empty() && ext != C.ext)) return false;
    C.ext = ext;
    const TN *v = I->ops[0];
    if (ext > 0 && (v->flags & TN_LIT) && !(v->flags & TN_HAS_VALUE)) return false;
    C.stores.push_back(a);
  }
  for (const Access &a : V.loads) {
    const INS *I = a.link->ins;
    if (I->result == q) {
      if (I != load && !Same_Computation(I, load)) return false;
      C.loads.push_back(a);
    } else if (touches(I, q)) {
      return false;
    }
  }
  // Another definition of the TN (a register copy left by an inner
  // region's motion or by copy propagation) is not followed.
  for (int32_t b : V.blocks) {
    bool other = false;
    Each_Link(OFG.bbs[(size_t)b], [&](INSCH *l) {
      const INS *I = l->ins;
      if ((I->result == q && !is_store(I) && I != load && !Same_Computation(I, load)) ||
          (I->opcode == OP_REGCOPY && I->count >= 2 && I->ops[1] == q))
        other = true;
    });
    if (other) return false;
  }
  for (BB *h : V.hidden) {
    bool hit = false;
    Each_Link(h, [&](INSCH *l) { hit |= touches(l->ins, q); });
    if (hit || exit_reads(h, q)) return false;
  }
  return !C.stores.empty();
}

// Per block of the region: whether it stores the location, and whether it
// reads it before any store of its own.
struct Block_Facts {
  std::vector<char> stores, exposed;
};

Block_Facts facts_of(const Region_View &V, const Candidate &C) {
  Block_Facts F;
  F.stores.assign((size_t)OFG.n + 2, 0);
  F.exposed.assign((size_t)OFG.n + 2, 0);
  for (int32_t b : V.blocks) {
    BB *bb = OFG.bbs[(size_t)b];
    bool stored = false, exposed = false;
    Each_Link(bb, [&](INSCH *l) {
      const INS *I = l->ins;
      if (is_store(I) && location_of(I) == C.q) {
        if (!stored && reads_tn(I, C.q)) exposed = true;
        stored = true;
      } else if (!stored && (I->result == C.q || reads_tn(I, C.q))) {
        exposed = true;
      }
    });
    if (!stored && exit_reads(bb, C.q)) exposed = true;
    F.stores[(size_t)b] = stored;
    F.exposed[(size_t)b] = exposed;
  }
  return F;
}

struct Exit_Edge {
  int32_t from, to;
};

// Must-availability of a store at the end of each block (forward,
// intersection over the region's predecessors; nothing is stored on entry).
std::vector<char> stored_on_every_path(const Region_View &V, const Block_Facts &F, int32_t header) {
  std::vector<char> out((size_t)OFG.n + 2, 1);
  for (bool changed = true; changed;) {
    changed = false;
    for (int32_t b : V.blocks) {
      bool in = b != header;
      if (in)
        for (int32_t p : OFG.preds[(size_t)b])
          if (p >= 1 && p <= OFG.n && V.in[(size_t)p] && !out[(size_t)p]) in = false;
      const char o = in || F.stores[(size_t)b];
      if (o != out[(size_t)b]) {
        out[(size_t)b] = o;
        changed = true;
      }
    }
  }
  return out;
}

// Whether the location is read on some path from the header before it is
// stored (backward, union over the region's successors).
bool read_before_stored(const Region_View &V, const Block_Facts &F, int32_t header) {
  std::vector<char> in((size_t)OFG.n + 2, 0);
  for (bool changed = true; changed;) {
    changed = false;
    for (auto it = V.blocks.rbegin(); it != V.blocks.rend(); ++it) {
      const int32_t b = *it;
      char v = F.exposed[(size_t)b];
      if (!v && !F.stores[(size_t)b])
        for (int32_t s : OFG.succs[(size_t)b])
          if (V.in[(size_t)s] && s != header && in[(size_t)s]) v = 1;
      if (v != in[(size_t)b]) {
        in[(size_t)b] = v;
        changed = true;
      }
    }
  }
  return in[(size_t)header];
}

// A load of the location may run in the pre-header: it reads a named
// object, or the region accesses it in a block that runs on every
// iteration.
bool load_may_move(const Region_View &V, const Candidate &C) {
  if (Load_Cannot_Fault(C.load)) return true;
  auto every = [&](const BB *bb) {
    const int32_t nb = RG.new_bbnum[(size_t)bb->number];
    return nb >= 0 && RG.bb_rgn[(size_t)nb] == V.r && (RG.marks[(size_t)nb] & RBB_SAFE);
  };
  for (const Access &a : C.stores)
    if (every(a.bb)) return true;
  for (const Access &a : C.loads)
    if (every(a.bb)) return true;
  return false;
}

INS *exit_store(const INS *M, TN *q) {
  TN *ops[5] = {};
  for (int i = 0; i < M->count && i < 5; ++i) ops[i] = M->ops[i];
  ops[0] = q;
  INS *made = Gen_Op_INS(M->source, M->opcode, nullptr, M->result->size, true, true, M->count, ops[0], ops[1], ops[2],
                         ops[3], ops[4]);
  made->result->flags |= M->result->flags & ~(TN_LIVE | TN_DESTROYED);
  made->result->xtn = M->result->xtn;
  return made;
}

void rewrite(const Candidate &C, bool load_in_ph, const std::vector<BB *> &targets, int32_t r) {
  TN *q = C.q;
  if (load_in_ph) {
    const Access &first = C.loads.empty() ? C.stores.front() : C.loads.front();
    Append_To_Pre_Header(r, const_cast<INS *>(C.load), first.link->line, first.link->scope);
  }
  for (const Access &a : C.loads) {
    Delete_INS(a.bb, a.link);
    Note_Changed_Block(a.bb);
  }
  const INS *M = C.stores.front().link->ins;
  for (const Access &a : C.stores) {
    INS *I = a.link->ins;
    TN *v = I->ops[0];
    if (C.ext > 0) {
      if (v->flags & TN_LIT) {
        const int32_t e = literal_extension(C.ext, v->value);
        if (e != v->value) v = Gen_Lit_TN(e, 4);
      } else {
        INS *x = Gen_Op_INS(C.load->source, C.ext, nullptr, q->size, true, true, 1, v);
        INSCH *made = Insert_INS(x, a.link, a.bb, true, nullptr);
        made->line = a.link->line;
        made->scope = a.link->scope;
        v = x->result;
      }
    }
    INS *copy = Gen_Op_INS(C.load->source, OP_REGCOPY, nullptr, q->size, true, true, 2, v, q);
    copy->result->flags |= TN_DUMMY;
    a.link->ins = copy;
    Note_Changed_Block(a.bb);
  }
  for (BB *t : targets) {
    INSCH *l = Add_INS_To_BB(true, t, exit_store(M, q));
    l->line = t->first_line;
    Note_Changed_Block(t);
  }
}

// The edge still goes where the region's flowgraph says, or to the
// landing block made for it: no block made for another region stands on
// it.
bool edge_is_direct(int32_t r, const Exit_Edge &e) {
  const BB *p = OFG.bbs[(size_t)e.from], *x = OFG.bbs[(size_t)e.to];
  const BB *land = Made_Landing_Block(r, x);
  auto goes = [&](const BB *t) { return t == x || (land && t == land); };
  switch (p->kind) {
    case BB_GOTO: return goes(p->target);
    case BB_LOGIF: return goes(p->target) || goes(p->false_target);
    default: return false;
  }
}

// An exit into the header of a loop around which r does not lie would put
// the stores (or a landing block) where that loop's pre-header is made
// later.
bool enters_other_loop(int32_t r, int32_t x) {
  for (size_t g = 1; g < RG.rgns.size(); ++g) {
    if (RG.old_bbnum[(size_t)RG.rgns[g].hdrbbnum] != x) continue;
    bool around = false;
    for (int32_t a = r; a >= 0 && !around; a = RG.rgns[(size_t)a].parntrgnnum) around = a == (int32_t)g;
    if (!around) return true;
  }
  return false;
}

// After location q's rewrite its loads are gone and its stores are
// copies: the view keeps the rest.
void forget_location(Region_View &V, const Candidate &C) {
  std::unordered_set<const INSCH *> gone;
  for (const Access &a : C.loads) gone.insert(a.link);
  for (const Access &a : C.stores) gone.insert(a.link);
  auto dropped = [&](const Access &a) { return gone.count(a.link) != 0; };
  V.loads.erase(std::remove_if(V.loads.begin(), V.loads.end(), dropped), V.loads.end());
  V.stores.erase(std::remove_if(V.stores.begin(), V.stores.end(), dropped), V.stores.end());
  V.defined.insert(C.q->number);
}

}  // namespace

void Begin_Store_Motion() { RF = Routine_Facts{}; }

bool Store_Motion(int32_t r, bool conditional) {
  const RGN &g = RG.rgns[(size_t)r];
  if (g.flags & RGN_IMPROPER) return false;
  const int32_t header = RG.old_bbnum[(size_t)g.hdrbbnum];
  if (header < 1 || header > OFG.n) return false;
  Region_View V;
  if (!build_view(V, r) || V.stores.empty()) return false;
  std::vector<Exit_Edge> exits;
  for (int32_t b : V.blocks)
    for (int32_t s : OFG.succs[(size_t)b])
      if (!V.in[(size_t)s]) {
        exits.push_back({b, s});
        if (!edge_is_direct(r, exits.back()) || enters_other_loop(r, s)) return false;
      }
  if (exits.empty()) return false;
  std::vector<TN *> locations;
  for (const Access &a : V.stores)
    if (TN *q = location_of(a.link->ins); q && std::find(locations.begin(), locations.end(), q) == locations.end())
      locations.push_back(q);
  bool changed = false;
  for (TN *q : locations) {
    Candidate C;
    C.q = q;
    if (!qualifies(V, C)) continue;
    const Block_Facts F = facts_of(V, C);
    const std::vector<char> must = stored_on_every_path(V, F, header);
    bool all = true;
    for (const Exit_Edge &e : exits) all &= must[(size_t)e.from] != 0;
    if (!all && !conditional) continue;
    const bool load_in_ph = !all || read_before_stored(V, F, header);
    if (load_in_ph && (!load_may_move(V, C) || !Region_Pre_Header(r))) continue;
    // Every way out gets the store once.
    std::vector<BB *> targets;
    bool ok = true;
    for (const Exit_Edge &e : exits) {
      BB *t = Exit_Landing_Block(r, OFG.bbs[(size_t)e.to]);
      if (!t) {
        ok = false;
        break;
      }
      if (std::find(targets.begin(), targets.end(), t) == targets.end()) targets.push_back(t);
    }
    if (!ok) continue;
    rewrite(C, load_in_ph, targets, r);
    forget_location(V, C);
    changed = true;
  }
  return changed;
}

