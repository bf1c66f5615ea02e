// Self calls in tail position become assignments of the arguments to the
// formals and a jump back to the top of the routine.
#pragma once

#include <vector>

struct ND;
struct ST;

// The formals of the routine whose tree is `root`, in order, as its body
// reads them; false when one arrives in another form (a register carrier,
// a promoted copy, a hidden result address). Inlining and tail recursion
// both give up on such routines.
bool Routine_Plain_Formals(const ND *root, std::vector<ST *> *out);

// Rewrites the routine `self` whose tree is `root` (TO_TREETOP); answers
// the number of calls converted.  Gives up, changing nothing, when the
// routine's locals or formals may be reached through an address, when a
// formal arrives in another form than the body reads it, or under hooktrace.
int Tail_Recursion_To_Loop(ND *root, ST *self);
