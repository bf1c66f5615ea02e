// Microsoft attribute blocks: "[ name, name(args), target: name = value ]"
// in front of declarations, parameters and class members in Microsoft
// mode. Every name of the built-in table is recognised; as the front end
// is configured, all of them except "uuid" are accepted and ignored, and an
// unknown name is ignored after warning 2402. The kept attributes are
// entered in the IL (il_ms_attribute: texts[0] the name, texts[1] the GUID
// of uuid, word the explicit target bit or 1, ms_attr_kind the status).
#pragma once

#include <cstdint>

#include "cfe/il/il_code.h"

struct fe_symbol;

// Target bits: what an attribute may be applied to and what an entity
// offers.
enum : std::uint32_t {
  mat_standalone = 0x1,
  mat_assembly = 0x2,
  mat_module = 0x4,
  mat_class = 0x8,
  mat_struct = 0x10,
  mat_union = 0x20,
  mat_enum = 0x40,
  mat_constructor = 0x80,
  mat_method = 0x100,
  mat_property = 0x200,
  mat_field = 0x400,
  mat_event = 0x800,
  mat_interface = 0x1000,
  mat_parameter = 0x2000,
  mat_delegate = 0x4000,
  mat_return_value = 0x8000,
  mat_generic_parameter = 0x10000,
  mat_typedef = 0x20000,
  mat_variable = 0x40000,
  mat_function = 0x80000,
  mat_interface_implementation = 0x100000,
  mat_any = 0x1fffff,
};

// Status of a table entry (ms_attr_kind of a record).
enum : std::uint8_t {
  mas_ignored = 1,
  mas_supported = 2,
  mas_argument_required = 3,
  mas_custom = 4,
};

// "[" that starts a Microsoft attribute block here: Microsoft mode, and not
// "[[" while C++11 attributes are enabled.
bool at_ms_attribute_block();
// The same where "[" may also open an array bound or, in C++, a lambda's
// capture list (a statement, a parameter, the look-ahead that decides
// between a declaration and an expression): the brackets must begin with a
// word and, in C++, must not read as captures.
bool at_ms_attribute_block_not_lambda();
// Steps over the blocks at the current token, brackets balanced.
void skip_ms_attribute_blocks();
// Blocks read in front of a statement before it was known to be a
// declaration: the declaration parse takes them at its start.
void hand_over_ms_attribute_blocks(il_ms_attribute* list);
il_ms_attribute* take_handed_over_ms_attribute_blocks();
// Reads every block at the current token; the attributes in source order.
il_ms_attribute* scan_ms_attribute_blocks();
// Reads further blocks onto the end of a list.
void append_ms_attribute_blocks(il_ms_attribute** list);
// Checks each attribute's target against what the entity offers and
// enters the kept ones in the IL: in the scope's attribute list, except for
// a parameter, whose list is answered (null for other entities).
il_ms_attribute* apply_ms_attributes_to_entity(il_ms_attribute* list, std::uint32_t offered,
                                               std::uint8_t entity_kind, void* entity);
// The same for the declared entity of a symbol (variable, routine, typedef,
// class, enum, field).
il_ms_attribute* apply_ms_attributes_to_symbol(il_ms_attribute* list, const fe_symbol* symbol);
// Blocks not followed by a declaration ("[emitidl];").
void apply_standalone_ms_attributes(il_ms_attribute* list);
// Reports a message at the first attribute and drops the list.
void reject_ms_attributes(int message, il_ms_attribute* list);

// The table of built-in names, made again for every unit in Microsoft mode.
void init_ms_attributes_for_tu();
