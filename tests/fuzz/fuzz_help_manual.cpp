// The help compiler's inputs: a manual page in HTML, the shared table of
// contents and a language's keys file, as a translator or a writer of the
// manual hands them in. The input holds the three texts one after the other,
// each after a line "--8<-- page", "--8<-- toc" or "--8<-- keys" (a text
// without these lines is the page). Everything up to the help generator is
// run; the generator named is no program, so the build stops there.
#include "FuzzTarget.h"

#include "help/ManualCompiler.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::makeApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    QByteArray page;
    QByteArray toc;
    QByteArray keys;
    QByteArray *current = &page;
    for (const QByteArray &line : input.split('\n')) {
        if (line.startsWith("--8<-- ")) {
            const QByteArray part = line.mid(7).trimmed();
            current = part == "toc" ? &toc : part == "keys" ? &keys : &page;
            continue;
        }
        current->append(line).append('\n');
    }
    const QString folder = QFile::decodeName(FuzzSupport::scratchFolder());
    QTemporaryDir root(folder + QStringLiteral("/manual-XXXXXX"));
    const QString language = root.path() + QStringLiteral("/en");
    QDir().mkpath(language);
    if (!writeFile(language + QStringLiteral("/10_page.html"), page)
        || !writeFile(root.path() + QLatin1Char('/') + ManualCompiler::baseName() + QStringLiteral(".toc"), toc)
        || !writeFile(language + QLatin1Char('/') + ManualCompiler::baseName() + QStringLiteral("_keys.toc"), keys))
        return 0;
    ManualCompiler compiler(language, root.path() + QStringLiteral("/generated"),
                            root.path() + QStringLiteral("/no-generator"));
    compiler.build();
    return 0;
}
