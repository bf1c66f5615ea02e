// The class specifier: the base clause, the member list and its access
// sections, the closing brace, the completion of the class and the
// queueing of its deferred member parts.
#pragma once

#include <cstdint>

#include "cfe/decl/decl_state.h"

struct il_type;
struct il_field;

// The state of one class definition while its body is parsed and completed.
struct class_def_state {
  il_type* cls;
  int counter;
  bool no_member_yet;
  bool named_member_seen;
  bool non_declaration_consumed;
  bool com_interface;
  bool template_instance;
  bool has_flexible_array_member;
  il_field* flexible_array_field;
  std::uint8_t current_access;  // 0 public, 1 protected, 2 private
  il_field* last_field;
  il_field* first_initialized_union_field;
  bool has_anonymous_members;
  class_def_state* enclosing;
};

// Parses the body of a class whose head has been read; false when the
// definition is missing (a base clause not followed by "{").
bool class_specifier(il_type* cls, decl_parse_state* state, int declaration_scope);
// Whether the class's body is being parsed now.
bool class_is_being_defined(const il_type* cls);
// The definition state of the innermost class being defined (null: none).
class_def_state* current_class_def_state();
