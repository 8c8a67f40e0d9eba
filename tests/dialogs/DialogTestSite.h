#pragma once

// A small open site for tests that open the program's dialogs: a home page,
// a page and a master page in French and English. The tests lend it to the
// window they open the dialogs from.

#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"

#include <QTemporaryDir>

#include <memory>

struct DialogTestSite
{
    QTemporaryDir dir;
    WebProject project;

    DialogTestSite()
    {
        project.context().setFolder(dir.path() + "/");
        project.languages().setLanguageCodes({ "fr", "en" });
        for (const char *id : { "index.wpml", "p.wpml", "t.wtml" })
            project.addPage(std::make_unique<WebPageData>(&project, id))->save();
        project.context().setHomePage("index.wpml");
    }
    DialogTestSite(const DialogTestSite &) = delete;
    DialogTestSite &operator=(const DialogTestSite &) = delete;
    WebPageData *page() { return project.page("p.wpml", true); }
};
