// Placeholders until local register allocation exists.
#include "com/driver/not_built.h"
#include "cor/ra/lra.h"

void CG_LRA(BB *) { subsystem_not_available("local register allocation"); }
void Cleanup_LRA() { subsystem_not_available("local register allocation"); }
