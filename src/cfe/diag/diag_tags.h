// The diagnostic tag table: stable names of messages for options and
// pragmas that change their severity.
#pragma once

struct message_tag_row {
  const char* tag;
  int number;
};

extern const message_tag_row message_tags[];
extern const int message_tag_count;

// The message named by a tag (exact, case-sensitive), or -1.
int find_message_tag(const char* tag);
// The tag of message n, or null when it has none.
const char* message_tag_of(int n);
