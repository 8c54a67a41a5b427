/*
 * Lists scanners and scans single pages through SANE, either directly or on a worker thread. Each
 * use opens a session that holds a process-wide lock from initialisation to exit, so listing waits
 * for a running scan and the reverse. ScanPage sets colour mode and resolution, starts the device
 * and has ReadFrame turn the byte stream into a raster. ScanJob wraps that call in a thread and
 * passes a shared flag that is polled between reads.
 */
#include "output/scanner.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <cstring>
#include <mutex>

namespace output {

namespace {

// SANE is used by one caller at a time, initialised for each use.
std::mutex& SaneLock() {
  static std::mutex lock;
  return lock;
}

class SaneSession {
 public:
  SaneSession() : guard_(SaneLock()) { ok_ = sane_init(nullptr, nullptr) == SANE_STATUS_GOOD; }
  // The body runs before guard_ is destroyed, so sane_exit finishes while the lock is still held.
  ~SaneSession() {
    if (ok_) sane_exit();
  }
  bool ok() const { return ok_; }

 private:
  std::lock_guard<std::mutex> guard_;
  bool ok_ = false;
};

// Sets the named option where the device has it and allows setting it.
void SetOption(SANE_Handle h, const char* name, void* value) {
  // Option 0 holds the option count, so the search starts at 1; a null descriptor marks the end.
  for (SANE_Int i = 1;; ++i) {
    const SANE_Option_Descriptor* d = sane_get_option_descriptor(h, i);
    if (!d) return;
    if (d->name && std::strcmp(d->name, name) == 0) {
      if (SANE_OPTION_IS_SETTABLE(d->cap) && SANE_OPTION_IS_ACTIVE(d->cap)) {
        // Some devices take the resolution as 16.16 fixed point: 300 dpi is then passed as 300 *
        // 65536 = 19660800.
        if (d->type == SANE_TYPE_FIXED && std::strcmp(name, SANE_NAME_SCAN_RESOLUTION) == 0) {
          SANE_Fixed f = SANE_FIX(*static_cast<SANE_Int*>(value));
          sane_control_option(h, i, SANE_ACTION_SET_VALUE, &f, nullptr);
        } else {
          sane_control_option(h, i, SANE_ACTION_SET_VALUE, value, nullptr);
        }
      }
      return;
    }
  }
}

// Reads the whole frame; grey bytes become equal blue, green and red.
imaging::RasterPtr ReadFrame(SANE_Handle h, const SANE_Parameters& p, const std::atomic<bool>* cancel,
                             std::string* error) {
  const int channels = p.format == SANE_FRAME_RGB ? 3 : 1;
  // A line may be longer than its pixels need because of padding, but not shorter: 1000 RGB pixels
  // require at least 3000 bytes.
  if (p.depth != 8 || (p.format != SANE_FRAME_RGB && p.format != SANE_FRAME_GRAY) ||
      p.pixels_per_line <= 0 || p.bytes_per_line < p.pixels_per_line * channels) {
    *error = "unsupported scan format";
    return nullptr;
  }
  std::vector<uint8_t> data;
  std::vector<uint8_t> chunk(64 * 1024);
  SANE_Status status = SANE_STATUS_GOOD;
  while (status == SANE_STATUS_GOOD) {
    if (cancel && *cancel) {
      sane_cancel(h);
      *error = "cancelled";
      return nullptr;
    }
    SANE_Int got = 0;
    status = sane_read(h, chunk.data(), static_cast<SANE_Int>(chunk.size()), &got);
    data.insert(data.end(), chunk.begin(), chunk.begin() + got);
  }
  // End of file is the normal way out of the loop; any other status discards what was read.
  if (status != SANE_STATUS_EOF) {
    *error = sane_strstatus(status);
    return nullptr;
  }
  // The height comes from the bytes received, not from the announced line count, which SANE allows
  // to be unknown. An incomplete last line is dropped: 7500 bytes at 3000 a line give 2 lines.
  const int lines = static_cast<int>(data.size() / p.bytes_per_line);
  imaging::RasterPtr out(lines > 0 && imaging::RasterSizeAllowed(p.pixels_per_line, lines)
                             ? imaging::NewRGBPic(p.pixels_per_line, lines)
                             : nullptr);
  if (!out) {
    *error = "no picture from the scanner";
    return nullptr;
  }
  for (int y = 0; y < lines; ++y) {
    const uint8_t* s = data.data() + static_cast<size_t>(y) * p.bytes_per_line;
    uint8_t* d = out->row(y);
    for (int x = 0; x < p.pixels_per_line; ++x, d += 3, s += channels) {
      // The raster stores blue first while SANE sends red first; a grey pixel uses its one byte
      // three times.
      d[0] = s[channels == 3 ? 2 : 0];
      d[1] = s[channels == 3 ? 1 : 0];
      d[2] = s[0];
    }
  }
  return out;
}

}  // namespace

std::vector<ScanDevice> ScanDevices() {
  SaneSession sane;
  std::vector<ScanDevice> devices;
  const SANE_Device** list = nullptr;
  if (!sane.ok() || sane_get_devices(&list, SANE_FALSE) != SANE_STATUS_GOOD || !list) return devices;
  // The list and its strings belong to SANE, so they are copied while the session is still open.
  for (; *list; ++list)
    devices.push_back({(*list)->name, std::string((*list)->vendor) + " " + (*list)->model});
  return devices;
}

imaging::RasterPtr ScanPage(const std::string& device, int dpi, const std::atomic<bool>* cancel,
                            std::string* error) {
  std::string ignored;
  if (!error) error = &ignored;
  SaneSession sane;
  SANE_Handle h = nullptr;
  if (!sane.ok() || sane_open(device.c_str(), &h) != SANE_STATUS_GOOD) {
    *error = "the scanner cannot be opened";
    return nullptr;
  }
  char colour[] = SANE_VALUE_SCAN_MODE_COLOR;
  SetOption(h, SANE_NAME_SCAN_MODE, colour);
  SANE_Int resolution = dpi;
  SetOption(h, SANE_NAME_SCAN_RESOLUTION, &resolution);
  imaging::RasterPtr page;
  SANE_Parameters p{};
  SANE_Status status = sane_start(h);
  if (status == SANE_STATUS_GOOD && sane_get_parameters(h, &p) == SANE_STATUS_GOOD)
    page = ReadFrame(h, p, cancel, error);
  else
    *error = sane_strstatus(status);
  // SANE expects a cancel after a completed scan too, and it must come before the handle is
  // closed.
  sane_cancel(h);
  sane_close(h);
  return page;
}

ScanJob::~ScanJob() {
  Cancel();
  Wait();
}

bool ScanJob::Start(const std::string& device, int dpi, Done done) {
  if (running_) return false;
  // Joins a worker that has finished, since assigning to a still joinable std::thread would
  // terminate the program.
  Wait();
  // Both flags are set before the thread starts, so a cancel requested afterwards is not
  // overwritten.
  cancel_ = false;
  running_ = true;
  worker_ = std::thread([this, device, dpi, done = std::move(done)] {
    std::string error;
    imaging::RasterPtr page = ScanPage(device, dpi, &cancel_, &error);
    // The callback runs on the worker thread while running_ is still true, so calling Start from
    // inside it returns false.
    done(std::move(page), error);
    running_ = false;
  });
  return true;
}

void ScanJob::Wait() {
  if (worker_.joinable()) worker_.join();
}

}  // namespace output
