// Conversion between UTF-8 (inside the program) and the 8-bit GBK code page
// (where a file format stores it). Lossless for valid input.
#pragma once

#include <string>

namespace base {

// False (and out untouched) when the input is not valid in its encoding or
// a character has no counterpart.
bool GbkToUtf8(const std::string& gbk, std::string* utf8);
bool Utf8ToGbk(const std::string& utf8, std::string* gbk);
// Longest prefix of the UTF-8 text whose GBK form fits in maxBytes, in GBK.
std::string Utf8ToGbkTruncated(const std::string& utf8, size_t maxBytes);

}  // namespace base
