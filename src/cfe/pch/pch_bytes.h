// Little-endian words, counted strings and a bounds-checked reader for the
// precompiled header file and the state it carries.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

inline void put32(std::string& out, std::uint32_t v) {
  char b[4];
  for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xff);
  out.append(b, 4);
}
inline void put64(std::string& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
// 7 bits a byte, low first, the high bit set on all but the last.
inline void put_var(std::string& out, std::uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<char>((v & 0x7f) | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
}
// A 32-bit length that counts the terminating NUL, then the bytes.
inline void put_string(std::string& out, const std::string& s) {
  put32(out, static_cast<std::uint32_t>(s.size() + 1));
  out.append(s);
  out.push_back('\0');
}
// As put_string; a null text is the length 0.
inline void put_text(std::string& out, const char* s) {
  if (!s)
    put32(out, 0);
  else
    put_string(out, s);
}

// Little-endian words of 1, 4 or 8 bytes at p.
[[gnu::always_inline]] inline std::uint64_t load_le(const char* p, int n) {
  if constexpr (std::endian::native == std::endian::little) {
    std::uint64_t v = 0;
    std::memcpy(&v, p, static_cast<std::size_t>(n));
    return v;
  }
  std::uint64_t v = 0;
  for (int i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
  return v;
}

inline void store_le(char* p, std::uint64_t v) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(p, &v, 8);
    return;
  }
  for (int i = 0; i < 8; ++i) p[i] = static_cast<char>(v >> (8 * i));
}

// Every read past the end sets `bad` and answers zeros.
struct byte_reader {
  const char* bytes;
  std::size_t at;
  std::size_t end;
  bool bad = false;
  // Inlined: decoding a large state reads a few million words.
  [[gnu::always_inline]] std::uint64_t get(int n) {
    if (end - at < static_cast<std::size_t>(n)) [[unlikely]] {
      bad = true;
      at = end;
      return 0;
    }
    std::uint64_t v = load_le(bytes + at, n);
    at += static_cast<std::size_t>(n);
    return v;
  }
  [[gnu::always_inline]] std::uint32_t get32() { return static_cast<std::uint32_t>(get(4)); }
  // A word of 7 bits a byte, low first, at most 10 bytes: one that runs on
  // or past 64 bits is bad.
  [[gnu::always_inline]] std::uint64_t get_var() {
    if (at < end && !(bytes[at] & 0x80)) [[likely]]
      return static_cast<unsigned char>(bytes[at++]);
    return get_long_var();
  }
  std::uint64_t get_long_var() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (at == end) break;
      auto b = static_cast<unsigned char>(bytes[at++]);
      if (shift == 63 && b > 1) break;
      v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) return v;
    }
    bad = true;
    at = end;
    return 0;
  }
  std::string get_string(bool* present = nullptr) { return std::string(get_view(present)); }
  // The same without a copy: valid while the bytes are.
  std::string_view get_view(bool* present = nullptr) {
    std::uint32_t length = get32();
    if (present) *present = length != 0;
    if (length == 0) return {};
    if (end - at < length || bytes[at + length - 1] != '\0') {
      bad = true;
      at = end;
      return {};
    }
    std::string_view s(bytes + at, length - 1);
    at += length;
    return s;
  }
  // A count of records each at least `least` bytes long: one the rest of
  // the bytes cannot hold is bad, so no table is sized from a forged count.
  std::uint32_t get_count(std::size_t least) {
    std::uint32_t n = get32();
    if (bad || (least && n > (end - at) / least)) {
      bad = true;
      at = end;
      return 0;
    }
    return n;
  }
};

// The checksum of a header file's bytes: four lanes of 8-byte words, each
// step one-to-one in the lane and in the word (so one changed word always
// changes the result) and mixing high bits down, then the lanes and the
// tail bytes folded in. A large file is summed four words at a time.
inline std::uint64_t checksum_of(const char* data, std::size_t size) {
  constexpr std::uint64_t mul = 0x9E3779B97F4A7C15ull;
  std::uint64_t lane[4] = {0xcbf29ce484222325ull, 0x84222325cbf29ce4ull, 0x9ce484222325cbf2ull,
                           0x2325cbf29ce48422ull};
  std::size_t i = 0;
  for (; size - i >= 32; i += 32)
    for (int k = 0; k < 4; ++k) lane[k] = std::rotl((lane[k] ^ load_le(data + i + 8 * k, 8)) * mul, 31);
  std::uint64_t h = 0xcbf29ce484222325ull ^ size;
  for (int k = 0; k < 4; ++k) h = std::rotl((h ^ lane[k]) * mul, 31);
  for (; i < size; ++i) h = std::rotl((h ^ static_cast<unsigned char>(data[i])) * mul, 31);
  return h;
}

// A header file's bytes in memory of their own, outside the regions: a
// large file in huge pages (each fresh small page costs a fault, which
// cost more than the reading). Released when not used; a restored state
// points into it, and then it is kept to the end of the run.
struct pch_file_bytes {
  char* data = nullptr;
  std::size_t size = 0;
  std::size_t mapped = 0;  // bytes mapped at data
};
void release_pch_file_bytes(pch_file_bytes* f);
void keep_pch_file_bytes(pch_file_bytes* f);
// Zeroed memory for what a restore makes in bulk, kept to the end of the run.
char* map_pch_memory(std::size_t size);
