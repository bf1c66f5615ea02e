// Member declarations of a class body.
#pragma once

#include "cfe/class/class_specifier.h"

// One member declaration; true when it consumed its terminator.
bool parse_member_declaration(class_def_state* class_state);
