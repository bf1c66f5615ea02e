// Class templates: their declarations (primary templates, partial and
// explicit specializations, members defined outside the class), the
// instances named by template-ids and their instantiation from the saved
// tokens: the class when an instance is named with arguments that depend
// on no parameter, its out-of-class members once the unit's declarations
// are read.
#pragma once

#include <cstdint>
#include <vector>

#include "cfe/diag/line_map.h"

struct decl_parse_state;
struct fe_symbol;
struct function_template_record;
struct il_template_arg;
struct il_routine;
struct il_type;
struct identifier_entry;
struct template_header;

struct cached_token;
struct class_template_record;

struct class_instance {
  class_instance* next;
  class_template_record* tmpl;
  il_type* cls;
  il_template_arg* args;
  source_position requested_at;
  // The declaration it was read from (the primary's or a partial
  // specialization's) and the arguments of that declaration's parameters.
  template_header* pattern;
  il_template_arg* pattern_args;
  bool dependent;      // an argument names a template parameter: never instantiated
  bool specialized;    // explicitly: its definition is its own
  bool instantiating;  // its tokens are being read
  // Its partial specializations are being matched: a use of the instance
  // meanwhile (a partial specialization's default naming it) finds it
  // incomplete, as it still is.
  bool choosing_pattern;
  bool instantiated;
  // "template struct B<int>;": every member is defined in this unit;
  // "extern template struct B<int>;": its out-of-class members are not.
  bool explicitly_instantiated;
  bool instantiated_elsewhere;
  // Some member (or member class) of an "extern template" instance is
  // explicitly instantiated: its definitions that name no member (a
  // constructor, an operator) are read to learn which routine each defines.
  bool members_explicitly_instantiated;
  // A use of an alias template over parameters that its type drops
  // ("void_t<typename T::type>"): the type it stands for, while the
  // arguments are kept so that substituting them can fail.
  il_type* alias_expansion;
};

// A partial specialization: its own parameters, the arguments it matches
// (over those parameters) and its tokens (in its header).
struct partial_specialization {
  partial_specialization* next;
  template_header* header;
  il_template_arg* pattern;
  // Of a member class template of a class template's instance, written
  // outside both ("template<class T> template<class U> struct O<T>::I<U*>"):
  // O's header, bound to the arguments of the O instance (null for others).
  const template_header* outer = nullptr;
  il_template_arg* outer_args = nullptr;
  // Of the member class template of one instance ("template<> template<class
  // U> struct O<int>::I<U*>"): it stands in for a partial specialization of
  // the same pattern that O declares.
  bool instance_own = false;
  // Written outside with no class body ("... struct O<T>::I<U*>;"): its
  // definition, when one follows, is the same partial specialization.
  bool declaration_only = false;
};
// The most specialised of the partial specializations whose patterns the
// arguments match (null for none), with its parameters' arguments;
// *ambiguous when no one of the matching ones is more specialised.
partial_specialization* choose_partial_specialization(partial_specialization* partials, il_template_arg* args,
                                                     il_template_arg** bound_args, bool* ambiguous);
bool partial_specialization_matches(const partial_specialization* p, il_template_arg* args);
// Whether every parameter of the partial specialization of tmpl occurs
// where its pattern deduces it; those that do not are reported (844 with
// the severity given, at the parameter).
bool partial_specialization_params_deduced(const partial_specialization* p, fe_symbol* tmpl, int severity);
// The partial specialization whose pattern the arguments of a dependent
// instance over the header's parameters are ("A<T*>" under template<class
// T>); null when they are none's (*own set when they are the template's
// own parameters in order).
const partial_specialization* partial_named_by_args(class_template_record* r, const template_header* h,
                                                   il_template_arg* args, bool* own);

// A member of the template defined outside the class ("template<class T>
// void X<T>::f() {...}"): made for every instance of the primary template.
struct member_definition {
  member_definition* next;
  template_header* header;
  // The member's name; null for one made for every instance (constructors,
  // destructors, operators).
  const char* member_name;
  // The classes, outermost first, between the template's name and the
  // member's ("X<T>::B::C::d": B, C); the member is theirs, not the
  // instance's own.
  const char** nested_classes;
  int nested_class_count;
  // A member class ("template<class T> struct X<T>::B {...};"): made when
  // the instance is, since a use may need it complete.
  bool member_class;
  // A member template ("template<class T> template<class U> int X<T>::f(U)"):
  // "extern template" does not cover its instances, which this unit makes
  // as it makes any template's.
  bool member_template;
  // A member class of a partial specialization ("template<class T> struct
  // X<T*>::B {...};"): that specialization's header; made for the
  // instances it is the pattern of, over its arguments.
  const template_header* partial_header;
  // A member of a member class template of a class template ("template<class
  // T> template<class U> int X<T>::M<U>::f() {...}"): X's header, bound to
  // the arguments of the X instance that M's instance is a member of (the
  // definition's own header is M's).
  const template_header* outer_header;
  // A member of a partial specialization of a member class template that
  // the class template's class declares ("template<class T> template<class
  // U> int X<T>::M<U*>::f() {...}"): the arguments as written, from the "<"
  // after M, which pick that partial specialization in each instance of X;
  // read over its arguments.
  const cached_token* partial_args;
  // The member's name in the header's tokens (after "X<...>::"): a second
  // definition of the member is compared with this one from there.
  const cached_token* name_token;
};
// Whether the definition is read over the arguments of the partial
// specialization's parameters (else over the instance's).
inline bool over_partial_args(const member_definition* m) { return m->partial_header || m->partial_args; }

struct class_template_record {
  fe_symbol* symbol;
  template_header* header;      // of the first declaration: parameters, defaults
  template_header* definition;  // of the primary definition, or null
  std::uint8_t type_kind;       // tk_class, tk_struct or tk_union
  int home_number;              // the number of the declaring scope
  struct il_namespace* home_namespace;  // null for the global namespace
  il_type* alias_type;  // an alias template's type over its parameters (null for classes)
  il_type* member_class;  // a member template's class (null for others)
  class_instance* instances;
  partial_specialization* partials;
  member_definition* members;
  // The stand-in for a template template parameter inside its template's
  // declaration: the parameter's position plus one (0 for real templates).
  // Its header is the parameter's own parameter list; its instances are
  // dependent.
  int param_position;
  bool param_pack;  // the parameter is a pack ("template<class> class... C")
  // "template<> template<class U> struct X<int>::M {...}": this member
  // class template of an instance has a definition of its own, and the
  // enclosing template's declarations of M (partial specializations,
  // members defined outside) are not its.
  bool explicitly_specialized;
};

// At a class key after a template header: the class template declaration,
// a partial or explicit specialization. The header is consumed.
void parse_class_template_declaration(decl_parse_state* state, template_header* h);
// At "using" after a template header: an alias template. The header is
// consumed.
void parse_alias_template_declaration(template_header* h);
// The type an alias template names for the arguments (defaults fill the
// missing ones); null when they do not fit.
il_type* alias_template_type(class_template_record* r, il_template_arg* args, const source_position* pos);
// The outermost class of a nest just completed (its member bodies read):
// the member function bodies of the member class templates defined in its
// classes, none of them a template's, checked where they stand.
void check_member_class_templates_of_classes();
// The classes from `cls` out that a member template of `cls` is nested
// in, none of them a template's (an instance or a specialization, a
// dependent class), each complete when `complete` is asked for; false when
// one is a template's or not complete.
bool plain_class_nest(il_type* cls, bool complete, std::vector<il_type*>* nest);
// Whether the declaration's tokens define a member of a class template
// outside its class; if so the header is kept by that template.
// The member function definition h that take_member_definition just took
// (its template's scopes closed again): its body checked where it stands.
void check_member_definition_taken(template_header* h);
bool take_member_definition(template_header* h);
// Whether the class template's definition d declares a member function
// `name` whose signature may be the one written from `first` (its result),
// `class_token` (the class's name starting the qualifier) and
// `name_token`: false only when every declaration of the name in the
// class differs where the tokens decide it (builtin types, cv- and
// ref-qualifiers, the count of parameters).
bool member_signature_may_match(const template_header* d, const char* name, const cached_token* first,
                                const cached_token* class_token, const cached_token* name_token,
                                const identifier_entry* class_name);
// The same over a class body (its "{" at `open`): a class nested in the
// class template's.
bool body_member_signature_may_match(const cached_token* open, const char* name, const cached_token* first,
                                     const cached_token* class_token, const cached_token* name_token,
                                     const identifier_entry* class_name);
// The messages of such a definition given once its template scopes are
// closed (a partial specialization of a member class template written
// after instances it would match were made).
void report_member_definition_refusals();
// Makes the parameter's name, declared in the template's scope, stand for
// the template template parameter at the position of the header being
// read (its own parameter list inner) until the argument is known.
// Answers the list the parameter keeps: inner, or (inner released) the
// same list of an earlier parameter at that position.
template_header* declare_template_param_template(fe_symbol* s, template_header* inner, int position, bool pack);
// Makes s (a template template parameter's name) stand for the stand-in
// of an earlier parameter at its position with the same own list.
void name_template_param_standin(fe_symbol* s, class_template_record* standin);
// The position of the template template parameter the template stands
// for, or -1 for a real template.
int template_param_of(const void* tpl);
// The type an alias template names for arguments over parameters,
// without messages: null when they do not fit or make no valid type.
il_type* alias_type_for_substitution(class_template_record* r, il_template_arg* args);
// The arguments of a use of the template (tmpl, with the parameters h)
// matched with its parameters: defaults for the missing ones, non-type
// arguments converted to their parameter's type. Null (after a message
// where one is due) when they do not fit.
il_template_arg* normalize_template_args(const template_header* h, fe_symbol* tmpl, il_template_arg* args,
                                         const source_position* pos);
bool same_template_arg_lists(const il_template_arg* a, const il_template_arg* b);
// The argument names a template parameter.
bool template_arg_is_dependent(const il_template_arg* a);
// A copy of the arguments without the packs' markers (read flat).
il_template_arg* template_args_without_markers(const il_template_arg* args);
// Whether an instance's arguments expand a pack into parameters that are
// no pack ("impl<0, U...>"): kept as written, without markers.
bool template_args_expand_over_params(const il_template_arg* args);
// Whether two heads of a member class template's partial specialization
// as written are one ("template<class U> struct M<U*>" and
// "template<typename V> struct M<V*>"): their parameter lists (from the
// "<" after "template") and their arguments (from the "<" after the
// name) the same token for token, each parameter's name standing as its
// position, a name of `a_outer` or `b_outer` (the parameters of the
// headers around each) as its position there.
bool same_written_partial_head(const cached_token* a_params, const cached_token* a_args,
                               const std::vector<const identifier_entry*>& a_outer, const cached_token* b_params,
                               const cached_token* b_args, const std::vector<const identifier_entry*>& b_outer);
// 248 at the name of a class template's member class, or of a member
// class template's partial specialization, defined again (`before`: where
// it was defined first), named by its name token.
void report_member_defined_again(const cached_token* name, bool member_template, const source_position* before);
// Whether two member functions written in one class (each its tokens from
// `first`, its name `name`) are one function declared twice: the same
// tokens up to the body or ";" but for the parameters' names and their own
// "const".
bool same_member_function_written(const cached_token* a_first, const cached_token* a_name,
                                  const cached_token* b_first, const cached_token* b_name);
// 405 at the name of a member function declared again in a class
// template's definition (`before`: the name in the first declaration).
void report_member_function_declared_again(const cached_token* name, const cached_token* before);
// The record of a class template symbol (null for other symbols).
class_template_record* class_template_of(const fe_symbol* s);
// Whether what the template code knows of the class template is all in
// its record: no member or partial specialization of a member template
// written outside the class is kept beside it.
bool class_template_held_in_record(const class_template_record* r);
// For precompiled header files: the member class templates of the class
// template defined outside it ("template<class T> template<class U> struct
// X<T>::In {...};"), in the order they were defined: each one's name, X's
// header (bound to the arguments of each instance) and In's own, the
// partial specialization of X that declares it (null: the primary), and
// the classes of X it is nested in, outermost first.
struct outside_member_class_template {
  const char* name;
  template_header* outer;
  template_header* inner;
  const partial_specialization* partial;
  std::vector<const char*> nested;
};
std::vector<outside_member_class_template> outside_member_class_templates_of(const class_template_record* r);
// Whether the record holds all the template code knows of the class
// template but for its member class templates defined outside.
bool class_template_held_but_outside_member_templates(const class_template_record* r);
// One of them restored, kept as its definition kept it.
void add_restored_outside_member_class_template(class_template_record* r, const outside_member_class_template& o);
// For precompiled header files: a class template's record made again for
// its restored symbol and header (its entry and parameter list restored
// with the IL), declared at file scope (home null) or in the namespace.
class_template_record* attach_restored_class_template(fe_symbol* s, template_header* h, std::uint8_t type_kind,
                                                      struct il_namespace* home);
// For precompiled header files: an instance a header prefix made, restored
// with its class and arguments (not explicitly instantiated), put last on
// its template's list as it was made; pattern and pattern_args are the
// declaration it was read from (null before, and for a dependent instance
// or an explicit specialization), and alias_expansion the type an alias
// template's use over parameters stands for.
struct restored_instance_marks {
  bool dependent, specialized, instantiated;
};
class_instance* add_restored_class_instance(class_template_record* r, il_type* cls, il_template_arg* args,
                                            const source_position& requested_at, template_header* pattern,
                                            il_template_arg* pattern_args, restored_instance_marks marks,
                                            il_type* alias_expansion);
// The out-of-class members of the instances waiting for the end of the
// declarations, in order (not those made already): each its instance and
// definition, and what the
// readings so far left (the routine found unused, forced for a constant
// evaluation, a probe, its body left for later).
struct waiting_class_member {
  class_instance* inst;
  member_definition* def;
  il_routine* routine;
  bool forced, probe, deferred;
};
std::vector<waiting_class_member> waiting_class_members();
void add_restored_waiting_class_member(const waiting_class_member& m);
// Whether the class template code holds no more than the records, their
// instances, the waiting members and the member classes specialized: no
// instance or member being read, partial specialization put aside or definition
// of a member template's kept beside the records, no message waiting.
bool class_instances_at_rest();
// The instance a class type is (null for other classes).
class_instance* class_instance_of(const il_type* cls);
// An explicit specialization ("template<> struct A<int> {...}") is a class
// of its own: its members are defined once, not in every unit using them.
bool class_is_explicit_specialization(const il_type* cls);
// Whether the class is a class template's instance, or nested in one, whose
// members are made from the template in every unit that uses them (an
// explicit specialization is a class of its own).
bool class_made_from_template(const il_type* cls);
// Stops as not available when the incomplete class is an instance over
// template parameters, whose members a declaration cannot name yet.
void stop_on_dependent_instance_member(const il_type* cls);
// The instance of the template for the arguments (those missing take their
// defaults), made when new; instantiated when no argument is dependent.
// Null when the arguments do not fit the parameters.
class_instance* class_instance_for_args(class_template_record* r, il_template_arg* args,
                                        const source_position* pos, bool create);
// Makes the instances a type names complete, as if it were written out:
// "Pair<Pair<T>>" for T = char makes Pair<char> as well as the outer one
// (an alias template's type, a default template argument).
void complete_named_instances(il_type* type, int depth = 0);
// Whether a type argument of the instance is a class still incomplete
// (being defined, or only declared): its definition is then made only where
// a use needs the instance complete, as the argument may be complete by then.
bool instance_waits_for_arguments(const class_instance* inst);
// Instantiates the class of an instance whose template is defined.
void instantiate_class_instance(class_instance* inst, const source_position* pos);
// An explicit instantiation directive of the kind (6 or 7, as for
// functions) names the class: "template struct B<int>;".
void explicitly_instantiate_class(il_type* cls, std::uint8_t kind, const source_position* pos);
// The same for a member class of an instance ("template struct
// A<int>::B;"): every member of B, and of the classes in it, is made here
// (kind 6) or left to another unit (kind 7).
void explicitly_instantiate_member_class(il_type* cls, std::uint8_t kind, const source_position* pos);
// The instance cls is, or the nearest instance a member class cls is
// nested in (null for other classes).
class_instance* enclosing_class_instance(const il_type* cls);
// The class template instances, not explicitly specialized, that the class
// is or is nested in: each takes a "template<>" before a specialization of
// a member.
int unspecialized_enclosing_instances(const il_type* cls);
// The instance whose class head is being read from the template's tokens;
// taken once by the class head.
// Whether the definition of member class `name` met while reading the body
// of an instance of a class template gives way to an explicit
// specialization being declared ("template<> struct X<int>::B {...}" for a
// B the template defines in its body): the instance only declares it.
bool member_class_definition_specialized(const void* enclosing, const char* name);
// Whether "template<> struct X<args>::A::B {...}" is being read, B of the
// name (not a class made from its template on the way, "A").
bool specializing_member_class(const char* name);
// The class that such a declaration defines: its members are ordinary
// definitions, not instances' members.
void note_member_class_specialized(const il_type* cls);
// The classes noted so far, in no order.
std::vector<const il_type*> specialized_member_class_list();
il_type* take_class_instance_being_defined();
// Instantiates the out-of-class members of the instances made so far
// that are used (a virtual function, constructor or destructor always);
// answers whether it did any.
bool instantiate_pending_class_members();
// For implicit inclusion: the class templates some of whose instances'
// member functions are used (or virtual) and have no definition in the
// unit, each passed to want_template_definition.
void want_definitions_of_undefined_members();
// Makes now the definition of a member function of a class template
// instance that the constant evaluator needs (written in the class or
// outside it); false when the routine is no such member.
bool make_instance_member_definition(il_routine* r);
// Reads now the definition written outside the class of a member template
// of a class template instance, when one of its instances is to be defined
// before the walk of pending members reached it (the class instance was
// made while other instances were being made); false when none defines it.
bool make_instance_member_template_definition(const function_template_record* t);
// The same for a static data member template of an instance: its
// definitions and partial specializations written outside the class
// template, which decide what each of its instances reads.
void make_instance_member_variable_template_declarations(const il_type* member_class, const char* name);
// The scopes a member of the class sees from outside it: for a class
// template instance, its template's namespace and the parameters of the
// declaration it was read from, bound to their arguments. Answers whether
// it opened any; close_class_instance_scopes undoes them.
bool open_class_instance_scopes(il_type* cls);
void close_class_instance_scopes(il_type* cls);
// While an out-of-class member definition is read for an instance: the
// definition's header, with *args the instance's arguments (null outside
// one).
const template_header* member_definition_header(il_template_arg** args);
// The header around that one in a member of a member class template's
// instance ("template<class T> template<class U> int X<T>::M<U>::f()": X's),
// with *args the enclosing X instance's arguments (null for other members).
const template_header* member_definition_outer_header(il_template_arg** args);
// While such a definition is read: true when it defines r and r is not
// used (a copy assignment of a vector whose elements cannot be copied);
// its body is then skipped and read when r is used.
bool defer_unused_instance_member(il_routine* r);
// Whether the definition read is the template's, for an instance whose
// member r is explicitly specialized (the reading defines nothing).
bool instance_member_specialized(const il_routine* r);
void init_class_templates_for_tu();
// While on, a template-id names a specialization whose definition follows
// ("struct B<int> {" without "template<>"): its instance is not made.
void naming_specialization_head(bool on);
bool specialization_head_named();

// An alias template's use kept for its dependent arguments ("void_t<
// typename C::type>" in a partial specialization's pattern) stands for the
// type it names: that type, qualified as the use is; any other type is
// itself.
il_type* alias_use_expansion(il_type* type);
