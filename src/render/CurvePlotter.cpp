#include "render/CurvePlotter.h"

#include "render/EntryDrawContext.h"

namespace mivaro {

void PlotFunction(EntryDrawContext&, std::size_t) {}

void PlotParametric(EntryDrawContext&, std::size_t) {}

} // namespace mivaro
