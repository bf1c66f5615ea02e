// Routines of the expression parser that the initializer walk calls and
// that are not landed yet, with the shapes agreed with its owner.
// expr_placeholders.cpp holds weak "not available yet" placeholders; both
// files go away when the owner's header declares them.
#pragma once

struct expr_list_element;
struct fe_symbol;
struct il_constant;
struct il_type;
struct init_walk_state;
struct decl_parse_state;

void scan_initializer_element(expr_list_element* element, il_type* type, bool named, unsigned conversion_flags,
                              init_walk_state* state);
void check_initializer_value_type(il_type* type, fe_symbol* entity, il_constant* out);
void scan_auto_initializer(decl_parse_state* state, bool direct);
