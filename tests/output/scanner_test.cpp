// Scanning from SANE's test backend, enabled alone in a private
// configuration folder: the device list, one colour page on the worker
// thread compared with what scanimage reads from the same device, and the
// refusal of a device that does not exist.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <future>

#include "output/scanner.h"
#include "tests/support/testenv.h"

namespace {

// 20 x 10 mm of the colour pattern at 50 dpi.
class SaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testenv::NewTempDir();
    std::ofstream(dir_ + "/dll.conf") << "test\n";
    std::ofstream(dir_ + "/test.conf") << "number_of_devices 1\ntest-picture \"Color pattern\"\n"
                                          "br_x 20.0\nbr_y 10.0\nresolution 300.0\n";
    setenv("SANE_CONFIG_DIR", dir_.c_str(), 1);
  }
  std::string dir_;
};

bool HaveTestBackend() {
  return std::ifstream("/usr/lib/x86_64-linux-gnu/sane/libsane-test.so.1").good();
}

TEST_F(SaneTest, ScansTheTestDeviceOnAWorkerThreadAsScanimageDoes) {
#if defined(__SANITIZE_ADDRESS__)
  // SANE's test backend leaks a reader thread's buffer now and then and is
  // unloaded before the leak check, so the report cannot be told from ours.
  GTEST_SKIP() << "not under the leak checker";
#endif
  SKIP_UNLESS_AVAILABLE(HaveTestBackend(), "SANE test backend missing");
  std::vector<output::ScanDevice> devices = output::ScanDevices();
  ASSERT_EQ(devices.size(), 1u);
  EXPECT_EQ(devices[0].name, "test:0");

  output::ScanJob job;
  std::promise<imaging::RasterPtr> result;
  ASSERT_TRUE(job.Start("test:0", 50, [&](imaging::RasterPtr page, const std::string& error) {
    EXPECT_EQ(error, "");
    result.set_value(std::move(page));
  }));
  imaging::RasterPtr page = result.get_future().get();
  job.Wait();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->width, 39);  // 20 mm at 50 dpi
  EXPECT_EQ(page->height, 19);

  if (!testenv::UseTool("scanimage")) return;
  const std::string pnm = dir_ + "/page.pnm";
  ASSERT_EQ(testenv::Run("scanimage -d test:0 --mode Color --resolution 50 --format=pnm > '" + pnm + "'"), 0);
  std::ifstream in(pnm, std::ios::binary);
  // The header's numbers, past scanimage's comment lines.
  std::string magic;
  in >> magic;
  int numbers[3] = {0, 0, 0};
  for (int& n : numbers) {
    while ((in >> std::ws).peek() == '#') in.ignore(1 << 16, '\n');
    in >> n;
  }
  in.get();
  const int w = numbers[0], h = numbers[1];
  ASSERT_EQ(magic, "P6");
  ASSERT_EQ(w, page->width);
  ASSERT_EQ(h, page->height);
  std::vector<uint8_t> rgb(size_t(w) * h * 3);
  in.read(reinterpret_cast<char*>(rgb.data()), rgb.size());
  int differ = 0, colours = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* s = &rgb[(size_t(y) * w + x) * 3];
      const uint8_t* d = page->pixel(x, y);
      differ += d[2] != s[0] || d[1] != s[1] || d[0] != s[2];
      colours += s[0] != s[1] || s[1] != s[2];
    }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(colours, 0);  // a colour pattern, not a grey one
}

TEST_F(SaneTest, MissingDeviceIsRefusedWithAReason) {
  std::string error;
  std::atomic<bool> cancel{false};
  EXPECT_EQ(output::ScanPage("test:9", 50, &cancel, &error), nullptr);
  EXPECT_FALSE(error.empty());
}

}  // namespace
