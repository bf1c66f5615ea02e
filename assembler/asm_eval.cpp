#include "assembler/asm_eval.h"

#include <cmath>
#include <cstring>

#include "assembler/asm_int128.h"
#include "assembler/asm_msg.h"
#include "assembler/asm_nametab.h"
#include "assembler/asm_section.h"

namespace daro {

namespace {

typedef unsigned __int128 u128;
const __int128 kInt128Max = __int128(~u128(0) >> 1);
const __int128 kInt128Min = -kInt128Max - 1;

int g_depth;

[[noreturn]] void Internal(int line) { AsmInternalCheck("asm_eval.cpp", line); }

uint32_t Promote(const AsmValue& a, const AsmValue& b) {
  if (a.type > kValDouble || b.type > kValDouble)
    AsmError("Can only perform operation on numerical values");
  if (a.type == kValDouble || b.type == kValDouble) return kValDouble;
  return a.type > b.type ? a.type : b.type;
}

// Rewrites a pool node into a constant.
AsmExpr* SetInt(AsmExpr* e, uint32_t type, __int128 x) {
  if (!ExpIsPoolNode(e)) e = ExpNewNode(EXP_CONST);
  e->kind = EXP_CONST;
  ValueSetInt(e->value, type, x);
  return e;
}

AsmExpr* SetDouble(AsmExpr* e, double d) {
  if (!ExpIsPoolNode(e)) e = ExpNewNode(EXP_CONST);
  e->kind = EXP_CONST;
  ValueSetDouble(e->value, d);
  return e;
}

AsmExpr* SetSection(AsmExpr* e, AsmSection* s, uint32_t offset) {
  if (!ExpIsPoolNode(e)) e = ExpNewNode(EXP_SECTION_OFFSET);
  e->kind = EXP_SECTION_OFFSET;
  e->section = s;
  e->offset = offset;
  return e;
}

bool IsIntConst(const AsmExpr* e) { return ExpIsInteger(e); }
bool IsSection(const AsmExpr* e) { return e->kind == EXP_SECTION_OFFSET; }
bool IsLabel(const AsmExpr* e) { return e->kind == EXP_SYMBOL && e->entry->kind == kNameLabel; }

// The low 32 bits of an integer constant (the least significant word).
uint32_t Low32(const AsmExpr* e) { return uint32_t(e->value.lo); }

__int128 I(const AsmExpr* e) { return ValueInt128(e->value); }

AsmExpr* Arith(AsmExpr* e, uint32_t kind) {
  AsmExpr* l = e->left;
  AsmExpr* r = e->right;
  uint32_t t = Promote(l->value, r->value);
  if (t == kValDouble) {
    double a = ValueToDouble(l->value), b = ValueToDouble(r->value);
    switch (kind) {
      case EXP_ADD: return SetDouble(e, a + b);
      case EXP_SUB: return SetDouble(e, a - b);
      case EXP_MUL: return SetDouble(e, a * b);
      case EXP_DIV: return SetDouble(e, a / b);
      default: Internal(__LINE__);
    }
  }
  __int128 a = I(l), b = I(r);
  switch (kind) {
    case EXP_ADD: return SetInt(e, t, __int128(u128(a) + u128(b)));
    case EXP_SUB: return SetInt(e, t, __int128(u128(a) - u128(b)));
    case EXP_MUL: return SetInt(e, t, __int128(u128(a) * u128(b)));
    case EXP_DIV:
    case EXP_REM: {
      Int128 x = Int128FromNative(a), y = Int128FromNative(b);
      bool zero = false;
      Int128 q = kind == EXP_DIV ? Int128Div(x, y, &zero) : Int128Rem(x, y, &zero);
      if (zero) AsmError(kind == EXP_DIV ? "Division by zero" : "Remainder by zero");
      return SetInt(e, t, Int128ToNative(q));
    }
    default: Internal(__LINE__);
  }
}

AsmExpr* Bitwise(AsmExpr* e) {
  AsmExpr* l = e->left;
  AsmExpr* r = e->right;
  uint32_t t = Promote(l->value, r->value);
  if (t == kValDouble) AsmError("Cannot perform bitwise operation on a floating point value");
  __int128 a = I(l), b = I(r);
  switch (e->kind) {
    case EXP_AND: return SetInt(e, t, a & b);
    case EXP_OR: return SetInt(e, t, a | b);
    default: return SetInt(e, t, a ^ b);
  }
}

AsmExpr* Compare(AsmExpr* e) {
  AsmExpr* l = e->left;
  AsmExpr* r = e->right;
  uint32_t t = Promote(l->value, r->value);
  bool result;
  if (t == kValDouble) {
    double a = ValueToDouble(l->value), b = ValueToDouble(r->value);
    switch (e->kind) {
      case EXP_EQ: result = a == b; break;
      case EXP_NE: result = a != b; break;
      case EXP_LT: result = a < b; break;
      case EXP_LE: result = a <= b; break;
      case EXP_GT: result = a > b; break;
      default: result = a >= b; break;
    }
  } else {
    __int128 a = I(l), b = I(r);
    switch (e->kind) {
      case EXP_EQ: result = a == b; break;
      case EXP_NE: result = a != b; break;
      case EXP_LT: result = a < b; break;
      case EXP_LE: result = a <= b; break;
      case EXP_GT: result = a > b; break;
      default: result = a >= b; break;
    }
  }
  return SetInt(e, kVal32, result ? 1 : 0);
}

AsmExpr* Shift(AsmExpr* e) {
  AsmExpr* l = e->left;
  AsmExpr* r = e->right;
  if (r->value.type == kValDouble) AsmError("Shift count must be an integer");
  if (l->value.type == kValDouble) AsmError("Can only shift integer values");
  if (l->value.type > kValDouble || r->value.type > kValDouble)
    AsmError("Can only perform operation on numerical values");
  // The count is read whole: cut to its low bits or taken modulo the width
  // it would shift by another amount than the one written (1<<200 is not
  // 1<<8), and a negative count has no meaning.
  bool left = e->kind == EXP_SHL;
  __int128 whole = I(r);
  if (whole < 0 || (left && whole > 127)) AsmError("Value out of range");
  int count = whole > 127 ? 128 : int(whole);
  __int128 v = I(l);
  uint32_t type = l->value.type;
  // A left shift past the width of its operand widens the result (1<<40 is
  // 2^40); the range check of the field that takes the value then refuses
  // what does not fit there.
  if (left && type == kVal32 && count >= 32) type = count < 64 ? kVal64 : kVal128;
  else if (left && type == kVal64 && count >= 64) type = kVal128;
  switch (type) {
    case kVal32: {
      int32_t x = int32_t(v);
      if (!left) return SetInt(e, kVal32, x >> (count > 31 ? 31 : count));
      return SetInt(e, kVal32, int32_t(uint32_t(x) << count));
    }
    case kVal64: {
      int64_t x = int64_t(v);
      if (!left) return SetInt(e, kVal64, x >> (count > 63 ? 63 : count));
      return SetInt(e, kVal64, int64_t(uint64_t(x) << count));
    }
    default: {
      Int128 x = Int128FromNative(v);
      return SetInt(e, kVal128, Int128ToNative(left ? Int128Shl(x, count) : Int128Shr(x, count)));
    }
  }
}

AsmExpr* Unary(AsmExpr* e) {
  AsmExpr* a = e->left;
  if (!ExpIsConst(a)) {
    return e;
  }
  if (a->value.type > kValDouble) AsmError("Can only perform operation on numerical values");
  bool fp = a->value.type == kValDouble;
  switch (e->kind) {
    case EXP_HIGH_ADJUSTED: {
      if (fp) AsmError("Cannot perform operation on a floating point value");
      uint32_t x = Low32(a);
      return SetInt(e, kVal32, int32_t(x + 0x8000u) >> 16);
    }
    case EXP_LOW: {
      if (fp) AsmError("Cannot perform operation on a floating point value");
      uint32_t x = Low32(a);
      if (a->value.type == kVal64) return SetInt(e, kVal32, int16_t(x & 0xFFFF));
      return SetInt(e, kVal32, x & 0xFFFF);
    }
    case EXP_GP_RELATIVE:
      AsmError("Cannot have a constant address that is GP relative");
    case EXP_NOT:
      if (fp) AsmError("Cannot perform bitwise operation on a floating point value");
      return SetInt(e, a->value.type, ~I(a));
    case EXP_LOGICAL_NOT:
      return SetInt(e, kVal32, ExpIsZero(a) ? 1 : 0);
    case EXP_NEGATE:
      if (fp) return SetDouble(e, -a->value.d);
      return SetInt(e, a->value.type, __int128(u128(0) - u128(I(a))));
    default:
      Internal(__LINE__);
  }
}

// k + c or k - c for two integer constants, promoted.
AsmExpr* FoldConst(uint32_t kind, AsmExpr* k, AsmExpr* c) {
  return ExpEvaluate(ExpNewBinary(kind, k, c));
}

AsmExpr* RelocAdd(AsmExpr* e) {
  AsmExpr* l = e->left;
  AsmExpr* r = e->right;
  // c + S and S + c.
  if (IsSection(l) && ExpIsConst(r)) {
    if (r->value.type == kValDouble) return e;
    return SetSection(e, l->section, l->offset + Low32(r));
  }
  if (IsSection(r) && ExpIsConst(l)) {
    if (l->value.type == kValDouble) return e;
    return SetSection(e, r->section, r->offset + Low32(l));
  }
  AsmExpr* c = IsIntConst(r) ? r : IsIntConst(l) ? l : nullptr;
  AsmExpr* x = c == r ? l : r;
  if (!c) return e;
  if (x->kind == EXP_ADD) {
    if (IsIntConst(x->right) && !ExpIsConst(x->left))
      return ExpNewBinary(EXP_ADD, x->left, FoldConst(EXP_ADD, x->right, c));
    if (IsIntConst(x->left) && !ExpIsConst(x->right))
      return ExpNewBinary(EXP_ADD, FoldConst(EXP_ADD, x->left, c), x->right);
  }
  if (x->kind == EXP_SUB && c == r) {
    // (A - k) + c = A - (k - c); (k - A) + c = (k + c) - A.
    if (IsIntConst(x->right) && !ExpIsConst(x->left))
      return ExpNewBinary(EXP_SUB, x->left, FoldConst(EXP_SUB, x->right, c));
    if (IsIntConst(x->left) && !ExpIsConst(x->right))
      return ExpNewBinary(EXP_SUB, FoldConst(EXP_ADD, x->left, c), x->right);
  }
  return e;
}

AsmExpr* RelocSub(AsmExpr* e) {
  AsmExpr* l = e->left;
  AsmExpr* r = e->right;
  if (IsSection(l) && ExpIsConst(r)) {
    if (r->value.type == kValDouble) return e;
    return SetSection(e, l->section, l->offset - Low32(r));
  }
  if (IsSection(l) && IsSection(r)) {
    if (l->section == r->section) return SetInt(e, kVal32, int32_t(l->offset - r->offset));
    return e;
  }
  if (IsLabel(l) && IsSection(r)) {
    NameEntry* a = l->entry;
    if (a->section == r->section && (a->flags & kSymLocal))
      return SetInt(e, kVal32, int32_t(a->offset - r->offset));
    return e;
  }
  if (IsSection(l) && IsLabel(r)) {
    NameEntry* b = r->entry;
    if (b->section == l->section) return SetInt(e, kVal32, int32_t(l->offset - b->offset));
    return e;
  }
  if (IsLabel(l) && IsLabel(r)) {
    if (l->entry->section == r->entry->section)
      return SetInt(e, kVal32, int32_t(l->entry->offset - r->entry->offset));
    return e;
  }
  if (IsIntConst(r)) {
    AsmExpr* x = l;
    if (x->kind == EXP_ADD) {
      if (IsIntConst(x->right) && !ExpIsConst(x->left))
        return ExpNewBinary(EXP_ADD, x->left, FoldConst(EXP_SUB, x->right, r));
      if (IsIntConst(x->left) && !ExpIsConst(x->right))
        return ExpNewBinary(EXP_ADD, FoldConst(EXP_SUB, x->left, r), x->right);
    }
    if (x->kind == EXP_SUB) {
      // (A - k) - c = A - (k + c); (k - A) - c = (k - c) - A.
      if (IsIntConst(x->right) && !ExpIsConst(x->left))
        return ExpNewBinary(EXP_SUB, x->left, FoldConst(EXP_ADD, x->right, r));
      if (IsIntConst(x->left) && !ExpIsConst(x->right))
        return ExpNewBinary(EXP_SUB, FoldConst(EXP_SUB, x->left, r), x->right);
    }
  }
  return e;
}

}  // namespace

double ValueToDouble(const AsmValue& v) {
  switch (v.type) {
    case kVal32: return double(int32_t(v.lo));
    case kVal64: return double(int64_t(v.lo));
    case kVal128: return Int128ToDouble(Int128FromNative(ValueInt128(v)));
    default: return v.d;
  }
}

bool ExpIsZero(const AsmExpr* e) {
  if (!ExpIsConst(e)) return false;
  if (e->value.type == kValDouble) return e->value.d == 0.0;
  return e->value.lo == 0 && e->value.hi == 0;
}

bool ExpIsOne(const AsmExpr* e) {
  if (!ExpIsConst(e)) return false;
  if (e->value.type == kValDouble) return e->value.d == 1.0;
  return e->value.lo == 1 && e->value.hi == 0;
}

void ExpToInt64(AsmExpr* e) {
  if (e->value.type == kVal32) e->value.type = kVal64;   // already sign-extended
}

void ExpToInt128(AsmExpr* e) {
  if (e->value.type == kVal32 || e->value.type == kVal64) e->value.type = kVal128;
}

void ExpToDouble(AsmExpr* e) {
  if (e->value.type != kValDouble) ValueSetDouble(e->value, ValueToDouble(e->value));
}

AsmExpr* ExpEvaluate(AsmExpr* e) {
  switch (e->kind) {
    case EXP_CONST:
    case EXP_REGISTER:
    case EXP_SECTION_OFFSET:
    case EXP_WRAPPED:
      return e;
    case EXP_SYMBOL:
      return ExpResolveSymbol(e);
    case EXP_HIGH_ADJUSTED:
    case EXP_LOW:
    case EXP_GP_RELATIVE:
    case EXP_NOT:
    case EXP_LOGICAL_NOT:
    case EXP_NEGATE:
      return Unary(e);
    case EXP_ADD:
    case EXP_SUB:
      if (ExpIsConst(e->left) && ExpIsConst(e->right)) return Arith(e, e->kind);
      return e->kind == EXP_ADD ? RelocAdd(e) : RelocSub(e);
    case EXP_MUL:
      if (ExpIsZero(e->left)) return e->left;
      if (ExpIsZero(e->right)) return e->right;
      if (ExpIsOne(e->left)) return e->right;
      if (ExpIsOne(e->right)) return e->left;
      if (ExpIsConst(e->left) && ExpIsConst(e->right)) return Arith(e, EXP_MUL);
      return e;
    case EXP_DIV:
      if (ExpIsZero(e->right)) AsmError("Division by zero");
      if (ExpIsOne(e->right)) return e->left;
      if (ExpIsConst(e->left) && ExpIsConst(e->right)) return Arith(e, EXP_DIV);
      return e;
    case EXP_REM:
      if (ExpIsZero(e->right)) AsmError("Remainder by zero");
      if (ExpIsConst(e->left) && ExpIsConst(e->right)) {
        if (e->left->value.type == kValDouble || e->right->value.type == kValDouble)
          AsmError("Can't use remainder operator with floating point operands");
        return Arith(e, EXP_REM);
      }
      return e;
    case EXP_AND:
    case EXP_OR:
    case EXP_XOR:
      if (ExpIsConst(e->left) && ExpIsConst(e->right)) return Bitwise(e);
      return e;
    case EXP_EQ:
    case EXP_NE:
    case EXP_LT:
    case EXP_LE:
    case EXP_GT:
    case EXP_GE:
      if (ExpIsConst(e->left) && ExpIsConst(e->right)) return Compare(e);
      return e;
    case EXP_SHL:
    case EXP_SHR:
      if (ExpIsConst(e->left) && ExpIsConst(e->right)) return Shift(e);
      return e;
    default:
      Internal(__LINE__);
  }
}

void ExpResetSimplifyDepth() { g_depth = 0; }

// Simplification depth: a self-referencing equate fails after 1000 levels.
// An error unwinds past the decrements; the depth is reset before every
// statement, patch and relocation.
AsmExpr* ExpSimplify(AsmExpr* e) {
  if (!e) return e;
  if (++g_depth > 1000) {
    g_depth = 0;
    AsmError("Expression is self-referencing. In infinite loop.");
  }
  AsmExpr* result;
  switch (e->kind) {
    case EXP_CONST:
    case EXP_REGISTER:
    case EXP_SECTION_OFFSET:
    case EXP_WRAPPED:
      result = e;
      break;
    case EXP_SYMBOL:
      result = ExpResolveSymbol(e);
      break;
    default: {
      if (e->kind >= kExpKindCount) Internal(__LINE__);
      // Fold into fresh pool nodes: the tree passed in (a patch's or a
      // symbol's stored expression) is never rewritten.
      AsmExpr* left = ExpSimplify(e->left);
      AsmExpr* right = e->kind >= EXP_ADD ? ExpSimplify(e->right) : nullptr;
      AsmExpr* n = e->kind >= EXP_ADD ? ExpNewBinary(e->kind, left, right)
                                      : ExpNewUnary(e->kind, left);
      result = ExpEvaluate(n);
      break;
    }
  }
  --g_depth;
  return result;
}

bool ExpLinearize(AsmExpr* e, int s, ExpLinear& out) {
  if (s != 1 && s != -1) Internal(__LINE__);
  switch (e->kind) {
    case EXP_CONST: {
      __int128 v;
      if (!ExpFitsRange(e, -__int128(0x80000000), __int128(0xFFFFFFFFu), &v)) return false;
      out.constant += s * int64_t(v);
      return true;
    }
    case EXP_SYMBOL: {
      if (s != 1) return false;
      NameEntry* a = e->entry;
      if (a->kind == kNameLabel && !(a->flags & kSymWeak) && out.negative &&
          out.negative->section == a->section) {
        out.constant += int64_t(a->offset) - int64_t(out.negative->offset);
        out.negative = nullptr;
        return true;
      }
      if (a->kind == kNameUndefined || a->kind == kNameExternal || a->kind == kNameLabel ||
          (a->kind == kNameExpression && ExpIsVisibleLabelAlias(a))) {
        if (out.positive) return false;
        out.positive = e;
        return true;
      }
      return false;
    }
    case EXP_SECTION_OFFSET: {
      if (s == -1) {
        if (out.positive && out.negative) return false;
        AsmExpr* p = out.positive;
        if (p && p->kind == EXP_SYMBOL && p->entry->section == e->section &&
            (p->entry->flags & kSymLocal) && !(p->entry->flags & kSymWeak) &&
            p->entry->kind == kNameLabel) {
          out.constant += int64_t(p->entry->offset) - int64_t(e->offset);
          out.positive = nullptr;
          out.negative = nullptr;
          return true;
        }
        if (!out.negative) {
          out.negative = e;
          return true;
        }
        return false;
      }
      if (out.positive) return false;
      out.positive = ExpPersist(e);
      return true;
    }
    case EXP_GP_RELATIVE:
      Internal(__LINE__);
    case EXP_ADD:
      return ExpLinearize(e->left, s, out) && ExpLinearize(e->right, s, out);
    case EXP_SUB:
      return ExpLinearize(e->left, s, out) && ExpLinearize(e->right, -s, out);
    default:
      return false;
  }
}

bool ExpFitsRange(const AsmExpr* e, __int128 lo, __int128 hi, __int128* out) {
  if (!ExpIsConst(e)) return false;
  if (e->value.type == kValDouble) {
    double d = e->value.d;
    if (!(d >= double(lo) && d < double(hi) + 1.0)) return false;
    if (out) *out = __int128(std::trunc(d));
    return true;
  }
  if (e->value.type > kValDouble) Internal(__LINE__);
  __int128 x = I(e);
  if (x < lo || x > hi) return false;
  if (out) *out = x;
  return true;
}

__int128 ExpTakeRange(const AsmExpr* e, __int128 lo, __int128 hi) {
  __int128 v;
  if (!ExpFitsRange(e, lo, hi, &v)) AsmError("Value out of range");
  return v;
}

bool ExpGetInteger(const AsmExpr* e, uint32_t* out) {
  __int128 v;
  if (!ExpFitsRange(e, -__int128(0x80000000), __int128(0xFFFFFFFFu), &v)) return false;
  if (out) *out = uint32_t(v);
  return true;
}

uint32_t ExpTakeEither32(const AsmExpr* e) {
  uint32_t v;
  if (!ExpGetInteger(e, &v)) AsmError("Value out of range");
  return v;
}

#define ASM_RANGE_DEF(Name, Type, LO, HI)                               \
  bool ExpFits##Name(const AsmExpr* e, Type* out) {                    \
    __int128 v;                                                        \
    if (!ExpFitsRange(e, __int128(LO), __int128(HI), &v)) return false; \
    if (out) *out = Type(v);                                           \
    return true;                                                       \
  }                                                                    \
  Type ExpTake##Name(const AsmExpr* e) { return Type(ExpTakeRange(e, __int128(LO), __int128(HI))); }

ASM_RANGE_DEF(U5, uint32_t, 0, 31)
ASM_RANGE_DEF(S5, int32_t, -16, 15)
ASM_RANGE_DEF(Either8, uint32_t, -128, 255)
ASM_RANGE_DEF(U8, uint32_t, 0, 255)
ASM_RANGE_DEF(S8, int32_t, -128, 127)
ASM_RANGE_DEF(S11, int32_t, -1024, 1023)
ASM_RANGE_DEF(U15, uint32_t, 0, 32767)
ASM_RANGE_DEF(Either16, uint32_t, -32768, 65535)
ASM_RANGE_DEF(U16, uint32_t, 0, 65535)
ASM_RANGE_DEF(S16, int32_t, -32768, 32767)
ASM_RANGE_DEF(U32, uint32_t, 0, 0xFFFFFFFFll)
ASM_RANGE_DEF(S32, int32_t, -0x80000000ll, 0x7FFFFFFFll)
ASM_RANGE_DEF(Either64, uint64_t, INT64_MIN, u128(UINT64_MAX))
ASM_RANGE_DEF(U64, uint64_t, 0, u128(UINT64_MAX))
ASM_RANGE_DEF(S64, int64_t, INT64_MIN, INT64_MAX)
#undef ASM_RANGE_DEF

bool ExpFitsS12(const AsmExpr* e, int32_t* out) {
  if (ExpIsConst(e) && e->value.type == kVal128) Internal(__LINE__);
  __int128 v;
  if (!ExpFitsRange(e, -2048, 2047, &v)) return false;
  if (out) *out = int32_t(v);
  return true;
}

int32_t ExpTakeS12(const AsmExpr* e) {
  int32_t v;
  if (!ExpFitsS12(e, &v)) AsmError("Value out of range");
  return v;
}

namespace {
const double kTwo127 = std::ldexp(1.0, 127);
const double kTwo128 = std::ldexp(1.0, 128);

bool Fits128(const AsmExpr* e, __int128* out, bool allow_negative, double dlo, double dhi) {
  if (!ExpIsConst(e)) return false;
  if (e->value.type == kValDouble) {
    double d = e->value.d;
    if (!(d >= dlo && d < dhi)) return false;
    if (out) *out = Int128ToNative(Int128FromDouble(std::trunc(d)));
    return true;
  }
  __int128 x = I(e);
  if (!allow_negative && x < 0) return false;
  if (out) *out = x;
  return true;
}
}  // namespace

bool ExpFitsEither128(const AsmExpr* e, __int128* out) { return Fits128(e, out, true, -kTwo127, kTwo128); }
bool ExpFitsU128(const AsmExpr* e, __int128* out) { return Fits128(e, out, false, 0.0, kTwo128); }
bool ExpFitsS128(const AsmExpr* e, __int128* out) { return Fits128(e, out, true, -kTwo127, kTwo127); }

bool ExpFitsS16Aligned(const AsmExpr* e, int32_t* out) {
  if (!ExpIsConst(e) || e->value.type != kVal32) Internal(__LINE__);
  int32_t v = int32_t(e->value.lo);
  if (v < -32768 || v > 32767 || (v & 3)) return false;
  if (out) *out = v;
  return true;
}

bool ExpFitsU16Aligned(const AsmExpr* e, uint32_t* out) {
  if (!ExpIsConst(e) || e->value.type != kVal32) Internal(__LINE__);
  int32_t v = int32_t(e->value.lo);
  if (v < 0 || v > 65535 || (v & 3)) return false;
  if (out) *out = uint32_t(v);
  return true;
}

int32_t ExpTakeS16Aligned(const AsmExpr* e) {
  int32_t v;
  if (!ExpFitsS16Aligned(e, &v)) AsmError("Value out of range");
  return v;
}

uint32_t ExpTakeU16Aligned(const AsmExpr* e) {
  uint32_t v;
  if (!ExpFitsU16Aligned(e, &v)) AsmError("Value out of range");
  return v;
}

float ExpToFloatBits(const AsmExpr* e) {
  double d = ValueToDouble(e->value);
  float f = float(d);
  // A finite value beyond the single format would become an infinity.
  if (std::isfinite(d) && std::isinf(f)) AsmError("Value out of range");
  return f;
}
double ExpToDoubleBits(const AsmExpr* e) { return ValueToDouble(e->value); }

}  // namespace daro
