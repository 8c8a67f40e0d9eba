// Measuring the entries and fitting the bar: how many root entries the
// component shows, how wide each is, and how wide every sub-menu opens.

#include "components/dynmenu/DynMenuGraphics.h"
#include "components/dynmenu/DynMenuTree.h"
#include "components/dynmenu/TmsrlLanguageDataDynMenu.h"
#include "model/text/RichCharFormat.h"
#include "model/text/RichCharList.h"
#include "model/text/RichTextLayout.h"

#include <QRect>

namespace {

// An overflow of -1 means the whole label fit; any other value is the index of the character at
// which the box ran out. A negative box returns these defaults, width 0 and no overflow.
struct LabelMeasure
{
    int width = 0;
    int overflow = -1;
};

// The label laid out on one line in a width x height box of the root's or
// the sub-menu's text style: where it overflows, and the width the site's
// script and player expect (the right edge of its last shown character plus
// that character's width again: always measured this way).
LabelMeasure measureLabel(const QString &label, const DynMenuGraphics &graphics, bool isRoot, int width, int height)
{
    LabelMeasure measured;
    if (width < 0 || height < 0)
        return measured;
    // Only a root entry gives up the top and bottom margins, and the height is held at 0 or more
    // after that subtraction.
    int boxHeight = isRoot ? height - DynMenuTree::marginTop - DynMenuTree::marginBottom : height;
    boxHeight = qMax(0, boxHeight);
    const QRect box(0, 0, width, boxHeight);

    RichCharFormat format;
    format.setFromTextStyle(isRoot ? graphics.rootStyle().textStyle()
                                   : graphics.submenuStyle().textStyle());
    RichCharList chars;
    RichCharList::appendPlainText(label, chars, format);
    RichTextLayout layout(&chars, &box);
    layout.setSingleLine(true);
    layout.layout(false);
    measured.overflow = layout.overflowIndex();

    // The width is taken at the character that overflowed, or at the last one when the label fits.
    // If that character has a right edge of 79 and a width of 8, the result is 80 + 8 = 88. Where
    // there is no such character the width stays 0.
    const int k = measured.overflow == -1 ? chars.count() - 1 : measured.overflow;
    if (const RichChar *c = chars.at(k))
        measured.width = qMax(0, (c->right() + 1) + qMax(0, c->width()));
    return measured;
}

} // namespace

int DynMenuNode::labelWidth(const DynMenuGraphics &graphics, bool isRoot, int width, int height) const
{
    return measureLabel(m_item.label(), graphics, isRoot, width, height).width;
}

int DynMenuNode::childrenLabelWidth(const DynMenuGraphics &graphics) const
{
    int widest = 0;
    // Uses the same box as measure() uses for children, so both arrive at the same widths for the
    // same labels and look.
    for (const DynMenuNode &child : m_childs)
        widest = qMax(widest, child.labelWidth(graphics, false, DynMenuTree::maxSubMenuWidth, graphics.heightRootMenu));
    return widest;
}

void DynMenuNode::measure(const DynMenuGraphics &graphics, bool isRoot, int width, int height)
{
    // Cleared before the size check, so an entry given a negative box ends with zeros and not with
    // the sizes of an earlier layout.
    m_item.setRootWidth(0);
    m_item.setSubWidth(0);
    m_item.setMaxVisible(0);
    m_measuredWidth = 0;
    if (width < 0 || height < 0)
        return;

    const LabelMeasure measured = measureLabel(m_item.label(), graphics, isRoot, width, height);
    m_item.setMaxVisible(measured.overflow);
    m_measuredWidth = measured.width;
    // A root label measured at 32 still gets 50, the minimum. An entry measured as part of a
    // sub-menu gets 0, because its width comes from its parent.
    m_item.setRootWidth(isRoot ? qMax(m_measuredWidth, DynMenuTree::minRootItemWidth) : 0);

    int widest = 0;
    for (DynMenuNode &child : m_childs) {
        child.measure(graphics, false, DynMenuTree::maxSubMenuWidth, graphics.heightRootMenu);
        widest = qMax(widest, child.m_measuredWidth);
    }
    // A leaf gets a fixed 120. With children, the widest label is held between 100 and 300 before
    // the arrow's 20 is added: 60 gives 120, 180 gives 200 and 350 gives 320.
    if (m_childs.isEmpty())
        m_item.setSubWidth(120);
    else
        m_item.setSubWidth(qMin(qMax(100, widest), DynMenuTree::maxSubMenuWidth)
                           + DynMenuTree::arrowWidth);
}

void DynMenuTree::computeLayout(const DynMenuGraphics &graphics, int width, int height,
                                TmsrlLanguageDataDynMenu *languageData)
{
    if (!languageData)
        return;
    languageData->setSubExtWidth(0);
    // -1 stands for no visible root entry. It remains if the first entry already fails to fit, and
    // the loop at the end then starts at entry 0.
    languageData->setIndexVisibleTopMenu(-1);
    QList<DynMenuNode> &roots = nodes();
    const int n = int(roots.size());
    const int margins = marginLeft + marginRight;

    if (!graphics.isVertical()) {
        int x = 0;
        for (int i = 0; i < n; ++i) {
            // Each entry but the last also leaves room for the arrow that opens the rest. In a bar
            // 200 wide with two entries, the first may use 200 - 6 - 20 = 174. If it takes 80, x
            // becomes 80 + 6 + 1 = 87 and the last may use 200 - 87 - 6 = 107.
            int available = width - x - margins;
            if (i < n - 1)
                available -= arrowWidth;
            if (available < minRootItemWidth)
                break;
            DynMenuNode &node = roots[i];
            node.measure(graphics, true, available, height);
            // A horizontal bar ends at the first label that is cut. That entry has just been
            // measured as a root, and the closing loop measures it again as a sub-menu entry.
            if (node.item().maxVisible() != -1)
                break;
            languageData->setIndexVisibleTopMenu(i);
            x += node.item().rootWidth() + margins + separatorWidth;
        }
    } else {
        const int row = graphics.heightRootMenu + 5 + 1;
        int y = 0;
        for (int i = 0; i < n; ++i) {
            DynMenuNode &node = roots[i];
            int available = width - 4;
            if (node.hasChildren())
                available -= arrowWidth;
            // A label too long for its row does not end a vertical bar: it stays visible and is
            // shown cut to maxVisible. Only the height limits the number of rows.
            node.measure(graphics, true, available, row);
            const int next = y + row;
            // Rows before the last must leave 20 for the arrow. With rows of 30 and a height of
            // 100, four entries show two, since 90 + 20 exceeds 100, while three entries all fit,
            // since the last needs only 90.
            if (next + (i < n - 1 ? arrowWidth : 0) > height)
                break;
            languageData->setIndexVisibleTopMenu(i);
            y = next;
        }
    }

    int widest = 0;
    // The entries left over are measured as sub-menu entries, which replaces any root sizes set
    // above. When nothing is left over, the extension width is just the arrow's 20.
    for (int i = languageData->indexVisibleTopMenu() + 1; i < n; ++i) {
        roots[i].measure(graphics, false, maxSubMenuWidth, graphics.heightSubMenu);
        widest = qMax(widest, roots[i].measuredWidth());
    }
    languageData->setSubExtWidth(widest + arrowWidth);
}
