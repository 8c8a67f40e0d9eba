#pragma once

#include <QString>

class ProjectVisitor;
class WebProject;

// One page or template of the site. Its id is its file name: "*.wpml" for a
// page, "*.wtml" for a template.
class WebPageData
{
public:
    explicit WebPageData(const QString &id = QString(), WebProject *project = nullptr);
    virtual ~WebPageData();

    WebPageData(const WebPageData &) = delete;
    WebPageData &operator=(const WebPageData &) = delete;

    QString id() const { return m_id; }
    void setId(const QString &id) { m_id = id; }
    bool isTemplate() const;

    WebProject *project() const { return m_project; }
    void setProject(WebProject *project) { m_project = project; }

    // The page's own flag counts only on a multilingual site.
    bool isMultilanguage() const;
    void setMultilanguage(bool on) { m_multilanguage = on; }

    QString htmlFileName(const QString &language) const;
    // The HTML name with ".html" replaced by "_m.html".
    QString mobileFileName(const QString &language) const;
    // The file of the HTML rendering for a language; empty when the site has none.
    virtual QString publishedHtmlFileName(const QString &language) const;
    // The file of the Flash rendering for a language; empty when the site has none.
    virtual QString publishedFlashFileName(const QString &language) const;

    // The page's visit: once per query; the page's own references (visitContent),
    // then the page it is built on and its footer page; saves itself when
    // something was found or everything is republished.
    void visit(ProjectVisitor *visitor);
    // The ids of the page this one is built on and of its footer page.
    virtual QString builtOnPageId() const { return QString(); }
    virtual QString footerPageId() const { return QString(); }
    // Refreshes the page in the project's image index and writes the page file.
    virtual bool save();

protected:
    // Passes the page's per-language data, element references, page look and
    // components to the visitor.
    virtual void visitContent(ProjectVisitor *visitor);

private:
    QString m_id;
    WebProject *m_project = nullptr;
    bool m_multilanguage = false;
};
