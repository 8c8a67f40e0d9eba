/*
 * Wraps a link editor as an inspector tab and binds it to the link inside the selected component's
 * working copy. The module supplies that link through InspectorModuleFields, so the tab needs no
 * knowledge of the component's kind.
 */
#include "wysiwyg/sheets/InspectorHyperlink.h"

#include "model/link/HyperLink.h"
#include "wysiwyg/links/TmsrlLinkWidget.h"
#include "wysiwyg/module/WysiwygModuleGeneric.h"
#include "wysiwyg/sheets/InspectorModuleFields.h"
#include "wysiwyg/sheets/WysiwygInspector.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/sheets/WysiwygPropertiesManager.h"
#include "widgets/styled/WidgetUtils.h"

#include <QCoreApplication>
#include <QGridLayout>

InspectorHyperlink::InspectorHyperlink(QWidget *parent)
    : WysiwygInspectorSheet(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("inspect_hyperlinkClass"));
    resize(206, 376);
    QFont f = font();
    f.setPointSizeF(pointsBesideSystemFont(11));
    f.setWeight(QFont::Normal);
    setFont(f);
    setAutoFillBackground(false);
    setWindowTitle(QCoreApplication::translate("inspect_hyperlinkClass", "Form"));
    // The cast gives null when the parent is not the inspector window.
    m_link = new TmsrlLinkWidget(this, 111, qobject_cast<WysiwygInspector *>(parent));
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_link, 0, 0);
}

QString InspectorHyperlink::iconFileName() const
{
    return QStringLiteral("link.png");
}

TmsrlLinkWidget *InspectorHyperlink::linkWidget() const
{
    return m_link;
}

// The inspector adds the height of its button row to this, and goes higher if the sheet needs more
// or lower if the screen is too short.
int InspectorHyperlink::preferredHeight() const
{
    return 500;
}

void InspectorHyperlink::setAllowedLinkTypes(int kinds)
{
    if (m_link)
        m_link->setAllowedLinkTypes(kinds);
}

void InspectorHyperlink::refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module)
{
    if (!m_link)
        return;
    // Done before the link is looked up, so the editor is reloaded even for a component without a
    // link, which then gets no binding.
    m_link->reload();
    auto *fields = dynamic_cast<InspectorModuleFields *>(module);
    HyperLink *link = fields && workingCopy ? fields->linkField(workingCopy) : nullptr;
    if (!link)
        return;
    // fields needs no check here: link is non-null only when fields was.
    if (fields->linkShowsCartCountNote())
        m_link->setSpecialCharNoteVisible(true);
    manager()->bindXmlValue(m_link, link);
}

#include "moc_InspectorHyperlink.cpp"
