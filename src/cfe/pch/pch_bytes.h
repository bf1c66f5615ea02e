// Little-endian words, counted strings and a bounds-checked reader for the
// precompiled header file and the state it carries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

inline void put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
inline void put64(std::string& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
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

// Every read past the end sets `bad` and answers zeros.
struct byte_reader {
  const std::string& bytes;
  std::size_t at;
  std::size_t end;
  bool bad = false;
  std::uint64_t get(int n) {
    if (end - at < static_cast<std::size_t>(n)) {
      bad = true;
      at = end;
      return 0;
    }
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    at += static_cast<std::size_t>(n);
    return v;
  }
  std::uint32_t get32() { return static_cast<std::uint32_t>(get(4)); }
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
    std::string_view s(bytes.data() + at, length - 1);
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
