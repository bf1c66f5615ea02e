// The pieces of a declarator that make derived types other than routines:
// pointer operators with their qualifiers and modifiers, calling
// conventions, array declarators, and the attributes after them.
#pragma once

#include <cstdint>

#include "cfe/decl/declarators.h"
#include "cfe/lex/tokens.h"

// Pending items a pointer-operator sequence leaves to the rest of the
// declarator.
struct pointer_pending {
  int calling_convention;
  source_position convention_position;
  std::uint8_t memory_attribute;  // tq_near / tq_far
  source_position memory_position;
  std::uint8_t qualifiers;        // qualifiers with nothing to qualify
  source_position qualifier_position;
  bool saw_member_pointer;
  bool saw_pointer;
};

// Reads the pointer operators at the current token into ops (in the order
// they apply to the type before them).
void scan_ptr_operators(decl_parse_state* state, declarator_ops* ops, pointer_pending* pending, bool nested);

// Reads "[" bound "]" (the current token is "["); answers the step.
declarator_op scan_array_declarator(bool new_type_bound, bool vla_allowed,
                                    bool vla_star_allowed, bool is_parameter);

// The restrict rule: true when restrict may qualify the type (else the
// message is given and the qualifier dropped).
bool check_restrict_qualifier(il_type* type, const source_position* position);

// Sets a routine type's calling convention (messages 652, 654, 648, 1463).
il_type* apply_calling_convention(il_type* type, int convention, const source_position* position);

// The attributes after a pointer operator, array or function declarator.
il_type* scan_declarator_attributes(decl_parse_state* state, il_type* type, bool nested);

// Calling-convention keywords: 1 __cdecl .. 6 __clrcall, 0 for other tokens.
int calling_convention_of_token(token_kind k);
