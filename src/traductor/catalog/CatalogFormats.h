#pragma once

#include <QByteArray>
#include <QString>

class MessageCatalog;

// The readers of the catalogue formats, reached through MessageCatalog::load,
// and the escaping helpers their writers share with tests.

bool loadTsFile(MessageCatalog &catalog, const QString &fileName);
bool loadXliffFile(MessageCatalog &catalog, const QString &fileName);

// Reports the first fatal error of a catalogue file: a message box in the
// program, standard error in command-line use. Returns the report's text.
QString reportCatalogParseError(qint64 line, qint64 column, const QString &message);

// The bytes of a text the readers store: Latin-1 when every character fits
// (so that "&#xNN;" references give back the byte NN), else null.
QByteArray latin1BytesOrNull(const QString &text);

QByteArray tsByteReference(int code);
QByteArray tsProtectXml(const QByteArray &bytes);
QByteArray tsText(const QByteArray &bytes, bool utf8);
