#include "assembler/cia_ring.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "assembler/asm_conditional.h"
#include "assembler/asm_extensions.h"
#include "assembler/asm_host.h"
#include "assembler/asm_input.h"
#include "assembler/asm_main.h"
#include "assembler/asm_msg.h"
#include "assembler/asm_options.h"
#include "assembler/asm_pool.h"

namespace {

// A manual-reset event: set once, it stays set until reset.
class CiaEvent {
 public:
  void Set() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      set_ = true;
    }
    cv_.notify_all();
  }
  void Reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    set_ = false;
  }
  bool IsSet() {
    std::lock_guard<std::mutex> lock(mutex_);
    return set_;
  }
  // True when the event is set within the time.
  bool Wait(int milliseconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    return cv_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return set_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool set_ = false;
};

// Slot buffers are carved from blocks of this many: one allocation per
// slot cost more than the rest of writing a line.
constexpr size_t kCiaSlotsPerBlock = 64;

struct CiaLineRing {
  char** slots = nullptr;
  char** blocks = nullptr;          // kCiaRingSlots / kCiaSlotsPerBlock, made on first use
  unsigned char* grown = nullptr;   // per slot: its buffer is an allocation of its own
  size_t start = 0;
  size_t end = 0;
  // read belongs to the assembler thread, write to the compiler thread;
  // each side only reads the other's. A slot's text is complete before
  // write moves past it (release), and the assembler is done with a slot
  // before read moves past it. Each index has a cache line of its own, and
  // each side keeps the other's index as last seen and loads it again only
  // when that one says the ring is full (writer) or empty (reader): the
  // index only moves on, so what it last said stays true. One line shared
  // by both indexes and the writer's fields moved between the processors
  // on every line of assembly.
  alignas(64) std::atomic<size_t> read{0};
  size_t write_seen = 0;     // the assembler's copy of write
  alignas(64) std::atomic<size_t> write{0};
  alignas(64) char* current = nullptr;   // the slot being filled
  size_t capacity = 0;
  size_t fill = 0;
  size_t read_seen = 0;      // the compiler's copy of read
  alignas(64) daro::HostThread thread{};
  bool has_thread = false;
  std::atomic<int> exit_code{0};
  CiaEvent end_of_input;
  CiaEvent stop;
  CiaEvent stopped;
  CiaEvent finished;         // the thread has recorded its exit code
  // An idle assembler sleeps here until a line comes or the input ends or
  // stops: waking every millisecond to look was seconds of processor time
  // over a long optimisation. The writer wakes it only when it says it
  // waits, so a line costs one fence and a load.
  std::mutex wake_mutex;
  std::condition_variable wake;
  std::atomic<bool> reader_waiting{false};
  std::atomic<uint64_t> wakes{0};
};

// The writer wakes a waiting assembler once this many lines wait for it,
// or when it drains the ring. The assembler reads faster than the
// compiler writes, so a wake per line meant a sleep and a wake per line:
// a sixth of the processor time of emitting a long routine. Lines left
// below the batch are read at the latest when the wait's bound runs out.
constexpr size_t kCiaWakeBatch = 256;

CiaLineRing g_ring;
uint32_t g_timeout_ms = 300000;
CiaThreadParam g_param;

inline size_t Next(size_t i) { return i + 1 == g_ring.end ? g_ring.start : i + 1; }

void Sleep1() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

// The buffer of the slot at write once it is free; null when the ring is
// full and the assembler has gone.
char* CiaWaitForFreeSlot() {
  size_t next = Next(g_ring.write.load(std::memory_order_relaxed));
  while (next == g_ring.read_seen) {
    g_ring.read_seen = g_ring.read.load(std::memory_order_acquire);
    if (next != g_ring.read_seen) break;
    if (!CiaThreadIsRunning()) return nullptr;
    Sleep1();
  }
  const size_t at = g_ring.write.load(std::memory_order_relaxed);
  // Published to the reader by the release store that advances write.
  if (!g_ring.slots[at]) {
    // The writer reaches the slots in order, so the whole block is new.
    const size_t b = at / kCiaSlotsPerBlock;
    char* block = static_cast<char*>(std::malloc(kCiaSlotsPerBlock * kCiaSlotSize));
    if (!block) return nullptr;
    g_ring.blocks[b] = block;
    for (size_t i = 0; i < kCiaSlotsPerBlock && b * kCiaSlotsPerBlock + i < g_ring.end; ++i)
      g_ring.slots[b * kCiaSlotsPerBlock + i] = block + i * kCiaSlotSize;
  }
  return g_ring.slots[at];
}

void WakeReader() {
  { std::lock_guard<std::mutex> lock(g_ring.wake_mutex); }
  g_ring.wakes.fetch_add(1, std::memory_order_relaxed);
  g_ring.wake.notify_all();
}

void CiaAdvanceWrite() {
  const size_t write = Next(g_ring.write.load(std::memory_order_relaxed));
  g_ring.write.store(write, std::memory_order_release);
  // Pairs with the reader's fence: either it sees the new line or this sees
  // that it waits.
  std::atomic_thread_fence(std::memory_order_seq_cst);
  if (!g_ring.reader_waiting.load(std::memory_order_relaxed)) return;
  const size_t read = g_ring.read.load(std::memory_order_relaxed);
  const size_t waiting = write >= read ? write - read : write + (g_ring.end - g_ring.start) - read;
  // One wake per wait: the flag is taken back at once, so the lines written
  // while the assembler gets up do not wake it again.
  if (waiting >= kCiaWakeBatch && g_ring.reader_waiting.exchange(false, std::memory_order_relaxed)) WakeReader();
}

// The assembler's wait for the next line, the end of input or a stop; the
// bound only guards against a lost wake.
void WaitForWriter() {
  std::unique_lock<std::mutex> lock(g_ring.wake_mutex);
  g_ring.reader_waiting.store(true, std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_seq_cst);
  if (g_ring.read.load(std::memory_order_relaxed) == g_ring.write.load(std::memory_order_acquire) &&
      !g_ring.stop.IsSet() && !g_ring.end_of_input.IsSet())
    g_ring.wake.wait_for(lock, std::chrono::milliseconds(50));
  g_ring.reader_waiting.store(false, std::memory_order_relaxed);
}

void ThreadBody(void* param) { daro::CiaThreadMain(static_cast<CiaThreadParam*>(param)); }

}  // namespace

int CiaAllocRing() {
  if (g_ring.slots) return 1;
  // Slot buffers are made when the writer first reaches them: a small unit
  // uses a few of the 12,288, and making them all up front cost more than
  // compiling it.
  auto** slots = static_cast<char**>(std::calloc(kCiaRingSlots, sizeof(char*)));
  auto** blocks = static_cast<char**>(std::calloc(kCiaRingSlots / kCiaSlotsPerBlock + 1, sizeof(char*)));
  auto* grown = static_cast<unsigned char*>(std::calloc(kCiaRingSlots, 1));
  if (!slots || !blocks || !grown) {
    std::free(slots);
    std::free(blocks);
    std::free(grown);
    return 0;
  }
  g_ring.slots = slots;
  g_ring.blocks = blocks;
  g_ring.grown = grown;
  g_ring.start = 0;
  g_ring.end = kCiaRingSlots;
  g_ring.read.store(0);
  g_ring.write.store(0);
  g_ring.read_seen = g_ring.write_seen = 0;
  g_ring.current = nullptr;
  g_ring.capacity = 0;
  g_ring.fill = 0;
  return 1;
}

int CiaStartThread(CiaThreadParam* param) {
  if (g_ring.has_thread) return 0;
  g_ring.end_of_input.Reset();
  g_ring.stop.Reset();
  g_ring.stopped.Reset();
  g_ring.finished.Reset();
  g_ring.exit_code.store(kCiaStillActive, std::memory_order_release);
  g_param = *param;
  // After a time-out the thread may still run when the process ends; it is
  // joined only once it has recorded its exit code.
  if (!daro::HostStartThread(&g_ring.thread, ThreadBody, &g_param)) return 0;
  g_ring.has_thread = true;
  return 1;
}

int CiaInit(CiaThreadParam* param) {
  if (!CiaAllocRing()) return 0;
  return CiaStartThread(param);
}

namespace {

// The slot being filled, taken from the ring when there is none; false when
// the assembler has gone.
bool CurrentSlot() {
  if (g_ring.current) return true;
  char* buffer = CiaWaitForFreeSlot();
  if (!buffer) return false;
  g_ring.current = buffer;
  g_ring.capacity = kCiaSlotSize;
  return true;
}

// Makes room for n more bytes and their terminator in the slot being
// filled; false when memory fails (the slot keeps its old buffer, so later
// lines still have one).
bool GrowCurrent(size_t n) {
  size_t capacity = g_ring.fill + n + kCiaSlotSize;
  const size_t at = g_ring.write.load(std::memory_order_relaxed);
  char* grown;
  if (g_ring.grown[at]) {
    grown = static_cast<char*>(std::realloc(g_ring.current, capacity));
  } else {
    // A carved buffer moves into an allocation of its own.
    grown = static_cast<char*>(std::malloc(capacity));
    if (grown) {
      std::memcpy(grown, g_ring.current, g_ring.fill);
      g_ring.grown[at] = 1;
    }
  }
  if (!grown) {
    g_ring.current[g_ring.fill] = 0;
    return false;
  }
  g_ring.slots[at] = grown;
  g_ring.current = grown;
  g_ring.capacity = capacity;
  return true;
}

// After text was added: a slot whose text (len bytes) ends with a newline
// goes to the assembler.
void TextAdded(size_t len, bool ends_line) {
  if (ends_line) {
    CiaAdvanceWrite();
    g_ring.current = nullptr;
    g_ring.fill = 0;
  } else {
    g_ring.fill = len;
  }
}

void TextAdded(size_t len) { TextAdded(len, len > 0 && g_ring.current[len - 1] == '\n'); }

}  // namespace

int CiaWriteLine(const char* format, va_list args) {
  if (!g_ring.slots || !CurrentSlot()) return 0;
  // Formatted straight into the slot; only a text that does not fit is
  // formatted again into the grown buffer.
  va_list again;
  va_copy(again, args);
  int n = std::vsnprintf(g_ring.current + g_ring.fill, g_ring.capacity - g_ring.fill, format, args);
  if (n >= 0 && size_t(n) >= g_ring.capacity - g_ring.fill) {
    if (!GrowCurrent(size_t(n))) {
      va_end(again);
      return -1;
    }
    std::vsnprintf(g_ring.current + g_ring.fill, g_ring.capacity - g_ring.fill, format, again);
  }
  va_end(again);
  if (n < 0) {
    g_ring.current[g_ring.fill] = 0;
    return 0;
  }
  // A format's text may stop at a NUL its arguments hold.
  TextAdded(std::strlen(g_ring.current));
  return n;
}

int CiaWriteText(const char* text, size_t n) {
  if (!g_ring.slots || !CurrentSlot()) return 0;
  if (n >= g_ring.capacity - g_ring.fill && !GrowCurrent(n)) return -1;
  std::memcpy(g_ring.current + g_ring.fill, text, n);
  g_ring.current[g_ring.fill + n] = 0;
  // Measuring the slot again was a tenth of writing a line; the newline is
  // looked for in the text given, as reading the slot's byte just after
  // the copy waited for the copy's stores.
  TextAdded(g_ring.fill + n, n > 0 && text[n - 1] == '\n');
  return int(n);
}

bool CiaThreadIsRunning() {
  return g_ring.has_thread && g_ring.exit_code.load(std::memory_order_acquire) == kCiaStillActive;
}

int CiaDrainRing() {
  if (!g_ring.has_thread || !g_ring.slots) return 0;
  // The lines below a wake's batch would otherwise wait for the bound.
  WakeReader();
  while (g_ring.read.load(std::memory_order_acquire) != g_ring.write.load(std::memory_order_relaxed)) {
    if (!CiaThreadIsRunning()) return 0;
    Sleep1();
  }
  return CiaThreadIsRunning() ? 1 : 0;
}

void CiaEndInput() {
  if (g_ring.stop.IsSet()) return;
  // Text at the very end without a newline is a last line of its own
  // rather than lost.
  if (g_ring.current && g_ring.fill > 0) {
    CiaAdvanceWrite();
    g_ring.current = nullptr;
    g_ring.fill = 0;
  }
  CiaDrainRing();
  g_ring.end_of_input.Set();
  WakeReader();
}

int CiaWaitForAssembler() {
  if (!g_ring.has_thread) return 0;
  auto begin = std::chrono::steady_clock::now();
  for (;;) {
    int code = g_ring.exit_code.load(std::memory_order_acquire);
    if (code != kCiaStillActive) {
      daro::HostJoinThread(&g_ring.thread);
      return code;
    }
    // The thread's end wakes the wait at once; the 5 ms bound keeps the
    // time-out check going.
    g_ring.finished.Wait(5);
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin);
    if (g_timeout_ms != 0 && g_ring.exit_code.load(std::memory_order_acquire) == kCiaStillActive &&
        uint64_t(elapsed.count()) > g_timeout_ms) {
      std::fprintf(stderr,
                   "Internal Error. Timed out waiting for assembler.\nUse -Xastimeout=<n seconds> to change "
                   "timeout value (default %d sec, currently %d sec).\n",
                   300, int(g_timeout_ms / 1000));
      return 1;
    }
  }
}

int CiaFinish() { return CiaWaitForAssembler(); }

void CiaAbort() {
  CiaDrainRing();
  if (!g_ring.has_thread) return;
  g_ring.stop.Set();
  WakeReader();
  // A thread that has already ended never answers.
  for (int waited = 0; waited < 1000 && CiaThreadIsRunning(); ++waited)
    if (g_ring.stopped.Wait(1)) break;
}

bool CiaStopRequested() { return g_ring.stop.IsSet(); }

uint64_t CiaWakeCount() { return g_ring.wakes.load(std::memory_order_relaxed); }

void CiaSetTimeout(uint32_t milliseconds) { g_timeout_ms = milliseconds; }

void CiaReset() {
  if (g_ring.has_thread) {
    if (g_ring.exit_code.load(std::memory_order_acquire) == kCiaStillActive) return;   // still running
    daro::HostJoinThread(&g_ring.thread);
    g_ring.has_thread = false;
  }
  if (g_ring.slots) {
    for (size_t i = g_ring.start; i < g_ring.end; ++i)
      if (g_ring.grown[i]) std::free(g_ring.slots[i]);
    for (size_t b = 0; b <= kCiaRingSlots / kCiaSlotsPerBlock; ++b) std::free(g_ring.blocks[b]);
    std::free(g_ring.slots);
    std::free(g_ring.blocks);
    std::free(g_ring.grown);
    g_ring.slots = nullptr;
    g_ring.blocks = nullptr;
    g_ring.grown = nullptr;
  }
  g_ring.current = nullptr;
  g_ring.capacity = g_ring.fill = 0;
  g_ring.read.store(0);
  g_ring.write.store(0);
  g_ring.read_seen = g_ring.write_seen = 0;
}

namespace daro {

namespace {

// Copies of ring text kept, in reading order, while a repeat loop may read
// it again.
struct RetainedText {
  RetainedText* next;
  char* text;
  size_t len;
};
RetainedText* g_retained;
RetainedText* g_retained_tail;
RetainedText* g_reading;       // the copy being read, when it is one
bool g_reading_live_slot;      // the text being read is a ring slot

RetainedText* Retain(const char* text) {
  auto* r = static_cast<RetainedText*>(AsmNew(sizeof(RetainedText)));
  r->len = std::strlen(text);
  r->text = AsmStrDup(text, r->len);
  r->next = nullptr;
  if (g_retained_tail) g_retained_tail->next = r;
  else g_retained = r;
  g_retained_tail = r;
  return r;
}

void FreeRetained() {
  while (g_retained) {
    RetainedText* next = g_retained->next;
    AsmFree(g_retained->text);
    AsmFree(g_retained);
    g_retained = next;
  }
  g_retained_tail = nullptr;
  g_reading = nullptr;
}

// The kept copy that the reading position has just come to the end of.
RetainedText* FinishedCopy() {
  if (g_reading && g_line_cursor == g_reading->text + g_reading->len) return g_reading;
  // A loop went back to a text read earlier.
  for (RetainedText* r = g_retained; r; r = r->next)
    if (g_line_cursor == r->text + r->len) return r;
  return nullptr;
}

}  // namespace

void CiaThreadMain(CiaThreadParam* param) {
  static char arg0[] = "CIA";
  static char arg1[] = "-o";
  static char arg3[] = "<compiler>";
  char* argv[] = {arg0, arg1, const_cast<char*>(param->object_file), arg3, nullptr};
  AsmInstallExtensions();
  g_asm_options.input_from_compiler = true;
  int code = AsmMain(4, argv);
  g_asm_options.input_from_compiler = false;
  g_ring.exit_code.store(code, std::memory_order_release);
  g_ring.finished.Set();
}

const char* CiaReadLine() {
  while (g_ring.read.load(std::memory_order_relaxed) == g_ring.write_seen &&
         g_ring.read.load(std::memory_order_relaxed) ==
             (g_ring.write_seen = g_ring.write.load(std::memory_order_acquire))) {
    if (g_ring.stop.IsSet()) {
      g_ring.stopped.Set();
      CiaExitThread(0);
    }
    if (g_ring.end_of_input.IsSet()) {
      // Every line was taken before the end of input was set.
      if (g_ring.read.load(std::memory_order_relaxed) == g_ring.write.load(std::memory_order_acquire))
        return nullptr;
      continue;
    }
    WaitForWriter();
  }
  size_t r = g_ring.read.load(std::memory_order_relaxed);
  const char* text = g_ring.slots[r];
  g_ring.read.store(Next(r), std::memory_order_release);
  return text;
}

void CiaExitThread(int code) { HostExitThread(code); }

const char* AsmRingReadLine() {
  // A loop reading its body again goes on with the next kept copy.
  if (RetainedText* done = FinishedCopy(); done && done->next) {
    g_reading = done->next;
    return g_reading->text;
  }
  const char* text = CiaReadLine();
  if (!text) return nullptr;
  if (!g_loop_top) {
    // Nothing reads the kept copies again.
    FreeRetained();
    g_reading_live_slot = true;
    return text;
  }
  g_reading_live_slot = false;
  g_reading = Retain(text);
  return g_reading->text;
}

void CiaRetainText(const char** cursor) {
  if (!g_reading_live_slot) return;
  g_reading = Retain(*cursor);
  *cursor = g_reading->text;
  g_reading_live_slot = false;
}

void CiaAssemblerReset() {
  // The pools are reset with the run; the list only needs forgetting.
  g_retained = g_retained_tail = g_reading = nullptr;
  g_reading_live_slot = false;
}

}  // namespace daro
