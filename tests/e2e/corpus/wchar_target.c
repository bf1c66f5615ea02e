/* wchar_t is the target's 16-bit unsigned type: its size and signedness, wide strings and characters through their values. */
#include <stdio.h>
#include <stddef.h>
static const wchar_t text[] = L"w\x00e9\xffff" L"\x1234z";
static wchar_t buf[4] = L"ab";
int main(void) {
  wchar_t neg = (wchar_t)-1;
  printf("%u %u %d %u\n", (unsigned)sizeof(wchar_t), (unsigned)sizeof text, neg > 0, (unsigned)neg);
  for (unsigned i = 0; i < sizeof text / sizeof *text; i++) printf("%u ", (unsigned)text[i]);
  printf("| %d %d\n", text[2] + 1, __builtin_types_compatible_p(wchar_t, __typeof__(L"x"[0])));
  wchar_t w = L'\xffff';
  w++;
  printf("%u %u %d %d\n", (unsigned)w, (unsigned)L'\x1234', L'\xfffe' > 0, (int)(L'A' + 1));
  wchar_t *p = buf;
  *p += 0x100;
  printf("%u %u %u %u\n", (unsigned)buf[0], (unsigned)buf[1], (unsigned)buf[2], (unsigned)sizeof buf);
  long sum = 0;
  for (const wchar_t *q = L"\x8000\x7fff\x0001"; *q; q++) sum += *q;
  printf("%ld\n", sum);
  return 0;
}
