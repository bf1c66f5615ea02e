// Inline assembly as the translator hands it to the back end: a call of
// the asm pseudo routine whose kid 1 is a TO_ASMOP leaf holding the
// statement's record, and whose later kids are its operands in order
// (an input's value, the address of an output or of a memory operand).
//
// The translator decides everything about the text: each register operand
// has its own parameter register (the IR builder copies inputs into them
// before the pseudo call), memory operands are reached through a register
// holding their address, and the values of register outputs are stored by
// text appended to the template into a block of stack slots whose address
// is one more register operand; the IR builder copies them to their
// destinations after the call.  The pseudo call clobbers what a call does,
// so nothing the allocators keep in a volatile register lives across it.
#pragma once

#include <cstdint>

struct ND;
struct TY;

// Where an operand lives.
enum : uint8_t {
  ASMK_GPR = 1,     // a general register
  ASMK_FPR = 2,     // a floating register
  ASMK_VR = 3,      // a vector register
  ASMK_MEM = 4,     // memory at the address held in a general register
  ASMK_IMM = 5,     // an immediate (no kid is evaluated)
};

struct Inline_Asm_Operand {
  uint8_t kind;
  bool output;
  bool pushed;        // the IR builder copies this kid into `slot` before the call
  int8_t slot;        // parameter register slot of its file (0 is r3, f1, v2)
  int32_t size;       // bytes of the operand's value
  int32_t offset;     // register output: its slot in the output block
  bool is_float;      // register output: a floating type
  int64_t value;      // immediate
  TY *ty;             // the operand's type
  bool to_variable;   // register output whose kid is the variable itself (a global register
                      // variable, which has no address), assigned rather than stored through
};

struct Inline_Asm {
  const char *text;           // the text written in place of the call
  bool has_operands;          // extended form: the call clobbers like a call
  bool clobbers_lr;           // the routine must save its return address
  int32_t noperands;          // kids 2.. of the call
  Inline_Asm_Operand *ops;
  int32_t block_size;         // bytes of the output block (0: none)
  int8_t block_slot;          // GPR slot holding the output block's address
};

// The names of the pseudo routine: the plain form (text only, clobbers
// nothing) and the extended form (operands or clobbers).
constexpr const char *ASM_PSEUDO_NAME = ".i4.asm.";
constexpr const char *ASM_GNU_PSEUDO_NAME = ".i4.asm.gnu";

// The record of a call of the asm pseudo routine, or null for any other node.
const Inline_Asm *Inline_Asm_Of_Call(const ND *call);
bool Is_Asm_Pseudo_Name(const char *name);

// The number of machine instructions in an assembly text: statements end
// at a newline or ';', '#' starts a comment, and labels count nothing.
int Count_Asm_Statements(const char *text);

// asm functions: a call of one is its text, written where the call would
// be (the holes of the text already name the registers the arguments
// arrive in). The translator records the text of each one whose text can
// stand in a caller; any other is called out of line.
void Set_Asm_Function_Text(const char *code_label, const char *text);
// The text recorded for a routine's code label (".name"), or null.
const char *Asm_Function_Text(const char *code_label);
// Whether a text can be written in place of a call: it defines no named
// label (a second copy would define it again) and every branch it makes
// goes to a numbered local label ("1f", "0b"): a return, a branch through
// a register or to a named place would leave the caller.
bool Asm_Text_Can_Stand_In_Call(const char *text);
