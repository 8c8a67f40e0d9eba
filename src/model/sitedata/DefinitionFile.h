#pragma once

#include "model/reference/ResourceReference.h"

class GenerationStream;
class ProjectVisitor;
class QIODevice;

// A file generated for one component (a form's mail script, a photo album's
// or a shop's JavaScript definitions). Its reference carries the file name,
// the publication name (folder + file name) and the stamp of its content; a
// stored format version older than the code's renews the stamp.
class DefinitionFile : public XmlMapping
{
public:
    DefinitionFile();
    ~DefinitionFile() override;

    QString fileName() const { return m_fileName; }
    void setFileName(const QString &name) { m_fileName = name; }
    QString folder() const { return m_folder; }
    // The folder is put before the file name as it is: end it with "/".
    void setFolder(const QString &folder) { m_folder = folder; }
    int version() const { return m_version; }
    ResourceReference &reference() { return m_definition; }
    const ResourceReference &reference() const { return m_definition; }

    // New stamp; the publication name becomes folder + file name.
    void refreshPublication();
    void visit(ProjectVisitor *visitor);
    // The relative output name for the stream's language.
    QString outputFileName(const GenerationStream *stream) const;
    // False when the file cannot be written.
    bool writeFile(const GenerationStream *stream, const QString &path, XmlMapping *owner);
    // Writes the file when it changed since the last publication. False when
    // it had to be written and could not be (or the name leaves the output folder).
    bool build(const GenerationStream *stream, XmlMapping *owner);

    void map(XmlMappingContext &ctx) override;
    // What reading other's stored form gives (stamps kept where other has
    // none, the name dropped when the versions differ), taken straight from
    // memory when every value would read back as it stands; through the
    // stored form otherwise. Each working copy of a form or an album copies
    // one, and parsing it was most of the copy. A kind that stores fields of
    // its own copies them too.
    XmlMapping *copyFrom(const XmlMapping *other) override;

    // One file per site language.
    virtual bool isPerLanguage() const { return true; }
    virtual void writeContent(const GenerationStream *stream, QIODevice &file, XmlMapping *owner) = 0;

protected:
    void setVersion(int version) { m_version = version; }

private:
    ResourceReference m_definition;
    QString m_fileName;
    QString m_folder;
    int m_version = 0;
};
