#pragma once

// Installed in front of the program's catalogues, it notes every text the
// program asks them for (from any thread: a build asks from its worker) and
// translates nothing, so the catalogues behind it still answer.

#include <QMutex>
#include <QMutexLocker>
#include <QPair>
#include <QSet>
#include <QString>
#include <QTranslator>

class LookupSpy : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (source && *source) {
            QMutexLocker locker(&m_mutex);
            m_lookups.insert({QString::fromUtf8(context), QString::fromUtf8(source)});
        }
        return QString();
    }
    bool isEmpty() const override { return false; }
    QSet<QPair<QString, QString>> lookups() const
    {
        QMutexLocker locker(&m_mutex);
        return m_lookups;
    }

private:
    mutable QMutex m_mutex;
    mutable QSet<QPair<QString, QString>> m_lookups;
};
