/*
 * Converts a translation map to and from two-column CSV, key first and value second. Writing
 * builds the whole document in memory and hands it to the catalog file writer, while reading runs
 * a character-by-character state machine that inserts each finished record into the caller's map.
 * The reader accepts more than the writer produces: unquoted fields, extra columns, blank lines,
 * and LF, CR or CRLF endings.
 */
#include "traductor/exchange/CsvExchange.h"

#include "traductor/catalog/CatalogFileWriter.h"

#include <QStringList>

static QByteArray quotedCsvField(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    // Doubling inner quotes lets the parser tell them from the closing one: a"b is written as
    // "a""b".
    bytes.replace('"', "\"\"");
    return '"' + bytes + '"';
}

QByteArray csvExchangeDocument(const ExchangeMap &map)
{
    QByteArray out;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        out += quotedCsvField(it.key()) + ',' + quotedCsvField(it.value()) + '\n';
    return out;
}

// Entries are added to the map without clearing it first, and those inserted before an error stay
// there when this returns false. The error pointer may be null.
bool parseCsvExchange(const QByteArray &bytes, ExchangeMap &map, QString *error)
{
    const QString text = QString::fromUtf8(bytes);
    QStringList record;
    QString field;
    enum { FieldStart, Plain, Quoted, QuoteInQuoted, AfterRecordEnd } state = FieldStart;
    int line = 1;
    auto endRecord = [&]() {
        // Columns past the second are ignored, and records with one field or a blank key are
        // skipped. Trimming serves only this test, so the stored key keeps its spaces.
        if (record.size() >= 2 && !record.at(0).trimmed().isEmpty())
            map.insert(record.at(0), record.at(1));
        record.clear();
    };
    auto fail = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("Line %1: %2").arg(line).arg(why);
        return false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // Newlines inside quoted fields count too, so reported numbers match physical lines.
        if (ch == QLatin1Char('\n'))
            ++line;
        switch (state) {
        case FieldStart:
        case AfterRecordEnd:
            if (ch == QLatin1Char('"')) {
                state = Quoted;
            } else if (ch == QLatin1Char(',')) {
                record.append(QString());
                state = FieldStart;
            } else if (ch == QLatin1Char('\n') || ch == QLatin1Char('\r')) {
                // A comma just before the line end leaves one more empty field: "a," gives the key
                // a with an empty value.
                if (state == FieldStart && !record.isEmpty())
                    record.append(QString());
                // The LF of a CRLF pair arrives here with an empty record, which endRecord drops.
                if (ch == QLatin1Char('\n') || state == FieldStart) {
                    endRecord();
                    state = AfterRecordEnd;
                }
            } else {
                field += ch;
                state = Plain;
            }
            break;
        case Plain:
            if (ch == QLatin1Char(',')) {
                record.append(field);
                field.clear();
                state = FieldStart;
            } else if (ch == QLatin1Char('\n') || ch == QLatin1Char('\r')) {
                record.append(field);
                field.clear();
                endRecord();
                state = AfterRecordEnd;
            } else {
                field += ch;
            }
            break;
        case Quoted:
            if (ch == QLatin1Char('"'))
                state = QuoteInQuoted;
            else
                field += ch;
            break;
        case QuoteInQuoted:
            // A second quote is an escaped one and reopens the field; otherwise the previous quote
            // closed it.
            if (ch == QLatin1Char('"')) {
                field += ch;
                state = Quoted;
            } else if (ch == QLatin1Char(',')) {
                record.append(field);
                field.clear();
                state = FieldStart;
            } else if (ch == QLatin1Char('\n') || ch == QLatin1Char('\r')) {
                record.append(field);
                field.clear();
                endRecord();
                state = AfterRecordEnd;
            } else {
                return fail(QStringLiteral("text after a closing quote"));
            }
            break;
        }
    }
    switch (state) {
    case Quoted:
        return fail(QStringLiteral("a quoted field is not closed"));
    // The last record needs no trailing newline, so a pending field is flushed here.
    case Plain:
    case QuoteInQuoted:
        record.append(field);
        endRecord();
        break;
    case FieldStart:
        if (!record.isEmpty()) {
            record.append(QString());
            endRecord();
        }
        break;
    case AfterRecordEnd:
        break;
    }
    return true;
}

bool writeCsvExchangeFile(const QString &path, const ExchangeMap &map, QString *error)
{
    return writeCatalogFile(path, csvExchangeDocument(map), error);
}
