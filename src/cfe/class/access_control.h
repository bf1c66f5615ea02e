// Access control: whether a class member (or a base class) that a name or
// conversion reaches may be used where it is used, and the messages when it
// may not. Checks met while a namespace-scope declaration is read wait until
// the declared entity is known (a member's declaration has its class's
// access).
#pragma once

#include <cstdint>

struct fe_symbol;
struct il_type;
struct il_base_class;
struct il_routine;
struct name_locator;
struct source_position;

// A using-declaration's projection carries the access in force at it.
constexpr uintptr_t pj_access_set = 0x40;
uint8_t projection_access(const fe_symbol* s);
void set_projection_access(fe_symbol* s, uint8_t access);
// The member's own access (0 public, 1 protected, 2 private).
uint8_t symbol_access(const fe_symbol* s);
uint8_t combine_derivation_access(uint8_t member, uint8_t derivation);
// The class that declares a member symbol (after projections), or null.
il_type* member_class_of_symbol(const fe_symbol* s);

// Whether the current context (the classes and functions open on the scope
// stack) has private access to the class: it is the class, nested in it, a
// member of it, or a friend of it.
bool context_has_private_access(const il_type* cls);
// Protected access: a context class (or one of the friends' befriending
// classes) derives from the class.
bool context_has_protected_access(const il_type* cls);
// Whether the member, named in the class, is accessible here.
bool is_member_accessible(fe_symbol* member, il_type* naming_class);

// The check of a name that lookup found (qualified or not): 266 (331 for
// special members) unless accessible; the naming class is the qualifier or
// the innermost context class that has the member. Reported once per
// locator. At namespace scope the check waits for the declaration.
void check_name_access(name_locator* locator);
// A member found through an object expression of the object class (member
// selection, after overload resolution of a member call): also the
// protected-member rule (412). Answers whether accessible.
bool check_member_access(il_type* object_class, il_type* naming_class, fe_symbol* member,
                         const source_position* pos);
// The same for a routine chosen by overload resolution.
bool check_routine_access(il_type* object_class, il_type* naming_class, il_routine* r,
                          const source_position* pos);

// Whether the conversion from the derived class to the base entry's class
// is accessible here (every step of a non-virtual path, one whole path of a
// virtual base).
bool base_class_accessible(const il_type* derived, const il_base_class* base);

// Deferred checks of a namespace-scope declaration: performed once its
// declared entity is known, with the access of the class the entity is a
// member of (null: none), or dropped.
void perform_access_checks_for_decl(il_type* member_class, il_routine* friend_context);
// The same for the declaration of a function template: with the access
// the classes that befriend the template give.
void perform_access_checks_for_template_decl(il_type* member_class, const fe_symbol* function_template);
bool access_checks_pending();
// While set, names met in a class's reopened scopes are checked at once
// (the conversion type of "A::operator B::I()"), not with the declaration;
// answers the setting before.
bool check_access_in_reopened_classes_now(bool now);
// The checks of a namespace-scope declaration's specifiers and declarator
// wait from here until perform_access_checks_for_decl.
void begin_deferred_access_checks();
// The same for a declaration read inside another (a class template's
// member defined outside the class, read again for an instance): the
// outer declaration's waiting checks are kept apart and wait on after
// the end.
void begin_nested_deferred_access_checks();
void end_nested_deferred_access_checks();

// The routine (a template's definition check) whose body may access every
// member; answers the one set before.
const il_routine* set_unrestricted_access_routine(const il_routine* r);
