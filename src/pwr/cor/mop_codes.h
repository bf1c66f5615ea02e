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

// Operations that read the carry bit of XER.
inline bool MOP_Reads_Carry(int op) {
  switch (op) {
    case MOP_adde: case MOP_addecc: case MOP_addme: case MOP_addmecc: case MOP_addze: case MOP_addzecc:
    case MOP_subfe: case MOP_subfecc: case MOP_subfme: case MOP_subfmecc: case MOP_subfze: case MOP_subfzecc:
      return true;
    default:
      return false;
  }
}
