#pragma once

#include <QByteArray>
#include <QString>

// The text of a markup text run (Latin-1 bytes) with its entities decoded:
// "&#N;" and "&nbsp;" (decodeHtmlEntities' rules over the run's characters).
QString decodeMarkupEntities(const QByteArray &run);
