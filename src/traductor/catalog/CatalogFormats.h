#pragma once

#include <QByteArray>
#include <QString>

class MessageCatalog;

// The readers of the catalogue formats, reached through MessageCatalog::load,
// and the escaping helpers their writers share with tests.

bool loadTsFile(MessageCatalog &catalog, const QString &fileName);
bool loadXliffFile(MessageCatalog &catalog, const QString &fileName);

// The bytes of a catalogue file, once its nesting is known to be within the
// bound every XML document we read must keep; false, reported as a parse
// error, when it is not, and false without a report when the file cannot be
// opened.
bool readCatalogFile(MessageCatalog &catalog, const QString &fileName, QByteArray *bytes);

// Reports the first fatal error of a catalogue file: a message box in the
// program, standard error in command-line use. Returns the report's text.
QString reportCatalogParseError(qint64 line, qint64 column, const QString &message);

// The bytes of a text the readers store: Latin-1 when every character fits
// (so that "&#xNN;" references give back the byte NN), else null.
QByteArray latin1BytesOrNull(const QString &text);

QByteArray tsByteReference(int code);
QByteArray tsProtectXml(const QByteArray &bytes);
QByteArray tsText(const QByteArray &bytes, bool utf8);
