#include "organise/record_files.h"

#include "organise/organise_journal.h"
#include "organise/organise_manifest.h"

namespace vorlen {

bool is_organiser_record(std::string_view file_name) {
  return file_name == manifest_name || file_name == manifest_next_name || file_name == journal_name;
}

}  // namespace vorlen
