// Member functions: a function declared in a class body (or implicitly by
// the class code) becomes a routine of the class's member scope; its symbol
// joins the class's member table and overloads the functions of its name
// there. Constructors and destructors are kept apart from the table, in the
// class symbol's supplement.
#pragma once

#include <cstdint>

#include "cfe/diag/line_map.h"
#include "cfe/il/il_decls.h"

struct il_type;
struct fe_symbol;
struct name_locator;

// routine_flags[16]: what the class code records on a member routine.
enum : std::uint8_t {
  rf16_member_function = 0x01,
  rf16_static_member = 0x02,     // no "this"
  rf16_defined_in_class = 0x04,  // its body was written in the class
  rf16_explicit = 0x08,
  rf16_body_pending = 0x10,      // an in-class body not yet parsed
};

// member_function_decl::flags
enum : std::uint8_t {
  mfd_static = 0x01,
  mfd_inline = 0x02,
  mfd_virtual = 0x04,
  mfd_generated = 0x08,  // declared by the class code, not written
  mfd_definition = 0x10,
  mfd_explicit = 0x20,
  mfd_constexpr = 0x40,
  // Declared after the class's completion, in its reopened scope (a
  // constructor inherited from an instance of a base's constructor template).
  mfd_reopened = 0x80,
};

struct member_function_decl {
  il_type* cls;
  // The name; for a constructor the class's name, for a destructor the
  // locator of "~C". Null identifier: an erroneous name.
  name_locator* name;
  // The routine type as declared; a non-static member's type gets the
  // class as its "this" class here.
  il_type* type;
  special_function_kind kind;
  std::uint8_t operator_kind;  // with sfk_operator
  std::uint8_t access;         // 0 public, 1 protected, 2 private
  std::uint8_t flags;          // mfd_ bits
  source_position position;
};

// Declares one member function of a class whose scope is open; answers its
// symbol (null after an error that declared nothing).
fe_symbol* declare_member_function(member_function_decl* decl);
// Whether a member function so declared is const without saying so (a
// C++11 constexpr member function that is no constructor or destructor).
bool implicitly_const_constexpr_member(bool is_constexpr, bool is_static, special_function_kind kind);

// The routine of a member-function symbol (null for other symbols).
// A constructor template joins the class's constructors.
void record_constructor_symbol(il_type* cls, fe_symbol* s);

il_routine* member_function_routine(const fe_symbol* s);
bool is_static_member_function(const il_routine* r);
// The class whose member the routine is (null for a non-member).
il_type* member_function_class(const il_routine* r);
