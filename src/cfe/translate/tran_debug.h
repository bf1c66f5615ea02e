// What the translator hands to the debug information: the marks that make
// a variable, a formal or a routine described and its types needed, and
// the lexical scopes of a routine's blocks.
#pragma once

#include <cstdint>
#include <string>

struct ND;
struct ST;
struct Scope_Rec;
struct TY;

struct il_entity_header;
struct il_routine;
struct il_scope;
struct il_template_arg;
struct il_type;
struct il_variable;

// Whether debug information is asked for (control g).
bool tran_debug_on();
// Whether routines get their lexical scopes, and locals and links the
// scope numbers: for the debug information, and for -Xdebuglocals, whose
// code keeps each local alive to the end of its scope. The code must not
// depend on -g, so the scopes are made for either.
bool tran_scopes_on();

// An entity's name with the namespaces and classes around it ("ns::B::s").
std::string tran_debug_qualified_name(const il_entity_header& h);

// A TY made from a front-end type: needed by debug output.
TY* tran_debug_type(TY* ty);
// The type the debug information names for a declaration of type t: t's
// TY, or a TY of the debug information only that keeps t's typedef names
// (the typedef itself, a qualified typedef, a pointer to or an array of
// one).  These TYs stay out of the back end's tables.
TY* tran_debug_declared_type(il_type* t);
// Forgets them (a new translation unit).
void tran_debug_forget_types();
// The debug-only type of char16_t, char32_t or std::nullptr_t (the back
// end holds them as others), or null for other types.
TY* tran_debug_fundamental_type(const il_type* t);
// A TY of the debug information only: numbered apart from the back end's
// and kept off its chain.
TY* tran_debug_new_ty();
// A pointer to the const-qualified base, made for the debug information
// only (its TYs are numbered apart: the code's stay as they are).
TY* tran_debug_pointer_to_const(TY* base);
// The type the debug information names for a routine's return value.
TY* tran_debug_return_type(il_routine* r);

// C++ (tran_debug_scopes.cpp).  The unit's class members, found in the
// lowered file scope's lists.
void tran_debug_unit_start(il_scope* file);
// A class or enumeration TY: its enclosing class or namespace; a class
// also gets the members only the debug information describes.
void tran_debug_type_scope(il_type* t, TY* ty);
// A class declared outside functions that no described entity refers to
// (one a constant expression constructed, the type of a constant that got
// no storage): described all the same.  Others are left alone.
void tran_debug_unreferenced_class(il_type* t);
// A typedef's debug TY: its enclosing class or namespace.
TY* tran_debug_typedef_scope(const il_type* typeref, TY* d);
// A routine's or a variable's ST: its namespace, the class member it
// defines, a template instance's arguments.
void tran_debug_routine_st(il_routine* r, ST* st);
void tran_debug_variable_st(il_variable* v, ST* st);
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
// A class, enumeration or typedef declared in a block: described in the
// current scope, not at file level (the debugger finds it where the
// program names it, and two routines' local types of one name stay apart).
void tran_debug_local_type(il_type* t);
// The namespace aliases and using-directives a block declares: described
// in the current scope (the debugger then finds the names they bring in
// there).
void tran_debug_block_imports(const il_scope* block);
// Whether a block declares namespace aliases or using-directives (such a
// block is a lexical scope of its own).
bool tran_debug_block_has_imports(const il_scope* block);
