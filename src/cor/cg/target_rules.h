// Target rules applied to a block once its registers are bound: pseudo
// instructions dropped, accesses marked unaligned split into bytes, and
// memory displacements beyond 16 bits rewritten into indexed forms with
// the offset in r0.
#pragma once

struct BB;
struct CGINS;

// Runs the rules over one bound block (after local register binding).
void Targ_Peephole_BB(BB *bb);

// The operand of a two-address machine operation that must sit in the
// result's register (rlwimi and rldimi insert into their target), or -1.
int Tied_Operand(int mop);
// Gives every two-address instruction of a bound block its tied operand in
// the result's register: a copy into that register before it when they
// differ (the source to insert going through r0 first when the result's
// register holds it).
void Fix_Two_Address_BB(BB *bb);

// Puts the literal load of r0 that feeds a move into the count register
// (a counted loop's entry, made so at expansion) right before the move
// again, wherever scheduling left it: the rules after binding use r0 as
// their scratch between other instructions.
void Place_Count_Literals_BB(BB *bb);

// The byte-wise form of an access marked unaligned (CGP_UNALIGNED), in
// place of it. r0 is the scratch register; a load whose destination is also
// its base builds the value in r12 (checked free in the block) and copies
// it last, so the base survives until the last byte is read.
void Split_Unaligned(BB *bb, CGINS *cg);

// The indexed opcode of a load or store whose displacement does not fit a
// signed 16-bit field (vector spill forms always), else 0.
int Indexed_Form_Op(const CGINS *cg);
// The chain that loads the displacement into register row `reg` and does
// the access in indexed form, or null when the instruction needs none.
CGINS *Rewrite_Large_Offset(int reg, CGINS *cg);
void Fix_Large_Offsets_BB(BB *bb, int reg);
void Fix_Vector_Slot_BB(BB *bb, int reg);
// The offset loader of the frame code: `addi r,0,v`, or `addis r,0,hi`
// and `ori r,r,lo`; returns the first, linked to the second by next.
CGINS *Load_Offset_Into(int reg, int value);

int R0_Register();
// Bytes accessed by an integer load or store of 2 bytes or more, else 0.
int Access_Bytes(int mop);

extern bool SX_Vector_Slot_Used;
