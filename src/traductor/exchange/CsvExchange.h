#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// Exchange files of a language pair: one line per source-language text and
// its translation, two quoted fields, UTF-8 without byte order mark, line
// feeds, lines in the order of the source texts' UTF-16 code units.
using ExchangeMap = QMap<QString, QString>;

// The file's bytes: quotes inside a field are doubled, line breaks kept.
QByteArray csvExchangeDocument(const ExchangeMap &map);

// Reads quoted or plain fields: commas, doubled quotes and line breaks inside
// quotes, "\n" or "\r\n" line ends, a last line without line end. A record of
// two fields or more gives its first field as key (a key seen twice keeps the
// last value); others, and records with a blank key, are ignored. False with
// *error set for text that is not CSV (a quote left open, text after a
// closing quote).
bool parseCsvExchange(const QByteArray &bytes, ExchangeMap &map, QString *error);

// Writes the document atomically; false with *error set on any failure.
bool writeCsvExchangeFile(const QString &path, const ExchangeMap &map, QString *error);
