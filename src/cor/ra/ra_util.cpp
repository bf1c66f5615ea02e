/*
 * Supplies the queries and rewrites the register allocators share. It derives a register class
 * from a TN's flags, size and definer and caches it by TN number, and it answers overlap, half and
 * wider-register questions from the machine description. Spare words, homes and the spine answers
 * behind spill types are routine-wide tables, which Clear_TN_Spare_Words resets together before a
 * new routine uses them. Init_TN_Rclass_Map likewise has to run per routine, because TN numbers
 * index the cache. The rest renames a TN within a block, traces a TN back to a literal and judges
 * whether two memory TNs may conflict.
 */
#include "cor/ra/ra_util.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "com/driver/errors.h"
#include "com/driver/key_spread.h"
#include "com/driver/pages_vector.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/be_types.h"
#include "com/ir/bitvec.h"
#include "com/ir/betype.h"
#include "com/ir/frame.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"
#include "com/irb/irb.h"
#include "cor/ra/bb_tn_use.h"
#include "pwr/cor/md/md.h"

// Indexed by TN number and grown on demand; new words start at 0.
std::vector<int32_t> TN_Spare_Words;

namespace {

std::vector<int32_t> rclass_map;  // 0: not computed yet
int std_classes[STD_COUNT];
bool std_classes_found;

// Flag word A of a code-generator temporary (a spill or parameter home).
constexpr uint32_t A_CG_TEMP = 0x4000;

// Fills the standard classes once per process, on first need. A value type that no usable,
// concrete class can hold leaves its entry at 0.
void find_std_classes() {
  if (std_classes_found) return;
  std_classes_found = true;
  static const int wanted[STD_VECTOR + 1] = {BETYPE_I4, BETYPE_I8, BETYPE_R4, BETYPE_R8, BETYPE_V16};
  for (int c = 1; c <= MD_RCLASS_COUNT; ++c) {
    const Rclass_Desc &rc = Rclass_Row(c);
    if (!(rc.flags & RC_USABLE) || (rc.flags & RC_ABSTRACT)) continue;
    // There is no early exit, so when several classes hold a type, the highest-numbered one is
    // kept.
    for (int k = 0; k <= STD_VECTOR; ++k)
      if ((rc.value_types >> wanted[k]) & 1) std_classes[k] = c;
  }
  // A merged 8-byte integer result lives in a register pair.
  std_classes[STD_MERGE] = std_classes[STD_INT64];
}

int32_t tn_count() { return PU().next_tn_number; }

// TNs numbered 0 or below share word 0. Growth leaves a fifth of slack: number 100 makes the table
// 121 words long. The reference is good only until the next growth.
int32_t &spare_word(const TN *tn) {
  size_t n = (size_t)(tn->number > 0 ? tn->number : 0);
  if (n >= TN_Spare_Words.size()) TN_Spare_Words.resize(n + 1 + n / 5, 0);
  return TN_Spare_Words[n];
}
// The home tree of each TN, by TN number; null where none was set.
std::vector<ND *> homes;

// Whether a definer's source tree has a pointer or unsigned word type. The
// sources of a long left-leaning expression nest (each level's source holds
// the one below as its first kid), so asking Tree_TY of each would walk the
// whole spine every time. Some of the spine nodes whose type is their first
// kid's keep their answer, by their kid array, for the routine.
// Open addressing by the kid array's address: a node-based map cost an
// allocation for every node of a long spine.
struct Spine_Answers {
  // A slot is the kid array's address with the answer in its low bit (kid
  // arrays are 8-byte aligned); 0 is empty. Three quarters full at most:
  // a slot of its own per spine node of a long sum was 16 bytes twice over.
  mem_pages_vector<uintptr_t> slots;
  // Filled slots; add() compares it with the table size to decide on growth.
  size_t count = 0;
  static size_t spread(uintptr_t k) { return Key_Spread(k); }
  void clear() {
    slots.clear();
    count = 0;
  }
  // 0 unknown, 1 false, 2 true.
  int find(const void *kids) const {
    if (slots.empty()) return 0;
    const uintptr_t key = (uintptr_t)kids;
    const size_t mask = slots.size() - 1;
    // The probe ends at an empty slot, which the fill limit guarantees. The mask works because the
    // size starts at 1024 and only doubles, so it stays a power of two.
    for (size_t i = spread(key) & mask; slots[i]; i = (i + 1) & mask)
      if ((slots[i] & ~(uintptr_t)1) == key) return 1 + (int)(slots[i] & 1);
    return 0;
  }
  // Needs a non-empty table with a free slot, which add() arranges before calling.
  void place(uintptr_t slot) {
    const uintptr_t key = slot & ~(uintptr_t)1;
    const size_t mask = slots.size() - 1;
    size_t i = spread(key) & mask;
    while (slots[i]) {
      if ((slots[i] & ~(uintptr_t)1) == key) return;  // a known node keeps its first answer
      i = (i + 1) & mask;
    }
    slots[i] = slot;
    ++count;
  }
  void add(const void *kids, bool answer) {
    // The entry about to come is counted in. With 1024 slots the 768th entry still fits (3072 is
    // not above 3072), while the 769th doubles the table to 2048. An empty table goes straight to
    // 1024.
    if ((count + 1) * 4 > slots.size() * 3) {
      mem_pages_vector<uintptr_t> old(slots.empty() ? 1024 : slots.size() * 2, 0);
      old.swap(slots);
      // place() counts the entries again as they are rehashed, so the count has to restart at 0.
      count = 0;
      for (uintptr_t e : old)
        if (e) place(e);
    }
    place((uintptr_t)kids | (answer ? 1 : 0));
  }
};
static_assert(alignof(ND) >= 2, "the answer bit of a slot");
Spine_Answers spine_answers;
// The kept nodes passed in the current walk. It is a file-level vector so that its storage is
// reused from one walk to the next.
std::vector<const void *> spine_path;

// The spine nodes that keep their answer: one in sixteen, chosen by the
// kid array's address, so that a walk meets one within a few steps and
// asks the table at no other node. Keeping every node's answer cost a
// probe and an entry per node of a long sum.
bool kept_on_spine(const void *kids) { return (Key_Spread((uintptr_t)kids) >> 60) == 0; }

// Steps down the first kids while a node takes its type from its first kid, and stops at a known
// answer or at the node that sets the type. It loops rather than recursing, so a long spine costs
// no stack.
bool zero_extended_word_source(const ND *t) {
  spine_path.clear();
  bool answer = false;
  for (;;) {
    if (!t || t->nkids == 0 || !Tree_TY_Is_Kid1_TY(t->opcode)) {
      answer = Is_Zero_Extended_Word_TY(Tree_TY(t));
      break;
    }
    if (kept_on_spine(t->kids)) {
      // find() returns 1 for a known false, so any nonzero result ends the walk and 2 alone means
      // true.
      if (const int known = spine_answers.find(t->kids)) {
        answer = known == 2;
        break;
      }
      spine_path.push_back(t->kids);
    }
    t = &t->kids[0];
  }
  // The nodes passed all take their type from the node below, so the one answer holds for each of
  // them.
  for (const void *k : spine_path) spine_answers.add(k, answer);
  return answer;
}

bool tn_is_merge_defined(const TN *tn) {
  const INS *d = tn->definer;
  return d && (d->opcode == OP_MERGE || d->opcode == 1386 /* MOP_gprcombine */);
}

}  // namespace

int Std_Rclass_Of(Std_Rclass which) {
  find_std_classes();
  return std_classes[which];
}

// Leaves room for as many new TNs as the routine already has: 100 TNs give 200 entries. The zero
// fill marks every class as not computed, which also drops the previous routine's entries.
void Init_TN_Rclass_Map() {
  int64_t want = 2 * (int64_t)tn_count();
  if (want > 0x7fffffff) {
    SET_ERROR_SITE("ra_util", __LINE__);
    Fatal_Error("Program too big: ran out of temporary names");
  }
  rclass_map.assign((size_t)(want > 0 ? want : 2), 0);
}

// Resizes to the TN count plus a fifth (100 becomes 120) and keeps the classes already found. A
// size beyond 32-bit range or below the present one ends the run.
void Grow_TN_Rclass_Map() {
  int64_t count = tn_count();
  int64_t want = count * 6 / 5;
  if (want > 0x7fffffff || want < (int64_t)rclass_map.size() || want < count) {
    SET_ERROR_SITE("ra_util", __LINE__);
    Fatal_Error("Program too big: ran out of temporary names");
  }
  rclass_map.resize((size_t)want, 0);
}

int32_t TN_Rclass_Map_Capacity() { return (int32_t)rclass_map.size(); }

// The class is worked out on first request and then kept, so a TN's flags, size and definer should
// be settled before anyone asks. Negative numbers have no slot and are computed each time.
int TN_Rclass(const TN *tn) {
  if (tn->number < 0) return Compute_TN_Rclass(tn);
  if ((size_t)tn->number >= rclass_map.size()) {
    Grow_TN_Rclass_Map();
    // Growth follows the routine's TN count, not this TN's number, so the number may still lie
    // past the end.
    if ((size_t)tn->number >= rclass_map.size()) rclass_map.resize((size_t)tn->number + 1, 0);
  }
  int32_t &slot = rclass_map[(size_t)tn->number];
  if (!slot) slot = Compute_TN_Rclass(tn);
  return slot;
}

// The order of the tests matters. A TN tied to a register takes that register's class whatever its
// size, and a merged wide integer must be caught before the plain size tests at the end.
int Compute_TN_Rclass(const TN *tn) {
  find_std_classes();
  if (tn->flags & TN_PARM) return Reg_Rclass(tn->reg);
  if (tn->size >= 5 && !(tn->flags & TN_FLOAT) && tn_is_merge_defined(tn)) return std_classes[STD_MERGE];
  if (tn->flags & TN_VECTOR) {
    if (tn->size == 16) return std_classes[STD_VECTOR];
    // An 8-byte vector is kept in the class for doubles; sizes other than 8 and 16 are an internal
    // error.
    if (tn->size == 8) return std_classes[STD_DOUBLE];
    SET_ERROR_SITE("ra_util", __LINE__);
    Internal_Error("illegal vector TN size");
  }
  // Reached by 16-byte TNs without the vector flag, which still need the vector class.
  if (tn->size == 16) return std_classes[STD_VECTOR];
  if (tn->flags & TN_FLOAT) return tn->size > 4 ? std_classes[STD_DOUBLE] : std_classes[STD_SINGLE];
  return tn->size < 5 ? std_classes[STD_INT] : std_classes[STD_INT64];
}

// Two registers of at most one component overlap only if they are the same one. Once a wider
// register is involved, sharing any component bit is enough.
bool Regs_Overlap(int a, int b) {
  if (a == b) return true;
  const Reg_Desc &ra = Reg_Row(a), &rb = Reg_Row(b);
  if (ra.ncomponents <= 1 && rb.ncomponents <= 1) return false;
  for (int k = 0; k < 4; ++k)
    if (ra.components.w[k] & rb.components.w[k]) return true;
  return false;
}

int Component_Reg(int reg, int half) {
  const Reg_Desc &r = Reg_Row(reg);
  // Half 2 is the low part and sits in comp[0]; half 1 is the high part, in comp[1].
  if (r.ncomponents == 2) return half == 2 ? r.comp[0] : r.comp[1];
  if (r.ncomponents == 4) {
    int first = r.comp[0];
    for (int i = 1; i <= MD_REG_COUNT; ++i) {
      const Reg_Desc &c = Reg_Row(i);
      if (c.width * 2 == r.width && c.ncomponents == 2 && c.comp[0] == first) return i;
    }
  }
  SET_ERROR_SITE("ra_util", __LINE__);
  Internal_Error("Component_Reg: could not find %d-component, %d-bit reg starting with %s:%d", r.ncomponents / 2,
                 r.width / 2, Reg_Name(reg), reg);
}

// Narrows a register to the half that part_flags selects for an operand, where a negative operand
// means the result. With neither bit set, or for a register without components, the register comes
// back unchanged.
int Select_Component_Reg(int operand, int reg, uint32_t part_flags, int tn_size) {
  const Reg_Desc &r = Reg_Row(reg);
  if (r.ncomponents <= 1) return reg;
  // Each operand has one bit for the high half and one for the low. Operand 2 tests 0x40000 and
  // 0x800000; the result tests 0x100000 and 0x2000000.
  uint32_t high = operand < 0 ? 0x100000u : 0x10000u << operand;
  uint32_t low = operand < 0 ? 0x2000000u : 0x200000u << operand;
  // The high bit wins if both are set.
  int half = (part_flags & high) ? 1 : (part_flags & low) ? 2 : 0;
  if (!half) return reg;
  if (r.ncomponents == 2) return Component_Reg(reg, half == 1 ? 1 : 2);
  if (r.ncomponents == 4) {
    int size = tn_size == 24 ? 32 : tn_size;
    // Register widths are in bits and TN sizes in bytes, so this holds when the TN fills half the
    // register: 8 bytes in a 128-bit one. The next test accepts a TN that fills it whole.
    if (16 * size == r.width) return Component_Reg(reg, half == 1 ? 1 : 2);
    if (8 * size != r.width) {
      SET_ERROR_SITE("ra_util", __LINE__);
      Internal_Error("Must enhance Select_Component_Reg_Via_CGINS() interface to handle arbitrary quarter reg");
    }
    return Component_Reg(reg, half);
  }
  SET_ERROR_SITE("ra_util", __LINE__);
  Internal_Error("This target does not support %d-component registers (but has %s:%d)", r.ncomponents, Reg_Name(reg), reg);
}

// Width and component count must both grow by the factor. An allocatable match is returned at
// once; otherwise the first match of any kind serves, and -1 means there is none.
int Find_Wider_Reg(int factor, int reg) {
  const Reg_Desc &r = Reg_Row(reg);
  int first_found = -1;
  for (int i = 1; i <= MD_REG_COUNT; ++i) {
    const Reg_Desc &w = Reg_Row(i);
    if (!Regs_Overlap(i, reg) || w.width != factor * r.width || w.ncomponents != factor * r.ncomponents) continue;
    if (w.usage & (RU_ALLOC_A | RU_ALLOC_B)) return i;
    if (first_found < 0) first_found = i;
  }
  return first_found;
}

// Compares bits with bits; a register of 0 or below is never narrower.
bool Reg_Narrower_Than_TY(int reg, const TY *ty) { return reg > 0 && Reg_Row(reg).width < 8 * (int)ty->size; }

int Wide_Reg_For_TY(int reg, const TY *ty) {
  if (!Reg_Narrower_Than_TY(reg, ty)) return reg;
  // The division rounds down: a 16-byte type over a 64-bit register gives 2, a 12-byte one gives 1
  // and keeps the original register.
  int factor = 8 * (int)ty->size / Reg_Row(reg).width;
  if (factor != 2 && factor != 4 && factor != 8) return reg;
  int wide = Find_Wider_Reg(factor, reg);
  // A rounded factor can still fall short. A 20-byte type over a 64-bit register gives factor 2,
  // but 128 bits don't hold 160, so the original register is returned.
  return wide > 0 && !Reg_Narrower_Than_TY(wide, ty) ? wide : reg;
}

int Find_Reg_Named_r30() {
  int r = Reg_By_Name("r30");
  return r > 0 ? r : -1;
}

// Edits the machine description in place and does not undo it here, so it must run before the
// allocators read those tables; GRA calls it ahead of Full_GRA.
void Reserve_Frame_Pointer_Reg() {
  const Irb_PU_TNs &pu = Irb_TNs();
  int fp = pu.frame && (pu.frame->flags & TN_PARM) ? pu.frame->reg : Reg_By_Name("r31");
  if (fp <= 0) return;
  // Without RU_PRESERVED, Callee_Save_Flags no longer lists the register among those to save.
  Reg_Row(fp).usage &= ~(uint32_t)(RU_PRESERVED | RU_DESTROYED);
  for (int r = 1; r <= MD_REG_COUNT; ++r) {
    // Pairs and wider registers containing the frame pointer go too; otherwise one of them could
    // still hand it out.
    if (!Regs_Overlap(r, fp)) continue;
    Allocatable_Regs(0).remove(r);
    Allocatable_Regs(1).remove(r);
    Reg_Row(r).usage &= ~(uint32_t)(RU_ALLOC_A | RU_ALLOC_B);
    for (int c = 1; c <= MD_RCLASS_COUNT; ++c) Rclass_Row(c).members.remove(r);
  }
}

// Prints the row numbers on one line, then a line with the name of each; output goes to stdout
// when no trace file is open.
void Print_Reg_Set(const Reg_Set &set) {
  std::FILE *f = trace_file ? trace_file : stdout;
  for (int r = 1; r <= MD_REG_COUNT; ++r)
    if (set.has(r)) std::fprintf(f, " %d", r);
  std::fputs("\n", f);
  for (int r = 1; r <= MD_REG_COUNT; ++r) {
    if (!set.has(r)) continue;
    std::fprintf(f, "  reg[%2d] -> ", r);
    Fprint_Reg_Name(r, f);
    std::fputs("\n", f);
  }
}

// The stack pointer's TN stands in unless the routine uses a frame pointer and has a TN for it.
TN *Frame_Base_TN() {
  const Irb_PU_TNs &pu = Irb_TNs();
  return PU().uses_fp && pu.frame ? pu.frame : pu.stack;
}

// A pointer counts whatever its size, so callers that care about words must check the size
// themselves, as Spill_TY_Of_TN does.
bool Is_Zero_Extended_Word_TY(const TY *ty) {
  return ty && (ty->kind == KIND_POINTER || (ty->kind == KIND_SCALAR && TY_BETYPE(ty) == BETYPE_U4));
}

// Chooses the type for storing a TN in memory. Size 16 comes first, whatever the flags. A word is
// unsigned only if its definer still produces this very TN from a pointer or unsigned source; the
// remaining integers are signed, 4 bytes giving I4 and 8 bytes I8.
TY *Spill_TY_Of_TN(const TN *tn) {
  if (tn->size == 16) return BETYPE_TY(BETYPE_V16);
  if (tn->flags & TN_FLOAT) return BETYPE_TY(tn->size == 4 ? BETYPE_R4 : BETYPE_R8);
  // A word made for a pointer or unsigned value.
  if (tn->size <= 4 && tn->definer && tn->definer->source && tn->definer->result == tn &&
      zero_extended_word_source(tn->definer->source))
    return BETYPE_TY(BETYPE_U4);
  return BETYPE_TY(tn->size > 4 ? BETYPE_I8 : BETYPE_I4);
}

// Marks the new symbol so that later code can tell it from the routine's own variables.
ND *New_CG_Temp_ST(TY *ty) {
  ND *leaf = Gen_Temp_Var(ty, ty);
  if (leaf && leaf->st) leaf->st->flags_a |= A_CG_TEMP;
  return leaf;
}

// Must run for each routine. TN numbers start over, and the spine answers are keyed by addresses
// that another tree may occupy later, so old entries would answer for the wrong thing.
void Clear_TN_Spare_Words() {
  TN_Spare_Words.assign((size_t)tn_count() + 1, 0);
  spine_answers.clear();
  homes.assign((size_t)tn_count() + 1, nullptr);
}

ND *TN_Home(const TN *tn) {
  size_t n = (size_t)(tn->number > 0 ? tn->number : 0);
  return n < homes.size() ? homes[n] : nullptr;
}
// TNs numbered 0 or below all share slot 0, so only positive numbers have a home of their own.
void Set_TN_Home(const TN *tn, ND *home) {
  size_t n = (size_t)(tn->number > 0 ? tn->number : 0);
  if (n >= homes.size()) homes.resize(n + 1 + n / 5, nullptr);
  homes[n] = home;
}
// Ignores TNs without a positive number, which keeps the shared word 0 unwritten.
void Set_TN_Spare_Word_Grown(const TN *tn, int32_t word) {
  if (tn->number > 0) spare_word(tn) = word;
}

// The block's exit holds its TNs outside the instruction list, so renaming instructions alone
// would leave a branch, switch or return reading the old TN.
void BB_Replace_Exit_TN(BB *bb, const TN *old_tn, TN *new_tn) {
  switch (bb->kind) {
    case BB_LOGIF:
      if (bb->left == old_tn) bb->left = new_tn;
      if (bb->right == old_tn) bb->right = new_tn;
      break;
    case BB_VARGOTO:
      if (bb->selector == old_tn) bb->selector = new_tn;
      break;
    case BB_RETURN:
      for (TN *&t : bb->ret)
        if (t == old_tn) t = new_tn;
      break;
    default:
      break;
  }
}

namespace {

// An abstract use of an exception-handling symbol, whose definition of the
// TN must stay: a copy follows it instead.
bool is_eh_abstract_use(const INS *ins) {
  if (ins->opcode != OP_ABSTRACT_USE || ins->count != 1 || !ins->ops[0]) return false;
  const TN *s = ins->ops[0];
  // The symbol must be a label starting with "EH" and the source a variable whose name starts with
  // '%'; both are checked before the instruction is treated as special.
  return (s->flags & TN_LIT) && !(s->flags & TN_HAS_VALUE) && s->sym && std::strncmp(s->sym, "EH", 2) == 0 &&
         ins->source && ins->source->opcode == TK_ID && ins->source->st && ins->source->st->name &&
         ins->source->st->name[0] == '%';
}

}  // namespace

// Renames old_tn from `from` on; a null `from` means the block's start. A null `to` means the rest
// of the block with its exit. If new_tn is null, one is made at the first occurrence, so a null
// result says that nothing was renamed.
TN *Rename_TN_In_BB(TN *new_tn, BB *bb, TN *old_tn, INSCH *from, INSCH *to) {
  auto fresh = [&]() {
    if (!new_tn) new_tn = New_TN(old_tn->size, old_tn->flags & TN_FLOAT, old_tn->flags & TN_VECTOR);
    return new_tn;
  };
  for (INSCH *l = from ? from : bb->first; l; l = l->next) {
    INS *ins = l->ins;
    if (ins) {
      bool reads = false;
      for (int i = 0; i < ins->count; ++i) reads |= ins->ops[i] == old_tn;
      const bool defines = ins->result == old_tn;
      if (reads || defines) {
        // The change is made on a duplicate, so anything else holding the original instruction
        // still sees the old TN.
        INS *dup = Dup_INS(ins);
        l->ins = dup;
        for (int i = 0; i < dup->count; ++i)
          if (dup->ops[i] == old_tn) dup->ops[i] = fresh();
        if (defines) {
          if (is_eh_abstract_use(dup)) {
            INS *copy = Gen_Op_INS(dup->source, OP_COPY, fresh(), old_tn->size, true, false, 1, old_tn);
            Insert_INS(copy, l, bb, false, nullptr);
            // Moves onto the inserted copy so that the loop passes it by; visiting it would rename
            // its operand and make it copy the new TN to itself.
            l = l->next;
          } else {
            dup->result = fresh();
            // With several definitions in the range, the last one ends up as the definer.
            new_tn->definer = dup;
          }
        }
      }
    }
    if (l == to || l == bb->last) break;
  }
  if (!to && BB_Exit_Uses_TN(bb, old_tn)) BB_Replace_Exit_TN(bb, old_tn, fresh());
  return new_tn;
}

// Looks backwards for the nearest earlier definition; `from` itself is not examined. Null means
// there is none before it, or that `from` was null.
INSCH *BB_Find_Next_TN_Entry(const INSCH *from, const TN *tn) {
  for (INSCH *l = from ? from->prev : nullptr; l; l = l->prev)
    if (l->ins && l->ins->result == tn) return l;
  return nullptr;
}

// Finds the literal a TN's value comes from, first through its definer and then through the
// nearest earlier definition before `link`. If no literal turns up, the TN itself is returned, so
// the result is never null for a non-null TN.
TN *Value_Source_TN(const INSCH *link, TN *tn) {
  if (tn->flags & TN_LIT) return tn;
  const INS *d = tn->definer;
  if (d && d->opcode == OP_ILDLIT && d->count > 0 && (d->ops[0]->flags & TN_LIT)) return d->ops[0];
  if (d && (d->opcode == OP_IADD || d->opcode == OP_UADD || d->opcode == OP_BOR) && d->count == 2) {
    const INS *hi = d->ops[0]->definer;
    // Recognises a literal built in two steps: LOADHI of L into t, then t added to or or-ed with
    // L. The same literal TN must appear in both, with the LOADHI result as first operand.
    if (hi && hi->opcode == OP_LOADHI && hi->count > 0 && hi->ops[0] == d->ops[1] && (d->ops[1]->flags & TN_LIT))
      return d->ops[1];
  }
  for (const INSCH *l = link ? link->prev : nullptr; l; l = l->prev) {
    const INS *ins = l->ins;
    if (!ins || ins->result != tn) continue;
    if (ins->count < 1) break;
    TN *src = ins->ops[0];
    if (ins->opcode == OP_ILDLIT && (src->flags & TN_LIT)) return src;
    if (ins->opcode == OP_COPY) {
      if (src->flags & TN_LIT) return src;
      // A copy is followed one step, to the definer of its source, and no further.
      const INS *sd = src->definer;
      if (sd && sd->opcode == OP_ILDLIT && sd->count > 0 && (sd->ops[0]->flags & TN_LIT)) return sd->ops[0];
    }
    break;
  }
  return tn;
}

// Says whether a store through `st` may change what `ld` loads. A missing description on either
// side gives true, the answer that forbids reordering.
bool TN_May_Modify(const TN *st, const TN *ld) {
  if (!(st->flags & TN_XTN) || !st->xtn || !(ld->flags & TN_LOAD)) return true;
  const XTN *x = st->xtn;
  if (x->aliases) {
    // A TN numbered past the end of the alias set is unknown to it, so it must count as aliased.
    if (ld->number >= x->aliases->bits) return true;
    return BV_Test(ld->number, x->aliases);
  }
  // With no alias set, the store touches just the one object it names.
  return x->object == ld;
}

// For two TNs that are not loads. Without an extension on both, overlap is assumed; two with the
// same object always overlap.
bool TNs_May_Overlap(const TN *a, const TN *b) {
  const XTN *xa = (a->flags & TN_XTN) ? a->xtn : nullptr;
  const XTN *xb = (b->flags & TN_XTN) ? b->xtn : nullptr;
  if (!xa || !xb) return true;
  if (xa->object == xb->object) return true;
  if (!xb->aliases) return false;
  const TN *base_a = static_cast<const TN *>(xa->object);
  return base_a && base_a->number < xb->aliases->bits && BV_Test(base_a->number, xb->aliases);
}

// The load, if there is one, goes in as the second argument of TN_May_Modify, because that
// function gives up and returns true when its `ld` is not a load.
bool TN_Mem_Conflict(const TN *a, const TN *b) {
  if (a->flags & TN_LOAD) return TN_May_Modify(b, a);
  if (b->flags & TN_LOAD) return TN_May_Modify(a, b);
  return TNs_May_Overlap(a, b);
}

ND *TN_Value_Tree(const TN *tn) { return tn->definer ? tn->definer->source : nullptr; }

// Null for anything but a named identifier leaf, so both name tests below are false for other
// trees and for null.
static const char *leaf_name(const ND *leaf) {
  return leaf && leaf->opcode == TK_ID && leaf->st && leaf->st->name ? leaf->st->name : nullptr;
}
bool Is_Internal_Name(const ND *leaf) {
  const char *n = leaf_name(leaf);
  return n && std::strchr(n, '%');
}
// The prefix itself contains '%', so a name accepted here passes Is_Internal_Name too.
bool Is_Addr_Of_Name(const ND *leaf) {
  const char *n = leaf_name(leaf);
  return n && std::strncmp(n, "addr%of%", 8) == 0;
}
