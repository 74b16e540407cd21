#pragma once

namespace mivaro {

struct ApplicationState;
struct Document;

// The rules of "修改颜色", offered before a Draw paints a changed axis transform over a
// picture: new foreground and axis colours, so the new drawing stands apart from the old.
class ColourChange {
public:
    // Starts on the document's foreground and axis colours; equal colours tick "the same".
    explicit ColourChange(const Document& document);

    int foreground() const { return foreground_; }
    int axis() const { return axis_; }
    bool axisSameAsForeground() const { return same_; }
    bool axisPickerEnabled() const { return !same_; }

    void setForeground(int colour) { foreground_ = colour; }
    void setAxis(int colour) { axis_ = colour; }
    void setAxisSameAsForeground(bool same) { same_ = same; }

    // "确定": the document takes the colours.
    void confirm(Document& document, ApplicationState& state) const;

private:
    int foreground_;
    int axis_;
    bool same_;
};

} // namespace mivaro
