// What the translator hands to the debug information: the marks that make
// a variable, a formal or a routine described and its types needed, and
// the lexical scopes of a routine's blocks.
#pragma once

#include <cstdint>

struct ND;
struct ST;
struct Scope_Rec;
struct TY;

struct il_entity_header;
struct il_template_arg;
struct il_type;

// Whether debug information is asked for (control g).
bool tran_debug_on();
// A TY made from a front-end type: needed by debug output.
TY* tran_debug_type(TY* ty);
// The type the debug information names for a declaration of type t: t's
// TY, or a TY of the debug information only that keeps t's typedef names
// (the typedef itself, a qualified typedef, a pointer to or an array of
// one).  These TYs stay out of the back end's tables.
TY* tran_debug_declared_type(il_type* t);
// Forgets them (a new translation unit).
void tran_debug_forget_types();
// With debug information, what the debug writer cannot describe yet stops
// the run: an entity declared in a C++ namespace, or a template instance.
void tran_debug_check_entity(const il_entity_header* header, const il_template_arg* template_args);
// A variable or formal parameter the user declared: described, with its
// types.
void tran_debug_symbol(ST* st);
// The routine's outermost scope: made at the routine's start and current
// for the nodes of its body.
void tran_debug_routine_scope();
// A block that declares variables opens a scope of its own; answers the
// scope that was current (for tran_debug_close_scope).
Scope_Rec* tran_debug_open_scope();
void tran_debug_close_scope(Scope_Rec* previous);
// The number of the current scope, which the block's variables take.
int32_t tran_debug_scope_number();
