/*
 * Converts whole strings through iconv, opening and closing a converter on each call; the
 * truncating variant does this once per character to learn how many bytes each one adds.
 */
#include "base/gbk.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace base {

static bool convert(const char* to, const char* from, const std::string& in, std::string* out) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  // One input byte never grows to more than four output bytes, so the buffer cannot run out.
  std::vector<char> buf(in.size() * 4 + 16);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = buf.data();
  size_t dstLeft = buf.size();
  size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  bool ok = r != size_t(-1) && srcLeft == 0;
  // A null input flushes what the converter still holds; this must come before the length is taken
  // from dstLeft.
  if (ok) ok = iconv(cd, nullptr, nullptr, &dst, &dstLeft) != size_t(-1);
  iconv_close(cd);
  if (!ok) return false;
  out->assign(buf.data(), buf.size() - dstLeft);
  return true;
}

bool GbkToUtf8(const std::string& gbk, std::string* utf8) { return convert("UTF-8", "GBK", gbk, utf8); }
bool Utf8ToGbk(const std::string& utf8, std::string* gbk) { return convert("GBK", "UTF-8", utf8, gbk); }

std::string Utf8ToGbkTruncated(const std::string& utf8, size_t maxBytes) {
  std::string result;
  size_t i = 0;
  while (i < utf8.size()) {
    size_t len = 1;
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c >= 0xF0) len = 4;
    else if (c >= 0xE0) len = 3;
    else if (c >= 0xC0) len = 2;
    std::string piece;
    if (!Utf8ToGbk(utf8.substr(i, len), &piece)) piece = "?";
    // Stopping here never splits a two-byte character: two of them with maxBytes 3 give 2 bytes.
    if (result.size() + piece.size() > maxBytes) break;
    result += piece;
    i += len;
  }
  return result;
}

}  // namespace base
