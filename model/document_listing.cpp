/*
 * Picks the listing source that fits what a document holds. ListingWithItemsOf lets a combination
 * tally win over regions, then chooses by whether fitted shapes and statistics are present;
 * ListingOf wraps that source when the items are not known.
 */
#include "model/document_listing.h"

#include "model/combination_listing.h"
#include "model/document.h"
#include "model/euler_fit.h"
#include "model/fitted_listing.h"
#include "model/itemless_listing.h"
#include "model/tally_listing.h"

namespace quorv {

namespace {

std::unique_ptr<const ListingSource> ListingWithItemsOf(const Document& document, const UpSetChoices& upset)
{
    if (document.combinations)
        return std::make_unique<CombinationListing>(*document.combinations, upset);
    // Static because the source returned reads its tally in place, and a local one would be gone
    // by then.
    static const TallyResult kNoRegions;
    const TallyResult& regions = document.regions ? *document.regions : kNoRegions;
    if (document.euler && document.statistics)
        return std::make_unique<FittedListing>(regions, FittedShares(*document.euler), *document.statistics);
    if (document.euler)
        return std::make_unique<FittedListing>(regions, FittedShares(*document.euler));
    if (document.statistics)
        return std::make_unique<TallyListing>(regions, *document.statistics);
    return std::make_unique<TallyListing>(regions);
}

}  // namespace

std::unique_ptr<const ListingSource> ListingOf(const Document& document, const UpSetChoices& upset)
{
    std::unique_ptr<const ListingSource> listing = ListingWithItemsOf(document, upset);
    // The wrapper takes over ownership of the inner source, so the caller holds a single object
    // either way.
    if (!document.ItemsKnown())
        return std::make_unique<ItemlessListing>(std::move(listing));
    return listing;
}

}  // namespace quorv
