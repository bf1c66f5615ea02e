// CXX_LIBRARY
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
// std::ofstream, std::ifstream and std::fstream on files of their own
// under /tmp: writing numbers, strings and lines, the destructor closing
// and flushing, reading back with >>, getline (into strings and arrays),
// get, peek, putback, read and gcount, readsome; the open modes (out,
// trunc, app, ate, in|out, in|out|trunc, in|app, binary) and the ones
// that open nothing, a failed open of a missing file (also throwing with
// failbit in the exception mask), opening an open stream, close twice,
// is_open; tellg, tellp, seekg and seekp from each end, a read after a
// write and a write after a read in one fstream, writing what another
// stream has flushed only, bytes of every value through binary read and
// write, more than one buffer of text, blocks larger than the buffer
// written and read at once, a stream buffer copied to a stream, streams
// moved and swapped, and the GNU library's stdio_filebuf over a FILE and
// over a file descriptor.
#include <ext/stdio_filebuf.h>
#include <stdio.h>
#include <string.h>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>

static char file_name[L_tmpnam];

static void state(const char *label, const std::ios &s) {
  printf("%s good %d eof %d fail %d bad %d\n", label, s.good(), s.eof(), s.fail(), s.bad());
}

// The file's bytes, through stdio: printable ones as they are, others in hex.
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

static void writing_and_reading() {
  {
    std::ofstream out(file_name);
    printf("open %d\n", out.is_open());
    out << "count " << 42 << ' ' << -7 << ' ' << 2.5 << ' ' << std::hex << 255 << std::dec << '\n';
    out << std::string("second line") << std::endl << "third" << '\n';
    printf("tellp %d\n", static_cast<int>(out.tellp()));
  }
  show_file("written");
  std::ifstream in(file_name);
  std::string word;
  int a = 0, b = 0, h = 0;
  double d = 0;
  in >> word >> a >> b >> d >> std::hex >> h >> std::dec;
  printf("read %s %d %d %g %d tellg %d\n", word.c_str(), a, b, d, h, static_cast<int>(in.tellg()));
  std::string line;
  std::getline(in, line);
  printf("rest of line [%s]\n", line.c_str());
  std::getline(in, line);
  printf("line [%s] tellg %d\n", line.c_str(), static_cast<int>(in.tellg()));
  char buffer[16];
  in.getline(buffer, 4);
  printf("short getline [%s] gcount %d ", buffer, static_cast<int>(in.gcount()));
  state("", in);
  in.clear();
  in.getline(buffer, sizeof buffer);
  printf("getline [%s] gcount %d\n", buffer, static_cast<int>(in.gcount()));
  printf("peek at end %d ", in.peek());
  state("", in);
  in.clear();
  in.seekg(0);
  char c = 0;
  in.get(c);
  printf("after seekg(0) get '%c' peek '%c'", c, in.peek());
  in.putback(c);
  in.get(c);
  printf(" putback '%c'\n", c);
  in.seekg(-6, std::ios_base::end);
  std::getline(in, line);
  printf("from the end [%s] ", line.c_str());
  in.seekg(6, std::ios_base::beg);
  in.seekg(3, std::ios_base::cur);
  in >> a;
  printf("seekg cur %d tellg %d\n", a, static_cast<int>(in.tellg()));
  in.seekg(0);
  printf("in_avail %d readsome ", static_cast<int>(in.rdbuf()->in_avail()));
  const std::streamsize some = in.readsome(buffer, 5);
  printf("%d [%.*s] in_avail %d\n", static_cast<int>(some), static_cast<int>(some), buffer,
         static_cast<int>(in.rdbuf()->in_avail()));
  in.close();
  printf("closed open %d close again %d ", in.is_open(), in.rdbuf()->close() != 0);
  in.close();
  state("", in);
}

static void modes() {
  std::ofstream out(file_name, std::ios_base::out | std::ios_base::trunc);
  out << "base";
  out.close();
  out.open(file_name, std::ios_base::app);
  out << "+app";
  printf("app tellp %d\n", static_cast<int>(out.tellp()));
  out.close();
  out.open(file_name, std::ios_base::out | std::ios_base::app);
  out << "+more";
  out.close();
  show_file("appended");
  out.open(file_name, std::ios_base::out | std::ios_base::ate | std::ios_base::in);
  printf("ate tellp %d\n", static_cast<int>(out.tellp()));
  out.seekp(2);
  out << "SE";
  out.seekp(-2, std::ios_base::end);
  out << "RE";
  out.close();
  show_file("overwritten");
  std::ifstream in(file_name, std::ios_base::ate);
  printf("ifstream ate tellg %d\n", static_cast<int>(in.tellg()));
  in.close();
  std::fstream io(file_name, std::ios_base::in | std::ios_base::app);
  io << "|tail";
  io.seekg(0);
  std::string all;
  io >> all;
  printf("in|app [%s]\n", all.c_str());
  io.close();
  io.open(file_name, std::ios_base::in | std::ios_base::out | std::ios_base::trunc);
  printf("in|out|trunc open %d tellg %d\n", io.is_open(), static_cast<int>(io.tellg()));
  io << "fresh";
  io.close();
  show_file("truncated");
  out.open(file_name);
  out << "plain";
  out.close();
  show_file("out alone");
  const std::ios_base::openmode refused[] = {
      std::ios_base::trunc,
      std::ios_base::in | std::ios_base::trunc,
      std::ios_base::app | std::ios_base::trunc,
      std::ios_base::out | std::ios_base::app | std::ios_base::trunc,
      std::ios_base::ate,
      std::ios_base::binary,
  };
  for (std::ios_base::openmode mode : refused) {
    std::fstream f(file_name, mode);
    printf("mode %d open %d fail %d\n", static_cast<int>(mode), f.is_open(), f.fail());
  }
  show_file("after refused modes");
  std::ifstream missing("/tmp/no-such-dir-for-fstream/file");
  printf("missing open %d ", missing.is_open());
  state("", missing);
  std::ofstream unwritable("/tmp/no-such-dir-for-fstream/file");
  printf("unwritable open %d fail %d\n", unwritable.is_open(), unwritable.fail());
  unwritable << "lost";
  state("write to closed", unwritable);
  std::ifstream twice(file_name);
  twice.open(file_name);
  printf("opened twice open %d fail %d\n", twice.is_open(), twice.fail());
  std::ifstream throwing;
  throwing.exceptions(std::ios_base::failbit);
  try {
    throwing.open("/tmp/no-such-dir-for-fstream/file");
    printf("failed open did not throw\n");
  } catch (const std::ios_base::failure &e) {
    printf("failed open threw [%s] stream error %d\n", e.what(), e.code() == std::io_errc::stream);
  }
}

static void read_and_write_in_one() {
  std::fstream io(file_name, std::ios_base::in | std::ios_base::out | std::ios_base::trunc);
  io << "0123456789abcdef";
  io.seekg(4);
  char four[5] = {0};
  io.read(four, 4);
  printf("read after write [%s] gcount %d tellg %d tellp %d\n", four, static_cast<int>(io.gcount()),
         static_cast<int>(io.tellg()), static_cast<int>(io.tellp()));
  io.seekp(0, std::ios_base::cur);
  io << "XY";
  io.seekg(0);
  std::string all;
  io >> all;
  printf("write after read [%s]\n", all.c_str());
  io.clear();
  io.seekp(0, std::ios_base::end);
  io << "+end";
  io.seekg(-6, std::ios_base::end);
  io >> all;
  printf("tail [%s] ", all.c_str());
  state("", io);
  io.clear();
  // A reader sees what the writer flushed, not what it still holds.
  std::ofstream writer(file_name);
  writer << "flushed part ";
  writer.flush();
  writer << "held part";
  std::ifstream reader(file_name);
  std::string seen;
  std::getline(reader, seen);
  printf("seen [%s]\n", seen.c_str());
}

static void binary_data() {
  {
    std::ofstream out(file_name, std::ios_base::binary);
    char bytes[256];
    for (int i = 0; i < 256; ++i) bytes[i] = static_cast<char>(i);
    out.write(bytes, 256);
    out.write("\r\n\r\n", 4);
    const unsigned values[3] = {0xdeadbeefu, 1u, 0x80000000u};
    out.write(reinterpret_cast<const char *>(values), sizeof values);
    printf("binary tellp %d\n", static_cast<int>(out.tellp()));
  }
  std::ifstream in(file_name, std::ios_base::in | std::ios_base::binary);
  char back[256];
  in.read(back, 256);
  int same = 0;
  for (int i = 0; i < 256; ++i) same += back[i] == static_cast<char>(i);
  char crlf[4];
  in.read(crlf, 4);
  unsigned values[3] = {0, 0, 0};
  in.read(reinterpret_cast<char *>(values), sizeof values);
  printf("bytes same %d crlf %d values %x %x %x\n", same, memcmp(crlf, "\r\n\r\n", 4) == 0, values[0], values[1],
         values[2]);
  char more[8];
  in.read(more, 8);
  printf("past the end gcount %d ", static_cast<int>(in.gcount()));
  state("", in);
}

// Blocks larger than the stream buffer go to and come from the file
// directly, after what the buffer holds.
static void large_blocks() {
  std::string block;
  for (int i = 0; i < 100000; ++i) block += static_cast<char>('a' + i * 7 % 26);
  {
    std::ofstream out(file_name, std::ios_base::binary);
    out << "head";
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
    printf("large tellp %d\n", static_cast<int>(out.tellp()));
    out << "tail";
  }
  std::fstream io(file_name, std::ios_base::in | std::ios_base::out | std::ios_base::binary);
  std::string back(100010, '\0');
  io.read(&back[0], 3);
  io.read(&back[3], 100007);
  unsigned sum = 0;
  for (std::string::size_type i = 0; i < back.size(); ++i) sum = sum * 31 + static_cast<unsigned char>(back[i]);
  printf("large read gcount %d eof %d sum %u\n", static_cast<int>(io.gcount()), io.eof(), sum);
  io.clear();
  io.seekp(99990);
  io.write(block.data(), 5000);
  io.seekg(50001);
  printf("large get '%c' ", static_cast<char>(io.get()));
  io.seekg(0, std::ios_base::end);
  printf("size %d\n", static_cast<int>(io.tellg()));
}

static void many_buffers() {
  {
    std::ofstream out(file_name);
    for (int i = 0; i < 3000; ++i) out << "line " << i << ' ' << i * i << '\n';
  }
  std::ifstream in(file_name);
  long sum = 0;
  int lines = 0, i = 0, sq = 0;
  std::string word;
  while (in >> word >> i >> sq) {
    sum += i + sq;
    ++lines;
  }
  printf("lines %d sum %ld ", lines, sum);
  state("", in);
  in.clear();
  in.seekg(0, std::ios_base::end);
  printf("size %d\n", static_cast<int>(in.tellg()));
  in.seekg(20000);
  std::getline(in, word);
  std::getline(in, word);
  printf("at 20000 [%s]\n", word.c_str());
  in.seekg(0);
  std::ostringstream copy;
  copy << in.rdbuf();
  printf("copied %d\n", static_cast<int>(copy.str().size()));
}

static void moved_and_swapped() {
  std::ofstream a(file_name);
  a << "from a ";
  std::ofstream b(std::move(a));
  printf("moved open a %d b %d\n", a.is_open(), b.is_open());
  b << "through b";
  std::ofstream c;
  c.swap(b);
  c << '.';
  c.close();
  show_file("moved");
  std::ifstream r(std::string(file_name), std::ios_base::in);
  std::ifstream s;
  s = std::move(r);
  std::string w;
  s >> w;
  printf("move assigned [%s] open %d\n", w.c_str(), r.is_open());
}

static void stdio_filebufs() {
  fflush(stdout);
  {
    __gnu_cxx::stdio_filebuf<char> over_stdout(stdout, std::ios_base::out);
    std::ostream out(&over_stdout);
    out << "through stdio_filebuf " << 12 << " fd " << over_stdout.fd() << std::endl;
  }
  printf("stdout still open %d\n", printf("%s", "") == 0);
  FILE *f = fopen(file_name, "r");
  if (!f) return;
  {
    __gnu_cxx::stdio_filebuf<char> refused(fileno(f), std::ios_base::in | std::ios_base::trunc);
    printf("over the descriptor with in|trunc open %d\n", refused.is_open());
  }
  {
    // Its own stream over the descriptor, closed (with the descriptor)
    // when it goes.
    __gnu_cxx::stdio_filebuf<char> over_fd(fileno(f), std::ios_base::in);
    std::istream in(&over_fd);
    std::string w;
    in >> w;
    printf("over the descriptor [%s] open %d\n", w.c_str(), over_fd.is_open());
  }
}

int main() {
  if (!tmpnam(file_name)) return 1;
  writing_and_reading();
  modes();
  read_and_write_in_one();
  binary_data();
  many_buffers();
  large_blocks();
  moved_and_swapped();
  stdio_filebufs();
  printf("removed %d\n", remove(file_name) == 0);
  return 0;
}
