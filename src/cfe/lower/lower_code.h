// Lowering of C++ code to the C-level IL the translator reads: references
// become addresses and indirections, member calls calls with the object's
// address first, conversions to base classes pointer arithmetic,
// temporaries of classes variables of the routine; a construct the
// translator has no form for stops the run with a clear message.
#pragma once

#include <functional>
#include <vector>

struct il_constant;
struct il_dynamic_init;
struct init_target;
struct il_expr_node;
struct il_param_type;
struct il_routine;
struct il_scope;
struct il_statement;
struct il_type;
struct il_variable;

// Lowers one full expression in place.
void lower_full_expression(il_expr_node* expr);
// The temporary that a reference initialized by the expression binds (its
// lifetime is the reference's), or null.
il_expr_node* temporary_referred_to(il_expr_node* expr);
// The same, when it is of a class with a destructor.
il_expr_node* temporary_bound_by(il_expr_node* expr);
// The element array of a std::initializer_list whose address the value
// is, or null: it lives as long as the object the value is stored in.
il_expr_node* list_elements_taken_by(il_expr_node* value);
// The arms of a conditional the lowering makes inside the full expression
// being lowered: their temporaries are made on one path only.
void note_conditional_operands(il_expr_node* question);
// Calls `keep` for each temporary that lives as long as the temporary or
// object `init` initializes (when it is an aggregate initializer): those
// bound to its reference members and the element arrays of the
// std::initializer_lists it fills, each followed by those its own
// initializer keeps, as deep as they nest (the order in which the common
// C++ ABI numbers a reference's temporaries).
void for_each_temporary_kept_by(il_dynamic_init* init, const std::function<void(il_expr_node*)>& keep);
// The temporaries a constructor's member initializer binds to the member
// (a reference member, reference members of an aggregate member) live
// until the constructor ends: the full expression that makes them answers
// them as kept. Answers them, each followed by those it keeps.
std::vector<il_expr_node*> keep_member_temporaries_to_constructor_end(il_dynamic_init* init);
// A temporary that outlives its full expression, for the caller to destroy.
struct kept_temporary {
  il_variable* object;
  il_routine* destructor;
  bool array;  // an array (a std::initializer_list's elements)
  const il_expr_node* node = nullptr;  // the temporary's expression
};
// Lowers a full expression whose temporary `bound` outlives it. With
// `kept`, the temporaries bound to its reference members (as deep as they
// nest) do too, and those with destructors are answered in the order they
// are constructed (destroyed in reverse); without it, `bound` is only not
// destroyed (a returned object). `bound_variable`, when given, receives the
// variable made for `bound` (destructor or not).
void lower_full_expression_keeping(il_expr_node* expr, il_expr_node* bound, std::vector<kept_temporary>* kept,
                                   il_variable** bound_variable = nullptr);
// Lowers the full expression that initializes a declared object (its
// value left to initialize it, so that a class object a call returns is
// made in the object): answers the expressions that run before the value
// and after the object is initialized (null when none), and the temporaries
// that live as long as the object in `kept`.
void lower_initializer_apart(il_expr_node* expr, std::vector<kept_temporary>* kept, il_expr_node** before,
                             il_expr_node** after);
// A declared object's aggregate initializer that makes temporaries
// destroyed at its end: lowered as one full expression (each element built
// is destroyed when a later one throws) initializing `target`, answered
// with the temporaries that live as long as the object in `kept`. Null
// (nothing done) for other initializations.
il_expr_node* lower_aggregate_in_full_expression(il_dynamic_init* d, const init_target& target,
                                                 std::vector<kept_temporary>* kept);
// The same for an initialization whose statement is lowered later (a
// static object's, a constructor's member's): its statement, one full
// expression; null for other initializations.
il_statement* aggregate_as_full_expression(il_dynamic_init* d, const init_target& target, int variant);
// The temporary `bound` binds a reference of static storage: it is made a
// static object of the file (named after the reference) whose destruction
// is registered at exit right after its construction.
void bind_temporary_to_static_reference(il_expr_node* bound, il_variable* reference);
// A class object passed by value by address (a class not trivial for
// calls), given as the temporary the argument makes: that temporary is
// lowered now, in place, and its variable answered, so that a second call
// can be passed the same object (a placement operator delete gets the
// allocation function's placement arguments). Null for any other argument.
il_variable* lower_class_argument_temporary(il_expr_node* argument);
// With exception handling, inside a full expression being lowered: from
// where the answered marker is evaluated on, an exception leaving the full
// expression runs `action` if `flag` is set (the flag is cleared where the
// expression starts). Null when there is nothing to guard.
il_expr_node* guard_in_full_expression(il_variable* flag, il_expr_node* action);
// With exception handling, inside a full expression being lowered: an
// element of an aggregate just built, destroyed by `destruction` when an
// exception leaves the expression while `flag` is set. Answers the
// expression that sets the flag and makes the cleanup current (it takes
// its place in the chain where that is evaluated, after the temporaries
// made before it); the caller clears the flag when the whole object takes
// the element over.
il_expr_node* element_cleanup_in_full_expression(il_statement* destruction, il_variable** flag);
// Stops the run for a type the lowering has no form for.
void check_lowered_type(const il_type* type);
// Whether a member function's type has been given its "this" parameter.
bool routine_type_has_this(const il_type* routine_type);
// Whether a parameter of a routine of the unit now holds the address of the
// class object it names (a class passed in memory): its type is then a
// pointer to the declared type.
bool parameter_passed_by_address(const il_variable* parameter);
// The same for a parameter of a routine type (a function's, a pointer's).
bool param_type_passed_by_address(const il_param_type* parameter);
// Lowers the body of one routine (its function scope's statements).
void lower_routine_body(il_routine* routine);
// Lowers the expressions of the elements of an aggregate initializer.
void lower_aggregate_elements(il_constant* aggregate);
// Lowers the initializer of a variable of static storage.
void lower_static_variable(il_variable* variable);
// Lowers every routine body and static variable of a (flattened) file
// scope, and makes the unit's initialization routines.
void lower_scope_code(il_scope* file_scope);
