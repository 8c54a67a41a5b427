// libgphoto2 with no camera attached: the list is empty and fetching says
// so plainly.
#include <gtest/gtest.h>

#include "output/camera.h"

namespace {

TEST(Camera, WithoutACameraFetchingReportsNoCamera) {
  EXPECT_TRUE(output::Cameras().empty());
  std::string error;
  EXPECT_EQ(output::FetchLatestImage(&error), nullptr);
  EXPECT_EQ(error, output::kNoCamera);
}

}  // namespace
