#include "widgets/styled/WidgetUtils.h"

#include <QApplication>
#include <QFontInfo>
#include <QLayout>
#include <QRect>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScreen>
#include <QSize>
#include <QWidget>

namespace {
// The font size the dialogs' fixed sizes were chosen against.
constexpr double designedFontPixels = 11.0;

// The size in points of a text drawn at `pixelSize` beside that font.
double systemPointsFor(int pixelSize)
{
    return QFontInfo(QApplication::font()).pointSizeF() * pixelSize / designedFontPixels;
}
// The size a window takes: the size it was given, else its layout's hint,
// never less than its layout needs, with the height its wrapped texts need at
// that width. Asked once the window is polished (style sheets set fonts then).
QSize sizeItNeeds(QWidget *window)
{
    window->ensurePolished();
    if (QLayout *layout = window->layout())
        layout->activate();
    QSize size = window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint();
    size = size.expandedTo(window->minimumSizeHint());
    if (window->hasHeightForWidth())
        size.setHeight(qMax(size.height(), window->heightForWidth(size.width())));
    return size;
}
// A scroll area that wants its content's full size, so a window sized to its
// hint shows the content whole wherever the screen allows.
class WholeContentScrollArea : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        const QSize content = widget() ? widget()->sizeHint() : QSize();
        const int frame = 2 * frameWidth();
        return content + QSize(frame, frame);
    }
};
} // namespace

QScrollArea *scrolledWhenShort(QWidget *content)
{
    auto *area = new WholeContentScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(content);
    return area;
}

QString followSystemFont(const QString &styleSheet)
{
    static const QRegularExpression pixelSize(QStringLiteral("font-size:\\s*(\\d+)px"));
    QString result;
    qsizetype from = 0;
    for (auto found = pixelSize.globalMatch(styleSheet); found.hasNext();) {
        const QRegularExpressionMatch match = found.next();
        const QString points = QString::number(systemPointsFor(match.captured(1).toInt()), 'f', 1);
        result += styleSheet.mid(from, match.capturedStart() - from) + QStringLiteral("font-size:") + points
                  + QStringLiteral("pt");
        from = match.capturedEnd();
    }
    return result + styleSheet.mid(from);
}

double pointsBesideSystemFont(int pixelSize)
{
    return systemPointsFor(pixelSize);
}

void setWidgetFont(QWidget *widget, int pixelSize, bool bold)
{
    if (!widget)
        return;
    QFont font = widget->font();
    font.setPointSizeF(systemPointsFor(pixelSize));
    if (bold)
        font.setWeight(QFont::Bold);
    widget->setFont(font);
}

void centerOnWidget(QWidget *widget, QWidget *reference)
{
    if (!widget || !reference)
        return;
    const QPoint centre = reference->mapToGlobal(
        QPoint((reference->width() - 1) / 2, (reference->height() - 1) / 2));
    QRect r(QPoint(0, 0), widget->size());
    r.moveCenter(centre);
    widget->move(r.topLeft());
}

void keepOnScreen(QWidget *window)
{
    if (!window)
        return;
    QWidget *parent = window->parentWidget();
    QScreen *screen = parent ? parent->window()->screen() : window->screen();
    if (!screen)
        return;
    // Room is left for the frame the window manager adds.
    constexpr int frameRoom = 40;
    const QRect area = screen->availableGeometry().adjusted(0, 0, 0, -frameRoom);
    QSize size = sizeItNeeds(window).boundedTo(area.size());
    size = size.expandedTo(window->minimumSize()).boundedTo(window->maximumSize());
    window->resize(size);
    QRect placed = window->geometry();
    placed.setSize(size);
    if (parent && !window->isVisible() && !window->testAttribute(Qt::WA_Moved))
        placed.moveCenter(parent->window()->geometry().center());
    placed.moveLeft(qBound(area.left(), placed.left(), qMax(area.left(), area.right() + 1 - placed.width())));
    placed.moveTop(qBound(area.top(), placed.top(), qMax(area.top(), area.bottom() + 1 - placed.height())));
    window->move(placed.topLeft());
}

void fixDialogSize(QWidget *widget, bool)
{
    if (!widget)
        return;
    // A dialog not yet given a size has only Qt's default one (100 x 30 for
    // a window with a parent): it takes its layout's size instead. Nothing
    // is fixed smaller than what the layout needs.
    widget->setFixedSize(sizeItNeeds(widget));
    const int flags = int(widget->windowFlags());
    if (!(flags & 0x1) && !(flags & 0x4))
        widget->setWindowFlags(widget->windowFlags() | Qt::Tool | Qt::MSWindowsFixedSizeDialogHint);
}

void adjustFontSize(QWidget *, int)
{
}
