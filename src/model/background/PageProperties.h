#pragma once

#include "model/background/PageWorkspace.h"
#include "model/color/TmsrlColor.h"
#include "model/reference/ImageReference.h"

class GenerationStream;
class ProjectVisitor;

// The look of a page: background colour and image, the master page it is
// built on, its footer page, custom name, head code and workspace.
class PageProperties : public XmlMapping
{
public:
    PageProperties();
    PageProperties(const PageProperties &) = default;
    PageProperties &operator=(const PageProperties &) = default;

    ImageReference &image() { return m_image; }
    const ImageReference &image() const { return m_image; }
    QString imageRef() const { return m_image.ref(); }
    // Takes the reference over and gives it a new stamp, so it is published again.
    void setImage(const ImageReference &image);

    TmsrlColor &color() { return m_color; }
    const TmsrlColor &color() const { return m_color; }
    void setColor(const TmsrlColor &color) { m_color = color; }

    QString templateName() const { return m_templateName; }
    void setTemplateName(const QString &name) { m_templateName = name; }
    bool hasTemplate() const { return !m_templateName.isEmpty(); }
    QString pageFooter() const { return m_pageFooter; }
    void setPageFooter(const QString &name) { m_pageFooter = name; }
    bool hasPageFooter() const { return !m_pageFooter.isEmpty(); }
    QString customPageName() const { return m_customPageName; }
    void setCustomPageName(const QString &name) { m_customPageName = name; }
    QString headCode() const { return m_headCode; }
    void setHeadCode(const QString &code) { m_headCode = code; }
    bool isFixedBackground() const { return m_fixedBackground; }
    void setFixedBackground(bool on) { m_fixedBackground = on; }

    PageWorkspace &workspace() { return m_workspace; }
    const PageWorkspace &workspace() const { return m_workspace; }
    void setWorkspace(const PageWorkspace &workspace) { m_workspace = workspace; }

    // The page's CSS background; queues the background image with a running build.
    QString toCss(const GenerationStream *stream) const;

    // The template name; without a template also the image and the footer page.
    void visit(ProjectVisitor *visitor, const QString &pageId);

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

private:
    TmsrlColor m_color;
    ImageReference m_image;
    bool m_fixedBackground = false;
    QString m_templateName;
    QString m_pageFooter;
    QString m_customPageName;
    QString m_headCode;
    PageWorkspace m_workspace;
};
