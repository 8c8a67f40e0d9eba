#pragma once

#include <QFont>
#include <QHash>
#include <QMutex>
#include <QString>

#include <memory>

// Process-wide table of the fonts of rich-text formats: every format with the
// same font (same QFont::toString) holds the same font object. At most
// `capacity` fonts are kept for reuse; the least recently used ones are let go
// first, but a font is shared, so a format that still holds one keeps it alive,
// and a font in use is never let go (equal fonts stay shared).
class RichFontTable
{
public:
    using FontPtr = std::shared_ptr<const QFont>;
    static constexpr int capacity = 100;

    static RichFontTable &instance();

    // The shared font equal to font, added when missing.
    FontPtr intern(const QFont &font);
    // The shared font of a font text (QFont::toString), made with
    // QFont::fromString when missing.
    FontPtr lookup(const QString &key);

    int count() const;
    void clear();

private:
    struct Entry
    {
        FontPtr font;
        quint64 lastUse = 0;
    };

    FontPtr find(const QString &key);
    FontPtr insert(const QString &key, const QFont &font);
    void makeRoom();

    mutable QMutex m_mutex;
    QHash<QString, Entry> m_entries;
    quint64 m_clock = 0;
};
