#pragma once

// The texts the generated site's runtime shows (shop and order forms, search,
// blog, viewers, errors, the country list), looked up at build time in the
// "web_" catalogues for every site language, and written as
// "tmsrl_common_messages.xml" (every language; Flash rendering) and as one
// "pv_common_messages_<L>.js" per language (HTML rendering). Each script is
// recorded in the publication state under its own name, with the messages
// stamp followed by the language code.
//
// The XML form has no root element (one element per language): the player
// reads it that way.

#include "model/sitedata/SiteDataFile.h"

#include <QStringList>

class OpenSite;

class WebCommonMessages : public SiteDataFile
{
public:
    enum Form { XmlForm = 0, ScriptForm = 1 };

    WebCommonMessages();
    ~WebCommonMessages() override;

    // The 125 keys, in output order.
    static const QStringList &keys();
    // The languages written: every site language, or the message language.
    static QStringList outputLanguages(const OpenSite &site);

    QString messageEntries(int form, const QString &language) const;
    static QString messageEntry(int form, const QString &key, const QString &language);
    // A translation prepared for the script form (before the JS escaping).
    static QString scriptText(const QString &text);

    static QString xmlText(const OpenSite &site);
    static QString scriptFileText(const QString &language);
    // The XML form, packed when asked, written atomically.
    static bool writeXml(const OpenSite &site, bool compress, const QString &path);

    int contentVersion() const override { return 29; }
    bool build(const PublicationRequest &request, const QString &path) override;
    bool update(const PublicationRequest &request, ProjectGeneration *generation) override;

private:
    // The site of the running update (build() has only the request).
    const OpenSite *m_site = nullptr;
    bool m_compress = false;
};
