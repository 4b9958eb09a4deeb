// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// An ordered list of named entries, each a list of text lines. Names are unique within a
// holder, compared without regard to the case of ASCII letters.
class TJvMultiStringHolder {
public:
    struct TEntry {
        QString Name;
        QStringList Strings;
    };

    // Appends an entry; its name is trimmed of surrounding blanks. A name that an entry
    // already bears raises MorvaneError("String list does not allow duplicates").
    void Add(const QString &name, const QStringList &strings);

    const QList<TEntry> &MultipleStrings() const { return FEntries; }

    // The lines of the first entry of that name; raises MorvaneError naming it when there is
    // none.
    const QStringList &StringsByName(const QString &name) const;

private:
    const TEntry *FindByName(const QString &name) const;

    QList<TEntry> FEntries;
};

// The program's fixed texts, grouped by kind and looked up by entry name. Each lookup
// searches its own table only and raises MorvaneError for a name the table does not hold.
class TLanguageDataModule {
public:
    TLanguageDataModule();

    QString GetYesOrNo(const QString &Name) const;
    QString GetMessage(const QString &Name) const;
    QString GetErrorMessage(const QString &Name) const;
    QString GetWarningMessage(const QString &Name) const;
    QString GetFileTypes(const QString &Name) const;
    QString GetConstant(const QString &Name) const;
    // GetConstant's text in a new zero-terminated buffer.
    std::unique_ptr<char16_t[]> GetPConstant(const QString &Name) const;

    TJvMultiStringHolder YesOrNoMultiStringHolder;
    TJvMultiStringHolder MessageMultiStringHolder;
    TJvMultiStringHolder ErrorMessageMultiStringHolder;
    TJvMultiStringHolder WarningMessageMultiStringHolder;
    TJvMultiStringHolder ConstantMultiStringHolder;
    TJvMultiStringHolder FileTypesMultiStringHolder;
};

// The one instance, filled when the program starts and never changed.
extern const TLanguageDataModule LanguageDataModule;
