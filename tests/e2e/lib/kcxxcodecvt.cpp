// The Unicode conversions of the C++ library: codecvt<char16_t, char,
// mbstate_t> (UTF-16 and UTF-8) and codecvt<char32_t, char, mbstate_t>
// (UTF-32 and UTF-8), which the classic locale holds once a program takes
// this unit, and the bases of <codecvt>'s codecvt_utf8, codecvt_utf16 and
// codecvt_utf8_utf16 over char16_t (UCS-2), char32_t (UCS-4) and wchar_t
// (UCS-2 in its 16 bits here),
// which std::wstring_convert and std::wbuffer_convert drive. They keep no
// state between calls: a byte order mark is read (consume_header) and
// written (generate_header) at each call. A code point is checked against
// the facet's largest one, not for being a surrogate.
// CXX_LIBRARY
#include "kcxxfacets.h"
#include <codecvt>
#include <string.h>

// Fills the caller's array with the two UTF facets, each paired with the id a locale finds it by,
// and returns how many entries it wrote. The array must have room for two.
extern "C" unsigned __k_utf_facets(__k_facet_entry *to) {
  to[0].id = &std::codecvt<char16_t, char, std::mbstate_t>::id;
  // A reference count of 1 at construction tells the locale machinery not to delete the facet when
  // the last locale holding it goes away.
  to[0].facet = new std::codecvt<char16_t, char, std::mbstate_t>(1);
  to[1].id = &std::codecvt<char32_t, char, std::mbstate_t>::id;
  to[1].facet = new std::codecvt<char32_t, char, std::mbstate_t>(1);
  return 2;
}

namespace {
typedef std::codecvt_base::result result;
const result ok = std::codecvt_base::ok, partial = std::codecvt_base::partial, error = std::codecvt_base::error;

// The limit of the two codecvt facets below; the <codecvt> bases pass their own _M_maxcode
// instead.
const char32_t largest_code_point = 0x10FFFF;
// Above this value UTF-16 needs two units, and UCS-2 has no form at all, so it both chooses
// between one unit and a pair and caps maxcode in the UCS-2 conversions.
const char32_t largest_single_unit = 0xFFFF;
// What a read gives for a sequence cut short or one that is no character;
// both are above any facet's largest code point.
const char32_t incomplete_character = char32_t(-2);
// As a char32_t this is 0xFFFFFFFF, one above incomplete_character. Callers catch it with their
// plain test of c > maxcode.
const char32_t invalid_sequence = char32_t(-1);

// U+FEFF encoded in UTF-8.
const unsigned char utf8_bom[3] = {0xEF, 0xBB, 0xBF};

// A wchar_t of 16 bits holds UCS-2, not UCS-4.
const bool wide_ucs2 = sizeof(wchar_t) == 2;

// Takes the two types the limits come in, char32_t and unsigned long. The cast loses nothing,
// since b is used only when it is below a: least(0xFFFF, 0x10FFFF) gives 0xFFFF.
char32_t least(char32_t a, unsigned long b) { return b < a ? static_cast<char32_t>(b) : a; }

// Characters of one array, read or written in order.
template <class C>
struct units {
  // The conversions take this cursor by reference and move next as they go, so where it stands at
  // the end is what the facets report as from_next or to_next. The end pointer stays fixed.
  C *next;
  C *end;
  size_t size() const { return static_cast<size_t>(end - next); }
  // Goes through the unsigned type first: where char is signed, the byte 0xE2 would otherwise
  // widen to 0xFFFFFFE2 and miss the range tests in read_utf8. There is no bounds check, so i must
  // be below size().
  char32_t at(size_t i) const { return static_cast<char32_t>(static_cast<typename std::make_unsigned<C>::type>(next[i])); }
  void skip(size_t n) { next += n; }
  // Narrows c to the element type and checks no room; callers compare size() with the units they
  // need before the first put.
  void put(char32_t c) { *next++ = static_cast<typename std::remove_const<C>::type>(c); }
};

// UTF-16 code units stored as bytes, two a unit in the mode's order; an
// odd last byte is no unit.
struct bytes16 {
  // Counts in bytes, while size, at and skip count in 16-bit units.
  const char *next;
  const char *end;
  // A copy of the facet's mode, which skip_utf16_bom may change for the rest of one call.
  std::codecvt_mode mode;
  // Rounds down: 5 bytes are 2 units, and the fifth byte is left for do_in to notice.
  size_t size() const { return static_cast<size_t>(end - next) / 2; }
  char32_t at(size_t i) const {
    const unsigned char b0 = static_cast<unsigned char>(next[2 * i]), b1 = static_cast<unsigned char>(next[2 * i + 1]);
    // The bytes 0x41 0x00 read as 0x0041 with little_endian set and as 0x4100 without it.
    return (mode & std::little_endian) ? (b1 << 8 | b0) : (b0 << 8 | b1);
  }
  void skip(size_t n) { next += 2 * n; }
};

// The writing counterpart of bytes16: put takes one 16-bit unit and stores it as two bytes in the
// mode's order. Like units::put it relies on the caller having checked size(), which counts whole
// units of room.
struct out16 {
  char *next;
  char *end;
  std::codecvt_mode mode;
  size_t size() const { return static_cast<size_t>(end - next) / 2; }
  void put(char32_t c) {
    // 0x20AC splits into 0x20 and 0xAC, stored as 20 AC, or as AC 20 with little_endian set.
    const char hi = static_cast<char>(c >> 8 & 0xFF), lo = static_cast<char>(c & 0xFF);
    *next++ = (mode & std::little_endian) ? lo : hi;
    *next++ = (mode & std::little_endian) ? hi : lo;
  }
};

// The first unit of a pair lies in this range and the second in the range below. They do not
// overlap, so one unit is enough to tell which half it is.
bool is_high_surrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool is_low_surrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
// The constant is (0xD800 << 10) + 0xDC00 - 0x10000, which removes both range bases and adds the
// 0x10000 where pairs begin, in one subtraction. For 0xD83D and 0xDE00: 0x360F400 + 0xDE00 -
// 0x35FDC00 = 0x1F600. The arguments must already be known to be a high and a low surrogate.
char32_t pair_code_point(char32_t high, char32_t low) { return (high << 10) + low - 0x35FDC00; }

// A code unit of an internal UTF-16 string, in the mode's order (the host's
// unless little_endian is asked for).
char32_t internal_order(char32_t c, std::codecvt_mode mode) {
  // Exchanges the two low bytes when the flag is set, so 0x20AC becomes 0xAC20. The argument must
  // fit in 16 bits, as higher bits would be dropped.
  return (mode & std::little_endian) ? ((c & 0xFF) << 8 | (c >> 8 & 0xFF)) : c;
}

// ---- byte order marks ------------------------------------------------------
void skip_utf8_bom(units<const char> &from, std::codecvt_mode mode) {
  // Needs all three bytes at hand: a mark cut short stays in the input, and read_utf8 then finds
  // it incomplete. Without consume_header a mark is converted like any other character, as U+FEFF.
  if ((mode & std::consume_header) && from.size() >= 3 && !memcmp(from.next, utf8_bom, 3)) from.skip(3);
}

// True also when no mark is asked for; false means only that there is no room. The size is checked
// before the first byte, so on false nothing has been written and the caller can return partial
// with both cursors where they were.
bool put_utf8_bom(units<char> &to, std::codecvt_mode mode) {
  if (!(mode & std::generate_header)) return true;
  if (to.size() < 3) return false;
  for (int i = 0; i < 3; ++i) to.put(utf8_bom[i]);
  return true;
}

// A mark read sets the order of the rest.
void skip_utf16_bom(bytes16 &from) {
  // The size test keeps the two byte reads below inside the input; a single byte counts as no
  // unit.
  if (!(from.mode & std::consume_header) || from.size() < 1) return;
  // Reads raw bytes instead of calling at(), because the order at() would apply is the very thing
  // being found out.
  const unsigned char b0 = static_cast<unsigned char>(from.next[0]), b1 = static_cast<unsigned char>(from.next[1]);
  if (b0 == 0xFE && b1 == 0xFF) {
    // FE FF means high byte first. Only this cursor's copy of the mode changes, so the facet's
    // _M_mode is untouched and the next call starts from the configured order again.
    from.mode = std::codecvt_mode(from.mode & ~std::little_endian);
    from.skip(1);
  } else if (b0 == 0xFF && b1 == 0xFE) {
    // FF FE means low byte first, whatever order the facet was set up with.
    from.mode = std::codecvt_mode(from.mode | std::little_endian);
    from.skip(1);
  }
}

bool put_utf16_bom(out16 &to) {
  if (!(to.mode & std::generate_header)) return true;
  if (to.size() < 1) return false;
  // Goes through put, so the mark itself comes out as FE FF or FF FE and shows the order of the
  // units that follow.
  to.put(0xFEFF);
  return true;
}

// ---- one code point --------------------------------------------------------
// Passes the sequence only when its code point is at most maxcode.
char32_t read_utf8(units<const char> &from, unsigned long maxcode) {
  // Returns the code point, or one of the two marker values above. The cursor moves only past a
  // sequence that is accepted; for a marker or a code point above maxcode it stays at the first
  // byte, so callers can return at once and from_next points at the offending sequence.
  const size_t avail = from.size();
  // Lets the span functions read without testing for the end first: at the end they get a value
  // above maxcode and stop.
  if (avail == 0) return incomplete_character;
  const char32_t c1 = from.at(0);
  if (c1 < 0x80) {
    from.skip(1);
    return c1;
  }
  if (c1 < 0xC2) return invalid_sequence;  // a continuation byte, or a 2-byte form of an ASCII one
  // The first byte fixes the length: C2 to DF begin 2 bytes, E0 to EF 3, and F0 to F4 4.
  const size_t length = c1 < 0xE0 ? 2 : c1 < 0xF0 ? 3 : c1 < 0xF5 ? 4 : 0;
  if (!length) return invalid_sequence;  // past U+10FFFF
  // Keeps the payload bits of the first byte: the mask is 0x1F for length 2, 0x0F for 3 and 0x07
  // for 4. With E2 82 AC, c starts as 2, becomes 0x82 after the second byte and 0x20AC after the
  // third.
  char32_t c = c1 & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    // Tested byte by byte, not once for the whole length, so that a wrong byte is reported before
    // a missing one: E2 82 at the end is incomplete, but E2 41 is invalid, and more input could
    // not mend it.
    if (avail <= i) return incomplete_character;
    const char32_t b = from.at(i);
    // A continuation byte has 10 as its top two bits; the other six are payload.
    if ((b & 0xC0) != 0x80) return invalid_sequence;
    // Overlong forms and those past U+10FFFF are known from the second byte.
    if (i == 1 && ((c1 == 0xE0 && b < 0xA0) || (c1 == 0xF0 && b < 0x90) || (c1 == 0xF4 && b >= 0x90)))
      return invalid_sequence;
    c = c << 6 | (b & 0x3F);
  }
  // A code point over the limit is still returned, which is how the caller learns of it, but its
  // bytes are left unread.
  if (c <= maxcode) from.skip(length);
  return c;
}

// Writes all bytes of c or none, since each branch checks the room for its full length first.
// Callers depend on this: after a false they return partial without having to take output back.
template <class Sink>
bool write_utf8(Sink &to, char32_t c) {
  if (c < 0x80) {
    if (to.size() < 1) return false;
    to.put(c);
  } else if (c <= 0x7FF) {
    // U+00E9 gives 0xC0 + 3 and 0x80 + 0x29, the bytes C3 A9.
    if (to.size() < 2) return false;
    to.put((c >> 6) + 0xC0);
    to.put((c & 0x3F) + 0x80);
  } else if (c <= 0xFFFF) {
    // U+20AC gives E2 82 AC. Surrogate values pass through this branch too; the callers reading
    // UTF-16 units sort them out beforehand.
    if (to.size() < 3) return false;
    to.put((c >> 12) + 0xE0);
    to.put((c >> 6 & 0x3F) + 0x80);
    to.put((c & 0x3F) + 0x80);
  } else if (c <= 0x10FFFF) {
    // U+1F600 gives F0 9F 98 80: the top three bits are 0, then come the six-bit groups 0x1F, 0x18
    // and 0.
    if (to.size() < 4) return false;
    to.put((c >> 18) + 0xF0);
    to.put((c >> 12 & 0x3F) + 0x80);
    to.put((c >> 6 & 0x3F) + 0x80);
    to.put((c & 0x3F) + 0x80);
  } else {
    return false;
  }
  return true;
}

// Keeps the same contract as read_utf8: the cursor moves only past an accepted character, and
// failures come back as values the callers find above maxcode.
char32_t read_utf16(bytes16 &from, unsigned long maxcode) {
  const size_t avail = from.size();
  if (avail == 0) return incomplete_character;
  size_t length = 1;
  char32_t c = from.at(0);
  if (is_high_surrogate(c)) {
    // A high surrogate as the last whole unit may still get its partner with more input, so it is
    // incomplete. One followed by something other than a low surrogate is invalid.
    if (avail < 2) return incomplete_character;
    const char32_t c2 = from.at(1);
    if (!is_low_surrogate(c2)) return invalid_sequence;
    c = pair_code_point(c, c2);
    length = 2;
  } else if (is_low_surrogate(c)) {
    // A low surrogate is consumed only as the second half of a pair, so one met first has no
    // partner.
    return invalid_sequence;
  }
  // For a pair the combined code point is compared with the limit, and both units are passed
  // together or not at all.
  if (c <= maxcode) from.skip(length);
  return c;
}

// Units in the mode's order; internal ones too.
template <class Sink>
bool write_utf16(Sink &to, char32_t c, std::codecvt_mode mode) {
  // One element holds one unit even where the element type is wider, so a pair takes two char32_t
  // elements. As in write_utf8, the room is checked before anything is stored.
  if (c <= largest_single_unit) {
    if (to.size() < 1) return false;
    to.put(internal_order(c, mode));
    return true;
  }
  if (to.size() < 2) return false;
  // 0xD800 - 0x40 is 0xD7C0, which takes the 0x10000 offset out of the upper bits. For 0x1F600, c
  // >> 10 is 0x7D and gives 0xD83D; the low ten bits are 0x200 and give 0xDE00.
  to.put(internal_order(0xD800 - (0x10000 >> 10) + (c >> 10), mode));
  to.put(internal_order(0xDC00 + (c & 0x3FF), mode));
  return true;
}

// For byte output out16::put already applies the order, so the units are passed on as they are and
// the mode argument goes unused. Calling internal_order here as well would swap the bytes twice.
template <>
bool write_utf16<out16>(out16 &to, char32_t c, std::codecvt_mode) {
  if (c <= largest_single_unit) {
    if (to.size() < 1) return false;
    to.put(c);
    return true;
  }
  if (to.size() < 2) return false;
  to.put(0xD800 - (0x10000 >> 10) + (c >> 10));
  to.put(0xDC00 + (c & 0x3FF));
  return true;
}

// ---- whole conversions -----------------------------------------------------
// UTF-8 to UCS-4.
template <class C>
result ucs4_in(units<const char> &from, units<C> &to, unsigned long maxcode, std::codecvt_mode mode) {
  // Comes before the loop, so a mark is taken only at the start of the input given to this call
  // and yields no output.
  skip_utf8_bom(from, mode);
  while (from.size() && to.size()) {
    const char32_t c = read_utf8(from, maxcode);
    // Must come before the test against maxcode, which is true for incomplete_character as well
    // and would turn a sequence split between two buffers into an error.
    if (c == incomplete_character) return partial;
    if (c > maxcode) return error;
    to.put(c);
  }
  // Input left at this point means the output filled up first. With both used up, or no input at
  // all, the result is ok.
  return from.size() ? partial : ok;
}

// UCS-4 to UTF-8.
template <class C>
result ucs4_out(units<const C> &from, units<char> &to, unsigned long maxcode, std::codecvt_mode mode) {
  // The mark is written even if there are no characters to convert.
  if (!put_utf8_bom(to, mode)) return partial;
  while (from.size()) {
    const char32_t c = from.at(0);
    if (c > maxcode) return error;
    if (!write_utf8(to, c)) return partial;
    // Passed only after the write went through, so on partial the same character is offered again
    // in the next call.
    from.skip(1);
  }
  return ok;
}

// UTF-16 to UCS-4.
template <class C>
result ucs4_in(bytes16 &from, units<C> &to, unsigned long maxcode) {
  // May switch the byte order held in from, so it has to run before the first unit is read.
  skip_utf16_bom(from);
  while (from.size() && to.size()) {
    const char32_t c = read_utf16(from, maxcode);
    if (c == incomplete_character) return partial;
    if (c > maxcode) return error;
    to.put(c);
  }
  // Counts whole units only, so an odd last byte gives ok here; the do_in of the UTF-16 bases
  // compares from_next with from_end and makes it an error.
  return from.size() ? partial : ok;
}

// UCS-4 to UTF-16.
template <class C>
result ucs4_out(units<const C> &from, out16 &to, unsigned long maxcode) {
  if (!put_utf16_bom(to)) return partial;
  while (from.size()) {
    const char32_t c = from.at(0);
    if (c > maxcode) return error;
    // Picks the out16 form of write_utf16, which needs 2 bytes up to 0xFFFF and 4 bytes above.
    if (!write_utf16(to, c, to.mode)) return partial;
    from.skip(1);
  }
  return ok;
}

// UTF-8 to UTF-16 (to UCS-2 without surrogates: a sequence cut short is
// then an error).
template <class C>
result utf16_in(units<const char> &from, units<C> &to, unsigned long maxcode, std::codecvt_mode mode,
                bool surrogates) {
  skip_utf8_bom(from, mode);
  while (from.size() && to.size()) {
    // read_utf8 moves the cursor before the room for the result is known, so its old place is kept
    // to go back to.
    const units<const char> before = from;
    const char32_t c = read_utf8(from, maxcode);
    if (c == incomplete_character) return surrogates ? partial : error;
    if (c > maxcode) return error;
    // Fails only for a pair when one unit of room is left, as the loop has made sure of one.
    // Callers without surrogates cap maxcode at 0xFFFF, so this does not happen to them.
    if (!write_utf16(to, c, mode)) {
      from = before;  // a pair with room for one unit
      return partial;
    }
  }
  return ok;
}

// UTF-16 to UTF-8 (UCS-2 without surrogates). A high surrogate at the end
// waits for the next call.
template <class C>
result utf16_out(units<const C> &from, units<char> &to, unsigned long maxcode, std::codecvt_mode mode,
                 bool surrogates) {
  // Converts one unit or one pair a turn. The input cursor moves after the write, by the full
  // length, so a stop for lack of room does not split a pair.
  if (!put_utf8_bom(to, mode)) return partial;
  while (from.size()) {
    char32_t c = from.at(0);
    size_t length = 1;
    if (is_high_surrogate(c)) {
      // In UCS-2 a unit stands for a character by itself, so half a pair has no meaning.
      if (!surrogates) return error;
      if (from.size() < 2) return ok;
      const char32_t c2 = from.at(1);
      if (!is_low_surrogate(c2)) return error;
      c = pair_code_point(c, c2);
      length = 2;
    } else if (is_low_surrogate(c)) {
      return error;
    }
    // Tested after pairs are joined, so the limit applies to the code point and not to its units.
    if (c > maxcode) return error;
    if (!write_utf8(to, c)) return partial;
    from.skip(length);
  }
  return ok;
}

// UTF-16 to UCS-2.
template <class C>
result ucs2_in(bytes16 &from, units<C> &to, unsigned long maxcode) {
  skip_utf16_bom(from);
  // With the cap in place a valid pair, which decodes to 0x10000 or more, lands above maxcode and
  // is refused by the test in the loop.
  maxcode = least(largest_single_unit, maxcode);
  while (from.size() && to.size()) {
    const char32_t c = read_utf16(from, maxcode);
    // An unfinished pair is an error and not partial here: even its second half would only make a
    // character that UCS-2 cannot hold.
    if (c == incomplete_character || c > maxcode) return error;
    to.put(c);
  }
  return from.size() ? partial : ok;
}

// UCS-2 to UTF-16.
template <class C>
result ucs2_out(units<const C> &from, out16 &to, unsigned long maxcode) {
  if (!put_utf16_bom(to)) return partial;
  // The loop checks the room itself, and one unit is enough for each character since callers pass
  // a maxcode of at most 0xFFFF; put can therefore be called directly.
  while (from.size() && to.size()) {
    const char32_t c = from.at(0);
    if (is_high_surrogate(c) || c > maxcode) return error;
    to.put(c);
    from.skip(1);
  }
  return from.size() ? partial : ok;
}

// ---- lengths: where the bytes of at most max characters end ---------------
const char *utf16_span(const char *begin, const char *end, size_t max, unsigned long maxcode,
                       std::codecvt_mode mode) {
  // Measures how far the input reaches if at most max UTF-16 units are to be produced, without
  // writing any. The bytes of a mark skipped here are part of the distance but do not count
  // towards max.
  units<const char> from = {begin, end};
  skip_utf8_bom(from, mode);
  size_t count = 0;
  // Goes on while two units are free, so whatever character comes next fits. With max 3, U+1F600
  // and then a: the first takes 4 bytes and 2 units, the read after the loop takes the a, and the
  // span is 5 bytes.
  while (count + 1 < max) {
    const char32_t c = read_utf8(from, maxcode);
    // Also the way out at the end of the input, where read_utf8 returns incomplete_character. The
    // cursor has not moved past what was refused.
    if (c > maxcode) return from.next;
    if (c > largest_single_unit) ++count;
    ++count;
  }
  // One more character if it takes one unit.
  if (count + 1 == max) read_utf8(from, least(largest_single_unit, maxcode));
  // With max 2 and a followed by U+1F600, the capped read refuses the second character, so the
  // span ends after 1 byte and does not cut the pair. With max 0 nothing but a mark is passed.
  return from.next;
}

// Here each character makes one element, so max counts characters directly. A refused or
// incomplete one, or the end of the input, gives a value above maxcode and ends the loop with the
// cursor still in front of it.
const char *ucs_span(const char *begin, const char *end, size_t max, unsigned long maxcode, std::codecvt_mode mode) {
  units<const char> from = {begin, end};
  skip_utf8_bom(from, mode);
  char32_t c = 0;
  while (max-- && c <= maxcode) c = read_utf8(from, maxcode);
  return from.next;
}

// Takes the cursor by value, so a mark can change the order and next can advance without touching
// the caller's copy. The result points into the bytes, and an odd last byte is not included.
const char *ucs_span(bytes16 from, size_t max, unsigned long maxcode) {
  skip_utf16_bom(from);
  char32_t c = 0;
  while (max-- && c <= maxcode) c = read_utf16(from, maxcode);
  return from.next;
}

}  // namespace

namespace std {
// ---- codecvt<char16_t, char, mbstate_t> --------------------------------------
locale::id codecvt<char16_t, char, mbstate_t>::id;

codecvt<char16_t, char, mbstate_t>::~codecvt() {}

// Wraps the raw pointers in cursors, runs the conversion and copies the positions back whatever
// the result. After partial or error the caller thus knows exactly what was read and written and
// can go on from there. The state argument is unused.
codecvt_base::result codecvt<char16_t, char, mbstate_t>::do_out(state_type &, const char16_t *from,
                                                                const char16_t *from_end,
                                                                const char16_t *&from_next, char *to,
                                                                char *to_end, char *&to_next) const {
  units<const char16_t> f = {from, from_end};
  units<char> t = {to, to_end};
  // An empty mode means no mark is read or written and units keep the host's order; true lets
  // surrogate pairs through.
  result r = utf16_out(f, t, largest_code_point, codecvt_mode(), true);
  from_next = f.next;
  to_next = t.next;
  return r;
}

codecvt_base::result codecvt<char16_t, char, mbstate_t>::do_unshift(state_type &, char *to, char *,
                                                                    char *&to_next) const {
  // No shift state is kept, so there is no closing sequence to write: to_next stays at the start
  // and noconv says nothing was needed.
  to_next = to;
  return noconv;
}

codecvt_base::result codecvt<char16_t, char, mbstate_t>::do_in(state_type &, const char *from,
                                                               const char *from_end, const char *&from_next,
                                                               char16_t *to, char16_t *to_end,
                                                               char16_t *&to_next) const {
  units<const char> f = {from, from_end};
  units<char16_t> t = {to, to_end};
  // A code point above 0xFFFF becomes two char16_t. If only one fits, the result is partial and
  // from_next stays in front of its four bytes.
  result r = utf16_in(f, t, largest_code_point, codecvt_mode(), true);
  from_next = f.next;
  to_next = t.next;
  return r;
}

// 0 means that the number of bytes per character varies, so callers cannot work out positions by
// multiplying.
int codecvt<char16_t, char, mbstate_t>::do_encoding() const throw() { return 0; }
// The bytes and the units differ in form, so a caller may not skip the conversion and copy.
bool codecvt<char16_t, char, mbstate_t>::do_always_noconv() const throw() { return false; }
int codecvt<char16_t, char, mbstate_t>::do_length(state_type &, const char *from, const char *end,
                                                  size_t max) const {
  // max is a number of char16_t, hence utf16_span, which counts 2 for a code point above 0xFFFF.
  return static_cast<int>(utf16_span(from, end, max, largest_code_point, codecvt_mode()) - from);
}
// The longest UTF-8 sequence accepted; no mark adds to it, because this facet runs with an empty
// mode.
int codecvt<char16_t, char, mbstate_t>::do_max_length() const throw() { return 4; }

// ---- codecvt<char32_t, char, mbstate_t> --------------------------------------
locale::id codecvt<char32_t, char, mbstate_t>::id;

codecvt<char32_t, char, mbstate_t>::~codecvt() {}

codecvt_base::result codecvt<char32_t, char, mbstate_t>::do_out(state_type &, const char32_t *from,
                                                                const char32_t *from_end,
                                                                const char32_t *&from_next, char *to,
                                                                char *to_end, char *&to_next) const {
  units<const char32_t> f = {from, from_end};
  units<char> t = {to, to_end};
  // Each char32_t is a whole code point, so no pairs are joined; a value above 0x10FFFF is an
  // error with from_next pointing at it.
  result r = ucs4_out(f, t, largest_code_point, codecvt_mode());
  from_next = f.next;
  to_next = t.next;
  return r;
}

codecvt_base::result codecvt<char32_t, char, mbstate_t>::do_unshift(state_type &, char *to, char *,
                                                                    char *&to_next) const {
  to_next = to;
  return noconv;
}

codecvt_base::result codecvt<char32_t, char, mbstate_t>::do_in(state_type &, const char *from,
                                                               const char *from_end, const char *&from_next,
                                                               char32_t *to, char32_t *to_end,
                                                               char32_t *&to_next) const {
  units<const char> f = {from, from_end};
  units<char32_t> t = {to, to_end};
  // Returns partial both for a sequence cut short and for a full output; comparing to_next with
  // to_end helps tell the two apart.
  result r = ucs4_in(f, t, largest_code_point, codecvt_mode());
  from_next = f.next;
  to_next = t.next;
  return r;
}

int codecvt<char32_t, char, mbstate_t>::do_encoding() const throw() { return 0; }
bool codecvt<char32_t, char, mbstate_t>::do_always_noconv() const throw() { return false; }
int codecvt<char32_t, char, mbstate_t>::do_length(state_type &, const char *from, const char *end,
                                                  size_t max) const {
  // One char32_t per character, so ucs_span can count characters where the char16_t facet has to
  // count units.
  return static_cast<int>(ucs_span(from, end, max, largest_code_point, codecvt_mode()) - from);
}
int codecvt<char32_t, char, mbstate_t>::do_max_length() const throw() { return 4; }

// ---- the bases of <codecvt>'s facets ----------------------------------------
// The members every base has alike.
#define K_CODECVT_COMMON(BASE, ELEM)                                                                        \
  BASE<ELEM>::~BASE() {}                                                                                    \
  codecvt_base::result BASE<ELEM>::do_unshift(state_type &, char *to, char *, char *&to_next) const {       \
    to_next = to;                                                                                           \
    return noconv;                                                                                          \
  }                                                                                                         \
  int BASE<ELEM>::do_encoding() const throw() { return 0; }                                                 \
  bool BASE<ELEM>::do_always_noconv() const throw() { return false; }

// UTF-8 and UCS-2 or UCS-4.
#define K_CODECVT_UTF8(ELEM, IN, OUT, SPAN, MAX)                                                            \
  K_CODECVT_COMMON(__codecvt_utf8_base, ELEM)                                                               \
  codecvt_base::result __codecvt_utf8_base<ELEM>::do_out(state_type &, const ELEM *from, const ELEM *from_end, \
                                                         const ELEM *&from_next, char *to, char *to_end,    \
                                                         char *&to_next) const {                            \
    units<const ELEM> f = {from, from_end};                                                                 \
    units<char> t = {to, to_end};                                                                           \
    result r = OUT;                                                                                         \
    from_next = f.next;                                                                                     \
    to_next = t.next;                                                                                       \
    return r;                                                                                               \
  }                                                                                                         \
  codecvt_base::result __codecvt_utf8_base<ELEM>::do_in(state_type &, const char *from, const char *from_end, \
                                                        const char *&from_next, ELEM *to, ELEM *to_end,     \
                                                        ELEM *&to_next) const {                             \
    units<const char> f = {from, from_end};                                                                 \
    units<ELEM> t = {to, to_end};                                                                           \
    result r = IN;                                                                                          \
    from_next = f.next;                                                                                     \
    to_next = t.next;                                                                                       \
    return r;                                                                                               \
  }                                                                                                         \
  int __codecvt_utf8_base<ELEM>::do_length(state_type &, const char *from, const char *end, size_t max) const { \
    return static_cast<int>(SPAN - from);                                                                   \
  }                                                                                                         \
  int __codecvt_utf8_base<ELEM>::do_max_length() const throw() { return (_M_mode & consume_header) ? MAX + 3 : MAX; }

// The arguments are expressions pasted into the macro's bodies, so f, t, from, end and max name
// the parameters and locals there and must keep those names. UCS-2 borrows the UTF-16 routines
// with surrogates off and a limit of 0xFFFF, which makes 3 bytes the longest sequence. For
// wchar_t, wide_ucs2 chooses between this route and the UCS-4 one, and both have to compile.
K_CODECVT_UTF8(char16_t, utf16_in(f, t, least(largest_single_unit, _M_maxcode), _M_mode, false),
               utf16_out(f, t, least(largest_single_unit, _M_maxcode), _M_mode, false),
               ucs_span(from, end, max, least(largest_single_unit, _M_maxcode), _M_mode), 3)
K_CODECVT_UTF8(char32_t, ucs4_in(f, t, _M_maxcode, _M_mode), ucs4_out(f, t, _M_maxcode, _M_mode),
               ucs_span(from, end, max, _M_maxcode, _M_mode), 4)
K_CODECVT_UTF8(wchar_t,
               wide_ucs2 ? utf16_in(f, t, least(largest_single_unit, _M_maxcode), _M_mode, false)
                         : ucs4_in(f, t, _M_maxcode, _M_mode),
               wide_ucs2 ? utf16_out(f, t, least(largest_single_unit, _M_maxcode), _M_mode, false)
                         : ucs4_out(f, t, _M_maxcode, _M_mode),
               ucs_span(from, end, max, wide_ucs2 ? least(largest_single_unit, _M_maxcode) : _M_maxcode, _M_mode),
               wide_ucs2 ? 3 : 4)

// UTF-16 (bytes in the mode's order) and UCS-2 or UCS-4. Bytes left over
// after all went well (an odd last one) make it an error.
#define K_CODECVT_UTF16(ELEM, IN, OUT, SPAN, MAX)                                                           \
  K_CODECVT_COMMON(__codecvt_utf16_base, ELEM)                                                              \
  codecvt_base::result __codecvt_utf16_base<ELEM>::do_out(state_type &, const ELEM *from, const ELEM *from_end, \
                                                          const ELEM *&from_next, char *to, char *to_end,   \
                                                          char *&to_next) const {                           \
    units<const ELEM> f = {from, from_end};                                                                 \
    out16 t = {to, to_end, _M_mode};                                                                        \
    result r = OUT;                                                                                         \
    from_next = f.next;                                                                                     \
    to_next = t.next;                                                                                       \
    return r;                                                                                               \
  }                                                                                                         \
  codecvt_base::result __codecvt_utf16_base<ELEM>::do_in(state_type &, const char *from, const char *from_end, \
                                                         const char *&from_next, ELEM *to, ELEM *to_end,    \
                                                         ELEM *&to_next) const {                            \
    bytes16 f = {from, from_end, _M_mode};                                                                  \
    units<ELEM> t = {to, to_end};                                                                           \
    result r = IN;                                                                                          \
    from_next = f.next;                                                                                     \
    to_next = t.next;                                                                                       \
    if (r == ok && from_next != from_end) r = error;                                                        \
    return r;                                                                                               \
  }                                                                                                         \
  int __codecvt_utf16_base<ELEM>::do_length(state_type &, const char *from, const char *end, size_t max) const { \
    const bytes16 f = {from, end, _M_mode};                                                                 \
    return static_cast<int>(SPAN - from);                                                                   \
  }                                                                                                         \
  int __codecvt_utf16_base<ELEM>::do_max_length() const throw() { return (_M_mode & consume_header) ? MAX + 2 : MAX; }

K_CODECVT_UTF16(char16_t, ucs2_in(f, t, _M_maxcode), ucs2_out(f, t, least(largest_single_unit, _M_maxcode)),
                ucs_span(f, max, least(largest_single_unit, _M_maxcode)), 2)
K_CODECVT_UTF16(char32_t, ucs4_in(f, t, _M_maxcode), ucs4_out(f, t, _M_maxcode), ucs_span(f, max, _M_maxcode), 4)
K_CODECVT_UTF16(wchar_t, wide_ucs2 ? ucs2_in(f, t, _M_maxcode) : ucs4_in(f, t, _M_maxcode),
                wide_ucs2 ? ucs2_out(f, t, least(largest_single_unit, _M_maxcode)) : ucs4_out(f, t, _M_maxcode),
                ucs_span(f, max, wide_ucs2 ? least(largest_single_unit, _M_maxcode) : _M_maxcode), wide_ucs2 ? 2 : 4)

// UTF-8 and UTF-16 code units, whatever the element type.
#define K_CODECVT_UTF8_UTF16(ELEM)                                                                          \
  K_CODECVT_COMMON(__codecvt_utf8_utf16_base, ELEM)                                                         \
  codecvt_base::result __codecvt_utf8_utf16_base<ELEM>::do_out(state_type &, const ELEM *from,              \
                                                               const ELEM *from_end, const ELEM *&from_next, \
                                                               char *to, char *to_end, char *&to_next) const { \
    units<const ELEM> f = {from, from_end};                                                                 \
    units<char> t = {to, to_end};                                                                           \
    result r = utf16_out(f, t, _M_maxcode, _M_mode, true);                                                  \
    from_next = f.next;                                                                                     \
    to_next = t.next;                                                                                       \
    return r;                                                                                               \
  }                                                                                                         \
  codecvt_base::result __codecvt_utf8_utf16_base<ELEM>::do_in(state_type &, const char *from,               \
                                                              const char *from_end, const char *&from_next, \
                                                              ELEM *to, ELEM *to_end, ELEM *&to_next) const { \
    units<const char> f = {from, from_end};                                                                 \
    units<ELEM> t = {to, to_end};                                                                           \
    result r = utf16_in(f, t, _M_maxcode, _M_mode, true);                                                   \
    from_next = f.next;                                                                                     \
    to_next = t.next;                                                                                       \
    return r;                                                                                               \
  }                                                                                                         \
  int __codecvt_utf8_utf16_base<ELEM>::do_length(state_type &, const char *from, const char *end,           \
                                                 size_t max) const {                                        \
    return static_cast<int>(utf16_span(from, end, max, _M_maxcode, _M_mode) - from);                        \
  }                                                                                                         \
  int __codecvt_utf8_utf16_base<ELEM>::do_max_length() const throw() { return (_M_mode & consume_header) ? 7 : 4; }

K_CODECVT_UTF8_UTF16(char16_t)
K_CODECVT_UTF8_UTF16(char32_t)
K_CODECVT_UTF8_UTF16(wchar_t)

template bool has_facet<codecvt<char16_t, char, mbstate_t> >(const locale &);
// Explicit instantiations put the definitions of these lookups into this unit, for the same two
// facet types that __k_utf_facets hands out.
template const codecvt<char16_t, char, mbstate_t> &use_facet<codecvt<char16_t, char, mbstate_t> >(const locale &);
template bool has_facet<codecvt<char32_t, char, mbstate_t> >(const locale &);
template const codecvt<char32_t, char, mbstate_t> &use_facet<codecvt<char32_t, char, mbstate_t> >(const locale &);
}  // namespace std
