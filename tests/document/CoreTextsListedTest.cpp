// Every text the core marks for translation, and every undo caption, has a finished English
// entry in the translation file.
#include <QFile>
#include <QXmlStreamReader>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>

namespace mivaro {
namespace {

using Key = std::pair<std::string, std::string>; // context, source
namespace fs = std::filesystem;

// The root of the source tree, taken from the MIVARO_SOURCE_DIR macro.
const fs::path SourceRoot = MIVARO_SOURCE_DIR;

// Reads in binary mode so the bytes stay unchanged. A file that cannot be opened gives an empty
// string.
std::string ReadAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// A C++ string literal at `at` (after blanks), its escapes undone; adjacent literals join.
std::optional<std::string> Literals(const std::string& text, std::size_t& at) {
    // Stays nullopt when no literal starts at `at`. Each pass moves `at` past one closing quote,
    // so "a" "b" gives "ab". Only \n, \r and \t are translated; any other escaped character is
    // kept as itself, so \" adds a quote and does not end the literal.
    std::optional<std::string> joined;
    while (true) {
        std::size_t i = text.find_first_not_of(" \t\r\n", at);
        if (i == std::string::npos || text[i] != '"')
            return joined;
        std::string value;
        for (++i; i < text.size() && text[i] != '"'; ++i) {
            if (text[i] == '\\' && i + 1 < text.size()) {
                ++i;
                value += text[i] == 'n'   ? '\n'
                         : text[i] == 'r' ? '\r'
                         : text[i] == 't' ? '\t'
                                          : text[i];
            } else {
                value += text[i];
            }
        }
        at = i + 1;
        joined = joined.value_or("") + value;
    }
}

// The texts marked QT_TRANSLATE_NOOP("Context", "…") in the core folders, and the undo captions
// wherever they are written.
std::set<Key> MarkedTexts() {
    // Texts marked outside these folders count only when their context is "UndoCaption".
    const std::set<std::string> coreFolders = {"document", "expression", "render", "files",
                                               "analysis"};
    std::set<Key> marked;
    for (const auto& entry : fs::recursive_directory_iterator(SourceRoot / "src")) {
        const fs::path& path = entry.path();
        if (path.extension() != ".cpp" && path.extension() != ".h")
            continue;
        // The first path part under src: a file under src/render gives "render".
        const std::string folder = fs::relative(path, SourceRoot / "src").begin()->string();
        const std::string text = ReadAll(path);
        constexpr std::string_view Macro = "QT_TRANSLATE_NOOP(";
        for (std::size_t at = text.find(Macro); at != std::string::npos;
             at = text.find(Macro, at)) {
            // When no newline comes before the macro, rfind gives npos, and npos + 1 wraps to 0,
            // the start of the text.
            const std::size_t lineStart = text.rfind('\n', at) + 1;
            // Only a "//" earlier on the same line counts; a block comment around the macro does
            // not.
            const bool inComment =
                text.substr(lineStart, at - lineStart).find("//") != std::string::npos;
            at += Macro.size();
            const std::optional<std::string> context = Literals(text, at);
            if (!context || inComment)
                continue; // the macro's own definition, or a comment that names it
            // Moves past the comma between the context and the source text.
            at = text.find(',', at) + 1;
            const std::optional<std::string> source = Literals(text, at);
            EXPECT_TRUE(source) << path << ": a source text that is no literal";
            if (source && (coreFolders.count(folder) || *context == "UndoCaption"))
                marked.insert({*context, *source});
        }
    }
    return marked;
}

// An element's text; lupdate writes characters XML cannot hold as <byte value="xd"/>.
std::string ElementText(QXmlStreamReader& xml) {
    // Collects text until the element's own end tag. The end tags of <byte> elements inside it do
    // not stop the loop. mid(1) drops the leading 'x' of the value before it is read in base 16.
    std::string text;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::Characters)
            text += xml.text().toString().toStdString();
        else if (token == QXmlStreamReader::StartElement && xml.name() == u"byte")
            text += char(xml.attributes().value("value").mid(1).toInt(nullptr, 16));
        else if (token == QXmlStreamReader::EndElement && xml.name() != u"byte")
            break;
    }
    return text;
}

// The finished translations of the translation file.
std::map<Key, std::string> FinishedTranslations(const fs::path& path) {
    std::map<Key, std::string> finished;
    QFile file(QString::fromStdString(path.string()));
    // A file that cannot be opened gives an empty map, so every marked key then fails.
    if (!file.open(QIODevice::ReadOnly))
        return finished;
    QXmlStreamReader xml(&file);
    std::string context, source;
    // The name and source seen last are kept, so each translation pairs with its own message's
    // source and the context name read before it.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"name") {
            context = ElementText(xml);
        } else if (xml.name() == u"source") {
            source = ElementText(xml);
        } else if (xml.name() == u"translation") {
            // Any non-empty type attribute counts as not finished, and so does empty English.
            const bool unfinished = !xml.attributes().value("type").isEmpty();
            const std::string english = ElementText(xml);
            if (!unfinished && !english.empty())
                finished[{context, source}] = english;
        }
    }
    // An XML error is reported with its line, since it can hide the entries that follow it.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line "
                                 << xml.lineNumber();
    return finished;
}

TEST(CoreTexts, EveryMarkedTextHasItsEnglish) {
    const std::set<Key> marked = MarkedTexts();
    // Finding no marked text would make the check below pass with nothing compared, so it fails
    // here instead.
    ASSERT_FALSE(marked.empty());
    const std::map<Key, std::string> translated =
        FinishedTranslations(SourceRoot / "translations/mivaro_en.ts");
    for (const Key& key : marked)
        EXPECT_TRUE(translated.count(key))
            << "no English for " << key.first << " \"" << key.second << "\"";
}

} // namespace
} // namespace mivaro
