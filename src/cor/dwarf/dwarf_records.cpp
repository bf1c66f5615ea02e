// The debug record buffer and its two renderings.
#include "cor/dwarf/dwarf_records.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "com/driver/errors.h"
#include "cor/output/asm_output.h"

// The switches are read at flush time, not when a record is added, so a change affects whatever is
// still in the buffer.
Debug_Output_Switches Dbg_Out;
// Both renderings read this while they format a reference, so it must hold the right unit when the
// flush runs, not just when the record is made.
int32_t Dbg_Ref_Unit = 1;
std::string Dbg_Unit_Key;
std::string Dbg_Unit_Code;

namespace {

void site(int line) { SET_ERROR_SITE("dwarf_records", line); }

// Records stay in call order, and the first one matters most: FlushDebugOutput and
// FlushDebugRecords judge the whole buffer's section by it.
std::vector<DebugRecord> buffer;
bool buffer_made;
// Set when DebugSectionSwitch goes to the code section directly, without a record. The next
// FlushDebugOutput that finds the buffer empty then writes ".previous" and clears it.
bool pending_previous;

const char *txt(const std::string &s) { return s.c_str(); }

// Copies the texts, so callers may pass pointers to temporary strings. What each number means
// depends on the id, and the two renderings must agree on it.
void add(int id, const char *a, const char *b, int32_t na, int32_t nb, int32_t nc, const char *comment) {
  buffer_made = true;
  DebugRecord r;
  r.id = id;
  // Null and empty text are different things: the renderings choose a form by whether a text was
  // given, and DbgRef uses the mere presence of text_b as a flag.
  r.has_a = a != nullptr;
  r.has_b = b != nullptr;
  if (a) r.text_a = a;
  if (b) r.text_b = b;
  r.num_a = na;
  r.num_b = nb;
  r.num_c = nc;
  if (comment) r.comment = comment;
  buffer.push_back(std::move(r));
}

// The sections of a linkonce unit: each debug section's linkonce name,
// completed by the unit's key.  Abbreviations and strings are shared.
const struct {
  const char *main, *linkonce;
} linkonce_names[] = {{".debug_frame", ".gnu.linkonce.wf."}, {".debug_info", ".gnu.linkonce.wi."}};

// The unit's tables that GNU ld would leave out of the debug sections
// under their linkonce names (".gnu.linkonce.wl.", "wr.", "wp.", "wo."
// and "wR."): held back while the unit is open and written into the main
// sections after the main unit's own, so that each section holds the
// units' pieces in the order of the units.
bool holding;
// Each element is one complete buffer that starts with its own section record, kept in the order
// of the flushes that were held back.
std::vector<std::vector<DebugRecord>> held;

// Names the sections whose flushes may be held. Sections with a linkonce name of their own, such
// as ".debug_info", are not among them and go out at once.
bool held_section(const std::string &name) {
  return name == ".debug_line" || name == ".debug_aranges" || name == ".debug_pubnames" || name == ".debug_loc" ||
         name == ".debug_ranges";
}

// Maps a section to the letter of its ".y" lines. A linkonce name is first turned back into its
// main name; exact comparison works because the unit key is kept apart in text_b. The previous
// letter is the fallback for a name not in the table.
char section_letter(std::string name, char previous) {
  for (const auto &n : linkonce_names)
    if (name == n.linkonce) name = n.main;
  static const struct {
    const char *name;
    char letter;
  } letters[] = {{".debug_info", 'i'},   {".debug_abbrev", 'a'},   {".debug_line", 'l'},
                 {".debug_str", 's'},    {".debug_ranges", 'r'},   {".debug_pubnames", 'p'},
                 {".debug_aranges", 'x'}, {".debug_loc", 'o'}};
  for (const auto &l : letters)
    if (name == l.name) return l.letter;
  site(__LINE__);
  Internal_Error("Unknown section %s", name.c_str());
  return previous;
}

// Encodes seven bits per byte, lowest first, with the top bit set on all but the last byte.
// Unsigned 300 gives 0xac 0x02; signed -1 gives the single byte 0x7f.
std::vector<uint8_t> leb_bytes(uint32_t value, bool is_signed) {
  std::vector<uint8_t> bytes;
  if (is_signed) {
    int32_t v = (int32_t)value;
    for (;;) {
      uint8_t b = (uint8_t)(v & 0x7f);
      v >>= 7;
      // Signed encoding may stop only when the remaining bits are all copies of bit 6 of this
      // byte, since a reader extends the sign from that bit. So 64 leaves v at 0 but has bit 6
      // set, and needs a second byte: 0xc0 0x00.
      const bool done = (v == 0 && !(b & 0x40)) || (v == -1 && (b & 0x40));
      bytes.push_back(done ? b : (uint8_t)(b | 0x80));
      if (done) break;
    }
  } else {
    // The test comes last so that zero still yields one byte.
    do {
      uint8_t b = (uint8_t)(value & 0x7f);
      value >>= 7;
      bytes.push_back(value ? (uint8_t)(b | 0x80) : b);
    } while (value);
  }
  return bytes;
}

// Plain hex pairs without separators, as the compact form runs its bytes together: unsigned 300
// becomes "ac02".
std::string leb(uint32_t value, bool is_signed) {
  std::string out;
  char hex[8];
  for (uint8_t b : leb_bytes(value, is_signed)) {
    std::snprintf(hex, sizeof hex, "%02x", b);
    out += hex;
  }
  return out;
}

// The LEB128 bytes as ".byte 0x..,0x..".
std::string leb_directive(uint32_t value, bool is_signed) {
  std::string out = "\t.byte\t";
  char hex[8];
  bool first = true;
  for (uint8_t b : leb_bytes(value, is_signed)) {
    std::snprintf(hex, sizeof hex, first ? "0x%x" : ",0x%x", b);
    out += hex;
    first = false;
  }
  return out;
}

std::string fmt(const char *format, ...) KORVO_PRINTF(1, 2);
// Formats into a stack buffer first and repeats the work in a string of the right size when the
// result does not fit, so long names are not cut off.
std::string fmt(const char *format, ...) {
  char small[512];
  va_list args;
  va_start(args, format);
  // The first vsnprintf uses up its argument list, so the second attempt needs a copy taken
  // beforehand.
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  std::string out;
  if (n < (int)sizeof small) {
    out = small;
  } else {
    // One extra byte makes room for the terminating null that vsnprintf writes; the second resize
    // drops it again.
    out.resize((size_t)n + 1);
    std::vsnprintf(out.data(), out.size(), format, copy);
    out.resize((size_t)n);
  }
  va_end(copy);
  return out;
}

// The prefix of the label that unit-relative ".debug_info" offsets are measured from; the unit
// number follows it.
const char *dinfo_b = "..dinfo.b";

// The text of one record in the compact form.
std::string compact_text(const DebugRecord &r, char letter) {
  switch (r.id) {
    case DBG_SECTION: return fmt("\t.y%c", letter);
    case DBG_ULEB: return leb((uint32_t)r.num_a, false);
    case DBG_SLEB: return leb((uint32_t)r.num_a, true);
    case DBG_WORD:
      // With two texts the number is ignored; with one text the number is appended to it; with
      // none the word is the number itself.
      if (r.has_a && r.has_b) return fmt("(%s%s)", txt(r.text_a), txt(r.text_b));
      if (r.has_a) return fmt("(%s%d)", txt(r.text_a), r.num_a);
      return fmt("%08x", (uint32_t)r.num_a);
    case DBG_HALF: return fmt("%04x", (uint32_t)r.num_a & 0xffff);
    case DBG_QUAD: return fmt("%08x%08x", (uint32_t)r.num_a, (uint32_t)r.num_b);
    // An ordinary directive cannot stand inside a ".y" line, so the line is ended, the directive
    // gets a line of its own, and a new ".y" line with the same letter is opened for the records
    // that follow.
    case DBG_DIRECTIVE_INT: return fmt("\n\t%s\t%d\n\t.y%c", txt(r.text_a), r.num_a, letter);
    case DBG_BYTE: return fmt("%02x", (uint32_t)r.num_a & 0xff);
    case DBG_STRING: return "\"" + Dbg_Escaped(txt(r.text_a)) + "\"";
    case DBG_LABEL:
      // A non-zero second number makes a two-part label: prefix P with 3 and 2 gives "|P3_2|",
      // while 3 and 0 gives "|P3|".
      if (r.num_b) return fmt("|%s%d_%d|", txt(r.text_a), r.num_a, r.num_b);
      return fmt("|%s%d|", txt(r.text_a), r.num_a);
    case DBG_LINE_START_LABEL: return fmt("|%s%d|", txt(r.text_a), 0);
    case DBG_LABEL_DIFF:
    case DBG_CODE_LENGTH:
      return fmt("(%s%d-%s%d)", txt(r.text_b), r.num_b, txt(r.text_a), r.num_a);
    case DBG_INFO_OFFSET:
      // The base is left out only when the record names unit 1 and the reference unit is also 1.
      // With prefix P and DIE 7 this gives "(P7-)"; for another unit the base label is spelled out
      // after the minus.
      if (r.text_a == dinfo_b && r.num_a == 1 && Dbg_Ref_Unit == 1) return fmt("(%s%d-)", txt(r.text_b), r.num_b);
      return fmt("(%s%d-%s%d)", txt(r.text_b), r.num_b, txt(r.text_a), r.num_a);
    case DBG_LABEL_DIFF_2PART:
      return fmt("(%s%d_%d-%s%d)", txt(r.text_b), r.num_b, r.num_c, txt(r.text_a), r.num_a);
    case DBG_BLOCK_LENGTH1: return fmt("[%s%d-%s%d]", txt(r.text_b), r.num_a, txt(r.text_a), r.num_a);
    case DBG_BLOCK_LENGTH4:
      if (r.num_a) return fmt("(%s%d-%s%d)", txt(r.text_b), r.num_a, txt(r.text_a), r.num_a);
      return fmt("(%s-%s)", txt(r.text_b), txt(r.text_a));
    case DBG_OFFSET_FROM: return fmt("(%s%d-%s)", txt(r.text_b), r.num_a, txt(r.text_a));
    case DBG_WORD_LABEL_NUM: return fmt("(%s%d)", txt(r.text_a), r.num_a);
    case DBG_INFO_REF:
      // text_b only marks that there is an addend; its own text is not printed. The numbers of the
      // label are ignored in this form, so text_a must be the full symbol name.
      if (r.has_b) return fmt("(%s+%d)", txt(r.text_a), r.num_c);
      // Zero means "no number" here, so the test runs from the two-part label to the numbered one
      // and ends at the bare name.
      if (r.num_a && r.num_b) {
        if (Dbg_Ref_Unit == 1) return fmt("(%s%d_%d-)", txt(r.text_a), r.num_a, r.num_b);
        return fmt("(%s%d_%d-%s%d)", txt(r.text_a), r.num_a, r.num_b, dinfo_b, Dbg_Ref_Unit);
      }
      if (r.num_a) {
        if (Dbg_Ref_Unit == 1) return fmt("(%s%d-)", txt(r.text_a), r.num_a);
        return fmt("(%s%d-%s%d)", txt(r.text_a), r.num_a, dinfo_b, Dbg_Ref_Unit);
      }
      return fmt("(%s)", txt(r.text_a));
    case DBG_WORD_LABEL:
    case DBG_WORD_LABEL_ABS:
      if (r.has_b) return fmt("(%s+%d)", txt(r.text_a), r.num_c);
      if (r.num_a && r.num_b) return fmt("(%s%d_%d)", txt(r.text_a), r.num_a, r.num_b);
      if (r.num_a) return fmt("(%s%d)", txt(r.text_a), r.num_a);
      return fmt("(%s)", txt(r.text_a));
    case DBG_LINE_DELTA:
      return fmt("%s%d,%s%d,%d,", "..Ll.i", r.num_a, "..Ll.i", r.num_a - 1, r.num_b);
    default:
      site(__LINE__);
      Internal_Error("invalid command id %d", r.id);
  }
}

// The text of one record as a directive line (without its end).
std::string directive_text(const DebugRecord &r) {
  switch (r.id) {
    case DBG_SECTION:
      // The suffix is joined to the name without a separator, which is how a linkonce prefix and
      // the unit key become one section name.
      if (!r.text_b.empty()) return fmt("\t%s\t%s%s", ".section", txt(r.text_a), txt(r.text_b));
      return fmt("\t%s\t%s", ".section", txt(r.text_a));
    case DBG_ULEB: return leb_directive((uint32_t)r.num_a, false);
    case DBG_SLEB: return leb_directive((uint32_t)r.num_a, true);
    case DBG_WORD:
      if (r.has_a && r.has_b) return fmt("\t%s\t%s%s", ".uaword", txt(r.text_a), txt(r.text_b));
      if (r.has_a) return fmt("\t%s\t%s%d", ".uaword", txt(r.text_a), r.num_a);
      return fmt("\t%s\t0x%x", ".uaword", (uint32_t)r.num_a);
    case DBG_HALF: return fmt("\t%s\t0x%x", ".uahalf", (uint32_t)r.num_a & 0xffff);
    case DBG_QUAD: return fmt("\t%s\t0x%08x%08x", ".quad", (uint32_t)r.num_a, (uint32_t)r.num_b);
    case DBG_DIRECTIVE_INT: return fmt("\t%s\t%d", txt(r.text_a), r.num_a);
    case DBG_BYTE: return fmt("\t%s\t0x%x", ".byte", (uint32_t)r.num_a & 0xff);
    case DBG_STRING: return fmt("\t%s\t\"%s\"", ".string", Dbg_Escaped(txt(r.text_a)).c_str());
    case DBG_LABEL:
      if (r.num_b) return fmt("%s%d_%d:", txt(r.text_a), r.num_a, r.num_b);
      // A label numbered 0 is written as the bare prefix, the same as DbgLabel does when it writes
      // straight to the assembly.
      if (r.num_a) return fmt("%s%d:", txt(r.text_a), r.num_a);
      return fmt("%s:", txt(r.text_a));
    case DBG_LINE_START_LABEL: return fmt("%s%d:", txt(r.text_a), 0);
    case DBG_LABEL_DIFF:
    case DBG_CODE_LENGTH:
    case DBG_INFO_OFFSET:
      // The value is text_b's label minus text_a's, end before start: DbgCodeLength(3) gives
      // "..Ly.e3-..Ly.b3".
      return fmt("\t%s\t%s%d-%s%d", ".uaword", txt(r.text_b), r.num_b, txt(r.text_a), r.num_a);
    case DBG_LABEL_DIFF_2PART:
      return fmt("\t%s\t%s%d_%d-%s%d", ".uaword", txt(r.text_b), r.num_b, r.num_c, txt(r.text_a), r.num_a);
    case DBG_BLOCK_LENGTH1:
      if (r.num_a) return fmt("\t%s\t%s%d-%s%d", ".byte", txt(r.text_b), r.num_a, txt(r.text_a), r.num_a);
      return fmt("\t%s\t%s-%s", ".byte", txt(r.text_b), txt(r.text_a));
    case DBG_BLOCK_LENGTH4:
      if (r.num_a) return fmt("\t%s\t%s%d-%s%d", ".uaword", txt(r.text_b), r.num_a, txt(r.text_a), r.num_a);
      return fmt("\t%s\t%s-%s", ".uaword", txt(r.text_b), txt(r.text_a));
    case DBG_OFFSET_FROM: return fmt("\t%s\t%s%d-%s", ".uaword", txt(r.text_b), r.num_a, txt(r.text_a));
    case DBG_WORD_LABEL_NUM: return fmt("\t%s\t%s%d", ".uaword", txt(r.text_a), r.num_a);
    case DBG_INFO_REF:
      if (r.has_b) return fmt("\t%s\t%s+%d", ".uaword", txt(r.text_a), r.num_c);
      // The unit's base label is always written out here; only the compact form has the shorter
      // notation for unit 1.
      if (r.num_a && r.num_b)
        return fmt("\t%s\t%s%d_%d-%s%d", ".uaword", txt(r.text_a), r.num_a, r.num_b, dinfo_b, Dbg_Ref_Unit);
      if (r.num_a) return fmt("\t%s\t%s%d-%s%d", ".uaword", txt(r.text_a), r.num_a, dinfo_b, Dbg_Ref_Unit);
      return fmt("\t%s\t%s", ".uaword", txt(r.text_a));
    case DBG_WORD_LABEL:
    case DBG_WORD_LABEL_ABS:
      if (r.has_b) return fmt("\t%s\t%s+%d", ".uaword", txt(r.text_a), r.num_c);
      if (r.num_a && r.num_b) return fmt("\t%s\t%s%d_%d", ".uaword", txt(r.text_a), r.num_a, r.num_b);
      if (r.num_a) return fmt("\t%s\t%s%d", ".uaword", txt(r.text_a), r.num_a);
      return fmt("\t%s\t%s", ".uaword", txt(r.text_a));
    case DBG_LINE_DELTA:
      // Pairs a line label with the one numbered just below it, so labels must be numbered
      // consecutively. Label 5 with increment 2 gives "..Ll.i5,..Ll.i4,2".
      return fmt("\t%s\t%s%d,%s%d,%d", ".lndeltas", "..Ll.i", r.num_a, "..Ll.i", r.num_a - 1, r.num_b);
    default:
      site(__LINE__);
      Internal_Error("invalid command id %d", r.id);
  }
}

void reset_buffer() { buffer.clear(); }

}  // namespace

// Null is treated as an empty string. Bytes are read as unsigned so that those from 0x80 up are
// seen as large values and escaped, not taken for negative ones.
std::string Dbg_Escaped(const char *text) {
  std::string out;
  for (const unsigned char *p = (const unsigned char *)(text ? text : ""); *p; ++p) {
    if (*p == '"' || *p == '\\') {
      out += '\\';
      out += (char)*p;
    } else if (*p < 0x20 || *p >= 0x7f) {
      char oct[8];
      // Three octal digits are always written, so a digit that follows in the text cannot be read
      // as part of the escape: a newline followed by "1" becomes \0121.
      std::snprintf(oct, sizeof oct, "\\%03o", *p);
      out += oct;
    } else {
      out += (char)*p;
    }
  }
  return out;
}

void NewDebugRecord(int id, const char *text_a, const char *text_b, int32_t num_a, int32_t num_b, int32_t num_c,
                    const char *comment) {
  add(id, text_a, text_b, num_a, num_b, num_c, comment);
}

// Debug sections become a record that opens the next piece of the buffer. The code section is
// different: its directive is written immediately, ahead of anything still buffered.
void DebugSectionSwitch(const char *name, const char *suffix) {
  // The linkonce name replaces the main one only when the caller gives no suffix of its own; an
  // empty suffix counts as none.
  if (!Dbg_Unit_Key.empty() && !(suffix && *suffix))
    for (const auto &n : linkonce_names)
      if (std::strcmp(name, n.main) == 0) {
        name = n.linkonce;
        // Points into the global key, which is enough because add copies the text before this
        // function returns.
        suffix = Dbg_Unit_Key.c_str();
        break;
      }
  if (std::strcmp(name, ".text") == 0) {
    // A linkonce unit's code is its routine's own section.
    if (!Dbg_Unit_Key.empty() && !Dbg_Unit_Code.empty()) {
      print_asm("\t%s\n", Dbg_Unit_Code.c_str());
      pending_previous = true;
      return;
    }
    if (suffix && *suffix) print_asm("\t%s\t%s%s\n", ".section", name, suffix);
    else print_asm("\t%s\t%s\n", ".section", name);
    pending_previous = true;
    return;
  }
  add(DBG_SECTION, name, suffix && *suffix ? suffix : nullptr, 0, 0, 0, nullptr);
}

// The value is stored as a signed number and cast back when rendered, so the full unsigned 32-bit
// range survives.
void DbgULEB(uint32_t value, const char *comment) { add(DBG_ULEB, nullptr, nullptr, (int32_t)value, 0, 0, comment); }
void DbgSLEB(int32_t value, const char *comment) { add(DBG_SLEB, nullptr, nullptr, value, 0, 0, comment); }

// When text_b is given, it takes the place of num_a in the output.
void DbgWordSymbol(const char *text_a, const char *text_b, int32_t num_a, const char *comment) {
  add(DBG_WORD, text_a, text_b, num_a, 0, 0, comment);
}

void DbgDirectiveInt(const char *directive, int32_t value, const char *comment) {
  add(DBG_DIRECTIVE_INT, directive, nullptr, value, 0, 0, comment);
}

// The directive picks the record id and so the width. Narrower values are masked when rendered: -1
// comes out as 0xff, 0xffff or 0xffffffff.
void DbgData(int32_t value, const char *directive, const char *comment) {
  int id;
  if (std::strcmp(directive, ".byte") == 0) id = DBG_BYTE;
  else if (std::strcmp(directive, ".uahalf") == 0) id = DBG_HALF;
  else if (std::strcmp(directive, ".uaword") == 0) id = DBG_WORD;
  else {
    site(__LINE__);
    Internal_Error("Unknown digit op %s", directive);
  }
  add(id, nullptr, nullptr, value, 0, 0, comment);
}

// The high half is printed first: high 1 and low 2 give 0x0000000100000002.
void DbgQuad(uint32_t high, uint32_t low) {
  add(DBG_QUAD, nullptr, nullptr, (int32_t)high, (int32_t)low, 0, "DW_AT_const_value");
}

// Null is stored as an empty string, so the record still puts a string into the section.
void DbgString(const char *text) { add(DBG_STRING, text ? text : "", nullptr, 0, 0, 0, nullptr); }

// With an empty buffer the label belongs to the current place in the assembly and is written at
// once. Otherwise it is queued, so that it keeps its position among the records around it. Whether
// a flush came before therefore decides where the label lands.
void DbgLabel(int32_t number, const char *prefix, int32_t second) {
  if (buffer.empty()) {
    if (second) print_asm("%s%d_%d:\n", prefix, number, second);
    else if (number) print_asm("%s%d:\n", prefix, number);
    else print_asm("%s:\n", prefix);
    return;
  }
  add(DBG_LABEL, prefix, nullptr, number, second, 0, nullptr);
}

void DbgLineStartLabel() {
  if (buffer.empty()) {
    print_asm("%s%d:\n", "..Ll.i", 0);
    return;
  }
  add(DBG_LINE_START_LABEL, "..Ll.i", nullptr, 0, 0, 0, nullptr);
}

// Each number belongs to the text with the same letter, and the result is b minus a, so the start
// goes in a and the end in b.
void DbgLabelDiff(const char *comment, int32_t num_a, int32_t num_b, const char *text_a, const char *text_b) {
  add(DBG_LABEL_DIFF, text_a, text_b, num_a, num_b, 0, comment);
}

// The unit numbers the base text_a and the DIE numbers text_b; the emitted value is the DIE's
// label minus the unit's.
void DbgInfoOffset(const char *comment, int32_t unit, int32_t die, const char *text_a, const char *text_b) {
  add(DBG_INFO_OFFSET, text_a, text_b, unit, die, 0, comment);
}

void DbgBlockLength1(int32_t number) { add(DBG_BLOCK_LENGTH1, "..Lx.b", "..Lx.e", number, 0, 0, nullptr); }

// Note the parameter order: num_b, the second part of a label, comes before num_a. Absolute
// references are written without subtracting a unit base; the others are relative to the unit in
// Dbg_Ref_Unit unless they carry an addend or have no number.
void DbgRef(const char *comment, int32_t num_b, int32_t addend, const char *text_a, int32_t num_a, bool absolute,
            bool has_addend) {
  // An addend is marked by a second text, which the renderings test.
  add(absolute ? DBG_WORD_LABEL_ABS : DBG_INFO_REF, text_a, has_addend ? "+" : nullptr, num_a, num_b, addend,
      comment);
}

void DbgWordLabel(const char *text_a) { add(DBG_WORD_LABEL, text_a, nullptr, 0, 0, 0, nullptr); }

void DbgLineDelta(int32_t increment, int32_t label) {
  add(DBG_LINE_DELTA, nullptr, nullptr, label, increment, 0, "addrLast,addrPrev,lineInc");
}

void DbgBlockLength4(int32_t num_a, const char *text_a, const char *text_b) {
  add(DBG_BLOCK_LENGTH4, text_a, text_b, num_a, 0, 0, nullptr);
}

// base is a complete label name, while prefix still gets num_a appended: 7, "..Ly.b4" and "..Lr.l"
// give "..Lr.l7-..Ly.b4".
void DbgOffsetFrom(int32_t num_a, const char *base, const char *prefix) {
  add(DBG_OFFSET_FROM, base, prefix, num_a, 0, 0, nullptr);
}

// Unlike DBG_WORD_LABEL, this record prints its number even when it is 0.
void DbgWordLabelNum(int32_t num_a, const char *text_a) { add(DBG_WORD_LABEL_NUM, text_a, nullptr, num_a, 0, 0, nullptr); }

void DbgCodeLength(int32_t st_number) { add(DBG_CODE_LENGTH, "..Ly.b", "..Ly.e", st_number, st_number, 0, nullptr); }

bool DebugBufferEmpty() { return buffer.empty(); }

// Leaves the global buffer empty, so another section's piece can be built and flushed before the
// caller hands the records back.
std::vector<DebugRecord> Dbg_Take_Buffer() {
  std::vector<DebugRecord> out;
  out.swap(buffer);
  return out;
}

// Replaces the buffer's contents, so the piece written in between must have been flushed first.
void Dbg_Put_Back_Buffer(std::vector<DebugRecord> records) { buffer = std::move(records); }

// Switching this off writes nothing by itself; the held pieces wait for Dbg_Write_Held_Tables.
void Dbg_Hold_Unit_Tables(bool on) { holding = on; }

// Holding must be off by now, or each flush would put its piece back among the held ones. The
// buffer must be empty too, since every piece overwrites it.
void Dbg_Write_Held_Tables() {
  std::vector<std::vector<DebugRecord>> pieces;
  // The list is moved out first because FlushDebugOutput can itself append to held, which must not
  // happen to a vector being walked.
  pieces.swap(held);
  for (std::vector<DebugRecord> &p : pieces) {
    buffer = std::move(p);
    FlushDebugOutput();
  }
}

// Leaves the buffer as it is, so that FlushDebugOutput can render the same records a second time
// in the other form.
void FlushDebugRecords(bool compact) {
  if (buffer.empty()) return;
  // Line tables are written as directives whatever form was asked for.
  if (buffer[0].id == DBG_SECTION && buffer[0].text_a == ".debug_line") compact = false;
  char letter = 'i';
  int strings = 0, records = 0, limit = 0;
  bool switched = false;
  std::string out;
  for (const DebugRecord &r : buffer) {
    if (!compact) {
      out += directive_text(r);
      if (Dbg_Out.comments && !r.comment.empty()) out += "\t\t #" + std::string(" ") + r.comment;
      out += "\n";
      if (r.id == DBG_SECTION) switched = true;
      continue;
    }
    if (r.id == DBG_SECTION) {
      letter = section_letter(r.text_a, letter);
      switched = true;
      strings = records = 0;
      // The section record is itself counted against this limit, so the first line takes 8 further
      // records and each later one takes 9.
      limit = r.text_a == ".debug_str" && Dbg_Out.integrated_assembler ? 8 : 0;
    }
    if (r.id == DBG_STRING) {
      // A compact line holds at most 16 strings; the 17th first opens a new line with the same
      // letter.
      if (strings == 16) {
        out += fmt("\n\t.y%c", letter);
        strings = 0;
        records = 0;
      }
      ++strings;
    }
    out += compact_text(r, letter);
    if (limit && ++records > limit) {
      out += fmt("\n\t.y%c", letter);
      records = 0;
      strings = 0;
    }
  }
  // Directive output returns to the section that was current before; the compact form only needs
  // its last line ended.
  if (switched) {
    if (!compact) out += "\t.previous\n";
    else out += "\n";
  }
  // Many records share one compact line, so their comments follow after the whole block, one to a
  // line.
  if (compact && Dbg_Out.comments)
    for (const DebugRecord &r : buffer)
      if (!r.comment.empty()) out += "\t\t #" + std::string(" ") + r.comment + "\n";
  // One line at a time: the assembler channel takes whole lines.
  size_t start = 0;
  while (start < out.size()) {
    size_t nl = out.find('\n', start);
    // A last piece without a newline is sent as it stands: pointing nl at the final character
    // makes the length come out right and ends the loop.
    if (nl == std::string::npos) nl = out.size() - 1;
    print_asm("%s", out.substr(start, nl - start + 1).c_str());
    start = nl + 1;
  }
}

void FlushDebugOutput() {
  // Only the first record is checked, so a table that is to be held must be flushed separately
  // from other sections.
  if (holding && !buffer.empty() && buffer[0].id == DBG_SECTION && held_section(buffer[0].text_a)) {
    held.push_back(std::move(buffer));
    // A moved-from vector has no guaranteed contents, so it is cleared to make sure the next piece
    // starts empty.
    buffer.clear();
    return;
  }
  if (buffer.empty()) {
    if (pending_previous) {
      print_asm("\t%s\n", ".previous");
      pending_previous = false;
    }
    return;
  }
  // A lone record, such as a section switch that nothing followed, is dropped without output.
  if (buffer.size() > 1) {
    if (!Dbg_Out.both_forms) {
      FlushDebugRecords(Dbg_Out.compact);
    } else if (Dbg_Out.compact) {
      // The form selected by the compact switch is the live one; the other is enclosed in ".if 0"
      // so that the data is assembled only once.
      FlushDebugRecords(true);
      print_asm("\t.if\t0\n");
      FlushDebugRecords(false);
      print_asm("\t.endc\n");
    } else {
      print_asm("\t.if\t0\n");
      FlushDebugRecords(true);
      print_asm("\t.endc\n");
      FlushDebugRecords(false);
    }
  }
  reset_buffer();
}

// Besides the buffer and the held tables, this restores the switches to their defaults, so options
// must be set again afterwards.
void Reset_Debug_Records() {
  buffer.clear();
  buffer_made = false;
  pending_previous = false;
  Dbg_Out = Debug_Output_Switches{};
  Dbg_Ref_Unit = 1;
  Dbg_Unit_Key.clear();
  Dbg_Unit_Code.clear();
  holding = false;
  held.clear();
}
