// The definitions of implicitly declared (and defaulted) special members:
// the bodies of implicit default, copy and move constructors (their
// initializer lists), destructors (their destruction lists) and copy and
// move assignment operators (memberwise assignments), made once a use needs
// them.
#pragma once

#include <cstddef>

struct il_routine;
struct source_position;
struct il_type;

// Called for each use of a special member: an implicitly declared or
// defaulted one that is not trivial, not deleted and not yet defined is
// queued for its definition.
void define_implicit_member(il_routine* routine, const source_position* definition = nullptr);

// Defines one such member now (a constant evaluation needs its body);
// answers whether it has a definition.
bool define_implicit_member_now(il_routine* routine);

// A use of the member in an expression: one that may run defines it (as
// define_implicit_member); one met only in sizeof, decltype or noexcept
// names the member without calling it, and its body (perhaps ill-formed
// for a class template's arguments) is not made.
void define_implicit_member_for_use(il_routine* routine);

// An implicit assignment operator named in an evaluated expression
// ("a.B::operator=(b)", "&B::operator="): it is called as a routine, so it
// needs a body even when trivial (the operator's own uses copy in place).
void define_named_implicit_member(il_routine* routine);

// Defines the queued members (and those their bodies use) at the end of
// the unit's declarations; answers whether any was defined.
bool define_pending_implicit_members();

// For a saved front-end state: the members queued so far, in order, and
// one queued again as it was.
std::size_t pending_implicit_member_count();
il_routine* pending_implicit_member_at(std::size_t index, bool* at_definition, source_position* definition);
void add_restored_pending_implicit_member(il_routine* routine, bool at_definition, const source_position& definition);

// Before the implicit assignment of a class with const or reference
// members is defined: 399 at the class, naming each such member (421 or
// 422). Answers false when it reported.
bool check_implicit_assignment_possible(il_type* cls);

void init_implicit_member_defs_for_tu();
