// Inline assembly: asm statements and asm function bodies as calls of the
// asm pseudo routine (com/ir/inline_asm.h).
#pragma once

#include <string>

struct ND;
struct il_routine;
struct il_scope;
struct il_statement;

// The call tree of a stmk_asm or stmk_asm_func_body statement, or the
// shared no-op for an empty asm function body. With `merge`, consecutive
// plain asm statements after s become one text; *last is the last one
// taken.
ND* tran_asm_statement(il_statement* s, bool merge, il_statement** last);

// An asm text written in braces loses them (and the blanks before the
// closing one, and a leading newline that more text follows): asm
// statements and file-scope asm alike.
std::string unbraced_asm_text(std::string t);

// The text a call of an asm function stands for: its body with each hole
// filled by the register its parameter arrives in; empty when the body is
// empty or its holes are faulty (the definition reports those).
std::string asm_function_call_text(const il_routine* r, il_scope* body_scope);
