// Expression entry points: every place outside the expression scanner that
// needs an expression calls one of these. Each pushes the expression
// context the place requires, scans, applies the conversions the place
// needs and answers an expression initialisation or a constant.
//
// Constants are written into the caller's record; an error leaves the
// error constant there and the answer false.
#pragma once

struct il_constant;
struct il_dynamic_init;
struct il_expr_node;
struct il_param_type;
struct il_type;
struct il_variable;
struct operand;

// --- Statement expressions (ordinary contexts) ---------------------------------------
// The selector of "switch" (is_switch) or the filter of "__except".
il_dynamic_init* scan_switch_selector(bool is_switch);
// Checks and converts a switch selector or filter operand.
void check_condition_operand(operand* o, bool is_switch);
// The condition of "if", "while", "for" and "do ... while".
il_dynamic_init* scan_condition_operand();
// A condition declaration's variable as a condition or switch selector.
il_dynamic_init* scan_condition_declaration_value(il_variable* variable, bool is_switch);
// An expression statement or the increment of "for". last_statement: the
// statement may be the value of a GNU statement expression.
il_dynamic_init* scan_expression_statement_value(bool extension_consumed, bool last_statement);
// GNU "goto *expr": the target as a "void *" (or as the given type).
il_dynamic_init* scan_goto_target(il_type* target_type);

// --- Constant expressions ---------------------------------------------------------------
// An integral constant expression, converted to target_type when one is
// given (a converted constant expression under the C++11 rules).
bool scan_integral_constant_expression(il_constant* out, il_type* target_type,
                                       bool array_bound, bool* converted);
bool scan_integral_constant_expression_simple(il_constant* out);
// The same read in a template's own declaration, which each instance reads
// again: an operand whose value depends on the template's parameters
// ("N * 2") is no error but sets *dependent (out is then no value).
bool scan_possibly_dependent_integral_constant(il_constant* out, bool* dependent);
// C++11 and later: a case label's value, a constant expression converted
// to the selector's type (2532 when it would narrow).
bool scan_case_converted_constant(il_constant* out, il_type* target_type);
// C++11 and later: the operand of a constant expression made a constant
// (value conversions; an array bound must be integral or of an unscoped
// enumeration).
void convert_constant_expression_value(operand* o, il_type* target_type, bool array_bound,
                                       bool* converted, il_constant* out);
// The same in the file-scope region: enumerator values, bit-field widths.
// *converted (when given) tells whether the value was converted to the
// target type.
bool scan_file_scope_constant(il_constant* out, il_type* target_type, bool* converted);
// The same for the in-class initializer of a static data member of the
// integral type: converted as an initialization converts it (a value the
// type cannot hold wraps, as copy-initialization may narrow), where a
// converted constant expression (a template argument, a case label) must
// not narrow. An enumeration's takes only its own values.
bool scan_initializer_constant(il_constant* out, il_type* type);
// A non-type template argument (or a non-type parameter's default): a
// constant expression that an outer ">" ends, converted to the type.
// address_type: the parameter's pointer type, unconverted, for choosing
// the member of an overloaded function's name.
bool scan_template_argument_constant(il_constant* out, il_type* target_type, il_type* address_type = nullptr);
// A constant array bound of a declarator.
bool scan_array_size_constant(il_constant* out);
// The bound of an array declarator that may have a variable length (or of
// "new"): a constant bound goes to *constant (*is_constant set) and the
// answer is null; a variable-length bound answers its expression; after an
// error the constant is the error constant, *is_constant is set and the
// answer is null.
// The operand of an array bound (of a declarator or of "new"): a class
// object converts through its conversion function to an integral type
// (2299 when none applies), and a bound over constexpr calls becomes their
// constant. True when the operand was of class type.
bool convert_array_bound_operand(operand* o);
il_expr_node* scan_array_bound_expression(bool for_new, il_constant* constant,
                                          bool* is_constant);
// "static_assert" and "noexcept(...)".
bool scan_static_assert_or_noexcept_condition(il_constant* out);
// "#if".
bool scan_preprocessing_expression(il_constant* out);

// --- Default arguments ----------------------------------------------------------------------
// At the default's first token (after "="): the expression (or braced list
// in C++11) converted to the parameter's type (311 when it cannot be) and
// kept as the parameter's default in the file-scope region. With a null
// parameter the default is read and dropped.
void scan_default_argument(il_param_type* parameter);
// The same read for its messages alone, before the parameter's type is
// known (a generic lambda's default while no call operator is made): not
// converted, and nothing it names is used by it.
void check_default_argument();
