// The statement parser: statements and compound statements of a routine
// body, labels, and the hooks the declaration parser and the expression
// parser call while a body is parsed.
#pragma once

struct decl_parse_state;
struct il_label;
struct il_statement;

// A compound statement at "{", as its block statement. function_body: the
// outermost block of a routine (the caller checks the closing "}");
// statement_expression: the block of a GNU "({ ... })".
il_statement* scan_compound_statement(bool function_body, bool mark_level, bool handler_block,
                                      bool statement_expression);
// One statement with the labels in front of it, appended to the open
// construct.
void scan_statement(bool dependent, bool extension_seen);

// The label named by the current identifier token: mode 0 a use (declared
// when new), mode 1 a definition, mode 2 a GNU local label declaration.
il_label* lookup_or_declare_label(int mode);

// Called by the declaration parser after each declarator inside a routine
// body: appends the initialisation statement it left and records the
// initialised (or variable-length) variable for the jump checks.
void note_block_declarator(decl_parse_state* state);

// Whether a routine body is being parsed.
bool statement_parser_active();

void init_statements_for_tu();
