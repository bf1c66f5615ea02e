// __real and __imag, __INTADDR__, and the scan of an integral constant
// operand in a constant context of its own.
#pragma once

struct il_constant;
struct operand;

// Scans an expression at the precedence level (or takes the next
// pre-scanned operand) in a constant context and insists on an integral
// constant: the constant is the error constant otherwise (error 158).
// With detach the enclosing context chain is set aside meanwhile.
void scan_integral_constant_operand(il_constant* out, operand* o, int min_precedence,
                                    unsigned scan_flags, bool detach, bool floating_allowed);

// An integer constant, or a template-parameter constant of an integer or
// template-parameter type; with floating_allowed also floating constants.
bool is_integral_constant_value(bool floating_allowed, const il_constant* c);
