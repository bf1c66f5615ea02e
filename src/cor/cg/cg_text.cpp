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

// The tables of instruction text are made on the first line; their
// readers are inline, their makers are not.
Text_Row text_rows[MD_LAST_OPCODE + 1];
bool text_rows_built;

[[gnu::noinline]] void build_text_rows() {
  text_rows_built = true;
#define MOP_TEXT(op, fmt, mask) text_rows[op] = Text_Row{fmt, mask, true};
#include "pwr/cor/mop_text.def"
#undef MOP_TEXT
}

inline const Text_Row &text_row(int opcode) {
  if (!text_rows_built) build_text_rows();
  static const Text_Row none{};
  return opcode >= 0 && opcode <= MD_LAST_OPCODE ? text_rows[opcode] : none;
}

// Where an instruction's text goes: a string (the listings and the
// general path) or the fixed buffer of one assembly line. The line buffer
// is written without a length check per byte and says when the text did
// not fit, so that the line is made again in a string: an instruction's
// text is made for every line of assembly, and the string's checks and
// library calls per piece were most of its cost.
// A register's text, made once: nearly every operand of every line of
// assembly is a register.
struct Reg_Text {
  char text[15];
  unsigned char length;
};

struct String_Text {
  std::string &s;
  void put_reg(const Reg_Text &r) { s.append(r.text, r.length); }
  void put(char c) { s += c; }
  void put(const char *t, size_t n) { s.append(t, n); }
  void put(const char *t) { s += t; }
  size_t size() const { return s.size(); }
  void pad(size_t n) { s.append(n, ' '); }
};

struct Line_Text {
  char *p;
  char *end;  // the last byte is kept for the NUL
  char *begin;
  bool overflow = false;
  // The whole array is copied: one move instead of a library call.
  void put_reg(const Reg_Text &r) {
    if (size_t(end - p) >= sizeof r.text) {
      std::memcpy(p, r.text, sizeof r.text);
      p += r.length;
    } else {
      put(r.text, r.length);
    }
  }
  void put(char c) {
    if (p < end) *p++ = c;
    else overflow = true;
  }
  void put(const char *t, size_t n) {
    if (n > size_t(end - p)) {
      overflow = true;
    } else if (n <= 8) {
      // The pieces between operands are a character or two.
      for (size_t i = 0; i < n; ++i) p[i] = t[i];
      p += n;
    } else {
      std::memcpy(p, t, n);
      p += n;
    }
  }
  void put(const char *t) {
    while (*t) put(*t++);
  }
  size_t size() const { return size_t(p - begin); }
  void pad(size_t n) {
    while (n--) put(' ');
  }
};

template <class Out>
void append_number(Out &out, int32_t v) {
  char buf[32];
  char *end;
  if (CG_Hex_Immediates && v >= 0) {
    buf[0] = '0';
    buf[1] = 'x';
    end = std::to_chars(buf + 2, buf + sizeof buf, (unsigned)v, 16).ptr;
  } else {
    end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  }
  out.put(buf, size_t(end - buf));
}

std::string reg_text(int reg) {
  const char *name = reg > 0 ? Reg_Name(reg) : nullptr;
  if (!name) return "%r?";
  if (name[0] == 'c' && name[1] >= '0' && name[1] <= '7' && !name[2]) return std::string(1, name[1]);
  return std::string("%") + name;
}

Reg_Text reg_texts[MD_REG_COUNT + 1];
bool reg_texts_built;

[[gnu::noinline]] void build_reg_texts() {
  reg_texts_built = true;
  for (int r = 0; r <= MD_REG_COUNT; ++r) {
    const std::string t = reg_text(r);
    if (t.size() > sizeof reg_texts[r].text) Internal_Error("register name %s too long", t.c_str());
    std::memcpy(reg_texts[r].text, t.data(), t.size());
    reg_texts[r].length = (unsigned char)t.size();
  }
}

template <class Out>
inline void append_reg_name(Out &out, int reg) {
  if (reg >= 0 && reg <= MD_REG_COUNT) {
    if (!reg_texts_built) build_reg_texts();
    out.put_reg(reg_texts[reg]);
  } else {
    const std::string t = reg_text(reg);
    out.put(t.data(), t.size());
  }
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
template <class Out>
void append_symbol(Out &out, const TN *tn, bool low, bool high) {
  out.put(tn->sym);
  if (low) out.put("@l", 2);
  else if (high) out.put("@ha", 3);
}

template <class Out>
void append_operand(Out &out, int i, int mode, const CGINS *cg) {
  const TN *tn = i < cg->ins->count ? cg->ins->ops[i] : nullptr;
  if (!tn) {
    out.put("<null>", 6);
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
    const std::string label = "<tmp_label_" + std::to_string(tn->value) + ">";
    out.put(label.data(), label.size());
    return;
  }
  if (tn->flags & TN_LIT) {
    if (!(tn->flags & TN_HAS_VALUE)) return append_symbol(out, tn, low, high);
    int32_t v = tn->value;
    if (low) v &= 0xffff;
    else if (high) v = (v >> 16) & 0xffff;
    return append_number(out, v);
  }
  const std::string listing = tn_listing(tn, CGINS_Operand_Reg(cg, i), mode, high ? "H" : low ? "L" : "");
  out.put(listing.data(), listing.size());
}

template <class Out>
void append_result(Out &out, const CGINS *cg, int mode) {
  const TN *tn = cg->ins->result;
  if (mode == TEXT_ASM) return append_reg_name(out, CGINS_Operand_Reg(cg, 5));
  if (!tn) {
    out.put("<null>", 6);
    return;
  }
  if (tn->flags & TN_LIT) {
    if (tn->flags & TN_HAS_VALUE) {
      const std::string value = vformat("0x%x", (unsigned)tn->value);
      out.put(value.data(), value.size());
    } else {
      out.put(tn->sym);
    }
    return;
  }
  bool high = cg->part_flags & CGP_HIGH_RESULT;
  bool low = cg->part_flags & CGP_LOW_RESULT;
  if (tn->flags & TN_DUMMY) out.put('$');
  const std::string listing = tn_listing(tn, CGINS_Operand_Reg(cg, 5), mode, high ? "H" : low ? "L" : "");
  out.put(listing.data(), listing.size());
}

// What fills an argument of an instruction format after the mnemonic.
enum : signed char { SLOT_RESULT = -1, SLOT_EMPTY = -2, SLOT_NONE = -3 };

// An instruction format taken apart once: the literal text before each
// directive of the formats' own printf subset (%s, %-8s and %%) and what
// the directive prints. Scanning the format again on every line was most
// of the cost of a line's text.
struct Format_Piece {
  unsigned short text;  // the literal's offset in the format's text
  unsigned char length;
  signed char arg;      // 0 the mnemonic, k + 1 slot k - 1, 7 nothing; -1 the end
  bool padded;          // %-8s
};

// Plain arrays, so that the table needs no guarded construction.
struct Split_Format {
  char literal[64];
  Format_Piece pieces[9];
};

constexpr int formats_count = int(sizeof formats / sizeof formats[0]);
constexpr int generic_count = int(sizeof generic_formats / sizeof generic_formats[0]);

void split(Split_Format &f, const char *format) {
  int count = 0;
  int next = 0;
  size_t start = 0;
  size_t length = 0;
  for (const char *p = format;;) {
    if (length == sizeof f.literal) Internal_Error("instruction format \"%s\" is too long", format);
    if (*p && *p != '%') {
      f.literal[length++] = *p++;
      continue;
    }
    if (*p == '%' && p[1] == '%') {
      f.literal[length++] = '%';
      p += 2;
      continue;
    }
    if (count == 9) Internal_Error("instruction format \"%s\" has too many directives", format);
    Format_Piece &piece = f.pieces[count++];
    piece.text = (unsigned short)start;
    piece.length = (unsigned char)(length - start);
    start = length;
    if (!*p) {
      piece.arg = -1;
      piece.padded = false;
      return;
    }
    piece.padded = p[1] == '-' && p[2] == '8' && p[3] == 's';
    piece.arg = (signed char)(next < 7 ? next++ : 7);
    p += piece.padded ? 4 : 2;
  }
}

// The machine formats' index, then the generic ones by operand count + 1.
Split_Format split_formats[formats_count + generic_count];
bool split_formats_built;

[[gnu::noinline]] void build_split_formats() {
  split_formats_built = true;
  for (int i = 0; i < formats_count; ++i) split(split_formats[i], formats[i].text);
  for (int i = 0; i < generic_count; ++i) split(split_formats[formats_count + i], generic_formats[i]);
}

inline const Split_Format &split_format(int index) {
  if (!split_formats_built) build_split_formats();
  return split_formats[index];
}

// Argument 0 is the mnemonic, argument k + 1 what slot[k] names (an
// operand's index, the result, "<Empty>" or "?").
template <class Out>
void fill_format(Out &out, const Split_Format &f, const char *name, size_t name_length, const signed char slot[6],
                 int mode, const CGINS *cg) {
  for (const Format_Piece *piece = f.pieces;; ++piece) {
    out.put(f.literal + piece->text, piece->length);
    if (piece->arg < 0) return;
    const size_t before = piece->padded ? out.size() : 0;
    if (piece->arg == 0) {
      out.put(name, name_length);
    } else if (piece->arg < 7) {
      const signed char what = slot[piece->arg - 1];
      if (what >= 0) append_operand(out, what, mode, cg);
      else if (what == SLOT_RESULT) append_result(out, cg, mode);
      else out.put(what == SLOT_EMPTY ? "<Empty>" : "?");
    }
    if (piece->padded) {
      const size_t length = out.size() - before;
      if (length < 8) out.pad(8 - length);
    }
  }
}

// A mnemonic's length by opcode, measured again only when the opcode's
// name is another text.
size_t name_length(int opcode, const char *name) {
  struct Known {
    const char *name;
    size_t length;
  };
  static Known known[MD_LAST_OPCODE + 1];
  if (opcode < 0 || opcode > MD_LAST_OPCODE) return std::strlen(name);
  Known &k = known[opcode];
  if (k.name != name) k = Known{name, std::strlen(name)};
  return k.length;
}

template <class Out>
void append_text(Out &out, const CGINS *cg, int mode) {
  const INS *ins = cg->ins;
  const Op_Desc *d = Op_Desc_Valid(ins->opcode) ? Op_Desc_Of(ins->opcode) : nullptr;
  const Text_Row &row = text_row(ins->opcode);
  // Slots no operand fills read "<Empty>" inside the format's slots and
  // "?" past them; only the first slot past the operands takes the result.
  signed char slot[6] = {SLOT_NONE, SLOT_NONE, SLOT_NONE, SLOT_NONE, SLOT_NONE, SLOT_NONE};
  int format;
  const char *name;
  if (d && row.present) {
    name = d->mnemonic && d->mnemonic[0] ? d->mnemonic : d->name;
    const Format &f = formats[row.format];
    format = row.format;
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
    format = formats_count + n + 1;
    slot[0] = SLOT_RESULT;
    for (int k = 0; k < n; ++k) slot[k + 1] = (signed char)k;
  }
  fill_format(out, split_format(format), name, name_length(ins->opcode, name), slot, mode, cg);
  if (mode != TEXT_ASM && ins->result && (ins->result->flags & TN_DUMMY) && !(ins->result->flags & TN_LIT)) {
    const std::string dummy = "\t--> $TN" + std::to_string(ins->result->number);
    out.put(dummy.data(), dummy.size());
  }
}

}  // namespace

std::string Operand_Text(int i, int mode, const CGINS *cg) {
  std::string out;
  String_Text text{out};
  append_operand(text, i, mode, cg);
  return out;
}

std::string Result_Operand_Text(const CGINS *cg, int mode) {
  std::string out;
  String_Text text{out};
  append_result(text, cg, mode);
  return out;
}

void Append_CGINS_Text(std::string &out, const CGINS *cg, int mode) {
  String_Text text{out};
  append_text(text, cg, mode);
}

const char *CGINS_Text(const CGINS *cg, int mode) {
  static std::string line;
  line.clear();
  Append_CGINS_Text(line, cg, mode);
  return line.c_str();
}

bool Write_CGINS_Line(const CGINS *cg) {
  // Nearly every line fits the buffer; one with a long symbol is made
  // again in a string.
  char buffer[512];
  buffer[0] = '\t';
  Line_Text text{buffer + 1, buffer + sizeof buffer - 2, buffer + 1};
  append_text(text, cg, TEXT_ASM);
  if (!text.overflow) {
    const bool comment = text.p > buffer + 1 && buffer[1] == '#';
    *text.p++ = '\n';
    *text.p = 0;
    print_asm_text(buffer, size_t(text.p - buffer));
    return !comment;
  }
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
