// Parameter packs in the tokens of a variadic template. An instance's
// tokens are read with every pack expansion written out: the pattern
// before a "..." is repeated once per element of its packs, each copy
// naming the element (a hidden name "Args#0" bound to the element), a
// function parameter pack declares one parameter per element, and
// "sizeof...(pack)" becomes the element count. The same walk over a
// template's own tokens finds the packs it uses outside any expansion.
#pragma once

#include <vector>

struct identifier_entry;
struct token_cache;

// A pack of an instance: its name and its element count (-1 while the
// template itself is checked: counts are not known then).
struct instance_pack {
  identifier_entry* name;
  int count;
};

// The hidden name of the pack's element at the index.
identifier_entry* pack_element_identifier(const identifier_entry* pack, int index);

// The hidden name that opens the operands of "alignas(pack...)" once the
// expansion is written out ("alignas(alignas#pack A#0, A#1)"; none for
// an empty pack): the alignment is the largest of them.
identifier_entry* alignas_pack_marker();

// The instance's tokens with the expansions written out (a new cache);
// 2076 for packs of different lengths in one pattern, 2168 for
// "sizeof..." of a name that is no pack. Function parameter packs join
// the list as their declarations are met.
token_cache* expand_instance_packs(const token_cache* tokens, std::vector<instance_pack> packs);

// A template's definition: error 2074 for each use of one of its packs
// that no "..." expands.
void check_template_pack_uses(const token_cache* tokens, std::vector<instance_pack> packs);
