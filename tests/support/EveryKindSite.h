#pragma once

// A site made the way a user makes one, through the component kinds' own
// data classes and the real page files, then built by the real site build
// with the installation's runtime files, for tests that load it in a
// browser or show its pages on the canvas: two languages (English and
// French), a template with a banner and a menu with sub-menus, a footer
// page, a home page with every component kind (images with roll-over,
// shadow, rounded border and reflection, a button, a colour zone, a text
// with a blog, a search box and a form), a news page and a protected page.

#include "RuntimeSite.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class WebProject;

// Tests that only build and visit the site need not see the project's
// header: those that call the project include it themselves.
class EveryKindSite
{
    std::unique_ptr<WebProject> m_ownedProject; // first: `project` refers to it

public:
    // The page files (ids) and what the visitor reads in them.
    static constexpr const char *homePage = "home.wpml";
    static constexpr const char *newsPage = "news.wpml";
    static constexpr const char *membersPage = "members.wpml";
    static constexpr const char *templatePage = "main.wtml";
    static constexpr const char *footerPage = "footer.wpml";
    static constexpr const char *password = "opensesame";
    static constexpr const char *blogId = "guestbook";

    EveryKindSite();
    // The installation's data, runtime and catalogues, as a site of this
    // kind is made and built with (for a process that opens one made apart).
    static void useInstallation();
    ~EveryKindSite();

    EveryKindSite(const EveryKindSite &) = delete;
    EveryKindSite &operator=(const EveryKindSite &) = delete;

    WebProject &project;
    QString folder() const { return m_dir.path() + QLatin1Char('/'); }
    // Where the build writes the site.
    QString output() const { return folder() + QStringLiteral("$preview/"); }

    // The page files written and saved, as the editor saves them; false
    // with a message when a page could not be saved.
    bool makePages(QString *error);
    // A page of 'count' components (images with roll-over, buttons, colour
    // zones and texts in turn) on the template, for timing a heavy page.
    bool addCrowdedPage(const QString &id, int count, QString *error);
    // The whole site built as the publisher builds it, then the private
    // settings filled as the publication fills them (no database: SQLite;
    // the mail function given). The generated files' names.
    bool build(const RuntimeSite::PrivateSettings &settings, QStringList *generated, QString *error);
    // What the last build said in the publication's log, line by line.
    QStringList buildLog;
    // The site's private identifier as the build wrote it.
    QString identifier() const;

    // Component ids (their "unid") on the home page, by kind.
    QString imageId, reflectedImageId, buttonId, zoneId, textId, searchId, formId, menuId, bannerId, footerTextId;

private:
    QString writePicture(const QString &name, const QColor &colour, const QColor &spot);

    QTemporaryDir m_dir;
};
