// pavoline-swf: runs the SWF compiler from the command line.
//   pavoline-swf compile DESCRIPTION.xml OUT.swf
#include "swf/compiler/SwfConverter.h"

#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char *argv[])
{
    // The glyph import needs the font engine, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 || args.at(1) != QLatin1String("compile")) {
        std::fprintf(stderr, "usage: pavoline-swf compile DESCRIPTION.xml OUT.swf\n");
        return 2;
    }
    QFile description(args.at(2));
    if (!description.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args.at(2)));
        return 1;
    }
    const QString text = QString::fromUtf8(description.readAll());
    SwfConverter &converter = SwfConverter::instance();
    const int result = converter.convert(text, args.at(3));
    std::fputs(converter.logText().toUtf8().constData(), stdout);
    return result == 0 ? 0 : 1;
}
