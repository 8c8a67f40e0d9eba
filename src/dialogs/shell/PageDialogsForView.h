#pragma once

#include "wysiwyg/pageview/PageViewDialogs.h"

// The page properties and language transfer dialogs as the page view opens
// them; registerDialogs() installs them.
class PageDialogsForView final : public PageViewDialogs
{
public:
    bool editPageProperties(QWidget *parent, const QString &tab, WebPageData *page, const QString &language,
                            PageSettings &settings) override;
    bool chooseTransferSource(QWidget *parent, const QString &targetLanguage, const QStringList &languages,
                              WebPageData *page, QString &source) override;
};
