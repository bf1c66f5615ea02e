// Attribute handlers: what each known attribute does to the entity it was
// attached to, the end-of-unit resolution of alias targets, and the
// external names that alias targets are found by.
#pragma once

#include "cfe/decl/attributes.h"

// Runs the kind's handler; answers a replacement entity (a new type) or
// null to keep the entity.
void* run_attribute_handler(il_attribute* a, void* entity, attribute_target target);

// The narrow string text of an attribute's argument at an index, or null.
const char* attribute_string_argument(il_attribute* a, int index);

// Whether the attachment in progress is a class or enum definition (the
// "d" condition of the applicability codes).
bool attach_definition_context();
void set_attach_definition_context(bool definition);

// A parameter's scope ends with no cleanup call: a cleanup attribute in
// the list is ignored with warning 1727.
void ignore_cleanup_on_parameter(il_attribute* list);

// Error 2001 for a redeclaration of a function or variable whose abi_tag
// attribute gives other tags than its earlier declaration's (the lists of
// the declaration's attributes, not yet attached).
void check_redeclared_abi_tags(void* entity, attribute_target target, il_attribute* trailing, il_attribute* leading);

// Alias, ifunc and weakref targets, resolved at the end of the file scope.
void resolve_alias_requests();
// The requests made so far, and one restored from a saved header prefix
// (its name kept to the end of the run).
struct alias_request {
  void* entity;
  attribute_target target;
  const char* name;
  source_position position;
  int kind;  // ak_alias, ak_ifunc or ak_weakref
};
std::size_t alias_request_count();
const alias_request& alias_request_at(std::size_t i);
void add_restored_alias_request(const alias_request& r);
void register_external_name(void* entity, attribute_target target);

// The explicit alignment recorded on a variable by an aligned attribute (0: none).
std::uint32_t variable_explicit_alignment(const il_variable* v);

void init_attribute_handlers_for_tu();
