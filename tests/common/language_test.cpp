// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/error.h"
#include "common/language.h"

#include "tests/common/printqstring.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>

namespace {

// Collects the entry names in the holder's own order, so a table's order can be compared with a
// list of expected names.
QStringList NamesOf(const TJvMultiStringHolder &holder)
{
    QStringList names;
    for (const auto &entry : holder.MultipleStrings())
        names << entry.Name;
    return names;
}

// Runs the call and gives back the message of the MorvaneError it raises; any other exception
// passes through. When nothing is raised it gives back a fixed text that none of the expected
// messages equals, so the mismatch shows plainly in the failure output.
QString ErrorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const MorvaneError &e) {
        return e.message();
    }
    return QStringLiteral("(nothing raised)");
}

} // namespace

// Each table must hold exactly the listed names, in that order, each with exactly one line that is
// not blank after trimming. The sum over the tables is 6 + 3 + 1 + 0 + 54 + 57 = 121.
TEST(LanguageTables, HoldEveryEntryInOrderWithOneNonEmptyLine)
{
    const TLanguageDataModule &m = LanguageDataModule;
    const struct {
        const TJvMultiStringHolder &holder;
        QString names;
    } tables[] = {
        {m.YesOrNoMultiStringHolder, "CloseDirectory DocumentTimeChanged RecordMacro NewVersion ReplaceOccurence SaveChanges"},
        {m.MessageMultiStringHolder, "LatestVersion DocumentStatistics CannotFindString"},
        {m.ErrorMessageMultiStringHolder, "EnterTabName"},
        {m.WarningMessageMultiStringHolder, ""},
        {m.ConstantMultiStringHolder,
         "AllFiles DownloadCancelling DownloadDone EditDirectory Insert InvalidName Minute Modified "
         "OccurencesFound Open OpenDirectory Overwrite PreviewDocumentPage PreviewPage PreviewPrintDocument "
         "PrintedBy Rename SaveAs SearchFor SearchInProgress Second SelectRootDirectory VersionInfoNotFound "
         "CompareFiles Document InvalidHTMLTag InvalidHTMLAttribute InvalidHTMLToken InvalidCSSSelector "
         "InvalidCSSProperty InvalidCSSValue InvalidCSSToken InvalidJSToken InvalidPHPToken SMsgDlgWarning "
         "SMsgDlgError SMsgDlgInformation SMsgDlgConfirm SMsgDlgYes SMsgDlgNo SMsgDlgOK SMsgDlgCancel "
         "SMsgDlgHelp SMsgDlgHelpNone SMsgDlgHelpHelp SMsgDlgAbort SMsgDlgRetry SMsgDlgIgnore SMsgDlgAll "
         "SMsgDlgNoToAll SMsgDlgYesToAll SMsgDlgClose SelectFile LanguageEditor"},
        {m.FileTypesMultiStringHolder,
         "68HC11 AWK Baan4GL CSharp CPP CAClipper Cache CSS COBOL CORBA CPM DOT DSP DWScript Eiffel Fortran "
         "Foxpro Galaxy GEMBASE GWTEL Haskell HP48 HTML INI Inno Java Javascript KiXtart LEGO Modelica Modula "
         "Msg MSDOS Pascal Perl PHP Progress Python Resource Ruby Semanta SQL StandardML StructuredText TclTk "
         "TeX Text UNIX VB VBScript Vrml x86 XML Macro Zip SQLNet Language"},
    };
    qsizetype total = 0;
    for (const auto &table : tables) {
        // SkipEmptyParts turns the empty list for the warning table into an empty QStringList, so
        // that table must hold no entries at all.
        EXPECT_EQ(NamesOf(table.holder), table.names.split(u' ', Qt::SkipEmptyParts));
        for (const auto &entry : table.holder.MultipleStrings()) {
            // An ASSERT stops the test here, because the next line reads first(), which must not
            // be called on an entry that has no lines.
            ASSERT_EQ(entry.Strings.size(), 1) << entry.Name.toStdString();
            EXPECT_FALSE(entry.Strings.first().trimmed().isEmpty()) << entry.Name.toStdString();
        }
        total += table.holder.MultipleStrings().size();
    }
    EXPECT_EQ(total, 121);
}

TEST(LanguageTables, FileTypesAreDescriptionAndPatternsWithFilterOnlyOnTheLastFour)
{
    // A description with no parentheses or bars, a space, then one or more "*" patterns joined by
    // ";" inside parentheses, with nothing after the closing parenthesis.
    static const QRegularExpression plain(QStringLiteral(R"(^[^()|]+ \(\*[^()|\s]*(;\*[^()|\s]*)*\)$)"));
    // A single pattern in parentheses, then "|" and the same pattern again; the backreference \1
    // forces the two patterns to match.
    static const QRegularExpression withFilter(QStringLiteral(R"(^[^()|]+ \((\*[^()|\s]*)\)\|\1$)"));
    const auto &entries = LanguageDataModule.FileTypesMultiStringHolder.MultipleStrings();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString text = LanguageDataModule.GetFileTypes(entries[i].Name);
        // With 57 entries, indices 53 to 56 (Macro, Zip, SQLNet, Language) must have the filter
        // form, and every earlier index must have the plain form.
        const auto &form = i < entries.size() - 4 ? plain : withFilter;
        EXPECT_TRUE(form.match(text).hasMatch()) << text.toStdString();
    }
    EXPECT_EQ(LanguageDataModule.GetFileTypes("Text"), "Text Files (*.txt)");
    EXPECT_EQ(LanguageDataModule.GetFileTypes("Language"), "Language Files (*.lng)|*.lng");
}

TEST(LanguageTables, ConstantIsFoundWhateverTheAsciiCase)
{
    for (const char *name : {"VersionInfoNotFound", "versioninfonotfound", "VERSIONINFONOTFOUND"})
        EXPECT_EQ(LanguageDataModule.GetConstant(name), "Version info not found.") << name;
}

// Each getter finds names only in its own table. A name from another table raises the same "No
// item found" error as a name found in no table.
TEST(LanguageTables, EachLookupSearchesItsOwnTableOnly)
{
    const TLanguageDataModule &m = LanguageDataModule;
    using Lookup = QString (TLanguageDataModule::*)(const QString &) const;
    const struct {
        Lookup lookup;
        const char *own;
    } lookups[] = {
        {&TLanguageDataModule::GetYesOrNo, "SaveChanges"},
        {&TLanguageDataModule::GetMessage, "LatestVersion"},
        {&TLanguageDataModule::GetErrorMessage, "EnterTabName"},
        {&TLanguageDataModule::GetWarningMessage, nullptr},
        {&TLanguageDataModule::GetFileTypes, "Text"},
        {&TLanguageDataModule::GetConstant, "VersionInfoNotFound"},
    };
    for (const auto &l : lookups) {
        if (l.own) {
            EXPECT_FALSE((m.*l.lookup)(l.own).isEmpty()) << l.own;
        }
        // A name of another table, and one of no table, are not found.
        const QString foreign = l.lookup == &TLanguageDataModule::GetConstant ? "SaveChanges" : "VersionInfoNotFound";
        EXPECT_EQ(ErrorOf([&] { (m.*l.lookup)(foreign); }), "No item found with name \"" + foreign + "\"");
        EXPECT_EQ(ErrorOf([&] { (m.*l.lookup)("No Such Entry"); }), "No item found with name \"No Such Entry\"");
    }
}

// GetPConstant matches names without regard to case, like GetConstant. It gives back the same text
// followed by a zero unit, and it raises for an unknown name.
TEST(LanguageTables, PConstantIsTheTextInAZeroTerminatedBuffer)
{
    const QString text = LanguageDataModule.GetConstant("VersionInfoNotFound");
    const auto buffer = LanguageDataModule.GetPConstant("versioninfonotfound");
    // fromUtf16 without a length reads up to the first zero, so equality also shows that no zero
    // comes before the end of the text.
    EXPECT_EQ(QString::fromUtf16(buffer.get()), text);
    // The unit just past the last character, at index text.size(), must be the terminator.
    EXPECT_EQ(buffer[text.size()], u'\0');
    EXPECT_THROW(LanguageDataModule.GetPConstant("Nope"), MorvaneError);
}

TEST(MultiStringHolder, NamesAreTrimmedAndUniqueByAsciiCaseOnly)
{
    TJvMultiStringHolder holder;
    // Spaces, the tab and the trailing CR LF are all removed, so the stored name is "Key".
    holder.Add(" \tKey\r\n", {"one"});
    EXPECT_EQ(holder.MultipleStrings().first().Name, "Key");
    EXPECT_EQ(holder.StringsByName("KEY"), QStringList{"one"});

    // After trimming and ASCII case folding, each of these equals "key", so adding it raises the
    // duplicate error.
    for (const char *clash : {"Key", "kEY", "  key  "})
        EXPECT_EQ(ErrorOf([&] { holder.Add(clash, {}); }), "String list does not allow duplicates") << clash;

    // U+212A KELVIN SIGN folds to "k" in Unicode, but is not an ASCII letter.
    const QString kelvin = QString(QChar(0x212A)) + "ey";
    // Before the second Add, the Kelvin name does not find "Key", which shows that lookup folds
    // only ASCII letters.
    EXPECT_THROW(holder.StringsByName(kelvin), MorvaneError);
    holder.Add(kelvin, {"two"});
    EXPECT_EQ(holder.MultipleStrings().size(), 2);
    EXPECT_EQ(holder.StringsByName(kelvin), QStringList{"two"});
}

TEST(MultiStringHolder, LookupJoinsLinesWithCrLfAndTrimsControlsAndBlanks)
{
    // Entries of our own tables have one line; the join rule shows with a holder of the same
    // kind in a module whose tables can be given here.
    struct TTestModule : TLanguageDataModule {
        TTestModule()
        {
            // The lines join as "  first \r\n\tsecond\r\n\r\n ". Trimming then drops the leading
            // spaces and the trailing CR LF pairs and space. The tab inside the text stays.
            ConstantMultiStringHolder.Add("Lines", {"  first ", "\tsecond", "", " "});
            // The leading code 1 and the trailing tab are both code 32 or below and are trimmed.
            // The no-break space stops the trimming at the end, so the two spaces before it stay.
            ConstantMultiStringHolder.Add("Padded", {QString(u'\x01') + "text  " + QChar(0xA0) + "\t"});
        }
    } module;
    EXPECT_EQ(module.GetConstant("lines"), "first \r\n\tsecond");
    // Only codes up to 32 are trimmed; a no-break space is text.
    EXPECT_EQ(module.GetConstant("Padded"), QString("text  ") + QChar(0xA0));
    // The subclass still holds the module's standard entries.
    EXPECT_EQ(module.GetConstant("VersionInfoNotFound"), "Version info not found.");
}
