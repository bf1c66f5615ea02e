// Objects of static storage whose initialization needs code: the unit's
// initialization routine ("__sti__" and the unit's unique name) that
// initializes the file-scope objects in declaration order, the guarded
// initialization of local statics, and the registration of their
// destructors with "__cxa_atexit" right after each initialization.
#pragma once

struct il_dynamic_init;
struct il_expr_node;
struct il_routine;
struct il_scope;
struct il_statement;
struct il_variable;
struct init_target;

// Whether a static class object's initializer is left to the routine that
// runs it, lowered there (not folded to data): a value a call or a
// temporary makes, made in the object.
bool static_class_value_made_in_object(const il_dynamic_init* d, const il_variable* v);
// The statements that initialize a local static the first time control
// passes its declaration (null: its initializer is static data).
il_statement* lower_local_static_initialization(il_dynamic_init* init, il_variable* variable);
// Builds the unit's initialization routine from the dynamic
// initializations of the file scope and its namespaces (in declaration
// order); the routines made are listed for the translator.
void make_unit_init_routines(il_scope* file);
// The unit's initialization routines, first made first.
il_routine* const* unit_init_routines(int* count);
void reset_static_init_lowering();
// A use of a thread-local variable of the file whose initialization runs
// at run time: "*_ZTW<name>()", its wrapper, which initializes the unit's
// thread-local variables the first time a thread gets there (null: the
// variable is used directly).
il_expr_node* thread_local_use(il_variable* variable);
// The registration of the object's destruction (by the record's
// destructor; an array's elements by a routine made for it) at exit:
// null when it has no destructor.
il_statement* register_destructor_at_exit(il_dynamic_init* init, const init_target& target);
// The call of "__cxa_atexit" (or "__cxa_thread_atexit") that registers
// the routine's call with the object's address at exit.
il_expr_node* destruction_at_exit(il_routine* routine, il_expr_node* object, bool thread);
