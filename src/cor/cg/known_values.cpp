// The known-value clean-up of register loads, run on each block just
// before the routine is written.
#include "cor/cg/known_values.h"

#include <cstdint>
#include <cstdio>

#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/pu_ir.h"
#include "com/ir/tn.h"
#include "cor/cg/cg_text.h"
#include "cor/cg/cgins.h"
#include "cor/cg/machine_macro.h"
#include "pwr/cor/md/md.h"
#include "pwr/cor/mop_codes.h"

namespace {

std::FILE *out() { return trace_file ? trace_file : stdout; }

bool value_literal(const TN *tn) { return tn && (tn->flags & TN_LIT) && (tn->flags & TN_HAS_VALUE); }

bool tracked(int op) { return op == MOP_addi || op == MOP_addis || op == MOP_ai || op == MOP_oril; }
// addi and addis from r0 (li, lis): the immediate is their only operand.
bool immediate_load(int op) { return op == MOP_li || op == MOP_liu; }
bool deletable(int op) { return op == MOP_addi || op == MOP_addis || op == MOP_oril || immediate_load(op); }

// The indexed forms and their displacement forms.
int displacement_form(int op) {
  switch (op) {
    case MOP_lx: return MOP_l;
    case MOP_lwax: return MOP_lwa;
    case MOP_ldx: return MOP_ld;
    case MOP_lbzx: return MOP_lbz;
    case MOP_lfdx: return MOP_lfd;
    case MOP_lfsx: return MOP_lfs;
    case MOP_lhax: return MOP_lha;
    case MOP_lhzx: return MOP_lhz;
    case MOP_stx: return MOP_st;
    case MOP_stbx: return MOP_stb;
    case MOP_stfdx: return MOP_stfd;
    case MOP_stfsx: return MOP_stfs;
    case MOP_stdx: return MOP_std;
    case MOP_sthx: return MOP_sth;
    default: return 0;
  }
}

uint32_t op_flags(int op) {
  const Op_Desc *d = Op_Desc_Of(op);
  return d ? d->flags : 0;
}

// Instructions whose effect on registers the operand lists do not show:
// asm text, asm functions written in place, macros expanded as they are
// written (with scratch registers of their own), several results.
bool opaque(const CGINS *c) {
  const int op = c->ins->opcode;
  if (op == MOP_asm || Is_Machine_Macro(op) || Asm_Function_Call_Text(c)) return true;
  if (c->ins->count > 5) return true;
  const Op_Desc *d = Op_Desc_Of(op);
  return d && d->nresults > 1;
}

bool update_form(int op) {
  const Op_Desc *d = Op_Desc_Of(op);
  return d && (d->variant & MDV_UPDATE_FORM);
}

int result_reg(const CGINS *c) {
  const TN *r = c->ins->result;
  if (!r || (r->flags & TN_DUMMY)) return 0;
  return CGINS_Operand_Reg(c, 5);
}

// The 16-bit field of operand i as it is written (the high part adjusted
// for a set bit 15 of the low one), or -1 when it is no value or does not
// fit the field.
int32_t field_of(const CGINS *c, int i) {
  const TN *tn = c->ins->ops[i];
  if (!value_literal(tn)) return -1;
  int32_t v = tn->value;
  if (c->part_flags & (CGP_LOW_OPND << i)) return v & 0xffff;
  if (c->part_flags & (CGP_HIGH_OPND << i)) return (((v >> 16) & 0xffff) + ((v & 0x8000) ? 1 : 0)) & 0xffff;
  if (v < -32768 || v > 65535) return -1;
  return v & 0xffff;
}

int64_t sext16(int32_t f) { return (int16_t)(uint16_t)f; }

struct Known {
  Reg_Set set{};
  int64_t value[MD_REG_COUNT + 1] = {};
  bool has(int r) const { return r > 0 && set.has(r); }
  void forget(int r) {
    if (r <= 0) return;
    const Reg_Set &keep = Reg_Row(r).disjoint;
    for (int k = 0; k < 4; ++k) set.w[k] &= keep.w[k];
  }
  void clear() { set = Reg_Set{}; }
};

// The zero register as the source of addi and addis: a literal 0 or r0.
bool zero_source(const CGINS *c, int r0) {
  const TN *s = c->ins->ops[0];
  if (value_literal(s)) return s->value == 0;
  return CGINS_Operand_Reg(c, 0) == r0;
}

void delete_cgins(BB *bb, CGINS *c) { Remove_CGINS(bb, c, true); }

void forward_pass(BB *bb, bool trace) {
  static Known known;
  known.clear();
  const int r0 = find_reg_named("r0");
  for (CGINS *c = BB_First_CGINS(bb), *next; c; c = next) {
    next = c == BB_Last_CGINS(bb) ? nullptr : c->next;
    if (trace) Print_CGINS(out(), c, TEXT_LISTING_REGS);
    const int op = c->ins->opcode;
    if ((op_flags(op) & MDF_CALL) || opaque(c)) {
      known.clear();
      continue;
    }
    const int result = result_reg(c);
    if (immediate_load(op) && c->ins->count == 1 && result) {
      const int32_t f = field_of(c, 0);
      if (f >= 0) {
        const int64_t r = op == MOP_liu ? sext16(f) * 65536 : sext16(f);
        known.forget(result);
        known.value[result] = r;
        known.set.add(result);
        if (trace) std::fprintf(out(), "STORED known_val[%s] = %1d\n", Reg_Name(result), (int)r);
        continue;
      }
    }
    if (tracked(op) && c->ins->count == 2 && result && value_literal(c->ins->ops[1])) {
      const int32_t f = field_of(c, 1);
      const int source = CGINS_Operand_Reg(c, 0);
      if (op == MOP_oril && f == 0 && source == result) {
        delete_cgins(bb, c);
        continue;
      }
      // Only addi and addis read r0 as zero; addic and ori read the
      // register itself.
      const bool from_zero = (op == MOP_addi || op == MOP_addis) && zero_source(c, r0);
      if (f >= 0 && (from_zero || known.has(source))) {
        const int64_t v = from_zero ? 0 : known.value[source];
        int64_t r;
        if (op == MOP_addis) {
          r = v + sext16(f) * 65536;
        } else if (op == MOP_oril) {
          r = v | f;
        } else {
          r = v + sext16(f);
          // A clear that only fed this add (into the same register, so
          // nothing later reads the cleared value) goes: the add loads the
          // immediate itself. addic stays: it also sets the carry.
          if (op == MOP_addi && v == 0 && !(f & 0x8000) && !from_zero && source == result) {
            if (CGINS *clear = Find_Needless_Clear(bb, c, source)) {
              if (trace) {
                std::fprintf(out(), "remove needless clearing of reg:\n");
                Print_CGINS(out(), clear, TEXT_LISTING_REGS);
              }
              delete_cgins(bb, clear);
              INS *dup = Dup_INS(c->ins);
              dup->opcode = MOP_li;
              dup->count = 1;
              dup->ops[0] = Gen_Lit_TN((int32_t)sext16(f), 4);
              dup->ops[1] = nullptr;
              c->ins = dup;
              c->regs[0] = c->regs[1] = 0;
              c->part_flags &= ~((CGP_HIGH_OPND | CGP_LOW_OPND) * 3u);
            }
          }
        }
        known.forget(result);
        known.value[result] = r;
        known.set.add(result);
        if (trace) std::fprintf(out(), "STORED known_val[%s] = %1d\n", Reg_Name(result), (int)r);
        continue;
      }
    }
    const int to = displacement_form(op);
    if (to && (op_flags(op) & (MDF_LOAD | MDF_STORE)) && c->ins->count >= 2) {
      const int last = c->ins->count - 1;
      const int index = CGINS_Operand_Reg(c, last);
      if (!value_literal(c->ins->ops[last]) && known.has(index)) {
        const int64_t e = known.value[index];
        if (e >= -32768 && e <= 32767 && e % 4 == 0) {
          INS *dup = Dup_INS(c->ins);
          dup->opcode = to;
          dup->ops[last] = Gen_Lit_TN((int32_t)e, 4);
          c->ins = dup;
          c->regs[last] = 0;
        }
      }
    }
    // An update form also writes its base register.
    if (update_form(op))
      for (int i = 0; i < c->ins->count && i < 5; ++i) known.forget(CGINS_Operand_Reg(c, i));
    if (result) known.forget(result);
  }
}

void backward_pass(BB *bb) {
  // No live-out list of the block is kept: every register counts as live
  // at its end, so only a load overwritten within the block goes.
  Reg_Set dead{};
  for (CGINS *c = BB_Last_CGINS(bb), *prev; c; c = prev) {
    prev = c == BB_First_CGINS(bb) ? nullptr : c->prev;
    const int op = c->ins->opcode;
    if ((op_flags(op) & (MDF_BRANCH | MDF_CALL)) || opaque(c)) {
      dead = Reg_Set{};
      continue;
    }
    const int result = result_reg(c);
    if (deletable(op) && result && dead.has(result)) {
      delete_cgins(bb, c);
      continue;
    }
    if (result) dead.add(result);
    for (int i = (c->ins->count < 5 ? c->ins->count : 5) - 1; i >= 0; --i) {
      if (c->ins->ops[i] && (c->ins->ops[i]->flags & TN_LIT)) continue;
      const int r = CGINS_Operand_Reg(c, i);
      if (r <= 0) continue;
      const Reg_Set &keep = Reg_Row(r).disjoint;
      for (int k = 0; k < 4; ++k) dead.w[k] &= keep.w[k];
    }
  }
}

}  // namespace

CGINS *Find_Needless_Clear(BB *bb, CGINS *at, int reg) {
  const Reg_Set &apart = Reg_Row(reg).disjoint;
  for (CGINS *c = at == BB_First_CGINS(bb) ? nullptr : at->prev; c; c = c == BB_First_CGINS(bb) ? nullptr : c->prev) {
    if (opaque(c) || (op_flags(c->ins->opcode) & MDF_CALL)) return nullptr;
    const int result = result_reg(c);
    if (result && !apart.has(result) && result != reg) return nullptr;  // writes part of it
    if (result == reg) {
      const int op = c->ins->opcode;
      const bool clears = op == MOP_liu   ? c->ins->count == 1 && field_of(c, 0) == 0
                          : op == MOP_addis ? c->ins->count == 2 && zero_source(c, find_reg_named("r0")) && field_of(c, 1) == 0
                                            : false;
      return clears ? c : nullptr;
    }
    for (int i = 0; i < c->ins->count && i < 5; ++i) {
      if (c->ins->ops[i] && (c->ins->ops[i]->flags & TN_LIT)) continue;
      const int r = CGINS_Operand_Reg(c, i);
      if (r > 0 && !apart.has(r)) return nullptr;  // reads it
    }
  }
  return nullptr;
}

bool Known_Value_Cleanup_Wanted() {
  return Cur_PU_Is_Optimised() && !Query_Trace_Flag(-6, 31);
}

void REMOVE_USELESS_ORU(BB *bb) {
  if (!BB_First_CGINS(bb)) return;
  const bool trace = Query_Trace_Flag(16, 16, bb) != 0;
  if (trace) std::fprintf(out(), "============ REMOVE_USELESS_ORU(BB%1d) ==========\n", bb->number);
  forward_pass(bb, trace);
  if (trace) {
    std::fprintf(out(), "============ AFTER REMOVE_USELESS_ORU(BB%1d) ==========\n", bb->number);
    Print_CG_BB(out(), bb, TEXT_LISTING_REGS);
  }
  if (BB_First_CGINS(bb)) backward_pass(bb);
}
