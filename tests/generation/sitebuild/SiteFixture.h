#pragma once

// A small site in a temporary folder for tests of the site build: pages
// with probe components (a picture and a link each), optionally two
// languages, a template, a footer page, a protected page and a user file,
// built into the site's "$preview/" with the output folder's state loaded
// and saved as the publisher does.

#include "model/sync/WebSiteSynchronizationStatus.h"
#include "project/core/WebProject.h"

#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class ProjectGeneration;
class TmsrlDataBuildProbe;
class WebPageData;

struct BuildRun
{
    QStringList console;
    QStringList generatedFiles;
    // What the build told about the site as a whole.
    QStringList notices;
    bool built = false;
    qint64 siteSize = 0;
    // The names of the build's resource lines.
    QStringList rebuilt() const;
    QString summary() const;
};

class SiteFixture
{
public:
    struct Options
    {
        bool multilingual = false;
        bool withTemplate = false;
        bool withFooter = false;
        bool withProtectedPage = false;
        bool flash = false;
        int pages = 2;
        int componentsPerPage = 1;
        QString internetAddress = QStringLiteral("http://www.example.com/");
    };

    explicit SiteFixture(const Options &options);
    ~SiteFixture();

    WebProject project;
    QString folder() const { return m_dir.path() + QLatin1Char('/'); }
    QString output() const { return folder() + QStringLiteral("$preview/"); }
    QString pageId(int index) const;
    WebPageData *page(int index);
    TmsrlDataBuildProbe *probe(int page, int component = 0);
    // Saves an edited page (new stamps).
    void touchPage(int index);
    void setInternetAddress(const QString &address) { m_options.internetAddress = address; }

    // One build as the publisher runs it (state loaded, two phases, state
    // saved), asked with the program's preferences of now. worker: the
    // second phase runs in a worker thread. meanwhile runs once the build
    // was asked, before its second phase.
    BuildRun build(bool worker = false, bool stopAtFirstPage = false, const std::function<void()> &meanwhile = {});

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_runtime;
    Options m_options;
};
