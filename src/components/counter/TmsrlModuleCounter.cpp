/*
 * Shows a counter on the canvas and fetches its sample image. reload() and a change of look lead
 * to refreshSnapshot(), which loads the host's definition, builds the preview address and starts
 * the download; finishedTransfert() decodes the answer, stores the image and asks for a repaint,
 * and paint() draws it. m_pending marks a running download whose answer is out of date, and
 * m_retryScheduled keeps a single timer under way for the request that follows it.
 */
#include "components/counter/TmsrlModuleCounter.h"

#include "components/counter/TmsrlDataCounter.h"
#include "core/net/AsyncUrlDownload.h"
#include "project/core/WebProject.h"
#include "project/publication/PublicationProfile.h"
#include "wysiwyg/canvas/WysiwygComponent.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QTimer>

TmsrlModuleCounter::TmsrlModuleCounter()
    : m_downloader(new AsyncUrlDownload(this))
{
    connect(m_downloader, &AsyncUrlDownload::downloadFinished, this, &TmsrlModuleCounter::finishedTransfert);
    // A service that answers with more than a sample image is not read to the end.
    connect(m_downloader, &AsyncUrlDownload::dataReadProgress, this, [this](int done, int total) {
        // Both figures are tested: an announced total over the limit stops the download at once,
        // and the count of bytes received catches an answer that announces none or too little.
        if ((done > maximumAnswerSize || total > maximumAnswerSize) && m_downloader)
            m_downloader->abort();
    });
}

TmsrlDataCounter *TmsrlModuleCounter::counterData() const
{
    return dynamic_cast<TmsrlDataCounter *>(componentData());
}

void TmsrlModuleCounter::reload(bool newComponent)
{
    TmsrlDataCounter *counter = counterData();
    // A new counter gets its defaults before the base class reloads and the sample is asked, so
    // both already see the 130 x 30 size and look "A".
    if (newComponent && counter) {
        counter->setSize(QSize(130, 30));
        counter->aspect().setCode(QStringLiteral("A"));
        counter->background().setColor(QColor(0, 0, 0, 255));
    }
    TmsrlModuleGeneric::reload(newComponent);
    refreshSnapshot();
}

void TmsrlModuleCounter::onDataChanged(const QString &previous)
{
    TmsrlModuleGeneric::onDataChanged(previous);
    const TmsrlDataCounter *counter = counterData();
    if (!counter)
        return;
    if (item()) {
        // Leaves at least one pixel inside the borders: a border of 3 gives a minimum side of 2 *
        // 3 + 1 = 7.
        const int side = 2 * counter->background().borderSize() + 1;
        item()->setMinimumSize(QSize(side, side));
    }
    if (previous.isEmpty())
        return;
    // The earlier state arrives as XML and is read into a temporary counter. Only a different look
    // code asks for a new sample, so moving, resizing or recolouring causes no download.
    TmsrlDataCounter old;
    if (old.fromXml(previous, QStringLiteral("dump")) && old.aspect().code() != counter->aspect().code())
        refreshSnapshot();
}

void TmsrlModuleCounter::refreshSnapshot()
{
    // Cleared first because this may be the timer's own call; a later answer can then schedule
    // another retry.
    m_retryScheduled = false;
    // The host is that of the profile the item's site is open under, as it
    // stands now: a profile edited since gives its new host's counters.
    const WebProject *project = site();
    const PublicationProfile profile = PublicationProfile::of(project ? project->userSettings().get() : nullptr);
    CounterPluginDefinition::loadForHost(profile.hostCode(), &m_definition);
    const TmsrlDataCounter *counter = counterData();
    if (!m_definition.isValid() || !counter) {
        if (item())
            item()->setToolTip(tr("Your current host doesn't support visit counter"));
        return;
    }
    m_pending = false;
    // The old sample is dropped before the new one is asked, so paint() shows the icon meanwhile
    // and not a look that is no longer chosen.
    m_snapshot = QImage();
    m_snapshotUrl = QUrl(m_definition.counterUrl(true, counter->aspect(), profile, 1));
    if (!m_downloader)
        return;
    if (m_downloader->isDownloading())
        m_pending = true;
    else
        m_downloader->start(m_snapshotUrl);
}

void TmsrlModuleCounter::finishedTransfert(bool result, const QByteArray &datas)
{
    // The answer belongs to an earlier request. The pending mark stays set until refreshSnapshot()
    // clears it, and the look is read only then, so several quick changes end in one request for
    // the latest.
    if (m_pending) {
        if (!m_retryScheduled) {
            m_retryScheduled = true;
            QTimer::singleShot(100, this, &TmsrlModuleCounter::refreshSnapshot);
        }
        return;
    }
    if (!result || datas.size() > maximumAnswerSize)
        return;
    QBuffer buffer;
    buffer.setData(datas);
    // The buffer is not opened here: QImageReader opens a closed device for reading itself.
    QImageReader reader(&buffer);
    const QImage image = reader.read();
    TmsrlDataCounter *counter = counterData();
    if (image.isNull() || !counter)
        return;
    if (image.height() != counter->aspect().imageHeight())
        counter->aspect().setImageHeight(image.height());
    m_snapshot = image;
    repaintComponent();
}

void TmsrlModuleCounter::paint(QPainter *painter)
{
    const TmsrlDataCounter *counter = counterData();
    if (!painter || !counter)
        return;
    const QSize size = counter->geometry().size;
    // Example: 130 x 30 with a border of 2 and corners of 3 gives an inset of 5, so the image
    // fills 120 x 20 from 5, 5 and is stretched to it without keeping its proportions.
    const int inset = counter->background().borderSize() + counter->background().cornerSize();
    const int left = inset;
    const int top = inset;
    const int right = size.width() - 1 - inset;
    const int bottom = size.height() - 1 - inset;
    // Painted before the size test, so a counter too small for an image still shows its
    // background.
    paintBackground(painter);
    if (left > right || top > bottom)
        return;
    const QRect inner(left, top, right - left + 1, bottom - top + 1);
    if (m_snapshot.isNull())
        paintComponentIcon(painter, inner, QString());
    else
        painter->drawImage(inner, m_snapshot);
}

QStringList TmsrlModuleCounter::sheetNames() const
{
    return {QStringLiteral("InspectorCounter_general"), QStringLiteral("InspectorBackground"),
            QStringLiteral("InspectorGeometry")};
}

QString TmsrlModuleCounter::title() const
{
    return tr("Counter properties");
}

#include "moc_TmsrlModuleCounter.cpp"
