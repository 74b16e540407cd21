// The core's texts reach the interface translated: a translator installed in the application
// words the diagnosis in the record grid, the undo captions, the file messages and the main
// window's title, with the values of each text in their places.
#include "ShellFixture.h"
#include "app/cli/CliLanguage.h"
#include "diagnosis/EntryDiagnosis.h"
#include "files/DocumentFile.h"
#include "platform/UiTextTranslation.h"
#include "record/DrawingRecordGrids.h"
#include "record/GridModel.h"
#include "shell/UndoHistory.h"

#include <QCoreApplication>
#include <QTranslator>
#include <map>
#include <utility>

namespace mivaro::testing {
namespace {

// English for a few source texts, as a compiled translation would give it.
class FakeTranslator final : public QTranslator {
public:
    // Looks up the exact (context, source) pair in the map and returns an empty QString when it is
    // absent. QCoreApplication::translate then falls back to the source text, which is how
    // untranslated texts stay Chinese. The disambiguation and count arguments are ignored, so
    // every form of a source gets the same English.
    QString translate(const char* context, const char* source, const char* = nullptr,
                      int = -1) const override {
        const auto found = English.find({context, source});
        return found == English.end() ? QString() : QString::fromUtf8(found->second);
    }
    // Overridden because a base QTranslator with nothing loaded reports itself empty; this one
    // answers from its map instead.
    bool isEmpty() const override { return false; }

private:
    // Keys compare both context and source byte for byte, so the same Chinese under another
    // context is not translated. The %1 and %2 markers appear on both sides, so values are filled
    // in after the sentence is chosen.
    const std::map<std::pair<std::string, std::string>, const char*> English = {
        {{"EntryDiagnosis", "未知的图形命令“%1”，不绘制。"},
         "Unknown figure command “%1”, so it is not drawn."},
        {{"EntryDiagnosis", "y：%1"}, "y: %1"},
        {{"ExpressionReading", "数字“%1”后面的“%2”被忽略（乘号不能省略）。"},
         "“%2” after the number “%1” is ignored (the multiplication sign cannot be left out)."},
        {{"UndoCaption", "添加"}, "Add"},
        {{"UndoCaption", "编辑"}, "Edit"},
        {{"DrawEntry", "1-函数"}, "1-Function"},
        {{"DrawEntry", "2-几何图形"}, "2-Figure"},
        {{"DocumentFile", "MivaroIV - 未命名"}, "MivaroIV - Untitled"},
        {{"DocumentFile", "文件格式错误，无法打开。"},
         "The file is not in a format the program can read, so it cannot be opened."},
        {{"DocumentFile", "错误"}, "Error"},
    };
};

// The fake translator installed for the test's lifetime.
class CoreTextTranslationTest : public ShellTest {
protected:
    // Installed in the constructor and removed in the destructor, so each test runs with the
    // translator active and none leaves it installed once the fixture is gone.
    CoreTextTranslationTest() { QCoreApplication::installTranslator(&translator); }
    ~CoreTextTranslationTest() override { QCoreApplication::removeTranslator(&translator); }

    FakeTranslator translator;
};

TEST_F(CoreTextTranslationTest, ValuesGoIntoTheTranslatedSentenceInItsOrder) {
    // The second value itself contains "%1". The expected English shows that it stays literal:
    // each marker is replaced once, and values are not expanded again.
    const UiText text =
        MakeUiText("ExpressionReading", "数字“%1”后面的“%2”被忽略（乘号不能省略）。", "2", "x%1");
    // The English puts %2 before %1, yet "2" still lands at %1 and "x%1" at %2. Values follow
    // their numbers, not their order in the sentence.
    EXPECT_EQ(Localized(text),
              QString::fromUtf8("“x%1” after the number “2” is ignored (the multiplication sign "
                                "cannot be left out)."));
    // chinese() gives the source sentence with the same values, whatever translator is installed.
    EXPECT_EQ(text.chinese(), "数字“2”后面的“x%1”被忽略（乘号不能省略）。");
    // A text without a translation stays Chinese, and a caption likewise.
    EXPECT_EQ(Localized(UiText("EntryDiagnosis", "曲线没有一点落在画布上。")),
              QString::fromUtf8("曲线没有一点落在画布上。"));
    EXPECT_EQ(LocalizedCaption("删除"), QString::fromUtf8("删除"));
}

TEST_F(CoreTextTranslationTest, TheRecordGridShowsTheDiagnosisAndLabelsTranslated) {
    Document document = DefaultDocument();
    document.record.append({"CIRCLE(1,2)", EntryType::Figure, FormulaForm::None, "", 0});
    document.record.append({"x;2y", EntryType::Parametric, FormulaForm::Normal, "(0,1)", 0.1f});
    ApplicationState state;
    Gb18030Codec codec;
    DrawingRecordGrids grids{document, state, dialogs, codec};
    GridModel model(grids.record, GridModel::Lines::AreRows, GridModel::FieldZero::HeadsLines);
    // Only after this call do the type column's labels go through the "DrawEntry" context. That is
    // why the figure's label reads "2-Figure".
    model.translateField(TypeField, "DrawEntry");

    const QModelIndex figureType = model.indexOf({1, TypeField});
    EXPECT_EQ(model.data(figureType, Qt::ToolTipRole).toString(),
              QString::fromUtf8("Unknown figure command “CIRCLE”, so it is not drawn."));
    EXPECT_EQ(model.data(figureType, Qt::DisplayRole).toString(), QString("2-Figure"));
    // The nested text of a parametric part is translated at both levels.
    EXPECT_EQ(
        model.data(model.indexOf({2, TypeField}), Qt::ToolTipRole).toString().section('\n', 0, 0),
        QString::fromUtf8("y: “y” after the number “2” is ignored (the multiplication "
                          "sign cannot be left out)."));
    // The core's own message stays the Chinese it always was.
    EXPECT_EQ(grids.record.diagnosis(1).findings.front().message,
              "未知的图形命令“CIRCLE”，不绘制。");

    // A translated label edited into the cell reads as the type it names.
    ASSERT_TRUE(model.setData(model.indexOf({2, TypeField}), QString("1-Function"), Qt::EditRole));
    // The English label typed into the cell is mapped back to its type, and the grid's own text
    // keeps the Chinese label.
    EXPECT_EQ(document.record.entry(2).type, EntryType::Function);
    EXPECT_EQ(grids.record.text(2, TypeField), "1-函数");
}

TEST_F(CoreTextTranslationTest, UndoStepsAreNamedInTheInterfaceLanguage) {
    Document document = DefaultDocument();
    ApplicationState state;
    Gb18030Codec codec;
    UndoHistory history(document, state);
    DrawingRecordGrids grids{document, state, dialogs, codec};
    // Links the grid's changes to the history, so that adding a line and editing a cell each leave
    // a named undo step.
    grids.setChangeLog(&history.log());
    grids.record.addLine();
    EXPECT_EQ(history.stack().undoText(), QString("Add"));
    // The begin, set and end calls together make the one edit that the history names "Edit".
    grids.record.beginEdit(1, ExpressionField);
    grids.record.setEditText("x");
    grids.record.endEdit();
    EXPECT_EQ(history.stack().undoText(), QString("Edit"));
}

TEST_F(CoreTextTranslationTest, FileMessagesAndTheTitleFollowTheTranslation) {
    const std::string damaged = folder.file("damaged.mvr");
    // Bytes that are no document, so that opening the file at start fails.
    std::ofstream(damaged, std::ios::binary) << "not a document";
    MivaroApplication& application = Start({damaged});
    // The failed open leaves the untitled document, and its title comes out in English.
    EXPECT_EQ(application.mainWindow().windowTitle(), QString("MivaroIV - Untitled"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              "The file is not in a format the program can read, so it cannot be opened.");
    EXPECT_EQ(dialogs.messages[0].caption, "Error");
    // A path is never translated.
    EXPECT_EQ(Localized(MainWindowTitle("/tmp/未命名.mvr")),
              QString::fromUtf8("MivaroIV - /tmp/未命名.mvr"));
}

TEST_F(CoreTextTranslationTest, TheCommandLineWordsFindingsWithTheTranslatorItLoaded) {
    // Removed so that the application translates nothing, and only a translator handed to
    // CliLanguage can word a finding.
    QCoreApplication::removeTranslator(&translator);
    const UiText text = MakeUiText("EntryDiagnosis", "未知的图形命令“%1”，不绘制。", "CIRCLE");
    EXPECT_EQ(cli::CliLanguage().worded(text), "未知的图形命令“CIRCLE”，不绘制。");
    // CliLanguage takes ownership of the translator through the unique_ptr and words the same text
    // in English.
    EXPECT_EQ(cli::CliLanguage(std::make_unique<FakeTranslator>()).worded(text),
              "Unknown figure command “CIRCLE”, so it is not drawn.");

    // Each row gives LC_ALL, LC_MESSAGES and LANG. The first set variable decides, in that order:
    // LC_ALL, then LC_MESSAGES, then LANG. An empty LC_ALL counts as unset. An unset environment,
    // a Chinese locale and "C" do not ask for English, while a bare "en" does.
    const struct {
        const char* name;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        bool english;
    } rows[] = {
        {"nothing set", nullptr, nullptr, nullptr, false},
        {"LANG English", nullptr, nullptr, "en_GB.UTF-8", true},
        {"LANG Chinese", nullptr, nullptr, "zh_CN.UTF-8", false},
        {"LANG C", nullptr, nullptr, "C.UTF-8", false},
        {"LC_MESSAGES before LANG", nullptr, "zh_CN.UTF-8", "en_US.UTF-8", false},
        {"LC_ALL before both", "en_US.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8", true},
        {"an empty LC_ALL does not count", "", nullptr, "en", true},
    };
    // The row's name is streamed into each failure, so a failing case says which environment it
    // was.
    for (const auto& row : rows)
        EXPECT_EQ(cli::LocaleAsksForEnglish(row.lcAll, row.lcMessages, row.lang), row.english)
            << row.name;
}

} // namespace
} // namespace mivaro::testing
