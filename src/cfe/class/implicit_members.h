// The special members a class gets without declaring them: which implicit
// default, copy and move constructors, copy assignment and destructor exist,
// which are deleted, which are trivial (a trivial one is not materialised:
// nothing is called for it), decided when the class completes; and the
// answers about a class's construction, copying and destruction that
// initialization and the constructor-initializer lists ask.
#pragma once

#include <vector>

#include <cstdint>

#include "cfe/il/il_decls.h"

struct fe_symbol;
struct source_position;
struct il_type;

// Routine flag bits of constructors and destructors (routine_flags[17]).
enum : std::uint8_t {
  rf17_delegating = 0x01,  // its constructor initializer names its own class
  rf17_trivial = 0x02,     // an implicit or defaulted member with nothing to do
  rf17_defined_implicitly = 0x04,  // the implicit member's definition was made
};
// Declared "explicit" (the class code's mark in routine_flags[16]).
inline bool routine_is_explicit(const il_routine* r);
// An implicit member that is trivial or deleted and was never defined: its
// uses are bitwise copies, so it is never called nor put in a table, and it
// needs neither a name nor a symbol (naming every one cost time quadratic
// in the nesting of classes, each name spelling every enclosing class).
bool implicit_member_never_called(const il_routine* r);
// A default constructor declared (deleted) by delete_implicit_default_constructor
// where the class had none: nothing names it, it needs no routine entry.
bool declared_only_to_be_deleted(const il_routine* r);
// For a saved front-end state: such a constructor of a restored class.
void add_restored_deleted_only_constructor(const il_routine* r);

struct class_special_info {
  bool settled;  // declare_implicit_members ran for the class
  // What the user declared.
  bool user_constructors;
  bool user_default_ctor;    // user-provided (not defaulted)
  bool user_copy_ctor;       // declared (perhaps defaulted)
  bool user_move_ctor;
  bool user_destructor;      // user-provided
  // Members defaulted on their first declaration.
  il_routine* defaulted_default_ctor;
  il_routine* defaulted_copy_ctor;
  il_routine* defaulted_destructor;
  il_routine* defaulted_move_ctor;
  il_routine* defaulted_move_assignment;
  bool user_copy_assignment;
  bool user_move_assignment;
  bool virtual_functions;  // the class or a base has virtual functions or bases
  // Triviality: a trivial member calls nothing (default construction leaves
  // the object as it is; a copy is a bitwise copy; destruction does nothing).
  bool trivial_default_ctor;
  bool trivial_copy_ctor;
  bool trivial_destructor;
  bool trivial_copy_assignment;
  // Moving calls nothing: a defaulted or implicit move constructor (or,
  // without one, the copy constructor) that is trivial.
  bool trivial_move_ctor;
  bool trivial_move_assignment;  // likewise for move assignment
  // For calls (the common C++ ABI): a copy or move constructor that is not
  // bitwise (user-provided, or not trivial as defaulted); and that, a
  // destructor that calls something, or copy and move constructors all
  // deleted: the class is passed and returned in memory.
  bool copy_or_move_not_bitwise;
  bool not_trivial_for_calls;
  // A reference member, or a const member without initializer that needs
  // one: default construction of the class cannot be implicit.
  bool default_ctor_deleted;
  bool default_ctor_deleted_by_subobject;  // a base or member cannot be destroyed
  bool copy_ctor_deleted;
  bool copy_ctor_const_param;
  bool copy_assignment_const_param;
  // C++11: a const or reference member, or a base or member whose copy
  // assignment is deleted, inaccessible or ambiguous, deletes the implicit
  // copy assignment; likewise for the move members and the destructor.
  bool copy_assignment_deleted;
  bool move_ctor_deleted;
  bool move_assignment_deleted;
  bool destructor_deleted;
  // Without deleted functions: a const or reference member makes the
  // implicit copy assignment ill-formed where it is defined (399).
  bool assignment_blocked_by_member;
  // Microsoft modes without deleted members: the member is not declared.
  bool copy_ctor_suppressed;
  bool copy_assignment_suppressed;
  bool destructor_suppressed;
  bool user_provided_copy_assignment;
  // Implicitly declared members (null: none, the member is trivial or the
  // user declared one). The copy assignment is declared whenever the user
  // declared none (a trivial one is marked rf17_trivial).
  fe_symbol* implicit_default_ctor;
  fe_symbol* implicit_copy_ctor;
  fe_symbol* implicit_move_ctor;
  fe_symbol* implicit_destructor;
  fe_symbol* implicit_copy_assignment;
  fe_symbol* implicit_move_assignment;
};

// Whether every base and member of a class has a trivial special member of
// each kind (member initializers count against the default constructor).
struct subobject_triviality {
  bool default_ctor;
  bool copy_ctor;
  bool copy_assignment;
  bool destructor;
};
// Records what the type traits ask of the class (trivial, deleted and
// nothrow special members, standard layout, POD) from its settled record.
void record_trait_properties(il_type* t, const class_special_info& info, const subobject_triviality& members);

// The record of a class type (typedefs skipped); null for a non-class or a
// class not yet completed.
class_special_info* class_special_members(const il_type* cls);

// Called when a C++ class completes (its members known).
void declare_implicit_members(il_type* cls);
// After declare_implicit_members: the class has a deleted default
// constructor (a closure class); the constructor's routine, or null, and
// whether it was trivial before.
il_routine* delete_implicit_default_constructor(il_type* cls, bool* was_trivial);
// That constructor deleted again, or (for the class's own use) not
// deleted and as trivial as it was.
void set_default_constructor_deleted(il_type* cls, il_routine* ctor, bool trivial, bool deleted);

// For a saved front-end state: the classes with records, and a record's
// words in a fixed order (its marks, routines and symbols).
constexpr int class_special_routine_count = 5, class_special_symbol_count = 6;
std::vector<const il_type*> classes_with_special_records();
void class_special_info_words(class_special_info* info, std::vector<bool*>* marks,
                              il_routine** routines[class_special_routine_count],
                              fe_symbol** symbols[class_special_symbol_count]);
// The record of a class restored from a saved state (made empty).
class_special_info* restored_class_special_members(const il_type* cls);

// Default construction of the class (or of arrays of it) calls something.
bool class_needs_construction(const il_type* type);
// Destruction of the class calls something.
bool class_needs_destruction(const il_type* type);
// A copy of the class is a bitwise copy.
bool class_copy_is_trivial(const il_type* type);
// The class is not trivial for calls (its copy or move is not bitwise, or
// its destruction calls something): the common C++ ABI passes it by the
// address of a copy the caller makes and destroys, and returns it in the
// memory the caller gives.
bool class_passed_in_memory(const il_type* type);
// The class declares (or has implicitly) constructors that take part in
// overload resolution.
bool class_has_constructors(const il_type* type);
// The constructors of a class (a routine symbol or an overload set), or null.
fe_symbol* class_constructors(const il_type* type);
// The destructor symbol of a class, or null.
fe_symbol* class_destructor(const il_type* type);
// Whether a constructor routine can be called without arguments, is a
// copy constructor, a move constructor (of the class it is a member of).
bool is_default_constructor_routine(const il_routine* r);
bool is_copy_constructor_routine(const il_routine* r, const il_type* cls, bool* const_param);
bool is_move_constructor_routine(const il_routine* r, const il_type* cls);

inline bool routine_is_explicit(const il_routine* r) { return r && (r->routine_flags[16] & 0x08); }

// "= default" on a member function of the class: accepted for the default,
// copy and move constructors, the destructor and the copy and move
// assignment operators (the routine is marked defaulted); otherwise 1963,
// 1966, 1961 or 1929 and false.
bool mark_defaulted_member(il_routine* r, const il_type* cls, const source_position* pos);

// Whether a member of the class, or of an anonymous class in it, has a
// default member initializer.
bool class_has_member_initializer(const il_type* cls);
