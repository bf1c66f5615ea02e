// CXX_LIBRARY
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
// std::wofstream, std::wifstream and std::wfstream on a file of their own
// under /tmp, converting through the "C" locale's codecvt<wchar_t, char,
// mbstate_t>: numbers, wide and narrow strings and lines written and read
// back, tellg, seekg and seekp, a read after a write in one wfstream, more
// than one buffer of text, append mode; a character past ASCII fails the
// flush (badbit) and the file keeps nothing of that buffer, and a byte
// past ASCII ends reading as the end of the file does; the facet's own
// answers (encoding, max_length, always_noconv, in, out, length). wchar_t
// is 16 bits here and 32 in the reference, so the results are printed
// narrowly.
#include <stdio.h>
#include <fstream>
#include <locale>
#include <string>

static char file_name[L_tmpnam];

static void state(const char *label, const std::wios &s) {
  printf("%s good %d eof %d fail %d bad %d\n", label, s.good(), s.eof(), s.fail(), s.bad());
}

static void show(const char *label, const std::wstring &s) {
  printf("%s [", label);
  for (std::wstring::size_type i = 0; i < s.size(); ++i) {
    const unsigned c = static_cast<unsigned>(s[i]);
    if (c >= 32 && c < 127)
      putchar(static_cast<int>(c));
    else
      printf("\\x%x", c);
  }
  printf("] %u\n", static_cast<unsigned>(s.size()));
}

static void show_file(const char *label) {
  FILE *f = fopen(file_name, "rb");
  if (!f) {
    printf("%s: no file\n", label);
    return;
  }
  printf("%s: [", label);
  int c, n = 0;
  while ((c = fgetc(f)) != EOF) {
    ++n;
    if (c >= 32 && c < 127)
      putchar(c);
    else
      printf("\\x%02x", c);
  }
  printf("] %d\n", n);
  fclose(f);
}

static void write_and_read() {
  {
    std::wofstream out(file_name);
    out << L"wide " << 42 << L' ' << -2.75 << L' ' << std::hex << 48879 << std::dec << L'\n';
    out << "narrow text" << L' ' << std::wstring(L"wstring") << std::endl << L"third line\n";
    printf("tellp %d ", static_cast<int>(out.tellp()));
    state("written", out);
  }
  show_file("bytes");
  std::wifstream in(file_name);
  std::wstring word, line;
  int n = 0, h = 0;
  double d = 0;
  in >> word >> n >> d >> std::hex >> h >> std::dec;
  show("word", word);
  printf("numbers %d %g %d tellg %d\n", n, d, h, static_cast<int>(in.tellg()));
  in.ignore();
  std::getline(in, line);
  show("line", line);
  wchar_t c = 0;
  in.get(c);
  printf("get %c peek %c tellg %d\n", static_cast<char>(c), static_cast<char>(in.peek()),
         static_cast<int>(in.tellg()));
  in.seekg(-5, std::ios_base::end);
  std::getline(in, line);
  show("from the end", line);
  in.seekg(5);
  in >> n;
  printf("seekg 5: %d\n", n);
  std::getline(in, line, L'\0');
  show("to the end", line);
  state("at the end", in);
}

static void update_and_append() {
  std::wfstream io(file_name, std::ios_base::in | std::ios_base::out | std::ios_base::trunc);
  io << L"abcdefghij";
  io.seekg(3);
  wchar_t three[4] = {0};
  io.read(three, 3);
  printf("read after write %c%c%c gcount %d tellp %d\n", static_cast<char>(three[0]), static_cast<char>(three[1]),
         static_cast<char>(three[2]), static_cast<int>(io.gcount()), static_cast<int>(io.tellp()));
  io.seekp(0);
  io << L"XY";
  io.close();
  std::wofstream more(file_name, std::ios_base::app);
  more << L"+tail";
  more.close();
  show_file("updated");
}

static void many_buffers() {
  {
    std::wofstream out(file_name);
    for (int i = 0; i < 2500; ++i) out << L"entry " << i << L'\n';
  }
  std::wifstream in(file_name);
  std::wstring word;
  int i = 0, count = 0;
  long sum = 0;
  while (in >> word >> i) {
    ++count;
    sum += i;
  }
  printf("entries %d sum %ld ", count, sum);
  state("", in);
  in.clear();
  in.seekg(0, std::ios_base::end);
  printf("size %d\n", static_cast<int>(in.tellg()));
}

static void past_ascii() {
  {
    std::wofstream out(file_name);
    out << L"kept " << 1 << std::flush;
    out << L"x\u00e9y";
    out.flush();
    state("after a character past ascii", out);
    out.clear();
    out << L" more";
    // The destructor's close fails on the same buffer and says nothing.
  }
  show_file("with a character past ascii");
  FILE *f = fopen(file_name, "wb");
  fputs("ab\xe9z\nrest\n", f);
  fclose(f);
  std::wifstream in(file_name);
  wchar_t w[10] = {0};
  in.get(w, 10);
  show("before the byte", w);
  state("at the byte", in);
  in.clear();
  std::wstring rest;
  in >> rest;
  show("after", rest);
  state("after", in);
}

static void facet() {
  typedef std::codecvt<wchar_t, char, std::mbstate_t> cvt;
  const cvt &c = std::use_facet<cvt>(std::locale::classic());
  printf("encoding %d max_length %d always_noconv %d\n", c.encoding(), c.max_length(), c.always_noconv());
  std::mbstate_t st = std::mbstate_t();
  const wchar_t wide[] = L"ab\u00e9c";
  const wchar_t *wn = 0;
  char bytes[8];
  char *bn = 0;
  int r = c.out(st, wide, wide + 4, wn, bytes, bytes + 8, bn);
  printf("out %d taken %d made %d\n", r, static_cast<int>(wn - wide), static_cast<int>(bn - bytes));
  r = c.out(st, wide, wide + 2, wn, bytes, bytes + 1, bn);
  printf("out short %d taken %d made %d\n", r, static_cast<int>(wn - wide), static_cast<int>(bn - bytes));
  const char text[] = "xy\xe9z";
  const char *tn = 0;
  wchar_t back[8];
  wchar_t *bk = 0;
  r = c.in(st, text, text + 4, tn, back, back + 8, bk);
  printf("in %d taken %d made %d\n", r, static_cast<int>(tn - text), static_cast<int>(bk - back));
  r = c.in(st, text, text + 2, tn, back, back + 8, bk);
  printf("in ok %d taken %d made %d %c%c\n", r, static_cast<int>(tn - text), static_cast<int>(bk - back),
         static_cast<char>(back[0]), static_cast<char>(back[1]));
  printf("length %d %d\n", c.length(st, text, text + 4, 10), c.length(st, text, text + 4, 1));
  char *un = 0;
  printf("unshift %d\n", c.unshift(st, bytes, bytes + 8, un));
  const std::codecvt<char, char, std::mbstate_t> &n = std::use_facet<std::codecvt<char, char, std::mbstate_t> >(std::locale());
  printf("narrow encoding %d max_length %d always_noconv %d length %d\n", n.encoding(), n.max_length(),
         n.always_noconv(), n.length(st, text, text + 4, 3));
}

int main() {
  if (!tmpnam(file_name)) return 1;
  write_and_read();
  update_and_append();
  many_buffers();
  past_ascii();
  facet();
  printf("removed %d\n", remove(file_name) == 0);
  return 0;
}
