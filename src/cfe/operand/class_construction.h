// Constructor calls of class objects: overload resolution among a class's
// constructors for an argument list, the constructor-call record with its
// converted arguments, and the initializations built from them: direct
// initialization from a parenthesized list, copy-initialization from one
// operand (a copy, a converting constructor), default construction and
// value-initialization. A class whose special members are trivial calls
// nothing: its copies are bitwise copies of the value.
#pragma once

#include <cstdint>

struct expr_list;
struct expr_list_element;
struct fe_symbol;
struct il_dynamic_init;
struct il_type;
struct operand;
struct source_position;

// il_dynamic_init::ctor_flags of a constructor call.
enum : std::uint8_t {
  ctf_zero_first = 0x02,  // value-initialization: the object is zeroed before the call
  // An array's copy: the call copies each element from the same element of
  // the array whose first element is the argument.
  ctf_element_copy = 0x04,
};

enum : unsigned {
  ccf_direct = 0x01,     // direct-initialization: explicit constructors take part
  ccf_quiet = 0x02,      // no messages; a failure only answers null
  ccf_copy_list = 0x04,  // copy-list-initialization: an explicit choice is 2493
  // List-initialization's first choice: the initializer-list constructors
  // alone (a std::initializer_list first parameter, the others defaulted).
  ccf_initializer_list_only = 0x08,
  // Copy-initialization from an object of another class: the constructor's
  // argument takes no user-defined conversion of its own (one conversion
  // per initialization).
  ccf_no_user_conversions = 0x10,
};

// While a constructor of `derived` constructs its base class subobject
// `base`, the base's protected constructors are used through the derived
// object and are accessible there. begin_ answers the previous one, which
// end_ gives back.
struct base_construction {
  il_type* base;
  il_type* derived;
};
base_construction begin_base_construction(il_type* base, il_type* derived);
void end_base_construction(base_construction previous);

// Whether the constructor (or constructor template) is declared explicit.
bool constructor_is_explicit(fe_symbol* f);

// Overload resolution among the constructors of cls for the arguments.
// Answers the constructor, or null after 290 (no match) or 310 (more than
// one) unless quiet; *ambiguous tells the two failures apart.
fe_symbol* select_constructor(il_type* cls, expr_list_element* arguments, unsigned flags,
                              const source_position* pos, bool* ambiguous);

// A dik_constructor record calling the constructor, the arguments
// converted to its parameters and its default arguments appended; the
// list is consumed. Null when an argument failed.
il_dynamic_init* make_constructor_call_record(fe_symbol* constructor, expr_list* arguments,
                                              const source_position* pos);

// Direct-initialization of a class object from a parenthesized list
// ("T x(a, b)", a mem-initializer, "T(a, b)"); the list is consumed.
// Answers the record (kind 1 for an empty list of a class without
// constructors), or null after the error was reported.
il_dynamic_init* construct_class_object(il_type* cls, expr_list* arguments, unsigned flags,
                                        const source_position* pos);

// Copy-initialization of a class object from an operand (consumed). Null
// when no constructor or copy applies (the caller reports 417 unless
// *reported: an ambiguity, or an error in the chosen constructor's
// argument, was reported here).
il_dynamic_init* copy_initialize_class(il_type* cls, operand* source, unsigned flags,
                                       const source_position* pos, bool* reported);

// Default initialization: the default constructor's call, or null when
// nothing needs to be called. *failed after an error (292, 340, 1931).
il_dynamic_init* default_construct_class(il_type* cls, const source_position* pos, bool quiet,
                                         bool* failed);

// The constructor of the class that the record calls is marked used and
// its deletion reported; answers false for a deleted one.
bool note_constructor_use(fe_symbol* constructor, const source_position* pos);

// Value-initialization ("T()", "T{}" of a class with constructors): a
// zero-initialization record when no user-provided default constructor
// exists, else the default constructor's call. Null after an error (or
// with quiet, *failure set).
il_dynamic_init* value_initialize_class(il_type* cls, const source_position* pos, bool quiet, bool* failure);

// Aggregate initialization of a class from the elements of a braced list
// (consumed): the record, or null after an error.
il_dynamic_init* initialize_aggregate_from_list(il_type* cls, expr_list* arguments, const source_position* pos);

// The elements of a braced list moved into an argument list.
void take_braced_elements(expr_list_element* braced, expr_list* out);

// "T(a, b)", "T()", "T{a, b}" of a class T: the operand becomes the
// temporary that the initialization makes (an error operand after an
// error). The list is consumed.
void build_class_functional_cast(il_type* cls, expr_list* arguments, bool braced,
                                 const source_position* pos, operand* result);
