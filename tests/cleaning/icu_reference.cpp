/*
 * Walks all code points and collects those on which a caller's check against ICU fails. When the
 * two Unicode versions differ, only code points assigned in both are compared, since a newer
 * version's additions would show up as false differences.
 */
#include "icu_reference.h"

#include <unicode/uchar.h>
#include <unicode/uversion.h>

#include <cstring>
#include <sstream>
#include <vector>

#include "cleaning/unicode_props.h"

namespace vorlen {
namespace {

void our_version(UVersionInfo version) {
  u_versionFromString(version, std::string(unicode_version()).c_str());
}

bool assigned_by_both(char32_t c) {
  // Worked out once, as this runs for over a million code points.
  static const bool same_version = same_unicode_version_as_icu();
  if (same_version) return true;
  UVersionInfo ours;
  our_version(ours);
  UVersionInfo age;
  u_charAge(static_cast<UChar32>(c), age);
  return u_charType(static_cast<UChar32>(c)) != U_UNASSIGNED &&
         std::memcmp(age, ours, sizeof ours) <= 0;
}

}  // namespace

bool same_unicode_version_as_icu() {
  UVersionInfo ours;
  our_version(ours);
  UVersionInfo icu;
  u_getUnicodeVersion(icu);
  return std::memcmp(ours, icu, sizeof ours) == 0;
}

std::string disagreements(const std::function<bool(char32_t)>& agrees) {
  std::vector<char32_t> differ;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (assigned_by_both(c) && !agrees(c)) differ.push_back(c);
  }
  if (differ.empty()) return "";
  std::ostringstream text;
  text << differ.size() << " code points differ:";
  // Names at most 20, so that a wholly wrong table still gives a short message.
  for (std::size_t i = 0; i < differ.size() && i < 20; ++i) {
    text << " U+" << std::hex << static_cast<unsigned>(differ[i]);
  }
  return text.str();
}

}  // namespace vorlen
