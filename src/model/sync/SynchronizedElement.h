#pragma once

#include "core/xml/XmlMapping.h"

class GenerationStream;

// Base of every reference from project data to something that is published.
// It carries the modification stamp of the published file, the name the file
// is (or will be) published under, and a pending-modification flag.
class SynchronizedElement : public XmlMapping
{
public:
    enum Type { PlainElement = 0, ImageReferenceType = 1, ElementReferenceType = 2,
                ResourceReferenceType = 3 };

    explicit SynchronizedElement(int type = PlainElement);
    ~SynchronizedElement() override;

    // What the element points to.
    virtual QString reference() const = 0;
    virtual void clearReference() = 0;
    virtual void setReference(const QString &reference) = 0;
    // True when the published file exists once per site language.
    virtual bool isMultilang() const;

    int type() const { return m_type; }
    bool isImageReference() const { return m_type == ImageReferenceType; }
    bool isElementReference() const { return m_type == ElementReferenceType; }

    QString synchroModification() const { return m_synchroModification; }
    void setSynchroModification(const QString &stamp) { m_synchroModification = stamp; }
    QString synchroPublication() const { return m_synchroPublication; }
    void setSynchroPublication(const QString &name) { m_synchroPublication = name; }

    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }
    // A raised flag becomes a new stamp and an empty publication name.
    void applyModification();

    static QString newStamp(const SynchronizedElement *owner);

    // The relative URL of a published file: letters, digits and "." as they
    // are, every other UTF-8 byte as "%" and two lower-case hexadecimal
    // digits; "../$preview/" in front in a preview build when asked.
    static QString publishedPath(const QString &publicationName, const GenerationStream *stream,
                                 bool withPreviewPrefix);
    // The URL of this element's published file; null when the element points
    // to nothing or to a name that leaves the project folder. With the stamp,
    // "?t=" and the stamp follow.
    QString publishedUrl(const GenerationStream *stream, bool withPreviewPrefix,
                         bool withStamp) const;

    void map(XmlMappingContext &ctx) override;

protected:
    SynchronizedElement(const SynchronizedElement &) = default;
    SynchronizedElement &operator=(const SynchronizedElement &) = default;

private:
    QString m_synchroModification;
    QString m_synchroPublication;
    bool m_modified = false;
    int m_type = PlainElement;
    quint32 m_ownerId;
};
