// Machine operations written as fixed multi-line texts (the atomic
// read-modify-write loops): how many instructions each writes, and the text.
#pragma once

struct CGINS;

// The instructions a macro operation writes, 0 for any other operation.
int Machine_Macro_Size(int opcode);
// Writes the macro's text; counts its instructions.
void Emit_Machine_Macro(const CGINS *cg);
