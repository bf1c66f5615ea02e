// The last change to a routine's machine code before it is written: in
// optimised code, conditional branches over jumps inverted; loop twisting
// of small count-register loops (debug flag -6/60); in optimised code,
// carrying adds and subtracts whose carry nothing reads made plain.
#pragma once

struct BB;
struct TN;

// Branches_Over_Jumps in optimised code, then Twist_Loops when debug flag
// -6/60 is set.
void Post_Peephole_Opt();
void Branches_Over_Jumps();
void Drop_Unread_Carries();
void Twist_Loops();
// The top of the loop the block's last instruction closes with a plain
// count-register branch (decrement, branch while not zero), or null.
BB *Loop_Branch_Target(BB *bb);
// The loop top..bottom in layout order, of blocks that may be copied and
// fewer than 20 instructions before the bottom.
bool Loop_Is_Small(BB *top, BB *bottom);
// The label "..L.n" of a block, and the block of such a label (null when
// no block of the routine has it).
TN *Block_Label(BB *bb);
BB *Label_Block(const TN *label);
