/*
 * Wraps a frameless line edit in a capsule that it paints itself. The line edit holds the only
 * copy of the search text; its signals are passed on and also trigger a repaint, because the clear
 * button is drawn only while there is text. The glass and the clear button are no widgets but
 * rectangles computed on demand, used both for painting and for hit tests, so the two cannot drift
 * apart. Mask, outline and background are rebuilt during painting when the size has changed.
 */
#include "widgets/search/RoundTextSearch.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {
const QColor hintColor(QStringLiteral("#8E8F8F"));
} // namespace

RoundTextSearch::RoundTextSearch(QWidget *parent) : QWidget(parent)
{
    build(QString(), tr("Search..."));
}

RoundTextSearch::RoundTextSearch(const QString &text, QWidget *parent) : QWidget(parent)
{
    build(text, tr("Search..."));
}

RoundTextSearch::RoundTextSearch(const QString &text, const QString &defaultText, QWidget *parent)
    : QWidget(parent)
{
    build(text, defaultText);
}

void RoundTextSearch::build(const QString &text, const QString &defaultText)
{
    m_defaultText = defaultText;
    m_lineEdit = new QLineEdit(this);
    m_lineEdit->setFrame(false);
    m_lineEdit->setPlaceholderText(m_defaultText);
    QPalette editPalette = m_lineEdit->palette();
    editPalette.setColor(QPalette::All, QPalette::PlaceholderText, hintColor);
    m_lineEdit->setPalette(editPalette);
    m_lineEdit->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    // The side margins keep the text clear of the painted symbols: the glass area ends at x = 21,
    // just before the left margin of 22 runs out.
    layout->setContentsMargins(22, 2, 22, 1);
    layout->setSpacing(0);
    layout->addWidget(m_lineEdit);

    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setBrush(QPalette::All, QPalette::Window, QBrush(p.color(QPalette::Dark)));
    setPalette(p);

    // Repaints so that the clear button appears or vanishes with the text.
    connect(m_lineEdit, &QLineEdit::textChanged, this, qOverload<>(&QWidget::update));
    connect(m_lineEdit, &QLineEdit::textChanged, this, &RoundTextSearch::textChanged);
    connect(m_lineEdit, &QLineEdit::textEdited, this, &RoundTextSearch::textEdited);
    if (!text.isEmpty())
        m_lineEdit->setText(text);
}

QString RoundTextSearch::text() const
{
    return m_lineEdit->text();
}

bool RoundTextSearch::hasSearchText() const
{
    return !m_lineEdit->text().isEmpty();
}

void RoundTextSearch::setText(const QString &text)
{
    m_lineEdit->setText(text);
}

void RoundTextSearch::setDefaultText(const QString &text)
{
    m_defaultText = text;
    m_lineEdit->setPlaceholderText(text);
    update();
}

void RoundTextSearch::setMenu(QMenu *menu)
{
    // Only the pointer is kept and the menu is not deleted here, so it must outlive its use or be
    // replaced with null.
    m_menu = menu;
    // The menu's arrow beside the glass needs a little more room on the left.
    if (auto *box = qobject_cast<QBoxLayout *>(layout()))
        box->setContentsMargins(m_menu ? 26 : 22, 2, 22, 1);
    update();
}

QPainterPath RoundTextSearch::roundedPath(const QRect &rect)
{
    const int x1 = rect.left();
    const int y1 = rect.top();
    const int x2 = rect.right();
    const int y2 = rect.bottom();
    // Half the shorter side makes the short ends half circles: a field of 240 by 22 gets a radius
    // of 11. The path starts at the right edge and runs counter-clockwise, one quarter arc per
    // corner.
    const int r = qMin(rect.width(), rect.height()) / 2;
    const int d = 2 * r;
    QPainterPath path;
    path.moveTo(x2, y1 + r);
    path.arcTo(QRectF(x2 - d, y1, d, d), 0, 90);
    path.lineTo(x1 + r, y1);
    path.arcTo(QRectF(x1, y1, d, d), 90, 90);
    path.lineTo(x1, y2 - r);
    path.arcTo(QRectF(x1, y2 - d, d, d), 180, 90);
    path.lineTo(x1 + r, y2);
    path.arcTo(QRectF(x2 - d, y2 - d, d, d), 270, 90);
    path.closeSubpath();
    return path;
}

QRect RoundTextSearch::glassRect() const
{
    // Both corners are inclusive: with an icon size of 14 the area runs from (5, 6) to (21, 19),
    // which includes room for the menu arrow.
    return QRect(QPoint(5, 6), QPoint(m_iconSize + 7, m_iconSize + 5));
}

QRect RoundTextSearch::clearButtonRect() const
{
    // Measured from the right edge, so it follows a resize: at width 240 it spans (222, 5) to
    // (234, 17).
    return QRect(QPoint(width() - m_iconSize - 4, 5), QPoint(width() - 6, m_iconSize + 3));
}

bool RoundTextSearch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lineEdit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        if (!hasFocus())
            update();
    }
    // The event is only observed; the base class lets it go on to the line edit.
    return QWidget::eventFilter(watched, event);
}

QSize RoundTextSearch::sizeHint() const
{
    return QSize(240, 22);
}

void RoundTextSearch::mousePressEvent(QMouseEvent *event)
{
    update();
    const QPoint p = event->position().toPoint();
    if (!onGlass(p) && !onClearButton(p))
        return;
    // A press on either symbol selects the text, but clearing waits for the release.
    m_lineEdit->selectAll();
    if (onGlass(p) && m_menu)
        m_menu->popup(mapToGlobal(QPoint(0, height() - 1)));
}

void RoundTextSearch::mouseReleaseEvent(QMouseEvent *event)
{
    update();
    // Only the place of the release counts. Clearing is reported through textChanged, and the
    // focus moves to the line edit so that typing can go on.
    if (onClearButton(event->position().toPoint()) && hasSearchText()) {
        m_lineEdit->clear();
        m_lineEdit->setFocus(Qt::OtherFocusReason);
    }
}

void RoundTextSearch::paintEvent(QPaintEvent *)
{
    const int w = width();
    const int h = height();

    QPalette editPalette = m_lineEdit->palette();
    const QColor textColor = QApplication::palette().color(QPalette::Text);
    // Follows the application's text colour, and sets the palette only on a difference so that
    // painting does not change it each time.
    if (editPalette.color(QPalette::Text) != textColor) {
        editPalette.setColor(QPalette::All, QPalette::Text, textColor);
        m_lineEdit->setPalette(editPalette);
    }

    if (m_cachedRect.isNull() || m_cachedRect != rect()) {
        // Remembered before setMask and setPalette, which can cause another paint; that paint then
        // finds the size unchanged and skips this block.
        m_cachedRect = rect();
        m_outline = roundedPath(m_cachedRect);
        QPixmap shape(w, h);
        shape.fill(Qt::white);
        {
            // The inner scope ends this painter before the mask is read from the pixmap.
            QPainter p(&shape);
            p.setPen(Qt::black);
            p.setBrush(Qt::black);
            p.drawPath(m_outline);
        }
        // The heuristic mask takes a corner's colour as background, so the white corners are cut
        // away and the black capsule remains.
        m_mask = shape.createHeuristicMask(true);
        setMask(m_mask);
        QLinearGradient gradient(QPointF(w / 2, 0), QPointF(w / 2, h));
        gradient.setColorAt(0, QColor(QStringLiteral("#727272")));
        gradient.setColorAt(1, QColor(QStringLiteral("#D8D8D8")));
        QPalette p = palette();
        // The automatic background fill happens before paintEvent, so the new gradient shows from
        // the next paint on.
        p.setBrush(QPalette::All, QPalette::Window, QBrush(gradient));
        setPalette(p);
    }

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QColor base = palette().color(QPalette::Base);
    painter.save();
    painter.translate(0, 0.9);
    painter.setPen(base);
    painter.setBrush(base);
    // Inset by one pixel and shifted down by 0.9, so the gradient behind it stays visible as a
    // rim.
    painter.drawPath(roundedPath(QRect(QPoint(1, 1), QPoint(w - 2, h - 2))));
    painter.restore();

    const QRect glass = glassRect();
    painter.setPen(QPen(QColor(QStringLiteral("#5C5C5C")), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::transparent);
    painter.drawEllipse(QRect(glass.topLeft(), QSize(8, 8)));
    // The handle runs from (13, 14) to (15, 16), leaving x = 17 to 21 for the arrow.
    painter.drawLine(glass.left() + 8, glass.top() + 8, glass.right() - 6, glass.bottom() - 3);

    if (m_menu) {
        painter.setPen(QPen(QColor(QStringLiteral("#5C5C5C")), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setBrush(Qt::darkGray);
        // Rows of five, three and one pixels form an arrow pointing down; the second pass
        // strengthens the pixels that antialiasing covers only in part.
        for (int twice = 0; twice < 2; ++twice) {
            painter.drawLine(glass.right() - 4, glass.top() + 5, glass.right(), glass.top() + 5);
            painter.drawLine(glass.right() - 3, glass.top() + 6, glass.right() - 1, glass.top() + 6);
            painter.drawPoint(glass.right() - 2, glass.top() + 7);
        }
    }

    if (hasSearchText()) {
        const QRect clear = clearButtonRect();
        const bool hovered = clear.contains(mapFromGlobal(QCursor::pos()));
        const QColor fill(hovered ? QStringLiteral("#8A8A8A") : QStringLiteral("#BABABA"));
        painter.setPen(fill);
        painter.setBrush(fill);
        painter.drawEllipse(clear);
        painter.setPen(QPen(QColor(hovered ? QStringLiteral("#9D9D9D") : QStringLiteral("#FFFFFF")), 1.5,
                            Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawLine(clear.left() + 4, clear.top() + 4, clear.right() - 3, clear.bottom() - 3);
        painter.drawLine(clear.right() - 3, clear.top() + 4, clear.left() + 4, clear.bottom() - 3);
    }
}

#include "moc_RoundTextSearch.cpp"
