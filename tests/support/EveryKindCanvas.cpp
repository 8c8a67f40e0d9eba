#include "EveryKindCanvas.h"

#include "EveryKindComponents.h"
#include "TestWaits.h"

#include "core/general/LongWorkPool.h"
#include "core/painting/LargeImageWork.h"
#include "model/component/WysiwygComponentData.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "wysiwyg/canvas/WysiwygComponent.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QThreadPool>

#include <algorithm>

EveryKindCanvas::EveryKindCanvas()
{
    const QStringList codes{QStringLiteral("en"), QStringLiteral("fr")};
    setLanguages(codes);
    language = codes.first();
    QDir().mkpath(project().context().imagesFolder());
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(QColor(40, 120, 200));
    picture.save(project().context().imagesFolder() + QLatin1String(photo));
    writePage(QLatin1String(secondPage), {}, QString(), true);
}

bool EveryKindCanvas::openPageWith(int count, const QStringList &only)
{
    {
        WebPageData page(&project(), QLatin1String(firstPage));
        page.multilanguageSupport().setEnabled(true);
        EveryKindComponents::addTo(&page, count, QLatin1String(photo), QLatin1String(secondPage),
                                   {QStringLiteral("en"), QStringLiteral("fr")}, only);
        if (!page.save())
            return false;
    }
    if (!project().openPage(QLatin1String(firstPage), false))
        return false;
    settle(&project());
    return true;
}

void EveryKindCanvas::settle(WebProject *site)
{
    // What comes back may start more work; rounds go on until a round
    // leaves none running. Each wait ends as soon as the work has.
    // Pictures are read and large images made in the site's own pool,
    // texts laid out in the pool of long work, Qt's pieces of fills in its
    // global pool.
    const QList<QThreadPool *> pools{QThreadPool::globalInstance(), longWorkPool(),
                                     imageWorkers(site)};
    const auto running = [&pools] {
        return std::any_of(pools.begin(), pools.end(), [](QThreadPool *pool) { return pool->activeThreadCount() > 0; });
    };
    for (int round = 0; round < 3 || (running() && round < 100); ++round) {
        for (QThreadPool *pool : pools) {
            // An idle pool is not waited for: a wait ends by taking down the
            // pool's threads, which its next work then starts again (the
            // canvas fuzzing settled three pools three times an input).
            if (pool->activeThreadCount() > 0 && !pool->waitForDone(PAVOLINE_TEST_WAIT_MS))
                qWarning("settle: background work still running after %d ms", PAVOLINE_TEST_WAIT_MS);
        }
        QCoreApplication::processEvents();
    }
}

QString EveryKindCanvas::stored(const WysiwygComponent *item)
{
    WysiwygComponentData *data = item ? const_cast<WysiwygComponent *>(item)->componentData() : nullptr;
    return data ? data->toXml(QStringLiteral("dump"), true) : QString();
}
