// Type walking: one traversal that visits a type and its component types
// under a flags word, the tests built on it (errors, dependent types,
// variable-length arrays, types without linkage, C++/CLI generic
// parameters), the cached dependent-type test, the rebuilding of a type
// through a substitution callback, and the queue of types to complete at
// the end of a unit.
#pragma once

#include <cstdint>

struct il_type;
struct il_template_arg;
struct il_expr_node;
struct il_constant;

// Flags of walk_type.
enum : uint32_t {
  wtf_return_type = 0x01,
  wtf_param_types = 0x02,
  wtf_this_class = 0x04,
  wtf_template_args = 0x08,
  wtf_skip_typerefs = 0x10,
  wtf_skip_unqualified = 0x20,
  wtf_exception_types = 0x40,
  wtf_named_opaque = 0x80,      // with 0x10: only unnamed typerefs are skipped
  wtf_no_nontype_args = 0x100,
  wtf_enclosing_classes = 0x200,
  wtf_attribute_args = 0x400,
  wtf_generic_standins = 0x800,
  wtf_dependent_instances = 0x1000,
};

// Answers a result for a node; setting *stop ends the walk at once with it.
using type_walk_callback = int (*)(il_type* node, int* stop);

int walk_type(il_type* t, type_walk_callback callback, uint32_t flags);
int walk_template_args(il_template_arg* list, uint32_t flags, type_walk_callback callback);

// Tests.
int type_contains_error(const il_type* t);
int is_dependent_type(const il_type* t);
int is_dependent_type_ext(const il_type* t);
int is_dependent_type_cached(il_type* t);
int is_dependent_type_keep_typedefs(il_type* t);
int type_mentions_template_param(const il_type* t);
int type_involves_template_param(const il_type* t, const il_type* param, bool by_position);
il_type* find_template_param_in_type(const il_type* t, const il_type* param);
int type_involves_type_template_param(const il_type* t);
int type_involves_vla(const il_type* t);
int type_involves_vla_keep_named(const il_type* t);
int type_has_unspecified_vla_bound(const il_type* t);
int type_involves_marked_entity(const il_type* t);
// A non-dependent class or an enumeration without linkage; *unnamed says
// whether an unnamed one was met.
il_type* find_type_without_linkage(const il_type* t, bool* unnamed);
int type_involves_generic_param(const il_type* t);
int type_involves_managed_type(const il_type* t);
void mark_types_used(il_type* t);

// Rebuilding: the callback replaces a component (answering 1 and storing
// the replacement in *replacement) or leaves it (0).
using type_rebuild_callback = int (*)(il_type* component, il_type** replacement, void* data);
il_type* rebuild_type(il_type* t, type_rebuild_callback callback, void* data);
il_type* strip_typedefs(il_type* t);
il_type* make_vla_bounds_unspecified(il_type* t);

// Queues a type to be completed at the end of the unit.
void record_type_for_later_completion(il_type* t);
// The types queued in the current unit (linked through their next word).
extern il_type* types_to_complete;
