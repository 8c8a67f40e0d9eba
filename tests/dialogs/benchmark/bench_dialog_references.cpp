// Growth of the references viewer with the size of the site: looking up the
// pages that use a master page, then removing the references from every page
// and saving those that changed. Sizes 20 and 200 by default (more with
// PAVOLINE_FULL_BENCHMARKS set).

#include "BenchmarkSizes.h"
#include "dialogs/references/ReferenceViewerControl.h"
#include "model/index/ElementReference.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "FileFixture.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

class BenchDialogReferences : public QObject
{
    Q_OBJECT
private slots:
    void lookupAndRemoval_data();
    void lookupAndRemoval();
};

void BenchDialogReferences::lookupAndRemoval_data()
{
    QTest::addColumn<int>("pages");
    QTest::newRow("20 pages") << 20;
    QTest::newRow("200 pages") << 200;
    if (fullBenchmarks())
        QTest::newRow("2000 pages") << 2000;
}

void BenchDialogReferences::lookupAndRemoval()
{
    QFETCH(int, pages);
    QTemporaryDir dir;
    FileFixture::writeFile(dir.path() + "/web_project.xml", "<web_project/>");
    WebProject project;
    QVERIFY(project.open(dir.path() + "/", true));
    project.addPage(std::make_unique<WebPageData>(&project, "t.wtml"))->save();
    for (int i = 0; i < pages; ++i) {
        auto page = std::make_unique<WebPageData>(&project, QString("p%1.wpml").arg(i));
        // Every other page is built on the master page.
        if (i % 2 == 0)
            page->pageProperties().setTemplateName("t.wtml");
        project.addPage(std::move(page))->save();
    }
    project.updateReferences(false);
    ElementReference element("t.wtml");
    QBENCHMARK_ONCE {
        ReferenceViewerControl dialog(nullptr, &project, 1, &element);
        QCOMPARE(dialog.referencingIds().size(), pages / 2);
        dialog.onDeleteReferences();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
}

QTEST_MAIN(BenchDialogReferences)
#include "bench_dialog_references.moc"
