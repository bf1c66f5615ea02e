// Lowering of C++ code to the C-level IL the translator reads: references
// become addresses and indirections; a construct the translator has no
// form for stops the run with a clear message.
#pragma once

struct il_routine;
struct il_scope;
struct il_variable;

// Lowers the body of one routine (its function scope's statements).
void lower_routine_body(il_routine* routine);
// Lowers the initializer of a variable of static storage.
void lower_static_variable(il_variable* variable);
// Lowers every routine body and static variable of a (flattened) file scope.
void lower_scope_code(il_scope* file_scope);
