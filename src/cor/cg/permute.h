// VMX permute classification: which fixed-pattern instruction a constant
// permute control (a text of hexadecimal byte numbers) amounts to, and the
// single instruction that replaces such a permute.
#pragma once

#include <string>

struct CGINS;
struct TN;

enum : int {
  PERM_NONE = 0, PERM_SHIFT = 1, PERM_SPLAT_B = 2, PERM_SPLAT_H = 3, PERM_SPLAT_W = 4,
  PERM_MERGE_HB = 5, PERM_MERGE_LB = 6, PERM_MERGE_HH = 7, PERM_MERGE_LH = 8, PERM_MERGE_HW = 9,
  PERM_MERGE_LW = 10, PERM_PACK_H = 11, PERM_PACK_W = 12, PERM_ROTATE = 14,
};

// The pattern kind of a control text; `out` gets the kind's number (start
// byte, element index or rotation amount). `width` is the size in bytes of
// the permuted vector: 8 selects the one-vector window.
int Classify_Permute(const char *text, int width, int *out);
int Find_Window(int nbytes, const char *reference, int step, const std::string &text);
int Find_Shift(const std::string &text, int step, int nbytes, int width);
bool Find_Rotation(const std::string &text, int *out);
// The control text of a pattern of `nbytes` bytes (kinds 1 to 12); other
// kinds answer the buffer unchanged.
std::string Permute_Pattern(int kind, int nbytes, int width, const std::string &buffer);
std::string Splat_Pattern(int width, int element_size, int element, int nbytes);
std::string Shift_Pattern(int width, int nbytes, int start);

// d = vperm(x, y, control) as the one instruction its kind names, or null
// when the control is of no such kind. A rotation of the first vector
// alone reads x twice.
CGINS *Permute_Instruction(TN *d, TN *x, TN *y, const char *control);
