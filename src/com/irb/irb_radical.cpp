// Radical TNs (scalars kept in a TN of their own) and the extensions that
// keep every integer correctly extended in its 64-bit register.
#include "com/driver/controls.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/be_types.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "com/ir/tree_pred.h"
#include "com/ir/tree_type.h"
#include "com/irb/irb.h"
#include "pwr/com/configur.h"
#include "pwr/com/irb/targ_hooks.h"

#include <cstring>

bool Irb_No_Radical_Assign;

namespace {

// Other storage classes, constants and routines for example, have no value here that could live in
// a TN.
bool is_var_class(const ST *st) {
  uint32_t c = ST_class(st);
  return c == CLASS_VAR || c == CLASS_NEW || c == CLASS_0;
}

bool debug149() { return Query_Trace_Flag(TRACE_DEBUG, 149) != 0; }

// Picks the opcode that extends a value of basic type bt to the full register width. Registers
// wider than 4 bytes take the 64-bit forms, others the 32-bit ones. 0 means there is no such
// opcode here, and Ext_Opcode_For_Use then decides what to do about BETYPE_U4.
int ext_for_size(int bt, int reg_size) {
  if (reg_size > 4) {
    switch (bt) {
      case BETYPE_I1: return OP_SEXT18;
      case BETYPE_I2: return OP_SEXT28;
      case BETYPE_I4: return OP_SEXT48;
      case BETYPE_U1: return OP_ZEXT18;
      case BETYPE_U2: return OP_ZEXT28;
      case BETYPE_U4: return OP_ZEXT48;
      default: return 0;
    }
  }
  switch (bt) {
    case BETYPE_I1: return OP_SEXT14;
    case BETYPE_I2: return OP_SEXT24;
    case BETYPE_U1: return OP_ZEXT14;
    case BETYPE_U2: return OP_ZEXT24;
    case BETYPE_I4: return Targ_GPR64 ? OP_COPY4S : 0;
    default: return 0;
  }
}

// The defining instruction already keeps the value within the type.
bool bounded(const INS *d, int s_bt, int t_bt) {
  if (!d) return false;
  const int tw = BETYPE_Info(t_bt).size_bits, sw = BETYPE_Info(s_bt).size_bits;
  const bool t_uns = !BETYPE_Is_Signed(t_bt), s_uns = !BETYPE_Is_Signed(s_bt);
  // Fetches operand i only when it is present, is a literal and has a known value; otherwise it
  // fails and the test using it does not apply.
  auto lit = [&](int i, int64_t *v) {
    if (d->count <= i || !d->ops[i] || !(d->ops[i]->flags & TN_LIT) || !(d->ops[i]->flags & TN_HAS_VALUE)) return false;
    *v = d->ops[i]->value;
    return true;
  };
  int64_t v;
  // This is a test on the numbering of the opcodes: whatever sits between these two counts as
  // bounded for every target type.
  if (d->opcode >= OP_ILT && d->opcode <= OP_FNEDD) return true;
  if (d->opcode == OP_BAND && lit(1, &v)) {
    int limit = s_uns ? tw : tw - 1;
    // A negative mask keeps the high bits, so it bounds nothing. The test against 63 comes first
    // so that the shift count stays below the width of v.
    return v >= 0 && (limit >= 63 || (v >> limit) == 0);
  }
  // From 32 bits to 8, a logical shift by 24 leaves 8 bits, enough when both types are unsigned.
  // Otherwise the shift must be 25 or more, so that the sign bit of the narrow type is clear.
  if (d->opcode == OP_LSHR && lit(1, &v) && sw > tw) return s_uns && t_uns ? v >= sw - tw : v > sw - tw;
  // An arithmetic shift copies the sign down: from 32 bits to 8, a shift by 24 already leaves a
  // correctly sign-extended byte.
  if (d->opcode == OP_ASHR && lit(1, &v) && sw > tw) return !s_uns && !t_uns && v >= sw - tw;
  if (d->opcode == OP_ILDLIT && lit(0, &v)) {
    // Only the 1- and 2-byte types are judged by the literal's value; for any other target the
    // caller goes on to choose an extension.
    switch (t_bt) {
      case BETYPE_I1: return v >= -128 && v <= 127;
      case BETYPE_I2: return v >= -32768 && v <= 32767;
      case BETYPE_U1: return v >= 0 && v <= 255;
      case BETYPE_U2: return v >= 0 && v <= 65535;
      default: return false;
    }
  }
  return false;
}

// Pointers count as unsigned 4-byte values. 0 stands for no type or one that is neither scalar nor
// pointer, and callers treat it as unknown.
int ty_bt(const TY *ty) {
  if (!ty) return 0;
  if (ty->kind == KIND_POINTER) return BETYPE_U4;
  return ty->kind == KIND_SCALAR ? TY_BETYPE(ty) : 0;
}

}  // namespace

// A scalar or pointer qualifies if its address is not taken, it is not volatile and it belongs to
// one of the three groups below. The routine's stack and frame symbols are accepted by identity at
// the end, whatever their type, unless the address or volatile test has already refused them.
bool ID_Can_Be_Radical(const ND *tree) {
  if (tree->opcode != TK_ID || !tree->st) return false;
  ST *s = tree->st;
  if (ctrl_num(CTRL_debugthis) == 2 && s->name && std::strcmp(s->name, "__0this") == 0) return false;
  TY *ty = s->ty;
  if (!is_var_class(s) || !ty) return false;
  bool scalar = (ty->kind == KIND_SCALAR && TY_BETYPE(ty) != BETYPE_R16) || ty->kind == KIND_POINTER;
  if (scalar) {
    if ((s->flags_c & C_ADDR_TAKEN) || TY_is_volatile(ty)) return false;
    if (s->base == BOUR_ST()) return true;
    if (ST_sclass(s) == SCLASS_FORMAL && ST_formal_kind(s) == FORMAL_REG) return true;
    if (ST_formal_kind(s) == FORMAL_RADICAL && (s->flags_c & C_RADICAL_MARKED)) return true;
  }
  const PU_IR &p = PU();
  return s == p.stack_st || s == p.frame_st || s == p.base_frame_st;
}

// Lookup only: gives null when the variable has no radical TN yet, where Radical_TN_Of_ST would
// make one.
TN *Radical_TN_Of_Tree(const ND *tree) {
  if (!ID_Can_Be_Radical(tree)) return nullptr;
  TN *t = tree->st->tn;
  return t && (t->flags & TN_RADICAL) ? t : nullptr;
}

TN *Radical_TN_Of_ST(ST *st) {
  if (st->tn) return st->tn;
  // A register formal takes the TN of its register, cached in st->tn so that later reads and
  // writes agree on one TN.
  if (ST_sclass(st) == SCLASS_FORMAL && ST_formal_kind(st) == FORMAL_REG && ST_reg_tn(st)) return st->tn = ST_reg_tn(st);
  TN *tn = Make_Radical_TN_For_ST(st);
  // A read before any write sees a defined value: a copy of 0 that no
  // block holds.
  INS *def = Gen_Op_INS(Make_ID_Node(st), OP_COPY, tn, tn->size, true, true, 1, Gen_Lit_TN(0, 4));
  // As the definer is now set, Assign_To_Radical will not replace it with the first real store.
  tn->definer = def;
  return tn;
}

// Gives the sign extension for a signed integer type narrower than 8 bytes, or 0 for unsigned,
// floating, vector-like V16 and wider types.
int Sext_Opcode_For_TY(const TY *ty) {
  if (!ty || ty->kind != KIND_SCALAR) return 0;
  int bt = TY_BETYPE(ty);
  if (BETYPE_Is_Float(bt) || bt == BETYPE_V16 || !BETYPE_Is_Signed(bt) || ty->size >= 8) return 0;
  if (ty->size == 1) return OP_SEXT14;
  if (ty->size == 2) return OP_SEXT24;
  if (ty->size == 4 && !Query_Trace_Flag(TRACE_DEBUG, 138)) return OP_COPY4S;
  return 0;
}

// Decides which extension v needs to be used as type t, or 0 for none. It compares the basic type
// c of the use with d, that of the tree v was computed from, and only emits a choice: the caller
// must generate the instruction.
int Ext_Opcode_For_Use(TN *v, TY *t) {
  if (!v || !t || (v->flags & TN_LIT)) return 0;
  const int c = ty_bt(t);
  if (!c || BETYPE_Is_Float(c) || c == BETYPE_V16) return 0;
  const INS *i = v->definer;
  TY *s = i && i->source ? Tree_TY(i->source) : nullptr;
  const int d = ty_bt(s);
  const bool bool_src = i && i->source && Is_Bool_Valued(i->source);
  if (s && d == c) {
    // With equal types only a 4-byte value in a 64-bit register can still have wrong upper bits,
    // so everything else is done here. Radicals are left alone too.
    if (!Targ_GPR64 || t->size != 4 || (v->flags & (TN_RADICAL | TN_FLOAT)) || bool_src) return 0;
    if (BETYPE_Is_Signed(c)) return Targ_Is_Sign_Extended(v, t) ? 0 : OP_COPY4S;
    return Targ_Is_Zero_Extended(v, t) ? 0 : OP_COPY4Z;
  }
  if (bool_src) return 0;
  if ((v->flags & TN_RADICAL) && !debug149() && d) {
    if (c == d) return 0;
    // Each row gives the wanted type, a bit set of the source types that need work, and the
    // opcode. For c = U1 and d = I4, bit BETYPE_I4 is set in the first row, so the answer is
    // OP_ZEXT14. A pair that no row lists is not exempt: it goes on to the general tests below.
    static const struct { int c; uint32_t from; int op; } table[] = {
        {BETYPE_U1, (1u << BETYPE_I1) | (1u << BETYPE_I2) | (1u << BETYPE_I4) | (1u << BETYPE_U2) | (1u << BETYPE_U4), OP_ZEXT14},
        {BETYPE_U2, (1u << BETYPE_I1) | (1u << BETYPE_I2) | (1u << BETYPE_I4) | (1u << BETYPE_U4), OP_ZEXT24},
        {BETYPE_I1, (1u << BETYPE_I2) | (1u << BETYPE_I4) | (1u << BETYPE_U1) | (1u << BETYPE_U2) | (1u << BETYPE_U4), OP_SEXT14},
        {BETYPE_I2, (1u << BETYPE_I4) | (1u << BETYPE_U2) | (1u << BETYPE_U4), OP_SEXT24},
        {BETYPE_U4, 1u << BETYPE_I4, OP_COPY4Z},
        {BETYPE_I4, 1u << BETYPE_U4, OP_COPY4S},
    };
    for (const auto &r : table)
      if (r.c == c && (r.from >> d) & 1) {
        if ((r.op == OP_COPY4Z || r.op == OP_COPY4S) && !Targ_GPR64) continue;
        return r.op;
      }
  }
  if (d && bounded(i, d, c)) return 0;
  if (int op = ext_for_size(c, TY_Reg_Size(t) == 16 ? 4 : TY_Reg_Size(t))) return op;
  // ext_for_size has no U4 case for registers of 4 bytes or fewer, so that case ends up here.
  return c == BETYPE_U4 ? OP_COPY4Z : 0;
}

// As Ext_Opcode_For_Use, but drops the extension when the instruction defining tn is that same
// one, since repeating it changes nothing.
int Ext_Opcode_If_Needed(TY *ty, TN *tn) {
  int op = Ext_Opcode_For_Use(tn, ty);
  if (op && tn->definer && tn->definer->opcode == op) return 0;
  return op;
}

// Appends a copy of value into the variable's TN, finding or making that TN first, and returns the
// variable's TN, not the copy's own result.
TN *Assign_To_Radical(ND *target, TN *value) {
  ST *s = target->st;
  TN *dest;
  if (s->tn) dest = s->tn;
  else if (ST_sclass(s) == SCLASS_FORMAL && ST_formal_kind(s) == FORMAL_REG && ST_reg_tn(s)) {
    dest = s->tn = ST_reg_tn(s);
    dest->flags |= TN_RADICAL;
  } else {
    dest = Make_Radical_TN_For_ST(s);
  }
  // The destination is passed as the second operand. The instruction's own result is a separate
  // TN, marked TN_DUMMY just below.
  INS *ins = Gen_Op_INS(target, OP_REGCOPY, nullptr, dest->size, true, true, 2, value, dest);
  Append_INS(ins);
  ins->result->flags |= TN_DUMMY;
  // Only the first store is recorded, so with several stores the definer does not describe every
  // value the TN may hold.
  if (!dest->definer) dest->definer = ins;
  return dest;
}
