// Which variables must live in memory. The escape analysis marks, before
// any routine is translated, the variables whose address may be stored or
// passed on (a local handed to a parameter that does not escape may be
// passed by reference). mark_addr_taken gives every variable whose address
// a routine's tree takes its mark and, when it was planned for a register,
// a frame home.
#pragma once

struct ND;
struct il_statement;

// Marks the variables of one routine body whose address escapes.
void escape_analysis(il_statement* body);
// Marks the variables whose address the tree takes; answers whether one of
// them is a local passed by reference.
bool mark_addr_taken(ND* tree);
// Every by-reference use of an address-taken local takes its address.
void rewrite_by_reference(ND* tree);
// Gives a frame home to every variable a by-reference argument names that
// still has none: the IR builder passes such an argument as an address.
void home_by_reference_locals(ND* tree);
