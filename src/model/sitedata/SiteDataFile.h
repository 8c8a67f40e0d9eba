#pragma once

#include "model/sync/ModificationStamp.h"

class ProjectGeneration;
class TmsrlColor;
struct PublicationRequest;

// A site-wide generated file (global settings, messages, search index,
// sitemap, font library, print form). Its stamp is named after the file's
// relative output name; a build rewrites it only when the stamp changed since
// the last publication. Without a name it stores only its version and takes
// no part in publication.
class SiteDataFile : public XmlMapping
{
public:
    SiteDataFile();
    ~SiteDataFile() override;

    // Switches publication on under that relative name.
    void setFileName(const QString &relativeName);
    QString fileName() const { return m_synchro.name(); }
    bool isSynchronized() const { return m_synchronized; }
    QString synchroModification() const { return m_synchro.stamp(); }
    ModificationStamp &stamp() { return m_synchro; }
    int version() const { return m_version; }
    // Renews the stamp: the file is rebuilt at the next publication.
    void touch();
    // When the content version changed, records it, renews the stamp and
    // returns true.
    bool checkVersion();

    // One "<name v="value"/>" element and a line feed; non-ASCII characters,
    // markup characters and line feeds as numeric entities.
    static QString xmlValue(const QString &name, const QString &value);
    static QString xmlIntValue(const QString &name, int value);
    static QString xmlBoolValue(const QString &name, bool value);
    // The colour's text form, empty for an invalid colour; no line feed.
    static QString xmlColorValue(const QString &name, const TmsrlColor &color);

    void map(XmlMappingContext &ctx) override;

    // Changes whenever the content the file would hold changes.
    virtual int contentVersion() const { return 0; }
    virtual bool isNeeded() const { return true; }
    // Writes the file at the absolute path; true when it was written.
    virtual bool build(const PublicationRequest &request, const QString &path) = 0;
    // The per-file step of a build. False only when the file had to be
    // rebuilt and could not be written (reported to the build's console).
    virtual bool update(const PublicationRequest &request, ProjectGeneration *generation);

private:
    ModificationStamp m_synchro;
    bool m_synchronized = false;
    int m_version = 0;
};
