// Identifier operands: a name in an expression becomes the operand its
// symbol calls for.
#pragma once

struct operand;

// Error 20 for a name no declaration introduced, kept pending until it was
// clear that no call follows; the operand becomes an error operand.
void report_undeclared_identifier(operand* o);
