// Draws the inspector sheet icons that the default skin had no picture for
// (shop, anchor, HTML code, frame, search box, visit counter) in the style
// of the others: a light rounded tile with a small drawing, 30 x 30 pixels.
// Not part of the build; run once when an icon changes:
//   g++ -std=c++20 -fPIC draw_sheet_icons.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/draw_sheet_icons
//   QT_QPA_PLATFORM=offscreen /tmp/draw_sheet_icons data/skins/default/images/wysiwyg/
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

const QColor tileFill(0xf6, 0xf6, 0xf6);
const QColor tileBorder(0x9a, 0x9a, 0x9a);
const QColor ink(0x4a, 0x5a, 0x78);
const QColor accent(0xf0, 0x8a, 0x24);
const QColor blue(0x3d, 0x7e, 0xd6);

bool drawIcon(const QString &path, const std::function<void(QPainter &)> &drawing)
{
    QImage image(30, 30, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(tileBorder, 1));
    p.setBrush(tileFill);
    p.drawRoundedRect(QRectF(1.5, 1.5, 27, 27), 4, 4);
    drawing(p);
    p.end();
    return image.save(path, "PNG");
}

void cart(QPainter &p, const QPointF &at, double scale, const QColor &colour)
{
    p.save();
    p.translate(at);
    p.scale(scale, scale);
    p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath basket;
    basket.moveTo(0, 2);
    basket.lineTo(4, 2);
    basket.lineTo(7, 13);
    basket.lineTo(17, 13);
    basket.lineTo(19, 5);
    basket.lineTo(5, 5);
    p.drawPath(basket);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QPointF(8, 17), 1.8, 1.8);
    p.drawEllipse(QPointF(16, 17), 1.8, 1.8);
    p.restore();
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const auto in = [&folder](const char *name) { return folder + QLatin1Char('/') + QLatin1String(name); };
    bool ok = true;

    // Shop, general: a cart.
    ok &= drawIcon(in("market_general.png"), [](QPainter &p) { cart(p, QPointF(5, 5), 1.0, ink); });

    // Shop, design: product cells, one coloured, and a small cart.
    ok &= drawIcon(in("market_design.png"), [](QPainter &p) {
        p.setPen(QPen(ink, 1));
        for (int i = 0; i < 4; ++i) {
            p.setBrush(i == 0 ? accent : (i == 3 ? blue : QColor(Qt::white)));
            p.drawRect(QRectF(6.5 + (i % 2) * 9, 6.5 + (i / 2) * 9, 7, 7));
        }
    });

    // Anchor.
    ok &= drawIcon(in("inspect_anchor.png"), [](QPainter &p) {
        p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(15, 8), 2.5, 2.5);
        p.drawLine(QPointF(15, 10.5), QPointF(15, 23));
        p.drawLine(QPointF(11, 13.5), QPointF(19, 13.5));
        QPainterPath hook;
        hook.moveTo(8, 17);
        hook.quadTo(9, 23, 15, 23);
        hook.quadTo(21, 23, 22, 17);
        p.drawPath(hook);
    });

    // HTML code: the angle brackets and slash.
    ok &= drawIcon(in("inspect_html.png"), [](QPainter &p) {
        p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF{QPointF(11, 9), QPointF(6, 15), QPointF(11, 21)});
        p.drawPolyline(QPolygonF{QPointF(19, 9), QPointF(24, 15), QPointF(19, 21)});
        p.setPen(QPen(accent, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(17, 8), QPointF(13, 22));
    });

    // Frame: a window with its title bar and an embedded page.
    ok &= drawIcon(in("inspect_frame.png"), [](QPainter &p) {
        p.setPen(QPen(ink, 1.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 7, 18, 16));
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawRect(QRectF(6, 7, 18, 4));
        p.setBrush(blue);
        p.drawRect(QRectF(9, 14, 12, 6));
    });

    // Search box: a field and a magnifying glass.
    ok &= drawIcon(in("inspect_search_engine_general.png"), [](QPainter &p) {
        p.setPen(QPen(ink, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(13, 13), 5.5, 5.5);
        p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(17.5, 17.5), QPointF(23, 23));
    });

    // Visit counter: digits on a dark band.
    ok &= drawIcon(in("inspect_counter.png"), [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawRoundedRect(QRectF(4.5, 9.5, 21, 11), 2, 2);
        QFont font(QStringLiteral("DejaVu Sans Mono"));
        font.setPixelSize(10);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(4.5, 9.5, 21, 11), Qt::AlignCenter, QStringLiteral("123"));
    });
    return ok ? 0 : 1;
}
