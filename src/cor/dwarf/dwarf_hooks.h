// The DWARF 2 debug-information writer as the rest of the compiler sees
// it: the table of debug hooks that the translator, the symbol table and
// the emitter raise, its set-up by the target configuration, and the DIE
// producers that the symbol table's walks call directly.
#pragma once

#include <cstdint>

struct CGINS;
struct Scope_Rec;
struct ST;
struct TY;

// The 18 hooks, in the order SetupDwarfHooks fills them.  With debug
// output off by debug flag 150 every slot holds an empty routine; with
// control g 0 every hook returns at once.
struct Dwarf_Hooks {
  void (*BeginCompUnitDebug)();
  void (*EndCompUnitDebug)();
  void (*BeginTextDebug)();
  void (*EndTextDebug)();
  void (*BeginPUDebug)(ST *entry);
  void (*EmitLineLabel)(ST *routine, int32_t position);
  void (*EmitGlobalSymbolDebug)(ST *st, const char *name);
  void (*AddLineEntry)(int32_t position);
  void (*CloseScope)();
  void (*EmitSourceLineEntry)(int32_t position, int kind);
  void (*EmitLexicalBlockDIE)(Scope_Rec *scope, int32_t number);
  void (*EndChildrenChain)();
  void (*EmitLabelDIE)(ST *label);
  void (*IgnoreDebugEvent)();
  void (*EmitScopeImportsOnce)(TY *scope);
  void (*EmitPendingTypeDIEs)();
  void (*QueueOutermostTypeDIE)(TY *ty);
  void (*ScopeChangeDebug)(const CGINS *ins);
};
extern Dwarf_Hooks DwarfHooks;

// Reads the debug switches and fills the table; called once by the target
// configuration, after the debug level is known.
void SetupDwarfHooks();
void NullDebugHook();

// Whether debug information is being written for the current routine.
bool Dwarf_Writing();

// The DIE producers the symbol table's walks call.
void EmitNeededTypeDIE(TY *ty);
void EmitNeededMemberTypeDIE(TY *ty);
void EmitSymbolDIE(ST *st, const char *name);
void EmitEnclosingScopeDIEs(void *scope_record);
void MarkEnclosingScopesUsed(void *scope_record);

// Back to the state of a new run (tests).
void Reset_Dwarf_Writer();
