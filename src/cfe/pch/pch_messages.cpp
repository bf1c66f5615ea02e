// The messages a header prefix printed, kept, saved and given again.
#include "cfe/pch/pch_messages.h"

#include <cstdio>
#include <cstring>

#include "cfe/diag/diag_catalogue.h"
#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/ctrl_to_fe.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/host_envir.h"
#include "cfe/driver/trans_unit.h"
#include "cfe/pp/pp_output.h"

namespace {

// What the counters and tables held when the keeping started, and the
// blocks written since.
struct message_capture {
  bool on = false;
  std::uint64_t settings_sum = 0;
  int warnings = 0, remarks = 0, errors = 0;
  bool suppressed_by_limit = false;
  std::size_t repeats = 0;
  std::vector<std::uint8_t> issued;
  std::vector<int> issue_counts;
  std::vector<saved_prefix_message> blocks;
  std::vector<std::uint32_t> positions;  // each block's line sequence number
  bool listing_closed = false;
  std::uint32_t listing_events = 0;  // once closed
};
message_capture capture;

void keep_block(const char* text, std::size_t length, std::uint32_t seq) {
  if (length == 0) return;  // a message below the printing threshold
  std::uint32_t events =
      capture.listing_closed ? capture.listing_events : static_cast<std::uint32_t>(recorded_file_listing().size());
  capture.blocks.push_back({events, std::string(text, length)});
  capture.positions.push_back(seq);
}

// The options that decide the messages beyond the diagnostics' own.
std::uint64_t settings_sum() {
  std::string image = message_settings_image();
  image.push_back(static_cast<char>(fe_settings.sw[opt_report_gnu_extensions]));
  return checksum_of(image.data(), image.size());
}

int errors_so_far() { return error_count + catastrophe_count; }

}  // namespace

void start_prefix_messages() {
  capture = message_capture{};
  capture.on = true;
  capture.settings_sum = settings_sum();
  capture.warnings = warning_count;
  capture.remarks = remark_count;
  capture.errors = errors_so_far();
  capture.suppressed_by_limit = diag_suppressed_by_limit;
  capture.repeats = repeat_record_count();
  capture.issued.assign(message_issued, message_issued + kMessageCount);
  capture.issue_counts.assign(message_issue_count, message_issue_count + kMessageCount);
  diag_output_copy_hook = keep_block;
}

void stop_prefix_messages() {
  diag_output_copy_hook = nullptr;
  capture = message_capture{};
}

void close_prefix_listing() {
  capture.listing_events = static_cast<std::uint32_t>(recorded_file_listing().size());
  capture.listing_closed = true;
}

bool put_prefix_messages(std::string& body, std::uint32_t last_line, bool past_stop, const char** reason) {
  bool kept = capture.on;
  std::uint32_t warnings = static_cast<std::uint32_t>(warning_count - capture.warnings);
  std::uint32_t remarks = static_cast<std::uint32_t>(remark_count - capture.remarks);
  if (!kept) {
    *reason = "the header prefix's messages were not kept";
    return false;
  }
  if (errors_so_far() != capture.errors) {
    *reason = "the header prefix gave errors";
    return false;
  }
  // The prefix may look up the records made before it, which are not
  // saved.
  if (capture.repeats != 0) {
    *reason = "messages before the header prefix were noted for templates";
    return false;
  }
  // Read on past the stop, a message at a later line (or at none) may be
  // one of the unit's own, which the unit restoring the state gives.
  for (std::uint32_t seq : capture.positions)
    if (seq > last_line || (past_stop && seq == 0)) {
      *reason = "the header prefix gave messages past its end";
      return false;
    }
  // Every message counted wrote a block of its own.
  if ((warnings + remarks == 0) != capture.blocks.empty() || warnings + remarks > capture.blocks.size()) {
    *reason = "the header prefix printed lines that are not its messages";
    return false;
  }
  put64(body, capture.settings_sum);
  put_string(body, tu_source_name ? tu_source_name : "");
  put32(body, warnings);
  put32(body, remarks);
  body.push_back(diag_suppressed_by_limit && !capture.suppressed_by_limit ? 1 : 0);
  std::string rows;
  std::uint32_t issued = 0;
  for (int n = 0; n < kMessageCount; ++n) {
    int more = message_issue_count[n] - capture.issue_counts[n];
    if (message_issued[n] == capture.issued[n] && more == 0) continue;
    ++issued;
    put32(rows, static_cast<std::uint32_t>(n));
    put32(rows, static_cast<std::uint32_t>(more));
  }
  put32(body, issued);
  body += rows;
  put32(body, static_cast<std::uint32_t>(capture.blocks.size()));
  for (const saved_prefix_message& b : capture.blocks) {
    put32(body, b.listing_events);
    put_string(body, b.text);
  }
  // The messages given inside templates, which a repeat of them there
  // after the stop is checked against.
  std::vector<repeat_record_values> repeats = repeat_records_from(0);
  put32(body, static_cast<std::uint32_t>(repeats.size()));
  for (const repeat_record_values& r : repeats) {
    put32(body, static_cast<std::uint32_t>(r.n));
    body.push_back(static_cast<char>(r.severity));
    put32(body, r.seq);
    put32(body, r.column);
    put32(body, static_cast<std::uint32_t>(r.key));
    put32(body, static_cast<std::uint32_t>(r.count));
  }
  return true;
}

bool decode_prefix_messages(byte_reader& in, saved_prefix_messages* out) {
  out->settings_sum = in.get(8);
  out->primary_name = in.get_string();
  out->warnings = in.get32();
  out->remarks = in.get32();
  std::uint64_t limit = in.get(1);
  if (in.bad || limit > 1) return false;
  out->suppressed_by_limit = limit != 0;
  std::uint32_t issued = in.get_count(8);
  std::int64_t last = -1;
  for (std::uint32_t i = 0; i < issued && !in.bad; ++i) {
    std::uint32_t n = in.get32();
    std::uint32_t more = in.get32();
    // In order, each number once, within the catalogue, a count a run
    // could reach.
    if (static_cast<std::int64_t>(n) <= last || n >= static_cast<std::uint32_t>(kMessageCount) || more > INT32_MAX / 2)
      return false;
    last = n;
    out->issued.push_back({n, more});
  }
  std::uint32_t blocks = in.get_count(8);
  std::uint32_t events = 0;
  for (std::uint32_t i = 0; i < blocks && !in.bad; ++i) {
    saved_prefix_message b;
    b.listing_events = in.get32();
    bool present = false;
    b.text = in.get_string(&present);
    if (in.bad || !present || b.text.empty() || b.listing_events < events) return false;
    events = b.listing_events;
    out->blocks.push_back(std::move(b));
  }
  std::uint32_t repeats = in.get_count(21);
  for (std::uint32_t i = 0; i < repeats && !in.bad; ++i) {
    repeat_record_values r{};
    r.n = static_cast<int>(in.get32());
    r.severity = static_cast<int>(in.get(1));
    r.seq = in.get32();
    std::uint32_t column = in.get32();
    r.key = static_cast<int>(in.get32());
    r.count = static_cast<int>(in.get32());
    if (r.n < 0 || r.n >= kMessageCount || r.severity < ds_supplement || r.severity > ds_error || column > UINT16_MAX ||
        r.count < 0)
      return false;
    r.column = static_cast<std::uint16_t>(column);
    out->repeats.push_back(r);
  }
  std::uint64_t counted = std::uint64_t{out->warnings} + out->remarks;
  return !in.bad && (counted == 0) == out->blocks.empty() && counted <= out->blocks.size();
}

const char* prefix_messages_conflict(const saved_prefix_messages& m) {
  if (m.settings_sum != settings_sum()) return "the options that decide the header prefix's messages are not the file's";
  if (!m.blocks.empty() && m.primary_name != (tu_source_name ? tu_source_name : ""))
    return "the header prefix's messages were given for another primary source file";
  return nullptr;
}

void print_prefix_messages(const saved_prefix_messages& m, std::uint32_t events, std::size_t* next) {
  std::FILE* out = diag_stream ? diag_stream : stderr;
  for (; *next < m.blocks.size() && m.blocks[*next].listing_events <= events; ++*next) {
    const std::string& text = m.blocks[*next].text;
    std::fwrite(text.data(), 1, text.size(), out);
    std::fflush(out);
  }
}

void count_prefix_messages(const saved_prefix_messages& m) {
  warning_count += static_cast<int>(m.warnings);
  remark_count += static_cast<int>(m.remarks);
  if (m.warnings) warning_printed = true;
  if (m.remarks) remark_printed = true;
  if (m.suppressed_by_limit) diag_suppressed_by_limit = true;
  for (const auto& [n, more] : m.issued) {
    message_issued[n] = 1;
    message_issue_count[n] += static_cast<int>(more);
  }
  for (const repeat_record_values& r : m.repeats) add_repeat_record(r);
}
