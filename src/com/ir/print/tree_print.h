// Printers of trees: the indented dump of the trace file, the XPRINT family
// on standard output, the nested one-line and C-like forms used inside
// instruction and block dumps, and the comment lines of the assembly
// output.  All of them only read the trees.
#pragma once

#include <cstdio>

#include "com/driver/errors.h"

struct ND;

// The indented dump, one node per line; answers the number of lines.
// An indent of 65536 or more prints no node addresses.  Option bit 1
// looks through the TO_TAS_INT, TO_TAS_LOG and TO_TAS wrappers.
int Dump_Tree(std::FILE *f, const ND *nd, int indent, int margin, int options);

// Standard output, flushed.
void XPRINT(const ND *nd, const char *format, ...) KORVO_PRINTF(2, 3);
void XPRINT_Kids(const ND *nd, int first, int count, const char *label);
void XPRINT_Lines(const ND *nd, const char *label);
void show_tree(const ND *nd);
// The dump without node addresses, with options 3, 1 and 0.
void F_XPRINT(std::FILE *f, const char *label, const ND *nd);
void F_XPRINT_1(std::FILE *f, const char *label, const ND *nd);
void F_XPRINT_0(std::FILE *f, const char *label, const ND *nd);

// One-line forms.
void Print_Tree_Parens(std::FILE *f, const ND *nd);
void Print_Tree_Stream(std::FILE *f, const ND *nd, int options);
void Print_Tree_Inline(const ND *nd);  // trace file, no newline
void Print_Tree(const ND *nd);         // trace file, with a newline
void Print_Expr_C(std::FILE *f, const ND *nd, int options);
void Print_Expr_C_Stdout(const ND *nd);

// Comment lines " #Tree: ..." of the infix form in the assembly output.
void Print_Tree_Asm_Comment(const ND *nd);
// The same lines handed to another writer (tests, listings).
void Print_Tree_Asm_Comment_To(const ND *nd, void (*write_line)(const char *line));

// The operand text of a TO_ASMOP leaf's record.
void Print_Asm_Operand(const void *op, std::FILE *f);
