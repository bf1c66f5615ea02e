#include "assembler/asm_patch.h"

#include <csetjmp>
#include <cstring>

#include "assembler/asm_eval.h"
#include "assembler/asm_expr.h"
#include "assembler/asm_host.h"
#include "assembler/asm_input.h"
#include "assembler/asm_msg.h"
#include "assembler/asm_pool.h"
#include "assembler/asm_section.h"

namespace daro {

namespace {

struct PatchTypeRow {
  uint32_t number;
  uint32_t size;
  uint32_t reloc;
};

const PatchTypeRow kPatchTypes[] = {
#define ASM_PATCH_TYPE(num, name, size, reloc) {num, size, reloc},
#include "assembler/asm_patch_types.def"
#undef ASM_PATCH_TYPE
};

const PatchTypeRow* FindType(uint32_t type) {
  for (const PatchTypeRow& row : kPatchTypes)
    if (row.number == type) return &row;
  return nullptr;
}

[[noreturn]] void Internal(int line) { AsmInternalCheck("asm_patch.cpp", line); }

void Put128(__int128 v, uint8_t* p) {
  unsigned __int128 u = static_cast<unsigned __int128>(v);
  HostPut128(uint32_t(u >> 96), uint32_t(u >> 64), uint32_t(u >> 32), uint32_t(u), p);
}

void Put64(uint64_t v, uint8_t* p) { HostPut64(uint32_t(v >> 32), uint32_t(v), p); }

// The chunk of the current section that holds a position.
AsmChunk* ChunkOf(uint8_t* position) {
  AsmChunk* c = g_current_section->current_chunk;
  // The end of the current chunk is a position too (insertions there).
  if (position >= c->data && position <= c->data + kChunkSize) return c;
  for (c = g_current_section->first_chunk; c; c = c->next)
    if (position >= c->data && position < c->data + kChunkSize) return c;
  Internal(__LINE__);
}

}  // namespace

uint32_t PatchFieldSize(uint32_t type) {
  const PatchTypeRow* row = FindType(type);
  return row ? row->size : 0;
}

uint32_t PatchRelocType(uint32_t type) {
  const PatchTypeRow* row = FindType(type);
  return row ? row->reloc : 0;
}

bool PatchIsInsertion(uint32_t type) { return type >= PATCH_REPEAT_BYTE && type <= PATCH_ZERO_BLOCK; }

void PatchDS14(uint32_t v, uint8_t* p) {
  if (v & 3) AsmError("Patch value can not be patched to 14 bit DS immediate");
  p[0] = uint8_t(v >> 8);
  p[1] = uint8_t((p[1] & 3) | (v & 0xFC));
}

void PatchDS16(int32_t v, uint8_t* p) {
  if (v & 3) AsmError("Patch value can not be patched to 14 bit DS immediate");
  if (v < -32768 || v > 32767) AsmError("Value out of range");
  PatchDS14(uint32_t(v), p);
}

void PatchBranch24(int32_t v, uint8_t* p, bool absolute) {
  if (v & 3) AsmError("Branch patch to address that is not 4 byte aligned");
  if (absolute) {
    // The processor sign-extends the field: an address from 0x2000000 up
    // would become one below 0.
    if (uint32_t(v) > 0x1FFFFFFu) AsmError("Branch to absolute address out of range");
  } else if (uint32_t(v) + 0x2000000u > 0x3FFFFFFu) {
    AsmError("Branch to relative address out of range");
  }
  p[0] = uint8_t(p[0] | ((v >> 24) & 3));
  p[1] = uint8_t(v >> 16);
  p[2] = uint8_t(v >> 8);
  p[3] = uint8_t(p[3] | (v & 0xFC));
}

void PatchBranch14(int32_t v, uint8_t* p, bool absolute) {
  if (v & 3) AsmError("Conditional Branch to address that is not 4 byte aligned");
  if (absolute) {
    // Sign-extended as well: 0x8000 and above would become negative.
    if (uint32_t(v) > 0x7FFFu) AsmError("Conditional branch to out of range address");
  } else if (uint32_t(v) + 0x8000u > 0xFFFFu) {
    AsmError("Conditional branch to address that is out of range.");
  }
  p[2] = uint8_t(v >> 8);
  p[3] = uint8_t((p[3] & 3) | (v & 0xFC));
}

void PatchApply(uint32_t type, AsmExpr* v, uint8_t* p) {
  if (!ExpIsConst(v)) Internal(__LINE__);
  switch (type) {
    case PATCH_BYTE: p[0] = uint8_t(ExpTakeEither8(v)); return;
    case PATCH_BYTE_U: p[0] = uint8_t(ExpTakeU8(v)); return;
    case PATCH_BYTE_S: p[0] = uint8_t(ExpTakeS8(v)); return;
    case PATCH_HALF:
    case PATCH_HALF16: HostPut16(uint16_t(ExpTakeEither16(v)), p); return;
    case PATCH_DISP16: HostPut16(uint16_t(ExpTakeS16(v)), p); return;
    case PATCH_HALF_U: HostPut16(uint16_t(ExpTakeU16(v)), p); return;
    case PATCH_HALF_S: HostPut16(uint16_t(ExpTakeS16(v)), p); return;
    case PATCH_WORD:
    case PATCH_DTPREL_WORD: HostPut32(ExpTakeEither32(v), p); return;
    case PATCH_WORD_U: HostPut32(ExpTakeU32(v), p); return;
    case PATCH_WORD_S: HostPut32(uint32_t(ExpTakeS32(v)), p); return;
    case PATCH_QUAD:
    case PATCH_TOC_BASE64: Put64(ExpTakeEither64(v), p); return;
    case PATCH_QUAD_U: Put64(ExpTakeU64(v), p); return;
    case PATCH_QUAD_S: Put64(uint64_t(ExpTakeS64(v)), p); return;
    case PATCH_OCTA:
    case PATCH_OCTA_U:
    case PATCH_OCTA_S: {
      __int128 x;
      bool ok = type == PATCH_OCTA ? ExpFitsEither128(v, &x)
                : type == PATCH_OCTA_U ? ExpFitsU128(v, &x) : ExpFitsS128(v, &x);
      if (!ok) AsmError("Value out of range");
      Put128(x, p);
      return;
    }
    case PATCH_FLOAT: {
      float f = ExpToFloatBits(v);
      uint32_t bits;
      std::memcpy(&bits, &f, 4);
      HostPut32(bits, p);
      return;
    }
    case PATCH_DOUBLE: {
      double d = ExpToDoubleBits(v);
      uint64_t bits;
      std::memcpy(&bits, &d, 8);
      Put64(bits, p);
      return;
    }
    case PATCH_DS14: PatchDS14(ExpTakeEither32(v), p); return;
    case PATCH_DS16: PatchDS16(ExpTakeS32(v), p); return;
    case PATCH_TPREL_LO:
    case PATCH_LO16: HostPut16(uint16_t(ExpTakeEither32(v)), p); return;
    case PATCH_TPREL_HI:
    case PATCH_HI16: HostPutHi16(ExpTakeEither32(v), p); return;
    case PATCH_TPREL_HA:
    case PATCH_HA16: HostPutHa16(ExpTakeEither32(v), p); return;
    case PATCH_BRANCH24_ABS:
    case PATCH_BRANCH24_REL:
      PatchBranch24(ExpTakeS32(v), p, type == PATCH_BRANCH24_ABS);
      return;
    case PATCH_BRANCH14_ABS: {
      int32_t x = ExpTakeS32(v);
      if (x & 3) AsmError("Conditional Branch to address that is not 4 byte aligned");
      PatchBranch14(x, p, true);
      return;
    }
    case PATCH_BRANCH14_REL: PatchBranch14(ExpTakeS32(v), p, false); return;
    case PATCH_SDA21: ExpTakeS32(v); return;
    case PATCH_LINE_DELTA: {
      AsmExpr* s = ExpSimplify(v);
      if (!ExpIsConst(s)) Internal(__LINE__);
      HostPut16(uint16_t(ExpTakeU16(s)), p);
      return;
    }
    default: Internal(__LINE__);
  }
}

void PatchApplyBranchReloc(uint32_t type, AsmExpr* v, uint8_t* p) {
  if (type < PATCH_BRANCH24_ABS || type > PATCH_BRANCH14_REL) {
    PatchApply(type, v, p);
    return;
  }
  int32_t x = ExpTakeS32(v);
  if (type <= PATCH_BRANCH24_REL) {
    if (x & 3) AsmError("Branch patch to address that is not 4 byte aligned");
    p[0] = uint8_t((p[0] & 0xFC) | ((x >> 24) & 3));
    p[1] = uint8_t(x >> 16);
    p[2] = uint8_t(x >> 8);
    p[3] = uint8_t((p[3] & 3) | (x & 0xFC));
  } else {
    if (x & 3) AsmError("Conditional Branch to address that is not 4 byte aligned");
    p[2] = uint8_t(x >> 8);
    p[3] = uint8_t((p[3] & 3) | (x & 0xFC));
  }
}

AsmPatch* PatchAdd(uint32_t type, uint8_t* position, AsmExpr* persistent) {
  // Patches live until the unit is done: no size word to free one by.
  auto* patch = static_cast<AsmPatch*>(AsmAlloc(sizeof(AsmPatch)));
  std::memset(patch, 0, sizeof *patch);
  patch->line = g_current_line;
  patch->file = g_current_file;
  patch->position = position;
  patch->type = type;
  patch->expr = persistent;
  AsmChunk* c = ChunkOf(position);
  if (c->last_patch) c->last_patch->next = patch;
  else c->first_patch = patch;
  c->last_patch = patch;
  return patch;
}

void PatchAt(uint8_t* position, AsmExpr* e, uint32_t type) {
  if (ExpIsConst(e)) PatchApply(type, e, position);
  else PatchAdd(type, position, ExpPersist(e));
}

void PatchEmit(AsmExpr* e, uint32_t size, uint32_t type) {
  uint8_t* p = CoreReserveRoom(size);
  PatchAt(p, e, type);
  CoreAdvance(size);
}

AsmPatch* PatchAddBranch(AsmExpr* e, uint32_t type, uint8_t* position) {
  // The tree of a forward branch is three nodes made here and made again,
  // the same, when it is resolved: only the name and the location are kept.
  if (e && ExpIsPoolNode(e) && e->kind == EXP_SUB && ExpIsPoolNode(e->left) &&
      e->left->kind == EXP_SYMBOL && ExpIsPoolNode(e->right) &&
      e->right->kind == EXP_SECTION_OFFSET && e->right->section == g_current_section) {
    AsmPatch* p = PatchAdd(type, position, nullptr);
    p->target = e->left->entry;
    p->location = e->right->offset;
    return p;
  }
  return PatchAdd(type, position, ExpPersist(e));
}

AsmExpr* PatchBranchValue(const AsmPatch* p, AsmSection* section) {
  if (p->expr) return p->expr;
  if (!p->target) return ExpNewInt32(p->constant);
  return ExpNewBinary(EXP_SUB, ExpNewSymbolRef(p->target), ExpNewSectionOffset(section, p->location));
}

AsmPatch* PatchAddHere(AsmExpr* persistent, uint32_t type) {
  return PatchAdd(type, CoreReserveRoom(0), persistent);
}

AsmRepeat* PatchNewRepeatList(uint64_t count, AsmExpr* persistent_value) {
  auto* r = static_cast<AsmRepeat*>(AsmNew(sizeof(AsmRepeat)));
  r->count = count;
  r->value = persistent_value;
  return r;
}

AsmExpr* PatchListValue(AsmRepeat* payload) {
  if (!payload) Internal(__LINE__);
  return payload->value;
}

void PatchListSetValue(AsmRepeat* payload, AsmExpr* value) {
  if (!payload) Internal(__LINE__);
  payload->value = value;
}

namespace {

// The walk of PatchResolveAll; module state so that it resumes with the
// next patch after an error unwound out of one.
AsmSection* g_walk_section;
AsmChunk* g_walk_chunk;
AsmPatch* g_walk_patch;

void WalkAdvance() {
  if (g_walk_patch) g_walk_patch = g_walk_patch->next;
  while (!g_walk_patch) {
    if (g_walk_chunk) g_walk_chunk = g_walk_chunk->next;
    while (!g_walk_chunk) {
      g_walk_section = g_walk_section ? g_walk_section->next : nullptr;
      if (!g_walk_section) return;
      g_walk_chunk = g_walk_section->first_chunk;
    }
    g_walk_patch = g_walk_chunk->first_patch;
  }
}

void ResolveOne(AsmPatch* p) {
  g_current_line = p->line;
  g_current_file = p->file;
  ExpResetPool();
  uint32_t t = p->type;
  if (t == PATCH_APPLIED || t == PATCH_ZERO_BLOCK) return;
  if (PatchIsInsertion(t)) {
    PatchListSetValue(p->repeat, ExpPersist(ExpSimplify(PatchListValue(p->repeat))));
    return;
  }
  if (t >= PATCH_BRANCH24_ABS && t <= PATCH_BRANCH14_REL) {
    // Branch fields are left to the object writer (value or relocation).
    AsmExpr* e = ExpSimplify(PatchBranchValue(p, g_walk_section));
    if (ExpIsConst(e) && e->value.type == kVal32) {
      p->expr = nullptr;
      p->target = nullptr;
      p->constant = int32_t(e->value.lo);
    } else {
      p->expr = ExpPersist(e);
      p->target = nullptr;
    }
    return;
  }
  AsmExpr* e = ExpSimplify(p->expr);
  if (ExpIsConst(e)) {
    PatchApply(t, e, p->position);
    p->type = PATCH_APPLIED;
  } else {
    p->expr = ExpPersist(e);
  }
}

}  // namespace

void PatchResolveAll() {
  AsmErrorContext ctx;
  AsmErrorContext* saved = g_asm_error_context;
  g_walk_section = g_sections_head;
  g_walk_chunk = g_walk_section ? g_walk_section->first_chunk : nullptr;
  g_walk_patch = g_walk_chunk ? g_walk_chunk->first_patch : nullptr;
  if (g_walk_section && !g_walk_patch) WalkAdvance();
  g_asm_error_context = &ctx;
  if (setjmp(ctx.buf) != 0) {
    // The error abandoned this patch only.
    WalkAdvance();
  }
  while (g_walk_patch) {
    ResolveOne(g_walk_patch);
    WalkAdvance();
  }
  g_asm_error_context = saved;
}

}  // namespace daro
