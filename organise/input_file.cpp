/*
 * Reads one log line by line from a chosen offset and keeps count of how far its lines are filed,
 * for the record.
 */
#include "organise/input_file.h"

#include "organise/organise_manifest.h"

namespace vorlen {

void InputFile::start_reading(std::uint64_t offset, std::unique_ptr<ByteSource> source) {
  if (offset > 0) file_.seek(offset);
  start_ = offset;
  source_ = std::move(source);
  reader_ = std::make_unique<LineReader>(*source_);
  if (carriage_return_before(file_, offset)) reader_->start_after_carriage_return();
}

InputFile::Next InputFile::next(LogLine& line) {
  try {
    return reader_->next(line) ? Next::line : Next::end;
  } catch (const FileError& error) {
    failure_ = error;
    return Next::failed;
  }
}

void InputFile::filed() {
  // Taken here and not in next(), so that a line read but not filed stays outside the record.
  filed_ = reader_->consumed();
  ++lines_;
}

InputRecord InputFile::record() {
  InputRecord record;
  record.identity = file_.info().identity;
  // filed_ counts from start_: starting at 100 with 40 bytes filed gives 140.
  record.bytes = start_ + filed_;
  record.checksum = tail_checksum(file_, record.bytes).value_or(0);
  record.last_date = last_date_;
  record.name = name_;
  return record;
}

}  // namespace vorlen
