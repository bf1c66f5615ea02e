#include "assembler/Ppc/ppc_operands.h"

#include <strings.h>

#include "assembler/asm_eval.h"
#include "assembler/asm_expr.h"
#include "assembler/asm_input.h"
#include "assembler/asm_msg.h"
#include "assembler/asm_nametab.h"
#include "assembler/asm_patch.h"
#include "assembler/asm_section.h"

namespace daro {

bool g_register_prefix_seen;

namespace {

// The class bits of a register value (the number cleared).
inline uint32_t RegClass(uint32_t reg) { return reg & ~0x1Fu; }

// The integer value of a constant operand ("Value out of range" outside
// -2^31 .. 2^32-1).
uint32_t Integer(const AsmExpr* e) {
  uint32_t v;
  if (!ExpGetInteger(e, &v)) AsmError("Value out of range");
  return v;
}

// The entry of a register named alone as the operand (most operands are),
// the cursor past it; or null, the cursor where it was. The register's
// number is read from its entry, with no expression built for it.
const NameEntry* LoneRegister() {
  const char c = *g_cursor;
  if (c == '.' || !IsIdStart(c)) return nullptr;
  char* start = g_cursor;
  AsmName* name = NametabLexName();
  if (*g_cursor == ',' || *g_cursor == ')' || *g_cursor == 0) {
    const NameEntry* entry = NametabLookupName(name);
    if (entry->kind == kNameRegister) return entry;
  }
  g_cursor = start;
  return nullptr;
}

// The number of a register given by name, which must be of class `cls`.
uint32_t NamedRegister(uint32_t reg, uint32_t cls, const char* wrong_class) {
  if (RegClass(reg) != cls) AsmError("%s", wrong_class);
  g_register_prefix_seen = true;
  return reg & 0x1F;
}

// A register of one class by name, or a bare number 0-31.
uint32_t ParseRegister(uint32_t cls, const char* wrong_class, const char* not_register) {
  if (const NameEntry* r = LoneRegister()) return NamedRegister(r->reg, cls, wrong_class);
  AsmExpr* e = ExpParseComparison();
  if (e->kind == EXP_REGISTER) return NamedRegister(e->reg, cls, wrong_class);
  if (!ExpIsConst(e)) AsmError("%s", not_register);
  uint32_t v = Integer(e);
  if (v > 31) AsmError("Expected value in range 0-31");
  if (v != 0) g_register_prefix_seen = false;
  return v;
}

// An unsigned constant up to a limit; `message` for a non-constant or a
// value above the limit.
uint32_t ParseUnsigned(uint32_t limit, const char* message) {
  AsmExpr* e = ExpParseComparison();
  if (!ExpIsConst(e)) AsmError("%s", message);
  uint32_t v = Integer(e);
  if (v > limit) AsmError("%s", message);
  return v;
}

// The base register of an address: a general register by name or a bare
// number 0-31 (which warns once after registers were written by name).
uint32_t BaseRegister(AsmExpr* b, const char* not_gpr, const char* syntax) {
  if (b->kind == EXP_REGISTER) return NamedRegister(b->reg, kPpcClassGpr, not_gpr);
  if (!ExpIsConst(b)) AsmError("%s", syntax);
  uint32_t v = Integer(b);
  if (v != 0) {
    if (g_register_prefix_seen) AsmWarning("Register number without %%r prefix used.");
    g_register_prefix_seen = false;
  }
  if (v > 31) AsmError("%s", not_gpr);
  return v;
}

// A nonzero value whose one bits are contiguous.
bool IsOneRun(uint32_t x) {
  if (x == 0) return false;
  uint32_t y = x >> __builtin_ctz(x);
  return (y & (y + 1)) == 0;
}

void SkipOpenParen() {
  ++g_cursor;
  SkipBlank();
}

// The D and DS forms: d(rA), (d)(rA) and (rA).
PpcAddress ParseDisplacement(bool ds) {
  bool parenthesised = false;
  if (*g_cursor == '(') {
    SkipOpenParen();
    parenthesised = true;
  }
  AsmExpr* d = ExpParseComparison();
  if (*g_cursor == ')') {
    ++g_cursor;
    SkipBlank();
  } else if (parenthesised) {
    AsmError("Expected ')' in address param");
  }
  uint32_t type = PpcParseRelocSuffix();
  if (ExpIsConst(d) && type != PATCH_HALF16 && type != PATCH_LO16)
    AsmError(ds ? "Expected 14bit DS - Error with address type" : "Expected ad16 - Error with address type");
  // A DS-form field keeps the two sub-opcode bits of the instruction, so its
  // patches are the DS types: the low half (@l) and the plain displacement.
  if (ds && type == PATCH_LO16) type = PATCH_DS14;
  if (strncasecmp(g_cursor, "@toc", 4) == 0) g_cursor += 4;
  PpcAddress a{0, nullptr, type};
  if (*g_cursor != '(') {
    if (!parenthesised) AsmError("Syntax Error");
    // (r) stands for 0(r).
    a.field = BaseRegister(d, "Expected a gp register", "Syntax Error") << 16;
    a.type = PATCH_HALF16;
    return a;
  }
  SkipOpenParen();
  const NameEntry* base = LoneRegister();
  AsmExpr* b = base ? nullptr : ExpParseComparison();
  if (*g_cursor != ')') AsmError("Expected ')' in address param");
  ++g_cursor;
  a.field = (base ? NamedRegister(base->reg, kPpcClassGpr, "Expected a gp register")
                  : BaseRegister(b, "Expected a gp register", "Syntax Error")) << 16;
  if (!ExpIsConst(d)) {
    // Known later, a plain displacement is checked as one known now.
    if (type == PATCH_HALF16) a.type = ds ? PATCH_DS16 : PATCH_DISP16;
    a.disp = d;
    return a;
  }
  uint32_t v = Integer(d);
  if (ds) {
    if (v & 3) AsmError("Invalid DS 14bit offset (must be 4 byte aligned).");
    // A plain displacement must fit the signed field; only @l takes the low
    // half of a larger value.
    if (type == PATCH_HALF16) ExpTakeS16(d);
    a.field |= v & 0xFFFC;
  } else if (type == PATCH_HALF16) {
    a.field |= uint32_t(ExpTakeS16(d)) & 0xFFFF;
  } else {
    a.field |= v & 0xFFFF;
  }
  return a;
}

}  // namespace

uint32_t PpcParseGpr() { return ParseRegister(kPpcClassGpr, "Expected GPR", "Expected register"); }
uint32_t PpcParseFpr() { return ParseRegister(kPpcClassFpr, "Expected FPR", "Expected FPR register"); }
uint32_t PpcParseVr() {
  return ParseRegister(kPpcClassVr, "Expected Vector Register", "Expected vector register");
}

uint32_t PpcParseCrf() {
  AsmExpr* e = ExpParseComparison();
  if (e->kind == EXP_REGISTER) {
    // Only the eight fields: a larger number would spill into the field
    // next to it.
    if (RegClass(e->reg) != kPpcClassGpr || (e->reg & 0x1F) > 7) AsmError("Expected cr register");
    g_register_prefix_seen = true;
    return e->reg & 0x1F;
  }
  if (!ExpIsConst(e)) AsmError("Expected cr register");
  uint32_t v = Integer(e);
  if (v > 7) AsmError("Expected cr register");
  if (v != 0) g_register_prefix_seen = false;
  return v;
}

uint32_t PpcParseCrBit() {
  AsmExpr* e = ExpParseComparison();
  if (!ExpIsConst(e)) AsmError("Expected a constant value for cr bit");
  uint32_t v = Integer(e);
  if (v > 31) AsmError("Expected CR register in range 0-31");
  return v;
}

uint32_t PpcParseUimm5() { return ParseUnsigned(31, "Expected unsigned five bit constant"); }
uint32_t PpcParseUimm6() { return ParseUnsigned(64, "Expected unsigned six bit constant"); }

uint32_t PpcParseUimm3() {
  uint32_t v = PpcParseUimm5();
  if (v > 7) AsmError("Expected value 0-7");
  return v;
}

uint32_t PpcParseUimm4() {
  uint32_t v = PpcParseUimm5();
  if (v > 15) AsmError("Expected value in range 0-15");
  return v;
}

int32_t PpcParseSimm5() {
  AsmExpr* e = ExpParseComparison();
  if (!ExpIsConst(e)) AsmError("Expected signed five bit constant");
  int32_t v;
  if (!ExpFitsS32(e, &v)) AsmError("Value out of range");
  if (v < -16 || v > 15) AsmError("Expected signed five bit constant");
  return v;
}

uint32_t PpcParseBit() {
  AsmExpr* e = ExpParseComparison();
  if (!ExpIsConst(e)) AsmError("Expected a constant");
  uint32_t v = Integer(e);
  if (v > 1) AsmError("Expected 0 or 1");
  return v;
}

uint32_t PpcParseMask() {
  AsmExpr* e = ExpParseComparison();
  if (!ExpIsConst(e)) AsmError("Expected a mask");
  uint32_t m = Integer(e);
  // Bit positions count from the top: MB is the first one of the run, ME
  // its last. A run that wraps around (ones at both ends) starts after the
  // gap; a mask of no ones, or of more than one run, has no encoding.
  uint32_t mb, me;
  if (m == 0xFFFFFFFFu) {
    mb = 0;
    me = 31;
  } else if (IsOneRun(m)) {
    mb = uint32_t(__builtin_clz(m));
    me = 31 - uint32_t(__builtin_ctz(m));
  } else if (IsOneRun(~m) && (m & 0x80000000u) && (m & 1)) {
    mb = 32 - uint32_t(__builtin_ctz(~m));
    me = uint32_t(__builtin_clz(~m)) - 1;
  } else {
    AsmError("Expected a mask");
  }
  return ((mb << 5) | me) << 1;
}

uint32_t PpcParseFm() {
  AsmExpr* e = ExpParseComparison();
  if (!ExpIsConst(e)) AsmError("Expected constant");
  uint32_t v = Integer(e);
  if (v > 255) AsmError("Expected value in range 0-255");
  return v << 17;
}

uint32_t PpcParseImm4() {
  AsmExpr* e = ExpParseComparison();
  if (!ExpIsConst(e)) AsmError("Expected constant");
  uint32_t v = Integer(e);
  if (v > 15) AsmError("Expected value in range 0-15");
  return v << 12;
}

uint32_t PpcParseNb() {
  AsmExpr* e = ExpParseComparison();
  if (!ExpIsConst(e)) AsmError("Expected nb");
  uint32_t v = Integer(e);
  if (v > 32) AsmError("Expected value in range 0-31");
  return v == 32 ? 0 : v;
}

uint32_t PpcSprField(uint32_t n) { return ((n & 0x1F) << 16) | ((n & 0x3E0) << 6); }

uint32_t PpcParseSpr() {
  AsmExpr* e = ExpParseComparison();
  if (e->kind == EXP_SYMBOL) {
    // A label named like a special register hides the register entry; the
    // register is the next entry of that name in the same chain.
    for (NameEntry* n = e->entry->bucket_next; n; n = n->bucket_next) {
      if (n->name == e->entry->name && n->kind == kNameRegister) {
        e = ExpNewNode(EXP_REGISTER);
        e->reg = n->reg;
        break;
      }
    }
  }
  uint32_t n;
  if (e->kind == EXP_REGISTER) {
    if (!(e->reg & kPpcClassSpr)) AsmError("Expected a SPR");
    g_register_prefix_seen = true;
    n = e->reg & ~kPpcClassSpr;
  } else if (ExpIsConst(e)) {
    n = Integer(e);
    // The field has ten bits; a larger number would name another register.
    if (n > 1023) AsmError("Value out of range");
  } else {
    AsmError("Expected spr");
  }
  return PpcSprField(n);
}

uint32_t PpcParseRelocSuffix() {
  const char* p = g_cursor;
  if (p[0] != '@' || !IsIdStart(p[1])) return PATCH_HALF16;
  char c = p[1];
  if (c == 'h' || c == 'H') {
    if (p[2] == 'a' || p[2] == 'A') {
      g_cursor += 3;
      SkipBlank();
      return PATCH_HA16;
    }
    g_cursor += 2;
    return PATCH_HI16;
  }
  if (c == 'l' || c == 'L') {
    g_cursor += 2;
    SkipBlank();
    return PATCH_LO16;
  }
  if ((c == 's' || c == 'S') && (p[2] == 'd' || p[2] == 'D') && (p[3] == 'a' || p[3] == 'A') &&
      p[4] == '2' && p[5] == '1') {
    g_cursor += 6;
    return PATCH_SDA21;
  }
  if (strncasecmp(p + 1, "tprel@", 6) == 0) {
    char k = p[7];
    if (k == 'l' || k == 'L') {
      g_cursor += 8;
      return PATCH_TPREL_LO;
    }
    if (k == 'h' || k == 'H') {
      if (p[8] == 0) {
        g_cursor += 8;
        return PATCH_TPREL_HI;
      }
      if (p[8] == 'a' || p[8] == 'A') {
        g_cursor += 9;
        return PATCH_TPREL_HA;
      }
    }
  }
  return PATCH_HALF16;
}

PpcAddress PpcParseDisp16() { return ParseDisplacement(false); }
PpcAddress PpcParseDispDS() { return ParseDisplacement(true); }

uint32_t PpcParseDisp12() {
  AsmExpr* d = ExpParseComparison();
  if (!ExpIsConst(d)) AsmError("This patch type is not allowed for 12bit offset");
  uint32_t v = Integer(d);
  uint32_t type = PpcParseRelocSuffix();
  if (type == PATCH_LO16) AsmError("Low addressing mode not supported with 12bit register offset");
  if (type != PATCH_HALF16) AsmError("Expected 12bit address offset - Error with address type");
  int32_t s;
  if (!ExpFitsS12(d, &s)) AsmError("Value out of range");
  uint32_t field = v & 0xFFF;
  if (*g_cursor == '(') {
    SkipOpenParen();
    AsmExpr* b = ExpParseComparison();
    if (*g_cursor != ')') AsmError("Expected ')' in address param");
    ++g_cursor;
    field |= BaseRegister(b, "Expected a gp register", "Syntax Error") << 16;
  }
  return field;
}

PpcAddress PpcParseLaAddress() {
  AsmExpr* d = ExpParseComparison();
  uint32_t type = PpcParseRelocSuffix();
  PpcAddress a{0, nullptr, type};
  if (*g_cursor == '(') {
    SkipOpenParen();
    AsmExpr* b = ExpParseComparison();
    if (*g_cursor != ')') AsmError("Expected ')'");
    ++g_cursor;
    a.field = BaseRegister(b, "Expected gp register", "Syntax error") << 16;
    // A plain displacement is signed, as in the D-form loads.
    if (type == PATCH_HALF16) a.type = PATCH_DISP16;
    a.disp = d;
    return a;
  }
  if (!ExpIsConst(d)) AsmError("Expected base register or constant");
  uint32_t v = Integer(d);
  if (v >= 32) AsmError("Expected value in range 0-31");
  a.field = (v << 16) | v;
  return a;
}

char PpcReadHintMark() {
  char c = *g_cursor;
  if (c != '+' && c != '-') return 0;
  ++g_cursor;
  SkipBlank();
  return c;
}

uint32_t PpcApplyHint(uint32_t word, char mark) {
  if (!mark) return word;
  // The "at" bits of BO: bits 8 and 1 for the count-register forms
  // (1a00t), bits 2 and 1 for the condition forms (0a1at). The forms that
  // test both the count and a condition have no hint bits; setting them
  // would change the condition, so the mark is left out there.
  uint32_t bo = (word >> 21) & 0x1F;
  if ((bo & 0x14) == 0x10) return word | (mark == '-' ? 0x01000000u : 0x01200000u);
  if ((bo & 0x14) == 0x04) return word | (mark == '-' ? 0x00400000u : 0x00600000u);
  return word;
}

uint32_t PpcParseBranchHint(uint32_t word) { return PpcApplyHint(word, PpcReadHintMark()); }

AsmExpr* PpcRelativeTarget(AsmExpr* target) {
  return ExpNewBinaryEval(EXP_SUB, target, ExpLocationCounter());
}

void PpcExpectComma() {
  if (*g_cursor != ',') AsmError("Missing / misplaced comma");
  ++g_cursor;
  SkipBlank();
}

int PpcCountCommas() {
  int n = 0;
  for (const char* p = g_cursor; *p; ++p)
    if (*p == ',') ++n;
  return n;
}

void PpcOperandsReset() { g_register_prefix_seen = false; }

}  // namespace daro
