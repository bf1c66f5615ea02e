#include "assembler/Ppc/ppc_encoders.h"

#include "assembler/Ppc/ppc_operands.h"
#include "assembler/asm_eval.h"
#include "assembler/asm_expr.h"
#include "assembler/asm_input.h"
#include "assembler/asm_msg.h"
#include "assembler/asm_patch.h"
#include "assembler/asm_section.h"

namespace daro {

namespace {

#define ENCODER(name) void name(const char*, NameEntry*, [[maybe_unused]] uint32_t base)

inline void Comma() { PpcExpectComma(); }
inline uint32_t Gpr() { return PpcParseGpr(); }
inline uint32_t Fpr() { return PpcParseFpr(); }
inline uint32_t Vr() { return PpcParseVr(); }
inline uint32_t Uimm5() { return PpcParseUimm5(); }

// The 6-bit SH field of the MD forms (low five bits at 11, bit 5 at 1).
inline uint32_t Sh6(uint32_t s) { return ((s & 0x1F) << 11) | ((s & 0x20) >> 4); }
// The 6-bit MB or ME field (low five bits at 6, bit 5 at 5).
inline uint32_t Mb6(uint32_t m) { return ((m & 0x1F) << 6) | (m & 0x20); }

// A 6-bit shift count, mask begin or mask end given directly: 0-63.
uint32_t Field6() {
  uint32_t v = PpcParseUimm6();
  if (v > 63) AsmError("Expected unsigned six bit constant");
  return v;
}

// A computed 6-bit mask bound that does not fit its field would spill into
// the shift field next to it.
uint32_t Checked6(int64_t v) {
  if (v < 0 || v > 63) AsmError("Value out of range");
  return uint32_t(v);
}

// Where a 16-bit patch type puts its field in the instruction word.
uint32_t FieldOffset(uint32_t type) {
  switch (type) {
    case PATCH_DS14:
    case PATCH_DS16:
    case PATCH_DISP16:
    case PATCH_TPREL_LO:
    case PATCH_TPREL_HI:
    case PATCH_TPREL_HA:
    case PATCH_HALF16:
    case PATCH_HA16:
    case PATCH_LO16:
    case PATCH_HI16:
      return 2;
    case PATCH_SDA21:
      return 0;
    default:
      AsmError("Unknown patch type here");
  }
}

// Appends a word with a 16-bit field of value e and patch type `type`: the
// field is written now when e is a constant, else patched later.
void EmitWithField(uint32_t word, AsmExpr* e, uint32_t type) {
  uint32_t offset = FieldOffset(type);
  uint8_t* p = CoreEmitWord(word);
  PatchAt(p + offset, e, type);
}

// A 16-bit immediate with an optional relocation suffix.
void EmitImmediate(uint32_t word, bool negate = false) {
  AsmExpr* e = ExpParseComparison();
  uint32_t type = PpcParseRelocSuffix();
  if (negate) e = ExpNegate(e);
  EmitWithField(word, e, type);
}

// A 16-bit immediate without suffix: a constant, applied as a plain field.
void EmitConstantImmediate(uint32_t word) {
  AsmExpr* e = ExpParseComparison();
  if (!ExpIsConst(e)) AsmError("Expected constant");
  uint8_t* p = CoreEmitWord(word);
  PatchApply(PATCH_HALF16, e, p + 2);
}

// An address whose displacement may still be unknown.
void EmitAddress(uint32_t word, const PpcAddress& a) {
  if (a.disp) EmitWithField(word | a.field, a.disp, a.type);
  else CoreEmitWord(word | a.field);
}

// A branch target: absolute (AA set) or relative to this instruction. The
// patch is recorded also for a constant target; its checks run when patches
// are applied.
void EmitBranch(uint32_t word, bool wide) {
  AsmExpr* e = ExpParseComparison();
  bool absolute = word & 2;
  uint32_t type;
  if (wide) type = absolute ? PATCH_BRANCH24_ABS : PATCH_BRANCH24_REL;
  else type = absolute ? PATCH_BRANCH14_ABS : PATCH_BRANCH14_REL;
  if (!absolute) e = PpcRelativeTarget(e);
  uint8_t* p = CoreEmitWord(word);
  PatchAddBranch(e, type, p);
}

// The condition register field of the compare forms.
inline uint32_t CrfD() { return PpcParseCrfD(); }

}  // namespace

ENCODER(PpcEncNone) { CoreEmitWord(base); }

ENCODER(PpcEncBranch) { EmitBranch(PpcParseBranchHint(base), true); }

ENCODER(PpcEncBc) {
  char mark = PpcReadHintMark();
  uint32_t w = PpcApplyHint(base | Uimm5() << 21, mark);
  Comma();
  w |= Uimm5() << 16;
  Comma();
  EmitBranch(w, false);
}

ENCODER(PpcEncBcReg) {
  char mark = PpcReadHintMark();
  uint32_t w = PpcApplyHint(base | Uimm5() << 21, mark);
  Comma();
  w |= Uimm5() << 16;
  CoreEmitWord(w);
}

ENCODER(PpcEncRdRaRb) {
  uint32_t w = base | Gpr() << 21;
  Comma();
  w |= Gpr() << 16;
  Comma();
  w |= Gpr() << 11;
  CoreEmitWord(w);
}

ENCODER(PpcEncSub) {
  uint32_t w = base | Gpr() << 21;
  Comma();
  w |= Gpr() << 11;
  Comma();
  w |= Gpr() << 16;
  CoreEmitWord(w);
}

ENCODER(PpcEncRdRa) {
  uint32_t w = base | Gpr() << 21;
  Comma();
  w |= Gpr() << 16;
  CoreEmitWord(w);
}

ENCODER(PpcEncRdRaSimm) {
  uint32_t w = base | Gpr() << 21;
  Comma();
  w |= Gpr() << 16;
  Comma();
  EmitImmediate(w);
}

ENCODER(PpcEncRdRaNegSimm) {
  uint32_t w = base | Gpr() << 21;
  Comma();
  w |= Gpr() << 16;
  Comma();
  EmitImmediate(w, true);
}

ENCODER(PpcEncRaRsUimm) {
  uint32_t w = base | Gpr() << 16;
  Comma();
  w |= Gpr() << 21;
  Comma();
  EmitImmediate(w);
}

ENCODER(PpcEncRaRsRb) {
  uint32_t w = base | Gpr() << 16;
  Comma();
  w |= Gpr() << 21;
  Comma();
  w |= Gpr() << 11;
  CoreEmitWord(w);
}

ENCODER(PpcEncRaRs) {
  uint32_t w = base | Gpr() << 16;
  Comma();
  w |= Gpr() << 21;
  CoreEmitWord(w);
}

namespace {

// mr and not: or and nor of a register with itself.
void EmitCopy(uint32_t word) {
  uint32_t w = word | Gpr() << 16;
  Comma();
  uint32_t s = Gpr();
  CoreEmitWord(w | s << 21 | s << 11);
}

}  // namespace

ENCODER(PpcEncMr) { EmitCopy(base | 0x7C000378); }
ENCODER(PpcEncNot) { EmitCopy(base | 0x7C0000F8); }

ENCODER(PpcEncRaRsSh) {
  uint32_t w = base | Gpr() << 16;
  Comma();
  w |= Gpr() << 21;
  Comma();
  w |= Uimm5() << 11;
  CoreEmitWord(w);
}

ENCODER(PpcEncRaRsSh6) {
  uint32_t w = base | Gpr() << 16;
  Comma();
  w |= Gpr() << 21;
  Comma();
  w |= Sh6(Field6());
  CoreEmitWord(w);
}

ENCODER(PpcEncRaRsSh6Mb6) {
  uint32_t w = base | Gpr() << 16;
  Comma();
  w |= Gpr() << 21;
  Comma();
  // A rotation by 64 is one by 0.
  w |= Sh6(PpcParseUimm6() & 0x3F);
  Comma();
  w |= Mb6(Field6());
  CoreEmitWord(w);
}

ENCODER(PpcEncRaRsRbMb6) {
  uint32_t w = base | Gpr() << 16;
  Comma();
  w |= Gpr() << 21;
  Comma();
  w |= Gpr() << 11;
  Comma();
  w |= Mb6(Field6());
  CoreEmitWord(w);
}

namespace {

// The rest of an M form after the shift or rB field: MB, ME, or a mask.
void EmitMaskOperands(uint32_t w, int commas) {
  Comma();
  if (commas == 4) {
    w |= Uimm5() << 6;
    Comma();
    w |= Uimm5() << 1;
  } else {
    w |= PpcParseMask();
  }
  CoreEmitWord(w);
}

}  // namespace

ENCODER(PpcEncRlwImm) {
  int commas = PpcCountCommas();
  uint32_t w = base | Gpr() << 16;
  Comma();
  w |= Gpr() << 21;
  Comma();
  w |= Uimm5() << 11;
  EmitMaskOperands(w, commas);
}

ENCODER(PpcEncRlwnm) {
  int commas = PpcCountCommas();
  uint32_t w = base | Gpr() << 16;
  Comma();
  w |= Gpr() << 21;
  Comma();
  w |= Gpr() << 11;
  EmitMaskOperands(w, commas);
}

namespace {

// rA, rS of the extended rotates and shifts.
uint32_t RaRs(uint32_t word) {
  uint32_t w = word | Gpr() << 16;
  Comma();
  w |= Gpr() << 21;
  Comma();
  return w;
}

// The M-form word of a 32-bit rotate: SH, MB, ME.
inline uint32_t Rlw(uint32_t sh, uint32_t mb, uint32_t me) {
  return (sh & 0x1F) << 11 | (mb & 0x1F) << 6 | (me & 0x1F) << 1;
}

// n, b of the 32-bit forms.
void TwoCounts(uint32_t* first, uint32_t* second) {
  *first = Uimm5();
  Comma();
  *second = Uimm5();
}

}  // namespace

ENCODER(PpcEncExtlwi) {
  uint32_t w = RaRs(base | 0x54000000), n, b;
  TwoCounts(&n, &b);
  CoreEmitWord(w | Rlw(b, 0, n - 1));
}

ENCODER(PpcEncExtrwi) {
  uint32_t w = RaRs(base | 0x5400003E), n, b;
  TwoCounts(&n, &b);
  CoreEmitWord(w | Rlw(n + b, 32 - n, 0));
}

ENCODER(PpcEncInslwi) {
  uint32_t w = RaRs(base | 0x50000000), n, b;
  TwoCounts(&n, &b);
  CoreEmitWord(w | Rlw(32 - b, b, b + n - 1));
}

ENCODER(PpcEncInsrwi) {
  uint32_t w = RaRs(base | 0x50000000), n, b;
  TwoCounts(&n, &b);
  CoreEmitWord(w | Rlw(32 - b - n, b, b + n - 1));
}

ENCODER(PpcEncRotlwi) {
  uint32_t w = RaRs(base | 0x5400003E);
  CoreEmitWord(w | Rlw(Uimm5(), 0, 0));
}

ENCODER(PpcEncRotrwi) {
  uint32_t w = RaRs(base | 0x5400003E);
  CoreEmitWord(w | Rlw(32 - Uimm5(), 0, 0));
}

ENCODER(PpcEncRotlw) {
  uint32_t w = RaRs(base | 0x5C00003E);
  CoreEmitWord(w | Gpr() << 11);
}

ENCODER(PpcEncSlwi) {
  uint32_t w = RaRs(base | 0x54000000);
  uint32_t n = Uimm5();
  CoreEmitWord(w | Rlw(n, 0, 31 - n));
}

ENCODER(PpcEncSrwi) {
  uint32_t w = RaRs(base | 0x5400003E);
  uint32_t n = Uimm5();
  CoreEmitWord(w | Rlw(32 - n, n, 0));
}

ENCODER(PpcEncClrlwi) {
  uint32_t w = RaRs(base | 0x5400003E);
  CoreEmitWord(w | Rlw(0, Uimm5(), 0));
}

ENCODER(PpcEncClrrwi) {
  uint32_t w = RaRs(base | 0x54000000);
  CoreEmitWord(w | Rlw(0, 0, 31 - Uimm5()));
}

ENCODER(PpcEncClrlslwi) {
  uint32_t w = RaRs(base | 0x54000000), b, n;
  TwoCounts(&b, &n);
  CoreEmitWord(w | Rlw(n, b - n, 31 - n));
}

ENCODER(PpcEncSrdi) {
  uint32_t w = RaRs(base);
  uint32_t n = PpcParseUimm6();
  CoreEmitWord(w | Sh6((64 - n) & 0x3F) | Mb6(Checked6(n)));
}

ENCODER(PpcEncSldi) {
  uint32_t w = RaRs(base);
  uint32_t n = PpcParseUimm6();
  CoreEmitWord(w | Sh6(Checked6(n)) | Mb6(Checked6(63 - int64_t(n))));
}

ENCODER(PpcEncClrldi) {
  uint32_t w = RaRs(0x78000000);
  CoreEmitWord(w | Mb6(Checked6(PpcParseUimm6())));
}

ENCODER(PpcEncClrrdi) {
  uint32_t w = RaRs(0x78000004);
  CoreEmitWord(w | Mb6(Checked6(63 - int64_t(PpcParseUimm6()))));
}

namespace {

// n, b of the 64-bit forms.
void TwoCounts6(uint32_t* first, uint32_t* second) {
  *first = PpcParseUimm6();
  Comma();
  *second = PpcParseUimm6();
}

}  // namespace

ENCODER(PpcEncExtldi) {
  uint32_t w = RaRs(0x78000004), n, b;
  TwoCounts6(&n, &b);
  CoreEmitWord(w | Sh6(Checked6(b)) | Mb6(Checked6(int64_t(n) - 1)));
}

ENCODER(PpcEncExtrdi) {
  uint32_t w = RaRs(0x78000000), n, b;
  TwoCounts6(&n, &b);
  CoreEmitWord(w | Sh6((n + b) & 0x3F) | Mb6(Checked6(64 - int64_t(n))));
}

ENCODER(PpcEncInsrdi) {
  uint32_t w = RaRs(base), n, b;
  TwoCounts6(&n, &b);
  CoreEmitWord(w | Sh6((64 - b - n) & 0x3F) | Mb6(Checked6(b)));
}

ENCODER(PpcEncClrlsldi) {
  uint32_t w = RaRs(base + 4), b, n;
  TwoCounts6(&b, &n);
  CoreEmitWord(w | Sh6(Checked6(n)) | Mb6(Checked6(int64_t(b) - int64_t(n))));
}

namespace {

// crfD and the optional L of the compare forms, by comma count.
uint32_t CompareField(uint32_t word, int commas, int with_l) {
  uint32_t w = word | CrfD();
  Comma();
  if (commas == with_l) {
    w |= PpcParseBit() << 21;
    Comma();
  }
  return w;
}

}  // namespace

ENCODER(PpcEncCmp) {
  int commas = PpcCountCommas();
  if (commas != 2 && commas != 3) AsmError("Expected three or four operands");
  uint32_t w = CompareField(base, commas, 3);
  w |= Gpr() << 16;
  Comma();
  CoreEmitWord(w | Gpr() << 11);
}

ENCODER(PpcEncCmpi) {
  int commas = PpcCountCommas();
  if (commas != 2 && commas != 3) AsmError("Expected three or four operands");
  uint32_t w = CompareField(base, commas, 3);
  w |= Gpr() << 16;
  Comma();
  EmitImmediate(w);
}

ENCODER(PpcEncCmpdi) {
  int commas = PpcCountCommas();
  if (commas < 1 || commas > 3) AsmError("Expected two,three or four operands");
  uint32_t w = commas >= 2 ? CompareField(base, commas, 3) : base;
  w |= Gpr() << 16;
  Comma();
  EmitConstantImmediate(w);
}

namespace {

// cmpw and cmplw: [crfD,] rA, rB.
void CompareWords(uint32_t word) {
  uint32_t w = word;
  if (PpcCountCommas() == 2) {
    w |= CrfD();
    Comma();
  }
  w |= Gpr() << 16;
  Comma();
  CoreEmitWord(w | Gpr() << 11);
}

}  // namespace

ENCODER(PpcEncCmpw) { CompareWords(0x7C000000); }
ENCODER(PpcEncCmplw) { CompareWords(0x7C000040); }

ENCODER(PpcEncCmpwi) {
  uint32_t w = 0x2C000000;
  if (PpcCountCommas() == 2) {
    w |= CrfD();
    Comma();
  }
  w |= Gpr() << 16;
  Comma();
  EmitImmediate(w);
}

ENCODER(PpcEncCmplwi) {
  int commas = PpcCountCommas();
  if (commas != 1 && commas != 2) AsmError("Expected two or three operands");
  uint32_t w = 0x28000000;
  if (commas == 2) {
    w |= CrfD();
    Comma();
  }
  w |= Gpr() << 16;
  Comma();
  EmitConstantImmediate(w);
}

ENCODER(PpcEncCmpli) {
  uint32_t w = 0x28000000 | CrfD();
  Comma();
  // L is a single bit; a larger value would spill into the field above it.
  uint32_t l = PpcParseCrBit();
  if (l > 1) AsmError("Expected 0 or 1");
  w |= l << 21;
  Comma();
  w |= Gpr() << 16;
  Comma();
  EmitConstantImmediate(w);
}

ENCODER(PpcEncLoadStore) {
  uint32_t w = base | Gpr() << 21;
  Comma();
  EmitAddress(w, PpcParseDisp16());
}

ENCODER(PpcEncLoadStoreDS) {
  uint32_t w = base | Gpr() << 21;
  Comma();
  EmitAddress(w, PpcParseDispDS());
}

ENCODER(PpcEncFpLoadStore) {
  uint32_t w = base | Fpr() << 21;
  Comma();
  EmitAddress(w, PpcParseDisp16());
}

ENCODER(PpcEncPsq) {
  if (PpcCountCommas() != 3) AsmError("Expected four operands");
  uint32_t w = base | Fpr() << 21;
  Comma();
  w |= PpcParseDisp12();
  Comma();
  w |= PpcParseBit() << 15;
  Comma();
  w |= PpcParseUimm3() << 12;
  CoreEmitWord(w);
}

ENCODER(PpcEncPsqIndexed) {
  uint32_t w = base | Fpr() << 21;
  Comma();
  w |= Gpr() << 16;
  Comma();
  w |= Gpr() << 11;
  Comma();
  w |= PpcParseBit() << 10;
  Comma();
  w |= PpcParseUimm3() << 7;
  CoreEmitWord(w);
}

ENCODER(PpcEncFpIndexed) {
  uint32_t w = base | Fpr() << 21;
  Comma();
  w |= Gpr() << 16;
  Comma();
  CoreEmitWord(w | Gpr() << 11);
}

ENCODER(PpcEncStringImm) {
  uint32_t w = base | Gpr() << 21;
  Comma();
  w |= Gpr() << 16;
  Comma();
  CoreEmitWord(w | PpcParseNb() << 11);
}

ENCODER(PpcEncLa) {
  uint32_t w = 0x38000000 | Gpr() << 21;
  Comma();
  EmitAddress(w, PpcParseLaAddress());
}

ENCODER(PpcEncRaRb) {
  uint32_t w = base | Gpr() << 16;
  Comma();
  CoreEmitWord(w | Gpr() << 11);
}

ENCODER(PpcEncDcbt) {
  int commas = PpcCountCommas();
  uint32_t w = base | Gpr() << 16;
  if (commas >= 1) {
    Comma();
    w |= Gpr() << 11;
  }
  if (commas >= 2) {
    Comma();
    uint32_t th = Uimm5();
    if (th != 0 && th != 8 && th != 10) AsmError("Expected TH constant of 0, 8 or 10");
    w |= th << 21;
  }
  CoreEmitWord(w);
}

ENCODER(PpcEncRb) { CoreEmitWord(base | Gpr() << 11); }

ENCODER(PpcEncRdRb) {
  uint32_t w = base | Gpr() << 21;
  Comma();
  CoreEmitWord(w | Gpr() << 11);
}

ENCODER(PpcEncTrap) {
  uint32_t w = base | Uimm5() << 21;
  Comma();
  w |= Gpr() << 16;
  Comma();
  CoreEmitWord(w | Gpr() << 11);
}

ENCODER(PpcEncTrapImm) {
  uint32_t w = base | Uimm5() << 21;
  Comma();
  w |= Gpr() << 16;
  Comma();
  EmitImmediate(w);
}

ENCODER(PpcEncRaSimm) {
  uint32_t w = base | Gpr() << 16;
  Comma();
  EmitImmediate(w);
}

ENCODER(PpcEncFrdFraFrb) {
  uint32_t w = base | Fpr() << 21;
  Comma();
  w |= Fpr() << 16;
  Comma();
  CoreEmitWord(w | Fpr() << 11);
}

ENCODER(PpcEncFrdFraFrc) {
  uint32_t w = base | Fpr() << 21;
  Comma();
  w |= Fpr() << 16;
  Comma();
  CoreEmitWord(w | Fpr() << 6);
}

ENCODER(PpcEncFrdFraFrcFrb) {
  uint32_t w = base | Fpr() << 21;
  Comma();
  w |= Fpr() << 16;
  Comma();
  w |= Fpr() << 6;
  Comma();
  CoreEmitWord(w | Fpr() << 11);
}

ENCODER(PpcEncFrdFrb) {
  uint32_t w = base | Fpr() << 21;
  Comma();
  CoreEmitWord(w | Fpr() << 11);
}

ENCODER(PpcEncFrd) { CoreEmitWord(base | Fpr() << 21); }

ENCODER(PpcEncFcmp) {
  uint32_t w = base | CrfD();
  Comma();
  w |= Fpr() << 16;
  Comma();
  CoreEmitWord(w | Fpr() << 11);
}

ENCODER(PpcEncMcrf) {
  uint32_t w = base | CrfD();
  Comma();
  CoreEmitWord(w | PpcParseCrfS());
}

ENCODER(PpcEncCrfD) { CoreEmitWord(base | CrfD()); }

ENCODER(PpcEncMtfsfi) {
  uint32_t w = base | CrfD();
  Comma();
  CoreEmitWord(w | PpcParseImm4());
}

ENCODER(PpcEncMtfsf) {
  uint32_t w = base | PpcParseFm();
  Comma();
  CoreEmitWord(w | Fpr() << 11);
}

ENCODER(PpcEncCrbD) { CoreEmitWord(base | PpcParseCrBit() << 21); }

ENCODER(PpcEncCrOp) {
  uint32_t w = base | PpcParseCrBit() << 21;
  Comma();
  w |= PpcParseCrBit() << 16;
  Comma();
  CoreEmitWord(w | PpcParseCrBit() << 11);
}

ENCODER(PpcEncCrMove) {
  uint32_t w = base | PpcParseCrBit() << 21;
  Comma();
  uint32_t a = PpcParseCrBit();
  CoreEmitWord(w | a << 16 | a << 11);
}

ENCODER(PpcEncCrSet) {
  uint32_t d = PpcParseCrBit();
  CoreEmitWord(base | d << 21 | d << 16 | d << 11);
}

ENCODER(PpcEncRd) { CoreEmitWord(base | Gpr() << 21); }
ENCODER(PpcEncRs) { CoreEmitWord(base | Gpr() << 21); }

namespace {

uint32_t Fxm() {
  AsmExpr* e = ExpParseComparison();
  uint32_t v;
  if (!ExpFitsU8(e, &v)) AsmError("Value out of range");
  return v << 12;
}

}  // namespace

ENCODER(PpcEncMtcrf) {
  uint32_t w = base | Fxm();
  Comma();
  CoreEmitWord(w | Gpr() << 21);
}

ENCODER(PpcEncMfocrf) {
  uint32_t w = base | Gpr() << 21;
  Comma();
  CoreEmitWord(w | Fxm());
}

ENCODER(PpcEncMfspr) {
  uint32_t w = base | Gpr() << 21;
  Comma();
  CoreEmitWord(w | PpcParseSpr());
}

ENCODER(PpcEncMtspr) {
  uint32_t w = base | PpcParseSpr();
  Comma();
  CoreEmitWord(w | Gpr() << 21);
}

ENCODER(PpcEncMftb) {
  int commas = PpcCountCommas();
  if (commas > 1) AsmError("Expected one or two operands");
  uint32_t w = base | Gpr() << 21;
  if (commas == 0) {
    CoreEmitWord(w | PpcSprField(268));
    return;
  }
  Comma();
  CoreEmitWord(w | PpcParseSpr());
}

ENCODER(PpcEncMfsprg) {
  uint32_t w = 0x7C0002A6 | Gpr() << 21;
  Comma();
  CoreEmitWord(w | PpcSprField(272 + PpcParseUimm4()));
}

ENCODER(PpcEncMtsprg) {
  uint32_t w = 0x7C0003A6 | PpcSprField(272 + PpcParseUimm4());
  Comma();
  CoreEmitWord(w | Gpr() << 21);
}

ENCODER(PpcEncMtmsrd) {
  uint32_t w = base | Gpr() << 21;
  Comma();
  CoreEmitWord(w | PpcParseBit() << 16);
}

ENCODER(PpcEncVdVaVb) {
  uint32_t w = base | Vr() << 21;
  Comma();
  w |= Vr() << 16;
  Comma();
  CoreEmitWord(w | Vr() << 11);
}

ENCODER(PpcEncVdVaVbVc) {
  uint32_t w = base | Vr() << 21;
  Comma();
  w |= Vr() << 16;
  Comma();
  w |= Vr() << 11;
  Comma();
  CoreEmitWord(w | Vr() << 6);
}

ENCODER(PpcEncVdVaVcVb) {
  uint32_t w = base | Vr() << 21;
  Comma();
  w |= Vr() << 16;
  Comma();
  w |= Vr() << 6;
  Comma();
  CoreEmitWord(w | Vr() << 11);
}

ENCODER(PpcEncVsldoi) {
  uint32_t w = base | Vr() << 21;
  Comma();
  w |= Vr() << 16;
  Comma();
  w |= Vr() << 11;
  Comma();
  CoreEmitWord(w | PpcParseUimm4() << 6);
}

ENCODER(PpcEncVdVb) {
  uint32_t w = base | Vr() << 21;
  Comma();
  CoreEmitWord(w | Vr() << 11);
}

ENCODER(PpcEncVdVbUimm) {
  uint32_t w = base | Vr() << 21;
  Comma();
  w |= Vr() << 11;
  Comma();
  uint32_t uimm = Uimm5();
  // The splats take the element number in the low bits of the field; the
  // bits above it are reserved.
  uint32_t limit = 31;
  switch (base & 0x7FF) {
    case 0x20C: limit = 15; break;   // vspltb
    case 0x24C: limit = 7; break;    // vsplth
    case 0x28C: limit = 3; break;    // vspltw
  }
  if (uimm > limit) AsmError("Value out of range");
  CoreEmitWord(w | uimm << 16);
}

ENCODER(PpcEncVdSimm) {
  uint32_t w = base | Vr() << 21;
  Comma();
  CoreEmitWord(w | (uint32_t(PpcParseSimm5()) & 0x1F) << 16);
}

ENCODER(PpcEncVdRaRb) {
  uint32_t w = base | Vr() << 21;
  Comma();
  w |= Gpr() << 16;
  Comma();
  CoreEmitWord(w | Gpr() << 11);
}

ENCODER(PpcEncVd) { CoreEmitWord(base | Vr() << 21); }
ENCODER(PpcEncVb) { CoreEmitWord(base | Vr() << 11); }

namespace {
// The data-stream tag: streams 0 to 3.
uint32_t Stream() {
  uint32_t strm = Uimm5();
  if (strm > 3) AsmError("Value out of range");
  return strm << 21;
}
}  // namespace

ENCODER(PpcEncDst) {
  uint32_t w = base | Gpr() << 16;
  Comma();
  w |= Gpr() << 11;
  Comma();
  CoreEmitWord(w | Stream());
}

ENCODER(PpcEncDss) { CoreEmitWord(base | Stream()); }

ENCODER(PpcEncNop) { CoreEmitWord(0x60000000); }
ENCODER(PpcEncTrapWord) { CoreEmitWord(0x7FE00008); }

ENCODER(PpcEncLi) {
  uint32_t w = 0x38000000 | Gpr() << 21;
  Comma();
  EmitImmediate(w);
}

ENCODER(PpcEncLis) {
  uint32_t w = 0x3C000000 | Gpr() << 21;
  Comma();
  EmitImmediate(w);
}

ENCODER(PpcEncBiTarget) {
  uint32_t w = PpcParseBranchHint(base);
  int commas = PpcCountCommas();
  if (commas > 1) AsmError("Expected one or two operands");
  if (commas == 1) {
    w |= Uimm5() << 16;
    Comma();
  }
  EmitBranch(w, false);
}

ENCODER(PpcEncBi) { CoreEmitWord(base | Uimm5() << 16); }

namespace {

// The condition register field operand of the condition-name branches:
// the field's four bits are added to the prefix's BI. Only fields 0-7
// exist; a larger number would carry into the BO field.
uint32_t BranchCrField() {
  AsmExpr* e = ExpParseComparison();
  uint32_t n;
  if (e->kind == EXP_REGISTER) {
    n = e->reg & 0x1F;
    if ((e->reg & ~0x1Fu) != kPpcClassGpr || n > 7) AsmError("Expected CR in range 0-7");
    g_register_prefix_seen = true;
  } else if (ExpIsConst(e)) {
    if (!ExpFitsU16(e, &n)) AsmError("Value out of range");
    if (n > 7) AsmError("Expected %%crN register");
  } else {
    AsmError("Expected %%crN register");
  }
  return (4 * n) << 16;
}

}  // namespace

ENCODER(PpcEncCrTarget) {
  uint32_t w = PpcParseBranchHint(base);
  if (PpcCountCommas() == 1) {
    w += BranchCrField();
    Comma();
  }
  EmitBranch(w, false);
}

ENCODER(PpcEncCrOptional) {
  uint32_t w = PpcParseBranchHint(base);
  SkipBlank();
  if (*g_cursor) w += (4 * PpcParseCrf()) << 16;
  CoreEmitWord(w);
}

}  // namespace daro
