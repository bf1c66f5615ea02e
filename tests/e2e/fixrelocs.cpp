// fixrelocs: rewrites the platform's own relocation types of an ELF64
// big-endian PowerPC object into standard ones so that GNU ld can link it,
// in place.
//
//   107  32-bit TOC base word (".TOC.@tocbase32", second word of a routine's
//        8-byte descriptor)  ->  R_PPC64_ADDR32 (1) against the symbol ".TOC."
//        (added to the symbol table as an undefined global; GNU ld defines it).
//   109  small-data 21-bit field ("@sda21": register field plus 16-bit offset
//        from the small-data base)  ->  R_PPC64_TOC16 (47), with the register
//        field of the instruction set to r2: small data is reached from the
//        TOC base, which the start file's descriptor loads into r2.
//   110  32-bit thread-local offset word ("@dtprel", only in debug
//        information)  ->  R_PPC64_NONE (0): the tests run no debugger.
//
// It also sets the OS/ABI byte to 0 (System V), the flags word of the header
// (the platform's 0x01000000, which GNU ld refuses) to 1 (function
// descriptors, the ABI of the start file and the routines), and turns
// sections of the platform's own type 0xC44C5851 into non-allocated
// PROGBITS, which GNU ld keeps out of the image.
//
// Every end-to-end program is linked after this step: it is a small native
// tool rather than a script, as an interpreter's start cost as much as
// compiling a small program.
//
//   fixrelocs file.o [...]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr uint32_t R_NONE = 0, R_ADDR32 = 1, R_TOC16 = 47;
constexpr uint32_t SHT_SYMTAB = 2, SHT_RELA = 4, SHT_PROGBITS = 1;
constexpr uint32_t PLATFORM_SECTION_TYPE = 0xC44C5851;
constexpr uint64_t SHF_ALLOC = 0x2;

using bytes = std::vector<unsigned char>;

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "fixrelocs: %s\n", message.c_str());
  std::exit(1);
}

uint64_t get(const bytes& d, size_t at, int width) {
  if (at + width > d.size()) fail("field beyond the end of the file");
  uint64_t v = 0;
  for (int i = 0; i < width; ++i) v = (v << 8) | d[at + i];
  return v;
}

void put(bytes& d, size_t at, int width, uint64_t v) {
  if (at + width > d.size()) fail("field beyond the end of the file");
  for (int i = width - 1; i >= 0; --i, v >>= 8) d[at + i] = static_cast<unsigned char>(v);
}

void append(bytes& d, int width, uint64_t v) {
  d.resize(d.size() + width);
  put(d, d.size() - width, width, v);
}

// The fields of a section header this tool reads or writes.
struct section {
  size_t at;  // of the header in the file
  uint32_t type;
  uint64_t flags, offset, size;
  uint32_t link, info;
};

section read_section(const bytes& d, size_t at) {
  return {at, static_cast<uint32_t>(get(d, at + 4, 4)), get(d, at + 8, 8), get(d, at + 24, 8), get(d, at + 32, 8),
          static_cast<uint32_t>(get(d, at + 40, 4)), static_cast<uint32_t>(get(d, at + 44, 4))};
}

void write_section(bytes& d, const section& s) {
  put(d, s.at + 4, 4, s.type);
  put(d, s.at + 8, 8, s.flags);
  put(d, s.at + 24, 8, s.offset);
  put(d, s.at + 32, 8, s.size);
}

bytes read_file(const char* path) {
  FILE* f = std::fopen(path, "rb");
  if (!f) fail(std::string(path) + ": cannot open");
  bytes d;
  unsigned char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) d.insert(d.end(), buffer, buffer + n);
  bool bad = std::ferror(f);
  std::fclose(f);
  if (bad) fail(std::string(path) + ": cannot read");
  return d;
}

void write_file(const char* path, const bytes& d) {
  FILE* f = std::fopen(path, "wb");
  if (!f) fail(std::string(path) + ": cannot write");
  bool bad = std::fwrite(d.data(), 1, d.size(), f) != d.size();
  bad |= std::fclose(f) != 0;
  if (bad) fail(std::string(path) + ": cannot write");
}

void fix(const char* path) {
  bytes d = read_file(path);
  if (d.size() < 64 || d[0] != 0x7f || d[1] != 'E' || d[2] != 'L' || d[3] != 'F' || d[4] != 2 || d[5] != 2)
    fail(std::string(path) + ": not an ELF64 big-endian object");
  d[7] = 0;
  put(d, 0x30, 4, 1);
  const uint64_t shoff = get(d, 0x28, 8);
  const uint64_t shentsize = get(d, 0x3a, 2), shnum = get(d, 0x3c, 2);
  if (shnum == 0 || shentsize < 64 || shoff + shnum * shentsize > d.size())
    fail(std::string(path) + ": bad section header table");

  std::vector<section> headers;
  for (uint64_t i = 0; i < shnum; ++i) headers.push_back(read_section(d, shoff + i * shentsize));
  for (section& h : headers)
    if (h.type == PLATFORM_SECTION_TYPE) {
      h.type = SHT_PROGBITS;
      h.flags &= ~SHF_ALLOC;
      write_section(d, h);
    }

  bool tocbase = false, platform = false;
  for (const section& h : headers)
    if (h.type == SHT_RELA)
      for (uint64_t off = h.offset; off + 24 <= h.offset + h.size; off += 24) {
        const uint32_t type = static_cast<uint32_t>(get(d, off + 8, 8));
        tocbase |= type == 107;
        platform |= type == 107 || type == 109 || type == 110;
      }
  if (!platform) {
    write_file(path, d);
    return;
  }

  uint64_t toc_index = 0;
  if (tocbase) {
    int symtab = -1;
    for (size_t i = 0; i < headers.size(); ++i)
      if (headers[i].type == SHT_SYMTAB) {
        if (symtab >= 0) fail(std::string(path) + ": expected one symbol table");
        symtab = static_cast<int>(i);
      }
    if (symtab < 0) fail(std::string(path) + ": expected one symbol table");
    section& sh = headers[symtab];
    if (sh.link >= headers.size()) fail(std::string(path) + ": bad string table link");
    section& strh = headers[sh.link];
    if (strh.offset + strh.size > d.size() || sh.offset + sh.size > d.size())
      fail(std::string(path) + ": bad symbol table");
    bytes strtab(d.begin() + strh.offset, d.begin() + strh.offset + strh.size);
    bytes syms(d.begin() + sh.offset, d.begin() + sh.offset + sh.size);
    const uint64_t name_off = strtab.size();
    for (const char* c = ".TOC."; ; ++c) {
      strtab.push_back(static_cast<unsigned char>(*c));
      if (!*c) break;
    }
    toc_index = syms.size() / 24;
    append(syms, 4, name_off);
    append(syms, 1, 0x10);  // global, no type
    append(syms, 1, 0);
    append(syms, 2, 0);     // undefined
    append(syms, 8, 0);
    append(syms, 8, 0);
    // The grown tables go to the end of the file.
    for (auto [h, blob] : {std::pair<section*, bytes*>{&strh, &strtab}, {&sh, &syms}}) {
      while (d.size() % 8) d.push_back(0);
      h->offset = d.size();
      h->size = blob->size();
      d.insert(d.end(), blob->begin(), blob->end());
      write_section(d, *h);
    }
  }

  for (const section& h : headers) {
    if (h.type != SHT_RELA) continue;
    for (uint64_t off = h.offset; off + 24 <= h.offset + h.size; off += 24) {
      const uint64_t r_offset = get(d, off, 8), info = get(d, off + 8, 8);
      const uint64_t sym = info >> 32, type = info & 0xffffffff;
      if (type == 107) {
        put(d, off + 8, 8, (toc_index << 32) | R_ADDR32);
      } else if (type == 109) {
        if (h.info >= headers.size()) fail(std::string(path) + ": bad relocation section target");
        const uint64_t word_at = headers[h.info].offset + (r_offset & ~uint64_t{3});
        const uint64_t insn = get(d, word_at, 4);
        put(d, word_at, 4, (insn & ~(uint64_t{0x1f} << 16)) | (2 << 16));
        put(d, off, 8, (r_offset & ~uint64_t{3}) + 2);
        put(d, off + 8, 8, (sym << 32) | R_TOC16);
      } else if (type == 110) {
        put(d, off + 8, 8, R_NONE);
      }
    }
  }
  write_file(path, d);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) fail("usage: fixrelocs file.o [...]");
  for (int i = 1; i < argc; ++i) fix(argv[i]);
  return 0;
}
