// Friend declarations: a class that befriends another class or a function
// records it in both directions (the befriended-by lists that access
// control reads, and the class's lists of its friends).
#pragma once

#include <cstddef>

struct class_def_state;
struct decl_parse_state;
struct il_type;
struct il_routine;
struct source_position;

// The class declares friend_class a friend (524 for itself, 325 for a
// repeated declaration).
void add_friend_class(il_type* friend_class, il_type* declaring, const source_position* pos);
// The class declares the routine a friend.
void add_friend_function(il_type* declaring, il_routine* r, const source_position* pos);
// The default-argument rules of a friend declaration that redeclares a
// function, and of a redeclaration of a function first declared as a friend
// with default arguments (from the redeclaration check).
void check_friend_default_arguments(il_routine* previous, decl_parse_state* state, const source_position* pos);

// "template<class U> friend class X;" and "template<class U> friend void
// f(U);" after the header, at "friend": every specialization of the class
// or function template of that name in the namespace that encloses the
// class is its friend. The declaration's tokens are consumed. A definition
// ("template<class U> friend bool operator==(const X&, U) {...}") declares
// the function template (header h) in that namespace.
// Under two headers ("template<class T> template<class U> friend int
// A<T>::f(U);"), outer is the first: a member template of every instance.
struct template_header;
void parse_friend_template(class_def_state* cs, template_header* h, const source_position* pos,
                           const template_header* outer = nullptr);
// While such a definition is read: the scope its template belongs to; -1
// otherwise.
int friend_template_definition_depth();
// The function template such a definition declared.
struct fe_symbol;
void note_friend_template(fe_symbol* s);
// Whether the class, or the routine, is a specialization of a template
// that class n befriends that way.
bool is_friend_template_instance_class(const il_type* c, const il_type* n);
bool is_friend_template_instance_routine(const il_routine* r, const il_type* n);
// Whether class n befriends the function template (of a namespace, or a
// member template) that symbol s names.
bool is_friend_function_template(const fe_symbol* s, const il_type* n);
void init_friend_templates_for_tu();
// The friend templates declared so far, for a header file: their number,
// and the one at index as plain values (false for one that befriends
// members of another class, of every instance of a template or a
// conversion function, which no file keeps); a file's, added back in
// order.
struct il_namespace;
struct identifier_entry;
struct friend_template_view {
  const il_type* declaring;
  const il_namespace* ns;  // null: the global namespace
  const identifier_entry* name;
  bool is_class;
  // A member function template of this class ("template <class T> friend
  // int Peeker::peek(T);"), or null.
  const il_type* member_of;
};
std::size_t friend_template_count();
bool plain_friend_template(std::size_t index, friend_template_view* out);
void add_restored_friend_template(const friend_template_view& f);

// A member declaration whose specifiers held "friend", at the token after
// them: a friend class ("friend class X;", "friend X;") or friend
// functions. Answers false while the ";" is still to be read.
bool parse_friend_declaration(class_def_state* cs, decl_parse_state* state);
