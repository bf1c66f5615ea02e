// The conditional-assembly block stack. Its top tells the statement
// processor whether statements are assembled; the assembly loop starts every
// input with one active bottom block. The stack is reference-counted because
// saved snapshots (repeat loops) hold chains of it: a block counts the
// holders and the blocks directly above it, so holding the top of a chain
// keeps the whole chain, and pushing, popping or restoring costs the same
// at any depth.
#ifndef ASSEMBLER_ASM_COND_H
#define ASSEMBLER_ASM_COND_H

namespace daro {

struct AsmName;

enum AsmBlockKind { kBlockBottom = 0, kBlockIf = 1, kBlockElse = 2, kBlockSkippedLoop = 3 };

struct AsmBlock {
  int kind;
  AsmBlock* link;     // the enclosing block
  AsmName* file;      // where the opening directive stood
  int line;
  int refs;
  bool active;
};

extern AsmBlock* g_block_top;

// A new top block, active when the condition holds and the enclosing block
// is active.
void CorePushBlock(int kind, bool condition);
void CorePopBlock();
// Takes or gives back a hold on a chain (its top block); a block no longer
// held is freed, and with it its hold on the block below.
void CoreHoldBlocks(AsmBlock* chain);
void CoreReleaseBlocks(AsmBlock* chain);
// Makes the current stack a chain that a holder kept.
void CoreSetBlocks(AsmBlock* chain);
inline bool CoreActive() { return !g_block_top || g_block_top->active; }

void CondReset();

}  // namespace daro

#endif
