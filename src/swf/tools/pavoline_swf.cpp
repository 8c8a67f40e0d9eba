// pavoline-swf: the SWF compiler and its reverse from the command line.
//   pavoline-swf compile DESCRIPTION.xml OUT.swf
//   pavoline-swf toxml IN.swf OUT.xml
//   pavoline-swf dump IN.swf
//   pavoline-swf fromxml IN.xml OUT.swf
#include "swf/compiler/SwfConverter.h"

#include "core/files/CheckedSave.h"
#include "swf/compiler/SwfFile.h"

#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <libxml/parser.h>

namespace {

// Returns 2 so that a caller can tell a wrong command line from a failed run, which gives 1.
int usage()
{
    std::fprintf(stderr, "usage: pavoline-swf compile DESCRIPTION.xml OUT.swf\n"
                         "       pavoline-swf toxml IN.swf OUT.xml\n"
                         "       pavoline-swf dump IN.swf\n"
                         "       pavoline-swf fromxml IN.xml OUT.swf\n");
    return 2;
}

// Reports a file that cannot be opened itself, so callers only need to return; bytes is then left
// as it was.
bool readFile(const QString &path, QByteArray *bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    *bytes = file.readAll();
    return true;
}

int compile(const QString &in, const QString &out)
{
    QByteArray description;
    if (!readFile(in, &description))
        return 1;
    SwfConverter &converter = SwfConverter::instance();
    const int result = converter.convert(QString::fromUtf8(description), out);
    // Printed before the result is looked at, so the log of a failed conversion is shown too.
    std::fputs(converter.logText().toUtf8().constData(), stdout);
    return result == 0 ? 0 : 1;
}

bool loadSwf(const QString &path, SwfFile &swf)
{
    QByteArray bytes;
    if (!readFile(path, &bytes))
        return false;
    // load gives 0 on failure and otherwise the body length plus 8. Data that turns out damaged
    // partway also gives 0, so a partly read movie is neither dumped nor saved.
    if (!swf.load(bytes)) {
        std::fprintf(stderr, "cannot read SWF file %s\n", qPrintable(path));
        return false;
    }
    return true;
}

int toXml(const QString &in, const QString &out)
{
    SwfFile swf;
    if (!loadSwf(in, swf))
        return 1;
    return swf.saveXML(out) ? 0 : 1;
}

int dump(const QString &in)
{
    SwfFile swf;
    if (!loadSwf(in, swf))
        return 1;
    swf.dump();
    return 0;
}

int fromXml(const QString &in, const QString &out)
{
    QByteArray text;
    if (!readFile(in, &text))
        return 1;
    // NONET keeps libxml2 from fetching anything over the network; the other two options silence
    // its own messages, leaving the one below.
    xmlDocPtr doc = xmlReadMemory(text.constData(), int(text.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) {
        std::fprintf(stderr, "%s is not well-formed XML\n", qPrintable(in));
        return 1;
    }
    SwfFile swf;
    const int length = swf.setXML(xmlDocGetRootElement(doc));
    // Failure is assumed until the file is committed, and all outcomes from here on meet at the
    // xmlFreeDoc below.
    int result = 1;
    // The output is opened only once the XML has given a movie, so unusable input leaves an
    // existing target alone.
    if (length > 0) {
        CheckedSaveFile file(out);
        // The order matters: commit is reached only after save has reported bytes written, so a
        // failed save does not replace the target.
        if (file.open(QIODevice::WriteOnly) && swf.save(file) > 0 && CheckedSave::commit(file))
            result = 0;
        else
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
    }
    xmlFreeDoc(doc);
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    // The glyph import needs the font engine, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plugin while this object is constructed, so the variable has to be set
    // before.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // value() gives an empty string when there is no such argument, which matches no command and
    // ends in usage().
    const QString command = args.value(1);
    // The size includes the program name, so a command with two paths makes 4.
    if (command == QLatin1String("compile") && args.size() == 4)
        return compile(args.at(2), args.at(3));
    if (command == QLatin1String("toxml") && args.size() == 4)
        return toXml(args.at(2), args.at(3));
    if (command == QLatin1String("dump") && args.size() == 3)
        return dump(args.at(2));
    if (command == QLatin1String("fromxml") && args.size() == 4)
        return fromXml(args.at(2), args.at(3));
    return usage();
}
