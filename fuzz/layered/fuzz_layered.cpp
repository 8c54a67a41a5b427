// Fuzz harness: the layered picture reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "picture/layered_file.h"

using namespace picture;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Picture p;
  if (DecodeLayeredPicture(data, size, &p)) {
    std::vector<uint8_t> again;
    EncodeLayeredPicture(&p, &again);
  }
  return 0;
}
