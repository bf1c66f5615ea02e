// Using-directives as lookup sees them. A directive made in a scope makes
// the nominated namespace's names visible as if they were declared in the
// nearest enclosing scope that encloses both the directive and the
// namespace (its target entry); lookup in that entry consults it. A
// namespace also keeps the directives written inside it (and one inline
// directive per inline member namespace) for qualified lookup.
#pragma once

#include <cstdint>
#include <vector>

struct il_namespace;
struct symbol_namespace_supplement;

enum : uint8_t {
  udf_active = 0x01,
  udf_inline = 0x02,
  // Made by the compiler, not written: GNU C++'s file-scope directives for
  // std and the run-time support namespace. Their names are only a
  // fallback: a name the enclosing scope declares itself (::tolower beside
  // std's locale overload) is not joined with theirs, as g++, which has no
  // such directive, sees it.
  udf_implicit = 0x04,
};

struct using_directive_record {
  using_directive_record* next_made;     // in the entry that made it
  using_directive_record* next_target;   // in the target entry's list
  using_directive_record* next_in_namespace;
  il_namespace* nominated;
  int made_depth;
  int target_depth;
  uint8_t flags;  // udf_ bits
};

// The directives of the file scope, kept per unit for the file scope's
// reopening (multi-unit runs).
extern using_directive_record* file_scope_using_directives;

// The namespace supplement of a namespace (aliases followed); null for the
// global namespace.
symbol_namespace_supplement* namespace_supplement(const il_namespace* ns);
// Defined with the IL scope lists.
il_namespace* skip_namespace_aliases(il_namespace* ns);
// The namespace that directly encloses a namespace (null: global).
il_namespace* enclosing_namespace_of(const il_namespace* ns);
// Whether outer is ns or encloses it (null outer: the global namespace).
bool namespace_encloses(const il_namespace* outer, const il_namespace* ns);
// The namespaces from `current` (exclusive) down to `target` (aliases
// followed), outermost first: the scopes to open to make `target` current.
// False, with the list empty, when `current` does not enclose `target`
// (null: the global namespace).
bool namespaces_below(il_namespace* current, il_namespace* target, std::vector<il_namespace*>* chain);

// A using-directive made in the scope at the depth; in a namespace scope
// it is also recorded in the namespace for qualified lookup. extra_flags
// adds udf_ bits (udf_implicit) to every copy of the record.
using_directive_record* add_using_directive_to_scope(int depth, il_namespace* nominated,
                                                     uint8_t extra_flags = 0);
// An inline namespace declared in its enclosing namespace: its members are
// found through the enclosing one.
void note_inline_namespace(il_namespace* inline_ns);
bool namespace_is_inline(const il_namespace* ns);
// A record of its own, from the front end's memory (a restored state's).
using_directive_record* alloc_using_directive_record();
// The scope at the depth pops: its directives leave their target lists.
void drop_using_directives_of_entry(int depth);
// Re-applies a namespace's directives to the entry of a reopened scope.
void apply_namespace_using_directives(int depth, il_namespace* ns);
