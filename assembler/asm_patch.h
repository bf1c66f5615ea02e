// Patches: fields of section bytes whose value is not yet determined, the
// patch types that say how a value goes into the bytes (and which ELF
// relocation it becomes), and their resolution after assembly.
#ifndef ASSEMBLER_ASM_PATCH_H
#define ASSEMBLER_ASM_PATCH_H

#include <cstdint>

namespace daro {

struct AsmExpr;
struct AsmName;
struct NameEntry;
struct AsmChunk;
struct AsmSection;

enum AsmPatchType : uint32_t {
#define ASM_PATCH_TYPE(num, name, size, reloc) name = num,
#include "assembler/asm_patch_types.def"
#undef ASM_PATCH_TYPE
};

// The payload of the insertion types: count copies of a value (for
// PATCH_ZERO_BLOCK the value is none).
struct AsmRepeat {
  uint64_t count;
  AsmExpr* value;
};

// A branch to a name not yet placed ("target - .", most branches of a long
// routine) keeps no expression: expr is null and target and location hold
// the name and the instruction's offset in its section. Once resolved to a
// 32-bit constant, a branch keeps it in constant (expr and target null).
struct AsmPatch {
  AsmPatch* next;          // same chunk, creation order
  int line;
  uint32_t location;       // branches without expr
  AsmName* file;
  uint8_t* position;       // first byte of the field in its chunk
  uint32_t type;           // 0 once applied
  int32_t constant;        // resolved branches without expr
  AsmExpr* expr;           // persistent expression
  union {
    AsmRepeat* repeat;     // insertion types
    NameEntry* target;     // branches without expr
  };
};

// Size in bytes of a type's field and its ELF relocation (0: none).
uint32_t PatchFieldSize(uint32_t type);
uint32_t PatchRelocType(uint32_t type);
bool PatchIsInsertion(uint32_t type);

void PatchApply(uint32_t type, AsmExpr* value, uint8_t* position);
void PatchApplyBranchReloc(uint32_t type, AsmExpr* value, uint8_t* position);
AsmPatch* PatchAdd(uint32_t type, uint8_t* position, AsmExpr* persistent);
void PatchAt(uint8_t* position, AsmExpr* e, uint32_t type);
void PatchEmit(AsmExpr* e, uint32_t size, uint32_t type);
// A branch field of value e at position (types PATCH_BRANCH24_ABS to
// PATCH_BRANCH14_REL).
AsmPatch* PatchAddBranch(AsmExpr* e, uint32_t type, uint8_t* position);
// A branch patch's value: its expression, or pool nodes made from its
// target or constant (section: the one whose chunk holds the patch).
AsmExpr* PatchBranchValue(const AsmPatch* p, AsmSection* section);
AsmPatch* PatchAddHere(AsmExpr* persistent, uint32_t type);
AsmRepeat* PatchNewRepeatList(uint64_t count, AsmExpr* persistent_value);
AsmExpr* PatchListValue(AsmRepeat* payload);
void PatchListSetValue(AsmRepeat* payload, AsmExpr* value);
void PatchDS14(uint32_t value, uint8_t* position);
void PatchDS16(int32_t value, uint8_t* position);
void PatchBranch24(int32_t value, uint8_t* position, bool absolute);
void PatchBranch14(int32_t value, uint8_t* position, bool absolute);
void PatchResolveAll();

}  // namespace daro

#endif
