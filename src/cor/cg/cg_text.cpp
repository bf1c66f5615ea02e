// Instruction and operand text.
#include "cor/cg/cg_text.h"

#include <charconv>
#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "com/driver/errors.h"
#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/tn.h"
#include "cor/cg/cgins.h"
#include "cor/cg/emit.h"
#include "cor/output/asm_output.h"
#include "pwr/cor/md/md.h"
#include "pwr/cor/mop_codes.h"

bool CG_Hex_Immediates;

namespace {

struct Format {
  const char *text;
  int nslots;
  int slots[6];
};

constexpr int R = 5;
const Format formats[57] = {
    {"", 0, {}},
    {"%s\t%s", 1, {R}},
    {"%s\t%s", 1, {R}},
    {"%s\t%s,%s", 2, {R, 0}},
    {"%s\t%s,%s,%s", 3, {R, 0, 1}},
    {"%s\t%s,%s,%s", 3, {R, 1, 0}},
    {"%s\t%s,0,%s", 2, {R, 0}},
    {"%s\t%s,%s,%s", 3, {R, 0, 1}},
    {"%s\t%s,%s,%s,%s", 4, {R, 0, 1, 2}},
    {"%s\t%s,%s,%s,%s,%s", 5, {R, 0, 1, 2, 3}},
    {"%s\t%s,%s,%s,%s,%s,%s", 6, {R, 0, 1, 2, 3, 4}},
    {"%s\t%s,%s(%s)", 3, {R, 1, 0}},
    {"%s\t%s,%s,%s", 3, {0, 1, 2}},
    {"%s\t%s,%s,%s", 3, {0, 2, 1}},
    {"%s\t%s,%s(%s)", 3, {0, 2, 1}},
    {"%s", 0, {}},
    {"%s\t%s", 1, {0}},
    {"%s\t%s,%s", 2, {0, 1}},
    {"%s\t%s,%s", 2, {1, 0}},
    {"%s\t%s,%%r2", 1, {R}},
    {"%s\t31,%%r0,%%r0\t# __builtin_stop", 0, {}},
    {"%s\t31,%%r1,%%r1\t# __builtin_snpause", 0, {}},
    {"%s\t%%r1,%%r1,%%r1\t# cctpl", 0, {}},
    {"%s\t%%r2,%%r2,%%r2\t# cctpm", 0, {}},
    {"%s\t%%r3,%%r3,%%r3\t# cctph", 0, {}},
    {"%s\t%%r28,%%r28,%%r28\t# db8cyc", 0, {}},
    {"%s\t%%r29,%%r29,%%r29\t# db10cyc", 0, {}},
    {"%s\t%%r30,%%r30,%%r30\t# db12cyc", 0, {}},
    {"%s\t%%r31,%%r31,%%r31\t# db16cyc", 0, {}},
    {"%s\t%s,%s,%s,%s", 4, {R, 0, 1, 2}},
    {"%s\t%s", 2, {0, R}},
    {"%s\t%s,%s", 2, {1, 2}},
    {"%s\t%s,%s,%s", 3, {0, 1, 2}},
    {"%s\t%s,%s,%s", 3, {1, 2, 3}},
    {"%s\t%s,%s,%s", 3, {1, 2, 3}},
    {"%s\t%s,%s,%s", 3, {2, 3, 4}},
    {"%s\t%s,%s,%s,%s,%s,%s", 5, {0, 1, 2, 3, 4}},
    {"%s\t%s,%s,%s,%s", 4, {0, 1, 2, 3}},
    {"%s\t%s,%s,%s", 4, {R, 1, 2, 0}},
    {"%s\t%s,%s,%s,%s,%s", 6, {R, 1, 2, 3, 4, 0}},
    {"%s\t%s,%s,%s,%s", 5, {R, 1, 2, 3, 0}},
    {"%s\t%s,%s,%s,%s", 5, {R, 0, 1, 2, 3}},
    {"%s\t0,0,0", 1, {0}},
    {"%s\t%s,%s,width=%s,ofst=%s", 4, {R, 0, 1, 2}},
    {"%s%s:", 1, {0}},
    {"%s\t%s,%s,%s", 5, {0, 1, 2, 3, 4}},
    {"%s\t%s,%s,%s", 5, {R, 0, 1, 2, 3}},
    {"%s\t%s,%s,%s,0", 3, {R, 0, 0}},
    {"%s", 0, {}},
    {"%s %s,%s,%s,%s,%s,%s", 6, {0, 1, 2, 3, 4, 5}},
    {"%s\t%%r%s, %s, 0", 2, {0, 1}},
    {"%s\t%%f%s, %s", 2, {0, 1}},
    {"%s\t%%v%s, %s, %s, 0", 3, {0, 1, 1}},
    {"%s\t%s,%s,%s", 3, {1, 0, 2}},
    {"%s\t%s,%s,%s,32", 3, {R, 0, 1}},
    {"%s\t%%cr%s,%s", 2, {0, 1}},
    {"%s\t%s,63", 2, {R, 0}},
};

const char *const generic_formats[7] = {
    "%s", "%-8s\t%s <= []", "%-8s\t%s <= [%s]", "%-8s\t%s <= [%s,%s]", "%-8s\t%s <= [%s,%s,%s]",
    "%-8s\t%s <= [%s,%s,%s,%s]", "%-8s\t%s <= [%s,%s,%s,%s,%s]",
};

struct Text_Row {
  int format;
  unsigned signed_mask;
  bool present;
};

const Text_Row &text_row(int opcode) {
  static Text_Row rows[MD_LAST_OPCODE + 1];
  static bool built;
  if (!built) {
    built = true;
#define MOP_TEXT(op, fmt, mask) rows[op] = Text_Row{fmt, mask, true};
#include "pwr/cor/mop_text.def"
#undef MOP_TEXT
  }
  static const Text_Row none{};
  return opcode >= 0 && opcode <= MD_LAST_OPCODE ? rows[opcode] : none;
}

void append_number(std::string &out, int32_t v) {
  char buf[32];
  char *end;
  if (CG_Hex_Immediates && v >= 0) {
    buf[0] = '0';
    buf[1] = 'x';
    end = std::to_chars(buf + 2, buf + sizeof buf, (unsigned)v, 16).ptr;
  } else {
    end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  }
  out.append(buf, end);
}

std::string reg_text(int reg) {
  const char *name = reg > 0 ? Reg_Name(reg) : nullptr;
  if (!name) return "%r?";
  if (name[0] == 'c' && name[1] >= '0' && name[1] <= '7' && !name[2]) return std::string(1, name[1]);
  return std::string("%") + name;
}

// Nearly every operand of every line of assembly is a register: each
// register's text is made once.
void append_reg_name(std::string &out, int reg) {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> t;
    for (int r = 0; r <= MD_REG_COUNT; ++r) t.push_back(reg_text(r));
    return t;
  }();
  if (reg >= 0 && reg <= MD_REG_COUNT) out += texts[(size_t)reg];
  else out += reg_text(reg);
}

std::string tn_listing(const TN *tn, int reg, int mode, const char *part) {
  std::string s = "TN" + std::to_string(tn->number) + part;
  if (mode == TEXT_LISTING_REGS && reg > 0) {
    s += "<<";
    s += Reg_Name(reg);
    if (Reg_Row(reg).ncomponents > 1) s += ":" + std::to_string(Reg_Row(reg).ncomponents);
    s += ">>";
  }
  return s;
}

std::string vformat(const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  va_list copy;
  va_copy(copy, ap);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string out(n > 0 ? (size_t)n : 0, '\0');
  if (n > 0) std::vsnprintf(out.data(), (size_t)n + 1, format, ap);
  va_end(ap);
  return out;
}

}  // namespace

int CGINS_Operand_Reg(const CGINS *cg, int i) {
  if (cg->regs[i]) return cg->regs[i];
  const TN *tn = i == 5 ? cg->ins->result : (i < cg->ins->count ? cg->ins->ops[i] : nullptr);
  if (tn && (tn->flags & TN_PARM) && !(tn->flags & TN_LIT) && tn->reg > 0) return tn->reg;
  return 0;
}

namespace {

// Operand and result text are appended to the line being built: an
// instruction's text is made for every line of assembly, and strings of
// their own per operand were most of its cost.
void append_symbol(std::string &out, const TN *tn, bool low, bool high) {
  out += tn->sym;
  if (low) out += "@l";
  else if (high) out += "@ha";
}

void append_operand(std::string &out, int i, int mode, const CGINS *cg) {
  const TN *tn = i < cg->ins->count ? cg->ins->ops[i] : nullptr;
  if (!tn) {
    out += "<null>";
    return;
  }
  bool high = cg->part_flags & (CGP_HIGH_OPND << i);
  bool low = cg->part_flags & (CGP_LOW_OPND << i);
  int op = cg->ins->opcode;
  if (mode == TEXT_ASM) {
    if (!(tn->flags & TN_LIT)) return append_reg_name(out, CGINS_Operand_Reg(cg, i));
    if (!(tn->flags & TN_HAS_VALUE)) return append_symbol(out, tn, low, high);
    int32_t v = tn->value;
    if (low) {
      v &= 0xffff;
    } else if (high) {
      int32_t before = v;
      v = (v >> 16) & 0xffff;
      if ((before & 0x8000) && op != MOP_oriu && op != MOP_xoriu) v = (v + 1) & 0xffff;
    }
    const Text_Row &row = text_row(op);
    if ((v & 0x8000) && row.present && (row.signed_mask & (1u << i))) v = (int32_t)((uint32_t)v | 0xffff0000u);
    return append_number(out, v);
  }
  if ((tn->flags & TN_LIT) && (tn->flags & TN_HAS_VALUE) &&
      (op == MOP_label || ((op == MOP_bc || op == MOP_bcctrnz) && i == 3) || (op == MOP_b && i == 0))) {
    out += "<tmp_label_" + std::to_string(tn->value) + ">";
    return;
  }
  if (tn->flags & TN_LIT) {
    if (!(tn->flags & TN_HAS_VALUE)) return append_symbol(out, tn, low, high);
    int32_t v = tn->value;
    if (low) v &= 0xffff;
    else if (high) v = (v >> 16) & 0xffff;
    return append_number(out, v);
  }
  out += tn_listing(tn, CGINS_Operand_Reg(cg, i), mode, high ? "H" : low ? "L" : "");
}

void append_result(std::string &out, const CGINS *cg, int mode) {
  const TN *tn = cg->ins->result;
  if (mode == TEXT_ASM) return append_reg_name(out, CGINS_Operand_Reg(cg, 5));
  if (!tn) {
    out += "<null>";
    return;
  }
  if (tn->flags & TN_LIT) {
    if (tn->flags & TN_HAS_VALUE) out += vformat("0x%x", (unsigned)tn->value);
    else out += tn->sym;
    return;
  }
  bool high = cg->part_flags & CGP_HIGH_RESULT;
  bool low = cg->part_flags & CGP_LOW_RESULT;
  if (tn->flags & TN_DUMMY) out += '$';
  out += tn_listing(tn, CGINS_Operand_Reg(cg, 5), mode, high ? "H" : low ? "L" : "");
}

// What fills an argument of an instruction format after the mnemonic.
enum : signed char { SLOT_RESULT = -1, SLOT_EMPTY = -2, SLOT_NONE = -3 };

// Fills the instruction formats' own printf subset (%s, %-8s and %%):
// argument 0 is the mnemonic, argument k + 1 what slot[k] names (an
// operand's index, the result, "<Empty>" or "?").
void fill_format(std::string &out, const char *format, const char *name, const signed char slot[6], int mode,
                 const CGINS *cg) {
  int next = 0;
  for (const char *p = format;;) {
    // The formats are a few characters between directives: a scan of their
    // own costs less than the library's search and length calls.
    const char *mark = p;
    while (*mark && *mark != '%') ++mark;
    out.append(p, size_t(mark - p));
    if (!*mark) return;
    if (mark[1] == '%') {
      out += '%';
      p = mark + 2;
      continue;
    }
    const bool padded = mark[1] == '-' && mark[2] == '8' && mark[3] == 's';
    const size_t before = out.size();
    const int arg = next < 7 ? next++ : 7;
    if (arg == 0) {
      out += name;
    } else if (arg < 7) {
      const signed char what = slot[arg - 1];
      if (what >= 0) append_operand(out, what, mode, cg);
      else if (what == SLOT_RESULT) append_result(out, cg, mode);
      else out += what == SLOT_EMPTY ? "<Empty>" : "?";
    }
    const size_t length = out.size() - before;
    if (padded && length < 8) out.append(8 - length, ' ');
    p = mark + (padded ? 4 : 2);
  }
}

}  // namespace

std::string Operand_Text(int i, int mode, const CGINS *cg) {
  std::string out;
  append_operand(out, i, mode, cg);
  return out;
}

std::string Result_Operand_Text(const CGINS *cg, int mode) {
  std::string out;
  append_result(out, cg, mode);
  return out;
}

void Append_CGINS_Text(std::string &out, const CGINS *cg, int mode) {
  const INS *ins = cg->ins;
  const Op_Desc *d = Op_Desc_Valid(ins->opcode) ? Op_Desc_Of(ins->opcode) : nullptr;
  const Text_Row &row = text_row(ins->opcode);
  // Slots no operand fills read "<Empty>" inside the format's slots and
  // "?" past them; only the first slot past the operands takes the result.
  signed char slot[6] = {SLOT_NONE, SLOT_NONE, SLOT_NONE, SLOT_NONE, SLOT_NONE, SLOT_NONE};
  const char *format;
  const char *name;
  if (d && row.present) {
    name = d->mnemonic && d->mnemonic[0] ? d->mnemonic : d->name;
    const Format &f = formats[row.format];
    format = f.text;
    bool result_done = false;
    for (int k = 0; k < f.nslots && k < 6; ++k) {
      int index = f.slots[k];
      if (index < ins->count) {
        slot[k] = (signed char)index;
      } else if (!result_done) {
        slot[k] = SLOT_RESULT;
        result_done = true;
      } else {
        slot[k] = SLOT_EMPTY;
      }
    }
  } else {
    name = Op_Name(ins->opcode);
    int n = ins->count > 5 ? 5 : ins->count;
    format = generic_formats[n + 1];
    slot[0] = SLOT_RESULT;
    for (int k = 0; k < n; ++k) slot[k + 1] = (signed char)k;
  }
  fill_format(out, format, name, slot, mode, cg);
  if (mode != TEXT_ASM && ins->result && (ins->result->flags & TN_DUMMY) && !(ins->result->flags & TN_LIT))
    out += "\t--> $TN" + std::to_string(ins->result->number);
}

const char *CGINS_Text(const CGINS *cg, int mode) {
  static std::string line;
  line.clear();
  Append_CGINS_Text(line, cg, mode);
  return line.c_str();
}

bool Write_CGINS_Line(const CGINS *cg) {
  static std::string line;
  line.assign(1, '\t');
  Append_CGINS_Text(line, cg, TEXT_ASM);
  const bool comment = line.size() > 1 && line[1] == '#';
  line += '\n';
  print_asm_text(line.data(), line.size());
  return !comment;
}

void Emit_CGINS(const CGINS *cg) {
  Write_CGINS_Line(cg);
  Note_Instruction_Written();
}

void Print_CGINS(std::FILE *f, const CGINS *cg, int mode) {
  if (mode != TEXT_LISTING) std::fprintf(f, "%c%5d  ", (cg->part_flags & 0x4000000) ? 'S' : ' ', cg->seq);
  std::fprintf(f, "<cg %02d:%04d>\t%s\n", 0, cg->line, CGINS_Text(cg, mode));
}

void Print_CG_BB(std::FILE *f, BB *bb, int mode) {
  std::fprintf(f, "BB:%d:\n", bb->number ? bb->number : -1);
  for (CGINS *c = bb->cg_first; c; c = c->next) Print_CGINS(f, c, mode);
  std::fprintf(f, "\n");
}

// Every name's first row is a single register: the machine description's
// table answers.
int find_reg_named(const char *name) {
  if (int r = Reg_By_Name(name)) return r;
  Internal_Error("find_reg_named: no reg named \"%s\" found", name);
}
