// Questions about the member list of a structure TY.
#pragma once

#include "com/ir/be_types.h"

// Whether bytes of a structure that hold data lie outside every member:
// the member list of a C++ class leaves out its base class parts and its
// table pointer, which a copy or a transfer member by member would lose.
bool TY_has_unlisted_bytes(const TY *ty);
