// The listing in long form: a CSV of two columns, `item` and `region`, a
// header row and then one row per item of each region (of each combination
// with the UpSet view), regions in the listing's column order and items in
// tally order. The region is named as the "Regions" sheet names it, by its
// sets' names joined with " ∩ ", so that the file stands alone and a join in
// R or pandas needs nothing else. Fields are quoted as RFC 4180 has it, only
// where they hold a quote, a comma or a line break; text is UTF-8 without a
// byte-order mark, lines end with a line feed. Made and written a block at a
// time, never whole, and without the sheet's limit of rows. Used by the
// command line's `--listing FILE.csv`.
#pragma once

#include "platform/listing/listing_writer.h"

#include <functional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace quorv {

// Whether `--listing PATH` asks for the CSV form: a name ending in ".csv", in any case.
bool IsCsvListingPath(std::string_view path);

// Hands the CSV on in blocks of a few hundred kilobytes; false as soon as
// `write` refuses one, or when cancelled through `progress` (which counts
// the items written).
bool WriteListingCsv(const ListingSource& listing, const std::function<bool(std::string_view)>& write,
                     ReadProgress* progress = nullptr);

// Writes it to a file as WriteListingWorkbookTo writes the workbook: the
// mode less the umask, a Replacing file renamed over the path once whole.
ListingWriteResult WriteListingCsvTo(const ListingSource& listing, const std::string& path,
                                     ReadProgress* progress = nullptr, mode_t mode = 0600,
                                     PackageFile::Kind kind = PackageFile::Kind::New);

}  // namespace quorv
