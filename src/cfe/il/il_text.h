// IL-to-text: IL records rendered as C or C++ source-like text for the
// inserts of diagnostics and a few generated texts. The routines never
// build a string themselves and never report or allocate: every piece of
// text goes to the output routine of a caller-owned control block, which
// also holds optional hooks that take over the rendering of particular
// things and flags that select spellings. Type text is in
// cfe/types/type_text.h; constants and expressions are here.
#pragma once

#include <string>

#include <cstdint>

#include "cfe/il/il_entries.h"

struct il_type;
struct il_constant;
struct il_expr_node;
struct il_dynamic_init;
struct il_template_arg;
struct il_entity_qualifier;
struct il_attribute;

struct il_display_control {
  // Receives every piece of text, in order (mandatory).
  void (*output_text)(const char* text, il_display_control* block);
  // Receives numbers and the pieces of character and string literals; when
  // null, output_text does.
  void (*output_literal)(const char* text, il_display_control* block);
  void* user_data;
  void (*entity_name_hook)(void* entity, il_entry_kind kind, il_display_control* block);
  void (*template_param_name_hook)(void* entity, il_entry_kind kind, il_display_control* block);
  void (*class_qualifier_hook)(il_type* class_type, int flag, il_display_control* block);
  void (*enum_qualifier_hook)(il_type* enum_type, il_display_control* block);
  void (*routine_params_hook)(const il_type* routine_type, il_display_control* block);
  void (*expression_hook)(il_expr_node* expr, int flag, il_display_control* block);
  int (*member_address_hook)(il_entity_qualifier* qualifier, void* member, il_entry_kind kind,
                             il_display_control* block);
  void (*attribute_hook)(il_attribute* attributes, int attribute_kind, int flag,
                         il_display_control* block);
  int (*expand_typedef_predicate)(const il_type* typedef_type);
  int (*source_arg_predicate)(const il_constant* constant);
  bool source_form;
  bool kr_spelling;
  bool expand_typedefs;
  bool skip_generated_typedefs;
  bool c99_bool_spelling;
  bool lowered_form;
  bool naming_member;
  bool vla_star;
  bool raw_tab;
  bool expand_instance_typedefs;
  bool no_string_split;
  bool no_small_int_casts;
  bool enumerators_as_values;
  bool show_placeholders;
  bool no_class_template_args;
  bool no_member_pointer_parens;
  bool lambda_signature;
  bool in_template_arg;
  bool caller_closes_float_cast;
  bool float_cast_open;
  // Qualifiers after a fundamental type and after a pointer's mark, as
  // debug information spells names: "char const* const".
  bool qualifiers_after;
};

il_display_control* clear_il_display_control(il_display_control* block);
// Cleared, and writing its text at the end of *out.
il_display_control* display_into_string(il_display_control* block, std::string* out);

// Writers every renderer uses.
void put_text(il_display_control* block, const char* text);
void put_literal(il_display_control* block, const char* text);

// --- Entities --------------------------------------------------------------------------
// The qualified name of an entity (kinds: 2 constant, 6 type, 7 variable,
// 8 field, 11 routine, 12 label, 30 namespace, 57 template, 60 template
// parameter).
void display_entity_name(void* entity, il_entry_kind kind, il_display_control* block);
// The entity's own name without qualifiers.
void display_simple_name(void* entity, il_entry_kind kind, il_display_control* block);
// A name's text as people write it: "operator new" for the identifier
// "operatornew" (the word operators are spelled without the space).
void put_name_text(il_display_control* block, const char* name);
// The qualifier a scope gives the names declared in it ("N::C::").
void display_scope_qualifier(il_scope* scope, il_display_control* block);
void display_template_arg_list(il_template_arg* list, il_display_control* block);
void display_template_arg(il_template_arg* arg, il_display_control* block);

// --- Constants and expressions -----------------------------------------------------------
void display_constant(il_constant* constant, bool in_parentheses, il_display_control* block);
void display_expression(il_expr_node* expr, il_display_control* block);
// A non-type template argument of reference type.
void display_reference_arg(bool in_parentheses, il_constant* constant, il_display_control* block);
void display_dynamic_init(il_dynamic_init* init, il_display_control* block);
// Answers the number of characters written.
int display_char_escape(int character, il_display_control* block);
void display_float_value(double value, il_display_control* block, int float_kind);

// --- Template parameters currently standing for arguments ---------------------------------
// The entity that currently stands for the parameter at a position of a
// nesting level of template parameter lists (levels from 1), or null.
void* template_param_entity_of(int level, int position);
void set_template_param_entity(int level, int position, void* entity);

void init_il_display();
void reset_il_display();
