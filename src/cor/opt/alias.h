// Alias analysis of a routine: for every memory TN the TNs that may refer
// to overlapping storage (its ALIAS vector) and for every call the TNs it
// may reference and modify (REF and MOD vectors), kept in the TNs' XTNs
// until the routine is released.
#pragma once

struct TY;

// Works on the current routine.  The region analysis that tells apart
// accesses of distinct objects is not built: every load and store that is
// analysed may alias every load, and every call references and modifies
// every load and asm memory TN (the answer an unresolved access gets).
void Alias_Analysis();

// The processing order the controls chose for the current routine (0 to 3).
int Alias_Processing_Order();

// Objects of the two types may share storage.
bool Types_May_Alias(const TY *t1, const TY *t2);
