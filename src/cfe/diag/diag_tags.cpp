// The diagnostic tag table.
#include "cfe/diag/diag_tags.h"

#include <array>
#include <cstring>

#include "cfe/diag/diag_catalogue.h"

// Expands one list of tag and number pairs twice, into a table that find_message_tag bisects and
// into an array indexed by number that message_tag_of reads directly. The bisection works only
// while the list is sorted in strcmp order.
const message_tag_row message_tags[] = {
#define MSG_TAG(tag, number) {tag, number},
#include "cfe/diag/message_tags.def"
#undef MSG_TAG
};
const int message_tag_count = sizeof message_tags / sizeof message_tags[0];

int find_message_tag(const char* tag) {
  int lo = 0, hi = message_tag_count - 1;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    // Byte order: the table is sorted with upper case before lower case.
    int c = std::strcmp(tag, message_tags[mid].tag);
    if (c == 0) return message_tags[mid].number;
    if (c < 0)
      hi = mid - 1;
    else
      lo = mid + 1;
  }
  return -1;
}

namespace {
constexpr std::array<const char*, kMessageCount> make_tag_by_number() {
  // Numbers without a tag stay null; if two tags share a number, the later row wins.
  std::array<const char*, kMessageCount> a{};
#define MSG_TAG(tag, number) a[number] = tag;
#include "cfe/diag/message_tags.def"
#undef MSG_TAG
  return a;
}
constexpr std::array<const char*, kMessageCount> tag_by_number = make_tag_by_number();
}  // namespace

const char* message_tag_of(int n) {
  if (n < 0 || n >= kMessageCount) return nullptr;
  return tag_by_number[n];
}
