// The rules C++ attaches to particular functions: the parameter counts and
// kinds of operator functions, the fixed forms of the allocation functions
// and the scopes they may be declared in, the literal types of constexpr
// functions.
#pragma once

struct decl_info;
struct decl_parse_state;
struct il_type;
struct name_locator;
struct source_position;

// Checks the parameters and result of an operator function; after an error
// the locator is made erroneous so that the declaration goes on unnamed.
// A parameter of the wrong fixed type becomes the error type.
void check_operator_function_params(il_type* routine_type, name_locator* name);
// new, delete, new[] and delete[]: where they may be declared and how.
void check_allocation_function_scope(decl_parse_state* state, name_locator* name);
// "=", "->", "()" and "[]" are member operators only: declared outside a
// class (342), the name becomes erroneous. True when it was refused.
bool refuse_nonmember_operator(name_locator* name, const source_position* position);
// An operator other than new and delete declared static in its class (343).
bool refuse_static_member_operator(name_locator* name, const source_position* position);
// One parameter (or, with the switch, a second of type const nothrow_t&).
bool is_replaceable_allocation_form(il_type* routine_type, const name_locator* name, bool second_parameter);
// A constexpr function that is not a constructor: the result and parameter
// types must be literal (or dependent). Answers whether they are.
bool check_constexpr_function_types(il_type* routine_type, const source_position* position);
// A literal operator (operator "" _x): its linkage and parameter list.
// A literal operator template's declaration: no function parameters, and
// the template parameters "<char...>" (2658, 2659).
struct template_header;
void check_literal_operator_template(const template_header* h, il_type* routine_type,
                                     const source_position* position);
void check_literal_operator(il_type* routine_type, const source_position* position);
// The 1-based number of the first parameter that may have a default
// argument in a function of this name (2 for the allocation functions), or
// 0 when none may (operators other than "()", conversion functions,
// literal operators, template-ids).
int first_parameter_allowing_default(const name_locator* name);
// The function declarator of a template declaration: declares the function
// template (or redeclares one), keeps its definition's tokens for
// instantiation and skips its body. Answers as declare_function_declarator.
int declare_function_template(decl_parse_state* state, decl_info* info, name_locator* name);
// The instance a "template<>", "template", "extern template" or friend
// declarator names ("f<int>", "f<>"): the templates its name finds,
// matched against the declared type; null when none matches (previous:
// what the name found).
struct fe_symbol;
struct function_instance;
function_instance* instance_named_by_declarator(decl_parse_state* state, name_locator* name,
                                                source_position* position, fe_symbol** previous);
