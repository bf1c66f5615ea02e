// Library use: vector<bool> flip, insert, swap of references; wstring,
// wostringstream, to_wstring, u16string and u32string.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <vector>
#include <string>
#include <algorithm>
#include <sstream>
#include <deque>
// Runs vector<bool> through edits where elements are proxy objects and not real bool references,
// then checks wide, UTF-16 and UTF-32 strings mostly by their lengths. Each vector step works on
// the bits left by the one before, so their order decides the printed values.
int main() {
  std::vector<bool> vb(70, false);
  for (size_t i = 0; i < vb.size(); i += 3) vb[i] = true;
  // Of 70 bits, 24 were set, so the flip leaves 46 true; the six added ones make 52 of 76.
  vb.flip(); vb.push_back(true); vb.insert(vb.begin() + 1, 5, true);
  printf("%u %d %d\n", (unsigned)vb.size(), (int)std::count(vb.begin(), vb.end(), true), (int)vb[70]);
  // The static two-reference swap is needed because c[0] and c[1] are temporaries, which std::swap
  // cannot bind.
  std::vector<bool> c(vb.rbegin(), vb.rend()); c.swap(c[0], c[1]); vb.swap(c); printf("%d %d\n", (int)vb.front(), (int)c.back());
  auto it = std::find(vb.begin(), vb.end(), false); printf("first false %d\n", int(it - vb.begin()));
  vb.resize(10); vb.erase(vb.begin()); std::string bits; for (bool b : vb) bits += b ? '1' : '0'; printf("%s\n", bits.c_str());
  std::wstring ws = L"wide string"; ws += L'!'; std::wstring up(ws); std::transform(up.begin(), up.end(), up.begin(), [](wchar_t c) { return c >= L'a' && c <= L'z' ? c - 32 : c; });
  printf("%u %lc %u\n", (unsigned)ws.size(), (wint_t)up[0], (unsigned)ws.find(L"str"));
  std::wostringstream wo; wo << L"n=" << 42 << L' ' << 1.5; printf("%u\n", (unsigned)wo.str().size());
  std::wstring ts = std::to_wstring(12345); printf("%u %d\n", (unsigned)ts.size(), std::stoi(ts));
  std::u16string u16 = u"utf16"; std::u32string u32 = U"utf32!"; printf("%u %u\n", (unsigned)u16.size(), (unsigned)u32.size());
  std::deque<bool> db{true, false, true}; printf("%d\n", (int)std::count(db.begin(), db.end(), true));
  return 0;
}
