// Which font file stands for a face name: fontconfig's answer.
#pragma once

#include <string>

namespace plat {

struct FontFile {
  std::string path;
  int index = 0;  // the face within the file

  bool operator==(const FontFile& o) const { return path == o.path && index == o.index; }
  bool operator!=(const FontFile& o) const { return !(*this == o); }
};

// Asks fontconfig for the scalable face closest to the family at the weight
// (an OpenType weight: 400 regular, 700 bold). fontconfig always answers with
// its best guess, so another family standing in is a match; only an answer
// without a file means there is no font at all. Loads fontconfig for the
// call and releases it after. False with a one-line reason when there is no
// font or fontconfig cannot be loaded.
bool MatchFontFile(const char* family, int weight, FontFile* file, std::string* reason);

}  // namespace plat
