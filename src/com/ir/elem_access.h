// Aggregates seen as sequences of scalar elements: how many a type has,
// and the access tree of the n-th one; with the name questions asked of
// symbol leaves.
#pragma once

#include <cstdint>

struct ND;
struct TY;

TY *First_Scalar_Leaf(TY *ty);
int64_t Scalar_Count(const TY *ty);
// The access tree of scalar element n of the tree's object (n = -1: the
// last one), or null when the type has no such element.
ND *Elem_Access_Tree(const ND *tree, int64_t n);
ND *Nth_Scalar_Elem_Tree(int64_t n, const ND *tree);
ND *Scalar_Elem_Tree(const ND *tree);

// The user name (else the name) and the name of the symbol of a node
// whose first kid is a TK_ID; null otherwise.
const char *ID_Username(const ND *tree);
const char *ID_Name(const ND *tree);
// 0 for a mangled nested or std name ("_ZN...", "_ZSt..."), else 1.
int Is_Unmangled_Name(const char *text);
