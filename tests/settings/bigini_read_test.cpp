// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/bigini.h"
#include "tests/settings/bigini_testfiles.h"

#include <limits>
#include <optional>

namespace {

// No case's value equals this text, so getting it back shows that the caller's default was
// returned.
const QString Default = QStringLiteral("<default>");

struct ReadCase {
    const char *rule;
    QByteArray file;
    QString section;
    QString key;
    QString expected; // Default when the read must give the caller's default
};

} // namespace

TEST(BigIniRead, ReadingRules)
{
    // Section and key names match without regard to case, but blanks are never trimmed. A section
    // name that repeats another is dropped together with its keys, and a key that matches more
    // than once gives its first value. Only "[" and "]" closing the line make a section header.
    const ReadCase cases[] = {
        {"plain entry", "[S]\r\nk=v\r\n", "S", "k", "v"},
        {"value kept exactly, blanks and quotes included", "[S]\r\nk= \"v\" \r\n", "S", "k", " \"v\" "},
        {"value is everything after the first =", "[S]\r\nk=a=b\r\n", "S", "k", "a=b"},
        {"an empty value is a value", "[S]\r\nk=\r\n", "S", "k", ""},
        {"a blank before = is part of the key", "[S]\r\nk =v\r\n", "S", "k", Default},
        {"the key with its blank is found", "[S]\r\nk =v\r\n", "S", "k ", "v"},
        {"first matching key wins", "[S]\r\nk=1\r\nK=2\r\n", "S", "k", "1"},
        {"section and key without regard to case", "[options]\r\ntimeattack=0\r\n", "OPTIONS", "TimeAttack", "0"},
        {"case folding beyond ASCII", "[Ränge]\r\nÄnd=1\r\n", "RÄNGE", "änd", "1"},
        {"a repeated section is dropped, the first wins", "[S]\r\na=1\r\n[s]\r\na=2\r\nb=3\r\n", "S", "a", "1"},
        {"the repeated section's own keys are gone", "[S]\r\na=1\r\n[s]\r\na=2\r\nb=3\r\n", "S", "b", Default},
        {"a section after a repeated one is read", "[S]\r\n[s]\r\na=2\r\n[T]\r\nb=3\r\n", "T", "b", "3"},
        {"lines before the first section are ignored", "k=v\r\n[S]\r\nj=w\r\n", "S", "k", Default},
        {"section names are not trimmed", "[ S ]\r\nk=v\r\n", "S", "k", Default},
        {"the untrimmed name is found", "[ S ]\r\nk=v\r\n", " S ", "k", "v"},
        {"an empty section name", "[]\r\nk=v\r\n", "", "k", "v"},
        {"a name holding a bracket", "[a]b]\r\nk=v\r\n", "a]b", "k", "v"},
        {"\"[\" without \"]\" is an entry of the current section", "[S]\r\n[T\r\nk=v\r\n", "S", "k", "v"},
        {"a blank after \"]\" makes an entry", "[S]\r\n[T] \r\nk=v\r\n", "S", "k", "v"},
        {"a line without = matches nothing", "[S]\r\nk\r\n", "S", "k", Default},
        {"CR line ends", "[S]\rk=v\r", "S", "k", "v"},
        {"LF line ends", "[S]\nk=v\n", "S", "k", "v"},
        {"mixed line ends", "[S]\r\na=1\nb=2\rc=3", "S", "c", "3"},
        {"no final line end", "[S]\r\nk=v", "S", "k", "v"},
        {"a UTF-8 byte-order mark is skipped", "\xEF\xBB\xBF[S]\r\nk=v\r\n", "S", "k", "v"},
        {"8-bit text is decoded", "[S]\r\nname=J\xC3\xA9r\xC3\xB4me\r\n", "S", "name", "Jérôme"},
        {"a NUL byte stays in the value", bytes("[S]\r\nk=a\0b\r\n"), "S", "k", QString("a") + QChar(0) + "b"},
        {"missing section", "[S]\r\nk=v\r\n", "T", "k", Default},
        {"missing key", "[S]\r\nk=v\r\n", "S", "x", Default},
        {"empty file", "", "S", "k", Default},
    };
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.rule);
        // fromBytes parses the bytes in memory, so no file is involved.
        EXPECT_EQ(TBigIniFile::fromBytes(c.file).ReadString(c.section, c.key, Default), c.expected);
    }
}

TEST(BigIniRead, IntegersAndBooleans)
{
    // -77 is not the result of any readable case, so getting it back means the text was refused.
    constexpr int def = -77;
    // Decimal may carry one sign. Hex takes "$", "0x" or "0X", with no sign after the prefix.
    // Values outside int range are refused, so "$80000000", which is 2147483648, does not wrap to
    // a negative number.
    const struct {
        const char *text;
        std::optional<int> expected; // nullopt: the default
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"-42", -42},
        {"+42", 42},
        {"007", 7},
        {"2147483647", std::numeric_limits<int>::max()},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"$2", 2},
        {"0x2", 2},
        {"0X1f", 31},
        {"$FfFf", 65535},
        {"$7FFFFFFF", std::numeric_limits<int>::max()},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"$80000000", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"True", std::nullopt},
        {"", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"1.5", std::nullopt},
        {"5x", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"--5", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"$-1", std::nullopt},
        {"0x+1", std::nullopt},
        {"$$1", std::nullopt},
        {"0x0x1", std::nullopt},
        {"\xD9\xA3", std::nullopt}, // an Arabic-Indic digit
        {"1\xC3\xA9", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const TBigIniFile store = TBigIniFile::fromBytes(QByteArray("[S]\r\nn=") + c.text + "\r\n");
        EXPECT_EQ(store.ReadInteger("S", "n", def), c.expected.value_or(def));
        // ReadBool follows the integer reading: a readable nonzero number gives true and zero
        // gives false, while anything unreadable, "True" included, gives the bool default.
        for (const bool boolDefault : {false, true})
            EXPECT_EQ(store.ReadBool("S", "n", boolDefault), c.expected ? *c.expected != 0 : boolDefault);
    }
    const TBigIniFile empty = TBigIniFile::fromBytes("");
    // With no section, every read gives its default.
    EXPECT_EQ(empty.ReadInteger("S", "n", def), def);
    EXPECT_TRUE(empty.ReadBool("S", "n", true));
    EXPECT_FALSE(empty.ReadBool("S", "n", false));
}

TEST(BigIniRead, SectionValuesAreRawLinesInFileOrderAppended)
{
    const TBigIniFile store = TBigIniFile::fromBytes(
        "before=1\r\n[S]\r\n;comment\r\nno equals sign\r\n\r\n k = v \r\n\x1A\r\n\"q\"=\"x\"\r\n[T]\r\nt=1\r\n");
    // The list is appended to, not replaced, so "kept" stays first.
    QStringList list{"kept"};
    store.ReadSectionValues("s", list);
    // Lines are kept raw and untrimmed, comments and lines without '=' included. Empty lines and
    // the lone 0x1A line are left out. Lines before the first section and after the next section
    // header are not included.
    EXPECT_EQ(list, QStringList({"kept", ";comment", "no equals sign", " k = v ", "\"q\"=\"x\""}));

    store.ReadSectionValues("Missing", list);
    // A missing section leaves the list as it was.
    EXPECT_EQ(list.size(), 5);
}

TEST(BigIniRead, SectionsInStoreOrderEmptyOnesIncluded)
{
    const TBigIniFile store = TBigIniFile::fromBytes("junk\r\n[B]\r\n[A]\r\nk=v\r\n[b]\r\nk=w\r\n[C]\r\n");
    // Names come in file order. The repeated "[b]" is dropped in favour of the first spelling "B",
    // and the text before the first header is no section.
    EXPECT_EQ(store.sectionNames(), QStringList({"B", "A", "C"}));
    EXPECT_TRUE(store.SectionExists("b"));
    EXPECT_FALSE(store.SectionExists("junk"));
    // changed() reports that parsing dropped something, so a clean file reads as unchanged.
    EXPECT_TRUE(store.changed()) << "a repeated section was dropped";
    EXPECT_FALSE(TBigIniFile::fromBytes("[A]\r\n[B]\r\n").changed());
}
