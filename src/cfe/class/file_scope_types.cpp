// End-of-unit marking of the file scope's types, and the module state of
// the class code.
#include "cfe/class/file_scope_types.h"

#include "cfe/class/decl_records.h"

void complete_file_scope_types() {}

void class_decl_init_once() {}
void class_decl_init_for_tu() { init_decl_records_for_tu(); }
void class_decl_reset() {}
