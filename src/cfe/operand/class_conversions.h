// Conversions that involve class operands or class targets: the implicit
// conversion sequences of overload resolution (a copy of the same class,
// a converting constructor as a user-defined conversion, references bound
// to class objects), and the conversion of an operand to a class type by
// copy-initialization.
#pragma once

struct conversion_info;
struct expr_list_element;
struct fe_symbol;
struct il_type;
struct implicit_conversion;
struct operand;
struct overload_candidate;
struct source_position;

// The conversion of the operand (or of a value of source_type) to the
// parameter type when either side is a class; fills result and answers
// its rank.
int class_conversion_sequence(const operand* o, il_type* source_type, il_type* parameter_type,
                              implicit_conversion* result);

// How deep user-defined conversions are being checked (a converting
// constructor's parameter takes no second one), set aside while text of
// its own is read in the middle of a check (a template's instance or a
// default over its parameters: its conversions are its own) and put back.
int suspend_user_conversion_nesting();
void resume_user_conversion_nesting(int nesting);

// Whether the class declares conversion functions.
bool class_has_conversion_functions(const il_type* cls);

// Whether the source class is the target class or derived from it.
bool class_is_same_or_derived(const il_type* source, const il_type* target);
// Whether the operand, of another class not derived from the target,
// converts to the target class through one best conversion function of
// its own (explicit ones too when allowed).
bool converts_to_class_by_function(const operand* o, il_type* target, bool explicit_allowed);

// The best conversion function of the operand's class (not the target's
// class nor derived from it) yielding an lvalue of the target class (or a
// class derived from it) no more qualified than the target: what binds an
// lvalue reference to it directly. Null when none, or *ambiguous.
fe_symbol* conversion_function_to_class_lvalue(const operand* o, il_type* target, bool* ambiguous);
// The same for a non-class referent: the best conversion function yielding
// an lvalue of that type, no more qualified (explicit ones too in direct
// initialization). These are chosen before any function whose value would
// be bound through a temporary.
fe_symbol* conversion_function_to_nonclass_lvalue(const operand* o, il_type* referent, bool explicit_allowed,
                                                  bool* ambiguous);

// A class prvalue made as a temporary, designated as an xvalue.
void materialize_as_xvalue(operand* o);

// The operand becomes the value of a new object of the class, initialized
// from it (a bitwise copy, or a temporary that a constructor initializes).
// Failures are reported (417, 290, 310, 335) and leave an error operand.
void convert_operand_to_class(operand* o, il_type* cls, bool direct, int message);
// An argument of a class passed in memory (not trivial for calls) that
// designates an object becomes a new object copy-initialized from it where
// the call is written (the copy or move constructor chosen here, or a
// bitwise copy): the callee gets that copy's address and the caller
// destroys it at the end of the full expression. The new object is of the
// target class (null: the operand's own), a base of the operand's.
void copy_argument_passed_in_memory(operand* o, il_type* target);
// A class operand converted to a type that is not a class (through a
// conversion function); 415 when the class has none.
// Explicit conversion functions count for an explicit conversion.
void convert_class_operand_to_nonclass(operand* o, il_type* target, int message, bool explicit_allowed = false);

// A class operand converted to bool through a conversion function, as a
// condition does (explicit conversion functions count); false after an
// error (415 or 419).
bool convert_class_operand_to_bool(operand* o);

// A class operand converted through the one conversion function whose
// result belongs to the letter's built-in category (a switch selector:
// 'Z', an integral or enumeration type). Left as it is when none applies
// (the caller reports the type); false after an error (420 when several
// apply equally).
bool convert_class_operand_to_category(operand* o, char letter);

// The type a conversion function converts to.
il_type* conversion_result_type(fe_symbol* f);

// The conversion function of the class of source_type (an lvalue object
// or not) that converts best to the target type, or, when letter is not 0,
// whose result belongs to that built-in operand category (letters of the
// operator candidates). Null when none does, or when several do equally
// well (*ambiguous; with ambiguity given, the tied candidates are handed
// over there). *second_rank (when given) is the rank of the conversion from
// the function's result to the target, *second_info (when given) what that
// conversion does. With by_candidate, the functions whose results meet
// the same built-in candidate's parameter are told apart by the result's
// conversion to it ("operator int" before "operator E" for int).
fe_symbol* search_conversion_functions(il_type* source_type, bool lvalue, il_type* target, char letter,
                                       bool explicit_allowed, bool* ambiguous, overload_candidate** ambiguity,
                                       int* second_rank, conversion_info* second_info = nullptr,
                                       bool by_candidate = false);
// Whether the class has a conversion function (not explicit) to a pointer
// or reference to a function.
bool has_function_pointer_conversions(il_type* cls);
// The conversion function to a pointer or reference to a function through
// which a call of the class object with the arguments goes, chosen by
// overload resolution among the class's ones (surrogate calls); null when
// the class has none, or (*failed) after the message when none or several
// fit the arguments.
fe_symbol* select_surrogate_conversion(const operand* object, expr_list_element* arguments,
                                       const source_position* pos, bool* failed);
// The operand becomes the call of the conversion function on it.
void apply_conversion_function(operand* o, fe_symbol* f, const source_position* pos);
