// Machine operations written as fixed multi-line texts (the atomic
// operations and fences, the bit operations, the vector predicates and abs):
// how many instructions each writes, and the text.
#pragma once

#include <string>

struct CGINS;

// Whether an operation is written as a macro.
bool Is_Machine_Macro(int opcode);
// The instructions a macro writes (it may write none: a relaxed fence).
int Machine_Macro_Size(const CGINS *cg);
// Writes the macro's text; counts its instructions.
void Emit_Machine_Macro(const CGINS *cg);
// The macro's lines as written (labels, tab-separated operands).
std::string Machine_Macro_Text(const CGINS *cg);

// Calls of asm functions: the text recorded for the callee of a call
// instruction (com/ir/inline_asm.h), or null for any other instruction.
const char *Asm_Function_Call_Text(const CGINS *call);
// Writes an asm function's text at its call; counts its instructions.
void Emit_Asm_Function(const char *text, const CGINS *call);
