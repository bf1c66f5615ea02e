#include "assembler/asm_cond.h"

#include "assembler/asm_input.h"
#include "assembler/asm_msg.h"
#include "assembler/asm_pool.h"

namespace daro {

AsmBlock* g_block_top;

void CoreHoldBlocks(AsmBlock* chain) {
  if (chain) ++chain->refs;
}

void CoreReleaseBlocks(AsmBlock* chain) {
  while (chain && --chain->refs == 0) {
    AsmBlock* link = chain->link;
    AsmFree(chain);
    chain = link;
  }
}

void CoreSetBlocks(AsmBlock* chain) {
  CoreHoldBlocks(chain);
  CoreReleaseBlocks(g_block_top);
  g_block_top = chain;
}

void CorePushBlock(int kind, bool condition) {
  auto* b = static_cast<AsmBlock*>(AsmNewZero(sizeof(AsmBlock)));
  b->kind = kind;
  b->link = g_block_top;
  b->file = g_current_file;
  b->line = g_current_line;
  b->active = condition && CoreActive();
  // The current stack's hold moves to the new block, which holds the old
  // top in its place.
  b->refs = 1;
  g_block_top = b;
}

void CorePopBlock() {
  AsmBlock* top = g_block_top;
  if (!top || !top->link) AsmInternalCheck("asm_cond.cpp", __LINE__);
  CoreSetBlocks(top->link);
}

void CondReset() { g_block_top = nullptr; }

}  // namespace daro
