#include "assembler/Ppc/obj_elf.h"

#include <cstring>
#include <string>
#include <vector>

#include "assembler/asm_directives.h"
#include "assembler/asm_eval.h"
#include "assembler/asm_expr.h"
#include "assembler/asm_host.h"
#include "assembler/asm_input.h"
#include "assembler/asm_main.h"
#include "assembler/asm_msg.h"
#include "assembler/asm_nametab.h"
#include "assembler/asm_options.h"
#include "assembler/asm_outfile.h"
#include "assembler/asm_patch.h"
#include "assembler/asm_section.h"
#include "assembler/asm_symdir.h"

namespace daro {

namespace {

// ELF constants.
enum : uint32_t {
  SHT_PROGBITS = 1, SHT_SYMTAB = 2, SHT_STRTAB = 3, SHT_RELA = 4, SHT_NOBITS = 8,
  SHT_GROUP = 17, SHT_SYMTAB_SHNDX = 18,
};
enum : uint64_t {
  SHF_WRITE = 0x1, SHF_ALLOC = 0x2, SHF_EXECINSTR = 0x4, SHF_GROUP = 0x200, SHF_TLS = 0x400,
  SHF_FLAG_0x20 = 0x10000000,
};
enum : uint16_t { SHN_UNDEF = 0, SHN_LORESERVE = 0xFF00, SHN_ABS = 0xFFF1, SHN_COMMON = 0xFFF2,
                  SHN_COMMON_0x20 = 0xFF03, SHN_XINDEX = 0xFFFF };
enum : uint8_t { STB_LOCAL = 0, STB_GLOBAL = 1, STB_WEAK = 2 };
enum : uint8_t { STT_NOTYPE = 0, STT_OBJECT = 1, STT_FUNC = 2, STT_SECTION = 3, STT_FILE = 4,
                 STT_TLS = 6, STT_13 = 13, STT_15 = 15 };
enum : uint32_t { R_PPC64_ADDR32 = 1, R_PPC64_REL24 = 10, R_PPC64_REL14 = 11, R_PPC64_REL32 = 26,
                  R_PPC64_TOC = 51, R_PPC64_TOC_BASE32 = 107 };

// Tables with 8-byte fields start on 8-byte boundaries.
constexpr uint32_t kTableAlign = 8;

struct SectionHeader {
  uint32_t name, type;
  uint64_t flags, addr, offset, size;
  uint32_t link, info;
  uint64_t addralign, entsize;
};

struct Symbol {
  uint32_t name;
  uint8_t info, other;
  uint16_t shndx;
  uint64_t value, size;
};

struct Rela {
  uint64_t offset;
  uint32_t symbol, type;
  int64_t addend;
};

// Module state (kept outside the frames that errors unwind through).
std::vector<SectionHeader> g_headers;
std::string g_shstrtab;
std::string g_strtab;
std::vector<Symbol> g_symbols;
std::vector<uint32_t> g_shndx;      // .symtab_shndx entries
std::vector<Rela> g_relas;
uint32_t g_symtab_index, g_strtab_index, g_shstrtab_index, g_shndx_index;
uint64_t g_symtab_end;

// State of the section being written.
AsmSection* g_writing;
AsmChunk* g_chunk;
uint8_t* g_flushed;                 // written-up-to pointer in the chunk
uint64_t g_base;                    // bytes of the section before the chunk

void Put16(uint8_t* p, uint16_t v) { HostPut16(v, p); }
void Put32(uint8_t* p, uint32_t v) { HostPut32(v, p); }
void Put64(uint8_t* p, uint64_t v) { HostPut64(uint32_t(v >> 32), uint32_t(v), p); }

uint32_t StringAdd(std::string& table, const char* text) {
  uint32_t offset = uint32_t(table.size());
  table.append(text);
  table.push_back('\0');
  return offset;
}

uint32_t AddSectionName(const char* name) {
  SectionHeader h = {};
  h.name = StringAdd(g_shstrtab, name);
  g_headers.push_back(h);
  return uint32_t(g_headers.size() - 1);
}

uint16_t StoredShndx(uint32_t index) {
  return index >= SHN_LORESERVE ? uint16_t(SHN_XINDEX) : uint16_t(index);
}

uint32_t SectionIndex(const AsmSection* s) { return s ? s->name_entry->sym_index : 0; }

void WriteHeader(uint64_t shoff, uint16_t shnum, uint16_t shstrndx) {
  uint8_t h[64] = {0x7F, 'E', 'L', 'F', 2, 2, 1, kElfOsAbi};
  Put16(h + 16, 1);
  Put16(h + 18, kElfMachinePpc64);
  Put32(h + 20, 1);
  Put64(h + 40, shoff);
  Put32(h + 48, kElfFlags);
  Put16(h + 52, 64);
  Put16(h + 58, 64);
  Put16(h + 60, shnum);
  Put16(h + 62, shstrndx);
  CoreWriteOutput(h, sizeof h);
}

bool HasData(const AsmSection* s) {
  const AsmChunk* c = s->first_chunk;
  return c->next || c->used || c->first_patch;
}

void NameSections() {
  AddSectionName("");
  for (AsmSection* s = g_sections_head; s; s = s->next) {
    uint32_t index = 0;
    if (s->flags & SECT_GROUP) index = AddSectionName(".group");
    else if (HasData(s) || (s->flags & SECT_USED)) index = AddSectionName(SectionName(s));
    else if (std::strcmp(SectionName(s), ".text") == 0 && g_asm_options.debug_level)
      index = AddSectionName(SectionName(s));
    s->name_entry->sym_index = index;
    if (index && s->group) {
      uint8_t word[4];
      Put32(word, index);
      CoreAppendToSection(s->group, word, 4);
    }
  }
  g_symtab_index = AddSectionName(".symtab");
  g_strtab_index = AddSectionName(".strtab");
  g_shstrtab_index = AddSectionName(".shstrtab");
}

enum SymbolClass { kSkip, kLocal, kGlobal };

// The label an equated name stands for (through chains of aliases), or
// null.
const NameEntry* AliasTarget(const NameEntry* e) {
  for (int depth = 0; depth < 64 && e->kind == kNameExpression && e->expr && e->expr->kind == EXP_SYMBOL; ++depth) {
    e = e->expr->entry;
    if (e && e->kind == kNameLabel) return e;
    if (!e) return nullptr;
  }
  return nullptr;
}

SymbolClass Classify(NameEntry* e) {
  const AsmOptions& o = g_asm_options;
  switch (e->kind) {
    case kNameUndefined:
      if (!o.undef_as_extern) return kSkip;
      // An undefined name marked local (.local, or a compiler label) is
      // not an external.
      if ((e->flags & kSymLocal) && !o.keep_locals) return kSkip;
      return kGlobal;
    case kNameExternal:
    case kNameCommon:
      return kGlobal;
    case kNameLabel:
    case kNameConstant:
    case kNameConstant8: {
      if ((e->flags & kSymLocal) && !o.keep_locals && e->size == 0) return kSkip;
      bool local = !(e->flags & (kSymWeak | kSymGlobal));
      if (local && e->kind != kNameLabel && !o.keep_constants && e->size == 0 &&
          !(e->flags & (kSymType13 | kSymFunction | kSymObject | kSymType15)))
        return kSkip;
      return local ? kLocal : kGlobal;
    }
    case kNameExpression:
      // A weak or global alias of a label (`w = z`) is written with the
      // label's place; other aliases stay out of the table.
      if (AliasTarget(e)) return (e->flags & (kSymWeak | kSymGlobal)) ? kGlobal : kSkip;
      if (e->expr && e->expr->kind == EXP_SYMBOL) return kSkip;
      AsmError("Failed to evaluate \"%s\"", e->name->text);
    case kNameOperation:
    case kNameRegister:
    case kNameSection:
    case kNameMacro:
    case kNameMacroParam:
    case kNameText:
    case kNameRegisterPool:
    case 10:
      return kSkip;
    default:
      AsmInternalCheck("obj_elf.cpp", __LINE__);
  }
}

void AddSymbol(NameEntry* e) {
  Symbol sym = {};
  sym.name = StringAdd(g_strtab, e->name->text);
  uint32_t shndx = 0;
  switch (e->kind) {
    case kNameUndefined:
    case kNameExternal:
      sym.info = uint8_t(((e->flags & kSymWeak) ? STB_WEAK : STB_GLOBAL) << 4 |
                         (e->tls ? STT_TLS : STT_NOTYPE));
      sym.size = e->size;
      sym.other = e->visibility;
      break;
    case kNameCommon:
      sym.info = uint8_t(STB_GLOBAL << 4 | STT_OBJECT);
      sym.value = e->align;
      sym.size = e->size;
      shndx = (e->section && (e->section->flags & SECT_FLAG_0x20)) ? SHN_COMMON_0x20 : SHN_COMMON;
      if (g_asm_options.stripping_warnings && e->size == 0)
        AsmWarning("(stripping) emitting NT_COMMON symbol '%s' size 0", e->name->text);
      break;
    default: {
      uint8_t bind = (e->flags & kSymWeak) ? STB_WEAK : (e->flags & kSymGlobal) ? STB_GLOBAL : STB_LOCAL;
      uint8_t type = (e->flags & kSymType13) ? STT_13
                     : (e->flags & kSymFunction) ? STT_FUNC
                     : (e->flags & kSymObject) ? STT_OBJECT
                     : (e->flags & kSymType15) ? STT_15 : STT_NOTYPE;
      if (e->kind == kNameLabel && e->section && (e->section->flags & SECT_TLS)) type = STT_TLS;
      sym.info = uint8_t(bind << 4 | type);
      sym.other = e->visibility;
      sym.size = e->size;
      if (sym.size == 0 && e->size_record) sym.size = e->size_record->end - e->size_record->start;
      if (const NameEntry* t = e->kind == kNameExpression ? AliasTarget(e) : nullptr) {
        // An alias takes the label's place and type, and its size unless
        // it has its own.
        if (t->flags & (kSymType13 | kSymFunction | kSymObject | kSymType15)) {
          uint8_t ttype = (t->flags & kSymType13) ? STT_13
                          : (t->flags & kSymFunction) ? STT_FUNC
                          : (t->flags & kSymObject) ? STT_OBJECT
                          : (t->flags & kSymType15) ? STT_15 : STT_NOTYPE;
          sym.info = uint8_t(bind << 4 | ttype);
        }
        if (sym.size == 0) sym.size = t->size ? t->size : t->size_record ? t->size_record->end - t->size_record->start : 0;
        sym.value = t->offset;
        shndx = SectionIndex(t->section);
      } else if (e->kind == kNameLabel) {
        sym.value = e->offset;
        shndx = SectionIndex(e->section);
      } else {
        sym.value = uint64_t(int64_t(int32_t(uint32_t(e->value.lo))));
        shndx = SHN_ABS;
      }
      if (g_asm_options.stripping_warnings && sym.size == 0)
        AsmWarning("(stripping) emitting symbol '%s' size 0", e->name->text);
      break;
    }
  }
  const bool placed = e->kind == kNameLabel || (e->kind == kNameExpression && AliasTarget(e));
  sym.shndx = placed ? StoredShndx(shndx) : uint16_t(shndx);
  e->sym_index = uint32_t(g_symbols.size());
  g_symbols.push_back(sym);
  g_shndx.push_back(placed && shndx >= SHN_LORESERVE ? shndx : 0);
}

void WriteSymbols() {
  // Equated expressions that have become constants, labels or registers
  // change kind first.
  for (NameEntry* e = g_entries_head; e; e = e->order_next) {
    if (e->kind != kNameExpression) continue;
    ExpResetPool();
    CoreDefineSymbol(ExpSimplify(e->expr), e, true);
  }
  CorePadOutput(kTableAlign);
  g_strtab.assign(1, '\0');
  g_symbols.push_back(Symbol{});
  g_shndx.push_back(0);
  for (AsmSection* s = g_sections_head; s; s = s->next) {
    uint32_t index = SectionIndex(s);
    if (!index) continue;
    Symbol sym = {};
    sym.info = uint8_t(STB_LOCAL << 4 | STT_SECTION);
    sym.shndx = StoredShndx(index);
    g_symbols.push_back(sym);
    g_shndx.push_back(index >= SHN_LORESERVE ? index : 0);
  }
  if (g_asm_options.debug_info) {
    Symbol sym = {};
    AsmName* file = g_source_file_name ? g_source_file_name
                                       : NametabInternString(g_asm_options.input_file);
    sym.name = StringAdd(g_strtab, file->text);
    sym.info = uint8_t(STB_LOCAL << 4 | STT_FILE);
    sym.shndx = SHN_ABS;
    g_symbols.push_back(sym);
    g_shndx.push_back(0);
  }
  for (NameEntry* e = g_entries_head; e; e = e->order_next)
    if (Classify(e) == kLocal) AddSymbol(e);
  uint32_t first_global = uint32_t(g_symbols.size());
  for (NameEntry* e = g_entries_head; e; e = e->order_next)
    if (Classify(e) == kGlobal) AddSymbol(e);

  bool extended = g_symbols.size() > 65279;
  if (extended) g_shndx_index = AddSectionName(".symtab_shndx");

  SectionHeader& symtab = g_headers[g_symtab_index];
  symtab.type = SHT_SYMTAB;
  symtab.offset = CoreTellOutput();
  symtab.size = 24 * g_symbols.size();
  symtab.link = g_strtab_index;
  symtab.info = first_global;
  symtab.addralign = kTableAlign;
  symtab.entsize = 24;
  uint8_t buf[24 * 256];
  size_t n = 0;
  for (const Symbol& s : g_symbols) {
    uint8_t* p = buf + 24 * n;
    Put32(p, s.name);
    p[4] = s.info;
    p[5] = s.other;
    Put16(p + 6, s.shndx);
    Put64(p + 8, s.value);
    Put64(p + 16, s.size);
    if (++n == 256) {
      CoreWriteOutput(buf, sizeof buf);
      n = 0;
    }
  }
  CoreWriteOutput(buf, 24 * n);
  uint64_t strtab_offset = symtab.offset + symtab.size;
  if (extended) {
    SectionHeader& x = g_headers[g_shndx_index];
    x.type = SHT_SYMTAB_SHNDX;
    x.offset = strtab_offset;
    x.size = 4 * g_shndx.size();
    x.link = g_symtab_index;
    x.addralign = 4;
    x.entsize = 4;
    for (uint32_t v : g_shndx) {
      uint8_t w[4];
      Put32(w, v);
      CoreWriteOutput(w, 4);
    }
    static const uint8_t kGap[2] = {};
    CoreWriteOutput(kGap, 2);
    strtab_offset = x.offset + x.size + 2;
  }
  SectionHeader& strtab = g_headers[g_strtab_index];
  strtab.type = SHT_STRTAB;
  strtab.offset = strtab_offset;
  strtab.size = g_strtab.size();
  strtab.addralign = 1;
  CoreSeekOutput(strtab_offset);
  CoreWriteOutput(g_strtab.data(), g_strtab.size());
}

// Writes the chunk bytes from the written-up-to pointer to end; in a NOBITS
// section every byte must be zero and nothing is written.
void Flush(uint8_t* end) {
  if (end <= g_flushed) return;
  if (g_writing->flags & SECT_NOBITS) {
    for (uint8_t* p = g_flushed; p < end; ++p) {
      if (*p) {
        g_flushed = end;
        AsmError("Initialised data in bss section");
      }
    }
  } else {
    CoreWriteOutput(g_flushed, size_t(end - g_flushed));
  }
  g_flushed = end;
}

void WriteRepeat(AsmExpr* value, uint32_t unit, uint64_t count, uint32_t type) {
  bool nobits = g_writing->flags & SECT_NOBITS;
  uint8_t bytes[16] = {};
  if (value) {
    if (!ExpIsConst(value)) AsmError("Relocation patch cannot be represented in ELF file format");
    if (nobits) {
      if (!ExpIsZero(value)) AsmError("Non zero data in bss section");
      return;
    }
    if (type == PATCH_REPEAT_FLOAT || type == PATCH_REPEAT_DOUBLE) {
      // Repeated floating values above the inline limit.
      PatchApply(type == PATCH_REPEAT_FLOAT ? PATCH_FLOAT : PATCH_DOUBLE, value, bytes);
    } else {
      switch (unit) {
        case 1: bytes[0] = uint8_t(ExpTakeEither8(value)); break;
        case 2: HostPut16(uint16_t(ExpTakeEither16(value)), bytes); break;
        case 4: HostPut32(ExpTakeEither32(value), bytes); break;
        case 8: Put64(bytes, ExpTakeEither64(value)); break;
        case 16: {
          __int128 v;
          if (!ExpFitsEither128(value, &v)) AsmError("Value out of range");
          unsigned __int128 u = static_cast<unsigned __int128>(v);
          HostPut128(uint32_t(u >> 96), uint32_t(u >> 64), uint32_t(u >> 32), uint32_t(u), bytes);
          break;
        }
        default: AsmError("Bad repeat size %d", int(unit));
      }
    }
  } else if (nobits) {
    return;
  }
  uint8_t buf[256];
  for (uint32_t i = 0; i < sizeof buf; i += unit) std::memcpy(buf + i, bytes, unit);
  uint64_t total = count * unit;
  g_base += total;
  while (total) {
    size_t n = total > sizeof buf ? sizeof buf : size_t(total);
    CoreWriteOutput(buf, n);
    total -= n;
  }
}

uint64_t FieldOffset(const AsmPatch* p) { return uint64_t(p->position - g_chunk->data) + g_base; }

void AddRela(uint64_t offset, uint32_t symbol, uint32_t type, int32_t addend, bool need_symbol) {
  if (need_symbol && symbol == 0) AsmInternalCheck("obj_elf.cpp", __LINE__);
  g_relas.push_back(Rela{offset, symbol, type, int64_t(addend)});
}

// The symbol and addend for a reference to a name.
void SymbolOf(NameEntry* e, uint32_t type, uint32_t* symbol, int64_t* addend) {
  if (e->sym_index) {
    *symbol = e->sym_index;
    *addend = 0;
    return;
  }
  if ((g_writing->flags & SECT_ALLOC) && g_asm_options.stripping_warnings)
    AsmWarning("(stripping) emitting reference to unlabeled region '%s'", e->name->text);
  if (!e->section && type != PATCH_TOC_BASE64) AsmError("Undefined local label '%s'", e->name->text);
  *symbol = SectionIndex(e->section);
  *addend = e->offset;
}

[[noreturn]] void NotRepresentable() {
  AsmError("Required relocation can't be represented in ELF format");
}

int32_t AddendOf(const AsmExpr* c) {
  uint32_t v;
  if (!ExpGetInteger(c, &v)) AsmError("Value out of range");
  return int32_t(v);
}

void Relocate(AsmPatch* p, AsmExpr* e) {
  uint32_t reloc = PatchRelocType(p->type);
  uint32_t symbol = 0;
  int64_t addend = 0;
  if (e->kind == EXP_SYMBOL) {
    SymbolOf(e->entry, p->type, &symbol, &addend);
  } else if (e->kind == EXP_SECTION_OFFSET) {
    symbol = SectionIndex(e->section);
    addend = e->offset;
  } else if (e->kind == EXP_ADD && ExpIsConst(e->left) && e->right->kind == EXP_SYMBOL) {
    SymbolOf(e->right->entry, p->type, &symbol, &addend);
    addend += AddendOf(e->left);
  } else if (e->kind == EXP_ADD && ExpIsConst(e->right) && e->left->kind == EXP_SYMBOL) {
    SymbolOf(e->left->entry, p->type, &symbol, &addend);
    addend += AddendOf(e->right);
  } else if (e->kind == EXP_SUB && ExpIsConst(e->right) && e->left->kind == EXP_SYMBOL) {
    SymbolOf(e->left->entry, p->type, &symbol, &addend);
    addend -= AddendOf(e->right);
  } else if (e->kind == EXP_SUB && reloc == R_PPC64_ADDR32 && e->left->kind == EXP_SYMBOL &&
             e->right->kind == EXP_SYMBOL && e->left->entry->section == g_writing &&
             e->right->entry->section == g_writing) {
    reloc = R_PPC64_REL32;
    SymbolOf(e->left->entry, p->type, &symbol, &addend);
    addend += int64_t(FieldOffset(p)) - int64_t(e->right->entry->offset);
  } else {
    NotRepresentable();
  }
  int32_t a = int32_t(addend);
  PatchApply(p->type, ExpNewInt32(a), p->position);
  AddRela(FieldOffset(p), symbol, reloc, a, true);
}

void RelativeBranch(AsmPatch* p, AsmExpr* e) {
  ExpLinear lin;
  if (!ExpLinearize(e, 1, lin)) NotRepresentable();
  int32_t k = int32_t(lin.constant);
  uint32_t reloc = p->type == PATCH_BRANCH24_REL ? R_PPC64_REL24 : R_PPC64_REL14;
  if (!lin.positive) {
    if (!lin.negative) {
      // Resolved in place: the displacement itself, so its range counts.
      PatchApply(p->type, ExpNewInt32(k), p->position);
      return;
    }
    // A constant target from a location the linker places: the
    // displacement is target - location, so relocate against the absolute
    // symbol with the target as addend.
    PatchApplyBranchReloc(p->type, ExpNewInt32(k), p->position);
    AddRela(FieldOffset(p), 0, reloc, k, false);
    return;
  }
  if (!lin.negative) NotRepresentable();
  uint32_t symbol;
  int32_t addend;
  if (lin.positive->kind == EXP_SYMBOL) {
    NameEntry* entry = lin.positive->entry;
    if (entry->sym_index) {
      symbol = entry->sym_index;
      addend = k;
    } else {
      if (!entry->section) AsmError("Undefined local label '%s'", entry->name->text);
      symbol = SectionIndex(entry->section);
      addend = int32_t(entry->offset) + k;
    }
  } else if (lin.positive->kind == EXP_SECTION_OFFSET) {
    k += int32_t(lin.positive->offset);
    symbol = SectionIndex(lin.positive->section);
    addend = k;
  } else {
    NotRepresentable();
  }
  PatchApplyBranchReloc(p->type, ExpNewInt32(k), p->position);
  AddRela(FieldOffset(p), symbol, reloc, addend, true);
}

void WritePatch(void* arg) {
  auto* p = static_cast<AsmPatch*>(arg);
  g_current_line = p->line;
  g_current_file = p->file;
  ExpResetPool();
  uint32_t t = p->type;
  switch (t) {
    case PATCH_APPLIED:
      return;
    case PATCH_REPEAT_BYTE:
    case PATCH_REPEAT_HALF:
    case PATCH_REPEAT_WORD:
    case PATCH_REPEAT_QUAD:
    case PATCH_REPEAT_OCTA:
    case PATCH_REPEAT_FLOAT:
    case PATCH_REPEAT_DOUBLE:
    case PATCH_ZERO_BLOCK: {
      static const uint32_t kUnits[] = {1, 2, 4, 8, 16, 4, 8, 1};
      Flush(p->position);
      WriteRepeat(t == PATCH_ZERO_BLOCK ? nullptr : PatchListValue(p->repeat),
                  kUnits[t - PATCH_REPEAT_BYTE], p->repeat->count, t);
      return;
    }
    case PATCH_TOC_BASE64:
    case PATCH_TOC_BASE32:
      AddRela(FieldOffset(p), 0, t == PATCH_TOC_BASE64 ? R_PPC64_TOC : R_PPC64_TOC_BASE32, 0, false);
      return;
    case PATCH_BRANCH24_REL:
    case PATCH_BRANCH14_REL:
      RelativeBranch(p, PatchBranchValue(p, g_writing));
      return;
    case PATCH_BRANCH24_ABS:
    case PATCH_BRANCH14_ABS: {
      // An absolute branch to a constant address needs no relocation.
      AsmExpr* e = PatchBranchValue(p, g_writing);
      if (ExpIsConst(e)) {
        PatchApply(t, e, p->position);
        return;
      }
      Relocate(p, e);
      return;
    }
    default:
      if (!PatchRelocType(t)) NotRepresentable();
      Relocate(p, p->expr);
      return;
  }
}

void PadSection(AsmSection* s) {
  static const uint8_t kNop[4] = {0x60, 0, 0, 0};
  static const uint8_t kZero[1] = {0};
  while (s->size % s->alignment) {
    uint32_t left = s->alignment - s->size % s->alignment;
    if ((s->flags & SECT_EXEC) && left >= 4) CoreAppendToSection(s, kNop, 4);
    else CoreAppendToSection(s, kZero, 1);
  }
}

std::string g_rela_name;

void WriteRelocations(AsmSection* s, uint32_t index) {
  CorePadOutput(kTableAlign);
  g_rela_name.assign(".rela").append(SectionName(s));
  uint32_t rela_index = AddSectionName(g_rela_name.c_str());
  SectionHeader& h = g_headers[rela_index];
  h.type = SHT_RELA;
  h.offset = CoreTellOutput();
  h.size = 24 * g_relas.size();
  h.link = g_symtab_index;
  h.info = index;
  h.addralign = 8;
  h.entsize = 24;
  uint8_t buf[24];
  for (const Rela& r : g_relas) {
    Put64(buf, r.offset);
    Put64(buf + 8, uint64_t(r.symbol) << 32 | r.type);
    Put64(buf + 16, uint64_t(r.addend));
    CoreWriteOutput(buf, sizeof buf);
  }
}

void WriteSections() {
  for (AsmSection* s = g_sections_head; s; s = s->next) {
    uint32_t index = SectionIndex(s);
    if (!index || (s->flags & SECT_NOT_WRITTEN)) continue;
    g_writing = s;
    PadSection(s);
    if (!(s->flags & SECT_NOBITS)) CorePadOutput(s->alignment);
    SectionHeader& h = g_headers[index];
    if (s->flags & SECT_GROUP) {
      h.type = SHT_GROUP;
      if (s->group_symbol && s->group_symbol->sym_index) {
        h.link = g_symtab_index;
        h.info = s->group_symbol->sym_index;
      }
    } else {
      h.type = (s->flags & SECT_NOBITS) ? SHT_NOBITS
               : (s->flags & SECT_PLATFORM_TYPE) ? kElfPlatformSectionType : SHT_PROGBITS;
      if (s->flags & SECT_ALLOC) h.flags |= SHF_ALLOC;
      if (!(s->flags & SECT_READONLY)) h.flags |= SHF_WRITE;
      if (s->flags & SECT_EXEC) h.flags |= SHF_EXECINSTR;
      if (s->flags & SECT_FLAG_0x20) h.flags |= SHF_FLAG_0x20;
      if (s->flags & SECT_TLS) h.flags |= SHF_TLS;
      if (s->group) h.flags |= SHF_GROUP;
    }
    h.offset = CoreTellOutput();
    h.size = s->size;
    h.addralign = s->alignment;
    h.entsize = s->entry_size;
    g_relas.clear();
    g_base = 0;
    for (g_chunk = s->first_chunk; g_chunk; g_chunk = g_chunk->next) {
      g_flushed = g_chunk->data;
      for (AsmPatch* p = g_chunk->first_patch; p; p = p->next) AsmTryCall(WritePatch, p);
      if (!AsmTryCall([](void*) { Flush(g_chunk->data + g_chunk->used); }, nullptr))
        g_flushed = g_chunk->data + g_chunk->used;
      g_base += g_chunk->used;
    }
    if (!g_relas.empty()) WriteRelocations(s, index);
    g_relas.clear();
  }
  g_writing = nullptr;
}

void WriteShstrtab() {
  SectionHeader& h = g_headers[g_shstrtab_index];
  h.type = SHT_STRTAB;
  h.offset = CoreTellOutput();
  h.size = g_shstrtab.size();
  h.addralign = 1;
  CoreWriteOutput(g_shstrtab.data(), g_shstrtab.size());
}

void WriteSectionHeaders() {
  uint64_t shoff = CorePadOutput(kTableAlign);
  size_t count = g_headers.size();
  // Extended numbering: the count and the index of .shstrtab move to
  // section 0 when they do not fit the file header.
  uint16_t shnum = count >= SHN_LORESERVE ? 0 : uint16_t(count);
  if (count >= SHN_LORESERVE) g_headers[0].size = count;
  uint16_t shstrndx = uint16_t(g_shstrtab_index);
  if (g_shstrtab_index >= SHN_LORESERVE) {
    g_headers[0].link = g_shstrtab_index;
    shstrndx = SHN_XINDEX;
  }
  uint8_t buf[64];
  for (const SectionHeader& h : g_headers) {
    Put32(buf, h.name);
    Put32(buf + 4, h.type);
    Put64(buf + 8, h.flags);
    Put64(buf + 16, h.addr);
    Put64(buf + 24, h.offset);
    Put64(buf + 32, h.size);
    Put32(buf + 40, h.link);
    Put32(buf + 44, h.info);
    Put64(buf + 48, h.addralign);
    Put64(buf + 56, h.entsize);
    CoreWriteOutput(buf, sizeof buf);
  }
  CoreSeekOutput(0);
  WriteHeader(shoff, shnum, shstrndx);
}

}  // namespace

void ObjElfReset() {
  g_headers.clear();
  g_shstrtab.clear();
  g_strtab.clear();
  g_symbols.clear();
  g_shndx.clear();
  g_relas.clear();
  g_symtab_index = g_strtab_index = g_shstrtab_index = g_shndx_index = 0;
  g_symtab_end = 0;
  g_writing = nullptr;
  g_chunk = nullptr;
}

void ObjElfWriteObject() {
  ObjElfReset();
  CoreOpenOutput();
  WriteHeader(0, 0, 0);
  NameSections();
  WriteSymbols();
  WriteSections();
  WriteShstrtab();
  WriteSectionHeaders();
  CoreCloseOutput();
}

}  // namespace daro
