// Inlining: routines kept after their own tree-level transformations, and
// the replacement of calls of them by copies of their bodies.
#pragma once

#include <cstdint>

struct ND;
struct ST;

// What the translator knows of the routine being transformed.
enum : uint32_t {
  INLINE_QUALIFIED = 0x1,  // declared inline
  INLINE_MUST = 0x2,       // always_inline
  INLINE_NEVER = 0x4,      // another unit may replace its body: never kept
  INLINE_HOT = 0x8,        // __attribute__((hot)): the limits grow by -Xinlinehotfactor
  INLINE_COLD = 0x10,      // __attribute__((cold)): takes no routine not declared inline
};
extern uint32_t Pre_Irb_Routine_Inline_Kind;

// Forgets every kept routine (a new file starts).
void Reset_Inline_Saves();
// Keeps the routine's body for the calls of later routines when it can be
// inlined; answers whether it was kept.
bool Save_For_Inlining(ST *routine, ND *root);
// Whether -Xinline names the routine: its calls are requested inline.
bool Inline_Requested(const ST *routine);
// Whether a call of the routine met the inliner in this file: such a
// routine of external linkage keeps its body after its calls are inlined.
bool Inline_Call_Site_Found(const ST *routine);
// Every requested call (TO_INLINE_CALL) left after inlining becomes a
// plain call.
void Restore_Plain_Calls(ND *root);
// Inlines the calls of kept routines in the routine's tree, as the size
// controls allow, and writes the inlining report; answers how many calls
// were inlined.  A requested call is inlined whatever the sizes.  The
// primary pass runs after the main tree walk; the secondary one (primary
// false) after re-folding, and takes only always_inline routines.
int Inline_Into_Caller(ST *caller, ND *root, bool primary);
