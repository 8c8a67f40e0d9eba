// Opening a site, from MainWindow::openSite to the first page shown, through
// the loader dialog and its thread, for sites of 20, 100 and 200 pages of ten
// components each.

#include "ScriptedAnswerer.h"
#include "TestComponentKind.h"

#include "app/mainwindow/MainWindow.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

class BenchSiteOpening : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void openSite_data();
    void openSite();

private:
    QString makeSite(int pages);
    QTemporaryDir m_data;
    std::unique_ptr<MainWindow> m_window;
};

QString BenchSiteOpening::makeSite(int pages)
{
    const QString folder = m_data.path() + QStringLiteral("/bench%1/").arg(pages);
    WebProject::createFolders(folder);
    WebProject project;
    WebProject::setCurrent(&project);
    if (!project.open(folder, true))
        return QString();
    QStringList ids;
    for (int i = 0; i < pages; ++i)
        ids << project.createPage(false, false);
    for (int i = 0; i < pages; ++i) {
        WebPageData *page = project.page(ids.at(i), true);
        for (int c = 0; c < 10; ++c) {
            auto box = std::make_unique<TmsrlDataTestBox>();
            box->geometry().pos = QPoint(10 + 30 * c, 20);
            box->setSize(QSize(100, 40));
            page->addComponent(std::move(box));
        }
        project.savePage(ids.at(i));
    }
    project.context().setHomePage(ids.first());
    project.save();
    project.closeProject(0);
    WebProject::setCurrent(m_window ? m_window->project() : nullptr);
    return folder;
}

void BenchSiteOpening::initTestCase()
{
    ApplicationSettings::setCustomDataFolder(m_data.path());
    m_window = std::make_unique<MainWindow>();
}

void BenchSiteOpening::openSite_data()
{
    QTest::addColumn<QString>("folder");
    for (int pages : {20, 100, 200})
        QTest::newRow(qPrintable(QStringLiteral("%1 pages").arg(pages))) << makeSite(pages);
    WebProject::setCurrent(m_window->project());
}

void BenchSiteOpening::openSite()
{
    QFETCH(QString, folder);
    QVERIFY(!folder.isEmpty());
    ScriptedAnswerer answers;
    QBENCHMARK {
        QVERIFY(m_window->openSite(folder, false, false));
        QVERIFY(!m_window->project()->currentPageId().isEmpty());
    }
}

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    QApplication app(argc, argv);
    app.setOrganizationName("PavolineTests");
    app.setApplicationName("Pavoline");
    BenchSiteOpening bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_site_opening.moc"
