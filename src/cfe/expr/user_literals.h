// User-defined literals: the call of the literal operator a suffix names.
#pragma once

struct operand;

// At a user-defined literal token: consumes it and leaves the call of its
// literal operator (or an error operand) in result.
void scan_user_defined_literal(operand* result);

// Lets the lexer find the literal operator of a suffix when it forms the
// token (set for every unit).
void install_user_literal_hook();
