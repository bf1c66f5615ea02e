// VMX permute classification.
#include "cor/cg/permute.h"

#include <cctype>
#include <cstring>

#include "com/ir/tn.h"
#include "cor/cg/cgins.h"
#include "pwr/cor/mop_codes.h"

namespace {

// The byte numbers of two 16-byte vectors laid end to end, then the first 15 again: 47 bytes, so a
// 16-byte control can start at any of 0 to 31 and still lie inside the text.
const char *const two_vector_window =
    "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f000102030405060708090a0b0c0d0e";
// With 8-byte vectors the pair spans only 00 to 0f; the 15 repeated bytes allow 16-byte controls
// starting at 0 to 15.
const char *const one_vector_window = "000102030405060708090a0b0c0d0e0f000102030405060708090a0b0c0d0e";
const char *const rotation_16 = "000102030405060708090a0b0c0d0e0f000102030405060708090a0b0c0d0e0f";
const char *const rotation_8 = "00010203040506070001020304050607";

// Indexed by kind minus PERM_MERGE_HB, so the order must follow the enum from PERM_MERGE_HB to
// PERM_PACK_W.
const char *const fixed_texts[8] = {
    "00100111021203130414051506160717", "081809190a1a0b1b0c1c0d1d0e1e0f1f", "00011011020312130405141506071617",
    "080918190a0b1a1b0c0d1c1d0e0f1e1f", "00010203101112130405060714151617", "08090a0b18191a1b0c0d0e0f1c1d1e1f",
    "01030507090b0d0f11131517191b1d1f", "020306070a0b0e0f121316171a1b1e1f",
};

const char *window_for(int width) { return width == 8 ? one_vector_window : two_vector_window; }

}  // namespace

// Compares the first nbytes of the text with the reference at every step-th byte and returns the
// first match counted in steps, not bytes: "0607" with step 2 and nbytes 2 matches at byte 6 and
// gives 3.
int Find_Window(int nbytes, const char *reference, int step, const std::string &text) {
  const int ref_bytes = (int)std::strlen(reference) / 2;
  if (nbytes <= 0 || step <= 0 || (int)text.size() < 2 * nbytes || nbytes > ref_bytes) return -1;
  // The last start still leaves nbytes in the reference: 47 bytes, nbytes 16 and step 1 give 32
  // starts.
  const int starts = (ref_bytes - nbytes) / step + 1;
  for (int i = 0; i < starts; ++i)
    if (std::strncmp(reference + 2 * step * i, text.c_str(), (size_t)(2 * nbytes)) == 0) return i;
  return -1;
}

int Find_Shift(const std::string &text, int step, int nbytes, int width) {
  return Find_Window(nbytes, window_for(width), step, text);
}

bool Find_Rotation(const std::string &text, int *out) {
  const int nbytes = (int)text.size() / 2;
  int p = Find_Window(nbytes, nbytes == 8 ? rotation_8 : rotation_16, 1, text);
  if (p < 0) return false;
  *out = p;
  return true;
}

// Tests run from contiguous windows through splats and rotations to the fixed texts, and the first
// match wins. *out is written only for shifts, splats and rotations; the other kinds leave it as
// the caller set it.
int Classify_Permute(const char *control, int width, int *out) {
  if (!control || std::strlen(control) > 32) return PERM_NONE;
  std::string text(control);
  // The reference texts are in lower case and are compared character by character.
  for (char &c : text) c = (char)std::tolower((unsigned char)c);
  const int n = (int)text.size() / 2;
  int p = Find_Shift(text, 1, n, width);
  if (p >= 0) {
    *out = p;
    return PERM_SHIFT;
  }
  auto bytes = [&](int from, int count) { return text.substr((size_t)(2 * from), (size_t)(2 * count)); };
  // For 16 bytes this means one word repeated four times; the tests inside then look for a smaller
  // repeating unit, so that equal bytes are not reported as a halfword or word splat.
  bool splat_shape = n >= 8 && bytes(0, 4) == bytes(4, 4) && (n != 16 || bytes(0, 8) == bytes(8, 8));
  if (splat_shape) {
    if (bytes(0, 2) == bytes(2, 2)) {
      if (bytes(0, 1) == bytes(1, 1)) {
        p = Find_Shift(text, 1, 1, width);
        if (p < 0) return PERM_NONE;
        *out = p;
        return PERM_SPLAT_B;
      }
      // Step 2 accepts aligned halfwords only: "0203" repeated is element 1, while "0102" repeated
      // finds no start and is no splat.
      p = Find_Shift(text, 2, 2, width);
      if (p < 0) return PERM_NONE;
      *out = p;
      return PERM_SPLAT_H;
    }
    p = Find_Shift(text, 4, 4, width);
    if (p < 0) return PERM_NONE;
    *out = p;
    return PERM_SPLAT_W;
  }
  // A wrap from 0f back to 00 is absent from the two-vector window, so 01 to 0f followed by 00
  // gets here and yields rotation 1. The identity was already taken as shift 0.
  if (n == 16 && width == 16 && Find_Rotation(text, &p)) {
    *out = p;
    return PERM_ROTATE;
  }
  const size_t even = text.size() & ~(size_t)1;
  for (int k = 0; k < 8; ++k)
    if (std::strncmp(fixed_texts[k], text.c_str(), even) == 0) return PERM_MERGE_HB + k;
  return PERM_NONE;
}

std::string Shift_Pattern(int width, int nbytes, int start) {
  const char *ref = window_for(width);
  const int ref_bytes = (int)std::strlen(ref) / 2;
  std::string out;
  // The start wraps at two vectors; with width 16 and start 31, a 16-byte pattern ends at
  // reference byte 46, the last one.
  for (int i = 0; i < nbytes; ++i) out.append(ref + 2 * ((start % (2 * width) + i) % ref_bytes), 2);
  return out;
}

std::string Splat_Pattern(int width, int element_size, int element, int nbytes) {
  const char *ref = window_for(width);
  // Elements wrap over both vectors: halfword 9 of width 16 begins at byte 18, which gives "1213"
  // repeated.
  const int first = (element % ((2 * width) / element_size)) * element_size;
  std::string out;
  while ((int)out.size() < 2 * nbytes) out.append(ref + 2 * first, (size_t)(2 * element_size));
  // Cuts the excess when nbytes is no multiple of the element size.
  out.resize((size_t)(2 * nbytes));
  return out;
}

// Shifts and splats are built for number 0, since the kind alone carries no start or element. The
// fixed texts come back whole, 16 bytes, whatever nbytes is.
std::string Permute_Pattern(int kind, int nbytes, int width, const std::string &buffer) {
  switch (kind) {
    case PERM_SHIFT: return Shift_Pattern(width, nbytes, 0);
    case PERM_SPLAT_B: return Splat_Pattern(width, 1, 0, nbytes);
    case PERM_SPLAT_H: return Splat_Pattern(width, 2, 0, nbytes);
    case PERM_SPLAT_W: return Splat_Pattern(width, 4, 0, nbytes);
  }
  if (kind >= PERM_MERGE_HB && kind <= PERM_PACK_W) return fixed_texts[kind - PERM_MERGE_HB];
  return buffer;
}

// Null has two meanings, the identity control and a control without a single instruction, so a
// caller that must tell them apart has to classify the control itself.
CGINS *Permute_Instruction(TN *d, TN *x, TN *y, const char *control) {
  int n = 0;
  const int kind = Classify_Permute(control, 16, &n);
  auto lit = [](int v) { return Gen_Lit_TN(v, 4); };
  switch (kind) {
    case PERM_SHIFT:
      if (n == 0) return nullptr;  // the first vector itself: a copy, not a permute
      // A window starting in y runs on into x.
      if (n >= 16) return New_CGINS(MOP_vsldoi, nullptr, d, 16, false, 3, y, x, lit(n - 16));
      return New_CGINS(MOP_vsldoi, nullptr, d, 16, false, 3, x, y, lit(n));
    case PERM_ROTATE:
      // Every byte comes from x: rotate x against itself.
      return New_CGINS(MOP_vsldoi, nullptr, d, 16, false, 3, x, x, lit(n));
    // Element numbers run over both vectors, so the upper half selects y and the remainder is the
    // index within it: word element 5 becomes element 1 of y.
    case PERM_SPLAT_B: return New_CGINS(MOP_vspltb, nullptr, d, 16, false, 2, n < 16 ? x : y, lit(n % 16));
    case PERM_SPLAT_H: return New_CGINS(MOP_vsplth, nullptr, d, 16, false, 2, n < 8 ? x : y, lit(n % 8));
    case PERM_SPLAT_W: return New_CGINS(MOP_vspltw, nullptr, d, 16, false, 2, n < 4 ? x : y, lit(n % 4));
  }
  // Same order as the enum and fixed_texts; all three must change together.
  static const int merges[8] = {MOP_vmrghb, MOP_vmrglb, MOP_vmrghh, MOP_vmrglh,
                                MOP_vmrghw, MOP_vmrglw, MOP_vpkuhum, MOP_vpkuwum};
  if (kind >= PERM_MERGE_HB && kind <= PERM_PACK_W)
    return New_CGINS(merges[kind - PERM_MERGE_HB], nullptr, d, 16, false, 2, x, y);
  return nullptr;
}
