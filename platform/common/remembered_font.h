// The font file fontconfig last matched for a face, remembered across runs
// so that the next start makes its glyphs with FreeType alone, without
// waiting for fontconfig to load its configuration; the caller has
// fontconfig confirm the file soon after.
//
// The record is $XDG_CACHE_HOME/tessarok/font ($HOME/.cache when that is
// unset or not an absolute path). It names the file with the size and
// modification time it had when remembered, and is trusted only while the
// file still has them. A record that is missing, unreadable, damaged, stale,
// for another face or no regular file counts as none: losing it only costs
// time. Something that is no regular file where the record lies is never
// written over or removed.
#pragma once

#include <string>

#include "platform/common/font_match.h"

namespace plat {

// Where the record lives; empty when there is no cache folder to use.
std::string RememberedFontRecordPath();

// The file remembered for the query (face and weight, as the caller names
// them), if one is and it is unchanged.
bool RecallFontFile(const std::string& query, FontFile* file);

// Remembers the file for the query in place of any earlier record. Quietly
// does nothing when the record cannot be written.
void RememberFontFile(const std::string& query, const FontFile& file);

// Drops the record, if there is one.
void ForgetFontFile();

}  // namespace plat
