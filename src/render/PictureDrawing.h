#pragma once

#include <string_view>

namespace mivaro {

struct EntryDrawContext;

// An IMAGE entry's arguments "file,c,x,y,w,h,colour": the picture file (a path, or "<name>" or
// "<number>" of the picture library) drawn with its top-left corner at (x, y), w by h (0 = its
// own size in that direction), pixels of the transparent colour left out. With c exactly "M"
// the place is in math coordinates and the size in math units. A library reference that does
// not resolve, a file that cannot be read or a context without file access draws nothing.
void DrawPictureEntry(EntryDrawContext& context, std::string_view arguments);

} // namespace mivaro
