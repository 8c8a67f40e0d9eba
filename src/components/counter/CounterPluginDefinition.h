#pragma once

#include "core/xml/XmlMapping.h"

#include <QStringList>

class CounterAspect;
class PublicationProfile;

// What a hosting provider's visit counter service offers: its looks and the
// address templates of a sample image (editor, local previews) and of the
// counting image (published site). A definition with an empty host code
// stands for a host without counter.
//
// The definitions ship enciphered in the installation's products folder
// ("visit_counter.custom"); they are read again at every lookup.
class CounterPluginDefinition : public XmlMapping
{
public:
    CounterPluginDefinition() = default;

    QString code() const { return m_code; }
    QStringList aspectList() const { return m_aspects; }
    QString previewTemplate() const { return m_previewTemplate; }
    QString publicationTemplate() const { return m_publicationTemplate; }
    bool isValid() const { return !m_code.isEmpty(); }
    void clear();

    // The definitions file and its key; a file over this size counts as none.
    static QString definitionsPath();
    static QByteArray cipherKey();
    static constexpr qint64 maximumFileSize = 1024 * 1024;

    // The definition of a host code; false (and an empty definition) when
    // there is none. An empty host code can find a definition that is not valid.
    static bool loadForHost(const QString &hostCode, CounterPluginDefinition *definition);
    // The same from the enciphered definitions file at path.
    static bool loadForHost(const QString &path, const QString &hostCode, CounterPluginDefinition *definition);

    QString counterUrl(bool forPreview, const CounterAspect &aspect, const PublicationProfile &profile,
                       int siteNumber) const;
    // "($counter_aspect)", "($counter_border_size)", "($login)", "($key_site)" and
    // "($custom_path)" replaced in one pass, so that a value is never read for
    // placeholders itself; each value percent-encoded (the internet address keeps
    // the delimiters of an address).
    static QString expandPlaceholders(const QString &urlTemplate, const CounterAspect &aspect,
                                      const PublicationProfile &profile, int siteNumber);

    // "fai_code", "aspect_list", "url_counter_preview", "url_counter_publication".
    void map(XmlMappingContext &ctx) override;

private:
    QString m_code;
    QStringList m_aspects;
    QString m_previewTemplate;
    QString m_publicationTemplate;
};
