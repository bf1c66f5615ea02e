// Atomic operations as reservation loops (lwarx/stwcx., ldarx/stdcx.).
// Operand 0 is the address; the value operands follow. The loops work in
// r11 and r0 (never handed out by the register binder) and write the result
// register only after the loop, so it may share a register with an operand.
#include "cor/cg/machine_macro.h"

#include <string>

#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/tn.h"
#include "cor/cg/cg_text.h"
#include "cor/cg/cgins.h"
#include "cor/cg/emit.h"
#include "cor/output/asm_output.h"
#include "pwr/cor/mop_codes.h"

namespace {

enum Kind { FETCH_OLD, FETCH_NEW, EXCHANGE, COMPARE_SWAP_VALUE, COMPARE_SWAP_BOOL, RELEASE };

struct Macro {
  int opcode;
  Kind kind;
  const char *op;  // the operation of the read-modify-write forms
  bool doubleword;
};

constexpr Macro macros[] = {
    {MOP_MIRELATOMICADD32, FETCH_OLD, "add", false},    {MOP_MIRELATOMICSUB32, FETCH_OLD, "subf", false},
    {MOP_MIRELATOMICAND32, FETCH_OLD, "and", false},    {MOP_MIRELATOMICOR32, FETCH_OLD, "or", false},
    {MOP_MIRELATOMICXOR32, FETCH_OLD, "xor", false},    {MOP_MIRELATOMICNAND32, FETCH_OLD, "nand", false},
    {MOP_MIRELATOMICADDR32, FETCH_NEW, "add", false},   {MOP_MIRELATOMICSUBR32, FETCH_NEW, "subf", false},
    {MOP_MIRELATOMICANDR32, FETCH_NEW, "and", false},   {MOP_MIRELATOMICORR32, FETCH_NEW, "or", false},
    {MOP_MIRELATOMICXORR32, FETCH_NEW, "xor", false},   {MOP_MIRELATOMICNANDR32, FETCH_NEW, "nand", false},
    {MOP_MIRELATOMICADD64, FETCH_OLD, "add", true},     {MOP_MIRELATOMICSUB64, FETCH_OLD, "subf", true},
    {MOP_MIRELATOMICAND64, FETCH_OLD, "and", true},     {MOP_MIRELATOMICOR64, FETCH_OLD, "or", true},
    {MOP_MIRELATOMICXOR64, FETCH_OLD, "xor", true},     {MOP_MIRELATOMICNAND64, FETCH_OLD, "nand", true},
    {MOP_MIRELATOMICADDR64, FETCH_NEW, "add", true},    {MOP_MIRELATOMICSUBR64, FETCH_NEW, "subf", true},
    {MOP_MIRELATOMICANDR64, FETCH_NEW, "and", true},    {MOP_MIRELATOMICORR64, FETCH_NEW, "or", true},
    {MOP_MIRELATOMICXORR64, FETCH_NEW, "xor", true},    {MOP_MIRELATOMICNANDR64, FETCH_NEW, "nand", true},
    {MOP_MIRELATOMICSTORE32, EXCHANGE, "", false},      {MOP_MIRELATOMICSTORE64, EXCHANGE, "", true},
    {MOP_MIRELATOMICCOMPAREANDSWAP32, COMPARE_SWAP_VALUE, "", false},
    {MOP_MIRELATOMICCOMPAREANDSWAP64, COMPARE_SWAP_VALUE, "", true},
    {MOP_MIRELATOMICCOMPAREANDSWAPB32, COMPARE_SWAP_BOOL, "", false},
    {MOP_MIRELATOMICCOMPAREANDSWAPB64, COMPARE_SWAP_BOOL, "", true},
    {MOP_lock_release, RELEASE, "", false},             {MOP_lock_released, RELEASE, "", true},
};

// Every instruction written or measured asks: a range test first.
constexpr int lowest_macro = [] {
  int low = macros[0].opcode;
  for (const Macro &m : macros) low = m.opcode < low ? m.opcode : low;
  return low;
}();
constexpr int highest_macro = [] {
  int high = macros[0].opcode;
  for (const Macro &m : macros) high = m.opcode > high ? m.opcode : high;
  return high;
}();

const Macro *macro_of(int opcode) {
  if (opcode < lowest_macro || opcode > highest_macro) return nullptr;
  for (const Macro &m : macros)
    if (m.opcode == opcode) return &m;
  return nullptr;
}

int size_of(const Macro &m) {
  switch (m.kind) {
    case FETCH_OLD: case FETCH_NEW: return 7;   // sync, lwarx, op, stwcx., bne, isync, result
    case EXCHANGE: return 6;                    // sync, lwarx, stwcx., bne, isync, result
    case COMPARE_SWAP_VALUE: return 8;          // sync, lwarx, cmp, bne, stwcx., bne, isync, result
    case COMPARE_SWAP_BOOL: return 9;           // ... then mfcr and the EQ bit
    case RELEASE: return 3;                     // sync, li, store
  }
  return 0;
}

}  // namespace

int Machine_Macro_Size(int opcode) {
  const Macro *m = macro_of(opcode);
  return m ? size_of(*m) : 0;
}

void Emit_Machine_Macro(const CGINS *cg) {
  const Macro &m = *macro_of(cg->ins->opcode);
  const std::string a = Operand_Text(0, TEXT_ASM, cg);
  const std::string v = cg->ins->count > 1 ? Operand_Text(1, TEXT_ASM, cg) : "";
  const std::string r = Result_Operand_Text(cg, TEXT_ASM);
  const char *load = m.doubleword ? "ldarx" : "lwarx";
  const char *store = m.doubleword ? "stdcx." : "stwcx.";
  // A word result is sign-extended as every 4-byte integer in a register.
  const std::string result = m.doubleword ? "\tor\t" + r + ",%r11,%r11\n" : "\textsw\t" + r + ",%r11\n";
  std::string text;
  switch (m.kind) {
    case FETCH_OLD: case FETCH_NEW: {
      const bool sub = m.op[0] == 's';
      const char *dest = m.kind == FETCH_OLD ? "%r0" : "%r11";
      // subf subtracts its first operand from its second.
      const std::string operands = sub ? v + ",%r11" : "%r11," + v;
      text = std::string("\tsync\n0:\t") + load + "\t%r11,0," + a + "\n\t" + m.op + "\t" + dest + "," + operands + "\n\t" +
             store + "\t" + dest + ",0," + a + "\n\tbne\t0b\n\tisync\n" + result;
      break;
    }
    case EXCHANGE:
      text = std::string("\tsync\n0:\t") + load + "\t%r11,0," + a + "\n\t" + store + "\t" + v + ",0," + a +
             "\n\tbne\t0b\n\tisync\n" + result;
      break;
    case COMPARE_SWAP_VALUE: case COMPARE_SWAP_BOOL: {
      const std::string n = Operand_Text(2, TEXT_ASM, cg);
      text = std::string("\tsync\n0:\t") + load + "\t%r11,0," + a + "\n\t" + (m.doubleword ? "cmpd\t%cr0," : "cmpw\t") +
             "%r11," + v + "\n\tbne\t1f\n\t" + store + "\t" + n + ",0," + a + "\n\tbne\t0b\n\tisync\n1:";
      // After the loop the EQ bit of cr0 says whether the store was made.
      text += m.kind == COMPARE_SWAP_VALUE ? result : "\tmfcr\t%r0\n\trlwinm\t" + r + ",%r0,3,31,31\n";
      break;
    }
    case RELEASE:
      // Stores before the release are seen before the zero.
      text = std::string("\tsync\n\tli\t%r0,0\n\t") + (m.doubleword ? "std" : "stw") + "\t%r0,0(" + a + ")\n";
      break;
  }
  print_asm("\t# %s\n%s", Op_Name(cg->ins->opcode), text.c_str());
  CG_Instruction_Count += size_of(m);
}
