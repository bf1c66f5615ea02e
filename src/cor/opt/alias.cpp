#include "cor/opt/alias.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/driver/memmgt.h"
#include "com/driver/opt_gate.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/be_types.h"
#include "com/ir/bitvec.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"
#include "com/irb/irb.h"
#include "cor/opt/mri.h"
#include "pwr/cor/md/md.h"

namespace {

constexpr int DEBUG_GROUP = -6;
constexpr uint32_t DEBUG_NO_DEREF = 134;
constexpr uint32_t DUMP_ALIAS = 8;

struct Mode {
  int level, restrict_level, relax, callmod, order;
  bool deref;
};

// Per routine; the vectors live in the routine's memory with the XTNs
// that point at them.
struct Alias_State {
  Mode mode;
  BV *all_any_loads, *all_rad_args, *asm_vec, *complete;
  // The load classes of the region phases (null in the quick orders).
  BV *all_adr_loads, *all_ptr_loads, *all_ext_loads, *all_fml_loads, *all_vol_loads, *all_arg_temps;
  BV *base_call, *base_ptr, *base_nrm_n_rst_ptr, *restrict_ptr, *base_adr, *unmod;
  int32_t load_count, complete_count;
  bool alias_vecs_set, call_vecs_set;
};
Alias_State as;
// The call records by the result of the call instruction of their
// sequence (the OPT passes meet the call there): what the call may read
// (REF) and write (MOD).  They differ for a "pure" routine, which reads
// memory but writes none.  An empty vector is kept here (the record
// itself then has none).
struct Call_Vecs {
  const BV *ref, *mod;
};
std::unordered_map<const TN *, Call_Vecs> call_vecs;

void *local_alloc(size_t bytes) { return mem_alloc_local(bytes); }

BV *new_vec(int32_t bits) { return New_Alias_Vec(bits); }

bool defvol_given() {
  return ctrl_list_contains(CTRL_defvol, "ptr") || ctrl_list_contains(CTRL_defvol, "stat") ||
         ctrl_list_contains(CTRL_defvol, "glob");
}

Mode Choose_Alias_Mode() {
  Mode m{};
  m.level = ctrl_num(CTRL_alias);
  if (m.level > 5) m.level = 4;
  m.restrict_level = m.level <= 1 ? 0 : ctrl_num(CTRL_restrict);
  m.relax = ctrl_num(CTRL_relaxalias);
  m.callmod = ctrl_num(CTRL_callmod) > 2 ? 2 : ctrl_num(CTRL_callmod);
  const bool p = m.callmod == 1 || m.level != 0;
  const bool q = defvol_given() && (ctrl_num(CTRL_sched) || ctrl_num(CTRL_mopt) || ctrl_num(CTRL_fcm));
  const bool r = ctrl_num(CTRL_mopt) > 1;
  m.deref = r && m.level > 2 && !Query_Trace_Flag(DEBUG_GROUP, DEBUG_NO_DEREF);
  // -Xnewalias: the SSA optimiser rebuilds the vectors after its rounds.
  const bool newalias = ctrl_value_for_pu(CTRL_newalias, 0, 0, 0, 1, 1, 1) != 0;
  if (!p && !q && !r)
    m.order = 0;
  else if (newalias && Opt_Step_Allowed("-Xnewalias in alias.c"))
    m.order = 0;
  else if (!p)
    m.order = 1;
  else
    m.order = m.callmod == 2 ? 2 : 3;
  return m;
}

bool is_asm(const INS *ins) { return ins && (ins->opcode == OP_MACHINE || ins->opcode == OP_VMACHINE); }

bool is_memory(const TN *tn) { return tn && (tn->flags & (TN_LOAD | TN_STORE)); }

bool plain_load(const TN *tn) { return (tn->flags & TN_LOAD) && !(tn->flags & TN_RADICAL); }

XTN *xtn_of(const TN *tn) { return tn && (tn->flags & TN_XTN) ? tn->xtn : nullptr; }

template <typename F>
void for_each_tn(F f) {
  const int32_t n = PU().next_tn_number;
  for (int32_t i = 2; i < n; ++i)
    if (TN *tn = TN_By_Number(i)) f(tn);
}

template <typename F>
void for_each_ins(F f) {
  for (BB *b = PU().first_bb; b; b = b->next)
    for (INSCH *l = b->first; l; l = l->next)
      if (l->ins) f(l->ins);
}

// The memory TNs asm statements define.
void Mark_Asm_Memory_TNs(int32_t bits) {
  as.asm_vec = nullptr;
  for_each_ins([&](INS *ins) {
    if (!is_asm(ins) || !is_memory(ins->result)) return;
    if (!as.asm_vec) as.asm_vec = new_vec(bits);
    if (ins->result->number < bits) BV_Set(ins->result->number, as.asm_vec);
  });
}

void quick_gather_full_vecs(int32_t bits) {
  as.all_any_loads = new_vec(bits);
  as.all_rad_args = new_vec(bits);
  for_each_tn([&](TN *tn) {
    XTN *x = xtn_of(tn);
    if (plain_load(tn)) BV_Set(tn->number, as.all_any_loads);
    if (tn->flags & TN_ARG) {
      if (tn->flags & TN_RADICAL) BV_Set(tn->number, as.all_rad_args);
      if (x) x->flags |= XTN_VDNE | XTN_TDNE;
    }
    if (tn->flags & TN_RADICAL) {
      tn->flags |= TN_IS_FIXED_LOC;
      if (x) x->flags |= XTN_VDNE | XTN_TDNE;
    }
  });
  // Finish_Load_Classes.
  as.load_count = BV_Count(as.all_any_loads);
  as.complete = new_vec(bits);
  BV_Or(as.complete, as.all_any_loads);
  BV_Or(as.complete, as.all_rad_args);
  if (as.asm_vec) BV_Or(as.complete, as.asm_vec);
  as.complete_count = BV_Count(as.complete);
}

BV *or_none(BV *v) { return v && !BV_Is_Empty(v) ? v : nullptr; }

void quick_set_alias_vecs_noaliasing() {
  for_each_tn([&](TN *tn) {
    XTN *x = xtn_of(tn);
    if (!x) return;
    if ((plain_load(tn) || (tn->flags & TN_STORE)) && !(x->flags & XTN_VDNE)) {
      x->flags |= XTN_VDNE | XTN_TDNE;
      x->aliases = nullptr;
    } else if (tn->flags & TN_ARG) {
      x->flags |= XTN_VDNE;
    }
  });
  as.alias_vecs_set = true;
}

// Every load and store may alias every load.  With a single load the
// vector is kept as well: a store whose own object is not that load may
// still write it.
void quick_set_full_alias_vecs() {
  BV *all = or_none(as.all_any_loads);
  for_each_tn([&](TN *tn) {
    XTN *x = xtn_of(tn);
    if (!x || (x->flags & XTN_VDNE) || !(plain_load(tn) || (tn->flags & TN_STORE))) return;
    if (tn->definer && is_asm(tn->definer)) return;
    x->flags |= XTN_VDNE | XTN_TDNE;
    x->aliases = all;
  });
  as.alias_vecs_set = true;
}

void quick_set_full_asm_vecs() {
  if (!as.asm_vec) return;
  BV *all = or_none(as.complete);
  for_each_ins([&](INS *ins) {
    if (!is_asm(ins) || !is_memory(ins->result)) return;
    XTN *x = xtn_of(ins->result);
    if (!x || (x->flags & XTN_VDNE)) return;
    x->flags |= XTN_VDNE | XTN_TDNE;
    x->aliases = all;
  });
}

void set_call_vecs(BV *v) {
  for_each_ins([&](INS *ins) {
    const bool call = ins->opcode == OP_INITCALL || (is_asm(ins) && ins->result && (ins->result->flags & TN_CALL));
    if (!call) return;
    XTN *x = xtn_of(ins->result);
    if (!x) return;
    x->refs = x->aliases = v;
    x->flags |= XTN_VDNE;
  });
  as.call_vecs_set = true;
}

bool is_call_record_ins(const INS *ins) {
  return ins->opcode == OP_INITCALL || (is_asm(ins) && ins->result && (ins->result->flags & TN_CALL));
}

// A call's alias record is the one of its OP_INITCALL's result; the IR
// builder makes none, so the analysis hangs it on the call here.
void attach_call_records() {
  for_each_ins([&](INS *ins) {
    if (ins->opcode != OP_INITCALL || !ins->result || (ins->result->flags & TN_LIT)) return;
    if (!(ins->result->flags & TN_XTN) || !ins->result->xtn) Attach_XTN(ins->result, ins->result);
    ins->result->xtn->flags |= XTN_CALL;
  });
}

// ---- the load classes ------------------------------------------------------
//
// Which storage each load reads decides which calls may change it.  Only
// one fact is used to leave a load out of a call's vectors: it reads a
// local variable or by-value formal of this routine whose storage nothing
// outside the routine can reach.  Every load the trees do not show to be such a read
// is taken to be reachable by any call.

bool is_tas(int op) { return (op >= TO_TAS_INT && op <= TO_TAS_R8) || op == TO_TAS_CHAR1 || op == TO_TAS_I1 || op == TO_TAS; }

// A path step that stays inside the object its first kid names.
bool is_object_step(int op) { return op == TO_ARRAYELT || op == TO_MOS || op == TO_SUBSTR || op == TO_PAREN || is_tas(op); }

bool aggregate_ty(const TY *t) { return !t || t->kind == KIND_ARRAY || t->kind == KIND_STRUCT; }

// A local of the routine as far as the symbol itself tells: not static,
// not volatile, its address not taken, no compiler-made name (argument
// and result temporaries are filled by calls).
// A formal passed by value counts as such a local: its home (a register,
// or the argument words the caller set aside for it) is the routine's own
// and no callee reaches it unless its address is handed out.  A formal
// that holds the address of its object (a structure the caller copied)
// is left to the calls: the copy lies in the caller's frame.
bool private_candidate(const ST *st) {
  if (!st || ST_class(st) != CLASS_VAR) return false;
  if (ST_sclass(st) == SCLASS_FORMAL) {
    if (st->flags_c & C_OBJECT_AT_ADDRESS) return false;
  } else if (ST_sclass(st) != SCLASS_LOCAL) {
    return false;
  }
  // Every indexed array is marked address-taken; for arrays the routine's
  // trees decide (note_exposures).
  const bool array = st->ty && st->ty->kind == KIND_ARRAY;
  if ((st->flags_c & C_PASSED_BY_REF) || (!array && (st->flags_c & C_ADDR_TAKEN))) return false;
  if (st->flags_b & B_BYREF_ADDR) return false;
  if (ST_global_reg(st) || !st->name || std::strchr(st->name, '%')) return false;
  if (!st->ty || TY_is_volatile(st->ty) || TY_FETYPE(st->ty) == FETYPE_REFERENCE) return false;
  return st->ty->kind == KIND_SCALAR || st->ty->kind == KIND_ARRAY || st->ty->kind == KIND_STRUCT;
}

enum Use_Ctx { USE_VALUE, USE_BASE, USE_ADDR };

// Locals whose storage something else may reach: their address is used
// (TO_ADDR, an array or structure used as a whole value: decayed, copied,
// passed or returned), or the routine has asm statements.
struct Exposure {
  std::unordered_set<const ST *> exposed;
  bool all = false;
};

void note_exposures(const ND *root, Exposure &e, int64_t &budget) {
  struct Item {
    const ND *n;
    Use_Ctx ctx;
  };
  std::vector<Item> stack{{root, USE_VALUE}};
  while (!stack.empty()) {
    const Item it = stack.back();
    stack.pop_back();
    if (--budget < 0) {
      e.all = true;
      return;
    }
    const ND *n = it.n;
    Use_Ctx ctx = it.ctx;
    // An array or structure used as a whole value hands over (or copies)
    // its storage.
    if (ctx == USE_VALUE && (Is_Leaf(n) ? n->opcode == TK_ID : is_object_step(n->opcode)) &&
        aggregate_ty(Is_Leaf(n) ? (n->st ? n->st->ty : nullptr) : Tree_TY(n)))
      ctx = USE_ADDR;
    if (Is_Leaf(n)) {
      if (n->opcode == TK_ID && n->st && ctx == USE_ADDR) e.exposed.insert(n->st);
      continue;
    }
    const int op = n->opcode;
    for (uint32_t i = 0; i < n->nkids; ++i) {
      Use_Ctx c = USE_VALUE;
      if (op == TO_ADDR) c = USE_ADDR;
      else if (i == 0 && is_object_step(op))
        c = ctx == USE_ADDR ? USE_ADDR : (op == TO_PAREN || is_tas(op)) ? ctx : USE_BASE;
      stack.push_back({Kid(n, i), c});
    }
  }
}

// The local a load's tree reads, when the tree names it: a chain of
// element, member and re-typing steps down to the variable, each step
// inside an object of the kind it selects from (an element of a pointer
// is a dereference).
const ST *read_local(const ND *tree) {
  const ND *n = tree;
  for (int guard = 0; n && guard < 256; ++guard) {
    if (Is_Leaf(n)) return n->opcode == TK_ID ? n->st : nullptr;
    const int op = n->opcode;
    if (!is_object_step(op) || n->nkids == 0) return nullptr;
    const ND *base = Kid(n, 0);
    if (op == TO_ARRAYELT || op == TO_MOS || op == TO_SUBSTR) {
      const TY *t = Tree_TY(base);
      if (!t || TY_FETYPE(t) == FETYPE_REFERENCE) return nullptr;
      if (op == TO_MOS ? t->kind != KIND_STRUCT : t->kind != KIND_ARRAY) return nullptr;
    }
    n = base;
  }
  return nullptr;
}

struct Load_Classes {
  Exposure exposure;
  std::unordered_map<const ST *, std::vector<int32_t>> private_loads;
  // The loads of every other object the trees name, by the object.
  std::unordered_map<const ST *, std::vector<int32_t>> named_loads;
};

void set_bit(BV *v, int32_t n) {
  if (n >= 0 && n < v->bits) BV_Set(n, v);
}

// The loads by the storage they read; phase 1 of the region orders, so far
// as the trees tell it.
void Classify_Loads(int32_t bits, Load_Classes &lc) {
  as.all_adr_loads = new_vec(bits);
  as.all_ptr_loads = new_vec(bits);
  as.all_ext_loads = new_vec(bits);
  as.all_fml_loads = new_vec(bits);
  as.all_vol_loads = new_vec(bits);
  as.all_arg_temps = new_vec(bits);
  as.restrict_ptr = new_vec(bits);
  as.unmod = new_vec(bits);
  int64_t budget = 4000000;
  if (as.asm_vec) lc.exposure.all = true;
  for_each_ins([&](INS *ins) {
    if (lc.exposure.all) return;
    if (is_asm(ins)) lc.exposure.all = true;
    else if (ins->source) note_exposures(ins->source, lc.exposure, budget);
  });
  for_each_tn([&](TN *tn) {
    if (!plain_load(tn) || (tn->definer && is_asm(tn->definer))) return;
    const int32_t n = tn->number;
    if (tn->flags & (TN_VOLATILE | TN_VOLATILE_MEM)) {
      set_bit(as.all_vol_loads, n);
      return;
    }
    const ND *tree = tn->definer ? tn->definer->source : nullptr;
    const ST *st = tree ? read_local(tree) : nullptr;
    if (!st) {
      // A dereference, or an address the trees do not resolve.
      set_bit(as.all_ptr_loads, n);
      return;
    }
    if (st->name && std::strncmp(st->name, "ACT%", 4) == 0) {
      set_bit(as.all_arg_temps, n);
      lc.named_loads[st].push_back(n);
      return;
    }
    switch (ST_sclass(st)) {
      case SCLASS_LOCAL:
      case SCLASS_FORMAL:
        if (!lc.exposure.all && private_candidate(st) && !lc.exposure.exposed.count(st)) {
          lc.private_loads[st].push_back(n);
          return;
        }
        lc.named_loads[st].push_back(n);
        set_bit(ST_sclass(st) == SCLASS_LOCAL ? as.all_adr_loads : as.all_fml_loads, n);
        return;
      default:
        set_bit(as.all_ext_loads, n);
        lc.named_loads[st].push_back(n);
        return;
    }
  });
  as.base_adr = new_vec(bits);
  BV_Or(as.base_adr, as.all_ptr_loads);
  BV_Or(as.base_adr, as.all_adr_loads);
  as.base_ptr = new_vec(bits);
  BV_Or(as.base_ptr, as.base_adr);
  BV_Or(as.base_ptr, as.all_adr_loads);
  if (as.asm_vec) BV_Or(as.base_ptr, as.asm_vec);
  as.base_nrm_n_rst_ptr = new_vec(bits);
  BV_Or(as.base_nrm_n_rst_ptr, as.all_ptr_loads);
  BV_Or(as.base_nrm_n_rst_ptr, as.base_ptr);
  as.base_call = new_vec(bits);
  for (BV *v : {as.base_ptr, as.all_ext_loads, as.all_fml_loads, as.all_vol_loads, as.all_arg_temps, as.restrict_ptr})
    BV_Or(as.base_call, v);
}

// Whether the routine's private local or formal st (no pointer reaches
// it, no call changes it) is one as the loads were classified.
bool private_local(const ST *st, const Load_Classes &lc) {
  return st && !lc.exposure.all && private_candidate(st) && !lc.exposure.exposed.count(st) &&
         !(st->name && std::strncmp(st->name, "ACT%", 4) == 0);
}

// The object a store writes, when its tree names it: the assigned side
// of its assignment, or the place itself (a store the builder made for a
// place of its own choosing).
const ST *stored_local(const INS *d) {
  const ND *t = d ? d->source : nullptr;
  if (!t) return nullptr;
  if (t->opcode == TO_LET) return t->nkids >= 1 ? read_local(Kid(t, 0)) : nullptr;
  return read_local(t);
}

// Phase 4 for the stores to a private object: such a store may change
// only the loads of that object.  Which loads those are the load classes
// tell, so far as the trees resolve them: the loads of the object itself,
// and every load whose place the trees do not name (it may be one of the
// object's), the volatile ones and the register-held and argument memory
// TNs of the routine.  The incoming argument area's address is no part of
// any object.  Any other store (through a pointer, to a global, to a
// volatile or exposed object, or one whose place is unknown) keeps the
// answer that it may change every load.
void Build_Store_Vecs(int32_t bits, const Load_Classes &lc) {
  BV *unresolved = new_vec(bits);
  BV_Or(unresolved, as.all_ptr_loads);
  BV_Or(unresolved, as.all_vol_loads);
  BV_Or(unresolved, as.all_rad_args);
  for_each_tn([&](TN *tn) {
    if ((tn->flags & TN_VOLATILE_MEM) || ((tn->flags & TN_LOAD) && (tn->flags & TN_RADICAL)) ||
        ((tn->flags & TN_LOAD) && tn->definer && is_asm(tn->definer)))
      set_bit(unresolved, tn->number);
  });
  std::unordered_map<const ST *, BV *> by_object;
  for_each_tn([&](TN *tn) {
    if (!(tn->flags & TN_STORE) || (tn->flags & (TN_VOLATILE | TN_VOLATILE_MEM))) return;
    const INS *d = tn->definer;
    if (!d || d->result != tn || is_asm(d) || !Op_Is_Store(d->opcode)) return;
    XTN *x = xtn_of(tn);
    if (x && (x->flags & XTN_VOL)) return;
    const ST *st = stored_local(d);
    if (!private_local(st, lc)) return;
    BV *&v = by_object[st];
    if (!v) {
      v = new_vec(bits);
      BV_Or(v, unresolved);
      const auto it = lc.private_loads.find(st);
      if (it != lc.private_loads.end())
        for (int32_t n : it->second)
          if (!Is_Formal_Area_Base(TN_By_Number(n))) set_bit(v, n);
    }
    if (!x) x = Attach_XTN(tn, nullptr);
    x->flags |= XTN_VDNE | XTN_TDNE;
    x->aliases = v;
  });
}

// The loads of the objects an argument's tree hands over by address (a
// global or a local alike: a "const" or "pure" routine may write through
// the address it is given).  A tree too large to follow hands over all.
void add_argument_reach(const ND *tree, const Load_Classes &lc, BV *v) {
  Exposure e;
  int64_t budget = 100000;
  note_exposures(tree, e, budget);
  if (e.all) {
    for (const auto &entry : lc.private_loads)
      for (int32_t n : entry.second) set_bit(v, n);
    BV_Or(v, as.base_call);
    return;
  }
  for (const ST *st : e.exposed)
    for (const auto *loads : {&lc.private_loads, &lc.named_loads}) {
      const auto it = loads->find(st);
      if (it != loads->end())
        for (int32_t n : it->second) set_bit(v, n);
    }
}

// The result of the call that closes the sequence l opens (its OP_INITCALL),
// or null; each argument instruction on the way (OP_PUSHARG) goes to f.
template <typename F>
const INS *closing_call(INSCH *l, F f) {
  int depth = 0;
  for (INSCH *a = l; a; a = a->next) {
    const INS *ai = a->ins;
    if (!ai) continue;
    if (ai->opcode == OP_INITCALL) ++depth;
    if (ai->opcode == OP_CALL || ai->opcode == OP_CALL2 || ai->opcode == OP_VCALL) {
      if (--depth == 0) return ai;
    }
    if (ai->opcode == OP_PUSHARG && depth == 1) f(ai);
  }
  return nullptr;
}

// Level 5 assumes no aliasing: a call references and modifies no memory
// of the routine.  The passes that ask for a call's MOD vector get an
// empty one (no record at all would mean any memory).
void Set_Empty_Call_Vecs(int32_t bits) {
  BV *none = new_vec(bits);
  for (BB *b = PU().first_bb; b; b = b->next)
    for (INSCH *l = b->first; l; l = l->next) {
      INS *ins = l->ins;
      if (!ins || ins->opcode != OP_INITCALL || !ins->result) continue;
      const INS *call = closing_call(l, [](const INS *) {});
      if (!call || !call->result) continue;
      call_vecs[call->result] = call_vecs[ins->result] = {none, none};
    }
}

// Phase 5: what each call may reference and modify.  A call of an
// ordinary routine may reach every load but those of the routine's private
// locals; a call of a routine without memory effects ("const") reaches
// only what its arguments hand over; a call of a "pure" routine may read
// every load an ordinary call reaches but writes only what its arguments
// hand over (and a volatile object may change by itself).
void Build_Call_Vecs(int32_t bits, const Load_Classes &lc) {
  BV *shared = nullptr;
  // One copy for every vector equal to base_call_vec; none for an empty one.
  auto settle = [&](BV *v) -> BV * {
    if (BV_Equal(v, as.base_call)) {
      if (!shared) shared = v;
      return shared;
    }
    return BV_Is_Empty(v) ? nullptr : v;
  };
  for (BB *b = PU().first_bb; b; b = b->next)
    for (INSCH *l = b->first; l; l = l->next) {
      INS *ins = l->ins;
      if (!ins || ins->opcode != OP_INITCALL) continue;
      XTN *x = xtn_of(ins->result);
      if (!x || (x->flags & XTN_VDNE)) continue;
      const ST *callee = ins->source ? Direct_Callee_ST(ins->source) : nullptr;
      if (callee && (callee->flags_a & 0x20)) {
        x->refs = x->aliases = or_none(as.complete);
        x->flags |= XTN_VDNE;
        continue;
      }
      const bool routine = callee && ST_class(callee) == CLASS_FUNC;
      const bool no_memory = routine && (callee->flags_c & C_CONST_FUNC);
      const bool reads_only = routine && !no_memory && (callee->flags_b & B_PURE_CALL);
      BV *mod = new_vec(bits);
      if (!no_memory && !reads_only) BV_Or(mod, as.base_call);
      // The arguments up to the matching call.
      const INS *call = closing_call(l, [&](const INS *arg) {
        if (arg->source) add_argument_reach(arg->source, lc, mod);
      });
      const TN *call_result = call ? call->result : nullptr;
      // The call's own tree (a hidden result, a callee address).
      if (call && call->source) add_argument_reach(call->source, lc, mod);
      if (ins->source) add_argument_reach(ins->source, lc, mod);
      BV *ref = mod;
      if (reads_only) {
        ref = new_vec(bits);
        BV_Or(ref, as.base_call);
        BV_Or(ref, mod);
        if (as.all_vol_loads) BV_Or(mod, as.all_vol_loads);
      }
      // The sequence's opening instruction answers for the call too.
      if (call_result) call_vecs[call_result] = call_vecs[ins->result] = {ref, mod};
      x->refs = settle(ref);
      x->aliases = ref == mod ? x->refs : settle(mod);
      x->flags |= XTN_VDNE;
    }
  as.call_vecs_set = true;
}

// Asm statements that touch memory: each asm call-like TN references and
// modifies every load; with callmod 2 every call also takes in the asm
// memory TNs.
void Set_Asm_Alias_Vecs(int32_t bits) {
  if (!as.asm_vec) return;
  BV *all = or_none(as.complete);
  for_each_ins([&](INS *ins) {
    if (!is_call_record_ins(ins)) return;
    XTN *x = xtn_of(ins->result);
    if (!x) return;
    if (is_asm(ins)) {
      x->refs = x->aliases = all;
      x->flags |= XTN_VDNE;
    } else if (as.mode.callmod == 2 && x->aliases) {
      auto widened = [&](const BV *w) {
        BV *v = new_vec(bits);
        if (w) BV_Or(v, w);
        BV_Or(v, as.asm_vec);
        return v;
      };
      BV *mod = widened(x->aliases);
      x->refs = x->refs == x->aliases ? mod : widened(x->refs);
      x->aliases = mod;
    }
  });
}

void print_vec(FILE *out, const BV *v) {
  if (!v) {
    std::fputs("0", out);
    return;
  }
  const char *sep = "";
  for (int32_t i = BV_Next_Set_From(v, 0); i >= 0; i = BV_Next_Set_From(v, i + 1)) {
    std::fprintf(out, "%s%d", sep, (int)i);
    sep = ",";
  }
}

void dump_tn(FILE *out, const TN *tn) {
  static const struct {
    uint32_t bit;
    const char *name;
  } names[] = {{TN_LIT, "literal:"},     {TN_HAS_VALUE, "lit_value:"}, {TN_DUMMY, "dummy:"},
               {TN_LOAD, "load:"},       {TN_STORE, "store:"},         {TN_VOLATILE, "volatile:"},
               {TN_INVARIANT, "invariant:"}, {TN_IS_FIXED_LOC, "fixed_loc:"}, {TN_ARG, "arg:"},
               {TN_CALL, "call:"},       {TN_RADICAL, "radical:"},     {TN_PARM, "parm_reg:"},
               {TN_XTN, "has_xtn:"},     {TN_FLOAT, "float:"},         {TN_DESTROYED, "destroyed:"}};
  std::fprintf(out, "%sTN%d=[", "", (int)tn->number);
  for (const auto &n : names)
    if (tn->flags & n.bit) std::fputs(n.name, out);
  std::fprintf(out, "sz=%d:", (int)tn->size);
  if (tn->definer) std::fprintf(out, "INS=%s:", Op_Name(tn->definer->opcode));
  std::fputs("]\n", out);
  const XTN *x = xtn_of(tn);
  if (!x) return;
  std::fprintf(out, "%sXTN=[", "  ");
  if (x->flags & XTN_CALL) std::fputs("call:", out);
  if (x->flags & XTN_VDNE) std::fputs("vdne:", out);
  if (x->flags & XTN_TDNE) std::fputs("tdne:", out);
  if (x->flags & XTN_PTRREF) std::fputs("ptrref:", out);
  if (x->flags & XTN_VOL) std::fputs("vol:", out);
  if (tn->flags & TN_CALL) {
    std::fprintf(out, "]%s", "\n");
    if (x->refs == x->aliases) {
      std::fprintf(out, "%sREF/MODvec=", "    ");
      print_vec(out, x->aliases);
    } else {
      std::fprintf(out, "%sREFvec=", "    ");
      print_vec(out, x->refs);
      std::fprintf(out, "%sMODvec=", " ");
      print_vec(out, x->aliases);
    }
    std::fputs("\n", out);
    return;
  }
  if (!x->aliases) {
    std::fputs("ALIASvec=0:]\n", out);
    return;
  }
  std::fputs("ALIASvec=", out);
  print_vec(out, x->aliases);
  std::fputs(":]\n", out);
}

void Dump_Alias_Results() {
  FILE *out = trace_file ? trace_file : stdout;
  std::fprintf(out, "\n-tr%d dump, TN's, XTN's, and alias vectors after Alias Analysis\n", (int)DUMP_ALIAS);
  std::fprintf(out, "PU_Current PU=%s\n", Cur_PU_Name() ? Cur_PU_Name() : "");
  std::fprintf(out, "control_alias  = %d\n", as.mode.level);
  std::fprintf(out, "control_callmod= %d\n", as.mode.callmod);
  std::fprintf(out, "control_defvol = %d\n", 0);
  std::fprintf(out, "alias_processing_order= %d\n", as.mode.order);
  std::fputs("all_any_loads_vec= ", out);
  print_vec(out, as.all_any_loads);
  if (as.base_call) {
    const struct {
      const char *name;
      const BV *v;
    } rows[] = {{"all_adr_loads_vec= ", as.all_adr_loads}, {"all_ptr_loads_vec= ", as.all_ptr_loads},
                {"all_ext_loads_vec= ", as.all_ext_loads}, {"all_fml_loads_vec= ", as.all_fml_loads},
                {"all_vol_loads_vec= ", as.all_vol_loads}, {"all_rad_args_vec= ", as.all_rad_args},
                {"all_arg_temps_vec= ", as.all_arg_temps}, {"complete_vec     = ", as.complete},
                {"base_call_vec    = ", as.base_call}, {"base_ptr_vec     = ", as.base_ptr},
                {"base_nrm_n_rst_ptr_vec= ", as.base_nrm_n_rst_ptr}, {"restrict_ptr_vec    = ", as.restrict_ptr},
                {"base_adr_vec     = ", as.base_adr}, {"unmod_vec        = ", as.unmod}};
    for (const auto &r : rows) {
      std::fprintf(out, "\n%s", r.name);
      print_vec(out, r.v);
    }
  } else {
    std::fputs("\ncomplete_vec     = ", out);
    print_vec(out, as.complete);
  }
  std::fputs("\n", out);
  for_each_tn([&](TN *tn) {
    if (is_memory(tn) || (tn->flags & TN_CALL)) dump_tn(out, tn);
  });
}

}  // namespace

int Alias_Processing_Order() { return as.mode.order; }

const BV *Call_MOD_Vec(const TN *call_result) {
  const auto it = call_result ? call_vecs.find(call_result) : call_vecs.end();
  return it == call_vecs.end() ? nullptr : it->second.mod;
}

const BV *Call_REF_Vec(const TN *call_result) {
  const auto it = call_result ? call_vecs.find(call_result) : call_vecs.end();
  return it == call_vecs.end() ? nullptr : it->second.ref;
}

bool Call_Spares_TN(const BV *mod, const TN *t) {
  if (Is_Formal_Area_Base(t)) return true;
  if (!mod || !t || !plain_load(t) || (t->flags & (TN_VOLATILE | TN_VOLATILE_MEM))) return false;
  return t->number < mod->bits && !BV_Test(t->number, mod);
}

bool Call_Preserves_Register(const TN *t) {
  if (!t || (t->flags & TN_LIT) || !(t->flags & TN_PARM) || t->reg <= 0 || t->reg > MD_REG_COUNT) return false;
  const uint32_t u = Reg_Row(t->reg).usage;
  return (u & RU_GPR) && (u & RU_PRESERVED) && !(u & (RU_DESTROYED | RU_USER_RESERVED));
}

bool Is_Register_Formal(const TN *t) {
  if (!t || (t->flags & (TN_LIT | TN_FIXED_REG)) || (t->flags & (TN_PARM | TN_RADICAL)) != (TN_PARM | TN_RADICAL))
    return false;
  return t->definer && t->definer->opcode == OP_PLACEHOLDER && Is_Formal_Param_Reg_TN(t);
}

bool Call_Changes_Register(const TN *t) {
  return t && (t->flags & (TN_FIXED_REG | TN_PARM)) && !Call_Preserves_Register(t) && !Is_Register_Formal(t);
}

bool Is_Formal_Area_Base(const TN *t) {
  if (!t || (t->flags & (TN_LIT | TN_VOLATILE | TN_VOLATILE_MEM)) || !t->definer || t->definer->result != t)
    return false;
  const INS *d = t->definer;
  const TN *sp = Irb_TNs().stack;
  return d->opcode == OP_LOAD && d->count == 2 && sp && d->ops[0] == sp && d->ops[1] &&
         (d->ops[1]->flags & (TN_LIT | TN_HAS_VALUE)) == (TN_LIT | TN_HAS_VALUE) && d->ops[1]->value == 4;
}

bool Call_Spares_Place(const BV *mod, const TN *t) {
  if (Is_Formal_Area_Base(t)) return true;
  if (!Call_Spares_TN(mod, t) || !t->definer || t->definer->result != t) return false;
  const INS *d = t->definer;
  // A named object this unit defines (a call of a "const" routine spares
  // a global).
  if (Load_Cannot_Fault(d)) return true;
  if (d->count < 1) return false;
  for (int i = 0; i < d->count; ++i) {
    const TN *o = d->ops[i];
    if (!o || !((o->flags & TN_LIT) || Call_Preserves_Register(o) || Is_Formal_Area_Base(o))) return false;
  }
  return true;
}

void Alias_Analysis() {
  as = Alias_State{};
  call_vecs.clear();
  const int32_t bits = PU().next_tn_number + 1;
  Mark_Asm_Memory_TNs(bits);
  attach_call_records();
  as.mode = Choose_Alias_Mode();
  quick_gather_full_vecs(bits);
  const Mode &m = as.mode;
  if (m.level == 5) {
    quick_set_alias_vecs_noaliasing();
    set_call_vecs(nullptr);
    Set_Empty_Call_Vecs(bits);
  } else {
    // Loads and stores get the answer of an access the region analysis
    // could not resolve: it may alias every load.
    quick_set_full_alias_vecs();
    if (m.order == 0) {
      if (m.callmod == 0) set_call_vecs(or_none(as.complete));
      quick_set_full_asm_vecs();
    } else {
      Load_Classes lc;
      Classify_Loads(bits, lc);
      // Orders 2 and 3 tell the objects of the stores apart (at level 0
      // every store keeps every load).
      if (m.order >= 2 && m.level != 0) Build_Store_Vecs(bits, lc);
      // Order 1 and callmod 0: every call touches every load; order 2
      // builds no call vectors; order 3 builds each call's own.
      if (m.callmod == 0) set_call_vecs(or_none(as.complete));
      else if (m.order == 3) Build_Call_Vecs(bits, lc);
      Set_Asm_Alias_Vecs(bits);
    }
  }
  if (Query_Trace_Flag(TRACE_BB_DUMP, DUMP_ALIAS)) Dump_Alias_Results();
}

bool Types_May_Alias(const TY *t1, const TY *t2) {
  if (!t1 || !t2) return true;
  if ((t1->attr & TYA_MAY_ALIAS) || (t2->attr & TYA_MAY_ALIAS)) return true;
  auto code = [](const TY *t) {
    for (int guard = 0; t && guard < 64; ++guard) {
      int k = TY_FETYPE(t);
      if (k == FETYPE_PTRMEM && (t->attr & TYA_PAIR) && t->pair && t->pair->next && t->pair->next->base) {
        t = t->pair->next->base;
        continue;
      }
      if (k == FETYPE_REFERENCE && TY_pointee(t)) {
        t = TY_pointee(t);
        continue;
      }
      return k == FETYPE_ANON_UNION ? (int)FETYPE_UNION : k;
    }
    return (int)FETYPE_UNK;
  };
  const int k1 = code(t1), k2 = code(t2);
  if (k1 == k2) return true;
  auto any = [&](std::initializer_list<int> set) {
    for (int k : set)
      if (k1 == k || k2 == k) return true;
    return false;
  };
  if (any({FETYPE_I1, FETYPE_CHAR, FETYPE_U1})) return true;
  if (any({FETYPE_VOID, FETYPE_WCHAR_T, FETYPE_V_SC, FETYPE_V_UC, FETYPE_V_BC, FETYPE_VR_SC, FETYPE_VR_UC,
           FETYPE_VR_BC}))
    return true;
  // Signed and unsigned variants of one width alias, and a vector aliases
  // its elements, so a vector also aliases the vectors of the other
  // signedness (and the bool and pixel vectors of its element width).
  auto element_class = [](int k) {
    switch (k) {
      case FETYPE_I2: case FETYPE_U2: case FETYPE_V_SS: case FETYPE_V_US: case FETYPE_V_BS: case FETYPE_V_P:
      case FETYPE_VR_SS: case FETYPE_VR_US: case FETYPE_VR_BS:
        return (int)FETYPE_I2;
      case FETYPE_I4: case FETYPE_U4: case FETYPE_V_SI: case FETYPE_V_UI: case FETYPE_V_BI: case FETYPE_VR_SI:
      case FETYPE_VR_UI: case FETYPE_VR_BI:
        return (int)FETYPE_I4;
      case FETYPE_IL: case FETYPE_UL:
        return (int)FETYPE_IL;
      case FETYPE_I8: case FETYPE_U8: case FETYPE_ILL: case FETYPE_ULL: case FETYPE_V_SLL: case FETYPE_V_ULL:
      case FETYPE_VR_SLL: case FETYPE_VR_ULL:
        return (int)FETYPE_ILL;
      case FETYPE_R4: case FETYPE_V_F: case FETYPE_VR_F:
        return (int)FETYPE_R4;
      case FETYPE_R8: case FETYPE_V_D:
        return (int)FETYPE_R8;
      default:
        return -1;
    }
  };
  const int c1 = element_class(k1);
  if (c1 >= 0 && c1 == element_class(k2)) return true;
  // A float vector is taken to meet a double as well.
  if (any({FETYPE_V_F, FETYPE_VR_F}) && any({FETYPE_R8})) return true;
  return false;
}

BV *New_Alias_Vec(int32_t bits) { return BV_Alloc_With(bits > 0 ? bits : 1, local_alloc); }
