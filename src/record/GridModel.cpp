/*
 * Adapts one grid's rules to a Qt table model, placing lines on rows or columns and, when field 0
 * heads the lines, shifting the other fields one place left. Cells are read from the rules on
 * request; the model keeps only the line count the views were last told, renewed where the
 * listener callbacks close an insert, remove or reset. The constructor makes the model the rules'
 * listener and the destructor detaches it.
 */
#include "record/GridModel.h"

#include "platform/ColourConversion.h"
#include "platform/UiTextTranslation.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QPoint>
#include <algorithm>

namespace mivaro {
namespace {

// Errors get a pale red fill; any other level passed in gets pale amber.
QColor MarkColour(DiagnosisLevel level) {
    return level == DiagnosisLevel::Error ? QColor(255, 190, 190) : QColor(255, 232, 170);
}

} // namespace

GridModel::GridModel(GridRules& rules, Lines lines, FieldZero fieldZero, QObject* parent)
    : QAbstractTableModel(parent), rules_(rules), lines_(lines),
      firstField_(fieldZero == FieldZero::HeadsLines ? 1 : 0), shownLines_(rules.lineCount()) {
    rules_.setListener(this);
}

GridModel::~GridModel() {
    rules_.setListener(nullptr);
}

int GridModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return lines_ == Lines::AreRows ? shownLines_ : rules_.fieldCount() - firstField_;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return lines_ == Lines::AreRows ? rules_.fieldCount() - firstField_ : shownLines_;
}

GridCell GridModel::cellAt(const QModelIndex& index) const {
    if (!index.isValid())
        return {};
    return lines_ == Lines::AreRows ? GridCell{index.row() + 1, index.column() + firstField_}
                                    : GridCell{index.column() + 1, index.row() + firstField_};
}

QModelIndex GridModel::indexOf(GridCell cell) const {
    if (cell.line < 1 || cell.line > shownLines_ || cell.field < firstField_ ||
        cell.field >= rules_.fieldCount())
        return {};
    const int field = cell.field - firstField_;
    return lines_ == Lines::AreRows ? index(cell.line - 1, field) : index(field, cell.line - 1);
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    const GridCell cell = cellAt(index);
    // Checked against the rules' current count rather than shownLines_, since lines may have gone
    // before the views were told.
    if (cell.line < 1 || cell.line > rules_.lineCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        const std::string text = rules_.text(cell.line, cell.field);
        if (const auto context = translatedFields_.constFind(cell.field);
            context != translatedFields_.constEnd() && !text.empty())
            return QCoreApplication::translate(*context, text.c_str());
        return QString::fromStdString(text);
    }
    case Qt::ToolTipRole:
        // Only grids that mark a field give tooltips, and then on every cell of a diagnosed line.
        if (rules_.markedField() >= 0) {
            const EntryDiagnosis diagnosis = rules_.diagnosis(cell.line);
            if (diagnosis.level != DiagnosisLevel::None)
                return Localized(diagnosis.reasonText());
        }
        return {};
    case Qt::DecorationRole:
        if (const std::optional<int> colour = rules_.swatchColour(cell.line, cell.field))
            return ToQColor(*colour);
        return {};
    case UnderlineRole: {
        // Each [from, to) code-point range becomes a QPoint; a cell with none gives a null
        // variant.
        QVariantList ranges;
        for (const auto& [from, to] : rules_.underlined(cell.line, cell.field))
            ranges << QPoint(static_cast<int>(from), static_cast<int>(to));
        return ranges.isEmpty() ? QVariant() : QVariant(ranges);
    }
    case Qt::BackgroundRole:
        if (cell.field == rules_.markedField()) {
            const DiagnosisLevel level = rules_.diagnosis(cell.line).level;
            // A note is a reading worth knowing, not a fault: it shows no colour.
            if (level == DiagnosisLevel::Error || level == DiagnosisLevel::Warning)
                return QBrush(MarkColour(level));
        }
        return {};
    default:
        return {};
    }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const GridCell cell = cellAt(index);
    // Only lines that still exist reach the rules; the begin, set and end cycle also moves the
    // rules' cursor to this cell.
    if (role != Qt::EditRole || cell.line < 1 || cell.line > rules_.lineCount())
        return false;
    rules_.beginEdit(cell.line, cell.field);
    rules_.setEditText(value.toString().toStdString());
    rules_.endEdit();
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (rules_.isEditable(cellAt(index).field))
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    const Qt::Orientation fields = lines_ == Lines::AreRows ? Qt::Horizontal : Qt::Vertical;
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == fields)
        return QString::fromStdString(rules_.fieldHeading(section + firstField_));
    // Line headings exist only when field 0 heads lines: section 0 shows text(1, 0), and sections
    // past the rules' line count show nothing.
    if (firstField_ == 1 && section < rules_.lineCount())
        return QString::fromStdString(rules_.text(section + 1, 0));
    return {};
}

void GridModel::linesAboutToBeInserted(int first, int last) {
    if (lines_ == Lines::AreRows)
        beginInsertRows({}, first - 1, last - 1);
    else
        beginInsertColumns({}, first - 1, last - 1);
}

void GridModel::linesInserted() {
    // Renewed only here, between begin and end, so the views see the new size at the end call.
    shownLines_ = rules_.lineCount();
    if (lines_ == Lines::AreRows)
        endInsertRows();
    else
        endInsertColumns();
}

void GridModel::linesAboutToBeRemoved(int first, int last) {
    if (lines_ == Lines::AreRows)
        beginRemoveRows({}, first - 1, last - 1);
    else
        beginRemoveColumns({}, first - 1, last - 1);
}

void GridModel::linesRemoved() {
    shownLines_ = rules_.lineCount();
    if (lines_ == Lines::AreRows)
        endRemoveRows();
    else
        endRemoveColumns();
}

void GridModel::linesChanged(int first, int last) {
    first = std::max(first, 1);
    last = std::min(last, shownLines_);
    if (first > last)
        return;
    const int lastField = rules_.fieldCount() - 1;
    emit dataChanged(indexOf({first, firstField_}), indexOf({last, lastField}));
}

void GridModel::aboutToReset() {
    beginResetModel();
}

void GridModel::reset() {
    shownLines_ = rules_.lineCount();
    endResetModel();
}

} // namespace mivaro
