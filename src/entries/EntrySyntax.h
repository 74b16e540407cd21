#pragma once

// The texts of draw entries: how every reader splits them and how every writer builds them.

#include "document/ApplicationState.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mivaro {

// Hex digits "0"-"9" and upper-case "A"-"F" count; every other character counts 0.
int ParseHexNumber(std::string_view text);

// "#RRGGBB", upper-case, red first.
std::string ColourHex(int colour);

// Colour of a "#RRGGBB" field: red from characters 2-3 and green from 4-5 (1-based); blue from
// characters 6-7, or from the last two characters as the fill and text readers take it.
enum class BlueDigits { Characters6To7, LastTwo };
int ColourFromHex(std::string_view text, BlueDigits blue);

// ASCII upper case, for heads and flags.
std::string UpperCase(std::string_view text);

// Splits at every `separator`. With `limit` > 0 there are at most `limit` fields, the last
// one holding the rest of the text. An empty text has no fields.
std::vector<std::string> SplitFields(std::string_view text, char separator, int limit = 0);

// Field `index` (0-based) or an empty text when the list is shorter.
std::string_view FieldAt(const std::vector<std::string>& fields, std::size_t index);

// A flag field: "M" for math coordinates and "T" for true, compared in upper case.
bool IsMathFlag(std::string_view field);
bool IsTrueFlag(std::string_view field);

// One interval of a domain text such as "[-3,3]" or "(0,1),[2,a)".
struct DomainInterval {
    std::optional<double> lower; // none: unbounded ("i" in function domains)
    std::optional<double> upper; // none: unbounded ("a" in function domains)
    bool lowerClosed = true;
    bool upperClosed = true;
};

// Intervals of a domain text, or nothing when it has fewer than two pieces (the whole visible
// range for functions, the default range for parametric curves). An incomplete last interval
// (an odd number of pieces) is ignored. With `unboundedMarks` false, "i" and "a" read as 0.
std::optional<std::vector<DomainInterval>> ParseDomain(std::string_view text, bool unboundedMarks);

// A figure text "HEAD(arguments)": the head in upper case and the arguments without the final
// character. Nothing when the text has no "(".
struct FigureText {
    std::string head;
    std::string arguments;
};
std::optional<FigureText> SplitFigureText(std::string_view text);

// The x and y expressions of a parametric text "x;y"; nothing without a ";". Pieces after a
// second ";" are dropped.
std::optional<std::pair<std::string, std::string>> SplitParametricText(std::string_view text);

// The picture path an IMAGE file field names: a path, "<name>" or "<number>" of the picture
// library. Nothing when a library reference does not resolve.
std::optional<std::string> ResolvePictureFile(std::string_view field,
                                              const PictureLibrary& library);

// ---- Writers: exactly the texts the tools produce.

struct ScreenPixel {
    int x = 0;
    int y = 0;
};

// "PENCIL(S,x1,y1,...)" or "ERASER(S,...)".
std::string StrokeEntryText(bool eraser, const std::vector<ScreenPixel>& points);

// "FILL(S,x,y,#RRGGBB)".
std::string FillEntryText(int x, int y, int colour);

enum class FigureKind { Line, Box, Ellipse };

// "LINE(M,x1,y1,x2,y2)", "BOX(S,x1,y1,x2,y2,T)", "ELLIPSE(M,...,F)"; the coordinates are
// copied as typed.
struct FigureCorners {
    std::string x1, y1, x2, y2;
};
std::string FigureEntryText(FigureKind kind, bool mathCoordinates, const FigureCorners& corners,
                            bool filled);

struct TextEntryFields {
    std::string text;
    bool mathCoordinates = false;
    std::string x; // copied as typed; readers take LeadingNumber of them
    std::string y;
    std::string faceName;
    int size = 0;
    bool bold = false;
    bool italic = false;
    bool strikeout = false;
    bool underline = false;
    int colour = 0;
};

// "text,M|S,x,y,face,size,T|F,T|F,T|F,T|F,#RRGGBB".
std::string TextEntryText(const TextEntryFields& fields);
// The eleven fields of a text entry; missing ones read as empty and therefore 0 or false.
TextEntryFields ParseTextEntry(std::string_view text);

// "IMAGE(file,S,position,w,h,#RRGGBB)" with the colour left empty when there is none.
// The position ("x,y"), width and height are copied as the picture page holds them.
std::string ImageEntryText(std::string_view file, std::string_view position, std::string_view width,
                           std::string_view height, std::optional<int> transparentColour);

} // namespace mivaro
