// The text forms of TNs, instructions and basic blocks in the trace
// output: every back-end phase dumps its instructions and blocks through
// these printers.
#pragma once

#include <cstdio>

struct BB;
struct INS;
struct INSCH;
struct TN;

// TN text, in one of 16 rotating buffers of 1024 bytes.
const char *Sprint_TN(const TN *tn);
int Print_TN_Operand(const TN *tn, std::FILE *f);
int Format_TN_Flags(char *buffer, const TN *tn);
void Print_Reg_Suffix(const TN *tn, std::FILE *f);
void Print_TN_Line(const TN *tn);  // trace file, with a newline
void Print_TN(const TN *tn);       // trace file, no newline
void Print_TN_Line_To(const TN *tn, std::FILE *f, bool with_tree);
void Dump_TNs();

void Print_INS_Prefix(std::FILE *f, const INSCH *link);
void Print_INS_Body(const INS *ins);
void Print_XTN_Aliases(const TN *tn);
void Dump_INS_List(const INSCH *first);

void Print_BB_Header(const BB *bb);
void Dump_BB(const BB *bb);
void Dump_All_BBs();
void Print_Dump_Header(const char *title, int number);

// What the dumps read of the register allocator and the machine
// description; each installs its part.  Without them registers print
// as "r<number>" and no global TNs are listed.
struct Dump_Services {
  const char *(*reg_name)(int reg);                 // Reg_Desc name of a register row
  int (*reg_count)(int reg);                        // registers the row covers
  void (*print_global_tns)(const BB *bb, std::FILE *f);
};
void Install_Dump_Services(const Dump_Services &services);
