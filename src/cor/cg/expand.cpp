// Expansion of ACIR into PowerPC machine instructions.
#include "cor/cg/expand.h"

#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/memmgt.h"
#include "com/driver/not_built.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/be_types.h"
#include "com/ir/betype.h"
#include "com/ir/inline_asm.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/scope_stack.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"
#include "cor/cg/cg_services.h"
#include "cor/cg/cg_text.h"
#include "cor/cg/cgins.h"
#include "cor/cg/emit.h"
#include "cor/cg/frame_code.h"
#include "cor/cg/machine_macro.h"
#include "cor/cg/muldiv.h"
#include "cor/cg/permute.h"
#include "cor/cg/spill_code.h"
#include "cor/cg/target_rules.h"
#include "cor/output/asm_output.h"
#include "cor/ra/ra.h"
#include "pwr/com/irb/targ_hooks.h"
#include "com/irb/irb.h"
#include "pwr/cor/intrinsic.h"
#include "pwr/cor/md/md.h"
#include "pwr/cor/mop_codes.h"

BB *CG_Expand_BB;
bool SSP_Guard_Used;

namespace {

CGINS *out_head, *out_tail;
CGINS *cur_origin;  // the CGINS being expanded
uint32_t zero_owner;  // the routine serial the cached TNs belong to
TN *zero_reg, *lit_zero;

// Multiplications by constants costing more than this stay multiplies.
constexpr int MPY_SHIFT_ADD_LIMIT = 4;

bool fits16(int64_t v) { return v >= -32768 && v <= 32767; }
bool fitsu16(int64_t v) { return v >= 0 && v <= 0xffff; }
bool is_value_lit(const TN *tn) { return tn && (tn->flags & TN_LIT) && (tn->flags & TN_HAS_VALUE); }
bool is_sym_lit(const TN *tn) { return tn && (tn->flags & TN_LIT) && !(tn->flags & TN_HAS_VALUE); }
TN *lit(int32_t v) { return Gen_Lit_TN(v, 4); }

ND *src() { return cur_origin ? cur_origin->ins->source : nullptr; }

// Makes a machine instruction and appends it.
CGINS *mk(int op, TN *result, int size, int n, TN *a = nullptr, TN *b = nullptr, TN *c = nullptr, TN *d = nullptr,
          TN *e = nullptr) {
  CGINS *cg = New_CGINS(op, src(), result, size, false, n, a, b, c, d, e);
  cg->origin = cur_origin;
  if (cur_origin) {
    cg->line = cur_origin->line;
    cg->position = cur_origin->position;
  }
  Add_To_Output(cg);
  return cg;
}

int tn_size(const TN *tn) { return tn && tn->size == 8 ? 8 : 4; }

// The address of a symbol literal: addis of the high-adjusted part, addi
// of the low part.
TN *sym_address(TN *dest, TN *sym) {
  // The routine's read-only data base: its literal block is written.
  if (sym->sym && std::strstr(sym->sym, "$rodata")) Set_Const_Pool_Used();
  // A thread-local offset ("x@tprel") is one 16-bit field, never split,
  // added to the thread pointer by the same instruction: the linker puts
  // r13 in the base field of such an addi when it finds 0 there, so the
  // offset alone cannot be loaded this way.
  if (sym->sym && std::strstr(sym->sym, "@tprel")) {
    CGINS *lo = mk(MOP_addi, dest, 4, 2, CG_Reg_TN("r13", 8), sym);
    lo->part_flags |= CGP_LOW_OPND << 1;
    return lo->ins->result;
  }
  CGINS *hi = mk(MOP_liu, nullptr, 4, 1, sym);
  hi->part_flags |= CGP_HIGH_OPND;
  CGINS *lo = mk(MOP_addi, dest, 4, 2, hi->ins->result, sym);
  lo->part_flags |= CGP_LOW_OPND << 1;
  return lo->ins->result;
}

// The routine's read-only data base when the literal load carries it as
// operand `at` (the SSA optimiser adds it), else none.
TN *pool_base_operand(const INS *ins, int at) {
  if (ins->count <= at || !ins->ops[at] || (ins->ops[at]->flags & TN_LIT)) return nullptr;
  return ins->ops[at];
}

// The offset in the routine's constant pool of `count` big-endian words,
// aligned to their size; -1 when it would not fit a load's displacement
// (the caller then writes a literal word of its own).
int32_t pool_offset(const uint32_t *words, int count) {
  unsigned char bytes[16];
  for (int w = 0; w < count; ++w)
    for (int b = 0; b < 4; ++b) bytes[4 * w + b] = (unsigned char)(words[w] >> (24 - 8 * b));
  const int32_t size = 4 * count;
  if (Const_Pool_Size() + 2 * size > 32767) return -1;
  Set_Const_Pool_Used();
  return Add_To_Const_Pool(size, bytes, size);
}

// A register operand: a literal is loaded first.
TN *reg_of(TN *tn, int size) {
  if (!tn) return CG_Zero_Reg_TN();
  if (is_value_lit(tn)) return Load_Lit_32(tn->value, size);
  if (is_sym_lit(tn)) return sym_address(nullptr, tn);
  return tn;
}

// The count register (a count-register loop's trip count).
bool is_count_reg(const TN *tn) {
  static int ctr;
  if (!ctr) ctr = Reg_By_Name("c9");
  return tn && (tn->flags & TN_PARM) && !(tn->flags & TN_LIT) && tn->reg == ctr;
}

void copy_into(TN *dest, TN *value) {
  if (is_value_lit(value)) {
    if (fits16(value->value)) {
      mk(MOP_li, dest, tn_size(dest), 1, value);
    } else {
      mk(MOP_liu, dest, tn_size(dest), 1, lit(value->value >> 16));
      if (value->value & 0xffff) mk(MOP_oril, dest, tn_size(dest), 2, dest, lit(value->value & 0xffff));
    }
    return;
  }
  if (dest->size == 16 || value->size == 16) {
    // A vector register copy.
    if (value->flags & TN_LIT) subsystem_not_available("a constant copied into a vector register");
    if (value != dest) mk(MOP_vor, dest, 16, 2, value, value);
    return;
  }
  TN *v = reg_of(value, tn_size(dest));
  if (v == dest) return;
  if (is_count_reg(dest)) {
    mk(MOP_mtctr, dest, 8, 1, v);
    return;
  }
  if ((dest->flags & TN_FLOAT) || (v->flags & TN_FLOAT)) mk(MOP_fmr, dest, dest->size, 1, v);
  else mk(MOP_or, dest, tn_size(dest), 2, v, v);
}

// A loop's count loaded just before it goes into the count register (the
// literal, then the copy: a counted loop's entry) passes through r0: the
// literal's own TN, read by nothing else, goes as dead, and the loop's
// entry, where the most values are live, needs no register the allocators
// hand out.  After binding, the load of r0 is put back beside the move
// (Place_Count_Literals_BB), ahead of the rules that use r0 as scratch.
bool count_from_literal(const INS *ins) {
  if (!is_count_reg(ins->result) || !cur_origin || !CG_Expand_BB) return false;
  const INSCH *here = static_cast<const INSCH *>(cur_origin->origin);
  const INSCH *prev = here && here != CG_Expand_BB->first ? here->prev : nullptr;
  const INS *load = prev ? prev->ins : nullptr;
  if (!load || load->opcode != OP_ILDLIT || load->result != ins->ops[0] || !is_value_lit(load->ops[0]) ||
      !fits16(load->ops[0]->value))
    return false;
  TN *r0 = CG_Reg_TN("r0", 8);
  mk(MOP_li, r0, 8, 1, load->ops[0]);
  mk(MOP_mtctr, ins->result, 8, 1, r0);
  return true;
}

// ---------------------------------------------------------------------------
// Operators.

void expand_add(INS *ins, bool subtract) {
  TN *a = ins->ops[0], *b = ins->ops[1], *r = ins->result;
  int size = tn_size(r);
  if (!subtract && (is_value_lit(a) || is_sym_lit(a)) && !is_value_lit(b) && !is_sym_lit(b)) std::swap(a, b);
  if (is_value_lit(b)) {
    int64_t v = subtract ? -(int64_t)b->value : b->value;
    if (fits16(v)) {
      mk(MOP_addi, r, size, 2, reg_of(a, size), lit((int32_t)v));
      return;
    }
    // addis with the high half rounded for the low half's sign, then addi:
    // exact in all 64 bits while the rounded high half fits (the constant
    // loaded into a register is the same sign-extended word).
    if (v >= -0x80008000LL && v <= 0x7fff7fffLL) {
      const int64_t hi = (v + 0x8000) >> 16, lo = v - hi * 65536;
      CGINS *h = mk(MOP_addis, lo ? nullptr : r, size, 2, reg_of(a, size), lit((int32_t)hi));
      if (lo) mk(MOP_addi, r, size, 2, h->ins->result, lit((int32_t)lo));
      return;
    }
    b = Load_Lit_32(b->value, size);
  } else if (is_sym_lit(b) && !subtract) {
    CGINS *cg = mk(MOP_addi, r, size, 2, reg_of(a, size), b);
    cg->part_flags |= CGP_LOW_OPND << 1;
    return;
  }
  if (subtract && is_value_lit(a) && fits16(a->value)) {
    mk(MOP_sfi, r, size, 2, reg_of(b, size), a);
    return;
  }
  if (subtract) mk(MOP_subf, r, size, 2, reg_of(b, size), reg_of(a, size));
  else mk(MOP_add, r, size, 2, reg_of(a, size), reg_of(b, size));
}

void expand_mpy(INS *ins) {
  TN *a = ins->ops[0], *b = ins->ops[1], *r = ins->result;
  int size = tn_size(r);
  if (is_value_lit(a) && !is_value_lit(b)) std::swap(a, b);
  if (is_value_lit(b)) {
    int cost = Mpy_Cost(b->value);
    if (cost >= 0 && cost <= MPY_SHIFT_ADD_LIMIT) {
      Mpy_By_Const(cur_origin, reg_of(a, size), b->value);
      return;
    }
    if (fits16(b->value)) {
      mk(MOP_muli, r, size, 2, reg_of(a, size), b);
      return;
    }
  }
  mk(size == 8 ? MOP_mulld : MOP_muls, r, size, 2, reg_of(a, size), reg_of(b, size));
}

int div_mop(bool is_signed, int size) {
  return size == 8 ? (is_signed ? MOP_divd : MOP_divdu) : (is_signed ? MOP_divs : MOP_divu);
}

void expand_div(INS *ins) {
  bool is_signed = ins->opcode == OP_IDIV;
  int size = tn_size(ins->result);
  if (is_value_lit(ins->ops[1])) {
    CGINS *copy = Dup_CGINS_INS(cur_origin);
    copy->ins->ops[0] = reg_of(ins->ops[0], size);
    Expand_Div_By_Const(copy);
    return;
  }
  mk(div_mop(is_signed, size), ins->result, size, 2, reg_of(ins->ops[0], size), reg_of(ins->ops[1], size));
}

void expand_mod(INS *ins) {
  bool is_signed = ins->opcode == OP_IMOD;
  int size = tn_size(ins->result);
  if (is_value_lit(ins->ops[1]) && ins->ops[1]->value != 0) {
    // By a literal: the quotient by its multiply-high, then a - q * c;
    // no divide instruction.
    CGINS *div = Dup_CGINS_INS(cur_origin);
    div->ins->opcode = is_signed ? OP_IDIV : OP_UDIV;
    div->ins->ops[0] = reg_of(ins->ops[0], size);
    div->ins->result = New_TN(size, false, false);
    Expand_Div_By_Const(div);
    const int32_t c = ins->ops[1]->value;
    TN *p = fits16(c) ? mk(MOP_muli, nullptr, size, 2, div->ins->result, ins->ops[1])->ins->result
                      : mk(size == 8 ? MOP_mulld : MOP_muls, nullptr, size, 2, div->ins->result,
                           Load_Lit_32(c, size))->ins->result;
    mk(MOP_subf, ins->result, size, 2, p, div->ins->ops[0]);
    return;
  }
  TN *a = reg_of(ins->ops[0], size), *b = reg_of(ins->ops[1], size);
  TN *q = mk(div_mop(is_signed, size), nullptr, size, 2, a, b)->ins->result;
  TN *p = mk(size == 8 ? MOP_mulld : MOP_muls, nullptr, size, 2, q, b)->ins->result;
  mk(MOP_subf, ins->result, size, 2, p, a);
}

void expand_logical(INS *ins) {
  TN *a = ins->ops[0], *b = ins->ops[1], *r = ins->result;
  int size = tn_size(r);
  if (is_value_lit(a) && !is_value_lit(b)) std::swap(a, b);
  int op = ins->opcode;
  if (op == OP_BAND && is_value_lit(b)) {
    // One run of ones from bit lo to bit hi (0 the least significant): a
    // rotate-and-mask; a mask of the high half alone: andis.
    uint32_t v = (uint32_t)b->value;
    if (v) {
      int lo = 0, hi = 31;
      while (!((v >> lo) & 1)) ++lo;
      while (!((v >> hi) & 1)) --hi;
      uint32_t run = (hi == 31 ? ~0u : ((1u << (hi + 1)) - 1)) & ~((1u << lo) - 1);
      if (run == v && (size == 4 || b->value >= 0)) {
        mk(MOP_rlinm, r, size, 4, reg_of(a, size), lit(0), lit(31 - hi), lit(31 - lo));
        return;
      }
      if (!(v & 0xffff) && size == 4) {
        mk(MOP_andiu, r, size, 2, reg_of(a, size), lit((int32_t)(v >> 16)));
        return;
      }
    }
    mk(MOP_and, r, size, 2, reg_of(a, size), Load_Lit_32(b->value, size));
    return;
  }
  if (is_value_lit(b) && fitsu16(b->value)) {
    int imm = op == OP_BOR ? MOP_oril : MOP_xoril;
    mk(imm, r, size, 2, reg_of(a, size), b);
    return;
  }
  if (is_value_lit(b) && b->value >= 0 && op != OP_BAND) {
    // Both halves of a positive constant: oris/xoris then ori/xori.
    TN *t = mk(op == OP_BOR ? MOP_oriu : MOP_xoriu, nullptr, size, 2, reg_of(a, size),
               lit((int32_t)((uint32_t)b->value >> 16)))->ins->result;
    mk(op == OP_BOR ? MOP_oril : MOP_xoril, r, size, 2, t, lit(b->value & 0xffff));
    return;
  }
  int rr = op == OP_BAND ? MOP_and : op == OP_BOR ? MOP_or : MOP_xor;
  mk(rr, r, size, 2, reg_of(a, size), reg_of(b, size));
}

void expand_shift(INS *ins) {
  TN *a = ins->ops[0], *b = ins->ops[1], *r = ins->result;
  int size = tn_size(r);
  int op = ins->opcode;
  bool left = op == OP_LSHL || op == OP_ASHL;
  if (is_value_lit(b)) {
    int k = b->value;
    int limit = size == 8 ? 63 : 31;
    if (k < 0 || k > limit) {
      // Beyond the width the result is 0, or the sign for an arithmetic shift.
      if (op == OP_ASHR) mk(size == 8 ? MOP_sradi : MOP_srai, r, size, 2, reg_of(a, size), lit(limit));
      else mk(MOP_li, r, size, 1, lit(0));
      return;
    }
    int mop = left ? MOP_sldi : op == OP_LSHR ? (size == 8 ? MOP_srdi : MOP_sri) : (size == 8 ? MOP_sradi : MOP_srai);
    mk(mop, r, size, 2, reg_of(a, size), b);
    return;
  }
  int mop = left ? (size == 8 ? MOP_sld : MOP_sl) : op == OP_LSHR ? (size == 8 ? MOP_srd : MOP_sr)
                                                                   : (size == 8 ? MOP_srad : MOP_sra);
  mk(mop, r, size, 2, reg_of(a, size), reg_of(b, size));
}

// The compare into condition field 0 and the field's bit and sense for an
// integer condition code (1..10).
struct Cr_Test {
  int bit;       // 0 lt, 1 gt, 2 eq
  bool set;      // true when the condition holds with the bit set
};

Cr_Test cr_test(int cond) {
  switch (cond) {
    case 1: return {2, true};
    case 2: return {2, false};
    case 3: case 7: return {1, true};
    case 4: case 8: return {0, true};
    case 5: case 9: return {0, false};
    case 6: case 10: return {1, false};
  }
  Internal_Error("Bad condition %d", cond);
}

TN *cr0_tn() { return CG_Reg_TN("c0", 4); }

// A compare into condition field 0, or into the field `field` names.
void compare(TN *left, TN *right, bool is_unsigned, TN *field = nullptr) {
  int size = tn_size(left);
  if (!field) field = cr0_tn();
  if (is_value_lit(left) && !is_value_lit(right)) Internal_Error("Bad condition %d", 0);
  if (is_value_lit(right) && (is_unsigned ? fitsu16(right->value) : fits16(right->value))) {
    int op = size == 8 ? (is_unsigned ? MOP_cmpldi : MOP_cmpdi) : (is_unsigned ? MOP_cmpli : MOP_cmpi);
    mk(op, field, 4, 2, reg_of(left, size), right);
    return;
  }
  int op = size == 8 ? (is_unsigned ? MOP_cmpld : MOP_cmpd) : (is_unsigned ? MOP_cmpl : MOP_cmp);
  mk(op, field, 4, 2, reg_of(left, size), reg_of(right, size));
}

// A TN bound to one of the condition fields (a compare hoisted by the
// global allocator writes one).
bool is_cr_field_tn(const TN *tn) {
  if (!tn || !(tn->flags & TN_PARM) || tn->reg <= 0) return false;
  const char *name = Reg_Row(tn->reg).name;
  return name && name[0] == 'c' && name[1] >= '0' && name[1] <= '7' && !name[2];
}

int cond_of_compare(int opcode) {
  switch (opcode) {
    case OP_IEQ: return 1;
    case OP_INE: return 2;
    case OP_IGT: return 3;
    case OP_ILT: return 4;
    case OP_IGE: return 5;
    case OP_ILE: return 6;
    case OP_UGT: return 7;
    case OP_ULT: return 8;
    case OP_UGE: return 9;
    case OP_ULE: return 10;
  }
  return 0;
}

// A comparison as a 0/1 value: the condition field's bit moved into place.
void expand_compare_value(INS *ins, int cond) {
  TN *a = ins->ops[0], *b = ins->ops[1];
  if (is_value_lit(a) && !is_value_lit(b)) {
    static const int swapped[11] = {0, 1, 2, 4, 3, 6, 5, 8, 7, 10, 9};
    std::swap(a, b);
    cond = swapped[cond];
  }
  compare(a, b, cond >= 7);
  Cr_Test t = cr_test(cond);
  TN *all = mk(MOP_mfcr, nullptr, 4, 1, cr0_tn())->ins->result;
  TN *bit = t.set ? ins->result : nullptr;
  TN *v = mk(MOP_rlinm, bit, 4, 4, all, lit(t.bit + 1), lit(31), lit(31))->ins->result;
  if (!t.set) mk(MOP_xoril, ins->result, 4, 2, v, lit(1));
}

// A compared word of a select in a whole register, extended as an ordered
// compare reads it: a literal loaded so, a register value extended here
// (a word's upper half is not kept: a spilled word comes back sign-extended
// whatever it held). == and != read only the low word.
TN *select_operand(TN *x, bool is_unsigned, bool ordered) {
  if (is_value_lit(x) && is_unsigned && x->value < 0) return Load_Lit_64((int64_t)(uint32_t)x->value);
  if (is_value_lit(x) || !ordered) return reg_of(x, 8);
  TN *r = reg_of(x, 8);
  if (is_unsigned) return mk(MOP_rldicl, New_TN(8, false, false), 8, 3, r, lit(0), lit(32))->ins->result;
  return mk(MOP_extsw, New_TN(8, false, false), 8, 1, r)->ins->result;
}

// The mask of the last integer select: the selects of one join come one
// after the other on the same compared words and share it.
struct Select_Mask {
  const BB *bb = nullptr;
  uint64_t at = 0;  // the expand_acir call that made it
  TN *r = nullptr, *s = nullptr;
  bool equality = false;
  TN *difference = nullptr, *mask = nullptr;
};
Select_Mask last_select;
uint64_t acir_expansions;

// OP_MOV_<rel> d, x, y, z, w: d = (z <rel> w) ? x : y without a branch. The
// compared words are extended as the relation reads them, so their 64-bit
// difference has the answer in its sign (or, for == and !=, in whether its
// low word is 0); a mask from that sign picks between the two values.
void expand_integer_select(INS *ins) {
  const int op = ins->opcode;
  TN *x = ins->ops[0], *y = ins->ops[1], *z = ins->ops[2], *w = ins->ops[3];
  const bool is_unsigned = op == OP_MOV_ULT || op == OP_MOV_UGT || op == OP_MOV_ULE || op == OP_MOV_UGE;
  const bool equality = op == OP_MOV_IEQ || op == OP_MOV_INE;
  TN *p = x, *q = y, *r = z, *s = w;
  switch (op) {
    case OP_MOV_ILT: case OP_MOV_ULT: break;
    case OP_MOV_IGT: case OP_MOV_UGT: case OP_MOV_IEQ: r = w, s = z; break;
    case OP_MOV_ILE: case OP_MOV_ULE: p = y, q = x, r = w, s = z; break;
    case OP_MOV_IGE: case OP_MOV_UGE: case OP_MOV_INE: p = y, q = x; break;
  }
  Select_Mask &c = last_select;
  const bool shared = c.bb == CG_Expand_BB && c.at + 1 == acir_expansions && c.r == r && c.s == s &&
                      c.equality == equality;
  TN *t = shared ? c.difference : nullptr, *m = shared ? c.mask : nullptr;
  if (!t) {
    // A literal as the compare reads it, in 64 bits.
    auto wide = [&](const TN *v) { return is_unsigned ? (int64_t)(uint32_t)v->value : (int64_t)v->value; };
    auto operand = [&](TN *v) { return select_operand(v, is_unsigned, !equality); };
    if (is_value_lit(s) && !is_value_lit(r) && wide(s) == 0) {
      t = operand(r);
    } else if (is_value_lit(s) && !is_value_lit(r) && fits16(-wide(s))) {
      t = mk(MOP_addi, New_TN(8, false, false), 8, 2, operand(r), lit((int32_t)-wide(s)))->ins->result;
    } else if (is_value_lit(r) && !is_value_lit(s) && fits16(wide(r))) {
      t = mk(MOP_sfi, New_TN(8, false, false), 8, 2, operand(s), r)->ins->result;
    } else {
      TN *rr = operand(r), *ss = operand(s);
      t = mk(MOP_subf, New_TN(8, false, false), 8, 2, ss, rr)->ins->result;
    }
  }
  // The next select may share what this one computes while its result
  // leaves the compared words alone.
  c = Select_Mask{};
  if (ins->result != r && ins->result != s) c = Select_Mask{CG_Expand_BB, acir_expansions, r, s, equality, t, nullptr};
  if (!equality && is_value_lit(p) && is_value_lit(q) && ((p->value == 1 && q->value == 0) || (p->value == 0 && q->value == 1))) {
    if (p->value == 1) {
      mk(MOP_srdi, ins->result, 4, 2, t, lit(63));
    } else {
      TN *u = mk(MOP_srdi, New_TN(8, false, false), 8, 2, t, lit(63))->ins->result;
      mk(MOP_xoril, ins->result, 4, 2, u, lit(1));
    }
    return;
  }
  if (!m) {
    if (equality) {
      t = mk(MOP_cntlzw, New_TN(8, false, false), 8, 1, t)->ins->result;
      t = mk(MOP_sldi, New_TN(8, false, false), 8, 2, t, lit(58))->ins->result;
    }
    m = mk(MOP_sradi, New_TN(8, false, false), 8, 2, t, lit(63))->ins->result;
  }
  if (c.bb) c.mask = m;
  // e = p - q, folded when the values are literals.
  TN *qq = nullptr, *e;
  if (is_value_lit(p) && is_value_lit(q)) {
    e = Load_Lit_32((int32_t)((int64_t)p->value - q->value), 8);
  } else if (is_value_lit(q) && fits16(-(int64_t)q->value)) {
    e = mk(MOP_addi, New_TN(8, false, false), 8, 2, reg_of(p, 8), lit(-q->value))->ins->result;
  } else if (is_value_lit(p) && fits16(p->value)) {
    qq = reg_of(q, 8);
    e = mk(MOP_sfi, New_TN(8, false, false), 8, 2, qq, p)->ins->result;
  } else {
    qq = reg_of(q, 8);
    e = mk(MOP_subf, New_TN(8, false, false), 8, 2, qq, reg_of(p, 8))->ins->result;
  }
  TN *f = mk(MOP_and, New_TN(8, false, false), 8, 2, m, e)->ins->result;
  if (!qq && is_value_lit(q) && fits16(q->value)) mk(MOP_addi, ins->result, 4, 2, f, q);
  else mk(MOP_add, ins->result, 4, 2, qq ? qq : reg_of(q, 8), f);
}

// OP_FMOV_F<rel>SS d, x, y, z, w: d = (z <rel> w) ? x : y with fsel on the
// difference of the compared values (which a NaN or infinities can
// mislead: made only under -Xfastmath).
void expand_float_select(INS *ins) {
  const int op = ins->opcode;
  TN *x = reg_of(ins->ops[0], 8), *y = reg_of(ins->ops[1], 8), *z = reg_of(ins->ops[2], 8),
     *w = reg_of(ins->ops[3], 8);
  const int size = ins->result->size;
  auto diff = [&](TN *a, TN *b) { return mk(MOP_fs, New_TN(8, true, false), 8, 2, a, b)->ins->result; };
  auto fsel = [&](TN *d, TN *s, TN *a, TN *b) { mk(MOP_fsel, d, size, 3, s, a, b); };
  switch (op) {
    case OP_FMOV_FLTSS: fsel(ins->result, diff(z, w), y, x); return;
    case OP_FMOV_FGTSS: fsel(ins->result, diff(w, z), y, x); return;
    case OP_FMOV_FLESS: fsel(ins->result, diff(w, z), x, y); return;
    case OP_FMOV_FGESS: fsel(ins->result, diff(z, w), x, y); return;
    case OP_FMOV_FEQSS: case OP_FMOV_FNESS: {
      const bool eq = op == OP_FMOV_FEQSS;
      TN *s1 = diff(w, z), *s2 = diff(z, w);
      TN *d = New_TN(size, true, false);
      fsel(d, s1, eq ? x : y, eq ? y : x);
      fsel(ins->result, s2, d, eq ? y : x);
      return;
    }
  }
}

// Whether a load's source tree has an integer scalar type of the given
// signedness.
bool integer_source(const ND *source, bool is_signed) {
  const TY *ty = source ? Tree_TY(source) : nullptr;
  return ty && ty->kind == KIND_SCALAR && BETYPE_Is_Valid(TY_BETYPE(ty)) && BETYPE_Is_Integer(TY_BETYPE(ty)) &&
         BETYPE_Is_Signed(TY_BETYPE(ty)) == is_signed;
}

bool signed_source(const ND *source) { return integer_source(source, true); }

int load_mop(int opcode, const TN *result, const ND *source, int *ext) {
  *ext = 0;
  bool f = result->flags & TN_FLOAT;
  switch (opcode) {
    // A signed word is sign-extended as it is loaded: the register is 64
    // bits wide and the value may enter 64-bit address arithmetic or a
    // widening conversion as it is.
    case OP_LOAD: return f ? MOP_lfs : signed_source(source) ? MOP_lwa : MOP_l;
    case OP_LOADDOUBLE: return f ? MOP_lfd : MOP_ld;
    case OP_LOADUBYTE: return MOP_lbz;
    case OP_LOADBYTE: *ext = MOP_extsb; return MOP_lbz;
    case OP_LOADHALF: return MOP_lha;
    case OP_LOADUHALF: return MOP_lhz;
  }
  return 0;
}

int store_mop(int opcode, const TN *value) {
  bool f = value && (value->flags & TN_FLOAT);
  switch (opcode) {
    case OP_STORE: return f ? MOP_stfs : MOP_st;
    case OP_STOREDOUBLE: return f ? MOP_stfd : MOP_std;
    case OP_STOREBYTE: return MOP_stb;
    case OP_STOREHALF: return MOP_sth;
  }
  return 0;
}

int indexed(int mop) {
  switch (mop) {
    case MOP_l: return MOP_lx;
    case MOP_ld: return MOP_ldx;
    case MOP_lwa: return MOP_lwax;
    case MOP_lbz: return MOP_lbzx;
    case MOP_lha: return MOP_lhax;
    case MOP_lhz: return MOP_lhzx;
    case MOP_lfs: return MOP_lfsx;
    case MOP_lfd: return MOP_lfdx;
    case MOP_st: return MOP_stx;
    case MOP_std: return MOP_stdx;
    case MOP_stb: return MOP_stbx;
    case MOP_sth: return MOP_sthx;
    case MOP_stfs: return MOP_stfsx;
    case MOP_stfd: return MOP_stfdx;
  }
  return 0;
}

// A memory operand: (base, displacement) with the displacement a literal
// that fits, else (base, index register) for the indexed form.
struct Address {
  TN *base;
  TN *disp;
  bool indexed;
  bool low_sym;
};

// The zero register reads as 0 only in the base field (RA); in the index
// field (RB) it is r0 itself, so an address held in one register is the
// displacement form 0(reg), never (reg, r0).
// The doubleword forms (ld, std) hold a displacement that is a multiple
// of 4; any other literal goes to the indexed form.
// Whether a symbol literal's address is known to be a multiple of 4 (the
// symbol's alignment, with a displacement that keeps it).
bool sym_word_aligned(const TN *sym) { return (sym->flags & TN_SYM_WORD_ALIGNED) != 0; }

Address address(TN *base, TN *off, bool ds_form, bool ds_low_sym = false) {
  Address a{base ? reg_of(base, 4) : CG_Zero_Reg_TN(), off, false, false};
  if (!off) {
    a.disp = lit(0);
  } else if (is_value_lit(off)) {
    if (!fits16(off->value) || (ds_form && (off->value & 3)))
      a.disp = Load_Lit_32(off->value, 4), a.indexed = true;
  } else if (is_sym_lit(off)) {
    if (ds_form && !(ds_low_sym && sym_word_aligned(off))) {
      // The symbol's low part need not be a multiple of 4 (packed data):
      // the address is formed first.
      CGINS *sum = mk(MOP_addi, nullptr, 4, 2, a.base, off);
      sum->part_flags |= CGP_LOW_OPND << 1;
      a.base = sum->ins->result;
      a.disp = lit(0);
    } else {
      a.low_sym = true;
    }
  } else {
    a.indexed = true;
  }
  if (a.indexed && a.base == CG_Zero_Reg_TN()) {
    a.base = a.disp;
    a.disp = lit(0);
    a.indexed = false;
  }
  return a;
}

// With debug flag 179 an integer access the IR marks unaligned is done
// byte by byte after binding: its address becomes base + small literal so
// that every byte's displacement fits.
bool split_unaligned(const INS *ins, int mop, Address *a) {
  const int n = Access_Bytes(mop);
  if (!n || !ins->result || !(ins->result->flags & TN_UNALIGNED) || !Query_Trace_Flag(TRACE_DEBUG, 179)) return false;
  if (a->indexed) {
    a->base = mk(MOP_add, nullptr, 4, 2, a->base, a->disp)->ins->result;
    a->disp = lit(0);
  } else if (a->low_sym || !fits16((int64_t)a->disp->value + n)) {
    CGINS *sum = mk(MOP_addi, nullptr, 4, 2, a->base, a->disp);
    if (a->low_sym) sum->part_flags |= CGP_LOW_OPND << 1;
    a->base = sum->ins->result;
    a->disp = lit(0);
  }
  a->indexed = a->low_sym = false;
  return true;
}

void expand_load(INS *ins) {
  int ext;
  int mop = load_mop(ins->opcode, ins->result, ins->source, &ext);
  if (!mop) Internal_Error("no ACIR-M implementation for op %s (%d), BB:%d", Op_Name(ins->opcode), ins->opcode,
                           CG_Expand_BB ? CG_Expand_BB->number : 0);
  TN *base = ins->count >= 2 ? ins->ops[0] : nullptr;
  TN *off = ins->count >= 2 ? ins->ops[1] : ins->ops[0];
  Address a = address(base, off, mop == MOP_ld || mop == MOP_lwa, true);
  const bool split = split_unaligned(ins, mop, &a);
  TN *r = ext ? nullptr : ins->result;
  CGINS *cg = a.indexed ? mk(indexed(mop), r, ins->result->size, 2, a.base, a.disp)
                        : mk(mop, r, ins->result->size, 2, a.base, a.disp);
  if (a.low_sym) cg->part_flags |= CGP_LOW_OPND << 1;
  if (split) cg->part_flags |= CGP_UNALIGNED;
  if (ext) mk(ext, ins->result, 8, 1, cg->ins->result);
}

void expand_store(INS *ins) {
  TN *value = ins->ops[0];
  int mop = store_mop(ins->opcode, value);
  if (!mop) Internal_Error("no ACIR-M implementation for op %s (%d), BB:%d", Op_Name(ins->opcode), ins->opcode,
                           CG_Expand_BB ? CG_Expand_BB->number : 0);
  TN *base = ins->count >= 3 ? ins->ops[1] : nullptr;
  TN *off = ins->count >= 3 ? ins->ops[2] : ins->ops[1];
  TN *v = reg_of(value, 8);
  Address a = address(base, off, mop == MOP_std, true);
  const bool split = split_unaligned(ins, mop, &a);
  CGINS *cg = a.indexed ? mk(indexed(mop), ins->result, 4, 3, v, a.base, a.disp)
                        : mk(mop, ins->result, 4, 3, v, a.base, a.disp);
  if (a.low_sym) cg->part_flags |= CGP_LOW_OPND << 2;
  if (split) cg->part_flags |= CGP_UNALIGNED;
}

// The plain ACIR access an address-updating one is the form of, or 0.
int plain_access(int op) {
  switch (op) {
    case OP_LOAD_UPDATE: return OP_LOAD;
    case OP_LOADDOUBLE_UPDATE: return OP_LOADDOUBLE;
    case OP_LOADUBYTE_UPDATE: return OP_LOADUBYTE;
    case OP_LOADBYTE_UPDATE: return OP_LOADBYTE;
    case OP_LOADHALF_UPDATE: return OP_LOADHALF;
    case OP_LOADUHALF_UPDATE: return OP_LOADUHALF;
    case OP_STORE_UPDATE: return OP_STORE;
    case OP_STOREDOUBLE_UPDATE: return OP_STOREDOUBLE;
    case OP_STOREBYTE_UPDATE: return OP_STOREBYTE;
    case OP_STOREHALF_UPDATE: return OP_STOREHALF;
  }
  return 0;
}

// The address-updating form of a machine access, or 0 (lwa has none).
int update_mop(int mop) {
  switch (mop) {
    case MOP_l: return MOP_lu;
    case MOP_lx: return MOP_lux;
    case MOP_lwax: return MOP_lwaux;
    case MOP_ld: return MOP_ldu;
    case MOP_ldx: return MOP_ldux;
    case MOP_lbz: return MOP_lbzu;
    case MOP_lbzx: return MOP_lbzux;
    case MOP_lha: return MOP_lhau;
    case MOP_lhax: return MOP_lhaux;
    case MOP_lhz: return MOP_lhzu;
    case MOP_lhzx: return MOP_lhzux;
    case MOP_lfs: return MOP_lfsu;
    case MOP_lfsx: return MOP_lfsux;
    case MOP_lfd: return MOP_lfdu;
    case MOP_lfdx: return MOP_lfdux;
    case MOP_st: return MOP_stu;
    case MOP_stx: return MOP_stux;
    case MOP_std: return MOP_stdu;
    case MOP_stdx: return MOP_stdux;
    case MOP_stb: return MOP_stbu;
    case MOP_stbx: return MOP_stbux;
    case MOP_sth: return MOP_sthu;
    case MOP_sthx: return MOP_sthux;
    case MOP_stfs: return MOP_stfsu;
    case MOP_stfsx: return MOP_stfsux;
    case MOP_stfd: return MOP_stfdu;
    case MOP_stfdx: return MOP_stfdux;
  }
  return 0;
}

// A load or store that writes the address it used back into its base
// register (base + displacement, or base + index): the base must be that
// very TN, never a copy.  The OP_ADDR_UPDATE after it names the write.
void expand_update_access(INS *ins) {
  const int plain = plain_access(ins->opcode);
  const bool store = Op_Is_Store(plain);
  const int b = store ? 1 : 0;
  TN *base = ins->count == b + 2 ? ins->ops[b] : nullptr;
  TN *off = base ? ins->ops[b + 1] : nullptr;
  if (!base || (base->flags & TN_LIT) || !off || (is_sym_lit(off) && !is_value_lit(off)))
    Internal_Error("address-updating %s without a base register and a displacement, BB:%d", Op_Name(ins->opcode),
                   CG_Expand_BB ? CG_Expand_BB->number : 0);
  int ext = 0;
  const int mop = store ? store_mop(plain, ins->ops[0]) : load_mop(plain, ins->result, ins->source, &ext);
  const bool ds_form = mop == MOP_ld || mop == MOP_std;
  const bool use_index =
      mop == MOP_lwa || !is_value_lit(off) || !fits16(off->value) || (ds_form && (off->value & 3));
  TN *disp = use_index ? reg_of(off, 4) : off;
  const int u = update_mop(use_index ? indexed(mop) : mop);
  if (!u) Internal_Error("no address-updating form of %s, BB:%d", Op_Name(ins->opcode),
                         CG_Expand_BB ? CG_Expand_BB->number : 0);
  if (store) {
    mk(u, ins->result, 4, 3, reg_of(ins->ops[0], 8), base, disp);
    return;
  }
  CGINS *cg = mk(u, ext ? nullptr : ins->result, ins->result->size, 2, base, disp);
  if (ext) mk(ext, ins->result, 8, 1, cg->ins->result);
}

// The RA operand of a VMX access: the literal 0 or an index register.
struct Vmx_Address {
  TN *base, *index;
};

Vmx_Address vmx_address(TN *base, TN *off) {
  Address a = address(base, off, true);
  if (a.indexed) return {a.base, a.disp};
  if (a.disp->value == 0) return {a.base, lit(0)};
  return {a.base, Load_Lit_32(a.disp->value, 4)};
}

// The address in one register (for lvsl/lvsr and the second quadword).
TN *vmx_address_reg(const Vmx_Address &a) {
  if (is_value_lit(a.index)) return a.base;
  return mk(MOP_add, nullptr, 4, 2, a.base, a.index)->ins->result;
}

// 16-byte loads and stores: lvx/stvx take (RA|0) + RB, no displacement,
// and ignore the low four bits of the address. A quadword that may not be
// 16-byte aligned (TN_UNALIGNED) is loaded as the two quadwords it spans
// joined by the lvsl control; it is stored (its address is a multiple of
// 4, being made from word stores) rotated by the lvsr control and written
// a word at a time, so that no byte outside it is touched.
void expand_quad(INS *ins, bool store) {
  const int base_at = store ? 1 : 0;
  TN *base = ins->count >= base_at + 2 ? ins->ops[base_at] : nullptr;
  TN *off = ins->count >= base_at + 2 ? ins->ops[base_at + 1] : ins->ops[base_at];
  const Vmx_Address a = vmx_address(base, off);
  const bool unaligned = ins->result && (ins->result->flags & TN_UNALIGNED);
  if (!unaligned) {
    if (store) mk(MOP_stvx, ins->result, 16, 3, reg_of(ins->ops[0], 16), a.index, a.base);
    else mk(MOP_lvx, ins->result, 16, 2, a.base, a.index);
    return;
  }
  TN *at = vmx_address_reg(a);
  if (!store) {
    TN *control = mk(MOP_lvsl, nullptr, 16, 2, at, lit(0))->ins->result;
    TN *low = mk(MOP_lvx, nullptr, 16, 2, at, lit(0))->ins->result;
    TN *high = mk(MOP_lvx, nullptr, 16, 2, at, Load_Lit_32(15, 4))->ins->result;
    mk(MOP_vperm, ins->result, 16, 3, low, high, control);
    return;
  }
  TN *v = reg_of(ins->ops[0], 16);
  TN *control = mk(MOP_lvsr, nullptr, 16, 2, at, lit(0))->ins->result;
  TN *rotated = mk(MOP_vperm, nullptr, 16, 3, v, v, control)->ins->result;
  for (int word = 0; word < 4; ++word)
    mk(MOP_stvewx, word == 3 ? ins->result : nullptr, 16, 3, rotated, word ? Load_Lit_32(4 * word, 4) : lit(0), at);
}

// lvlx and lvrx: the bytes from the address to the end of its aligned 16
// at the front of the register, or those from the start of its 16 up to
// the address at the back; the rest zeros.
void expand_partial_quad(INS *ins, int mop) {
  TN *base = ins->count >= 2 ? ins->ops[0] : nullptr;
  TN *off = ins->count >= 2 ? ins->ops[1] : ins->ops[0];
  const Vmx_Address a = vmx_address(base, off);
  mk(mop, ins->result, 16, 2, a.base, a.index);
}

// One element between memory and a vector register. The instructions
// take the element at its address modulo 16 in the register: a store
// writes that byte position (the stored vectors are splats of the
// element), and a load's element is moved to the front by the lvsl
// control, so that it starts element 0.
void expand_element(INS *ins, int mop, bool store) {
  const int base_at = store ? 1 : 0;
  TN *base = ins->count >= base_at + 2 ? ins->ops[base_at] : nullptr;
  TN *off = ins->count >= base_at + 2 ? ins->ops[base_at + 1] : ins->ops[base_at];
  const Vmx_Address a = vmx_address(base, off);
  if (store) {
    mk(mop, ins->result, 16, 3, reg_of(ins->ops[0], 16), a.index, a.base);
    return;
  }
  TN *control = mk(MOP_lvsl, nullptr, 16, 2, a.base, a.index)->ins->result;
  TN *raw = mk(mop, nullptr, 16, 2, a.base, a.index)->ins->result;
  mk(MOP_vperm, ins->result, 16, 3, raw, raw, control);
}

// ---------------------------------------------------------------------------
// Vectors.

// The 16-byte scratch slot for moves between vector and scalar registers:
// the quadword at 16 in the linkage area (written by callees only while a
// call is in progress, and no call comes between a store there and its
// reload).
constexpr int32_t VECTOR_SLOT = 16;

TN *sp_tn() { return CG_Reg_TN("sp", 8); }

void vector_to_slot(TN *v) { mk(MOP_stvx, nullptr, 16, 3, v, sp_tn(), Load_Lit_32(VECTOR_SLOT, 4)); }
TN *vector_from_slot(TN *d) { return mk(MOP_lvx, d, 16, 2, Load_Lit_32(VECTOR_SLOT, 4), sp_tn())->ins->result; }

// Stores a scalar of `size` bytes (a float when the TN is one) at `offset`
// in the slot.
void scalar_to_slot(TN *x, int size, int offset) {
  // A literal is its bits, stored from an integer register.
  if (is_value_lit(x) && size == 8) x = Load_Lit_64(x->value);
  else if (is_value_lit(x)) x = Load_Lit_32(x->value, 4);
  const bool flt = x->flags & TN_FLOAT;
  int mop = flt ? (size == 8 ? MOP_stfd : MOP_stfs)
                : size == 8 ? MOP_std : size == 4 ? MOP_st : size == 2 ? MOP_sth : MOP_stb;
  mk(mop, nullptr, 4, 3, reg_of(x, size), sp_tn(), lit(VECTOR_SLOT + offset));
}

TN *vector_op(int mop, TN *d, TN *a, TN *b = nullptr, TN *c = nullptr) {
  const int n = c ? 3 : b ? 2 : 1;
  return mk(mop, d, 16, n, a, b, c)->ins->result;
}

// Every word 0x80000000: negative zero in each float element.
TN *negative_zeros() {
  TN *ones = vector_op(MOP_vspltisw, nullptr, lit(-1));
  return vector_op(MOP_vslw, nullptr, ones, ones);
}

// A vector whose every word is `value`.
TN *load_vector_constant(TN *d, const char *text, TN *base = nullptr);

TN *splat_word(TN *d, int32_t value) {
  int mop;
  int32_t imm;
  if (Vec_Splat_Imm_Fits(value, &mop, &imm)) return vector_op(mop, d, lit(imm));
  char text[33];
  for (int w = 0; w < 4; ++w) std::snprintf(text + 8 * w, 9, "%08x", (unsigned)value);
  return load_vector_constant(d, text);
}

// A 16-byte constant given as 32 hexadecimal digits: the standard shift
// control when it is one, else a read-only quadword of its own.
int32_t lit_vc_count;  // numbers the vector constants of the file

TN *load_vector_constant(TN *d, const char *text, TN *base) {
  int n = 0;
  if (Classify_Permute(text, 16, &n) == PERM_SHIFT && n < 16) {
    return mk(MOP_lvsl, d, 16, 2, Load_Lit_32(n, 4), lit(0))->ins->result;
  }
  const size_t len = std::strlen(text);
  uint32_t words[4];
  for (int w = 0; w < 4; ++w) {
    uint32_t word = 0;
    for (int i = 0; i < 8; ++i) {
      const size_t at = (size_t)(w * 8 + i);
      const char ch = at < len ? text[at] : '0';
      const int digit = ch >= '0' && ch <= '9' ? ch - '0' : (ch - 7) & 0xf;
      word = word << 4 | (uint32_t)digit;
    }
    words[w] = word;
  }
  // With the routine's read-only data base: the 16 bytes in its pool.
  if (base) {
    const int32_t offset = pool_offset(words, 4);
    if (offset == 0) return mk(MOP_lvx, d, 16, 2, base, lit(0))->ins->result;
    if (offset > 0) return mk(MOP_lvx, d, 16, 2, Load_Lit_32(offset, 4), base)->ins->result;
  }
  // The 16 bytes as a read-only quadword of their own, loaded whole.
  const char *pu = Cur_PU_Name();
  std::string name = "..Lvc" + std::to_string(lit_vc_count++) + "." + (pu ? pu : "");
  print_asm("\t.rodata\n\t.align\t4\n%s:\t.long %u,%u,%u,%u\n\t.size\t%s,16\n", name.c_str(), (unsigned)words[0],
            (unsigned)words[1], (unsigned)words[2], (unsigned)words[3], name.c_str());
  TN *address = sym_address(nullptr, Gen_Sym_Lit_TN(Copy_Str_Global(name.c_str()), false));
  return mk(MOP_lvx, d, 16, 2, address, lit(0))->ins->result;
}

void expand_vector_literal(INS *ins) {
  TN *c = ins->ops[0];
  TN *base = pool_base_operand(ins, 1);
  if (is_sym_lit(c)) {
    load_vector_constant(ins->result, c->sym, base);
    return;
  }
  int mop;
  int32_t imm;
  if (!base || Vec_Splat_Imm_Fits(c->value, &mop, &imm)) {
    splat_word(ins->result, c->value);
    return;
  }
  // A word no splat immediate makes: the word four times in the pool.
  char text[33];
  for (int w = 0; w < 4; ++w) std::snprintf(text + 8 * w, 9, "%08x", (unsigned)c->value);
  load_vector_constant(ins->result, text, base);
}

// OP_SCALARTOVECTOR d, e1 [.. e4], k: elements then the element size.
void expand_scalar_to_vector(INS *ins) {
  const int nelem = ins->count - 1;
  const int k = nelem >= 0 ? ins->ops[nelem]->value : 0;
  TN *d = ins->result;
  if (nelem <= 0) {
    vector_op(MOP_vspltisw, d, lit(0));
    return;
  }
  TN *e0 = ins->ops[0];
  if (nelem == 1 && e0->size == 16 && !is_value_lit(e0)) {
    vector_op(MOP_vspltw, d, e0, lit(0));
    return;
  }
  bool all_lit = true, all_equal = true;
  for (int i = 0; i < nelem; ++i) {
    all_lit = all_lit && is_value_lit(ins->ops[i]);
    all_equal = all_equal && is_value_lit(ins->ops[i]) && ins->ops[i]->value == e0->value;
  }
  if (k == 4 && all_lit && all_equal) {
    splat_word(d, e0->value);
    return;
  }
  if (k == 4 && all_lit && nelem <= 4) {
    // Words in order, the last one repeated: one constant quadword.
    char text[33];
    for (int w = 0; w < 4; ++w)
      std::snprintf(text + 8 * w, 9, "%08x", (unsigned)ins->ops[w < nelem ? w : nelem - 1]->value);
    load_vector_constant(d, text);
    return;
  }
  if (nelem == 1 && (k == 1 || k == 2 || k == 4)) {
    // One element spread over the vector: stored once, then splatted.
    scalar_to_slot(e0, k, 0);
    const int splat = k == 1 ? MOP_vspltb : k == 2 ? MOP_vsplth : MOP_vspltw;
    vector_op(splat, d, vector_from_slot(nullptr), lit(0));
    return;
  }
  if (k * nelem > 16 || (k != 4 && k != 8)) {
    subsystem_not_available("a vector built from several elements of this size");
  }
  // Each position of the slot gets its element (the last one repeats).
  for (int pos = 0; pos < 16 / k; ++pos) scalar_to_slot(ins->ops[pos < nelem ? pos : nelem - 1], k, pos * k);
  vector_from_slot(d);
}

// OP_VECTORTOSCALAR d, v, k, i: element i of size k, through the slot.
void expand_vector_to_scalar(INS *ins) {
  TN *v = ins->ops[0];
  const int k = ins->count > 1 ? ins->ops[1]->value : 4;
  const int i = ins->count > 2 ? ins->ops[2]->value : 0;
  if ((k != 1 && k != 2 && k != 4 && k != 8) || i < 0 || i >= 16 / k) {
    subsystem_not_available("this vector element access");
  }
  vector_to_slot(v);
  TN *d = ins->result;
  d->flags &= ~TN_VECTOR;
  const int32_t at = VECTOR_SLOT + i * k;
  if (d->flags & TN_FLOAT) {
    mk(k == 8 ? MOP_lfd : MOP_lfs, d, 8, 2, sp_tn(), lit(at));
    return;
  }
  // A signed word is sign-extended, as a load of it is.
  const int mop = k == 8 ? MOP_ld : k == 4 ? (signed_source(ins->source) ? MOP_lwa : MOP_l) : k == 2 ? MOP_lhz : MOP_lbz;
  mk(mop, d, tn_size(d), 2, sp_tn(), lit(at));
}

void expand_permute(INS *ins) {
  TN *x = ins->ops[0], *y = ins->ops[1], *m = ins->ops[2];
  if (!is_sym_lit(m)) {
    vector_op(MOP_vperm, ins->result, x, y, m);
    return;
  }
  if (CGINS *one = Permute_Instruction(ins->result, x, y, m->sym)) {
    one->origin = cur_origin;
    if (cur_origin) {
      one->line = cur_origin->line;
      one->position = cur_origin->position;
    }
    Add_To_Output(one);
    return;
  }
  vector_op(MOP_vperm, ins->result, x, y, load_vector_constant(nullptr, m->sym));
}

enum Vector_Shape {
  VS_BINARY,       // d = op a, b
  VS_SWAPPED,      // d = op b, a
  VS_NOT_BINARY,   // d = ~(op a, b)
  VS_NOT_SWAPPED,  // d = ~(op b, a)
  VS_UNARY,        // d = op a
  VS_CONVERT,      // d = op a, 0 (no scaling)
  VS_TERNARY,      // d = op a, b, c
};

struct Vector_Row {
  int opcode, mop, shape;
};

// Element-wise operators with one or two VMX instructions. Without a digit
// an integer operator works on words; the digit is the element size.
constexpr Vector_Row vector_rows[] = {
    {OP_VUADD1, MOP_vaddubm, VS_BINARY},    {OP_VUADD2, MOP_vadduhm, VS_BINARY},
    {OP_VUADD, MOP_vadduwm, VS_BINARY},     {OP_VIADD, MOP_vadduwm, VS_BINARY},
    {OP_VUSUB1, MOP_vsububm, VS_BINARY},    {OP_VUSUB2, MOP_vsubuhm, VS_BINARY},
    {OP_VUSUB, MOP_vsubuwm, VS_BINARY},     {OP_VISUB, MOP_vsubuwm, VS_BINARY},
    {OP_VBAND, MOP_vand, VS_BINARY},        {OP_VBANDN, MOP_vandc, VS_BINARY},
    {OP_VBOR, MOP_vor, VS_BINARY},          {OP_VBNOR, MOP_vnor, VS_BINARY},
    {OP_VBXOR, MOP_vxor, VS_BINARY},        {OP_VFADDSSS, MOP_vaddfp, VS_BINARY},
    {OP_VFSUBSSS, MOP_vsubfp, VS_BINARY},   {OP_VFMAXSSS, MOP_vmaxfp, VS_BINARY},
    {OP_VFMINSSS, MOP_vminfp, VS_BINARY},
    {OP_VLSHL1, MOP_vslb, VS_BINARY},       {OP_VLSHL2, MOP_vslh, VS_BINARY},
    {OP_VLSHL, MOP_vslw, VS_BINARY},        {OP_VASHL, MOP_vslw, VS_BINARY},
    {OP_VLSHR1, MOP_vsrb, VS_BINARY},       {OP_VLSHR2, MOP_vsrh, VS_BINARY},
    {OP_VLSHR, MOP_vsrw, VS_BINARY},        {OP_VASHR1, MOP_vsrab, VS_BINARY},
    {OP_VASHR2, MOP_vsrah, VS_BINARY},      {OP_VASHR, MOP_vsraw, VS_BINARY},
    {OP_VROTL, MOP_vrlw, VS_BINARY},
    {OP_VUMPY2, MOP_vmulouh, VS_BINARY},    {OP_VIMPY2, MOP_vmulosh, VS_BINARY},
    {OP_VUDOT2, MOP_vmsumuhm, VS_TERNARY},  {OP_VIDOT2, MOP_vmsumshm, VS_TERNARY},
    {OP_VFMPY_ADDSSS, MOP_vmaddfp, VS_TERNARY}, {OP_VFNEGMPY_SUBSSS, MOP_vnmsubfp, VS_TERNARY},
    {OP_VSEL, MOP_vsel, VS_TERNARY},
    {OP_VIGT, MOP_vcmpgtsw, VS_BINARY},     {OP_VILT, MOP_vcmpgtsw, VS_SWAPPED},
    {OP_VILE, MOP_vcmpgtsw, VS_NOT_BINARY}, {OP_VIGE, MOP_vcmpgtsw, VS_NOT_SWAPPED},
    {OP_VUGT, MOP_vcmpgtuw, VS_BINARY},     {OP_VULT, MOP_vcmpgtuw, VS_SWAPPED},
    {OP_VULE, MOP_vcmpgtuw, VS_NOT_BINARY}, {OP_VUGE, MOP_vcmpgtuw, VS_NOT_SWAPPED},
    {OP_VIEQ, MOP_vcmpequw, VS_BINARY},     {OP_VINE, MOP_vcmpequw, VS_NOT_BINARY},
    {OP_VFGTSS, MOP_vcmpgtfp, VS_BINARY},   {OP_VFLTSS, MOP_vcmpgtfp, VS_SWAPPED},
    {OP_VFGESS, MOP_vcmpgefp, VS_BINARY},   {OP_VFLESS, MOP_vcmpgefp, VS_SWAPPED},
    {OP_VFEQSS, MOP_vcmpeqfp, VS_BINARY},   {OP_VFNESS, MOP_vcmpeqfp, VS_NOT_BINARY},
    {OP_VRECIPESS, MOP_vrefp, VS_UNARY},    {OP_VRSQRTESS, MOP_vrsqrtefp, VS_UNARY},
    {OP_VFLOATSS, MOP_vcfsx, VS_CONVERT},   {OP_VFLOATSUS, MOP_vcfux, VS_CONVERT},
    {OP_VTRUNCSS, MOP_vctsxs, VS_CONVERT},  {OP_VTRUNCUSS, MOP_vctuxs, VS_CONVERT},
};

// Indexed by operator: every operator that reaches the expansion asks.
const Vector_Row *vector_row(int opcode) {
  static const auto by_opcode = [] {
    std::array<const Vector_Row *, OP_LAST + 1> t{};
    for (const Vector_Row &r : vector_rows) t[r.opcode] = &r;
    return t;
  }();
  return opcode > 0 && opcode <= OP_LAST ? by_opcode[opcode] : nullptr;
}

// A vector operand: never a literal (the IR builder gives vector constants
// their own instructions).
TN *vector_operand(const INS *ins, int i) {
  TN *t = i < ins->count ? ins->ops[i] : nullptr;
  if (!t || (t->flags & TN_LIT)) subsystem_not_available("a vector operator with a constant operand");
  return t;
}

bool expand_vector(INS *ins) {
  TN *d = ins->result;
  switch (ins->opcode) {
    case OP_VLDLIT: expand_vector_literal(ins); return true;
    case OP_SCALARTOVECTOR: expand_scalar_to_vector(ins); return true;
    case OP_VECTORTOSCALAR: expand_vector_to_scalar(ins); return true;
    case OP_VPERM: expand_permute(ins); return true;
    case OP_VBNOT: {
      TN *a = vector_operand(ins, 0);
      vector_op(MOP_vnor, d, a, a);
      return true;
    }
    case OP_VBORN: {
      TN *b = vector_operand(ins, 1);
      vector_op(MOP_vor, d, vector_operand(ins, 0), vector_op(MOP_vnor, nullptr, b, b));
      return true;
    }
    case OP_VFMPYSSS:
      // a * b + (-0): the fused form keeps a zero product's sign.
      vector_op(MOP_vmaddfp, d, vector_operand(ins, 0), vector_operand(ins, 1), negative_zeros());
      return true;
    case OP_VFMPY_SUBSSS: case OP_VFNEGMPY_ADDSSS: {
      // a * b - c and -(a * b + c), with c's signs flipped.
      TN *c = vector_op(MOP_vxor, nullptr, vector_operand(ins, 2), negative_zeros());
      vector_op(ins->opcode == OP_VFMPY_SUBSSS ? MOP_vmaddfp : MOP_vnmsubfp, d, vector_operand(ins, 0),
                vector_operand(ins, 1), c);
      return true;
    }
    case OP_VFNEGATESS: vector_op(MOP_vxor, d, vector_operand(ins, 0), negative_zeros()); return true;
    case OP_VFABSSS: vector_op(MOP_vandc, d, vector_operand(ins, 0), negative_zeros()); return true;
    case OP_VFNEG_ABSSS: vector_op(MOP_vor, d, vector_operand(ins, 0), negative_zeros()); return true;
  }
  const Vector_Row *row = vector_row(ins->opcode);
  if (!row) return false;
  switch (row->shape) {
    case VS_BINARY: vector_op(row->mop, d, vector_operand(ins, 0), vector_operand(ins, 1)); break;
    case VS_SWAPPED: vector_op(row->mop, d, vector_operand(ins, 1), vector_operand(ins, 0)); break;
    case VS_NOT_BINARY: case VS_NOT_SWAPPED: {
      const bool swap = row->shape == VS_NOT_SWAPPED;
      TN *t = vector_op(row->mop, nullptr, vector_operand(ins, swap), vector_operand(ins, !swap));
      vector_op(MOP_vnor, d, t, t);
      break;
    }
    case VS_UNARY: vector_op(row->mop, d, vector_operand(ins, 0)); break;
    case VS_CONVERT: vector_op(row->mop, d, vector_operand(ins, 0), lit(0)); break;
    case VS_TERNARY:
      vector_op(row->mop, d, vector_operand(ins, 0), vector_operand(ins, 1), vector_operand(ins, 2));
      break;
  }
  return true;
}

// The word in `a` was just loaded sign-extended (lwa, lwax) or extended:
// its definition is among the last few instructions of the block and
// nothing since reads or writes it.
bool just_sign_extended(const TN *a) {
  int steps = 0;
  for (const CGINS *c = out_tail; c && steps < 8; c = c->prev, ++steps) {
    const INS *i = c->ins;
    if (!i) return false;
    if (i->result == a) {
      const int op = i->opcode;
      return (op == MOP_lwa || op == MOP_lwax || op == MOP_extsw) && !(c->part_flags & (CGP_PAIR_FIRST | CGP_PAIR_SECOND));
    }
    for (int k = 0; k < i->count; ++k)
      if (i->ops[k] == a) return false;
  }
  return false;
}

void expand_extension(INS *ins) {
  TN *a = reg_of(ins->ops[0], 8);
  TN *r = ins->result;
  if ((ins->opcode == OP_COPY4S || ins->opcode == OP_SEXT48) && !(a->flags & (TN_FLOAT | TN_VECTOR)) &&
      just_sign_extended(a)) {
    if (r != a) mk(MOP_or, r, 8, 2, a, a);
    return;
  }
  switch (ins->opcode) {
    case OP_SEXT12: case OP_SEXT14: case OP_SEXT18: mk(MOP_extsb, r, 8, 1, a); return;
    case OP_SEXT24: case OP_SEXT28: mk(MOP_extsh, r, 8, 1, a); return;
    case OP_COPY4S: case OP_SEXT48: mk(MOP_extsw, r, 8, 1, a); return;
    case OP_ZEXT12: case OP_ZEXT14: case OP_ZEXT18: mk(MOP_rldicl, r, 8, 3, a, lit(0), lit(56)); return;
    case OP_ZEXT24: case OP_ZEXT28: mk(MOP_rldicl, r, 8, 3, a, lit(0), lit(48)); return;
    case OP_COPY4Z: case OP_ZEXT48: mk(MOP_rldicl, r, 8, 3, a, lit(0), lit(32)); return;
  }
}

bool local_callee(const ND *call) {
  const ND *f = call && call->nkids ? Kid(call, 0) : nullptr;
  if (f && f->opcode == TO_ADDR && f->nkids) f = Kid(f, 0);
  return f && f->opcode == TK_ID && f->st && ST_sclass(f->st) == SCLASS_STATIC;
}

void expand_call(INS *ins) {
  TN *callee = ins->ops[0];
  if (is_sym_lit(callee) && Is_Asm_Pseudo_Name(callee->sym)) {
    // Inline assembly: its text in place of the call. The extended form
    // (operands in parameter registers, clobbers) destroys what a call
    // destroys; the plain form only when `asmreg` says so.
    // Registers without a parameter TN of their own are its operands, so
    // that they stay live from their copies up to the text.
    const Inline_Asm *a = Inline_Asm_Of_Call(ins->source);
    const int n = ins->count - 1 < 8 ? ins->count - 1 : 8;
    CGINS *cg = New_CGINS_Ops(MOP_asm, src(), nullptr, 4, true, n, ins->ops + 1);
    cg->origin = cur_origin;
    if (cur_origin) {
      cg->line = cur_origin->line;
      cg->position = cur_origin->position;
    }
    if ((a && a->has_operands) || ctrl_num(CTRL_asmreg)) cg->part_flags |= CGP_CALL_SITE;
    Add_To_Output(cg);
    return;
  }
  const char *sys = is_sym_lit(callee) ? std::strstr(callee->sym, "__system_call_") : nullptr;
  if (sys && sys[14] >= '0' && sys[14] <= '9') {
    // A system call: its number in r11, then sc.
    TN *r11 = CG_Reg_TN("r11", 8);
    r11->flags |= TN_VOLATILE;
    long number = std::strtol(sys + 14, nullptr, 10);
    if (number > INT32_MAX) number = INT32_MAX;
    copy_into(r11, lit((int32_t)number));
    mk(MOP_sc, nullptr, 4, 1, r11)->part_flags |= CGP_CALL_SITE;
  } else if (is_sym_lit(callee)) {
    // The symbol literal is the callee's code label (".name").
    CGINS *bl = mk(MOP_bl, nullptr, 4, 1, callee);
    bl->part_flags |= CGP_CALL_SITE;
    // No TOC restore after a local callee, nor after an asm function's
    // text written in place of the call.
    if (!local_callee(ins->source) && !Asm_Function_Text(callee->sym)) mk(MOP_nop, nullptr, 4, 0);
  } else {
    // A descriptor call: entry word, then the callee's TOC; r2 is saved
    // in its slot and reloaded.
    TN *sp = CG_Reg_TN("sp", 8), *toc = CG_Reg_TN("rtoc", 8), *r0 = CG_Reg_TN("r0", 4);
    TN *d = reg_of(callee, 4);
    mk(MOP_std, nullptr, 4, 3, toc, sp, lit(40));
    mk(MOP_l, r0, 4, 2, d, lit(0));
    mk(MOP_mtctr, CG_Reg_TN("c9", 8), 8, 1, r0);
    mk(MOP_l, toc, 4, 2, d, lit(4));
    CGINS *call = mk(MOP_bctrl, nullptr, 4, 2, lit(20), lit(0));
    call->part_flags |= CGP_CALL_SITE;
    mk(MOP_ld, toc, 8, 2, sp, lit(40));
  }
  if (ins->opcode == OP_CALL && ins->result && !(ins->result->flags & TN_DUMMY)) {
    TN *r = ins->result;
    TN *actual = Actual_Result_TN_By_Size(r->flags & TN_FLOAT, r->size, 0);
    if (actual) copy_into(r, actual);
  }
}

// The second doubleword of a two-register result: the call itself is the
// OP_CALL before it.
void expand_call2(INS *ins) {
  TN *r = ins->result;
  if (!r || (r->flags & TN_DUMMY)) return;
  if (TN *actual = Actual_Result_TN_By_Size(r->flags & TN_FLOAT, r->size, 1)) copy_into(r, actual);
}

void expand_pusharg(INS *ins) {
  if (ins->count < 3) return;
  TN *value = ins->ops[0], *where = ins->ops[1], *position = ins->ops[2];
  if (where->value != 0) {
    TN *param = TN_By_Number(where->value);
    if (param) copy_into(param, value);
    return;
  }
  if (value->flags & TN_VECTOR) {
    // A vector past the argument registers: its quadword of the argument area.
    mk(MOP_stvx, nullptr, 16, 3, reg_of(value, 16), sp_tn(), Load_Lit_32(position->value, 4));
    return;
  }
  TN *v = reg_of(value, 8);
  int mop = (v->flags & TN_FLOAT) ? (v->size == 4 ? MOP_stfs : MOP_stfd) : MOP_std;
  // Past 32 KiB of outgoing arguments the slot is reached through an index.
  Address a = address(CG_Reg_TN("sp", 8), lit(position->value), mop == MOP_std);
  if (a.indexed) mk(indexed(mop), nullptr, 4, 3, v, a.base, a.disp);
  else mk(mop, nullptr, 4, 3, v, a.base, a.disp);
}

// Rotate and insert: the target (operand 0) with the bits of mask
// mb..me (operands 3 and 4, bit 0 the most significant) replaced by those
// of the source (operand 1) rotated left by operand 2. rlwimi and rldimi
// read their result register: the target is the tied operand, which the
// allocator puts in the result's register (or copies there). A doubleword
// insert whose mask does not end where rldimi's does (63 - shift) first
// rotates the source so that it does.
void expand_rotate_insert(INS *ins) {
  TN *d = ins->result;
  auto v = [&](int i) { return ins->count > i && is_value_lit(ins->ops[i]) ? ins->ops[i]->value : 0; };
  if (ins->count != 5 || !is_value_lit(ins->ops[2]) || !is_value_lit(ins->ops[3]) || !is_value_lit(ins->ops[4])) {
    Internal_Error("rotate and insert without literal shift and mask");
  }
  const int size = tn_size(d);
  TN *t = reg_of(ins->ops[0], size), *x = reg_of(ins->ops[1], size);
  const int sh = v(2), mb = v(3), me = v(4);
  if (size != 8) {
    mk(MOP_rlimi, d, 4, 5, t, x, lit(sh & 31), lit(mb & 31), lit(me & 31));
    return;
  }
  const int k = ((sh + me + 1) % 64 + 64) % 64;
  if (k != 0) {
    x = mk(MOP_rldicl, nullptr, 8, 3, x, lit(k), lit(0))->ins->result;
    mk(MOP_rldimi, d, 8, 4, t, x, lit((~me % 64 + 64) % 64), lit(mb & 63));
    return;
  }
  mk(MOP_rldimi, d, 8, 4, t, x, lit(sh & 63), lit(mb & 63));
}

// Bit-field operators: operand 0 the word, then literal widths and
// positions (a field of a bits at b, bit 0 the least significant).
void expand_bit_field(INS *ins) {
  TN *x = reg_of(ins->ops[0], 4), *d = ins->result;
  auto v = [&](int i) { return ins->count > i && is_value_lit(ins->ops[i]) ? ins->ops[i]->value : 0; };
  const int a = v(1), b = v(2);
  switch (ins->opcode) {
    case OP_CLR:
      mk(MOP_rlinm, d, 4, 4, x, lit(0), lit(((-b) % 32 + 32) % 32), lit(((31 - b - a) % 32 + 32) % 32));
      return;
    case OP_EXTS: {
      TN *t = x;
      if (a + b != 32) t = mk(MOP_rlinm, nullptr, 4, 4, x, lit(32 - b - a), lit(0), lit(31))->ins->result;
      mk(MOP_srai, d, 4, 2, t, lit(32 - a));
      return;
    }
    case OP_EXTU:
      mk(MOP_rldicl, d, 8, 3, x, lit(((-b) % 64 + 64) % 64), lit(64 - a));
      return;
    case OP_SET: {
      uint32_t m = (uint32_t)((int32_t)0x80000000 >> (a % 32));
      m >>= ((-b) % 32 + 32) % 32;
      TN *mt = Gen_Lit_TN((int32_t)m, 4);
      CGINS *copy = New_CGINS(OP_BOR, src(), d, 4, false, 2, x, mt);
      copy->origin = cur_origin;
      Expand_Operator(copy);
      return;
    }
    case OP_MAK:
      mk(MOP_rlinm, d, 4, 4, x, lit(b), lit(32 - b - a), lit(31 - b));
      return;
    case OP_RLINM: {
      const int y = v(1), z = v(2), w = v(3);
      if (d->size != 8) {
        mk(MOP_rlinm, d, 4, 4, x, lit(y), lit(z), lit(w));
      } else if (y == 0 && z >= 32 && w >= 32) {
        mk(MOP_rlinm, d, 8, 4, x, lit(0), lit(z - 32), lit(w - 32));
      } else if (w == 63) {
        mk(MOP_rldicl, d, 8, 3, x, lit(y), lit(z));
      } else if (z == 0) {
        mk(MOP_rldicr, d, 8, 3, x, lit(y), lit(w));
      } else if (w == 63 - y) {
        mk(MOP_rldic, d, 8, 3, x, lit(y), lit(z));
      } else {
        TN *t = mk(MOP_rldicl, nullptr, 8, 3, x, lit(y), lit(z))->ins->result;
        mk(MOP_rldicr, d, 8, 3, t, lit(0), lit(w));
      }
      return;
    }
  }
}

// ---------------------------------------------------------------------------
// Floating point.

int32_t lit_fi_count;  // numbers the literal words of the file

bool routine_calls;    // the routine makes calls: conversions use 24(sp)

// A floating constant as a read-only literal word written now (single:
// one word; double: high word first), loaded into a new floating TN.
TN *float_constant(bool dbl, uint32_t hi, uint32_t lo) {
  const char *pu = Cur_PU_Name();
  std::string name = "..Lfi" + std::to_string(lit_fi_count++) + "." + (pu ? pu : "");
  if (dbl)
    print_asm("\t.rodata\n\t.align\t2\n%s:\t.long %u,%u\n\t.size\t%s,8\n", name.c_str(), (unsigned)hi,
              (unsigned)lo, name.c_str());
  else
    print_asm("\t.rodata\n\t.align\t2\n%s:\t.long %u\n\t.size\t%s,4\n", name.c_str(), (unsigned)hi,
              name.c_str());
  TN *sym = Gen_Sym_Lit_TN(Copy_Str_Global(name.c_str()), false);
  CGINS *high = mk(MOP_liu, nullptr, 4, 1, sym);
  high->part_flags |= CGP_HIGH_OPND;
  CGINS *load = mk(dbl ? MOP_lfd : MOP_lfs, New_TN(8, true, false), 8, 2, high->ins->result, sym);
  load->part_flags |= CGP_LOW_OPND << 1;
  return load->ins->result;
}

void expand_float_literal(INS *ins) {
  // The IR builder gives a double's high word first.
  const bool dbl = ins->opcode == OP_DLDLIT;
  const uint32_t hi = (uint32_t)ins->ops[0]->value, lo = dbl ? (uint32_t)ins->ops[1]->value : 0;
  const uint32_t words[2] = {hi, lo};
  TN *base = pool_base_operand(ins, dbl ? 2 : 1);
  const int32_t offset = base ? pool_offset(words, dbl ? 2 : 1) : -1;
  TN *f = offset >= 0 ? mk(dbl ? MOP_lfd : MOP_lfs, New_TN(8, true, false), 8, 2, base, lit(offset))->ins->result
                      : float_constant(dbl, hi, lo);
  mk(MOP_fmr, ins->result, ins->result->size, 1, f);
}

// A 64-bit literal (high word first): built in registers when it is a
// 32-bit value extended, else loaded from a literal word.
int32_t lit_lli_count;

void expand_long_literal(INS *ins) {
  const int32_t hi = ins->ops[0]->value, lo = ins->ops[1]->value;
  if (hi == (lo >> 31)) {
    copy_into(ins->result, lit(lo));
    return;
  }
  if (hi == 0) {
    TN *u = New_TN(8, false, false);
    copy_into(u, lit(lo));
    mk(MOP_rldicl, ins->result, 8, 3, u, lit(0), lit(32));
    return;
  }
  const uint32_t words[2] = {(uint32_t)hi, (uint32_t)lo};
  if (TN *base = pool_base_operand(ins, 2)) {
    const int32_t offset = pool_offset(words, 2);
    if (offset >= 0) {
      mk(MOP_ld, ins->result, 8, 2, base, lit(offset));
      return;
    }
  }
  const char *pu = Cur_PU_Name();
  std::string name = "..Llli" + std::to_string(lit_lli_count++) + "." + (pu ? pu : "");
  print_asm("\t.rodata\n\t.align\t2\n%s:\t.long %u,%u\n\t.size\t%s,8\n", name.c_str(), (unsigned)hi, (unsigned)lo,
            name.c_str());
  TN *sym = Gen_Sym_Lit_TN(Copy_Str_Global(name.c_str()), false);
  CGINS *high = mk(MOP_liu, nullptr, 4, 1, sym);
  high->part_flags |= CGP_HIGH_OPND;
  CGINS *load = mk(MOP_ld, ins->result, 8, 2, high->ins->result, sym);
  load->part_flags |= CGP_LOW_OPND << 1;
}

int float_mop(int opcode) {
  switch (opcode) {
    case OP_FADDSSS: return MOP_fadds;
    case OP_FADDDDD: return MOP_fa;
    case OP_FSUBSSS: return MOP_fsubs;
    case OP_FSUBDDD: return MOP_fs;
    case OP_FMPYSSS: return MOP_fmuls;
    case OP_FMPYDDD: return MOP_fm;
    case OP_FDIVSSS: return MOP_fdivs;
    case OP_FDIVDDD: return MOP_fd;
    case OP_FNEGATESS: case OP_FNEGATEDD: return MOP_fneg;
    case OP_FABSSS: case OP_FABSDD: return MOP_fabs;
    case OP_FNEG_ABSSS: case OP_FNEG_ABSDD: return MOP_fnabs;
    case OP_FSQRTSS: return MOP_fsqrts;
    case OP_FSQRTDD: return MOP_fsqrt;
    case OP_RSQRTESS: return MOP_frsqrte;
    case OP_FTRUNCDD: return MOP_fctidz;  // the doubleword integer, in a floating register
    case OP_FMPY_ADDSSS: return MOP_fmadds;
    case OP_FMPY_ADDDDD: return MOP_fmadd;
    case OP_FMPY_SUBSSS: return MOP_fmsubs;
    case OP_FMPY_SUBDDD: return MOP_fmsub;
    case OP_FNEGMPY_ADDSSS: return MOP_fnmadds;
    case OP_FNEGMPY_ADDDDD: return MOP_fnmadd;
    case OP_FNEGMPY_SUBSSS: return MOP_fnmsubs;
    case OP_FNEGMPY_SUBDDD: return MOP_fnmsub;
    case OP_FSTOD: return MOP_fmr;
    case OP_FDTOS: return MOP_frsp;
  }
  return 0;
}

// The conversion slot: the linkage area's word at 24 in a routine that
// makes calls, else the red zone just below the stack pointer.
int32_t conv_slot() { return routine_calls ? 24 : -16; }

TN *through_slot_to_float(TN *gpr, bool single_load) {
  TN *sp = CG_Reg_TN("sp", 8);
  mk(MOP_std, nullptr, 4, 3, gpr, sp, lit(conv_slot()));
  return mk(single_load ? MOP_lfs : MOP_lfd, New_TN(8, true, false), 8, 2, sp, lit(conv_slot()))->ins->result;
}

// A doubleword as 2^32 times its converted high word plus its converted
// low word, both exact, summed and rounded once by the fused multiply-add
// (rounding to double first and then to single can round twice).
// -Xperfwarn: an integer made floating goes through memory, and the load
// of the stored word waits for the store.
void warn_int_to_float() {
  if (ctrl_num(CTRL_perfwarn) <= 0) return;
  const int32_t saved = current_src_pos;
  if (cur_origin && cur_origin->line > 0) current_src_pos = cur_origin->line;
  else if (src() && src()->line > 0) current_src_pos = src()->line;
  Msg_At_Current_Line(1684);
  current_src_pos = saved;
}

void expand_doubleword_to_float(INS *ins, bool is_signed, bool single) {
  warn_int_to_float();
  TN *x = reg_of(ins->ops[0], 8);
  TN *c = float_constant(true, 0x41f00000u, 0);
  TN *h = is_signed ? mk(MOP_sradi, nullptr, 8, 2, x, lit(32))->ins->result
                    : mk(MOP_rldicl, nullptr, 8, 3, x, lit(32), lit(32))->ins->result;
  TN *l = mk(MOP_rldicl, nullptr, 8, 3, x, lit(0), lit(32))->ins->result;
  TN *fh = mk(MOP_fcfid, New_TN(8, true, false), 8, 1, through_slot_to_float(h, false))->ins->result;
  TN *fl = mk(MOP_fcfid, New_TN(8, true, false), 8, 1, through_slot_to_float(l, false))->ins->result;
  if (single) mk(MOP_fmadds, ins->result, ins->result->size, 3, c, fh, fl);
  else mk(MOP_fmadd, ins->result, 8, 3, c, fh, fl);
}

void expand_int_to_float(INS *ins, bool is_unsigned, bool word, bool single) {
  warn_int_to_float();
  TN *x = reg_of(ins->ops[0], 8);
  TN *t = x;
  if (word) t = is_unsigned ? mk(MOP_rldicl, nullptr, 8, 3, x, lit(0), lit(32))->ins->result
                            : mk(MOP_extsw, nullptr, 8, 1, x)->ins->result;
  if (!word && is_unsigned) Internal_Error("no ACIR-M implementation for op %s (%d), BB:%d", Op_Name(ins->opcode),
                                           ins->opcode, CG_Expand_BB ? CG_Expand_BB->number : 0);
  TN *f = through_slot_to_float(t, false);
  if (!single) {
    mk(MOP_fcfid, ins->result, 8, 1, f);
    return;
  }
  TN *u = mk(MOP_fcfid, New_TN(8, true, false), 8, 1, f)->ins->result;
  mk(MOP_frsp, ins->result, ins->result->size, 1, u);
}

void expand_float_to_int(INS *ins, int convert, bool doubleword) {
  TN *sp = CG_Reg_TN("sp", 8);
  TN *t = mk(convert, New_TN(8, true, false), 8, 1, reg_of(ins->ops[0], 8))->ins->result;
  mk(MOP_stfd, nullptr, 4, 3, t, sp, lit(conv_slot()));
  if (doubleword) mk(MOP_ld, ins->result, 8, 2, sp, lit(conv_slot()));
  else mk(MOP_lwa, ins->result, 8, 2, sp, lit(conv_slot() + 4));
}

// An intrinsic's machine operation (operation number in operand 0).
// The VMX operations and vector macros of the vector intrinsics. Loads
// take (offset, pointer) and stores (value, offset, pointer); the
// instructions address (RA|0) + RB, so the pointer goes to RB and a zero
// offset to RA as the literal 0 (r0 there would read as zero). A literal
// stays one where the instruction has a constant field (splat element,
// shift, scale, stream tag); the data-stream touches take (pointer,
// control, tag).
// The RA operand of an indexed VMX access: the literal 0, or a register.
TN *vmx_index(TN *offset) {
  if (is_value_lit(offset) && offset->value == 0) return offset;
  return reg_of(offset, 4);
}

bool expand_vector_machine(INS *ins, int mop, TN *r) {
  const bool vmx = mop >= MOP_vaddubs && mop <= MOP_stvewx;
  if (!vmx && !(Is_Machine_Macro(mop) && mop >= MAC_VEC_ABS_B && mop <= MAC_VEC_ANY_NUMERIC_FP_PRED)) return false;
  const int n = ins->count - 1;
  TN *const *op = ins->ops + 1;
  if (Op_Is_VMX_Load(mop)) {
    if (n != 2) return false;
    mk(mop, r, 16, 2, reg_of(op[1], 4), vmx_index(op[0]));
    return true;
  }
  if (Op_Is_VMX_Store(mop)) {
    if (n != 3) return false;
    mk(mop, nullptr, 16, 3, op[0], vmx_index(op[1]), reg_of(op[2], 4));
    return true;
  }
  TN *ops[4] = {};
  if (n > 4) return false;
  const bool touch = mop >= MOP_dst && mop <= MOP_dststt;
  for (int i = 0; i < n; ++i) {
    const bool keeps_literal = touch ? i == 2 : mop != MOP_mtvscr;
    ops[i] = keeps_literal && is_value_lit(op[i]) ? op[i] : reg_of(op[i], 4);
  }
  const bool predicate = mop >= MAC_VEC_ALL_EQ_UB_PRED && mop <= MAC_VEC_ANY_NUMERIC_FP_PRED;
  const bool no_value = touch || mop == MOP_dss || mop == MOP_dssall || mop == MOP_mtvscr;
  mk(mop, no_value ? nullptr : r, predicate ? 4 : 16, n, ops[0], ops[1], ops[2], ops[3]);
  return true;
}

// The record-form vector compares of the block being expanded, by their
// vector result, and the condition-field reads (MOP_ccsrc) of them: a
// branch on one makes its compare again right before the branch, so that
// nothing between them can change CR6.
struct Vector_Compare {
  int mop;
  TN *a, *b;
};
std::unordered_map<const TN *, Vector_Compare> block_vector_compares;
std::unordered_map<const TN *, const TN *> block_cr6_reads;
std::unordered_set<const TN *> block_cr6_sources;  // the compares MOP_ccsrc reads

bool record_form_compare(int mop) {
  switch (mop) {
    case MOP_vcmpequwD: case MOP_vcmpgtswD: case MOP_vcmpgtuwD: case MOP_vcmpeqfpD: case MOP_vcmpgefpD:
    case MOP_vcmpgtfpD:
      return true;
  }
  return false;
}

void expand_machine(INS *ins) {
  const int mop = ins->ops[0]->value;
  TN *r = ins->opcode == OP_VMACHINE ? nullptr : ins->result;
  if (record_form_compare(mop) && r && ins->count == 3) {
    block_vector_compares[r] = {mop, ins->ops[1], ins->ops[2]};
    // Made for its CR6 field alone: the branch makes it.
    if (block_cr6_sources.count(r)) return;
  }
  switch (mop) {
    case MOP_ccsrc:
      // Read by the block's branch only, which makes the compare itself.
      if (r && ins->count == 2) block_cr6_reads[r] = ins->ops[1];
      return;
    case MOP_reg: {
      const int n = ins->ops[1]->value;
      char name[8];
      std::snprintf(name, sizeof name, n == 2 ? "rtoc" : "r%d", n);
      TN *src = CG_Reg_TN(name, 8);
      mk(MOP_or, r, 8, 2, src, src);
      return;
    }
    case MOP_freg: {
      char name[8];
      std::snprintf(name, sizeof name, "f%d", (int)ins->ops[1]->value);
      mk(MOP_fmr, r, 8, 1, CG_Reg_TN(name, 8));
      return;
    }
    case MOP_vreg: {
      char name[8];
      std::snprintf(name, sizeof name, "v%d", (int)ins->ops[1]->value);
      TN *src = CG_Reg_TN(name, 16);
      mk(MOP_vor, r, 16, 2, src, src);
      return;
    }
    case MOP_setreg: case MOP_setfreg: case MOP_setvreg: {
      // The value into the register the program names: the allocators see
      // the register written there.
      const int n = ins->ops[1]->value;
      char name[8];
      std::snprintf(name, sizeof name, mop == MOP_setfreg ? "f%d" : mop == MOP_setvreg ? "v%d" : n == 2 ? "rtoc" : "r%d", n);
      TN *dest = CG_Reg_TN(name, mop == MOP_setvreg ? 16 : 8);
      dest->flags |= TN_VOLATILE;
      if (mop == MOP_setvreg) mk(MOP_vor, dest, 16, 2, reg_of(ins->ops[2], 16), reg_of(ins->ops[2], 16));
      else if (mop == MOP_setfreg) mk(MOP_fmr, dest, 8, 1, reg_of(ins->ops[2], 8));
      else mk(MOP_or, dest, 8, 2, reg_of(ins->ops[2], 8), reg_of(ins->ops[2], 8));
      return;
    }
    case MOP_twi:
      // twi TO,value,immediate: a trap made by the optimiser's checks.
      mk(MOP_twi, nullptr, 4, 3, ins->ops[1], reg_of(ins->ops[2], 4), ins->ops[3]);
      return;
    // Rotates by a register amount the optimiser made of shift pairs.
    case MOP_rlwnm:
      mk(MOP_rlwnm, r, 4, 4, reg_of(ins->ops[1], 4), reg_of(ins->ops[2], 4), ins->ops[3], ins->ops[4]);
      return;
    case MOP_rldcl: mk(MOP_rldcl, r, 8, 3, reg_of(ins->ops[1], 8), reg_of(ins->ops[2], 8), ins->ops[3]); return;
    case MOP_expect: copy_into(r, ins->ops[1]); return;
    case MOP_constant_p: {
      // Left by -Xdelayconstp: a constant now when its operand is a literal
      // or the load of one.
      const TN *x = ins->ops[1];
      const bool known = is_value_lit(x) || (x && x->definer && x->definer->opcode == OP_ILDLIT);
      copy_into(r, lit(known ? 1 : 0));
      return;
    }
    case MOP_assume: return;
    case MOP_ld: mk(MOP_ld, r, 8, 2, reg_of(ins->ops[1], 8), ins->ops[2]); return;
    case MOP_return_address:
      // A leaf never changes the link register; any other routine saved
      // it in its caller's linkage area (16 above the back chain).
      if (PU().leaf) {
        mk(MOP_mflr, r, 8, 0);
      } else {
        TN *chain = mk(MOP_ld, nullptr, 8, 2, CG_Reg_TN("sp", 8), lit(0))->ins->result;
        mk(MOP_ld, r, 8, 2, chain, lit(16));
      }
      return;
  }
  const Intrinsic_Row *row = Intrinsic_Row_Of_Operation(mop);
  if (!row && expand_vector_machine(ins, mop, r)) return;
  if (!row) Internal_Error("no ACIR-M implementation for machine op %s", MD_Op_Name(mop));
  TN *ops[5] = {};
  const int n = ins->count - 1;
  for (int i = 0; i < n && i < 5; ++i) {
    TN *t = ins->ops[i + 1];
    // A literal stays one where the instruction takes a constant, and a
    // missing offset stays 0 (the zero in the base field).
    // A literal memory order stays one: the atomic macros read it.
    const bool keep = (row->literals & (1u << i)) || (std::strchr(row->flags, 'a') && i == 1 && is_value_lit(t) && t->value == 0) ||
                      (std::strchr(row->flags, 'o') && i == n - 1 && is_value_lit(t));
    ops[i] = keep ? t : reg_of(t, 8);
  }
  mk(mop, r, row->size, n, ops[0], ops[1], ops[2], ops[3], ops[4]);
}

bool is_sym_named(const TN *tn, const char *name) { return is_sym_lit(tn) && std::strcmp(tn->sym, name) == 0; }

// The stack protector's abstract uses (the others generate nothing): the
// guard's load, the canary's store and load in its frame slot, and the
// check, a trap when the two differ.
void expand_ssp(INS *ins) {
  const int n = ins->count;
  if (n == 1 && is_sym_named(ins->ops[0], "__stack_chk_guard")) {
    SSP_Guard_Used = true;
    mk(MOP_l, ins->result, 4, 2, reg_of(ins->ops[0], 4), lit(0));
    return;
  }
  const bool store = n == 3 && is_sym_named(ins->ops[2], ".ssp.canary.");
  const bool load = n == 2 && is_sym_named(ins->ops[1], ".ssp.canary.");
  if (store || load) {
    ND *home = SSP_Canary_Home();
    if (!home) Internal_Error("stack protector canary without its slot");
    TN *base, *offset;
    Spill_Addr_Operands(home, store, &base, &offset);
    CGINS *c = store ? Gen_Spill_Store_Machine(home, ins->ops[0], base, offset)
                     : Gen_Spill_Load_Machine(home, ins->result, base, offset);
    for (CGINS *x = c, *next; x; x = next) {
      next = x->next;
      x->origin = cur_origin;
      Add_To_Output(x);
    }
    return;
  }
  if (n == 3 && is_sym_named(ins->ops[2], ".ssp.check.")) {
    // tw 24: trap when the guard is less or greater than the canary.
    mk(MOP_tw, nullptr, 4, 3, lit(24), ins->ops[0], ins->ops[1]);
    return;
  }
  // A local kept alive for the debugger: a use that writes no code but keeps
  // the value in its register up to here.
  if (n == 1 && ins->ops[0] && !(ins->ops[0]->flags & TN_LIT))
    mk(MOP_anchored_use, ins->result, tn_size(ins->ops[0]), 1, ins->ops[0]);
}

void expand_acir(INS *ins) {
  const int op = ins->opcode;
  ++acir_expansions;
  if (op == OP_ICMP && is_cr_field_tn(ins->result)) {
    compare(ins->ops[0], ins->ops[1], false, ins->result);
    return;
  }
  if (op >= OP_SEXT1Q && op <= OP_SEXT1Q + 3) Fatal_Error("Unsupported wide integer operation");
  if (int cond = cond_of_compare(op)) {
    expand_compare_value(ins, cond);
    return;
  }
  switch (op) {
    case OP_IADD: case OP_UADD: expand_add(ins, false); return;
    case OP_ISUB: case OP_USUB: expand_add(ins, true); return;
    case OP_INEGATE: mk(MOP_neg, ins->result, tn_size(ins->result), 1, reg_of(ins->ops[0], 8)); return;
    case OP_IABS: {
      // (x ^ s) - s with s the sign of x spread over the register: the low
      // word is |x| whatever the upper one holds.
      const int size = tn_size(ins->result);
      TN *x = reg_of(ins->ops[0], size);
      TN *s = mk(size == 8 ? MOP_sradi : MOP_srai, New_TN(8, false, false), 8, 2, x, lit(size == 8 ? 63 : 31))
                  ->ins->result;
      TN *f = mk(MOP_xor, New_TN(8, false, false), 8, 2, x, s)->ins->result;
      mk(MOP_subf, ins->result, size, 2, s, f);
      return;
    }
    case OP_IMPY: case OP_UMPY: expand_mpy(ins); return;
    case OP_IDIV: case OP_UDIV: expand_div(ins); return;
    case OP_IMOD: case OP_UMOD: expand_mod(ins); return;
    case OP_BAND: case OP_BOR: case OP_BXOR: expand_logical(ins); return;
    case OP_NOT: {
      TN *a = reg_of(ins->ops[0], 8);
      mk(MOP_nor, ins->result, tn_size(ins->result), 2, a, a);
      return;
    }
    case OP_BNAND: case OP_BNOR: case OP_BANDN: case OP_BORN: case OP_BXORN: {
      int size = tn_size(ins->result);
      int mop = op == OP_BNAND ? MOP_nand : op == OP_BNOR ? MOP_nor : op == OP_BANDN ? MOP_andc
                : op == OP_BORN ? MOP_orc : MOP_eqv;
      mk(mop, ins->result, size, 2, reg_of(ins->ops[0], size), reg_of(ins->ops[1], size));
      return;
    }
    case OP_BNOT: {
      TN *a = reg_of(ins->ops[0], 8);
      mk(MOP_nor, ins->result, tn_size(ins->result), 2, a, a);
      return;
    }
    case OP_REVISUB:
      mk(MOP_sfi, ins->result, tn_size(ins->result), 2, reg_of(ins->ops[0], 8), ins->ops[1]);
      return;
    case OP_CLR: case OP_EXTS: case OP_EXTU: case OP_SET: case OP_MAK: case OP_RLINM:
      expand_bit_field(ins);
      return;
    case OP_RLIMI: expand_rotate_insert(ins); return;
    case OP_LSHL: case OP_ASHL: case OP_LSHR: case OP_ASHR: expand_shift(ins); return;
    case OP_LEAD0:
      mk(tn_size(ins->result) == 8 ? MOP_cntlzd : MOP_cntlzw, ins->result, tn_size(ins->result), 1,
         reg_of(ins->ops[0], 8));
      return;
    case OP_ILDLIT: {
      if (is_sym_lit(ins->ops[0])) {
        sym_address(ins->result, ins->ops[0]);
      } else {
        copy_into(ins->result, ins->ops[0]);
      }
      return;
    }
    case OP_LOADHI: {
      CGINS *hi = mk(MOP_liu, ins->result, 4, 1, ins->ops[0]);
      hi->part_flags |= CGP_HIGH_OPND;
      return;
    }
    case OP_LOAD: case OP_LOADDOUBLE: case OP_LOADUBYTE: case OP_LOADBYTE: case OP_LOADHALF: case OP_LOADUHALF:
      expand_load(ins);
      return;
    case OP_STORE: case OP_STOREDOUBLE: case OP_STOREBYTE: case OP_STOREHALF: expand_store(ins); return;
    case OP_LOAD_UPDATE: case OP_LOADDOUBLE_UPDATE: case OP_LOADUBYTE_UPDATE: case OP_LOADBYTE_UPDATE:
    case OP_LOADHALF_UPDATE: case OP_LOADUHALF_UPDATE: case OP_STORE_UPDATE: case OP_STOREDOUBLE_UPDATE:
    case OP_STOREBYTE_UPDATE: case OP_STOREHALF_UPDATE:
      expand_update_access(ins);
      return;
    case OP_ADDR_UPDATE:
      // Writes nothing itself: the access before it updated the register.
      mk(OP_ADDR_UPDATE, ins->result, tn_size(ins->result), 1, ins->ops[0]);
      return;
    case OP_LOADQUAD: expand_quad(ins, false); return;
    case OP_STOREQUAD: expand_quad(ins, true); return;
    case OP_LOADV: expand_partial_quad(ins, MOP_lvlx); return;
    case OP_LOADVR: expand_partial_quad(ins, MOP_lvrx); return;
    case OP_LOADV1: expand_element(ins, MOP_lvebx, false); return;
    case OP_LOADV2: expand_element(ins, MOP_lvehx, false); return;
    case OP_LOADV4: expand_element(ins, MOP_lvewx, false); return;
    case OP_STOREV1: expand_element(ins, MOP_stvebx, true); return;
    case OP_STOREV2: expand_element(ins, MOP_stvehx, true); return;
    case OP_STOREV4: expand_element(ins, MOP_stvewx, true); return;
    case OP_REGCOPY: copy_into(ins->ops[1], ins->ops[0]); return;
    case OP_COPY:
      if (ins->count >= 1 && !count_from_literal(ins)) copy_into(ins->result, ins->ops[0]);
      return;
    case OP_COPY4S: case OP_COPY4Z: case OP_SEXT12: case OP_ZEXT12: case OP_SEXT14: case OP_SEXT18: case OP_SEXT24: case OP_SEXT28: case OP_SEXT48:
    case OP_ZEXT14: case OP_ZEXT18: case OP_ZEXT24: case OP_ZEXT28: case OP_ZEXT48:
      expand_extension(ins);
      return;
    case OP_EXPOSED_USE:
      // A value no definition reaches (register allocation made this one):
      // a definition without code, dropped once registers are bound.
      if (ins->result && !(ins->result->flags & (TN_DUMMY | TN_LIT))) {
        const uint32_t kind = ins->result->flags & (TN_FLOAT | TN_VECTOR);
        mk(MOP_tmp_gpr, ins->result, ins->result->size, 0);
        ins->result->flags = (ins->result->flags & ~(uint32_t)(TN_FLOAT | TN_VECTOR)) | kind;
      }
      return;
    case OP_ABSTRACT_USE:
      expand_ssp(ins);
      return;
    case OP_PLACEHOLDER: case OP_INITCALL: case OP_NOOP_START: case OP_NOOP_STOP: case OP_LINENO: case OP_SCOPE:
    case OP_PRAGMA: case OP_TOUCH:
      return;
    case OP_FLDLIT: case OP_DLDLIT: expand_float_literal(ins); return;
    case OP_LLDLIT: expand_long_literal(ins); return;
    case OP_FLOATDS: expand_int_to_float(ins, false, true, false); return;
    case OP_FLOATSS: expand_int_to_float(ins, false, true, true); return;
    case OP_FLOATDUS: expand_int_to_float(ins, true, true, false); return;
    case OP_FLOATSUS: expand_int_to_float(ins, true, true, true); return;
    case OP_FLOATDD: expand_int_to_float(ins, false, false, false); return;
    case OP_FLOATSD: expand_doubleword_to_float(ins, true, true); return;
    case OP_FLOATDUD: case OP_FLOATSUD: expand_doubleword_to_float(ins, false, op == OP_FLOATSUD); return;
    case OP_TRUNCSS: case OP_TRUNCSD: expand_float_to_int(ins, MOP_fctiwz, false); return;
    case OP_INTSS: case OP_INTSD: case OP_NINTSS: case OP_NINTSD: expand_float_to_int(ins, MOP_fctiw, false); return;
    case OP_TRUNCDS: case OP_TRUNCDD: expand_float_to_int(ins, MOP_fctidz, true); return;
    case OP_TRUNCUDS: case OP_TRUNCUDD: {
      // Values from 2^63 up are brought down by 2^64 first: the signed
      // conversion then gives the same 64 bits.
      TN *x = reg_of(ins->ops[0], 8);
      TN *c = float_constant(true, 0x43e00000u, 0);
      TN *s1 = mk(MOP_fs, New_TN(8, true, false), 8, 2, x, c)->ins->result;
      TN *s2 = mk(MOP_fs, New_TN(8, true, false), 8, 2, s1, c)->ins->result;
      TN *y = mk(MOP_fsel, New_TN(8, true, false), 8, 3, s1, s2, x)->ins->result;
      CGINS *copy = New_CGINS(OP_TRUNCDD, src(), ins->result, 8, false, 1, y);
      copy->origin = cur_origin;
      expand_float_to_int(copy->ins, MOP_fctidz, true);
      return;
    }
    case OP_TRUNCUSS: case OP_TRUNCUSD: {
      // The doubleword conversion keeps every unsigned word; its low word is the value.
      TN *sp = CG_Reg_TN("sp", 8);
      TN *t = mk(MOP_fctidz, New_TN(8, true, false), 8, 1, reg_of(ins->ops[0], 8))->ins->result;
      mk(MOP_stfd, nullptr, 4, 3, t, sp, lit(conv_slot()));
      mk(MOP_l, ins->result, 8, 2, sp, lit(conv_slot() + 4));
      return;
    }
    case OP_PUSHARG: expand_pusharg(ins); return;
    case OP_MOV_ILT: case OP_MOV_IGT: case OP_MOV_ILE: case OP_MOV_IGE: case OP_MOV_IEQ: case OP_MOV_INE:
    case OP_MOV_ULT: case OP_MOV_UGT: case OP_MOV_ULE: case OP_MOV_UGE:
      expand_integer_select(ins);
      return;
    case OP_FMOV_FLTSS: case OP_FMOV_FGTSS: case OP_FMOV_FLESS: case OP_FMOV_FGESS: case OP_FMOV_FEQSS:
    case OP_FMOV_FNESS:
      expand_float_select(ins);
      return;
    case OP_MACHINE: case OP_VMACHINE: expand_machine(ins); return;
    case OP_CALL: case OP_VCALL: expand_call(ins); return;
    case OP_CALL2: expand_call2(ins); return;
  }
  if (expand_vector(ins)) return;
  if (op == OP_FFLOATSS) {
    // A doubleword integer in a floating register (OP_FTRUNCDD's) made a
    // single-precision value.
    TN *u = mk(MOP_fcfid, New_TN(8, true, false), 8, 1, reg_of(ins->ops[0], 8))->ins->result;
    mk(MOP_frsp, ins->result, ins->result->size, 1, u);
    return;
  }
  if (int mop = float_mop(op)) {
    TN *ops[3];
    for (int i = 0; i < ins->count && i < 3; ++i) ops[i] = reg_of(ins->ops[i], 8);
    mk(mop, ins->result, ins->result->size, ins->count, ops[0], ins->count > 1 ? ops[1] : nullptr,
       ins->count > 2 ? ops[2] : nullptr);
    return;
  }
  Internal_Error("no ACIR-M implementation for op %s (%d), BB:%d", Op_Name(op), op,
                 CG_Expand_BB ? CG_Expand_BB->number : 0);
}

}  // namespace

bool Word_Load_Sign_Extends(const INS *ins) {
  return ins->opcode == OP_LOAD && ins->result && !(ins->result->flags & TN_FLOAT) && signed_source(ins->source);
}

bool Word_Load_Of_Unsigned(const INS *ins) {
  return ins->opcode == OP_LOAD && ins->result && !(ins->result->flags & TN_FLOAT) &&
         integer_source(ins->source, false);
}

TN *CG_Zero_Reg_TN() {
  if (zero_owner != PU().serial) {
    zero_owner = PU().serial;
    zero_reg = nullptr;
    lit_zero = nullptr;
  }
  if (!zero_reg) zero_reg = CG_Reg_TN("r0", 4);
  return zero_reg;
}

TN *CG_Lit_Zero() {
  CG_Zero_Reg_TN();
  if (!lit_zero) lit_zero = Gen_Lit_TN(0, 4);
  return lit_zero;
}

TN *Load_Lit_32(int32_t value, int size) {
  TN *r = New_TN(size, false, false);
  copy_into(r, lit(value));
  return r;
}

TN *Load_Lit_64(int64_t value) {
  TN *r = New_TN(8, false, false);
  int32_t hi = (int32_t)(value >> 32), lo = (int32_t)value;
  copy_into(r, lit(hi));
  mk(MOP_sldi, r, 8, 2, r, lit(32));
  if ((lo >> 16) & 0xffff) mk(MOP_oriu, r, 8, 2, r, lit((lo >> 16) & 0xffff));
  if (lo & 0xffff) mk(MOP_oril, r, 8, 2, r, lit(lo & 0xffff));
  return r;
}

void Add_To_Output(CGINS *cg) {
  // The result of a machine operation lives in the operation's register
  // file, whatever the tree it came from.
  TN *r = cg->ins->result;
  const Op_Desc *d = Op_Desc_Valid(cg->ins->opcode) ? Op_Desc_Of(cg->ins->opcode) : nullptr;
  if (d && cg->ins->opcode >= FIRST_MACHINE_OP && r && !(r->flags & (TN_LIT | TN_PARM | TN_DUMMY)) &&
      !(d->flags & (MDF_STORE | MDF_BRANCH))) {
    if (d->variant & MDV_FLOAT_RESULT) r->flags |= TN_FLOAT;
    else r->flags &= ~TN_FLOAT;
  }
  cg->next = nullptr;
  cg->prev = out_tail;
  if (out_tail) out_tail->next = cg;
  else out_head = cg;
  out_tail = cg;
}

CGINS *Output_Tail() { return out_tail; }

CGINS *Take_Output() {
  CGINS *head = out_head;
  out_head = out_tail = nullptr;
  return head;
}

void Expand_Operator(CGINS *cg) {
  int op = cg->ins->opcode;
  if (op >= FIRST_MACHINE_OP) {
    Add_To_Output(cg);
    return;
  }
  CGINS *saved = cur_origin;
  cur_origin = cg;
  expand_acir(cg->ins);
  cur_origin = saved;
}

void Expand_And_Append(CGINS *cg) { Expand_Operator(cg); }

namespace {
// Where each block settled and in how many steps (see settle), for the
// routine being expanded.
struct settled_at {
  BB *end;
  uint32_t steps;
};
std::unordered_map<const BB *, settled_at> settled;
}  // namespace

void Init_CG_Expand_PU() {
  settled.clear();
  CG_Zero_Reg_TN();
  Large_Offset_Flag = false;
  SX_Vector_Slot_Used = false;
  routine_calls = false;
  for (BB *b = PU().first_bb; b; b = b->next)
    for (INSCH *l = b->first; l; l = l->next) {
      if (l->ins && (l->ins->opcode == OP_CALL || l->ins->opcode == OP_VCALL || l->ins->opcode == OP_CALL2) &&
          !(is_sym_lit(l->ins->ops[0]) && Is_Asm_Pseudo_Name(l->ins->ops[0]->sym)))
        routine_calls = true;
      if (l == b->last) break;
    }
}

void CG_Expand(BB *bb) {
  CG_Expand_BB = bb;
  block_vector_compares.clear();
  block_cr6_reads.clear();
  block_cr6_sources.clear();
  for (INSCH *l = bb->first; l; l = l->next) {
    const INS *i = l->ins;
    if (i && i->opcode == OP_MACHINE && i->count == 2 && is_value_lit(i->ops[0]) && i->ops[0]->value == MOP_ccsrc)
      block_cr6_sources.insert(i->ops[1]);
    if (l == bb->last) break;
  }
  out_head = out_tail = nullptr;
  // A wrapper its expansion left out of the output is only ever tested
  // for being an origin: the next wrapper reuses its memory (a block of
  // one huge expression kept one dead wrapper per instruction).
  CGINS *spare = nullptr;
  int spare_capacity = 0;
  for (INSCH *l = bb->first; l; l = l->next) {
    int need = l->ins->count < 1 ? 1 : l->ins->count;
    CGINS *cg;
    if (spare && need <= spare_capacity) {
      cg = Renew_CGINS_For_INS(spare, spare_capacity, l->ins);
    } else {
      cg = New_CGINS_For_INS(l->ins);
      spare_capacity = need;
    }
    cg->origin = l;
    cg->line = l->line;
    cg->position = l->scope;
    Expand_Operator(cg);
    spare = out_head == cg || cg->prev ? nullptr : cg;
    if (l == bb->last) break;
  }
  CGINS *before_branch = out_tail;
  Expand_Branch(bb);
  // The compare and branch that end a LOGIF block belong to the line of
  // its condition (the debug information's line rows).
  if (bb->kind == BB_LOGIF && bb->cmp_tree && bb->cmp_tree->line > 0)
    for (CGINS *c = before_branch ? before_branch->next : out_head; c; c = c->next) c->line = bb->cmp_tree->line;
  bb->cg_first = out_head;
  bb->cg_last = out_tail;
  CG_Expand_BB = nullptr;
  if (Use_Simple_Reg_Alloc()) Give_Back_Block_Links(bb);
}

void Finish_CG_Expand_PU() {
  CG_Label_Base += PU().bb_count > 0 ? PU().bb_count - 1 : 0;
  // The routine's pool goes next: no later instruction takes its links.
  PU().spare_links = nullptr;
}

// ---------------------------------------------------------------------------
// Branches.

namespace {

// The block control reaches from x through removed blocks and empty
// forward jumps, or null.
BB *settle_step(BB *x) {
  if (x->flags & 0x400) return x->next;
  if (!x->first && !(x->flags2 & BBF2_LINKS_GIVEN_BACK) && !(x->flags & BBF_ENTRY) && (x->kind == BB_GOTO || x->kind == BB_DOHEAD || x->kind == BB_DOTAIL) &&
      x->target && x->target->number > x->number)
    return x->target;
  return x;
}

constexpr uint32_t settle_guard = 100000;

// The block x settles at after at most settle_guard steps.
BB *settle_walk(BB *x) {
  for (uint32_t guard = 0; x && guard < settle_guard; ++guard) {
    BB *next = settle_step(x);
    if (next == x) break;
    x = next;
  }
  return x;
}

// Kept per block for the routine being expanded (its blocks no longer
// change): nested statements end in long chains of empty jumps, each walked
// again from every branch before them.
BB *settle(BB *x) {
  std::vector<BB *> path;
  BB *y = x;
  settled_at found{nullptr, 0};
  while (y) {
    auto it = settled.find(y);
    if (it != settled.end()) {
      found = it->second;
      break;
    }
    BB *next = settle_step(y);
    if (next == y) {
      found = {y, 0};
      break;
    }
    path.push_back(y);
    if (path.size() >= settle_guard) return settle_walk(x);
    y = next;
  }
  // A chain that runs off the list settles nowhere (null), as the walk has
  // it; one longer than the walk's guard where the walk stops.
  uint32_t steps = found.steps;
  for (auto p = path.rbegin(); p != path.rend(); ++p) settled[*p] = {found.end, ++steps};
  return steps >= settle_guard ? settle_walk(x) : found.end;
}

bool same_final_target(BB *a, BB *b) {
  if (!a || !b) return false;
  if (a == b) return true;
  a = settle(a);
  b = settle(b);
  return a && a == b;
}

void branch_to(BB *target) {
  mk(MOP_b, nullptr, 4, 1, BB_Label_TN(target));
}

// -Xbranchhint: the block's static prediction in the BO of its branch
// (3 predicts the branch taken, 2 not taken). A branch to the second
// successor is taken when the condition fails.
BB *hint_bb;
int hinted_bo(int bo, const BB *target) {
  const BB *bb = hint_bb;
  if (!bb || ctrl_num(CTRL_branchhint) == 0) return bo;
  const bool on_true = bb->branch_flags & BB_PREDICT_TRUE, on_false = bb->branch_flags & BB_PREDICT_FALSE;
  if (!on_true && !on_false) return bo;
  if (target == bb->target) return bo | (on_true ? 3 : 2);
  if (target == bb->false_target) return bo | (on_false ? 3 : 2);
  return bo;
}

void hinted_bc(int bo, int bi, BB *target) {
  mk(MOP_bc, nullptr, 4, 4, lit(hinted_bo(bo, target)), lit(bi), cr0_tn(), BB_Label_TN(target));
}

// The BO and BI of a branch taken when the condition holds.
void conditional_branch(int cond, BB *target) {
  Cr_Test t = cr_test(cond);
  hinted_bc(t.set ? 12 : 4, t.bit, target);
}

int inverse_cond(int cond) {
  static const int inv[11] = {0, 2, 1, 6, 5, 4, 3, 10, 9, 8, 7};
  return inv[cond];
}

// A floating comparison: fcmpu into field 0; "<=" and ">=" first fold
// the equal bit into the other so that an unordered result takes neither.
// A floating branch is never inverted (unordered operands). In optimised
// code, when its true target falls through, it goes to the false target
// on the tested bit clear: that is the condition failing, unordered
// operands included (unoptimised code keeps the branch and the jump).
void float_branch(BB *bb, int cond) {
  int rel = cond <= 16 ? cond - 11 : (cond - 19) % 6;  // ==, !=, >, <, >=, <=
  mk(MOP_fcmpu, cr0_tn(), 4, 2, reg_of(bb->left, 8), reg_of(bb->right, 8));
  int bo = 12, bi = 2;
  switch (rel) {
    case 0: break;
    case 1: bo = 4; break;
    case 2: bi = 1; break;
    case 3: bi = 0; break;
    case 4: mk(MOP_cror_e_ge, cr0_tn(), 4, 3, lit(2), lit(1), lit(2)); break;
    case 5: mk(MOP_cror_e_le, cr0_tn(), 4, 3, lit(2), lit(0), lit(2)); break;
  }
  BB *t = bb->target, *f = bb->false_target;
  bool t_falls = same_final_target(t, bb->next), f_falls = same_final_target(f, bb->next);
  const bool optimising = Cur_PU_Is_Optimised();
  if (t_falls && !f_falls && (rel <= 1 || optimising)) {
    hinted_bc(bo ^ 8, bi, f);
    return;
  }
  if (!t_falls || !f_falls) hinted_bc(bo, bi, t);
  if (!f_falls) branch_to(f);
}

// "CC==" (41) and "CC!=" (42): a branch on the record-form vector compare
// whose CR6 field the left operand reads. The compared vectors are splats,
// so "every element true" (CR6 bit 0) is the compare's answer: "CC!="
// branches when it holds, "CC==" when it fails.
void vector_compare_branch(BB *bb) {
  auto read = block_cr6_reads.find(bb->left);
  auto cmp = read == block_cr6_reads.end() ? block_vector_compares.end() : block_vector_compares.find(read->second);
  if (cmp == block_vector_compares.end()) subsystem_not_available("a branch on a vector compare made outside its block");
  const Vector_Compare &c = cmp->second;
  TN *cr6 = CG_Reg_TN("c6", 4);
  mk(c.mop, nullptr, 16, 2, reg_of(c.a, 16), reg_of(c.b, 16));
  const int bo = bb->cond == 42 ? 12 : 4, bi = 24;
  BB *t = bb->target, *f = bb->false_target;
  const bool t_falls = same_final_target(t, bb->next), f_falls = same_final_target(f, bb->next);
  auto bc = [&](int o, BB *target) {
    mk(MOP_bc, nullptr, 4, 4, lit(hinted_bo(o, target)), lit(bi), cr6, BB_Label_TN(target));
  };
  if (t_falls && !f_falls) {
    bc(bo ^ 8, f);
    return;
  }
  if (!t_falls) bc(bo, t);
  if (!f_falls) branch_to(f);
}

// "CC==" ... "CC<=": a branch on the field a hoisted compare wrote (the
// block's right operand), as the integer condition `rel` (1..6) reads it.
void cr_field_branch(BB *bb, int rel) {
  TN *field = bb->right;
  const Cr_Test c = cr_test(rel);
  const int bi = 4 * Reg_Row(field->reg).number + c.bit;
  BB *t = bb->target, *f = bb->false_target;
  const bool t_falls = same_final_target(t, bb->next), f_falls = same_final_target(f, bb->next);
  auto bc = [&](int bo, BB *target) {
    mk(MOP_bc, nullptr, 4, 4, lit(hinted_bo(bo, target)), lit(bi), field, BB_Label_TN(target));
  };
  const int bo = c.set ? 12 : 4;
  if (t_falls && !f_falls) {
    bc(bo ^ 8, f);
    return;
  }
  if (!t_falls) bc(bo, t);
  if (!f_falls) branch_to(f);
}

}  // namespace

void Expand_Branch(BB *bb) {
  if (bb->flags & 0x400) return;
  hint_bb = bb;
  switch (bb->kind) {
    case BB_GOTO: case BB_DOHEAD: case BB_DOTAIL:
      if (bb->target && !same_final_target(bb->target, bb->next)) branch_to(bb->target);
      return;
    case BB_LOGIF: {
      int cond = bb->cond;
      TN *left = bb->left, *right = bb->right;
      BB *t = bb->target, *f = bb->false_target;
      if (cond >= 49 && cond <= 54) {
        static const int base_of[6] = {1, 2, 3, 4, 5, 6};
        cond = base_of[cond - 49];
        right = CG_Lit_Zero();
      }
      if (cond >= 41 && cond <= 46 && is_cr_field_tn(right)) {
        cr_field_branch(bb, cond - 40);
        return;
      }
      if (cond == 41 || cond == 42) {
        vector_compare_branch(bb);
        return;
      }
      if (cond == 39) {
        // "--bne0": the count register counts down and the branch is taken
        // while it is not zero (bdnz); the instruction writes the register.
        // An exit test before the latch goes on into the next block: the
        // branch leaves when the register reaches zero (bdz).
        if (same_final_target(t, bb->next) && !same_final_target(f, bb->next)) {
          mk(MOP_bcctrnz, left, 8, 4, lit(18), lit(0), left, BB_Label_TN(f));
          return;
        }
        mk(MOP_bcctrnz, left, 8, 4, lit(16), lit(0), left, BB_Label_TN(t));
        if (!same_final_target(f, bb->next)) branch_to(f);
        return;
      }
      if (cond >= 11 && cond <= 36 && !(cond >= 17 && cond <= 18)) {
        float_branch(bb, cond);
        return;
      }
      if (cond == 37 || cond == 38) {
        // Bit n (the least significant 0, modulo 32) of the left operand
        // is isolated and compared with 0: "bit0" holds when it is clear.
        TN *x = reg_of(left, 4), *bit;
        if (is_value_lit(right)) {
          int n = right->value & 31;
          bit = mk(MOP_rlinm, nullptr, 4, 4, x, lit(0), lit(31 - n), lit(31 - n))->ins->result;
        } else {
          TN *count = mk(MOP_rlinm, nullptr, 4, 4, reg_of(right, 4), lit(0), lit(27), lit(31))->ins->result;
          TN *shifted = mk(MOP_sr, nullptr, 4, 2, x, count)->ins->result;
          bit = mk(MOP_rlinm, nullptr, 4, 4, shifted, lit(0), lit(31), lit(31))->ins->result;
        }
        left = bit;
        right = CG_Lit_Zero();
        cond = cond == 37 ? 1 : 2;
      }
      if (cond < 1 || cond > 10) Internal_Error("Bad condition %d", bb->cond);
      if (is_value_lit(left) && !is_value_lit(right)) {
        static const int swapped[11] = {0, 1, 2, 4, 3, 6, 5, 8, 7, 10, 9};
        std::swap(left, right);
        cond = swapped[cond];
      }
      if (cond == 9 && is_value_lit(right) && right->value == 0) {
        if (!same_final_target(t, bb->next)) branch_to(t);
        return;
      }
      compare(left, right, cond >= 7);
      bool t_falls = same_final_target(t, bb->next);
      bool f_falls = same_final_target(f, bb->next);
      if (t_falls && !f_falls) {
        conditional_branch(inverse_cond(cond), f);
        return;
      }
      if (!t_falls) conditional_branch(cond, t);
      if (!f_falls) branch_to(f);
      return;
    }
    case BB_RETURN: {
      // This target has no stack-protector epilogue: a routine that asks
      // for one is refused rather than built without the check.
      // A two-register result (a structure of two doublewords) has its
      // second part in ret[1].
      for (int k = 0; k < 2 && bb->ret[k]; ++k) {
        TN *v = bb->ret[k];
        TN *formal = Formal_Result_TN_By_Size(v->flags & TN_FLOAT, v->size, k);
        if (formal && formal != v) copy_into(formal, v);
      }
      return;
    }
    case BB_VARGOTO: {
      // A call's exception-region branch: control goes on at the first
      // successor; the landing pad is entered only by the unwinder.
      if (bb->selector && bb->selector == Irb_TNs().stack && !bb->list_var && bb->ntargets == 2) {
        if (bb->targets[0] && !same_final_target(bb->targets[0], bb->next)) branch_to(bb->targets[0]);
        if (bb->targets[1]) BB_Label_TN(bb->targets[1]);
        return;
      }
      // A jump through the address loaded from the table.
      TN *ctr = CG_Reg_TN("c9", 8);
      mk(MOP_mtctr, ctr, 8, 1, reg_of(bb->selector, 4));
      mk(MOP_bctr, nullptr, 4, 2, lit(20), lit(0));
      for (int i = 0; i < bb->ntargets; ++i)
        if (bb->targets[i]) BB_Label_TN(bb->targets[i]);
      return;
    }
  }
}
