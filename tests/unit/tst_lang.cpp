// SPDX-License-Identifier: MIT
// The translation files, the catalogues compiled from them, the lookup and
// the start-up choice of the language.
#include "app/LanguageChoice.h"
#include "core/Settings.h"
#include "lang/Translation.h"
#include "support/TestHome.h"

#include <QtTest>

#include <QDir>
#include <QXmlStreamReader>

#include <sys/stat.h>

#include <algorithm>

using namespace tarnwick;
using tarnwick::test::StdoutCapture;
using tarnwick::test::TestHome;

namespace {

// The credit line's key: a placeholder that no one reads, which every
// language, English included, replaces with a credit of its own.
const QString kCreditKey = QStringLiteral("Translated to English by Pemberlow");

// The texts that came after some languages' last translations, with the
// languages still without them.
const std::vector<std::pair<QString, QStringList>> kLateTexts = {
    {QStringLiteral("Show the clock on the primary screen (Useful if clock is set on the left)"),
     {"de", "el", "fr", "it", "ko", "nb", "nl", "pl", "ru", "tr", "vi"}},
    {QStringLiteral("Show weekday on the clock"), {"de", "ko", "nb", "nl", "pl", "ru", "tr", "vi"}},
};

// The codes of the offered languages, sorted.
QStringList offeredCodes()
{
    // This runs while kCodes is being initialised, before main(), so offeredLanguages() has to
    // work without an application object.
    QStringList codes;
    for (const Language& language : offeredLanguages())
        codes << language.code;
    // Sorting makes the list comparable with the directory listings, which are sorted by name, and
    // with the order in which languages() yields its entries. The order of offeredLanguages()
    // itself does not matter here.
    codes.sort();
    return codes;
}
// Filled once at start-up and used as the reference set of codes: most of the data-driven tests
// take their rows from it, and staysInEnglish() counts over it.
const QStringList kCodes = offeredCodes();

// One message of a translation file.
struct TsMessage {
    // The source text doubles as the lookup key, so it has to match the text in the program letter
    // for letter. A message counts as finished when its translation element carries no type
    // attribute, so one marked "unfinished" stays false even if it already holds some text.
    QString source;
    QString translation;
    bool finished = false;
};

// The messages of translations/tarnwick_<code>.ts, in the file's order.
std::vector<TsMessage> readTsFile(const QString& code)
{
    std::vector<TsMessage> messages;
    QFile file(QStringLiteral(TARNWICK_TRANSLATIONS "/tarnwick_%1.ts").arg(code));
    // A file that cannot be opened gives an empty list, not an error. Callers that loop over the
    // result have to check for that themselves, or they would pass without comparing anything.
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        // Only start tags matter. End tags, text and comments are skipped, and an XML error makes
        // atEnd() true, which ends the loop with the messages read so far.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("message")) {
            // A new message is added empty, and the source and translation elements that follow
            // fill it through back(). This relies on both being nested inside their message
            // element.
            messages.emplace_back();
        } else if (messages.empty()) {
            // Elements ahead of the first message, such as the root and the context name, have no
            // message to belong to. Without this branch back() could be called on an empty vector.
            continue;
        } else if (xml.name() == QLatin1String("source")) {
            messages.back().source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // The attributes must be read before the text: readElementText() moves the reader on
            // to the end tag, where the type attribute is no longer available.
            messages.back().finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            messages.back().translation = xml.readElementText();
        }
    }
    return messages;
}

// A language's texts as the program has them: the English texts in the
// order of the language's file, each with its translation in the compiled
// catalogue (empty: not translated, the English text shows).
using Entries = std::vector<std::pair<QString, QString>>;
// The keys and their order come from the .ts file, the values from the compiled catalogue, so the
// result shows what the build made of the file. A missing catalogue yields a marker text instead
// of an empty value, because empty already means "not translated".
Entries entriesOf(const QString& code)
{
    Entries entries;
    const Catalogue* catalogue = catalogueFor(code);
    for (const TsMessage& message : readTsFile(code))
        entries.emplace_back(message.source,
                             catalogue ? catalogue->translate(kTranslationContext, message.source.toUtf8().constData())
                                       : QStringLiteral("<no catalogue>"));
    return entries;
}

// Keeps the file's order and any duplicates. everyCatalogueHasTheSameKeys() depends on both, since
// it compares order and looks for repeated keys.
QStringList keysOf(const QString& code)
{
    QStringList keys;
    for (const auto& entry : entriesOf(code))
        keys << entry.first;
    return keys;
}

// Tells three cases apart: a translation, an empty string for a listed but untranslated key, and
// "<missing>" for a key the file does not list. With a duplicate key the first entry wins.
QString valueOf(const QString& code, const QString& key)
{
    for (const auto& entry : entriesOf(code))
        if (entry.first == key)
            return entry.second;
    return QStringLiteral("<missing>");
}

// Whether a language shows a text in English. English translates only its
// credit. Every other language translates each text that most languages
// translate, but for the late texts it has not caught up with; a text that
// most have not translated yet is new and waits for its translators.
bool staysInEnglish(const QString& code, const QString& key)
{
    if (code == QLatin1String("en"))
        return key != kCreditKey;
    // The explicit list goes before the majority count. "Show weekday on the clock" is listed for
    // 8 languages; with 13 languages besides English, 5 have it, and 2 * 5 <= 13 would call it new
    // for everyone. The list instead still demands it from the other 5, Spanish among them.
    for (const auto& [text, languages] : kLateTexts)
        if (text == key)
            return languages.contains(code);
    int translated = 0, others = 0;
    for (const QString& other : kCodes) {
        if (other == QLatin1String("en"))
            continue;
        ++others;
        // The result is dereferenced without a check, so every offered code must have a catalogue.
        // languageTablesAreComplete() compares the two sets of codes.
        if (!catalogueFor(other)->translate(kTranslationContext, key.toUtf8().constData()).isEmpty())
            ++translated;
    }
    // A text counts as new until more than half of the languages have it, and a tie still counts
    // as new. Of 13 languages, 6 translations give 12 <= 13, so English is expected; with a
    // seventh, 14 <= 13 fails and the languages still lacking the text are reported.
    return 2 * translated <= others;
}

// The code under which a catalogue is listed, for readable failures.
QString codeOf(const Catalogue* catalogue)
{
    // The search goes by pointer, not by content. The answer is unambiguous because
    // languageTablesAreComplete() requires a different catalogue for each code.
    for (const auto& entry : languages())
        if (entry.second == catalogue)
            return entry.first;
    return catalogue ? QStringLiteral("<unlisted>") : QStringLiteral("<none>");
}

// QVERIFY returns from the function it stands in, so this helper has to return void, and a failure
// here is recorded without ending the calling test. The content is flushed and the file closed
// when the QFile goes out of scope, before the caller goes on to chooseLanguage().
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

}  // namespace

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data supplies the rows for the test of the same name, which then runs once per row, so the two
// have to be renamed together.
class LangTest : public QObject {
    Q_OBJECT
private slots:
    void languageTablesAreComplete()
    {
        QStringList codes;
        for (const auto& entry : languages()) {
            codes << entry.first;
            QVERIFY(entry.second != nullptr);
            // The table and the lookup function must agree on the very same object, not merely on
            // equal content, since codeOf() identifies catalogues by address.
            QCOMPARE(catalogueFor(entry.first), entry.second);
        }
        // Compares the order as well as the set: languages() has to yield its codes sorted, and
        // they must be exactly the offered ones.
        QCOMPARE(codes, kCodes);
        // Distinct tables, not one table under several codes.
        for (const auto& a : languages())
            for (const auto& b : languages())
                QVERIFY(a.first == b.first || a.second != b.second);
        // The lookup is exact. An unknown code, the "default" entry of the menu row, an empty code
        // and a code in capitals all give null, so turning these into a usable language is left to
        // the code that chooses one.
        QCOMPARE(catalogueFor(QStringLiteral("xy")), nullptr);
        QCOMPARE(catalogueFor(QStringLiteral("default")), nullptr);
        QCOMPARE(catalogueFor(QString()), nullptr);
        QCOMPARE(catalogueFor(QStringLiteral("DE")), nullptr);

        // The row as it has always been; a language added later may stand
        // anywhere in it, but these keep their names and their order.
        const std::vector<std::pair<QString, QString>> expected = {
            {"default", "System language"},
            {"ca", "Catalan"},
            {"nl", "Dutch"},
            {"en", "English"},
            {"fr", "French"},
            {"de", "German"},
            {"el", "Greek"},
            {"it", "Italian"},
            {"ko", "Korean "},
            {"nb", "Norwegian"},
            {"es", "Spanish"},
            {"pl", "Polish"},
            {"ru", "Russian"},
            {"tr", "Turkish"},
            {"vi", "Vietnamese"},
        };
        const auto& row = languageReference();
        // Whatever languages are added, the system language entry has to stay first. The filtered
        // comparison below would not notice a new entry placed in front of it.
        QCOMPARE(row.front(), expected.front());
        // Dropping the entries that are not expected leaves the known ones in the row's own order.
        // A new language between Polish and Russian changes nothing here, while swapping German
        // and Greek, removing one or altering a name makes the lists differ. Code and name must
        // both match, down to the trailing space of "Korean ".
        std::vector<std::pair<QString, QString>> kept;
        for (const auto& entry : row)
            if (std::find(expected.begin(), expected.end(), entry) != expected.end())
                kept.push_back(entry);
        QCOMPARE(kept, expected);
        // This part covers the whole row, later additions included: no code and no display name
        // may occur twice.
        QStringList rowCodes, rowNames;
        for (const auto& [code, name] : row) {
            QVERIFY2(!rowCodes.contains(code), qPrintable(code));
            QVERIFY2(!rowNames.contains(name), qPrintable(name));
            rowCodes << code;
            rowNames << name;
        }
    }

    // A translation file without its line in the list, or a line without
    // its file, is a language that is built but never offered, or offered
    // but shown in English.
    void everyTranslationFileIsOfferedAndEveryOfferedLanguageHasOne()
    {
        // TARNWICK_TRANSLATIONS is a path fixed when the test is compiled, so the test reads the
        // translation files from that directory and not from the resources.
        QStringList files = QDir(QStringLiteral(TARNWICK_TRANSLATIONS))
                                .entryList({QStringLiteral("tarnwick_*.ts")}, QDir::Files, QDir::Name);
        // The compiled catalogues are looked up in the Qt resources linked into the test binary,
        // so this listing shows what was really built in.
        QStringList compiled = QDir(QStringLiteral(":/translations"))
                                   .entryList({QStringLiteral("tarnwick_*.qm")}, QDir::Files, QDir::Name);
        QStringList expectedFiles, expectedCompiled;
        for (const QString& code : kCodes) {
            expectedFiles << QStringLiteral("tarnwick_%1.ts").arg(code);
            expectedCompiled << QStringLiteral("tarnwick_%1.qm").arg(code);
        }
        // Comparing whole lists catches both directions at once: a file without an offered
        // language is an extra element, an offered language without a file a missing one.
        QCOMPARE(files, expectedFiles);
        QCOMPARE(compiled, expectedCompiled);
    }

    // The build compiles every finished translation of a file and leaves
    // out the unfinished ones, which then show in English.
    void compiledCataloguesMatchTheirFiles_data()
    {
        // One row per language, named by its code, so a failure names the language and the
        // remaining ones are still checked.
        QTest::addColumn<QString>("code");
        for (const QString& code : kCodes)
            QTest::newRow(qPrintable(code)) << code;
    }
    void compiledCataloguesMatchTheirFiles()
    {
        QFETCH(QString, code);
        const std::vector<TsMessage> messages = readTsFile(code);
        // readTsFile() returns an empty list for an unreadable file, and the loop below would then
        // succeed without having compared a single message.
        QVERIFY(!messages.empty());
        const Catalogue* catalogue = catalogueFor(code);
        QVERIFY(catalogue);
        for (const TsMessage& message : messages) {
            const QString compiled = catalogue->translate(kTranslationContext, message.source.toUtf8().constData());
            // An unfinished message has to come out empty even if its file holds a draft text.
            // QCOMPARE treats a null and an empty QString as equal, so QString() stands for both.
            QCOMPARE(compiled, message.finished ? message.translation : QString());
            // The same message through the lookup the program uses: wherever the catalogue has
            // nothing to offer, the source text comes back. A finished message with an empty
            // translation takes this path too.
            QCOMPARE(_(*catalogue, message.source),
                     message.finished && !message.translation.isEmpty() ? message.translation : message.source);
        }
    }

    // The English file is refreshed from the code (check-translations.sh
    // holds it to that); every other file lists the same texts in its order,
    // so a text lost from one file is a text that language shows in English.
    void everyCatalogueHasTheSameKeys_data()
    {
        QTest::addColumn<QString>("code");
        for (const QString& code : kCodes)
            QTest::newRow(qPrintable(code)) << code;
    }
    void everyCatalogueHasTheSameKeys()
    {
        QFETCH(QString, code);
        QVERIFY(catalogueFor(code));
        const QStringList english = keysOf(QStringLiteral("en"));
        QVERIFY(english.contains(kCreditKey));
        // removeDuplicates() changes the list and returns how many entries it removed, so it works
        // on a copy and 0 means that the keys are unique. As the lists are compared next,
        // uniqueness in English carries over to the other languages.
        QCOMPARE(QStringList(english).removeDuplicates(), 0);
        // A message without a source text would be read as an empty key.
        QVERIFY(!english.contains(QString()));
        // The comparison includes the order, so a text that was moved in one file fails as well as
        // one that is absent.
        QCOMPARE(keysOf(code), english);
    }

    // Which texts a language shows in English, for every language.
    void untranslatedEntries_data()
    {
        QTest::addColumn<QString>("code");
        for (const QString& code : kCodes)
            QTest::newRow(qPrintable(code)) << code;
    }
    void untranslatedEntries()
    {
        QFETCH(QString, code);
        // Guards the table itself. A text that is no longer a key, or a code that is not offered,
        // would otherwise leave an entry in kLateTexts that has no effect and that nobody notices.
        for (const auto& [text, languages] : kLateTexts) {
            QVERIFY2(keysOf(QStringLiteral("en")).contains(text), qPrintable(text));
            for (const QString& language : languages)
                QVERIFY2(kCodes.contains(language), qPrintable(language));
        }
        // Both lists are filled in one pass over the same entries, so they share the file's order
        // and can be compared directly. The check works both ways: once German translates "Show
        // weekday on the clock", the key is gone from empty but still in expected, and the test
        // fails until "de" is taken out of kLateTexts.
        QStringList expected, empty;
        for (const auto& [key, value] : entriesOf(code)) {
            if (value.isEmpty())
                empty << key;
            if (staysInEnglish(code, key))
                expected << key;
        }
        QCOMPARE(empty, expected);
    }

    void tellingEntries_data()
    {
        // These rows look at the raw catalogue values, before any fallback. That is why the German
        // weekday row expects an empty string here, while lookupFallsBackToTheEnglishText()
        // expects the English text for the same key.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("de title") << "de"
                                  << "Tarnwick v{0}"
                                  << "Tarnwick v{0}";
        QTest::newRow("el title") << "el"
                                  << "Tarnwick v{0}" << QString::fromUtf8("Έκδοση Tarnwick: {0}");
        QTest::newRow("de about") << "de"
                                  << "About Tarnwick version {0}:" << QString::fromUtf8("Über Tarnwick Version {0}:");
        // The Vietnamese text writes the placeholder as {} without a number. The rules for
        // translations accept this form, and withVersionFillsThePlaceholder() checks that it gets
        // filled.
        QTest::newRow("vi about") << "vi"
                                  << "About Tarnwick version {0}:" << QString::fromUtf8("Về Tarnwick phiên bản {}:");
        QTest::newRow("de update") << "de"
                                   << "<b>Update to the lastest version!</b>"
                                   << "<b>Auf die neueste Version aktualisieren!</b>";
        QTest::newRow("de open page") << "de"
                                      << "Open page" << QString::fromUtf8("Seite öffnen");
        QTest::newRow("de weekday") << "de"
                                    << "Show weekday on the clock"
                                    << "";
    }
    void tellingEntries()
    {
        QFETCH(QString, code);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QCOMPARE(valueOf(code, key), value);
    }

    // What no translation may lose: the placeholder, the heading colon, the
    // program's and the providers' names, the bold markup of the update row
    // (plain in Polish and Russian), and a credit line that names nobody.
    void translationsKeepWhatTheKeyCarries_data()
    {
        // English is left out because its one translated text, the credit, rightly contains the
        // word "English", which the last check of this test forbids.
        QTest::addColumn<QString>("code");
        for (const QString& code : kCodes)
            if (code != QLatin1String("en"))
                QTest::newRow(qPrintable(code)) << code;
    }
    void translationsKeepWhatTheKeyCarries()
    {
        QFETCH(QString, code);
        const bool plainUpdateRow = code == QLatin1String("pl") || code == QLatin1String("ru");
        for (const auto& [key, value] : entriesOf(code)) {
            // Untranslated entries show the key itself and so cannot lose anything. Whether they
            // may be untranslated is the business of untranslatedEntries().
            if (value.isEmpty())
                continue;
            const bool hasPlaceholder = value.contains(QLatin1String("{0}")) || value.contains(QLatin1String("{}"));
            // An equality, not an implication: a translation must not drop the placeholder, and
            // must not gain one that its key does not have. Either spelling, {0} or {}, will do.
            QVERIFY2(hasPlaceholder == key.contains(QLatin1String("{0}")), qPrintable(code + ": " + value));
            if (key.endsWith(QLatin1Char(':')))
                QVERIFY2(value.endsWith(QLatin1Char(':')), qPrintable(code + ": " + value));
            for (const char* name : {"Tarnwick", "RDP", "Icons8"})
                if (key.contains(QLatin1String(name)) && key != kCreditKey)
                    QVERIFY2(value.contains(QLatin1String(name)), qPrintable(code + ": " + value));
            if (key.startsWith(QLatin1String("<b>"))) {
                // For most languages both tags must be there, for Polish and Russian this must not
                // hold. As one stray tag would satisfy the latter, the next check rules out any
                // "<" in those two.
                QCOMPARE(value.startsWith(QLatin1String("<b>")) && value.endsWith(QLatin1String("</b>")),
                         !plainUpdateRow);
                if (plainUpdateRow)
                    QVERIFY2(!value.contains(QLatin1Char('<')), qPrintable(value));
            }
            // A value equal to its key suggests a text copied over instead of translated. The
            // title is the exception, since German, for one, keeps "Tarnwick v{0}" as it is.
            QVERIFY2(value != key || key == QLatin1String("Tarnwick v{0}"), qPrintable(code + ": " + value));
        }
        // If the key were not listed, valueOf() would return "<missing>", which is not empty but
        // fails the check for the program's name.
        const QString credit = valueOf(code, kCreditKey);
        QVERIFY(!credit.isEmpty());
        QVERIFY(credit.contains(QLatin1String("Tarnwick")));
        QVERIFY(!credit.contains(QLatin1String("Pemberlow")));
        QVERIFY(!credit.contains(QLatin1String("English")));
    }

    void lookupFallsBackToTheEnglishText_data()
    {
        // Unlike tellingEntries(), these rows state what the user sees. The lookup returns the
        // text it was given whenever there is no translation, be the key untranslated, unknown,
        // empty or different in case.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("translated") << "de"
                                    << "Open page" << QString::fromUtf8("Seite öffnen");
        QTest::newRow("empty value") << "de"
                                     << "Show weekday on the clock"
                                     << "Show weekday on the clock";
        QTest::newRow("translated 2.4 text")
            << "es"
            << "Show weekday on the clock" << QString::fromUtf8("Mostrar el día de la semana en el reloj");
        QTest::newRow("missing key") << "fr"
                                     << "No such text"
                                     << "No such text";
        QTest::newRow("empty text") << "ru"
                                    << ""
                                    << "";
        QTest::newRow("case matters") << "de"
                                      << "open page"
                                      << "open page";
        QTest::newRow("english shows keys") << "en"
                                            << "Reload Clocks"
                                            << "Reload Clocks";
        // English has a catalogue mainly for this row: the credit is the one key that English
        // replaces.
        QTest::newRow("english credit names no one") << "en"
                                                     << "Translated to English by Pemberlow"
                                                     << "Translated to English by the Tarnwick contributors";
        // The program's name has to read the same in every offered language, new ones included, as
        // the rows are made from kCodes.
        for (const QString& code : kCodes)
            QTest::newRow(qPrintable(code + " menu title")) << code << "Tarnwick"
                                                            << "Tarnwick";
    }
    void lookupFallsBackToTheEnglishText()
    {
        QFETCH(QString, code);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(_(*catalogueFor(code), text), expected);
    }

    void withVersionFillsThePlaceholder_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("en title") << "en"
                                  << "Tarnwick v{0}"
                                  << "Tarnwick v2.4";
        QTest::newRow("el title") << "el"
                                  << "Tarnwick v{0}" << QString::fromUtf8("Έκδοση Tarnwick: 2.4");
        QTest::newRow("de about") << "de"
                                  << "About Tarnwick version {0}:" << QString::fromUtf8("Über Tarnwick Version 2.4:");
        QTest::newRow("vi bare placeholder")
            << "vi"
            << "About Tarnwick version {0}:" << QString::fromUtf8("Về Tarnwick phiên bản 2.4:");
        // A text without a placeholder comes back unchanged; the version is not appended.
        QTest::newRow("no placeholder") << "de"
                                        << "Reload Clocks"
                                        << "Uhren neu laden";
        // This text has no English translation, so the lookup passes it through and withVersion()
        // gets the braces as written. Only {0} and the bare {} are expected to be filled.
        QTest::newRow("braces that are no placeholder") << "en"
                                                        << "{1} and {x}"
                                                        << "{1} and {x}";
    }
    void withVersionFillsThePlaceholder()
    {
        QFETCH(QString, code);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // The translation comes first and the version second. Filled in beforehand, "Tarnwick
        // v2.4" would match no key and every language would show the English text.
        QCOMPARE(withVersion(_(*catalogueFor(code), key), QStringLiteral("2.4")), expected);
    }

    void startupChoice_data()
    {
        // The columns from fileExists to locale are the input, the others the expected outcome.
        // langName is kept apart from catalogue because they can differ: a system language that is
        // not offered gives the English catalogue but the name "default".
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QString>("langName");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<QByteArray>("storedAfter");

        // The stored value wins over the locale. It is cut down to "de" to find the catalogue,
        // while the file keeps its "de_AT".
        QTest::newRow("stored de_AT") << true << QByteArray("de_AT") << "fr_FR"
                                      << "de"
                                      << "de" << QStringList{"de"} << QByteArray("de_AT");
        // A line break at the end (echo default > PreferredLanguage) is no
        // part of the value: "default" is not read as the code "de".
        QTest::newRow("stored default with line break") << true << QByteArray("default\n") << "ko_KR"
                                                        << "ko"
                                                        << "ko" << QStringList{"ko"} << QByteArray("default\n");
        QTest::newRow("stored default with CR LF") << true << QByteArray("default\r\n") << "ko_KR"
                                                   << "ko"
                                                   << "ko" << QStringList{"ko"} << QByteArray("default\r\n");
        // Too large to be a choice: left as it is, and the system's language.
        QTest::newRow("too large") << true << QByteArray(Settings::maxValueBytes + 1, 'd') << "ko_KR"
                                   << "ko"
                                   << "ko" << QStringList{"ko"} << QByteArray(Settings::maxValueBytes + 1, 'd');
        // A stored code that is not known leads to English and not to the German of the locale,
        // and the file stays untouched. Two lines are printed, the code and then the message.
        QTest::newRow("stored unknown code") << true << QByteArray("xy") << "de_DE"
                                             << "en"
                                             << "en" << QStringList{"xy", "unknown language"} << QByteArray("xy");
        QTest::newRow("stored en beats a German locale") << true << QByteArray("en") << "de_DE"
                                                         << "en"
                                                         << "en" << QStringList{"en"} << QByteArray("en");
        QTest::newRow("stored nb") << true << QByteArray("nb") << "de_DE"
                                   << "nb"
                                   << "nb" << QStringList{"nb"} << QByteArray("nb");
        // An empty file is handled like a missing one: the system's language is used and "default"
        // is written to the file.
        QTest::newRow("empty file") << true << QByteArray() << "de_DE"
                                    << "de"
                                    << "de" << QStringList{"de"} << QByteArray("default");
        QTest::newRow("missing file") << false << QByteArray() << "tr_TR"
                                      << "tr"
                                      << "tr" << QStringList{"tr"} << QByteArray("default");
        // Here the unknown code comes from the system and not from the file, so langName remains
        // "default", whereas a stored "xy" gives "en".
        QTest::newRow("default, zh_CN") << true << QByteArray("default") << "zh_CN"
                                        << "en"
                                        << "default" << QStringList{"zh", "unknown language"} << QByteArray("default");
        QTest::newRow("default, de_DE") << true << QByteArray("default") << "de_DE"
                                        << "de"
                                        << "de" << QStringList{"de"} << QByteArray("default");
        QTest::newRow("default, en_US") << true << QByteArray("default") << "en_US"
                                        << "en"
                                        << "en" << QStringList{"en"} << QByteArray("default");
        // Without a locale name there is no code to print, so the message is the one line of
        // output.
        QTest::newRow("default, no locale name")
            << true << QByteArray("default") << ""
            << "en"
            << "default" << QStringList{"Cannot get the user's default locale name"} << QByteArray("default");
    }
    void startupChoice()
    {
        QFETCH(bool, fileExists);
        QFETCH(QByteArray, stored);
        QFETCH(QString, locale);
        QFETCH(QString, catalogue);
        QFETCH(QString, langName);
        QFETCH(QStringList, printed);
        QFETCH(QByteArray, storedAfter);

        TestHome home;
        const QString file = home.settingsFile(Setting::PreferredLanguage);
        if (fileExists)
            writeFile(file, stored);
        Settings settings(home.settingsFolder());
        int derived = 0, restarted = 0;
        // The first two hooks count their calls and the third stays empty. They are set before
        // chooseLanguage(), so that a write made during the choice is counted.
        settings.setHooks({[&derived] { ++derived; }, [&restarted] { ++restarted; }, {}});

        LanguageChoice choice;
        QStringList lines;
        {
            // Released before the checks, so that a failure shows in the log.
            StdoutCapture out;
            choice = chooseLanguage(settings, locale);
            // The lines have to be fetched while the capture still exists, and are kept outside
            // the block for the checks that follow.
            lines = out.lines();
        }

        QCOMPARE(codeOf(choice.lang), catalogue);
        QCOMPARE(choice.langName, langName);
        QCOMPARE(lines, printed);
        QFile after(file);
        // Opening must succeed for the row without a file too, which proves that the choice
        // created it.
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), storedAfter);
        // Writing "default" derives the time format but never rebuilds clocks.
        QCOMPARE(derived, stored.isEmpty() ? 1 : 0);
        // No start-up case may ask for the clocks to be rebuilt, whether or not a value was
        // written.
        QCOMPARE(restarted, 0);
    }

    // A pipe in the value's place would block the start in open(): it is
    // never opened, never replaced, and the system's language is used.
    void startupChoiceWithAPipeInPlace()
    {
        TestHome home;
        const QString file = home.settingsFile(Setting::PreferredLanguage);
        // mkfifo() returns 0 on success. Checking it matters, as without the pipe this would
        // merely be the case of a missing file.
        QCOMPARE(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        Settings settings(home.settingsFolder());
        int derived = 0, restarted = 0;
        settings.setHooks({[&derived] { ++derived; }, [&restarted] { ++restarted; }, {}});
        LanguageChoice choice;
        QStringList lines;
        {
            StdoutCapture out;
            choice = chooseLanguage(settings, QStringLiteral("de_DE"));
            lines = out.lines();
        }
        QCOMPARE(codeOf(choice.lang), QString("de"));
        QCOMPARE(lines, QStringList({"de"}));
        // QFileInfo::isFile() is false for a pipe. Had the pipe been replaced by a regular file it
        // would be true, and had it been removed exists() would fail, so both conditions are
        // needed.
        QVERIFY(!QFileInfo(file).isFile() && QFileInfo::exists(file));  // still the pipe
        // A missing file causes one derivation because "default" is written. Zero here shows that
        // the pipe did not set off such a write.
        QCOMPARE(derived, 0);
        QCOMPARE(restarted, 0);
    }

    void startupChoiceDrivesTheLookup()
    {
        TestHome home;
        Settings settings(home.settingsFolder());
        writeFile(home.settingsFile(Setting::PreferredLanguage), "default");
        LanguageChoice choice;
        {
            StdoutCapture quiet;  // the choice prints the code; not checked here
            choice = chooseLanguage(settings, QStringLiteral("de_DE"));
        }
        // The pointer is dereferenced below, so a null catalogue has to end the test here instead
        // of crashing it.
        QVERIFY(choice.lang);
        // Follows the chosen catalogue into the lookup with three kinds of text: one that German
        // translates, one it has not translated yet, and the program's name, which stays as it is.
        QCOMPARE(_(*choice.lang, QStringLiteral("Open page")), QString::fromUtf8("Seite öffnen"));
        QCOMPARE(_(*choice.lang, QStringLiteral("Show weekday on the clock")),
                 QStringLiteral("Show weekday on the clock"));
        QCOMPARE(_(*choice.lang, QStringLiteral("Tarnwick")), QStringLiteral("Tarnwick"));
    }
};

// The tests need no windows, so this main() sets up a QCoreApplication and runs without a display.
// The moc file is included after it because the class with Q_OBJECT is defined in this source file
// and not in a header.
QTEST_GUILESS_MAIN(LangTest)
#include "tst_lang.moc"
