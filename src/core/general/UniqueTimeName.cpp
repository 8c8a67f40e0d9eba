#include "core/general/UniqueTimeName.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

struct TimeNameState
{
    QMutex mutex;
    std::function<QDateTime()> clock;
    quint64 last = 0;
    bool hasLast = false;
};

TimeNameState &state()
{
    static TimeNameState s;
    return s;
}

} // namespace

QString timeNameOf(const QDateTime &moment)
{
    // Built field by field: Qt 6's "z" writes the fraction of the second
    // (45 ms as "045"), not the milliseconds without leading zeros.
    const QDate d = moment.date();
    const QTime t = moment.time();
    const QString s = QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0'))
        + QString::number(d.month()) + QString::number(d.day())
        + QString::number(t.hour()) + QString::number(t.minute())
        + QString::number(t.second()) + QString::number(t.msec());
    const qsizetype half = s.size() / 2;
    const quint64 first = s.left(half).toULongLong();
    const quint64 second = s.mid(half).toULongLong();
    return QString::number(first, 36) + QString::number(second, 36);
}

QString uniqueTimeName()
{
    TimeNameState &st = state();
    QMutexLocker lock(&st.mutex);
    const QDateTime now = st.clock ? st.clock() : QDateTime::currentDateTime();
    const QString candidate = timeNameOf(now);
    bool ok = false;
    quint64 value = candidate.toULongLong(&ok, 36);
    // Twelve base-36 digits at most, so the value always fits; a token not
    // above the last one is replaced by the next number.
    if (!ok || (st.hasLast && value <= st.last)) {
        value = st.hasLast ? st.last + 1 : 0;
        st.last = value;
        st.hasLast = true;
        return QString::number(value, 36);
    }
    st.last = value;
    st.hasLast = true;
    return candidate;
}

void setUniqueTimeNameClock(std::function<QDateTime()> clock)
{
    TimeNameState &st = state();
    QMutexLocker lock(&st.mutex);
    st.clock = std::move(clock);
    st.last = 0;
    st.hasLast = false;
}
