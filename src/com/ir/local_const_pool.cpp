// A routine's local constant block.
#include "com/ir/local_const_pool.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "com/driver/context.h"
#include "com/driver/errors.h"
#include "com/ir/be_types.h"
#include "com/ir/pu_ir.h"
#include "com/ir/sections.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"

namespace {

// Both arguments reach SET_ERROR_SITE before the Internal_Error call that follows, so callers pass
// their own __LINE__ and the report names the failing check, not this helper.
void site(int line) { SET_ERROR_SITE("local_const_pool", line); }

// Integer division makes this work for an alignment that is not a power of two: v=5, a=8 gives
// (5+7)/8*8 = 8. An alignment of 0 or 1 returns v unchanged, which also keeps zero out of the
// division.
int32_t round_up(int32_t v, int32_t a) { return a > 1 ? (v + a - 1) / a * a : v; }

}  // namespace

int NextPwr2(uint32_t n) {
  if (n == 0) {
    site(__LINE__);
    Internal_Error("zero passed to NextPwr2");
    return 0;
  }
  if (n > 0x80000000u) {
    site(__LINE__);
    Internal_Error("to big to round in NextPwr2");
    return 31;
  }
  // k walks down from bit 31 to the highest set bit; the zero check above guarantees the loop
  // ends. A bit left below it means rounding up: 24 has k=4 and 24&23 = 16, so 5, while 16 gives
  // 16&15 = 0 and stays 4.
  int k = 31;
  while (!(n >> k)) --k;
  return (n & (n - 1)) ? k + 1 : k;
}

void EmitLocalConst(ST *c) {
  if (!c->base) {
    site(__LINE__);
    Internal_Error("NULL locST in EmitLocalConst");
    return;
  }
  TY *t = c->ty;
  if (!t) {
    site(__LINE__);
    Internal_Error("NULL TY in EmitLocalConst");
    return;
  }
  std::FILE *f = Asm_Data_Stream();
  const char *name = c->base->name;
  std::fprintf(f, "\t.align\t%ld\n", (long)NextPwr2(t->align > 0 ? (uint32_t)t->align : 1u));
  std::fprintf(f, "%s: \n", name);
  if (t->size != 0) std::fprintf(f, "\t.size\t%s,%d\t\n", name, (int)t->size);
  std::fprintf(f, "\t%s\t%s,%s\t\n", ".type", name, "@object");
  // A scalar's `name` holds the raw bytes of a TCON, not text, and csz must equal its size for the
  // branch to apply. Copying with memcpy avoids relying on the alignment of those bytes.
  if (t->kind == KIND_SCALAR && c->csz == (int32_t)sizeof(TCON)) {
    TCON v;
    std::memcpy(&v, c->name, sizeof v);
    Targ_Emit_Const(v, c->ofst);
  } else if (t->kind == KIND_ARRAY) {
    Emit_Ascii(c->ofst, reinterpret_cast<const unsigned char *>(c->name), t->size);
  } else {
    site(__LINE__);
    Internal_Error("EmitLocalConst:  strange constant");
  }
}

void Emit_Local_Const_Block() {
  // The list is kept newest first; the block follows the order of placing.
  std::vector<ST *> list;
  // Inserting at the front turns the newest-first chain into placing order, which both the size
  // sum and the emission below use.
  for (ST_Chain *l = PU().cpool_syms; l; l = l->next) list.insert(list.begin(), l->st);
  int32_t total = 0;
  for (ST *c : list) {
    if (!c->ty) {
      site(__LINE__);
      Internal_Error("NULL TY in EmitLocalConst");
      return;
    }
    // Padding counts towards the total: a 4-byte constant followed by an 8-byte one aligned to 8
    // gives 4, then 8+8 = 16. The .align that EmitLocalConst writes before each constant produces
    // the matching gap.
    total = round_up(total, c->ty->align > 0 ? c->ty->align : 1) + c->ty->size;
  }
  if (total != 0) {
    std::FILE *f = Asm_Data_Stream();
    const char *routine = Cur_PU_Name() ? Cur_PU_Name() : "";
    const std::string name = std::string("..Lchpool.") + routine;
    const char *pool = name.c_str();
    std::fprintf(f, "\t%s\n", Seg_Section_Name(10, nullptr));
    std::fprintf(f, "# %s local const block of %d bytes\n", routine, (int)total);
    std::fprintf(f, "\t.align\t%ld\n", (long)NextPwr2((uint32_t)total));
    std::fprintf(f, "%s:\t\t#common hi base\n", pool);
    std::fprintf(f, "\t.size\t%s,%d\n", pool, (int)total);
    std::fprintf(f, "\t%s\t%s,%s\n", ".type", pool, "@object");
    for (ST *c : list) EmitLocalConst(c);
  }
  PU().cpool_syms = nullptr;
}
