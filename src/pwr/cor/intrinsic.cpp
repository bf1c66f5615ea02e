// Intrinsic functions of the target (internal errors name "builtin.c").
#include "pwr/cor/intrinsic.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/not_built.h"
#include "com/ir/acir.h"
#include "com/ir/be_types.h"
#include "com/ir/tree_pred.h"
#include "com/ir/betype.h"
#include "com/ir/const_tree.h"
#include "com/ir/opcodes.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "com/ir/tree_pred.h"
#include "com/ir/tree_type.h"
#include "com/irb/irb.h"
#include "pwr/com/configur.h"
#include "pwr/cor/md/md.h"
#include "pwr/cor/mop_codes.h"
#include "pwr/cor/vector_intrinsics.h"

namespace {

const Intrinsic_Row rows[] = {
#define INTRINSIC(n, p, s, op, size, nops, lits, fl) {n, p, s, op, size, nops, lits, fl, true},
#define INTRINSIC_PENDING(n) {n, 0, "", 0, 0, 0, 0, "", false},
#include "pwr/cor/intrinsics.def"
#undef INTRINSIC
#undef INTRINSIC_PENDING
};
constexpr size_t row_count = sizeof rows / sizeof rows[0];

const Intrinsic_Variant variants[] = {
#define VARIANT(row, name, result, params, op, hook, flags) {row, name, result, params, op, hook, flags},
#include "pwr/cor/intrinsic_variants.def"
#undef VARIANT
};
constexpr size_t variant_count = sizeof variants / sizeof variants[0];

// Each row's variants: a run of the variant table (both tables are in
// name order).
struct Variant_Run {
  uint32_t first = 0, count = 0;
};
const Variant_Run *variant_runs() {
  static const auto runs = [] {
    static Variant_Run r[row_count];
    size_t v = 0;
    for (size_t i = 0; i < row_count && v < variant_count; ++i) {
      if (std::strcmp(rows[i].name, variants[v].row) != 0) continue;
      r[i].first = (uint32_t)v;
      while (v < variant_count && std::strcmp(rows[i].name, variants[v].row) == 0) ++v;
      r[i].count = (uint32_t)v - r[i].first;
    }
    if (v != variant_count) {
      SET_ERROR_SITE("builtin", 4);
      Internal_Error("intrinsic variant of \"%s\" out of table order", variants[v].row);
    }
    return r;
  }();
  return runs;
}

// Machine operations the translator builds itself (prefetch forms).
const Intrinsic_Row translator_rows[] = {
    {"__dcbt_TH", 3, "vPii", MOP_dcbt3, 4, 3, 0x6, "n", true},
};

bool has_flag(const Intrinsic_Row &r, char f) { return std::strchr(r.flags, f) != nullptr; }

// The operand under a TO_VAL.
ND *value_of(ND *n) { return n->opcode == TO_VAL && n->nkids ? Kid(n, 0) : n; }

bool constant_of(ND *n, int64_t *v) {
  TCON c;
  int b = Is_Const_Node(value_of(n), &c);
  if (!b || BETYPE_Is_Float(b)) return false;
  *v = Targ_To_Host_64(c);
  return true;
}

// Whether a type fits a shape letter. Integers of 4 bytes or less agree
// with each other whatever their signedness (the prototype the front end
// declared has already converted the argument).
bool fits_letter(char c, const TY *ty, bool result) {
  if (c == 'v') return result;  // a value nobody uses is not produced
  if (!ty) return false;
  const int b = ty->kind == KIND_SCALAR ? TY_BETYPE(ty) : BETYPE_BAD;
  switch (c) {
    case 'i': case 'u': case 'l': case 'm': case 'h':
      return BETYPE_Is_Integer(b) && ty->size <= 4 && (!result || ty->size == (c == 'h' ? 2 : 4));
    case 'L': case 'M': case '8': return BETYPE_Is_Integer(b) && ty->size == 8;
    case '4': return BETYPE_Is_Integer(b) && (result ? ty->size == 4 : ty->size <= 4);
    case '1': case '2': return BETYPE_Is_Integer(b) && (result ? ty->size == c - '0' : ty->size <= 4);
    case 'B': case 'z': return BETYPE_Is_Integer(b) && ty->size <= 4;
    case 'f': return b == BETYPE_R4;
    case 'd': return b == BETYPE_R8;
    case 'p': case 'P': case 'w': case 'W': return ty->kind == KIND_POINTER || (BETYPE_Is_Integer(b) && ty->size == 4);
    case 'X': return b == BETYPE_V16;
  }
  return false;
}

TY *ty_of_letter(char c) {
  switch (c) {
    case 'i': case '4': case 'B': return BETYPE_TY(BETYPE_I4);
    case '1': return BETYPE_TY(BETYPE_U1);
    case '2': return BETYPE_TY(BETYPE_I2);
    case '8': return BETYPE_TY(BETYPE_I8);
    case 'u': case 'm': case 'p': case 'P': case 'w': return BETYPE_TY(BETYPE_U4);
    case 'h': return BETYPE_TY(BETYPE_U2);
    case 'L': return BETYPE_TY(BETYPE_I8);
    case 'M': return BETYPE_TY(BETYPE_U8);
    case 'f': return BETYPE_TY(BETYPE_R4);
    case 'd': return BETYPE_TY(BETYPE_R8);
    case 'X': return BETYPE_TY(BETYPE_V16);
  }
  return BETYPE_TY(BETYPE_I4);
}

const char *callee_name(const ND *call) {
  const ST *st = Direct_Callee_ST(call);
  if (!st) return nullptr;
  return st->username ? st->username : st->name;
}

// Reports name the tree's own source position while it is built.
struct Position_Of {
  int32_t saved = current_src_pos;
  explicit Position_Of(const ND *n) {
    if (n->line) current_src_pos = n->line;
  }
  ~Position_Of() { current_src_pos = saved; }
};

[[noreturn]] void stop(const char *text) {
  Error_At_Current_Pos("%s", text);
  Terminate_Compilation();
}

TN *lit(int64_t v) { return Gen_Lit_TN((int32_t)v, 4); }

TN *append(ND *node, int op, TN *result, int size, int count, TN *a = nullptr, TN *b = nullptr, TN *c = nullptr,
           TN *d = nullptr) {
  INS *ins = Gen_Op_INS(node, op, result, size, true, false, count, a, b, c, d);
  Append_INS(ins);
  return ins->result;
}

// "__reg", "__freg", "__vreg": the register's number, a constant 0..31.
int register_number(ND *node, const char *message) {
  int64_t n;
  if (node->nkids < 2 || !constant_of(Kid(node, 1), &n) || n < 0 || n > 31) stop(message);
  return (int)n;
}

TN *register_read(ND *node, int mop) {
  if (mop == MOP_reg) {
    int n = register_number(node, "reg expects constant 0..31");
    if (n == 1 && Irb_TNs().stack) return Irb_TNs().stack;
    if (n == 13 && Irb_TNs().r13) return Irb_TNs().r13;
    char name[8];
    std::snprintf(name, sizeof name, n == 2 ? "rtoc" : "r%d", n);
    if (!Reg_By_Name(name)) stop("bad register number");
    return append(node, OP_MACHINE, nullptr, 8, 2, lit(MOP_reg), lit(n));
  }
  int n = register_number(node, "freg/vreg expects constant 0..31");
  if (mop == MOP_vreg) {
    TN *v = append(node, OP_MACHINE, nullptr, 16, 2, lit(MOP_vreg), lit(n));
    v->flags = (v->flags & ~TN_FLOAT) | TN_VECTOR;
    return v;
  }
  TN *t = append(node, OP_MACHINE, nullptr, 8, 2, lit(MOP_freg), lit(n));
  t->flags |= TN_FLOAT;
  return t;
}

// "__setreg", "__setfreg", "__setvreg": the register's number, a constant
// 0..31, and the value; the code generator copies the value into that
// register.
TN *register_write(ND *node, int mop) {
  const bool gpr = mop == MOP_setreg;
  const int n = register_number(node, gpr ? "reg expects constant 0..31" : "freg/vreg expects constant 0..31");
  char name[8];
  std::snprintf(name, sizeof name, mop == MOP_setfreg ? "f%d" : mop == MOP_setvreg ? "v%d" : n == 2 ? "rtoc" : "r%d", n);
  if (!Reg_By_Name(name)) stop("bad register number");
  if (node->nkids < 3) {
    Error_At_Current_Pos("Wrong number of parameters for intrinsic (should have %d)", 2);
    Terminate_Compilation();
  }
  TN *v = Irb_Expr(value_of(Kid(node, 2)));
  INS *ins = Gen_Op_INS(node, OP_VMACHINE, nullptr, 4, true, false, 3, lit(mop), lit(n), v);
  Append_INS(ins);
  ins->result->flags |= TN_DUMMY | TN_VOLATILE;
  return ins->result;
}

// The range a literal operand's field holds, where the instruction's field
// is narrower than the literal (false when any value serves).
bool scalar_literal_range(int mop, int operand, int64_t *low, int64_t *high) {
  *low = 0;
  switch (mop) {
    case MOP_mtfsf: *high = 255; return operand == 1;
    case MOP_mtfsfi: *high = operand == 1 ? 7 : 15; return true;
    case MOP_mtfsb0: case MOP_mtfsb1: *high = 31; return true;
  }
  return false;
}

// The prefetch hint of the three-operand touch: the values the instruction
// defines.
bool touch_hint_allowed(int64_t v) { return v == 0 || v == 8 || v == 10; }

// k chained loads of the back chain from the stack pointer.
TN *back_chain(ND *node, TN *from, int64_t k) {
  for (int64_t i = 0; i < k; ++i) from = append(node, OP_MACHINE, nullptr, 8, 3, lit(MOP_ld), from, lit(0));
  return from;
}

TN *frame_or_return_address(ND *node, int mop) {
  const bool frame = mop == MOP_frame_address;
  const char *message =
      frame ? "invalid argument to __builtin_frame_address" : "invalid argument to __builtin_return_address";
  int64_t k = 0;
  if (node->nkids > 2 || (node->nkids == 2 && (!constant_of(Kid(node, 1), &k) || k < 0))) stop(message);
  TN *sp = Irb_TNs().stack;
  if (frame) return k == 0 ? sp : back_chain(node, sp, k);
  if (k == 0) return append(node, OP_MACHINE, nullptr, 8, 1, lit(MOP_return_address));
  TN *chain = back_chain(node, sp, k + 1);
  return append(node, OP_MACHINE, nullptr, 8, 3, lit(MOP_ld), chain, lit(16));
}

// The memory order of an atomic call (argument `kid`): a constant is a
// literal the macros read; one known only at run time is evaluated (the
// macros then order fully), and a call without one is sequentially
// consistent.
TN *order_operand(ND *node, uint32_t kid) {
  if (kid >= node->nkids) return lit(5);
  ND *order_arg = value_of(Kid(node, kid));
  int64_t v;
  return constant_of(order_arg, &v) ? lit(v) : Irb_Expr(order_arg);
}

// The word holding a byte or halfword at address a, and the field's shift
// within it (big-endian: byte k of the word starts at bit 8 * (3 - k) from
// the right).
struct Field_Place {
  TN *word, *shift;
};
Field_Place field_place(ND *node, TN *a, int bytes) {
  const int in_word = 4 - bytes;
  TN *low = append(node, OP_BAND, nullptr, 4, 2, a, lit(in_word));
  TN *shift = append(node, OP_LSHL, nullptr, 4, 2, append(node, OP_BXOR, nullptr, 4, 2, low, lit(in_word)), lit(3));
  return {append(node, OP_BAND, nullptr, 4, 2, a, lit(-4)), shift};
}

// An atomic access to a byte or halfword: the reservation is on its word,
// so the operands are that word's address, the field's bits within the
// word, the field's shift and the memory order. A byte's test-and-set takes
// the field's lowest bit; a read-modify-write takes the value shifted into
// the field and the mask.
TN *subword_access(ND *node, const Intrinsic_Row &row, int mop) {
  const bool test_and_set = has_flag(row, 'b');
  const int bytes = test_and_set ? 1 : row.shape[0] - '0';
  TN *a = Irb_Expr(value_of(Kid(node, 1)));
  TN *value = test_and_set ? nullptr : Irb_Expr(value_of(Kid(node, 2)));
  TN *order = order_operand(node, test_and_set ? 2 : 3);
  const Field_Place at = field_place(node, a, bytes);
  INS *ins;
  if (test_and_set) {
    TN *bit = append(node, OP_LSHL, nullptr, 4, 2, lit(1), at.shift);
    ins = Gen_Op_INS(node, OP_MACHINE, nullptr, row.size, true, false, 5, lit(mop), at.word, bit, at.shift, order);
  } else {
    TN *field = append(node, OP_LSHL, nullptr, 4, 2, value, at.shift);
    TN *mask = append(node, OP_LSHL, nullptr, 4, 2, lit(bytes == 1 ? 0xff : 0xffff), at.shift);
    ins = Gen_Op_INS(node, OP_MACHINE, nullptr, row.size, true, false, 6, lit(mop), at.word, field, mask, at.shift,
                     order);
  }
  Append_INS(ins);
  ins->result->flags |= TN_VOLATILE;
  ins->result->flags &= ~TN_FLOAT;
  return ins->result;
}

// A compare-and-swap of a byte or halfword: on its word, with the expected
// (for compare-exchange, the pointer to it) and new values placed in the
// field, the field's shift and the memory order (the strongest when the
// call has none).
TN *subword_compare_swap(ND *node, const Intrinsic_Row &row, int mop) {
  const bool exchange = has_flag(row, 'c');
  const int bytes = row.shape[exchange ? 3 : 2] - '0';
  TN *a = Irb_Expr(value_of(Kid(node, 1)));
  TN *expected = Irb_Expr(value_of(Kid(node, 2)));
  TN *desired = Irb_Expr(value_of(Kid(node, 3)));
  TN *order = order_operand(node, 4);
  const Field_Place at = field_place(node, a, bytes);
  auto field = [&](TN *value) {
    TN *masked = append(node, OP_BAND, nullptr, 4, 2, value, lit(bytes == 1 ? 0xff : 0xffff));
    return append(node, OP_LSHL, nullptr, 4, 2, masked, at.shift);
  };
  if (!exchange) expected = field(expected);
  INS *ins = Gen_Op_INS(node, OP_MACHINE, nullptr, row.size, true, false, 6, lit(mop), at.word, expected,
                        field(desired), at.shift, order);
  Append_INS(ins);
  ins->result->flags |= TN_VOLATILE;
  ins->result->flags &= ~TN_FLOAT;
  return ins->result;
}

// ---------------------------------------------------------------------------
// Typed variants.

// The element kind a vector code names, as the translator's vector TYs
// carry it.
int vector_fetype(std::string_view c) {
  static const struct { const char *code; int fetype; } table[] = {
      {"Vsc", FETYPE_V_SC}, {"Vuc", FETYPE_V_UC}, {"Vbc", FETYPE_V_BC}, {"Vss", FETYPE_V_SS},
      {"Vus", FETYPE_V_US}, {"Vbs", FETYPE_V_BS}, {"Vsi", FETYPE_V_SI}, {"Vui", FETYPE_V_UI},
      {"Vbi", FETYPE_V_BI}, {"Vf", FETYPE_V_F},   {"Vp", FETYPE_V_P},
  };
  for (const auto &t : table)
    if (c == t.code) return t.fetype;
  return 0;
}

int scalar_betype(std::string_view c) {
  static const struct { const char *code; int betype; } table[] = {
      {"i", BETYPE_I4}, {"u", BETYPE_U4},  {"sc", BETYPE_I1}, {"uc", BETYPE_U1}, {"ss", BETYPE_I2},
      {"us", BETYPE_U2}, {"l", BETYPE_I4}, {"ul", BETYPE_U4}, {"f", BETYPE_R4},
  };
  for (const auto &t : table)
    if (c == t.code) return t.betype;
  return BETYPE_BAD;
}

bool is_small_integer(const TY *ty) {
  return ty && ty->kind == KIND_SCALAR && BETYPE_Is_Integer(TY_BETYPE(ty)) && ty->size <= 4;
}

// Whether a TY is the type a code spells. Arguments of 4 bytes or less
// agree with any integer code of that size (the front end has converted
// them already); a vector keeps its element kind; qualifiers never count.
bool code_fits(std::string_view c, const TY *ty, bool result, bool pointee = false) {
  if (c == "v") return result;  // a value nobody uses is not produced
  if (!ty) return false;
  if (c == "cst") return is_small_integer(ty);
  if (c[0] == '*') return ty->kind == KIND_POINTER && code_fits(c.substr(1), TY_pointee(ty), false, true);
  if (ty->kind != KIND_SCALAR) return false;
  if (c[0] == 'V') return TY_BETYPE(ty) == BETYPE_V16 && TY_FETYPE(ty) == vector_fetype(c);
  const int b = scalar_betype(c);
  if (b == BETYPE_R4 || result || pointee) return TY_BETYPE(ty) == b;
  return is_small_integer(ty);
}

int param_count(const Intrinsic_Variant &v) {
  Intrinsic_Param_Codes cs{v.params};
  std::string_view c;
  int n = 0;
  while (cs.next(&c)) ++n;
  return n;
}

bool variant_fits(const Intrinsic_Variant &v, ND *call) {
  if (!code_fits(v.result, Tree_TY(call), true)) return false;
  Intrinsic_Param_Codes cs{v.params};
  std::string_view c;
  for (uint32_t i = 1; cs.next(&c); ++i)
    if (i >= call->nkids || !code_fits(c, Tree_TY(value_of(Kid(call, i))), false)) return false;
  return true;
}

// Predicate macros by name.
int macro_by_name(const std::string &name) {
  static const struct { const char *name; int code; } table[] = {
#define MACGEN(num, name, kind) {#name, num},
#include "pwr/cor/md/macgen.def"
#undef MACGEN
  };
  for (const auto &t : table)
    if (name == t.name) return t.code;
  return 0;
}

// The all/any predicate a hook makes of a record-form compare: the
// quantifier, then the relation by the compare's kind (eq, gt, bfp, eqfp,
// gefp, gtfp), null where the hook has no form.
int predicate_macro(int hook, int compare) {
  struct Form { const char *q; const char *rel[6]; };
  static const Form forms[] = {
      /* VH_ALL_TRUE */ {"ALL", {"EQ", "GT", nullptr, "EQ", "GE", "GT"}},
      /* VH_ALL_FALSE */ {"ALL", {"NE", "LE", "IN", "NE", "NGE", "NGT"}},
      /* VH_ANY_FALSE */ {"ANY", {"NE", "LE", nullptr, "NE", "NGE", "NGT"}},
      /* VH_ANY_TRUE */ {"ANY", {"EQ", "GT", "OUT", "EQ", "GE", "GT"}},
      /* VH_ALL_REVERSED */ {"ALL", {nullptr, "LT", nullptr, nullptr, "LE", "LT"}},
      /* VH_ANY_REVERSED */ {"ANY", {nullptr, "LT", nullptr, nullptr, "LE", "LT"}},
      /* VH_ALL_NOT */ {"ALL", {nullptr, "GE", nullptr, nullptr, "NLE", "NLT"}},
      /* VH_ANY_NOT */ {"ANY", {nullptr, "GE", nullptr, nullptr, "NLE", "NLT"}},
  };
  static const struct { int mop; int kind; const char *elem; } compares[] = {
      {MOP_vcmpequbD, 0, "UB"}, {MOP_vcmpequhD, 0, "UH"}, {MOP_vcmpequwD, 0, "UW"}, {MOP_vcmpgtsbD, 1, "SB"},
      {MOP_vcmpgtshD, 1, "SH"}, {MOP_vcmpgtswD, 1, "SW"}, {MOP_vcmpgtubD, 1, "UB"}, {MOP_vcmpgtuhD, 1, "UH"},
      {MOP_vcmpgtuwD, 1, "UW"}, {MOP_vcmpbfpD, 2, "FP"}, {MOP_vcmpeqfpD, 3, "FP"}, {MOP_vcmpgefpD, 4, "FP"},
      {MOP_vcmpgtfpD, 5, "FP"},
  };
  if (compare == MOP_vcmpeqfpD) {
    switch (hook) {
      case VH_ALL_NAN: return MAC_VEC_ALL_NAN_FP_PRED;
      case VH_ANY_NAN: return MAC_VEC_ANY_NAN_FP_PRED;
      case VH_ALL_NUMERIC: return MAC_VEC_ALL_NUMERIC_FP_PRED;
      case VH_ANY_NUMERIC: return MAC_VEC_ANY_NUMERIC_FP_PRED;
    }
  }
  if (hook < VH_ALL_TRUE || hook > VH_ANY_NOT) return 0;
  for (const auto &c : compares) {
    if (c.mop != compare) continue;
    const Form &f = forms[hook - VH_ALL_TRUE];
    if (!f.rel[c.kind]) return 0;
    return macro_by_name(std::string("MAC_VEC_") + f.q + "_" + f.rel[c.kind] + "_" + c.elem + "_PRED");
  }
  return 0;
}

// A variant's selection hook: the operation the call is built with, and
// whether its first two operands change places.
int select_operation(const Intrinsic_Variant &v, bool *swap) {
  *swap = false;
  switch (v.hook) {
    case VH_NONE: return v.operation;
    case VH_SWAP: *swap = true; return v.operation;
    case VH_ABS: {
      static const int codes[] = {MAC_VEC_ABS_B,  MAC_VEC_ABS_H,  MAC_VEC_ABS_W, MAC_VEC_ABS_FP,
                                  MAC_VEC_ABSS_B, MAC_VEC_ABSS_H, MAC_VEC_ABSS_W};
      return v.operation >= 1 && v.operation <= 7 ? codes[v.operation - 1] : v.operation;
    }
  }
  const int m = predicate_macro(v.hook, v.operation);
  if (!m) {
    SET_ERROR_SITE("builtin", 5);
    Internal_Error("no predicate for intrinsic variant \"%s\"", v.name);
  }
  return m;
}

// The shape of a VMX instruction built from a call: operand count, the
// operands that are literals, and whether it gives a value.
struct Vmx_Shape {
  int count = 2;
  unsigned literals = 0;
  int size = 16;
  bool value = true;
  bool memory = false;     // reads or writes through its address operands
  bool is_volatile = false;
};

bool vmx_shape(int mop, Vmx_Shape *s) {
  *s = Vmx_Shape{};
  if (mop >= MAC_VEC_ABS_B && mop <= MAC_VEC_ABS_FP) {
    s->count = 1;
    return true;
  }
  if (mop >= MAC_VEC_ABS_FP + 1 && mop <= MAC_VEC_ANY_NUMERIC_FP_PRED) {
    s->size = 4;
    s->count = mop >= MAC_VEC_ALL_NAN_FP_PRED ? 1 : 2;
    return true;
  }
  if (mop < MOP_vaddubs || mop > MOP_stvewx) return false;
  switch (mop) {
    case MOP_vrfim: case MOP_vrfin: case MOP_vrfip: case MOP_vrfiz: case MOP_vexptefp: case MOP_vlogefp:
    case MOP_vrefp: case MOP_vrsqrtefp: case MOP_vupkhsb: case MOP_vupkhsh: case MOP_vupkhpx: case MOP_vupklsb:
    case MOP_vupklsh: case MOP_vupklpx:
      s->count = 1;
      break;
    case MOP_vspltisb: case MOP_vspltish: case MOP_vspltisw: s->count = 1; s->literals = 1; break;
    case MOP_vspltb: case MOP_vsplth: case MOP_vspltw: case MOP_vcfsx: case MOP_vcfux: case MOP_vctsxs:
    case MOP_vctuxs:
      s->literals = 2;
      break;
    case MOP_vmaddfp: case MOP_vnmsubfp: case MOP_vmsummbm: case MOP_vmsumubm: case MOP_vmsumshm:
    case MOP_vmsumuhm: case MOP_vmsumshs: case MOP_vmsumuhs: case MOP_vmhaddshs: case MOP_vmladduhm:
    case MOP_vmhraddshs: case MOP_vsel: case MOP_vperm:
      s->count = 3;
      break;
    case MOP_vsldoi: s->count = 3; s->literals = 4; break;
    case MOP_mfvscr: s->count = 0; break;
    case MOP_mtvscr: s->count = 1; s->value = false; s->is_volatile = true; break;
    case MOP_dss: s->count = 1; s->literals = 1; s->value = false; s->size = 4; s->is_volatile = true; break;
    case MOP_dssall: s->count = 0; s->value = false; s->size = 4; s->is_volatile = true; break;
    case MOP_dst: case MOP_dstt: case MOP_dstst: case MOP_dststt:
      s->count = 3; s->literals = 4; s->value = false; s->size = 4; s->is_volatile = true;
      break;
    case MOP_lvx: case MOP_lvlx: case MOP_lvrx: case MOP_lvlxl: case MOP_lvrxl: case MOP_lvxl: case MOP_lvsl:
    case MOP_lvsr: case MOP_lvebx: case MOP_lvehx: case MOP_lvewx:
      s->memory = mop != MOP_lvsl && mop != MOP_lvsr;
      s->is_volatile = mop == MOP_lvrx || mop == MOP_lvrxl;
      break;
    case MOP_stvx: case MOP_stvlx: case MOP_stvrx: case MOP_stvlxl: case MOP_stvrxl: case MOP_stvxl:
    case MOP_stvebx: case MOP_stvehx: case MOP_stvewx:
      s->count = 3; s->value = false; s->memory = true;
      break;
    case MOP_lvx_rst: case MOP_lv_rst: case MOP_stvx_spl: case MOP_stv_spl: return false;
  }
  return true;
}

struct Literal_Range {
  int low, high;
};
Literal_Range literal_range(int mop) {
  switch (mop) {
    case MOP_vspltb: case MOP_vsldoi: return {0, 15};
    case MOP_vsplth: return {0, 7};
    case MOP_vspltw: case MOP_dss: case MOP_dst: case MOP_dstt: case MOP_dstst: case MOP_dststt: return {0, 3};
    case MOP_vspltisb: case MOP_vspltish: case MOP_vspltisw: return {-16, 15};
  }
  return {0, 31};  // the scale of the conversions
}

// The IR builder's one VMX instruction of an OP_MACHINE tree.
TN *vmx_instruction(ND *node, int mop, const Vmx_Shape &s, bool value_needed) {
  if ((int)node->nkids - 1 != s.count) {
    Error_At_Current_Pos("Wrong number of parameters for intrinsic (should have %d)", s.count);
    Terminate_Compilation();
  }
  TN *ops[3] = {};
  for (int i = 1; i <= s.count; ++i) {
    ND *arg = value_of(Kid(node, i));
    int64_t v;
    if (s.literals & (1u << (i - 1))) {
      const Op_Desc *d = Op_Desc_Of(mop);
      const char *mnemonic = d && d->mnemonic ? d->mnemonic : "";
      if (!constant_of(arg, &v)) {
        Error_At_Current_Pos("intrinsic \"%s\" needs a constant as argument %d", mnemonic, i);
        Terminate_Compilation();
      }
      // The instruction's field holds only this range: another value would
      // be encoded as some other element, shift or scale.
      const Literal_Range r = literal_range(mop);
      if (v < r.low || v > r.high) {
        Error_At_Current_Pos("argument %d of intrinsic \"%s\" must be a literal between %d and %d", i, mnemonic,
                             r.low, r.high);
        Terminate_Compilation();
      }
      ops[i - 1] = lit(v);
    } else {
      ops[i - 1] = Irb_Expr(arg);
    }
  }
  if (!s.value && value_needed) {
    const Op_Desc *d = Op_Desc_Of(mop);
    if (d && d->mnemonic) Error_At_Current_Pos("Intrinsic for instruction \"%s\" does not produce a value", d->mnemonic);
    else Error_At_Current_Pos("Intrinsic does not produce a value");
  }
  INS *ins = Gen_Op_INS(node, s.value ? OP_MACHINE : OP_VMACHINE, nullptr, s.size, true, false, s.count + 1, lit(mop),
                        ops[0], ops[1], ops[2]);
  Append_INS(ins);
  TN *r = ins->result;
  r->flags &= ~TN_FLOAT;
  if (!s.value) r->flags |= TN_DUMMY;
  else if (s.size == 16) r->flags |= TN_VECTOR;
  // Memory the instruction reads or writes is not known to the optimizer:
  // the access stays where the program put it.
  if (s.memory || s.is_volatile) r->flags |= TN_VOLATILE;
  return r;
}

// The result TY of a VMX operation.
TY *vector_ty(int fetype) { return FETYPE_TY(fetype); }

const TY *arg_ty(const ND *node, uint32_t i) {
  return i < node->nkids ? Tree_TY(value_of(Kid(const_cast<ND *>(node), i))) : nullptr;
}

bool ty_is_vector(const TY *t) { return t && t->kind == KIND_SCALAR && TY_BETYPE(t) == BETYPE_V16; }
int vector_kind(const TY *t) { return ty_is_vector(t) ? TY_FETYPE(t) : 0; }
bool is_bool_vector(const TY *t) {
  const int k = vector_kind(t);
  return k == FETYPE_V_BC || k == FETYPE_V_BS || k == FETYPE_V_BI;
}
bool is_signed_vector(const TY *t) {
  const int k = vector_kind(t);
  return k == FETYPE_V_SC || k == FETYPE_V_SS || k == FETYPE_V_SI;
}

TY *vmx_result_ty(const ND *node, int mop) {
  const uint32_t n = node->nkids;
  auto any = [&](bool (*p)(const TY *)) {
    for (uint32_t i = 1; i < n; ++i)
      if (p(arg_ty(node, i))) return true;
    return false;
  };
  auto all_bool = [&] {
    for (uint32_t i = 1; i < n; ++i)
      if (!is_bool_vector(arg_ty(node, i))) return false;
    return true;
  };
  auto modulo = [&](int s, int u) { return vector_ty(any(is_signed_vector) ? s : u); };
  if (mop > MAC_VEC_ABS_FP && mop <= MAC_VEC_ANY_NUMERIC_FP_PRED) return BETYPE_TY(BETYPE_I4);
  switch (mop) {
    case MOP_vec_extract: {
      // The element of argument 1 (bool and pixel lanes read unsigned).
      switch (vector_kind(arg_ty(node, 1))) {
        case FETYPE_V_SC: return BETYPE_TY(BETYPE_I1);
        case FETYPE_V_UC: case FETYPE_V_BC: return BETYPE_TY(BETYPE_U1);
        case FETYPE_V_SS: return BETYPE_TY(BETYPE_I2);
        case FETYPE_V_US: case FETYPE_V_BS: case FETYPE_V_P: return BETYPE_TY(BETYPE_U2);
        case FETYPE_V_SI: return BETYPE_TY(BETYPE_I4);
        case FETYPE_V_UI: case FETYPE_V_BI: return BETYPE_TY(BETYPE_U4);
        case FETYPE_V_F: return BETYPE_TY(BETYPE_R4);
      }
      break;
    }
    case MOP_vec_insert: return const_cast<TY *>(arg_ty(node, 2));
    case MOP_vec_splats1: case MOP_vec_splats2: case MOP_vec_splats4: {
      // The vector of the scalar's own type (a splat of a float is a float
      // vector, of an unsigned short an unsigned short one).
      const TY *t = arg_ty(node, 1);
      if (t && t->kind == KIND_SCALAR && TY_BETYPE(t) == BETYPE_R4) return vector_ty(FETYPE_V_F);
      const bool is_unsigned = t && t->kind == KIND_SCALAR && !BETYPE_Is_Signed(TY_BETYPE(t));
      if (mop == MOP_vec_splats1) return vector_ty(is_unsigned ? FETYPE_V_UC : FETYPE_V_SC);
      if (mop == MOP_vec_splats2) return vector_ty(is_unsigned ? FETYPE_V_US : FETYPE_V_SS);
      return vector_ty(is_unsigned ? FETYPE_V_UI : FETYPE_V_SI);
    }
    case MAC_VEC_ABS_B: case MAC_VEC_ABSS_B: return vector_ty(FETYPE_V_SC);
    case MAC_VEC_ABS_H: case MAC_VEC_ABSS_H: return vector_ty(FETYPE_V_US);
    case MAC_VEC_ABS_W: case MAC_VEC_ABSS_W: return vector_ty(FETYPE_V_SI);
    case MAC_VEC_ABS_FP: return vector_ty(FETYPE_V_F);
    case MOP_vaddfp: case MOP_vsubfp: case MOP_vmaxfp: case MOP_vminfp: case MOP_vmaddfp: case MOP_vnmsubfp:
    case MOP_vrfim: case MOP_vrfin: case MOP_vrfip: case MOP_vrfiz: case MOP_vcfsx: case MOP_vcfux:
    case MOP_vexptefp: case MOP_vlogefp: case MOP_vrefp: case MOP_vrsqrtefp:
      return vector_ty(FETYPE_V_F);
    case MOP_vaddsws: case MOP_vsubsws: case MOP_vavgsw: case MOP_vmaxsw: case MOP_vminsw: case MOP_vmulesh:
    case MOP_vmulosh: case MOP_vctsxs: case MOP_vmsummbm: case MOP_vmsumshm: case MOP_vmsumshs: case MOP_vsumsws:
    case MOP_vsum2sws: case MOP_vsum4sbs: case MOP_vsum4shs: case MOP_vspltisw: case MOP_vcmpbfp: case MOP_vcmpbfpD:
      return vector_ty(FETYPE_V_SI);
    case MOP_vaddubs: case MOP_vsububs: case MOP_vavgub: case MOP_vmaxub: case MOP_vminub: case MOP_vpkshus:
    case MOP_vpkuhus: case MOP_lvsl: case MOP_lvsr:
      return vector_ty(FETYPE_V_UC);
    case MOP_vaddsbs: case MOP_vsubsbs: case MOP_vavgsb: case MOP_vmaxsb: case MOP_vminsb: case MOP_vpkshss:
    case MOP_vspltisb:
      return vector_ty(FETYPE_V_SC);
    case MOP_vadduhs: case MOP_vsubuhs: case MOP_vavguh: case MOP_vmaxuh: case MOP_vminuh: case MOP_vmuleub:
    case MOP_vmuloub: case MOP_vpkswus: case MOP_vpkuwus: case MOP_mfvscr:
      return vector_ty(FETYPE_V_US);
    case MOP_vaddshs: case MOP_vsubshs: case MOP_vavgsh: case MOP_vmaxsh: case MOP_vminsh: case MOP_vmulesb:
    case MOP_vmulosb: case MOP_vmhaddshs: case MOP_vmhraddshs: case MOP_vpkswss: case MOP_vspltish:
      return vector_ty(FETYPE_V_SS);
    case MOP_vadduws: case MOP_vaddcuw: case MOP_vsubuws: case MOP_vsubcuw: case MOP_vavguw: case MOP_vmaxuw:
    case MOP_vminuw: case MOP_vmuleuh: case MOP_vmulouh: case MOP_vctuxs: case MOP_vmsumubm: case MOP_vmsumuhm:
    case MOP_vmsumuhs: case MOP_vsum4ubs: case MOP_vupkhpx: case MOP_vupklpx:
      return vector_ty(FETYPE_V_UI);
    case MOP_vcmpequb: case MOP_vcmpequbD: case MOP_vcmpgtsb: case MOP_vcmpgtsbD: case MOP_vcmpgtub:
    case MOP_vcmpgtubD:
      return vector_ty(FETYPE_V_BC);
    case MOP_vcmpequh: case MOP_vcmpequhD: case MOP_vcmpgtsh: case MOP_vcmpgtshD: case MOP_vcmpgtuh:
    case MOP_vcmpgtuhD:
      return vector_ty(FETYPE_V_BS);
    case MOP_vcmpequw: case MOP_vcmpequwD: case MOP_vcmpgtsw: case MOP_vcmpgtswD: case MOP_vcmpgtuw:
    case MOP_vcmpgtuwD: case MOP_vcmpeqfp: case MOP_vcmpeqfpD: case MOP_vcmpgefp: case MOP_vcmpgefpD:
    case MOP_vcmpgtfp: case MOP_vcmpgtfpD:
      return vector_ty(FETYPE_V_BI);
    case MOP_vpkpx: return vector_ty(FETYPE_V_P);
    case MOP_vaddubm: case MOP_vsububm: return modulo(FETYPE_V_SC, FETYPE_V_UC);
    case MOP_vadduhm: case MOP_vsubuhm: case MOP_vmladduhm: return modulo(FETYPE_V_SS, FETYPE_V_US);
    case MOP_vadduwm: case MOP_vsubuwm: return modulo(FETYPE_V_SI, FETYPE_V_UI);
    case MOP_vupkhsb: case MOP_vupklsb: return vector_ty(all_bool() ? FETYPE_V_BS : FETYPE_V_SS);
    case MOP_vupkhsh: case MOP_vupklsh: return vector_ty(all_bool() ? FETYPE_V_BI : FETYPE_V_SI);
    case MOP_vpkuhum: return all_bool() ? vector_ty(FETYPE_V_BC) : modulo(FETYPE_V_SC, FETYPE_V_UC);
    case MOP_vpkuwum: return all_bool() ? vector_ty(FETYPE_V_BS) : modulo(FETYPE_V_SS, FETYPE_V_US);
    case MOP_vand: case MOP_vandc: case MOP_vor: case MOP_vnor: case MOP_vxor: {
      for (uint32_t i = 1; i < n; ++i)
        if (vector_kind(arg_ty(node, i)) == FETYPE_V_F) return vector_ty(FETYPE_V_F);
      if (all_bool()) return const_cast<TY *>(arg_ty(node, 1));
      for (uint32_t i = 1; i < n; ++i)
        if (!is_bool_vector(arg_ty(node, i))) return const_cast<TY *>(arg_ty(node, i));
      break;
    }
  }
  if ((mop >= MOP_vmrghb && mop <= MOP_vspltw) || mop == MOP_vsel || mop == MOP_vperm ||
      (mop >= MOP_vrlb && mop <= MOP_vsro))
    return const_cast<TY *>(arg_ty(node, 1));
  if (Op_Is_VMX_Load(mop) || Op_Is_VMX_Store(mop)) {
    const uint32_t a = Op_Is_VMX_Load(mop) ? 2 : 3;
    if (a < n) {
      const ND *addr = value_of(Kid(const_cast<ND *>(node), a));
      if (addr->opcode == OP_COPY4Z && addr->nkids) addr = value_of(Kid(const_cast<ND *>(addr), 0));
      const TY *p = Tree_TY(addr);
      const TY *pointee = p && p->kind == KIND_POINTER ? TY_pointee(p) : nullptr;
      if (pointee && pointee->size == 16 && ty_is_vector(pointee)) return const_cast<TY *>(pointee);
      if (pointee) return Scalar_To_Vector_TY(pointee);
    }
  }
  return nullptr;
}

}  // namespace

const Intrinsic_Row *Find_Intrinsic(size_t length, const char *name) {
  // The bounds are those of the table's names (the longest has 39).
  static const size_t longest = [] {
    size_t n = 0;
    for (const Intrinsic_Row &r : rows) n = std::max(n, std::strlen(r.name));
    return n;
  }();
  if (length < 5 || length > longest) return nullptr;
  const std::string_view key(name, length);
  size_t lo = 0, hi = row_count;
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    int c = key.compare(rows[mid].name);
    if (c == 0) return &rows[mid];
    if (c < 0) hi = mid;
    else lo = mid + 1;
  }
  return nullptr;
}

std::span<const Intrinsic_Variant> Intrinsic_Variants(const Intrinsic_Row *row) {
  if (row < rows || row >= rows + row_count) return {};
  const Variant_Run &r = variant_runs()[row - rows];
  return {variants + r.first, r.count};
}

const Intrinsic_Row *Next_Intrinsic_Row(const Intrinsic_Row *cursor) {
  if (!cursor) return &rows[0];
  return cursor + 1 < rows + row_count ? cursor + 1 : nullptr;
}

bool Intrinsic_Literal_Fits(int mop, int operand, int64_t v) {
  int64_t low, high;
  if (scalar_literal_range(mop, operand, &low, &high) && (v < low || v > high)) return false;
  return mop != MOP_dcbt3 || operand != 3 || touch_hint_allowed(v);
}

const Intrinsic_Row *Intrinsic_Row_Of_Operation(int operation) {
  for (const Intrinsic_Row &r : rows)
    if (r.built && r.operation == operation) return &r;
  for (const Intrinsic_Row &r : translator_rows)
    if (r.operation == operation) return &r;
  return nullptr;
}

namespace {

// A call that would reach a "__builtin_" routine no library defines: the
// program is told at the call rather than by the linker. The names the
// translator expands itself are left alone. The link name is the one
// asked about ("__builtin_memcmp" links to memcmp), the source name for a
// C++ routine, whose link name is mangled.
void report_undefined_builtin(const ND *call, const char *name) {
  static constexpr char prefix[] = "__builtin_";
  if (!name || std::strncmp(name, prefix, sizeof prefix - 1) != 0) return;
  const char *rest = name + sizeof prefix - 1;
  for (const char *kept : {"altivec", "memcpy", "memset"})
    if (std::strncmp(rest, kept, std::strlen(kept)) == 0) return;
  Msg_At_Pos_Va(call->line, 1689, name);
}

}  // namespace

const Intrinsic_Row *Match_Intrinsic_Call(ND *call, const Intrinsic_Variant **variant) {
  Position_Of p(call);
  if (variant) *variant = nullptr;
  const char *name = callee_name(call);
  if (!name) return nullptr;
  // A routine of a namespace or class (its link name nested or in std) is
  // never the intrinsic, whatever its source name.
  const char *link = Direct_Callee_ST(call)->name;
  if (link && link[0] == '_' && link[1] == 'Z' && (link[2] == 'N' || (link[2] == 'S' && link[3] == 't')))
    return nullptr;
  const Intrinsic_Row *row = Find_Intrinsic(std::strlen(name), name);
  const int n = (int)call->nkids - 1;
  if (!row || (row->built && row->params >= 0 && row->params != n && Intrinsic_Variants(row).empty())) {
    report_undefined_builtin(call, link && link[0] == '_' && link[1] == 'Z' ? name : link);
    return nullptr;
  }
  const auto vs = Intrinsic_Variants(row);
  if (!vs.empty()) {
    // Without the vector unit its intrinsics are not declared: the name is
    // an ordinary routine.
    if (!Targ_Vector) return nullptr;
    if (param_count(vs[0]) != n) return nullptr;
    bool candidate = false;
    const Intrinsic_Variant *unbuilt = nullptr;
    for (const Intrinsic_Variant &v : vs) {
      // A variant nothing implements is reported only when the call is
      // its own: the others of the row are built.
      if (!v.operation) {
        if (!unbuilt && variant_fits(v, call)) unbuilt = &v;
        continue;
      }
      candidate = true;
      if (variant_fits(v, call)) {
        if (variant) *variant = &v;
        return row;
      }
    }
    if (unbuilt) {
      Msg_At_Pos_Va(call->line, 1811, name);
      std::string what = std::string("the intrinsic \"") + name + "\" on these operand types";
      subsystem_not_available(what.c_str());
    }
    if (candidate) {
      if (vs.size() == 1) Error_At_Current_Pos("argument types do not match for intrinsic function \"%s\"", name);
      else Error_At_Current_Pos("no instance of overloaded function \"%s\" matches the argument list", name);
    }
    return nullptr;
  }
  if (!row->built) {
    std::string what = std::string("the intrinsic \"") + name + "\"";
    subsystem_not_available(what.c_str());
  }
  if (row->params < 0) return row;
  if (row->params != n) return nullptr;
  bool ok = fits_letter(row->shape[0], Tree_TY(call), true);
  for (int i = 0; ok && i < n; ++i) ok = fits_letter(row->shape[i + 1], Tree_TY(value_of(Kid(call, i + 1))), false);
  if (!ok) {
    Error_At_Current_Pos("argument types do not match for intrinsic function \"%s\"", name);
    return nullptr;
  }
  return row;
}

// A call matched to a typed variant becomes OP_MACHINE of the variant's
// operation (after its selection hook). The address of a load or store is
// the pointer zero-extended plus the offset sign-extended.
void expand_variant_call(ND *call, const Intrinsic_Variant &v) {
  bool swap;
  const int op = select_operation(v, &swap);
  const uint32_t nargs = call->nkids - 1;
  ND *args[4] = {};
  if (nargs > 4) {
    SET_ERROR_SITE("builtin", 7);
    Internal_Error("Too many builtin args %d", (int)nargs);
  }
  for (uint32_t i = 0; i < nargs; ++i) args[i] = Kid(call, i + 1);
  Intrinsic_Param_Codes cs{v.params};
  std::string_view c, previous;
  const bool address = Op_Is_VMX_Load(op) || Op_Is_VMX_Store(op);
  for (uint32_t i = 0; cs.next(&c); previous = c, ++i) {
    if (c[0] != '*') continue;
    args[i] = Make_Node_1(TO_VAL, Fold_Node_1(OP_COPY4Z, value_of(args[i]), call->line), call->line);
    if (address && i > 0 && previous != "cst")
      args[i - 1] = Make_Node_1(TO_VAL, Fold_Node_1(OP_COPY4S, value_of(args[i - 1]), call->line), call->line);
  }
  if (swap) std::swap(args[0], args[1]);
  // vec_promote is a splat (its other lanes are undefined): the element
  // number only matters for its side effects.
  uint32_t count = nargs;
  if ((op == MOP_vec_splats1 || op == MOP_vec_splats2 || op == MOP_vec_splats4) && nargs == 2 &&
      !Has_Side_Effects(args[1]))
    count = 1;
  if (op < FIRST_MACHINE_OP) {
    ND *kids[4];
    for (uint32_t i = 0; i < nargs; ++i) kids[i] = value_of(args[i]);
    *call = *Make_Node_N(op, nargs, kids, call->line);
    return;
  }
  ND *kids[5];
  kids[0] = Make_Int_Const_Node(op, BETYPE_I4);
  for (uint32_t i = 0; i < count; ++i) kids[i + 1] = args[i];
  *call = *Make_Node_N(OP_MACHINE, count + 1, kids, call->line);
}

bool Expand_Builtin_Call(ND *call) {
  const Intrinsic_Variant *variant;
  const Intrinsic_Row *row = Match_Intrinsic_Call(call, &variant);
  if (!row) return false;
  const int32_t saved_line = Cur_Src_Line;
  Cur_Src_Line = call->line;
  if (variant) {
    expand_variant_call(call, *variant);
    Cur_Src_Line = saved_line;
    return true;
  }
  uint32_t nargs = call->nkids - 1;
  ND *args[8] = {};
  for (uint32_t i = 0; i < nargs && i < 8; ++i) args[i] = Kid(call, i + 1);
  if (nargs > 8) {
    SET_ERROR_SITE("builtin", 1);
    Internal_Error("Too many builtin args %d", (int)nargs);
  }
  if (has_flag(*row, 'k')) {
    // Whether objects of a size are always lock free: the sizes every
    // operation covers, for any object of that size (every such object is
    // aligned to it).
    int64_t size;
    if (!constant_of(args[0], &size)) {
      Error_At_Current_Pos("non-constant argument 1 to \"%s\"", row->name);
      Terminate_Compilation();
    }
    *call = *Make_Int_Const_Node(size == 1 || size == 2 || size == 4 || size == 8, BETYPE_I4);
    Cur_Src_Line = saved_line;
    return true;
  }
  if (row->operation < FIRST_MACHINE_OP) {
    // An ACIR operator: its operands are the argument values.
    ND *kids[8];
    for (uint32_t i = 0; i < nargs; ++i) kids[i] = value_of(args[i]);
    *call = *Make_Node_N(row->operation, nargs, kids, call->line);
  } else {
    // Address operands: the pointer zero-extended, the offset sign-extended.
    if (has_flag(*row, 'l') || has_flag(*row, 's') || has_flag(*row, 'a')) {
      const uint32_t first = has_flag(*row, 's') ? 1 : 0;
      // Base and offset; a prefetch hint may follow them.
      if (nargs < first + 2 || nargs > first + 3) {
        SET_ERROR_SITE("builtin", 2);
        Internal_Error("Too many builtin args %d", (int)nargs);
      }
      for (uint32_t i = first; i < first + 2; ++i) {
        const char c = row->shape[i + 1];
        const bool pointer = c == 'p' || c == 'P' || c == 'w' || c == 'W';
        ND *v = Fold_Node_1(pointer ? OP_COPY4Z : OP_COPY4S, value_of(args[i]), call->line);
        args[i] = Make_Node_1(TO_VAL, v, call->line);
      }
    }
    if (has_flag(*row, 'x')) {
      // The object's address (and the expected value's), zero-extended
      // like every computed address.
      for (uint32_t i = 0; i < nargs; ++i) {
        const char c = row->shape[i + 1];
        if (c == 'w' || c == 'W')
          args[i] = Make_Node_1(TO_VAL, Fold_Node_1(OP_COPY4Z, value_of(args[i]), call->line), call->line);
      }
    }
    if (has_flag(*row, 'Z')) {
      // Clearing stores a zero byte.
      args[2] = args[1];
      args[1] = Make_Node_1(TO_VAL, Make_Int_Const_Node(0, BETYPE_I4), call->line);
      nargs = 3;
    }
    if (has_flag(*row, 'c')) {
      // Compare-exchange: the loop is always the strong one, and a failed
      // comparison is ordered as the success order asks (never weaker than
      // the failure order): the weak flag and failure order only choose,
      // so they are dropped, also when known only at run time (as the
      // library's own wrappers pass them at -O0), unless computing them
      // does something.
      if (Has_Side_Effects(args[3]) || Has_Side_Effects(args[5]))
        subsystem_not_available("a compare-exchange whose weak flag or failure order has side effects");
      args[3] = args[4];
      nargs = 4;
    }
    ND *kids[9];
    kids[0] = Make_Int_Const_Node(row->operation, BETYPE_I4);
    for (uint32_t i = 0; i < nargs; ++i) kids[i + 1] = args[i];
    *call = *Make_Node_N(OP_MACHINE, nargs + 1, kids, call->line);
  }
  Cur_Src_Line = saved_line;
  return true;
}

TN *Irb_Intrinsic(ND *node, bool value_needed) {
  Position_Of p(node);
  int64_t mop = 0;
  if (node->nkids < 1 || !constant_of(Kid(node, 0), &mop)) {
    SET_ERROR_SITE("builtin", 3);
    Internal_Error("OP_MACHINE without its operation");
  }
  if (mop == MOP_constant_p) {
    // Answered here: 1 for an argument that is a constant, else 0; the
    // argument is not evaluated. Under -Xdelayconstp an argument without
    // effects is evaluated into the operation instead and the answer waits
    // for the optimiser (or the code generator) to know more.
    ND *arg = node->nkids == 2 ? value_of(Kid(node, 1)) : nullptr;
    const TY *ty = arg ? Tree_TY(arg) : nullptr;
    const bool delayed = arg && ctrl_num(CTRL_delayconstp) && !(ty && ty->kind == KIND_STRUCT) &&
                         Safe_To_Reevaluate(arg);
    if (!delayed) {
      TCON c;
      const bool known = node->nkids > 1 && Is_Const_Node(value_of(Kid(node, 1)), &c);
      return Irb_Expr(Make_Int_Const_Node(known ? 1 : 0, BETYPE_I4));
    }
    INS *ins = Gen_Op_INS(node, OP_MACHINE, nullptr, 4, true, false, 2, lit(mop), Irb_Expr(arg));
    Append_INS(ins);
    return ins->result;
  }
  for (uint32_t i = 1; i < node->nkids; ++i) Irb_Find_Call(value_of(Kid(node, i)));
  switch (mop) {
    case MOP_reg: case MOP_freg: case MOP_vreg: return register_read(node, (int)mop);
    case MOP_frame_address: case MOP_return_address: return frame_or_return_address(node, (int)mop);
    case MOP_setreg: case MOP_setfreg: case MOP_setvreg: return register_write(node, (int)mop);
  }
  if (TN *t = Irb_Vector_Intrinsic(node, (int)mop)) return t;
  Vmx_Shape shape;
  if (vmx_shape((int)mop, &shape)) return vmx_instruction(node, (int)mop, shape, value_needed);
  const Intrinsic_Row *row = Intrinsic_Row_Of_Operation((int)mop);
  if (!row) {
    std::string what = "the machine operation " + std::string(MD_Op_Name((int)mop)) + " as an intrinsic";
    subsystem_not_available(what.c_str());
  }
  if (has_flag(*row, 'b') || has_flag(*row, 'm')) return subword_access(node, *row, (int)mop);
  if (has_flag(*row, 'q')) return subword_compare_swap(node, *row, (int)mop);
  const int count = row->nopnds;
  if ((int)node->nkids - 1 > count) {
    Error_At_Current_Pos("Wrong number of parameters for intrinsic (should have %d)", count);
    Terminate_Compilation();
  }
  TN *ops[6] = {};
  for (int i = 1; i <= count; ++i) {
    if (i == count && has_flag(*row, 'o')) {
      // The __sync forms carry no memory order: theirs is the strongest.
      ops[i - 1] = order_operand(node, (uint32_t)i);
      continue;
    }
    if (i >= (int)node->nkids) {
      ops[i - 1] = lit(0);
      continue;
    }
    ND *arg = value_of(Kid(node, i));
    int64_t v;
    if (row->literals & (1u << (i - 1))) {
      if (!constant_of(arg, &v)) {
        Error_At_Current_Pos("intrinsic \"%s\" needs a constant as argument %d", row->name, i);
        Terminate_Compilation();
      }
      // A value the instruction's field cannot hold would be written as
      // some other field.
      int64_t low, high;
      if (scalar_literal_range((int)mop, i, &low, &high) && (v < low || v > high)) {
        Error_At_Current_Pos("argument %d of intrinsic \"%s\" must be a literal between %d and %d", i, row->name,
                             (int)low, (int)high);
        Terminate_Compilation();
      }
      if ((int)mop == MOP_dcbt3 && i == 3 && !touch_hint_allowed(v)) {
        Error_At_Current_Pos("argument 3 of intrinsic \"%s\" must be 0, 8 or 10", row->name);
        Terminate_Compilation();
      }
      ops[i - 1] = lit(v);
    } else {
      ops[i - 1] = Irb_Expr(arg);
    }
  }
  const bool no_value = has_flag(*row, 'n');
  if (no_value && value_needed) {
    const Op_Desc *d = Op_Desc_Of((int)mop);
    if (d && d->mnemonic) Error_At_Current_Pos("Intrinsic for instruction \"%s\" does not produce a value", d->mnemonic);
    else Error_At_Current_Pos("Intrinsic does not produce a value");
  }
  INS *ins = Gen_Op_INS(node, no_value ? OP_VMACHINE : OP_MACHINE, nullptr, row->size, true, false, count + 1,
                        lit(mop), ops[0], ops[1], ops[2], ops[3], ops[4]);
  Append_INS(ins);
  TN *r = ins->result;
  if (no_value) r->flags |= TN_DUMMY;
  if (has_flag(*row, 'l') || has_flag(*row, 's') || has_flag(*row, 'x') || has_flag(*row, 'V'))
    r->flags |= TN_VOLATILE;
  const char res = row->shape[0];
  if (res == 'f' || res == 'd') r->flags |= TN_FLOAT;
  else r->flags &= ~TN_FLOAT;
  return r;
}

TY *Intrinsic_Result_TY(const ND *node) {
  TCON c;
  if (node->nkids < 1 || !Is_Const_Node(Kid(const_cast<ND *>(node), 0), &c)) return BETYPE_TY(BETYPE_I4);
  const int mop = Targ_To_Host(c);
  switch (mop) {
    case MOP_reg: case MOP_ld: return BETYPE_TY(BETYPE_I8);
    case MOP_freg: return BETYPE_TY(BETYPE_R8);
    case MOP_vreg: return BETYPE_TY(BETYPE_V16);
    case MOP_frame_address: case MOP_return_address: return BETYPE_TY(BETYPE_U4);
  }
  if (TY *t = vmx_result_ty(node, mop)) return t;
  const Intrinsic_Row *row = Intrinsic_Row_Of_Operation(mop);
  return ty_of_letter(row ? row->shape[0] : 'i');
}

void Install_Intrinsic_Hooks() {
  Vector_Type_Hooks hooks{};
  hooks.machine_result = Intrinsic_Result_TY;
  Install_Vector_Type_Hooks(hooks);
}
