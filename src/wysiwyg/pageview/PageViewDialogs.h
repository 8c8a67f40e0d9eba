#pragma once

#include "model/background/PageProperties.h"
#include "model/language/LanguageDependantDataList.h"

#include <QString>
#include <QStringList>

#include <memory>

class QWidget;
class WebPageData;

// The page dialogs the page view opens, which live on a floor above it: the
// page properties and the choice of the language whose texts are copied into
// the edited one. The dialogs' library installs the real ones at start-up;
// tests install their own. Without any, the commands do nothing (logged).
class PageViewDialogs
{
public:
    // What the page properties dialog edits, given in and read back.
    struct PageSettings
    {
        PageProperties properties;
        bool multilanguage = false;
        bool isProtected = false;
        LanguageDependantDataList languageData;
    };

    virtual ~PageViewDialogs() = default;

    // Opens the page properties on the named tab (empty: the first one);
    // true and settings updated when the user accepted.
    virtual bool editPageProperties(QWidget *parent, const QString &tab, WebPageData *page,
                                    const QString &language, PageSettings &settings) = 0;
    // Asks which language's texts go into targetLanguage; true with source
    // set when the user accepted.
    virtual bool chooseTransferSource(QWidget *parent, const QString &targetLanguage,
                                      const QStringList &languages, WebPageData *page, QString &source) = 0;

    // Replaces the installed dialogs (null removes them).
    static void install(std::unique_ptr<PageViewDialogs> dialogs);
    static PageViewDialogs *installed();
};
