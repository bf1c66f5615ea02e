// Member function templates: their declarations among a class's members,
// their definitions in and outside the class, and what their instances take
// from the class.
#pragma once

#include <cstdint>

struct class_def_state;
struct il_template_arg;
struct fe_symbol;
struct function_template_record;
struct il_routine;
struct il_type;
struct member_function_decl;
struct name_locator;
struct source_position;
struct template_header;

// Where a member template's instances are read: its class, and whether
// its definition is written in the class or outside it (there, for a
// member of a class template instance, under an enclosing header whose
// parameters the instance's arguments bind).
struct member_template_place {
  il_type* member_class;
  const template_header* outer_header;
  il_template_arg* outer_args;
  std::uint8_t access;
  bool defined_in_class;
  // A member template of a member class template's instance, defined
  // outside both class templates: the outermost header and its arguments.
  const template_header* enclosing_header = nullptr;
  il_template_arg* enclosing_args = nullptr;
};

// At "template" among the members of a class: a member function template
// or a member class template.
void parse_member_template_declaration(class_def_state* cs);
// The member function declarator read after a member template's header:
// the function template symbol of the class (null after an error).
fe_symbol* declare_member_function_template(const member_function_decl* d);
// The class's member function template that a declaration outside the
// class with the header and routine type names (null when none).
function_template_record* find_member_template(il_type* cls, name_locator* name, const template_header* h,
                                               il_type* type);
// The definition outside the class; false when it has one already.
bool define_member_template_outside(function_template_record* r, template_header* h);
// "template<> template<class U> int X<int>::g(U) {...}": the member template
// g of the instance X<int> takes h as its definition, in place of the
// template's (reported when it comes too late or twice).
bool in_class_instance(il_type* cls);
// A declaration only (definition false) says that the instance's member
// template is not the template's, to be defined later or elsewhere.
void specialize_instance_member_template(function_template_record* r, template_header* h,
                                         const source_position* pos, bool definition);
// An instance's routine and symbol become the class's member.
void finish_member_instance(const function_template_record* r, il_routine* routine, fe_symbol* s);
// The scopes an instance's definition is read in (the class's, or the
// enclosing header's parameters of a definition outside the class); the
// answers are passed back to close_member_template_scopes.
bool open_member_template_scopes(const function_template_record* r, bool* class_scopes);
void close_member_template_scopes(const function_template_record* r, bool opened, bool class_scopes);
bool open_member_template_scopes(const member_template_place& p, bool* class_scopes);
void close_member_template_scopes(const member_template_place& p, bool opened, bool class_scopes);
// Reads a definition written in the class as the member declaration it is
// (the instance being defined is taken by the declaration).
void parse_member_definition_tokens(const function_template_record* r, const template_header* def);
void parse_member_definition_tokens(const member_template_place& p, const template_header* def);
member_template_place place_of_member_template(const function_template_record* r);
