// What the menu entries write into the generated site: the arrays the menu
// script receives on mouse-over and the page-data objects of the player.

#include "components/dynmenu/DynMenuGraphics.h"
#include "components/dynmenu/DynMenuText.h"
#include "components/dynmenu/DynMenuTree.h"
#include "components/dynmenu/TmsrlLanguageDataDynMenu.h"
#include "core/web/HtmlText.h"
#include "model/generation/GenerationStream.h"

// Recurses through the sub-menu. An entry "A" without link or children becomes [['A','','',0]];
// with children, a second element holds the list of their arrays. The width is measured afresh
// here, so no earlier layout is needed.
QString DynMenuNode::toJsArray(GenerationStream *stream, const DynMenuGraphics &graphics) const
{
    const HyperLink &link = m_data.link();
    QString url;
    QString target;
    if (link.isDefined()) {
        // The stream may be null, in which case the link is resolved without a project.
        url = link.htmlUrl(stream, stream ? stream->project() : nullptr);
        target = link.htmlTarget();
        // "_self" is what a browser does without a target, so it is sent as an empty string.
        if (target == QLatin1String("_self"))
            target.clear();
    }
    QString out = QStringLiteral("[[");
    // Entities come first and the JavaScript escaping second, because the script undoes them the
    // other way round: the string literal is read before its content is shown as HTML.
    out += QLatin1Char('\'') + DynMenuText::jsSingleQuoted(DynMenuText::scriptLabel(m_item.label()))
           + QStringLiteral("',");
    out += QLatin1Char('\'') + DynMenuText::jsSingleQuoted(url) + QStringLiteral("',");
    out += QLatin1Char('\'') + DynMenuText::jsSingleQuoted(target) + QLatin1Char('\'');
    out += QLatin1Char(',') + QString::number(childrenLabelWidth(graphics)) + QLatin1Char(']');
    if (!m_childs.isEmpty()) {
        out += QStringLiteral(",[");
        bool first = true;
        for (const DynMenuNode &child : m_childs) {
            if (!first)
                out += QLatin1Char(',');
            first = false;
            out += child.toJsArray(stream, graphics);
        }
        out += QLatin1Char(']');
    }
    out += QLatin1Char(']');
    return out;
}

// Writes the entry's label, link and width and nests its children's objects before closing its
// own. It relies on the sizes in the loaded records, so the right language must be loaded and laid
// out first. The width argument is read only when isRoot is false.
void DynMenuNode::writeDataXml(GenerationStream *stream, bool isRoot, int width) const
{
    // The cut label goes into both the page data and the hidden HTML, so the two show the same
    // text.
    const QString visible = m_item.visibleLabel();
    const HyperLink &link = m_data.link();
    stream->writeDataLine(QStringLiteral("<object class='WebCompItemMenuData'>"));
    stream->writeString(QStringLiteral("label"), visible);
    if (link.isDefined())
        stream->writeLink(QStringLiteral("link"), link);
    // The hidden copy of the menu is what search engines read of a page; a
    // protected page shows none of its entries.
    if (!stream->isPasswordProtected()) {
        const QString text = htmlEntities(visible);
        if (link.isDefined()) {
            const QString url = link.urlForPage(stream, stream->project(), 2);
            // The address stands inside a quoted attribute and needs its own escaping, apart from
            // the label's.
            stream->appendHiddenHtml(QStringLiteral(" <a href=\"") + htmlEntities(url)
                                     + QStringLiteral("\">") + text + QStringLiteral("</a>"));
        } else {
            stream->appendHiddenHtml(QLatin1Char(' ') + text);
        }
    }
    // A root entry has a width of its own. The entries of one sub-menu share the subWidth of their
    // parent, handed down by the recursion below.
    stream->writeInt(QStringLiteral("menu_width"), isRoot ? m_item.rootWidth() : width);
    for (const DynMenuNode &child : m_childs)
        child.writeDataXml(stream, false, m_item.subWidth());
    stream->writeDataLine(QStringLiteral("</object>"));
}

void DynMenuTree::writeDataXml(GenerationStream *stream, const DynMenuGraphics &graphics,
                               const TmsrlLanguageDataDynMenu *languageData) const
{
    const int lastVisible = languageData ? languageData->indexVisibleTopMenu() : -1;
    const QList<DynMenuNode> &roots = nodes();
    // The second bound matters when the language data was laid out for a longer menu than the tree
    // now holds. With lastVisible at -1 no root entry is written here.
    for (int i = 0; i <= lastVisible && i < roots.size(); ++i)
        roots.at(i).writeDataXml(stream, true, 0);
    writeExternalMenu(stream, graphics, languageData);
}

void DynMenuTree::writeExternalMenu(GenerationStream *stream, const DynMenuGraphics &,
                                    const TmsrlLanguageDataDynMenu *languageData) const
{
    const int lastVisible = languageData ? languageData->indexVisibleTopMenu() : -1;
    const int subExtWidth = languageData ? languageData->subExtWidth() : 0;
    const QList<DynMenuNode> &roots = nodes();
    // With five roots and lastVisible 4 there is nothing left and no element is written; with
    // lastVisible 2, entries 3 and 4 go in. Without language data every root lands here, with a
    // width of 0.
    if (lastVisible + 1 >= roots.size())
        return;
    stream->writeDataLine(QStringLiteral("<external_menu class='WebCompItemMenuData'>"));
    for (int i = qMax(0, lastVisible + 1); i < roots.size(); ++i)
        roots.at(i).writeDataXml(stream, false, subExtWidth);
    stream->writeDataLine(QStringLiteral("</external_menu>"));
}
