// The parser's top-level loop over a translation unit's declarations, and
// the parse of one declaration: the first-token dispatch, the specifiers,
// and each declarator handed to the Part that enters it.
#pragma once

#include <cstdint>

#include "cfe/decl/attributes.h"
#include "cfe/decl/decl_state.h"

// Parses the declarations of the current unit until the end of its source.
void tu_declaration_loop();
// Called once (and cleared) where the unit's loop stands between two of
// its file scope's declarations, or at its end: a precompiled header's
// state whose stop fell inside a template declaration is taken there.
extern void (*declaration_boundary_hook)();

// One declaration from a fresh state.
enum : unsigned {
  pd_definitions_allowed = 0x1,
  pd_old_style_parameter_decl = 0x2,
  pd_top_level = 0x4,
  pd_extension_seen = 0x8,
};
void parse_declaration(unsigned flags, void* context_record, const source_position* linkage_position);
// The body of a declaration for a caller that prepared the state (the
// statement parser).
void parse_declaration_body(decl_parse_state* state, const source_position* linkage_position);
// Declarations until the end of source (cached token streams).
void parse_declarations_to_end();
// A compiler-supplied source text parsed as declarations.
void parse_source_text_declarations(int file_number, const char* text);

// "type qualifiers are meaningless here" for a declaration that had them.
void warn_meaningless_qualifiers(decl_parse_state* state);
// Attaches the declaration's attribute lists to the entity it declared.
void apply_declaration_attributes(decl_parse_state* state, bool is_definition);
// Attaches a declaration's trailing and leading lists to a variable, field or
// routine (type attributes to its type); answers its type.
il_type* attach_declaration_attributes(void* entity, attribute_target target, il_attribute* trailing,
                                       il_attribute* leading);
// A declaration whose specifiers stand alone: true when there is no
// declarator (the caller ends the declaration).
bool check_declaration_without_declarator(decl_parse_state* state);

void init_decl_loop_module();
void init_decl_loop_for_tu();
