// Pointers to members in C form, in the common C++ ABI's representation:
// a pointer to a data member is the member's byte offset in the class
// (-1 when null); a pointer to a member function is the pair {f, d}: f the
// function's address, or 1 + the byte offset of its slot in the virtual
// table for a virtual function (0 when null), and d the adjustment added
// to the object's address to make the function's "this".
#pragma once

struct il_constant;
struct il_expr_node;
struct il_scope;
struct il_type;
struct il_variable;

// Whether the type (after typedefs) is a pointer to a data member, or to a
// member function.
bool is_data_member_pointer_type(const il_type* type);
bool is_member_function_pointer_type(const il_type* type);

// A member-pointer constant becomes its C value in place: an integer, or
// the aggregate {f, d}.
void lower_member_pointer_constant(il_constant* c);
// The initializer of an object of the type, lowered, with the data member
// pointers it leaves to zero-initialization made explicit (-1); c is the
// written value or null.
il_constant* lower_member_pointer_initializer(il_type* type, il_constant* c);
// The constants block-scope statics keep in their routine's records (an
// aggregate, a converted member pointer), in the scope and those nested in
// it: they are written as the objects' data, which no other lowering of
// the routine reaches.
void lower_local_static_member_pointers(il_scope* scope);
// An operation on member pointers (".*", "->*", a comparison, a truth
// test, a conversion between the pointers to members of a base and of a
// derived class) is rewritten in place; false for any other operation.
bool lower_member_pointer_operation(il_expr_node* e);
// A call through a pointer to member function becomes a call of the
// function it designates, its object's adjusted address first; answers
// the call node (the rewritten node may be a comma that saves operands
// first). routine_type_with_this gives the member function type its
// "this" parameter.
il_expr_node* lower_member_pointer_call(il_expr_node* e, void (*routine_type_with_this)(il_type*));
// The null value of the member pointer type, lowered.
il_expr_node* null_member_pointer(il_type* type);
// A constant member-function pointer in an expression becomes a constant
// object holding it.
void lower_member_pointer_value(il_expr_node* e);
// A variable of static storage that is or holds a pointer to a data
// member gets the null value -1, not zero, where its initializer leaves
// one to zero-initialization.
void lower_member_pointer_variable(il_variable* v);
