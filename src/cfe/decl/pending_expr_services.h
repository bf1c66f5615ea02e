// Declaration-side routines the expression parser calls that are not built
// yet (labels, statements); each ends the run as not available until its
// body lands here or in the statements module.
#pragma once

struct il_label;
struct il_statement;

// The label named by the current identifier in the function scope: mode 0
// a use, mode 1 a definition.
il_label* lookup_or_declare_label(int mode);
// A compound statement at "{", as its block statement.
il_statement* scan_compound_statement(bool function_body, bool mark_level, bool handler_block,
                                      bool statement_expression);
