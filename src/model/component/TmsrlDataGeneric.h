#pragma once

#include "model/background/BackgroundProperties.h"
#include "model/component/WysiwygComponentData.h"

#include <QStringList>

class ProjectVisitor;
class SitePage;

// The data every component kind shares beyond geometry and per-language
// entries: background, unique id, hidden languages, vector-text flag and the
// page that holds the component.
class TmsrlDataGeneric : public WysiwygComponentData
{
public:
    TmsrlDataGeneric();

    using WysiwygComponentData::copyFrom;
    // The shared fields, then "unid", "hidden_langs", "text_vector"; a read
    // that leaves the unid empty gives a new one.
    void map(XmlMappingContext &ctx) override;
    // Through the stored form, then the page id.
    void copyFrom(const WysiwygComponentData *other) override;
    // "background".
    void mapExtra(XmlMappingContext &ctx) override;

    // The background image and the per-language entries; a language transfer
    // replaces the target language's entry by a copy of the source's.
    virtual void visit(ProjectVisitor *visitor);
    // Brings derived data up to date before the page is saved again; nothing
    // to do for the kinds that keep none.
    virtual void refresh() {}

    BackgroundProperties &background() { return m_background; }
    const BackgroundProperties &background() const { return m_background; }
    QString unid() const { return m_unid; }
    void renewUnid();
    QStringList hiddenLanguages() const { return m_hiddenLanguages; }
    void setHiddenLanguages(const QStringList &codes) { m_hiddenLanguages = codes; }
    bool textVector() const { return m_textVector; }
    void setTextVector(bool on) { m_textVector = on; }

    // Copies the page's id; a null page changes nothing.
    void setPage(const SitePage *page);
    QString pageId() const { return m_pageId; }

protected:
    void visitLanguageData(ProjectVisitor *visitor);
    void transferLanguageData(const QString &sourceCode, const QString &targetCode);

private:
    BackgroundProperties m_background;
    QStringList m_hiddenLanguages;
    QString m_unid;
    bool m_textVector = false;
    QString m_pageId;
    quint32 m_ownerId;
};
