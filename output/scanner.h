// Scanners through SANE: the devices, and one page scanned in colour at a
// chosen resolution (the device's other options stay at their defaults),
// blocking or on a worker thread.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "imaging/raster.h"

namespace output {

struct ScanDevice {
  std::string name;   // what the device is opened by
  std::string label;  // vendor and model, for the chooser
};

// The scanners SANE finds; empty when there are none.
std::vector<ScanDevice> ScanDevices();

// One page from the device as a 24-bit raster; null with a reason in *error
// when the device cannot be opened, reports a format other than 8-bit grey
// or RGB, fails or is cancelled.
imaging::RasterPtr ScanPage(const std::string& device, int dpi, const std::atomic<bool>* cancel,
                            std::string* error);

// A scan on its own thread. done runs on that thread with the page (null
// after a failure or cancel) and the reason; the caller posts it on.
class ScanJob {
 public:
  using Done = std::function<void(imaging::RasterPtr page, const std::string& error)>;
  ~ScanJob();
  bool Start(const std::string& device, int dpi, Done done);  // false while one runs
  void Cancel() { cancel_ = true; }
  void Wait();
  bool running() const { return running_; }

 private:
  std::thread worker_;
  std::atomic<bool> cancel_{false};
  std::atomic<bool> running_{false};
};

}  // namespace output
