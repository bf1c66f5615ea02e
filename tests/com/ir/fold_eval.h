// A small reference evaluator of integer trees over target constants,
// written apart from the folder so that a folded tree can be checked
// against the tree it came from.
//
// Every value is held as the bits of its node's element type, sign- or
// zero-extended to 64 bits by that type (an I2 value is its low 16 bits,
// sign-extended).  Arithmetic wraps; shifts by a count of at least the
// operand's width (the count read unsigned) give 0, or the sign for an
// arithmetic right shift; the most negative value divided by -1 is
// itself and its remainder 0.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"

namespace fold_eval {

// The caller binds each variable by its symbol before evaluating. A failed evaluation returns 0,
// which is also a valid value, so `error` has to be looked at before the result is used.
struct Env {
  std::map<const ST *, uint64_t> vars;
  std::string error;  // set when a node cannot be evaluated
};

// Types narrower than 32 bits are computed in 32, which their extended values allow.
inline int width_of(int betype) { return BETYPE_Is_64(betype) ? 64 : 32; }

// Brings a raw result back to the form described above. For example, 0xffff becomes -1 in all 64
// bits as I2 but 65535 as U2. Types not listed pass through unchanged.
inline uint64_t normalize(uint64_t v, int betype) {
  switch (betype) {
    case BETYPE_I1: return (uint64_t)(int64_t)(int8_t)v;
    case BETYPE_I2: return (uint64_t)(int64_t)(int16_t)v;
    case BETYPE_I4: return (uint64_t)(int64_t)(int32_t)v;
    case BETYPE_U1: return v & 0xff;
    case BETYPE_U2: return v & 0xffff;
    case BETYPE_U4: return v & 0xffffffffu;
    default: return v;
  }
}

// A node without a usable type is treated as I4.
inline int betype_of(const ND *t) {
  int b = Tree_BETYPE(t);
  return b == BETYPE_BAD ? BETYPE_I4 : b;
}

// At width 32 the sign comes from bit 31 and the upper half is ignored, so 0xffffffff reads as -1.
inline int64_t as_signed(uint64_t v, int width) {
  return width == 64 ? (int64_t)v : (int64_t)(int32_t)v;
}
inline uint64_t as_unsigned(uint64_t v, int width) { return width == 64 ? v : (v & 0xffffffffu); }

uint64_t eval(const ND *t, Env &env);

// The count is widened by its own type, not by that of the operand: an I4 count of -1 becomes
// 4294967295 and so counts as too large.
inline uint64_t shift(int op, uint64_t a, int a_type, uint64_t count, int count_type) {
  const int w = width_of(a_type);
  const uint64_t c = as_unsigned(count, width_of(count_type));
  switch (op) {
    case OP_LSHL: case OP_ASHL:
      // The range is tested first because C++ leaves a shift by 64 or more undefined on a 64-bit
      // value.
      return c >= (uint64_t)w ? 0 : as_unsigned(a << c, w);
    case OP_LSHR:
      // Masked before shifting so that extended sign bits do not move down: an I4 -1 shifted by 4
      // gives 0x0fffffff.
      return c >= (uint64_t)w ? 0 : as_unsigned(a, w) >> c;
    default: {
      int64_t s = as_signed(a, w);
      // Capping the count at w - 1 leaves copies of the sign: -8 shifted by 40 at width 32 is
      // shifted by 31 and gives -1.
      return (uint64_t)(s >> (c >= (uint64_t)w ? w - 1 : (int)c));
    }
  }
}

// Rotates left and keeps bits mb to me, where bit 0 is the most significant. If mb exceeds me the
// mask wraps round: mb 30 and me 1 give 0xc0000003. All three numbers must lie in 0 to 31.
inline uint64_t rlinm(uint32_t x, unsigned sh, unsigned mb, unsigned me) {
  // A rotation by 0 is taken apart because x >> 32 would be undefined.
  uint32_t r = sh ? (x << sh | x >> (32 - sh)) : x;
  uint32_t from_mb = 0xffffffffu >> mb, to_me = 0xffffffffu << (31 - me);
  return r & (mb <= me ? (from_mb & to_me) : (from_mb | to_me));
}

// Evaluates recursively, each operator normalizing its result where the type matters. Kids are
// evaluated through the lambda only where a case asks for them, so an operand that is not needed
// cannot cause an error.
inline uint64_t eval(const ND *t, Env &env) {
  if (!env.error.empty()) return 0;
  const int op = t->opcode;
  const int rt = betype_of(t);
  auto kid = [&](uint32_t i) { return eval(&t->kids[i], env); };
  auto kt = [&](uint32_t i) { return betype_of(&t->kids[i]); };
  auto fail = [&](const char *why) {
    env.error = std::string(why) + " " + Op_Name(op);
    return (uint64_t)0;
  };
  TCON c;
  if (t->nkids == 0) {
    if (op == TK_ID) {
      auto it = env.vars.find(t->st);
      if (it == env.vars.end()) return fail("unbound variable");
      return normalize(it->second, rt);
    }
    if (Is_Const_Node(t, &c)) {
      if (!BETYPE_Is_Integer(c.betype)) return fail("non-integer constant");
      // value[1] is the high word and value[0] the low one. Normalizing by the constant's own type
      // drops or rebuilds the high half of narrow constants.
      return normalize((uint64_t)c.value[1] << 32 | c.value[0], c.betype) ;
    }
    if (op == TO_NOOP) return 0;
    return fail("leaf");
  }
  switch (op) {
    case TO_TAS:
      // This cast has the type as kid 0 and the value as kid 1, while the casts below hold the
      // value in kid 0.
      return normalize(kid(1), rt);
    case TO_TAS_INT: case TO_TAS_LOG: case TO_TAS_I1: case TO_TAS_I2: case TO_TAS_L1: case TO_TAS_L2:
    case TO_TAS_I8: case TO_TAS_L8: case OP_COPY4S: case OP_COPY4Z: case TO_PAREN:
      return normalize(kid(0), rt);
    case OP_SEXT12: case OP_SEXT14: case OP_SEXT18:
      return normalize((uint64_t)(int64_t)(int8_t)kid(0), rt);
    case OP_SEXT24: case OP_SEXT28:
      return normalize((uint64_t)(int64_t)(int16_t)kid(0), rt);
    case OP_SEXT48:
      return normalize((uint64_t)(int64_t)(int32_t)kid(0), rt);
    case OP_ZEXT12: case OP_ZEXT14: case OP_ZEXT18:
      return normalize(kid(0) & 0xff, rt);
    case OP_ZEXT24: case OP_ZEXT28:
      return normalize(kid(0) & 0xffff, rt);
    case OP_ZEXT48:
      return normalize(kid(0) & 0xffffffffu, rt);
    case OP_IADD: case OP_UADD: return normalize(kid(0) + kid(1), rt);
    case OP_ISUB: case OP_USUB: return normalize(kid(0) - kid(1), rt);
    // Unsigned arithmetic wraps without undefined behaviour, and the low bits of a product do not
    // depend on signedness, so one case serves both opcodes.
    case OP_IMPY: case OP_UMPY: return normalize(kid(0) * kid(1), rt);
    case OP_INEGATE: return normalize(0 - kid(0), rt);
    case OP_BNOT: return normalize(~kid(0), rt);
    case OP_BAND: return normalize(kid(0) & kid(1), rt);
    case OP_BOR: return normalize(kid(0) | kid(1), rt);
    case OP_BXOR: return normalize(kid(0) ^ kid(1), rt);
    case OP_BANDN: return normalize(kid(0) & ~kid(1), rt);
    case OP_BORN: return normalize(kid(0) | ~kid(1), rt);
    case OP_BXORN: return normalize(kid(0) ^ ~kid(1), rt);
    case OP_IDIV: case OP_IMOD: case OP_UDIV: case OP_UMOD: {
      const int w = width_of(rt);
      uint64_t a = kid(0), b = kid(1);
      if (as_unsigned(b, w) == 0) return fail("division by zero");
      if (op == OP_UDIV) return normalize(as_unsigned(a, w) / as_unsigned(b, w), rt);
      if (op == OP_UMOD) return normalize(as_unsigned(a, w) % as_unsigned(b, w), rt);
      int64_t sa = as_signed(a, w), sb = as_signed(b, w);
      const int64_t smin = w == 64 ? INT64_MIN : INT32_MIN;
      // INT64_MIN / -1 overflows in C++, so this pair is answered before the division is reached.
      if (sa == smin && sb == -1) return normalize(op == OP_IDIV ? (uint64_t)sa : 0, rt);
      return normalize((uint64_t)(op == OP_IDIV ? sa / sb : sa % sb), rt);
    }
    case OP_LSHL: case OP_ASHL: case OP_LSHR: case OP_ASHR:
      // The width comes from the shifted operand's type, not from the result type, which is
      // applied only afterwards.
      return normalize(shift(op, kid(0), kt(0), kid(1), kt(1)), rt);
    case OP_RLINM:
      return normalize(rlinm((uint32_t)kid(0), (unsigned)kid(1) & 31, (unsigned)kid(2) & 31, (unsigned)kid(3) & 31), rt);
    case OP_ILT: case OP_IGT: case OP_ILE: case OP_IGE: case OP_IEQ: case OP_INE:
    case OP_ULT: case OP_UGT: case OP_ULE: case OP_UGE: {
      // One 64-bit operand makes the whole comparison 64 bits wide.
      const int w = width_of(kt(0)) == 64 || width_of(kt(1)) == 64 ? 64 : 32;
      uint64_t a = kid(0), b = kid(1);
      int64_t sa = as_signed(a, w), sb = as_signed(b, w);
      uint64_t ua = as_unsigned(a, w), ub = as_unsigned(b, w);
      bool r = false;
      switch (op) {
        case OP_ILT: r = sa < sb; break;
        case OP_IGT: r = sa > sb; break;
        case OP_ILE: r = sa <= sb; break;
        case OP_IGE: r = sa >= sb; break;
        // Equality compares the masked values, so at width 32 an I4 -1 equals a U4 0xffffffff
        // although their extended forms differ.
        case OP_IEQ: r = ua == ub; break;
        case OP_INE: r = ua != ub; break;
        case OP_ULT: r = ua < ub; break;
        case OP_UGT: r = ua > ub; break;
        case OP_ULE: r = ua <= ub; break;
        default: r = ua >= ub; break;
      }
      return r ? 1 : 0;
    }
    // If the first operand is 0 the second is not evaluated, so a division by zero there sets no
    // error.
    case TO_CFAND: return kid(0) != 0 && kid(1) != 0 ? 1 : 0;
    case TO_CFOR: return kid(0) != 0 || kid(1) != 0 ? 1 : 0;
    case TO_CFNOT: return kid(0) == 0 ? 1 : 0;
    // Only the chosen arm is evaluated.
    case TO_SELECT: return normalize(kid(0) != 0 ? kid(1) : kid(2), rt);
    // Evaluated only for the error it may set, since the value is dropped.
    case TO_JUST_EXPR: kid(0); return 0;
    case TO_COMMA: {
      uint64_t v = 0;
      // Kids run from left to right, and the last one gives the value.
      for (uint32_t i = 0; i < t->nkids; ++i) v = kid(i);
      return v;
    }
    default:
      return fail("no evaluation for");
  }
}

}  // namespace fold_eval
