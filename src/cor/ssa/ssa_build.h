// Building the SSA graph over the routine's ACIR: the block records and
// their analyses, a node per instruction, the phi-needed sets (iterated
// dominance frontiers of each TN's definitions), and the search for the
// definition that reaches a use, which creates phi nodes where needed.
#pragma once

#include <cstddef>
#include <cstdint>

struct BB_Info;
struct CNode;
struct TN;

// Why a routine is left alone (null: it can be optimised).
const char *ssa_unsupported_reason();

// Gives the fall-through edge of a branch into a join a block of its own
// (an empty GOTO), in the ACIR.
void add_extra_bbs();
// The block records, the block graph and its analyses from the ACIR.
void build_bb_info();
// Recomputes the block graph analyses after blocks changed.
void rebuild_bb_graph();
// Nodes for every instruction, kid edges for every use.
void build_nodes();

// The kids of an instruction or block-end node as the ACIR names them now.
TN *kid_tn_in_acir(const CNode *n, int slot);
// The leaf of a TN the graph does not follow (literals among them).
CNode *leaf_node(TN *tn);
// A copy at the start of the entry block of a word formal's register: the
// caller extended the argument to its type, so the copy holds the sign
// extension of a signed word (NF_SIGN_EXTENDED) or the zero extension of an
// unsigned word or a pointer (NF_ZERO_EXTENDED); 0 for any other node.
uint32_t entry_formal_extension(const CNode *copy);

CNode *last_def_in_bb(BB_Info *b, const TN *tn);
CNode *def_before_node(const CNode *n, const TN *tn);
CNode *find_phi_node(BB_Info *b, TN *tn, bool create);
// The definition of the TN reaching the start of the block.
CNode *reaching_def_above(TN *tn, BB_Info *b, bool create);
// The definition of the TN reaching the node (the end of its block for a
// block-end node); with `create` missing phis are made.
CNode *reaching_def(const CNode *n, TN *tn, bool create);
// The definition of the TN reaching the end of the block.
CNode *reaching_def_at_end(BB_Info *b, TN *tn, bool create);
void populate_phi_node(CNode *phi);
// Fills the phis the searches made with `create` since the graph was built.
void populate_new_phis();
// Keeps the block's last definition of the node's TN after the node left
// the block's list at position `at` (the nodes before it unmoved).
void forget_last_def(BB_Info *b, const CNode *n, size_t at);
// Keeps it after the node entered the list (places renumbered).
void note_last_def(BB_Info *b, CNode *n);
void propagate_phi_need(BB_Info *b, int32_t tn_number);
