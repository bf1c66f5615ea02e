// Class-key specifiers: the class key, the tag name and its lookup, the
// decision whether a definition follows, and the hand-over of a class body
// to the class specifier.
#pragma once

#include <cstdint>

#include "cfe/decl/decl_state.h"
#include "cfe/il/il_code.h"
#include "cfe/lex/tokens.h"

struct il_type;
struct fe_symbol;

// The class type (the error type on an unusable head). Options are those
// of the specifier scan.
il_type* scan_class_head(std::uint32_t options, decl_parse_state* state, bool* error, bool* definition);

// Whether a definition follows the tag name: "{", and in C++ ":" (a base
// clause) unless tolerant.
bool class_definition_follows(token_kind token, int symbol_kind, bool tolerant, bool reference_only);

// Reports a tag found with another kind than its key (message 471); true
// when the kind does not fit.
bool check_tag_kind_against_symbol(int symbol_kind, fe_symbol* found, const source_position* position);

// Attributes after a class or enum head.
void attach_class_head_attributes(il_attribute* list, il_type* type, decl_parse_state* state, bool definition,
                                  bool followed_by_semicolon, bool declaration_only, bool is_enum);
