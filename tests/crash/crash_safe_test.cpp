// Saves killed with SIGKILL at random points while they replace a large
// existing file: the file is always the old one intact or the new one
// complete, and the temporaries the killed writers left are gone after the
// next save of the same file or the next start.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "base/atomic_file.h"
#include "base/paths.h"
#include "imaging/codecs/image_format.h"
#include "imaging/raster.h"
#include "picture/layered_file.h"
#include "tests/support/testenv.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

pid_t startWriter(const std::string& kind, const std::string& target, const std::string& source) {
  const char* argv[] = {LUMENTA_CRASH_WRITER, kind.c_str(), target.c_str(), source.c_str(), nullptr};
  pid_t pid = -1;
  posix_spawn(&pid, LUMENTA_CRASH_WRITER, nullptr, nullptr, const_cast<char**>(argv), environ);
  return pid;
}

int waitFor(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool write(const std::string& kind, const std::string& target, const std::string& source) {
  return waitFor(startWriter(kind, target, source)) == 0;
}

// A picture of one 2400 x 2000 layer (about 19 MB on disk) of a pattern.
std::string largePicture(const std::string& path, int seed) {
  std::unique_ptr<picture::Picture> p(picture::NewPicture());
  p->width = 2400;
  p->height = 2000;
  picture::ComputeThumbnailSizes(p.get());
  picture::Layer* l = picture::NewLayerRecord(picture::kImageLayer, "Frame");
  l->source.reset(imaging::NewRGBAPic(2400, 2000));
  for (int y = 0; y < 2000; ++y) {
    uint8_t* row = l->source->row(y);
    for (int x = 0; x < 2400 * 4; ++x) row[x] = uint8_t((x * 7 + y * 13 + seed) | 3);
  }
  l->displayed.reset(imaging::BackupDIB(l->source.get()));
  l->size = 2000;
  picture::InsertLayer(p.get(), nullptr, l);
  EXPECT_TRUE(picture::WriteLayeredPicture(path, p.get()));
  return path;
}

// What a file shows: the pixels of an exported image (its colour profile
// carries the time it was made), the bytes of anything else.
std::vector<uint8_t> content(const std::string& path, bool image) {
  std::vector<uint8_t> bytes = testenv::ReadFile(path);
  if (!image) return bytes;
  codecs::CodecStatus status;
  imaging::RasterPtr r(codecs::DecodeImage(codecs::ImageFormat::Tif, bytes.data(), bytes.size(), {}, &status));
  if (!r) return {};
  return std::vector<uint8_t>(r->bits, r->bits + size_t(r->rowBytes) * size_t(r->height));
}

int temporariesIn(const std::string& folder) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(folder))
    n += e.path().filename().string().rfind(".~lm", 0) == 0;
  return n;
}

struct Kind {
  const char* name;
  const char* file;
};

class KilledSave : public ::testing::TestWithParam<Kind> {};

TEST_P(KilledSave, LeavesTheOldFileOrTheNewOne) {
  const Kind& k = GetParam();
  const std::string dir = testenv::NewTempDir();
  const bool settings = std::string(k.name) == "settings";
  const bool image = std::string(k.name) == "image";
  // Settings live in the settings folder, swept at start; the others beside the user's files.
  const std::string folder = settings ? base::ConfigFolder() : dir;
  const std::string target = folder + "/" + k.file, reference = dir + "/reference";
  std::string oldSource, newSource;
  if (settings) {
    std::string big;  // a large settings file: many sections of keys
    for (int i = 0; i < 40000; ++i) big += "[Section " + std::to_string(i) + "]\nkey=value\n";
    ASSERT_TRUE(testenv::WriteFile(target, std::vector<uint8_t>(big.begin(), big.end())));
    ASSERT_TRUE(testenv::WriteFile(reference, std::vector<uint8_t>(big.begin(), big.end())));
    oldSource = "/old/folder";
    newSource = "/new/folder";
  } else {
    oldSource = largePicture(dir + "/old.tvd", 1);
    newSource = largePicture(dir + "/new.tvd", 2);
  }
  ASSERT_TRUE(write(k.name, target, oldSource));
  const std::vector<uint8_t> before = content(target, image);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(write(k.name, reference, newSource));
  const auto took = std::chrono::steady_clock::now() - start;
  const std::vector<uint8_t> after = content(reference, image);
  ASSERT_NE(before, after);

  const unsigned seed = unsigned(std::random_device{}());
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<long> at(0, std::chrono::duration_cast<std::chrono::microseconds>(took).count());
  int killed = 0;
  for (int round = 0; round < 6; ++round) {
    const pid_t writer = startWriter(k.name, target, newSource);
    std::this_thread::sleep_for(std::chrono::microseconds(at(random)));
    killed += kill(writer, SIGKILL) == 0;
    waitFor(writer);
    const std::vector<uint8_t> now = content(target, image);
    ASSERT_TRUE(now == before || now == after) << "round " << round << ": " << now.size() << " bytes";
    if (now == after) {
      ASSERT_TRUE(write(k.name, target, oldSource));
    }
  }
  EXPECT_GT(killed, 0);
  if (settings) {
    base::RemoveStaleTemporaries(folder);  // as the program does at start
  } else {
    ASSERT_TRUE(write(k.name, target, newSource));  // the next save of the same file
    EXPECT_EQ(content(target, image), after);
  }
  EXPECT_EQ(temporariesIn(folder), 0);
}

INSTANTIATE_TEST_SUITE_P(Writers, KilledSave,
                         ::testing::Values(Kind{"picture", "picture.tvd"}, Kind{"image", "export.tif"},
                                           Kind{"settings", "BRIVEL.INI"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
