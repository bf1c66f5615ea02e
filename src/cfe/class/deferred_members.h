// Deferred member parts: the bodies of member functions written in a class
// are kept as tokens and parsed once the outermost class of the nest is
// complete, so that they see every member of it.
#pragma once

#include <cstddef>
#include <vector>

#include "cfe/class/decl_records.h"
#include "cfe/diag/line_map.h"

struct class_def_state;
struct il_routine;
struct decl_info;

// At the body's first token ("{", "try" or a constructor's ":"): caches
// the body up to its "}" (left current) for the routine (null: the body is
// read and dropped); the parameter records of the info pass to the queue.
void defer_member_function_body(class_def_state* class_state, il_routine* routine, decl_info* info);
struct il_param_type;
// At the first token of a member function's default argument while its
// class is being defined: caches it up to "," or ")" for when the class is
// complete; the parameter is marked as having a default meanwhile.
void defer_member_default_argument(il_param_type* parameter);
// A class template instance's member defaults (those of the classes
// nested in it too) are read on first use: the parameter's default read
// now if it is such a one (left as it is otherwise). Each use of a default
// calls this before copying it; a call gives its function and position,
// which its messages name as their context.
struct fe_symbol;
struct source_position;
void read_kept_member_default(il_param_type* parameter, const fe_symbol* routine = nullptr,
                              const source_position* call = nullptr);
struct il_expr_node;
struct il_routine_type_supplement;
struct il_exception_specification;
struct il_type;
struct token_cache;
// At the "(" after "noexcept" of a member function declared in the class
// being defined: caches the condition up to its ")" (left current) for
// when the class is complete, as it may name the class's members and the
// class itself; the routine counts as "may throw" (flag 0x02) meanwhile.
void defer_member_noexcept_condition(il_routine_type_supplement* rs);
// The same for a condition already read into tokens (a member template's
// that names none of its own parameters: the class's members are complete
// before it is known).
void defer_member_noexcept_tokens(il_routine_type_supplement* rs, il_exception_specification* spec, il_type* cls,
                                  token_cache* cache);
// A class template instance's member noexcept condition is read when the
// function is first needed, not when its class is made (see the .cpp): a
// use of the function (a call, its name taken, its definition, a question
// of whether it throws) reads it first; it counts as "may throw" until
// then. A use gives the routine and position its messages name.
void read_kept_member_noexcept(const il_exception_specification* spec, const fe_symbol* routine = nullptr,
                               const source_position* use = nullptr);
void read_kept_member_noexcept(const il_routine* routine, const source_position* use = nullptr);
// Once the unit makes no more instances: those still kept are never read
// (they stay "may throw").
void release_kept_member_noexcepts();
// Parses the noexcept conditions, the default arguments, then the bodies, queued since the outermost class began; called when that
// class is complete. The token after the class stays current.
void process_deferred_class_members();
// A class template instance (or a member class of one) made complete while
// an unrelated class is defined (a trait's argument: "is_nothrow_default_constructible<
// X<int>>"): its default member initializers are read now, through its
// default constructor, so that what asks about that constructor next is
// answered from them, not from their unread state.
void settle_instance_initializers(il_type* cls);
// At a use of the default constructor r of the class template instance
// cls, deleted because its default member initializers failed when read
// quietly: those initializers read again with their messages, as the
// constructor would (each once).
struct il_routine;
void report_failed_member_initializers(const il_routine* r, il_type* cls);
struct il_field;
struct il_dynamic_init;
// At the "=" or "{" of a non-static data member's default initializer:
// caches it up to the "," or ";" after it (left current); the field is
// marked as having one. A second one in a union is 2584.
void cache_member_initializer(class_def_state* class_state, il_field* field);
// The field's default initializer read for the constructor being defined
// (its function scope current): the initialization, or null with *failed
// set (an initializer that failed once gives no further messages).
il_dynamic_init* read_member_initializer(il_field* field, bool* failed);
// How many fields have default member initializers so far (their tokens
// are read again by each constructor).
std::size_t member_initializer_count();
// For a saved front-end state: a field's default initializer as kept
// (its tokens, its class and how its readings went so far).
struct kept_member_initializer {
  il_field* field;
  il_type* cls;
  token_cache* cache;
  bool read, failed, reading, may_throw;
};
// The fields given default initializers, in no particular order.
std::vector<kept_member_initializer> kept_member_initializers();
// Keeps a restored initializer (its cache is taken over).
void add_restored_member_initializer(const kept_member_initializer& m);
// Whether the field's default initializer was read without error and calls
// nothing that may throw.
bool member_initializer_known_nothrow(il_field* field);
// The same for an aggregate initialization that leaves the field out: read
// in the class's scopes with the standin (see read_with_aggregate_object)
// as "this"; *used tells whether the initializer used it.
struct il_variable;
il_dynamic_init* read_aggregate_member_initializer(il_field* field, il_variable* standin, bool* used,
                                                   bool* failed);
struct il_type;
// The bodies of members of class template instances are kept, not parsed,
// when their class is complete: each is read (with the instance's
// template parameters bound by the caller) once the member is used.
int kept_member_body_count();
// The routine of a kept body (null once it was read) and its class.
il_routine* kept_member_body_routine(int i);
il_type* kept_member_body_class(int i);
void parse_kept_member_body(int i);
// Keeps now the bodies of complete class template instances made inside
// a class still being defined (they would wait for its end): a constant
// evaluation there may need one. So is the body of the routine needed (when
// not null) while its own instance is still being made: a constant
// evaluation in a later member's declaration calls it.
void keep_complete_instance_bodies(const il_routine* needed = nullptr);
void reset_kept_member_bodies();
// For a saved front-end state: how many member parts are queued for the
// end of a class or being read (none at a declaration's boundary), which
// no saved state keeps.
std::size_t unread_kept_member_parts();
// The kept bodies not read yet, in order: each its routine, class, the
// declaration's records of its parameters, tokens and position.
struct kept_member_body {
  il_routine* routine;
  il_type* cls;
  const decl_info* info;
  const token_cache* cache;
  source_position position;
};
std::vector<kept_member_body> kept_member_bodies();
// Keeps a restored body (its parameter records and cache are taken over).
void add_restored_member_body(il_routine* routine, il_type* cls, const decl_info& info, token_cache* cache,
                              const source_position& position);
// For a saved front-end state: a class template instance's member default
// kept to be read on first use (its parameter's stand-in node, which the
// copies of the parameter share, its class, tokens and, once read, its
// value), and a member noexcept condition kept to be read when its
// function is first needed (its noexcept record, the routine type holding
// it, its class and tokens).
struct kept_member_default {
  il_expr_node* standin;
  il_type* cls;
  const token_cache* cache;
  il_expr_node* value;
};
struct kept_member_noexcept {
  il_exception_specification* spec;
  il_routine_type_supplement* routine;
  il_type* cls;
  const token_cache* cache;
};
// Those kept now, in no particular order (none is being read).
std::vector<kept_member_default> kept_member_defaults();
std::vector<kept_member_noexcept> kept_member_noexcepts();
// Keep restored ones (their caches are taken over).
void add_restored_member_default(const kept_member_default& d, token_cache* cache);
void add_restored_member_noexcept(const kept_member_noexcept& n, token_cache* cache);
