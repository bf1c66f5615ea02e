// Copy removal after register binding (the peephole pass of the full
// allocators).
#pragma once

struct BB;

void Peephole_Copy_Removal(BB *bb);
