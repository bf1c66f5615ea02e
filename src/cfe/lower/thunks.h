// This-adjusting thunks: a virtual table part of a base that does not
// start its object holds, for a function its derived class overrides, a
// routine that moves "this" from the base to the overrider's class and
// calls the overrider with the same arguments.
#pragma once

#include <cstdint>

struct il_routine;

// The thunk of the target (a member function, or a variant of a
// constructor or destructor, whose type has its "this" parameter) that
// adds adjustment bytes to "this": made and defined in this unit on first
// request, named as the common C++ ABI names it ("_ZThn8_N1C1gEv"). Weak:
// every unit whose tables hold it defines it.
il_routine* this_adjusting_thunk(il_routine* target, int64_t adjustment);

// The thunk that also moves the target's result (a pointer or reference
// to a class) by result bytes, to the base class the overridden function
// returns; a null pointer stays null ("_ZTch0_h8_N1C1fEv").
il_routine* covariant_thunk(il_routine* target, int64_t adjustment, int64_t result);

// The thunk that adds to "this" the vcall offset the table of the object
// holds vcall bytes before its address point ("_ZTv0_n12_N1B1fEv"): the
// entry of a virtual base, whose distance to the overrider depends on the
// complete class.
il_routine* virtual_adjusting_thunk(il_routine* target, int64_t vcall);

// Any of these: "this" moved by a fixed offset or a vcall offset, the
// result by a fixed offset or by the offset of a virtual base its own
// table holds at result_vbase bytes ("_ZTcv0_n12_v0_n12_N1B4selfEv").
il_routine* general_thunk(il_routine* target, int64_t adjustment, int64_t vcall, int64_t result,
                          int64_t result_vbase);

// How a thunk of this unit moves "this" before it goes on to its target,
// for the translator, which writes the simple ones as a few instructions
// and a branch (null for other routines).
struct thunk_adjustments {
  il_routine* target;
  int64_t adjustment;  // bytes added to "this" first
  int64_t vcall;       // then the offset the table holds this many bytes from its address point (0: none)
  bool converts_result;
  // The target takes variable arguments: only a branch passes them on.
  bool variable_arguments;
};
const thunk_adjustments* thunk_of(const il_routine* thunk);

// Per unit.
void reset_thunks();
