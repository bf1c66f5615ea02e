#include "cor/cg/redundant_stores.h"

// Keeping a store that writes the value already in memory is always
// correct; the data-flow that proves a store redundant is still to come,
// so every store stays.
void Delete_Redundant_Stores() {}
