/*
 * Sets only what starts switched on; every other field keeps its default member initializer.
 */
#include "cleaning/cleaning_options.h"

namespace vorlen {

CleaningOptions CleaningOptions::initial() {
  CleaningOptions options;
  options.keep_translated_part = true;
  for (std::size_t index : {0, 1, 12, 13}) options.chan_toggle[index] = true;
  options.sys_toggle[7] = true;  // ZON
  return options;
}

}  // namespace vorlen
