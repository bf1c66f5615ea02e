// The GNU vector_size attribute: a vector of 16 bytes of a char, short,
// int, long or float element is the VMX vector type of that element; any
// other size or element is an error (the target has no other vectors).
#pragma once

#include "cfe/decl/attributes.h"

// Answers the new type for a type target, null otherwise (the variable's
// or field's type is replaced in place).
void* handle_vector_size(il_attribute* a, void* entity, attribute_target target);
