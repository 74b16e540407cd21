#pragma once

#include <cstddef>

namespace mivaro {

struct DrawEntry;
struct EntryDrawContext;

// A function entry: one segment per pixel column across each interval of its domain.
void PlotFunction(EntryDrawContext& context, std::size_t entryNumber);

// A parametric entry: a polyline through the samples of each interval of its range.
void PlotParametric(EntryDrawContext& context, std::size_t entryNumber);

// Whether a Draw gives this entry its default range or step in the document (PlotParametric),
// so that the shell can keep what the entry held before.
bool TakesParametricDefaults(const DrawEntry& entry);

} // namespace mivaro
