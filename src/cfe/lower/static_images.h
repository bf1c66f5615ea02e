// Objects of static storage whose classes have virtual pointers or bases,
// initialized by a constant, are written as static data: their image
// places each base's members at the base's offset and each virtual
// pointer's table, as the constructors would have. Being constant-
// initialized, they are ready before any unit's dynamic initialization
// runs (a stored value would be zero until this unit's routine ran).
#pragma once

struct il_constant;
struct il_type;

// Whether an object of the type (a class, an array of classes) can have
// an image: no virtual bases, no union holding such a class, no reversed
// bit-fields in a class the image takes apart.
bool object_image_possible(const il_type* type);
// The image of the value of an object of the type, whose value needs
// virtual pointers or base members placed (class_value_needs_stores): an
// aggregate flagged cf4_object_image, or null when it has none.
il_constant* static_object_image(const il_constant* value, il_type* type);
