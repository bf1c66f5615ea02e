// PowerPC instruction encoders, one per operand form. Each reads its
// operands at the statement cursor, ORs their fields into the row's base
// opcode (the extra word), appends the word to the current section and
// records a patch for an immediate, displacement or branch target that is
// not yet known.
#ifndef ASSEMBLER_PPC_PPC_ENCODERS_H
#define ASSEMBLER_PPC_PPC_ENCODERS_H

#include <cstdint>

namespace daro {

struct NameEntry;

#define PPC_ENCODER(name) void name(const char* suffix, NameEntry* label, uint32_t base);
// Rows of the instruction table.
PPC_ENCODER(PpcEncNone)
PPC_ENCODER(PpcEncBranch)
PPC_ENCODER(PpcEncBc)
PPC_ENCODER(PpcEncBcReg)
PPC_ENCODER(PpcEncRdRaRb)
PPC_ENCODER(PpcEncSub)
PPC_ENCODER(PpcEncRdRa)
PPC_ENCODER(PpcEncRdRaSimm)
PPC_ENCODER(PpcEncRdRaNegSimm)
PPC_ENCODER(PpcEncRaRsUimm)
PPC_ENCODER(PpcEncRaRsRb)
PPC_ENCODER(PpcEncRaRs)
PPC_ENCODER(PpcEncMr)
PPC_ENCODER(PpcEncNot)
PPC_ENCODER(PpcEncRaRsSh)
PPC_ENCODER(PpcEncRaRsSh6)
PPC_ENCODER(PpcEncRaRsSh6Mb6)
PPC_ENCODER(PpcEncRaRsRbMb6)
PPC_ENCODER(PpcEncRlwImm)
PPC_ENCODER(PpcEncRlwnm)
PPC_ENCODER(PpcEncExtlwi)
PPC_ENCODER(PpcEncExtrwi)
PPC_ENCODER(PpcEncInslwi)
PPC_ENCODER(PpcEncInsrwi)
PPC_ENCODER(PpcEncRotlwi)
PPC_ENCODER(PpcEncRotrwi)
PPC_ENCODER(PpcEncRotlw)
PPC_ENCODER(PpcEncSlwi)
PPC_ENCODER(PpcEncSrwi)
PPC_ENCODER(PpcEncClrlwi)
PPC_ENCODER(PpcEncClrrwi)
PPC_ENCODER(PpcEncClrlslwi)
PPC_ENCODER(PpcEncSrdi)
PPC_ENCODER(PpcEncSldi)
PPC_ENCODER(PpcEncClrldi)
PPC_ENCODER(PpcEncClrrdi)
PPC_ENCODER(PpcEncExtldi)
PPC_ENCODER(PpcEncExtrdi)
PPC_ENCODER(PpcEncInsrdi)
PPC_ENCODER(PpcEncClrlsldi)
PPC_ENCODER(PpcEncCmp)
PPC_ENCODER(PpcEncCmpi)
PPC_ENCODER(PpcEncCmpdi)
PPC_ENCODER(PpcEncCmpw)
PPC_ENCODER(PpcEncCmplw)
PPC_ENCODER(PpcEncCmpwi)
PPC_ENCODER(PpcEncCmplwi)
PPC_ENCODER(PpcEncCmpli)
PPC_ENCODER(PpcEncLoadStore)
PPC_ENCODER(PpcEncLoadStoreDS)
PPC_ENCODER(PpcEncFpLoadStore)
PPC_ENCODER(PpcEncPsq)
PPC_ENCODER(PpcEncPsqIndexed)
PPC_ENCODER(PpcEncFpIndexed)
PPC_ENCODER(PpcEncStringImm)
PPC_ENCODER(PpcEncLa)
PPC_ENCODER(PpcEncRaRb)
PPC_ENCODER(PpcEncDcbt)
PPC_ENCODER(PpcEncRb)
PPC_ENCODER(PpcEncRdRb)
PPC_ENCODER(PpcEncTrap)
PPC_ENCODER(PpcEncTrapImm)
PPC_ENCODER(PpcEncRaSimm)
PPC_ENCODER(PpcEncFrdFraFrb)
PPC_ENCODER(PpcEncFrdFraFrc)
PPC_ENCODER(PpcEncFrdFraFrcFrb)
PPC_ENCODER(PpcEncFrdFrb)
PPC_ENCODER(PpcEncFrd)
PPC_ENCODER(PpcEncFcmp)
PPC_ENCODER(PpcEncMcrf)
PPC_ENCODER(PpcEncCrfD)
PPC_ENCODER(PpcEncMtfsfi)
PPC_ENCODER(PpcEncMtfsf)
PPC_ENCODER(PpcEncCrbD)
PPC_ENCODER(PpcEncCrOp)
PPC_ENCODER(PpcEncCrMove)
PPC_ENCODER(PpcEncCrSet)
PPC_ENCODER(PpcEncRd)
PPC_ENCODER(PpcEncRs)
PPC_ENCODER(PpcEncMtcrf)
PPC_ENCODER(PpcEncMfocrf)
PPC_ENCODER(PpcEncMfspr)
PPC_ENCODER(PpcEncMtspr)
PPC_ENCODER(PpcEncMftb)
PPC_ENCODER(PpcEncMfsprg)
PPC_ENCODER(PpcEncMtsprg)
PPC_ENCODER(PpcEncMtmsrd)
PPC_ENCODER(PpcEncVdVaVb)
PPC_ENCODER(PpcEncVdVaVbVc)
PPC_ENCODER(PpcEncVdVaVcVb)
PPC_ENCODER(PpcEncVsldoi)
PPC_ENCODER(PpcEncVdVb)
PPC_ENCODER(PpcEncVdVbUimm)
PPC_ENCODER(PpcEncVdSimm)
PPC_ENCODER(PpcEncVdRaRb)
PPC_ENCODER(PpcEncVd)
PPC_ENCODER(PpcEncVb)
PPC_ENCODER(PpcEncDst)
PPC_ENCODER(PpcEncDss)
PPC_ENCODER(PpcEncNop)
PPC_ENCODER(PpcEncTrapWord)
PPC_ENCODER(PpcEncLi)
PPC_ENCODER(PpcEncLis)
// The generated conditional-branch mnemonics.
PPC_ENCODER(PpcEncBiTarget)      // [BI,] target
PPC_ENCODER(PpcEncBi)            // BI
PPC_ENCODER(PpcEncCrTarget)      // [crN,] target
PPC_ENCODER(PpcEncCrOptional)    // [crN]
#undef PPC_ENCODER

}  // namespace daro

#endif
