// The machine description's operation numbers by name: machine operations,
// macros and generic operators, for the code generator's hand-written
// expansions.
#pragma once

enum MD_Code : int {
#define MOP(num, name, mn) name = num,
#include "pwr/cor/md/mops.def"
#undef MOP
#define MACGEN(num, name, kind) name = num,
#include "pwr/cor/md/macgen.def"
#undef MACGEN
};
