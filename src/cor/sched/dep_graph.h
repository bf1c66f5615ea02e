// The dependence graph of one block's machine instructions: which of them
// must stay in order, by arcs (DEPLST) from the earlier to the later.
#pragma once

struct BB;
struct CGINS;

// Arc kinds (the kind texts of Dep_Kind_Text).
enum : int {
  DEP_REG_IN = 1, DEP_REG_OUT = 2, DEP_REG_ANT = 3, DEP_MEM_IN = 4, DEP_MEM_OUT = 5, DEP_MEM_ANT = 6,
  DEP_PR_CALL = 7, DEP_PO_CALL = 8, DEP_RETURN = 9, DEP_BRANCH = 10, DEP_MISC = 13, DEP_LOCK1 = 14,
  DEP_LOCK2 = 15, DEP_BLOCKAGE = 18,
};

// Numbers the block's instructions 0, 1, 2 ... (their seq fields) and joins
// them by arcs. Before register allocation (`bound` false) values are TNs,
// with the registers of parameter TNs and of the block's global bindings;
// after it (`bound` true) values are the bound registers alone. An
// instruction the scheduler may not move orders everything around it.
// Answers the number of instructions.
int Build_Dep_Graph(BB *bb, bool bound);
// Removes every arc of the block.
void Clear_Dep_Graph(BB *bb);
// Removes every arc of a graph Build_Dep_Graph made for the block and gives
// them back for later graphs: the block's instructions must be those the
// graph was built over.
void Release_Dep_Graph(BB *bb);
// True when the instruction is kept in place (everything before it stays
// before, everything after stays after).
bool Dep_Is_Barrier(const CGINS *cg, bool bound);
// The graph as text, under trace group 18: the instructions with their
// successors ("seq kind-letter" per arc).
void Print_DDG_BB(const char *title, BB *bb);
