// The writer's routine-level hooks: the start of a routine, the scope of
// each written instruction with its line rows, the lexical blocks and
// range lists of the routine's scopes, and the routine's closing DIEs.
#pragma once

#include <cstdint>

struct CGINS;
struct Scope_Rec;
struct ST;

void BeginPUDebug(ST *entry);
void ScopeChangeDebug(const CGINS *ins);
void CloseScope();
void EmitLexicalBlockDIE(Scope_Rec *scope, int32_t number);
void EndChildrenChain();
// The routine's entry row was recorded for this position: the first
// instructions at the same position add no row of their own, except the
// first one of the body (see below).
void Dw_Entry_Position(ST *routine, int32_t position);
// The routine that a new line sequence follows, once (then none).
ST *Dw_Take_Restart();
// A user label's DIE inside the current routine.
void Dw_Label_DIE(ST *label);
