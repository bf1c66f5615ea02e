// The name table: interned names compared by address, scopes of name
// entries, the character classes that decide what an identifier is, and the
// identifier readers used by statements, directives and operands.
#ifndef ASSEMBLER_ASM_NAMETAB_H
#define ASSEMBLER_ASM_NAMETAB_H

#include <cstddef>
#include <cstdint>

#include "assembler/asm_expr.h"

namespace daro {

struct AsmSection;
struct AsmExpr;
struct NameEntry;

// Character class bits, one word per byte value.
enum : uint32_t {
  kClassOther = 0x1,
  kClassIdStart = 0x2,
  kClassIdChar = 0x4,
  kClassDigit = 0x8,
  kClassHexDigit = 0x10,
  kClassFloat = 0x40,
  kClassLineEnd = 0x80,
  kClassEndOfText = 0x100,
  kClassSeparator = 0x200,
};
extern uint32_t g_char_class[256];
inline bool IsIdStart(char c) { return g_char_class[static_cast<unsigned char>(c)] & kClassIdStart; }
inline bool IsIdChar(char c) { return g_char_class[static_cast<unsigned char>(c)] & kClassIdChar; }
inline bool IsDigit(char c) { return g_char_class[static_cast<unsigned char>(c)] & kClassDigit; }
inline bool IsHexDigit(char c) { return g_char_class[static_cast<unsigned char>(c)] & kClassHexDigit; }
// Sets the initial class words (the vexa extensions add '@' as an
// identifier start).
void NametabInitCharClasses();
void NametabAllowAtNames();

// An interned name. Equal texts share one record.
struct AsmName {
  AsmName* next;      // same hash bucket
  uint32_t hash;      // the full hash, also used for scope buckets
  uint32_t len;
  const char* text;   // NUL-terminated
  // Entries of this name in the scopes that stack up inside the global one
  // (macro parameters, loop parameters, local labels). While there are
  // none, a lookup through the scopes goes straight to the global scope,
  // however deeply macro expansions are nested.
  uint32_t scoped;
};

enum NameKind : uint32_t {
  kNameUndefined = 0,
  kNameOperation = 1,
  kNameRegister = 2,
  kNameLabel = 3,
  kNameSection = 4,
  kNameMacro = 5,
  kNameCommon = 6,
  kNameConstant = 7,
  kNameConstant8 = 8,
  kNameExternal = 9,
  kNameMacroParam = 11,
  kNameText = 12,
  kNameRegisterPool = 13,
  kNameExpression = 14,
};

// Symbol flag bits.
enum : uint32_t {
  kSymLocal = 0x2,
  kSymGlobal = 0x4,
  kSymLocalCommon = 0x10,
  kSymWeak = 0x20,
  kSymObject = 0x40,
  kSymFunction = 0x80,
  kSymType13 = 0x100,
  kSymType15 = 0x200,
};

// Operation flag bits (see the statement processor).
enum : uint32_t {
  kOpSuffix = 0x1,
  kOpLabelArg = 0x2,
  kOpAlign2 = 0x4,
  kOpAlign4 = 0x8,
  kOpAlign8 = 0x10,
  kOpAlign16 = 0x20,
  kOpWhileSkipping = 0x40,
  kOpExtra = 0x80,
  kOpMicrocoded = 0x100,
};

// The handler of an operation. It receives the suffix (flag 0x1), the
// statement's label entry (flag 0x2) and the extra word (flag 0x80); the
// arguments a row does not ask for are null or 0.
typedef void (*AsmOpHandler)(const char* suffix, NameEntry* label, uint32_t extra);

// The size record that .size makes for a function.
struct AsmSizeRecord {
  AsmSection* section;
  uint32_t start;
  uint32_t end;
};

// The meaning of a name in a scope. Made zero-filled.
struct NameEntry {
  NameEntry* bucket_next;
  NameEntry* order_next;   // creation order over all scopes
  AsmName* name;
  uint32_t kind;
  uint32_t flags;          // kSym* bits
  // kinds 3, 6, 9: section (label section, .bss of a common, assumed
  // section of an external); kind 3: offset
  AsmSection* section;
  uint32_t offset;
  uint32_t size;           // the size word (.size, common size, .extern size)
  uint32_t align;          // common alignment
  uint32_t sym_index;      // ELF symbol index once written; section index for sections
  bool tls;                // thread-local external
  uint8_t visibility;      // written as st_other
  AsmSizeRecord* size_record;
  // The value of the kinds that have one.
  union {
    AsmValue value;        // kinds 7 and 8
    AsmExpr* expr;         // kind 14: persistent expression
    uint32_t reg;          // kind 2: register value
    struct {               // kind 5 macro record, 12 text, 13 pool list;
      void* data;          // kind 11 parameter index, kind 12 text length
      uint32_t data_len;
    };
    struct {               // kind 1: the operation
      AsmOpHandler handler;
      uint32_t op_flags;
      uint32_t op_extra;
    };
  };
};

enum ScopeKind : uint32_t {
  kScopeGlobal = 0,
  kScopeOperation = 1,
  kScopeLocalLabels = 2,
  kScopeMacroParams = 3,
  kScopeSection = 4,
};

struct NameScope {
  uint32_t kind;
  NameScope* outer;
  uint32_t bucket_count;   // a power of two
  NameEntry** buckets;
  // The global and section scopes double their buckets whenever they hold
  // more entries than buckets, so that lookups stay short in large units.
  bool grows;
  uint32_t count;
};

extern NameScope g_global_scope;
extern NameScope g_section_scope;
extern NameScope* g_op_scope;        // the main operation scope
extern NameScope* g_current_scope;   // innermost scope of the current chain
extern NameEntry* g_entries_head;    // creation order
extern NameEntry* g_entries_tail;

uint32_t NametabHash(size_t len, const char* text);
AsmName* NametabIntern(size_t len, const char* text);
AsmName* NametabInternString(const char* text);
AsmName* NametabInternNoCopy(size_t len, const char* text);
AsmName* NametabInternStringNoCopy(const char* text);

// Identifier readers at the statement cursor; both skip one blank after.
AsmName* NametabLexName();
AsmName* NametabLexNameFolded();

NameScope* NametabNewScope();
NameScope* NametabNewScopeOf(uint32_t kind, uint32_t bucket_count, NameScope* outer);
NameEntry* NametabNewEntry(AsmName* name, NameScope* scope);
NameEntry* NametabScopeFind(NameScope* scope, AsmName* name);
NameEntry* NametabFindInScopes(AsmName* name);
NameEntry* NametabLookupName(AsmName* name);
NameEntry* NametabLookupSymbol(AsmName* name);
NameEntry* NametabFindSection(AsmName* name);
NameEntry* NametabFindOp(AsmName* name);
void NametabUseOpScope();
void NametabDefineOp(const char* text, AsmOpHandler handler, uint32_t flags);
void NametabDefineOpExtra(const char* text, AsmOpHandler handler, uint32_t extra);
void NametabDefineOpNoCopy(const char* text, AsmOpHandler handler, uint32_t flags);
void NametabDefineRegister(const char* text, uint32_t value);
void NametabPopScope();
NameEntry* NametabFindLabelAt(AsmSection* section, uint32_t offset);
// Builds the operation tables once per run: the instruction table (an
// extension hook), then the directives.
void NametabBuildTables();
bool NametabTablesBuilt();

void NametabReset();

}  // namespace daro

#endif
