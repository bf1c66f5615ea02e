// End of a translation unit: the types of the file scope that the unit
// needs are marked with everything they reach, and C's tentative
// definitions are finished.
#pragma once

void complete_file_scope_types();

void class_decl_init_once();
void class_decl_init_for_tu();
void class_decl_reset();
