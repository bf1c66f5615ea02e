// Self calls in tail position become assignments of the arguments to the
// formals and a jump back to the top of the routine.
#pragma once

struct ND;
struct ST;

// Rewrites the routine `self` whose tree is `root` (TO_TREETOP); answers
// the number of calls converted.  Gives up, changing nothing, when the
// routine's locals or formals may be reached through an address, when a
// formal arrives in another form than the body reads it, or under hooktrace.
int Tail_Recursion_To_Loop(ND *root, ST *self);
