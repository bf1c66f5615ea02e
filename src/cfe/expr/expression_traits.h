// The type traits that ask whether an expression would be well formed
// (convertibility, construction, destruction and assignment): the
// expression is built from values of the argument types in a trial that
// reports nothing, and the answer is whether it failed.
#pragma once

struct il_expr_node;
struct il_type;
struct operand;
struct source_position;

// An operand standing for a value of the type as a function returning the
// type gives it: an lvalue for an lvalue reference, an xvalue otherwise (a
// function type: the function lvalue). False, with no operand, for void
// and for an incomplete object type.
bool declval_operand(il_type* type, const source_position* pos, operand* out);

// __is_convertible_to(from, to): a value of from copy-initializes a to.
bool trait_is_convertible(il_type* from, il_type* to, const source_position* pos);
// __is_constructible(type, args...) and its nothrow and trivially forms
// (trait: the trait_code): "type t(args...)" is well formed; the argument
// types are the enk_type_operand nodes from argument_types on.
bool trait_is_constructible(il_type* type, il_expr_node* argument_types, int trait, const source_position* pos);
// __is_destructible(type) and its nothrow and trivially forms.
bool trait_is_destructible(il_type* type, int trait, const source_position* pos);
// __is_assignable(target, source) and its nothrow and trivially forms.
bool trait_is_assignable(il_type* target, il_type* source, int trait, const source_position* pos);
// Whether destroying the expression's class temporaries may throw: in an
// unevaluated operand (the noexcept operator's) they name no destructor.
bool temporaries_may_throw_when_destroyed(il_expr_node* e);
