// Clean-up of VMX vector shapes on the SSA graph: chains of permutes with
// constant controls fold into one, permutes of constants become
// constants, splats of splats become copies, and a shared word swap moves
// below an element-wise operation.
#pragma once

#include <cstdint>

struct CNode;

// Node marks of the vector steps.
enum : uint32_t {
  NF_WANTS_VECREG = 0x1000,  // asks for its value in a vector register
  NF_SPLAT = 0x40000,        // every word lane holds the same value (until the next change)
};

// One step of every round.
void vector_optimisations();
// Recomputes the splat marks.
void compute_splat_flags();
// Word splats of values that are splats already become copies.
void remove_scalar_splats();
// Whether the value of `kid` is what its TN holds at `at`: a literal, or
// the definition of the TN that reaches `at`.
bool value_available_at(const CNode *kid, const CNode *at);
