// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/language.h"

#include "base/blanks.h"
#include "base/error.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

// Names are compared by ASCII case only: Qt::CaseInsensitive would also fold letters such
// as the Kelvin sign onto "k".
bool SameTextAscii(const QString &a, const QString &b)
{
    // Only the code units A to Z are shifted down to lower case, by adding the distance from 'A'
    // to 'a'. Every other UTF-16 unit passes through unchanged, including capitals outside ASCII.
    // For example 'Q' (0x51) becomes 'q' (0x71).
    const auto lower = [](QChar c) {
        const char16_t u = c.unicode();
        return u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u;
    };
    // The lengths are compared first because three-iterator std::equal reads a.size() units from
    // b. Without the check, a shorter b would be read past its end and a longer b would match on
    // its prefix alone.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](QChar x, QChar y) {
               return lower(x) == lower(y);
           });
}

using Table = std::initializer_list<std::pair<const char *, const char *>>;

// Each pair becomes one entry holding a single line, decoded from UTF-8. Add trims the name and
// throws on a repeat, so a name listed twice in one table makes the constructor throw.
void Fill(TJvMultiStringHolder &holder, Table entries)
{
    for (const auto &[name, text] : entries)
        holder.Add(QString::fromUtf8(name), {QString::fromUtf8(text)});
}

// The entry's lines, each followed by a line break, without what surrounds them.
QString Lookup(const TJvMultiStringHolder &holder, const QString &name)
{
    // StringsByName throws for an unknown name, so that MorvaneError reaches the Get callers
    // unchanged.
    QString joined;
    for (const QString &line : holder.StringsByName(name))
        joined += line + QStringLiteral("\r\n");
    // Trimming drops the line break after the last line, as well as any blanks before the first. A
    // one-line entry such as "Open" therefore comes back as "Open".
    return TrimBlanks(joined);
}

} // namespace

void TJvMultiStringHolder::Add(const QString &name, const QStringList &strings)
{
    // The duplicate check and the stored entry both use the trimmed name, so " Open " and "open"
    // collide with an existing "Open".
    const QString trimmed = TrimBlanks(name);
    if (FindByName(trimmed))
        throw MorvaneError(QStringLiteral("String list does not allow duplicates"));
    // Entries are kept in the order they were added.
    FEntries.append({trimmed, strings});
}

// The reference points into FEntries, so it stays valid only while the holder is not changed.
const QStringList &TJvMultiStringHolder::StringsByName(const QString &name) const
{
    // The name is not trimmed here, unlike in Add, so a lookup with surrounding blanks finds
    // nothing and throws.
    if (const TEntry *entry = FindByName(name))
        return entry->Strings;
    throw MorvaneError(QStringLiteral("No item found with name \"%1\"").arg(name));
}

const TJvMultiStringHolder::TEntry *TJvMultiStringHolder::FindByName(const QString &name) const
{
    // This is a linear search that takes the first match. Add rejects names that compare equal, so
    // at most one entry can match.
    const auto it = std::find_if(FEntries.cbegin(), FEntries.cend(),
                                 [&](const TEntry &entry) { return SameTextAscii(entry.Name, name); });
    // Returns nullptr when no entry matches; otherwise returns a pointer into the list.
    return it == FEntries.cend() ? nullptr : &*it;
}

// Five of the six tables are filled here. Any repeated name inside one Fill list throws out of
// this constructor.
TLanguageDataModule::TLanguageDataModule()
{
    Fill(YesOrNoMultiStringHolder, {
        {"CloseDirectory", "Close the folder?"},
        {"DocumentTimeChanged", "The document was changed by another program. Reload it?"},
        {"RecordMacro", "Record a new macro?"},
        {"NewVersion", "A new version is available. Download it now?"},
        {"ReplaceOccurence", "Replace this occurrence?"},
        {"SaveChanges", "Save the changes?"},
    });
    Fill(MessageMultiStringHolder, {
        {"LatestVersion", "You have the latest version."},
        {"DocumentStatistics", "Document statistics"},
        {"CannotFindString", "Cannot find the text."},
    });
    Fill(ErrorMessageMultiStringHolder, {
        {"EnterTabName", "Enter a name for the tab."},
    });
    // The warning table has no entries.
    Fill(ConstantMultiStringHolder, {
        {"AllFiles", "All Files"},
        {"DownloadCancelling", "Cancelling the download..."},
        {"DownloadDone", "Download done."},
        {"EditDirectory", "Edit Folder"},
        {"Insert", "Insert"},
        {"InvalidName", "Invalid name."},
        {"Minute", "minute"},
        {"Modified", "Modified"},
        {"OccurencesFound", "occurrences found"},
        {"Open", "Open"},
        {"OpenDirectory", "Open Folder"},
        {"Overwrite", "Overwrite"},
        {"PreviewDocumentPage", "Document page"},
        {"PreviewPage", "Page"},
        {"PreviewPrintDocument", "Print Document"},
        {"PrintedBy", "Printed by"},
        {"Rename", "Rename"},
        {"SaveAs", "Save As"},
        {"SearchFor", "Search for"},
        {"SearchInProgress", "Searching..."},
        {"Second", "second"},
        {"SelectRootDirectory", "Select the Root Folder"},
        {"VersionInfoNotFound", "Version info not found."},
        {"CompareFiles", "Compare Files"},
        {"Document", "Document"},
        {"InvalidHTMLTag", "Invalid HTML tag"},
        {"InvalidHTMLAttribute", "Invalid HTML attribute"},
        {"InvalidHTMLToken", "Invalid HTML token"},
        {"InvalidCSSSelector", "Invalid CSS selector"},
        {"InvalidCSSProperty", "Invalid CSS property"},
        {"InvalidCSSValue", "Invalid CSS value"},
        {"InvalidCSSToken", "Invalid CSS token"},
        {"InvalidJSToken", "Invalid JavaScript token"},
        {"InvalidPHPToken", "Invalid PHP token"},
        {"SMsgDlgWarning", "Warning"},
        {"SMsgDlgError", "Error"},
        {"SMsgDlgInformation", "Information"},
        {"SMsgDlgConfirm", "Confirm"},
        {"SMsgDlgYes", "&Yes"},
        {"SMsgDlgNo", "&No"},
        {"SMsgDlgOK", "OK"},
        {"SMsgDlgCancel", "Cancel"},
        {"SMsgDlgHelp", "&Help"},
        {"SMsgDlgHelpNone", "No help available."},
        {"SMsgDlgHelpHelp", "Help"},
        {"SMsgDlgAbort", "&Abort"},
        {"SMsgDlgRetry", "&Retry"},
        {"SMsgDlgIgnore", "&Ignore"},
        {"SMsgDlgAll", "&All"},
        {"SMsgDlgNoToAll", "N&o to All"},
        {"SMsgDlgYesToAll", "Yes to &All"},
        {"SMsgDlgClose", "&Close"},
        {"SelectFile", "Select a File"},
        {"LanguageEditor", "Language Editor"},
    });
    // Most entries are a description with patterns in parentheses. The last four also append '|'
    // and the pattern, and Lookup returns them exactly as written.
    Fill(FileTypesMultiStringHolder, {
        {"68HC11", "68HC11 Assembler Files (*.hc11;*.asm;*.asc)"},
        {"AWK", "AWK Scripts (*.awk)"},
        {"Baan4GL", "Baan 4GL Files (*.cln)"},
        {"CSharp", "C# Files (*.cs)"},
        {"CPP", "C/C++ Files (*.c;*.cpp;*.cc;*.h;*.hpp)"},
        {"CAClipper", "CA-Clipper Files (*.prg;*.ch)"},
        {"Cache", "Cache Files (*.mac;*.int)"},
        {"CSS", "Cascading Style Sheets (*.css)"},
        {"COBOL", "COBOL Files (*.cbl;*.cob)"},
        {"CORBA", "CORBA IDL Files (*.idl)"},
        {"CPM", "CPM Reports (*.rdf;*.rif;*.rmf;*.rxf)"},
        {"DOT", "DOT Graph Files (*.dot;*.gv)"},
        {"DSP", "DSP Files (*.dsp)"},
        {"DWScript", "DWScript Files (*.dws)"},
        {"Eiffel", "Eiffel Files (*.e;*.ace)"},
        {"Fortran", "Fortran Files (*.f;*.for;*.f90)"},
        {"Foxpro", "Foxpro Files (*.prg)"},
        {"Galaxy", "Galaxy Files (*.gls)"},
        {"GEMBASE", "GEMBASE Files (*.dml;*.gem)"},
        {"GWTEL", "GW-TEL Files (*.gws)"},
        {"Haskell", "Haskell Files (*.hs;*.lhs)"},
        {"HP48", "HP48 Files (*.s;*.sou;*.a;*.hp)"},
        {"HTML", "HTML Documents (*.htm;*.html)"},
        {"INI", "INI Files (*.ini)"},
        {"Inno", "Inno Setup Scripts (*.iss)"},
        {"Java", "Java Files (*.java)"},
        {"Javascript", "JavaScript Files (*.js)"},
        {"KiXtart", "KiXtart Scripts (*.kix)"},
        {"LEGO", "LEGO LDraw Files (*.ldr;*.mpd)"},
        {"Modelica", "Modelica Files (*.mo)"},
        {"Modula", "Modula-3 Files (*.m3;*.i3)"},
        {"Msg", "Msg Files (*.msg)"},
        {"MSDOS", "MS-DOS Batch Files (*.bat;*.cmd)"},
        {"Pascal", "Pascal Files (*.pas;*.pp;*.inc)"},
        {"Perl", "Perl Files (*.pl;*.pm;*.cgi)"},
        {"PHP", "PHP Files (*.php;*.phtml)"},
        {"Progress", "Progress Files (*.w;*.p;*.i)"},
        {"Python", "Python Files (*.py)"},
        {"Resource", "Resource Files (*.rc)"},
        {"Ruby", "Ruby Files (*.rb;*.rbw)"},
        {"Semanta", "Semanta DD Files (*.sdd)"},
        {"SQL", "SQL Files (*.sql)"},
        {"StandardML", "Standard ML Files (*.sml;*.sig)"},
        {"StructuredText", "Structured Text Files (*.st)"},
        {"TclTk", "Tcl/Tk Files (*.tcl)"},
        {"TeX", "TeX Files (*.tex)"},
        {"Text", "Text Files (*.txt)"},
        {"UNIX", "UNIX Shell Scripts (*.sh)"},
        {"VB", "Visual Basic Files (*.bas)"},
        {"VBScript", "VBScript Files (*.vbs)"},
        {"Vrml", "VRML Files (*.wrl;*.vrml)"},
        {"x86", "x86 Assembly Files (*.asm)"},
        {"XML", "XML Files (*.xml;*.xsd;*.xsl)"},
        {"Macro", "Macro Files (*.mcr)|*.mcr"},
        {"Zip", "Zip Files (*.zip)|*.zip"},
        {"SQLNet", "SQL*Net Files (*.ora)|*.ora"},
        {"Language", "Language Files (*.lng)|*.lng"},
    });
}

// Each getter searches only its own table through Lookup, so a name held by another table still
// throws.
QString TLanguageDataModule::GetYesOrNo(const QString &Name) const { return Lookup(YesOrNoMultiStringHolder, Name); }
QString TLanguageDataModule::GetMessage(const QString &Name) const { return Lookup(MessageMultiStringHolder, Name); }
QString TLanguageDataModule::GetErrorMessage(const QString &Name) const { return Lookup(ErrorMessageMultiStringHolder, Name); }
// WarningMessageMultiStringHolder is never filled, so every call here throws MorvaneError.
QString TLanguageDataModule::GetWarningMessage(const QString &Name) const { return Lookup(WarningMessageMultiStringHolder, Name); }
QString TLanguageDataModule::GetFileTypes(const QString &Name) const { return Lookup(FileTypesMultiStringHolder, Name); }
QString TLanguageDataModule::GetConstant(const QString &Name) const { return Lookup(ConstantMultiStringHolder, Name); }

std::unique_ptr<char16_t[]> TLanguageDataModule::GetPConstant(const QString &Name) const
{
    // An unknown name throws here, before any buffer is allocated.
    const QString text = GetConstant(Name);
    auto buffer = std::make_unique<char16_t[]>(text.size() + 1); // value-initialised: ends in 0
    // Only size() units are copied, so the extra last slot keeps its zero. For "Open" the buffer
    // holds five units, and the fifth is 0.
    std::copy(text.utf16(), text.utf16() + text.size(), buffer.get());
    // The caller owns the buffer and frees it through the unique_ptr.
    return buffer;
}

// This is a namespace-scope constant built during static initialisation. Initialisers of other
// translation units that read it run in an unspecified order relative to it.
const TLanguageDataModule LanguageDataModule;
