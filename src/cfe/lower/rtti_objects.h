// Type information objects in the common C++ ABI's layout: "_ZTI" and the
// mangled type is the object (the address of the run-time library's table
// of its kind, the address of its name "_ZTS"..., and for a class its
// bases), "_ZTS" and the mangled type its name. The objects of classes are
// defined weak by the units that use them (those of polymorphic classes
// with their tables); the run-time library defines those of the
// fundamental types.
#pragma once

struct il_type;
struct il_variable;

// The object of the type (top-level qualifiers and references ignored),
// declared on first request.
il_variable* type_info_object(const il_type* type);
// The object of a class.
il_variable* class_type_info_object(const il_type* cls);
// Defines the object of a class whose table this unit defines.
void define_class_type_info(const il_type* cls);
// At the end of the unit, after the tables: defines the objects of the
// classes used without a table of theirs here (those whose table another
// unit defines are left to it).
void define_type_info_objects();

void reset_rtti_objects();
