// Data directives: fixed-width items (values not yet known become patches),
// repeated values and reserved space (insertions when large), alignment
// padding, strings, binary includes, LEB128 numbers and TOC entries.
#ifndef ASSEMBLER_ASM_DATA_H
#define ASSEMBLER_ASM_DATA_H

#include <cstdint>

namespace daro {

struct NameEntry;
struct AsmExpr;

#define ASM_HANDLER(name) void name(const char* suffix, NameEntry* label, uint32_t extra);
ASM_HANDLER(CoreDataByte)
ASM_HANDLER(CoreDataHalf)
ASM_HANDLER(CoreDataWord)
ASM_HANDLER(CoreDataQuad)
ASM_HANDLER(CoreDataOcta)
ASM_HANDLER(CoreDataFloat)
ASM_HANDLER(CoreDataDouble)
ASM_HANDLER(GnuDcDirective)
ASM_HANDLER(GnuDcbDirective)
ASM_HANDLER(GnuDsDirective)
ASM_HANDLER(GnuFillDirective)
ASM_HANDLER(GnuSpaceDirective)
ASM_HANDLER(GnuAlignDirective)
ASM_HANDLER(GnuP2alignwDirective)
ASM_HANDLER(GnuP2alignlDirective)
ASM_HANDLER(GnuBalignDirective)
ASM_HANDLER(GnuBalignwDirective)
ASM_HANDLER(GnuBalignlDirective)
ASM_HANDLER(GnuEvenDirective)
ASM_HANDLER(GnuOrgDirective)
ASM_HANDLER(GnuAsciiDirective)
ASM_HANDLER(GnuAscizDirective)
ASM_HANDLER(GnuRawAsciiDirective)
ASM_HANDLER(GnuRawAscizDirective)
ASM_HANDLER(GnuIdentDirective)
ASM_HANDLER(GnuIncbinDirective)
ASM_HANDLER(GnuSleb128Directive)
ASM_HANDLER(GnuUleb128Directive)
ASM_HANDLER(GnuTcDirective)
ASM_HANDLER(GnuTc32Directive)
#undef ASM_HANDLER

// One item of a width (1, 2, 4, 8, 16) with its per-item patch type.
void CoreDataItem(AsmExpr* e, uint32_t width, uint32_t type);
// count copies of a value of a unit; inline up to the unit's limit when the
// value is constant, else an insertion.
void CoreRepeatByte(AsmExpr* value, int64_t count);
void CoreRepeatHalf(AsmExpr* value, int64_t count);
void CoreRepeatWord(AsmExpr* value, int64_t count);
void CoreRepeatQuad(AsmExpr* value, int64_t count);
void CoreRepeatOcta(AsmExpr* value, int64_t count);
void CoreRepeatFloat(AsmExpr* value, int64_t count);
void CoreRepeatDouble(AsmExpr* value, int64_t count);
void CoreReserveSpace(int64_t n);
void CoreAlign(uint32_t boundary, uint32_t max_skip, uint32_t fill, uint32_t unit, bool move_label);
// Reads the character after a backslash in a string.
int GnuStringEscape();
// Appends a double-quoted string at the cursor to the current section.
void GnuReadString(bool escapes);

}  // namespace daro

#endif
