// Declarators: everything of a declaration after its specifiers. The
// declared type is composed inside out: each level's pointer operators,
// then its suffixes (parameter lists, array bounds) from the right, then
// the nested declarator inside its parentheses, each applied in turn to
// the type built so far, starting from the specifier type.
#pragma once

#include <cstdint>
#include <vector>

#include "cfe/decl/decl_state.h"
#include "cfe/il/il_code.h"

struct il_type;
struct name_locator;
struct decl_info;

// Where the declarator-id and a parenthesized initializer's "(" stood.
struct declarator_positions {
  source_position name_position;
  source_position paren_init_position;
};

// Parses one declarator at the current token; the results are in the
// state (declared_type, specifier_type, declarator_flags, declarator_start,
// declarator_end) and in the name locator.
void scan_declarator(std::uint32_t options, decl_parse_state* state, il_type* member_class, name_locator* name,
                     decl_info* info, declarator_positions* positions);

// One derived-type step of a declarator, applied to the type built so far.
enum declarator_op_kind : std::uint8_t {
  dok_pointer,
  dok_reference,
  dok_rvalue_reference,
  dok_handle,
  dok_tracking_reference,
  dok_ptr_to_member,
  dok_array,    // `fresh` is an array type whose element is still open
  dok_routine,  // `fresh` is a routine type whose return type is still open
};
struct declarator_op {
  declarator_op_kind kind;
  std::uint8_t qualifiers;
  std::uint8_t pointer_width;  // 1 __ptr32, 2 __ptr64
  bool first_operator;         // the first pointer operator of the declarator
  int calling_convention;      // to apply once the routine is linked (0 none)
  source_position convention_position;
  il_type* fresh;
  il_type* member_class;
  il_attribute* attributes;
  source_position position;
};
using declarator_ops = std::vector<declarator_op>;

// Applies one step to a type (the checks of what may be derived from
// what); answers the new type (the error type after an error).
il_type* apply_declarator_op(declarator_op& op, il_type* type, decl_parse_state* state, bool is_parameter);

// The "auto" checks after a declarator or trailing return type.
void check_auto_placeholder_declarator(decl_parse_state* state, bool is_array, bool is_function);
