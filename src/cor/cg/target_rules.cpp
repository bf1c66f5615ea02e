// Target rules after register binding.
#include "cor/cg/target_rules.h"

#include <cstring>

#include "com/driver/errors.h"
#include "com/driver/not_built.h"
#include "com/ir/acir.h"
#include "com/ir/tn.h"
#include "cor/cg/cg_text.h"
#include "cor/cg/cgins.h"
#include "cor/cg/frame_code.h"
#include "cor/cg/spill_code.h"
#include "pwr/cor/md/md.h"
#include "pwr/cor/mop_codes.h"

// Patches a bound block's instruction list in place. Targ_Peephole_BB makes one pass that drops
// pseudo instructions and splits marked accesses, then lets rewrite_block replace accesses when
// SX_Vector_Slot_Used or Large_Offset_Flag is set. Replacements go in behind the original, which
// serves as template and anchor and is removed last. The rewrites share r0 as scratch, so
// Place_Count_Literals_BB has to bring a count literal next to its move before they run, or r0
// would be overwritten in between.
bool SX_Vector_Slot_Used;

namespace {

TN *lit(int32_t v) { return Gen_Lit_TN(v, 4); }
bool fits16(int64_t v) { return v >= -32768 && v <= 32767; }
bool is_value_lit(const TN *tn) { return tn && (tn->flags & TN_LIT) && (tn->flags & TN_HAS_VALUE); }

// A TN standing for a register row (the text prints the row).
TN *reg_tn(int row, int size) { return CG_Reg_TN(Reg_Name(row), size); }

// A new bound instruction taking the template's source, line and origin.
CGINS *derived(const CGINS *tmpl, int op, TN *result, int n, TN *a = nullptr, TN *b = nullptr, TN *c = nullptr) {
  CGINS *cg = New_CGINS(op, tmpl->ins->source, result, result ? result->size : 8, result == nullptr, n, a, b, c);
  cg->line = tmpl->line;
  cg->origin = tmpl->origin;
  cg->position = tmpl->position;
  cg->cycle = tmpl->cycle;
  return cg;
}

// Index of the displacement operand of a load or store, or -1.
int disp_index(int op) {
  // Loads hold base, displacement; stores hold value, base, displacement. The base is therefore at
  // the returned index minus one, which Split_Unaligned relies on.
  if (Op_Is_Load(op)) return 1;
  if (Op_Is_Store(op)) return 2;
  return -1;
}

}  // namespace

int Access_Bytes(int op) {
  switch (op) {
    case MOP_lhz: case MOP_lha: case MOP_sth: return 2;
    case MOP_l: case MOP_st: case MOP_lwa: return 4;
    case MOP_ld: case MOP_std: return 8;
  }
  return 0;
}

namespace {

// Whether any instruction of the block names register row `row`.
bool block_uses_reg(BB *bb, int row) {
  for (CGINS *c = BB_First_CGINS(bb); c; c = c->next) {
    for (int i = 0; i < c->ins->count && i < 5; ++i)
      if (CGINS_Operand_Reg(c, i) == row) return true;
    if (c->ins->result && CGINS_Operand_Reg(c, 5) == row) return true;
    if (c == BB_Last_CGINS(bb)) break;
  }
  return false;
}

}  // namespace

int R0_Register() { return find_reg_named("r0"); }

CGINS *Load_Offset_Into(int reg, int value) {
  TN *r = reg_tn(reg, 8), *zero = CG_Reg_TN("r0", 4);
  // With r0 as the base operand, addi and addis add to zero instead of reading r0, so the result
  // is the literal itself.
  if (fits16(value)) return New_Fixed_CGINS(MOP_addi, r, 2, zero, lit(value));
  CGINS *hi = New_Fixed_CGINS(MOP_addis, r, 2, zero, lit(value >> 16));
  // The or does not sign-extend its literal, so the high half needs no carry correction: -40000
  // splits into -1 and 25536, and -65536 + 25536 is -40000. For 131072 the low half is zero and
  // addis alone is enough.
  if (value & 0xffff) {
    CGINS *lo = New_Fixed_CGINS(MOP_oril, r, 2, r, lit(value & 0xffff));
    hi->next = lo;
    lo->prev = hi;
  }
  return hi;
}

void Split_Unaligned(BB *bb, CGINS *cg) {
  const int op = cg->ins->opcode;
  const int n = Access_Bytes(op);
  const bool load = Op_Is_Load(op);
  const int di = disp_index(op);
  cg->part_flags &= ~CGP_UNALIGNED;
  // The byte displacements run up to disp + n - 1 and must fit the 16-bit field. The test on disp
  // + n is one stricter: a halfword at 32765 passes, one at 32766 stops here.
  if (n < 2 || di < 0 || !is_value_lit(cg->ins->ops[di]) || !fits16((int64_t)cg->ins->ops[di]->value + n))
    Internal_Error("unaligned access without a literal displacement in reach");
  const int32_t disp = cg->ins->ops[di]->value;
  const int base_row = CGINS_Operand_Reg(cg, di - 1);
  TN *base = reg_tn(base_row, 8);
  TN *r0 = CG_Reg_TN("r0", 8);
  CGINS *at = cg;
  auto put = [&](CGINS *c) {
    Insert_CGINS(c, bb, at, false);
    at = c;
  };
  if (load) {
    const int d_row = CGINS_Operand_Reg(cg, 5);
    TN *d = reg_tn(d_row, 8);
    // The value is built where it does not overwrite the base before the
    // last byte is read.
    TN *acc = d;
    // r0 cannot hold the partial value, since it receives each following byte.
    if (d_row == base_row) {
      const int r12 = find_reg_named("r12");
      if (block_uses_reg(bb, r12)) subsystem_not_available("a byte-wise load into its own base with r12 in use");
      acc = reg_tn(r12, 8);
    }
    // The lowest address holds the most significant byte, so the value is shifted up before each
    // further byte is merged: bytes 0x12 and 0x34 go through 0x12 and 0x1200 to 0x1234.
    put(derived(cg, MOP_lbz, acc, 2, base, lit(disp)));
    for (int i = 1; i < n; ++i) {
      put(derived(cg, MOP_sldi, acc, 2, acc, lit(8)));
      put(derived(cg, MOP_lbz, r0, 2, base, lit(disp + i)));
      put(derived(cg, MOP_or, acc, 2, acc, r0));
    }
    // lbz clears the upper bits, so the signed loads still need their extension, which also moves
    // the value from acc to d.
    if (op == MOP_lha) put(derived(cg, MOP_extsh, d, 1, acc));
    else if (op == MOP_lwa) put(derived(cg, MOP_extsw, d, 1, acc));
    else if (acc != d) put(derived(cg, MOP_or, d, 2, acc, acc));
  } else {
    TN *v = reg_tn(CGINS_Operand_Reg(cg, 0), 8);
    // Least significant byte at the highest address.
    put(derived(cg, MOP_stb, nullptr, 3, v, base, lit(disp + n - 1)));
    // Each shifted copy goes to r0 and leaves v for the next shift. A word at displacement 8 puts
    // v at 11, then v shifted by 8, 16 and 24 at 10, 9 and 8.
    for (int i = 1; i < n; ++i) {
      put(derived(cg, n > 4 ? MOP_srdi : MOP_sri, r0, 2, v, lit(8 * i)));
      put(derived(cg, MOP_stb, nullptr, 3, r0, base, lit(disp + n - 1 - i)));
    }
  }
  // Removed only now because derived reads the source, line and cycle from it.
  Remove_CGINS(bb, cg, false);
}

// The vector spill forms return before the range test, so even a small displacement goes through a
// register. For the others, 32767 stays as it is and 32768 is rewritten, while a symbolic
// displacement gives 0.
int Indexed_Form_Op(const CGINS *cg) {
  const int op = cg->ins->opcode;
  switch (op) {
    case MOP_lv_rst: return MOP_lvx_rst;
    case MOP_stv_spl: return MOP_stvx_spl;
  }
  const int di = disp_index(op);
  if (di < 0 || di >= cg->ins->count || !is_value_lit(cg->ins->ops[di]) || fits16(cg->ins->ops[di]->value))
    return 0;
  switch (op) {
    case MOP_l: return MOP_lx;
    case MOP_ld: return MOP_ldx;
    case MOP_lwa: return MOP_lwax;
    case MOP_lbz: return MOP_lbzx;
    case MOP_lfd: return MOP_lfdx;
    case MOP_lfs: return MOP_lfsx;
    case MOP_lha: return MOP_lhax;
    case MOP_lhz: return MOP_lhzx;
    case MOP_st: return MOP_stx;
    case MOP_stb: return MOP_stbx;
    case MOP_stfd: return MOP_stfdx;
    case MOP_stfs: return MOP_stfsx;
    case MOP_std: return MOP_stdx;
    case MOP_sth: return MOP_sthx;
  }
  return 0;
}

// Builds a detached chain and leaves cg alone; the caller inserts the chain and removes cg. With
// reg r0, a doubleword load of r5 from 40000 off r4 becomes addis r0,0,0, then ori r0,r0,40000,
// then ldx r5,r4,r0. r0 works there as the index operand; as the base it would read as zero.
CGINS *Rewrite_Large_Offset(int reg, CGINS *cg) {
  const int indexed = Indexed_Form_Op(cg);
  if (!indexed) return nullptr;
  const int op = cg->ins->opcode;
  const bool vector = op == MOP_lv_rst || op == MOP_stv_spl;
  const int di = vector ? (op == MOP_lv_rst ? 1 : 2) : disp_index(op);
  const int32_t value = cg->ins->ops[di]->value;
  CGINS *copy = Copy_CGINS(cg);
  copy->next = copy->prev = nullptr;
  copy->ins->opcode = indexed;
  copy->ins->ops[di] = reg_tn(reg, 8);
  // The binding is kept in regs as well as in the operand TN, so both must name the new register.
  copy->regs[di] = (uint8_t)reg;
  copy->part_flags &= ~((CGP_LOW_OPND | CGP_HIGH_OPND) << di);
  CGINS *chain = Load_Offset_Into(reg, value);
  CGINS *tail = chain;
  while (tail->next) tail = tail->next;
  tail->next = copy;
  copy->prev = tail;
  return chain;
}

namespace {

void rewrite_block(BB *bb, int reg, bool vector_only) {
  for (CGINS *c = BB_First_CGINS(bb), *next; c; c = next) {
    // Both are taken before any insertion: the chain may become the new block end, and its
    // instructions must not be visited again.
    const bool last = c == BB_Last_CGINS(bb);
    next = last ? nullptr : c->next;
    const int op = c->ins->opcode;
    if (vector_only && op != MOP_lv_rst && op != MOP_stv_spl) continue;
    CGINS *chain = Rewrite_Large_Offset(reg, c);
    if (!chain) continue;
    CGINS *at = c;
    for (CGINS *x = chain, *nx; x; x = nx) {
      nx = x->next;
      Insert_CGINS(x, bb, at, false);
      at = x;
    }
    Remove_CGINS(bb, c, false);
  }
}

}  // namespace

void Fix_Large_Offsets_BB(BB *bb, int reg) { rewrite_block(bb, reg, false); }
void Fix_Vector_Slot_BB(BB *bb, int reg) { rewrite_block(bb, reg, true); }

int Tied_Operand(int mop) { return mop == MOP_rlimi || mop == MOP_rldimi ? 0 : -1; }

void Fix_Two_Address_BB(BB *bb) {
  for (CGINS *c = BB_First_CGINS(bb); c; c = c == BB_Last_CGINS(bb) ? nullptr : c->next) {
    const int tied = Tied_Operand(c->ins->opcode);
    if (tied < 0 || tied >= c->ins->count || !c->ins->result) continue;
    const int to = CGINS_Operand_Reg(c, 5), from = CGINS_Operand_Reg(c, tied);
    if (to <= 0 || from <= 0) Internal_Error("two-address %s without registers", MD_Op_Name(c->ins->opcode));
    // Compared by hardware number, not by row, since rows of different classes can share one
    // register.
    const int number = Reg_Row(to).number;
    if (Reg_Row(from).number == number) continue;
    // Another operand in the result's register would be overwritten by
    // the copy: it is read from r0 instead.
    for (int i = 0; i < c->ins->count && i < 5; ++i) {
      if (i == tied || (c->ins->ops[i]->flags & TN_LIT)) continue;
      const int r = CGINS_Operand_Reg(c, i);
      if (r <= 0 || Reg_Row(r).number != number) continue;
      const int r0 = R0_Register();
      // An or with 0 is a plain register move. For result r3, tied r4 and inserted r3 the outcome
      // is r0 <- r3, r3 <- r4, then the insert into r3 from r0; a save after the copy would read
      // the wrong value.
      CGINS *save = derived(c, MOP_oril, reg_tn(r0, 8), 2, reg_tn(r, 8), lit(0));
      save->part_flags |= CGP_BY_ALLOCATOR;
      Insert_CGINS(save, bb, c, true);
      c->ins->ops[i] = reg_tn(r0, 8);
      c->regs[i] = (uint8_t)r0;
    }
    CGINS *copy = derived(c, MOP_oril, reg_tn(to, 8), 2, reg_tn(from, 8), lit(0));
    copy->part_flags |= CGP_BY_ALLOCATOR;
    Insert_CGINS(copy, bb, c, true);
    c->ins->ops[tied] = c->ins->result;
    c->regs[tied] = (uint8_t)to;
  }
}

void Place_Count_Literals_BB(BB *bb) {
  const int r0 = R0_Register();
  auto names_r0 = [&](const CGINS *x) {
    for (int i = 0; i < x->ins->count && i < 5; ++i)
      if (CGINS_Operand_Reg(x, i) == r0) return true;
    return x->ins->result && CGINS_Operand_Reg(x, 5) == r0;
  };
  for (CGINS *c = BB_First_CGINS(bb); c; c = c == BB_Last_CGINS(bb) ? nullptr : c->next) {
    if (c->ins->opcode != MOP_mtctr || c->ins->count != 1 || CGINS_Operand_Reg(c, 0) != r0) continue;
    // The nearest earlier instruction that names r0 decides: if it is the literal load, nothing
    // between it and the move reads or writes r0, so it can move down.
    CGINS *def = c->prev;
    while (def && !names_r0(def)) def = def == BB_First_CGINS(bb) ? nullptr : def->prev;
    // Only a literal load, which reads nothing, may move down to the move.
    if (!def || def == c->prev || def->ins->opcode != MOP_li || def->ins->count != 1 ||
        !(def->ins->ops[0]->flags & TN_LIT))
      continue;
    Remove_CGINS(bb, def, true);
    Insert_CGINS(def, bb, c, true);
  }
}

void Targ_Peephole_BB(BB *bb) {
  for (CGINS *c = BB_First_CGINS(bb), *next; c; c = next) {
    const bool last = c == BB_Last_CGINS(bb);
    // Read first because c may be removed below, which also keeps the pieces of a split from being
    // visited.
    next = last ? nullptr : c->next;
    switch (c->ins->opcode) {
      case MOP_ldpair: case MOP_stdpair:
        Internal_Error("pair access when 64-bit GPRs are enabled");
        break;
      case MOP_gprcombine:
        Internal_Error("gprcombine pseudo instruction when 64-bit GPRs are enabled");
        break;
      case MOP_tmp_gpr: case MOP_extra_func_res: case MOP_parm_reg_def:
        Remove_CGINS(bb, c, false);
        break;
      default:
        if (c->part_flags & CGP_UNALIGNED) Split_Unaligned(bb, c);
    }
  }
  // Both passes take the vector forms, so one flag is enough to have them rewritten.
  if (SX_Vector_Slot_Used) Fix_Vector_Slot_BB(bb, R0_Register());
  if (Large_Offset_Flag) Fix_Large_Offsets_BB(bb, R0_Register());
}
