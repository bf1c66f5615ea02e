// Conditional assembly (.if and its relatives, .else, .endif) on the core's
// block stack, and the repeat loops .rept, .irp and .irpc ended by .endr. A
// loop does not copy its body: it remembers where the body starts and, at
// each .endr, puts the reading position, the input frames, the macro and
// scope context and the block stack back as they were at the loop head.
#ifndef ASSEMBLER_ASM_CONDITIONAL_H
#define ASSEMBLER_ASM_CONDITIONAL_H

#include <cstdint>

namespace daro {

struct AsmBlock;
struct AsmName;
struct InputFrame;
struct MacroArgs;
struct NameEntry;
struct NameScope;

enum AsmLoopKind { kLoopRept = 0, kLoopIrp = 1, kLoopIrpc = 2 };

struct AsmLoop {
  int kind;
  AsmLoop* link;            // the enclosing open loop
  InputFrame* sources;      // the input frames at the head (held)
  MacroArgs* macro;         // the macro expansion at the head
  NameScope* scopes;
  AsmBlock* blocks;         // the block stack at the head (held)
  const char* resume;       // where the body's text starts
  AsmName* file;
  int line;
  int64_t count;            // .rept: passes left
  NameEntry* param;         // .irp, .irpc: the parameter, in a scope of its own
  char* list;               // .irp, .irpc: the values (pool memory)
  const char* cursor;       // the next value, or null when none is left
};

extern AsmLoop* g_loop_top;

// Makes the current stack the chain a loop head kept.
void CoreRestoreBlocks(AsmBlock* snapshot);
void CoreRestoreSources(InputFrame* snapshot);
void CorePushLoop(int kind);
void CoreRestartLoop();
void CorePopLoop();
[[noreturn]] void CoreBlockMismatch(const char* directive);
// At the end of the input: reports a repeat loop and a conditional block
// still open (each an error, the run goes on to its end).
void CoreCheckClosedAtEnd();

void CondRegisterDirectives();
void CondLoopsReset();

}  // namespace daro

#endif
