#include "assembler/asm_symdir.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "assembler/asm_data.h"
#include "assembler/asm_eval.h"
#include "assembler/asm_expr.h"
#include "assembler/asm_input.h"
#include "assembler/asm_msg.h"
#include "assembler/asm_nametab.h"
#include "assembler/asm_pool.h"
#include "assembler/asm_section.h"
#include "assembler/asm_stmt.h"

namespace daro {

namespace {

struct LocalLabelCounter {
  LocalLabelCounter* next;
  uint64_t number;
  uint32_t counter;
};

uint32_t g_small_counters[10];
LocalLabelCounter* g_counters;

struct RegisterNode {
  RegisterNode* next;
  uint32_t reg;
};

NameEntry* g_rs;

// A name operand: it must start with an identifier-start character.
NameEntry* NameOperand() {
  if (!IsIdStart(*g_cursor)) AsmError("Illegal name specified");
  return NametabLookupName(NametabLexName());
}

void RequireComma() {
  if (*g_cursor != ',') AsmError("Missing / misplaced comma");
  ++g_cursor;
  SkipBlank();
}

bool NextListItem() {
  if (*g_cursor != ',') return false;
  ++g_cursor;
  SkipBlank();
  return true;
}

void Assignment(bool redefine) {
  NameEntry* entry = NameOperand();
  RequireComma();
  AsmExpr* e = ExpParseComparison();
  if (e->kind == EXP_REGISTER) {
    AsmWarning("Setting %s to a register is normally only supported by directive .equr.",
               entry->name->text);
    AsmWarning("    .equr is available when -vexa is used on the command line.");
  }
  CoreDefineSymbol(e, entry, redefine);
}

void Extern(bool tls) {
  NameEntry* entry = NameOperand();
  bool has_size = false;
  uint32_t size = 0;
  if (*g_cursor == ',') {
    ++g_cursor;
    SkipBlank();
    size = uint32_t(ExpGetConstInRange(0, 0xFFFFFFFFll));
    has_size = true;
  }
  if (entry->kind == kNameUndefined) {
    entry->kind = kNameExternal;
    entry->size = size;
    entry->section = has_size ? CoreBssSection() : nullptr;
  }
  entry->tls = tls;
}

// The value of an operand that must be known now, as a 32-bit number.
uint32_t KnownNow() {
  AsmExpr* e = ExpParseComparison();
  if (!ExpIsConst(e)) AsmError("Value could not be calculated");
  if (e->value.type == kValDouble) return uint32_t(int64_t(e->value.d));
  return uint32_t(e->value.lo);
}

void SetRs(uint32_t v) {
  if (!g_rs) CoreCreateRsCounter();
  ValueSetInt(g_rs->value, kVal32, int32_t(v));
}

uint32_t RsValue() {
  if (!g_rs) CoreCreateRsCounter();
  return uint32_t(g_rs->value.lo);
}

void RsReserve(uint32_t unit) {
  if (IsIdStart(*g_cursor) && std::strchr(g_cursor, ',')) {
    NameEntry* e = NametabLookupName(NametabLexName());
    if (e->kind != kNameUndefined) AsmError("Illegal name or redefinition of existing name");
    e->kind = kNameConstant;
    ValueSetInt(e->value, kVal32, int32_t(RsValue()));
    RequireComma();
  }
  uint32_t count = KnownNow();
  SetRs(RsValue() + count * unit);
}

NameEntry* PoolOperand() {
  NameEntry* pool = NameOperand();
  if (pool->kind != kNameRegisterPool) AsmError("Name is not a register pool identifier");
  return pool;
}

struct LcommArgs {
  NameEntry* entry;
  AsmName* name;
  uint32_t size;
  uint32_t align;
};

void LcommInBss(void* p) {
  auto* a = static_cast<LcommArgs*>(p);
  CoreAlign(a->align, 0, 256, 1, false);
  NameEntry* e = CoreDefineLabelAlt(a->name);
  e->flags |= kSymLocalCommon;
  e->size = a->size;
  CoreReserveSpace(a->size);
}

}  // namespace

void CoreDefineSymbol(AsmExpr* e, NameEntry* entry, bool redefine) {
  if (!redefine && entry->kind != kNameUndefined)
    AsmError("Cannot redefine symbol %s", entry->name->text);
  switch (e->kind) {
    case EXP_CONST:
      entry->kind = kNameConstant;
      entry->value = e->value;
      break;
    case EXP_SECTION_OFFSET:
      entry->kind = kNameLabel;
      entry->section = e->section;
      entry->offset = e->offset;
      break;
    case EXP_REGISTER:
      entry->kind = kNameRegister;
      entry->reg = e->reg;
      break;
    default:
      entry->kind = kNameExpression;
      entry->expr = ExpPersist(e);
      break;
  }
}

void CoreAssignSymbol(NameEntry* entry) {
  AsmExpr* e = ExpParseComparison();
  SkipBlank();
  if (*g_cursor) AsmError("Unexpected text at end of line");
  CoreDefineSymbol(e, entry, true);
}

uint32_t* CoreLocalLabelCounter(uint64_t number) {
  if (number < 10) return &g_small_counters[number];
  for (LocalLabelCounter* c = g_counters; c; c = c->next)
    if (c->number == number) return &c->counter;
  auto* c = static_cast<LocalLabelCounter*>(AsmNewZero(sizeof(LocalLabelCounter)));
  c->number = number;
  c->next = g_counters;
  g_counters = c;
  return &c->counter;
}

namespace {
uint64_t LabelNumber(const char* digits, unsigned len) {
  uint64_t n = 0;
  for (unsigned i = 0; i < len; ++i) {
    if (digits[i] < '0' || digits[i] > '9') AsmError("Illegal local label name");
    n = n * 10 + uint64_t(digits[i] - '0');
  }
  if (len == 0) AsmError("Illegal local label name");
  return n;
}

AsmName* LocalName(uint64_t number, uint32_t counter) {
  // The byte 0x01 keeps these names apart from every name of the source.
  char buf[64];
  int n = std::snprintf(buf, sizeof buf, "..%llu\001A%u", (unsigned long long)number, counter);
  return NametabIntern(size_t(n), buf);
}
}  // namespace

AsmName* CoreLocalLabelName(const char* digits, unsigned len) {
  uint64_t number = LabelNumber(digits, len);
  uint32_t* counter = CoreLocalLabelCounter(number);
  ++*counter;
  return LocalName(number, *counter);
}

AsmName* CoreLocalLabelRef(const char* text, unsigned len) {
  if (len < 2) AsmError("Illegal local label name");
  char dir = text[len - 1];
  uint64_t number = LabelNumber(text, len - 1);
  uint32_t counter = *CoreLocalLabelCounter(number);
  if (dir == 'b' || dir == 'B') return LocalName(number, counter);
  if (dir == 'f' || dir == 'F') return LocalName(number, counter + 1);
  AsmError("Illegal local label name");
}

void CoreCreateRsCounter() {
  g_rs = NametabLookupName(NametabInternString("__rs"));
  g_rs->kind = kNameConstant;
  ValueSetInt(g_rs->value, kVal32, 0);
}

void GnuSetDirective(const char*, NameEntry*, uint32_t) { Assignment(true); }
void GnuEquivDirective(const char*, NameEntry*, uint32_t) { Assignment(false); }

void GnuCommDirective(const char*, NameEntry*, uint32_t) {
  NameEntry* entry = NameOperand();
  RequireComma();
  uint32_t size = uint32_t(ExpGetConstInRange(0, 0xFFFFFFFFll));
  uint32_t align = 0;
  if (*g_cursor == ',') {
    ++g_cursor;
    SkipBlank();
    align = uint32_t(ExpGetConstInt());
  }
  if (entry->kind != kNameUndefined && entry->kind != kNameExternal) return;
  AsmSection* bss = CoreBssSection();
  if (entry->kind == kNameExternal && entry->section && entry->section != bss)
    AsmWarning("Symbol %s previously assumed to be in section %s", entry->name->text,
               SectionName(entry->section));
  entry->kind = kNameCommon;
  entry->section = bss;
  entry->size = size;
  entry->align = align;
}

void GnuLcommDirective(const char*, NameEntry*, uint32_t) {
  if (!IsIdStart(*g_cursor)) AsmError("Illegal name specified");
  LcommArgs args;
  args.name = NametabLexName();
  RequireComma();
  args.size = uint32_t(ExpGetConstInRange(0, 0xFFFFFFFFll));
  if (*g_cursor == ',') {
    ++g_cursor;
    SkipBlank();
    args.align = uint32_t(ExpGetConstInt());
  } else {
    uint32_t limit = args.size < 8 ? args.size : 8;
    args.align = 1;
    while (args.align * 2 <= limit) args.align *= 2;
  }
  if (args.align & (args.align - 1) || args.align == 0)
    AsmError("Alignment boundary (%d) must be a power of 2", int(args.align));
  if (args.align > 32768) AsmError("Alignment boundary %d too large", int(args.align));
  args.entry = nullptr;
  CoreRunInSection(CoreBssSection(), LcommInBss, &args);
}

void GnuExternDirective(const char*, NameEntry*, uint32_t) { Extern(false); }
void GnuTlsExternDirective(const char*, NameEntry*, uint32_t) { Extern(true); }

void GnuGlobalDirective(const char*, NameEntry*, uint32_t) {
  do {
    NameOperand()->flags |= kSymGlobal;
  } while (NextListItem());
}

void GnuAssertEqDirective(const char*, NameEntry*, uint32_t) {
  AsmExpr* a = ExpParseComparison();
  if (*g_cursor != ',') AsmError("Expected comma after first expression");
  ++g_cursor;
  SkipBlank();
  AsmExpr* b = ExpParseComparison();
  if (!ExpIsInteger(a) || !ExpIsInteger(b))
    AsmError(".$asserteq directive requires constant integer values");
  if (ValueInt128(a->value) != ValueInt128(b->value)) AsmError("Assertion Failed");
  CoreDropStatement();
}

void GnuRsResetDirective(const char*, NameEntry*, uint32_t) { SetRs(0); }
void GnuRsSetDirective(const char*, NameEntry*, uint32_t) { SetRs(KnownNow()); }
void GnuRsbDirective(const char*, NameEntry*, uint32_t) { RsReserve(1); }
void GnuRshDirective(const char*, NameEntry*, uint32_t) { RsReserve(2); }
void GnuRswDirective(const char*, NameEntry*, uint32_t) { RsReserve(4); }
void GnuRsdDirective(const char*, NameEntry*, uint32_t) { RsReserve(8); }
void GnuRsqDirective(const char*, NameEntry*, uint32_t) { RsReserve(16); }

void GnuEqurDirective(const char*, NameEntry*, uint32_t) {
  NameEntry* entry = NameOperand();
  RequireComma();
  if (entry->kind != kNameUndefined && entry->kind != kNameRegister) AsmError("Name already defined");
  AsmExpr* e = ExpParseComparison();
  if (e->kind != EXP_REGISTER) AsmError("Not a register");
  entry->kind = kNameRegister;
  entry->reg = e->reg;
}

void GnuRpInitDirective(const char*, NameEntry*, uint32_t) {
  NameEntry* pool = NameOperand();
  if (pool->kind != kNameUndefined) AsmError("Name is already defined");
  pool->kind = kNameRegisterPool;
  pool->data = nullptr;
  while (NextListItem()) {
    AsmExpr* e = ExpParseComparison();
    if (e->kind != EXP_REGISTER) AsmError("Item to add is not a register");
    auto* node = static_cast<RegisterNode*>(AsmNew(sizeof(RegisterNode)));
    node->reg = e->reg;
    node->next = static_cast<RegisterNode*>(pool->data);
    pool->data = node;
  }
}

void GnuRpAllocDirective(const char*, NameEntry*, uint32_t) {
  NameEntry* pool = PoolOperand();
  while (NextListItem()) {
    NameEntry* name = NameOperand();
    if (name->kind != kNameUndefined) AsmError("Name is already defined");
    auto* node = static_cast<RegisterNode*>(pool->data);
    if (!node) AsmError("Register pool is empty");
    pool->data = node->next;
    name->kind = kNameRegister;
    name->reg = node->reg;
    AsmFree(node);
  }
}

void GnuRpFreeDirective(const char*, NameEntry*, uint32_t) {
  NameEntry* pool = PoolOperand();
  while (NextListItem()) {
    NameEntry* name = NameOperand();
    if (name->kind != kNameRegister) AsmError("Name is not a register");
    auto* node = static_cast<RegisterNode*>(AsmNew(sizeof(RegisterNode)));
    node->reg = name->reg;
    node->next = static_cast<RegisterNode*>(pool->data);
    pool->data = node;
    name->kind = kNameUndefined;
  }
}

void GnuScopeDirective(const char*, NameEntry*, uint32_t) {
  // Inserted above the innermost global or local-label scope, so that macro
  // parameter scopes stay innermost.
  NameScope* inner = nullptr;
  NameScope* s = g_current_scope;
  while (s && s->kind != kScopeGlobal && s->kind != kScopeLocalLabels) {
    inner = s;
    s = s->outer;
  }
  NameScope* scope = NametabNewScopeOf(kScopeLocalLabels, 16, s);
  if (inner) inner->outer = scope;
  else g_current_scope = scope;
}

void GnuEndScopeDirective(const char*, NameEntry*, uint32_t) {
  NameScope* inner = nullptr;
  NameScope* s = g_current_scope;
  while (s && s->kind != kScopeLocalLabels) {
    if (s->kind == kScopeGlobal) AsmError("No corresponding .scope");
    inner = s;
    s = s->outer;
  }
  if (!s) AsmError("No corresponding .scope");
  if (inner) inner->outer = s->outer;
  else g_current_scope = s->outer;
}

void CoreTypeDirective(const char*, NameEntry*, uint32_t) {
  NameEntry* entry = NameOperand();
  RequireComma();
  if (strcasecmp(g_cursor, "@function") == 0) {
    entry->flags |= kSymFunction;
    entry->size_record = nullptr;
    g_cursor += 9;
  } else if (strcasecmp(g_cursor, "@object") == 0) {
    entry->flags |= kSymObject;
    g_cursor += 7;
  } else {
    AsmError("Unrecognised type");
  }
}

void CoreSizeDirective(const char*, NameEntry*, uint32_t) {
  NameEntry* entry = NameOperand();
  RequireComma();
  if (!(entry->flags & kSymFunction)) {
    // A size past 32 bits is refused, not cut to its low bits.
    entry->size = uint32_t(ExpGetConstInRange(INT32_MIN, UINT32_MAX));
    return;
  }
  if (entry->size_record) AsmError("Size already defined for %s", entry->name->text);
  uint32_t length = uint32_t(ExpGetConstInt());
  auto* r = static_cast<AsmSizeRecord*>(AsmNew(sizeof(AsmSizeRecord)));
  r->section = g_current_section;
  r->start = entry->offset;
  r->end = entry->offset + length;
  entry->size_record = r;
}

namespace {
void FlagList(uint32_t flag) {
  for (;;) {
    if (!IsIdStart(*g_cursor)) AsmError("Illegal name specified");
    NametabLookupName(NametabLexName())->flags |= flag;
    if (*g_cursor != ',') return;
    ++g_cursor;
    SkipBlank();
  }
}
}  // namespace

void CoreWeakDirective(const char*, NameEntry*, uint32_t) { FlagList(kSymWeak); }
void CoreLocalDirective(const char*, NameEntry*, uint32_t) { FlagList(kSymLocal); }

void SymdirReset() {
  std::memset(g_small_counters, 0, sizeof g_small_counters);
  g_counters = nullptr;
  g_rs = nullptr;
}

}  // namespace daro
