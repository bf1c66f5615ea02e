// The list scheduler: reorders the machine instructions of one block by its
// dependence graph, simulating issue through the machine model.
#pragma once

struct BB;

// Pass 1 runs before register allocation (values are TNs), pass 2 after it
// (values are the bound registers), pass 3 as the block is written (unless
// -Xmachssa), on the bound registers with no weights: the first ready
// instruction goes first. The block's list is rebuilt in the new order;
// every arc of the block is removed afterwards. Blocks are reordered only
// under the control `sched` (1: pass 1; 2: all three passes) and while the
// optimisation-step gate allows "schedule".
void CG_Schedule(BB *bb, int pass);
