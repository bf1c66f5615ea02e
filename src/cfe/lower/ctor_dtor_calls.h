// Constructor and destructor calls: the routines of the run-time library
// that lowered code calls, the variants of constructors and destructors of
// the common C++ ABI (complete object, base object), the routines the
// lowering writes itself, and the calls that construct or destroy one
// object or an array of objects.
#pragma once

#include <cstdint>

struct il_dynamic_init;
struct il_expr_node;
struct il_routine;
struct il_scope;
struct il_statement;
struct il_type;
struct il_variable;

enum ctor_dtor_variant_kind : int {
  cdv_unsettled = 0,
  cdv_complete = 1,  // "C1", "D1"
  cdv_base = 2,      // "C2", "D2": a base-class subobject
  cdv_deleting = 3,  // "D0"
  cdv_unified = 4,   // the body of a class with virtual bases: "C4", "D4"
};

// The variant kind of a source constructor or destructor (settled on
// first request: a class without virtual bases keeps the source body in
// its complete-object variant).
int default_ctor_dtor_variant(il_routine* routine);
// The variant of the kind, declared on first request (with a body that
// calls the source routine when the source has one).
il_routine* get_ctor_dtor_variant(il_routine* routine, int kind);
// The object variants made of the same constructor or destructor as the
// routine (its source and the complete, base and unified variants made,
// the routine among them; not the deleting one), written to group; answers
// their count. One of them defined brings the others, as one group.
int ctor_dtor_variant_group(const il_routine* routine, il_routine* group[4]);
// For the base-object variant of a constructor or destructor of a class
// without virtual bases, defined here: the complete-object routine, whose
// code it shares (its symbols are the other's under its own name); else
// null.
il_routine* same_body_variant_source(const il_routine* routine);
// Names the variants of a constructor or destructor (before its type gets
// its "this" parameter).
void name_ctor_dtor_variants(il_routine* routine);
// Makes the base-object variant of a constructor or destructor that this
// unit defines.
void make_ctor_dtor_variants(il_routine* routine);
// A constructor or destructor of a class with virtual bases gets the
// parameters VTT and in-charge after "this" (in its type and scope); its
// body then serves as every variant, which call it (it is renamed "C4" or
// "D4"). Run once its type has "this".
void add_construction_parameters(il_routine* routine);
// Those parameters (null for other routines).
il_variable* construction_vtt_parameter(const il_routine* routine);
il_variable* construction_in_charge_parameter(const il_routine* routine);
// The routine's type as declared, before the VTT and in-charge parameters
// were added; null for a routine that did not get them.
il_type* construction_declared_type(const il_routine* routine);
// Whether the routine was made by the lowering (its body is C already).
bool is_generated_routine(const il_routine* routine);

// A routine of the run-time library, declared once per unit: prototyped
// with the given parameter types, or unprototyped when none is given and
// prototyped is false.
il_routine* get_runtime_routine(const char* name, il_type* result, bool prototyped, il_type* p1 = nullptr,
                                il_type* p2 = nullptr, il_type* p3 = nullptr);
// The variable "__dso_handle".
il_variable* dso_handle_variable();

// A routine the lowering writes: static, returning void, with at most two
// parameters; its body block is empty. The scope is answered; the
// parameters, when asked for, are its first variables.
il_routine* make_generated_routine(const char* name, il_type* parameter_type, il_scope** out_scope,
                                   il_type* second_parameter_type = nullptr);
// A routine the lowering writes in place of the target: of its type, with
// one parameter per parameter of the type, defined weak (every unit that
// needs it defines it), entered after the target; its body block holds a
// return statement without value. The scope is answered.
il_routine* make_forwarding_routine(const char* name, il_routine* target, il_scope** out_scope);
// Gives a declared routine a made body: its parameters from its type and
// a lone return the caller puts its statements before.
il_routine* give_generated_body(il_routine* r, il_scope** out_scope);
// A routine of no parameters returning `result` (void when null), named,
// of the storage class; its body is a lone return, whose value the
// caller sets.
il_routine* make_generated_routine_returning(const char* name, il_type* result, int sclass, il_scope** out_scope);

// The statement that constructs the object at the address (a pointer to
// the class, or to the first element of an array of count elements) by the
// initialization's constructor and arguments; the variant is complete or
// base object.
// A base-object variant of a class with virtual bases takes the sub-VTT.
il_statement* construct_designated_object(il_dynamic_init* init, il_expr_node* address, int variant,
                                          uint64_t count, il_expr_node* vtt = nullptr);
// The statement that destroys the object (or count elements) at the
// address by the destructor's variant.
il_statement* destroy_designated_object(il_routine* destructor, il_expr_node* address, int variant,
                                        uint64_t count, il_expr_node* vtt = nullptr);
// The address of a routine as the array routines take it.
il_expr_node* routine_pointer_argument(il_routine* routine);
// The type of the constructor and destructor arguments of the array
// routines: void (*)(void *).
il_type* element_routine_pointer_type();
// What constructs one element of an array for the array routines: the
// complete-object constructor, or a routine of the lowering that calls it
// with the initialization's arguments.
il_routine* array_element_constructor(il_dynamic_init* init);

// Per unit.
void reset_ctor_dtor_calls();
