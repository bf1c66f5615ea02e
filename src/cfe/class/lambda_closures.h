// Lambda expressions: the closure class of each lambda (an unnamed local
// class with one data member per capture and a call operator whose body is
// the lambda's), the captures (explicit, and implicit through a capture
// default when the body names an enclosing-function variable or "this"),
// the conversion to a function pointer of a lambda without captures, and
// the closure object the expression yields.
#pragma once

#include <cstddef>
#include <vector>

#include "cfe/diag/line_map.h"

struct expr_list;
struct fe_symbol;
struct il_field;
struct il_namespace;
struct il_routine;
struct il_type;
struct il_variable;
struct operand;
struct source_position;
struct token_cache;

// At the "[" of a lambda expression: scans the whole lambda and leaves the
// closure object (a temporary of the closure class) in result, or an error
// operand.
void parse_lambda_expression(operand* result);

// Whether the tokens at "[" introduce a lambda (not an array designator or
// a message list).
bool is_lambda_introducer();

// A variable named in an expression: when the innermost function is a
// lambda's call operator and the variable is an automatic variable of an
// enclosing function, the reference goes through the closure (captured
// now if the capture default allows). True when handled: result is the
// closure member (the captured object for a capture by reference) or an
// error operand after the message.
bool reference_through_closure(fe_symbol* variable, const source_position* pos, operand* result);

// "this" in a lambda body: 0 when the innermost function is no lambda's
// call operator; 1 with the enclosing member function's "this" (through
// the closure) in result; -1 after an error (result is an error operand).
int lambda_this_operand(const source_position* pos, operand* result);

// The class "this" points to for the body being parsed when it is a
// lambda's (*in_lambda set): the enclosing member function's class, or
// null.
il_type* lambda_enclosing_this_class(bool* in_lambda);

// The current body is a lambda's whose return type is deduced from its
// return statements: the type a returned value gives it (or void for a
// return without value). True when the function is such a lambda; *type
// is then the return type to convert to (null: none yet).
bool lambda_return_type_deduced(il_type** type);
void deduce_lambda_return_type(il_type* type, const source_position* pos);

// Closure classes for the mangler: whether the class is one, and its
// unnamed-type name ("UliE_", "UlvE0_", ...), given the mangling of its
// call operator's parameter types ("" for none).
bool is_closure_class(const il_type* cls);
// How many closure classes the unit has made (a precompiled header's
// prefix that made one saves no state: their records lie outside the IL).
std::size_t closure_class_count();
// A conversion function is used: a closure's conversion to a function
// pointer gets its body (and its static invoker's) the first time.
void use_closure_conversion(il_routine* conversion);
// The call operator of a closure class.
il_routine* closure_call_operator(const il_type* cls);
// A generic lambda's call operator template: its parameter types as
// written (a parameter written with "auto" has its placeholder in place,
// each such parameter standing for the next template parameter), the
// position of its parameter pack, and its written result type (null: the
// body's).
struct generic_lambda_signature {
  std::vector<il_type*> params;
  std::vector<bool> deduced;  // per parameter: written with "auto"
  int pack = -1;
  il_type* written_return = nullptr;
  bool read = false;
};
// The signature of a generic lambda's closure (null for other closures).
const generic_lambda_signature* generic_closure_signature(const il_type* cls);
// For a call operator made for a call of a generic lambda: per parameter,
// what its "auto" stood for (null for one written without); the elements
// of a parameter pack are parameters of their own. Null for other routines.
const std::vector<il_type*>* generic_instance_arguments(const il_routine* call_operator);
// A generic lambda's conversion to a function pointer or its static
// invoker "_FUN" (instances of the conversion function template and of the
// invoker template): the call operator instance they were made for. Null
// for other routines.
const il_routine* generic_conversion_call_operator(const il_routine* r);
// The closure's number among the closures of its context (function body,
// or the unit's file scope), from 0.
int closure_number(const il_type* cls);
// A namespace-scope variable whose initializer is being read: closures made
// there are named in its context ("7add_oneM" "UliE_") and numbered per
// variable. Answers the variable it replaces, to be given back after.
il_variable* set_closure_context_variable(il_variable* v);
// The variable a closure was made in the initializer of, or null.
const il_variable* closure_context_variable(const il_type* cls);
// A default member initializer of the class is read (by a constructor or
// an aggregate initialization): closures made there are members of the
// class named in the member's context ("1bM" "UlvE_"), made by the first
// reading; every later reading makes their objects only.
void begin_member_initializer_closures(il_field* field, il_type* cls);
void end_member_initializer_closures();
// A default argument is read away from where it was written (a template
// instance's, when a call first uses it; a member's, once its class is
// complete): the lambdas written in it make closures of the function, not
// of the function the reading stands in. A member function's are its
// class's, named in the parameter's scope ("Z" <function>
// "E" "d_" "UlvE_"); another function's are local to the unit, in the
// namespace the reading opened.
struct il_param_type;
void begin_default_argument_closures(const il_routine* function, const il_param_type* parameter);
void end_default_argument_closures();
// The function whose parameter's default made the closure (null for other
// closures), and that parameter's position counted from the last (0).
const il_routine* closure_default_function(const il_type* cls, int* from_end);
// The class of the member (a field or a static data member) a closure was
// made in the initializer of, or null: the closure is a member of it.
const il_type* closure_context_class(const il_type* cls);
// The member a closure was made in the default initializer of, or null.
const il_field* closure_context_field(const il_type* cls);

// A generic lambda's closure is called with the arguments: its call
// operator for their types is made (once for each list of parameter types)
// before overload resolution picks among the class's operators. False when
// the class is such a closure and none can be made for them (the wrong
// number of arguments, a type "auto" cannot be deduced from); true for
// other classes.
bool make_generic_call_operator(il_type* cls, expr_list* arguments);
// The call operator template of a generic lambda's closure, as messages
// name it.
fe_symbol* generic_call_operator_template(il_type* cls);
// The parameter of the given index (from 0), declared with "auto", of the
// generic lambda call operator being made: *type is the declared type with
// the placeholder deduced from the call's argument (an error type when it
// cannot be; from an int lvalue while the body is checked where the lambda
// stands). False when no such call operator is being made.
bool generic_lambda_parameter_type(il_type* declared, int index, il_type** type);
// Whether a generic lambda's signature is being read for its name (its
// "auto" parameters of unknown types): an operand over them (decltype, an
// array bound) is kept as its expression, not read.
bool reading_generic_lambda_signature();
// While it is read, at the first token of a parameter's default (after
// "="): the default is taken up to the "," or ")" that ends it (left
// current); one that names none of the parameters is read for its messages.
void scan_generic_signature_default();
// While one of its call operators is made, at the first token of a
// default: true, the default taken up to its end, when its messages were
// given as the signature was read (the default is then an error), and
// for every default while the body is checked where the lambda stands.
bool skip_reported_generic_default();
// While it is read: the position (from 0) of its parameter pack, read as
// one parameter under the pack's name; -1 for none.
int generic_signature_pack_parameter();
// Such an operand has a form the name cannot spell: the lambda is named
// after its instances' parameter types instead.
void generic_lambda_signature_unreadable();

// Conversion functions of the class to the target are looked for: a
// generic lambda's closure without captures converts to a pointer to
// function of the target's parameter types (its call operator for them
// made), as its conversion function template would: that conversion
// function (made the first time), or null. The class's member list does
// not hold it.
fe_symbol* generic_closure_conversion(il_type* type, il_type* target);

// For precompiled header files: a closure a header prefix made, as its
// record stands once the lambda is read (only what uses after the stop
// ask of it), and taking such records back in a unit that restores the
// prefix's state.
struct closure_state {
  il_type* closure = nullptr;
  il_routine* call_operator = nullptr;
  source_position position{};
  // What numbers it (the routine whose body holds it, the scope or the
  // namespace-scope variable it stands in) and its number there.
  const void* context = nullptr;
  int number = 0;
  il_variable* context_variable = nullptr;
  il_type* context_class = nullptr;
  bool nested = false;  // made in another lambda's body
  bool members_shared = false;
  // A default member initializer's closure: the member, made by its first
  // reading and taken again by each later one (which reads the captures
  // again: "this" only), and the enclosing "this" pointer's type.
  il_field* context_field = nullptr;
  il_type* outer_this_type = nullptr;
  // Its members for captures, in order, each with how it was captured
  // (from the position given).
  struct capture_member {
    il_field* field;
    bool of_this, by_reference, implicit;
    source_position position;
    fe_symbol* symbol;  // a generic lambda's: the variable captured (null for others)
  };
  std::vector<capture_member> captures;
  // A generic lambda's: its tokens (null for other lambdas), which each
  // call operator made after the stop is read from, where it stood (the
  // scope stack's depth and that scope's number, the body's end, the
  // class or namespace around it and the local entities its body names),
  // its capture default, its call operators made so far with what each
  // parameter's "auto" stood for, its signature and the defaults whose
  // messages were given.
  token_cache* generic_tokens = nullptr;
  int base_depth = -1;
  int base_scope_number = -1;
  source_position end_position{};
  bool has_default = false, default_by_reference = false;
  std::vector<il_routine*> instances;
  std::vector<std::vector<il_type*>> instance_arguments;
  generic_lambda_signature signature;
  std::vector<fe_symbol*> local_names;
  il_type* home_class = nullptr;
  il_namespace* home_namespace = nullptr;
  std::vector<source_position> reported_defaults;
  // Its conversions to a pointer to function, each with its call
  // operator and static invoker.
  struct pointer_conversion {
    il_routine* call_operator;
    il_routine* invoker;
    il_routine* conversion;
  };
  std::vector<pointer_conversion> conversions;
  // Its deleted default constructor (null: none), whether it was trivial
  // and whether it was declared only to be deleted.
  il_routine* default_constructor = nullptr;
  bool default_trivial = false;
  bool default_declared_deleted = false;
};
// The closures made since the count was `first`, in the order made: false
// (*why said) when one is of a kind no record holds whole (a default
// member initializer's capturing more than "this"; a generic lambda's
// with init-captures or attributes, in or around another lambda), or a
// lambda is being read.
bool closures_made_since(std::size_t first, std::vector<closure_state>* out, const char** why);
// Takes a saved closure back: it is a closure again, numbered in its
// context as it was, and the next closure of that context gets the number
// after it; a generic lambda's tokens are taken over.
void add_restored_closure(const closure_state& state);

void reset_lambda_closures_for_tu();
