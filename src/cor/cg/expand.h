// Expansion of a block's ACIR instructions into machine instructions, and
// the expansion of the block's branch.
#pragma once

#include <cstdint>

struct BB;
struct CGINS;
struct INS;
struct INSCH;
struct TN;

void Init_CG_Expand_PU();
void CG_Expand(BB *bb);
void Finish_CG_Expand_PU();
// Expands one instruction that still carries an ACIR operator into the
// output list; machine operations are appended as they are.
void Expand_Operator(CGINS *cg);
void Expand_And_Append(CGINS *cg);
void Add_To_Output(CGINS *cg);
// The output list so far, emptied.
CGINS *Take_Output();
// The last CGINS of the output list.
CGINS *Output_Tail();
// The TN bound to r0, standing for literal zero in base positions.
TN *CG_Zero_Reg_TN();
// The routine's literal-zero TN.
TN *CG_Lit_Zero();
// A word load whose value is sign-extended as it is loaded (lwa): its
// address-updating form exists only indexed (lwaux).
bool Word_Load_Sign_Extends(const INS *ins);
// A word load of an unsigned integer (lwz), whose value the register holds
// zero-extended.
bool Word_Load_Of_Unsigned(const INS *ins);
// The register holding a constant: li, or lis and ori.
TN *Load_Lit_32(int32_t value, int size);
TN *Load_Lit_64(int64_t value);
// A routine of the file loaded the stack protector's guard.
extern bool SSP_Guard_Used;
// The block being expanded.
extern BB *CG_Expand_BB;
void Expand_Branch(BB *bb);
