#include "FileSizeLimit.h"

#include "project/core/PageCache.h"
#include "project/core/PageSaveWork.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"

#include <QtTest>

#include <thread>
#include <vector>

namespace {

std::shared_ptr<WebPageData> newPage(const QString &id)
{
    return std::make_shared<WebPageData>(id);
}

} // namespace

class TestProjectPageCache : public QObject
{
    Q_OBJECT

private slots:
    void leastRecentlyUsedGoesFirst()
    {
        PageCache cache(2);
        cache.insert("a", newPage("a"));
        cache.insert("b", newPage("b"));
        QVERIFY(cache.object("a")); // a is now the most recently used
        cache.insert("c", newPage("c"));
        QCOMPARE(cache.keys(), QStringList({"c", "a"}));
        QVERIFY(!cache.object("b"));
    }

    void heldPagesAreNeverEvicted()
    {
        PageCache cache(2);
        const std::weak_ptr<WebPageData> dropped = [&] {
            auto page = newPage("old");
            cache.insert("old", page);
            return std::weak_ptr<WebPageData>(page);
        }();
        const std::shared_ptr<WebPageData> held = newPage("held");
        cache.insert("held", held);
        cache.object("old"); // most recent, yet nobody holds it
        cache.insert("new", newPage("new"));
        QCOMPARE(cache.count(), 2);
        QVERIFY(dropped.expired());
        QCOMPARE(cache.object("held"), held);

        // Over the maximum while everything is held: the cache grows instead.
        const std::shared_ptr<WebPageData> other = cache.object("new");
        cache.insert("more", newPage("more"));
        QCOMPARE(cache.count(), 3);
        QVERIFY(cache.contains("held") && cache.contains("new") && cache.contains("more"));
    }

    void removedPageLivesWhileHeld()
    {
        PageCache cache;
        std::shared_ptr<WebPageData> held = newPage("a");
        const std::weak_ptr<WebPageData> watch = held;
        cache.insert("a", held);
        QVERIFY(cache.remove("a"));
        QVERIFY(!cache.remove("a"));
        QCOMPARE(held->id(), QStringLiteral("a"));
        held.reset();
        QVERIFY(watch.expired());
    }

    void insertReplacesAnEntryOfTheSameId()
    {
        PageCache cache;
        const std::weak_ptr<WebPageData> first = [&] {
            auto page = newPage("a");
            cache.insert("a", page);
            return std::weak_ptr<WebPageData>(page);
        }();
        const std::shared_ptr<WebPageData> second = newPage("a");
        cache.insert("a", second);
        QVERIFY(first.expired());
        QCOMPARE(cache.count(), 1);
        QCOMPARE(cache.object("a"), second);
        cache.clear();
        QCOMPARE(cache.count(), 0);
    }

    // A page whose edits are only in memory (its save failed, or its write
    // is still under way) is never let go of: read again, it would come back
    // without them. Once its file holds them, it goes as any other.
    void pagesHoldingWhatTheirFileLacksStay_data()
    {
        QTest::addColumn<bool>("failedSave");
        QTest::newRow("its last save failed") << true;
        QTest::newRow("its write is under way") << false;
    }

    void pagesHoldingWhatTheirFileLacksStay()
    {
        QFETCH(bool, failedSave);
        QTemporaryDir folder;
        WebProject project;
        QVERIFY(project.open(folder.path() + "/site/", true));
        project.addPage(std::make_unique<WebPageData>(&project, "a.wpml"));
        QVERIFY(project.savePage(QStringLiteral("a.wpml")));
        project.pageCache().setMaxCost(1);

        std::shared_ptr<PageSaveWork> work;
        {
            const std::shared_ptr<WebPageData> page = project.sharedPage("a.wpml");
            page->pageProperties().setCustomPageName("edited");
            if (failedSave) {
                const FileSizeLimit full(64);
                QVERIFY(!page->save());
            } else {
                work = page->beginSave();
                QVERIFY(work);
            }
        }
        // Nobody holds it, and the cache is over its maximum.
        project.addPage(std::make_unique<WebPageData>(&project, "b.wpml"));
        std::shared_ptr<WebPageData> kept = project.pageCache().object("a.wpml");
        QVERIFY(kept);
        QCOMPARE(kept->pageProperties().customPageName(), QStringLiteral("edited"));

        if (failedSave)
            QVERIFY(kept->save());
        else
            kept->endWrite(true);
        QVERIFY(!kept->holdsUnwrittenState());
        work.reset();
        kept.reset();
        // Its file holds it all now: the next page in lets it go.
        project.addPage(std::make_unique<WebPageData>(&project, "c.wpml"));
        QVERIFY(!project.pageCache().contains("a.wpml"));
        QVERIFY(project.closeProject(0));
    }

    // The site loader's thread fills the cache while the interface asks it
    // for pages: both end with one object per id, and the cache stays whole.
    void concurrentReadersShareOnePagePerId()
    {
        PageCache cache(64);
        constexpr int ids = 200;
        std::vector<std::shared_ptr<WebPageData>> loaded(ids), asked(ids);
        std::thread loader([&] {
            for (int i = 0; i < ids; ++i)
                loaded[i] = cache.insertIfAbsent(QString::number(i), newPage(QString::number(i)));
        });
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < ids; ++i) {
                const QString id = QString::number(i);
                if (std::shared_ptr<WebPageData> page = cache.object(id))
                    asked[i] = page;
                else
                    asked[i] = cache.insertIfAbsent(id, newPage(id));
                cache.keys();
            }
        }
        loader.join();
        // Every page is held, so none was evicted: whoever read an id first,
        // both sides hold its one object.
        for (int i = 0; i < ids; ++i) {
            QVERIFY(loaded[i]);
            QCOMPARE(loaded[i]->id(), QString::number(i));
            QCOMPARE(asked[i], loaded[i]);
            QCOMPARE(cache.object(QString::number(i)), loaded[i]);
        }
        QCOMPARE(cache.count(), ids);
        QCOMPARE(cache.keys().size(), cache.count());
        cache.clear();
        QCOMPARE(cache.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestProjectPageCache)
#include "test_project_pagecache.moc"
