// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings.h"

#include "settings/bigini.h"

namespace {

// Every section and key of the settings file but the history of finished games (see
// scores/gamestatistics.cpp).
const QString OptionsSection = QStringLiteral("Options");
const QString PositionSection = QStringLiteral("Position");
const QString ScoreTableSection = QStringLiteral("ScoreTable");
const QString DealsSection = QStringLiteral("Deals");
const QString PreferencesSection = QStringLiteral("Preferences"); // erased at start-up

const QString CardsOnBoardKey = QStringLiteral("CardsOnBoard");
const QString CardsLeftOnDeckKey = QStringLiteral("CardsLeftOnDeck");
const QString TimeAttackKey = QStringLiteral("TimeAttack");
const QString AnimSpeedKey = QStringLiteral("AnimSpeed");
const QString StyleFilenameKey = QStringLiteral("StyleFilename");
const QString StyleNameKey = QStringLiteral("StyleName"); // written at close, never read
const QString LanguageKey = QStringLiteral("Language");
const QString OnlyClearableKey = QStringLiteral("OnlyClearable");
const QString LeftKey = QStringLiteral("Left");
const QString TopKey = QStringLiteral("Top");

} // namespace

namespace Settings {

TOptions ReadOptions(const QString &iniFileName)
{
    const TBigIniFile ini(iniFileName);
    const TOptions defaults;
    TOptions options;
    options.CardsOnBoard = ini.ReadBool(OptionsSection, CardsOnBoardKey, defaults.CardsOnBoard);
    options.CardsLeftOnDeck = ini.ReadBool(OptionsSection, CardsLeftOnDeckKey, defaults.CardsLeftOnDeck);
    options.TimeAttack = ini.ReadBool(OptionsSection, TimeAttackKey, defaults.TimeAttack);
    options.AnimSpeed = ini.ReadInteger(OptionsSection, AnimSpeedKey, defaults.AnimSpeed);
    return options;
}

void WriteOptions(const QString &iniFileName, const TOptions &options)
{
    TBigIniFile ini(iniFileName);
    ini.WriteBool(OptionsSection, CardsOnBoardKey, options.CardsOnBoard);
    ini.WriteBool(OptionsSection, CardsLeftOnDeckKey, options.CardsLeftOnDeck);
    ini.WriteBool(OptionsSection, TimeAttackKey, options.TimeAttack);
    ini.WriteInteger(OptionsSection, AnimSpeedKey, options.AnimSpeed);
    ini.UpdateFile();
}

QPoint ReadWindowPosition(const QString &iniFileName, QPoint fallback)
{
    const TBigIniFile ini(iniFileName);
    return QPoint(ini.ReadInteger(PositionSection, LeftKey, fallback.x()),
                  ini.ReadInteger(PositionSection, TopKey, fallback.y()));
}

void WriteWindowState(const QString &iniFileName, QPoint position, const QString &styleName)
{
    TBigIniFile ini(iniFileName);
    ini.WriteInteger(PositionSection, LeftKey, position.x());
    ini.WriteInteger(PositionSection, TopKey, position.y());
    ini.WriteString(OptionsSection, StyleNameKey, styleName);
    ini.UpdateFile();
}

void WriteStyleFile(const QString &iniFileName, const QString &styleFileName)
{
    TBigIniFile ini(iniFileName);
    ini.WriteString(OptionsSection, StyleFilenameKey, styleFileName);
    ini.UpdateFile();
}

QString ReadStyleFile(const QString &iniFileName)
{
    return TBigIniFile(iniFileName).ReadString(OptionsSection, StyleFilenameKey, NativeStyleFile);
}

bool ReadOnlyClearable(const QString &iniFileName)
{
    return TBigIniFile(iniFileName).ReadBool(DealsSection, OnlyClearableKey, OnlyClearableDefault);
}

void WriteOnlyClearable(const QString &iniFileName, bool onlyClearable)
{
    TBigIniFile ini(iniFileName);
    ini.WriteBool(DealsSection, OnlyClearableKey, onlyClearable);
    ini.UpdateFile();
}

QString ReadLanguage(const QString &iniFileName, const QString &defaultName)
{
    return TBigIniFile(iniFileName).ReadString(OptionsSection, LanguageKey, defaultName);
}

QString Tidy(const QString &iniFileName)
{
    TBigIniFile ini(iniFileName);
    if (ini.SectionExists(PreferencesSection))
        ini.EraseSection(PreferencesSection);
    const QString styleFileName = ini.ReadString(OptionsSection, StyleFilenameKey, NativeStyleFile);
    ini.UpdateFile();
    return styleFileName;
}

QStringList ReadScoreRows(const QString &iniFileName)
{
    QStringList lines;
    TBigIniFile(iniFileName).ReadSectionValues(ScoreTableSection, lines);
    return lines;
}

void WriteScoreRows(const QString &iniFileName, const QList<std::pair<int, QString>> &rows)
{
    TBigIniFile ini(iniFileName);
    ini.EraseSection(ScoreTableSection);
    for (const auto &[slot, row] : rows)
        ini.WriteString(ScoreTableSection, QString::number(slot), row);
    ini.UpdateFile();
}

void MergeScoreRows(const QString &iniFileName, const TScoreRowsMerge &merge)
{
    TBigIniFile ini(iniFileName);
    ini.MergeOnUpdate([&](TBigIniFile &current) {
        QStringList lines;
        current.ReadSectionValues(ScoreTableSection, lines);
        const QList<std::pair<int, QString>> rows = merge(lines);
        current.EraseSection(ScoreTableSection);
        for (const auto &[slot, row] : rows)
            current.WriteString(ScoreTableSection, QString::number(slot), row);
    });
    ini.UpdateFile();
}

} // namespace Settings
