#pragma once

#include "components/counter/CounterPluginDefinition.h"
#include "core/net/AsyncUrlDownload.h"
#include "wysiwyg/module/TmsrlModuleGeneric.h"

#include <QImage>
#include <QPointer>
#include <QUrl>

class TmsrlDataCounter;

// The canvas side of a visit counter: its background and a sample image of
// the chosen look, downloaded from the host's counter service; the kind's icon
// until one arrives, or when the host offers no counter.
//
// One download at a time: a change asked while one runs waits for it, its
// answer is dropped and the sample of the latest look is asked 100 ms later.
// Answers over 1 MB and answers that are no image are ignored.
class TmsrlModuleCounter : public TmsrlModuleGeneric
{
    Q_OBJECT
public:
    TmsrlModuleCounter();

    static constexpr int maximumAnswerSize = 1024 * 1024;

    TmsrlDataCounter *counterData() const;
    // The definition of the site's host, loaded again at each sample asked.
    const CounterPluginDefinition &definition() const { return m_definition; }
    QImage snapshot() const { return m_snapshot; }
    QUrl snapshotUrl() const { return m_snapshotUrl; }
    AsyncUrlDownload *downloader() const { return m_downloader; }

    void reload(bool newComponent) override;
    void onDataChanged(const QString &previous) override;
    bool applyPropertyChange(QObject *, WysiwygComponentData *, WysiwygComponentData *) override
    {
        return false;
    }
    void paint(QPainter *painter) override;
    QStringList sheetNames() const override;
    QString title() const override;

protected slots:
    void refreshSnapshot();
    void finishedTransfert(bool result, const QByteArray &datas);

private:
    QPointer<AsyncUrlDownload> m_downloader;
    bool m_pending = false;
    bool m_retryScheduled = false;
    QUrl m_snapshotUrl;
    QImage m_snapshot;
    CounterPluginDefinition m_definition;
};
