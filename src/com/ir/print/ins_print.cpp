/*
 * Prints the intermediate code as text: operands (TN), instructions (INS, linked by INSCH) and
 * basic blocks (BB). Text is mostly built in a std::string by small helpers and then written in
 * one go; ins_line is the common core for instruction lists, single instructions and the definer
 * shown on a TN line. Dump_All_BBs walks the blocks, printing a header and the instruction list
 * for each. Trace flags decide how much detail appears, and optional hooks from
 * Install_Dump_Services supply register names and global operand information. Most output goes to
 * the trace stream, but some header parts go to stdout, so the order of flushes matters.
 */
#include "com/ir/print/ins_print.h"

#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "com/driver/context.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/be_types.h"
#include "com/ir/bitvec.h"
#include "com/ir/opcodes.h"
#include "com/ir/print/print_util.h"
#include "com/ir/print/tree_print.h"
#include "com/ir/pu_ir.h"
#include "com/ir/src_pos.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"

namespace {

// Each hook is tested before use, so dumping also works before anything is installed, with plain
// register numbers and no global operand section.
Dump_Services services;
// Makes the key to the flag letters appear once, before the first block header printed with detail
// on.
bool detail_key_printed;


// The sense is inverted: setting the flag removes detail. It drops flag letters, alias lists and
// branch frequencies, and makes block headers print the local symbols instead.
bool detail_off() { return Query_Trace_Flag(-6, 144) != 0; }

void write(std::FILE *f, const std::string &s) { std::fwrite(s.data(), 1, s.size(), f); }

// A literal carries either a number or a symbol, and TN_HAS_VALUE tells which. This test and the
// next split the TN_LIT operands between them.
bool is_value_literal(const TN *tn) { return (tn->flags & TN_LIT) && (tn->flags & TN_HAS_VALUE); }
bool is_symbol_literal(const TN *tn) { return (tn->flags & TN_LIT) && !(tn->flags & TN_HAS_VALUE); }

const char *reg_name(int reg) {
  if (services.reg_name) return services.reg_name(reg);
  // Four rotating buffers let several fallback names be alive at once; the fifth call reuses the
  // first.
  static char bufs[4][16];
  static unsigned next;
  char *b = bufs[next++ & 3];
  std::snprintf(b, sizeof bufs[0], "r%d", reg);
  return b;
}

int reg_count(int reg) { return services.reg_count ? services.reg_count(reg) : 1; }

// Register 5 without hooks prints as <<r5>>. A count appears only from 2 upwards, so a pair
// starting there would read <<r5:2>> under the same naming.
void reg_suffix(std::string &s, const TN *tn) {
  s += "<<";
  s += reg_name(tn->reg);
  int n = reg_count(tn->reg);
  if (n >= 2) Append_Format(s, ":%d", n);
  s += ">>";
}

// Letters come out in table order, not bit order. Since v and P each stand for two flags, their
// position among the other letters can help tell them apart. With no listed flag set the result is
// an empty pair of brackets.
void flag_letters(std::string &s, const TN *tn) {
  static const struct {
    uint32_t bit;
    char letter;
  } letters[] = {
      {TN_VECTOR, 'v'},       {TN_FIXED_REG, 'F'},  {TN_PARTIAL_WRITE, 'p'}, {TN_WRITE_HAZARD, 'h'},
      {TN_DESTROYED, 'd'},    {TN_LIT, 'I'},        {TN_HAS_VALUE, 'V'},     {TN_LIT_WILL_RESOLVE, 'R'},
      {TN_LOAD, 'L'},         {TN_STORE, 'S'},      {TN_VOLATILE, 'v'},      {TN_UNALIGNED, 'u'},
      {TN_INVARIANT, 'i'},    {TN_IS_FIXED_LOC, 'x'}, {TN_ARG, 'a'},         {TN_CALL, 'c'},
      {TN_RADICAL, 'r'},      {TN_PARM, 'P'},       {TN_XTN, 'X'},           {TN_FLOAT, 'f'},
      {TN_SWITCHVAR, 'z'},    {TN_PURIFYSW, 'P'},
  };
  s += '[';
  for (const auto &l : letters)
    if (tn->flags & l.bit) s += l.letter;
  s += ']';
}

std::string tn_name(const TN *tn) {
  std::string s;
  if (!tn) return "(nil)";
  if (is_value_literal(tn)) {
    Append_Format(s, "%lld", (long long)(int64_t)tn->value);
    return s;
  }
  if (is_symbol_literal(tn)) {
    // The limit of 1021 characters plus two quotes and the terminator exactly fills the 1024-byte
    // buffers of Sprint_TN.
    Append_Format(s, "\"%.1021s\"", tn->sym ? tn->sym : "");
    return s;
  }
  // Sizes up to 4 are left out: TN12 with size 4 prints as TN12, with size 8 as TN12(8). A dummy
  // is marked by $ and shows no size.
  if (tn->flags & TN_DUMMY) Append_Format(s, "$TN%d", tn->number);
  else if (tn->size >= 5) Append_Format(s, "TN%d(%d)", tn->number, tn->size);
  else Append_Format(s, "TN%d", tn->number);
  if (tn->flags & TN_PARM) reg_suffix(s, tn);
  // Flag text is at most 24 characters, 22 letters and two brackets, so starting below 992 keeps
  // the whole name within the 1024-byte buffer.
  if (!detail_off() && s.size() < 992) flag_letters(s, tn);
  return s;
}

// Instruction operands use a different layout from tn_name: a leading space, a two-digit size and
// no flag letters, so TN12 of size 8 reads TN12(08). Symbols are not shortened here, as the result
// is not bound to a fixed buffer.
std::string operand_text(const TN *tn) {
  std::string s;
  if (!tn) return "(nil)";
  if (is_value_literal(tn)) {
    Append_Format(s, "%lld", (long long)(int64_t)tn->value);
    return s;
  }
  if (is_symbol_literal(tn)) {
    s += '"';
    s += tn->sym ? tn->sym : "";
    s += '"';
    return s;
  }
  char name[32];
  std::snprintf(name, sizeof name, "TN%d", tn->number);
  if (tn->flags & TN_DUMMY) Append_Format(s, "$%s", name);
  else if (tn->flags & TN_VECTOR) Append_Format(s, " %s(v%02d)", name, tn->size);
  else if (tn->size > 4) Append_Format(s, " %s(%02d)", name, tn->size);
  else Append_Format(s, " %s", name);
  return s;
}

// Treats the extension's object as a TN. 0 stands for no extension or no object, so callers need
// no null checks of their own.
int memory_tn_number(const XTN *x) {
  const TN *m = x ? (const TN *)x->object : nullptr;
  return m ? m->number : 0;
}

// Lists the operands that share memory with this one. With an alias bit vector, memory TN 7 and
// bits 7, 9 and 12 give [m=7,9,12], its own number being left out. Without one, the stores with
// the same memory TN are searched for and marked with $, as in [m=7,$9,$12]. An empty string means
// that detail is off or there is no extension.
std::string alias_list(const TN *tn) {
  std::string s;
  if (detail_off() || !(tn->flags & TN_XTN) || !tn->xtn) return s;
  const XTN *x = tn->xtn;
  const int m = memory_tn_number(x);
  // Five entries are shown unless the flag lifts the limit; a sixth is replaced by dots.
  const int limit = Query_Trace_Flag(-6, 172) ? 999999 : 5;
  std::vector<int32_t> others;
  if (x->aliases) {
    // A negative result ends the walk; restarting at i + 1 is what moves it past the bit just
    // found.
    for (int32_t i = BV_Next_Set_From(x->aliases, 0); i >= 0; i = BV_Next_Set_From(x->aliases, i + 1))
      if (i != m) others.push_back(i);
  } else {
    // With neither a bit vector nor a memory TN there is nothing to compare stores against, so the
    // search is skipped.
    if (!m) return "[null]";
    // Goes through the whole TN table for each call, and a store being printed will find itself as
    // well.
    for (int32_t n = 2; n < Next_TN_Number(); ++n) {
      const TN *t = TN_By_Number(n);
      if (t && (t->flags & TN_STORE) && (t->flags & TN_XTN) && t->xtn && memory_tn_number(t->xtn) == m)
        others.push_back(n);
    }
  }
  Append_Format(s, " [m=%d", m);
  for (size_t i = 0; i < others.size(); ++i) {
    if ((int)i == limit) {
      s += ",...";
      break;
    }
    Append_Format(s, x->aliases ? ",%d" : ",$%d", others[i]);
  }
  s += ']';
  return s;
}

// Formats one instruction without a line end, so callers can append aliases, trees or scopes. A
// null link or instruction yields a message instead of failing.
std::string ins_line(const INSCH *link) {
  std::string s = " ";
  if (!link || !link->ins) return s + "NULL Instruction Pointer";
  const INS *ins = link->ins;
  if (Irb.trace_mask & 0x4000) {
    if (link->scope) {
      if (IR_Building_Stage)
        Append_Format(s, "[%4d:%4d:%4d] ", link->scope->number, link->line, (int)link->stamp);
      else
        Append_Format(s, "[%4d:%4d] ", link->scope->number, link->line);
    } else {
      Append_Format(s, "[NULL:%4d] ", link->line);
    }
  }
  // The result column is measured from after the scope prefix, so padding to 16 characters lines
  // up the :- sign whatever the prefix length. A longer result is not cut.
  const size_t start = s.size();
  s += operand_text(ins->result);
  if (ins->result && !detail_off()) flag_letters(s, ins->result);
  while (s.size() - start < 16) s += ' ';
  const TN *r = ins->result;
  // Alignment is mentioned only for memory results; on other operands the flag is ignored here.
  bool unaligned = r && (r->flags & (TN_LOAD | TN_STORE)) && (r->flags & TN_UNALIGNED);
  Append_Format(s, ":- %s%s(", Op_Name(ins->opcode), unaligned ? "<unaligned> " : " ");
  // For these two opcodes the first operand is the number of the actual operation, so its name is
  // printed ahead of the operands. The number itself still appears as the first operand in the
  // list.
  if ((ins->opcode == OP_MACHINE || ins->opcode == OP_VMACHINE) && ins->count > 0 && ins->ops[0] &&
      is_value_literal(ins->ops[0]))
    Append_Format(s, "%s:", Op_Name(ins->ops[0]->value));
  for (int i = 0; i < ins->count; ++i) {
    if (i) s += ',';
    s += operand_text(ins->ops[i]);
  }
  // The operand of a line marker is a packed source position, which is decoded only when the flag
  // asks for it and the operand really is a number.
  if (ins->opcode == OP_LINENO && Query_Trace_Flag(1, 128) && ins->count > 0 && ins->ops[0] &&
      is_value_literal(ins->ops[0])) {
    const char *file;
    int number, line;
    Decode_Src_Pos(ins->ops[0]->value, &file, &number, &line);
    Append_Format(s, "/%s:%1d.%1d", file ? file : "?", line, 0);
  }
  s += " )";
  if (r && (r->flags & TN_CALL) && (r->flags & TN_XTN) && r->xtn && r->xtn->call) {
    const XTN_Call *c = r->xtn->call;
    if (c->label) Append_Format(s, "L%d/%d ", c->label, c->count);
    else if (c->count) Append_Format(s, "/%d ", c->count);
  }
  return s;
}

void print_tree_brief(std::FILE *f, const ND *tree) { Print_Tree_Stream(f, tree, 0x10000); }

// An instruction is chosen when its result or one of its operands is on the trace list. Literal
// operands are skipped, so their numbers cannot match an entry meant for an ordinary TN.
bool ins_selected(const INS *ins) {
  if (ins->result && Trace_TN_Selected(ins->result->number)) return true;
  for (int i = 0; i < ins->count; ++i)
    if (ins->ops[i] && !(ins->ops[i]->flags & TN_LIT) && Trace_TN_Selected(ins->ops[i]->number)) return true;
  return false;
}

void scope_list(std::string &s, const Scope_Rec *scope) {
  // The chain runs from inner to outer, so it is collected first and printed backwards to put the
  // outermost scope first. Beyond 256 levels the outermost scopes are left out.
  const Scope_Rec *chain[256];
  int n = 0;
  for (const Scope_Rec *sc = scope; sc && n < 256; sc = sc->outer) chain[n++] = sc;
  s += "[Scopelist:";
  while (n-- > 0) Append_Format(s, " %d", chain[n]->number);
  s += ']';
}

// Branch targets are printed by order, the first of the two numbers in a block header. A missing
// block counts as 0.
int order_of(const BB *b) { return b ? b->order : 0; }

}  // namespace

void Install_Dump_Services(const Dump_Services &s) { services = s; }

// The result lives in one of 16 rotating buffers, so several calls can feed one format call, but
// the 17th overwrites the first. Longer text is cut to fit.
const char *Sprint_TN(const TN *tn) {
  static char bufs[16][1024];
  static unsigned next;
  char *b = bufs[next++ & 15];
  std::string s = tn_name(tn);
  std::snprintf(b, 1024, "%s", s.c_str());
  return b;
}

int Print_TN_Operand(const TN *tn, std::FILE *f) {
  std::string s = operand_text(tn);
  write(f, s);
  return (int)s.size();
}

// The caller's buffer must hold 25 bytes: up to 22 letters, two brackets and the terminator. The
// returned length leaves out the terminator.
int Format_TN_Flags(char *buffer, const TN *tn) {
  std::string s;
  flag_letters(s, tn);
  std::memcpy(buffer, s.c_str(), s.size() + 1);
  return (int)s.size();
}

void Print_Reg_Suffix(const TN *tn, std::FILE *f) {
  std::string s;
  reg_suffix(s, tn);
  write(f, s);
}

// Prints one operand in full, with its flags as words and the instruction that defines it. The
// tree behind that instruction follows only when with_tree is set. The operand must not be null.
void Print_TN_Line_To(const TN *tn, std::FILE *f, bool with_tree) {
  std::string s;
  Append_Format(s, "TN%1d:", tn->number);
  if (tn->flags & TN_PARM) reg_suffix(s, tn);
  s += ':';
  if (is_value_literal(tn)) Append_Format(s, "%lld(TN%1d) ", (long long)(int64_t)tn->value, tn->number);
  else if (is_symbol_literal(tn)) Append_Format(s, "%s(TN%1d) ", tn->sym ? tn->sym : "", tn->number);
  Append_Format(s, "sz%1d", tn->size);
  const uint32_t fl = tn->flags;
  if (fl & TN_LIT) s += " LIT";
  if (fl & TN_HAS_VALUE) s += " HAS_VALUE";
  if (fl & TN_DUMMY) s += " DUMMY";
  if (fl & TN_LOAD) s += " LOAD";
  if (fl & TN_IS_FIXED_LOC) s += " IS_FIXED_LOC";
  if (TN_Is_Ptr_Deref(tn)) s += " IS_PTR_DEREF";
  if (fl & TN_ARG) s += " ARG";
  if (fl & TN_STORE) s += " STORE";
  if (fl & TN_VOLATILE) s += " VOLATILE";
  if (fl & TN_INVARIANT) s += " INVARIANT";
  if (fl & TN_CALL) s += " CALL";
  if (fl & TN_RADICAL) s += " RADICAL";
  if (fl & TN_LIVE) s += " LIVE";
  if (fl & TN_DESTROYED) s += " DESTROYED";
  if ((fl & TN_XTN) && tn->xtn && (tn->xtn->flags & 0x200)) s += " VIRTCALL";
  if (fl & (TN_LOAD | TN_STORE)) {
    int code = TN_Align_Code(tn);
    // The code is a power of two, and the note appears only when it differs from the size: size 8
    // with code 2 means 4-byte alignment and prints ALIGNED_4(2), while code 3 prints nothing.
    if ((1 << code) != tn->size)
      Append_Format(s, " %sALIGNED_%d(%d)", (fl & TN_UNALIGNED) ? "UN" : "", 1 << code, code);
  }
  if (fl & TN_PARM) {
    s += " PARM";
    // Register numbers start at 1 here; anything lower means none has been given yet.
    if (tn->reg < 1) s += " (unassigned)";
    else s += ' ', s += reg_name(tn->reg);
  }
  if (fl & TN_FLOAT) s += " FLOAT";
  if (fl & TN_SWITCHVAR) s += " SWITCHVAR";
  if (fl & TN_PURIFYSW) s += " PURIFYSW";
  // The memory TN is shown for every store that has one, but for a load only when it is not marked
  // TN_RADICAL.
  if ((((fl & TN_LOAD) && !(fl & TN_RADICAL)) || (fl & TN_STORE)) && (fl & TN_XTN) && tn->xtn && tn->xtn->object)
    Append_Format(s, " MTN%1d", memory_tn_number(tn->xtn));
  if (tn->definer) {
    INSCH link{};
    link.ins = tn->definer;
    s += ins_line(&link);
  }
  write(f, s);
  if (tn->definer && with_tree && tn->definer->source) print_tree_brief(f, tn->definer->source);
  std::fputc('\n', f);
}

void Print_TN_Line(const TN *tn) { Print_TN_Line_To(tn, Trace_Out(), false); }

void Print_TN(const TN *tn) { std::fputs(Sprint_TN(tn), Trace_Out()); }

void Dump_TNs() {
  std::FILE *f = Trace_Out();
  std::fputs("----------  TNs -------------\n", f);
  // Numbers may have no TN behind them, so null entries are skipped. Literals sit in a table of
  // their own and are walked separately.
  for (int32_t n = 1; n < Next_TN_Number(); ++n)
    if (const TN *tn = TN_By_Number(n)) Print_TN_Line_To(tn, f, false);
  std::fputs("---------- Literal  TNs -------------\n", f);
  for (int32_t i = 1; i < Literal_Count(); ++i)
    if (const TN *tn = Literal_TN(i)) Print_TN_Line_To(tn, f, false);
  std::fflush(f);
}

void Print_INS_Prefix(std::FILE *f, const INSCH *link) { write(f, ins_line(link)); }

void Print_INS_Body(const INS *ins) {
  std::FILE *f = Trace_Out();
  INSCH link{};
  // The link's field is not const, hence the cast; ins_line takes a const link and the instruction
  // is not changed.
  link.ins = const_cast<INS *>(ins);
  std::string s = ins_line(ins ? &link : nullptr);
  const TN *r = ins ? ins->result : nullptr;
  // Aliases are added only for memory, argument and call results, which is narrower than the test
  // in Dump_INS_List.
  if (r && (r->flags & TN_XTN) && (r->flags & (TN_LOAD | TN_STORE | TN_ARG | TN_CALL))) s += alias_list(r);
  s += '\n';
  write(f, s);
}

void Print_XTN_Aliases(const TN *tn) { write(Trace_Out(), alias_list(tn)); }

// Follows the next links from the given one, so it can start in the middle of a block. A null
// start prints nothing.
void Dump_INS_List(const INSCH *first) {
  std::FILE *f = Trace_Out();
  const bool selecting = Trace_TN_List_Given();
  for (const INSCH *l = first; l; l = l->next) {
    const INS *ins = l->ins;
    // With a trace list given, only instructions touching a listed TN are printed, in a shorter
    // form without aliases, targets or scope lists.
    if (selecting) {
      if (!ins || !ins_selected(ins)) continue;
      write(f, ins_line(l));
      if (ins->source) print_tree_brief(f, ins->source);
      std::fputc('\n', f);
      continue;
    }
    std::string s = ins_line(l);
    const TN *r = ins ? ins->result : nullptr;
    if (r && (r->flags & TN_XTN)) s += alias_list(r);
    if (Query_Trace_Flag(-6, 219)) {
      const ND *src = ins ? ins->source : nullptr;
      if (src)
        Append_Format(s, " (line %d, NDlnum %d, NDoriglnum %d, scope %d) ", l->line, src->line,
                (src->flags & ND_INLINED) ? src->inline_line : 0, l->scope ? l->scope->number : 0);
      else
        Append_Format(s, " (line %d scope %d) ", l->line, l->scope ? l->scope->number : 0);
    }
    write(f, s);
    // The target tree, an equals sign and the source tree together read like an assignment;
    // without a target only the source is printed.
    if (l->target) {
      print_tree_brief(f, l->target);
      std::fputc('=', f);
    }
    if (ins && ins->source) print_tree_brief(f, ins->source);
    if (Irb.trace_mask & 0x4000) {
      std::string sc;
      scope_list(sc, l->scope);
      write(f, sc);
    }
    std::fputc('\n', f);
  }
}

void Print_BB_Header(const BB *bb) {
  std::FILE *f = Trace_Out();
  const bool no_detail = detail_off();
  // The local symbols go to stdout while the rest of the header goes to the trace stream, so the
  // two may be separated when those streams differ.
  if (no_detail) {
    std::printf("Local symbols:\n");
    for (const ST *st = PU().local_head; st; st = st->next)
      std::printf("%-30s: offset=%08x size=%04x addr_taken=%d\n", st->name ? st->name : "", (unsigned)st->ofst,
                  (unsigned)(st->ty ? st->ty->size : 0), (st->flags_c & C_ADDR_TAKEN) ? 1 : 0);
  } else if (!detail_key_printed) {
    detail_key_printed = true;
    std::fputs("detail dump key (disable with -tc144)\n"
               "v: vector  F: fixed_reg  p: partial_write  h: write_hazard  N: interface  d: destroyed\n"
               "e: exception_vol  I: lit  V: lit_has_value  R: lit_will_resolve  L: load  S: store  v: volatile\n"
               "u: unaligned  i: invariant  x: fixed_loc  a: arg  c: call  r: radical  P: parm_reg  A: addr_opnd  X: xtn  f: float\n"
               "z: switch_var  P: purify_sw  K: kap_temp\n",
               f);
  }
  std::string s;
  Append_Format(s, "---------------------------------------\nBB:%-3d/%-3d", bb->order, bb->number);
  Append_Format(s, " (nest_lev %2d)", bb->nest);
  s += (bb->flags & BBF_I) ? "I" : " ";
  Append_Format(s, " 0x%08x/%08x,\t", bb->flags, bb->branch_flags);
  if (bb->loop) Append_Format(s, "BB%-3d ", bb->loop->number);
  else s += "----- ";
  // A BB_XX block has no source range to show. The same kind also ends the block walks in
  // Dump_All_BBs.
  if (bb->kind != BB_XX)
    Append_Format(s, "%-8s %5d..%-5d (%5d..%-5d)", BB_Kind_Name(bb->kind), bb->first_line, bb->last_line, bb->first_pos,
            bb->last_pos);
  else
    s += "(synthetic BB)";
  if (const ST *label = bb->label) {
    s += (label->flags_c & C_ADDR_TAKEN) ? "A" : " ";
    s += (label->flags_c & 0x800) ? "C" : " ";
    Append_Format(s, "L%-3d", label->label_no);
    if (ST_label_text(label)) Append_Format(s, "/%8s", ST_label_text(label));
  }
  // The text so far must be written before the stdout part below, and the string cleared so that
  // the final write does not repeat it.
  write(f, s);
  s.clear();
  if (bb->tb) {
    // Flushing the trace stream before and stdout after keeps this text in its place on the header
    // line when both streams lead to the same output.
    std::fflush(f);
    std::printf(" TB:%x", bb->tb);
    std::fflush(stdout);
  }
  s += '\n';
  if (!no_detail) {
    Append_Format(s, "(freq:%d,%d tot=%d), ", (int)bb->freq[0], (int)bb->freq[1], (int)(bb->freq[0] + bb->freq[1]));
    // The two prediction bits are independent, so the case with both set is reported separately
    // before the single ones.
    const bool t = bb->branch_flags & BB_PREDICT_TRUE, fl = bb->branch_flags & BB_PREDICT_FALSE;
    if (t && fl) s += "Predict both TRUE and FALSE branch TAKEN!, ";
    else if (t) s += "Predict TRUE-branch-taken, ";
    else if (fl) s += "Predict FALSE-branch-taken, ";
  }
  switch (bb->kind) {
    case BB_XX:
      s += '\n';
      break;
    case BB_GOTO:
      if (bb->target) Append_Format(s, "  --> BB:%1d\n", order_of(bb->target));
      else s += "  --> NOWHERE\n";
      break;
    case BB_LOGIF:
      // Sprint_TN is called twice within one format call, which works because each call returns a
      // different buffer.
      Append_Format(s, "  --> (%s  %s %s) ? ", Sprint_TN(bb->left), Cond_Name(bb->cond), Sprint_TN(bb->right));
      if (bb->target) Append_Format(s, "BB:%d", order_of(bb->target));
      else s += "NOWHERE";
      if (bb->false_target) Append_Format(s, "  else  BB:%1d\n", order_of(bb->false_target));
      else s += "else NOWHERE\n";
      break;
    case BB_VARGOTO:
      Append_Format(s, "%d listed destinations\n", bb->ntargets);
      if (bb->list_var) Append_Format(s, "list_var: %s\n", bb->list_var->name ? bb->list_var->name : "");
      for (int32_t i = 0; i < bb->ntargets; ++i) {
        // A missing target table is treated like empty entries, so every listed branch is shown as
        // going nowhere.
        const BB *t = bb->targets ? bb->targets[i] : nullptr;
        if (t) Append_Format(s, "Branch %d to BB:%d\n", i, order_of(t));
        else Append_Format(s, "Branch %d goes to ***nowhere***\n", i);
      }
      Append_Format(s, "Condition tn: TN%d\n", bb->selector ? bb->selector->number : 0);
      break;
    case BB_RETURN:
      // The first two slots hold returned values and either may be empty, which is why each is
      // tested again in the loop. The third holds the return address and is printed even when
      // there is no value.
      if (bb->ret[0] || bb->ret[1]) {
        s += " RetVal:";
        for (int i = 0; i < 2; ++i) {
          const TN *t = bb->ret[i];
          if (!t) continue;
          if (t->size >= 5) Append_Format(s, " TN%d(%d)", t->number, t->size);
          else Append_Format(s, " TN%d", t->number);
        }
      }
      if (bb->ret[2]) Append_Format(s, " RetAddr: TN%d", bb->ret[2]->number);
      s += '\n';
      break;
    case BB_DOHEAD:
      if (bb->target) Append_Format(s, "  --> BB:%d ", order_of(bb->target));
      else s += "  --> NOWHERE ";
      Append_Format(s, "(TAIL=BB:%d)\n", order_of(bb->second));
      break;
    case BB_DOTAIL:
      if (bb->target) Append_Format(s, "  --> BB:%1d", order_of(bb->target));
      else s += "  --> NOWHERE";
      if (bb->doivar) Append_Format(s, " (BB_doivar_tn=TN%1d)", bb->doivar->number);
      s += '\n';
      break;
    default:
      s += '\n';
      break;
  }
  if ((bb->flags & BBF_ENTRY) && bb->entry) {
    const ST *e = bb->entry->st;
    Append_Format(s, "Entrypoint: %s(%s)", e && e->name ? e->name : "", e && e->username ? e->username : "");
    Append_Format(s, "\t Lines %d..%d\n", bb->entry->first_line, bb->entry->last_line);
  }
  write(f, s);
  // The header is written before the hook runs, since the hook prints straight to the same stream.
  if (services.print_global_tns) services.print_global_tns(bb, f);
}

void Dump_BB(const BB *bb) {
  Print_BB_Header(bb);
  Dump_INS_List(bb->first);
}

// Dumps the live blocks, then the dead ones, then the auxiliary block if there is one. Both walks
// stop at a null link or at the first BB_XX block, which is not printed itself.
void Dump_All_BBs() {
  std::FILE *f = Trace_Out();
  // The block count goes to stdout, so the trace stream is flushed first and stdout right after to
  // keep the order when both share an output.
  std::fflush(f);
  std::printf("PU_BBCount =  %1d\n", PU().bb_count);
  std::fflush(stdout);
  for (const BB *b = PU().first_bb; b && b->kind != BB_XX; b = b->next) {
    Dump_BB(b);
    std::fputc('\n', f);
  }
  if (PU().dead_bbs) {
    std::fputs("THE FOLLOWING BASIC BLOCKS ARE DEAD:\n", f);
    for (const BB *b = PU().dead_bbs; b && b->kind != BB_XX; b = b->next) {
      Dump_BB(b);
      std::fputc('\n', f);
    }
  } else {
    std::fputs("THERE ARE NO DEAD BASIC BLOCKS\n", f);
  }
  if (PU().aux_bb) {
    std::fputs("\n--(aux)--\n", f);
    Dump_BB(PU().aux_bb);
  }
  std::fflush(f);
  std::fflush(stdout);
}

void Print_Dump_Header(const char *title, int number) {
  std::fprintf(Trace_Out(), "\n *** tr%d dump, %s *** \n\n", number, title ? title : "");
}
