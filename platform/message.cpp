/*
 * Converts between code points, UTF-8 strings and the up to four UTF-8 bytes that fit in a
 * message's lParam.
 */
#include "platform/message.h"

#include "platform/types.h"

namespace platform {

std::string Utf8FromCodePoint(uint32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // Surrogate halves are not characters and have no UTF-8 form.
    if (c >= 0xD800 && c <= 0xDFFF) return std::string();
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x110000) {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

intptr_t PackUtf8(const std::string& bytes) {
  uint32_t packed = 0;
  // The first byte goes lowest: C3 A9 becomes 0xA9C3. Bytes after the fourth are ignored.
  for (size_t i = 0; i < bytes.size() && i < 4; ++i)
    packed |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << (8 * i);
  return static_cast<intptr_t>(packed);
}

std::string UnpackUtf8(intptr_t packed) {
  std::string s;
  uint32_t v = static_cast<uint32_t>(packed);
  // A zero byte ends the text, so a packed U+0000 comes back empty.
  for (int i = 0; i < 4 && (v >> (8 * i)) & 0xFF; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

}  // namespace platform
