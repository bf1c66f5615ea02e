#include "cfe/translate/tran_thunks.h"

#include <cstdint>
#include <cstring>

#include "cfe/il/il_decls.h"
#include "cfe/lower/thunks.h"
#include "cfe/translate/tran_links.h"
#include "cfe/translate/tran_routine_st.h"
#include "com/ir/symtab.h"
#include "cor/cg/emit.h"
#include "cor/output/asm_output.h"
#include "pwr/com/irb/arg_layout.h"

namespace {

bool fits_16(int64_t v) { return v >= -32768 && v <= 32767; }

// %r12 = the word at offset from base.
void load_word(int32_t offset, const char* base) {
  if (fits_16(offset)) {
    print_asm("\tlwz\t%s,%d(%s)\n", "%r12", offset, base);
    return;
  }
  const char* scratch = std::strcmp(base, "%r12") == 0 ? "%r0" : "%r12";
  print_asm("\taddis\t%s,%%r0,%d\n", scratch, offset >> 16);
  print_asm("\tori\t%s,%s,%d\n", scratch, scratch, offset & 0xffff);
  print_asm("\tlwzx\t%s,%s,%s #%d\n", "%r12", base, scratch, offset);
}

void write_thunk(ST* st, const thunk_adjustments& t, const char* target) {
  const char* name = st->name;
  // "this" follows the result's address when the result goes to memory.
  const char* self = Func_Return_Style(st) == 3 ? "%r4" : "%r3";
  const int32_t k = static_cast<int32_t>(t.adjustment);
  if (ST_sclass(st) != SCLASS_STATIC) print_asm("\t.globl\t.%s\n", name);
  print_asm("\t.section\t\".opd\",\"aw\"\n");
  Emit_Func_Descriptor(name);
  Emit_Func_Start_Directives(st);
  Emit_Func_Label_Directives(st);
  if (t.vcall != 0) {
    // The table of the object "this" + k reaches holds the rest; pointers
    // are 32 bits in 64-bit registers.
    load_word(k, self);
    load_word(static_cast<int32_t>(t.vcall), "%r12");
    print_asm("\t%s\t%s,%s,%s\n", "addc", self, self, "%r12");
    print_asm("\trldicl\t%s,%s,0,32\n", self, self);
  }
  if (k != 0) {
    const int32_t m = -k;
    // subic adds the negated immediate: -32768 would need +32768.
    if (m >= -32767 && m <= 32767) {
      print_asm("\tsubic\t%s,%s,%d\n", self, self, m);
    } else {
      print_asm("\taddis\t%s,%%r0,%d\n", "%r12", m >> 16);
      print_asm("\tori\t%s,%s,%d\n", "%r12", "%r12", m & 0xffff);
      print_asm("\tsubfc\t%s,%s,%s # %d\n", self, "%r12", self, m);
    }
  }
  print_asm("\tb\t.%s\n", target);
  print_asm("\t.size\t.%s,.-.%s\n", name, name);
}

}  // namespace

bool write_thunk_text(il_routine* r) {
  const thunk_adjustments* t = thunk_of(r);
  if (!t || t->converts_result) return false;
  ST* st = tran_routine_entity(r, 0);
  ST* target = tran_routine_entity(t->target, 0);
  if (!st || !target) return false;
  // Reached by a branch with the caller's registers: the standard
  // convention.
  target->flags_c |= C_THUNK_TARGET;
  mark_routine(r, trm_translated);
  write_thunk(st, *t, target->name);
  return true;
}
