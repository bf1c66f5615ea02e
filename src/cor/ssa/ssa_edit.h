// Editing the SSA graph: every change of a node changes its ACIR
// instruction (or its block's exit) at the same time, so the ACIR is
// always what the graph says.
#pragma once

#include <cstddef>
#include <cstdint>

struct BB_Info;
struct CNode;
struct INS;
struct TN;

void attach_uses(CNode *n);
void detach_uses(CNode *n);

// Replaces kid `slot` of an instruction, block-end or phi node. An
// instruction reads the new kid's TN from then on (its instruction is
// copied first: identical instructions are shared); a phi takes only a
// definition of its own TN. False when the change is not possible.
bool change_kid(CNode *n, int slot, CNode *kid);
// Gives an instruction node another result TN; every instruction and
// block-end user reads that TN from then on (phi users are the caller's).
void rename_result(CNode *n, TN *tn);
// Deletes an instruction node without users from its block and the ACIR.
void delete_insch_node(CNode *n);
// The same for a sweep that deletes many nodes of one block from its end
// towards its start: the node stays in the block's list, freed, and
// end_deletion_sweep takes every freed node out at once (the places of the
// nodes before the last one deleted stay right during the sweep).
void delete_insch_node_in_sweep(CNode *n);
void end_deletion_sweep(BB_Info *b);
// Deletes a phi node without users.
void delete_phi_node(CNode *n);
// Rebuilds the instruction node in place as a copy of the source's TN
// into its own TN.
void rewrite_as_copy(CNode *n, CNode *source);
// The same with a one-operand opcode of the same result size (an extension).
void rewrite_as_unary(CNode *n, int opcode, CNode *source);
// Places a new instruction right before the node; its result TN becomes
// defined there. Answers the new node.
CNode *insert_before(CNode *at, INS *ins);
CNode *insert_at_start(BB_Info *b, INS *ins);
// Places a new instruction after the block's last instruction (before its
// exit).
CNode *insert_at_end(BB_Info *b, INS *ins);
// Moves an instruction node to the end, or the start, of another block.
void move_to_end(CNode *n, BB_Info *to);
void move_to_start(CNode *n, BB_Info *to);
// A new instruction computing what the node computes, into `result`.
INS *copy_of_computation(const CNode *n, TN *result);
// A new OP_COPY instruction of `source` into `result`.
INS *new_copy_ins(TN *result, TN *source);
// The node's computation into a new TN (shaped like the node's, with its
// alignment flags) at the start or end of block b, reading the node's kids.
CNode *copy_computation_to(const CNode *n, BB_Info *b, bool at_start);
// Whether every kid of the node has at the end of block b the value it
// has at the node (literals always; TNs the graph does not follow never).
bool kids_available_at_end(const CNode *n, BB_Info *b);
// The same for one kid.
bool kid_available_at_end(const CNode *k, BB_Info *b);
// A new TN shaped like the given one (size, float and vector flags).
TN *gen_tn_like(const TN *tn);
// The routine's read-only data base: the address of "<routine>$rodata",
// loaded once at the very start of the entry block (made at the first ask,
// moved back to the start when something was placed before it). None when
// the routine has no entry block or name.
CNode *rodata_base_node();
// The kids of a literal load that give its value: all but the read-only
// data base its pool form carries last.
size_t literal_value_kids(const CNode *n);
