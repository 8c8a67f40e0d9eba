// Replays kept fuzz inputs through a target's entry point: every file named
// on the command line, and every file inside each folder named. Ends with
// status 0 when every input was read (a fault ends the run as it would end the
// program), 1 when nothing was found to replay. The program that hosts
// several targets takes the target's name first; given --make-seeds and the
// corpus folder instead, it writes the seeds of every target that makes
// its own into <corpus folder>/<target>/.
#include "FuzzTarget.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    int first = 1;
#ifdef PAVOLINE_FUZZ_HOSTED
    if (argc == 3 && std::strcmp(argv[1], "--make-seeds") == 0) {
        int status = 0;
        for (const FuzzSupport::HostedTarget *t = FuzzSupport::hostedTargets; t->name; ++t) {
            if (!t->writeSeeds)
                continue;
            int fakeArgc = 1;
            char **fakeArgv = argv;
            t->initialize(&fakeArgc, &fakeArgv);
            const QByteArray folder = QByteArray(argv[2]) + '/' + t->name;
            QDir().mkpath(QFile::decodeName(folder));
            if (!t->writeSeeds(folder.constData())) {
                std::fprintf(stderr, "%s: seeds not written\n", t->name);
                status = 1;
            }
        }
        return status;
    }
    const FuzzSupport::HostedTarget *target = FuzzSupport::hostedTargets;
    while (target->name && (argc < 2 || std::strcmp(target->name, argv[1]) != 0))
        ++target;
    if (!target->name) {
        std::fprintf(stderr, "usage: %s <target> <inputs or folders>...; targets:", argv[0]);
        for (const FuzzSupport::HostedTarget *t = FuzzSupport::hostedTargets; t->name; ++t)
            std::fprintf(stderr, " %s", t->name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    const auto initialize = target->initialize;
    const auto testOneInput = target->testOneInput;
    first = 2;
#else
    if (pavolineFuzzReplayCommand) {
        const int status = pavolineFuzzReplayCommand(argc, argv);
        if (status >= 0)
            return status;
    }
    const auto initialize = LLVMFuzzerInitialize;
    const auto testOneInput = LLVMFuzzerTestOneInput;
#endif
    QStringList inputs;
    for (int i = first; i < argc; ++i) {
        const QString path = QFile::decodeName(argv[i]);
        if (QFileInfo(path).isDir()) {
            QDirIterator it(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            QStringList found;
            while (it.hasNext())
                found << it.next();
            found.sort();
            inputs << found;
        } else {
            inputs << path;
        }
    }
    int fakeArgc = 1;
    char **fakeArgv = argv;
    initialize(&fakeArgc, &fakeArgv);
    for (const QString &path : std::as_const(inputs)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return 1;
        }
        const QByteArray bytes = file.readAll();
        std::fprintf(stderr, "replaying %s (%lld bytes)\n", qPrintable(path), static_cast<long long>(bytes.size()));
        testOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
    }
    std::fprintf(stderr, "%lld inputs replayed\n", static_cast<long long>(inputs.size()));
    return inputs.isEmpty() ? 1 : 0;
}
