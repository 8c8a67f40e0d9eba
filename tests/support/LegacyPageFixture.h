#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// Writes page files of the previous page format literally, for tests of their
// conversion: no class of the program writes that format, so fixtures are put
// together from the element keys the format uses.
//
//   using F = LegacyPageFixture;
//   const QString image = F::component("WebCompImageData",
//       F::rect(10, 20, 200, 100) + F::background(5)
//       + F::languageList({F::record("LanguageDependantDataImage", F::value("lang", "en")
//                                                                   + F::value("toolip", "Hi"))})
//       + F::value("freezed_ratio", "false"));
//   F::writePage(path, {image});
//
// Element texts are returned as they go into the file; values are escaped.
// Page files of end-to-end tests: tests/legacy/fixtures/components/ holds one
// file per case named "<Class>-<case>.xml", each holding one "OBJECT" element.
namespace LegacyPageFixture {

// <key val="value"/>, value escaped for an attribute.
QString value(const QString &key, const QString &value);
QString value(const QString &key, int value);
// <rect x=".." y=".." width=".." height=".."/>.
QString rect(qint64 x, qint64 y, qint64 width, qint64 height);
// <z_index val=".."/>.
QString zIndex(int z);
// <hidden_lang><OBJECT val="code"/>...</hidden_lang>.
QString hiddenLanguages(const QStringList &codes);
// <bg_properties> with "border_size" and the other given keys inside (raw XML).
QString background(int borderSize, const QString &moreInnerXml = QString());
// <unid val=".."/>.
QString unid(const QString &id);
// <data_depend_lang> holding the records (raw XML, each from record()).
QString languageList(const QStringList &records);
// <OBJECT type="className">innerXml</OBJECT>: a per-language record.
QString record(const QString &className, const QString &innerXml);
// <OBJECT type="className">innerXml</OBJECT>: a component of the page.
QString component(const QString &className, const QString &innerXml);
// <key>innerXml</key>.
QString element(const QString &key, const QString &innerXml);

// A whole "web_page" file holding the components in order, after the raw XML
// of pageInnerXml (other page fields), with its "version" (the previous format
// wrote 1.x; written only when version is not empty).
QByteArray page(const QStringList &components, const QString &pageInnerXml = QString(),
                 const QString &version = QStringLiteral("1.5"));
// Writes page() to path (folders made); false when it could not be written.
bool writePage(const QString &path, const QStringList &components,
               const QString &pageInnerXml = QString(), const QString &version = QStringLiteral("1.5"));

// The end-to-end fixtures of folder (tests/legacy/fixtures/components):
// file base name ("<Class>-<case>") to the "OBJECT" element it holds, trimmed.
QMap<QString, QString> fixtureComponents(const QString &folder);
// The class a fixture file is named after: the part before the first "-".
QString fixtureClass(const QString &baseName);

} // namespace LegacyPageFixture
