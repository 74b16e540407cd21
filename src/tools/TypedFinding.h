// The first finding of the entry a design page would add, shown under the page's box while the
// user types, before "加入". "加入" still adds the text as typed.
#pragma once

#include "tools/ChangeNotifier.h"

#include <QLabel>
#include <functional>
#include <vector>

class QLineEdit;

namespace mivaro {

struct Document;
struct DrawEntry;

class TypedFinding final : public QLabel {
    Q_OBJECT
public:
    // Puts itself under `box`, in the box's place in its layout. `entry` gives the entry the page
    // would add now; it is read again whenever one of `watched` changes.
    TypedFinding(QWidget& box, const Document& document, std::function<DrawEntry()> entry,
                 std::initializer_list<QLineEdit*> watched);

    // Also shown again whenever `rules` tell of a change that no box shows (a form chosen, a
    // grid cell edited).
    void follow(ChangeNotifier& rules);

    void refresh();

private:
    const Document& document_;
    std::function<DrawEntry()> entry_;
    std::vector<ChangeNotifier::Subscription> followed_;
};

} // namespace mivaro
