// Exception regions in the IR builder: try regions and cleanup markers set
// the landing pad and action of the calls built inside them; a call with a
// landing pad ends its block in a branch block on the stack-pointer TN
// whose successors are the normal continuation and the pad.
#pragma once

struct ND;
struct TN;
struct INS;

void Irb_EH_Reset();
void Irb_Try(ND *node);
void Irb_Cleanup(ND *node);
void Irb_Rethrow(ND *node);
// TO_LET of a landing pad's copy of the exception pointer or selector
// register: answers false for any other assignment.
bool Irb_Landing_Copy(ND *node);
// After a call is built: records its pad and region and, with a pad,
// closes its block.
void Irb_EH_Call_Built(ND *call);
