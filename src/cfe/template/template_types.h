// Types over template parameters: whether a type names a parameter of a
// template, the type with parameters replaced by arguments, and the
// deduction of arguments from a function call's argument types.
#pragma once

#include <cstdint>
#include <vector>

struct il_type;
struct il_scope;
struct source_position;
struct il_constant;
struct il_template;
struct operand;
struct template_header;

// The elements a parameter pack stands for (types or constants).
struct template_pack_binding {
  bool bound;
  std::vector<void*> elements;
  // Elements given explicitly: deduction may add more after them.
  bool extendable = false;
};

// The arguments of one template while they are deduced or substituted:
// one slot per parameter (null while unknown). A pack's slot holds the
// element in use while one element of an expansion is deduced or
// substituted; its elements are in packs (one per parameter, or null for
// a template without packs).
struct template_bindings {
  const template_header* header;
  il_type** types;
  il_constant** values;
  template_pack_binding* packs = nullptr;
  // The templates given for template template parameters (null slots while
  // unknown; null for a template without such parameters).
  il_template** templates = nullptr;
};

// The positions of the header's packs that the type names.
std::vector<int> packs_used_by(const il_type* type, const template_header* h);

// il_constant::template_param.word of a non-type parameter pack's constant.
constexpr unsigned long nontype_pack_mark = 0x5041u;
// Whether the constant is a non-type parameter pack ("N" of "int... N").
bool constant_is_template_pack(const il_constant* c);
// Whether the type names a type parameter pack (of any template).
bool type_names_template_pack(const il_type* type);
// Whether the type is (or points to) a dependent class instance with a
// pack expansion among its arguments.
bool type_has_pack_expansion(const il_type* type);
// Whether the type mentions a type parameter.
bool type_uses_template_params(const il_type* type);
// Whether the type names the parameter at the (0-based) position.
bool type_uses_template_param(const il_type* type, int position);
// Whether deduction from the type can bind the parameter at the (0-based)
// position (not through "T::type", decltype or a value over it).
bool type_deduces_template_param(const il_type* type, int position);
// The parameter position (0-based) of a template parameter type, or -1.
int template_param_position(const il_type* type);
// The type a type parameter stands for when bound to the argument: an
// argument written as a typedef gets a marked layer over it, so that the
// debug information describes "T v;" by the type while an explicit use of
// the typedef keeps its name.
il_type* bound_type_param(il_type* argument);
// The type a use of an alias template names, under an unnamed layer that
// keeps the template's name, position and scope: debug information
// describes the use as a typedef named by the template ("V" over
// "Vec<int>"), as the reference compiler does. An alias template of a
// class gets no layer (the class would have to list it).
il_type* alias_use_layer(il_type* type, const char* name, const source_position& position, il_scope* scope);
// The type with the bound parameters replaced; null when a parameter the
// type names has no binding (or the type cannot be rebuilt).
il_type* substitute_bound_params(il_type* type, const template_bindings* b);
// The same for an alias template's type: the defaults of the class template
// instances it names that were computed from the alias's parameters are
// made again for the arguments.
il_type* substitute_alias_type(il_type* type, const template_bindings* b);
// The pattern (a function parameter pack's type) substituted once per
// element of the packs it names; false when they are unbound or invalid.
bool substitute_pack_elements(il_type* pattern, const template_bindings* b, std::vector<il_type*>* out);
// Why the last substitute_bound_params made no type: the message number
// of the invalid type it would have formed (0: none known).
int substitution_failure_message();
// The member name the last substitute_bound_params found no type for in
// the class *scope ("typename traits<int>::category"); null when none.
struct identifier_entry;
identifier_entry* substitution_missing_member(il_type** scope);
// Deduces bindings from a call argument for a function parameter type:
// false on a conflict with an earlier binding or a shape mismatch.
bool deduce_from_argument(il_type* parameter_type, operand* argument, template_bindings* b);
// N of an array parameter "P[N]" from a braced list's element count.
bool deduce_array_bound_from_count(il_type* array_type, std::uint64_t count, template_bindings* b);
// Partial ordering: deduces the bindings of a parameter type from another
// template's parameter type (references and outer qualifiers ignored).
bool deduce_from_type(il_type* parameter_type, il_type* argument_type, template_bindings* b);
// The type as partial ordering compares it: what a reference refers to,
// without top-level qualifiers.
il_type* unqualified_referent(il_type* t);
// Declarations: deduces the bindings that make the parameter type the
// declared type (qualifiers must match).
bool deduce_from_type_exactly(il_type* parameter_type, il_type* argument_type, template_bindings* b);
