// Routine emission: the entry, frame, exit and return instruction lists,
// the text of each block and the end of the routine; the file header,
// the routine-start directives and the function descriptor.
#pragma once

#include <cstdint>

struct BB;
struct ST;

void Init_Code_Emission();
void Emit_BB_Code(BB *bb);
void Emit_PU_End();
// The jump tables of the routine's VARGOTO blocks, in read-only data.
void Emit_Jump_Tables();
// Emission of the whole current routine: the three steps above in order.
void Emit_PU_Code();
// Counts an instruction written by another writer.
void Note_Instruction_Written();

void Emit_CG_File_Header();
void Emit_Func_Start_Directives(ST *routine);
void Emit_Func_Label_Directives(ST *routine);
void Emit_Func_Descriptor(const char *name);
// The routine's constant pool block, with its ".rodata" section directive
// or (inside the text section) without.
void Emit_Literal_Block(const char *name, bool with_section);
void emit_code_alignment_directive(ST *routine);

// The label of a block ("..L.%d" with the file's block-number base).
struct TN *BB_Label_TN(BB *bb);
// The file-wide block-number base, advanced after each routine.
extern int32_t CG_Label_Base;
// Instructions written in the current routine.
extern int32_t CG_Instruction_Count;
