/*
 * Finds the visit counter definition of one host and builds counter addresses from it.
 * loadForHost() decrypts the definitions file, parses it as XML and lets the property list fill
 * the caller's object. After that, counterUrl() chooses the preview or publication template and
 * expandPlaceholders() puts in the values.
 */
#include "components/counter/CounterPluginDefinition.h"

#include "core/xml/XmlDocumentReading.h"
#include "components/counter/CounterAspect.h"
#include "components/counter/CounterPluginProperties.h"
#include "core/crypto/Rijndael.h"
#include "core/installation/InstallationData.h"
#include "project/publication/PublicationProfile.h"
#include "project/settings/ApplicationSettings.h"

#include <QDomDocument>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

void CounterPluginDefinition::clear()
{
    m_code.clear();
    m_aspects.clear();
    m_previewTemplate.clear();
    m_publicationTemplate.clear();
}

QString CounterPluginDefinition::definitionsPath()
{
    // Resolved in the installation as the other product files are: the
    // program may have been started from any working folder.
    return InstallationData::path(ApplicationSettings::productsFolder()) + QStringLiteral("visit_counter.custom");
}

QByteArray CounterPluginDefinition::cipherKey()
{
    // Fourteen characters; the cipher pads them with its filler.
    return QByteArrayLiteral("Pv.counter#k14");
}

bool CounterPluginDefinition::loadForHost(const QString &hostCode, CounterPluginDefinition *definition)
{
    return loadForHost(definitionsPath(), hostCode, definition);
}

bool CounterPluginDefinition::loadForHost(const QString &path, const QString &hostCode,
                                          CounterPluginDefinition *definition)
{
    if (!definition)
        return false;
    // Clearing first means that an early failure leaves an empty definition, not the previous
    // host's.
    definition->clear();
    const QFileInfo info(path);
    // The size is checked before decryption because the whole content is then held in memory.
    if (!info.isFile() || info.size() > maximumFileSize)
        return false;
    Rijndael cipher(cipherKey());
    QByteArray bytes = cipher.decryptFileToBytes(path);
    // Text ends at the first zero byte; what follows it would make the XML parse fail.
    const qsizetype end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    QDomDocument document;
    // Latin-1 gives every byte a character, so this conversion cannot fail.
    if (!XmlDocumentReading::parse(QString::fromLatin1(bytes), document))
        return false;
    CounterPluginProperties properties;
    if (!properties.readDocument(document, QStringLiteral("plugin_definition")))
        return false;
    return properties.find(hostCode, definition);
}

QString CounterPluginDefinition::counterUrl(bool forPreview, const CounterAspect &aspect,
                                            const PublicationProfile &profile, int siteNumber) const
{
    return expandPlaceholders(forPreview ? m_previewTemplate : m_publicationTemplate, aspect, profile,
                              siteNumber);
}

// Goes through the template once, copying the text between placeholders unchanged. Inserted values
// are not searched again, and a placeholder with an unknown name stays as it is.
QString CounterPluginDefinition::expandPlaceholders(const QString &urlTemplate, const CounterAspect &aspect,
                                                    const PublicationProfile &profile, int siteNumber)
{
    static const QRegularExpression placeholder(QStringLiteral(
        "\\(\\$(counter_aspect|counter_border_size|login|key_site|custom_path)\\)"));
    // Characters in keep are left as they are. Look code and login keep none of the delimiters, so
    // "/" becomes "%2F"; the site address keeps them so that it still works as an address, and
    // keeps "%" so that existing escapes are not encoded twice.
    auto encoded = [](const QString &value, const QByteArray &keep = QByteArray()) {
        return QString::fromLatin1(QUrl::toPercentEncoding(value, keep));
    };
    QString result;
    // Marks the end of the template text already handled. For "a($login)b" the first step copies
    // "a", copied becomes 9, and the "b" is added after the loop.
    qsizetype copied = 0;
    for (auto it = placeholder.globalMatch(urlTemplate); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(urlTemplate).mid(copied, match.capturedStart() - copied);
        // The site number counts from 0 and is written from 1, so 0 gives "site1" for key_site.
        const QString name = match.captured(1);
        if (name == QLatin1String("counter_aspect"))
            result += encoded(aspect.code());
        else if (name == QLatin1String("counter_border_size"))
            result += QLatin1Char('0');
        else if (name == QLatin1String("login"))
            result += encoded(profile.accountLogin());
        else if (name == QLatin1String("key_site"))
            result += QStringLiteral("site") + QString::number(siteNumber + 1);
        else
            result += encoded(profile.internetAddress(), QByteArrayLiteral(":/?#[]@!$&'()*+,;=%~"));
        copied = match.capturedEnd();
    }
    result += QStringView(urlTemplate).mid(copied);
    return result;
}

// clear() resets these same four fields, so a field added here belongs there too.
void CounterPluginDefinition::map(XmlMappingContext &ctx)
{
    mapString(ctx, QStringLiteral("fai_code"), m_code);
    mapStringList(ctx, QStringLiteral("aspect_list"), m_aspects);
    mapString(ctx, QStringLiteral("url_counter_preview"), m_previewTemplate);
    mapString(ctx, QStringLiteral("url_counter_publication"), m_publicationTemplate);
}
