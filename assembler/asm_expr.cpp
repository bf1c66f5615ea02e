#include "assembler/asm_expr.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "assembler/asm_data.h"
#include "assembler/asm_eval.h"
#include "assembler/asm_input.h"
#include "assembler/asm_msg.h"
#include "assembler/asm_nametab.h"
#include "assembler/asm_pool.h"
#include "assembler/asm_section.h"
#include "assembler/asm_symdir.h"

namespace daro {

namespace {

AsmExpr g_pool[kExpPoolSize];
int g_pool_used;
int g_nesting;   // ExpParse calls under way

typedef unsigned __int128 u128;

AsmExpr* Binary(uint32_t kind, AsmExpr* l, AsmExpr* r) { return ExpNewBinaryEval(kind, l, r); }

AsmExpr* ParseShift() {
  AsmExpr* l = ExpParse();
  for (;;) {
    uint32_t kind;
    if (g_cursor[0] == '<' && g_cursor[1] == '<') kind = EXP_SHL;
    else if (g_cursor[0] == '>' && g_cursor[1] == '>') kind = EXP_SHR;
    else return l;
    g_cursor += 2;
    SkipBlank();
    l = Binary(kind, l, ExpParse());
  }
}

// The bitwise operators bind tighter than '*' and '/'.
AsmExpr* ParseBitwise() {
  AsmExpr* l = ParseShift();
  for (;;) {
    uint32_t kind;
    switch (*g_cursor) {
      case '&': kind = EXP_AND; break;
      case '|': kind = EXP_OR; break;
      case '^': kind = EXP_XOR; break;
      default: return l;
    }
    ++g_cursor;
    SkipBlank();
    l = Binary(kind, l, ParseShift());
  }
}

AsmExpr* ParseMultiplicative() {
  AsmExpr* l = ParseBitwise();
  for (;;) {
    uint32_t kind;
    if (*g_cursor == '*') kind = EXP_MUL;
    else if (*g_cursor == '/') kind = EXP_DIV;
    else return l;
    ++g_cursor;
    SkipBlank();
    l = Binary(kind, l, ParseBitwise());
  }
}

AsmExpr* ParseAdditive() {
  AsmExpr* l = ParseMultiplicative();
  for (;;) {
    uint32_t kind;
    if (*g_cursor == '+') kind = EXP_ADD;
    else if (*g_cursor == '-') kind = EXP_SUB;
    else return l;
    ++g_cursor;
    SkipBlank();
    l = Binary(kind, l, ParseMultiplicative());
  }
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

// A floating constant read from a position: the longest decimal prefix.
AsmExpr* ParseFloatAt(const char* from) {
  char* end = nullptr;
  errno = 0;
  double d = std::strtod(from, &end);
  if (end == from) d = 0.0;
  // A number too large for a double is not silently an infinity.
  if (errno == ERANGE && std::isinf(d)) AsmError("Value out of range");
  g_cursor = const_cast<char*>(end > from ? end : from);
  SkipBlank();
  return ExpNewDouble(d);
}

AsmExpr* LocalLabelReference(char* start) {
  g_cursor = start;
  char* p = start;
  while (IsIdChar(*p)) ++p;
  AsmName* name = CoreLocalLabelRef(start, unsigned(p - start));
  g_cursor = p;
  SkipBlank();
  return ExpResolveSymbol(ExpNewSymbolRef(NametabLookupName(name)));
}

AsmExpr* ParseHex() {
  char* p = g_cursor + 2;
  if (!IsHexDigit(*p)) AsmError("Error in hex constant");
  uint32_t v32 = 0;
  u128 v = 0;
  bool wide = false;
  while (IsHexDigit(*p)) {
    int d = HexValue(*p++);
    if (!wide && v32 < 0x10000000u) {
      v32 = v32 * 16 + uint32_t(d);
    } else {
      if (!wide) v = v32;
      wide = true;
      // Digits past 128 bits would push the high ones out unseen.
      if (v >> 124) AsmError("Value out of range");
      v = (v << 4) | u128(d);
    }
  }
  if (*p == '_') {
    // Four groups of 32 bits, most significant first.
    if (wide && v > 0xFFFFFFFFu) AsmError("Value out of range");
    uint32_t w[4];
    w[0] = wide ? uint32_t(v) : v32;
    for (int g = 1; g < 4; ++g) {
      if (*p != '_') AsmError("Error in hex constant");
      ++p;
      if (!IsHexDigit(*p)) AsmError("Error in hex constant");
      uint32_t word = 0;
      while (IsHexDigit(*p)) {
        if (word >> 28) AsmError("Value out of range");
        word = word * 16 + uint32_t(HexValue(*p++));
      }
      w[g] = word;
    }
    if (*p == '_') AsmError("Error in hex constant");
    g_cursor = p;
    SkipBlank();
    return ExpNewInt128(w[0], w[1], w[2], w[3]);
  }
  g_cursor = p;
  SkipBlank();
  if (!wide) return ExpNewInt32(int32_t(v32));
  return ExpNewInt128Value(__int128(v));
}

AsmExpr* ParseNumber() {
  char* start = g_cursor;
  char c1 = start[1];
  if (start[0] == '0') {
    if (c1 == 'x' || c1 == 'X') return ParseHex();
    if (c1 == 'B' || (c1 == 'b' && (start[2] == '0' || start[2] == '1'))) {
      char* p = start + 2;
      if (*p != '0' && *p != '1') AsmError("Error in binary constant");
      char* q = p;
      while (*q == '0' || *q == '1') ++q;
      if (*q == '.' || *q == 'E' || *q == 'e') {
        g_cursor = p;
        return ParseFloatAt(p);
      }
      if (*q == 'B' || *q == 'F' || *q == 'b' || *q == 'f') return LocalLabelReference(start);
      u128 v = 0;
      for (char* d = p; d < q; ++d) {
        if (v >> 127) AsmError("Value out of range");
        v = (v << 1) | u128(*d - '0');
      }
      g_cursor = q;
      SkipBlank();
      if (q - p <= 31) return ExpNewInt32(int32_t(uint32_t(v)));
      return ExpNewInt128Value(__int128(v));
    }
    if ((c1 && std::strchr("DEFGdegr", c1)) ||
        (c1 == 'f' && (g_char_class[static_cast<unsigned char>(start[2])] & kClassFloat))) {
      g_cursor = start + 2;
      return ParseFloatAt(start + 2);
    }
  }
  char* q = start;
  while (IsDigit(*q)) ++q;
  if (*q == '.' || *q == 'E' || *q == 'e') return ParseFloatAt(start);
  if (*q == 'B' || *q == 'F' || *q == 'b' || *q == 'f') return LocalLabelReference(start);
  g_cursor = q;
  SkipBlank();
  if (q - start <= 9) {
    uint32_t v = 0;
    for (char* d = start; d < q; ++d) v = v * 10 + uint32_t(*d - '0');
    return ExpNewInt32(int32_t(v));
  }
  u128 v = 0;
  const u128 most = ~u128(0);
  for (char* d = start; d < q; ++d) {
    const unsigned digit = unsigned(*d - '0');
    if (v > (most - digit) / 10) AsmError("Value out of range");
    v = v * 10 + digit;
  }
  return ExpNewInt128Value(__int128(v));
}

AsmExpr* ParseCharConstant() {
  char delim = *g_cursor++;
  u128 v = 0;
  for (;;) {
    char c = *g_cursor;
    if (c == 0) break;
    if (c == delim) {
      if (g_cursor[1] == delim) {
        g_cursor += 2;
        if (v >> 120) AsmError("Value out of range");
        v = (v << 8) | u128(static_cast<unsigned char>(delim));
        continue;
      }
      ++g_cursor;
      break;
    }
    int code;
    if (c == '\\') {
      ++g_cursor;
      code = GnuStringEscape();
    } else {
      code = static_cast<unsigned char>(c);
      ++g_cursor;
    }
    // More than 16 characters would push the first ones out unseen.
    if (v >> 120) AsmError("Value out of range");
    v = (v << 8) | u128(code & 0xFF);
  }
  SkipBlank();
  return ExpNewInt128Value(__int128(v));
}

}  // namespace

__int128 ValueInt128(const AsmValue& v) { return __int128((u128(v.hi) << 64) | u128(v.lo)); }

void ValueSetInt(AsmValue& v, uint32_t type, __int128 x) {
  if (type == kVal32) x = int32_t(x);
  else if (type == kVal64) x = int64_t(x);
  v.type = type;
  v.lo = uint64_t(x);
  v.hi = uint64_t(u128(x) >> 64);
}

void ValueSetDouble(AsmValue& v, double d) {
  v.type = kValDouble;
  v.hi = 0;
  v.d = d;
}

void ExpResetPool() {
  g_pool_used = 0;
  g_nesting = 0;
  ExpResetSimplifyDepth();
}

bool ExpIsPoolNode(const AsmExpr* e) { return e >= g_pool && e < g_pool + kExpPoolSize; }

AsmExpr* ExpNewNode(uint32_t kind) {
  if (g_pool_used >= kExpPoolSize) AsmError("Expression too complex");
  AsmExpr* e = &g_pool[g_pool_used++];
  std::memset(e, 0, sizeof *e);
  e->kind = kind;
  return e;
}

AsmExpr* ExpNewUnary(uint32_t kind, AsmExpr* operand) {
  AsmExpr* e = ExpNewNode(kind);
  e->left = operand;
  return e;
}

AsmExpr* ExpNewBinary(uint32_t kind, AsmExpr* left, AsmExpr* right) {
  AsmExpr* e = ExpNewNode(kind);
  e->left = left;
  e->right = right;
  return e;
}

AsmExpr* ExpNewBinaryEval(uint32_t kind, AsmExpr* left, AsmExpr* right) {
  return ExpEvaluate(ExpNewBinary(kind, left, right));
}

AsmExpr* ExpNegate(AsmExpr* operand) { return ExpEvaluate(ExpNewUnary(EXP_NEGATE, operand)); }

AsmExpr* ExpNewSymbolRef(NameEntry* entry) {
  AsmExpr* e = ExpNewNode(EXP_SYMBOL);
  e->entry = entry;
  return e;
}

AsmExpr* ExpNewSectionOffset(AsmSection* section, uint32_t offset) {
  AsmExpr* e = ExpNewNode(EXP_SECTION_OFFSET);
  e->section = section;
  e->offset = offset;
  return e;
}

AsmExpr* ExpNewValue(const AsmValue& value) {
  AsmExpr* e = ExpNewNode(EXP_CONST);
  e->value = value;
  return e;
}

AsmExpr* ExpNewInt32(int32_t value) {
  AsmExpr* e = ExpNewNode(EXP_CONST);
  ValueSetInt(e->value, kVal32, value);
  return e;
}

AsmExpr* ExpNewInt64(uint32_t low, uint32_t high) {
  AsmExpr* e = ExpNewNode(EXP_CONST);
  ValueSetInt(e->value, kVal64, int64_t((uint64_t(high) << 32) | low));
  return e;
}

AsmExpr* ExpNewInt128Value(__int128 x) {
  AsmExpr* e = ExpNewNode(EXP_CONST);
  // 128 bits unless the upper half is zero or the sign extension of bit 63;
  // the 32-bit test looks at the low 64 bits only.
  int64_t low = int64_t(x);
  uint64_t upper = uint64_t(u128(x) >> 64);
  uint32_t type;
  if (upper != 0 && !(upper == ~uint64_t(0) && low < 0)) type = kVal128;
  else if (int64_t(int32_t(low)) == low) type = kVal32;
  else type = kVal64;
  ValueSetInt(e->value, type, x);
  return e;
}

AsmExpr* ExpNewInt128(uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3) {
  u128 v = (u128(w0) << 96) | (u128(w1) << 64) | (u128(w2) << 32) | u128(w3);
  return ExpNewInt128Value(__int128(v));
}

AsmExpr* ExpNewDouble(double value) {
  AsmExpr* e = ExpNewNode(EXP_CONST);
  ValueSetDouble(e->value, value);
  return e;
}

AsmExpr* ExpLocationCounter() {
  return ExpNewSectionOffset(g_current_section, g_current_section->size);
}

bool ExpIsVisibleLabelAlias(const NameEntry* entry) {
  if (!(entry->flags & (kSymWeak | kSymGlobal))) return false;
  const NameEntry* e = entry;
  for (int depth = 0; depth < 64; ++depth) {
    if (e->kind != kNameExpression || !e->expr || e->expr->kind != EXP_SYMBOL || !e->expr->entry) return false;
    e = e->expr->entry;
    if (e->kind == kNameLabel) return true;
  }
  return false;
}

AsmExpr* ExpResolveSymbol(AsmExpr* e) {
  NameEntry* entry = e->entry;
  if (entry->kind == kNameExpression && ExpIsVisibleLabelAlias(entry)) return e;
  switch (entry->kind) {
    case kNameOperation: AsmError("Illegal use of opcode in expression");
    case kNameRegister: {
      AsmExpr* r = ExpNewNode(EXP_REGISTER);
      r->reg = entry->reg;
      return r;
    }
    case kNameSection: return ExpNewSectionOffset(entry->section, 0);
    case kNameMacro: AsmError("Illegal use of macro in expression");
    case kNameConstant:
    case kNameConstant8:
      if (entry->value.type > kValDouble) AsmInternalCheck("asm_expr.cpp", __LINE__);
      return ExpNewValue(entry->value);
    case kNameMacroParam: AsmError("Illegal use of macro parameter in expression");
    case kNameText: AsmError("Illegal use of string in expression");
    case kNameRegisterPool: AsmError("Illegal use of register pool in expression");
    case kNameExpression: return ExpSimplify(entry->expr);
    default:
      if (entry->kind > kNameExpression) AsmInternalCheck("asm_expr.cpp", __LINE__);
      return e;
  }
}

namespace {

AsmExpr* ParseOperand();

}  // namespace

AsmExpr* ExpParse() {
  // An error unwinds past the decrement; the count starts again at 0 with
  // the next statement's pool.
  if (++g_nesting > kExpMaxNesting) AsmError("Expression too complex");
  AsmExpr* e = ParseOperand();
  --g_nesting;
  return e;
}

namespace {

AsmExpr* ParseOperand() {
  char c = *g_cursor;
  if (c == '.' && !IsIdChar(g_cursor[1])) {
    ++g_cursor;
    SkipBlank();
    return ExpLocationCounter();
  }
  if (IsIdStart(c)) {
    AsmName* name = NametabLexName();
    return ExpResolveSymbol(ExpNewSymbolRef(NametabLookupName(name)));
  }
  if (IsDigit(c)) return ParseNumber();
  switch (c) {
    case '!':
    case '-':
    case '~': {
      ++g_cursor;
      SkipBlank();
      AsmExpr* operand = ExpParse();
      uint32_t kind = c == '!' ? EXP_LOGICAL_NOT : c == '-' ? EXP_NEGATE : EXP_NOT;
      return ExpEvaluate(ExpNewUnary(kind, operand));
    }
    case '+':
      ++g_cursor;
      SkipBlank();
      return ExpParse();
    case '"':
    case '\'':
      return ParseCharConstant();
    case '(': {
      ++g_cursor;
      SkipBlank();
      AsmExpr* e = ExpParseComparison();
      if (*g_cursor != ')') AsmError("Missing / misplaced ')' in expression");
      ++g_cursor;
      SkipBlank();
      return e;
    }
    case '*':
      ++g_cursor;
      SkipBlank();
      return ExpLocationCounter();
    case '^': {
      uint32_t kind;
      if (std::strncmp(g_cursor + 1, "hi(", 3) == 0) kind = EXP_HIGH_ADJUSTED;
      else if (std::strncmp(g_cursor + 1, "lo(", 3) == 0) kind = EXP_LOW;
      else {
        // '^' followed by anything else is a binary number.
        char* p = g_cursor + 1;
        if (*p != '0' && *p != '1') AsmError("Error in binary constant");
        u128 v = 0;
        char* q = p;
        while (*q == '0' || *q == '1') {
          if (v >> 127) AsmError("Value out of range");
          v = (v << 1) | u128(*q++ - '0');
        }
        g_cursor = q;
        SkipBlank();
        if (q - p <= 31) return ExpNewInt32(int32_t(uint32_t(v)));
        return ExpNewInt128Value(__int128(v));
      }
      g_cursor += 4;
      SkipBlank();
      AsmExpr* operand = ExpParseComparison();
      if (*g_cursor != ')') AsmError("Missing / misplaced ')' in expression");
      ++g_cursor;
      SkipBlank();
      return ExpEvaluate(ExpNewUnary(kind, operand));
    }
    case 0:
      AsmError("Unexpected end of line in expression");
    default:
      AsmError("Syntax error in expression");
  }
}

}  // namespace

AsmExpr* ExpParseComparison() {
  // A lone name (most operands: registers) ends where no operator can
  // follow: what the operator levels below would answer for it, without
  // going down through them. The name is read once; when an operator
  // follows it, the levels read it again from its start.
  const char c = *g_cursor;
  if (IsIdStart(c) && !(c == '.' && !IsIdChar(g_cursor[1]))) {
    char* start = g_cursor;
    AsmName* name = NametabLexName();
    if (*g_cursor == ',' || *g_cursor == ')' || *g_cursor == 0) {
      if (++g_nesting > kExpMaxNesting) AsmError("Expression too complex");
      AsmExpr* e = ExpResolveSymbol(ExpNewSymbolRef(NametabLookupName(name)));
      --g_nesting;
      return e;
    }
    g_cursor = start;
  }
  // So is a lone number that ParseNumber reads as a 32-bit value (up to
  // nine decimal digits, or 0x and up to eight hex digits): offsets,
  // immediates, data words.
  if (IsDigit(c)) {
    char* q = g_cursor;
    uint32_t v = 0;
    bool fits;
    if (c == '0' && (q[1] == 'x' || q[1] == 'X')) {
      const char* digits = q += 2;
      while (IsHexDigit(*q) && q - digits < 9) v = v * 16 + uint32_t(HexValue(*q++));
      fits = q > digits && q - digits <= 8;
    } else {
      const char* digits = q;
      while (IsDigit(*q) && q - digits < 10) v = v * 10 + uint32_t(*q++ - '0');
      fits = q - digits <= 9;
    }
    if (fits && (*q == ',' || *q == ')' || *q == 0)) {
      if (++g_nesting > kExpMaxNesting) AsmError("Expression too complex");
      g_cursor = q;
      AsmExpr* e = ExpNewInt32(int32_t(v));
      --g_nesting;
      return e;
    }
  }
  AsmExpr* l = ParseAdditive();
  for (;;) {
    uint32_t kind;
    // The second character only where there is one: the line may end here.
    char c0 = g_cursor[0], c1 = c0 ? g_cursor[1] : 0;
    int len = 1;
    if (c0 == '=') {
      kind = EXP_EQ;
      if (c1 == '=') len = 2;
    } else if (c0 == '!' && c1 == '=') {
      kind = EXP_NE;
      len = 2;
    } else if (c0 == '<') {
      if (c1 == '>') kind = EXP_NE, len = 2;
      else if (c1 == '=') kind = EXP_LE, len = 2;
      else kind = EXP_LT;
    } else if (c0 == '>') {
      if (c1 == '=') kind = EXP_GE, len = 2;
      else kind = EXP_GT;
    } else {
      return l;
    }
    g_cursor += len;
    SkipBlank();
    l = Binary(kind, l, ParseAdditive());
  }
}

int32_t ExpGetConstInt() {
  // A wider value is refused, not cut to its low 32 bits.
  return int32_t(uint32_t(ExpGetConstInRange(INT32_MIN, UINT32_MAX)));
}

int64_t ExpGetConstInRange(int64_t lo, int64_t hi) {
  AsmExpr* e = ExpParseComparison();
  if (!ExpIsInteger(e)) AsmError("Constant integer expression required");
  __int128 v = ValueInt128(e->value);
  if (v < lo || v > hi) AsmError("Value out of range");
  return int64_t(v);
}

uint32_t ExpGetRegister() {
  AsmExpr* e = ExpParseComparison();
  if (e->kind != EXP_REGISTER) AsmError("Register required");
  return e->reg;
}

AsmExpr* ExpPersist(AsmExpr* e) {
  if (!e || !ExpIsPoolNode(e)) return e;
  auto* p = static_cast<AsmExpr*>(AsmNew(sizeof(AsmExpr)));
  *p = *e;
  if (e->kind >= EXP_WRAPPED) {
    p->left = ExpPersist(e->left);
    if (e->kind >= EXP_ADD) p->right = ExpPersist(e->right);
  }
  return p;
}

void ExpFormat(const AsmExpr* e, char* buf, unsigned size) {
  static const char* const kOps[] = {"", "", "", "", "", "^hi", "^lo", "gp", "~", "!", "-",
                                     "+", "-", "*", "/", "%", "&", "|", "^", "==", "!=",
                                     "<", "<=", ">", ">=", "<<", ">>"};
  if (!e) {
    std::snprintf(buf, size, "(none)");
    return;
  }
  switch (e->kind) {
    case EXP_CONST:
      if (e->value.type == kValDouble) std::snprintf(buf, size, "%g", e->value.d);
      else if (e->value.type == kVal128)
        std::snprintf(buf, size, "0x%016llx%016llx", (unsigned long long)e->value.hi,
                      (unsigned long long)e->value.lo);
      else std::snprintf(buf, size, "%lld", (long long)e->value.lo);
      return;
    case EXP_REGISTER: std::snprintf(buf, size, "reg(0x%x)", e->reg); return;
    case EXP_SYMBOL: std::snprintf(buf, size, "%s", e->entry->name->text); return;
    case EXP_SECTION_OFFSET:
      std::snprintf(buf, size, "%s+%u", SectionName(e->section), e->offset);
      return;
    default: break;
  }
  char l[256], r[256];
  ExpFormat(e->left, l, sizeof l);
  if (e->kind >= EXP_ADD && e->kind < kExpKindCount) {
    ExpFormat(e->right, r, sizeof r);
    std::snprintf(buf, size, "(%s%s%s)", l, kOps[e->kind], r);
  } else if (e->kind < kExpKindCount) {
    std::snprintf(buf, size, "%s(%s)", kOps[e->kind], l);
  } else {
    std::snprintf(buf, size, "?");
  }
}

}  // namespace daro
