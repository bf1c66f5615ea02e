// Intrinsic calls of machine operations as the optimiser's own operations,
// so that folding and the permute rules see through them; the literal
// load-high set-up.
#pragma once

struct CNode;
struct INS;

// Whether the graph can hold a machine-operation instruction: one that
// computes only its named result from its operands, or a vector load or
// store that stays where it is.
bool intrinsic_admitted(const INS *ins);
// Rebuilds an intrinsic node (OP_MACHINE) as an operation of its own when
// a rule applies; answers whether it did. Part of the folding step.
bool convert_intrinsic(CNode *c);
// Rebuilds a load or store intrinsic of the vector unit (vec_ld, vec_st,
// vec_lvlx, vec_lvrx, vec_ste of each element size) as the optimiser's
// load or store, with a memory record, under -Xoptintrinsics. Done as the
// graph's node is made (its kids not linked yet): the machine operation's
// result was volatile, and a volatile result is not followed to its uses.
bool convert_memory_intrinsic(CNode *c);
// A vector load or store whose address is a register plus the literal
// load of a constant has the constant second, as a literal operand when
// it is 0 (the code generator puts that in the RA slot). Part of folding.
bool literal_vector_offset(CNode *c);
// Set-up step: load-highs of constants become literals, and memory
// offsets beyond 16 bits are split off into the base.
void convert_literal_loadhi_to_ildlit();
// Whether c is an element-wise operation on two permutes of one vector
// each with the same middle-word swap control.
bool is_word_swap_of_permutes(const CNode *c);
