// Completion of a class definition: flexible array members, the scope's
// type list, implicit members and the layout.
#pragma once

#include "cfe/class/class_specifier.h"

void complete_class_definition(il_type* cls, int declaration_scope, class_def_state* class_state);
// A class whose objects need no constructor call when default-initialized:
// no constructor declared, no base classes, no virtual functions, and every
// member of class type the same.
bool class_needs_no_default_construction(const il_type* cls);
// Whether an operator applied to an object of the class may mean an
// operator function: when the unit has declared one, or the class has bases
// or virtual functions (its copy is not a plain copy).
bool class_may_use_operator_functions(const il_type* cls);
