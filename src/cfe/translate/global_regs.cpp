// Register variables with an asm name, and the file's global register
// variables.
#include "cfe/translate/global_regs.h"

#include "cfe/il/il_decls.h"
#include "cfe/il/il_code.h"
#include "cfe/translate/tran_types.h"
#include "com/driver/errors.h"
#include "com/driver/string_pool.h"
#include "com/ir/be_types.h"
#include "com/ir/betype.h"
#include "pwr/cor/md/mdt_setup.h"

char register_variable_reg(const il_variable* v, int* number) {
  *number = -1;
  if (!v || !(v->flag10 & 0x01)) return 0;
  // Numbers of the register-name table: r0-r31 from 2, f0-f31 from 34,
  // v0-v31 from 66; the others name no register a value can live in.
  const int n = v->byte10;
  if (n >= 2 && n < 34) return *number = n - 2, 'r';
  if (n >= 34 && n < 66) return *number = n - 34, 'f';
  if (n >= 66 && n < 98) return *number = n - 66, 'v';
  return '?';
}

const char* global_register_name(const il_variable* v) {
  if (!v || v->sclass != sc_extern) return nullptr;
  int n;
  const char file = register_variable_reg(v, &n);
  if (file != 'r' && file != 'f' && file != 'v') return nullptr;
  return strpool_printf_file("%c%d", file, n);
}

namespace {

// The reason a global register variable cannot live where it is asked to,
// or nullptr. Only registers every routine preserves can hold a value
// across calls: r14-r30 (r31 may be a routine's frame pointer), f14-f31
// and v20-v31.
const char* refusal(const il_variable* v, char file, int n) {
  if (file != 'r' && file != 'f' && file != 'v') return "the register cannot hold a global register variable";
  if (file == 'r' && (n < 14 || n > 30))
    return "a global register variable needs one of the registers r14-r30, which every routine preserves";
  if (file == 'f' && n < 14)
    return "a global register variable needs one of the registers f14-f31, which every routine preserves";
  if (file == 'v' && n < 20)
    return "a global register variable needs one of the registers v20-v31, which every routine preserves";
  TY* t = tran_type(v->type);
  if (!t) return "the register cannot hold a global register variable";
  const bool floating = t->kind == KIND_SCALAR && BETYPE_Is_Float(TY_BETYPE(t));
  const bool vector = t->kind == KIND_SCALAR && TY_BETYPE(t) == BETYPE_V16;
  const bool integral = (t->kind == KIND_SCALAR && !floating && !vector) || t->kind == KIND_POINTER;
  if (file == 'r' && (!integral || t->size > 8))
    return "a global register variable in a general register must have an integer or pointer type";
  if (file == 'f' && (!floating || t->size > 8))
    return "a global register variable in a floating register must have type float or double";
  if (file == 'v' && !vector) return "a global register variable in a vector register must have a vector type";
  return nullptr;
}

}  // namespace

void tran_global_register_variables(il_scope* file) {
  Clear_Global_Registers();
  for (il_variable* v = file->variables; v; v = v->next) {
    if (v->sclass != sc_extern || !(v->flag10 & 0x01)) continue;
    int n;
    const char reg_file = register_variable_reg(v, &n);
    if (const char* why = refusal(v, reg_file, n)) {
      const int32_t saved = current_src_pos;
      current_src_pos = static_cast<int32_t>(v->header.position.seq);
      Error_At_Current_Pos("%s: %s", v->header.name ? v->header.name : "?", why);
      current_src_pos = saved;
      continue;
    }
    Reserve_Global_Register(global_register_name(v));
  }
}
