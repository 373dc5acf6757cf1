// The listing workbook of a document: one column per region by storage
// position (with the fitted shares when the Euler view's shapes were fitted,
// and the statistics sheet when the overlaps were tested), or one column per
// combination for the UpSet view's tally, in the order of the plot the
// choices make. The session writes it for the window; the command line's
// --listing writes it to the file named.
#pragma once

#include "model/settings.h"
#include "platform/listing/listing_writer.h"

#include <memory>

namespace quorv {

struct Document;

// What the listing shows of the document, read from it in place (no item is
// copied): the document must outlive the source.
std::unique_ptr<const ListingSource> ListingOf(const Document& document, const UpSetChoices& upset);

}  // namespace quorv
