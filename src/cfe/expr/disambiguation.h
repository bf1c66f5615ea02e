// Whether a declaration or an expression follows, where the grammar allows
// both.
#pragma once

// Context bits of is_declaration_ahead.
enum : unsigned {
  dac_named_declarator = 0x1,
  dac_single_parameter = 0x2,
  dac_first_declarator = 0x4,
  dac_condition = 0x8,
  dac_condition_semicolon = 0x10,
  dac_cast = 0x20,
  dac_template_form_names = 0x40,
  dac_template_argument = 0x80,
  dac_statement_level_only = 0x100,
  dac_type_id = 0x200,  // only an abstract declarator: a name means an expression
  dac_block_scope = 0x400,  // a block's declaration: a qualified name or template-id declares nothing
  dac_parameter_list = 0x800,  // one parameter of a list: "," or ")" ends it
};

// True when the tokens from the current one on form a declaration; the
// current token is the same afterwards.
bool is_declaration_ahead(unsigned context);
// After "for (": true when a declaration followed by ":" begins the
// parenthesized part (a range-based for); the current token is the same
// afterwards.
bool is_range_based_for_ahead();
