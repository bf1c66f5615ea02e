#include "assembler/asm_data.h"

#include <climits>
#include <cstring>
#include <strings.h>

#include "assembler/asm_eval.h"
#include "assembler/asm_expr.h"
#include "assembler/asm_host.h"
#include "assembler/asm_input.h"
#include "assembler/asm_msg.h"
#include "assembler/asm_nametab.h"
#include "assembler/asm_options.h"
#include "assembler/asm_patch.h"
#include "assembler/asm_section.h"
#include "assembler/asm_stmt.h"

namespace daro {

namespace {

// Steps over a comma and one blank; false when no comma follows.
bool NextItem() {
  if (*g_cursor != ',') return false;
  ++g_cursor;
  SkipBlank();
  // Each item is applied or made persistent at once, so a long list does
  // not exhaust the per-statement node pool.
  ExpResetPool();
  return true;
}

void RequireComma() {
  if (*g_cursor != ',') AsmError("Missing / misplaced comma");
  ++g_cursor;
  SkipBlank();
}

void ItemList(uint32_t width, uint32_t type) {
  do {
    CoreDataItem(ExpParseComparison(), width, type);
  } while (NextItem());
}

int64_t CheckedCount(int64_t count) {
  // Negative counts would wrap the section size.
  if (count < 0) AsmError("Value out of range");
  return count;
}

// A repeat or byte count: what a section can hold, never its low bits.
int64_t GetCount() { return ExpGetConstInRange(0, 0xFFFFFFFFll); }

void Insertion(uint32_t type, AsmExpr* value, int64_t count, uint32_t unit) {
  uint64_t bytes = uint64_t(count) * unit;
  if (bytes > 0xFFFFFFFFull) AsmError("Value out of range");
  AsmPatch* p = PatchAddHere(nullptr, type);
  p->repeat = PatchNewRepeatList(uint64_t(count), ExpPersist(value));
  CoreGrowSize(bytes);
}

void RepeatInteger(AsmExpr* value, int64_t count, uint32_t unit, int64_t limit, uint32_t type) {
  CheckedCount(count);
  // A constant value is range-checked even when the count is 0.
  if (ExpIsConst(value) && count <= limit) {
    uint8_t bytes[16];
    switch (unit) {
      case 1: bytes[0] = uint8_t(ExpTakeEither8(value)); break;
      case 2: HostPut16(uint16_t(ExpTakeEither16(value)), bytes); break;
      case 4: HostPut32(ExpTakeEither32(value), bytes); break;
      case 8: {
        uint64_t v = ExpTakeEither64(value);
        HostPut64(uint32_t(v >> 32), uint32_t(v), bytes);
        break;
      }
      default: {
        __int128 v;
        if (!ExpFitsEither128(value, &v)) AsmError("Value out of range");
        unsigned __int128 u = static_cast<unsigned __int128>(v);
        HostPut128(uint32_t(u >> 96), uint32_t(u >> 64), uint32_t(u >> 32), uint32_t(u), bytes);
        break;
      }
    }
    for (int64_t i = 0; i < count; ++i) {
      uint8_t* p = CoreReserveRoom(unit);
      std::memcpy(p, bytes, unit);
      CoreAdvance(unit);
    }
    return;
  }
  if (count == 0) return;
  Insertion(type, value, count, unit);
}

// Alignment operands: boundary[, fill[, max_skip]].
void AlignDirective(bool power_of_two, uint32_t unit) {
  uint32_t operand = 0;
  if (*g_cursor && *g_cursor != ',')
    operand = power_of_two ? uint32_t(ExpGetConstInRange(0, 63)) : uint32_t(ExpGetConstInRange(0, 0xFFFFFFFFll));
  // A power too large is refused as its boundary, not taken modulo 32.
  if (power_of_two && operand > 30)
    AsmError("Alignment boundary %llu too large", static_cast<unsigned long long>(1) << operand);
  uint32_t boundary = power_of_two ? 1u << operand : operand;
  // A byte boundary of 0 means no alignment.
  if (!power_of_two && boundary == 0) boundary = 1;
  uint32_t fill = 0, max_skip = 0;
  bool fill_given = false;
  if (*g_cursor == ',') {
    ++g_cursor;
    SkipBlank();
    if (*g_cursor != ',') {
      if (*g_cursor) {
        fill = uint32_t(ExpGetConstInt());
        fill_given = true;
      }
    }
    if (*g_cursor == ',') {
      ++g_cursor;
      SkipBlank();
      max_skip = uint32_t(ExpGetConstInt());
    }
  }
  if (!fill_given && unit == 1 && (g_current_section->flags & SECT_EXEC)) {
    unit = 4;
    fill = 0x60000000;   // the no-operation instruction
  }
  CoreAlign(boundary, max_skip, fill, unit, true);
}

void Strings(bool escapes, bool zero) {
  do {
    GnuReadString(escapes);
    if (zero) CoreEmitByte(0);
  } while (NextItem());
}

// A name operand followed by a comma, as .tc writes it: the name, an
// optional [TC] and an optional comma.
void SkipTocName() {
  if (*g_cursor) ++g_cursor;
  while (IsIdChar(*g_cursor)) ++g_cursor;
  if (g_cursor[0] == '[' && strncasecmp(g_cursor, "[TC]", 4) == 0) g_cursor += 4;
  SkipBlank();
  if (*g_cursor == ',') {
    ++g_cursor;
    SkipBlank();
  }
}

void Leb128(bool is_signed) {
  do {
    AsmExpr* e = ExpParseComparison();
    if (!ExpIsConst(e))
      AsmError(is_signed ? ".sleb128 directive requires constant integer values"
                         : ".uleb128 directive requires constant integer values");
    if (e->value.type == kValDouble)
      AsmError(is_signed
                   ? ".sleb128 argument must be a constant integer: floating point constant found"
                   : ".uleb128 argument must be a constant integer: floating point constant found");
    if (e->value.type > kValDouble) AsmError("unknown expression type");
    __int128 v = ValueInt128(e->value);
    if (is_signed) {
      for (;;) {
        uint8_t byte = uint8_t(v & 0x7F);
        v >>= 7;
        bool done = (v == 0 && !(byte & 0x40)) || (v == -1 && (byte & 0x40));
        CoreEmitByte(done ? byte : uint8_t(byte | 0x80));
        if (done) break;
      }
    } else {
      // 32- and 64-bit values as 64-bit patterns, 128-bit values whole.
      unsigned __int128 u = static_cast<unsigned __int128>(v);
      if (e->value.type != kVal128) u = uint64_t(u);
      do {
        uint8_t byte = uint8_t(u & 0x7F);
        u >>= 7;
        CoreEmitByte(u ? uint8_t(byte | 0x80) : byte);
      } while (u);
    }
  } while (NextItem());
}

int DcUnit(const char* suffix, const char* allowed) {
  char c = suffix ? char(*suffix | 0x20) : 'w';
  if (suffix && (!*suffix || suffix[1])) AsmError("Illegal specifier on dc directive");
  if (!std::strchr(allowed, c)) AsmError("Illegal specifier on dc directive");
  return c;
}

}  // namespace

void CoreDataItem(AsmExpr* e, uint32_t width, uint32_t type) { PatchEmit(e, width, type); }

void CoreDataByte(const char*, NameEntry*, uint32_t) { ItemList(1, PATCH_BYTE); }
void CoreDataHalf(const char*, NameEntry*, uint32_t) { ItemList(2, PATCH_HALF); }
void CoreDataOcta(const char*, NameEntry*, uint32_t) { ItemList(16, PATCH_OCTA); }
void CoreDataFloat(const char*, NameEntry*, uint32_t) { ItemList(4, PATCH_FLOAT); }
void CoreDataDouble(const char*, NameEntry*, uint32_t) { ItemList(8, PATCH_DOUBLE); }

void CoreDataWord(const char*, NameEntry*, uint32_t) {
  do {
    AsmExpr* e = ExpParseComparison();
    if (*g_cursor == '@' && e->kind == EXP_SYMBOL) {
      if (strcasecmp(e->entry->name->text, ".TOC.") == 0) {
        ++g_cursor;
        while (IsIdChar(*g_cursor)) ++g_cursor;
        SkipBlank();
        PatchAdd(PATCH_TOC_BASE32, CoreReserveRoom(4), ExpPersist(e));
        CoreAdvance(4);
      } else if (strncasecmp(g_cursor + 1, "dtprel", 6) == 0) {
        g_cursor += 7;
        SkipBlank();
        CoreDataItem(ExpNewBinaryEval(EXP_ADD, e, ExpNewInt32(0x8000)), 4, PATCH_DTPREL_WORD);
      } else {
        return;   // the rest of the statement is reported as unexpected
      }
    } else {
      CoreDataItem(e, 4, PATCH_WORD);
    }
  } while (NextItem());
}

void CoreDataQuad(const char*, NameEntry*, uint32_t) {
  do {
    AsmExpr* e = ExpParseComparison();
    if (*g_cursor == '@') {
      ++g_cursor;
      while (IsIdChar(*g_cursor)) ++g_cursor;
      SkipBlank();
      PatchAdd(PATCH_TOC_BASE64, CoreReserveRoom(8), ExpPersist(e));
      CoreAdvance(8);
    } else {
      CoreDataItem(e, 8, PATCH_QUAD);
    }
  } while (NextItem());
}

void CoreRepeatByte(AsmExpr* value, int64_t count) { RepeatInteger(value, count, 1, 256, PATCH_REPEAT_BYTE); }
void CoreRepeatHalf(AsmExpr* value, int64_t count) { RepeatInteger(value, count, 2, 128, PATCH_REPEAT_HALF); }
void CoreRepeatWord(AsmExpr* value, int64_t count) { RepeatInteger(value, count, 4, 64, PATCH_REPEAT_WORD); }
void CoreRepeatQuad(AsmExpr* value, int64_t count) { RepeatInteger(value, count, 8, 32, PATCH_REPEAT_QUAD); }
void CoreRepeatOcta(AsmExpr* value, int64_t count) { RepeatInteger(value, count, 16, 16, PATCH_REPEAT_OCTA); }

void CoreRepeatFloat(AsmExpr* value, int64_t count) {
  CheckedCount(count);
  if (count == 0) return;
  if (ExpIsConst(value) && count <= 64) {
    for (int64_t i = 0; i < count; ++i) PatchEmit(value, 4, PATCH_FLOAT);
    return;
  }
  Insertion(PATCH_REPEAT_FLOAT, value, count, 4);
}

void CoreRepeatDouble(AsmExpr* value, int64_t count) {
  CheckedCount(count);
  if (count == 0) return;
  if (ExpIsConst(value) && count <= 32) {
    for (int64_t i = 0; i < count; ++i) PatchEmit(value, 8, PATCH_DOUBLE);
    return;
  }
  Insertion(PATCH_REPEAT_DOUBLE, value, count, 8);
}

void CoreReserveSpace(int64_t n) {
  CheckedCount(n);
  if (n == 0) return;
  if (uint64_t(n) > 0xFFFFFFFFull) AsmError("Value out of range");
  AsmPatch* p = PatchAddHere(nullptr, PATCH_ZERO_BLOCK);
  p->repeat = PatchNewRepeatList(uint64_t(n), nullptr);
  CoreGrowSize(uint64_t(n));
}

void CoreAlign(uint32_t boundary, uint32_t max_skip, uint32_t fill, uint32_t unit, bool move_label) {
  if (boundary & (boundary - 1)) AsmError("Alignment boundary (%d) must be a power of 2", int(boundary));
  if (boundary > 32768) AsmError("Alignment boundary %d too large", int(boundary));
  if (boundary == 0) boundary = 1;
  CoreRaiseAlignment(g_current_section, boundary);
  uint32_t padding = (boundary - g_current_section->size) & (boundary - 1);
  if (padding == 0 || (max_skip != 0 && max_skip < padding)) return;
  switch (unit) {
    case 1:
      if (fill == 256) CoreReserveSpace(padding);
      else for (uint32_t i = 0; i < padding; ++i) CoreEmitByte(uint8_t(fill));
      break;
    case 2:
      for (uint32_t i = 0; i < padding / 2; ++i) CoreEmitHalf(uint16_t(fill));
      if (padding & 1) CoreEmitByte(uint8_t(fill));
      break;
    case 4:
      for (uint32_t i = 0; i < padding / 4; ++i) CoreEmitWord(fill);
      for (uint32_t i = 0; i < (padding & 3); ++i) CoreEmitByte(uint8_t(fill));
      break;
    default:
      AsmError("Illegal padding size %d", int(unit));
  }
  if (move_label) CoreUpdateLabel();
}

void GnuAlignDirective(const char*, NameEntry*, uint32_t) { AlignDirective(true, 1); }
void GnuP2alignwDirective(const char*, NameEntry*, uint32_t) { AlignDirective(true, 2); }
void GnuP2alignlDirective(const char*, NameEntry*, uint32_t) { AlignDirective(true, 4); }
void GnuBalignDirective(const char*, NameEntry*, uint32_t) { AlignDirective(false, 1); }
void GnuBalignwDirective(const char*, NameEntry*, uint32_t) { AlignDirective(false, 2); }
void GnuBalignlDirective(const char*, NameEntry*, uint32_t) { AlignDirective(false, 4); }

// .org new-location [, fill]: moves the location counter of the current
// section forward to an offset (a constant, or a place in this section),
// padding with the fill byte. It never moves backwards.
void GnuOrgDirective(const char*, NameEntry*, uint32_t) {
  AsmExpr* e = ExpSimplify(ExpParseComparison());
  int64_t target;
  if (ExpIsInteger(e)) {
    __int128 v;
    if (!ExpFitsRange(e, 0, 0xFFFFFFFF, &v)) AsmError("Value out of range");
    target = int64_t(v);
  } else {
    // A place in this section: a label of it, or ".", plus a constant.
    ExpLinear lin;
    if (!ExpLinearize(e, 1, lin) || lin.negative || !lin.positive)
      AsmError("Constant integer expression required");
    const AsmExpr* p = lin.positive;
    if (p->kind == EXP_SECTION_OFFSET && p->section == g_current_section) {
      target = int64_t(p->offset) + lin.constant;
    } else if (p->kind == EXP_SYMBOL && p->entry->kind == kNameLabel && p->entry->section == g_current_section) {
      target = int64_t(p->entry->offset) + lin.constant;
    } else {
      AsmError("Constant integer expression required");
    }
    if (target < 0 || target > 0xFFFFFFFFll) AsmError("Value out of range");
  }
  AsmExpr* fill = nullptr;
  if (*g_cursor == ',') {
    ++g_cursor;
    SkipBlank();
    fill = ExpParseComparison();
  }
  if (target < int64_t(g_current_section->size)) AsmError("Attempt to move .org backwards");
  const int64_t count = target - int64_t(g_current_section->size);
  if (fill) CoreRepeatByte(fill, count);
  else CoreReserveSpace(count);
}

void GnuEvenDirective(const char*, NameEntry*, uint32_t) {
  CoreRaiseAlignment(g_current_section, 2);
  if (g_current_section->size & 1) {
    CoreEmitByte(0);
    CoreUpdateLabel();
  }
}

void GnuFillDirective(const char*, NameEntry*, uint32_t) {
  int64_t repeat = GetCount();
  int32_t size = 1;
  AsmExpr* value = nullptr;
  if (*g_cursor == ',') {
    ++g_cursor;
    SkipBlank();
    if (*g_cursor == ',') {
      ++g_cursor;
      SkipBlank();
      value = ExpParseComparison();
    } else {
      size = int32_t(ExpGetConstInRange(INT32_MIN, INT32_MAX));
      if (*g_cursor == ',') {
        ++g_cursor;
        SkipBlank();
        value = ExpParseComparison();
      }
    }
  }
  if (!value) value = ExpNewInt32(0);
  switch (size) {
    case 1: CoreRepeatByte(value, repeat); break;
    case 2: CoreRepeatHalf(value, repeat); break;
    case 4: CoreRepeatWord(value, repeat); break;
    case 8: CoreRepeatQuad(value, repeat); break;
    case 16: CoreRepeatOcta(value, repeat); break;
    default: AsmError("Fill size %d not supported", size);
  }
}

void GnuSpaceDirective(const char*, NameEntry*, uint32_t) {
  int64_t count = GetCount();
  if (*g_cursor == ',') {
    ++g_cursor;
    SkipBlank();
    CoreRepeatByte(ExpParseComparison(), count);
  } else {
    CoreReserveSpace(count);
  }
}

int GnuStringEscape() {
  char c = *g_cursor;
  if (c == 0) return 0;   // nothing after the backslash: the caller sees the end
  ++g_cursor;
  switch (c) {
    case 'a': return 7;
    case 'b': return 8;
    case 'e': return 27;
    case 'f': return 12;
    case 'n': return 10;
    case 'r': return 13;
    case 't': return 9;
    case 'v': return 11;
    case '"':
    case '\'':
    case '\\':
      return c;
    case 'x':
    case 'X': {
      if (!IsHexDigit(*g_cursor)) AsmError("Missing hex digits in escape sequence in string");
      int v = 0;
      for (int i = 0; i < 2 && IsHexDigit(*g_cursor); ++i) {
        char h = *g_cursor++;
        v = v * 16 + (h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10);
      }
      return v;
    }
    default:
      if (c >= '0' && c <= '9') {
        int v = c - '0';
        for (int i = 1; i < 3 && *g_cursor >= '0' && *g_cursor <= '9'; ++i)
          v = ((v * 8) | (*g_cursor++ - '0')) & 0xFF;
        return v & 0xFF;
      }
      AsmWarning("Unknown escape sequence in string");
      return static_cast<unsigned char>(c);
  }
}

void GnuReadString(bool escapes) {
  if (*g_cursor != '"') AsmError("Expecting string literal");
  ++g_cursor;
  for (;;) {
    char c = *g_cursor;
    if (c == 0) AsmError("Unterminated string literal");
    if (c == '"') break;
    ++g_cursor;
    if (c == '\\' && escapes) {
      if (*g_cursor == 0) AsmError("Unterminated string literal");
      CoreEmitByte(uint8_t(GnuStringEscape()));
    } else {
      CoreEmitByte(uint8_t(c));
    }
  }
  ++g_cursor;
  SkipBlank();
}

void GnuAsciiDirective(const char*, NameEntry*, uint32_t) { Strings(true, false); }
void GnuAscizDirective(const char*, NameEntry*, uint32_t) { Strings(true, true); }
void GnuRawAsciiDirective(const char*, NameEntry*, uint32_t) { Strings(false, false); }
void GnuRawAscizDirective(const char*, NameEntry*, uint32_t) { Strings(false, true); }

namespace {
void IdentStrings(void*) {
  do {
    GnuReadString(true);
    CoreEmitByte(0);
  } while (NextItem());
}
}  // namespace

void GnuIdentDirective(const char*, NameEntry*, uint32_t) {
  CoreRunInSection(CoreSectionByName(".comment"), IdentStrings, nullptr);
}

void GnuIncbinDirective(const char*, NameEntry*, uint32_t) {
  if (*g_cursor != '"') AsmError("Include file name must be a quoted string");
  char* start = ++g_cursor;
  while (*g_cursor && *g_cursor != '"') {
    if (*g_cursor == '\\' && g_cursor[1]) ++g_cursor;
    ++g_cursor;
  }
  if (*g_cursor != '"') AsmError("Missing closing quote");
  size_t len = size_t(g_cursor - start);
  ++g_cursor;
  SkipBlank();
  AsmName* path = CoreFindIncludeFile(start, len);
  size_t size = 0;
  const char* bytes = CoreReadSourceFile(path->text, 1, &size);
  if (g_asm_options.dependency_file) DepListAdd(path->text);
  while (size) {
    uint32_t n = size > kChunkSize ? kChunkSize : uint32_t(size);
    uint8_t* p = CoreReserveRoom(n);
    std::memcpy(p, bytes, n);
    CoreAdvance(n);
    bytes += n;
    size -= n;
  }
}

void GnuSleb128Directive(const char*, NameEntry*, uint32_t) { Leb128(true); }
void GnuUleb128Directive(const char*, NameEntry*, uint32_t) { Leb128(false); }

void GnuTcDirective(const char*, NameEntry*, uint32_t) {
  SkipTocName();
  AsmExpr* e = ExpParseComparison();
  if (ExpIsConst(e) && e->value.type == kVal32) {
    CoreEmitWord(0);
    CoreEmitWord(uint32_t(e->value.lo));
  } else if (ExpIsConst(e) && e->value.type == kVal64) {
    CoreEmitWord(uint32_t(e->value.lo >> 32));
    CoreEmitWord(uint32_t(e->value.lo));
  } else if (e->kind == EXP_SYMBOL) {
    PatchEmit(e, 8, PATCH_QUAD_U);
  } else {
    AsmError("Unsupported .tc expression");
  }
}

void GnuTc32Directive(const char*, NameEntry*, uint32_t) {
  SkipTocName();
  AsmExpr* e = ExpParseComparison();
  if (ExpIsInteger(e) && e->value.type != kVal128) {
    CoreEmitWord(uint32_t(e->value.lo));
  } else if (e->kind == EXP_SYMBOL) {
    PatchEmit(e, 4, PATCH_WORD_U);
  } else {
    AsmError("Unsupported .tc32 expression");
  }
}

void GnuDcDirective(const char* suffix, NameEntry*, uint32_t) {
  switch (DcUnit(suffix, "bwlsdx")) {
    case 'b': ItemList(1, PATCH_BYTE); break;
    case 'w': ItemList(2, PATCH_HALF); break;
    case 'l': ItemList(4, PATCH_WORD); break;
    case 's': ItemList(4, PATCH_FLOAT); break;
    default: ItemList(8, PATCH_DOUBLE); break;
  }
}

void GnuDcbDirective(const char* suffix, NameEntry*, uint32_t) {
  int unit = DcUnit(suffix, "bwlsd");
  int64_t count = GetCount();
  RequireComma();
  AsmExpr* value = ExpParseComparison();
  switch (unit) {
    case 'b': CoreRepeatByte(value, count); break;
    case 'w': CoreRepeatHalf(value, count); break;
    case 'l': CoreRepeatWord(value, count); break;
    case 's': CoreRepeatFloat(value, count); break;
    default: CoreRepeatDouble(value, count); break;
  }
}

void GnuDsDirective(const char* suffix, NameEntry*, uint32_t) {
  int unit = DcUnit(suffix, "bwlsd");
  int64_t count = GetCount();
  int64_t size = unit == 'b' ? 1 : unit == 'w' ? 2 : unit == 'd' ? 8 : 4;
  CoreReserveSpace(count * size);
}

}  // namespace daro
