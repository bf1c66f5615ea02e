// The check of a template's definition where it stands: the statements of
// its body that depend on none of its parameters, read once for their
// errors whether or not an instance is ever made (a generic lambda's body,
// a function template's).
#pragma once

#include <cstddef>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct cached_token;
struct identifier_entry;
struct token_cache;
struct function_template_record;
struct template_header;
struct fe_symbol;
struct il_routine;
struct il_type;
struct il_namespace;

// The names a statement must not name to be checked (the parameters, the
// names of the declaration around the body), and what else leaves one out.
struct definition_filter {
  std::unordered_set<const identifier_entry*> left_out;
  // A statement holding "return" is left out: the result type is not
  // known where the body is checked.
  bool returns_left_out = false;
  // A member's body: "this" and "operator" forms are left out (the
  // check's routine is no member).
  bool members_left_out = false;
  // A class with base classes: a member of one of `bases` (the bases
  // that depend on no parameter) leaves its statement out; with
  // `dependent_bases` in the old GNU dialect (which looks into them) so
  // does an unqualified name ordinary lookup does not find where the check
  // is made, and with `opaque_bases` (a base of a form not looked into)
  // every unqualified name. `locals` are the names the kept statements declare.
  bool unknown_names_left_out = false;
  bool dependent_bases = false;
  bool opaque_bases = false;
  std::vector<il_type*> bases;
  std::unordered_set<const identifier_entry*> locals;
  // A class template's own name, left out unqualified (the injected
  // class name, the current instantiation) but read after "::" and before
  // "::" ("N::A::t"), where qualified lookup finds the template itself.
  const identifier_entry* own_template = nullptr;
  // The class template's members over no parameter ("typedef int I;",
  // "using I = int;", "static const int K = 3;"): the same in every
  // instance, so another instance's arguments may name one ("A<I>::t").
  // Each is its declaration from `first` to its ";" `end` but `omit` (its
  // "static"), declared by the check before the first statement naming it
  // after those its own tokens name (`uses`).
  struct fixed_member {
    const cached_token* first;
    const cached_token* end;
    const cached_token* omit;
    std::vector<const identifier_entry*> uses;
  };
  std::unordered_map<const identifier_entry*, fixed_member> fixed_members;
  std::unordered_set<const identifier_entry*> fixed_declared;
  // The locals the check declares as references to themselves ("int i =
  // x;" read as "int &i = i;"): a statement that asks decltype or
  // __typeof__ of one is left out.
  std::unordered_set<const identifier_entry*> self_references;
  // The function's parameters of types that depend on no template
  // parameter ("int n", "const S &s"): the check declares each at the
  // body's start as a reference to itself ("int &n = n;"). `first` is its
  // type's first token, `name` its name, both in the declaration's tokens.
  struct parameter {
    const cached_token* first;
    const cached_token* name;
    bool reference;
  };
  std::vector<parameter> parameters;
  bool names_left_out(const cached_token* t) const;
  void leave_out_names(const cached_token* first, const cached_token* end);
};

// Appends to `kept` the body that starts at `body` (its "{"; the body's
// "}" is the last token of `tokens` before its end token) with only the
// statements `filter` lets through, its "}" and an end token. False (and
// `kept` as it was given, to be released) when nothing is to be checked or
// the body holds a form that leaves the whole check out.
bool append_checked_body(token_cache* kept, const token_cache* tokens, const cached_token* body,
                         definition_filter* filter);

// A function template's definition just read (its header h, its record r;
// a member of the namespace `home`, null the global one; unused for a
// member template): checked where it stands.
void check_function_template_definition(function_template_record* r, template_header* h,
                                        il_namespace* home = nullptr);
// The member function templates defined in classes that are no template's
// whose outermost class is now complete: checked as they stand.
void check_member_templates_of_classes();
// A unit's start: none waits from another.
void init_definition_checks_for_tu();
// A class template's definition just read (its header h: the primary
// definition or a partial specialization): the member function bodies
// written in the class and in the classes nested in it, checked where
// they stand. A member class template defined outside its class template
// ("template<class T> template<class U> struct A<T>::M {...}", h the inner
// header) names its class template's definition `enclosing` (whose names
// and parameters its bodies may use); `enclosing_bases`: a class nested on
// the way has base classes.
// A member class template of a class that is no template's: `nest` the
// classes it is nested in, complete, from the innermost (their members
// are found from its bodies).
void check_class_template_members(template_header* h, const template_header* enclosing = nullptr,
                                  bool enclosing_bases = false, const std::vector<il_type*>* nest = nullptr);
// A class template's member function defined outside the class (its
// definition h; the class's definition cls, declared in the namespace
// `home`), or a member of a class nested in it (`nested_bases` when one on
// the way has base classes), checked where it stands; `nest` as for
// check_class_template_members.
void check_class_template_member_outside(const template_header* cls, template_header* h, bool nested_bases,
                                         il_namespace* home, const std::vector<il_type*>* nest = nullptr);

// A check's reading, from its begin to its end: only errors are reported,
// and are not given again by an instance reading the same statement; the
// routine `unrestricted` (when not null) may access every member; and what
// the reading asked for is taken back afterwards (instance definitions,
// the marks of uses that make a class template instance's members), as
// only an instance of the template would ask for it.
struct definition_check_state {
  int threshold;
  bool sets_unrestricted;
  const il_routine* unrestricted;  // the one set before
  std::size_t requests;
  std::vector<fe_symbol*>* outer_uses;
  std::vector<fe_symbol*> uses;
  int regions;  // region_count when the outermost check began
};
void begin_definition_check(definition_check_state* s, const il_routine* unrestricted);
void end_definition_check(definition_check_state* s);
// Regions the checks' scratch routines have made so far in the unit (a
// body read for its check has a function scope of its own, which no
// routine of the unit holds).
int definition_check_regions();

// "template <class T> template <class T> ...": a parameter of the header
// whose declaration begins with another header named again there (498).
void report_reused_outer_parameter_names(const template_header* h);
