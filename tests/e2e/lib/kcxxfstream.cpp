// The file streams of the C++ library for char: the file under
// basic_filebuf (__basic_file<char>, over the C library's FILE), the
// "C" locale's codecvt<char, char, mbstate_t> that basic_filebuf asks
// for (installed in the classic locale through __k_file_facets when a
// program takes this unit), and the instances of basic_filebuf,
// basic_ifstream, basic_ofstream and basic_fstream the headers declare
// extern. Every write reaches the file before it returns, as a write
// system call would: a file written and read back through two streams,
// or through a stream and stdio, sees what was written.
// CXX_LIBRARY
#include "kcxxfacets.h"
#include <fstream>
#include <stdio.h>

extern "C" unsigned __k_file_facets(__k_facet_entry *to) {
  to[0].id = &std::codecvt<char, char, std::mbstate_t>::id;
  to[0].facet = new std::codecvt<char, char, std::mbstate_t>(1);
  return 1;
}

namespace std {
// ---- codecvt<char, char, mbstate_t>: no conversion --------------------------
locale::id codecvt<char, char, mbstate_t>::id;

codecvt<char, char, mbstate_t>::codecvt(size_t refs)
    : __codecvt_abstract_base<char, char, mbstate_t>(refs), _M_c_locale_codecvt(_S_get_c_locale()) {}

codecvt<char, char, mbstate_t>::codecvt(__c_locale, size_t refs)
    : __codecvt_abstract_base<char, char, mbstate_t>(refs), _M_c_locale_codecvt(_S_get_c_locale()) {}

codecvt<char, char, mbstate_t>::~codecvt() {}

codecvt_base::result codecvt<char, char, mbstate_t>::do_out(state_type &, const char *from, const char *,
                                                            const char *&from_next, char *to, char *,
                                                            char *&to_next) const {
  from_next = from;
  to_next = to;
  return noconv;
}

codecvt_base::result codecvt<char, char, mbstate_t>::do_unshift(state_type &, char *to, char *,
                                                                char *&to_next) const {
  to_next = to;
  return noconv;
}

codecvt_base::result codecvt<char, char, mbstate_t>::do_in(state_type &, const char *from, const char *,
                                                           const char *&from_next, char *to, char *,
                                                           char *&to_next) const {
  from_next = from;
  to_next = to;
  return noconv;
}

int codecvt<char, char, mbstate_t>::do_encoding() const throw() { return 1; }

bool codecvt<char, char, mbstate_t>::do_always_noconv() const throw() { return true; }

int codecvt<char, char, mbstate_t>::do_length(state_type &, const char *from, const char *end,
                                              size_t most) const {
  const size_t n = static_cast<size_t>(end - from);
  return static_cast<int>(most < n ? most : n);
}

int codecvt<char, char, mbstate_t>::do_max_length() const throw() { return 1; }

template bool has_facet<codecvt<char, char, mbstate_t> >(const locale &);
template const codecvt<char, char, mbstate_t> &use_facet<codecvt<char, char, mbstate_t> >(const locale &);

// ---- the file under a basic_filebuf --------------------------------------------
namespace {
// The stdio mode of an open mode (ate aside: the stream buffer seeks to
// the end itself), or null for a combination that opens nothing.
const char *stdio_mode(ios_base::openmode mode) {
  const ios_base::openmode in = ios_base::in, out = ios_base::out, trunc = ios_base::trunc,
                           app = ios_base::app, binary = ios_base::binary;
  struct entry {
    ios_base::openmode mode;
    const char *text, *binary_text;
  };
  static const entry table[] = {
      {out, "w", "wb"},
      {out | trunc, "w", "wb"},
      {out | app, "a", "ab"},
      {app, "a", "ab"},
      {in, "r", "rb"},
      {in | out, "r+", "r+b"},
      {in | out | trunc, "w+", "w+b"},
      {in | out | app, "a+", "a+b"},
      {in | app, "a+", "a+b"},
  };
  const ios_base::openmode wanted = mode & (in | out | trunc | app);
  for (const entry &e : table)
    if (e.mode == wanted) return mode & binary ? e.binary_text : e.text;
  return 0;
}
}  // namespace

__basic_file<char>::__basic_file(__c_lock *) throw() : _M_cfile(0), _M_cfile_created(false) {}

__basic_file<char>::~__basic_file() { close(); }

__basic_file<char> *__basic_file<char>::open(const char *name, ios_base::openmode mode, int) {
  const char *how = stdio_mode(mode);
  if (is_open() || !how) return 0;
  FILE *file = fopen(name, how);
  if (!file) return 0;
  _M_cfile = file;
  _M_cfile_created = true;
  return this;
}

// A FILE the program opened: what it holds is written first; closing
// leaves it open to the program.
__basic_file<char> *__basic_file<char>::sys_open(__c_file *file, ios_base::openmode) {
  if (is_open() || !file || fflush(file)) return 0;
  _M_cfile = file;
  _M_cfile_created = false;
  return this;
}

// A stream of its own over the descriptor, which closing closes.
__basic_file<char> *__basic_file<char>::sys_open(int fd, ios_base::openmode mode) throw() {
  const char *how = stdio_mode(mode);
  if (is_open() || !how) return 0;
  FILE *file = fdopen(fd, how);
  if (!file) return 0;
  _M_cfile = file;
  _M_cfile_created = true;
  return this;
}

__basic_file<char> *__basic_file<char>::close() {
  if (!is_open()) return 0;
  const int failed = _M_cfile_created ? fclose(_M_cfile) : 0;
  _M_cfile = 0;
  _M_cfile_created = false;
  return failed ? 0 : this;
}

bool __basic_file<char>::is_open() const throw() { return _M_cfile != 0; }

int __basic_file<char>::fd() throw() { return _M_cfile ? fileno(_M_cfile) : -1; }

__c_file *__basic_file<char>::file() throw() { return _M_cfile; }

streamsize __basic_file<char>::xsputn(const char *s, streamsize n) {
  const streamsize written = static_cast<streamsize>(fwrite(s, 1, static_cast<size_t>(n), _M_cfile));
  return fflush(_M_cfile) ? 0 : written;
}

// The stream buffer's characters, then the caller's: the count of both
// written (none when they did not reach the file).
streamsize __basic_file<char>::xsputn_2(const char *s1, streamsize n1, const char *s2, streamsize n2) {
  streamsize written = static_cast<streamsize>(fwrite(s1, 1, static_cast<size_t>(n1), _M_cfile));
  if (written == n1) written += static_cast<streamsize>(fwrite(s2, 1, static_cast<size_t>(n2), _M_cfile));
  return fflush(_M_cfile) ? 0 : written;
}

// The count read, 0 at the end of the file, -1 when reading failed.
streamsize __basic_file<char>::xsgetn(char *s, streamsize n) {
  const size_t got = fread(s, 1, static_cast<size_t>(n), _M_cfile);
  if (got == 0 && ferror(_M_cfile)) {
    clearerr(_M_cfile);
    return -1;
  }
  return static_cast<streamsize>(got);
}

// The new position, or -1. Asking where the file is moves nothing.
streamoff __basic_file<char>::seekoff(streamoff off, ios_base::seekdir way) throw() {
  if (off != static_cast<long>(off)) return -1;
  if (off != 0 || way != ios_base::cur) {
    const int whence = way == ios_base::beg ? SEEK_SET : way == ios_base::cur ? SEEK_CUR : SEEK_END;
    if (fseek(_M_cfile, static_cast<long>(off), whence)) return -1;
  }
  return ftell(_M_cfile);
}

int __basic_file<char>::sync() { return fflush(_M_cfile); }

// The bytes between the position and the end of the file, or 0 when that
// is unknown.
streamsize __basic_file<char>::showmanyc() {
  const long at = ftell(_M_cfile);
  if (at < 0 || fseek(_M_cfile, 0, SEEK_END)) return 0;
  const long end = ftell(_M_cfile);
  if (fseek(_M_cfile, at, SEEK_SET) || end < at) return 0;
  return end - at;
}

// ---- the instances ------------------------------------------------------------
template class basic_filebuf<char>;
template class basic_ifstream<char>;
template class basic_ofstream<char>;
template class basic_fstream<char>;
}  // namespace std
