#pragma once

#include <string>

namespace mivaro {

class ChangeLog;
struct Document;

// One thickness row of the first design page ("铅笔粗细" or "橡皮粗细"): a slider from 1 to
// 20, a number box and a round preview, bound to one document thickness. The rules say what
// the controls show after each change; the widgets only show it.
class ThicknessRow {
public:
    static constexpr int Smallest = 1;
    static constexpr int Largest = 20;

    // What the three controls show.
    struct View {
        int slider = Smallest;
        std::string box;
        int preview = Smallest + 1; // diameter of the round preview, thickness + 1 pixels
    };

    ThicknessRow(int& thickness, bool& documentModified);

    // The user moved the slider to `position`.
    void sliderMoved(int position);
    // The user changed the number box's text. Its number moves the slider (which keeps within
    // 1 to 20) and becomes the thickness; a number above 20 also puts "20" in the box.
    void boxEdited(const std::string& text);
    // Shows the document's thickness (window creation, RefreshWindows). Changes nothing in
    // the document, also when the thickness lies outside the slider's range.
    void refresh();

    // Where changes are recorded, so that they can be undone, under `caption`; a drag of the
    // slider or typing into the box is one step. `document` holds the thickness.
    void setChangeLog(ChangeLog* log, const Document& document, std::string caption);

    const View& view() const { return view_; }

private:
    void store(int position);

    int& thickness_;
    bool& documentModified_;
    View view_;
    ChangeLog* changeLog_ = nullptr;
    const Document* document_ = nullptr;
    std::string caption_;
};

} // namespace mivaro
