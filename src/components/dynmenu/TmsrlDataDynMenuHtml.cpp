// The HTML rendering of the menu: the canvas of its background, the
// declaration of the menu to the site's menu script, and a table of the bar
// whose cells open the sub-menus on mouse-over.

#include "components/dynmenu/DynMenuText.h"
#include "components/dynmenu/TmsrlDataDynMenu.h"
#include "components/dynmenu/TmsrlLanguageDataDynMenu.h"
#include "core/web/CssText.h"
#include "core/web/HtmlText.h"
#include "model/color/ColorPalette.h"
#include "model/generation/GenerationStream.h"

#include <QStringBuilder>

namespace {

// A colour may depend on the site's theme, so it is resolved against the palette before it becomes
// CSS.
QString dynMenuCss(const TmsrlColor &color, const ColorPalette &palette)
{
    return cssColor(color.toQColor(palette));
}

QString dynMenuBool(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

// Adds the surrounding quotes itself, so callers pass bare text; a quote within the text is
// escaped and does not end the script string.
QString dynMenuQuoted(const QString &text)
{
    return QLatin1Char('\'') % DynMenuText::jsSingleQuoted(text) % QLatin1Char('\'');
}

} // namespace

// The result ends in a space, so the caller can put the next attribute straight behind it. For a
// cell without a sub-menu the list is null, not empty.
QString TmsrlDataDynMenu::mouseAttributes(GenerationStream *stream, const QString &id,
                                          const QList<const DynMenuNode *> *list,
                                          const QRect &rect, int entryHeight) const
{
    QString out = QStringLiteral("onmouseout=\"PV_dynmenu_onmouseout(this)\" ");
    if (!list) {
        out += QStringLiteral("onmouseover=\"PV_dynmenu_onmouseover_off(this,") % QLatin1Char('\'')
               % id % QLatin1Char('\'');
    } else {
        // The arrays sit in single-quoted script strings inside a double-quoted
        // attribute: each string is escaped for the script, then the whole
        // call for the attribute.
        QString call = QLatin1Char('\'') % id % QLatin1Char('\'');
        if (!list->isEmpty())
            call += QLatin1Char(',');
        call += QLatin1Char('[');
        // The widest label is collected along the way and closes the array as its last element,
        // after the entries: two entries 80 and 120 wide give [entry, entry, 120].
        int widest = 0;
        bool first = true;
        for (const DynMenuNode *node : *list) {
            if (!first)
                call += QLatin1Char(',');
            first = false;
            call += node->toJsArray(stream, m_menuGraphics);
            widest = qMax(widest, node->labelWidth(m_menuGraphics, false, DynMenuTree::maxSubMenuWidth, entryHeight));
        }
        call += QLatin1Char(',') % QString::number(widest) % QLatin1Char(']');
        const int originY = stream->originOffset().y();
        const bool vertical = m_menuGraphics.isVertical();
        // A horizontal bar opens at the cell's bottom left, a vertical one at its top right. For a
        // cell at 10,20 sized 100 by 30 and an origin offset of 5, that is x 10, y 54 or x 109, y
        // 25, since the right and bottom of a QRect are inclusive.
        const int x = vertical ? rect.right() : rect.left();
        const int y = originY + (vertical ? rect.top() : rect.bottom());
        call += QStringLiteral(",{x:") % QString::number(x) % QStringLiteral(",y:")
                % QString::number(y) % QLatin1Char('}');
        out += QStringLiteral("onmouseover=\"PV_dynmenu_onmouseover(this,") % htmlEntities(call);
    }
    // Closes the call and the attribute for both branches, which leave them open.
    out += QStringLiteral(")\" ");
    return out;
}

// Three pieces are tied together by one id: the canvas, the declaration in the load script and the
// handlers in the table cells. All three must use the same entries and sizes. A disabled stream
// gets nothing at all, not even the header.
void TmsrlDataDynMenu::writeHtml(GenerationStream *stream, int z)
{
    if (!stream->isEnabled())
        return;
    writeHtmlHeader(stream, z, false);

    const DynMenuGraphics &g = m_menuGraphics;
    // The site's theme colours, handed to every colour written.
    const ColorPalette &palette = stream->palette();
    const TextStyle &rootText = g.rootStyle().textStyle();
    const TextStyle &subText = g.submenuStyle().textStyle();
    const HyperlinkStyle &rootOver = g.rootStyle().overStyle();
    const HyperlinkStyle &subOver = g.submenuStyle().overStyle();

    QRect box = rect();
    int border = 0;
    // A border that is not fully transparent makes the box one pixel larger to the right and
    // below, so a 200 by 30 menu is published as 201 by 31. The same test sets the border width
    // handed to the script.
    if (g.mainMenuBorderColor.toQColor(palette).alpha() != 0) {
        box.setRight(box.right() + 1);
        box.setBottom(box.bottom() + 1);
        border = 1;
    }
    const int width = box.right() - box.left() + 1;
    const int height = box.bottom() - box.top() + 1;

    const std::unique_ptr<TmsrlLanguageDataDynMenu> entries = publishedEntries(stream);
    // Labels and root widths are read from the tree from here to the end of the table, so no other
    // language may be loaded in between.
    m_menuData.loadItems(entries.get());
    const QList<DynMenuNode> &roots = m_menuData.nodes();
    const int n = int(roots.size());
    // Keeps the stored index within the present entries: with 3 roots an index of 7 becomes 2, and
    // an empty menu gives -1. The loops below rely on this when they index roots.
    const int lastVisible = qBound(-1, entries ? entries->indexVisibleTopMenu() : -1, n - 1);
    const bool vertical = g.isVertical();
    const QString id = QStringLiteral("canvas-") % unid();

    stream->appendHtml(QStringLiteral("<div style=\"position:absolute;\">")
                       % QStringLiteral("<script type=\"text/javascript\">\n")
                       % QStringLiteral("PV_canvas(\"") % id % QStringLiteral("\",")
                       % QString::number(width) % QLatin1Char(',') % QString::number(height)
                       % QStringLiteral(")\n</script>\n</div>"));

    // Each visible entry takes its label's width plus 6 pixels, or in a vertical bar the row
    // height plus 6. Labels 50 and 70 wide give 56,76. Entries that did not fit get no size here;
    // root_extend tells the script that there are some.
    QStringList sizes;
    for (int i = 0; i <= lastVisible; ++i)
        sizes << QString::number(vertical ? g.heightRootMenu + 6 : roots.at(i).item().rootWidth() + 6);
    // The keys are what the site's menu script reads, so a key renamed here has to be renamed
    // there too. Colours and styles are quoted strings, while numbers, booleans and the sub-menu
    // gradient are written as bare script values.
    const QStringList members = {
        QStringLiteral("root_col_text:") % dynMenuQuoted(dynMenuCss(rootText.color(), palette)),
        QStringLiteral("root_col_text_over:") % dynMenuQuoted(dynMenuCss(rootOver.textColor(), palette)),
        QStringLiteral("root_col_bg_over:") % dynMenuQuoted(dynMenuCss(rootOver.backgroundColor(), palette)),
        QStringLiteral("root_text_u:") % dynMenuBool(rootText.underline()),
        QStringLiteral("root_text_u_over:") % dynMenuBool(rootOver.isUnderlined()),
        QStringLiteral("sub_col_border:") % dynMenuQuoted(dynMenuCss(g.subMenuBorderColor, palette)),
        QStringLiteral("sub_col_bg:") % g.gradientBgSubMenu.toJsObject(),
        QStringLiteral("sub_style_text:") % dynMenuQuoted(subText.toCss(palette)),
        QStringLiteral("sub_align_text:") % dynMenuQuoted(subText.alignName()),
        QStringLiteral("sub_menu_height:") % QString::number(g.heightSubMenu + 6),
        QStringLiteral("sub_menu_shadow:") % dynMenuBool(g.subMenuHasShadow),
        QStringLiteral("sub_menu_corner:") % QString::number(g.subMenuCornerSize),
        QStringLiteral("sub_col_text:") % dynMenuQuoted(dynMenuCss(subText.color(), palette)),
        QStringLiteral("sub_col_text_over:") % dynMenuQuoted(dynMenuCss(subOver.textColor(), palette)),
        QStringLiteral("sub_col_bg_over:") % dynMenuQuoted(dynMenuCss(subOver.backgroundColor(), palette)),
        QStringLiteral("sub_text_u:") % dynMenuBool(subText.underline()),
        QStringLiteral("sub_text_u_over:") % dynMenuBool(subOver.isUnderlined()),
        QStringLiteral("sub_corner:") % QString::number(g.subMenuCornerSize),
        QStringLiteral("root_corner:") % QString::number(g.mainMenuCornerSize),
        QStringLiteral("root_border:") % QString::number(border),
        QStringLiteral("root_col_border:") % dynMenuQuoted(dynMenuCss(g.mainMenuBorderColor, palette)),
        QStringLiteral("root_col_separator:") % dynMenuQuoted(dynMenuCss(g.colorSeparator, palette)),
        QStringLiteral("root_bg:") % dynMenuQuoted(g.gradientBgMainMenu.toCanvasArguments(QSize(width, height), 1)),
        QStringLiteral("root_lx:") % QString::number(width),
        QStringLiteral("root_ly:") % QString::number(height),
        QStringLiteral("root_vertical:") % dynMenuBool(vertical),
        QStringLiteral("root_extend:") % dynMenuBool(lastVisible < n - 1),
        QStringLiteral("root_sizes:[") % sizes.join(QLatin1Char(',')) % QLatin1Char(']'),
    };
    // The declaration goes to the load script rather than into the markup, under the id the canvas
    // was given above.
    stream->loadScript() += QStringLiteral("PV_declare_menu('") % id % QStringLiteral("',{")
                            % members.join(QLatin1Char(',')) % QStringLiteral("})\n");

    const QString rootCss = rootText.toCss(palette);
    QString html = QStringLiteral("<table border=0 cellpadding=0 cellspacing=0 style=\"position:absolute;left:0px;top:0px;width:100%;height:100%;")
                   % rootCss % QStringLiteral("\">");
    if (!vertical)
        html += QStringLiteral("<tr>");
    const bool separator = g.colorSeparator.toQColor(palette).alpha() > 0;
    const QString separatorColor = dynMenuCss(g.colorSeparator, palette);
    const int last = lastVisible == -1 ? n - 1 : lastVisible;
    const QString align = rootText.alignName();
    const bool sideAligned = align == QLatin1String("left") || align == QLatin1String("right");
    const int rowHeight = g.heightRootMenu + 6;
    int x = 0;
    for (int i = 0; i <= lastVisible; ++i) {
        const DynMenuNode &node = roots.at(i);
        const DynMenuItem &item = node.item();
        // For a label 50 wide the cell starts at 56. With separators each cell after the first is
        // one pixel narrower, 55, and left or right alignment takes off 2 more for the padding
        // written below, giving 54 or 53.
        int cell = item.rootWidth() + 6;
        if (separator && i > 0)
            cell = item.rootWidth() + 5;
        if (sideAligned)
            cell -= 2;
        // A separator follows each visible entry except the last, and the last one too if the
        // overflow cell comes after it. With 3 visible of 5 entries all three have one; with 3 of
        // 3 only the first two.
        const bool separatorAfter = separator && (i < last || lastVisible < n - 1);
        // The rectangle the sub-menu is placed against, built from inclusive corners, hence the
        // minus 1. In a vertical bar with top 10 and rows of 26, row 1 runs from 36 to 61.
        const QRect anchor = vertical
            ? QRect(QPoint(box.left(), box.top() + i * rowHeight),
                    QPoint(box.right(), box.top() + (i + 1) * rowHeight - 1))
            : QRect(QPoint(box.left() + x, box.top()), QPoint(box.left() + x + cell - 1, box.bottom()));
        // These point into the tree's own nodes, so the tree must not change until the handlers
        // are built.
        QList<const DynMenuNode *> children;
        for (const DynMenuNode &child : node.children())
            children.append(&child);
        const QString mouse = mouseAttributes(stream, id, node.hasChildren() ? &children : nullptr, anchor,
                                               g.heightRootMenu);

        if (vertical) {
            html += QStringLiteral("<tr ") % QStringLiteral(">") % QStringLiteral("<td ")
                    % QStringLiteral("align=\"") % align % QStringLiteral("\" ") % mouse
                    % QStringLiteral("style=\"");
            if (separatorAfter)
                html += QStringLiteral("border-bottom-style:none;border-bottom-width:1px;border-bottom-color:")
                        % separatorColor % QLatin1Char(';');
            html += QStringLiteral("height:") % QString::number(rowHeight) % QStringLiteral("px;")
                    % QStringLiteral("\"  ");
        } else {
            html += QStringLiteral("<td ") % mouse % QStringLiteral("style=\"") % QStringLiteral("width:")
                    % QString::number(cell) % QStringLiteral("px;");
            if (separatorAfter)
                html += QStringLiteral("border-right-style:none;border-right-width:1px;border-right-color:")
                        % separatorColor % QLatin1Char(';');
            if (align == QLatin1String("left"))
                html += QStringLiteral("padding-left:") % QString::number(2) % QStringLiteral("px;");
            else if (align == QLatin1String("right"))
                html += QStringLiteral("padding-right:") % QString::number(2) % QStringLiteral("px;");
            html += QStringLiteral("\"  ");
            // Left is the default alignment of a table cell, so it is not written out.
            if (align != QLatin1String("left"))
                html += QStringLiteral("align=") % align % QLatin1Char(' ');
        }
        html += QLatin1Char('>');
        const HyperLink &link = node.linkData().link();
        // The text style is repeated on the link because browsers give links a colour and an
        // underline of their own. An entry without a link is written as plain text and can still
        // open its sub-menu.
        if (link.isDefined()) {
            html += QStringLiteral("<a ") % link.htmlAttributes(stream, stream->project())
                    % QStringLiteral(" style=\"") % rootCss % QStringLiteral("cursor:pointer;");
            if (!rootText.underline())
                html += QStringLiteral("text-decoration:none;");
            html += QStringLiteral("\">");
        }
        html += htmlEntities(item.visibleLabel(), true);
        if (link.isDefined())
            html += QStringLiteral("</a>");
        html += vertical ? QStringLiteral("</td></tr>") : QStringLiteral("</td>");
        // Advances by the full entry width, not by the reduced cell width, to stay in step with
        // root_sizes. Labels 50 and 70 wide put the following anchors at 56 and 132.
        x += item.rootWidth() + 6;
    }

    QString extension;
    // The roots that did not fit become one sub-menu of the trailing cell. With 5 roots and
    // lastVisible 2 these are roots 3 and 4; with -1 it is all of them. The anchor is the next
    // row, or in a horizontal bar the rest of the width up to the right edge.
    if (lastVisible < n - 1) {
        QList<const DynMenuNode *> rest;
        for (int i = lastVisible + 1; i < n; ++i)
            rest.append(&roots.at(i));
        const int k = lastVisible + 1;
        const QRect anchor = vertical
            ? QRect(QPoint(box.left(), box.top() + k * rowHeight),
                    QPoint(box.right(), box.top() + (k + 1) * rowHeight - 1))
            : QRect(QPoint(box.left() + x, box.top()), QPoint(box.right(), box.bottom()));
        extension = mouseAttributes(stream, id, &rest, anchor, g.heightSubMenu);
    }
    if (vertical)
        html += QStringLiteral("<tr>");
    // The trailing cell is written even if every entry fits: the table fills its box, and this
    // cell takes up space the entries leave. It has no handlers then.
    html += QStringLiteral("<td ") % extension % QStringLiteral("style=\"") % QStringLiteral("\">&nbsp;</td>");
    if (vertical)
        html += QStringLiteral("</tr>");
    html += QStringLiteral("</table>");
    stream->appendHtml(html);

    writeHtmlFooter(stream);
}
