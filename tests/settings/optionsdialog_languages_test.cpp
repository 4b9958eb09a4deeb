// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped language files: complete, free of misspelt names, and applied to the Options
// dialog.

#include "options/optionsdialog.h"

#include "dialogs/radiogroup.h"
#include "settings/bigini.h"
#include "tests/common/dlg_testsupport.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QMap>
#include <QPushButton>
#include <QSet>
#include <QStringDecoder>

namespace {

// Every key the translated windows and the accessible cards offer, by section.
QMap<QString, QStringList> offeredKeys()
{
    // Each of the 13 actions is offered under three keys: its plain name, with ":s" and with ":h".
    QStringList mainForm = {QStringLiteral("Caption"), QStringLiteral("L_Statistics"), QStringLiteral("LTime")};
    for (const char *action : {"FileNewGameAction", "FileOptionsAction", "FileScoreAction", "FileExitAction",
                               "HelpAboutAction", "SelectStyleAction", "FileStatisticsAction", "HelpHowToPlayAction",
                               "GameRestartDealAction", "GameDealNumberAction", "GameClearableDealsAction",
                               "GameHintAction", "GameUndoAction"})
        mainForm << QString::fromLatin1(action) << QString::fromLatin1(action) + ":s"
                 << QString::fromLatin1(action) + ":h";
    for (const char *note : {"DealNumberNote", "DealAllowedNote", "CardsLeftNote", "OneCardLeftNote", "NoBetterMoveNote",
                             "NoHighScoreNote", "DealNumberTitle", "DealNumberPrompt", "DealNumberError"})
        mainForm << QString::fromLatin1(note);
    // The map's keys are the exact section names a language file must have; QMap iterates them in
    // sorted order.
    return {
        {QStringLiteral("MainForm"), mainForm},
        {QStringLiteral("OptionsDialog"),
         {QStringLiteral("Caption"), QStringLiteral("BtnOk"), QStringLiteral("BtnCancel"),
          QStringLiteral("GPStatisticsPanel"), QStringLiteral("CardsOnBoardCheckBox"),
          QStringLiteral("CardsLeftOnDeckCheckBox"), QStringLiteral("TimeAttackCheckbox"), QStringLiteral("RGAnimSpeed"),
          QStringLiteral("RGAnimSpeed0"), QStringLiteral("RGAnimSpeed1"), QStringLiteral("RGAnimSpeed2")}},
        {QStringLiteral("AboutDialog"),
         {QStringLiteral("Caption"), QStringLiteral("CopyrightLabel"), QStringLiteral("ThanksToLabel"),
          QStringLiteral("OhjelmanNimiLabel"), QStringLiteral("VersionLabel"), QStringLiteral("OSLabel"),
          QStringLiteral("MemoryAvailableLabel"), QStringLiteral("OKButton")}},
        {QStringLiteral("StatisticsDialog"),
         {QStringLiteral("Caption"), QStringLiteral("YAxisLabel"), QStringLiteral("XAxisLabel"),
          QStringLiteral("PlayedLabel"), QStringLiteral("ClearedLabel"), QStringLiteral("CurrentStreakLabel"),
          QStringLiteral("LongestStreakLabel"), QStringLiteral("AverageLabel"), QStringLiteral("BestLabel"),
          QStringLiteral("PlayedFigure"), QStringLiteral("ClearedFigure"), QStringLiteral("CurrentStreakFigure"),
          QStringLiteral("LongestStreakFigure"), QStringLiteral("AverageFigure"), QStringLiteral("BestFigure"),
          QStringLiteral("ResetButton"), QStringLiteral("CloseButton"), QStringLiteral("NoGames"),
          QStringLiteral("ResetQuestion"), QStringLiteral("ChartPlayed"), QStringLiteral("ChartResult"),
          QStringLiteral("ChartOneCardLeft")}},
        {QStringLiteral("HowToPlayDialog"),
         {QStringLiteral("Caption"), QStringLiteral("GoalLabel"), QStringLiteral("MoveLabel"),
          QStringLiteral("RanksLabel"), QStringLiteral("StockLabel"), QStringLiteral("EndLabel"),
          QStringLiteral("OKButton")}},
        {QStringLiteral("Cards"),
         {QStringLiteral("CardName"), QStringLiteral("Ace"), QStringLiteral("Two"), QStringLiteral("Three"),
          QStringLiteral("Four"), QStringLiteral("Five"), QStringLiteral("Six"), QStringLiteral("Seven"),
          QStringLiteral("Eight"), QStringLiteral("Nine"), QStringLiteral("Ten"), QStringLiteral("Jack"),
          QStringLiteral("Queen"), QStringLiteral("King"), QStringLiteral("Clubs"), QStringLiteral("Diamonds"),
          QStringLiteral("Hearts"), QStringLiteral("Spades"), QStringLiteral("FaceDown"), QStringLiteral("Stock"),
          QStringLiteral("StockOneCard"), QStringLiteral("Waste"), QStringLiteral("Playable"),
          QStringLiteral("NotPlayable"), QStringLiteral("Covered"), QStringLiteral("Drawable"),
          QStringLiteral("NotDrawable")}},
    };
}

// Keys every shipped file lists with an empty value, keeping the program's own text: texts
// the program fills in before or after the window is shown, actions designed without a
// shortcut, the program's name and the copyright line.
const QSet<QString> KeptAsDesigned = {
    QStringLiteral("MainForm/L_Statistics"),      QStringLiteral("MainForm/LTime"),
    QStringLiteral("MainForm/FileExitAction:s"),  QStringLiteral("MainForm/HelpAboutAction:s"),
    QStringLiteral("MainForm/SelectStyleAction:s"), QStringLiteral("AboutDialog/OhjelmanNimiLabel"),
    QStringLiteral("AboutDialog/VersionLabel"),   QStringLiteral("AboutDialog/OSLabel"),
    QStringLiteral("AboutDialog/MemoryAvailableLabel"), QStringLiteral("AboutDialog/CopyrightLabel"),
    QStringLiteral("MainForm/FileStatisticsAction:s"), QStringLiteral("MainForm/GameDealNumberAction:s"),
    QStringLiteral("MainForm/GameClearableDealsAction:s"), QStringLiteral("StatisticsDialog/PlayedFigure"),
    QStringLiteral("StatisticsDialog/ClearedFigure"), QStringLiteral("StatisticsDialog/CurrentStreakFigure"),
    QStringLiteral("StatisticsDialog/LongestStreakFigure"), QStringLiteral("StatisticsDialog/AverageFigure"),
    QStringLiteral("StatisticsDialog/BestFigure"),
};

// The MORVANE_SOURCE_DIR string literal is joined with "/Languages" at compile time.
QString shippedFolder() { return QStringLiteral(MORVANE_SOURCE_DIR "/Languages"); }

QStringList shippedLanguages()
{
    QStringList names;
    // completeBaseName strips only the last suffix, so "Deutsch.lng" gives "Deutsch". QDir::Files
    // lists regular files only.
    for (const QFileInfo &file : QDir(shippedFolder()).entryInfoList({QStringLiteral("*.lng")}, QDir::Files))
        names << file.completeBaseName();
    return names;
}

QByteArray shippedText(const QString &language)
{
    QFile file(shippedFolder() + '/' + language + ".lng");
    // EXPECT rather than ASSERT, since ASSERT needs a void function. A file that cannot be opened
    // fails the test, and the text read is then empty.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << language.toStdString();
    return file.readAll();
}

} // namespace

TEST(ShippedLanguages, GermanAndFrenchAreShipped)
{
    const QStringList languages = shippedLanguages();
    EXPECT_TRUE(languages.contains(QStringLiteral("Deutsch")));
    EXPECT_TRUE(languages.contains(QStringLiteral("Francais")));
}

TEST(ShippedLanguages, ListEveryOfferedKeyOnceAndNoOther)
{
    const QMap<QString, QStringList> offered = offeredKeys();
    for (const QString &language : shippedLanguages()) {
        SCOPED_TRACE(language.toStdString());
        const QByteArray text = shippedText(language);
        // The text is decoded only to learn whether the decoder saw an error; the resulting string
        // is thrown away.
        QStringDecoder utf8(QStringDecoder::Utf8);
        (void)QString(utf8.decode(text));
        EXPECT_FALSE(utf8.hasError()) << "not UTF-8";

        const TBigIniFile file = TBigIniFile::fromBytes(text);
        // Exact spelling, so that each section and key is written as the window names it.
        const QStringList sections = file.sectionNames();
        // QString sets compare case-sensitively, so a section spelled in another case counts as
        // missing.
        EXPECT_EQ(QSet<QString>(sections.cbegin(), sections.cend()),
                  QSet<QString>(offered.keyBegin(), offered.keyEnd()));
        EXPECT_FALSE(file.changed()) << "a section is given twice";
        for (auto section = offered.cbegin(); section != offered.cend(); ++section) {
            QStringList lines;
            file.ReadSectionValues(section.key(), lines);
            QStringList keys;
            for (const QString &line : std::as_const(lines)) {
                if (line.startsWith(';'))
                    continue;
                const qsizetype equals = line.indexOf('=');
                // A line without '=' ends the whole test, since the key and value below could not
                // be split.
                ASSERT_GE(equals, 0) << "not an entry: " << line.toStdString();
                const QString key = line.left(equals);
                const QString value = line.mid(equals + 1);
                keys << key;
                EXPECT_TRUE(section->contains(key)) << "no such key: " << section.key().toStdString() << '/'
                                                    << key.toStdString();
                // The value is empty exactly when the key is in KeptAsDesigned: "MainForm/LTime="
                // passes, "MainForm/Caption=" fails.
                EXPECT_EQ(value.isEmpty(), KeptAsDesigned.contains(section.key() + '/' + key))
                    << section.key().toStdString() << '/' << key.toStdString() << "=" << value.toStdString();
            }
            // Comparing sorted lists rather than sets means a missing key, an extra key or a key
            // counted twice each makes the lists differ.
            QStringList sortedKeys = keys;
            sortedKeys.sort();
            QStringList expected = *section;
            expected.sort();
            EXPECT_EQ(sortedKeys, expected) << section.key().toStdString();
        }
    }
}

TEST(ShippedLanguages, TranslateTheOptionsDialog)
{
    for (const QString &language : shippedLanguages()) {
        SCOPED_TRACE(language.toStdString());
        TTestFolder folder;
        const QByteArray text = shippedText(language);
        folder.useLanguage(language, text);
        const TBigIniFile file = TBigIniFile::fromBytes(text);
        // An entry missing from the file reads as an empty string.
        const auto entry = [&](const char *key) {
            return file.ReadString(QStringLiteral("OptionsDialog"), QString::fromLatin1(key), QString());
        };

        TOptionsDialog dialog;
        struct {
            QString caption, ok, cancel, group, onBoard, onDeck, timeAttack, speedCaption;
            QStringList speeds;
            // -1 stays if the callback never ran, which no real index equals.
            int speed = -1;
        } shown;
        // The callback reads the texts by object name from the open window and then closes it.
        WhenModalShows<TOptionsDialog>([&](TOptionsDialog *window) {
            const auto button = [&](const char *name) {
                return window->findChild<QAbstractButton *>(QString::fromLatin1(name))->text();
            };
            const auto *speeds = window->findChild<TRadioGroup *>(QStringLiteral("RGAnimSpeed"));
            shown = {window->windowTitle(),
                     button("BtnOk"),
                     button("BtnCancel"),
                     window->findChild<QGroupBox *>(QStringLiteral("GPStatisticsPanel"))->title(),
                     button("CardsOnBoardCheckBox"),
                     button("CardsLeftOnDeckCheckBox"),
                     button("TimeAttackCheckbox"),
                     speeds->title(),
                     speeds->Items(),
                     speeds->ItemIndex()};
            window->close();
        });
        dialog.Open();

        EXPECT_EQ(shown.caption, entry("Caption"));
        EXPECT_EQ(shown.ok, entry("BtnOk"));
        EXPECT_EQ(shown.cancel, entry("BtnCancel"));
        // The dialog frames the group box title with a space on each side and puts one space
        // before each check box's text. The file's text must match inside that frame.
        EXPECT_EQ(shown.group, ' ' + entry("GPStatisticsPanel") + ' ');
        EXPECT_EQ(shown.onBoard, ' ' + entry("CardsOnBoardCheckBox"));
        EXPECT_EQ(shown.onDeck, ' ' + entry("CardsLeftOnDeckCheckBox"));
        EXPECT_EQ(shown.timeAttack, ' ' + entry("TimeAttackCheckbox"));
        EXPECT_EQ(shown.speedCaption, entry("RGAnimSpeed"));
        // The two group captions are framed alike.
        EXPECT_TRUE(shown.speedCaption.startsWith(' ') && shown.speedCaption.endsWith(' '));
        EXPECT_EQ(shown.speeds, QStringList({entry("RGAnimSpeed0"), entry("RGAnimSpeed1"), entry("RGAnimSpeed2")}));
        // Replacing the radio items with translated ones must not reset the selected index to a
        // different one.
        EXPECT_EQ(shown.speed, 1) << "the loaded speed survives the new items";
        EXPECT_EQ(dialog.AnimStep(), 20);
    }
}

TEST(ShippedLanguages, GermanReadsAsGerman)
{
    TTestFolder folder;
    folder.useLanguage(QStringLiteral("Deutsch"), shippedText(QStringLiteral("Deutsch")));
    TOptionsDialog dialog;
    QString caption, cancel;
    WhenModalShows<TOptionsDialog>([&](TOptionsDialog *window) {
        caption = window->windowTitle();
        cancel = window->findChild<QPushButton *>(QStringLiteral("BtnCancel"))->text();
        window->close();
    });
    dialog.Open();
    EXPECT_EQ(caption, QStringLiteral("Optionen"));
    // The '&' marks the mnemonic letter in Qt button text and is part of the expected text.
    EXPECT_EQ(cancel, QStringLiteral("&Abbrechen"));
}
