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
