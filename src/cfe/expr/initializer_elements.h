// The expression side of initializers: the context an initializer is
// scanned in, and the conversion of each initializer element to the type
// it initializes, for the declaration parser's initializer walk.
#pragma once

struct decl_parse_state;
struct expr_context;
struct expr_list_element;
struct fe_symbol;
struct il_constant;
struct il_type;
struct init_walk_state;

// The context of an initializer: a constant-expression context when the
// walk requires a constant (static storage in C), else an ordinary one.
void push_initializer_context(expr_context* ctx, const init_walk_state* state);
void pop_initializer_context();

// Converts one element (an operand, or a braced list for a scalar in
// braces) to the type; the result goes to the walk state's constant or
// dynamic initialization, a failure sets error_seen there. Nothing is
// stored into the declared entity.
void scan_initializer_element(expr_list_element* element, il_type* type, bool named,
                              unsigned conversion_flags, init_walk_state* state);

// GNU static initializers: the initializer at the current token scanned in
// a constant context and converted to the type; the constant (the error
// constant after 145 or another error) is copied out.
void check_initializer_value_type(il_type* type, fe_symbol* entity, il_constant* out);

// C++ "auto" deduction from an initializer: the initializer is scanned
// (kept in the state's prescanned_initializer for the conversion that
// follows) and the state's declared type becomes the deduced type, or the
// error type after 1602, 1609 or 2511 (a braced initializer). The
// initializer of an object of static storage duration is folded as read.
void scan_auto_initializer(decl_parse_state* state, bool braced, bool static_storage);
