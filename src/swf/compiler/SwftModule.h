#pragma once

#include <QByteArray>

// The XSLT extension module of the front stylesheet: object ids, depths, the
// stack of symbolic-id maps and the glyph import, under one namespace URI.
namespace SwftModule {

extern const char *const kNamespace;

// Registers the module with the XSLT processor once per process.
void registerModule();

// UTF-8 to ISO-8859-1, stopping at the first character above U+00FF or the
// first malformed sequence.
QByteArray toLatin1(const QByteArray &utf8);

} // namespace SwftModule
