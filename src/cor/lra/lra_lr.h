// The local register allocator's live ranges: one LRA_LR for every
// stretch of a TN's life inside one block, between a definition (or the
// block entry) and its last use (or the block exit), over the block's
// CGINS list numbered by cycle.
#pragma once

#include <cstdint>
#include <cstdio>

#include "pwr/cor/md/md.h"

struct BB;
struct CGINS;
struct ND;
struct TN;

enum : uint32_t {
  LRF_OPEN = 0x0001,
  LRF_COMPLETE = 0x0002,
  LRF_LIVE_IN = 0x0008,
  LRF_LIVE_OUT = 0x0010,
  LRF_CALL = 0x0020,        // lives through a call
  LRF_HAS_REG = 0x0040,
  LRF_MOMENTARY = 0x0080,   // defined, never used nor live out
  LRF_FORCED = 0x0100,      // the register is fixed before selection
  LRF_DEFS_PARM = 0x0200,   // defines a register-parameter TN
  LRF_MEM_IMAGE = 0x0400,   // the value has a valid image in its spill home
  LRF_MARK = 0x1000,
  LRF_OUTSIDE_REG = 0x2000, // the register came from outside the selection
  LRF_RESERVED = 0x4000,    // its register is held at this point of the pass
};

// Cycles are the positions of the block's CGINS (their `cycle` word); a
// range points at the cycle words of its definition and last use, so that
// renumbering after an insertion moves every range with it.
extern const int32_t Entry_Cycle;  // before the first CGINS
extern int32_t Liveout_Cycle;      // after the last CGINS

// Counts are 32 bits wide: a huge block may hold more than 65535 uses of
// one value.
struct LRA_LR {
  LRA_LR *next, *prev;  // the block's range list, newest first
  LRA_LR *tn_next;      // the TN's ranges, newest first
  CGINS *def;           // null for a range live on entry
  CGINS *last_use;      // null when nothing reads the value
  TN *tn;
  int32_t reg;          // register row, -1 none
  int32_t uses;
  const int32_t *start, *end;
  uint32_t flags;
};

inline int32_t LR_Start(const LRA_LR *lr) { return *lr->start; }
inline int32_t LR_End(const LRA_LR *lr) { return *lr->end; }

// Ranges of the current block.
LRA_LR *New_LRA_LR(TN *tn);
void Free_LRA_LRs();
// Releases the pool and the per-TN tables at the end of a routine.
void Reset_LRA_Pool();
LRA_LR *LRA_LR_List();
LRA_LR *Open_LR_Of_TN(const TN *tn);
LRA_LR *TN_LR_Chain(const TN *tn);
void Renumber_Cycles(BB *bb);
// A counted call: a call site of the block (CGINS call flag).
bool Is_Counted_Call(const CGINS *c);
// The registers a CGINS destroys besides its result: the registers calls
// do not preserve for a call, the scratch registers of a machine macro.
bool CGINS_Clobbers(const CGINS *c, Reg_Set *regs);
bool CGINS_Reads_TN(const CGINS *c, const TN *tn);
// The instructions that destroy registers, in block order.
int Clobber_Point_Count();
CGINS *Clobber_Point(int i);

// Builds every range of the block (live-in ranges from the block's global
// bindings first).
void Build_LRA_LRs(BB *bb);

// Registers.
extern Reg_Set LRA_Allocatable_Regs;
extern Reg_Set Call_Preserved_Regs;
void Init_LRA_Reg_Sets();
bool LRA_Reg_Allocatable(int reg);
Reg_Set LR_Class_Regs(const LRA_LR *lr);

// Spill homes of TNs spilled by the local allocator.
ND *LRA_Spill_Home(TN *tn);

void Print_LRA_LR(const LRA_LR *lr);
void print_lr_range(const LRA_LR *lr);
void Print_All_LRA_LRs();
BB *LRA_Current_BB();

// Statistics of the routine.
struct LRA_Stats {
  long loads, stores, loads_weighted, stores_weighted;
};
LRA_Stats &LRA_PU_Stats();
