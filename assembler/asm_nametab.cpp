#include "assembler/asm_nametab.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "assembler/asm_directives.h"
#include "assembler/asm_hooks.h"
#include "assembler/asm_input.h"
#include "assembler/asm_msg.h"
#include "assembler/asm_options.h"
#include "assembler/asm_pool.h"

namespace daro {

uint32_t g_char_class[256];
NameScope g_global_scope;
NameScope g_section_scope;
NameScope* g_op_scope;
NameScope* g_current_scope;
NameEntry* g_entries_head;
NameEntry* g_entries_tail;

namespace {

// The tables start small and double as they fill: a small unit touches a
// few pages of buckets instead of faulting in megabytes of them.
constexpr uint32_t kNameBuckets = 4096;
constexpr uint32_t kGlobalBuckets = 1024;
constexpr uint32_t kSectionBuckets = 256;
constexpr uint32_t kOpBuckets = 512;

AsmName* g_initial_name_buckets[kNameBuckets];
AsmName** g_name_buckets = g_initial_name_buckets;
uint32_t g_name_bucket_count = kNameBuckets;
uint32_t g_name_count;
NameEntry* g_global_buckets[kGlobalBuckets];
NameEntry* g_section_buckets[kSectionBuckets];
bool g_tables_built;
// Something was entered since the buckets were last cleared.
bool g_buckets_used;

void GrowNameBuckets() {
  uint32_t count = g_name_bucket_count * 2;
  auto** buckets = static_cast<AsmName**>(std::calloc(count, sizeof(AsmName*)));
  if (!buckets) return;  // lookups still work, only slower
  for (uint32_t b = 0; b < g_name_bucket_count; ++b) {
    for (AsmName* n = g_name_buckets[b]; n;) {
      AsmName* next = n->next;
      AsmName** to = &buckets[n->hash & (count - 1)];
      n->next = *to;
      *to = n;
      n = next;
    }
  }
  if (g_name_buckets != g_initial_name_buckets) std::free(g_name_buckets);
  g_name_buckets = buckets;
  g_name_bucket_count = count;
}

// The names of a statement are a few characters (registers, mnemonics):
// compared here rather than through the library's call.
inline bool SameText(const char* a, const char* b, size_t len) {
  if (len > 16) return std::memcmp(a, b, len) == 0;
  for (size_t i = 0; i < len; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

AsmName* InternImpl(size_t len, const char* text, bool copy) {
  uint32_t h = NametabHash(len, text);
  AsmName** bucket = &g_name_buckets[h & (g_name_bucket_count - 1)];
  for (AsmName* n = *bucket; n; n = n->next) {
    if (n->hash == h && n->len == len && SameText(n->text, text, len)) return n;
  }
  g_buckets_used = true;
  if (++g_name_count > g_name_bucket_count) {
    GrowNameBuckets();
    bucket = &g_name_buckets[h & (g_name_bucket_count - 1)];
  }
  AsmName* n;
  if (copy) {
    auto* block = static_cast<char*>(AsmAlloc(sizeof(AsmName) + len + 1));
    n = reinterpret_cast<AsmName*>(block);
    char* t = block + sizeof(AsmName);
    std::memcpy(t, text, len);
    t[len] = 0;
    n->text = t;
  } else {
    n = static_cast<AsmName*>(AsmAlloc(sizeof(AsmName)));
    n->text = text;
  }
  n->hash = h;
  n->len = uint32_t(len);
  n->scoped = 0;
  n->next = *bucket;
  *bucket = n;
  return n;
}

inline uint32_t ScopeBucket(const NameScope* scope, const AsmName* name) {
  return name->hash & (scope->bucket_count - 1);
}

// Doubles the buckets of a growing scope. Each old chain is moved in order
// to the end of its new chain, so entries of one name keep their order (the
// most recent first).
void GrowScope(NameScope* scope) {
  uint32_t count = scope->bucket_count * 2;
  auto** buckets = static_cast<NameEntry**>(std::calloc(count, sizeof(NameEntry*)));
  auto** tails = static_cast<NameEntry**>(std::calloc(count, sizeof(NameEntry*)));
  if (!buckets || !tails) {
    // Lookups still work with the old buckets, only slower.
    std::free(buckets);
    std::free(tails);
    scope->grows = false;
    return;
  }
  for (uint32_t b = 0; b < scope->bucket_count; ++b) {
    for (NameEntry* e = scope->buckets[b]; e;) {
      NameEntry* next = e->bucket_next;
      uint32_t nb = e->name->hash & (count - 1);
      e->bucket_next = nullptr;
      if (tails[nb]) tails[nb]->bucket_next = e;
      else buckets[nb] = e;
      tails[nb] = e;
      e = next;
    }
  }
  std::free(tails);
  if (scope->buckets != g_global_buckets && scope->buckets != g_section_buckets) std::free(scope->buckets);
  scope->buckets = buckets;
  scope->bucket_count = count;
}

// The names a statement lexes are mostly a few characters long (registers,
// mnemonics, local labels) and the same ones again and again: a name of up
// to 8 characters, packed into a word as it is scanned, is found in a
// direct-mapped cache of interned names before the table is hashed and
// searched. A name cannot hold a NUL, so the packed word stands for one
// text. Interned names live until the table is reset, which empties the
// cache.
struct ShortName {
  uint64_t key;
  AsmName* name;
};
constexpr unsigned kShortNameBits = 10;
ShortName g_short_names[1u << kShortNameBits];
bool g_short_names_used;

inline ShortName& ShortNameSlot(uint64_t key) {
  return g_short_names[(key * 0x9E3779B97F4A7C15ull) >> (64 - kShortNameBits)];
}

AsmName* LexName(bool fold) {
  char* start = g_cursor;
  char* p = start;
  if (fold && *p >= 'A' && *p <= 'Z') *p = char(*p - 'A' + 'a');
  uint64_t key = static_cast<unsigned char>(*p);
  ++p;
  while (IsIdChar(*p)) {
    if (fold && *p >= 'A' && *p <= 'Z') *p = char(*p - 'A' + 'a');
    key = key << 8 | static_cast<unsigned char>(*p);
    ++p;
  }
  g_cursor = p;
  const size_t len = size_t(p - start);
  AsmName* n;
  if (len <= 8) {
    ShortName& slot = ShortNameSlot(key);
    if (slot.name && slot.key == key) {
      n = slot.name;
    } else {
      n = NametabIntern(len, start);
      slot = ShortName{key, n};
      g_short_names_used = true;
    }
  } else {
    n = NametabIntern(len, start);
  }
  SkipBlank();
  return n;
}

}  // namespace

void NametabInitCharClasses() {
  for (int c = 0; c < 256; ++c) g_char_class[c] = kClassOther;
  for (int c = 'a'; c <= 'z'; ++c) g_char_class[c] = kClassIdStart | kClassIdChar;
  for (int c = 'A'; c <= 'Z'; ++c) g_char_class[c] = kClassIdStart | kClassIdChar;
  for (const char* p = "ABCFabcf"; *p; ++p) g_char_class[int(*p)] |= kClassHexDigit;
  for (const char* p = "DEde"; *p; ++p) g_char_class[int(*p)] |= kClassHexDigit | kClassFloat;
  for (int c = '0'; c <= '9'; ++c)
    g_char_class[c] = kClassIdChar | kClassDigit | kClassHexDigit | kClassFloat;
  g_char_class[int('$')] = kClassIdStart | kClassIdChar;
  g_char_class[int('%')] = kClassIdStart | kClassIdChar;
  g_char_class[int('_')] = kClassIdStart | kClassIdChar;
  g_char_class[int('.')] = kClassIdStart | kClassIdChar | kClassFloat;
  g_char_class[int('-')] = kClassFloat;
}

void NametabAllowAtNames() { g_char_class[int('@')] |= kClassIdStart; }

uint32_t NametabHash(size_t len, const char* text) {
  uint32_t h = 0;
  for (size_t i = 0; i < len; ++i) h = h * 31 + uint32_t(int32_t(static_cast<signed char>(text[i])));
  return h;
}

AsmName* NametabIntern(size_t len, const char* text) { return InternImpl(len, text, true); }
AsmName* NametabInternString(const char* text) { return InternImpl(std::strlen(text), text, true); }
AsmName* NametabInternNoCopy(size_t len, const char* text) { return InternImpl(len, text, false); }
AsmName* NametabInternStringNoCopy(const char* text) {
  return InternImpl(std::strlen(text), text, false);
}

AsmName* NametabLexName() { return LexName(false); }
AsmName* NametabLexNameFolded() { return LexName(true); }

NameScope* NametabNewScopeOf(uint32_t kind, uint32_t bucket_count, NameScope* outer) {
  auto* s = static_cast<NameScope*>(AsmNewZero(sizeof(NameScope)));
  s->kind = kind;
  s->outer = outer;
  s->bucket_count = bucket_count;
  s->buckets = static_cast<NameEntry**>(AsmNewZero(sizeof(NameEntry*) * bucket_count));
  return s;
}

NameScope* NametabNewScope() { return NametabNewScopeOf(kScopeOperation, kOpBuckets, nullptr); }

NameEntry* NametabNewEntry(AsmName* name, NameScope* scope) {
  auto* e = static_cast<NameEntry*>(AsmAlloc(sizeof(NameEntry)));
  std::memset(e, 0, sizeof *e);
  e->name = name;
  if (scope->grows && ++scope->count > scope->bucket_count) GrowScope(scope);
  if (scope->kind == kScopeMacroParams || scope->kind == kScopeLocalLabels) ++name->scoped;
  NameEntry** bucket = &scope->buckets[ScopeBucket(scope, name)];
  g_buckets_used = true;
  e->bucket_next = *bucket;
  *bucket = e;
  if (g_entries_tail) g_entries_tail->order_next = e;
  else g_entries_head = e;
  g_entries_tail = e;
  const char* t = name->text;
  if ((t[0] == '.' && t[1] == '.') || (t[0] == '@' && g_asm_options.vexa_extensions))
    e->flags |= kSymLocal;
  return e;
}

NameEntry* NametabScopeFind(NameScope* scope, AsmName* name) {
  for (NameEntry* e = scope->buckets[ScopeBucket(scope, name)]; e; e = e->bucket_next)
    if (e->name == name) return e;
  return nullptr;
}

NameEntry* NametabFindInScopes(AsmName* name) {
  // Every chain ends in the global scope.
  if (!name->scoped) return NametabScopeFind(&g_global_scope, name);
  for (NameScope* s = g_current_scope; s; s = s->outer)
    if (NameEntry* e = NametabScopeFind(s, name)) return e;
  return nullptr;
}

NameEntry* NametabLookupName(AsmName* name) {
  if (g_asm_options.vexa_extensions && name->text[0] == '@') {
    for (NameScope* s = g_current_scope; s; s = s->outer) {
      if (s->kind != kScopeLocalLabels) continue;
      if (NameEntry* e = NametabScopeFind(s, name)) return e;
      return NametabNewEntry(name, s);
    }
  }
  if (NameEntry* e = NametabFindInScopes(name)) return e;
  return NametabNewEntry(name, &g_global_scope);
}

NameEntry* NametabLookupSymbol(AsmName* name) {
  if (NameEntry* e = NametabScopeFind(&g_section_scope, name)) return e;
  return NametabNewEntry(name, &g_section_scope);
}

NameEntry* NametabFindSection(AsmName* name) { return NametabScopeFind(&g_section_scope, name); }

NameEntry* NametabFindOp(AsmName* name) {
  return g_op_scope ? NametabScopeFind(g_op_scope, name) : nullptr;
}

void NametabUseOpScope() {
  if (!g_op_scope) g_op_scope = NametabNewScope();
}

void NametabDefineOp(const char* text, AsmOpHandler handler, uint32_t flags) {
  AsmName* name = NametabInternString(text);
  NameEntry* e = NametabScopeFind(g_op_scope, name);
  if (!e) e = NametabNewEntry(name, g_op_scope);
  e->kind = kNameOperation;
  e->handler = handler;
  e->op_flags = flags;
  e->op_extra = 0;
}

void NametabDefineOpExtra(const char* text, AsmOpHandler handler, uint32_t extra) {
  NametabDefineOp(text, handler, kOpExtra);
  NametabFindOp(NametabInternString(text))->op_extra = extra;
}

void NametabDefineOpNoCopy(const char* text, AsmOpHandler handler, uint32_t flags) {
  NameEntry* e = NametabNewEntry(NametabInternStringNoCopy(text), g_op_scope);
  e->kind = kNameOperation;
  e->handler = handler;
  e->op_flags = flags;
}

void NametabDefineRegister(const char* text, uint32_t value) {
  NameEntry* e = NametabLookupName(NametabInternString(text));
  e->kind = kNameRegister;
  e->reg = value;
}

void NametabPopScope() {
  if (!g_current_scope || !g_current_scope->outer) AsmInternalCheck("asm_nametab.cpp", __LINE__);
  g_current_scope = g_current_scope->outer;
}

NameEntry* NametabFindLabelAt(AsmSection* section, uint32_t offset) {
  for (uint32_t b = 0; b < g_global_scope.bucket_count; ++b)
    for (NameEntry* e = g_global_scope.buckets[b]; e; e = e->bucket_next)
      if (e->kind == kNameLabel && e->section == section && e->offset == offset) return e;
  return nullptr;
}

void NametabBuildTables() {
  if (g_tables_built) return;
  g_tables_built = true;
  g_op_scope = NametabNewScope();
  if (g_asm_hooks.build_instruction_table) g_asm_hooks.build_instruction_table();
  GnuRegisterDirectives();
  GnuRegisterExtraDirectives();
  CoreRegisterDirectives();
  if (g_asm_hooks.register_directives) g_asm_hooks.register_directives();
  if (g_asm_options.pipe_input) AsmRegisterPipeRefusals();
}

bool NametabTablesBuilt() { return g_tables_built; }

void NametabReset() {
  if (g_name_buckets != g_initial_name_buckets) std::free(g_name_buckets);
  g_name_buckets = g_initial_name_buckets;
  g_name_bucket_count = kNameBuckets;
  g_name_count = 0;
  if (g_short_names_used) {
    std::memset(g_short_names, 0, sizeof g_short_names);
    g_short_names_used = false;
  }
  if (g_buckets_used) {
    std::memset(g_initial_name_buckets, 0, sizeof g_initial_name_buckets);
    std::memset(g_global_buckets, 0, sizeof g_global_buckets);
    std::memset(g_section_buckets, 0, sizeof g_section_buckets);
    g_buckets_used = false;
  }
  for (NameScope* s : {&g_global_scope, &g_section_scope})
    if (s->buckets && s->buckets != g_global_buckets && s->buckets != g_section_buckets) std::free(s->buckets);
  g_global_scope = NameScope{kScopeGlobal, nullptr, kGlobalBuckets, g_global_buckets, true, 0};
  g_section_scope = NameScope{kScopeSection, nullptr, kSectionBuckets, g_section_buckets, true, 0};
  g_current_scope = &g_global_scope;
  g_op_scope = nullptr;
  g_entries_head = g_entries_tail = nullptr;
  g_tables_built = false;
  NametabInitCharClasses();
}

}  // namespace daro
