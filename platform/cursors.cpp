#include "platform/cursors.h"

#include "base/paths.h"

namespace platform {

CursorSpec CursorForId(int id) {
  using S = CursorShape;
  switch (id) {
    case 100: return {S::Arrow, ""};
    case 101: return {S::Wait, ""};
    case 102:
    case 129: return {S::Move, ""};
    case 103: return {S::Resource, "IDC_UP"};
    case 104: return {S::Resource, "IDC_DOWN"};
    case 105: return {S::Resource, "IDC_LEFT"};
    case 106: return {S::Resource, "IDC_RIGHT"};
    case 107: return {S::Resource, "IDC_ABSORB"};
    case 110: return {S::Resource, "IDC_FILL"};
    case 108: case 109: case 111: case 112: case 113: case 114: case 115: case 117: case 118:
    case 122: case 123: case 124: case 125: case 126: case 127: case 128:
      return {S::Cross, ""};
    case 119: return {S::Text, ""};
    case 120: return {S::SizeNWSE, ""};
    case 121: return {S::SizeNESW, ""};
    case 130: return {S::Resource, "IDC_SELMOVE"};
    case 131: return {S::Resource, "LASSO"};
    case 132: return {S::SizeNS, ""};
    case 133: return {S::SizeWE, ""};
    case 136: return {S::Forbidden, ""};
    default: return {S::None, ""};
  }
}

std::string CursorImagePath(const std::string& resource) {
  return base::ResourcePath("res/cursors/" + base::Lower(resource) + ".png");
}

}  // namespace platform
