// Instruction and operand text of the code generator: the assembly lines
// of machine instructions and the trace listings of CGINS.
#pragma once

#include <cstdio>
#include <string>

struct BB;
struct CGINS;

// Text modes: 1 trace listing (TN names), 2 assembly output (register
// names, relocation forms), 3 trace listing with the bound registers.
enum : int { TEXT_LISTING = 1, TEXT_ASM = 2, TEXT_LISTING_REGS = 3 };

// The text of the instruction; valid until the next call.
const char *CGINS_Text(const CGINS *cg, int mode);
// Appends the instruction's text to `out`.
void Append_CGINS_Text(std::string &out, const CGINS *cg, int mode);
// Writes the instruction's assembly line; false when the line is a
// comment, not an instruction.
bool Write_CGINS_Line(const CGINS *cg);
std::string Operand_Text(int i, int mode, const CGINS *cg);
std::string Result_Operand_Text(const CGINS *cg, int mode);
// The register row bound to operand i (5: the result), or 0.
int CGINS_Operand_Reg(const CGINS *cg, int i);
// Writes the instruction to the assembly output as one line.
void Emit_CGINS(const CGINS *cg);
// Hexadecimal immediates in the number format.
extern bool CG_Hex_Immediates;

void Print_CGINS(std::FILE *f, const CGINS *cg, int mode);
void Print_CG_BB(std::FILE *f, BB *bb, int mode);
// The register row with the name (1..123); 0 after an internal error.
int find_reg_named(const char *name);
