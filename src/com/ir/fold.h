// Folding of trees while they are built: operators over constants are
// evaluated with the target arithmetic, structure nodes are simplified,
// commutative operands are put in a canonical order, and whole routines
// are refolded after substitution or inlining.
#pragma once

#include <cstdint>

struct ND;

void Init_Fold_Controls();

// The folded equivalent of the node (opcode, kids), or null when the node
// is to be built as asked.  kid1 and kid2 may be null.
ND *Make_Folded_Node(int opcode, const ND *kid0, const ND *kid1, const ND *kid2);
ND *make_folded_node_internal(const ND *kid1, int opcode, const ND *kid0, const ND *kid2);

void Refold_Node_In_Place(ND *nd);
void Refold_Tree_Node(ND *nd);
int Refold_Tree(ND *tree, uint32_t flags);
ND *Flatten_Block(ND *nd);

// Comparisons and conditions.
int Negate_Compare(int opcode, bool strict);
bool Is_Invertible_Cond(const ND *tree, bool strict);
ND *Negate_Condition(const ND *tree);
ND *Merge_Compares(const ND *a, const ND *b, int connective);

// The folding switches (set by Init_Fold_Controls) and the nesting depth.
struct Fold_Switches {
  bool rule_trace, name_order, opcode_order, comma_look_through, folding_off;
};
extern Fold_Switches Fold_Controls;
// Bit 0x2 is set when a dereference of an address folds away; the
// inliner reads it.
extern uint32_t Fold_Flag_Word;
// Folds refused at the nesting limit (message 1823) during the run.
extern int64_t Fold_Depth_Overflows;
