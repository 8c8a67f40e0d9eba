#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

// Loads the shop's product pictures for the canvas, scaled to fit a size with
// their proportions kept, from a zero-delay timer on the caller's thread.
// A new list replaces the one not yet worked through.
class MarketProductImageLoader : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QString key;
        QString path;
        QSize size;
    };

    explicit MarketProductImageLoader(QObject *parent = nullptr);

    void load(const QList<Request> &requests);
    void setActive(bool active) { m_active = active; }
    bool isActive() const { return m_active; }

signals:
    // Only for pictures that decode.
    void loaded(const QString &key, const QImage &image);
    void loadingFinished();

private:
    void work();

    QList<Request> m_requests;
    bool m_active = false;
    bool m_scheduled = false;
};
