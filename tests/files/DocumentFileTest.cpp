/*
 * Reads and writes document files through DocumentFileContext, using a real GB18030 codec, a POSIX
 * file store in a temporary folder, and scripted dialogs that record each message and hand out
 * queued answers. Every test starts from a default document, label font angles of 450 and 900, the
 * file name "/previous.mvr" and its caption. This lets a test see whether a read adopted the new
 * name and caption or left them alone. The cases cover the template question, failed reads and
 * writes, the transform flag, a full write-and-read round trip, and a codec that cannot convert.
 */
#include "files/DocumentFile.h"

#include "platform/Gb18030Codec.h"
#include "platform/PosixFileStore.h"
#include "support/ScriptedDialogs.h"
#include "support/TemporaryFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace mivaro {
namespace {

using testing::ScriptedDialogs;

class DocumentFileTest : public ::testing::Test {
protected:
    // Other() keeps the default angles. Reading it must leave these non-default values in place,
    // which shows that a read does not take the label font angles from the file.
    DocumentFileTest() {
        document.settings.labelFont[0].angle = 450;
        document.settings.labelFont[1].angle = 900;
        state.currentFileName = "/previous.mvr";
    }

    // Writes `content` with the given kind through the production writer.
    std::string Save(const Document& content, DocumentKind kind, const std::string& name) {
        // Files are written with SerializeDocument and writeAtomically directly, so preparing a
        // file never touches the dialogs or the current file name.
        const std::string path = folder.file(name);
        EXPECT_TRUE(files.writeAtomically(path, SerializeDocument(content, kind, codec)));
        return path;
    }

    ReadOutcome Read(const std::string& path, bool ask) { return ReadDocument(context, path, ask); }

    // A document that differs visibly from the default: two axis labels and one function entry.
    Document Other() const {
        Document d = DefaultDocument();
        d.settings.axisLabel = {"甲", "乙"};
        d.record.append({"sin(x)", EntryType::Function, FormulaForm::Normal, "[-1,1]", 0.0f});
        return d;
    }

    testing::TemporaryFolder folder;
    Gb18030Codec codec;
    PosixFileStore files;
    ScriptedDialogs dialogs;
    Document document = DefaultDocument();
    ApplicationState state;
    std::string caption = "MivaroIV - /previous.mvr";
    // The caption callback stores the text, so tests can check the caption a read sets.
    DocumentFileContext context{document, state,
                                dialogs,  files,
                                codec,    [this](const std::string& text) { caption = text; }};
};

// A document-kind file is read without any question. Its labels and record replace the current
// ones, while the font angles stay at 450 and 900.
TEST_F(DocumentFileTest, ReadingADocumentAdoptsItsNameAndKeepsFontAngles) {
    const std::string path = Save(Other(), DocumentKind::Document, "a.mvr");
    EXPECT_EQ(Read(path, true), ReadOutcome::ReadNameAdopted);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(document.settings.axisLabel[1], "乙");
    EXPECT_EQ(document.record.size(), 1u);
    EXPECT_EQ(document.settings.labelFont[0].angle, 450);
    EXPECT_EQ(document.settings.labelFont[1].angle, 900);
    EXPECT_EQ(state.currentFileName, path);
    EXPECT_EQ(caption, "MivaroIV - " + path);
}

// Each case resets the shared fixture state first. Yes adopts the template's name. No, or not
// asking at all, loads the template's content but keeps "/previous.mvr". In every case the first
// axis label shows that the content was read.
TEST_F(DocumentFileTest, TemplateQuestion) {
    const std::string path = Save(Other(), DocumentKind::Template, "t.mvt");
    struct Case {
        const char* reason;
        bool ask;
        std::optional<MessageResult> answer;
        ReadOutcome outcome;
    };
    const Case cases[] = {
        {"Yes works on the template", true, MessageResult::Yes, ReadOutcome::ReadNameAdopted},
        {"No makes it the base of a new document", true, MessageResult::No,
         ReadOutcome::ReadNameNotAdopted},
        {"no question for the normal template", false, std::nullopt,
         ReadOutcome::ReadNameNotAdopted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        document = DefaultDocument();
        state.currentFileName = "/previous.mvr";
        caption = "MivaroIV - /previous.mvr";
        // Fresh dialogs drop earlier messages. At most one answer is queued, for the one question
        // that is expected.
        dialogs = ScriptedDialogs();
        if (c.answer)
            dialogs.answers.push_back(*c.answer);

        EXPECT_EQ(Read(path, c.ask), c.outcome);
        EXPECT_EQ(document.settings.axisLabel[0], "甲");
        if (c.ask) {
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0].text, "是要打开模板，对模板进行操作么？");
            EXPECT_EQ(dialogs.messages[0].caption, "询问");
            EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::YesNo);
            EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Information);
        } else {
            EXPECT_TRUE(dialogs.messages.empty());
        }
        const bool adopted = c.outcome == ReadOutcome::ReadNameAdopted;
        EXPECT_EQ(state.currentFileName, adopted ? path : "/previous.mvr");
        EXPECT_EQ(caption, "MivaroIV - " + (adopted ? path : std::string("/previous.mvr")));
    }
}

// The file has a template-like name but document kind, and it is adopted even when no question is
// asked. The kind written in the file decides, not the file name.
TEST_F(DocumentFileTest, NormalTemplateSavedAsDocumentKindIsAdopted) {
    const std::string path = Save(Other(), DocumentKind::Document, "normal.mvt");
    EXPECT_EQ(Read(path, false), ReadOutcome::ReadNameAdopted);
    EXPECT_EQ(state.currentFileName, path);
}

// Every case must return NotRead with one warning, and leave the document, the file name and the
// transform flag as they were. The oversized file holds valid bytes padded with zeros past
// MostDocumentBytes. It is refused with the open-failure message, not the format one.
TEST_F(DocumentFileTest, FailedReadsLeaveTheDocumentAsItWas) {
    const std::string valid = SerializeDocument(Other(), DocumentKind::Template, codec);
    struct Case {
        const char* reason;
        std::optional<std::string> bytes; // nullopt: no file at all
        const char* message;
        std::uintmax_t size = 0; // when not 0, the file is grown to it with zero bytes
    };
    const Case cases[] = {
        {"missing file", std::nullopt, "文件打开失败！"},
        {"wrong magic", "MVX" + valid.substr(3), "文件格式错误，无法打开。"},
        {"too short for the magic", "MV", "文件格式错误，无法打开。"},
        {"truncated after the magic", valid.substr(0, valid.size() / 2),
         "文件格式错误，无法打开。"},
        {"larger than any document: refused unread", valid, "文件打开失败！",
         MostDocumentBytes + 1},
    };
    const Document before = document;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        dialogs = ScriptedDialogs();
        const std::string path = folder.file("case.mvr");
        // Removing the file first means the missing-file case really finds nothing. The other
        // cases start from a clean file.
        std::filesystem::remove(path);
        if (c.bytes) {
            ASSERT_TRUE(files.writeAtomically(path, *c.bytes));
        }
        if (c.size != 0)
            std::filesystem::resize_file(path, c.size);

        EXPECT_EQ(Read(path, true), ReadOutcome::NotRead);
        ASSERT_EQ(dialogs.messages.size(), 1u); // no template question before the error
        EXPECT_EQ(dialogs.messages[0].text, c.message);
        EXPECT_EQ(dialogs.messages[0].caption, "错误");
        EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Warning);
        EXPECT_EQ(document, before);
        EXPECT_EQ(state.currentFileName, "/previous.mvr");
        EXPECT_FALSE(state.transformChanged);
    }
}

// The flag is raised only by an axis angle that differs from the current one by more than the
// tolerance. 5e-8 stays below 1e-7, so it does not count.
TEST_F(DocumentFileTest, TransformChangedOnlyWhenAnAxisAngleDiffers) {
    Document rotated = Other();
    rotated.settings.axisAngle = {0.0, 30.0};
    const std::string same = Save(Other(), DocumentKind::Document, "same.mvr");
    const std::string tiny = [&] {
        Document d = Other();
        d.settings.axisAngle = {5e-8, 0.0};
        return Save(d, DocumentKind::Document, "tiny.mvr");
    }();
    const std::string differs = Save(rotated, DocumentKind::Document, "rotated.mvr");

    // Other() has the same default angles as the fixture's document, so this read leaves the flag
    // false.
    Read(same, true);
    EXPECT_FALSE(state.transformChanged);
    Read(tiny, true);
    EXPECT_FALSE(state.transformChanged) << "within the 1e-7 tolerance";
    Read(differs, true);
    EXPECT_TRUE(state.transformChanged);
    // Reading equal angles again does not clear it: Draw does.
    Read(differs, true);
    EXPECT_TRUE(state.transformChanged);
}

// The round trip goes through WriteDocument and ReadDocument, including a variable, and must
// restore an equal document.
TEST_F(DocumentFileTest, WriteThenReadRestoresTheDocument) {
    document = Other();
    document.variables.append({"k", 3.25});
    const Document written = document;
    const std::string path = folder.file("saved.mvr");
    ASSERT_TRUE(WriteDocument(context, path, DocumentKind::Document));
    document = DefaultDocument();
    ASSERT_EQ(Read(path, true), ReadOutcome::ReadNameAdopted);
    EXPECT_EQ(document, written);
}

// A target inside a folder that does not exist fails with one save-failure message.
TEST_F(DocumentFileTest, FailedWriteReportsAndKeepsTheOldFile) {
    const std::string intoMissingFolder = folder.file("no-such-folder/a.mvr");
    EXPECT_FALSE(WriteDocument(context, intoMissingFolder, DocumentKind::Document));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "文件保存失败！");
    EXPECT_EQ(dialogs.messages[0].caption, "错误");

    // A folder where the file should go: nothing replaces it and no temporary file is left.
    const std::string folderTarget = folder.file("taken.mvr");
    std::filesystem::create_directory(folderTarget);
    EXPECT_FALSE(WriteDocument(context, folderTarget, DocumentKind::Document));
    EXPECT_TRUE(std::filesystem::is_directory(folderTarget));
    // Only the "taken.mvr" folder may remain. The failed writes must leave neither a file nor a
    // temporary file behind.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& item : std::filesystem::directory_iterator(folder.path()))
        ++entries;
    EXPECT_EQ(entries, 1u);
}

// With a codec that cannot convert, the read fails and leaves the document unchanged, and the
// write fails. The messages arrive in that order. The bytes on disk still equal what the working
// codec serialises.
TEST_F(DocumentFileTest, ACodecThatCannotConvertReportsTheReadOrWriteFailure) {
    const std::string path = Save(Other(), DocumentKind::Document, "other.mvr");
    const IconvCodec unavailable("NO-SUCH-CHARSET");
    DocumentFileContext failing{document, state, dialogs, files, unavailable, {}};
    const Document before = document;

    EXPECT_EQ(ReadDocument(failing, path, true), ReadOutcome::NotRead);
    EXPECT_EQ(document, before);
    EXPECT_FALSE(WriteDocument(failing, path, DocumentKind::Document));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].text, "文件打开失败！");
    EXPECT_EQ(dialogs.messages[1].text, "文件保存失败！");
    EXPECT_EQ(*files.readAll(path), SerializeDocument(Other(), DocumentKind::Document, codec))
        << "the file is as it was";
}

} // namespace
} // namespace mivaro
