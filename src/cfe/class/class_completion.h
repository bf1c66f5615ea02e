// Completion of a class definition: flexible array members, the scope's
// type list, implicit members and the layout.
#pragma once

#include "cfe/class/class_specifier.h"

void complete_class_definition(il_type* cls, int declaration_scope, class_def_state* class_state);
