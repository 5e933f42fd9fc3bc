// Files of other programs in the desktop: CSV and ARFF opened and saved through the dialogs' filters, the
// column headers naming and marking their columns, the document's encoding in the status bar, in edits and
// in Save As, and the files that their readers refuse, driven through the main window as a user would.
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

#include "EditingTestSupport.h"
#include "tasks/TextCodec.h"
#include "ui/TableStatus.h"
#include "ui/mFormat.h"
#include "ui/mOpcjaKlasa.h"
#include "ui/mSzukanieUnit.h"

namespace {

constexpr int kCsvFilter = int(FileFilter::Csv);
constexpr int kArffFilter = int(FileFilter::Arff);

const QByteArray kIrisCsv = "sepal,petal,species\n5.1,1.4,setosa\n7.0,4.7,versicolor\n4.9,1.5,setosa\n";
const QByteArray kWeatherArff =
    "% the weather\n@relation weather\n@attribute outlook {sunny,rainy}\n@attribute 'temp C' numeric\n"
    "@attribute play {yes,no}\n@data\nsunny,85,no\nrainy,?,yes\n";

QStringList captions(TDokument* d) {
    QStringList out;
    for (int c = 0; c < d->model()->columnCount(); ++c)
        out << d->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return out;
}

// The header's tint of each column: 'k' the class column's, 'c' a continuous column's, '-' none.
QString tints(TDokument* d) {
    QString out;
    for (int c = 0; c < d->model()->columnCount(); ++c) {
        const QVariant tint = d->model()->headerData(c, Qt::Horizontal, Qt::BackgroundRole);
        out += !tint.isValid()                                       ? '-'
               : tint.value<QColor>() == GridModel::classTint()      ? 'k'
               : tint.value<QColor>() == GridModel::continuousTint() ? 'c'
                                                                     : '?';
    }
    return out;
}

TDokument* openWith(TmMorvel& w, const QString& path, const FileChoice& choice) {
    w.setFileChooser([choice, path](const FileRequest&) {
        FileChoice c = choice;
        c.accepted = true;
        c.fileName = path;
        return c;
    });
    const std::size_t before = w.documents().size();
    w.files()->open();
    TDokument* d = w.documents().size() > before ? w.documents().back() : nullptr;
    return d && waitShown(d) ? d : nullptr;
}

TDokument* openUnder(TmMorvel& w, const QString& path, int filter) {
    FileChoice choice;
    choice.filterIndex = filter;
    return openWith(w, path, choice);
}

// Save As as the dialog would answer: the name, the filter and the encoding chosen.
void saveAs(TmMorvel& w, TDokument* d, const QString& path, int filter,
            EncodingChoice encoding = EncodingChoice::Auto) {
    w.area()->setActiveSubWindow(d);
    w.setFileChooser([=](const FileRequest&) {
        FileChoice c{true, path, filter};
        c.encoding = encoding;
        return c;
    });
    w.files()->saveAs();
}

}  // namespace

class NamesAndEncodingsTest : public QObject {
    Q_OBJECT
    UiEnvironment env_;

  private slots:
    void init() { env_.clearSettings(); }

    // The header says each column's number and name, marks the class column, and tints it and the
    // continuous columns; the status bar names the encoding the file was read in.
    void headersNameAndMarkTheColumns() {
        writeFile(env_.work("iris.csv"), kIrisCsv);
        writeFile(env_.work("iris-csv.txt"), kIrisCsv);
        writeFile(env_.work("weather.arff"), kWeatherArff);
        writeFile(env_.work("polish.csv"), "miasto,liczba\n\xc5\x82\xc3\xb3\x64\xc5\xba,1\nkraków,2\n");
        writeFile(env_.work("plain.d"), "1 a\n2 b\n");
        const struct {
            const char* file;
            int filter;
            QStringList captions;
            const char* tints;
            const char* encoding;
        } cases[] = {
            {"iris.csv", 4, {"1 sepal", "2 petal", "3 species (klasa)"}, "--k", "Windows-1250"},
            // Another name read as CSV because the user chose the CSV filter.
            {"iris-csv.txt", kCsvFilter, {"1 sepal", "2 petal", "3 species (klasa)"}, "--k", "Windows-1250"},
            {"weather.arff", 4, {"1 outlook", "2 temp C", "3 play (klasa)"}, "-ck", "Windows-1250"},
            {"polish.csv", 4, {"1 miasto", "2 liczba (klasa)"}, "-k", "UTF-8"},
            // A file of today's layouts: numbers only, as before.
            {"plain.d", 4, {"1", "2 (klasa)"}, "-k", "Windows-1250"},
        };
        for (const auto& c : cases) {
            TmMorvel w;
            w.show();
            TDokument* d = openUnder(w, env_.work(c.file), c.filter);
            QVERIFY2(d, c.file);
            QCOMPARE(captions(d), c.captions);
            QCOMPARE(tints(d), QString::fromLatin1(c.tints));
            QTRY_COMPARE(w.gridCommands()->tableStatus()->encodingText(), QString::fromLatin1(c.encoding));
        }
        // The letters of a UTF-8 file show as written; the tooltip tells the kind of the column.
        TmMorvel w;
        w.show();
        TDokument* d = openUnder(w, env_.work("polish.csv"), 4);
        QVERIFY(d);
        QCOMPARE(cell(d, 0, 0), QStringLiteral("łódź"));
        QCOMPARE(d->model()->data(d->model()->index(0, 0), Qt::DisplayRole).toString(),
                 QStringLiteral("łódź"));
        QCOMPARE(d->model()->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QStringLiteral("Kolumna 1 „miasto”: symboliczna"));
        QLabel* label = w.statusBar()->findChild<QLabel*>("TableEncoding");
        QVERIFY(label);
        QCOMPARE(accessibleName(label), QStringLiteral("Kodowanie pliku"));
        // A moved column takes its name and tint along; the class stays where it was.
        TDokument* arff = openUnder(w, env_.work("weather.arff"), 4);
        QVERIFY(arff);
        arff->model()->moveShownColumn(1, 0);
        QCOMPARE(captions(arff), (QStringList{"1 temp C", "2 outlook", "3 play (klasa)"}));
        QCOMPARE(tints(arff), QStringLiteral("c-k"));
    }

    // A CSV or ARFF file its reader refuses is not opened at all: the "Błąd" box names the line, and no
    // document window stays.
    void refusedFilesLeaveNoDocument() {
        const struct {
            const char* file;
            QByteArray bytes;
            const char* says;
        } cases[] = {
            {"open.csv", "a,b\n1,\"x\n2,y\n", "wiersz 2: pole w cudzysłowie"},
            {"undeclared.arff", "@relation r\n@attribute a {x,y}\n@data\nx\nz\n", "wiersz 5: wartość „z”"},
            {"count.arff", "@relation r\n@attribute a numeric\n@attribute b numeric\n@data\n1,2\n3\n",
             "wiersz 6: liczba wartości"},
            {"type.arff", "@relation r\n@attribute a colour\n@data\n1\n", "wiersz 2: nieznany typ"},
            {"quote.arff", "@relation r\n@attribute a string\n@data\n'abc\n", "wiersz 4: cudzysłów"},
        };
        for (const auto& c : cases) {
            writeFile(env_.work(c.file), c.bytes);
            TmMorvel w;
            w.show();
            BoxWatcher boxes;
            w.setFileChooser([&](const FileRequest&) { return FileChoice{true, env_.work(c.file), 4}; });
            w.files()->open();
            QTRY_COMPARE(boxes.titles, QStringList{"Błąd"});
            QVERIFY2(boxes.texts.front().contains(QString::fromUtf8(c.says)),
                     qPrintable(boxes.texts.front()));
            QTRY_VERIFY2(w.documents().empty(), c.file);
            QVERIFY(w.area()->subWindowList().isEmpty());
        }
    }

    // Save As under the CSV or ARFF filter writes that layout, with the names; the file reads back with them.
    void saveAsWritesTheFilterLayout() {
        writeFile(env_.work("weather.arff"), kWeatherArff);
        writeFile(env_.work("iris.csv"), kIrisCsv);
        const struct {
            const char* from;
            const char* to;
            int filter;
            QByteArray begins;
            FormatType layout;
        } cases[] = {
            {"weather.arff", "weather-out.csv", kCsvFilter, "outlook,temp C,play\r\nsunny,85,no\r\n",
             FormatType::Csv},
            {"iris.csv", "iris-out.arff", kArffFilter, "@relation iris-out\n\n@attribute sepal numeric\n",
             FormatType::Arff},
            // A name ending in ".csv" under "Wszystkie pliki" is CSV as well.
            {"weather.arff", "by-name.csv", 4, "outlook,temp C,play\r\n", FormatType::Csv},
        };
        for (const auto& c : cases) {
            TmMorvel w;
            w.show();
            TDokument* d = openUnder(w, env_.work(c.from), 4);
            QVERIFY(d);
            const QStringList names = captions(d);
            saveAs(w, d, env_.work(c.to), c.filter);
            QTRY_VERIFY_WITH_TIMEOUT(!d->isBusy() && !d->isModified() && QFile::exists(env_.work(c.to)),
                                     10000);
            QVERIFY2(readAll(env_.work(c.to)).startsWith(c.begins), readAll(env_.work(c.to)).constData());
            QCOMPARE(d->dataset()->getOption().formatType, c.layout);
            QVERIFY(presetAction(d, c.layout)->isChecked());
            TDokument* back = openUnder(w, env_.work(c.to), 4);
            QVERIFY(back);
            QCOMPARE(captions(back), names);
        }
    }

    // Save As in another encoding converts the document first (a change undo takes back); a letter the
    // encoding lacks is refused naming its cell, and neither the file nor the document changes.
    void saveAsInAnotherEncoding() {
        writeFile(env_.work("mixed.csv"), "a,b,klasa\n1,\xc5\xbc\xc3\xb3\xc5\x82w,x\n2,\xd1\x91,y\n");
        writeFile(env_.work("polish.csv"), "a,b,klasa\n1,\xc5\xbc\xc3\xb3\xc5\x82w,x\n2,kot,y\n");
        TmMorvel w;
        w.show();
        TableStatus* status = w.gridCommands()->tableStatus();
        TDokument* mixed = openUnder(w, env_.work("mixed.csv"), 4);
        QVERIFY(mixed);
        {
            BoxWatcher boxes;
            saveAs(w, mixed, env_.work("mixed-1250.arff"), kArffFilter, EncodingChoice::Cp1250);
            QTRY_COMPARE(boxes.titles, QStringList{"Błąd"});
            QVERIFY2(boxes.texts.front().contains(QStringLiteral("Komórka w wierszu 2, kolumnie 2")),
                     qPrintable(boxes.texts.front()));
            QVERIFY(boxes.texts.front().contains(QStringLiteral("znak U+0451")));
        }
        QTRY_VERIFY(!mixed->isBusy());
        QTest::qWait(100);
        QVERIFY(!QFile::exists(env_.work("mixed-1250.arff")));
        QCOMPARE(mixed->encoding(), TextEncoding::Utf8);
        QCOMPARE(cell(mixed, 1, 1), QStringLiteral("ё"));
        QCOMPARE(mixed->windowTitle(), QStringLiteral("mixed.csv"));
        QVERIFY(!mixed->isModified());
        QCOMPARE(mixed->history().nextUndo(), nullptr);

        TDokument* polish = openUnder(w, env_.work("polish.csv"), 4);
        QVERIFY(polish);
        const GridSnapshot* before = polish->model()->snapshot();
        saveAs(w, polish, env_.work("polish-1250.csv"), kCsvFilter, EncodingChoice::Cp1250);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(env_.work("polish-1250.csv")) && !polish->isBusy(), 10000);
        QCOMPARE(readAll(env_.work("polish-1250.csv")),
                 QByteArray("a,b,klasa\r\n1,\xbf\xf3\xb3w,x\r\n2,kot,y\r\n"));
        QCOMPARE(polish->encoding(), TextEncoding::Cp1250);
        QVERIFY(waitShown(polish, before));
        QCOMPARE(cell(polish, 0, 1), QStringLiteral("żółw"));
        QTRY_COMPARE(status->encodingText(), QStringLiteral("Windows-1250"));
        // Save writes the document in its own encoding again; undo brings the UTF-8 back.
        QCOMPARE(polish->history().nextUndo()->name(), std::string("Zmiana kodowania"));
    }

    // A UTF-8 document takes letters that Windows-1250 lacks; Save writes them back as UTF-8.
    void utf8DocumentTakesEveryLetter() {
        writeFile(env_.work("polish.csv"), "a,b,klasa\n1,\xc5\xbc\xc3\xb3\xc5\x82w,x\n2,kot,y\n");
        TmMorvel w;
        w.show();
        TDokument* d = openUnder(w, env_.work("polish.csv"), 4);
        QVERIFY(d);
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.area()->setActiveSubWindow(d);
        d->grid()->setFocus();
        d->grid()->setCurrentIndex(d->model()->index(1, 1));
        QTest::keyClick(d->grid(), Qt::Key_F2);
        QLineEdit* editor = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            return (editor = d->grid()->findChild<QLineEdit*>("CellEditor")) && editor->isVisible();
        }));
        editor->setText(QStringLiteral("жук"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(cell(d, 1, 1), QStringLiteral("жук"));
        w.settings().SavePath = env_.work("");
        QDir().mkpath(env_.work("out"));
        w.settings().SavePath = env_.work("out");
        w.files()->save();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(env_.work("out/polish.csv")) && !d->isModified(), 10000);
        QVERIFY(readAll(env_.work("out/polish.csv")).contains("2,\xd0\xb6\xd1\x83\xd0\xba,y"));

        // A cell longer than the grid draws is drawn from its first letters, none of them cut in half.
        QByteArray longCell = "a";
        for (int i = 0; i < 600; ++i) longCell += "\xc5\xbc";
        writeFile(env_.work("long.csv"), "x,y\n" + longCell + ",1\n");
        TDokument* longDoc = openUnder(w, env_.work("long.csv"), 4);
        QVERIFY(longDoc);
        QCOMPARE(longDoc->model()->data(longDoc->model()->index(0, 0), Qt::DisplayRole).toString(),
                 QStringLiteral("a") + QString(511, QChar(0x17C)) + QChar(0x2026));
    }

    // "Klasa ?", "Ustaw format" and "Zamień" take a letter that the document's encoding holds and refuse,
    // naming it, one it cannot: the dialog stays (Zamień: nothing is replaced) and nothing changes.
    void dialogsTakeWhatTheEncodingHolds() {
        writeFile(env_.work("cp.csv"), "a,b,klasa\n1,x,k\n2,y,k\n");
        writeFile(env_.work("utf.csv"), "a,b,klasa\n1,x,\xc5\xbc\n2,y,k\n");
        using Act = std::function<void(TDokument*, bool&)>;
        // Each fills its dialog with "ё" and presses OK; `stayed`: the dialog was still open afterwards.
        const struct {
            const char* dialog;
            Act act;
            std::function<QString(TDokument*)> stored;
        } dialogs[] = {
            {"Klasa ?",
             [](TDokument* d, bool& stayed) {
                 whenModalOpens<TKlasa>([&stayed](TKlasa* dialog) {
                     dialog->markEdit()->setText(QStringLiteral("ё"));
                     QTest::mouseClick(dialog->findChild<QPushButton*>("OK"), Qt::LeftButton);
                     stayed = dialog->isVisible();
                     if (stayed) dialog->close();
                 });
                 d->popupAction("Klasa1")->trigger();
             },
             [](TDokument* d) {
                 return fromDocument(d->dataset()->getOption().missingMark.view(), d->encoding());
             }},
            {"Ustaw format",
             [](TDokument* d, bool& stayed) {
                 whenModalOpens<TFormatPliku>([&stayed](TFormatPliku* f) {
                     f->control<QLineEdit>("EditComment")->setText(QStringLiteral("ё"));
                     QTest::mouseClick(f->control<QPushButton>("OK"), Qt::LeftButton);
                     stayed = f->isVisible();
                     if (stayed) f->reject();
                 });
                 QTest::keyClick(d->grid(), Qt::Key_U, Qt::ControlModifier);
             },
             [](TDokument* d) {
                 return fromDocument(d->dataset()->getFormatTexts()[0].view(), d->encoding());
             }},
            {"Zamień",
             [](TDokument* d, bool& stayed) {
                 whenModal<TWyszukajForm>([](TWyszukajForm* form) {
                     clickOption(form->replaceButton());
                     form->searchEdit()->setText("x");
                     form->replaceEdit()->setText(QStringLiteral("ё"));
                     QTest::mouseClick(form->okButton(), Qt::LeftButton);
                 });
                 d->popupAction("Wysz0")->trigger();
                 stayed = false;
             },
             [](TDokument* d) { return cell(d, 0, 1); }},
        };
        for (const auto& c : dialogs) {
            for (const char* file : {"cp.csv", "utf.csv"}) {
                TmMorvel w;
                w.show();
                TDokument* d = openUnder(w, env_.work(file), 4);
                QVERIFY(d);
                w.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&w));
                w.area()->setActiveSubWindow(d);
                d->grid()->setFocus();
                const bool utf8 = d->encoding() == TextEncoding::Utf8;
                const QString before = c.stored(d);
                BoxWatcher boxes;
                bool stayed = false;
                const GridSnapshot* shown = d->model()->snapshot();
                c.act(d, stayed);
                if (utf8) {
                    if (QByteArray(c.dialog) == "Zamień") QVERIFY(waitShown(d, shown));
                    QTRY_COMPARE(c.stored(d), QStringLiteral("ё"));
                    QVERIFY2(boxes.titles.isEmpty(), qPrintable(boxes.texts.join('|')));
                    QCOMPARE(QString::fromStdString(d->history().nextUndo()->name()),
                             QString::fromUtf8(c.dialog));
                } else {
                    QTRY_COMPARE(boxes.titles, QStringList{"Uwaga"});
                    QVERIFY2(boxes.texts.front().contains(QStringLiteral("„ё”")),
                             qPrintable(boxes.texts.front()));
                    QVERIFY(boxes.texts.front().contains(QStringLiteral("Windows-1250")));
                    QCOMPARE(stayed, QByteArray(c.dialog) != "Zamień");
                    QCOMPARE(c.stored(d), before);
                    QCOMPARE(d->history().nextUndo(), nullptr);
                }
            }
        }
    }

    // The open dialog asks how to read the file, the save dialog which encoding to write: labelled lists
    // a key reaches, which Open and Save As follow.
    void dialogsAskHowToReadAndWrite() {
        writeFile(env_.work("data.txt"), "x,y\n1,2\n");
        FileRequest request;
        request.title = QStringLiteral("Otwórz plik");
        request.filters = datasetFilters();
        request.folder = env_.work("");
        // What the dialog shows, taken while it is open; the checks follow once it is closed.
        QStringList seen;
        auto describe = [&seen](QFileDialog* dialog, const char* name) {
            auto* box = dialog->findChild<QComboBox*>(name);
            if (!box) return seen << QStringLiteral("no ") + name, static_cast<QComboBox*>(nullptr);
            bool buddied = false;
            for (QLabel* label : dialog->findChildren<QLabel*>())
                buddied = buddied || (label->buddy() == box && label->text().contains('&'));
            seen << box->accessibleName() +
                        ((box->focusPolicy() & Qt::TabFocus) && buddied ? "|keys" : "|none");
            return box;
        };
        // The user picks a filter from the dialog's list of file types.
        auto pickFilter = [](QFileDialog* dialog, int filter) {
            auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
            if (!types) return;
            types->setCurrentIndex(filter - 1);
            // What a click on the item sends.
            emit types->activated(filter - 1);
            emit types->textActivated(types->itemText(filter - 1));
        };
        whenModalOpens<QFileDialog>([&](QFileDialog* dialog) {
            pickFilter(dialog, kCsvFilter);
            if (QComboBox* header = describe(dialog, "HeaderRow")) header->setCurrentIndex(1);  // nazwy
            if (QComboBox* encoding = describe(dialog, "OpenEncoding"))
                encoding->setCurrentIndex(1);  // UTF-8
            dialog->selectFile(env_.work("data.txt"));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        const FileChoice open = chooseWithDialog(request);
        QCOMPARE(seen, (QStringList{"Pierwszy wiersz pliku CSV|keys", "Kodowanie|keys"}));
        QVERIFY(open.accepted);
        QCOMPARE(open.filterIndex, kCsvFilter);
        const ReadOptions options = readOptions(open);
        QCOMPARE(options.layout, InputLayout::Csv);
        QCOMPARE(options.headerRow, HeaderRow::Yes);
        QCOMPARE(options.encoding, EncodingChoice::Utf8);
        // What the dialog said reaches the document: a file of another name read as CSV with its names.
        TmMorvel w;
        w.show();
        TDokument* d = openWith(w, env_.work("data.txt"), open);
        QVERIFY(d);
        QCOMPARE(captions(d), (QStringList{"1 x", "2 y (klasa)"}));
        QCOMPARE(d->encoding(), TextEncoding::Utf8);

        request.save = true;
        request.encoding = TextEncoding::Utf8;
        seen.clear();
        QString first, suffix;
        whenModalOpens<QFileDialog>([&](QFileDialog* dialog) {
            pickFilter(dialog, kArffFilter);
            if (QComboBox* encoding = describe(dialog, "SaveEncoding")) {
                first = encoding->itemText(0);
                encoding->setCurrentIndex(2);  // Windows-1250
            }
            suffix = dialog->defaultSuffix();
            dialog->selectFile(env_.work("saved"));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        const FileChoice save = chooseWithDialog(request);
        QCOMPARE(seen, QStringList{"Kodowanie|keys"});
        QCOMPARE(first, QStringLiteral("jak dokument (UTF-8)"));
        QCOMPARE(suffix, QStringLiteral("arff"));
        QVERIFY(save.accepted);
        QCOMPARE(save.filterIndex, kArffFilter);
        QCOMPARE(QFileInfo(save.fileName).fileName(), QStringLiteral("saved.arff"));
        QCOMPARE(saveEncoding(save, TextEncoding::Utf8), TextEncoding::Cp1250);
        QCOMPARE(saveLayout(save, FormatType::User), std::optional<FormatType>(FormatType::Arff));
    }
};

QTEST_MAIN(NamesAndEncodingsTest)
#include "test_names_and_encodings.moc"
