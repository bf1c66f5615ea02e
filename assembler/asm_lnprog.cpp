#include "assembler/asm_lnprog.h"

#include "assembler/asm_data.h"
#include "assembler/asm_eval.h"
#include "assembler/asm_expr.h"
#include "assembler/asm_input.h"
#include "assembler/asm_msg.h"
#include "assembler/asm_nametab.h"
#include "assembler/asm_patch.h"
#include "assembler/asm_section.h"

namespace daro {

namespace {

int32_t g_line_base;
int32_t g_line_range;
int32_t g_opcode_base;
int32_t g_min_insn_length;
int32_t g_line_max;

// DWARF line-number opcodes.
enum : uint8_t {
  DW_LNS_copy = 1,
  DW_LNS_advance_line = 3,
  DW_LNS_fixed_advance_pc = 9,
  DW_LNE_set_address = 2,
};

void Byte(AsmExpr* e) { CoreDataItem(e, 1, PATCH_BYTE); }
void Byte(int32_t v) { Byte(ExpNewInt32(v)); }

// The special opcode of a row: ((line increment - line_base) +
// (line_range * address delta) / min_insn_length) + opcode_base; a
// constant whenever the delta is.
AsmExpr* LnSpecialOpcode(int32_t increment, AsmExpr* delta) {
  AsmExpr* e = ExpNewBinaryEval(EXP_MUL, ExpNewInt32(g_line_range), delta);
  e = ExpNewBinaryEval(EXP_DIV, e, ExpNewInt32(g_min_insn_length));
  e = ExpNewBinaryEval(EXP_ADD, ExpNewInt32(increment - g_line_base), e);
  return ExpNewBinaryEval(EXP_ADD, e, ExpNewInt32(g_opcode_base));
}

bool FitsU16(const AsmExpr* e) {
  uint32_t v;
  return ExpIsConst(e) && ExpFitsU16(e, &v);
}

bool SmallConstant(const AsmExpr* e) {
  int32_t v;
  return ExpIsInteger(e) && ExpFitsS32(e, &v) && v <= 255;
}

void LnAdvanceAddress(AsmExpr* delta, AsmExpr* address) {
  if (FitsU16(delta)) {
    Byte(DW_LNS_fixed_advance_pc);
    CoreDataItem(delta, 2, PATCH_LINE_DELTA);
    return;
  }
  // An extended opcode: its length covers the sub-opcode and the 4-byte
  // address.
  Byte(0);
  Byte(1 + 4);
  Byte(DW_LNE_set_address);
  CoreDataItem(address, 4, PATCH_WORD_U);
}

void Sleb128(int32_t v) {
  for (;;) {
    uint8_t b = uint8_t(v & 0x7F);
    v >>= 7;
    bool done = (v == 0 && !(b & 0x40)) || (v == -1 && (b & 0x40));
    CoreEmitByte(done ? b : uint8_t(b | 0x80));
    if (done) return;
  }
}

void Comma() {
  if (*g_cursor != ',') AsmError("Missing / misplaced comma");
  ++g_cursor;
  SkipBlank();
}

// The four settings are bytes of the line program's header: line_base a
// signed one, the others unsigned.
void LnBase(const char*, NameEntry*, uint32_t) {
  g_line_base = int32_t(ExpGetConstInRange(-128, 127));
  g_line_max = g_line_base + g_line_range - 1;
}

void LnRange(const char*, NameEntry*, uint32_t) {
  g_line_range = int32_t(ExpGetConstInRange(0, 255));
  g_line_max = g_line_base + g_line_range - 1;
}

void LnOpBase(const char*, NameEntry*, uint32_t) { g_opcode_base = int32_t(ExpGetConstInRange(0, 255)); }
void LnMil(const char*, NameEntry*, uint32_t) { g_min_insn_length = int32_t(ExpGetConstInRange(0, 255)); }

void LnDeltas(const char*, NameEntry*, uint32_t) {
  AsmExpr* last = ExpParseComparison();
  Comma();
  AsmExpr* previous = ExpParseComparison();
  Comma();
  int32_t increment = ExpGetConstInt();
  AsmExpr* delta = ExpNewBinaryEval(EXP_SUB, last, previous);
  if (g_line_base <= increment && increment <= g_line_max) {
    AsmExpr* special = LnSpecialOpcode(increment, delta);
    if (SmallConstant(special)) {
      Byte(special);
      return;
    }
    if (!ExpIsConst(special)) {
      LnAdvanceAddress(delta, last);
    } else if (FitsU16(delta)) {
      Byte(DW_LNS_fixed_advance_pc);
      CoreDataItem(delta, 2, PATCH_HALF_U);
    } else {
      LnAdvanceAddress(delta, last);
    }
    Byte(LnSpecialOpcode(increment, ExpNewInt32(0)));
    return;
  }
  Byte(DW_LNS_advance_line);
  Sleb128(increment);
  AsmExpr* special = LnSpecialOpcode(0, delta);
  if (SmallConstant(special)) {
    Byte(special);
    return;
  }
  LnAdvanceAddress(delta, last);
  Byte(DW_LNS_copy);
}

}  // namespace

void LnRegisterDirectives() {
  NametabDefineOp(".lnbase", LnBase, 0);
  NametabDefineOp(".lnrange", LnRange, 0);
  NametabDefineOp(".lnopbase", LnOpBase, 0);
  NametabDefineOp(".lnmil", LnMil, 0);
  NametabDefineOp(".lndeltas", LnDeltas, 0);
}

void LnReset() {
  g_line_base = g_line_range = g_opcode_base = g_min_insn_length = g_line_max = 0;
}

}  // namespace daro
