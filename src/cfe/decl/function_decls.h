// Function declarations: entering the declarator of a function, "main",
// builtins, implicit declarations of C, GNU inline semantics, asm names
// of functions and the implicit-int diagnostics.
#pragma once

#include <cstdint>

#include "cfe/decl/decl_state.h"

struct decl_info;
struct name_locator;
struct il_type;
struct il_routine;
struct source_range;
struct pending_pragma;

// The declaration loop's function case: 0 go on with the next
// declarator, 3 a definition was parsed (terminator "}" or ";"), 4 a
// function-try-block definition.
// At "=" after a C++ function declarator: consumes "= delete" where deleted
// functions are read (C++11, or GNU C++ with warning 2672) and answers
// true; otherwise reads nothing.
bool scan_defaulted_or_deleted();
int declare_function_declarator(decl_parse_state* state, decl_info* info, name_locator* name,
                                source_range* range);
// A function or function template declared beside a using-declaration
// of one with its signature: 736, and the declaration hides the
// using-declared one (unlinked from the overload set).
void hide_conflicting_using_declaration(fe_symbol* set, fe_symbol* declared, fe_symbol* using_symbol,
                                        const source_position* position);
// Creates or finds the routine of a declaration; answers its symbol.
enum : std::uint32_t { drt_implicit = 0x80, drt_builtin = 0x100 };
fe_symbol* declare_routine(name_locator* name, decl_parse_state* state, decl_info* info, std::uint32_t options);
// C's implicit declaration of a called, undeclared function.
fe_symbol* declare_implicit_function(fe_symbol* symbol);
// The implicit-int checks of a declaration without type specifier.
void check_missing_type_specifier(il_type* type, bool is_main, const source_position* position, bool is_function,
                                  bool is_definition, bool specifiers_written);
// A routine made with a type and storage class, entered in a scope's
// routine list (scope index -1: none).
il_routine* make_routine_with_type(int scope_index, il_type* type, storage_class sclass);
// Before a call: the return type of the routine type completed and
// checked; an incomplete class return type is reported (unless flags has
// ccr_quiet) and answers 0.
enum : unsigned { ccr_quiet = 0x1 };
int check_call_return_type(il_type* routine_type, const source_position* position, unsigned flags);
// "inline" on a routine: error 1754 for a C++11 routine already defined
// (strict mode), warning 1805 for a weak one (which stays out of line);
// otherwise the routine becomes inline. Answers whether it did.
bool set_routine_inline(il_routine* routine, fe_symbol* symbol, const source_position* position);
// C: an inline definition that provides no external definition of its
// routine (C99: every file-scope declaration says "inline" and none says
// "extern"; GNU rules or the gnu_inline attribute: written "extern inline").
// Calls may use it; the routine itself is defined in another unit.
bool is_inline_definition_only(const il_routine* routine);
// C99 inline semantics apply to the routine (not the GNU rules).
bool follows_c99_inline_rules(const il_routine* routine);
// The handler of "#pragma __printf_args" and "#pragma __scanf_args".
void apply_format_args_pragma(pending_pragma* pragma);

// The unit's first "main".
extern il_routine* main_routine;
// How many operator functions (other than new and delete) the unit's
// source has declared so far: an operand of enumeration or class type can
// only meet an overloaded operator then.
extern int operator_functions_declared;
void init_function_decls_for_tu();
