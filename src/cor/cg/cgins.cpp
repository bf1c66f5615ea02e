// Machine-level instructions and dependence arcs.
#include "cor/cg/cgins.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "com/driver/errors.h"
#include "com/driver/memmgt.h"
#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "pwr/cor/md/md.h"

namespace {

// Arcs live while one block is scheduled. Released arcs wait, linked
// through next_out, for the next block: a routine's arcs take the room of
// its largest block, not of all its blocks in both passes (they were most
// of a long routine's memory). The chunks stay for the whole run.
constexpr size_t ARCS_PER_CHUNK = 1024;
std::vector<DEPLST *> arc_chunks;
DEPLST *free_arcs = nullptr;
size_t arcs_left = 0;  // unissued arcs of the newest chunk

DEPLST *take_arc() {
  if (DEPLST *arc = free_arcs) {
    free_arcs = arc->next_out;
    return arc;
  }
  if (!arcs_left) {
    arc_chunks.push_back((DEPLST *)mem_heap_alloc(sizeof(DEPLST) * ARCS_PER_CHUNK));
    arcs_left = ARCS_PER_CHUNK;
  }
  return arc_chunks.back() + (ARCS_PER_CHUNK - arcs_left--);
}

// The old results of the current routine's instructions: only copy removal
// sets them, on few instructions. The table is emptied with the routine's
// pool, where the records live (a marked block tells it).
std::unordered_map<const CGINS *, TN *> old_results;
bool old_results_marked = false;

void forget_old_results(void *) {
  old_results.clear();
  old_results_marked = false;
}

// The arc lists of the instructions that have arcs: those of the block
// being scheduled. Beside the records, as only one block's instructions
// have arcs at a time: two list heads in each record were 16 bytes of
// every instruction of a huge routine. The scheduler reads the lists on
// every arc it adds and every instruction it tries, so they are found
// without a search: by the instruction's position in its block (seq, set
// as the graph is built and kept until it is released), each slot naming
// its instruction. An instruction whose slot another holds (a copy sharing
// its original's lists, a record from another block with a stale
// position) has its lists in a map beside them; normally that is empty.
// An entry goes when its instruction forgets its lists; both are emptied
// with the routine's pool, where the records live.
struct Arc_Lists {
  DEPLST *preds = nullptr, *succs = nullptr;
};
struct Arc_Slot {
  const CGINS *cg = nullptr;  // null: free
  Arc_Lists lists;
};
std::vector<Arc_Slot> arc_slots;  // by seq, as long as the largest block seen
std::unordered_map<const CGINS *, Arc_Lists> arc_others;
bool arc_lists_marked = false;

void forget_arc_lists(void *) {
  std::vector<Arc_Slot>().swap(arc_slots);
  arc_others.clear();
  arc_lists_marked = false;
}

Arc_Lists *lists_of(const CGINS *cg) {
  const size_t i = (uint32_t)cg->seq;
  if (i < arc_slots.size() && arc_slots[i].cg == cg) return &arc_slots[i].lists;
  if (arc_others.empty()) return nullptr;
  auto it = arc_others.find(cg);
  return it == arc_others.end() ? nullptr : &it->second;
}

// The lists of the instruction, made empty when it has none. A reference
// stays good until the next entry is made.
Arc_Lists &lists_for(const CGINS *cg) {
  if (Arc_Lists *l = lists_of(cg)) return *l;
  if (!arc_lists_marked) {
    mem_mark_pu(mem_heap_alloc(8), forget_arc_lists);
    arc_lists_marked = true;
  }
  if (cg->seq >= 0) {
    const size_t i = (size_t)cg->seq;
    if (i >= arc_slots.size()) arc_slots.resize(std::max(i + 1, arc_slots.size() * 2));
    if (!arc_slots[i].cg) {
      arc_slots[i] = Arc_Slot{cg, {}};
      return arc_slots[i].lists;
    }
  }
  return arc_others[cg];
}

void forget_lists(const CGINS *cg) {
  const size_t i = (uint32_t)cg->seq;
  if (i < arc_slots.size() && arc_slots[i].cg == cg) arc_slots[i] = Arc_Slot{};
  else if (!arc_others.empty()) arc_others.erase(cg);
}

}  // namespace

DEPLST *CGINS_Preds(const CGINS *cg) {
  const Arc_Lists *l = lists_of(cg);
  return l ? l->preds : nullptr;
}

DEPLST *CGINS_Succs(const CGINS *cg) {
  const Arc_Lists *l = lists_of(cg);
  return l ? l->succs : nullptr;
}

void Forget_CGINS_Arcs(CGINS *cg) { forget_lists(cg); }

TN *CGINS_Old_Result(const CGINS *cg) {
  if (old_results.empty()) return nullptr;
  auto it = old_results.find(cg);
  return it == old_results.end() ? nullptr : it->second;
}

void Set_CGINS_Old_Result(CGINS *cg, TN *tn) {
  if (!old_results_marked) {
    mem_mark_pu(mem_heap_alloc(8), forget_old_results);
    old_results_marked = true;
  }
  if (tn) old_results[cg] = tn;
  else old_results.erase(cg);
}

CGINS *&BB_First_CGINS(BB *bb) { return bb->cg_first; }
CGINS *&BB_Last_CGINS(BB *bb) { return bb->cg_last; }

// A register row is held in a byte of the record.
static_assert(MD_REG_COUNT <= 255, "register rows no longer fit CGINS::regs");

CGINS *CGINS_Alloc() {
  // The pool hands out cleared memory.
  void *mem = mem_alloc_pu(sizeof(CGINS));
  if (!mem) Fatal_Error("Out of space in CGINS_Alloc");
  return (CGINS *)mem;
}

CGINS *New_CGINS_Ops(int opcode, ND *node, TN *result, int size, bool mark, int n, TN *const *ops) {
  if (n > 8) {
    Internal_Error("Too many operands in New_CGINS");
  }
  const Op_Desc *d = Op_Desc_Valid(opcode) ? Op_Desc_Of(opcode) : nullptr;
  if (!result) {
    bool is_float, is_vector;
    if (opcode >= FIRST_MACHINE_OP) {
      // A machine operation names its register file.
      is_float = d && (d->variant & MDV_FLOAT_RESULT);
      is_vector = d && (d->variant & MDV_VECTOR_RESULT);
      if (d && (d->flags & (MDF_STORE | MDF_BRANCH))) mark = true;
    } else if (opcode == OP_COPY && n > 0 && ops[0]) {
      is_float = ops[0]->flags & TN_FLOAT;
      is_vector = ops[0]->flags & TN_VECTOR;
    } else {
      Op_Result_Kind(node, opcode, &is_float, &is_vector);
    }
    result = New_TN(size, is_float, is_vector);
    if (mark) result->flags |= TN_DUMMY;
    if (d && (d->flags & MDF_LOAD)) result->flags |= TN_LOAD;
    else if (d && (d->flags & MDF_STORE)) result->flags |= TN_STORE;
  }
  INS *ins = Gen_INS(n < 1 ? 1 : n);
  ins->opcode = opcode;
  ins->count = (int16_t)n;
  ins->source = node;
  ins->result = result;
  for (int i = 0; i < n; ++i) ins->ops[i] = ops[i];
  CGINS *cg = CGINS_Alloc();
  cg->ins = ins;
  cg->count = 1;
  if (!result->definer) result->definer = ins;
  if (node && node->line) cg->line = node->line;
  return cg;
}

CGINS *New_CGINS(int opcode, ND *node, TN *result, int size, bool mark, int n, ...) {
  TN *ops[9] = {};
  va_list ap;
  va_start(ap, n);
  for (int i = 0; i < n && i < 9; ++i) ops[i] = va_arg(ap, TN *);
  va_end(ap);
  return New_CGINS_Ops(opcode, node, result, size, mark, n, ops);
}

CGINS *New_Fixed_CGINS(int op, TN *result, int n, TN *a, TN *b, TN *c) {
  return New_CGINS(op, nullptr, result ? result : New_TN(8, false, false), 8, result == nullptr, n, a, b, c);
}

namespace {

// Fills `ins`, made for at least from's operands, as a copy of `from`.
INS *fill_ins(INS *ins, const INS *from) {
  ins->opcode = from->opcode;
  ins->count = from->count;
  ins->source = from->source;
  ins->result = from->result;
  ins->number = from->number;
  for (int i = 0; i < from->count; ++i) ins->ops[i] = from->ops[i];
  return ins;
}

INS *copy_ins(const INS *from) { return fill_ins(Gen_INS(from->count < 1 ? 1 : from->count), from); }

}  // namespace

CGINS *New_CGINS_For_INS(const INS *ins) {
  CGINS *cg = CGINS_Alloc();
  cg->ins = copy_ins(ins);
  cg->count = 1;
  return cg;
}

CGINS *Renew_CGINS_For_INS(CGINS *cg, int capacity, const INS *ins) {
  INS *copy = cg->ins;
  if (!old_results.empty()) old_results.erase(cg);
  forget_lists(cg);
  std::memset(cg, 0, sizeof(CGINS));
  Renew_INS(copy, capacity);
  cg->ins = fill_ins(copy, ins);
  cg->count = 1;
  return cg;
}

CGINS *Dup_CGINS_INS(const CGINS *from) {
  CGINS *cg = New_CGINS_For_INS(from->ins);
  cg->origin = (void *)from;
  cg->line = from->line;
  cg->position = from->position;
  return cg;
}

CGINS *Copy_CGINS(const CGINS *from) {
  CGINS *cg = (CGINS *)mem_alloc_pu(sizeof(CGINS));
  std::memcpy(cg, from, sizeof(CGINS));
  cg->ins = copy_ins(from->ins);
  if (TN *old = CGINS_Old_Result(from)) Set_CGINS_Old_Result(cg, old);
  // The copy shares the original's arc lists, as a copy of the record did.
  if (const Arc_Lists *l = lists_of(from)) {
    const Arc_Lists shared = *l;  // the reference goes as the entry is made
    lists_for(cg) = shared;
  }
  return cg;
}

void Replace_CGINS_Operand(CGINS *cg, const TN *old_tn, TN *new_tn) {
  for (int i = 0; i < cg->ins->count; ++i)
    if (cg->ins->ops[i] == old_tn) cg->ins->ops[i] = new_tn;
}

CGINS *Dup_CGINS_Replacing_Operand(const CGINS *from, const TN *old_tn, TN *new_tn) {
  CGINS *cg = Dup_CGINS_INS(from);
  Replace_CGINS_Operand(cg, old_tn, new_tn);
  return cg;
}

void Insert_CGINS(CGINS *cg, BB *bb, CGINS *anchor, bool before) {
  CGINS *&first = bb->cg_first;
  CGINS *&last = bb->cg_last;
  if (!anchor) anchor = before ? first : last;
  if (!anchor) {
    cg->prev = cg->next = nullptr;
    first = last = cg;
    return;
  }
  if (before) {
    cg->next = anchor;
    cg->prev = anchor->prev;
    if (anchor->prev) anchor->prev->next = cg;
    else first = cg;
    anchor->prev = cg;
  } else {
    cg->prev = anchor;
    cg->next = anchor->next;
    if (anchor->next) anchor->next->prev = cg;
    else last = cg;
    anchor->next = cg;
  }
}

namespace {

void unlink_in(CGINS *to, DEPLST *arc) {
  Arc_Lists *l = lists_of(to);
  if (!l) return;
  for (DEPLST **p = &l->preds; *p; p = &(*p)->next_in)
    if (*p == arc) {
      *p = arc->next_in;
      return;
    }
}
void unlink_out(CGINS *from, DEPLST *arc) {
  Arc_Lists *l = lists_of(from);
  if (!l) return;
  for (DEPLST **p = &l->succs; *p; p = &(*p)->next_out)
    if (*p == arc) {
      *p = arc->next_out;
      return;
    }
}

}  // namespace

void Remove_CGINS(BB *bb, CGINS *cg, bool drop_arcs) {
  if (drop_arcs) {
    // The lists are read again after each step: the arcs remade around
    // the instruction make entries, which move the others.
    if (CGINS_Preds(cg) && CGINS_Succs(cg)) {
      for (DEPLST *a = CGINS_Succs(cg); a; a = a->next_out) Bridge_Arcs_From_Preds(cg, a->to);
      for (DEPLST *a = CGINS_Preds(cg); a; a = a->next_in) Bridge_Arcs_To_Succs(cg, a->from);
    }
    for (DEPLST *a = CGINS_Succs(cg); a; a = a->next_out) unlink_in(a->to, a);
    for (DEPLST *a = CGINS_Preds(cg); a; a = a->next_in) unlink_out(a->from, a);
    forget_lists(cg);
  }
  if (cg->prev) cg->prev->next = cg->next;
  else bb->cg_first = cg->next;
  if (cg->next) cg->next->prev = cg->prev;
  else bb->cg_last = cg->prev;
  cg->next = cg->prev = nullptr;
}

int BB_CGINS_Count(BB *bb) {
  int n = 0;
  for (CGINS *c = bb->cg_first; c; c = c->next) ++n;
  return n;
}

int BBs_CGINS_Count(BB *bb) {
  int n = 0;
  for (; bb; bb = bb->next) n += BB_CGINS_Count(bb);
  return n;
}

void Set_CGINS_Origin(CGINS *cg, INSCH *link) {
  if (cg->origin || !link || !link->line) return;
  if (!cg->line) {
    cg->origin = link;
    cg->line = link->line;
  } else if (cg->line == link->line) {
    cg->origin = link;
  }
}

TN *Dup_TN(const TN *tn) {
  TN *t = New_TN(tn->size, tn->flags & TN_FLOAT, tn->flags & TN_VECTOR);
  t->flags = tn->flags & ~TN_PARM;
  t->definer = tn->definer;
  if (!(tn->flags & TN_XTN) && (tn->flags & TN_LOAD)) Attach_XTN(const_cast<TN *>(tn), const_cast<TN *>(tn));
  if (tn->flags & TN_XTN) {
    t->xtn = tn->xtn;
    t->flags |= TN_XTN;
  }
  return t;
}

DEPLST *Add_DEPLST(CGINS *from, int kind, int latency, CGINS *to) {
  // An arc is on both its ends' lists: the two are walked side by side and
  // the shorter one decides (a barrier has an arc to every later
  // instruction of its block, and the one after a long run one from each).
  for (DEPLST *out = CGINS_Succs(from), *in = CGINS_Preds(to); out && in; out = out->next_out, in = in->next_in) {
    if (out->to == to && out->kind == kind) return out;
    if (in->from == from && in->kind == kind) return in;
  }
  return Add_New_DEPLST(from, kind, latency, to);
}

DEPLST *Add_New_DEPLST(CGINS *from, int kind, int latency, CGINS *to) {
  DEPLST *arc = take_arc();
  std::memset(arc, 0, sizeof *arc);
  arc->kind = (uint8_t)kind;
  arc->latency = latency;
  arc->from = from;
  arc->to = to;
  // Each reference is used before the next entry is made.
  Arc_Lists &in = lists_for(to);
  arc->next_in = in.preds;
  in.preds = arc;
  Arc_Lists &out = lists_for(from);
  arc->next_out = out.succs;
  out.succs = arc;
  return arc;
}

void Release_Arcs_Of(CGINS *cg) {
  Arc_Lists *l = lists_of(cg);
  if (!l) return;
  for (DEPLST *a = l->succs, *next; a; a = next) {
    next = a->next_out;
    a->next_out = free_arcs;
    free_arcs = a;
  }
  forget_lists(cg);
}

void Bridge_Arcs_From_Preds(CGINS *cg, CGINS *to) {
  for (DEPLST *a = CGINS_Preds(cg); a; a = a->next_in) Add_DEPLST(a->from, a->kind, a->latency, to);
}

void Bridge_Arcs_To_Succs(CGINS *cg, CGINS *from) {
  for (DEPLST *a = CGINS_Succs(cg); a; a = a->next_out) Add_DEPLST(from, a->kind, a->latency, a->to);
}

const char *Dep_Kind_Text(int kind) {
  static const char *const texts[] = {"UNKNOWN\t", "REG-IN\t",  "REG-OUT\t", "REG-ANT\t", "MEM-IN\t",  "MEM-OUT\t",
                                      "MEM-ANT\t", "PR-CALL\t", "PO-CALL\t", "RETURN\t",  "BRANCH\t",  "PR-TRAP\t",
                                      "PO-TRAP\t", "MISC\t",    "LOCK1\t",   "LOCK2\t",   "PRT_WRD\t", nullptr,
                                      "BLOCKAGE\t"};
  if (kind >= 0 && kind <= 18 && texts[kind]) return texts[kind];
  return nullptr;
}
