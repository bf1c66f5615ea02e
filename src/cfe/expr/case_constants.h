// Case-label constants and small expression services of the statement
// and declarator code.
#pragma once

struct il_constant;
struct il_type;

// The value of a "case" label converted to the selector's type; false
// (and the error constant) after an error.
bool scan_case_constant(il_type* selector_type, il_constant* out);

// Whether any expression context is open (a declarator inside an
// expression).
bool expr_context_active();
