// The window in German and French: the language chosen from the user's, every text of
// the sources translated (and nothing of a translation that the sources no longer have),
// every text of the window shown translated, Qt's own buttons too, and the access keys
// unique in every menu. Whether the texts fit their controls is test_text_fit's.
#include "output/help_window.h"
#include "window/load_texts.h"
#include "window/user_language.h"
#include "window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

// The texts a person sees in the window, each under a name of its own.
QMap<QString, QString> shownTexts(WindowFixture& f) {
    vlm::VLM& w = *f.window;
    QMap<QString, QString> texts;
    for (const QLabel* label :
         w.findChildren<QLabel*>(QRegularExpression(QStringLiteral("^Label1_")))) {
        texts[label->objectName()] = label->text();
    }
    for (const QAbstractButton* button : w.findChildren<QAbstractButton*>()) {
        if (!button->objectName().isEmpty()) {
            texts[button->objectName()] = button->text();
        }
    }
    texts[QStringLiteral("Div tool tip")] = f.find<QWidget>("Div")->toolTip();
    for (const char* placeholder : {"Phantom", "Phantom2"}) {
        const QListWidget* list = f.find<QListWidget>(placeholder);
        for (int row : {0, 2}) {
            texts[QStringLiteral("%1 %2").arg(QLatin1String(placeholder)).arg(row)] =
                list->item(row)->text();
        }
    }
    for (const QMenu* menu : w.findChildren<QMenu*>()) {
        texts[menu->objectName()] = menu->title();
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                texts[action->objectName()] = action->text();
            }
        }
    }
    // The hint of each control that has one, as the focus brings it.
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w)) {
        qFatal("the window never became active");
    }
    for (const char* control : {"Avail", "Selected", "Dir1", "File1", "NumUnits", "SortOpt",
                                "GroupOpt", "PickButton", "CopyButton", "PrintButton"}) {
        f.find<QWidget>(control)->setFocus(Qt::TabFocusReason);
        texts[QStringLiteral("hint of ") + QLatin1String(control)] = f.find<QLabel>("Info")->text();
    }
    // A nested list's headings and total, and the listing's seed.
    f.roll(QStringLiteral("Combined Arms.txt"), 3);
    const QStringList avail = lines(f.find<QListView>("Avail"));
    texts[QStringLiteral("nested heading")] = avail.first();
    texts[QStringLiteral("total")] = avail.last().section(QLatin1Char('\t'), 0, 0);
    texts[QStringLiteral("seed")] =
        f.find<QLabel>("SeedInfo")->text().section(QLatin1Char(' '), 0, 0);
    // The file dialogues, cancelled: their titles and the types of file they offer.
    w.opentablemenu_Click();
    w.savelistingmenu_Click();
    for (const FakeDesktop::Dialogue& dialogue : f.desktop.fileDialogues) {
        const QStringList filters = dialogue.filters.split(QStringLiteral(";;"));
        for (qsizetype i = 0; i < filters.size(); ++i) {
            texts[QStringLiteral("dialogue %1 filter %2").arg(texts.size()).arg(i)] = filters[i];
        }
        texts[QStringLiteral("dialogue %1").arg(texts.size())] = dialogue.title;
    }
    return texts;
}

// The access keys of a set of captions ("&File" gives "f"), with those used twice.
QStringList keysUsedTwice(const QStringList& captions) {
    QStringList keys;
    QStringList twice;
    for (const QString& caption : captions) {
        const QRegularExpressionMatch key =
            QRegularExpression(QStringLiteral("&([^&])")).match(caption);
        if (!key.hasMatch()) {
            continue;
        }
        const QString letter = key.captured(1).toLower();
        if (keys.contains(letter)) {
            twice << caption;
        }
        keys << letter;
    }
    return twice;
}

// Used where the translation tool is at hand.
[[maybe_unused]] QStringList placeholders(const QString& text) {
    QStringList found;
    auto matches = QRegularExpression(QStringLiteral("%\\d")).globalMatch(text);
    while (matches.hasNext()) {
        found << matches.next().captured();
    }
    found.sort();
    return found;
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void languageFor_data();
    void languageFor();
    void languageOfThisRun();
    void everySourceTextTranslated_data();
    void everySourceTextTranslated();
    void windowSpeaks_data();
    void windowSpeaks();
    void accessKeysUnique_data();
    void accessKeysUnique();

private:
    void languages();
};

void TestTranslations::cleanup() {
    vlm::useLanguage(QStringLiteral("en"));
}

void TestTranslations::languages() {
    QTest::addColumn<QString>("language");
    for (const QString& language : vlm::windowLanguages()) {
        QTest::newRow(qPrintable(language)) << language;
    }
}

void TestTranslations::languageFor_data() {
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("language");
    QTest::newRow("German") << QStringList{"de-DE", "de"} << "de";
    QTest::newRow("Austrian, written with _") << QStringList{"de_AT"} << "de";
    QTest::newRow("Canadian French") << QStringList{"fr-CA", "fr"} << "fr";
    QTest::newRow("English first") << QStringList{"en-US", "de-DE"} << "en";
    QTest::newRow("the first it speaks") << QStringList{"es-ES", "fr-FR", "de"} << "fr";
    QTest::newRow("none it speaks") << QStringList{"ja-JP"} << "en";
    QTest::newRow("the C locale") << QStringList{"C"} << "en";
    QTest::newRow("nothing") << QStringList{} << "en";
}

void TestTranslations::languageFor() {
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, language);
    QCOMPARE(vlm::languageFor(uiLanguages), language);
}

void TestTranslations::languageOfThisRun() {
    // The run under LANG=de_DE.UTF-8 says which language the program then speaks.
    const QByteArray expected = qgetenv("VLM_EXPECTED_LANGUAGE");
    if (expected.isEmpty()) {
        QSKIP("run without a language to expect");
    }
    QCOMPARE(vlm::languageFor(QLocale::system().uiLanguages()), QString::fromLatin1(expected));
}

void TestTranslations::everySourceTextTranslated_data() {
    languages();
}

void TestTranslations::everySourceTextTranslated() {
    // The committed translations brought up to date with the sources, as the translation
    // tool does: a text of the sources without a translation, or a translation of a text
    // the sources no longer have, fails, and so does one that loses a placeholder, an
    // access key or the blanks at either end.
#ifndef VLM_LUPDATE
    QSKIP("lupdate runs on the build machine only");
#else
    QFETCH(QString, language);
    QTemporaryDir dir;
    const QString ts = dir.filePath(QStringLiteral("check.ts"));
    const QString source = QStringLiteral(VLM_SOURCE_DIR);
    QVERIFY(QFile::copy(source + QStringLiteral("/translations/vellamund_") + language +
                            QStringLiteral(".ts"),
                        ts));
    QFile::setPermissions(ts, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QProcess lupdate;
    lupdate.setWorkingDirectory(source);
    lupdate.start(QStringLiteral(VLM_LUPDATE),
                  {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral("-I"), QStringLiteral("src"), QStringLiteral("src/window"),
                   QStringLiteral("src/output"), QStringLiteral("src/platform"),
                   QStringLiteral("-ts"), ts});
    QVERIFY(lupdate.waitForFinished(120000));
    QCOMPARE(lupdate.exitCode(), 0);

    QFile file(ts);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString context;
    QString sourceText;
    QStringList faults;
    int messages = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            continue;
        }
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText(QXmlStreamReader::SkipChildElements);
        } else if (xml.name() == QLatin1String("source")) {
            sourceText = xml.readElementText(QXmlStreamReader::SkipChildElements);
        } else if (xml.name() == QLatin1String("translation")) {
            ++messages;
            const QString type = xml.attributes().value(QStringLiteral("type")).toString();
            const QString text = xml.readElementText(QXmlStreamReader::SkipChildElements);
            const QString where = context + QStringLiteral(": \"") + sourceText + QLatin1Char('"');
            if (!type.isEmpty() || text.isEmpty()) {
                faults << where + QStringLiteral(" is ") +
                              (type.isEmpty() ? QStringLiteral("empty") : type);
            } else if (placeholders(text) != placeholders(sourceText)) {
                faults << where + QStringLiteral(": placeholders differ");
            } else if (sourceText.count(QLatin1Char('&')) != text.count(QLatin1Char('&'))) {
                faults << where + QStringLiteral(": access keys differ");
            } else if (sourceText.startsWith(QLatin1Char(' ')) !=
                           text.startsWith(QLatin1Char(' ')) ||
                       sourceText.endsWith(QLatin1Char(' ')) != text.endsWith(QLatin1Char(' '))) {
                faults << where + QStringLiteral(": blanks at the ends differ");
            }
        }
    }
    QVERIFY(!xml.hasError());
    QVERIFY(messages > 100);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
#endif
}

void TestTranslations::windowSpeaks_data() {
    languages();
}

void TestTranslations::windowSpeaks() {
    // Every text the window shows is another in the language than in English (save the
    // words that are the same in both), the core's texts of a load included.
    QFETCH(QString, language);
    WindowFixture english;
    english.open().show();
    const QMap<QString, QString> before = shownTexts(english);

    QVERIFY(vlm::useLanguage(language));
    WindowFixture f;
    f.open().show();
    const QMap<QString, QString> after = shownTexts(f);
    QCOMPARE(after.keys(), before.keys());
    const QStringList sameInBoth = {QStringLiteral("Chance"), QStringLiteral("Total")};
    QStringList untranslated;
    for (auto it = before.begin(); it != before.end(); ++it) {
        if (!it.value().isEmpty() && after[it.key()] == it.value() &&
            !sameInBoth.contains(it.value())) {
            untranslated << it.key() + QStringLiteral(": ") + it.value();
        }
    }
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1Char('\n'))));
    // Each control has a hint of its own.
    QStringList hints;
    for (auto it = after.begin(); it != after.end(); ++it) {
        if (it.key().startsWith(QStringLiteral("hint of "))) {
            QVERIFY2(!hints.contains(it.value()), qPrintable(it.key()));
            hints << it.value();
        }
    }

    // Every text of the core that the window shows has its translation.
    for (const std::string_view text : vlm::loadTexts()) {
        const QString source = QString::fromUtf8(text.data(), qsizetype(text.size()));
        QVERIFY2(vlm::loadText(text) != source || sameInBoth.contains(source), qPrintable(source));
    }
    // Qt's own: the buttons of a question, the line edit's menu.
    QVERIFY(QCoreApplication::translate("QPlatformTheme", "&Yes") != QLatin1String("&Yes"));
    QVERIFY(QCoreApplication::translate("QPlatformTheme", "Cancel") != QLatin1String("Cancel"));
    QVERIFY(QCoreApplication::translate("QLineEdit", "&Undo") != QLatin1String("&Undo"));

    // Back in English, byte for byte as before.
    QVERIFY(vlm::useLanguage(QStringLiteral("en")));
    WindowFixture again;
    again.open().show();
    QCOMPARE(shownTexts(again), before);
}

void TestTranslations::accessKeysUnique_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    for (const QString& language : vlm::windowLanguages()) {
        QTest::newRow(qPrintable(language)) << language;
    }
}

void TestTranslations::accessKeysUnique() {
    QFETCH(QString, language);
    QVERIFY(vlm::useLanguage(language));
    WindowFixture f;
    vlm::VLM& w = f.open();
    QStringList bar;
    for (const QAction* head : w.menuBar()->actions()) {
        bar << head->text();
    }
    QVERIFY2(keysUsedTwice(bar).isEmpty(), qPrintable(keysUsedTwice(bar).join(QLatin1Char(' '))));
    for (const QMenu* menu : w.findChildren<QMenu*>()) {
        QStringList items;
        for (const QAction* action : menu->actions()) {
            items << action->text();
        }
        QVERIFY2(keysUsedTwice(items).isEmpty(),
                 qPrintable(menu->objectName() + QLatin1Char(' ') +
                            keysUsedTwice(items).join(QLatin1Char(' '))));
    }
    // The help window's find row, and the odds window's buttons.
    f.writeFile(QStringLiteral("help.txt"), "Help\n");
    auto* help = vlm::HelpWindow::showFile(&w, f.desktop,
                                           QFile::encodeName(f.path(QStringLiteral("help.txt"))));
    QVERIFY(help);
    QStringList helpCaptions;
    for (const QLabel* label : help->findChildren<QLabel*>()) {
        helpCaptions << label->text();
    }
    for (const QAbstractButton* button : help->findChildren<QAbstractButton*>()) {
        helpCaptions << button->text();
    }
    QVERIFY2(keysUsedTwice(helpCaptions).isEmpty(),
             qPrintable(keysUsedTwice(helpCaptions).join(QLatin1Char(' '))));
}

QTEST_MAIN(TestTranslations)
#include "test_translations.moc"
