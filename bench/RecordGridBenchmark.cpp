// A document of 100,000 entries in the drawing record window: reading the file alone (the
// baseline), reading it and showing it in the window, and one edit at entry 50,000 against one
// at entry 1 of the same record. For comparison, the same record in 100,000 rows of
// QTableWidgetItems. The machine is shared and other work only ever adds time, so the least
// processor time of the iterations (this thread's) is given beside Google Benchmark's means.
#include "ThreadClock.h"
#include "document/ApplicationState.h"
#include "document/Document.h"
#include "files/DocumentFile.h"
#include "platform/Gb18030Codec.h"
#include "platform/ModalHost.h"
#include "platform/PosixFileStore.h"
#include "platform/WindowContext.h"
#include "record/DrawingRecordWindow.h"
#include "record/GridModel.h"

#include <QApplication>
#include <QTableView>
#include <QTableWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <unistd.h>

namespace {

using namespace mivaro;

// This is both the number of entries in the document and the number of rows in the QTableWidget
// comparison.
constexpr int EntryCount = 100'000;

// Every dialog is answered at once: Ok for messages and no choice for files, fonts or colours.
// Nothing waits for a user.
class SilentDialogs final : public Dialogs {
public:
    MessageResult showMessage(const std::string&, const std::string&, MessageButtons,
                              MessageIcon) override {
        return MessageResult::Ok;
    }
    std::optional<std::string> openFileName(const std::string&, const std::string&,
                                            const std::string&) override {
        return {};
    }
    std::optional<std::string> saveFileName(const std::string&, const std::string&) override {
        return {};
    }
    std::optional<FontWithColour> chooseFont(const FontWithColour&) override { return {}; }
    std::optional<int> chooseColour(int) override { return {}; }
};

// runModal returns 0 immediately, and there is no main window.
class NoModalHost final : public ModalHost {
public:
    int runModal(QDialog&) override { return 0; }
    QWidget* mainWindow() const override { return nullptr; }
};

// Functions, parametric curves in both forms, figures and texts, as a long session leaves them.
Document LargeDocument() {
    Document document = DefaultDocument();
    document.variables.append({"k", 2});
    for (int i = 1; i <= EntryCount; ++i) {
        const std::string n = std::to_string(i % 97);
        // i % 5 picks the kind, so each kind gets 20,000 entries. n = i % 97 stays within 0 to 96.
        // For example, i = 10 gives case 0 and the entry "sin(x*10/10)*k" on "[-3,10]".
        switch (i % 5) {
        case 0:
            document.record.append({"sin(x*" + n + "/10)*k", EntryType::Function,
                                    FormulaForm::Normal, "[-3," + n + "]", 0.0f});
            break;
        case 1:
            document.record.append({"cos(t)*" + n + ";sin(t)", EntryType::Parametric,
                                    FormulaForm::Normal, "[0,6.3]", 0.1f});
            break;
        case 2:
            document.record.append({"a3xE", EntryType::Function, FormulaForm::Tavel, "", 0.0f});
            // Each case-2 entry also adds a tavel column keyed by i, 20,000 columns in all.
            document.tavel.append(TavelColumn{i, {1.5, 2}});
            break;
        case 3:
            document.record.append(
                {"LINE(M,0,0," + n + ",1)", EntryType::Figure, FormulaForm::None, "", 0.0f});
            break;
        default:
            document.record.append({"文字" + n + ",M,1,1,宋体,12,F,F,F,F,#000000", EntryType::Text,
                                    FormulaForm::None, "", 0.0f});
            break;
        }
    }
    return document;
}

// One test folder with the document file, written once.
struct Fixture {
    Fixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mivaro-bench-XXXXXX");
        // mkdtemp replaces the XXXXXX in place, which is why a writable string is used. Every
        // benchmark needs the file, so a failure aborts.
        if (!::mkdtemp(pattern.data()))
            std::abort();
        folder = pattern;
        path = (folder / "large.mvr").string();
        std::ofstream(path, std::ios::binary)
            << SerializeDocument(LargeDocument(), DocumentKind::Document, codec);
    }
    // The folder and the file in it are removed when the static fixture is destroyed at program
    // exit.
    ~Fixture() { std::filesystem::remove_all(folder); }

    // The codec is declared first, so it exists when the constructor body uses it. Program's file
    // context also uses it.
    Gb18030Codec codec;
    std::filesystem::path folder;
    std::string path;
};

const Fixture& TheFixture() {
    // The fixture is created on the first call, so the 100,000-entry file is written once per
    // process and shared by all benchmarks.
    static const Fixture fixture;
    return fixture;
}

// The program's pieces that reading and showing a document go through.
struct Program {
    Program() { window.resize(1200, 400); }

    void Read() {
        // A read that fails aborts. Otherwise a benchmark would time an empty document.
        if (ReadDocument(files, TheFixture().path, false) == ReadOutcome::NotRead)
            std::abort();
    }
    void ShowNewDocument() {
        // All three views are refreshed from the document just read.
        window.refreshVariables();
        window.refreshTavel();
        window.refreshRecord();
        // Lays out and paints every widget of the window, as the screen would.
        benchmark::DoNotOptimize(window.grab());
    }

    // The members are constructed in declaration order. The context, the files and the window hold
    // references to the members above them, so those must stay declared first.
    Document document;
    ApplicationState state;
    SilentDialogs dialogs;
    NoModalHost modal;
    PosixFileStore store;
    WindowContext context{document, state, dialogs, modal};
    DocumentFileContext files{document, state, dialogs, store, TheFixture().codec, {}};
    DrawingRecordWindow window{context, nullptr};
};

void BM_ReadFile(benchmark::State& state) {
    Program program;
    double least = std::numeric_limits<double>::infinity();
    for (auto _ : state) {
        const double start = ThreadMilliseconds();
        program.Read();
        least = std::min(least, ThreadMilliseconds() - start);
    }
    state.counters["least_ms"] = least;
    // This is the record's size after the last read into the same document.
    state.counters["entries"] = static_cast<double>(program.document.record.size());
}
BENCHMARK(BM_ReadFile)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ReadAndShow(benchmark::State& state) {
    Program program;
    // The window is shown once, before timing, so each grab paints a visible window.
    program.window.show();
    double leastRead = std::numeric_limits<double>::infinity();
    double leastBoth = std::numeric_limits<double>::infinity();
    for (auto _ : state) {
        // One start time serves both measures. The read is the first part of the combined time.
        double start = ThreadMilliseconds();
        program.Read();
        const double read = ThreadMilliseconds() - start;
        program.ShowNewDocument();
        leastRead = std::min(leastRead, read);
        leastBoth = std::min(leastBoth, ThreadMilliseconds() - start);
    }
    state.counters["read_ms"] = leastRead;
    state.counters["read_and_show_ms"] = leastBoth;
    // The two minima may come from different iterations. For example, read 200 ms and both 500 ms
    // give show 300 ms and ratio 2.5.
    state.counters["show_ms"] = leastBoth - leastRead;
    state.counters["ratio"] = leastBoth / leastRead;
}
BENCHMARK(BM_ReadAndShow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One edit of an expression cell (the end-of-edit rules and the views' update) at entry
// `range(0)`, scrolled into view and painted.
void BM_EditAt(benchmark::State& state) {
    Program program;
    program.window.show();
    program.Read();
    program.ShowNewDocument();
    const int line = static_cast<int>(state.range(0));
    // The grid is found by its object name, and its model is assumed to be a GridModel.
    auto* view = program.window.findChild<QTableView*>(QStringLiteral("recordGrid"));
    auto* model = static_cast<GridModel*>(view->model());
    const QModelIndex cell = model->indexOf({line, ExpressionField});
    // The cell is scrolled into view and painted once before timing, so the first timed paint is
    // not the first layout.
    view->scrollTo(cell);
    benchmark::DoNotOptimize(program.window.grab());

    double leastEdit = std::numeric_limits<double>::infinity();
    double leastShown = std::numeric_limits<double>::infinity();
    int round = 0;
    for (auto _ : state) {
        // The text cycles x*1, x*2, ..., x*9, x*0, so each edit differs from the one before it.
        const QString text = QStringLiteral("x*%1").arg(++round % 10);
        const double start = ThreadMilliseconds();
        model->setData(cell, text, Qt::EditRole);
        const double edit = ThreadMilliseconds() - start;
        // The whole visible grid painted again: more than the one cell a view repaints.
        benchmark::DoNotOptimize(view->viewport()->grab());
        leastEdit = std::min(leastEdit, edit);
        leastShown = std::min(leastShown, ThreadMilliseconds() - start);
    }
    // The minimum is in milliseconds, and times 1e3 reports it in microseconds.
    state.counters["edit_us"] = leastEdit * 1e3;
    state.counters["edit_and_paint_view_us"] = leastShown * 1e3;
}
// The same edit is measured near the start of the record and at its middle.
BENCHMARK(BM_EditAt)->Arg(1)->Arg(50'000)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// For comparison: the record's texts in QTableWidgetItems, six per entry.
void BM_QTableWidgetItems(benchmark::State& state) {
    Program program;
    // The file is read once, outside timing. Each iteration times only building and painting the
    // table.
    program.Read();
    double least = std::numeric_limits<double>::infinity();
    for (auto _ : state) {
        const double start = ThreadMilliseconds();
        QTableWidget table(EntryCount, 6);
        for (int row = 0; row < EntryCount; ++row) {
            const DrawEntry& entry =
                program.document.record.entry(static_cast<std::size_t>(row + 1));
            table.setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
            table.setItem(row, 1,
                          new QTableWidgetItem(QString::fromUtf8(EntryTypeLabel(entry.type))));
            table.setItem(row, 2,
                          new QTableWidgetItem(QString::fromUtf8(FormulaFormLabel(entry.form))));
            table.setItem(row, 3, new QTableWidgetItem(QString::fromStdString(entry.expression)));
            table.setItem(row, 4, new QTableWidgetItem(QString::fromStdString(entry.domain)));
            table.setItem(row, 5, new QTableWidgetItem(QString::number(entry.span)));
        }
        table.resize(1200, 400);
        benchmark::DoNotOptimize(table.grab());
        // The minimum is taken before the table goes out of scope, so deleting its 600,000 items
        // is not timed.
        least = std::min(least, ThreadMilliseconds() - start);
    }
    state.counters["least_ms"] = least;
}
// The count is fixed at three because each iteration allocates 600,000 items.
BENCHMARK(BM_QTableWidgetItems)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // With no platform set, Qt draws offscreen, so the benchmark runs without a display. This must
    // happen before the QApplication is built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt gets its own argument list with only a name, so it never sees the benchmark flags. Qt
    // keeps a reference to argc, so the count must live as long as the application.
    int qtArgc = 1;
    char name[] = "record_grid_benchmark";
    char* qtArgv[] = {name, nullptr};
    // The application exists before any benchmark creates a widget.
    QApplication application(qtArgc, qtArgv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
