// The back end's compilation-unit and program-unit context records: the
// state of the whole file and of the routine being compiled, each reached
// through one global pointer.
#pragma once

#include <cstdint>

#include "com/driver/memmgt.h"

struct ST;
struct PU_IR;

struct CU_Context {
  int32_t mode;           // read by the code generator and the peephole passes
  int32_t pus_translated; // routines translated in the file
  int32_t max_tns;        // largest TN count of a routine so far
  int32_t max_bbs;        // largest block count so far
  int32_t max_ins;        // largest machine-instruction count so far
  int32_t coverage[3];
};

// One routine's back-end state. Zero-filled when made or reset; the
// subsystems that work on a routine keep their per-routine state here.
struct PU_Context {
  ST* pu_st;                  // the routine's symbol entry
  uint8_t prepared[2];        // cleared when the routine is saved for later
  int32_t counters[4];        // per-routine counters, cleared after the routine
  int32_t alt_seg_request;
  int32_t alt_seg_switch;
  int32_t fp_used;            // control fp asked for floating-point state
  int32_t ra_level;           // register-allocation level (control reg)
  int32_t flags_word;         // cleared when the routine's controls are applied
  int32_t creation_word;      // 256 when made; the IR builder sets its own value
  void* saved_controls;       // controls of a routine deferred to the end
  void* saved_backend_arg;    // argument of a deferred back-end run
  void* pending;
  void* heap_buffers[3];      // malloc'ed buffers owned by the context
  bool fenv_access;           // the source asked for FENV_ACCESS in the routine
  bool fp_contract_off;        // the source turned FP_CONTRACT OFF in the routine
  bool no_stack_protector;     // __declspec(safebuffers): never a stack protector
  // Owned for the context's whole life (kept when the context is emptied
  // for the next routine): the routine's memory pool and the IR core's
  // per-routine tables.
  mem_pool pool;
  PU_IR* ir;
};

extern CU_Context* Cur_CU;
extern PU_Context* Cur_PU;

// Each answers whether the record could be made; the new one is current.
bool create_cu_context();
bool create_pu_context();
// Empties the current program-unit context for the next routine; without
// one this is an internal error.
void InitCurPUContext();
// Releases the current program-unit context; none is current afterwards.
void release_pu_context();
// Makes a context (kept on a saved list, or null) the current one; its pool
// becomes the PU pool.
void set_cur_pu_context(PU_Context* pu);

// What the driver reads of a routine's symbol entry. The IR core installs
// the readers when it starts; until then no routine has a name or marks.
struct pu_st_readers {
  const char* (*name)(const ST* st);
  bool (*is_hot)(const ST* st);
  bool (*is_cold)(const ST* st);
};
void install_pu_st_readers(const pu_st_readers& readers);

// The current routine's name, or nullptr when there is none (no context,
// no symbol entry, or the entry has no name).
const char* Cur_PU_Name();
bool Cur_PU_Is_Hot();
bool Cur_PU_Is_Cold();
// Whether the routine being compiled runs under "#pragma STDC FENV_ACCESS
// ON": its floating-point operations meet whatever rounding mode is set and
// their exception flags are read, so no step may fold them, move a sign
// across their rounding or drop one.
bool Cur_PU_Fenv_Access();
// Whether the routine being compiled is under "#pragma STDC FP_CONTRACT
// OFF": a multiply and an add stay two roundings.
bool Cur_PU_Fp_Contract_Off();
// Control fltfold as it holds for the routine: 0 under FENV_ACCESS.
int32_t Float_Fold_Level();
// Whether the routine is compiled as optimised code (-Xmopt or -Xxopt
// above 0, or its register level above 0): the code generator's clean-ups
// and shorter forms that unoptimised code does without.
bool Cur_PU_Is_Optimised();
