// CXX_LIBRARY
// The C library's character functions as the library's algorithms'
// function arguments over std::string, with <sstream> bringing <locale>
// (whose std::tolower/std::toupper templates overload them in std):
// std::transform with ::tolower and ::toupper, std::count_if with
// ::isdigit, ::isspace and ::isalpha, std::find_if with ::ispunct and
// ::isspace splitting words that are folded to lower case and compared.
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>

static std::string lowered(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), ::tolower);
  return s;
}

int main() {
  const char* lines[] = {"The Quick Brown Fox, 1984", "JUMPS over 12 lazy DOGS!", "", "  mIxEd  42 CaSe  "};
  unsigned long sum = 0;
  for (const char* line : lines) {
    std::string s = line;
    std::string up = s;
    std::transform(up.begin(), up.end(), up.begin(), ::toupper);
    std::string low = lowered(s);
    int digits = (int)std::count_if(s.begin(), s.end(), ::isdigit);
    int spaces = (int)std::count_if(s.begin(), s.end(), ::isspace);
    int alpha = (int)std::count_if(s.begin(), s.end(), ::isalpha);
    std::string::iterator p = std::find_if(s.begin(), s.end(), ::ispunct);
    long punct_at = p == s.end() ? -1 : (long)(p - s.begin());
    printf("[%s] [%s] d=%d s=%d a=%d p=%ld\n", up.c_str(), low.c_str(), digits, spaces, alpha, punct_at);
    for (unsigned char c : low) sum = sum * 31 + c;
  }
  std::string text = "Alpha beta ALPHA Gamma alpha BETA";
  std::string first;
  int same = 0, words = 0;
  for (std::string::iterator b = text.begin(); b != text.end();) {
    std::string::iterator e = std::find_if(b, text.end(), ::isspace);
    std::string w = lowered(std::string(b, e));
    if (words++ == 0) first = w;
    if (w == first) ++same;
    b = e == text.end() ? e : e + 1;
  }
  printf("words=%d same-as-first=%d first=%s hash=%lu\n", words, same, first.c_str(), sum);
  return 0;
}
