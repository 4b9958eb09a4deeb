// SPDX-License-Identifier: GPL-3.0-or-later
// What the cards and the results chart say, in the program's English and in the shipped
// languages.
#include "access/cardtexts.h"
#include "scores/resultschart.h"
#include "tests/common/dlg_testsupport.h"

#include <QAccessible>

namespace {

// Reads a shipped language file straight from the source tree; when it cannot be opened the
// current test is marked failed but goes on, so the other cases still report.
QByteArray shippedLanguage(const QString &name)
{
    QFile file(QStringLiteral(MORVANE_SOURCE_DIR "/Languages/") + name + ".lng");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// The program's folder, with the language configured and shipped; English needs neither.
class LanguageFolder {
public:
    // An empty language configures nothing, which is how the cases ask for the program's English;
    // any other name is configured together with its shipped file's content.
    explicit LanguageFolder(const QString &language)
    {
        if (!language.isEmpty())
            FFolder.useLanguage(language, shippedLanguage(language));
    }

private:
    TTestFolder FFolder;
};

} // namespace

// German puts the suit before the value ("Herz Sieben"), while English and French put the value
// first, so each language's word order is checked as well as its words.
TEST(CardTexts, NameEveryCardInItsLanguagesOrder)
{
    struct Case {
        const char *language;
        TCardValue value;
        TCardSuit suit;
        const char *expected;
    };
    for (const Case &c : {Case{"", TCardValue::Seven, TCardSuit::Hearts, "Seven of hearts"},
                          Case{"", TCardValue::Ace, TCardSuit::Spades, "Ace of spades"},
                          Case{"", TCardValue::King, TCardSuit::Diamonds, "King of diamonds"},
                          Case{"", TCardValue::Ten, TCardSuit::Clubs, "Ten of clubs"},
                          Case{"Deutsch", TCardValue::Seven, TCardSuit::Hearts, "Herz Sieben"},
                          Case{"Deutsch", TCardValue::Jack, TCardSuit::Clubs, "Kreuz Bube"},
                          Case{"Francais", TCardValue::Seven, TCardSuit::Hearts, "Sept de cœur"},
                          Case{"Francais", TCardValue::Queen, TCardSuit::Spades, "Dame de pique"}}) {
        // A fresh folder is made for each case and destroyed at the end of its iteration, so one
        // case's language is not left configured for the next.
        const LanguageFolder folder(QString::fromLatin1(c.language));
        EXPECT_EQ(CardTexts::CardName(c.value, c.suit), QString::fromUtf8(c.expected)) << c.language;
    }
}

// Each language is asked for 12 and for 1, so both its plural and its singular form are checked.
TEST(CardTexts, StockCountsItsCardsInEachLanguage)
{
    struct Case {
        const char *language;
        int count;
        const char *expected;
    };
    for (const Case &c : {Case{"", 12, "Stock, 12 cards"}, Case{"", 1, "Stock, 1 card"},
                          Case{"Deutsch", 12, "Stapel, 12 Karten"}, Case{"Deutsch", 1, "Stapel, 1 Karte"},
                          Case{"Francais", 12, "Pioche, 12 cartes"}, Case{"Francais", 1, "Pioche, 1 carte"}}) {
        const LanguageFolder folder(QString::fromLatin1(c.language));
        EXPECT_EQ(CardTexts::Stock(c.count), QString::fromUtf8(c.expected)) << c.language;
    }
}

TEST(CardTexts, AnUnreadableLanguageFileLeavesTheProgramsEnglish)
{
    TTestFolder folder;
    // German is configured, but a directory stands where its language file belongs: the file
    // exists yet cannot be read as a language.
    folder.writeIni("[Options]\r\nLanguage=Deutsch\r\n");
    // A folder where the file should be: it exists but cannot be read.
    QDir().mkpath(folder.languagePath(QStringLiteral("Deutsch")));
    // Both the card name and the stock count must then fall back to the built-in English.
    EXPECT_EQ(CardTexts::CardName(TCardValue::Two, TCardSuit::Diamonds), QStringLiteral("Two of diamonds"));
    EXPECT_EQ(CardTexts::Stock(3), QStringLiteral("Stock, 3 cards"));
}

// Results[i] counts the games that ended with i cards left: 2 + 1 + 9 gives the 12 games played,
// and only the three non-zero entries appear in the expected text, while empty statistics give the
// game count alone.
TEST(ResultsChart, DescribesItsFiguresToAssistiveTechnology)
{
    TGameStatistics some;
    some.Results[0] = 2;
    some.Results[1] = 1;
    some.Results[12] = 9;
    TGameStatistics none;
    struct Case {
        const char *language;
        // Held by reference: the cases point at the locals some and none, which outlive the loop.
        const TGameStatistics &statistics;
        const char *expected;
    };
    for (const Case &c :
         {Case{"", none, "Games played: 0."},
          Case{"", some, "Games played: 12. 0 cards left: 2; 1 card left: 1; 12 cards left: 9"},
          Case{"Deutsch", some, "Gespielte Spiele: 12. 0 Karten übrig: 2; 1 Karte übrig: 1; 12 Karten übrig: 9"},
          Case{"Francais", some,
               "Parties jouées : 12. 0 cartes restantes : 2; 1 carte restante : 1; 12 cartes restantes : 9"}}) {
        SCOPED_TRACE(c.language);
        const LanguageFolder folder(QString::fromLatin1(c.language));
        TResultsChart chart;
        chart.SetStatistics(c.statistics);
        // The chart's figures reach assistive technology as the Description text of its accessible
        // interface.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&chart);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Description), QString::fromUtf8(c.expected));
    }
}
