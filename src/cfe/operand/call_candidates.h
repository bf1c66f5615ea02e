// Call candidates: whether one function can be called with an argument
// list (one implicit conversion per argument, the ellipsis, default
// arguments for the parameters left over), the same for every function of
// an overload set, and the functions argument-dependent lookup adds for the
// argument types of an unqualified call.
#pragma once

struct expr_list_element;
struct fe_symbol;
struct il_type;
struct implicit_conversion;
struct il_template_arg;
struct source_position;
struct overload_candidate;
struct symbol_list_node;

// While one is open, whether a braced list converts to a class is worked
// out once per class and list (the lists must outlive the outermost one).
struct list_conversion_scope {
  list_conversion_scope();
  ~list_conversion_scope();
  list_conversion_scope(const list_conversion_scope&) = delete;
  list_conversion_scope& operator=(const list_conversion_scope&) = delete;
};

// The conversions of the arguments to the parameters of the function
// type, one per argument (*out); false when it is not viable.
bool argument_conversions(il_type* type, expr_list_element* arguments, implicit_conversion** out);
// Answers true when the function became a candidate (pushed on the list).
bool add_call_candidate(fe_symbol* function, fe_symbol* found_through, expr_list_element* arguments,
                        bool found_by_adl, overload_candidate** list);
// The explicit template arguments of the call whose candidates follow
// (given: the callee was a template-id, which names only templates) and
// the position of its name.
void set_call_explicit_template_args(il_template_arg* args, bool given, const source_position* pos);
// Every function of the set; answers how many functions were tried.
int add_overload_set_candidates(fe_symbol* set, expr_list_element* arguments, bool found_by_adl,
                                overload_candidate** list);

// The functions named like the callee in the namespaces associated with
// the argument types, after the ordinary lookup result (a list of symbol
// nodes, the ordinary result first). Class-type arguments (associated
// classes, friends) are not handled yet.
symbol_list_node* argument_dependent_functions(fe_symbol* ordinary, expr_list_element* arguments);
