// The compilation-unit and program-unit context records.
#include "com/driver/context.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/ir/pu_ir.h"

// Holds the two global context records and moves the PU pool along whenever the current routine
// context changes. A reset empties the record in place but carries its pool and IR tables over,
// while a release gives up what the context owns and leaves none current. Questions about the
// routine's symbol entry go through installed readers, and a missing context, entry or reader
// gives null or false.
CU_Context* Cur_CU = nullptr;
PU_Context* Cur_PU = nullptr;

namespace {

pu_st_readers st_readers;

constexpr int32_t PU_CREATION_WORD = 256;

void release_heap_buffers(PU_Context* pu) {
  for (void*& buffer : pu->heap_buffers) {
    std::free(buffer);
    buffer = nullptr;
  }
}

}  // namespace

bool create_cu_context() {
  // One record for the whole run; it outlives every pool.
  CU_Context* cu = new (std::nothrow) CU_Context{};
  if (!cu) return false;
  cu->max_tns = 8192;
  cu->max_bbs = 1024;
  cu->max_ins = 4096;
  Cur_CU = cu;
  return true;
}

bool create_pu_context() {
  PU_Context* pu = new (std::nothrow) PU_Context{};
  if (!pu) return false;
  pu->creation_word = PU_CREATION_WORD;
  set_cur_pu_context(pu);
  return true;
}

void set_cur_pu_context(PU_Context* pu) {
  Cur_PU = pu;
  mem_set_pu_pool(pu ? &pu->pool : nullptr);
}

void InitCurPUContext() {
  if (!Cur_PU) {
    SET_ERROR_SITE("pu_context", 108);
    Internal_Error("InitCurPUContext called with NULL context.");
  }
  // Freed first, because the wipe below would lose the only pointers the context has to them.
  release_heap_buffers(Cur_PU);
  mem_pool pool = Cur_PU->pool;
  PU_IR* ir = Cur_PU->ir;
  *Cur_PU = PU_Context{};
  // The record keeps its address, so the PU pool pointer taken by set_cur_pu_context still points
  // at this restored pool.
  Cur_PU->pool = pool;
  Cur_PU->ir = ir;
  Cur_PU->creation_word = PU_CREATION_WORD;
}

void release_pu_context() {
  if (!Cur_PU) return;
  release_heap_buffers(Cur_PU);
  // Runs while the context is still current: the call takes no argument and relies on the PU pool
  // set earlier.
  mem_release_pu();
  Forget_PU_IR(Cur_PU);
  delete Cur_PU;
  set_cur_pu_context(nullptr);
}

void install_pu_st_readers(const pu_st_readers& readers) { st_readers = readers; }

const char* Cur_PU_Name() {
  if (!Cur_PU || !Cur_PU->pu_st || !st_readers.name) return nullptr;
  return st_readers.name(Cur_PU->pu_st);
}

bool Cur_PU_Is_Hot() {
  return Cur_PU && Cur_PU->pu_st && st_readers.is_hot && st_readers.is_hot(Cur_PU->pu_st);
}

bool Cur_PU_Fenv_Access() { return Cur_PU && Cur_PU->fenv_access; }
bool Cur_PU_Fp_Contract_Off() { return Cur_PU && Cur_PU->fp_contract_off; }

int32_t Float_Fold_Level() { return Cur_PU_Fenv_Access() ? 0 : ctrl_num(CTRL_fltfold); }

bool Cur_PU_Is_Optimised() { return ctrl_num(CTRL_mopt) > 0 || ctrl_num(CTRL_xopt) > 0 || PU().reg > 0; }

bool Cur_PU_Is_Cold() {
  return Cur_PU && Cur_PU->pu_st && st_readers.is_cold && st_readers.is_cold(Cur_PU->pu_st);
}
