// Variable argument lists on the argument area: every argument takes whole
// 8-byte slots, a value narrower than its slots is right-justified in them,
// and the variadic arguments follow the last named parameter in memory.
#pragma once

#include <cstdint>

struct ND;
struct TY;

// The address (an I4 value) of the first variadic argument, given the
// address of the last named parameter and that parameter's TY.
// slot_offset is the parameter's offset within its slot when known
// (a formal's layout), else -1.
ND *Va_Start_Value(ND *last_addr, TY *last_ty, int32_t slot_offset);
// The address, as a pointer to ty, of the next variadic argument of TY ty;
// ap is the va_list object (an lvalue tree), stepped past the argument.
ND *Va_Arg_Address(ND *ap, TY *ty);
// Rewrites a call of the "__va_funcx" intrinsic (kind 2 va_start, kind 3
// va_arg) in place; parent only labels the trace.
void Expand_Va_Func(ND *call, ND *parent);
