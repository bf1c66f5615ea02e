// The clean-ups before global analysis.  A call of a routine that never
// returns ends its block: what followed it cannot run, and the block goes
// on to a block of its own that branches to itself, so no value is live
// after the call.  A byte or halfword store of a
// value that an extension just widened stores the value before the
// extension, so that the extension (often read by nothing else) goes with
// the dead code.  Only extensions whose source is at least as wide as the
// store qualify: a halfword store of a widened byte writes the extension's
// zero or sign bits, which the byte's register need not hold.  A store
// into a slot of the routine's own frame that no load of the routine reads
// goes, when the frame's address is seen nowhere but in the addresses of
// loads and stores with a known offset, or in the address of a named local
// (nothing else can read the slot: a store near such a local stays), or
// in sp + index with the index masked within the block (x & 7 reads at most
// 8 bytes from the access's offset on: the other slots' stores may go).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "com/driver/context.h"
#include "com/driver/opt_gate.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/cflow.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "com/ir/frame.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"
#include "com/ir/be_types.h"
#include "com/irb/irb.h"
#include "cor/gra/gra.h"
#include "cor/ra/bb_tn_use.h"
#include "cor/ra/eh_edges.h"
#include "pwr/cor/md/md.h"

namespace {

// The bytes a store writes, 0 for other instructions.
int narrow_store_size(int opcode) {
  switch (opcode) {
    case OP_STOREBYTE: case OP_STOREUBYTE: return 1;
    case OP_STOREHALF: case OP_STOREUHALF: return 2;
    default: return 0;
  }
}

// The width of an extension's source, 0 for other instructions.
int extension_source_size(int opcode) {
  switch (opcode) {
    case OP_SEXT12: case OP_SEXT14: case OP_ZEXT12: case OP_ZEXT14: return 1;
    case OP_SEXT24: case OP_ZEXT24: return 2;
    default: return 0;
  }
}

bool defines(const INSCH *l, const TN *tn) { return l->ins && l->ins->result == tn; }

// The source of the extension that gave the stored value, through at
// most three copies (a variable kept in a register is a copy of its
// assigned value), when that source still holds the same value at the
// store.
TN *unextended_value(BB *bb, INSCH *store, int size) {
  const TN *value = store->ins->ops[0];
  int copies = 0;
  for (INSCH *l = store; l != bb->first;) {
    l = l->prev;
    if (!l) return nullptr;
    if (!defines(l, value)) continue;
    const INS *def = l->ins;
    if (def->opcode == OP_COPY && def->count == 1 && def->ops[0] && copies < 3) {
      value = def->ops[0];
      ++copies;
      continue;
    }
    if (extension_source_size(def->opcode) < size || def->count < 1 || !def->ops[0]) return nullptr;
    TN *source = def->ops[0];
    if (source->flags & (TN_LIT | TN_VOLATILE)) return nullptr;
    for (INSCH *m = l->next; m && m != store; m = m->next)
      if (defines(m, source)) return nullptr;
    return source;
  }
  return nullptr;
}

// A call of a library routine that never returns: it has no result and
// names an external routine (a routine of this file with such a name may
// well return).
bool no_return_call(const INS *ins) {
  if (ins->opcode != OP_VCALL || !ins->source) return false;
  const ST *callee = Direct_Callee_ST(ins->source);
  if (!callee || !callee->name || ST_sclass(callee) != SCLASS_EXTERN) return false;
  const char *name = callee->name[0] == '.' ? callee->name + 1 : callee->name;
  for (const char *n : {"abort", "exit", "_Unwind_Resume", "__cxa_throw", "__cxa_rethrow"})
    if (std::strcmp(name, n) == 0) return true;
  return false;
}

// The known value of an offset operand, false for anything else (a TN, a
// symbol or a frame literal laid out later).
bool known_offset(const TN *tn, int32_t *value) {
  if (!tn || (tn->flags & (TN_LIT | TN_HAS_VALUE)) != (TN_LIT | TN_HAS_VALUE) || (tn->flags & TN_LIT_WILL_RESOLVE))
    return false;
  *value = tn->value;
  return true;
}

// A byte range [lo, hi) of the frame, relative to the stack pointer.
struct Frame_Range {
  int64_t lo, hi;
};

// What the routine does with its frame through the stack pointer: the
// ranges its loads read, the ranges of the objects whose address is taken,
// and the stores that are candidates for deletion.  `escapes` when the
// frame may be read some other way.
struct Frame_Uses {
  bool escapes = false;
  std::vector<Frame_Range> reads, taken;
  struct Store {
    BB *bb;
    INSCH *l;
    Frame_Range range;
  };
  std::vector<Store> stores;
  // Addresses sp + index with the index masked to [0, span): the slot an
  // access through one reads lies within span bytes above its offset.
  // `def` is the instruction that makes the address (a zero extension of
  // such an address makes one of the same span).
  struct Indexed {
    const TN *tn;
    const INS *def;
    int64_t span;
  };
  std::vector<Indexed> indexed;
};

constexpr size_t max_indexed_addresses = 32;

const Frame_Uses::Indexed *find_indexed(const Frame_Uses &u, const TN *tn) {
  for (const Frame_Uses::Indexed &x : u.indexed)
    if (x.tn == tn) return &x;
  return nullptr;
}

// The span of a masked index, the value of its latest definition before
// `at` in the block: x & mask with 0 <= mask, 0 for anything else.
int64_t masked_index_span(BB *bb, INSCH *at, const TN *index) {
  if (!index || (index->flags & TN_LIT)) return 0;
  for (INSCH *l = at; l != bb->first;) {
    l = l->prev;
    if (!l) return 0;
    if (!defines(l, index)) continue;
    const INS *def = l->ins;
    int32_t mask = 0;
    if (def->opcode != OP_BAND || def->count != 2 || !known_offset(def->ops[1], &mask) || mask < 0 || mask > 0xffff)
      return 0;
    return (int64_t)mask + 1;
  }
  return 0;
}

// sp + index, the index masked within the block: noted as an indexed
// address.  Answers false for any other instruction.
bool note_indexed_address(const TN *sp, BB *bb, INSCH *l, Frame_Uses &u) {
  const INS *ins = l->ins;
  if ((ins->opcode != OP_IADD && ins->opcode != OP_UADD) || ins->count != 2 || !ins->result ||
      (ins->result->flags & TN_LIT) || u.indexed.size() >= max_indexed_addresses)
    return false;
  const TN *index = ins->ops[0] == sp ? ins->ops[1] : ins->ops[1] == sp ? ins->ops[0] : nullptr;
  if (index == sp) return false;
  const int64_t span = masked_index_span(bb, l, index);
  if (span <= 0) return false;
  if (const Frame_Uses::Indexed *known = find_indexed(u, ins->result)) {
    // The same instruction in another link, or a second definition.
    if (known->def != ins) u.escapes = true;
    return true;
  }
  u.indexed.push_back({ins->result, ins, span});
  return true;
}

// Every use and definition of the indexed addresses: each may only be the
// base of a load or store with a known offset (a load then reads within
// the address's span above its offset) or the source of a zero extension
// from 32 bits, itself an indexed address.  Anything else lets the
// address, and so the frame, go where it cannot be followed.
void check_indexed_addresses(Frame_Uses &u) {
  if (u.indexed.empty() || u.escapes) return;
  // The extensions first: they may come before the uses in block order.
  for (BB *bb = PU().first_bb; bb; bb = bb->next)
    for (INSCH *l = bb->first; l; l = l == bb->last ? nullptr : l->next) {
      const INS *ins = l->ins;
      if (!ins || ins->opcode != OP_ZEXT48 || ins->count != 1 || !ins->result || find_indexed(u, ins->result)) continue;
      const Frame_Uses::Indexed *from = find_indexed(u, ins->ops[0]);
      if (!from) continue;
      if (u.indexed.size() >= max_indexed_addresses) {
        u.escapes = true;
        return;
      }
      u.indexed.push_back({ins->result, ins, from->span});
    }
  for (BB *bb = PU().first_bb; bb && !u.escapes; bb = bb->next) {
    for (const Frame_Uses::Indexed &x : u.indexed)
      if (BB_Exit_Uses_TN(bb, x.tn)) u.escapes = true;
    for (INSCH *l = bb->first; l && !u.escapes; l = l == bb->last ? nullptr : l->next) {
      const INS *ins = l->ins;
      if (!ins) continue;
      if (const Frame_Uses::Indexed *x = find_indexed(u, ins->result))
        if (x->def != ins) u.escapes = true;
      const int op = ins->opcode;
      const bool load = Op_Is_Load(op), store = Op_Is_Store(op);
      const int base_at = load ? 0 : store ? 1 : -1;
      for (int i = 0; i < ins->count; ++i) {
        const Frame_Uses::Indexed *x = find_indexed(u, ins->ops[i]);
        if (!x) continue;
        const Frame_Uses::Indexed *made = op == OP_ZEXT48 ? find_indexed(u, ins->result) : nullptr;
        if (made && made->def == ins) continue;
        const Op_Desc *d = Op_Desc_Of(op);
        int32_t off = 0;
        if (i != base_at || !d || !d->access_bits || (d->variant & MDV_UPDATE_FORM) || ins->count != base_at + 2 ||
            !known_offset(ins->ops[base_at + 1], &off)) {
          u.escapes = true;
          break;
        }
        if (load) u.reads.push_back({off, (int64_t)off + x->span - 1 + d->access_bits / 8});
      }
    }
  }
}

bool is_volatile_store(const INS *ins) {
  if (ins->result && (ins->result->flags & (TN_VOLATILE | TN_VOLATILE_MEM))) return true;
  for (int i = 0; i < ins->count; ++i)
    if (ins->ops[i] && (ins->ops[i]->flags & TN_VOLATILE_MEM)) return true;
  // Without its source the store's type is unknown: it may be volatile.
  if (!ins->source) return true;
  const ND *lvalue = ins->source->opcode == TO_LET && ins->source->nkids >= 1 ? Kid(ins->source, 0) : ins->source;
  for (const ND *n : {(const ND *)ins->source, lvalue}) {
    const TY *ty = Tree_TY(n);
    if (!ty || TY_is_volatile(ty)) return true;
  }
  return false;
}

constexpr size_t max_taken_ranges = 64;

// The size of the largest variable a tree names, 0 when one has no known
// size or the tree reads memory through a pointer (`&p[0]` names p, not
// the object p points to, which a copied constant may have made a local).
int64_t largest_named_object(const ND *tree) {
  int64_t largest = 0;
  std::vector<const ND *> work{tree};
  while (!work.empty()) {
    const ND *n = work.back();
    work.pop_back();
    if (n->opcode == TO_STAR || n->opcode == TO_DEREF || n->opcode == TO_REF) return 0;
    if (n->opcode == TK_ID) {
      const ST *st = n->st;
      if (!st || ST_class(st) == CLASS_FUNC || ST_class(st) == CLASS_LABEL) continue;
      if (!st->ty || st->ty->size <= 0) return 0;
      largest = std::max<int64_t>(largest, st->ty->size);
      continue;
    }
    if (Is_Leaf(n)) continue;
    for (uint32_t i = 0; i < n->nkids; ++i) work.push_back(Kid(n, i));
  }
  return largest;
}

// The address of a local, sp + offset, made for the `&object` its source
// names: whatever reads through it stays inside the object, which lies
// within its size on either side of the address (the address may be one
// past its end).  Answers false when the object is not known.
bool note_address_taken(const TN *sp, const INS *ins, Frame_Uses &u) {
  int32_t off = 0;
  if (ins->opcode != OP_UADD || ins->count != 2 || ins->ops[0] != sp || !known_offset(ins->ops[1], &off)) return false;
  if (!ins->source || ins->source->opcode != TO_ADDR || u.taken.size() >= max_taken_ranges) return false;
  const int64_t size = largest_named_object(ins->source);
  if (size <= 0) return false;
  u.taken.push_back({(int64_t)off - size, (int64_t)off + size});
  return true;
}

// Records one instruction's use of the frame.  The frame's address may
// only appear as the base of a load or store with a known offset, or in
// the address of a named local of known size (whose stores then stay);
// anything else (an index, an updating form, the stack pointer changed or
// copied) lets other code read the frame.
void note_frame_use(const TN *sp, BB *bb, INSCH *l, Frame_Uses &u) {
  const INS *ins = l->ins;
  if (ins->result == sp) {
    u.escapes = true;
    return;
  }
  if (note_address_taken(sp, ins, u)) return;
  if (note_indexed_address(sp, bb, l, u)) return;
  const int op = ins->opcode;
  const bool load = Op_Is_Load(op), store = Op_Is_Store(op);
  const int base_at = load ? 0 : store ? 1 : -1;
  for (int i = 0; i < ins->count; ++i) {
    if (ins->ops[i] != sp) continue;
    const Op_Desc *d = Op_Desc_Of(op);
    int32_t off = 0;
    if (i != base_at || !d || !d->access_bits || (d->variant & MDV_UPDATE_FORM) || ins->count != base_at + 2 ||
        !known_offset(ins->ops[base_at + 1], &off)) {
      u.escapes = true;
      return;
    }
    const Frame_Range r{off, (int64_t)off + d->access_bits / 8};
    if (load) {
      u.reads.push_back(r);
    } else if (!is_volatile_store(ins)) {
      u.stores.push_back({bb, l, r});
    }
  }
}

}  // namespace

int Delete_Dead_Frame_Stores() {
  const Irb_PU_TNs &pu = Irb_TNs();
  const TN *sp = pu.stack;
  // A frame pointer or a second frame base addresses the same slots from
  // another origin: such routines keep their stores.
  if (!sp || PU().uses_fp || PU().alloca_used) return 0;
  Frame_Uses u;
  for (BB *bb = PU().first_bb; bb && !u.escapes; bb = bb->next) {
    if (BB_Exit_Uses_TN(bb, sp)) u.escapes = true;
    for (INSCH *l = bb->first; l && !u.escapes; l = l == bb->last ? nullptr : l->next) {
      const INS *ins = l->ins;
      if (!ins) continue;
      for (const TN *other : {pu.frame, pu.base_frame}) {
        if (!other || other == sp) continue;
        if (ins->result == other) u.escapes = true;
        for (int i = 0; i < ins->count; ++i)
          if (ins->ops[i] == other) u.escapes = true;
      }
      // An asm statement may read the frame through the stack register.
      if (ins->opcode == OP_CALL || ins->opcode == OP_CALL2 || ins->opcode == OP_VCALL) {
        const TN *t = ins->count > 0 ? ins->ops[0] : nullptr;
        if (t && (t->flags & TN_LIT) && !(t->flags & TN_HAS_VALUE) && t->sym && std::strcmp(t->sym, ".i4.asm.") == 0)
          u.escapes = true;
      }
      note_frame_use(sp, bb, l, u);
    }
  }
  check_indexed_addresses(u);
  if (u.escapes || u.stores.empty()) return 0;
  // Below the locals lie the linkage area and the outgoing arguments the
  // callees read.
  const int64_t locals_from = Min_Non_Arg_Ofst();
  int deleted = 0;
  for (const Frame_Uses::Store &store : u.stores) {
    const Frame_Range s = store.range;
    if (s.lo < locals_from) continue;
    bool read = false;
    for (const std::vector<Frame_Range> *ranges : {&u.reads, &u.taken})
      for (const Frame_Range &r : *ranges)
        if (r.lo < s.hi && s.lo < r.hi) read = true;
    if (read || !Opt_Step_Allowed("found_local_stores")) continue;
    BB *bb = store.bb;
    INSCH *l = store.l;
    if (Query_Trace_Flag(13, 1))
      std::fprintf(trace_file, "found_local_stores: %s BB:%d dead store of TN%d to the frame at %lld\n",
                   Cur_PU_Name(), bb->number, l->ins->result ? l->ins->result->number : 0, (long long)s.lo);
    Delete_INS(bb, l);
    ++deleted;
  }
  return deleted;
}

int Split_After_No_Return_Calls() {
  int splits = 0;
  for (BB *bb = PU().first_bb; bb; bb = bb->next) {
    // Only plain exits change: loop heads and tails keep their shape, and
    // a routine keeps its return blocks.
    if (bb->kind != BB_GOTO && bb->kind != BB_LOGIF) continue;
    INSCH *call = nullptr;
    for (INSCH *l = bb->first; l && !call; l = l == bb->last ? nullptr : l->next)
      if (l->ins && no_return_call(l->ins)) call = l;
    if (!call || !Opt_Step_Allowed("found_local_stores")) continue;
    // Markers (lines, scopes) stay.
    for (INSCH *l = bb->last; l && l != call;) {
      INSCH *prev = l->prev;
      if (l->ins) Delete_INS(bb, l);
      l = prev;
    }
    BB *stop = New_BB_After(bb);
    stop->kind = BB_GOTO;
    stop->target = stop;
    stop->nest = bb->nest;
    bb->kind = BB_GOTO;
    bb->target = stop;
    bb->false_target = nullptr;
    bb->left = bb->right = nullptr;
    bb->cmp_tree = nullptr;
    if (Query_Trace_Flag(13, 1))
      std::fprintf(trace_file, "found_local_stores: BB:%d ends after a call that does not return\n", bb->number);
    bb = stop;
    ++splits;
  }
  return splits;
}

int Narrow_Store_Values() {
  int changed = 0;
  for (BB *bb = PU().first_bb; bb; bb = bb->next)
    for (INSCH *l = bb->first; l; l = l == bb->last ? nullptr : l->next) {
      INS *ins = l->ins;
      const int size = ins ? narrow_store_size(ins->opcode) : 0;
      if (!size || ins->count < 1 || !ins->ops[0] || (ins->ops[0]->flags & TN_LIT)) continue;
      TN *source = unextended_value(bb, l, size);
      if (!source || !Opt_Step_Allowed("found_local_stores")) continue;
      if (Query_Trace_Flag(13, 1))
        std::fprintf(trace_file, "found_local_stores: BB:%d store of TN%d stores TN%d\n", bb->number,
                     ins->ops[0]->number, source->number);
      // Instructions are shared between links: the store changes in a copy.
      INS *copy = Dup_INS(ins);
      copy->ops[0] = source;
      l->ins = copy;
      ++changed;
    }
  return changed;
}
