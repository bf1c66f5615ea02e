/*
 * Maps storage segments to assembler section text and places byte-string constants.
 * Allocate_Const_Data picks a segment, advances its running size and, for segments 7 and 9, writes
 * the bytes at once under the name from Seg_Section_Name.
 */
#include "com/ir/sections.h"

#include <cstdio>

#include "com/ir/be_types.h"
#include "com/driver/errors.h"
#include "com/ir/frame.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/driver/trace.h"

int Source_Language_Code;

namespace {
void site(int line) { SET_ERROR_SITE("sections", line); }
}  // namespace

const char *Seg_Section_Name(int segment, const ST *st) {
  // Thread-local symbols are settled before the segment is looked at.
  if (st && (st->flags_a & A_TLS)) return ".section\t.tdata,\"awT\",@progbits";
  const Seg_Descriptor *d = Seg_Desc(segment);
  // A shared base outranks the segment number; the null test keeps two unset bases from matching.
  if (d && d->base && d->base == Data_Seg_Base(4)) return ".rodata";
  if (d && d->base && d->base == Data_Seg_Base(0)) return ".data";
  switch (segment) {
    case 7: return ".data";
    case 9: return ".rodata1";
    case 12: case 13:
      // This target has no small-data sections; a symbol placed there is
      // a fault of the caller and must not reach the assembler as text.
      site(__LINE__);
      Internal_Error("no section for small-data segment %d", segment);
    case 14: return ".lcomm";
    default: return ".rodata";
  }
}

int Default_Word_Align() { return Query_Trace_Flag(-6, 14) ? 8 : 4; }

void Allocate_Const_Data(ST *st) {
  int s = 7;
  if (Target_Facts().object_model == 3) s = 9;
  else if (Source_Language_Code != 2 && Query_Trace_Flag(-6, 63)) s = 8;
  Seg_Descriptor *d = Seg_Desc(s);
  const bool up = d && (d->flags & SEGF_UP);
  st->base = d ? d->base : nullptr;
  int32_t c = d && d->size ? *d->size : 0;
  int32_t ofst = Data_Alignment(s, BETYPE_TY(BETYPE_I4), c, up);
  st->ofst = ofst;
  // Upward, the size moves past the string; downward, the new offset is itself the new size.
  if (d && d->size) *d->size = up ? ofst + st->csz : ofst;
  if (s == 7 || s == 9 || s == 12 || s == 13) {
    std::FILE *f = Asm_Data_Stream();
    std::fprintf(f, "\t%s\n", Seg_Section_Name(s, st));
    // Fills the alignment gap: from 5 to 8, three bytes.
    if (ofst != c) Emit_Space(c, ofst > c ? ofst - c : c - ofst);
    Emit_Ascii(ofst, (const unsigned char *)st->name, st->csz);
    Set_ST_seg(st, 7);
    // Returns to segment 7's section for the output that follows.
    if (s != 7) std::fprintf(f, "\t%s\n", Seg_Section_Name(7, nullptr));
  } else {
    // Here space is reserved but no bytes are written.
    Set_ST_seg(st, 8);
  }
}
