// Marks the expression parser keeps on expression nodes, in the node's flag
// word (the bits of that word above the two low ones are the parser's).
#pragma once

#include <cstdint>

enum : std::uint32_t {
  enm_extension = 0x100,        // written under "__extension__"
  enm_reversed_subscript = 0x200,  // "i[p]": the index written first
  enm_discarded_call = 0x400,   // Microsoft "call" of the constant 0
  enm_unevaluated_member = 0x800,  // member reached through a null object
  // A comma whose discarded-value check already knows whether it has an
  // effect (and the answer), so that long comma chains are examined once.
  enm_effect_known = 0x1000,
  enm_has_effect = 0x2000,
};
