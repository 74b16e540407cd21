/*
 * Builds the sample record in the Tavel form, and derives the name list from `list()` by moving
 * each listing's name out.
 */
#include "library/FunctionLibrary.h"

namespace mivaro {

LibraryFunction SampleFunction(const std::string& name) {
    return {name, 2, "a3xE", "-", ""};
}

std::vector<std::string> FunctionLibrary::names() const {
    std::vector<std::string> names;
    for (LibraryListing& listing : list())
        names.push_back(std::move(listing.name));
    return names;
}

} // namespace mivaro
