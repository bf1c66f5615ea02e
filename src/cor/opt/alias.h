// Alias analysis of a routine: for every memory TN the TNs that may refer
// to overlapping storage (its ALIAS vector) and for every call the TNs it
// may reference and modify (REF and MOD vectors), kept in the TNs' XTNs
// until the routine is released.
#pragma once

#include <cstdint>

struct BV;
struct TN;
struct TY;

// Works on the current routine.  The region analysis that tells apart
// accesses of distinct objects is not built: every load and store that is
// analysed may alias every load, but for a store to a private local or
// formal (one nothing hands out by address), which is given a record
// naming only that object's loads and the loads of unknown places.  Each
// call's REF and MOD vector (in the record hung on its OP_INITCALL's
// result) holds every load but those of the routine's private locals
// (-Xcallmod 1; 0: every load; for a "const" routine only the loads of
// the objects its arguments hand over by address; for a "pure" one those
// as MOD and every load an ordinary call reaches as REF; at -Xalias 5
// none at all), and asm statements reference and modify every load.
void Alias_Analysis();

// The MOD vector alias analysis built for the call whose OP_CALL,
// OP_CALL2 or OP_VCALL (or whose OP_INITCALL) defines `call_result` (the
// record of the call's OP_INITCALL), or null when it built none: the call
// may then change any memory.
const BV *Call_MOD_Vec(const TN *call_result);
// The REF vector of that call, the loads it may read: the MOD vector but
// for a call of a "pure" routine, which may read more than it writes.
// A pass that keeps a place's value in a register across the call (or
// moves a store of it past the call) asks this one.
const BV *Call_REF_Vec(const TN *call_result);
// Whether a call with that MOD vector leaves memory TN t as it was: only a
// plain load (the load of a place) the vector leaves out; a null vector
// spares nothing.  The incoming argument area's address (Is_Formal_Area_Base)
// is spared by every call.
bool Call_Spares_TN(const BV *mod, const TN *t);

// Whether a call leaves register TN t as it was: t stands for a general
// register that calls preserve (the stack and frame pointers, the TOC and
// the small-data base, on which the frame's own accesses are based).
bool Call_Preserves_Register(const TN *t);
// Whether t is a formal's own register TN (the incoming parameter register
// its value arrives in, the formal held in a register): its value lives in
// a TN of the allocators' choosing from the entry on (they copy it out of
// the register first), so a call leaves it as it was.
bool Is_Register_Formal(const TN *t);
// Whether a call may change register TN t: a fixed or parameter register
// other than the preserved ones and the formals' own TNs.
bool Call_Changes_Register(const TN *t);
// Call_Spares_TN, for a pass that may move a load of t above the call: t's
// address must also be one that cannot fault, a preserved base plus a
// constant.  (The call may not return; an element of a local array at a
// variable index then stays after it.)
// The base may also be the incoming argument area's address, the frame's
// back chain word, which no call changes; and a load of a named object
// that cannot fault (Load_Cannot_Fault) needs no such base.
bool Call_Spares_Place(const BV *mod, const TN *t);
// Whether t is the incoming argument area's address: the load of the back
// chain word from this frame's stack pointer.
bool Is_Formal_Area_Base(const TN *t);

// A cleared vector over TN numbers 0..bits-1 in the routine's memory, as
// the alias records hold them (the SSA optimiser's rebuilt vectors too).
BV *New_Alias_Vec(int32_t bits);

// The processing order the controls chose for the current routine (0 to 3).
int Alias_Processing_Order();

// Objects of the two types may share storage.
bool Types_May_Alias(const TY *t1, const TY *t2);
