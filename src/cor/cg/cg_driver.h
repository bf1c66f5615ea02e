// The code-generation driver: one routine from ACIR blocks to assembly
// text, and the end-of-file part of the code generator.
#pragma once

// The current routine: expansion, local register allocation, prologue
// and epilogue, emission.
void Code_Generation();
void Emit_CG_File_Trailer();
