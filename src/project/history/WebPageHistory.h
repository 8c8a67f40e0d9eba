#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// The pages the user opened, for the back and forward commands: at most ten
// ids, oldest first, with no two equal neighbours.
class WebPageHistory : public QObject
{
    Q_OBJECT
public:
    explicit WebPageHistory(QObject *parent = nullptr);

    bool canGoBack() const;
    bool canGoForward() const;
    // The id reached, or "" (and nothing emitted) when the step is impossible.
    QString goPrev();
    QString goNext();
    void clear();
    void refreshState();

    QStringList entries() const { return m_entries; }
    int position() const { return m_position; }
    int maximumSize() const { return m_maximumSize; }

signals:
    void enabledPrev(bool enabled);
    void enabledNext(bool enabled);
    void changed(QString idPrev, QString idNext);

public slots:
    void add(QString idPage);
    // Removes every entry of the page; the id current afterwards, or "".
    QString delete_page(QString idPage);

private:
    // Removes equal neighbours; with a position, keeps it on the same entry.
    static void collapse(QStringList &entries, int *position);

    int m_maximumSize = 10;
    QStringList m_entries;
    int m_position = -1;
};
